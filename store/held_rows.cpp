#include "store/held_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "kit/area_place.h"
#include "platform/dbf/field_codec.h"
#include "platform/dbf/memo.h"

namespace tlr::store {
namespace {

using xbase::Value;

// The widest numeric field a record holds.
constexpr int kMaxNumberWidth = 20;

// 10^places, up to the 10^15 below which the stored digits of a whole
// number are exact.
constexpr double kWholeLimit[kMaxNumberWidth + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                     1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                     1e14, 1e15, 1e15, 1e15, 1e15, 1e15, 1e15};

constexpr std::string_view kMemoEnd = "\x1A\x1A";

// The text a memo file gives back for a text written into it: up to the
// first end mark, which the write puts after the text.
std::string memoReadBack(const std::string& text) {
  if (const auto end = text.find(kMemoEnd); end != std::string::npos) return text.substr(0, end);
  // A text ending in half a mark ends where the mark written after it
  // completes it.
  if (!text.empty() && text.back() == kMemoEnd.front()) return text.substr(0, text.size() - 1);
  return text;
}

// How many blocks a memo occupies once written: its text up to the end
// mark, and the mark.
int memoBlocksOf(std::size_t readBackLength) {
  return static_cast<int>((readBackLength + kMemoEnd.size() + dbf::kMemoBlockSize - 1) /
                          dbf::kMemoBlockSize);
}

// Whether a date field reads back the date written into it: the empty date
// and the dates of years 1 to 9999, which it stores as their digits.
bool storesAsItIs(xbase::Date date) {
  static const std::int32_t kFirst = xbase::Date::fromYmd(1, 1, 1).dayNumber();
  static const std::int32_t kLast = xbase::Date::fromYmd(9999, 12, 31).dayNumber();
  return date.isEmpty() || (kFirst != 0 && date.dayNumber() >= kFirst && date.dayNumber() <= kLast);
}

// As many blocks as a memo text and its end mark fill, as the memo file
// writes them.
int memoBlocksNeeded(const std::string& text) {
  return static_cast<int>((text.size() + kMemoEnd.size() + dbf::kMemoBlockSize - 1) /
                          dbf::kMemoBlockSize);
}

// A number as a field with decimals stores it, as dbf::storedNumber works
// it out, for the usual case: a value rounded half away from zero that fits
// the field. The walk adds into such fields (points, averages) row after
// row and reads each back rounded; storedNumber would write out the digits
// of some. Any other value is left to storedNumber.
double roundedAsStored(double value, const dbf::FieldDef& field) {
  static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4};
  const int decimals = field.decimals;
  if (decimals < 1 || decimals > 4 || field.width <= decimals || field.width > kMaxNumberWidth) {
    return dbf::storedNumber(value, field);
  }
  const double scale = kScale[decimals];
  const double scaled = std::fabs(value) * scale;
  // Below 10^15 the whole parts are exact in 64 bits; NaN fails the test.
  if (!(scaled < 1e15)) return dbf::storedNumber(value, field);
  const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
  const double fraction = scaled - static_cast<double>(whole);
  std::uint64_t units = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled + 0.5));
  // Near a half, binary noise could decide, and storedNumber looks at the
  // decimal form. An average such as 25 / 8 is exactly the double of a
  // decimal half (3.125), whose decimal form rounds up; any other value
  // near a half is left to storedNumber.
  if (std::fabs(fraction - 0.5) < 1e-7) {
    const double half = (static_cast<double>(whole) + 0.5) / scale;
    if (!(scaled < 1e14) || half != std::fabs(value)) return dbf::storedNumber(value, field);
    units = whole + 1;
  }
  const bool negative = value < 0 && units != 0;  // never a negative zero
  // The digits (one before the point at least), the point and a minus must
  // fit the width.
  static constexpr auto kPlaces = [] {
    std::array<std::uint64_t, kMaxNumberWidth> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& place : powers) {
      place = power;
      power *= 10;
    }
    return powers;
  }();
  const int room = field.width - 1 - (negative ? 1 : 0);  // places for digits
  if (room < decimals + 1 || units >= kPlaces[static_cast<std::size_t>(room)])
    return dbf::storedNumber(value, field);
  const double magnitude = static_cast<double>(units) / scale;
  return negative ? -magnitude : magnitude;
}

