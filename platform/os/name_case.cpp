/*
 * Finds a path on disk when only the case of its ASCII letters differs, by walking it one
 * component at a time and listing a folder only where the exact spelling is missing.
 */
#include "platform/os/name_case.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace tlr::os {

bool sameNameIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string& x = a.native();
  const std::string& y = b.native();
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), sameLetterIgnoringCase);
}

std::optional<std::filesystem::path> resolveNameCase(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  std::filesystem::path resolved;
  for (const auto& part : path) {
    // A trailing slash yields an empty last component; without this skip it would be looked up as
    // a name of its own.
    if (part.empty()) continue;
    const std::filesystem::path exact = resolved.empty() ? part : resolved / part;
    if (part == "/" || part == "." || part == ".." || std::filesystem::exists(exact, ec)) {
      resolved = exact;
      continue;
    }
    // Several spellings may exist; take the first in name order so the
    // choice does not depend on the directory's storage order.
    std::optional<std::filesystem::path> match;
    const std::filesystem::path where = resolved.empty() ? std::filesystem::path(".") : resolved;
    std::filesystem::directory_iterator it(where, ec), end;
    // A folder that cannot be opened sets `ec`, so the loop is skipped and the component counts as
    // not found.
    for (; !ec && it != end; it.increment(ec)) {
      const std::filesystem::path name = it->path().filename();
      if (sameNameIgnoringCase(name, part) && (!match || name < *match)) match = name;
    }
    if (!match) return std::nullopt;
    resolved = resolved.empty() ? *match : resolved / *match;
  }
  return resolved;
}

}  // namespace tlr::os
