// Opening the files the program makes by itself in its data folder and its
// work folders: menu and work tables and their indexes, journals, markers,
// index builds, memo rebuilds, copy lists, reports and logs.
//
// A data folder may come from another machine or another tool, so whatever
// stands under such a name is outside input. The file opened here is only
// ever a regular file of the program's own: a link under the name is taken
// away (the link itself, never what it points at) and a new file made in its
// place; a file with other names too (a hard link) is left to those names and
// a new one made under this name; a folder or anything else that is not a
// file is refused. What a link or a second name leads to is never written.
//
// The club's own tables opened in ordinary use, and a printout whose name
// the user typed, are not opened here.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>

namespace tlr::os {

enum class OwnFileWrite {
  Replace,  // a new, empty file under the name
  Append,   // the file as it is when it is the program's own, else a new one
};

struct OwnFileOpening {
  int fd = -1;         // open for writing (O_CLOEXEC); -1 when refused or failed
  int error = 0;       // the errno of a failure; EISDIR or EEXIST for a refusal
  std::string reason;  // for a message after the name: "is a folder, not a file"
  explicit operator bool() const { return fd >= 0; }
  // Refused for what stands under the name (`reason` tells it), as against
  // a failure of the system (the text of `error` tells that).
  bool refused() const { return fd < 0 && (error == EISDIR || error == EEXIST); }
};

// `access` is O_WRONLY or O_RDWR; Append adds O_APPEND. New files get
// `mode` less the umask.
OwnFileOpening openOwnFile(const std::filesystem::path& path, OwnFileWrite how, int access,
                           int mode = 0666);

// Opens `path` to be read only when it is a file of the program's own: a
// link is not followed (ELOOP), a second name of a file that may lie
// outside the folder is not read (EMLINK), and nothing else is opened in a
// way that could wait for a writer (EISDIR for a folder, EINVAL otherwise).
// The descriptor (O_CLOEXEC), or -1 with errno set.
int openOwnFileToRead(const std::filesystem::path& path);

// Takes away a link, or a second name of a file that has others, standing
// under `path`: that name alone goes, whatever it leads to stays as it was.
// A file of the program's own, a folder or anything else is left. True when
// such a link or second name stood there (taken away unless the system
// refused): nothing may be read through it.
bool removeIfNotOwnFile(const std::filesystem::path& path);

// Writes `bytes` as the whole of the file `path` (made by openOwnFile with
// Replace), or at its end with Append, and syncs it when `durable`; 0 or the
// error number, with `reason` set as openOwnFile sets it.
int writeOwnFile(const std::filesystem::path& path, const std::string& bytes, bool durable,
                 std::string* reason = nullptr, OwnFileWrite how = OwnFileWrite::Replace);

}  // namespace tlr::os
