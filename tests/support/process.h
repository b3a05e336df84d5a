// Running a helper program from a test: an argument list, never a shell.
#pragma once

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
