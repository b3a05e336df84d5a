// The user's Downloads folder, where the match import looks for its file and
// the backup writes its archive (and printouts go when the data folder
// cannot be written); the home folder; and paths as the user reads them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tlr::os {

// $HOME, else the user's entry in the password file, else "/".
std::filesystem::path homeFolder();

// The XDG user directory for downloads (XDG_DOWNLOAD_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), or
// ~/Downloads when none is set. The folder need not exist.
std::filesystem::path downloadsFolder();

// The same rule for a given home folder and user-dirs.dirs text, so that it
// can be shown working without touching the real settings.
std::filesystem::path downloadsFolderFrom(const std::filesystem::path& home,
                                          std::string_view userDirsText);

// A path as the notices show it: below the home folder with "~" for it
// ("~/Downloads/TLR-BACK.exe"), else as it is.
std::string shownPath(const std::filesystem::path& path);
std::string shownPathFrom(const std::filesystem::path& home, const std::filesystem::path& path);

}  // namespace tlr::os
