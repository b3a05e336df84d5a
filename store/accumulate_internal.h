// The pieces the files of the accumulation routine share: the fields of its
// tables found once with their readers and writers, and the guards its walks
// over INDIV keep. Only the routine's own files (and its tests) include it.
// It holds no rule of the figures, the narratives or the ducks: those stay
// in their files.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/area_place.h"
#include "kit/network.h"
#include "platform/dbf/field_codec.h"
#include "platform/dbf/workarea.h"
#include "platform/os/name_case.h"
#include "platform/xbase/value.h"
#include "store/held_rows.h"

namespace tlr::store::accumulate_internal {

using xbase::Date;
using xbase::Value;

constexpr double kNoWicket = 999;  // BOWLAVE of a bowler without a wicket

inline double num(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}
inline Date dateOf(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asDate();
}
inline void put(dbf::WorkArea& area, std::string_view field, double value) {
  area.set(field, Value::number(value));
}
inline void putDate(dbf::WorkArea& area, std::string_view field, Date value) {
  area.set(field, Value::date(value));
}
inline void putText(dbf::WorkArea& area, std::string_view field, std::string_view value) {
  area.set(field, Value::text(std::string(value)));
}

// ---- Fields found once ----
//
// The routine runs for every row a walk keeps and touches some hundred
// fields of four tables (the innings row, the totals row, FIXTURES and
// TEAMRES); finding each by name every time cost more than the arithmetic.
// So every field it reads or writes on that path has a place in this list;
// a name written in the code below is turned into its place while compiling
// (a name missing here does not compile), and a Fields object finds one
// table's field number for each place the first time it is used.
inline constexpr std::string_view kFieldNames[] = {
    // Found in the innings row and in the totals row.
    "CODE", "INNINGS", "BALLSFACED", "DOTBALLSFA", "FOURS", "SIXES", "OVERS", "WIDES", "NOBALLS",
    "HUNDBALLS", "MAIDENS", "DOTBALLSBO", "CATCHES", "STUMPINGS", "FLDRUNOUTS", "MVBAT", "MVBOWL",
    "MVFIELD", "MVPCBAT", "MVPCBOWL", "MVPCFIELD", "MVPCCAPT", "MVPCWIN",
    // The innings row.
    "HOWOUT", "SCORE", "RUNS", "WICKETS", "CAUGHT", "BOWLED", "LBW", "STUMPED", "HITWKT", "CAPTAIN",
    "WKEEPER", "MATCHDATE", "TEAMTYPE", "STARTTIME", "CLUBPLAYER", "BOWLER", "BATORDER",
    // The totals row.
    "PLAYED", "NAMEIMPORT", "DIDNOTBAT", "BATRUNS", "NOTOUTS", "COMPINNS", "BATCAUGHT", "BATBOWLED",
    "BATLBW", "RUNOUT", "BATSTUMPED", "BATHITWKT", "BATOTHER", "HUNDREDS", "FIFTIES", "BATAVE",
    "ACSBTL", "MATCHESBLD", "BALLS", "BOWLRUNS", "BOWLWKTS", "BOWLCAUGHT", "BOWLBOWLED", "BOWLLBW",
    "BOWLSTUMPE", "BOWLHITWKT", "TENWKTS", "FIVEWKTS", "BOWLAVE", "RUNSOVER", "STRIKERATE",
    "ACSBWL", "MISBATBALL", "MISBATDOTS", "MISBOWLDOT", "CAPTAINED", "KEPTWKT", "WKBALLS",
    "LASTDUCK", "OUT1", "OUT2", "OUT3", "OUT4", "OUT5", "OUT6", "OUT7", "OUT8", "OUT9", "OUT10",
    "OUT11",
    // The totals row's narratives.
    "DEBUTDATA", "BSDETAILS", "BESTBOWL", "BESTSCORE", "BESTBATDT", "BESTNO", "BESTBWKTS",
    "BESTBRUNS", "BESTBOWLDT", "DOB", "LASTPLAYED", "LASTPLDAGE", "DEBUT", "DEBUTAGE",
    // Score bands, in the totals row and TEAMRES.
    "SCOREDNB", "SCORE0", "SCOREU10", "SCOREU20", "SCOREU30", "SCOREU40", "SCOREU50", "SCOREU75",
    "SCOREU100", "SCOREO100",
    // FIXTURES.
    "BATBALLS", "BATDOTS", "BOWLDOTS", "OVERS1ST", "OVERS2ND", "OVERS3RD", "OVERS4TH", "PERIOD"};
constexpr std::size_t kFieldCount = std::size(kFieldNames);

// A name from kFieldNames, held as its place in the list.
class FieldName {
 public:
  // Immediate: runs while compiling, so that a name costs nothing at run
  // time and a name not in the list is an error in the build.
  consteval FieldName(const char* name) : place_(placeOf(name)) {}  // NOLINT: names convert
  std::size_t place() const { return place_; }
  std::string_view text() const { return kFieldNames[place_]; }

