// The accumulation routine: one innings row added to or taken out of one
// player-totals row (the register CUMULATE, or the analysis table AVE): the
// figures of batting, bowling and fielding, and the wickets by the victim's
// batting position. It is not the match save: the callers position the source
// row, the totals row and the match's team type and opponent, and decide
// which rows go in; this file only keeps the figures of one row consistent.
// The record narratives are in accumulate_narratives.cpp, the duck records
// in accumulate_ducks.cpp, the fields found once in accumulate_internal.h.
//
// Walks of INDIV here pause its relations: every row met would otherwise
// drag the totals row being written (and FIXTURES) along with it. The walks
// put INDIV back on its row before the relations return, so that nothing
// they are related to has moved.
#include "store/accumulate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/overs.h"
#include "entry/dismissals.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "store/accumulate_internal.h"
#include "store/dismissal_code.h"
#include "store/held_rows.h"
#include "store/match_rows.h"
#include "store/stored_match.h"

namespace tlr::store {

using namespace accumulate_internal;

namespace {

// Sentinels the screens and reports know.
constexpr double kNeverOut = 999;  // BATAVE of a batter who was never out

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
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

// A figure of two decimals (the points) as whole hundredths: true for
// blanks, or an optional minus, digits and up to two decimals after blanks.
// A field of two decimals holds its figures in that form, right-aligned
// with both decimals written, which is read first.
bool readHundredths(std::string_view text, std::int64_t& hundredths) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t n = text.size();
  std::size_t i = 0;
  std::int64_t units = 0;
  if (n >= 4 && text[n - 3] == '.' && digit(text[n - 2]) && digit(text[n - 1])) {
    // The usual form: whole digits back to the blanks.
    i = n - 3;
    std::int64_t scale = 100;
    while (i > 0 && digit(text[i - 1]) && scale <= 100'000'000'000'000) {
      --i;
      units += (text[i] - '0') * scale;
      scale *= 10;
    }
    const bool negative = i > 0 && text[i - 1] == '-';
    std::size_t blanks = negative ? i - 1 : i;
    if (blanks == n - 3) blanks = n;  // no whole digits: the other form decides
    while (blanks > 0 && text[blanks - 1] == ' ') --blanks;
    if (blanks == 0) {
      units += (text[n - 2] - '0') * 10 + (text[n - 1] - '0');
      hundredths = negative ? -units : units;
      return true;
    }
    i = 0;
    units = 0;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i == n) {
    hundredths = 0;
    return true;
  }
  const bool negative = text[i] == '-';
  if (negative) ++i;
  int digits = 0;
  int decimals = 0;
  for (; i < n && digit(text[i]); ++i, ++digits) units = units * 10 + (text[i] - '0');
  if (i < n && text[i] == '.') {
    for (++i; i < n && digit(text[i]); ++i, ++decimals, ++digits) {
      units = units * 10 + (text[i] - '0');
    }
  }
  if (i != n || digits == 0 || digits > 15 || decimals > 2) return false;
  for (; decimals < 2; ++decimals) units *= 10;
  hundredths = negative ? -units : units;
  return true;
}

// Whether a field of `width` and two decimals stores `hundredths` / 100 as
// it stands, as the held row would round the sum into it: its digits, at
// least three ("0.05"), the point and a minus fit.
bool storesHundredths(std::int64_t hundredths, int width) {
  static constexpr std::int64_t kLimits[] = {1,         10,         100,         1000,
                                             10000,     100000,     1000000,     10000000,
                                             100000000, 1000000000, 10000000000, 100000000000};
  const bool negative = hundredths < 0;
  const int digits = width - 1 - (negative ? 1 : 0);
  if (digits < 3 || digits >= static_cast<int>(std::size(kLimits))) return false;
  return (negative ? -hundredths : hundredths) < kLimits[digits];
}

// Whole hundredths of a number rounded as a field of two decimals stores
// it; false when it is too large to be such a figure.
bool hundredthsOf(double stored, std::int64_t& hundredths) {
  const double scaled = stored * 100;
  if (!(std::fabs(scaled) < 1e15)) return false;
  hundredths = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  return true;
}

// Whether a number's bytes are blanks, or blanks and a 0 with or without
// zero decimals: the forms of 0 a figure is stored in, which read as 0.
bool readsZero(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return true;
  if (text[i] != '0') return false;
  if (++i == n) return true;
  if (text[i] != '.') return false;
  for (++i; i < n; ++i) {
    if (text[i] != '0') return false;
  }
  return true;
}

// A figure without decimals as a whole number: true for blanks (0), or
// blanks, an optional minus and digits, which read as readNumber reads them.
// Any other form is left to readNumber.
bool readWhole(std::string_view text, std::int64_t& whole) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i == n) {
    whole = 0;
    return true;
  }
  const bool negative = text[i] == '-';
  if (negative) ++i;
  if (i == n) return false;
  std::int64_t units = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    units = units * 10 + (c - '0');
  }
  whole = negative ? -units : units;
  return true;
}

