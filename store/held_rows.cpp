#include "store/held_rows.h"

#include <algorithm>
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

// Whole numbers below 10^(width - 1) fit a field of that width with room
// for a sign.
constexpr double kWholeLimit[kMaxNumberWidth] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                 1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                 1e14, 1e15, 1e15, 1e15, 1e15, 1e15};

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

bool isNumeric(const dbf::FieldDef& field) {
  return field.type == 'N' || field.type == 'F';
}

// Where each field starts in a record: after the deleted flag, in order.
std::vector<std::size_t> fieldOffsets(const std::vector<dbf::FieldDef>& fields) {
  std::vector<std::size_t> offsets;
  std::size_t offset = 1;
  for (const dbf::FieldDef& field : fields) {
    offsets.push_back(offset);
    offset += static_cast<std::size_t>(field.width);
  }
  return offsets;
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

HeldRow::HeldRow(dbf::WorkArea& area, const std::vector<std::size_t>& offsets, std::uint32_t record)
    : area_(&area), fields_(&area.table().fields()), offsets_(&offsets), record_(record) {
  onRecord(area, record, [&] { bytes_ = std::string(area.table().rawRecord()); });
  slots_.resize(fields_->size());
  for (std::size_t field = 0; field < fields_->size(); ++field) {
    const dbf::FieldDef& f = (*fields_)[field];
    Slot& slot = slots_[field];
    if (f.type == 'M') slot.block = recordedBlock(static_cast<int>(field));
    if (isNumeric(f)) {
      slot.state = kNumeric;
      if (f.decimals == 0 && f.width >= 1 && f.width <= kMaxNumberWidth) {
        slot.wholeLimit = kWholeLimit[f.width - 1];
      }
    }
  }
}

std::uint32_t HeldRow::recordedBlock(int field) const {
  return dbf::memoBlockOf(std::string_view(bytes_).substr(
      (*offsets_)[static_cast<std::size_t>(field)], static_cast<std::size_t>(def(field).width)));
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
    onRecord(*area_, record_, [&] { slot.value = area_->fieldValue(field); });
    slot.storedBlocks = memoBlocksOf(slot.value.asText().size());
  } else {
    const std::string_view bytes = std::string_view(bytes_).substr(
        (*offsets_)[static_cast<std::size_t>(field)], static_cast<std::size_t>(f.width));
    if (isNumeric(f)) {
      slot.number = dbf::parseNumber(bytes);
    } else {
      slot.value = dbf::decodeField(bytes, f);
    }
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
    slot.number = dbf::storedNumber(slot.number, f);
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
  return slot.value;
}

void HeldRow::set(int field, const Value& value) {
  const dbf::FieldDef& f = def(field);
  if (f.type == 'M') {
    setMemo(field, value);
    return;
  }
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  if (f.type == 'D' && value.isDate() && storesAsItIs(value.asDate())) {
    slot.value = value;
  } else if (f.type == 'L' && value.isLogical()) {
    slot.value = value;
  } else if (f.type == 'C' && value.isText()) {
    // A text is cut or padded to the field's width.
    std::string text = value.asText();
    text.resize(static_cast<std::size_t>(f.width), ' ');
    slot.value = Value::text(std::move(text));
  } else {
    std::string bytes(static_cast<std::size_t>(f.width), ' ');
    dbf::encodeField(value, f, bytes.data());
    if (isNumeric(f)) {
      slot.number = dbf::parseNumber(bytes);
    } else {
      slot.value = dbf::decodeField(bytes, f);
    }
  }
  slot.state = (slot.state & kNumeric) | kLoaded | kWroteValue;
  slot.written = value;
  changed_ = true;
}

int HeldRow::storedMemoBlocks(int field) const {
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  if (slot.storedBlocks < 0) load(field);
  return slot.storedBlocks;
}

// A memo text goes into the blocks its memo has when the text it replaces
// took as many; otherwise new blocks are taken at the end of the memo file.
// A text that fits is only held, and written by write(). One that needs new
// blocks is written into the table at once, after the text held before it
// (which its old blocks keep), so that the memo file gets the same blocks
// in the same order.
void HeldRow::setMemo(int field, const Value& value) {
  Slot& slot = slots_[static_cast<std::size_t>(field)];
  // Emptied again: nothing changes.
  if ((slot.state & kWroteValue) && slot.block == 0 && value.isText() && value.asText().empty() &&
      slot.written.isText() && slot.written.asText().empty()) {
    return;
  }
  const std::string text = dbf::convertForField(value, def(field)).asText();
  const std::string readBack = memoReadBack(text);
  const bool pending = (slot.state & kWroteValue) != 0;
  changed_ = true;
  if (text.empty()) {
    slot.value = Value::memo(std::string());
    slot.block = 0;
    slot.heldBlocks = -1;
    slot.state = kLoaded | kWroteValue;
    slot.written = value;
    return;
  }
  // As many blocks as the text and its end mark fill, as the memo file
  // writes them.
  const int needed = static_cast<int>((text.size() + kMemoEnd.size() + dbf::kMemoBlockSize - 1) /
                                      dbf::kMemoBlockSize);
  if (slot.block != 0 && (pending ? slot.heldBlocks : storedMemoBlocks(field)) >= needed) {
    slot.value = Value::memo(readBack);
    slot.heldBlocks = memoBlocksOf(readBack.size());
    slot.state = kLoaded | kWroteValue;
    slot.written = value;
    return;
  }
  onRecord(*area_, record_, [&] {
    if (pending) area_->set(field, slot.written);
    area_->set(field, value);
    slot.block = dbf::memoBlockOf(std::string_view(area_->table().rawRecord())
                                      .substr((*offsets_)[static_cast<std::size_t>(field)],
                                              static_cast<std::size_t>(def(field).width)));
  });
  slot.value = Value::memo(readBack);
  slot.storedBlocks = memoBlocksOf(readBack.size());
  slot.heldBlocks = -1;
  slot.state = kLoaded;
  slot.written = Value();
}

void HeldRow::writeBack() {
  if (!changed_) return;
  for (std::size_t field = 0; field < slots_.size(); ++field) {
    const Slot& slot = slots_[field];
    const int number = static_cast<int>(field);
    if (slot.state & kWroteNumber) {
      area_->setNumber(number, slot.given);
    } else if (slot.state & kWroteValue) {
      area_->set(number, slot.written);
    }
  }
  changed_ = false;
}

// ---- HeldRows ----

HeldRow& HeldRows::row(std::uint32_t record) {
  if (last_ != nullptr && lastRecord_ == record) return *last_;
  auto found = rows_.find(record);
  if (found == rows_.end()) {
    if (offsets_.empty()) offsets_ = fieldOffsets(area_.table().fields());
    found = rows_.emplace(record, HeldRow(area_, offsets_, record)).first;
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
  rows_.clear();
  last_ = nullptr;
}

}  // namespace tlr::store
