// The data backup: a self-extracting archive of the tables and memo files
// of the working folder, written to the user's Downloads folder, and the
// lookup of that folder (which the match import uses as well).
#pragma once

#include <filesystem>
#include <string>

namespace tlr {

// The archive's name in the Downloads folder.
inline constexpr std::string_view kBackupArchive = "TLR-BACK.exe";

// The user's Downloads folder (the XDG user directory, else ~/Downloads).
std::string regFindDownloadFolder();

// Writes the archive. With `ask`, the user is asked first whether the copy
// is for other club members, whose copy then runs view-only; the working
// data keeps its own mode. The permanent tables are closed while the
// archiver runs and opened again afterwards. An earlier archive is replaced
// only by a new one written whole, so a failed backup leaves it in place;
// the notice says which file failed and why.
void backupTlr(bool ask);

// Writes the archive of the working folder's "*.db?" files as
// `archive` (replacing it only once the new one is complete); the control
// table inside is marked view-only when asked. The tables must be closed.
// Empty when the archiver reported success and the archive is in place;
// otherwise the file that failed and why.
std::string writeBackupArchive(const std::filesystem::path& archive, bool viewOnlyCopy);

// The archiver program (Debian's 7za); tests put one that fails in its place.
void setArchiverProgram(std::string program);

}  // namespace tlr
