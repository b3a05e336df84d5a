// Starting other programs: the backup archiver, the printer commands and the
// document opener. A program always gets its arguments as a list, exactly as
// given, and is never started through a command interpreter, so blanks,
// quotes or ';' in a file name stay part of that name.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tlr::os {

struct RunOptions {
  enum class Output {
    Inherit,  // the program shares the console (and its keyboard)
    Discard,  // output and errors go nowhere, no keyboard: the screen stays intact
    Capture,  // output is returned in RunResult::output; errors and keyboard as Discard
  };
  Output output = Output::Inherit;
  std::filesystem::path workingFolder;  // empty: the current folder
  // "NAME=value" entries added to (or replacing in) the program's environment,
  // e.g. "LC_ALL=C" for output the program reads back.
  std::vector<std::string> extraEnvironment;
  // Longest wait; a program still running then is killed. Zero waits for ever.
  std::chrono::milliseconds timeout{0};
};

struct RunResult {
  bool started = false;
  int startError = 0;  // errno when the program could not be started
  // The program's exit code; 128 + the signal number when a signal ended it.
  int exitCode = -1;
  bool timedOut = false;
  std::string output;
};

// Runs `program` (found on PATH unless it holds a '/') with `args` (not
// counting the program name) and waits for it.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

// Opens a document in the user's chosen application through `opener`
// (xdg-open) without waiting for the application; true when the opener
// started. The opener is reaped in the background when it ends.
bool openDocument(const std::filesystem::path& document, const std::string& opener = "xdg-open");

}  // namespace tlr::os
