// A program running in its own tmux server, for tests that drive the real
// terminal: keys are sent by tmux key name ("F1", "S-F5", "M-c", "Up",
// "Enter", "Escape", "C-w") and the pane is read back as text.
//
//   test::TmuxSession tmux({buildDir + "/tools/termdemo"});
//   ASSERT_TRUE(tmux.waitFor("Last key:")) << tmux.capture();
//   tmux.sendKeys({"F1"});
//
// Each session has a private server socket in its own temporary folder, so
// sessions of tests running in parallel never meet; the server is killed and
// the folder removed when the object goes.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/deadline.h"
#include "tests/support/process.h"

namespace tlr::test {

// The command run by a shell that, once the command has ended, prints
// "ended with <status>" and, when the terminal's settings are back to those
// the command was started with, "terminal given back" (else "terminal left
// changed"). For a session whose program must give the terminal back.
std::vector<std::string> reportingItsEnd(const std::vector<std::string>& command);

class TmuxSession {
 public:
  // Starts `command` (program and arguments) in a detached session of
  // `cols` x `rows` with TERM=tmux-256color, a UTF-8 locale, no status line,
  // in `workDir` (the current folder when empty). The pane stays after the
  // program ends, so its last screen can be read.
  explicit TmuxSession(const std::vector<std::string>& command, int cols = 80, int rows = 30,
                       const std::string& workDir = "");
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  void sendKeys(const std::vector<std::string>& keys);
  void sendText(std::string_view literal);  // typed as it is
  void resize(int cols, int rows);
  // The pane's text, one line per row, UTF-8; with `colours`, the colour
  // and attribute changes are kept as the escape sequences tmux writes
  // ("\x1b[97m\x1b[41m" for bright white on red).
  std::string capture(bool colours = false);
  // Polls the pane (every 50 ms) until it shows `text`; false after `timeout`.
  bool waitFor(std::string_view text, std::chrono::milliseconds timeout = kHangDeadline);
  // Everything a key can change on the pane: its text, its colours and the
  // cursor's place.
  std::string snapshot();
  // Polls the pane until it differs from `before` (a snapshot()): the
  // program has taken the keys sent after it. False after `timeout`.
  bool waitForChange(std::string_view before, std::chrono::milliseconds timeout = kHangDeadline);
  // True once the program has ended; waits at most `timeout` for it.
  bool waitForExit(std::chrono::milliseconds timeout = kHangDeadline);

 private:
  ProgramResult tmux(std::vector<std::string> args);

  TempDir dir_;
  std::string socket_;
  bool started_ = false;
};

}  // namespace tlr::test
