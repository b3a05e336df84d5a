// Where printouts go. A print file or a PDF printer's file is the user's and
// must outlive the run: it goes into the data folder, and when that cannot
// be written (a view-only run of read-only media, whose working folder is a
// private folder removed at exit) into the user's Downloads folder, else the
// home folder.
//
// Namespace tlr::kit.
#pragma once

#include <filesystem>
#include <optional>

namespace tlr::kit {

// Names the data folder when the working folder is not it (start-up, before
// a view-only run moves to its folder of links); empty: the working folder.
void setPrintFolder(const std::filesystem::path& dataFolder);

// The folder a printout is written into now: the data folder when a file
// can be made there, else the Downloads folder, else the home folder;
// nothing when none of them can be written.
std::optional<std::filesystem::path> printOutputFolder();

}  // namespace tlr::kit
