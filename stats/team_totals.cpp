/*
 * Adds innings rows one by one into a season's totals, picking the club's or the opposition's
 * fields by putting a one-letter prefix before a shared counter name. Both functions write to the
 * row TEAMRECS stands on, so that row, and the INDIV row to be counted, must be in place before
 * the call. The turnout is not stored between calls: it is passed in and handed back, and the band
 * counter takes the finished figure.
 */
#include "stats/team_totals.h"

#include <string>

#include "data/overs.h"
#include "entry/dismissals.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "stats/record_steps.h"
#include "stats/table_fields.h"
#include "store/dismissal_code.h"

namespace tlr::stats {
namespace {

// The counter of a completed innings by how it ended, less the side's
// prefix.
const char* dismissalCounter(int dismissal) {
  switch (dismissal) {
    case entry::kCaught:
      return "CAUGHT";
    case entry::kBowled:
      return "BOWLED";
    case entry::kLbw:
      return "LBW";
    case entry::kStumped:
      return "STUMPED";
    case entry::kRunOut:
      return "RUNOUT";
    case entry::kHitWicket:
      return "HITWKT";
    default:
      return "OTHEROUT";
  }
}

// The extras field of an extras row's code, less the side's prefix.
const char* extrasCounter(double code) {
  switch (static_cast<int>(code)) {
    case -1:
      return "BYES";
    case -2:
      return "LEGBYES";
    case -3:
      return "WIDES";
    case -4:
      return "NOBALLS";
    case -7:
      return "PENRUNS";
    default:
      return nullptr;
  }
}

}  // namespace

int teamRecs(int turnout) {
  TLR_OP("TEAMRECS");
  dbf::WorkArea& indiv = *workspace().find("INDIV");
  dbf::WorkArea& totals = *workspace().find("TEAMRECS");
  const bool club = indiv.get("CLUBPLAYER").asLogical();
  const std::string side = club ? "C" : "O";
  const double code = num(indiv, "CODE");
  const double score = num(indiv, "SCORE");

  add(totals, side + "TOTRUNS", score);
  // A code that is neither a player's nor one of the extras listed above, such as -5 or 0, counts
  // in TOTRUNS only.
  if (code > 0) {
    if (club) {
      partnerships();
      ++turnout;
    }
    add(totals, side + "BATRUNS", score);
    // The digit after the point counts balls, so overs cannot simply be added: with six-ball
    // overs, 3.4 and 2.3 make 6.1.
    put(totals, side + "OVERS",
        combineTwoOvers(num(totals, side + "OVERS"), num(indiv, "OVERS"), ballsPerOver()));
    const int dismissal = store::storedDismissalCode(indiv.get("HOWOUT").asText());
    if (dismissal == entry::kDidNotBat || dismissal == entry::kAbsent) {
      add(totals, side + "DIDNOTBAT", 1);
    } else if (dismissal == 0) {
      storeUi().errorBeep();
      storeUi().alertBox("DATA ERROR:  Howout not identified!", {"Panic"}, kit::kErrorColour);
    } else if (dismissal == entry::kNotOut || dismissal == entry::kRetiredNotOut) {
      add(totals, side + "NOTOUT", 1);
    } else {
      add(totals, side + "TOTWKTS", 1);
      add(totals, side + dismissalCounter(dismissal), 1);
      // Reached only for a completed innings, so a batter left not out on 0 is no duck.
      if (score == 0) add(totals, side + "DUCKS", 1);
    }
  } else if (const char* extras = extrasCounter(code)) {
    add(totals, side + extras, score);
  }
  return turnout;
}

void teamTurnout(int turnout, int innings) {
  if (turnout <= 0 || innings >= 3) return;
  dbf::WorkArea& totals = *workspace().find("TEAMRECS");
  // The ends are clamped because only PLAY6 to PLAY15 exist: 4 counts in PLAY6, 11 in PLAY11 and
  // 17 in PLAY15.
  const int band = turnout <= 6 ? 6 : turnout >= 15 ? 15 : turnout;
  add(totals, "PLAY" + std::to_string(band), 1);
}

}  // namespace tlr::stats
