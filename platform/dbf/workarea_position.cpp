// Moving in a work area: the top, the bottom, skips and seeks in the
// controlling order, and the filter and deleted records they pass over.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/header.h"
#include "platform/dbf/workarea_impl.h"

namespace tlr::dbf {

// Deleted records are hidden with or without a filter, and the phantom row is hidden before the
// filter could read it. The filter runs against the record the table stands on, so the caller
// places the area first.
bool WorkArea::Impl::visible() {
  if (table->atPhantom() || table->isDeleted()) return false;
  if (!filter) return true;
  RecordContext context(*self, workspace);
  return filter->evaluate(context).asLogical();
}

// Moving a child runs the child's own updateRelations, so a ring of relations comes back to this
// area. The relating flag makes that inner call return at once instead of recursing without end.
void WorkArea::Impl::updateRelations() {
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
        // A negative number is raised to 0 first, as converting it to an unsigned type would be
        // undefined.
        child.goTo(static_cast<std::uint32_t>(std::max(0.0, v.asNumber())));
      } else {
        child.goTo(0);
      }
    }
  } catch (...) {
    // Left set, the flag would stop the relations from following any later move.
    relating = false;
    throw;
  }
  relating = false;
}

// Sets no flags: bof, eof and found are left to the callers. The index position belongs to the
// record being left, so it moves to leftPosition, where neighbour can take it back if the area
// returns to that record.
void WorkArea::Impl::place(std::uint32_t recordNumber) {
  if (position) leftPosition = std::move(position);
  position.reset();
  table->goTo(recordNumber);
  updateRelations();
}

void WorkArea::Impl::placeOnPhantom() {
  place(0);
  eof = true;
}

// The returned view points into position or into computed, so it is good only until either
// changes. The stored key is used only for the same order, index stamp and record; otherwise the
// key is worked out from the record.
std::string_view WorkArea::Impl::currentKey(OpenIndex& ix, std::string& computed) {
  if (table->atPhantom()) return {};
  if (position && position->order == order && position->stamp == ix.file->stamp() &&
      position->entry.recordNumber == table->recordNumber()) {
    return position->entry.key;
  }
  // A record left out by the condition still has a place in the order.
  computed = *ix.key->keyFor(*table, workspace, false);
  return computed;
}

// Walks the index from e until a record is visible, placing the area on each one tried. After a
// rebuild the old entry means nothing, so again supplies a new start; a second bad entry throws
// rather than rebuilding forever. When nothing is found the area is left on the last record tried,
// and the caller must place it.
template <typename Again>
std::optional<std::uint32_t> WorkArea::Impl::firstVisibleFrom(OpenIndex& ix,
                                                              std::optional<NtxEntry> e,
                                                              bool forward, Again again) {
  bool rebuilt = false;
  while (e) {
    place(e->recordNumber);
    if (table->atPhantom()) {
      // The entry names no record of the table. An index built from the
      // table just now names none past its end, unless the table shrank
      // under the area since.
      const std::string why = "a record number past the end of the table";
      if (rebuilt) throw DbfError(ix.path, "damaged index: " + why);
      rebuildDisagreeing(ix, why);
      rebuilt = true;
      e = again();
      continue;
    }
    if (visible()) {
      const std::uint32_t found = e->recordNumber;
      // place dropped the old position, so it is set anew here, letting the next skip step from
      // this entry without a search.
      if (&ix == controlling()) position = IndexPosition{order, ix.file->stamp(), std::move(*e)};
      return found;
    }
    e = forward ? ix.file->after(e->key, e->recordNumber)
                : ix.file->before(e->key, e->recordNumber);
  }
  return std::nullopt;
}

// Going back from record 1, r becomes 0 and the loop ends; an empty table gives from = 0 in
// goBottom and tries nothing.
std::optional<std::uint32_t> WorkArea::Impl::firstVisibleNatural(std::uint32_t from, bool forward) {
  const std::uint32_t count = table->recordCount();
  for (std::uint32_t r = from; r >= 1 && r <= count; forward ? ++r : --r) {
    place(r);
    if (visible()) return r;
  }
  return std::nullopt;
}

void WorkArea::Impl::goTop() {
  table->flushRecord();
  found = false;
  std::optional<std::uint32_t> r;
  if (OpenIndex* ix = controlling())
    r = firstVisibleFrom(*ix, ix->file->first(), true, [&] { return ix->file->first(); });
  else
    r = firstVisibleNatural(1, true);
  // With no visible record, both bof and eof are true.
  bof = !r;
  eof = !r;
  if (!r) placeOnPhantom();
}

void WorkArea::Impl::goBottom() {
  table->flushRecord();
  found = false;
  std::optional<std::uint32_t> r;
  if (OpenIndex* ix = controlling())
    r = firstVisibleFrom(*ix, ix->file->last(), false, [&] { return ix->file->last(); });
  else
    r = firstVisibleNatural(table->recordCount(), false);
  bof = !r;
  eof = !r;
  if (!r) placeOnPhantom();
}

std::optional<NtxEntry> WorkArea::Impl::entryBeside(OpenIndex& ix, bool forward) {
  std::string computed;
  const std::string_view key = currentKey(ix, computed);
  const std::uint32_t r = table->recordNumber();
  return forward ? ix.file->after(key, r) : ix.file->before(key, r);
}

