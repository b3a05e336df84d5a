// The file operations the program runs in its data folder: existence tests
// with wildcards, erasing, renaming, copying and joining files, and making
// and removing folders. Every name is found whatever the case of its letters
// (see name_case.h); nothing here goes through a command interpreter.
//
// Operations that can fail give the operating system's error number (errno),
// 0 for success, because the program shows that number to the user.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::os {

// How a many-file operation went: how many files it handled and the error
// of the first one that failed (0 when none did). The operation goes on past
// a failure so that one locked file does not stop a whole backup.
struct FileOpResult {
  int files = 0;
  int error = 0;
  bool ok() const { return error == 0; }
};

// True when a regular file matches `pathOrPattern` ("TLR010.DBF", "BACKUP/*.*").
bool fileExists(const std::filesystem::path& pathOrPattern);
bool folderExists(const std::filesystem::path& folder);

// The existing file or folder `path` names, spelt as it is on disk; empty
// when there is none.
std::filesystem::path findExisting(const std::filesystem::path& path);

// Erases one file; 0 or the error number (ENOENT when there is no such file).
int eraseFile(const std::filesystem::path& file);
// Erases every regular file matching the pattern.
FileOpResult eraseByWildcard(const std::filesystem::path& pattern);

// Renames one file or folder within the file system. Unlike a plain
// rename(2) it refuses (EEXIST) to replace another existing file, so that a
// rename never destroys data; a change of letter case alone is allowed.
int renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The name a file takes when renamed by a wildcard template: in the name and
// in the extension separately, each '?' keeps the source's character at that
// place, '*' keeps the rest of the source part and every other character
// replaces the source's. ("zuv010.dbf", "tlr0*.*") -> "tlr010.dbf".
std::string renamedByTemplate(std::string_view name, std::string_view nameTemplate);

// Renames every file matching `fromPattern` in its folder by `toTemplate`
// (a file name, no folder): "zuv0*.*" -> "tlr0*.*", "HELP.*" -> "TLR050.*".
FileOpResult renameByWildcard(const std::filesystem::path& fromPattern,
                              std::string_view toTemplate);

// Copies one file, replacing the target (found whatever its case). The copy
// is always a new file of its own: a link or a second name under the target
// name is replaced, never written through; a folder there is refused.
int copyFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies every regular file matching the pattern into `toFolder` under its
// own name, replacing a file of that name there.
FileOpResult copyByWildcard(const std::filesystem::path& pattern,
                            const std::filesystem::path& toFolder);

// Writes the sources one after the other into `target` (made afresh); used
// to gather one log into another. Only a regular file with one name is read:
// a link (ELOOP), a second name of another file (EMLINK), a folder (EISDIR)
// or anything else (EINVAL) is an error, and what it leads to is never read.
// 0 or the error number; on failure the target is not left half-written.
int concatenateFiles(const std::vector<std::filesystem::path>& sources,
                     const std::filesystem::path& target);

// Makes one folder (EEXIST when it exists) and removes an empty one.
int makeFolder(const std::filesystem::path& folder);
int removeFolder(const std::filesystem::path& folder);

}  // namespace tlr::os
