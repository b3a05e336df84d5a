// The accumulation routine: one innings row added to or taken out of one
// player-totals row (the register CUMULATE, or the analysis table AVE), with
// the record narratives, the wickets by victim's batting position and the
// duck records. It is not the match save: the callers position the source
// row, the totals row and the match's team type and opponent, and decide
// which rows go in; this file only keeps the figures of one row consistent.
//
// Walks of INDIV here pause its relations: every row met would otherwise
// drag the totals row being written (and FIXTURES) along with it. The walks
// put INDIV back on its row before the relations return, so that nothing
// they are related to has moved.
#include "store/accumulate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/overs.h"
#include "entry/dismissals.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/row_context.h"
#include "platform/dbf/field_codec.h"
#include "platform/dbf/workarea.h"
#include "platform/os/name_case.h"
#include "platform/xbase/expr.h"
#include "platform/xbase/value.h"
#include "store/dismissal_code.h"
#include "store/held_rows.h"
#include "store/match_rows.h"
#include "store/performance_texts.h"
#include "store/stored_match.h"

namespace tlr::store {
namespace {

using xbase::Date;
using xbase::Value;

// Sentinels the screens and reports know.
constexpr double kNeverOut = 999;       // BATAVE of a batter who was never out
constexpr double kNoWicket = 999;       // BOWLAVE of a bowler without a wicket
constexpr double kNoBirthDate = 99999;  // DEBUTAGE without a date of birth
constexpr std::string_view kFirstInningsOnly = "  (1st Innings data only)";

double num(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}
Date dateOf(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asDate();
}
void put(dbf::WorkArea& area, std::string_view field, double value) {
  area.set(field, Value::number(value));
}
void putDate(dbf::WorkArea& area, std::string_view field, Date value) {
  area.set(field, Value::date(value));
}
void putText(dbf::WorkArea& area, std::string_view field, std::string_view value) {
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
constexpr std::string_view kFieldNames[] = {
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
// area's current record, or of a held row of its table while one is held.
class Fields {
 public:
  explicit Fields(dbf::WorkArea& area) : area_(&area), table_(&area.table()) {}
  dbf::WorkArea& area() const { return *area_; }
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
    const double value = readNumber(table_->rawRecord().substr(found.offset, found.width));
    keptFor_[at] = row_;
    kept_[at] = value;
    return value;
  }
  // Where a number field stands in the record (offset after the deleted
  // flag, width); false when the table holds no such number in place.
  bool numberPlace(FieldName field, std::size_t& offset, std::size_t& width) const {
    const Place& found = place(field);
    offset = found.offset;
    width = found.width;
    return found.numeric;
  }
  std::string_view record() const { return table_->rawRecord(); }
  // A text field's bytes in the current record; nullopt for another type.
  std::optional<std::string_view> textBytes(FieldName field) const {
    const Place& found = place(field);
    if (found.number < 0 || found.type != 'C') return std::nullopt;
    return table_->rawRecord().substr(found.offset, found.width);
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
      found.offset = 1;
      for (int i = 0; i < found.number; ++i) {
        found.offset += static_cast<std::size_t>(defs[static_cast<std::size_t>(i)].width);
      }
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
};

double num(const Fields& fields, FieldName field) {
  if (fields.keeping()) {
    if (const std::optional<double> kept = fields.keptNumber(field)) return *kept;
  }
  const int number = fields.number(field);
  if (number < 0) return num(fields.area(), field.text());
  if (fields.held() != nullptr) return fields.held()->number(number);
  return fields.area().number(number);
}
// A text field of a row that is only read, as stored (blanks and all),
// without a copy; valid until the row moves.
std::string_view rowText(const Fields& fields, FieldName field, std::string& copy) {
  if (fields.keeping() && fields.held() == nullptr) {
    if (const std::optional<std::string_view> bytes = fields.textBytes(field)) return *bytes;
  }
  const int number = fields.number(field);
  copy = number >= 0 ? fields.area().fieldValue(number).asText()
                     : fields.area().get(field.text()).asText();
  return copy;
}
bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}
Value valueOf(const Fields& fields, FieldName field) {
  const int number = fields.number(field);
  if (number < 0) return fields.area().get(field.text());
  return fields.held() != nullptr ? fields.held()->value(number) : fields.area().fieldValue(number);
}
Date dateOf(const Fields& fields, FieldName field) {
  const int number = fields.number(field);
  if (number >= 0 && fields.held() != nullptr) return fields.held()->date(number);
  return valueOf(fields, field).asDate();
}
std::string textOf(const Fields& fields, FieldName field) {
  return valueOf(fields, field).asText();
}
void set(const Fields& fields, FieldName field, const Value& value) {
  const int number = fields.number(field);
  if (number < 0) {
    fields.area().set(field.text(), value);
  } else if (fields.held() != nullptr) {
    fields.held()->set(number, value);
  } else {
    fields.area().set(number, value);
  }
}
void put(const Fields& fields, FieldName field, double value) {
  const int number = fields.number(field);
  if (number < 0) {
    put(fields.area(), field.text(), value);
  } else if (fields.held() != nullptr) {
    fields.held()->setNumber(number, value);
  } else {
    fields.area().setNumber(number, value);
  }
}
void add(const Fields& fields, FieldName field, double delta) {
  if (delta == 0) return;
  if (HeldRow* held = fields.held()) {
    const int number = fields.number(field);
    if (number >= 0) {
      held->setNumber(number, held->number(number) + delta);
      return;
    }
  }
  put(fields, field, num(fields, field) + delta);
}
void putDate(const Fields& fields, FieldName field, Date value) {
  set(fields, field, Value::date(value));
}
void putText(const Fields& fields, FieldName field, std::string_view value) {
  set(fields, field, Value::text(std::string(value)));
}

// ---- Figures added as they stand ----
//
// Most figures of an innings row go into a totals field as they stand:
// balls faced, boundaries, maidens, the kinds of wicket, the fielding, the
// points. A walk adds them for every row it keeps, so each group of them is
// worked out once, for the tables of the walk, into the places the figures
// are read from and the held fields they go into; then a row's group is
// one pass over the record's bytes.
struct FigurePair {
  FieldName from;  // in the innings row
  FieldName to;    // in the totals row
};
constexpr FigurePair kFacedFigures[] = {{"BALLSFACED", "BALLSFACED"}, {"DOTBALLSFA", "DOTBALLSFA"}};
constexpr FigurePair kBoundaryFigures[] = {{"FOURS", "FOURS"}, {"SIXES", "SIXES"}};
constexpr FigurePair kSpellFigures[] = {{"MAIDENS", "MAIDENS"}, {"DOTBALLSBO", "DOTBALLSBO"}};
constexpr FigurePair kWicketFigures[] = {{"CAUGHT", "BOWLCAUGHT"},
                                         {"BOWLED", "BOWLBOWLED"},
                                         {"LBW", "BOWLLBW"},
                                         {"STUMPED", "BOWLSTUMPE"},
                                         {"HITWKT", "BOWLHITWKT"}};
constexpr FigurePair kFieldingFigures[] = {
    {"CATCHES", "CATCHES"}, {"STUMPINGS", "STUMPINGS"}, {"FLDRUNOUTS", "FLDRUNOUTS"}};
constexpr FigurePair kPointsFigures[] = {{"MVBAT", "MVBAT"},       {"MVBOWL", "MVBOWL"},
                                         {"MVFIELD", "MVFIELD"},   {"MVPCBAT", "MVPCBAT"},
                                         {"MVPCBOWL", "MVPCBOWL"}, {"MVPCFIELD", "MVPCFIELD"},
                                         {"MVPCCAPT", "MVPCCAPT"}, {"MVPCWIN", "MVPCWIN"}};

class FigureGroup {
 public:
  explicit FigureGroup(std::span<const FigurePair> pairs) : pairs_(pairs) {}

  // Adds each figure of the row into its totals field, `sign` times, as
  // add(totals, to, num(row, from) * sign) for each pair would.
  void add(const Fields& row, const Fields& totals, double sign) {
    HeldRow* held = totals.held();
    if (held != nullptr && row.keeping()) {
      if (plannedFor_ != &row.area().table()) plan(row, totals);
      if (usable_) {
        const std::string_view record = row.record();
        for (const Step& step : steps_) {
          const double delta = readNumber(record.substr(step.offset, step.width)) * sign;
          if (delta != 0) held->setNumber(step.field, held->number(step.field) + delta);
        }
        return;
      }
    }
    for (const FigurePair& pair : pairs_) {
      store::add(totals, pair.to, num(row, pair.from) * sign);
    }
  }

 private:
  struct Step {
    std::size_t offset = 0;  // the figure's bytes in the row's record
    std::size_t width = 0;
    int field = -1;  // the totals field
  };
  // Usable when every figure is a number in the row and every totals field
  // is there; otherwise the pairs go the usual way, which reports them.
  void plan(const Fields& row, const Fields& totals) {
    plannedFor_ = &row.area().table();
    steps_.clear();
    usable_ = true;
    for (const FigurePair& pair : pairs_) {
      Step step;
      step.field = totals.number(pair.to);
      if (!row.numberPlace(pair.from, step.offset, step.width) || step.field < 0) usable_ = false;
      steps_.push_back(step);
    }
  }

  std::span<const FigurePair> pairs_;
  const dbf::Table* plannedFor_ = nullptr;
  bool usable_ = false;
  std::vector<Step> steps_;
};

// The figures a match's FIXTURES row says were recorded, and its flags.
enum class Recorded { BallsFaced, DotBallsFaced, DotBallsBowled };
constexpr FieldName kRecordedFlags[] = {"BATBALLS", "BATDOTS", "BOWLDOTS"};

// Where a divisor is 0 the ratio is 0.
double ratio(double dividend, double divisor) {
  return divisor == 0 ? 0 : dividend / divisor;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!os::sameLetterIgnoringCase(a[i], b[i])) return false;
  }
  return true;
}

bool isAveTarget(std::string_view target) {
  return target == "AVE";
}

dbf::WorkArea* totalsArea(std::string_view target) {
  return workspace().find(isAveTarget(target) ? "AVE" : "CUMULATE");
}

// The innings whose batting a row's bowling and fielding happened in: 1 with
// 2, 3 with 4.
double pairedInnings(double innings) {
  const int number = static_cast<int>(innings);
  return number % 2 == 1 ? number + 1 : number - 1;
}

// The text of the match key that leads INDIV's and FIXTURES' first index.
std::string matchKeyText(Date date, double teamType, double startTime) {
  return date.dtos() + xbase::str(teamType, 3) + xbase::str(startTime, 5, 2);
}

bool sameStartTime(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

// The order of an area whose key is exactly `key`; 0 when it has none.
int orderKeyed(const dbf::WorkArea& area, std::string_view key) {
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

// Positions FIXTURES, TEAMTYPE and OPPONENT on another stored match while a
// narrative of it is written, and puts all three back afterwards.
class OtherMatch {
 public:
  OtherMatch()
      : fixtures_(workspace().find("FIXTURES")),
        teamTypes_(workspace().find("TEAMTYPE")),
        opponents_(workspace().find("OPPONENT")),
        keepFixtures_(fixtures_),
        keepTeamTypes_(teamTypes_),
        keepOpponents_(opponents_) {}

  void show(Date date, double teamType, double startTime) {
    if (fixtures_ != nullptr) {
      fixtures_->setOrder(1);  // the match key
      fixtures_->seek(Value::text(matchKeyText(date, teamType, startTime)));
    }
    seekCode(teamTypes_, teamType);
    seekCode(opponents_, fixtures_ != nullptr ? num(*fixtures_, "OPPS") : 0);
  }

 private:
  static void seekCode(dbf::WorkArea* area, double code) {
    if (area == nullptr) return;
    area->setOrder(orderKeyed(*area, "code"));
    area->seek(Value::number(code));
  }
  dbf::WorkArea* fixtures_;
  dbf::WorkArea* teamTypes_;
  dbf::WorkArea* opponents_;
  // Destroyed in reverse: the registers go back after FIXTURES, whose
  // relations move them.
  PlaceKeeper keepFixtures_;
  PlaceKeeper keepTeamTypes_;
  PlaceKeeper keepOpponents_;
};

// The counter a dismissal that completes an innings adds to.
FieldName dismissalCounter(int dismissal) {
  switch (dismissal) {
    case entry::kCaught:
      return "BATCAUGHT";
    case entry::kBowled:
      return "BATBOWLED";
    case entry::kLbw:
      return "BATLBW";
    case entry::kRunOut:
      return "RUNOUT";
    case entry::kStumped:
      return "BATSTUMPED";
    case entry::kHitWicket:
      return "BATHITWKT";
    default:
      return "BATOTHER";
  }
}

FieldName scoreBand(double score) {
  if (score <= 0) return "SCORE0";
  if (score < 10) return "SCOREU10";
  if (score < 20) return "SCOREU20";
  if (score < 30) return "SCOREU30";
  if (score < 40) return "SCOREU40";
  if (score < 50) return "SCOREU50";
  if (score < 75) return "SCOREU75";
  if (score < 100) return "SCOREU100";
  return "SCOREO100";
}

// BATAVE of a totals row: never out is 999; the reserved rows (extras) hold
// their runs per innings.
double battingAverage(const Fields& totals) {
  const double completed = num(totals, "COMPINNS");
  if (completed != 0) return num(totals, "BATRUNS") / completed;
  if (num(totals, "CODE") < 0) return ratio(num(totals, "BATRUNS"), num(totals, "INNINGS"));
  return num(totals, "NOTOUTS") > 0 ? kNeverOut : 0;
}

double ageInDays(Date when, Date birth) {
  return static_cast<double>(when.daysSince(birth));
}

// ---- Narratives ----

void addNarratives(const Fields& row, const Fields& totals, bool toAve, int dismissal,
                   Date matchDate) {
  const std::string_view mode = toAve ? "AVE" : "ADD";
  const double score = num(row, "SCORE");
  // An equal score replaces the earlier best.
  if (dismissal != entry::kAbsent && dismissal != entry::kDidNotBat &&
      num(totals, "BESTSCORE") <= score) {
    put(totals, "BESTSCORE", score);
    putDate(totals, "BESTBATDT", matchDate);
    set(totals, "BESTNO",
        Value::logical(dismissal == entry::kNotOut || dismissal == entry::kRetiredNotOut));
    putText(totals, "BSDETAILS", textBatting(dismissal, true, mode, matchDate));
  }

  const double runs = num(row, "RUNS");
  const double wickets = num(row, "WICKETS");
  const double bestWickets = num(totals, "BESTBWKTS");
  const double bestRuns = num(totals, "BESTBRUNS");
  // The first spell always becomes the best, even without a wicket.
  if (num(row, "OVERS") + runs > 0 && wickets >= bestWickets &&
      (wickets > bestWickets || (bestWickets == 0 && bestRuns == 0) || runs < bestRuns)) {
    put(totals, "BESTBWKTS", wickets);
    put(totals, "BESTBRUNS", runs);
    putDate(totals, "BESTBOWLDT", matchDate);
    putText(totals, "BESTBOWL", textBowling(true, mode, matchDate));
  }

  const Date birth = dateOf(totals, "DOB");
  if (dateOf(totals, "LASTPLAYED") <= matchDate) {
    putDate(totals, "LASTPLAYED", matchDate);
    if (!birth.isEmpty()) put(totals, "LASTPLDAGE", ageInDays(matchDate, birth));
  }

  const Date debut = dateOf(totals, "DEBUT");
  if (debut.isEmpty() || debut >= matchDate) {
    putDate(totals, "DEBUT", matchDate);
    put(totals, "DEBUTAGE", birth.isEmpty() ? kNoBirthDate : ageInDays(matchDate, birth));
    if (num(row, "INNINGS") > 2) {
      putText(totals, "DEBUTDATA",
              trimmed(textOf(totals, "DEBUTDATA")) + std::string(kFirstInningsOnly));
    } else {
      putText(totals, "DEBUTDATA", textDebutData(dismissal, mode));
    }
  }
}

void resetNarratives(dbf::WorkArea& totals) {
  putDate(totals, "LASTPLAYED", Date());
  putDate(totals, "DEBUT", Date());
  putText(totals, "DEBUTDATA", kNotYetPlayed);
  put(totals, "BESTSCORE", 0);
  totals.set("BESTNO", Value::logical(false));
  putDate(totals, "BESTBATDT", Date());
  putText(totals, "BSDETAILS", kNotBatted);
  put(totals, "BESTBWKTS", 0);
  put(totals, "BESTBRUNS", 0);
  putDate(totals, "BESTBOWLDT", Date());
  putText(totals, "BESTBOWL", kNotBowled);
}

// One stored club innings of the player, as the rescan weighs it.
struct StoredInnings {
  std::uint32_t record = 0;
  Date date;
  double teamType = 0;
  double startTime = 0;
  std::string howOut;  // trimmed
  double score = 0;
  double overs = 0;
  double runs = 0;
  double wickets = 0;
  double bowlOrder = 0;
};

// Every live club row of the player in INDIV, less those of one match, in
// match-key order (rows of one key in record order, as the index has them).
// The table is read in record order, which costs one read per window of
// records instead of one per row; INDIV must be put back on its row after.
std::vector<StoredInnings> storedInningsOf(dbf::WorkArea& indiv, double code, Date leftOutDate,
                                           double leftOutStart) {
  dbf::Table& table = indiv.table();
  const int clubField = table.fieldIndex("CLUBPLAYER");
  const int codeField = table.fieldIndex("CODE");
  const int dateField = table.fieldIndex("MATCHDATE");
  const int startField = table.fieldIndex("STARTTIME");
  std::vector<StoredInnings> rows;
  const std::uint32_t count = table.recordCount();
  for (std::uint32_t record = 1; record <= count; ++record) {
    table.goTo(record);
    if (table.isDeleted()) continue;
    const std::string_view bytes = table.rawRecord();
    if (!table.fieldValueIn(bytes, clubField).asLogical()) continue;
    if (table.fieldValueIn(bytes, codeField).asNumber() != code) continue;
    const Date date = table.fieldValueIn(bytes, dateField).asDate();
    const double start = table.fieldValueIn(bytes, startField).asNumber();
    if (date == leftOutDate && sameStartTime(start, leftOutStart)) continue;
    StoredInnings row;
    row.record = record;
    row.date = date;
    row.startTime = start;
    row.teamType = table.get("TEAMTYPE").asNumber();
    row.howOut = trimmed(table.get("HOWOUT").asText());
    row.score = table.get("SCORE").asNumber();
    row.overs = table.get("OVERS").asNumber();
    row.runs = table.get("RUNS").asNumber();
    row.wickets = table.get("WICKETS").asNumber();
    row.bowlOrder = table.get("BOWLORDER").asNumber();
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const StoredInnings& a, const StoredInnings& b) {
    if (a.date != b.date) return a.date < b.date;
    if (a.teamType != b.teamType) return a.teamType < b.teamType;
    return a.startTime < b.startTime;
  });
  return rows;
}

// After a removal, rebuilds from the other stored matches whichever of the
// narratives the removed row may have held.
void rescanNarratives(dbf::WorkArea& row, dbf::WorkArea& totals, Date matchDate, double startTime) {
  const bool lastPlayedHere = dateOf(totals, "LASTPLAYED") == matchDate;
  const bool debutHere = dateOf(totals, "DEBUT") == matchDate;
  const bool bestScoreHere = num(totals, "BESTSCORE") == num(row, "SCORE");
  const bool bestBowlingHere = num(totals, "BESTBWKTS") == num(row, "WICKETS") &&
                               num(totals, "BESTBRUNS") == num(row, "RUNS");
  if (!lastPlayedHere && !debutHere && !bestScoreHere && !bestBowlingHere) return;

  dbf::WorkArea* indiv = workspace().find("INDIV");
  if (indiv == nullptr) return;
  RelationPause pause(*indiv);
  const std::uint32_t indivRecord = indiv->recordNumber();
  const std::vector<StoredInnings> rows =
      storedInningsOf(*indiv, num(row, "CODE"), matchDate, startTime);

  int inningsBatted = 0;
  int spellsBowled = 0;
  Date latest;
  const StoredInnings* debutRow = nullptr;
  const StoredInnings* bestScoreRow = nullptr;
  const StoredInnings* bestBowlingRow = nullptr;
  double bestScore = 0;
  double bestWickets = 0;
  double bestRuns = 999;
  for (const StoredInnings& stored : rows) {
    const bool didNotBat = stored.howOut == "Did Not Bat" || stored.howOut == "Absent";
    if (!didNotBat && stored.howOut != "Timed Out") ++inningsBatted;
    if (stored.overs + stored.runs > 0) ++spellsBowled;
    latest = std::max(latest, stored.date);
    if (debutHere && (debutRow == nullptr || stored.date < debutRow->date)) debutRow = &stored;
    if (bestScoreHere && !didNotBat && stored.score >= bestScore) {
      bestScoreRow = &stored;
      bestScore = stored.score;
    }
    if (bestBowlingHere && stored.bowlOrder > 0 &&
        (stored.wickets > bestWickets ||
         (stored.wickets == bestWickets && stored.runs < bestRuns))) {
      bestBowlingRow = &stored;
      bestWickets = stored.wickets;
      bestRuns = stored.runs;
    }
  }

  const Date birth = dateOf(totals, "DOB");
  putDate(totals, "LASTPLAYED", latest);
  put(totals, "LASTPLDAGE", latest.isEmpty() || birth.isEmpty() ? 0 : ageInDays(latest, birth));

  // Each text tells the chosen stored row and its own match.
  OtherMatch context;
  const auto showRow = [&](const StoredInnings& stored) {
    indiv->goTo(stored.record);
    context.show(stored.date, stored.teamType, stored.startTime);
  };
  if (inningsBatted == 0) {
    put(totals, "BESTSCORE", 0);
    totals.set("BESTNO", Value::logical(false));
    putDate(totals, "BESTBATDT", Date());
    putText(totals, "BSDETAILS", kNotBatted);
  } else if (bestScoreRow != nullptr) {
    showRow(*bestScoreRow);
    put(totals, "BESTSCORE", bestScoreRow->score);
    totals.set("BESTNO", Value::logical(bestScoreRow->howOut == "Not Out" ||
                                        bestScoreRow->howOut == "Retired (not out)"));
    putDate(totals, "BESTBATDT", bestScoreRow->date);
    putText(
        totals, "BSDETAILS",
        textBatting(storedDismissalCode(bestScoreRow->howOut), true, "DEL", bestScoreRow->date));
  }
  if (spellsBowled == 0) {
    put(totals, "BOWLAVE", kNoWicket);
    put(totals, "BESTBWKTS", 0);
    put(totals, "BESTBRUNS", 0);
    putDate(totals, "BESTBOWLDT", Date());
    putText(totals, "BESTBOWL", kNotBowled);
  } else if (bestBowlingRow != nullptr) {
    showRow(*bestBowlingRow);
    put(totals, "BESTBWKTS", bestBowlingRow->wickets);
    put(totals, "BESTBRUNS", bestBowlingRow->runs);
    putDate(totals, "BESTBOWLDT", bestBowlingRow->date);
    putText(totals, "BESTBOWL", textBowling(true, "DEL", bestBowlingRow->date));
  }
  if (debutRow != nullptr) {
    showRow(*debutRow);
    putDate(totals, "DEBUT", debutRow->date);
    put(totals, "DEBUTAGE", birth.isEmpty() ? kNoBirthDate : ageInDays(debutRow->date, birth));
    putText(totals, "DEBUTDATA", textDebutData(storedDismissalCode(debutRow->howOut), "DEL"));
  }
  indiv->goTo(indivRecord);
}

// ---- Duck records ----

struct DuckRun {
  double innings = 0;
  Date first;
  Date last;
};

// The `SHORTDATE` period of a run: "15-May-2023 to 05-Jun-2023", or one date.
std::string runPeriod(const DuckRun& run) {
  std::string text = kit::shortDate(run.first);
  if (run.last != run.first) text += " to " + kit::shortDate(run.last);
  return text;
}

struct DuckTally {
  double ducks = 0;
  Date lastDuck;
  DuckRun current;
  DuckRun best;

  // Equal runs go to the later one.
  void innings(Date date, bool duck) {
    if (duck) {
      ++ducks;
      if (current.innings > 0 && current.innings >= best.innings) best = current;
      current = {};
      lastDuck = date;
      return;
    }
    ++current.innings;
    if (current.first.isEmpty()) current.first = date;
    current.last = date;
  }
  void finish() {
    if (current.innings >= best.innings) best = current;
  }
};

// The stored innings of some club players, read in one pass over INDIV in
// record order and put in match-key order (rows of one key in record order,
// as the index has them). A save's duck walk then reads the table once
// instead of walking the index over each player's career. Only for a
// condition on the row alone, and INDIV without a filter.
class ClubCareers {
 public:
  struct Innings {
    Date date;
    double teamType = 0;
    double startTime = 0;
    bool duck = false;
  };

  ClubCareers(dbf::WorkArea& indiv, const std::set<double>& codes,
              const xbase::CompiledExpression& condition) {
    dbf::Table& table = indiv.table();
    const int dateField = table.fieldIndex("MATCHDATE");
    const int clubField = table.fieldIndex("CLUBPLAYER");
    const int codeField = table.fieldIndex("CODE");
    const int teamTypeField = table.fieldIndex("TEAMTYPE");
    const int startField = table.fieldIndex("STARTTIME");
    const int howOutField = table.fieldIndex("HOWOUT");
    const int scoreField = table.fieldIndex("SCORE");
    const std::uint32_t count = table.recordCount();
    for (std::uint32_t record = 1; record <= count; ++record) {
      table.goTo(record);
      if (table.isDeleted()) continue;
      const std::string_view bytes = table.rawRecord();
      if (!table.fieldValueIn(bytes, clubField).asLogical()) continue;
      const double code = table.fieldValueIn(bytes, codeField).asNumber();
      if (codes.count(code) == 0) continue;
      if (condition) {
        dbf::RecordView view(table, bytes);
        xbase::SingleAreaContext context(view);
        if (!condition->evaluate(context).asLogical()) continue;
      }
      const int dismissal = storedDismissalCode(table.fieldValueIn(bytes, howOutField).asText());
      if (dismissal == entry::kDidNotBat || dismissal == entry::kAbsent) continue;
      Innings innings;
      innings.date = table.fieldValueIn(bytes, dateField).asDate();
      innings.teamType = table.fieldValueIn(bytes, teamTypeField).asNumber();
      innings.startTime = table.fieldValueIn(bytes, startField).asNumber();
      // A duck is out for nothing; "Timed Out" for 0 is one too.
      innings.duck = table.fieldValueIn(bytes, scoreField).asNumber() == 0 &&
                     dismissal != entry::kNotOut && dismissal != entry::kRetiredNotOut;
      careers_[code].push_back(innings);
    }
    for (auto& [code, career] : careers_) {
      std::stable_sort(career.begin(), career.end(), [](const Innings& a, const Innings& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.teamType != b.teamType) return a.teamType < b.teamType;
        return a.startTime < b.startTime;
      });
    }
  }

  const std::vector<Innings>& of(double code) const {
    static const std::vector<Innings> kNone;
    const auto found = careers_.find(code);
    return found == careers_.end() ? kNone : found->second;
  }

 private:
  std::map<double, std::vector<Innings>> careers_;
};

// SETRECORDNARATIVES on fields already found.
void recordNarratives(int sign, const Fields& row, const Fields& totals, bool toAve, int dismissal,
                      Date matchDate, double startTime) {
  TLR_OP("SETRECORDNARATIVES");
  if (sign > 0) {
    addNarratives(row, totals, toAve, dismissal, matchDate);
    return;
  }
  // The removed row's PLAYED is already taken off.
  if (num(totals, "PLAYED") == 0) {
    resetNarratives(totals.area());
    return;
  }
  dbf::WorkArea& rowArea = row.area();
  dbf::WorkArea& totalsArea = totals.area();
  const std::uint32_t totalsRecord = totalsArea.recordNumber();
  rescanNarratives(rowArea, totalsArea, matchDate, startTime);
  // The texts moved INDIV and the match's tables; the source row's own
  // relations position the totals row again.
  rowArea.goTo(rowArea.recordNumber());
  totalsArea.goTo(totalsRecord);
}

// ---- Wickets by the victim's batting position ----

// WHICHBATTER: a club bowler's wickets counted in the totals row's OUT1 to
// OUT11 by the batting position of each victim. His victims are the first
// of his match's opposition rows (in INDIV's match-key order) that name him
// as the bowler in the innings paired with his own, as many as he took.
//
// The opposition rows of a match are read once and kept for the next
// bowler of the same match: a walk meets the club's bowlers one after
// another. They stay true while INDIV is not written.
// A register code as STR() writes it, without the blanks.
std::string codeText(double code) {
  // The usual code, a whole number, written as such.
  if (code == std::trunc(code) && std::fabs(code) < 1e9) {
    return std::to_string(static_cast<long long>(code));
  }
  return trimmed(xbase::str(code, 10));
}

class MatchVictims {
  // What follows the match key in the key of an opposition row.
  static constexpr char kOppositionRows = 'B';