bool isNumeric(const dbf::FieldDef& field) {
  return field.type == 'N' || field.type == 'F';
}

// Runs a read or write on the held record in the table and puts the area
// back where it was.
template <class Action>
void onRecord(dbf::WorkArea& area, std::uint32_t record, Action action) {
  if (!area.eof() && area.recordNumber() == record) {
    action();
    return;
  }
  const kit::RecordKept keep(area);
  area.goTo(record);
  action();
}

}  // namespace

// ---- HeldRow ----

HeldRow::HeldRow(dbf::WorkArea& area, const Layout& layout, std::uint32_t record,
                 NewMemoBlocks newBlocks)
    : area_(&area), layout_(&layout), record_(record), newBlocks_(newBlocks) {
  onRecord(area, record, [&] { bytes_ = std::string(area.table().rawRecord()); });
  slots_ = layout.slots;
  others_.resize(layout.others);
  for (const int memo : layout.memos) other(memo).block = dbf::memoBlockOf(bytesOf(memo));
}

int HeldRow::fieldIndex(std::string_view name) const {
  return area_->fieldIndex(name);
}

int HeldRow::existing(std::string_view name) const {
  const int field = fieldIndex(name);
  if (field < 0) area_->get(name);  // throws, naming the field
  return field;
}

void HeldRow::load(int field) const {
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  const dbf::FieldDef& f = def(field);
  if (f.type == 'M') {
    Other& memo = other(field);
    onRecord(*area_, record_, [&] { memo.value = area_->fieldValue(field); });
    memo.storedBlocks = memoBlocksOf(memo.value.asText().size());
  } else if (isNumeric(f)) {
    slot.number = dbf::parseNumber(bytesOf(field));
  } else {
    other(field).value = dbf::decodeField(bytesOf(field), f);
  }
  slot.state |= kLoaded;
}

double HeldRow::numberOtherwise(int field) const {
  const dbf::FieldDef& f = def(field);
  if (!isNumeric(f)) return value(field).asNumber();
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  if (!(slot.state & kLoaded)) {
    load(field);
  } else if (slot.state & kUnrounded) {
    slot.number = roundedAsStored(slot.number, f);
    slot.state &= static_cast<std::uint8_t>(~kUnrounded);
  }
  return slot.number;
}

void HeldRow::setNumberOtherwise(int field, double value) {
  set(field, Value::number(value));
}

Value HeldRow::value(int field) const {
  const dbf::FieldDef& f = def(field);
  if (isNumeric(f)) return Value::number(number(field), f.width, f.decimals);
  const Slot& slot = slots_[static_cast<std::size_t>(field)];
  if (!(slot.state & kLoaded)) load(field);
  return other(field).value;
}

xbase::Date HeldRow::date(int field) const {
  if (isNumeric(def(field))) return value(field).asDate();
  const Slot& slot = slots_[static_cast<std::size_t>(field)];
  if (!(slot.state & kLoaded)) load(field);
  return other(field).value.asDate();
}

void HeldRow::set(int field, Value&& value) {
  if (def(field).type == 'M') {
    setMemo(field, std::move(value));
    return;
  }
  set(field, static_cast<const Value&>(value));
}

void HeldRow::set(int field, const Value& value) {
  const dbf::FieldDef& f = def(field);
  if (f.type == 'M') {
    setMemo(field, value);
    return;
  }
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  if (isNumeric(f)) {
    std::string bytes(static_cast<std::size_t>(f.width), ' ');
    dbf::encodeField(value, f, bytes.data());
    slot.number = dbf::parseNumber(bytes);
    slot.state = kNumeric | kLoaded | kWroteValue;
    // A number field's last value given, whatever its kind.
    numberValues_[field] = value;
    changed_ = true;
    return;
  }
  Other& held = other(field);
  if (f.type == 'D' && value.isDate() && storesAsItIs(value.asDate())) {
    held.value = value;
  } else if (f.type == 'L' && value.isLogical()) {
    held.value = value;
  } else if (f.type == 'C' && value.isText()) {
    // A text is cut or padded to the field's width.
    std::string text = value.asText();
    text.resize(static_cast<std::size_t>(f.width), ' ');
    held.value = Value::text(std::move(text));
  } else {
    std::string bytes(static_cast<std::size_t>(f.width), ' ');
    dbf::encodeField(value, f, bytes.data());
    held.value = dbf::decodeField(bytes, f);
  }
  slot.state = kLoaded | kWroteValue;
  held.written = value;
  changed_ = true;
}

