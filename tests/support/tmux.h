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
//
// The commands go to the server through one tmux client in control mode
// kept open beside the session, not a new tmux client a command: on a busy
// machine starting a client (and its greeting of the server) costs far more
// than the command, and a test reads the pane hundreds of times. A command
// the control client cannot carry (a text holding a line break) or a
// session whose control client is gone runs as a client of its own.
//
// Keys are sent only to a program that waits for them: one still drawing a
// screen, or working, may clear what is typed ahead (a question box does
// before it waits), and the keys would be lost. A test never has to allow
// for that with pauses of its own, however fast it reads the pane.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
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

// The pauses between two looks at a pane: short at first, as most screens
// answer a key at once, then `longest`, so that a screen that takes its
// time is not read over and over.
class PollPause {
 public:
  explicit PollPause(std::chrono::milliseconds longest = std::chrono::milliseconds(50))
      : longest_(longest) {}
  void operator()();

 private:
  std::chrono::milliseconds next_{5};
  std::chrono::milliseconds longest_;
};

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
  // Each waits first, for a few seconds at most, until every process of
  // the pane sleeps waiting for input or for a child.
  void sendKeys(const std::vector<std::string>& keys);
  void sendText(std::string_view literal);  // typed as it is
  void resize(int cols, int rows);
  // The pane's text, one line per row, UTF-8; with `colours`, the colour
  // and attribute changes are kept as the escape sequences tmux writes
  // ("\x1b[97m\x1b[41m" for bright white on red).
  std::string capture(bool colours = false);
  // Polls the pane until it shows `text`; false after `timeout`. The polls
  // come quickly at first and then every 50 ms, so a screen that answers at
  // once is seen at once.
  bool waitFor(std::string_view text, std::chrono::milliseconds timeout = kHangDeadline);
  // The same for any test of the pane's text (with its colours when
  // `colours`, as capture() gives them).
  bool waitUntil(const std::function<bool(const std::string&)>& seen, bool colours = false,
                 std::chrono::milliseconds timeout = kHangDeadline);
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
  // The commands run in turn, each with its own result; through the
  // control client when it can carry them all, else each by a client of
  // its own.
  std::vector<ProgramResult> tmuxAll(const std::vector<std::vector<std::string>>& commands);
  ProgramResult tmuxClient(std::vector<std::string> args);
  void openControl();
  void closeControl();
  std::optional<std::vector<ProgramResult>> throughControl(
      const std::vector<std::vector<std::string>>& commands);
  void awaitProgramWaiting();

  TempDir dir_;
  std::string socket_;
  bool started_ = false;
  // The control client: its process and our end of the socket that is its
  // standard input and output; what it wrote that is not yet read.
  pid_t controlPid_ = -1;
  int controlFd_ = -1;
  std::string controlRead_;
  // The first process of the pane, whose descendants are the program.
  pid_t panePid_ = -1;
};

}  // namespace tlr::test
