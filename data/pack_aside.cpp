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

namespace tlr {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const fs::path& file, std::string_view what) {
  throw std::runtime_error(file.string() + ": " + std::string(what) + ": " + std::strerror(errno));
}

void sync(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

// The report of orphaned rows the upgrade writes beside the tables it
// builds, and brings in with them.
constexpr std::string_view kOrphansReport = "ORPHANS.TXT";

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

// The listed files still in `folder`, each to be renamed over its namesake
// in the data folder; refuses the change when either is anything but a
// regular file: a rename never moves a link, or anything beyond one, in or
// out.
std::vector<std::string> filesToMoveIn(const fs::path& folder, const fs::path& marker,
                                       const std::vector<std::string>& names) {
  std::vector<std::string> moving;
  for (const std::string& name : names) {
    const dbf::EntryKind from = dbf::entryKind(folder / name);
    if (from == dbf::EntryKind::Missing) continue;  // brought in before a stop
    if (from != dbf::EntryKind::RegularFile)
      refuseAside(marker,
                  dbf::quotedName((folder / name).string()) + " " + dbf::unexpectedEntryText(from));
    const dbf::EntryKind to = dbf::entryKind(name);
    if (to != dbf::EntryKind::Missing && to != dbf::EntryKind::RegularFile)
      refuseAside(marker, dbf::quotedName(name) + " " + dbf::unexpectedEntryText(to));
    moving.push_back(name);
  }
  return moving;
}

// The copies of one table: packed, indexed afresh, closed.
void packCopy(std::string_view alias, const std::vector<std::string>& names,
              std::vector<fs::path>& files) {
  const fs::path folder(kPackFolder);
  const dbf::WorkArea* original = workspace().find(alias);
  if (original == nullptr) throw std::runtime_error(std::string(alias) + ": not open");
  const fs::path table = original->table().path().filename();
  // Nobody else may read the tables while they are replaced.
  if (alias != "CONTROL" && !original->table().isExclusive())
    throw std::runtime_error(table.string() + ": the table must be open exclusively to be packed");
  fs::copy_file(table, folder / table, fs::copy_options::overwrite_existing);
  files.push_back(table);
  fs::path memo = table;
  memo.replace_extension(".DBT");
  memo = existingName(memo);
  std::error_code ec;
  if (fs::exists(memo, ec)) {
    fs::copy_file(memo, folder / memo, fs::copy_options::overwrite_existing);
    files.push_back(memo);
  }

  const std::string copyAlias = "PACK" + std::string(alias);
  const dbf::Workspace::UseOutcome used =
      workspace().use(folder / table, copyAlias, dbf::Sharing::Exclusive);
  if (used.area == nullptr) throw std::runtime_error(used.message);
  try {
    for (dbf::IndexDef def : indexDefsFor(alias, names)) {
      const fs::path index = existingName(def.file);
      def.file = (folder / index).string();
      used.area->openIndex(def);
      files.push_back(index);
    }
    if (alias == "CONTROL") {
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

void packAside(const std::vector<std::string_view>& aliases, const std::vector<std::string>& names,
               const std::function<void()>& progress) {
  const fs::path folder(kPackFolder);
  const fs::path marker(kPackMarker);
  workspace().commitAll();
  std::vector<fs::path> files;
  try {
    fs::remove_all(folder);
    fs::create_directory(folder);
    for (std::string_view alias : aliases) {
      packCopy(alias, names, files);
      if (progress) progress();
    }
    packCopy("CONTROL", names, files);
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
  {
    std::ofstream out(marker, std::ios::binary | std::ios::trunc);
    for (const fs::path& file : files) out << file.string() << "\n";
    out << "END\n";
    out.close();
    if (!out) fail(marker, "cannot be written");
  }
  sync(marker);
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
      for (const std::string& name : filesToMoveIn(folder, marker, listed.names))
        renameOver(folder / name, name);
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
