// Creating tables: from a field list, or from another table's structure
// plus extra fields.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dbf/recovery_files.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_impl.h"
#include "platform/os/case_path.h"
#include "platform/os/own_file.h"

namespace tlr::dbf {

namespace {

// The path a new file gets: the name as the program spells it, in the
// existing spelling of its folder.
std::filesystem::path newFilePath(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? path : os::findCaseInsensitive(folder) / path.filename();
}

// Makes way for a new file at `path`. Every existing spelling of the name is
// looked at first, and nothing is touched when one cannot go: a table in use
// by another open table, a folder or anything else that is not a file. Then
// every spelling goes (a link itself, never what it leads to; a file with
// other names keeps them) and the new file is made as a file of its own, so
// that nothing outside the folder is ever written through the name. Returns
// the new file, opened and locked.
UniqueFd claimForReplacement(const std::filesystem::path& path) {
  const std::filesystem::path target = newFilePath(path);
  std::vector<std::filesystem::path> existing;
  std::vector<UniqueFd> inUseChecked;  // held until the names are gone
  for (const std::filesystem::path& variant : os::caseVariants(target)) {
    const EntryKind kind = entryKind(variant);
    if (kind == EntryKind::Missing) continue;
    if (kind == EntryKind::Folder || kind == EntryKind::Other)
      throw DbfError(variant, "cannot be replaced: it " + unexpectedEntryText(kind));
    if (kind == EntryKind::RegularFile) {
      UniqueFd fd(openFile(variant, O_RDONLY | O_NOFOLLOW));
      if (!fd) throw DbfError(variant, "cannot be replaced: " + systemReason(errno));
      if (!takeOpenModeLock(fd.get(), Sharing::Exclusive, variant))
        throw DbfError(variant, "is in use and cannot be replaced");
      inUseChecked.push_back(std::move(fd));
    }
    existing.push_back(variant);
  }
  for (const std::filesystem::path& variant : existing) {
    if (::unlink(variant.c_str()) != 0 && errno != ENOENT)
      throw DbfError(variant, "cannot be replaced: " + systemReason(errno));
  }
  os::OwnFileOpening made = os::openOwnFile(target, os::OwnFileWrite::Replace, O_RDWR);
  if (!made) throw DbfError(target, made.reason);
  UniqueFd fd(made.fd);
  if (!takeOpenModeLock(fd.get(), Sharing::Exclusive, target))
    throw DbfError(target, "is in use and cannot be replaced");
  return fd;
}

void removeCaseVariants(const std::filesystem::path& path) {
  for (const std::filesystem::path& variant : os::caseVariants(newFilePath(path))) {
    if (::unlink(variant.c_str()) != 0 && errno != ENOENT)
      throw DbfError(variant, "cannot be removed: " + systemReason(errno));
  }
}

}  // namespace

void Table::create(const std::filesystem::path& path, const std::vector<FieldDef>& fields) {
  const TableLayout layout = layoutFor(normalisedFields(fields, path));
  const std::filesystem::path memoPath = memoPathFor(path);
  UniqueFd table = claimForReplacement(path);
  if (layout.hasMemo()) {
    UniqueFd memo = claimForReplacement(memoPath);
    MemoFile::initialise(memo.get(), newFilePath(memoPath));
  } else {
    // A memo file left from a table of the same name belongs to nothing now.
    removeCaseVariants(memoPath);
  }
  writeAt(table.get(), 0, buildHeader(layout, xbase::Date::today()) + kEndOfFile,
          newFilePath(path));
}

void Table::createWithStructure(const std::filesystem::path& path,
                                const std::vector<FieldDef>& extra) const {
  std::vector<FieldDef> fields = impl_->layout.fields;
  fields.insert(fields.end(), extra.begin(), extra.end());
  create(path, fields);
}

}  // namespace tlr::dbf
