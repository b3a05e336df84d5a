/*
 * Makes the name a build writes under and takes it apart again into the index name and process id.
 */
#include "platform/dbf/ntx_temporary.h"

#include <charconv>

namespace tlr::dbf {

namespace {

constexpr std::string_view kMark = ".tmp";

}  // namespace

std::filesystem::path indexBuildTemporary(const std::filesystem::path& indexFile, pid_t process) {
  std::filesystem::path temporary = indexFile;
  temporary += std::string(kMark) + std::to_string(process);
  return temporary;
}

std::optional<IndexBuildTemporary> parseIndexBuildTemporary(std::string_view fileName) {
  // The last mark counts, so an index name that holds the mark itself survives: "a.tmp1.tmp22"
  // gives "a.tmp1" and 22.
  const std::size_t mark = fileName.rfind(kMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view digits = fileName.substr(mark + kMark.size());
  // Only the decimal number the builder writes: no sign, no leading zero.
  if (digits.empty() || digits.front() < '1' || digits.front() > '9') return std::nullopt;
  pid_t process = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
  // A number too large for pid_t, or anything after the digits as in ".tmp12x", makes it no such
  // name.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return IndexBuildTemporary{std::string(fileName.substr(0, mark)), process};
}

}  // namespace tlr::dbf