 public:
  // For the club bowler's row INDIV stands on.
  // `keptRow`, when given, holds the numbers of the bowler's row as read.
  void count(dbf::WorkArea& indiv, const Fields& totals, const Fields* keptRow = nullptr) {
    TLR_OP("WHICHBATTER");
    if (indiv.eof()) return;
    if (!indiv_ || &indiv_->area() != &indiv) indiv_.emplace(indiv);
    const Fields& row = *indiv_;
    if (!given_) {
      // The full match key: a second match of the day is another card. Its
      // numbers are stored with the decimals the key shows, so rows with
      // the same key text are of the same match.
      const std::string key = matchKey(indiv);
      if (key != key_ || !read_) read(row, key);
    }
    const Fields& figures = keptRow != nullptr ? *keptRow : row;
    const double wickets = num(figures, "WICKETS");
    const double victimsInnings = pairedInnings(num(figures, "INNINGS"));
    // The opposition card names the bowler of a wicket by his register code.
    const std::string bowler = codeText(num(figures, "CODE"));
    static constexpr FieldName kOut[] = {"OUT1", "OUT2", "OUT3", "OUT4",  "OUT5", "OUT6",
                                         "OUT7", "OUT8", "OUT9", "OUT10", "OUT11"};
    double found = 0;
    for (const Victim& victim : victims_) {
      if (found >= wickets) break;
      // His wickets fell in the innings paired with his own batting innings.
      if (victim.innings != victimsInnings || victim.bowler != bowler) continue;
      ++found;
      const int position = static_cast<int>(victim.position);
      if (position >= 1 && position <= 11) add(totals, kOut[position - 1], 1);
    }
  }

