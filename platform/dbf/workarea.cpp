// A work area itself: its table, fields, records, relations and locks.
#include "platform/dbf/workarea.h"

#include <algorithm>

#include "platform/dbf/workarea_impl.h"

namespace tlr::dbf {

// The flush runs while this object is still the table's observer and `indexes` is still alive, so
// a last pending record can reach its indexes through recordWritten(). A failure is swallowed
// because an exception must not leave a destructor.
WorkArea::Impl::~Impl() {
  if (table) {
    try {
      table->flushRecord();
    } catch (...) {
    }
    // Members go in reverse order, `indexes` before `table`: a table still observed would be left
    // pointing at an object half torn down.
    table->setObserver(nullptr);
  }
}

// `impl` must arrive with its table already set.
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

// The child is kept as a bare pointer, so forgetRelationsTo() has to run before it is destroyed.
// It is not moved here, but on this area's next updateRelations().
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

// Matches by address, so several relations into the same child all go.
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
// Index entries are not touched here; they follow when the table reports the record written,
// through recordWritten().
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
  // Goes last because it needs the rebuilt indexes, and the record number held before the pack may
  // now name another record.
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
  // Worked out only after the table has reloaded, since the reload may change where it stands.
  // Related children are not repositioned.
  d.eof = d.table->atPhantom();
}

bool WorkArea::lockRecord() {
  if (impl_->table->atPhantom()) return false;
  return impl_->table->lockRecord(impl_->table->recordNumber());
}
// Uses the record current now: after locking 5 and moving to 6, this asks to unlock 6, not 5.
void WorkArea::unlockRecord() {
  impl_->table->unlockRecord(impl_->table->recordNumber());
}
bool WorkArea::lockFile() {
  return impl_->table->lockFile();
}
void WorkArea::unlockAll() {
  impl_->table->unlockAll();
}

}  // namespace tlr::dbf