 private:
  static consteval std::size_t placeOf(std::string_view name) {
    for (std::size_t place = 0; place < kFieldCount; ++place) {
      if (kFieldNames[place] == name) return place;
    }
    throw "a field the accumulation routine does not list";
  }
  std::size_t place_;
};

// A number field's bytes as dbf::parseNumber reads them: the usual number
// (blanks, a minus, up to fifteen digits with or without a decimal point)
// here, with the same arithmetic (the digits as a whole number over the
// power of ten of the decimals), anything else there. The innings rows'
// points and overs carry decimals, and every kept row reads them.
inline double readNumber(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kMaxDigits = 15;  // exact in a double, as parseNumber keeps them
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Most figures of an innings are one digit after blanks.
  if (!text.empty() && isDigit(text.back())) {
    std::size_t blanks = text.size() - 1;
    while (blanks > 0 && text[blanks - 1] == ' ') --blanks;
    if (blanks == 0) return static_cast<double>(text.back() - '0');
  }
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  while (i < text.size() && isDigit(text[i]) && count < kMaxDigits) {
    digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    ++count;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i]) && count < kMaxDigits) {
      digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
      ++count;
      ++decimals;
      ++i;
    }
  }
  const bool ended = i == text.size() ||
                     (text[i] != '.' && text[i] != '\t' && text[i] != '+' && !isDigit(text[i]));
  if (!ended || (count == 0 && negative)) return dbf::parseNumber(text);
  if (count == 0) return 0.0;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

// One table's field numbers, each found the first time it is used. A field
// the table lacks is read and written by name, which reports it as before.
// Valid while the area's table stays open. The fields are those of the
// area's current record, of a held row of its table while one is held, or
// of a copy of one of its records while one is read.
class Fields {
 public:
  explicit Fields(dbf::WorkArea& area) : area_(&area), table_(&area.table()) {}
  // The area, on the row read when a copy is read: whatever reads the area
  // itself (a field read by name, a text of the row) finds it there.
  dbf::WorkArea& area() const {
    if (place_ != nullptr && !placed_) {
      placed_ = true;
      (*place_)();
    }
    return *area_;
  }
  const dbf::Table& table() const { return *table_; }
  bool isOf(const dbf::WorkArea& area) const { return area_ == &area; }
  // Puts the area on the row read, as area() does.
  void place() const { area(); }

  // The row's fields are read from `bytes`, a copy of one of the table's
  // records as read (deleted flag first), instead of the current record;
  // `place` puts the area on that record, and is called the first time the
  // area itself is wanted. Good until the next row.
  void readFrom(std::string_view bytes, const std::function<void()>& place) {
    bytes_ = bytes;
    fromBytes_ = true;
    place_ = &place;
    placed_ = false;
  }
  // The row is the area's current record again.
  void readCurrent() {
    fromBytes_ = false;
    place_ = nullptr;
  }
  // The field's number; -1 when the table has no such field.
  int number(FieldName field) const { return place(field).number; }
  HeldRow* held() const { return held_; }
  void hold(HeldRow* row) { held_ = row; }

  // The numbers of a row that is only read are read from the record's
  // bytes and kept once read, until the next row: the routine reads some of
  // them several times.
  void keepNumbers() { keeping_ = true; }
  bool keeping() const { return keeping_; }
  void nextRow() const { ++row_; }