  // The match's rows as a walk read them: the victims are its opposition
  // batters, until rows are given again or count() is asked without them.
  void take(std::span<const MatchRow> rows) {
    given_ = true;
    victims_.clear();
    for (const MatchRow& row : rows) {
      if (row.club || row.code <= 0) continue;
      victims_.push_back({row.innings, std::string(row.bowler()), row.batOrder});
    }
  }
  void forget() {
    if (!given_) return;
    given_ = false;
    read_ = false;
  }

 private:
  struct Victim {
    double innings = 0;
    std::string bowler;  // trimmed
    double position = 0;
  };

  // The real batters' opposition rows of the match of INDIV's row, in order;
  // INDIV is put back on its row, its order and relations as they were.
  void read(const Fields& row, const std::string& key) {
    key_ = key;
    read_ = true;
    victims_.clear();
    dbf::WorkArea& indiv = row.area();
    const Date date = dateOf(row, "MATCHDATE");
    const double teamType = num(row, "TEAMTYPE");
    const double startTime = num(row, "STARTTIME");
    RelationPause pause(indiv);
    kit::OrderAndRecordKept keepIndiv(indiv);
    indiv.setOrder(1);
    // In INDIV's match-key order a match's club rows ('A') come before the
    // opposition's ('B'), which are the only rows looked at: the walk starts
    // at the first of those. A club row met anyway would be passed over.
    if (!indiv.seek(Value::text(key + kOppositionRows))) return;
    for (; !indiv.eof(); indiv.skip()) {
      if (dateOf(row, "MATCHDATE") != date || num(row, "TEAMTYPE") != teamType ||
          !sameStartTime(num(row, "STARTTIME"), startTime)) {
        break;
      }
      if (valueOf(row, "CLUBPLAYER").asLogical() || num(row, "CODE") <= 0) continue;
      victims_.push_back(
          {num(row, "INNINGS"), trimmed(textOf(row, "BOWLER")), num(row, "BATORDER")});
    }
  }

