// The name an index is written under before it is renamed into its own:
// "<index file>.tmp<process id>". A build cut short (its process killed
// between the two) leaves the file under that name; the process id in it
// tells which run it belonged to.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tlr::dbf {

std::filesystem::path indexBuildTemporary(const std::filesystem::path& indexFile, pid_t process);

struct IndexBuildTemporary {
  std::string indexFile;  // the file name the build was for
  pid_t process = 0;      // the process that was building it
};
// What a file name made by indexBuildTemporary() was for; nothing for any
// other name.
std::optional<IndexBuildTemporary> parseIndexBuildTemporary(std::string_view fileName);

}  // namespace tlr::dbf
