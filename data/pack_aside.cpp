#include "data/pack_aside.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/index_defs.h"
#include "kit/network.h"
#include "platform/dbf/recovery_files.h"
#include "platform/os/case_path.h"
#include "platform/os/name_case.h"
#include "platform/os/own_file.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const fs::path& file, std::string_view what) {
  throw std::runtime_error(file.string() + ": " + std::string(what) + ": " + std::strerror(errno));
}

// Syncs a file or a folder the program made: only a regular file or a real
// folder is opened (a link is not followed, and nothing else is opened,
// which might never answer).
void sync(const fs::path& path) {
  const dbf::EntryKind kind = dbf::entryKind(path);
  if (kind != dbf::EntryKind::RegularFile && kind != dbf::EntryKind::Folder)
    throw std::runtime_error(path.string() + ": " + dbf::unexpectedEntryText(kind));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) fail(path, "cannot be opened to be synced");
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    fail(path, "cannot be synced");
  }
  ::close(fd);
}

void renameOver(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) fail(to, "cannot be replaced");
}

// The name a file has in the data folder (any case), or the name as given.
fs::path existingName(const fs::path& file) {
  const fs::path found = os::findCaseInsensitive(file);
  std::error_code ec;
  return fs::exists(found, ec) ? found.filename() : file.filename();
}

// Whether a marker may name the file: what the program itself sets aside,
// by its bare name, in any letter case. Nothing else is ever renamed into
// the data folder, whatever a marker says: a data folder may come from
// another machine or another tool, and so may a marker left in it.
bool broughtIn(const std::string& name) {
  return dbf::isBareDataFileName(name) || os::sameNameIgnoringCase(name, kOrphansReport);
}

// Refuses a marker whole: nothing of its change has been done.
[[noreturn]] void refuseAside(const fs::path& marker, const std::string& why) {
  throw std::runtime_error(marker.string() + ": nothing has been finished: " + why);
}

// A marker as read: the names it lists and whether it ends with "END". A
// marker cut short lists its whole lines, without the one it was cut in.
struct AsideMarker {
  std::vector<std::string> names;
  bool complete = false;
};

AsideMarker readAsideMarker(const fs::path& marker) {
  std::ifstream in(marker, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  AsideMarker read;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? end : end - at);
    if (line == "END" && (end == std::string::npos || end + 1 == text.size())) {
      read.complete = true;
      break;
    }
    if (end == std::string::npos) break;  // the line it was cut in
    read.names.push_back(line);
    at = end + 1;
  }
  return read;
}

// What a refusal tells of a name spelt in more than one letter case: which
// of the files the program opens under it is not known.
std::string spelledTwice(const std::vector<fs::path>& spellings) {
  return dbf::spelledTwiceText(spellings[0].string(), spellings[1].string());
}

// Whether a listed file may be renamed over what stands under its name in
// the data folder: a regular file, or nothing. The report of orphans is a
// file the upgrade writes by itself, so whatever else stands under its name
// but a folder gives way: the rename takes that name itself away, never
// what a link there leads to.
bool replaceable(const fs::path& name, dbf::EntryKind kind) {
  if (kind == dbf::EntryKind::Missing || kind == dbf::EntryKind::RegularFile) return true;
  return os::sameNameIgnoringCase(name.filename(), kOrphansReport) &&
         kind != dbf::EntryKind::Folder;
}

// The one entry spelt as `path` in any letter case, or `path` itself when
// there is none; refuses the change when there are more.
fs::path oneSpelling(const fs::path& marker, const fs::path& path) {
  const std::vector<fs::path> spellings = os::caseVariants(path);
  if (spellings.size() > 1) refuseAside(marker, spelledTwice(spellings));
  return spellings.empty() ? path : spellings.front();
}

// A listed file still in the folder aside, and the file it replaces.
struct MoveIn {
  fs::path from;
  fs::path to;
};