  std::optional<Fields> indiv_;
  std::string key_;
  bool read_ = false;
  bool given_ = false;
  std::vector<Victim> victims_;
};

// The number after the last blank of a merge text ("... code = 12").
double codeAfterLastBlank(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto blank = text.find_last_of(' ');
  const std::string tail(blank == std::string_view::npos ? text : text.substr(blank + 1));
  return std::atof(tail.c_str());
}

}  // namespace

// ---- The routine ----

class Accumulation::Impl {
 public:
  // `walk`: for an Accumulation, whose walk keeps FIXTURES on the row's
  // match; cumulate() on its own moves FIXTURES there every time, and its
  // relations with it.
  Impl(std::string_view target, bool walk)
      : toAve_(isAveTarget(target)), walk_(walk), totalsArea_(totalsArea(target)) {
    dbf::Workspace& tables = workspace();
    if (totalsArea_ != nullptr) totals_.emplace(*totalsArea_);
    if (dbf::WorkArea* fixtures = tables.find("FIXTURES")) fixtures_.emplace(*fixtures);
    indiv_ = tables.find("INDIV");
    teamTypes_ = tables.find("TEAMTYPE");
    importOpen_ = tables.find("IMPORT") != nullptr;
    if (toAve_) {
      if (dbf::WorkArea* teamResults = tables.find("TEAMRES")) teamResults_.emplace(*teamResults);
    }
  }

