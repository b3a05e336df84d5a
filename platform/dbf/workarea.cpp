#include "platform/dbf/workarea.h"

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/dbf/folded_name.h"
#include "platform/dbf/index_key.h"
#include "platform/dbf/ntx.h"
#include "platform/os/case_path.h"
#include "platform/os/name_case.h"

namespace tlr::dbf {

namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Key and condition texts compared as definitions: case and blanks do not
// change what a text means to the compiler.
std::string canonicalText(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t') out.push_back(c);
  return upper(out);
}

struct OpenIndex {
  IndexDef def;
  std::filesystem::path path;  // as found on disk
  std::unique_ptr<IndexKey> key;
  std::unique_ptr<NtxFile> file;
};

struct Relation {
  WorkArea* child;
  xbase::CompiledExpression key;
};

}  // namespace

struct WorkArea::Impl : Table::Observer {
  WorkArea* self = nullptr;
  Workspace* workspace = nullptr;
  std::string alias;
  std::unique_ptr<Table> table;
  std::vector<OpenIndex> indexes;
  int order = 0;
  std::string filterText;
  xbase::CompiledExpression filter;
  std::vector<Relation> relations;
  bool bof = false;
  bool eof = false;
  bool found = false;
  bool relating = false;  // guards against relations that lead back here

  // The controlling order's entry the area stands on, as the move that
  // found it left it: a skip steps on from it instead of working out the
  // current record's key again (a walk's costliest part). It holds while
  // the table is still on that record, in the same order, and the index
  // has not changed since (its stamp).
  struct IndexPosition {
    int order = 0;
    std::uint64_t stamp = 0;
    NtxEntry entry;
  };
  std::optional<IndexPosition> position;
  // The entry it stood on before the last move away from it: a walk that
  // goes to other records and back to that one (to the next match after
  // the rows it kept) steps on from it again, under the same conditions.
  std::optional<IndexPosition> leftPosition;

  bool holds(const std::optional<IndexPosition>& at, const OpenIndex& ix) const {
    return at && at->order == order && at->stamp == ix.file->stamp() && !table->atPhantom() &&
           at->entry.recordNumber == table->recordNumber();
  }

  ~Impl() override {
    if (table) {
      try {
        table->flushRecord();
      } catch (...) {
      }
      table->setObserver(nullptr);
    }
  }

  // --- indexes

  IndexKey makeKey(const IndexDef& def, const std::filesystem::path& path) const {
    return IndexKey(def.key, def.condition, *table, path);
  }

  NtxHeader headerFor(const IndexDef& def, const IndexKey& key) const {
    NtxHeader h;
    h.keyText = def.key;
    h.conditionText = def.condition;
    h.keySize = key.format().size;
    h.decimals = key.format().type == xbase::Type::Number ? key.format().decimals : 0;
    h.unique = def.unique;
    h.descending = def.descending;
    return h;
  }

  bool headerMatches(const NtxHeader& file, const NtxHeader& wanted) const {
    return canonicalText(file.keyText) == canonicalText(wanted.keyText) &&
           canonicalText(file.conditionText) == canonicalText(wanted.conditionText) &&
           file.keySize == wanted.keySize && file.decimals == wanted.decimals &&
           file.unique == wanted.unique && file.descending == wanted.descending;
  }

  // Reads every record and writes the index file afresh; gives it open.
  std::unique_ptr<NtxFile> build(const IndexDef& def, const IndexKey& key,
                                 const std::filesystem::path& path, const IndexProgress& progress) {
    if (table->isReadOnly())
      throw DbfError(path, "the index cannot be built: the table is open read-only");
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
    return builder.writeAndOpen(path, def.durable);
  }

