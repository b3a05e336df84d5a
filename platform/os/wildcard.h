// File-name wildcards as the program's file operations use them ("*.DB?",
// "zuv0*.*", "HELP.*"): '*' matches any run of characters, '?' exactly one,
// and letters match whatever their case, because the data files keep the
// names they were given under every spelling the program has used.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tlr::os {

// True when `name` (a file name without its folder) matches `pattern`.
// A pattern ending in ".*" also matches a name without any extension, so
// "*.*" means every file and "HELP.*" takes a bare "HELP" too.
bool matchesWildcard(std::string_view pattern, std::string_view name);

bool hasWildcard(std::string_view text);

// The regular files of `folder` whose names match `pattern`, sorted by name.
// An empty folder path means the current folder.
std::vector<std::filesystem::path> listMatching(const std::filesystem::path& folder,
                                                std::string_view pattern);

// Splits "BACKUP/*.DB?" into the folder "BACKUP" and the pattern "*.DB?", and
// finds the folder whatever the case of its letters ("backup" on disk). The
// folder is empty for a bare pattern (the current folder).
struct FolderAndPattern {
  std::filesystem::path folder;
  std::string pattern;
};
FolderAndPattern splitPattern(const std::filesystem::path& pathPattern);

}  // namespace tlr::os
