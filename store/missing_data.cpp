// CHECKMISSING and SHOULDBEWIDES: what one source of a match's rows lacks.
// A source is a club team sheet at the save ("club1", "club2") or, when the
// stored matches are validated, an innings number ("1" to "4") naming the
// stored rows of the current FIXTURES record.
#include <cctype>
#include <string>
#include <vector>

#include "entry/work_tables.h"
#include "kit/network.h"
#include "platform/xbase/value.h"
#include "store/completeness.h"
#include "store/stored_match.h"

namespace tlr::store {
namespace {

using xbase::Value;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool filled(const dbf::WorkArea& area, std::string_view field) {
  return !trimmed(area.get(field).asText()).empty();
}

double number(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

// What a source names: a club sheet's alias, or a range of innings.
struct Source {
  std::string sheet;  // "CLUB1" or "CLUB2"; empty for innings
  int firstInnings = 0;
  int lastInnings = 0;
  bool secondPair = false;
};

Source parseSource(std::string_view text) {
  Source source;
  std::string name;
  for (char c : trimmed(text))
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "CLUB1" || name == "CLUB2") {
    source.sheet = name;
    source.secondPair = name == "CLUB2";
  } else if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') {
    // The first pair is always read whole; in the second, innings 3 up to
    // the one named.
    const int innings = name[0] - '0';
    source.firstInnings = innings <= 2 ? 1 : 3;
    source.lastInnings = innings <= 2 ? 2 : innings;
    source.secondPair = innings >= 3;
  }
  return source;
}

// The stored rows of the current FIXTURES record's match within the
// source's innings, each shown to `visit`, which tells whether it took the
// row. FIXTURES is kept where it was; INDIV is left on the first row taken.
template <typename Visit>
void visitStoredRows(const Source& source, Visit visit) {
  dbf::WorkArea* indiv = workspace().find("INDIV");
  dbf::WorkArea* fixtures = workspace().find("FIXTURES");
  if (indiv == nullptr || fixtures == nullptr) return;
  kit::OrderAndRecordKept keepFixtures(*fixtures);
  const int order = indiv->order();
  const std::vector<std::uint32_t> records = storedMatchRows(matchKey(*fixtures));
  std::uint32_t firstRead = 0;
  for (std::uint32_t record : records) {
    indiv->goTo(record);
    const int innings = static_cast<int>(number(*indiv, "INNINGS"));
    if (innings < source.firstInnings || innings > source.lastInnings) continue;
    if (!visit(*indiv)) continue;
    if (firstRead == 0) firstRead = record;
  }
  indiv->setOrder(order);
  if (firstRead != 0) indiv->goTo(firstRead);
}

// Every row of a work table, its order and record kept.
template <typename Visit>
void visitSheetRows(std::string_view alias, Visit visit) {
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return;
  kit::OrderAndRecordKept keep(*sheet);
  sheet->setOrder(0);
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) visit(*sheet);
}

// What the rows of a source show.
struct Tally {
  double ballsFaced = 0;
  double dotsFaced = 0;
  double dotsBowled = 0;
  bool captain = false;
  bool keeper = false;
  bool boundaries = false;
  bool wides = false;
  bool fallOfWickets = false;
  bool catcherUnsure = false;

  void add(const dbf::WorkArea& row) {
    if (!row.get("CLUBPLAYER").asLogical()) {
      if (trimmed(row.get("FIELDER").asText()) == "-6") catcherUnsure = true;
      return;
    }
    ballsFaced += number(row, "BALLSFACED");
    dotsFaced += number(row, "DOTBALLSFA");
    dotsBowled += number(row, "DOTBALLSBO");
    captain = captain || filled(row, "CAPTAIN");
    keeper = keeper || filled(row, "WKEEPER");
    boundaries = boundaries || number(row, "FOURS") + number(row, "SIXES") > 0;
    wides = wides || number(row, "WIDES") + number(row, "NOBALLS") > 0;
    fallOfWickets = fallOfWickets || filled(row, "PARTNERA");
  }
};

// What a row adds to the wides and no-balls: the runs of the "Wides" and
// "No Balls" extras rows.
double widesAndNoBalls(const dbf::WorkArea& row) {
  const int code = static_cast<int>(number(row, "CODE"));
  return code == -3 || code == -4 ? number(row, "SCORE") : 0;
}

}  // namespace