  // `path` is the index file's name as found on disk, when the caller has
  // looked for it already.
  OpenIndex openOrBuild(const IndexDef& def, const IndexProgress& progress, bool forceBuild,
                        const std::filesystem::path* path = nullptr) {
    OpenIndex ix;
    ix.def = def;
    ix.path = path != nullptr ? *path : os::findCaseInsensitive(def.file);
    ix.key = std::make_unique<IndexKey>(makeKey(def, ix.path));
    const bool readOnly = table->isReadOnly();
    std::error_code ec;
    if (!forceBuild && std::filesystem::exists(ix.path, ec)) {
      try {
        auto file = NtxFile::open(ix.path, readOnly);
        if (headerMatches(file->header(), headerFor(def, *ix.key))) {
          ix.file = std::move(file);
          return ix;
        }
        if (readOnly)
          throw DbfError(ix.path, "the index was made for another key (\"" +
                                      file->header().keyText + "\"); re-index the data files");
      } catch (const DbfError& e) {
        // A damaged file is rebuilt when it can be; otherwise the error stands.
        if (readOnly) throw;
      }
    }
    ix.file = build(def, *ix.key, ix.path, progress);
    return ix;
  }

  // The place of the open index whose file `wanted` names, under that name
  // or another; indexes.size() for none.
  std::size_t openIndexOf(const std::filesystem::path& wanted) const {
    auto same = std::find_if(indexes.begin(), indexes.end(), [&](const OpenIndex& ix) {
      std::error_code ec;
      return ix.path == wanted || std::filesystem::equivalent(ix.path, wanted, ec);
    });
    return static_cast<std::size_t>(same - indexes.begin());
  }

