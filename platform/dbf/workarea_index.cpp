// The indexes of a work area: opening, building, keeping them up to date
// as records are written, and choosing the controlling order.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/header.h"
#include "platform/dbf/held_writes.h"
#include "platform/dbf/workarea_impl.h"
#include "platform/os/case_path.h"
#include "platform/os/name_case.h"

namespace tlr::dbf {

namespace {

// Key and condition texts compared as definitions: case and blanks do not
// change what a text means to the compiler.
std::string canonicalText(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t') out.push_back(c);
  return upper(out);
}

// Whether a unique index files the key under another record: it keeps a
// key for the first record that had it only, so a record without its entry
// is no sign of damage there.
bool filedUnderAnother(const OpenIndex& ix, const std::string& key) {
  if (!ix.def.unique) return false;
  const std::optional<NtxEntry> found = ix.file->lowerBound(key);
  return found && ix.file->keyMatches(found->key, key);
}

}  // namespace

IndexKey WorkArea::Impl::makeKey(const IndexDef& def, const std::filesystem::path& path) const {
  return IndexKey(def.key, def.condition, *table, path);
}

NtxHeader WorkArea::Impl::headerFor(const IndexDef& def, const IndexKey& key) const {
  NtxHeader h;
  h.keyText = def.key;
  h.conditionText = def.condition;
  h.keySize = key.format().size;
  h.decimals = key.format().type == xbase::Type::Number ? key.format().decimals : 0;
  h.unique = def.unique;
  h.descending = def.descending;
  return h;
}

bool WorkArea::Impl::headerMatches(const NtxHeader& file, const NtxHeader& wanted) const {
  return canonicalText(file.keyText) == canonicalText(wanted.keyText) &&
         canonicalText(file.conditionText) == canonicalText(wanted.conditionText) &&
         file.keySize == wanted.keySize && file.decimals == wanted.decimals &&
         file.unique == wanted.unique && file.descending == wanted.descending;
}

NtxBuilder WorkArea::Impl::entriesOf(const IndexDef& def, const IndexKey& key,
                                     const IndexProgress& progress) {
  table->flushRecord();
  NtxBuilder builder(headerFor(def, key));
  const std::uint32_t total = table->recordCount();
  builder.reserve(total);
  std::string keyBuffer;
  for (std::uint32_t r = 1; r <= total; ++r) {
    table->goTo(r);  // records in order: read ahead in windows
    if (key.keyInto(*table, workspace, keyBuffer)) builder.add(keyBuffer, r);
    if (progress) progress(r, total);
  }
  return builder;
}

std::unique_ptr<NtxFile> WorkArea::Impl::build(const IndexDef& def, const IndexKey& key,
                                               const std::filesystem::path& path,
                                               const IndexProgress& progress) {
  if (table->isReadOnly())
    throw DbfError(path, "the index cannot be built: the table is open read-only");
  return entriesOf(def, key, progress).writeAndOpen(path, def.durable);
}

void WorkArea::Impl::rebuildDisagreeing(OpenIndex& ix, const std::string& why) {
  if (table->isReadOnly()) throw DbfError(ix.path, "damaged index: " + why);
  const std::uint32_t saved = table->recordNumber();
  if (heldFileFor(ix.file->openFile().fd) != nullptr) {
    // A journal unit holds the file's writes, and would not hold a new file
    // put under its name: the entries are written over it, and reach the
    // disk with the rest of the unit or not at all.
    entriesOf(ix.def, *ix.key, {}).writeOver(*ix.file);
  } else {
    std::unique_ptr<NtxFile> rebuilt = build(ix.def, *ix.key, ix.path, {});
    ix.file = std::move(rebuilt);
  }
  table->goTo(saved);
}

std::uint32_t WorkArea::Impl::recordsWritten() const {
  return table->recordCount() - (table->appendPending() ? 1 : 0);
}

bool WorkArea::Impl::missesRecords(NtxFile& file) {
  const NtxHeader& h = file.header();
  if (!h.conditionText.empty() || h.unique || file.size() >= recordsWritten()) return false;
  if (table->isExclusive() || table->holdsFileLock()) return true;
  if (table->holdsAnyLock() || table->appendPending() || !table->lockFile()) return false;
  bool fewer = false;
  try {
    file.reload();
    fewer = file.size() < recordsWritten();
  } catch (...) {
    table->unlockAll();
    throw;
  }
  table->unlockAll();
  return fewer;
}

OpenIndex WorkArea::Impl::openOrBuild(const IndexDef& def, const IndexProgress& progress,
                                      bool forceBuild, const std::filesystem::path* path,
                                      bool* damaged) {
  OpenIndex ix;
  ix.def = def;
  ix.path = path != nullptr ? *path : os::findCaseInsensitive(def.file);
  ix.key = std::make_unique<IndexKey>(makeKey(def, ix.path));
  const bool readOnly = table->isReadOnly();
  std::error_code ec;
  if (!forceBuild && std::filesystem::exists(ix.path, ec)) {
    try {
      auto file = NtxFile::open(ix.path, readOnly, [&] { return recordsWritten(); });
      if (headerMatches(file->header(), headerFor(def, *ix.key))) {
        if (missesRecords(*file))
          throw DbfError(ix.path, "damaged index: fewer entries than the table has records");
        ix.file = std::move(file);
        return ix;
      }
      if (readOnly)
        throw DbfError(ix.path, "the index was made for another key (\"" + file->header().keyText +
                                    "\"); re-index the data files");
    } catch (const DbfError&) {
      // A damaged file is rebuilt when it can be; otherwise the error stands.
      if (readOnly) throw;
      if (damaged != nullptr) *damaged = true;
    }
  }
  ix.file = build(def, *ix.key, ix.path, progress);
  return ix;
}

std::size_t WorkArea::Impl::openIndexOf(const std::filesystem::path& wanted) const {
  auto same = std::find_if(indexes.begin(), indexes.end(), [&](const OpenIndex& ix) {
    std::error_code ec;
    return ix.path == wanted || std::filesystem::equivalent(ix.path, wanted, ec);
  });
  return static_cast<std::size_t>(same - indexes.begin());
}

template <typename Make>
void WorkArea::Impl::putIndex(std::size_t same, Make make) {
  if (same < indexes.size()) {
    indexes[same].file.reset();
    indexes[same] = make();
    order = static_cast<int>(same) + 1;
  } else {
    indexes.push_back(make());
    order = static_cast<int>(indexes.size());
  }
  goTop();
}

void WorkArea::Impl::rebuildAll(const IndexProgress& progress) {
  const std::uint32_t saved = table->recordNumber();
  for (OpenIndex& ix : indexes) {
    ix.file.reset();
    ix.file = build(ix.def, *ix.key, ix.path, progress);
  }
  table->goTo(saved);
}

void WorkArea::Impl::recordWritten(Table& t, std::uint32_t recordNumber, std::string_view before) {
  if (indexes.empty()) return;
  RecordView old(t, before);
  // The indexes that lack the record's old entry: they disagree with the
  // table (another program wrote it without them), and an entry added now
  // would file the record twice. They are rebuilt from the table, which
  // holds the new record, once the others have it.
  std::vector<OpenIndex*> disagreeing;
  for (OpenIndex& ix : indexes) {
    if (!before.empty() && ix.key->sameFor(before, t.rawRecord())) continue;
    std::optional<std::string> oldKey;
    if (!before.empty()) oldKey = ix.key->keyFor(old, workspace);
    std::optional<std::string> newKey = ix.key->keyFor(t, workspace);
    if (oldKey == newKey) continue;
    if (oldKey && !ix.file->remove(*oldKey, recordNumber) && !filedUnderAnother(ix, *oldKey)) {
      disagreeing.push_back(&ix);
      continue;
    }
    if (newKey) ix.file->insert(*newKey, recordNumber);
  }
  for (OpenIndex* ix : disagreeing) rebuildDisagreeing(*ix, "no entry for a record's old key");
}

int WorkArea::orderCount() const {
  return static_cast<int>(impl_->indexes.size());
}
int WorkArea::order() const {
  return impl_->order;
}
std::string WorkArea::orderKey(int order) const {
  if (order < 1 || order > orderCount()) return {};
  return impl_->indexes[static_cast<std::size_t>(order - 1)].def.key;
}

void WorkArea::setOrder(int order) {
  if (order < 0 || order > orderCount()) return;
  impl_->table->flushRecord();
  impl_->order = order;
}

void WorkArea::openIndex(const IndexDef& def, const IndexProgress& progress) {
  Impl& d = *impl_;
  bool damaged = false;
  OpenIndex opened = d.openOrBuild(def, progress, d.indexesStale, nullptr, &damaged);
  if (damaged) {
    // What left this index damaged wrote the table without the others
    // too: those opened before it are rebuilt now, those after it as they
    // are opened.
    d.indexesStale = true;
    for (OpenIndex& earlier : d.indexes)
      d.rebuildDisagreeing(earlier, "another index of the table was damaged");
  }
  d.indexes.push_back(std::move(opened));
  if (d.order == 0 && d.indexes.size() == 1) d.order = 1;
  d.goTop();
}

void WorkArea::createIndex(const IndexDef& def, const IndexProgress& progress) {
  Impl& d = *impl_;
  const std::filesystem::path wanted = os::findCaseInsensitive(def.file);
  d.putIndex(d.openIndexOf(wanted), [&] { return d.openOrBuild(def, progress, true, &wanted); });
}

void WorkArea::createIndexes(std::span<const IndexDef> defs) {
  Impl& d = *impl_;
  // A read-only table refuses each build in turn; with relations, a key
  // reading another area could see it moved between two builds.
  if (d.table->isReadOnly() || !d.relations.empty()) {
    for (const IndexDef& def : defs) createIndex(def);
    return;
  }
  d.table->flushRecord();
  struct Build {
    std::filesystem::path path;
    std::unique_ptr<IndexKey> key;
    NtxBuilder builder;
  };
  std::vector<Build> builds;
  builds.reserve(defs.size());
  const std::uint32_t total = d.table->recordCount();
  // The keys that compile; from the first that does not, each is left to
  // createIndex to build, and fail, as it would have alone.
  for (const IndexDef& def : defs) {
    std::filesystem::path path = os::findCaseInsensitive(def.file);
    std::unique_ptr<IndexKey> key;
    try {
      key = std::make_unique<IndexKey>(d.makeKey(def, path));
    } catch (...) {
      break;
    }
    NtxBuilder builder(d.headerFor(def, *key));
    builder.reserve(total);
    builds.push_back({std::move(path), std::move(key), std::move(builder)});
  }
  // Every record's keys at once; a key that fails on a record ends the
  // gathering for it and those after it.
  std::size_t gathered = builds.size();
  std::string keyBuffer;
  for (std::uint32_t r = 1; r <= total && gathered > 0; ++r) {
    d.table->goTo(r);
    for (std::size_t i = 0; i < gathered; ++i) {
      try {
        if (builds[i].key->keyInto(*d.table, d.workspace, keyBuffer))
          builds[i].builder.add(keyBuffer, r);
      } catch (...) {
        gathered = i;
        break;
      }
    }
  }
  // The files built here, by place: known by their identity, so that telling
  // whether a later name is one of them needs no look at them again.
  struct FileId {
    dev_t device;
    ino_t inode;
  };
  std::vector<std::optional<FileId>> made;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    if (i >= gathered) {
      createIndex(defs[i]);
      continue;
    }
    const IndexDef& def = defs[i];
    Build& build = builds[i];
    // Only an earlier build of the same name (in any case) can have made
    // the name found differ from what it was before the read.
    const bool namedBefore = std::any_of(defs.begin(), defs.begin() + i, [&](const IndexDef& e) {
      return os::sameNameIgnoringCase(e.file.filename(), def.file.filename());
    });
    const std::filesystem::path wanted =
        namedBefore ? os::findCaseInsensitive(def.file) : build.path;
    struct stat wantedStat;
    const bool exists = ::stat(wanted.c_str(), &wantedStat) == 0;
    std::size_t same = 0;
    for (; same < d.indexes.size(); ++same) {
      const OpenIndex& ix = d.indexes[same];
      if (ix.path == wanted) break;
      if (same < made.size() && made[same]) {
        if (exists && made[same]->device == wantedStat.st_dev &&
            made[same]->inode == wantedStat.st_ino)
          break;
      } else if (std::error_code ec; std::filesystem::equivalent(ix.path, wanted, ec)) {
        break;
      }
    }
    d.putIndex(same, [&] {
      OpenIndex ix;
      ix.def = def;
      ix.path = wanted;
      ix.key = wanted == build.path ? std::move(build.key)
                                    : std::make_unique<IndexKey>(d.makeKey(def, wanted));
      try {
        ix.file = build.builder.writeAndOpen(wanted, def.durable);
      } catch (...) {
        // Where a build of this index alone would have failed: after
        // reading the table to its last record.
        if (total > 0) d.table->goTo(total);
        throw;
      }
      return ix;
    });
    made.resize(d.indexes.size());
    struct stat madeStat;
    made[static_cast<std::size_t>(d.order - 1)] =
        ::stat(wanted.c_str(), &madeStat) == 0
            ? std::optional<FileId>(FileId{madeStat.st_dev, madeStat.st_ino})
            : std::nullopt;
  }
}

void WorkArea::reindex(const IndexProgress& progress) {
  impl_->rebuildAll(progress);
  impl_->goTop();
}

void WorkArea::closeIndexes() {
  impl_->table->flushRecord();
  impl_->indexes.clear();
  impl_->order = 0;
  impl_->indexesStale = false;
}

void WorkArea::holdIndexWrites(bool hold) {
  for (OpenIndex& ix : impl_->indexes) ix.file->holdWrites(hold);
}

}  // namespace tlr::dbf
