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
