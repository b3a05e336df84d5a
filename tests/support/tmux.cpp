#include "tests/support/tmux.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace tlr::test {

namespace {

// A command as one line of tmux's command language: each argument in single
// quotes, which keep spaces, semicolons, "$", "~" and "#" as they are; a
// quote inside one is ended, escaped and begun again ('it'\''s'). A line
// break cannot be carried (it ends the line), nor is any other control
// character trusted to be: such a command has none.
std::optional<std::string> commandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    const bool plain = std::none_of(arg.begin(), arg.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return byte < 0x20 || byte == 0x7f;
    });
    if (!plain) return std::nullopt;
    if (!line.empty()) line += ' ';
    line += '\'';
    for (const char c : arg) {
      if (c == '\'') {
        line += "'\\''";
      } else {
        line += c;
      }
    }
    line += '\'';
  }
  return line;
}

// The process and its descendants, from /proc (their threads' lists of
// children).
std::vector<pid_t> processTree(pid_t root) {
  std::vector<pid_t> tree = {root};
  for (std::size_t at = 0; at < tree.size(); ++at) {
    const std::string tasks = "/proc/" + std::to_string(tree[at]) + "/task";
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ignored)) {
      std::ifstream children(task.path() / "children");
      for (pid_t child = 0; children >> child;) tree.push_back(child);
    }
  }
  return tree;
}

// Whether the process sleeps in a call that waits for input (a read, a
// poll, a select) or for a child; a process that is gone, or has ended and
// not yet been waited for, waits for nothing more. Where the kernel does not
// tell a process's call (/proc/<pid>/syscall needs the right to trace it),
// its sleeping is taken for waiting.
bool waitsForInput(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream statFile(proc + "/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 2 >= stat.size()) return true;
  const char state = stat[nameEnd + 2];
  if (state == 'Z' || state == 'X') return true;
  if (state != 'S') return false;
  std::ifstream syscallFile(proc + "/syscall");
  long call = -1;
  if (!(syscallFile >> call)) return true;
  static const long waiting[] = {
      SYS_read,       SYS_ppoll, SYS_pselect6, SYS_wait4, SYS_waitid, SYS_epoll_pwait,
#ifdef SYS_poll
      SYS_poll,
#endif
#ifdef SYS_select
      SYS_select,
#endif
#ifdef SYS_epoll_wait
      SYS_epoll_wait,
#endif
  };
  return std::find(std::begin(waiting), std::end(waiting), call) != std::end(waiting);
}

// How long keys are held back for a program that does not come to wait for
// them: one busy for longer gets them as they come, typed ahead.
constexpr auto kKeysHeldAtMost = std::chrono::seconds(3);

// Asks `done` again and again, with `pause` between, until it says yes
// (true) or `timeout` has passed (false, after one last ask).
bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               PollPause pause) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pause();
  }
}

}  // namespace

void PollPause::operator()() {
  std::this_thread::sleep_for(next_);
  next_ = std::min(next_ * 2, longest_);
}

std::vector<std::string> reportingItsEnd(const std::vector<std::string>& command) {
  // The report starts below a blank line: when the pane dies, tmux scrolls
  // it up by a line to say so, and keeps no history.
  std::vector<std::string> wrapped = {
      "sh", "-c",
      "saved=$(stty -g); \"$@\"; status=$?; echo; "
      "if [ \"$(stty -g)\" = \"$saved\" ]; then echo 'terminal given back'; "
      "else echo 'terminal left changed'; fi; echo \"ended with $status\"",
      "sh"};
  wrapped.insert(wrapped.end(), command.begin(), command.end());
  return wrapped;
}

