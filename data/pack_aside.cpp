#include "data/pack_aside.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/index_defs.h"
#include "kit/network.h"
#include "platform/os/case_path.h"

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
  std::error_code ec;
  if (!fs::exists(marker, ec) && !fs::exists(folder, ec)) return;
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
  if (fs::exists(marker, ec)) {
    std::vector<std::string> listed;
    {
      std::ifstream in(marker, std::ios::binary);
      for (std::string line; std::getline(in, line);) listed.push_back(line);
    }
    const bool complete = !listed.empty() && listed.back() == "END";
    if (complete) {
      listed.pop_back();
      for (const std::string& file : listed)
        if (fs::exists(folder / file, ec)) renameOver(folder / file, file);
      sync(".");
      if (whenMovedIn) whenMovedIn();
    }
    if (::unlink(marker.c_str()) != 0) fail(marker, "cannot be removed");
  }
  if (fs::exists(folder, ec)) fs::remove_all(folder, ec);
  sync(".");
}

}  // namespace tlr
