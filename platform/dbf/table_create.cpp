// Creating tables: from a field list, or from another table's structure
// plus extra fields.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dbf/table.h"
#include "platform/dbf/table_impl.h"
#include "platform/os/case_path.h"

namespace tlr::dbf {

namespace {

// The path a new file gets: the name as the program spells it, in the
// existing spelling of its folder.
std::filesystem::path newFilePath(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? path : os::findCaseInsensitive(folder) / path.filename();
}

// Makes way for a new file at `path`: every existing spelling of the name is
// checked first (none may be in use by another open table, so nothing is
// touched when one is); other spellings are then removed so the new file does
// not stand beside an old one. Returns the emptied file, opened and locked.
UniqueFd claimForReplacement(const std::filesystem::path& path) {
  const std::filesystem::path target = newFilePath(path);
  std::vector<std::pair<std::filesystem::path, UniqueFd>> existing;
  for (const std::filesystem::path& variant : os::caseVariants(target)) {
    UniqueFd fd(openFile(variant, O_RDWR));
    if (!fd) {
      if (errno == ENOENT) continue;
      throw DbfError(variant, "cannot be replaced: " + systemReason(errno));
    }
    if (!takeOpenModeLock(fd.get(), Sharing::Exclusive, variant))
      throw DbfError(variant, "is in use and cannot be replaced");
    existing.emplace_back(variant, std::move(fd));
  }
  UniqueFd kept;
  for (auto& [variant, fd] : existing) {
    if (variant.filename() == target.filename()) {
      kept = std::move(fd);
    } else if (::unlink(variant.c_str()) != 0) {
      throw DbfError(variant, "cannot be replaced: " + systemReason(errno));
    }
  }
  if (!kept) {
    kept.reset(openFile(target, O_RDWR | O_CREAT));
    if (!kept) throw DbfError(target, "cannot be created: " + systemReason(errno));
  }
  truncateTo(kept.get(), 0, target);
  return kept;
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