bool shouldBeWides(std::string_view sourceText) {
  const Source source = parseSource(sourceText);
  double extras = 0;
  if (!source.sheet.empty()) {
    visitSheetRows(entry::otherSideSheet(source.sheet),
                   [&](const dbf::WorkArea& row) { extras += widesAndNoBalls(row); });
  } else if (source.firstInnings > 0) {
    // The opponents' extras rows of those innings: the extras the club's
    // bowlers gave away.
    visitStoredRows(source, [&](const dbf::WorkArea& row) {
      if (number(row, "CODE") >= 0 || row.get("CLUBPLAYER").asLogical()) return false;
      extras += widesAndNoBalls(row);
      return true;
    });
  }
  return extras == 0;
}

std::string checkMissing(std::string_view sourceText, bool fieldingChecks, bool battingChecks) {
  const Source source = parseSource(sourceText);
  Tally tally;
  dbf::WorkArea* record = nullptr;
  if (!source.sheet.empty()) {
    record = workspace().find(entry::kMatchAlias);
    visitSheetRows(source.sheet, [&](const dbf::WorkArea& row) { tally.add(row); });
    // The catchers are named on the opponents' batting rows of the pair.
    visitSheetRows(entry::otherSideSheet(source.sheet), [&](const dbf::WorkArea& row) {
      if (!row.get("CLUBPLAYER").asLogical()) tally.add(row);
    });
  } else if (source.firstInnings > 0) {
    record = workspace().find("FIXTURES");
    visitStoredRows(source, [&](const dbf::WorkArea& row) {
      if (number(row, "CODE") <= 0) return false;
      tally.add(row);
      return true;
    });
  }

  bool wides = tally.wides;
  if (fieldingChecks && !wides) wides = shouldBeWides(sourceText);
  const bool ballsFaced = tally.ballsFaced > 0;
  const bool dotsFaced = tally.dotsFaced > 0;
  const bool dotsBowled = tally.dotsBowled > 0;

  std::string text;
  if (fieldingChecks && tally.catcherUnsure) text += "Some catchers names are missing;";
  if (!tally.captain) text += "No Captain recorded;";
  if (fieldingChecks && !tally.keeper) text += "No Wicket Keeper recorded;";
  if (battingChecks && !tally.boundaries) text += "No 4s / 6s recorded;";
  if (fieldingChecks && !wides) text += "No Wides / No-balls recorded;";
  if (battingChecks && !tally.fallOfWickets) text += "No Fall of Wickets recorded;";
  if (battingChecks && !ballsFaced) text += "Missing Balls-Faced by Batters;";
  if (battingChecks && !dotsFaced) text += "Missing Dot-Balls Faced by Batters;";
  if (fieldingChecks && !dotsBowled) text += "Missing Dot-Balls Bowled;";

  if (record == nullptr) return text;
  // The second pair's check decides the flags it looked at. A club that
  // only fielded (or only batted) in that pair showed nothing of its
  // batting (or bowling) there, so the first pair's flags stand for what it
  // did not check. A super over records no balls faced or dots, so it
  // decides nothing.
  const bool decides = !(source.secondPair && record->get("SUPEROVER").asLogical());
  if (decides && (battingChecks || !source.secondPair)) {
    record->set("BATBALLS", Value::logical(ballsFaced));
    record->set("BATDOTS", Value::logical(dotsFaced));
  }
  if (decides && (fieldingChecks || !source.secondPair)) {
    record->set("BOWLDOTS", Value::logical(dotsBowled));
  }
  // Nobody batted second: the club is not short of the figures of the
  // innings it never played.
  if (number(*record, "TOTAL2ND") + number(*record, "OVERS2ND") == 0) {
    if (record->get("BATFIRST").asLogical()) {
      record->set("BOWLDOTS", Value::logical(true));
    } else {
      record->set("BATBALLS", Value::logical(true));
      record->set("BATDOTS", Value::logical(true));
    }
  }
  // The match's work table is written for the save that copies it, not
  // synced; a stored fixture reaches the disk.
  if (source.sheet.empty())
    record->commit();
  else
    record->table().flush();
  return text;
}

}  // namespace tlr::store