// The listed files still in `folder`, each to be renamed over its namesake
// in the data folder, in whatever letter case that is spelt: a second file
// of the same name beside it would not be the one the program opens.
// Refuses the change when either is anything but a regular file: a rename
// never moves a link, or anything beyond one, in or out.
std::vector<MoveIn> filesToMoveIn(const fs::path& folder, const fs::path& marker,
                                  const std::vector<std::string>& names) {
  std::vector<MoveIn> moving;
  for (const std::string& name : names) {
    const fs::path from = oneSpelling(marker, folder / name);
    const dbf::EntryKind fromKind = dbf::entryKind(from);
    if (fromKind == dbf::EntryKind::Missing) continue;  // brought in before a stop
    if (fromKind != dbf::EntryKind::RegularFile)
      refuseAside(marker,
                  dbf::quotedName(from.string()) + " " + dbf::unexpectedEntryText(fromKind));
    const fs::path to = oneSpelling(marker, name);
    const dbf::EntryKind toKind = dbf::entryKind(to);
    if (!replaceable(to, toKind))
      refuseAside(marker, dbf::quotedName(to.string()) + " " + dbf::unexpectedEntryText(toKind));
    moving.push_back({from, to});
  }
  return moving;
}

// The files a pack of one table replaces, named as they stand in the data
// folder: the table, its memo file when it has one, and its indexes.
struct TableFiles {
  std::string_view alias;
  fs::path table;
  fs::path memo;  // empty: none
  std::vector<dbf::IndexDef> indexes;
};

TableFiles filesOf(std::string_view alias, const std::vector<std::string>& names) {
  const dbf::WorkArea* original = workspace().find(alias);
  if (original == nullptr) throw std::runtime_error(std::string(alias) + ": not open");
  TableFiles files{alias, original->table().path().filename(), {}, {}};
  // Nobody else may read the tables while they are replaced.
  if (alias != "CONTROL" && !original->table().isExclusive())
    throw std::runtime_error(files.table.string() +
                             ": the table must be open exclusively to be packed");
  fs::path memo = files.table;
  memo.replace_extension(".DBT");
  memo = existingName(memo);
  if (dbf::entryKind(memo) != dbf::EntryKind::Missing) files.memo = memo;
  for (dbf::IndexDef def : indexDefsFor(alias, names)) {
    def.file = existingName(def.file);
    files.indexes.push_back(def);
  }
  return files;
}

// Every file a pack of the table would replace (see expectReplaceable).
void expectPackable(const TableFiles& files) {
  expectReplaceable(files.table);
  if (!files.memo.empty()) expectReplaceable(files.memo);
  for (const dbf::IndexDef& def : files.indexes) expectReplaceable(def.file);
}

// The copies of one table: packed, indexed afresh, closed.
void packCopy(const TableFiles& original, std::vector<fs::path>& files) {
  const fs::path folder(kPackFolder);
  fs::copy_file(original.table, folder / original.table, fs::copy_options::overwrite_existing);
  files.push_back(original.table);
  if (!original.memo.empty()) {
    fs::copy_file(original.memo, folder / original.memo, fs::copy_options::overwrite_existing);
    files.push_back(original.memo);
  }

  const std::string copyAlias = "PACK" + std::string(original.alias);
  const dbf::Workspace::UseOutcome used =
      workspace().use(folder / original.table, copyAlias, dbf::Sharing::Exclusive);
  if (used.area == nullptr) throw std::runtime_error(used.message);
  try {
    for (dbf::IndexDef def : original.indexes) {
      const fs::path index = def.file;
      def.file = (folder / index).string();
      used.area->openIndex(def);
      files.push_back(index);
    }
    if (original.alias == "CONTROL") {
      used.area->goTop();
      used.area->set("DELCOUNT", xbase::Value::number(0, 2));
      used.area->commit();
    } else {
      used.area->pack();
    }
  } catch (...) {
    workspace().close(copyAlias);
    throw;
  }
  workspace().close(copyAlias);
}

}  // namespace

void expectReplaceable(const fs::path& file) {
  const dbf::EntryKind kind = dbf::entryKind(file);
  if (!replaceable(file, kind))
    throw std::runtime_error(file.string() + ": " + dbf::unexpectedEntryText(kind));
  const std::vector<fs::path> spellings = os::caseVariants(file);
  if (spellings.size() > 1) throw std::runtime_error(spelledTwice(spellings));
}

