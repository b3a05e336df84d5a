/*
 * Finds files by name whatever the case, either one path or all the spellings present in its
 * folder.
 */
#include "platform/os/case_path.h"

#include <algorithm>
#include <system_error>

#include "platform/os/name_case.h"

namespace tlr::os {

std::filesystem::path findCaseInsensitive(const std::filesystem::path& path) {
  return resolveNameCase(path).value_or(path);
}

std::vector<std::filesystem::path> caseVariants(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> found;
  const std::filesystem::path name = path.filename();
  if (name.empty()) return found;
  std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) folder = findCaseInsensitive(folder);
  // Only the listing uses "."; results for a bare name stay bare.
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  std::error_code ec;
  std::filesystem::directory_iterator it(where, ec), end;
  // A folder that cannot be read ends the loop without throwing.
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path entry = it->path().filename();
    if (sameNameIgnoringCase(entry, name)) found.push_back(folder.empty() ? entry : folder / entry);
  }
  // Directory listings come in no fixed order.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tlr::os