  void cumulate(int sign, Date matchDate, std::uint32_t fixtureRecord, double startTime);

  void matchRows(std::span<const MatchRow> rows) {
    victims_.take(rows);
    recordedOf_ = 0;
  }

  void addInto(HeldRow& totals, HeldRow* matchResults, Date matchDate, std::uint32_t fixtureRecord,
               double startTime) {
    if (!totals_) return;
    // Let go of the rows however the addition ends.
    struct Holding {
      std::optional<Fields>& fields;
      ~Holding() {
        if (fields) fields->hold(nullptr);
      }
    } holdingTotals{totals_}, holdingResults{teamResults_};
    totals_->hold(&totals);
    if (teamResults_) teamResults_->hold(matchResults);
    cumulate(+1, matchDate, fixtureRecord, startTime);
  }

 private:
  // The selected area's fields, found again when another area is selected.
  const Fields& rowFields(dbf::WorkArea& row) {
    if (!row_ || &row_->area() != &row) {
      row_.emplace(row);
      row_->keepNumbers();
    }
    row_->nextRow();
    return *row_;
  }

  // Whether the match's FIXTURES row says a figure was recorded. A walk
  // reads each flag once a match, for the first of its rows that asks.
  bool recorded(const Fields& fixtures, std::uint32_t fixtureRecord, Recorded what) {
    const auto flag = static_cast<std::size_t>(what);
    if (!walk_) return valueOf(fixtures, kRecordedFlags[flag]).asLogical();
    if (recordedOf_ != fixtureRecord || fixtureRecord == 0) {
      recordedOf_ = fixtureRecord;
      recorded_.fill(kNotReadYet);
    }
    std::int8_t& known = recorded_[flag];
    if (known == kNotReadYet) known = valueOf(fixtures, kRecordedFlags[flag]).asLogical() ? 1 : 0;
    return known == 1;
  }