  // A number of the row: kept, or read from the record's bytes and kept.
  // nullopt when the field is not a number the table holds in place.
  std::optional<double> keptNumber(FieldName field) const {
    const std::size_t at = field.place();
    if (keptFor_[at] == row_) return kept_[at];
    const Place& found = place(field);
    if (!found.numeric) return std::nullopt;
    const double value = readNumber(record().substr(found.offset, found.width));
    keptFor_[at] = row_;
    kept_[at] = value;
    return value;
  }
  // Whether keptNumber() has the number kept already, and the number.
  bool keptNow(FieldName field) const { return keptFor_[field.place()] == row_; }
  double keptValue(FieldName field) const { return kept_[field.place()]; }
  // The field's number when found already (-1 when not yet, or none).
  int foundNumber(FieldName field) const {
    const int number = places_[field.place()].number;
    return number >= 0 ? number : -1;
  }
  // A number of the row known already (the reader of the copy read it from
  // the same bytes), kept as keptNumber would keep it; only where the field
  // is a number the table holds in place.
  void keepNumber(FieldName field, double value) const {
    if (!place(field).numeric) return;
    keptFor_[field.place()] = row_;
    kept_[field.place()] = value;
  }
  // Where a number field stands in the record (offset after the deleted
  // flag, width); false when the table holds no such number in place.
  bool numberPlace(FieldName field, std::size_t& offset, std::size_t& width) const {
    const Place& found = place(field);
    offset = found.offset;
    width = found.width;
    return found.numeric;
  }
  std::string_view record() const { return fromBytes_ ? bytes_ : table_->rawRecord(); }
  // As textBytes() for a field found already; nullopt when it is not.
  std::optional<std::string_view> foundText(FieldName field) const {
    const Place& found = places_[field.place()];
    if (found.number < 0 || found.type != 'C') return std::nullopt;
    return record().substr(found.offset, found.width);
  }
  // A text field's bytes in the current record; nullopt for another type.
  std::optional<std::string_view> textBytes(FieldName field) const {
    const Place& found = place(field);
    if (found.number < 0 || found.type != 'C') return std::nullopt;
    return record().substr(found.offset, found.width);
  }

 private:
  static constexpr int kNotFoundYet = -2;
  struct Place {
    int number = kNotFoundYet;
    std::size_t offset = 0;  // in the record, after the deleted flag
    std::size_t width = 0;
    char type = 0;
    bool numeric = false;
  };
  const Place& place(FieldName field) const {
    const Place& found = places_[field.place()];
    return found.number != kNotFoundYet ? found : findPlace(field);
  }
  [[gnu::noinline]] const Place& findPlace(FieldName field) const {
    Place& found = places_[field.place()];
    found.number = area_->fieldIndex(field.text());
    if (found.number >= 0) {
      const std::vector<dbf::FieldDef>& defs = table_->fields();
      found.offset = table_->fieldOffset(found.number);
      const dbf::FieldDef& def = defs[static_cast<std::size_t>(found.number)];
      found.width = static_cast<std::size_t>(def.width);
      found.type = def.type;
      found.numeric = def.type == 'N' || def.type == 'F';
    }
    return found;
  }

  dbf::WorkArea* area_;
  const dbf::Table* table_;
  mutable std::array<Place, kFieldCount> places_{};
  HeldRow* held_ = nullptr;
  bool keeping_ = false;
  mutable std::uint32_t row_ = 1;
  mutable std::array<std::uint32_t, kFieldCount> keptFor_{};
  mutable std::array<double, kFieldCount> kept_{};
  std::string_view bytes_;
  bool fromBytes_ = false;
  const std::function<void()>* place_ = nullptr;
  mutable bool placed_ = false;
};