TmuxSession::TmuxSession(const std::vector<std::string>& command, int cols, int rows,
                         const std::string& workDir)
    : socket_(dir_.path() + "/tmux.socket") {
  const std::string config = dir_.path() + "/tmux.conf";
  {
    std::ofstream out(config);
    out << "set -g status off\n"
           "set -g default-terminal tmux-256color\n"
           "set -g remain-on-exit on\n"
           "set -g history-limit 0\n";
  }
  std::vector<std::string> args = {"-f",          config,
                                   "new-session", "-d",
                                   "-s",          "test",
                                   "-x",          std::to_string(cols),
                                   "-y",          std::to_string(rows),
                                   "-e",          "LANG=C.UTF-8",
                                   "-e",          "LC_ALL=C.UTF-8",
                                   "-c",          workDir.empty() ? dir_.path() : workDir};
  args.insert(args.end(), command.begin(), command.end());
  started_ = tmuxClient(args).exitCode == 0;
  if (!started_) return;
  openControl();
  try {
    panePid_ = std::stoi(tmux({"display-message", "-p", "-t", "test", "#{pane_pid}"}).output);
  } catch (const std::exception&) {
    panePid_ = -1;
  }
}

TmuxSession::~TmuxSession() {
  closeControl();
  tmuxClient({"kill-server"});
}

ProgramResult TmuxSession::tmuxClient(std::vector<std::string> args) {
  args.insert(args.begin(), {"tmux", "-u", "-S", socket_});
  return runProgram(args);
}

void TmuxSession::openControl() {
  // One socket is the client's standard input and output: a write to it
  // after the client has gone fails with an error, where a pipe would end
  // the test with SIGPIPE. Neither end is left open in the programs a test
  // starts later, so the client sees the end of its input when ours closes.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  // Only the answers to commands are read, not the pane's output, and the
  // client takes no part in the window's size. It is told so as it
  // attaches: told by a command later, tmux (3.3) may hold that command's
  // answer back behind the pane's output it then drops, and never send it.
  const std::vector<std::string> argv = {
      "tmux", "-u",  "-S", socket_, "-C", "attach-session", "-f", "no-output,ignore-size",
      "-t",   "test"};
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(ends[1], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return;
  }
  controlPid_ = pid;
  controlFd_ = ends[0];
  // The client answers before it is used.
  const auto ready = throughControl({{"display-message", "-p", "ready"}});
  if (!ready || ready->front().output != "ready\n") closeControl();
}