  // Puts the index `make` builds at `wanted` in the area as its controlling
  // order: in the place of an open index of that file, which keeps its order
  // number and is closed before its file is replaced, or as the next order.
  // `same` is the place of that open index (see openIndexOf).
  template <typename Make>
  void putIndex(std::size_t same, Make make) {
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

  OpenIndex* controlling() {
    return order > 0 ? &indexes[static_cast<std::size_t>(order - 1)] : nullptr;
  }

  void rebuildAll(const IndexProgress& progress) {
    const std::uint32_t saved = table->recordNumber();
    for (OpenIndex& ix : indexes) {
      ix.file.reset();
      ix.file = build(ix.def, *ix.key, ix.path, progress);
    }
    table->goTo(saved);
  }

  // Table::Observer: a written record moves in every index whose key or
  // condition result changed.
  void recordWritten(Table& t, std::uint32_t recordNumber, std::string_view before) override {
    if (indexes.empty()) return;
    RecordView old(t, before);
    for (OpenIndex& ix : indexes) {
      if (!before.empty() && ix.key->sameFor(before, t.rawRecord())) continue;
      std::optional<std::string> oldKey;
      if (!before.empty()) oldKey = ix.key->keyFor(old, workspace);
      std::optional<std::string> newKey = ix.key->keyFor(t, workspace);
      if (oldKey == newKey) continue;
      if (oldKey) ix.file->remove(*oldKey, recordNumber);
      if (newKey) ix.file->insert(*newKey, recordNumber);
    }
  }

  void tableRebuilt(Table&) override { rebuildAll({}); }

  // --- visibility and positioning

  bool visible() {
    if (table->atPhantom() || table->isDeleted()) return false;
    if (!filter) return true;
    RecordContext context(*self, workspace);
    return filter->evaluate(context).asLogical();
  }

  void updateRelations() {
    if (relations.empty() || relating) return;
    relating = true;
    try {
      for (Relation& rel : relations) {
        RecordContext context(*self, workspace);
        xbase::Value v = rel.key->evaluate(context);
        WorkArea& child = *rel.child;
        if (child.order() > 0) {
          child.seek(v, false);
        } else if (v.isNumber()) {
          child.goTo(static_cast<std::uint32_t>(std::max(0.0, v.asNumber())));
        } else {
          child.goTo(0);
        }
      }
    } catch (...) {
      relating = false;
      throw;
    }
    relating = false;
  }

  // Puts the table on a record (0 = the empty row) and the children on theirs.
  void place(std::uint32_t recordNumber) {
    if (position) leftPosition = std::move(position);
    position.reset();
    table->goTo(recordNumber);
    updateRelations();
  }

  void placeOnPhantom() {
    place(0);
    eof = true;
  }

  // The key of the current record in an index (its condition aside), the
  // position from which to step in that order: the entry the area stands on
  // when it still holds, else worked out into `computed`.
  std::string_view currentKey(OpenIndex& ix, std::string& computed) {
    if (table->atPhantom()) return {};
    if (position && position->order == order && position->stamp == ix.file->stamp() &&
        position->entry.recordNumber == table->recordNumber()) {
      return position->entry.key;
    }
    // A record left out by the condition still has a place in the order.
    computed = *ix.key->keyFor(*table, workspace, false);
    return computed;
  }

  // Steps from an index entry in one direction to the first visible record.
  std::optional<std::uint32_t> firstVisibleFrom(OpenIndex& ix, std::optional<NtxEntry> e,
                                                bool forward) {
    while (e) {
      place(e->recordNumber);
      if (visible()) {
        const std::uint32_t found = e->recordNumber;
        if (&ix == controlling()) position = IndexPosition{order, ix.file->stamp(), std::move(*e)};
        return found;
      }
      e = forward ? ix.file->after(e->key, e->recordNumber)
                  : ix.file->before(e->key, e->recordNumber);
    }
    return std::nullopt;
  }

  std::optional<std::uint32_t> firstVisibleNatural(std::uint32_t from, bool forward) {
    const std::uint32_t count = table->recordCount();
    for (std::uint32_t r = from; r >= 1 && r <= count; forward ? ++r : --r) {
      place(r);
      if (visible()) return r;
    }
    return std::nullopt;
  }

  void goTop() {
    table->flushRecord();
    found = false;
    std::optional<std::uint32_t> r;
    if (OpenIndex* ix = controlling())
      r = firstVisibleFrom(*ix, ix->file->first(), true);
    else
      r = firstVisibleNatural(1, true);
    bof = !r;
    eof = !r;
    if (!r) placeOnPhantom();
  }

  void goBottom() {
    table->flushRecord();
    found = false;
    std::optional<std::uint32_t> r;
    if (OpenIndex* ix = controlling())
      r = firstVisibleFrom(*ix, ix->file->last(), false);
    else
      r = firstVisibleNatural(table->recordCount(), false);
    bof = !r;
    eof = !r;
    if (!r) placeOnPhantom();
  }

  // The next visible record after (or before) the current one, or nullopt.
  std::optional<std::uint32_t> neighbour(bool forward) {
    if (OpenIndex* ix = controlling()) {
      // From the entry the area stands on, stepped in place.
      if (!holds(position, *ix) && holds(leftPosition, *ix)) position = std::move(leftPosition);
      leftPosition.reset();
      if (holds(position, *ix)) {
        NtxEntry entry = std::move(position->entry);
        position.reset();
        if (!ix->file->step(entry, forward)) return std::nullopt;
        return firstVisibleFrom(*ix, std::move(entry), forward);
      }
      std::string computed;
      const std::string_view key = currentKey(*ix, computed);
      const std::uint32_t r = table->recordNumber();
      // The next entry is found before the move, which lets go of the
      // position the key may be read from.
      std::optional<NtxEntry> next = forward ? ix->file->after(key, r) : ix->file->before(key, r);
      return firstVisibleFrom(*ix, std::move(next), forward);
    }
    std::uint32_t r = table->recordNumber();
    if (!forward && r <= 1) return std::nullopt;
    return firstVisibleNatural(forward ? r + 1 : r - 1, forward);
  }

  void skip(std::int64_t count) {
    table->flushRecord();
    found = false;
    if (count == 0) {
      place(table->atPhantom() ? 0 : table->recordNumber());
      return;
    }
    bof = false;
    if (count > 0) {
      for (std::int64_t i = 0; i < count && !eof; ++i) {
        if (!neighbour(true)) placeOnPhantom();
      }
      return;
    }
    for (std::int64_t i = 0; i > count; --i) {
      if (eof) {
        // Back from the empty row: the last visible record.
        eof = false;
        goBottom();
        if (eof) {
          bof = true;
          return;
        }
        continue;
      }
      std::uint32_t from = table->recordNumber();
      if (!neighbour(false)) {
        place(from);
        bof = true;
        return;
      }
    }
  }

  bool seek(const xbase::Value& value, bool soft) {
    table->flushRecord();
    bof = false;
    found = false;
    OpenIndex* ix = controlling();
    if (!ix) {
      placeOnPhantom();
      return false;
    }
    std::string prefix = seekBytes(value, ix->key->format());
    std::optional<std::uint32_t> r = firstVisibleFrom(*ix, ix->file->lowerBound(prefix), true);
    if (r) {
      std::optional<std::string> key = ix->key->keyFor(*table, workspace);
      found = key && ix->file->keyMatches(*key, prefix);
    }
    if (found || (soft && r)) {
      eof = false;
      return found;
    }
    placeOnPhantom();
    return false;
  }

  void compileFilter(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) {
      filter.reset();
      filterText.clear();
      return;
    }
    filter = xbase::compile(text);
    filterText = std::string(text);
  }
};

