// The record narratives of the accumulation routine: the best score, the
// best bowling, the debut and the last match a player-totals row keeps, with
// their texts, set as a row goes in and rebuilt from the other stored
// matches after a row comes out (SETRECORDNARATIVES). Not the figures
// (accumulate.cpp) nor the duck records (accumulate_ducks.cpp).
//
// Walks of INDIV here pause its relations and put INDIV back on its row
// before the relations return.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "entry/dismissals.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "registers/player_codes.h"
#include "store/accumulate.h"
#include "store/accumulate_internal.h"
#include "store/dismissal_code.h"
#include "store/performance_texts.h"

namespace tlr::store {

using namespace accumulate_internal;

namespace {

constexpr double kNoBirthDate = 99999;  // DEBUTAGE without a date of birth
constexpr std::string_view kFirstInningsOnly = "  (1st Innings data only)";

// The text of the match key that leads INDIV's and FIXTURES' first index.
std::string matchKeyText(Date date, double teamType, double startTime) {
  return date.dtos() + xbase::str(teamType, 3) + xbase::str(startTime, 5, 2);
}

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
    // The texts read the row's record and its player's register row.
    row.place();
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
    row.place();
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
      row.place();
      putText(totals, "DEBUTDATA", textDebutData(dismissal, mode));
    }
  }
}

void resetNarratives(dbf::WorkArea& totals) {
  putDate(totals, "LASTPLAYED", Date());
  putDate(totals, "DEBUT", Date());
  putText(totals, "DEBUTDATA", registers::kNotYetPlayed);
  put(totals, "BESTSCORE", 0);
  totals.set("BESTNO", Value::logical(false));
  putDate(totals, "BESTBATDT", Date());
  putText(totals, "BSDETAILS", registers::kNotBatted);
  put(totals, "BESTBWKTS", 0);
  put(totals, "BESTBRUNS", 0);
  putDate(totals, "BESTBOWLDT", Date());
  putText(totals, "BESTBOWL", registers::kNotBowled);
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
    putText(totals, "BSDETAILS", registers::kNotBatted);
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
    putText(totals, "BESTBOWL", registers::kNotBowled);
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

}  // namespace

namespace accumulate_internal {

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

}  // namespace accumulate_internal

void setRecordNaratives(int sign, std::string_view target, int dismissalCode, Date matchDate,
                        double startTime) {
  dbf::WorkArea* row = workspace().selected();
  dbf::WorkArea* totals = totalsArea(target);
  if (row == nullptr || totals == nullptr) return;
  recordNarratives(sign, Fields(*row), Fields(*totals), isAveTarget(target), dismissalCode,
                   matchDate, startTime);
}

}  // namespace tlr::store