std::optional<std::uint32_t> WorkArea::Impl::neighbour(bool forward) {
  if (OpenIndex* ix = controlling()) {
    // In an index rebuilt on the way, from the record the area stood on.
    const std::uint32_t from = table->recordNumber();
    const auto again = [&] {
      place(from);
      return entryBeside(*ix, forward);
    };
    // From the entry the area stands on, stepped in place.
    if (!holds(position, *ix) && holds(leftPosition, *ix)) position = std::move(leftPosition);
    leftPosition.reset();
    if (holds(position, *ix)) {
      NtxEntry entry = std::move(position->entry);
      position.reset();
      // At the end of the index the table has not moved yet.
      if (!ix->file->step(entry, forward)) return std::nullopt;
      return firstVisibleFrom(*ix, std::move(entry), forward, again);
    }
    // The next entry is found before the move, which lets go of the
    // position the key may be read from.
    return firstVisibleFrom(*ix, entryBeside(*ix, forward), forward, again);
  }
  std::uint32_t r = table->recordNumber();
  // From record 0, r - 1 would wrap round to the largest number.
  if (!forward && r <= 1) return std::nullopt;
  return firstVisibleNatural(forward ? r + 1 : r - 1, forward);
}

// Forward, the phantom row ends the skip. Backward, leaving the phantom row uses up one step: with
// records 1 to 5 visible, skip(-2) at eof goes to 5, then 4.
void WorkArea::Impl::skip(std::int64_t count) {
  table->flushRecord();
  found = false;
  if (count == 0) {
    // Placing the same record again makes the related areas follow it.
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
      // The search may have run over hidden records. If 1 and 2 are deleted, skip(-1) from 3 tries
      // both, then returns to 3 with bof set.
      place(from);
      bof = true;
      return;
    }
  }
}

// Judges the first visible record at or after the prefix, so a deleted match gives way to a
// visible one with the same key. With keys AB and AD, prefix AC returns false either way: soft
// stays on AD, otherwise the area goes to the phantom row.
bool WorkArea::Impl::seek(const xbase::Value& value, bool soft) {
  table->flushRecord();
  bof = false;
  found = false;
  OpenIndex* ix = controlling();
  if (!ix) {
    placeOnPhantom();
    return false;
  }
  std::string prefix = seekBytes(value, ix->key->format());
  const auto lowerBound = [&] { return ix->file->lowerBound(prefix); };
  std::optional<std::uint32_t> r = firstVisibleFrom(*ix, lowerBound(), true, lowerBound);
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

void WorkArea::Impl::compileFilter(std::string_view text) {
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    filter.reset();
    filterText.clear();
    return;
  }
  // Compiled before the text is stored, so if compile throws, the old filter and its text both
  // stay.
  filter = xbase::compile(text);
  filterText = std::string(text);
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

// Goes to the record even if it is deleted or filtered out.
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
    // Borrows the guard of updateRelations to switch it off during the count.
    if (!d.filter) d.relating = true;
    try {
      for (d.goTop(); !d.eof; d.skip(1)) ++n;
    } catch (...) {
      d.relating = related;
      throw;
    }
    d.relating = related;
  }
  // The guard is restored by now, so the related areas follow this move; the flags come after,
  // since the count changed them.
  d.place(saved);
  d.bof = savedBof;
  d.eof = savedEof;
  d.found = savedFound;
  return n;
}

bool WorkArea::seek(const xbase::Value& key, bool soft) {
  return impl_->seek(key, soft);
}

// Neither moves the area nor applies the filter or the deleted mark to the records listed.
std::vector<std::uint32_t> WorkArea::recordsInKeyRange(const xbase::Value& from,
                                                       const xbase::Value& to) {
  Impl& d = *impl_;
  d.table->flushRecord();  // a pending change reaches the indexes first
  std::vector<std::uint32_t> records;
  OpenIndex* ix = d.controlling();
  if (!ix) return records;
  const std::string low = seekBytes(from, ix->key->format());
  const std::string high = seekBytes(to, ix->key->format());
  ix->file->recordsInRange(low, high, records);
  if (!records.empty() &&
      *std::max_element(records.begin(), records.end()) > d.table->recordCount()) {
    // The index names a record the table does not hold: it is rebuilt.
    d.rebuildDisagreeing(*ix, "a record number past the end of the table");
    records.clear();
    ix->file->recordsInRange(low, high, records);
  }
  return records;
}

void WorkArea::setFilter(std::string_view text) {
  impl_->compileFilter(text);
}
const std::string& WorkArea::filterText() const {
  return impl_->filterText;
}
// Also false for a deleted record and on the phantom row.
bool WorkArea::passesFilter() {
  return impl_->visible();
}
std::string_view WorkArea::shownRecord(std::uint32_t number) {
  Impl& d = *impl_;
  if (d.filter) {
    // The filter reads the current record, so the table itself moves; flags and relations do not
    // follow.
    d.table->goTo(number);
    return d.visible() ? d.table->rawRecord() : std::string_view();
  }
  const std::string_view bytes = d.table->recordBytes(number);
  return bytes.empty() || bytes.front() == kDeletedFlag ? std::string_view() : bytes;
}

}  // namespace tlr::dbf