[[gnu::noinline]] inline double numberRead(const Fields& fields, FieldName field) {
  if (fields.keeping()) {
    if (const std::optional<double> kept = fields.keptNumber(field)) return *kept;
  }
  const int number = fields.number(field);
  if (number < 0) return num(fields.area(), field.text());
  if (fields.held() != nullptr) return fields.held()->number(number);
  return fields.area().number(number);
}
// The routine reads a number some thousand times a walk's row: a number of
// the row read already, or of a held row at a place found already, is read
// here without a call; numberRead() does the rest.
inline double num(const Fields& fields, FieldName field) {
  if (fields.keeping()) {
    if (fields.keptNow(field)) return fields.keptValue(field);
  } else if (HeldRow* held = fields.held()) {
    const int number = fields.foundNumber(field);
    if (number >= 0) return held->number(number);
  }
  return numberRead(fields, field);
}
// A text field of a row that is only read, as stored (blanks and all),
// without a copy; valid until the row moves.
[[gnu::noinline]] inline std::string_view textRead(const Fields& fields, FieldName field,
                                                   std::string& copy) {
  if (fields.keeping() && fields.held() == nullptr) {
    if (const std::optional<std::string_view> bytes = fields.textBytes(field)) return *bytes;
  }
  const int number = fields.number(field);
  copy = number >= 0 ? fields.area().fieldValue(number).asText()
                     : fields.area().get(field.text()).asText();
  return copy;
}
inline std::string_view rowText(const Fields& fields, FieldName field, std::string& copy) {
  // A text field found already of a row read: its bytes, without a call.
  if (fields.keeping() && fields.held() == nullptr) {
    if (const std::optional<std::string_view> bytes = fields.foundText(field)) return *bytes;
  }
  return textRead(fields, field, copy);
}
inline Value valueOf(const Fields& fields, FieldName field) {
  const int number = fields.number(field);
  if (number < 0) return fields.area().get(field.text());
  return fields.held() != nullptr ? fields.held()->value(number) : fields.area().fieldValue(number);
}
[[gnu::noinline]] inline Date dateRead(const Fields& fields, FieldName field) {
  const int number = fields.number(field);
  if (number >= 0 && fields.held() != nullptr) return fields.held()->date(number);
  return valueOf(fields, field).asDate();
}
// A date of a held row at a place found already is read without a call.
inline Date dateOf(const Fields& fields, FieldName field) {
  if (HeldRow* held = fields.held()) {
    const int number = fields.foundNumber(field);
    if (number >= 0) return held->date(number);
  }
  return dateRead(fields, field);
}
inline std::string textOf(const Fields& fields, FieldName field) {
  return valueOf(fields, field).asText();
}
inline void set(const Fields& fields, FieldName field, const Value& value) {
  const int number = fields.number(field);
  if (number < 0) {
    fields.area().set(field.text(), value);
  } else if (fields.held() != nullptr) {
    fields.held()->set(number, value);
  } else {
    fields.area().set(number, value);
  }
}
[[gnu::noinline]] inline void putNumber(const Fields& fields, FieldName field, double value) {
  const int number = fields.number(field);
  if (number < 0) {
    put(fields.area(), field.text(), value);
  } else if (fields.held() != nullptr) {
    fields.held()->setNumber(number, value);
  } else {
    fields.area().setNumber(number, value);
  }
}
// As num(), a number put into a held row at a place found already goes
// there without a call.
inline void put(const Fields& fields, FieldName field, double value) {
  if (HeldRow* held = fields.held()) {
    const int number = fields.foundNumber(field);
    if (number >= 0) {
      held->setNumber(number, value);
      return;
    }
  }
  putNumber(fields, field, value);
}
[[gnu::noinline]] inline void addNumber(const Fields& fields, FieldName field, double delta) {
  if (HeldRow* held = fields.held()) {
    const int number = fields.number(field);
    if (number >= 0) {
      held->setNumber(number, held->number(number) + delta);
      return;
    }
  }
  put(fields, field, num(fields, field) + delta);
}
// As num() and put(), a figure added into a held row at a place found
// already is added there without a call: the routine adds some dozens of
// figures a row.
[[gnu::always_inline]] inline void add(const Fields& fields, FieldName field, double delta) {
  if (delta == 0) return;
  if (HeldRow* held = fields.held()) {
    const int number = fields.foundNumber(field);
    if (number >= 0) {
      held->setNumber(number, held->number(number) + delta);
      return;
    }
  }
  addNumber(fields, field, delta);
}
inline void putDate(const Fields& fields, FieldName field, Date value) {
  if (HeldRow* held = fields.held()) {
    const int number = fields.number(field);
    if (number >= 0) {
      held->setDate(number, value);
      return;
    }
  }
  set(fields, field, Value::date(value));
}
inline void putText(const Fields& fields, FieldName field, std::string_view value) {
  // A held row takes the text without another copy, and an empty text
  // where it holds one already is left alone: the reserved rows empty their
  // narratives on every row.
  if (HeldRow* held = fields.held()) {
    const int number = fields.number(field);
    if (number >= 0) {
      if (value.empty() && held->emptiedAlready(number)) return;
      held->set(number, Value::text(std::string(value)));
      return;
    }
  }
  set(fields, field, Value::text(std::string(value)));
}

