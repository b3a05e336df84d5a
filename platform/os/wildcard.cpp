/*
 * Matches file names against '*' and '?' patterns and lists the files of a folder that fit. A path
 * pattern is first split into folder and name part, and the two then go to the listing, which
 * tests each regular file's bare name. Nothing is kept between calls.
 */
#include "platform/os/wildcard.h"

#include <algorithm>
#include <system_error>

#include "platform/os/name_case.h"

namespace tlr::os {
namespace {

// Classic two-pointer glob with backtracking to the last '*': linear in
// practice and never recursive, so a hostile name cannot blow the stack.
bool globMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so a '*' in the pattern is a wildcard even when the
    // name has a '*' there.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || sameLetterIgnoringCase(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Lets the last '*' swallow one more character and retries what follows it. "*.DB" on
      // "A.B.DB" fails after the first dot, then moves on until the second dot fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool hasWildcard(std::string_view text) {
  return text.find_first_of("*?") != text.npos;
}

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  if (globMatch(pattern, name)) return true;
  // "HELP.*" is retried as "HELP", but only for names without a dot.
  if (pattern.size() >= 2 && pattern.ends_with(".*") && name.find('.') == name.npos)
    return globMatch(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

std::vector<std::filesystem::path> listMatching(const std::filesystem::path& folder,
                                                std::string_view pattern) {
  std::vector<std::filesystem::path> found;
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  std::error_code ec;
  std::filesystem::directory_iterator it(where, ec), end;
  // A folder that cannot be opened gives an empty list, not an exception.
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (matchesWildcard(pattern, name))
      found.push_back(folder.empty() ? std::filesystem::path(name) : folder / name);
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

FolderAndPattern splitPattern(const std::filesystem::path& pathPattern) {
  FolderAndPattern split;
  split.pattern = pathPattern.filename().string();
  if (pathPattern.has_parent_path())
    split.folder = resolveNameCase(pathPattern.parent_path()).value_or(pathPattern.parent_path());
  return split;
}

}  // namespace tlr::os
