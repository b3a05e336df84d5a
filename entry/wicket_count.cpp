/*
 * Credits each wicket on a batting sheet to a row of the opposing bowling sheet and totals the
 * runs on both. The batting pass builds a tally by bowler key and the bowling pass looks its rows
 * up in it, so the two passes must run in that order. The resulting pair of totals can then be
 * worded as a message saying which card is out and by how much.
 */
#include "entry/wicket_count.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "entry/dismissals.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/dbf/workarea.h"

namespace tlr::entry {

namespace {

// Rounding to a whole number first gives "12" rather than "12.000000", the form in which an
// opposition batting sheet holds a bowler's code.
std::string codeText(double code) {
  return std::to_string(std::llround(code));
}

// A dismissal typed without a bowler that still took a wicket; an empty
// dismissal reads as "Not Out", an unknown text (left by the import) as a
// wicket, as the innings' wicket count has it.
bool unattributedWicket(std::string_view howOut) {
  if (howOut.empty()) return false;
  switch (dismissalCode(howOut)) {
    case kNotOut:
    case kRetiredNotOut:
    case kAbsent:
    case kDidNotBat:
      return false;
    default:
      return true;
  }
}

}  // namespace

long long RunsPair::difference() const {
  return std::llround(batting - bowling);
}

// With no MATCH table open the answer is false, so the bowlers' extras stay out.
bool bowlerExtrasCharged(dbf::Workspace& tables) {
  dbf::WorkArea* match = tables.find(kMatchAlias);
  return match != nullptr && match->get("MATCHDATE").asDate().year() >= kBowlerExtrasFromYear;
}

RunsPair wicketCount(std::string_view battingAlias) {
  TLR_OP("WICKETCOUNT");
  RunsPair runs;
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* batting = tables.find(battingAlias);
  // The pair is kept: CLUB2 is matched with OPPS2, never with OPPS1.
  dbf::WorkArea* bowling = tables.find(otherSideSheet(battingAlias));
  if (batting == nullptr || bowling == nullptr) return runs;
  dbf::WorkArea* selected = tables.selected();

  // The keys are how each side refers to the other's players: a club
  // batting sheet names the opposition bowler, an opposition batting sheet
  // holds the club bowler's code as text.
  const bool clubBowling = isClubSheet(bowling->alias());
  const std::string byesKey = clubBowling ? "-1" : "Byes";
  const std::string legByesKey = clubBowling ? "-2" : "Leg Byes";
  std::map<std::string, int> tally{{byesKey, 0}, {legByesKey, 0}};
  const bool extrasCharged = bowlerExtrasCharged(tables);

  {
    const kit::OrderAndRecordKept place(*batting);
    batting->setOrder(kOrderCard);
    for (batting->goTop(); !batting->eof(); batting->skip(1)) {
      const std::string howOut = kit::trimmed(batting->get("HOWOUT").asText());
      const std::string bowler = kit::trimmed(batting->get("BOWLER").asText());
      // The order of these tests matters: a named bowler gets the wicket whatever the dismissal,
      // and a run out must be caught before unattributedWicket, which is also true for it.
      if (!bowler.empty()) {
        ++tally[bowler];
      } else if (dismissalCode(howOut) == kRunOut) {
        ++tally[byesKey];
      } else if (unattributedWicket(howOut)) {
        ++tally[legByesKey];
      }
      const double code = batting->get("CODE").asNumber();
      const bool bowlerExtra = code == kExtrasRows[3].code || code == kExtrasRows[4].code;
      // Player rows have codes above zero; of the others only these two extras rows can count.
      if (code > 0 || (extrasCharged && bowlerExtra)) {
        runs.batting += batting->get("SCORE").asNumber();
      }
    }
  }

  {
    const kit::OrderAndRecordKept place(*bowling);
    bowling->setOrder(kOrderCard);
    for (bowling->goTop(); !bowling->eof(); bowling->skip(1)) {
      const std::string key = clubBowling ? codeText(bowling->get("CODE").asNumber())
                                          : kit::trimmed(bowling->get("NAME").asText());
      const auto found = tally.find(key);
      // Rows without a tally get 0, which clears an earlier count, so the operation can be
      // repeated after the card changes.
      const int wickets = found == tally.end() ? 0 : found->second;
      bowling->set("WICKETS", xbase::Value::number(wickets, 2));
      runs.bowling += bowling->get("RUNS").asNumber();
    }
    bowling->commit();
  }
  tables.select(selected);
  return runs;
}

std::string runsVariance(const RunsPair& runs) {
  const long long difference = runs.difference();
  std::string text = "RUNS VARIANCE: ";
  if (difference == 0) return text + "Batting runs and Bowling runs are balanced";
  // The sign only picks the wording: batting 187 and bowling 180 give 7, "Need to reduce Batting
  // or increase Bowling by 7".
  const long long n = std::llabs(difference);
  text += difference < 0 ? "Need to increase Batting or reduce Bowling by "
                         : "Need to reduce Batting or increase Bowling by ";
  return text + std::to_string(n) + " run" + kit::plural(static_cast<double>(n));
}

}  // namespace tlr::entry
