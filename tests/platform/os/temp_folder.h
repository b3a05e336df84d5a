// Test helpers shared by the platform os and print tests: a private
// temporary folder removed at the end of the test, and stand-in programs that
// record the arguments they were given.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/deadline.h"

namespace tlr::testing {

class TempFolder {
 public:
  // `inner` names an extra sub-folder to work in, so a test can put blanks
  // and shell characters into the path its code under test sees.
  explicit TempFolder(const std::string& inner = {}) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        (std::filesystem::path(base && *base ? base : "/tmp") / "tlr-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    root_ = pattern;
    path_ = inner.empty() ? root_ : root_ / inner;
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path root_;
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
}

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes an executable script; a stand-in for a real program in tests (the
// program under test starts it directly, never through a shell of its own).
inline void writeScript(const std::filesystem::path& file, const std::string& body) {
  writeFile(file, "#!/bin/sh\n" + body);
  ::chmod(file.c_str(), 0755);
}

// A stand-in that appends each call's arguments to "<script>.args", each
// argument ended by a NUL byte and each call by an extra "\n--\n" line, then
// exits with `exitCode`.
inline void writeArgumentRecorder(const std::filesystem::path& file, int exitCode = 0) {
  writeScript(file,
              "for a in \"$@\"; do printf '%s\\0' \"$a\"; done >> \"$0.args\"\n"
              "printf '\\n--\\n' >> \"$0.args\"\n"
              "exit " +
                  std::to_string(exitCode) + "\n");
}

// The argument lists the recorder received, one list per call.
inline std::vector<std::vector<std::string>> recordedCalls(const std::filesystem::path& script) {
  std::vector<std::vector<std::string>> calls;
  const std::string text = readFile(script.string() + ".args");
  std::vector<std::string> current;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 4, "\n--\n") == 0) {
      calls.push_back(current);
      current.clear();
      at += 4;
      continue;
    }
    const auto end = text.find('\0', at);
    if (end == text.npos) break;
    current.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return calls;
}

// Waits until the recorder `script`, run by another process, has written a
// whole call; false only when it never does.
inline bool waitForCall(const std::filesystem::path& script) {
  const auto deadline = std::chrono::steady_clock::now() + test::kHangDeadline;
  while (recordedCalls(script).empty()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Names a sub-folder with blanks and the characters a shell would act on.
inline const std::string kHostileName = "my docs; $(touch PWNED) `id` 'q' \"d\" & | > *";

}  // namespace tlr::testing
