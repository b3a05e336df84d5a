/*
 * Starts child processes and collects what they write. Each runner forks, closes its own copy of
 * the pipe's write end, reads from the pipe, then reaps the child with waitpid(). runProgram()
 * waits as long as the child takes, while runInChild() and runDetached() count down to a
 * steady-clock deadline and kill what is still running. TempDir ties a uniquely named folder to an
 * object's lifetime.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tlr::test {

ProgramResult runProgram(const std::vector<std::string>& argv) {
  ProgramResult result;
  if (argv.empty()) return result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which must stay unchanged until execvp(); the null
  // added below ends the list.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return result;
  }
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execvp(args[0], args.data());
    // _exit() leaves without flushing stdio buffers or running exit handlers copied from the
    // parent.
    _exit(127);
  }
  // While any write end is open, read() never reports the end, so the parent has to drop its own
  // before the loop.
  close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::optional<std::string> runInChild(const std::function<std::string()>& body,
                                      std::chrono::seconds deadline) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(pipeFds[0]);
    const std::string said = body();
    std::size_t written = 0;
    // write() may take only part of the text, so each turn goes on from what is already written.
    while (written < said.size()) {
      const ssize_t n = write(pipeFds[1], said.data() + written, said.size() - written);
      if (n <= 0) _exit(1);
      written += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(pipeFds[1]);
  const auto until = std::chrono::steady_clock::now() + deadline;
  std::string output;
  bool ended = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    // The time left is cut to whole milliseconds, so 0.4 ms counts as 0 and ends the wait.
    if (left.count() <= 0) break;
    pollfd ready{pipeFds[0], POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) break;
    if (polled == 0) continue;
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) {
      ended = true;
      break;
    }
    output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  // Without the kill, waitpid() below could block on a body that never returns.
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // A body that returned an empty text still gives a value here; only a late, killed or failed
  // child gives nothing.
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

DetachedResult runDetached(const DetachedStart& start) {
  DetachedResult result;
  if (start.argv.empty()) return result;
  // The -1 values mark a pipe that was not made, which is the case when the caller supplies an
  // output; the checks below rely on them.
  int outPipe[2] = {-1, -1};
  int errPipe[2];
  if (pipe(errPipe) != 0) return result;
  if (start.output < 0 && pipe(outPipe) != 0) {
    close(errPipe[0]);
    close(errPipe[1]);
    return result;
  }
  std::vector<char*> args;
  for (const auto& a : start.argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The new session also makes the child leader of a process group whose id is its pid, which
    // kill(-pid) below needs.
    setsid();
    const int input = start.input >= 0 ? start.input : open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    dup2(start.output >= 0 ? start.output : outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    // The folder changes before execvp(), so a relative argv[0] containing a slash is resolved
    // from there.
    if (!start.folder.empty() && chdir(start.folder.c_str()) != 0) _exit(127);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(errPipe[1]);
  if (outPipe[1] >= 0) close(outPipe[1]);
  if (pid < 0) {
    close(errPipe[0]);
    if (outPipe[0] >= 0) close(outPipe[0]);
    return result;
  }

  // Both pipes are read until they close or the deadline passes.
  struct Stream {
    int fd;
    std::string* into;
  };
  std::vector<Stream> streams = {{errPipe[0], &result.errors}};
  if (outPipe[0] >= 0) streams.push_back({outPipe[0], &result.output});
  // One deadline covers both phases: with 20 seconds, streams that close after 15 leave 5 for the
  // exit.
  const auto until = std::chrono::steady_clock::now() + start.deadline;
  while (!streams.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      break;
    }
    std::vector<pollfd> ready;
    for (const Stream& stream : streams) ready.push_back({stream.fd, POLLIN, 0});
    const int polled = poll(ready.data(), ready.size(), static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) break;
    // Going from the back keeps ready[i] and streams[i] paired: erasing stream 1 leaves stream 0
    // in its place.
    for (std::size_t i = ready.size(); i-- > 0;) {
      if (ready[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(ready[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        streams[i].into->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(streams[i].fd);
        streams.erase(streams.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  for (const Stream& stream : streams) close(stream.fd);

  // The streams closing does not end the program: it is waited for within
  // what is left of the deadline.
  int status = 0;
  bool ended = false;
  while (!result.timedOut) {
    // With WNOHANG, 0 means still running, the pid means reaped, and -1 is an error that leaves
    // ended false.
    const pid_t waited = waitpid(pid, &status, WNOHANG);
    if (waited != 0) {
      ended = waited == pid;
      break;
    }
    if (std::chrono::steady_clock::now() >= until)
      result.timedOut = true;
    else
      poll(nullptr, 0, 10);
  }
  if (result.timedOut) {
    // The negative pid addresses the whole process group, so helpers still in it die too.
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  // After a timeout the exit code stays -1, but the output read so far is kept.
  if (!ended) return result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tlr-test-XXXXXX").string();
  // mkdtemp() replaces the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tlr::test