void TmuxSession::closeControl() {
  if (controlFd_ >= 0) close(controlFd_);
  controlFd_ = -1;
  controlRead_.clear();
  if (controlPid_ <= 0) return;
  // The end of its input detaches the client; one that has not gone within
  // a few seconds is killed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(controlPid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(controlPid_, SIGKILL);
      waitpid(controlPid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  controlPid_ = -1;
}

std::optional<std::vector<ProgramResult>> TmuxSession::throughControl(
    const std::vector<std::vector<std::string>>& commands) {
  if (controlFd_ < 0) return std::nullopt;
  std::string lines;
  for (const auto& command : commands) {
    const auto line = commandLine(command);
    if (!line) return std::nullopt;
    lines += *line + '\n';
  }
  // The commands are written at once and answered in turn, each answer
  // framed by "%begin <time> <number> <flags>" and "%end" (or "%error")
  // with the same three; a flags of 1 marks a command the client sent.
  // Anything else the client writes (notices of sessions and windows, the
  // answer to its own attach) is passed over.
  std::size_t written = 0;
  while (written < lines.size()) {
    const ssize_t n =
        send(controlFd_, lines.data() + written, lines.size() - written, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  std::vector<ProgramResult> results;
  if (written == 0) {
    // Nothing reached the client: the commands can still go another way.
    closeControl();
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
  std::optional<std::string> block;  // the frame's "<time> <number> <flags>"
  ProgramResult answer;
  bool failed = written < lines.size();
  while (!failed && results.size() < commands.size()) {
    const std::size_t end = controlRead_.find('\n');
    if (end == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd ready{controlFd_, POLLIN, 0};
      const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
      if (polled < 0 && errno == EINTR) continue;
      char buffer[16384];
      const ssize_t n = polled > 0 ? read(controlFd_, buffer, sizeof buffer) : -1;
      if (n <= 0) {
        failed = true;
      } else {
        controlRead_.append(buffer, static_cast<std::size_t>(n));
      }
      continue;
    }
    std::string line = controlRead_.substr(0, end);
    controlRead_.erase(0, end + 1);
    const auto frame = [&line](std::string_view word) -> std::optional<std::string> {
      if (line.rfind(word, 0) != 0) return std::nullopt;
      return line.substr(word.size());
    };
    if (!block) {
      if (const auto begun = frame("%begin "); begun && begun->ends_with(" 1")) {
        block = *begun;
        answer = {};
      } else if (frame("%exit")) {
        failed = true;  // the client is leaving: its server has ended
      }
      continue;
    }
    const auto ended = frame("%end ");
    const auto refused = frame("%error ");
    if ((ended && *ended == *block) || (refused && *refused == *block)) {
      answer.exitCode = ended ? 0 : 1;
      results.push_back(answer);
      block.reset();
      continue;
    }
    answer.output += line + '\n';
  }
  if (failed) {
    // The commands may have run, so they are not run again: those without
    // an answer fail, and the next go by clients of their own.
    closeControl();
    results.resize(commands.size());
  }
  return results;
}

std::vector<ProgramResult> TmuxSession::tmuxAll(
    const std::vector<std::vector<std::string>>& commands) {
  if (auto answered = throughControl(commands)) return *answered;
  std::vector<ProgramResult> results;
  for (const auto& command : commands) results.push_back(tmuxClient(command));
  return results;
}

ProgramResult TmuxSession::tmux(std::vector<std::string> args) {
  return tmuxAll({std::move(args)}).front();
}

void TmuxSession::awaitProgramWaiting() {
  if (panePid_ <= 0) return;
  // Seen waiting twice in a row, a moment apart: a process that sleeps
  // between two pieces of work (writing to the terminal faster than tmux
  // reads it) is seldom caught asleep twice.
  const auto deadline = std::chrono::steady_clock::now() + kKeysHeldAtMost;
  int seen = 0;
  auto pause = std::chrono::microseconds(200);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::vector<pid_t> tree = processTree(panePid_);
    seen = std::all_of(tree.begin(), tree.end(), waitsForInput) ? seen + 1 : 0;
    if (seen == 2) return;
    std::this_thread::sleep_for(pause);
    if (seen == 0) pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  awaitProgramWaiting();
  std::vector<std::string> args = {"send-keys", "-t", "test"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

void TmuxSession::sendText(std::string_view literal) {
  awaitProgramWaiting();
  tmux({"send-keys", "-t", "test", "-l", std::string(literal)});
}

void TmuxSession::resize(int cols, int rows) {
  tmux({"resize-window", "-t", "test", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxSession::capture(bool colours) {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", "test"};
  if (colours) args.push_back("-e");
  return tmux(args).output;
}

bool TmuxSession::waitFor(std::string_view text, std::chrono::milliseconds timeout) {
  return waitUntil([text](const std::string& pane) { return pane.find(text) != std::string::npos; },
                   false, timeout);
}

bool TmuxSession::waitUntil(const std::function<bool(const std::string&)>& seen, bool colours,
                            std::chrono::milliseconds timeout) {
  return pollUntil([&] { return seen(capture(colours)); }, timeout, PollPause());
}

std::string TmuxSession::snapshot() {
  const auto both = tmuxAll({{"capture-pane", "-p", "-t", "test", "-e"},
                             {"display-message", "-p", "-t", "test", "#{cursor_x},#{cursor_y}"}});
  return both[0].output + both[1].output;
}

bool TmuxSession::waitForChange(std::string_view before, std::chrono::milliseconds timeout) {
  return pollUntil([&] { return snapshot() != before; }, timeout,
                   PollPause(std::chrono::milliseconds(20)));
}

bool TmuxSession::waitForExit(std::chrono::milliseconds timeout) {
  return pollUntil(
      [this] {
        const auto dead = tmux({"display-message", "-p", "-t", "test", "#{pane_dead}"}).output;
        return dead.rfind("1", 0) == 0;
      },
      timeout, PollPause());
}

}  // namespace tlr::test