  // TEAMTYPE's balls per over, read again only when it stands elsewhere.
  int ballsPerOver() {
    if (teamTypes_ == nullptr) return tlr::ballsPerOver(workspace());
    const std::uint32_t record = teamTypes_->eof() ? 0 : teamTypes_->recordNumber();
    if (!walk_ || record != ballsPerOverOf_ || ballsPerOver_ == 0) {
      ballsPerOver_ = tlr::ballsPerOver(workspace());
      ballsPerOverOf_ = record;
    }
    return ballsPerOver_;
  }

  bool toAve_;
  bool walk_;
  dbf::WorkArea* indiv_ = nullptr;
  dbf::WorkArea* teamTypes_ = nullptr;
  bool importOpen_ = false;
  int ballsPerOver_ = 0;
  std::uint32_t ballsPerOverOf_ = 0;
  dbf::WorkArea* totalsArea_;
  std::optional<Fields> totals_;
  std::optional<Fields> fixtures_;
  std::optional<Fields> teamResults_;
  std::optional<Fields> row_;
  MatchVictims victims_;
  static constexpr std::int8_t kNotReadYet = -1;
  std::uint32_t recordedOf_ = 0;  // the FIXTURES record of recorded_
  std::array<std::int8_t, 3> recorded_{};
  FigureGroup faced_{kFacedFigures};
  FigureGroup boundaries_{kBoundaryFigures};
  FigureGroup spell_{kSpellFigures};
  FigureGroup wickets_{kWicketFigures};
  FigureGroup fielding_{kFieldingFigures};
  FigureGroup points_{kPointsFigures};
};