// ---------------------------------------------------------------- WorkArea

WorkArea::WorkArea(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->self = this;
  impl_->table->setObserver(impl_.get());
}
WorkArea::~WorkArea() = default;

const std::string& WorkArea::alias() const {
  return impl_->alias;
}
Table& WorkArea::table() {
  return *impl_->table;
}
const Table& WorkArea::table() const {
  return *impl_->table;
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
  impl_->indexes.push_back(impl_->openOrBuild(def, progress, false));
  if (impl_->order == 0 && impl_->indexes.size() == 1) impl_->order = 1;
  impl_->goTop();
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
}

void WorkArea::holdIndexWrites(bool hold) {
  for (OpenIndex& ix : impl_->indexes) ix.file->holdWrites(hold);
}

void WorkArea::goTop() {
  impl_->goTop();
}
void WorkArea::goBottom() {
  impl_->goBottom();
}
void WorkArea::skip(std::int64_t count) {
  impl_->skip(count);
}

void WorkArea::goTo(std::uint32_t recordNumber) {
  impl_->table->flushRecord();
  impl_->found = false;
  impl_->bof = false;
  impl_->place(recordNumber);
  impl_->eof = impl_->table->atPhantom();
}

bool WorkArea::bof() const {
  return impl_->bof;
}
bool WorkArea::eof() const {
  return impl_->eof;
}
bool WorkArea::found() const {
  return impl_->found;
}
std::uint32_t WorkArea::recordNumber() const {
  return impl_->table->recordNumber();
}
std::uint32_t WorkArea::recordCount() const {
  return impl_->table->recordCount();
}

std::uint32_t WorkArea::countVisible() {
  Impl& d = *impl_;
  d.table->flushRecord();
  const std::uint32_t saved = d.table->atPhantom() ? 0 : d.table->recordNumber();
  const bool savedBof = d.bof, savedEof = d.eof, savedFound = d.found;
  std::uint32_t n = 0;
  {
    // The related areas need not follow every record counted, only the
    // record the area goes back to; a filter may read them, though.
    const bool related = d.relating;
    if (!d.filter) d.relating = true;
    try {
      for (d.goTop(); !d.eof; d.skip(1)) ++n;
    } catch (...) {
      d.relating = related;
      throw;
    }
    d.relating = related;
  }
  d.place(saved);
  d.bof = savedBof;
  d.eof = savedEof;
  d.found = savedFound;
  return n;
}

bool WorkArea::seek(const xbase::Value& key, bool soft) {
  return impl_->seek(key, soft);
}

std::vector<std::uint32_t> WorkArea::recordsInKeyRange(const xbase::Value& from,
                                                       const xbase::Value& to) {
  Impl& d = *impl_;
  d.table->flushRecord();  // a pending change reaches the indexes first
  std::vector<std::uint32_t> records;
  OpenIndex* ix = d.controlling();
  if (!ix) return records;
  const std::string high = seekBytes(to, ix->key->format());
  const bool descending = ix->file->header().descending;
  std::optional<NtxEntry> entry = ix->file->lowerBound(seekBytes(from, ix->key->format()));
  if (!entry) return records;
  do {
    const std::size_t length = std::min(high.size(), entry->key.size());
    const int c = std::memcmp(entry->key.data(), high.data(), length);
    if ((descending ? -c : c) > 0) break;
    records.push_back(entry->recordNumber);
  } while (ix->file->step(*entry, true));
  return records;
}

