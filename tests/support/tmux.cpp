#include "tests/support/tmux.h"

#include <fstream>
#include <thread>

namespace tlr::test {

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
  started_ = tmux(args).exitCode == 0;
}

TmuxSession::~TmuxSession() {
  tmux({"kill-server"});
}

ProgramResult TmuxSession::tmux(std::vector<std::string> args) {
  args.insert(args.begin(), {"tmux", "-u", "-S", socket_});
  return runProgram(args);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "test"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

void TmuxSession::sendText(std::string_view literal) {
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
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (capture().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string TmuxSession::snapshot() {
  return capture(true) +
         tmux({"display-message", "-p", "-t", "test", "#{cursor_x},#{cursor_y}"}).output;
}

bool TmuxSession::waitForChange(std::string_view before, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (snapshot() != before) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto dead = tmux({"display-message", "-p", "-t", "test", "#{pane_dead}"}).output;
    if (dead.rfind("1", 0) == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace tlr::test
