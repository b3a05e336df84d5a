// Rows of a table held in memory while a walk adds to them: each row is
// read from the table the first time it is wanted, changed in memory, and
// written back once, when the walk is over. A walk that adds thousands of
// rows into a few hundred totals rows would otherwise read and rewrite
// every figure of a totals row (and write the record) for each row it adds.
//
// A held row reads back what the table would give after the same writes:
// numbers rounded to the field's decimals (or held at the largest that
// fits), texts cut or padded to the field's width, memo texts as the memo
// file gives them back. write() leaves the same records, memo blocks and
// index entries as writing each change straight into the table would have:
// it writes each changed field's last value, and a memo write that needs
// new blocks is made in the table at once, so that memos get their blocks
// in the order they would have had them.
//
// Nothing else may write to the held records while they are held; reading
// them from the table gives what they were before the walk.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr::store {

class HeldRows;

// When a held memo text that needs new blocks in the memo file takes them.
enum class NewMemoBlocks {
  // At once: other writers of the memo file may take blocks meanwhile.
  AtOnce,
  // When the row is written back, for the first text of an empty memo: the
  // held rows are the memo file's only writers, and each row is written
  // back before another one needs new blocks.
  WhenWritten,
};

class HeldRow {
 public:
  // A field's number in the table, from 0; -1 when there is none.
  int fieldIndex(std::string_view name) const;

  // As WorkArea::number, setNumber, fieldValue and set on the record.
  double number(int field) const {
    const Slot& slot = slots_[static_cast<std::size_t>(field)];
    // The usual case: a number already read or written as stored.
    if ((slot.state & (kNumeric | kLoaded | kUnrounded)) == (kNumeric | kLoaded)) {
      return slot.number;
    }
    return numberOtherwise(field);
  }
  void setNumber(int field, double value) {
    Slot& slot = slots_[static_cast<std::size_t>(field)];
    if (!(slot.state & kNumeric)) {
      setNumberOtherwise(field, value);
      return;
    }
    slot.given = value;
    changed_ = true;
    // A whole number that fits is stored as it is; any other is rounded as
    // the field stores it once it is read. Within the limits a whole number
    // is exact in 64 bits.
    const WholeRange& fits = layout_->wholeRange[static_cast<std::size_t>(field)];
    if (value < fits.above && value > fits.below &&
        value == static_cast<double>(static_cast<std::int64_t>(value))) {
      slot.number = value + 0.0;  // a negative zero is stored as 0
      slot.state = kNumeric | kLoaded | kWroteNumber;
    } else {
      slot.number = value;
      slot.state = kNumeric | kLoaded | kWroteNumber | kUnrounded;
    }
  }
  // As setNumber(field, value) for a value the numeric field stores as it
  // stands, so that it reads back unchanged: a sum of figures of the
  // field's decimals worked out in whole units of them.
  void setStoredNumber(int field, double value) {
    Slot& slot = slots_[static_cast<std::size_t>(field)];
    slot.given = value;
    slot.number = value;
    slot.state = kNumeric | kLoaded | kWroteNumber;
    changed_ = true;
  }
  xbase::Value value(int field) const;
  void set(int field, const xbase::Value& value);
  // As set(field, value), taking the value: a memo text is held without a
  // copy.
  void set(int field, xbase::Value&& value);
  // As set(field, Value::date(date)).
  void setDate(int field, xbase::Date date);
  // Whether setting the field to an empty text changes nothing: a memo
  // emptied already.
  bool emptiedAlready(int field) const {
    if (def(field).type != 'M') return false;
    const Other& memo = other(field);
    return (slots_[static_cast<std::size_t>(field)].state & kWroteValue) && memo.block == 0 &&
           memo.written.isText() && memo.written.asText().empty();
  }
  // As value(field).asDate(), without a copy of the value: the walk reads
  // a player's dates on every row.
  xbase::Date date(int field) const;

  // The same by field name; a name the table lacks is reported as the
  // table reports it.
  double number(std::string_view name) const { return number(existing(name)); }
  void setNumber(std::string_view name, double value) { setNumber(existing(name), value); }
  void add(std::string_view name, double delta) {
    if (delta != 0) setNumber(name, number(name) + delta);
  }
  xbase::Value value(std::string_view name) const { return value(existing(name)); }
  void set(std::string_view name, const xbase::Value& value) { set(existing(name), value); }