void WorkArea::setFilter(std::string_view text) {
  impl_->compileFilter(text);
}
const std::string& WorkArea::filterText() const {
  return impl_->filterText;
}
bool WorkArea::passesFilter() {
  return impl_->visible();
}

void WorkArea::setRelation(WorkArea& child, std::string_view keyText) {
  impl_->relations.push_back({&child, xbase::compile(keyText)});
}
void WorkArea::clearRelations() {
  impl_->relations.clear();
}
std::vector<WorkArea::RelationText> WorkArea::relations() const {
  std::vector<RelationText> out;
  out.reserve(impl_->relations.size());
  for (const Relation& r : impl_->relations) out.push_back({r.child->alias(), r.key->source()});
  return out;
}

void WorkArea::forgetRelationsTo(const WorkArea& child) {
  auto& rels = impl_->relations;
  rels.erase(std::remove_if(rels.begin(), rels.end(),
                            [&](const Relation& r) { return r.child == &child; }),
             rels.end());
}

int WorkArea::fieldIndex(std::string_view name) const {
  return impl_->table->fieldIndex(name);
}
xbase::Value WorkArea::fieldValue(int index) const {
  return impl_->table->fieldValue(index);
}
bool WorkArea::isDeleted() const {
  return impl_->table->isDeleted();
}
xbase::Value WorkArea::get(std::string_view name) const {
  return impl_->table->get(name);
}
void WorkArea::set(std::string_view name, const xbase::Value& value) {
  impl_->table->set(name, value);
}
void WorkArea::set(int index, const xbase::Value& value) {
  impl_->table->set(index, value);
}
double WorkArea::number(int index) const {
  return impl_->table->number(index);
}
void WorkArea::setNumber(int index, double value) {
  impl_->table->setNumber(index, value);
}

void WorkArea::appendBlank() {
  impl_->table->appendBlank();
  // The new record joins the indexes at once, with its blank keys. A table
  // without indexes writes it when it is written.
  if (!impl_->indexes.empty()) impl_->table->flushRecord();
  impl_->bof = impl_->eof = impl_->found = false;
  impl_->updateRelations();
}

void WorkArea::deleteRecord() {
  impl_->table->deleteRecord();
}
void WorkArea::recall() {
  impl_->table->recall();
}

void WorkArea::pack() {
  impl_->table->flushRecord();
  impl_->table->pack();  // the indexes are rebuilt through tableRebuilt()
  impl_->goTop();
}

void WorkArea::zap() {
  impl_->table->flushRecord();
  impl_->table->zap();
  impl_->goTop();
}

void WorkArea::commit() {
  impl_->table->commit();
}

std::vector<OpenFile> WorkArea::openFiles() const {
  std::vector<OpenFile> files = impl_->table->openFiles();
  for (const OpenIndex& ix : impl_->indexes) files.push_back(ix.file->openFile());
  return files;
}

void WorkArea::reload() {
  Impl& d = *impl_;
  d.table->reload();
  for (OpenIndex& ix : d.indexes) ix.file->reload();
  d.found = false;
  d.bof = false;
  d.eof = d.table->atPhantom();
}

bool WorkArea::lockRecord() {
  if (impl_->table->atPhantom()) return false;
  return impl_->table->lockRecord(impl_->table->recordNumber());
}
void WorkArea::unlockRecord() {
  impl_->table->unlockRecord(impl_->table->recordNumber());
}
bool WorkArea::lockFile() {
  return impl_->table->lockFile();
}
void WorkArea::unlockAll() {
  impl_->table->unlockAll();
}

// ---------------------------------------------------------------- Workspace

struct Workspace::Impl {
  // Each alias folded (FoldedName): a longer alias has none.

