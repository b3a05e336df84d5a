// Whether a file is UTF-8 text as another tool reads it: the files written
// for people to read (print files, logs, lists) are checked with iconv as
// well as byte for byte.
#pragma once

#include <filesystem>

#include "tests/support/process.h"

namespace tlr::test {

// True when iconv reads the whole file as UTF-8 without an invalid byte.
inline bool iconvReadsUtf8(const std::filesystem::path& file) {
  return runProgram({"iconv", "-f", "UTF-8", "-t", "UTF-8", file.string()}).exitCode == 0;
}

}  // namespace tlr::test