void HeldRow::setDate(int field, xbase::Date date) {
  // A date field takes a date it stores as it is without a conversion: the
  // walk sets a player's dates on every row.
  if (def(field).type != 'D' || !storesAsItIs(date)) {
    set(field, Value::date(date));
    return;
  }
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  Other& held = other(field);
  changed_ = true;
  // The date given last given again: nothing else changes.
  if ((slot.state & kWroteValue) && held.written.isDate() && held.written.asDate() == date &&
      held.value.isDate() && held.value.asDate() == date) {
    return;
  }
  held.value = Value::date(date);
  held.written = held.value;
  slot.state = kLoaded | kWroteValue;
}

int HeldRow::storedMemoBlocks(int field) const {
  if (other(field).storedBlocks < 0) load(field);
  return other(field).storedBlocks;
}

// A memo text goes into the blocks its memo has when the text it replaces
// took as many; otherwise new blocks are taken at the end of the memo file.
// A text that fits is only held, and written by write(). One that needs new
// blocks is written into the table at once, after the text held before it
// (which its old blocks keep), so that the memo file gets the same blocks
// in the same order.
void HeldRow::setMemo(int field, Value value) {
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  Other& memo = other(field);
  // Emptied again: nothing changes.
  if ((slot.state & kWroteValue) && memo.block == 0 && value.isText() && value.asText().empty() &&
      memo.written.isText() && memo.written.asText().empty()) {
    return;
  }
  // A text goes into the memo as it stands; any other value as the field
  // converts it.
  const std::string converted =
      value.isText() ? std::string() : dbf::convertForField(value, def(field)).asText();
  const std::string& text = value.isText() ? value.asText() : converted;
  std::string readBack = memoReadBack(text);
  const int readBackBlocks = memoBlocksOf(readBack.size());
  // As many blocks as the text and its end mark fill, as the memo file
  // writes them.
  const int needed = memoBlocksNeeded(text);
  const bool emptyText = text.empty();
  changed_ = true;
  if (memo.waiting) {
    if (!emptyText && memo.heldBlocks >= needed) {
      memo.value = Value::memo(std::move(readBack));
      memo.heldBlocks = readBackBlocks;
      memo.written = std::move(value);
      return;
    }
    takeWaitingBlocks(field);
  }
  const bool pending = (slot.state & kWroteValue) != 0;
  if (emptyText) {
    memo.value = Value::memo(std::string());
    memo.block = 0;
    memo.heldBlocks = -1;
    slot.state = kLoaded | kWroteValue;
    memo.written = std::move(value);
    return;
  }
  if (memo.block == 0 && !pending && newBlocks_ == NewMemoBlocks::WhenWritten) {
    // The first text of an empty memo: its blocks are taken when the row
    // is written back, unless a longer text needs others before then.
    memo.waiting = true;
    memo.first = std::make_unique<Value>(value);
    memo.value = Value::memo(std::move(readBack));
    memo.heldBlocks = readBackBlocks;
    slot.state = kLoaded | kWroteValue;
    memo.written = std::move(value);
    return;
  }
  // The blocks the memo has for the text. A stored text takes one block at
  // least: a text of one block fits it without reading it.
  const auto blocksHeld = [&] {
    if (pending) return memo.heldBlocks;
    return needed <= 1 ? 1 : storedMemoBlocks(field);
  };
  if (memo.block != 0 && blocksHeld() >= needed) {
    memo.value = Value::memo(std::move(readBack));
    memo.heldBlocks = readBackBlocks;
    slot.state = kLoaded | kWroteValue;
    memo.written = std::move(value);
    return;
  }
  onRecord(*area_, record_, [&] {
    if (pending) area_->set(field, memo.written);
    area_->set(field, value);
    memo.block = dbf::memoBlockOf(std::string_view(area_->table().rawRecord())
                                      .substr(layout_->offsets[static_cast<std::size_t>(field)],
                                              static_cast<std::size_t>(def(field).width)));
  });
  memo.value = Value::memo(std::move(readBack));
  memo.storedBlocks = readBackBlocks;
  memo.heldBlocks = -1;
  slot.state = kLoaded;
  memo.written = Value();
}