void Accumulation::Impl::cumulate(int sign, Date matchDate, std::uint32_t fixtureRecord,
                                  double startTime) {
  if (sign != 1 && sign != -1) {
    storeUi().errorBeep();
    storeUi().alertBox("CODING ERROR:  Signed Variable nSign incorrectly set in Cumulate()");
    return;
  }
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* source = tables.selected();
  if (source == nullptr || !totals_) return;
  const Fields& row = rowFields(*source);
  const Fields& totals = *totals_;
  const bool toAve = toAve_;
  const double s = sign;
  const double code = num(row, "CODE");

  // Appearances count once a match, from the first pair of innings.
  if (num(row, "INNINGS") <= 2) {
    add(totals, "PLAYED", s);
    if (importOpen_) set(totals, "NAMEIMPORT", Value::logical(true));
  }

  std::string copy;
  const int dismissal = storedDismissalCode(rowText(row, "HOWOUT", copy));
  if (code > 0) {
    recordNarratives(sign, row, totals, toAve, dismissal, matchDate, startTime);
  } else {
    static constexpr FieldName kNarratives[] = {"DEBUTDATA", "BSDETAILS", "BESTBOWL"};
    for (const FieldName narrative : kNarratives) putText(totals, narrative, "");
  }

  const Fields* fixtures = fixtures_ ? &*fixtures_ : nullptr;
  if (fixtures != nullptr) {
    dbf::WorkArea& match = fixtures->area();
    if (!walk_ || match.eof() || match.recordNumber() != fixtureRecord) match.goTo(fixtureRecord);
  }
  const Fields* teamResults = teamResults_ ? &*teamResults_ : nullptr;
  const auto countBand = [&](FieldName band) {
    add(totals, band, s);
    if (teamResults != nullptr) add(*teamResults, band, s);
  };

  // Batting.
  const double score = num(row, "SCORE");
  if (dismissal == entry::kAbsent || dismissal == entry::kDidNotBat) {
    add(totals, "DIDNOTBAT", s);
    if (toAve) countBand("SCOREDNB");
  } else {
    add(totals, "INNINGS", s);
    add(totals, "BATRUNS", score * s);
    faced_.add(row, totals, s);
    if (dateOf(totals, "LASTDUCK").isEmpty()) putDate(totals, "LASTDUCK", dateOf(totals, "DEBUT"));
    if (dismissal == 0) {
      storeUi().errorBeep();
      storeUi().alertBox("DATA ERROR:  Howout not identified!", {"Panic"}, kit::kErrorColour);
    } else {
      if (dismissal == entry::kNotOut || dismissal == entry::kRetiredNotOut) {
        add(totals, "NOTOUTS", s);
      } else {
        add(totals, "COMPINNS", s);
        add(totals, dismissalCounter(dismissal), s);
      }
      if (score >= 100) {
        add(totals, "HUNDREDS", s);
      } else if (score >= 50) {
        add(totals, "FIFTIES", s);
      }
      put(totals, "BATAVE", battingAverage(totals));
      boundaries_.add(row, totals, s);
      if (toAve && code > 0) {
        countBand(scoreBand(score));
        const double ballsFaced = num(totals, "BALLSFACED");
        if (ballsFaced > 0) {
          put(totals, "ACSBTL",
              std::sqrt(num(totals, "BATAVE") * num(totals, "BATRUNS") / ballsFaced));
        }
      }
    }
  }

  // Bowling.
  const double overs = num(row, "OVERS");
  const bool bowled = overs + num(row, "RUNS") > 0;
  if (bowled) {
    const int perOver = ballsPerOver();
    add(totals, "MATCHESBLD", s);
    const double wides = num(row, "WIDES");
    const double noBalls = num(row, "NOBALLS");
    add(totals, "WIDES", wides * s);
    add(totals, "NOBALLS", noBalls * s);
    put(totals, "OVERS", combineTwoOvers(num(totals, "OVERS"), overs * s, perOver));
    const double hundredBalls = num(row, "HUNDBALLS");
    add(totals, "HUNDBALLS", hundredBalls * s);
    // A hundred-ball spell's OVERS are its balls in sets of five, kept for
    // show; its balls are counted once, from HUNDBALLS.
    const double spellBalls =
        hundredBalls > 0 ? hundredBalls : static_cast<double>(oversToBalls(overs, perOver));
    add(totals, "BALLS", (spellBalls + wides + noBalls) * s);
    spell_.add(row, totals, s);
    add(totals, "BOWLRUNS", num(row, "RUNS") * s);
    const double wickets = num(row, "WICKETS");
    if (wickets > 0) {
      add(totals, "BOWLWKTS", wickets * s);
      wickets_.add(row, totals, s);
      if (wickets >= 10) {
        add(totals, "TENWKTS", s);
      } else if (wickets >= 5) {
        add(totals, "FIVEWKTS", s);
      }
      if (toAve) {
        if (indiv_ != nullptr)
          victims_.count(*indiv_, totals, &row.area() == indiv_ ? &row : nullptr);
      }
    }
    const double taken = num(totals, "BOWLWKTS");
    const double conceded = num(totals, "BOWLRUNS");
    put(totals, "BOWLAVE", taken == 0 ? kNoWicket : xbase::roundHalfAway(conceded / taken, 2));
    const double oversBowled =
        static_cast<double>(oversToBalls(num(totals, "OVERS"), perOver)) / perOver;
    put(totals, "RUNSOVER", xbase::roundHalfAway(ratio(conceded, oversBowled), 2));
    put(totals, "STRIKERATE", xbase::roundHalfAway(ratio(num(totals, "BALLS"), taken), 1));
  }

  // The reserved rows of the extras hold the extras conceded per innings.
  if (code < 0) {
    add(totals, "COMPINNS", s);
    put(totals, "BATAVE", ratio(num(totals, "BATRUNS"), num(totals, "COMPINNS")));
  }

  fielding_.add(row, totals, s);

  if (toAve) {
    points_.add(row, totals, s);
    if (num(totals, "BOWLWKTS") > 0 && num(totals, "MATCHESBLD") > 0) {
      put(totals, "ACSBWL", std::sqrt(num(totals, "BOWLAVE") * num(totals, "RUNSOVER")));
    }
  }
  // Innings of matches that did not record balls faced, dot balls faced or
  // dot balls bowled, so that the screens and the sheets can tell how far
  // those rates go. The register keeps them too, as the cumulative
  // validation rebuilds them: a save that left them alone would have every
  // validation after it "correct" the register.
  if (fixtures != nullptr) {
    if (dismissal > 0) {
      if (!recorded(*fixtures, fixtureRecord, Recorded::BallsFaced)) add(totals, "MISBATBALL", s);
      if (!recorded(*fixtures, fixtureRecord, Recorded::DotBallsFaced))
        add(totals, "MISBATDOTS", s);
    }
    if (bowled && !recorded(*fixtures, fixtureRecord, Recorded::DotBallsBowled))
      add(totals, "MISBOWLDOT", s);
  }

  if (!isBlank(rowText(row, "CAPTAIN", copy)) && num(row, "INNINGS") < 3) {
    add(totals, "CAPTAINED", s);
  }
  if (!isBlank(rowText(row, "WKEEPER", copy))) {
    add(totals, "KEPTWKT", s);
    if (toAve && fixtures != nullptr) {
      static constexpr FieldName kInningsOvers[] = {"OVERS1ST", "OVERS2ND", "OVERS3RD", "OVERS4TH"};
      const int kept = static_cast<int>(pairedInnings(num(row, "INNINGS")));
      if (kept >= 1 && kept <= 4) {
        const double inningsOvers = num(*fixtures, kInningsOvers[kept - 1]);
        // A hundred-ball match stores an innings' balls where others store
        // its overs.
        const bool hundredBall = trimmed(textOf(*fixtures, "PERIOD")) == "B";
        add(totals, "WKBALLS",
            hundredBall ? inningsOvers
                        : static_cast<double>(oversToBalls(inningsOvers, ballsPerOver())));
      }
    }
  }
}

Accumulation::Accumulation(std::string_view target) : impl_(std::make_unique<Impl>(target, true)) {}
Accumulation::~Accumulation() = default;

void Accumulation::cumulate(int sign, Date matchDate, std::uint32_t fixtureRecord,
                            double startTime) {
  TLR_OP("CUMULATE");
  impl_->cumulate(sign, matchDate, fixtureRecord, startTime);
}

void Accumulation::matchRows(std::span<const MatchRow> rows) {
  impl_->matchRows(rows);
}

void Accumulation::addInto(HeldRow& totals, HeldRow* matchResults, Date matchDate,
                           std::uint32_t fixtureRecord, double startTime) {
  TLR_OP("CUMULATE");
  impl_->addInto(totals, matchResults, matchDate, fixtureRecord, startTime);
}

void cumulate(int sign, std::string_view target, Date matchDate, std::uint32_t fixtureRecord,
              double startTime) {
  TLR_OP("CUMULATE");
  Accumulation::Impl(target, false).cumulate(sign, matchDate, fixtureRecord, startTime);
}