class FigureGroup {
 public:
  explicit FigureGroup(std::span<const FigurePair> pairs) : pairs_(pairs) {}

  // Adds each figure of the row into its totals field, `sign` times, as
  // add(totals, to, num(row, from) * sign) for each pair would.
  void add(const Fields& row, const Fields& totals, double sign) {
    HeldRow* held = totals.held();
    if (held != nullptr && row.keeping()) {
      if (plannedFor_ != &row.table()) plan(row, totals);
      const std::string_view record = row.record();
      if (usable_ && record.size() >= recordWidth_) {
        for (const Step& step : steps_) {
          const std::string_view bytes(record.data() + step.offset, step.width);
          double delta = 0;
          if (step.kind == Kind::Whole) {
            // Most figures are blank or 0, told at once from the bytes of a
            // narrow field; the others are a few digits after blanks.
            if (step.nothing.mask != 0 && step.nothing.holds(bytes.data())) continue;
            std::int64_t whole = 0;
            if (readWhole(bytes, whole)) {
              if (whole == 0) continue;
              delta = static_cast<double>(whole) * sign;
            } else {
              delta = readNumber(bytes) * sign;
            }
          } else if (step.kind == Kind::Hundredths) {
            // Figures of two decimals into totals of two are summed in
            // whole hundredths: the double sum, rounded as the field stores
            // it, gives the same figure (their difference is far below
            // half a hundredth), without rounding it again on every row.
            // Blanks and the forms of 0 read as no hundredths.
            if (step.nothing.mask != 0 && step.nothing.holds(bytes.data())) continue;
            std::int64_t hundredths = 0;
            std::int64_t before = 0;
            if (readHundredths(bytes, hundredths)) {
              if (hundredths == 0) continue;
              if (hundredthsOf(held->number(step.field), before)) {
                const std::int64_t sum = before + (sign < 0 ? -hundredths : hundredths);
                if (storesHundredths(sum, step.totalsWidth)) {
                  held->setStoredNumber(step.field, static_cast<double>(sum) / 100);
                  continue;
                }
              }
            } else if (readsZero(bytes)) {
              continue;
            }
            delta = readNumber(bytes) * sign;
          } else {
            // Most figures of a row are blank or 0: they add nothing.
            if (readsZero(bytes)) continue;
            delta = readNumber(bytes) * sign;
          }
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
  // How a figure's bytes are read.
  enum class Kind : std::uint8_t {
    Whole,       // a number without decimals, of up to fifteen places
    Hundredths,  // both fields numbers of two decimals: summed in hundredths
    Other,
  };
  // The forms of a narrow figure that add nothing, blanks and 0 after
  // blanks, as the first eight bytes from the figure's start hold them
  // (those past the figure masked off). No mask: not looked for.
  struct Nothing {
    std::uint64_t mask = 0;
    std::uint64_t blanks = 0;
    std::uint64_t zero = 0;
    static constexpr std::size_t kBytes = sizeof(std::uint64_t);
    static std::uint64_t word(const char* bytes) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes, kBytes);
      return word;
    }
    Nothing() = default;
    // `zeroText`, 0 as the field writes it, fits `width`.
    Nothing(std::size_t width, std::string_view zeroText) {
      std::array<char, kBytes> bytes{};
      std::fill_n(bytes.begin(), width, static_cast<char>(0xFF));
      mask = word(bytes.data());
      std::fill_n(bytes.begin(), width, ' ');
      blanks = word(bytes.data()) & mask;
      std::copy(zeroText.begin(), zeroText.end(), bytes.begin() + (width - zeroText.size()));
      zero = word(bytes.data()) & mask;
    }
    bool holds(const char* figure) const {
      const std::uint64_t bytes = word(figure) & mask;
      return bytes == blanks || bytes == zero;
    }
  };
  struct Step {
    std::size_t offset = 0;  // the figure's bytes in the row's record
    std::size_t width = 0;
    int field = -1;  // the totals field
    Kind kind = Kind::Other;
    int totalsWidth = 0;
    Nothing nothing;  // for a figure whose record holds eight bytes from it
  };
  // Usable when every figure is a number in the row and every totals field
  // is there; otherwise the pairs go the usual way, which reports them.
  void plan(const Fields& row, const Fields& totals) {
    plannedFor_ = &row.table();
    steps_.clear();
    usable_ = true;
    recordWidth_ = 0;
    const std::size_t recordBytes = row.record().size();
    for (const FigurePair& pair : pairs_) {
      Step step;
      step.field = totals.number(pair.to);
      if (!row.numberPlace(pair.from, step.offset, step.width) || step.field < 0) usable_ = false;
      if (usable_) {
        const dbf::FieldDef& from =
            row.table().fields()[static_cast<std::size_t>(row.number(pair.from))];
        const dbf::FieldDef& to = totals.table().fields()[static_cast<std::size_t>(step.field)];
        if (from.decimals == 2 && to.type == 'N' && to.decimals == 2) {
          step.kind = Kind::Hundredths;
        } else if (from.decimals == 0 && step.width <= kMaxWholeWidth) {
          step.kind = Kind::Whole;
        }
        step.totalsWidth = to.width;
        recordWidth_ = std::max(recordWidth_, step.offset + step.width);
        const std::string_view zeroText = step.kind == Kind::Whole        ? "0"
                                          : step.kind == Kind::Hundredths ? "0.00"
                                                                          : "";
        if (!zeroText.empty() && step.width >= zeroText.size() && step.width <= Nothing::kBytes &&
            step.offset + Nothing::kBytes <= recordBytes) {
          step.nothing = Nothing(step.width, zeroText);
          recordWidth_ = std::max(recordWidth_, step.offset + Nothing::kBytes);
        }
      }
      steps_.push_back(step);
    }
  }

  std::span<const FigurePair> pairs_;
  static constexpr std::size_t kMaxWholeWidth = 15;
  const dbf::Table* plannedFor_ = nullptr;
  bool usable_ = false;
  std::size_t recordWidth_ = 0;  // the record's bytes the steps read
  std::vector<Step> steps_;
};

// The figures a match's FIXTURES row says were recorded, and its flags.
enum class Recorded { BallsFaced, DotBallsFaced, DotBallsBowled };
constexpr FieldName kRecordedFlags[] = {"BATBALLS", "BATDOTS", "BOWLDOTS"};

// The innings whose batting a row's bowling and fielding happened in: 1 with
// 2, 3 with 4.
double pairedInnings(double innings) {
  const int number = static_cast<int>(innings);
  return number % 2 == 1 ? number + 1 : number - 1;
}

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
  // `keptRow`, when given, holds the numbers of the bowler's row as read
  // (a copy of it read, or INDIV's record); the match's rows given, INDIV
  // itself is not read.
  void count(dbf::WorkArea& indiv, const Fields& totals, const Fields* keptRow = nullptr) {
    TLR_OP("WHICHBATTER");
    if (!given_ || keptRow == nullptr) {
      if (keptRow != nullptr) keptRow->place();
      if (indiv.eof()) return;
    }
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
  // The bowlers' texts are those of the rows, which stay as given until
  // then.
  void take(std::span<const MatchRow> rows) {
    given_ = true;
    victims_.clear();
    for (const MatchRow& row : rows) {
      if (row.club || row.code <= 0) continue;
      victims_.push_back({row.innings, row.bowler(), row.batOrder});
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
    std::string_view bowler;  // trimmed, in the rows given or the bowlers read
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
    readBowlers_.clear();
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
      victims_.push_back({num(row, "INNINGS"), {}, num(row, "BATORDER")});
      readBowlers_.push_back(trimmed(textOf(row, "BOWLER")));
    }
    // Each victim's bowler is the text read for it, once no more are read.
    for (std::size_t i = 0; i < victims_.size(); ++i) victims_[i].bowler = readBowlers_[i];
  }

  std::optional<Fields> indiv_;
  std::string key_;
  bool read_ = false;
  bool given_ = false;
  std::vector<Victim> victims_;
  std::vector<std::string> readBowlers_;  // the bowlers of the rows read
};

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

  // The row is the selected area's, or `read` (with `place`) when given.
  void cumulate(int sign, Date matchDate, std::uint32_t fixtureRecord, double startTime,
                const MatchRow* read = nullptr, const std::function<void()>* place = nullptr);

  void matchRows(std::span<const MatchRow> rows) {
    victims_.take(rows);
    recordedOf_ = 0;
  }

  void addInto(HeldRow& totals, HeldRow* matchResults, Date matchDate, std::uint32_t fixtureRecord,
               double startTime, const MatchRow* read = nullptr,
               const std::function<void()>* place = nullptr) {
    if (!totals_ || (read != nullptr && indiv_ == nullptr)) return;
    // Let go of the rows however the addition ends.
    struct Holding {
      std::optional<Fields>& fields;
      ~Holding() {
        if (fields) fields->hold(nullptr);
      }
    } holdingTotals{totals_}, holdingResults{teamResults_};
    totals_->hold(&totals);
    if (teamResults_) teamResults_->hold(matchResults);
    cumulate(+1, matchDate, fixtureRecord, startTime, read, place);
  }

 private:
  // The selected area's fields, found again when another area is selected.
  const Fields& rowFields(dbf::WorkArea& row) {
    if (!row_ || !row_->isOf(row)) {
      row_.emplace(row);
      row_->keepNumbers();
    }
    row_->readCurrent();
    row_->nextRow();
    return *row_;
  }
  // INDIV's fields, read from a copy of one of its rows; the numbers the
  // walk's reader took from the copy are not read again.
  const Fields& readRowFields(const MatchRow& read, const std::function<void()>& place) {
    const Fields& row = rowFields(*indiv_);
    row_->readFrom(read.bytes, place);
    row.keepNumber("CODE", read.code);
    row.keepNumber("INNINGS", read.innings);
    row.keepNumber("SCORE", read.score);
    return row;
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
                                  double startTime, const MatchRow* read,
                                  const std::function<void()>* place) {
  if (sign != 1 && sign != -1) {
    storeUi().errorBeep();
    storeUi().alertBox("CODING ERROR:  Signed Variable nSign incorrectly set in Cumulate()");
    return;
  }
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* source = read != nullptr ? indiv_ : tables.selected();
  if (source == nullptr || !totals_) return;
  const Fields& row = read != nullptr ? readRowFields(*read, *place) : rowFields(*source);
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
        if (indiv_ != nullptr) victims_.count(*indiv_, totals, row.isOf(*indiv_) ? &row : nullptr);
      }
    }
    const double taken = num(totals, "BOWLWKTS");
    const double conceded = num(totals, "BOWLRUNS");
    put(totals, "BOWLAVE", taken == 0 ? kNoWicket : roundedHalfAway(conceded / taken, 2));
    const double oversBowled =
        static_cast<double>(oversToBalls(num(totals, "OVERS"), perOver)) / perOver;
    put(totals, "RUNSOVER", roundedHalfAway(ratio(conceded, oversBowled), 2));
    put(totals, "STRIKERATE", roundedHalfAway(ratio(num(totals, "BALLS"), taken), 1));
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

void Accumulation::addRead(const MatchRow& row, const std::function<void()>& place, HeldRow& totals,
                           HeldRow* matchResults, Date matchDate, std::uint32_t fixtureRecord,
                           double startTime) {
  TLR_OP("CUMULATE");
  impl_->addInto(totals, matchResults, matchDate, fixtureRecord, startTime, &row, &place);
}

void cumulate(int sign, std::string_view target, Date matchDate, std::uint32_t fixtureRecord,
              double startTime) {
  TLR_OP("CUMULATE");
  Accumulation::Impl(target, false).cumulate(sign, matchDate, fixtureRecord, startTime);
}

void whichBatter(std::string_view target) {
  dbf::WorkArea* indiv = workspace().find("INDIV");
  dbf::WorkArea* totals = totalsArea(target);
  if (indiv == nullptr || totals == nullptr) return;
  MatchVictims().count(*indiv, Fields(*totals));
}

}  // namespace tlr::store
