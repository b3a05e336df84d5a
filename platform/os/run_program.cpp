/*
 * Starts child processes with posix_spawnp and collects their exit status. spawn prepares file
 * actions, signal settings, arguments and environment, and hands back the process id and, when
 * capturing, the read end of a pipe. runProgram drains that pipe before it waits for the child,
 * with one deadline covering both steps, while openDocument leaves the waiting to a detached
 * thread. A started child has to be reaped with waitpid, or it remains as a zombie.
 */
#include "platform/os/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <thread>

extern char** environ;

namespace tlr::os {
namespace {

using Clock = std::chrono::steady_clock;

// posix_spawn's C structures, released on every path out.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  // A copy would make two destructors release the same C structures.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  posix_spawn_file_actions_t* actions() { return &actions_; }
  posix_spawnattr_t* attributes() { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

struct Spawned {
  pid_t pid = -1;
  int outputFd = -1;  // read end of the output pipe when capturing
  int error = 0;
};

Spawned spawn(const std::string& program, const std::vector<std::string>& args,
              const RunOptions& options) {
  Spawned spawned;
  SpawnSetup setup;

  // A relative path with a folder in it means "from here", also when the
  // child changes folder before it starts the program.
  std::string file = program;
  // From /data, "tools/pack" becomes "/data/tools/pack"; a bare "zip" is left alone so that
  // posix_spawnp searches PATH for it.
  if (file.find('/') != file.npos && file.front() != '/')
    file = (std::filesystem::current_path() / file).string();

  // The pointers lead into `program` and `args`, which outlive the spawn call. The first entry
  // keeps the name as the caller gave it, even when `file` was made absolute, and the closing null
  // marks the end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  if (options.output != RunOptions::Output::Inherit) {
    posix_spawn_file_actions_addopen(setup.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(setup.actions(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (options.output == RunOptions::Output::Capture) {
      // O_CLOEXEC closes both pipe ends in the child when the program starts; the duplicate placed
      // on standard output does not inherit that flag and stays open.
      if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        spawned.error = errno;
        return spawned;
      }
      posix_spawn_file_actions_adddup2(setup.actions(), pipeFds[1], STDOUT_FILENO);
    } else {
      posix_spawn_file_actions_addopen(setup.actions(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
  }
  if (!options.workingFolder.empty())
    posix_spawn_file_actions_addchdir_np(setup.actions(), options.workingFolder.c_str());

  // The console program may block or ignore signals for its own reasons; the
  // child starts with the defaults so that, say, a closed pipe ends it.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(setup.attributes(), &none);
  posix_spawnattr_setsigdefault(setup.attributes(), &all);
  posix_spawnattr_setflags(setup.attributes(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> envp;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view current(*entry);
    // The '=' takes part in the comparison: "LC_ALL=C" drops an inherited "LC_ALL=de_DE" because
    // the first seven characters agree, but keeps "LC_ALLX=1". An entry without '=' replaces
    // nothing.
    const auto replaced = [&](const std::string& extra) {
      const auto eq = extra.find('=');
      return eq != extra.npos && current.size() > eq &&
             current.compare(0, eq + 1, extra, 0, eq + 1) == 0;
    };
    if (std::none_of(options.extraEnvironment.begin(), options.extraEnvironment.end(), replaced))
      envp.push_back(*entry);
  }
  for (const auto& extra : options.extraEnvironment)
    envp.push_back(const_cast<char*>(extra.c_str()));
  envp.push_back(nullptr);

  const int rc = ::posix_spawnp(&spawned.pid, file.c_str(), setup.actions(), setup.attributes(),
                                argv.data(), envp.data());
  // The parent must give up its write end, or reading would never reach end of file after the
  // child exits.
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  if (rc != 0) {
    // posix_spawnp returns the error number instead of setting errno.
    spawned.error = rc;
    spawned.pid = -1;
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    return spawned;
  }
  spawned.outputFd = pipeFds[0];
  return spawned;
}

// Never negative, because poll takes a negative time as "wait for ever". Fractions are cut off, so
// 0.9 ms left already counts as 0.
int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A program ended by SIGKILL (9) gives 137.
int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int waitBlocking(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return exitCodeOf(status);
}

}  // namespace

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options) {
  RunResult result;
  Spawned child = spawn(program, args, options);
  if (child.pid < 0) {
    result.startError = child.error;
    return result;
  }
  result.started = true;
  const bool bounded = options.timeout.count() > 0;
  const auto deadline = Clock::now() + options.timeout;

  // The pipe is emptied before the wait: a child that fills it blocks in its write and would never
  // exit if nobody were reading.
  if (child.outputFd >= 0) {
    char buffer[4096];
    for (;;) {
      pollfd ready{child.outputFd, POLLIN, 0};
      const int waitMs = bounded ? millisecondsLeft(deadline) : -1;
      const int n = ::poll(&ready, 1, waitMs);
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) break;  // out of time; the wait below kills the program
      const ssize_t got = ::read(child.outputFd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // End of file means the write ends are closed, not that the program has ended; the wait
      // below deals with one that runs on.
      if (got <= 0) break;
      result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(child.outputFd);
  }

  if (!bounded) {
    result.exitCode = waitBlocking(child.pid);
    return result;
  }
  for (;;) {
    int status = 0;
    // waitpid has no time limit of its own, so a bounded wait asks every 5 ms without blocking.
    // Asking before looking at the clock lets a program that has just finished at the deadline
    // report its real exit code.
    const pid_t done = ::waitpid(child.pid, &status, WNOHANG);
    if (done == child.pid) {
      result.exitCode = exitCodeOf(status);
      return result;
    }
    if (done < 0 && errno != EINTR) return result;
    if (millisecondsLeft(deadline) == 0) {
      ::kill(child.pid, SIGKILL);
      result.timedOut = true;
      // SIGKILL cannot be caught or ignored; this wait reaps the killed child and normally yields
      // 137.
      result.exitCode = waitBlocking(child.pid);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool openDocument(const std::filesystem::path& document, const std::string& opener) {
  RunOptions options;
  // Discard creates no pipe, so there is no descriptor to close here.
  options.output = RunOptions::Output::Discard;
  Spawned child = spawn(opener, {document.string()}, options);
  if (child.pid < 0) return false;
  // Some openers stay until the viewer closes; the program goes on at once
  // and a background thread collects the opener's exit so it leaves no zombie.
  std::thread([pid = child.pid] { waitBlocking(pid); }).detach();
  return true;
}

}  // namespace tlr::os