void setRecordNaratives(int sign, std::string_view target, int dismissalCode, Date matchDate,
                        double startTime) {
  dbf::WorkArea* row = workspace().selected();
  dbf::WorkArea* totals = totalsArea(target);
  if (row == nullptr || totals == nullptr) return;
  recordNarratives(sign, Fields(*row), Fields(*totals), isAveTarget(target), dismissalCode,
                   matchDate, startTime);
}

void whichBatter(std::string_view target) {
  dbf::WorkArea* indiv = workspace().find("INDIV");
  dbf::WorkArea* totals = totalsArea(target);
  if (indiv == nullptr || totals == nullptr) return;
  MatchVictims().count(*indiv, Fields(*totals));
}

void evalDucks(std::string_view mode, std::string_view condition) {
  TLR_OP("EVALDUCKS");
  const std::string colourBefore = storeUi().setColour(kit::kDialogColour);
  storeUi().drawGauge("EVALUATING DUCK DATA");
  setDuckInfo(workspace().find("AVE") != nullptr ? "ave" : "club1", mode, condition);
  storeUi().setColour(colourBefore);
}

void setDuckInfo(std::string_view walkTable, std::string_view mode, std::string_view text) {
  TLR_OP("SETDUCKINFO");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* walk = tables.find(walkTable);
  dbf::WorkArea* ave = tables.find("AVE");
  dbf::WorkArea* target = ave != nullptr ? ave : tables.find("CUMULATE");
  dbf::WorkArea* indiv = tables.find("INDIV");
  if (walk == nullptr || target == nullptr || indiv == nullptr) return;
  const bool merge = mode == "MERGE";
  // The seasonal analyses keep one row per player and season, the season
  // label in POSTCODE.
  const bool seasonal = mode == "SI" || mode == "ST" || mode == "E";
  const bool toAve = target == ave;
  const int targetKeyOrder = toAve ? 1 : orderKeyed(*target, "code");

  xbase::CompiledExpression condition;
  if (!merge && !trimmed(text).empty()) condition = xbase::compile(text);
  kit::RowContext rowContext(*indiv);

  dbf::WorkArea* selectedBefore = tables.selected();
  // The walk goes back first: its relation may move the target.
  PlaceKeeper keepTarget(target == walk ? nullptr : target);
  kit::OrderAndRecordKept keepWalk(*walk);
  const std::string indivFilter = indiv->filterText();
  // An analysis filter may read the row's match through FIXTURES.
  RelationPause pause(*indiv, text.find("->") != std::string_view::npos ? "FIXTURES" : "");
  kit::OrderAndRecordKept keepIndiv(*indiv);
  indiv->setOrder(1);

  const auto findTarget = [&](double code, const std::string& season) {
    if (target == walk) {
      target->goTo(walk->recordNumber());
      return true;
    }
    target->setOrder(targetKeyOrder);
    return target->seek(seasonal ? Value::text(xbase::str(code, 4) + season) : Value::number(code));
  };

  // A career's walk reads every row of its years: the fields are found once.
  const struct {
    int date, club, code, howOut, score;
  } column{indiv->fieldIndex("MATCHDATE"), indiv->fieldIndex("CLUBPLAYER"),
           indiv->fieldIndex("CODE"), indiv->fieldIndex("HOWOUT"), indiv->fieldIndex("SCORE")};

  // A condition on the row alone is met in one pass over the table for all
  // the players walked.
  std::unique_ptr<ClubCareers> careers;
  if (!merge && text.find("->") == std::string_view::npos && indivFilter.empty()) {
    std::set<double> codes;
    for (walk->goTop(); !walk->eof(); walk->skip()) codes.insert(num(*walk, "CODE"));
    careers = std::make_unique<ClubCareers>(*indiv, codes, condition);
  }

  const auto rebuild = [&]() {
    const double code = num(*walk, "CODE");
    const std::string season = seasonal ? walk->get("POSTCODE").asText() : std::string();
    if (!findTarget(code, season)) return;
    const Date debut = dateOf(*target, "DEBUT");
    const Date lastPlayed = dateOf(*target, "LASTPLAYED");

    DuckTally tally;
    bool scanning = true;
    if (careers) {
      // As the index walk: from the first row of the debut date on, while
      // the date is not after the last match.
      scanning = false;
      if (!debut.isEmpty() && indiv->seek(Value::text(debut.dtos()))) {
        for (const ClubCareers::Innings& innings : careers->of(code)) {
          if (innings.date < debut) continue;
          if (innings.date > lastPlayed) break;
          tally.innings(innings.date, innings.duck);
        }
      }
    } else if (merge) {
      indiv->setFilter(text);
      indiv->goTop();
    } else {
      scanning = !debut.isEmpty() && indiv->seek(Value::text(debut.dtos()));
    }
    for (; scanning && !indiv->eof(); indiv->skip()) {
      const Date date = indiv->fieldValue(column.date).asDate();
      if (date > lastPlayed) break;
      if (!merge) {
        if (!indiv->fieldValue(column.club).asLogical() ||
            indiv->fieldValue(column.code).asNumber() != code) {
          continue;
        }
        if (condition && !condition->evaluate(rowContext).asLogical()) continue;
      }
      const int dismissal = storedDismissalCode(indiv->fieldValue(column.howOut).asText());
      if (dismissal == entry::kDidNotBat || dismissal == entry::kAbsent) continue;
      // A duck is out for nothing; "Timed Out" for 0 is one too.
      const bool duck = indiv->fieldValue(column.score).asNumber() == 0 &&
                        dismissal != entry::kNotOut && dismissal != entry::kRetiredNotOut;
      tally.innings(date, duck);
    }
    tally.finish();
    if (merge) indiv->setFilter(indivFilter);

    if (!findTarget(code, season)) return;
    put(*target, "BESTDUCKRU", tally.best.innings);
    putText(*target, "BESTDUCKPE", runPeriod(tally.best));
    put(*target, "NODUCKINNS", tally.current.innings);
    putText(*target, "NODUCKPE", runPeriod(tally.current));
    put(*target, "DUCKS", tally.ducks);
    putDate(*target, "LASTDUCK", tally.lastDuck);
    if (toAve && !merge) {
      put(*target, "ALLROUNDAV", ratio(num(*target, "BATAVE"), num(*target, "BOWLAVE")) * 100);
      put(*target, "ALLROUNDIM", ratio(num(*target, "ACSBTL"), num(*target, "ACSBWL")) * 100);
    }
  };

  if (merge) {
    walk->setOrder(orderKeyed(*walk, "code"));
    if (walk->seek(Value::number(codeAfterLastBlank(text)))) rebuild();
  } else {
    const double rowsToWalk = walk->recordCount();
    double done = 0;
    for (walk->goTop(); !walk->eof(); walk->skip()) {
      rebuild();
      ++done;
      storeUi().updateGauge(done / rowsToWalk * 100);
    }
  }
  tables.select(selectedBefore);
}

}  // namespace tlr::store
