/*
 * Builds the "ALL SEASONS" row of TEAMRECS from the season rows, in two steps. fillTotals()
 * appends the row with the summed counts, overs, team scores and ages, or just goes to it when it
 * exists. setCriteriaTotals() then fills in the individual and bowling records and does nothing
 * without that row. The seasons and the total share one work area with one current row, so both
 * gather everything in memory first and move to the total row only to write.
 */
#include "stats/all_seasons.h"

#include <set>
#include <string>
#include <vector>

#include "data/overs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"
#include "stats/partnerships.h"
#include "stats/record_table.h"
#include "stats/record_texts.h"
#include "stats/team_records.h"

namespace tlr::stats {
namespace {

using xbase::Value;

// Field numbers (from 1) of the counts that are summed: the results grid
// and the club's and opposition's counts (the overs between them are in
// overs notation), and the turnout bands.
constexpr int kClubOversField = 45;
constexpr int kOppositionOversField = 65;
struct FieldRange {
  int first;
  int last;
};
constexpr FieldRange kSummedFields[] = {{2, 44}, {46, 64}, {66, 75}};

double figure(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

bool isAllSeasons(const dbf::WorkArea& teamRecs) {
  return kit::trimmed(teamRecs.get("SEASON").asText()) == kAllSeasons;
}

// The season rows in season order and the "ALL SEASONS" row (0 when
// there is none).
struct Rows {
  std::vector<std::uint32_t> seasons;
  std::uint32_t allSeasons = 0;
};

// Follows the work area's current order, which therefore decides which season comes first and last
// in the list. It leaves the area past its last row, so callers must go to a row before reading.
// Record numbers start at 1, which frees 0 to mean that no total row was found.
Rows rowsOf(dbf::WorkArea& teamRecs) {
  Rows rows;
  for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
    if (isAllSeasons(teamRecs)) {
      rows.allSeasons = teamRecs.recordNumber();
    } else {
      rows.seasons.push_back(teamRecs.recordNumber());
    }
  }
  return rows;
}

// A team score record: runs, wickets, its text and the flag of the
// lowest scores.
struct Score {
  std::string_view runs;
  std::string_view wickets;
  std::string_view text;
  std::string_view wonFlag;  // empty for the highest scores
  bool highest;
  double startRuns;
  double startWickets;
};
// The start values lose to real scores: 0 for the highest, 999 runs and 99 wickets for the lowest.
// Only the lowest scores carry a flag field.
constexpr Score kScores[] = {
    {"BESTBATR", "BESTBATW", "BESTBAT", "", true, 0, 0},
    {"BADFIELDR", "BADFIELDW", "BADFIELD", "", true, 0, 0},
    {"BADBATR", "BADBATW", "BADBAT", "CLUBWIN", false, 999, 99},
    {"BESTFIELDR", "BESTFIELDW", "BESTFIELD", "OPPSWIN", false, 999, 99},
};

struct HeldScore {
  double runs;
  double wickets;
  std::string text;
  bool won = false;
};

// An age record: the lowest or highest age with its text.
struct Age {
  std::string_view days;
  std::string_view text;
  bool lowest;
  double start;
};
// Start values must match those of the season rows: a season without ages then never beats the
// held age, and the total row keeps the same sign for "nobody counted".
constexpr Age kAges[] = {
    {"YOUNGEST", "YOUNGESTDA", true, 99999},
    {"OLDEST", "OLDESTDATA", false, 0},
    {"TEAMYOUNGE", "TEAMYOUNGD", true, 99999},
    {"TEAMOLDEST", "TEAMOLDDAT", false, 0},
};

struct Totals {
  std::vector<double> sums;  // by field number
  double clubOvers = 0;
  double oppositionOvers = 0;
  double combinedAge = 0;
  double players = 0;
  std::vector<HeldScore> scores;
  std::vector<std::pair<double, std::string>> ages;
  bool ageMissing = false;
  std::string missingNames;
  std::set<std::string> listedNames;
};

void addSeason(Totals& totals, const dbf::WorkArea& season) {
  for (const FieldRange& range : kSummedFields) {
    for (int field = range.first; field <= range.last; ++field) {
      // Field numbers count from 1 but fieldValue() from 0. The sums are indexed by field number,
      // so element 0 stays unused.
      totals.sums[static_cast<std::size_t>(field)] += season.fieldValue(field - 1).asNumber();
    }
  }
  const int balls = ballsPerOver();
  // Overs cannot be added as plain numbers: with six balls to the over, 10.4 and 5.3 make 16.1,
  // not 15.7.
  totals.clubOvers = combineTwoOvers(totals.clubOvers, figure(season, "COVERS"), balls);
  totals.oppositionOvers = combineTwoOvers(totals.oppositionOvers, figure(season, "OOVERS"), balls);
  totals.combinedAge += figure(season, "COMBAGE");
  totals.players += figure(season, "PLAYERS");

  for (std::size_t i = 0; i < std::size(kScores); ++i) {
    const Score& score = kScores[i];
    HeldScore& held = totals.scores[i];
    const double runs = figure(season, score.runs);
    const double wickets = figure(season, score.wickets);
    // Equal runs are decided by wickets. For a highest score fewer are better, so 250 for 4 beats
    // 250 for 6; for a lowest score more are, so 80 for 10 beats 80 for 7. When both are equal the
    // earlier season stays.
    const bool better = score.highest
                            ? runs > held.runs || (runs == held.runs && wickets < held.wickets)
                            : runs < held.runs || (runs == held.runs && wickets > held.wickets);
    if (!better) continue;
    // Runs, wickets, text and flag are replaced together, so they always describe the same match
    // score.
    held = {runs, wickets, season.get(score.text).asText(),
            !score.wonFlag.empty() && season.get(score.wonFlag).asLogical()};
  }

  for (std::size_t i = 0; i < std::size(kAges); ++i) {
    // A text is also taken while none is held. If the first season has 99999 and a notice, the
    // notice is kept with the start value; a later season with 7,000 days then replaces both.
    auto& [days, text] = totals.ages[i];
    const double age = figure(season, kAges[i].days);
    const bool better = kAges[i].lowest ? age < days : age > days;
    // A season without the ages still tells why.
    if (better || kit::trimmed(text).empty()) {
      if (better) days = age;
      text = season.get(kAges[i].text).asText();
    }
  }

  if (season.get("AGEMISSING").asLogical()) totals.ageMissing = true;
  for (const std::string& line : memoLines(season.get("AGEMISSNAM").asText())) {
    const std::string name = kit::trimmed(line);
    // The set spans all seasons, so a player missing a date in several of them is listed once.
    if (totals.listedNames.insert(name).second) totals.missingNames += name + std::string(kCrLf);
  }
}

// Writes to whatever row is current, so the new total row must be selected before the call.
void writeTotals(dbf::WorkArea& row, const Totals& totals) {
  for (const FieldRange& range : kSummedFields) {
    for (int field = range.first; field <= range.last; ++field) {
      row.set(field - 1, Value::number(totals.sums[static_cast<std::size_t>(field)]));
    }
  }
  row.set(kClubOversField - 1, Value::number(totals.clubOvers));
  row.set(kOppositionOversField - 1, Value::number(totals.oppositionOvers));
  row.set("COMBAGE", Value::number(totals.combinedAge));
  row.set("PLAYERS", Value::number(totals.players));
  for (std::size_t i = 0; i < std::size(kScores); ++i) {
    const Score& score = kScores[i];
    const HeldScore& held = totals.scores[i];
    row.set(score.runs, Value::number(held.runs));
    row.set(score.wickets, Value::number(held.wickets));
    row.set(score.text, Value::text(held.text));
    if (!score.wonFlag.empty()) row.set(score.wonFlag, Value::logical(held.won));
  }
  for (std::size_t i = 0; i < std::size(kAges); ++i) {
    row.set(kAges[i].days, Value::number(totals.ages[i].first));
    row.set(kAges[i].text, Value::text(totals.ages[i].second));
  }
  row.set("AGEMISSING", Value::logical(totals.ageMissing));
  row.set("AGEMISSNAM", Value::text(totals.missingNames));
  // Worked out from the sums, not from the seasons' averages: 30 players averaging 9,000 days and
  // 10 averaging 11,000 give 380,000 / 40 = 9,500, where the mean of the two averages would be
  // 10,000.
  const double average = totals.players == 0 ? 0 : totals.combinedAge / totals.players;
  row.set("TEAMAGEDAT", Value::text(ageDetail(average, false, {}, true)));
}

}  // namespace

void fillTotals() {
  TLR_OP("FILLTOTALS");
  dbf::WorkArea& teamRecs = *workspace().find("TEAMRECS");
  const Rows rows = rowsOf(teamRecs);
  // An existing total row is not recalculated, only made current. To get new totals after the
  // seasons change, the row has to be gone before this call.
  if (rows.allSeasons != 0) {
    teamRecs.goTo(rows.allSeasons);
    return;
  }

  Totals totals;
  // One more than the number of fields, so that the field number itself can be the index.
  totals.sums.assign(teamRecs.table().fields().size() + 1, 0);
  for (const Score& score : kScores)
    totals.scores.push_back({score.startRuns, score.startWickets, {}});
  for (const Age& age : kAges) totals.ages.emplace_back(age.start, std::string());
  for (const std::uint32_t season : rows.seasons) {
    teamRecs.goTo(season);
    addSeason(totals, teamRecs);
  }
  Value oldest, oldestText, newest, newestText;
  if (!rows.seasons.empty()) {
    // The oldest fixture comes from the first season and the newest from the last, without
    // comparing dates, so this relies on the order rowsOf() found. They are read before the new
    // row is appended, as that moves the area off the season.
    teamRecs.goTo(rows.seasons.front());
    oldest = teamRecs.get("OLDESTFIX");
    oldestText = teamRecs.get("OLDESTDET");
    teamRecs.goTo(rows.seasons.back());
    newest = teamRecs.get("NEWESTFIX");
    newestText = teamRecs.get("NEWESTDET");
  }

  // The blank row becomes the current one, and all the writes that follow go to it.
  teamRecs.appendBlank();
  teamRecs.set("SEASON", Value::text(std::string(kAllSeasons)));
  writeTotals(teamRecs, totals);
  teamRecs.set("OLDESTFIX", oldest);
  teamRecs.set("OLDESTDET", oldestText);
  teamRecs.set("NEWESTFIX", newest);
  teamRecs.set("NEWESTDET", newestText);
  teamRecs.commit();
  carryPartnerships();
  teamRecs.commit();
}

void setCriteriaTotals() {
  TLR_OP("SETCRITERIATOTALS");
  dbf::WorkArea& teamRecs = *workspace().find("TEAMRECS");
  const Rows rows = rowsOf(teamRecs);
  if (rows.allSeasons == 0) return;

  std::vector<double> values;
  // Runs parallel to kIndividualRecords, as values does: element i of each belongs to record i.
  std::vector<std::string> holders(kIndividualRecords.size());
  for (const IndividualRecord& record : kIndividualRecords) values.push_back(record.start);
  double bestWickets = 0;
  double bestRuns = kBestBowlingStartRuns;
  std::string bestFigures;
  std::string bestHolders;

  for (const std::uint32_t season : rows.seasons) {
    teamRecs.goTo(season);
    for (std::size_t i = 0; i < kIndividualRecords.size(); ++i) {
      const IndividualRecord& record = kIndividualRecords[i];
      const double value = figure(teamRecs, record.field);
      // The best score's lines carry their date instead.
      const std::string lines =
          lineMemo(teamRecs.get(record.holders).asText(), record.field != "BATBEST");
      // A better value replaces the holders, an equal one adds to them. If a top score of 120 is
      // reached in two seasons, both seasons' lines are listed; a later 130 drops them and starts
      // afresh.
      if (beats(record.best, value, values[i])) {
        values[i] = value;
        holders[i] = lines;
      } else if (value == values[i]) {
        holders[i] += lines;
      }
    }
    const double wickets = figure(teamRecs, "BOWLBESTW");
    const double runs = figure(teamRecs, "BOWLBESTR");
    const std::string lines = lineMemo(teamRecs.get("BOWLBESTDE").asText(), true);
    // More wickets win, then fewer runs: 7 for 20 beats 6 for 10, and 7 for 18 beats 7 for 20.
    if (wickets > bestWickets || (wickets == bestWickets && runs < bestRuns)) {
      bestWickets = wickets;
      bestRuns = runs;
      bestFigures = teamRecs.get("BOWLBESTD1").asText();
      bestHolders = lines;
    } else if (wickets == bestWickets && runs == bestRuns && wickets > 0) {
      // Equal figures share the record, but only with at least one wicket taken. The figures text
      // stays that of the first season to reach them.
      bestHolders += lines;
    }
  }

  // The loop left the area on the last season; without this move the totals would overwrite that
  // season's own records.
  teamRecs.goTo(rows.allSeasons);
  for (std::size_t i = 0; i < kIndividualRecords.size(); ++i) {
    teamRecs.set(kIndividualRecords[i].field, Value::number(values[i]));
    teamRecs.set(kIndividualRecords[i].holders, Value::text(holders[i]));
  }
  teamRecs.set("BOWLBESTW", Value::number(bestWickets));
  teamRecs.set("BOWLBESTR", Value::number(bestRuns));
  teamRecs.set("BOWLBESTD1", Value::text(bestFigures));
  teamRecs.set("BOWLBESTDE", Value::text(bestHolders));
  teamRecs.commit();
}

}  // namespace tlr::stats