void packAside(const std::vector<std::string_view>& aliases, const std::vector<std::string>& names,
               const std::function<void()>& started, const std::function<void()>& progress) {
  const fs::path folder(kPackFolder);
  const fs::path marker(kPackMarker);
  workspace().commitAll();
  // Whatever would keep the pack from being finished is told before
  // anything is set aside.
  std::vector<TableFiles> tables;
  for (std::string_view alias : aliases) tables.push_back(filesOf(alias, names));
  tables.push_back(filesOf("CONTROL", names));
  for (const TableFiles& table : tables) expectPackable(table);
  if (started) started();
  std::vector<fs::path> files;
  try {
    fs::remove_all(folder);
    fs::create_directory(folder);
    for (std::size_t i = 0; i < tables.size(); ++i) {
      packCopy(tables[i], files);
      if (progress && i < aliases.size()) progress();
    }
    writeAsideMarker(folder, marker, files);
  } catch (...) {
    std::error_code ignored;
    fs::remove(marker, ignored);
    fs::remove_all(folder, ignored);
    throw;
  }
  // From here on the pack is decided: what is not done now, the next start
  // finishes.
  try {
    finishInterruptedPack({});
  } catch (const std::exception& error) {
    throw PackLeftToFinish(error.what());
  }
}

void writeAsideMarker(const fs::path& folder, const fs::path& marker,
                      const std::vector<fs::path>& files) {
  for (const fs::path& file : files) sync(folder / file);
  sync(folder);
  std::string text;
  for (const fs::path& file : files) text += file.string() + "\n";
  text += "END\n";
  // Whatever stands under the marker's name is never written through.
  std::string reason;
  if (os::writeOwnFile(marker, text, true, &reason) != 0)
    throw std::runtime_error(marker.string() + ": " + reason);
  sync(".");
}

void syncPath(const fs::path& path) {
  sync(path);
}

void finishInterruptedPack(const fs::path& guardFile) {
  finishAside(kPackFolder, kPackMarker, guardFile);
}

void finishAside(const fs::path& folder, const fs::path& marker, const fs::path& guardFile,
                 const std::function<void()>& whenMovedIn) {
  const dbf::EntryKind markerKind = dbf::entryKind(marker);
  const dbf::EntryKind folderKind = dbf::entryKind(folder);
  if (markerKind == dbf::EntryKind::Missing && folderKind == dbf::EntryKind::Missing) return;
  // A change still going on in another run holds the tables open.
  int guard = -1;
  if (!guardFile.empty()) {
    guard = ::open(guardFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (guard >= 0 && ::flock(guard, LOCK_EX | LOCK_NB) != 0) {
      ::close(guard);
      return;
    }
  }
  struct Release {
    int fd;
    ~Release() {
      if (fd >= 0) ::close(fd);
    }
  } release{guard};

  // Everything is checked before anything changes: a refusal leaves the
  // marker, the folder and the tables as they are, for the user to look at.
  const bool hasMarker = markerKind != dbf::EntryKind::Missing;
  if (hasMarker && markerKind != dbf::EntryKind::RegularFile)
    refuseAside(marker, "it " + dbf::unexpectedEntryText(markerKind));
  if (folderKind != dbf::EntryKind::Missing && folderKind != dbf::EntryKind::Folder) {
    if (hasMarker)
      refuseAside(marker, dbf::quotedName(folder.string()) + " " +
                              dbf::unexpectedEntryText(folderKind, true));
    throw std::runtime_error(folder.string() + ": nothing has been removed: it " +
                             dbf::unexpectedEntryText(folderKind, true));
  }
  if (hasMarker) {
    const AsideMarker listed = readAsideMarker(marker);
    for (const std::string& name : listed.names)
      if (!broughtIn(name))
        refuseAside(marker,
                    "it names a file that is not a table, memo file or index of the data "
                    "folder: " +
                        dbf::quotedName(name));
    if (listed.complete) {
      for (const MoveIn& file : filesToMoveIn(folder, marker, listed.names))
        renameOver(file.from, file.to);
      sync(".");
      if (whenMovedIn) whenMovedIn();
    }
    if (::unlink(marker.c_str()) != 0) fail(marker, "cannot be removed");
  }
  std::error_code ec;
  if (folderKind == dbf::EntryKind::Folder) fs::remove_all(folder, ec);
  sync(".");
}

}  // namespace tlr
