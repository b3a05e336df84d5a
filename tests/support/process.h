// Running a helper program from a test: an argument list, never a shell.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tlr::test {

struct ProgramResult {
  int exitCode = -1;   // -1 when it could not be started or was killed
  std::string output;  // what it wrote to standard output
};

// Runs argv[0] (searched on PATH) with the arguments and waits for it;
// standard error goes to the test's own.
ProgramResult runProgram(const std::vector<std::string>& argv);

// A program started apart from the test's terminal, and what it did.
struct DetachedStart {
  std::vector<std::string> argv;  // argv[0] is searched on PATH
  std::string folder;             // its working folder; empty: the test's
  int input = -1;                 // standard input; -1: /dev/null
  int output = -1;                // standard output; -1: a pipe read into the result
  std::chrono::seconds deadline{20};
};
struct DetachedResult {
  int exitCode = -1;      // -1 when it could not be started, died or was killed
  bool timedOut = false;  // it had not ended by the deadline and was killed
  std::string output;     // standard output, when it went to the pipe
  std::string errors;     // standard error
};

// Runs a program in a session of its own, so that it has no controlling
// terminal, with the standard input and output asked for and standard error
// read into the result. A program that has not ended within the deadline
// is killed (with anything it started in its session), so a program that
// never ends fails the test instead of hanging the suite.
DetachedResult runDetached(const DetachedStart& start);

// Runs `body` in a forked copy of this process and returns what it
// returned, or nothing when it had not returned within `deadline` (the copy
// is then killed) or died. For code that must end: a loop that never does
// fails the test instead of hanging the suite. The copy shares nothing with
// this process but the files it writes.
std::optional<std::string> runInChild(const std::function<std::string()>& body,
                                      std::chrono::seconds deadline);

// A new empty folder under the system's temporary folder, removed (with
// its contents) when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tlr::test
