// Letter case in file names. The program names its files in capitals, older
// data folders hold them in small letters, and users copy them about with
// whatever spelling their tools choose: every lookup ignores ASCII case.
#pragma once

#include <filesystem>
#include <optional>

namespace tlr::os {

// ASCII letters compare without case; every other byte (code page 437
// letters included) must be equal, as the file system stores them.
constexpr bool sameLetterIgnoringCase(char a, char b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

bool sameNameIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b);

// The existing path whose components match `path` ignoring case ("backup/TLR010.dbf"
// for "BACKUP/tlr010.DBF"); the exact spelling wins when it exists. Empty when
// no such path exists.
std::optional<std::filesystem::path> resolveNameCase(const std::filesystem::path& path);

}  // namespace tlr::os