// xbase::roundHalfAway(value, decimals) for one or two decimals, worked out
// here for the usual value: the bowling rates are rounded on every row of
// a spell. A value too large or not finite is left to roundHalfAway.
inline double roundedHalfAway(double value, int decimals) {
  static constexpr double kScale[] = {1e0, 1e1, 1e2};
  if (decimals < 1 || decimals > 2) return xbase::roundHalfAway(value, decimals);
  const double scale = kScale[decimals];
  const double scaled = std::fabs(value) * scale;
  // Below this a whole part is exact in 64 bits, and cut toward zero is
  // the floor; NaN fails the test.
  if (!(scaled < 9e15)) return xbase::roundHalfAway(value, decimals);
  const auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  double rounded = 0;
  if (std::fabs(fraction - 0.5) < 1e-7) {
    // Near a half of the last place, roundHalfAway writes the value out in
    // fifteen digits and then to three places past the last, which below
    // 10^11 gives the half itself (14.305 for 14.30499999...), and reads
    // back its kept digits with one unit of the last place added to them:
    // the same sum is worked out here.
    if (whole >= 100'000'000'000) return xbase::roundHalfAway(value, decimals);
    rounded = static_cast<double>(whole) / scale + 1.0 / scale;
  } else {
    rounded = static_cast<double>(static_cast<std::int64_t>(scaled + 0.5)) / scale;
  }
  if (rounded == 0.0) return 0.0;  // never a negative zero
  return value < 0 ? -rounded : rounded;
}

// Where a divisor is 0 the ratio is 0.
inline double ratio(double dividend, double divisor) {
  return divisor == 0 ? 0 : dividend / divisor;
}

inline std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!os::sameLetterIgnoringCase(a[i], b[i])) return false;
  }
  return true;
}

inline bool isAveTarget(std::string_view target) {
  return target == "AVE";
}

inline dbf::WorkArea* totalsArea(std::string_view target) {
  return workspace().find(isAveTarget(target) ? "AVE" : "CUMULATE");
}

inline bool sameStartTime(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

// The order of an area whose key is exactly `key`; 0 when it has none.
inline int orderKeyed(const dbf::WorkArea& area, std::string_view key) {
  for (int order = 1; order <= area.orderCount(); ++order) {
    if (sameName(trimmed(area.orderKey(order)), key)) return order;
  }
  return 0;
}

// Lifts an area's relations for the life of the guard (keeping those into
// `keepAlias`) and sets them back as they were, in their order.
class RelationPause {
 public:
  explicit RelationPause(dbf::WorkArea& area, std::string_view keepAlias = {})
      : area_(area), saved_(area.relations()) {
    area_.clearRelations();
    for (const auto& relation : saved_) {
      if (!keepAlias.empty() && sameName(relation.childAlias, keepAlias)) relate(relation);
    }
  }
  ~RelationPause() {
    area_.clearRelations();
    for (const auto& relation : saved_) relate(relation);
  }
  RelationPause(const RelationPause&) = delete;
  RelationPause& operator=(const RelationPause&) = delete;

 private:
  void relate(const dbf::WorkArea::RelationText& relation) {
    if (dbf::WorkArea* child = workspace().find(relation.childAlias)) {
      area_.setRelation(*child, relation.keyText);
    }
  }
  dbf::WorkArea& area_;
  std::vector<dbf::WorkArea::RelationText> saved_;
};

// Where an area that may not be open was: kept while it is.
class PlaceKeeper {
 public:
  explicit PlaceKeeper(dbf::WorkArea* area) {
    if (area != nullptr) kept_.emplace(*area);
  }

 private:
  std::optional<kit::OrderAndRecordKept> kept_;
};

// SETRECORDNARATIVES on fields already found (in accumulate_narratives.cpp).
void recordNarratives(int sign, const Fields& row, const Fields& totals, bool toAve, int dismissal,
                      Date matchDate, double startTime);

}  // namespace tlr::store::accumulate_internal
