// The state behind a WorkArea, shared by the files that implement its
// operation families (the area and its records, indexes, movement).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/index_key.h"
#include "platform/dbf/ntx.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/expr.h"

namespace tlr::dbf {

// Aliases and key texts in capitals (ASCII letters only).
inline std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// An index open in an area: its definition, its file and its compiled key.
struct OpenIndex {
  IndexDef def;
  std::filesystem::path path;  // as found on disk
  std::unique_ptr<IndexKey> key;
  std::unique_ptr<NtxFile> file;
};

// A relation into a child area, with its key compiled.
struct Relation {
  WorkArea* child;
  xbase::CompiledExpression key;
};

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

  ~Impl() override;

  // --- indexes

  IndexKey makeKey(const IndexDef& def, const std::filesystem::path& path) const;
  NtxHeader headerFor(const IndexDef& def, const IndexKey& key) const;
  bool headerMatches(const NtxHeader& file, const NtxHeader& wanted) const;

  // Every record's entry in the index, read from the table.
  NtxBuilder entriesOf(const IndexDef& def, const IndexKey& key, const IndexProgress& progress);

  // Reads every record and writes the index file afresh; gives it open.
  std::unique_ptr<NtxFile> build(const IndexDef& def, const IndexKey& key,
                                 const std::filesystem::path& path, const IndexProgress& progress);

  // An open index found to disagree with its table (`why`): it is damaged,
  // and rebuilt from the table as a damaged file is at open. A read-only
  // table keeps it, and the damage is thrown as DbfError naming the file.
  // The table stays on its record.
  void rebuildDisagreeing(OpenIndex& ix, const std::string& why);

  // The table's records that the indexes can hold: all but one appended
  // and not written yet.
  std::uint32_t recordsWritten() const;
  // Whether an open index that files every record (no condition leaves one
  // out, no unique key keeps one out) holds fewer entries than the table
  // has records written: a record added by a tool that leaves the indexes
  // alone. Where another open of a shared table may be between writing a
  // record and its entry, the count is taken again with the file read
  // again under the file lock, which no such open holds then; while the
  // lock is refused (or this table holds locks the file lock would end)
  // the index is trusted.
  bool missesRecords(NtxFile& file);

  // `path` is the index file's name as found on disk, when the caller has
  // looked for it already. `damaged`, when given, is set when the file was
  // there, made for this index, and found damaged (and so rebuilt): unread,
  // disordered, naming a record twice or past the table's end, or missing
  // records (missesRecords).
  OpenIndex openOrBuild(const IndexDef& def, const IndexProgress& progress, bool forceBuild,
                        const std::filesystem::path* path = nullptr, bool* damaged = nullptr);

  // Set when an index opened on the area was found damaged: the table was
  // written behind its indexes' back, and an index that shows no sign of it
  // (one with a condition may rightly hold fewer entries than records) can
  // be as stale. Every index opened on the area after it is built afresh,
  // until its indexes are closed.
  bool indexesStale = false;

  // The place of the open index whose file `wanted` names, under that name
  // or another; indexes.size() for none.
  std::size_t openIndexOf(const std::filesystem::path& wanted) const;

  // Puts the index `make` builds at `wanted` in the area as its controlling
  // order: in the place of an open index of that file, which keeps its order
  // number and is closed before its file is replaced, or as the next order.
  // `same` is the place of that open index (see openIndexOf).
  template <typename Make>
  void putIndex(std::size_t same, Make make);

  void rebuildAll(const IndexProgress& progress);

  // Table::Observer: a written record moves in every index whose key or
  // condition result changed.
  void recordWritten(Table& t, std::uint32_t recordNumber, std::string_view before) override;

  OpenIndex* controlling() {
    return order > 0 ? &indexes[static_cast<std::size_t>(order - 1)] : nullptr;
  }

  void tableRebuilt(Table&) override { rebuildAll({}); }

  // --- visibility and positioning

  bool visible();
  void updateRelations();

  // Puts the table on a record (0 = the empty row) and the children on theirs.
  void place(std::uint32_t recordNumber);
  void placeOnPhantom();

  // The key of the current record in an index (its condition aside), the
  // position from which to step in that order: the entry the area stands on
  // when it still holds, else worked out into `computed`.
  std::string_view currentKey(OpenIndex& ix, std::string& computed);

  // Steps from an index entry in one direction to the first visible record.
  // An entry naming a record past the end of the table has the index
  // rebuilt (rebuildDisagreeing), and the move starts again from the entry
  // `again` finds in the new one.
  template <typename Again>
  std::optional<std::uint32_t> firstVisibleFrom(OpenIndex& ix, std::optional<NtxEntry> e,
                                                bool forward, Again again);

  std::optional<std::uint32_t> firstVisibleNatural(std::uint32_t from, bool forward);

  void goTop();
  void goBottom();

  // The entry after (or before) the current record's place in the order.
  std::optional<NtxEntry> entryBeside(OpenIndex& ix, bool forward);

  // The next visible record after (or before) the current one, or nullopt.
  std::optional<std::uint32_t> neighbour(bool forward);

  void skip(std::int64_t count);
  bool seek(const xbase::Value& value, bool soft);
  void compileFilter(std::string_view text);
};

}  // namespace tlr::dbf
