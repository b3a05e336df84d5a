// Work areas: a table open under an alias with its indexes, a controlling
// order, a filter and relations to child areas. This is the table interface
// the application uses; `Workspace` is the set of open areas and the context
// in which keys, conditions and filters find `alias->field`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/xbase/expr.h"

namespace tlr::dbf {

// The program's own definition of one index: the key and condition texts
// here are compiled; whatever an existing file's header says is never
// compiled, only compared.
struct IndexDef {
  std::filesystem::path file;  // the .NTX, matched case-insensitively
  std::string key;             // e.g. "DTOS( matchdate ) + STR( teamtype )"
  std::string condition;       // empty for none, e.g. "code > 0"
  bool unique = false;
  bool descending = false;
  // Whether a build waits for the file (and its name) to reach the disk. A
  // work table's indexes, made afresh with the table on every request, need
  // not: after a crash the table is made again before anything reads them.
  bool durable = true;
};

// Called for each record read while an index is built: (records done, total).
using IndexProgress = std::function<void(std::uint32_t done, std::uint32_t total)>;

class Workspace;

class WorkArea : public xbase::FieldSource {
 public:
  ~WorkArea() override;

  const std::string& alias() const;
  Table& table();
  const Table& table() const;

  // Orders: 1..n in the order the indexes were opened; 0 is natural order.
  // Setting an order keeps the current record.
  int orderCount() const;
  void setOrder(int order);
  int order() const;
  // The key text of an order (1..orderCount()) as its definition gives it;
  // empty for any other number.
  std::string orderKey(int order) const;

  // Opens an index by its definition (see IndexDef). A missing file is built;
  // a file whose header key differs from the definition or that is damaged
  // is rebuilt. An index that disagrees with the table is damaged too: at
  // open, an entry naming a record past the table's end; once open, a move
  // that lands on such an entry, or a written record whose old entry the
  // index lacks. Each has the index rebuilt from the table then and there
  // (the record written kept in it); a read-only table throws the damage.
  // A file found damaged at open tells that the table was written behind
  // its indexes' back: every other index of the area is rebuilt with it,
  // those open already and those opened after it until closeIndexes().
  void openIndex(const IndexDef& def, const IndexProgress& progress = {});
  // Builds (or replaces) an index file and opens it as the next order.
  void createIndex(const IndexDef& def, const IndexProgress& progress = {});
  // Leaves the area and the files as createIndex for each definition in
  // turn would, failures included, but reads each record once for all of
  // them.
  void createIndexes(std::span<const IndexDef> defs);
  // Rebuilds every open index of the area from the table.
  void reindex(const IndexProgress& progress = {});
  void closeIndexes();
  // Holds back the writes of the indexes open now (NtxFile::holdWrites),
  // or writes what they hold and ends the hold.
  void holdIndexWrites(bool hold);

  // Movement; each honours the controlling order, the filter and deleted
  // records, and repositions related child areas.
  void goTop();
  void goBottom();
  void skip(std::int64_t count = 1);
  void goTo(std::uint32_t recordNumber);
  bool bof() const;
  bool eof() const;
  bool found() const;
  std::uint32_t recordNumber() const override;
  // Records in the table, deleted ones included.
  std::uint32_t recordCount() const;
  // Records a walk from top to bottom visits: not deleted, passing the
  // filter, and in the controlling order's index. The position is kept.
  std::uint32_t countVisible();

  // Seeks in the controlling order. A text shorter than the key matches its
  // prefix; a number or date is turned into key bytes at the key's width.
  // With `soft`, a miss lands on the next higher key (or EOF) instead of EOF.
  bool seek(const xbase::Value& key, bool soft = false);
  // The record numbers of the controlling order's entries from the first
  // key a soft seek of `from` finds to the last whose key, cut to the
  // length of `to`'s key bytes, is not after them, in index order. Deleted
  // records and the filter are not looked at, and the area does not move:
  // for a walk that reads the records itself, in whatever order suits it.
  // Empty without a controlling order.
  std::vector<std::uint32_t> recordsInKeyRange(const xbase::Value& from, const xbase::Value& to);

  // The filter text is kept and can be read back; an empty text clears it.
  void setFilter(std::string_view text);
  const std::string& filterText() const;
  // Whether the current record passes the filter (and is not deleted).
  bool passesFilter();
  // The raw bytes of record `number` (Table::recordBytes) when the area
  // shows it (it is not deleted and passes the filter), else empty. The
  // area does not move; with a filter to test, its table goes to the
  // record.
  std::string_view shownRecord(std::uint32_t number);

  // Relation: on every move of this area, `child` is positioned on the key
  // that `keyText` gives over this area's record (a seek in the child's
  // controlling order, or goTo for a numeric key when the child has no order).
  void setRelation(WorkArea& child, std::string_view keyText);
  void clearRelations();
  // The relations set, in the order they were set: the child's alias and
  // the key text as given.
  struct RelationText {
    std::string childAlias;
    std::string keyText;
  };
  std::vector<RelationText> relations() const;
  // Drops the relations into `child` (the child is being closed).
  void forgetRelationsTo(const WorkArea& child);

  // Field access (FieldSource): names case-insensitive.
  int fieldIndex(std::string_view name) const override;
  xbase::Value fieldValue(int index) const override;
  bool isDeleted() const override;
  xbase::Value get(std::string_view name) const;
  void set(std::string_view name, const xbase::Value& value);
  void set(int index, const xbase::Value& value);
  // See Table::number and Table::setNumber.
  double number(int index) const;
  void setNumber(int index, double value);

  void appendBlank();
  void deleteRecord();
  void recall();
  void pack();
  void zap();
  void commit();

  // The area's files: the table, its memo file and its open indexes (a
  // journal unit holds their writes).
  std::vector<OpenFile> openFiles() const;
  // Reads the table and its indexes afresh from their files, dropping what
  // was not written: a journal unit was rolled back under the area. The
  // area stays on the same record number where that record still exists.
  void reload();

  bool lockRecord();  // the current record
  void unlockRecord();
  bool lockFile();
  void unlockAll();

 private:
  friend class Workspace;
  struct Impl;
  explicit WorkArea(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The open work areas, by alias (case-insensitive), and the selected one.
class Workspace : public xbase::EvalContext {
 public:
  Workspace();
  ~Workspace() override;

  // Opens a table under an alias (the file's base name when empty) and
  // selects it. A refusal or a damaged file comes back in the outcome and
  // opens nothing; an alias already in use is refused with its message.
  struct UseOutcome {
    WorkArea* area = nullptr;
    OpenStatus status = OpenStatus::OsError;
    std::string message;
  };
  UseOutcome use(const std::filesystem::path& table, std::string_view alias, Sharing sharing,
                 Access access = Access::ReadWrite);

  WorkArea* find(std::string_view alias);  // nullptr when not open
  WorkArea* selected();
  void select(std::string_view alias);
  void select(WorkArea* area);

  std::vector<WorkArea*> areas();  // in the order they were opened
  void close(std::string_view alias);
  void closeAll();
  void commitAll();

  // EvalContext
  xbase::FieldSource* currentArea() override;
  xbase::FieldSource* areaByAlias(std::string_view alias) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tlr::dbf