  std::uint32_t recordNumber() const { return record_; }

 private:
  friend class HeldRows;
  // What a slot holds.
  enum : std::uint8_t {
    kLoaded = 1,       // read from the record, or written
    kUnrounded = 2,    // a number given and not yet rounded as the field stores it
    kWroteNumber = 4,  // setNumber() gave `given`
    kWroteValue = 8,   // set() gave `written` (for a memo: not yet in the memo file)
    kNumeric = 16,     // the field is numeric (N or F)
  };
  // Every field's slot; a walk adds to the numbers of many rows in turn,
  // so they are kept small and together.
  struct Slot {
    double number = 0;  // a numeric field as it reads back
    double given = 0;
    std::uint8_t state = 0;
  };
  // What the other fields hold besides.
  struct Other {
    xbase::Value value;  // as it reads back
    xbase::Value written;
    // A memo's block as the record would hold it (0 for none), the blocks
    // the text stored there takes in the memo file (-1 until read), and the
    // blocks the held text would take there.
    std::uint32_t block = 0;
    int storedBlocks = -1;
    int heldBlocks = -1;
    // A first text whose new blocks wait for the row to be written back.
    bool waiting = false;
    std::unique_ptr<xbase::Value> first;  // rare: kept apart
  };
  // The whole numbers a field stores as they are lie between these: all
  // its places hold digits, or a minus and digits. Empty for a field with
  // decimals.
  struct WholeRange {
    double below = 0;
    double above = 0;
  };
  // What the rows of one table share.
  struct Layout {
    const std::vector<dbf::FieldDef>* fields = nullptr;
    std::vector<std::size_t> offsets;  // where each field starts in the record
    std::vector<WholeRange> wholeRange;
    std::vector<int> other;  // a field's place among the others; -1 for a number
    std::size_t others = 0;
    std::vector<Slot> slots;  // a row's slots before anything is read
    std::vector<int> memos;   // the memo fields
  };

  HeldRow(dbf::WorkArea& area, const Layout& layout, std::uint32_t record, NewMemoBlocks newBlocks);
  int existing(std::string_view name) const;
  const dbf::FieldDef& def(int field) const {
    return (*layout_->fields)[static_cast<std::size_t>(field)];
  }
  Other& other(int field) const {
    return others_[static_cast<std::size_t>(layout_->other[static_cast<std::size_t>(field)])];
  }
  std::string_view bytesOf(int field) const {
    return std::string_view(bytes_).substr(layout_->offsets[static_cast<std::size_t>(field)],
                                           static_cast<std::size_t>(def(field).width));
  }
  double numberOtherwise(int field) const;
  void setNumberOtherwise(int field, double value);
  void load(int field) const;
  void setMemo(int field, xbase::Value value);
  void takeWaitingBlocks(int field);
  void writeMemoBack(int field);
  int storedMemoBlocks(int field) const;
  void writeBack();

  dbf::WorkArea* area_;
  const Layout* layout_;
  std::uint32_t record_;
  NewMemoBlocks newBlocks_;
  std::string bytes_;  // the record as it was read
  mutable std::vector<Slot> slots_;
  mutable std::vector<Other> others_;
  // The values given to number fields by set() (rare).
  std::map<int, xbase::Value> numberValues_;
  bool changed_ = false;
};

class HeldRows {
 public:
  explicit HeldRows(dbf::WorkArea& area, NewMemoBlocks newBlocks = NewMemoBlocks::AtOnce)
      : area_(area), newBlocks_(newBlocks) {}
  HeldRows(const HeldRows&) = delete;
  HeldRows& operator=(const HeldRows&) = delete;

  dbf::WorkArea& area() const { return area_; }

  // The held row of a record of the area, read from the table the first
  // time it is wanted.
  HeldRow& row(std::uint32_t record);

  // Writes every changed row into the table, in record order, and lets go
  // of them; the area keeps its place.
  void write();

 private:
  dbf::WorkArea& area_;
  NewMemoBlocks newBlocks_;
  HeldRow::Layout layout_;
  std::unordered_map<std::uint32_t, HeldRow> rows_;
  // The row asked for last, asked for again row after row.
  std::uint32_t lastRecord_ = 0;
  HeldRow* last_ = nullptr;
};

}  // namespace tlr::store