  std::vector<std::unique_ptr<WorkArea>> areas;
  std::vector<std::optional<FoldedName>> folded;  // of each area's alias, in step with areas
  WorkArea* selected = nullptr;

  void add(std::unique_ptr<WorkArea> area) {
    folded.push_back(FoldedName::of(area->alias()));
    areas.push_back(std::move(area));
  }
  // The area closes once it is out of both lists.
  void erase(std::vector<std::unique_ptr<WorkArea>>::iterator it) {
    const std::unique_ptr<WorkArea> gone = std::move(*it);
    folded.erase(folded.begin() + (it - areas.begin()));
    areas.erase(it);
  }

  // Operations find their tables by alias on every row they touch, so the
  // lookup makes no copies and reads no area: an alias is compared as its
  // two folded words.
  std::vector<std::unique_ptr<WorkArea>>::iterator findIt(std::string_view alias) {
    assert(folded.size() == areas.size());
    if (const std::optional<FoldedName> wanted = FoldedName::of(alias)) {
      for (std::size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] == wanted) return areas.begin() + static_cast<std::ptrdiff_t>(i);
      }
      return areas.end();
    }
    return std::find_if(areas.begin(), areas.end(), [&](const auto& a) {
      const std::string& name = a->alias();
      return name.size() == alias.size() &&
             std::equal(name.begin(), name.end(), alias.begin(), os::sameLetterIgnoringCase);
    });
  }
};

Workspace::Workspace() : impl_(std::make_unique<Impl>()) {}

Workspace::~Workspace() {
  closeAll();
}

Workspace::UseOutcome Workspace::use(const std::filesystem::path& table, std::string_view alias,
                                     Sharing sharing, Access access) {
  UseOutcome outcome;
  std::string name = alias.empty() ? upper(table.stem().string()) : upper(alias);
  if (find(name)) {
    outcome.status = OpenStatus::OsError;
    outcome.message = "The alias " + name + " is already in use";
    return outcome;
  }
  OpenOutcome opened = Table::open(table, sharing, access);
  outcome.status = opened.status;
  outcome.message = opened.message;
  if (opened.status != OpenStatus::Opened) return outcome;
  auto impl = std::make_unique<WorkArea::Impl>();
  impl->workspace = this;
  impl->alias = name;
  impl->table = std::move(opened.table);
  std::unique_ptr<WorkArea> area(new WorkArea(std::move(impl)));
  area->goTop();
  outcome.area = area.get();
  impl_->add(std::move(area));
  impl_->selected = outcome.area;
  return outcome;
}

WorkArea* Workspace::find(std::string_view alias) {
  auto it = impl_->findIt(alias);
  return it == impl_->areas.end() ? nullptr : it->get();
}

WorkArea* Workspace::selected() {
  return impl_->selected;
}

void Workspace::select(std::string_view alias) {
  impl_->selected = find(alias);
}
void Workspace::select(WorkArea* area) {
  impl_->selected = area;
}

std::vector<WorkArea*> Workspace::areas() {
  std::vector<WorkArea*> out;
  for (auto& a : impl_->areas) out.push_back(a.get());
  return out;
}

void Workspace::close(std::string_view alias) {
  auto it = impl_->findIt(alias);
  if (it == impl_->areas.end()) return;
  WorkArea* gone = it->get();
  for (auto& a : impl_->areas) a->forgetRelationsTo(*gone);
  if (impl_->selected == gone) impl_->selected = nullptr;
  impl_->erase(it);
}

void Workspace::closeAll() {
  for (auto& a : impl_->areas) a->clearRelations();
  impl_->selected = nullptr;
  // Closed in reverse opening order; each area writes its pending record.
  while (!impl_->areas.empty()) impl_->erase(impl_->areas.end() - 1);
}

void Workspace::commitAll() {
  for (auto& a : impl_->areas) a->commit();
}

xbase::FieldSource* Workspace::currentArea() {
  return impl_->selected;
}
xbase::FieldSource* Workspace::areaByAlias(std::string_view alias) {
  return find(alias);
}

}  // namespace tlr::dbf