// The waiting blocks taken as the first text would have taken them, and the
// text held since written there.
void HeldRow::takeWaitingBlocks(int field) {
  Other& memo = other(field);
  memo.waiting = false;
  onRecord(*area_, record_, [&] {
    area_->set(field, *memo.first);
    if (!(memo.written == *memo.first)) area_->set(field, memo.written);
    memo.block = dbf::memoBlockOf(std::string_view(area_->table().rawRecord())
                                      .substr(layout_->offsets[static_cast<std::size_t>(field)],
                                              static_cast<std::size_t>(def(field).width)));
  });
  memo.storedBlocks = memo.heldBlocks;
  memo.heldBlocks = -1;
  slots_[static_cast<std::size_t>(field)].state = kLoaded;
  memo.written = Value();
  memo.first.reset();
}

void HeldRow::writeMemoBack(int field) {
  Other& memo = other(field);
  if (memo.waiting) {
    // The text takes as many new blocks as the first would have taken:
    // written once when it needs as many.
    memo.waiting = false;
    const dbf::FieldDef& f = def(field);
    if (memoBlocksNeeded(dbf::convertForField(*memo.first, f).asText()) !=
        memoBlocksNeeded(dbf::convertForField(memo.written, f).asText())) {
      area_->set(field, *memo.first);
    }
  }
  area_->set(field, memo.written);
}

void HeldRow::writeBack() {
  if (!changed_) return;
  for (std::size_t field = 0; field < slots_.size(); ++field) {
    const Slot& slot = slots_[field];
    const int number = static_cast<int>(field);
    if (slot.state & kWroteNumber) {
      area_->setNumber(number, slot.given);
    } else if (slot.state & kWroteValue) {
      if (slot.state & kNumeric) {
        area_->set(number, numberValues_.at(number));
      } else if (def(number).type == 'M') {
        writeMemoBack(number);
      } else {
        area_->set(number, other(number).written);
      }
    }
  }
  changed_ = false;
}

// ---- HeldRows ----

HeldRow& HeldRows::row(std::uint32_t record) {
  if (last_ != nullptr && lastRecord_ == record) return *last_;
  auto found = rows_.find(record);
  if (found == rows_.end()) {
    if (layout_.fields == nullptr) {
      const std::vector<dbf::FieldDef>& fields = area_.table().fields();
      layout_.fields = &fields;
      std::size_t offset = 1;  // after the deleted flag
      for (const dbf::FieldDef& field : fields) {
        layout_.offsets.push_back(offset);
        offset += static_cast<std::size_t>(field.width);
        const bool numeric = isNumeric(field);
        HeldRow::WholeRange whole;
        if (numeric && field.decimals == 0 && field.width >= 1 && field.width <= kMaxNumberWidth) {
          whole.above = kWholeLimit[field.width];
          whole.below = -kWholeLimit[field.width - 1];
        }
        layout_.wholeRange.push_back(whole);
        layout_.other.push_back(numeric ? -1 : static_cast<int>(layout_.others++));
        HeldRow::Slot slot;
        if (numeric) slot.state = HeldRow::kNumeric;
        if (field.type == 'M') layout_.memos.push_back(static_cast<int>(layout_.slots.size()));
        layout_.slots.push_back(slot);
      }
    }
    found = rows_.emplace(record, HeldRow(area_, layout_, record, newBlocks_)).first;
  }
  lastRecord_ = record;
  last_ = &found->second;
  return found->second;
}

void HeldRows::write() {
  std::vector<std::uint32_t> records;
  records.reserve(rows_.size());
  for (const auto& [record, row] : rows_) {
    if (row.changed_) records.push_back(record);
  }
  std::sort(records.begin(), records.end());
  std::optional<kit::RecordKept> keep;
  for (const std::uint32_t record : records) {
    HeldRow& row = rows_.at(record);
    if (area_.eof() || area_.recordNumber() != record) {
      if (!keep) keep.emplace(area_);
      area_.goTo(record);
    }
    row.writeBack();
  }
  // The last row written goes to its file here, where a failed write is the
  // caller's error, not in the move back to the place kept.
  area_.table().flushRecord();
  rows_.clear();
  last_ = nullptr;
}

}  // namespace tlr::store
