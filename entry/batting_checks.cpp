/*
 * Judges batting figures, first one cell at a time and then over the whole card, and puts its
 * objections to the user in an alert box. The cell checks compare a typed figure with what the
 * current row already holds and return true when it may stand. The whole-card check walks the rows
 * once, adding up figures and filling in blank dismissals, then asks about what is absent. It
 * takes the not-out positions from the innings status and not from the sheet, so the status must
 * be up to date before it runs.
 */
#include "entry/batting_checks.h"

#include <vector>

#include "entry/dismissals.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"

namespace tlr::entry {

namespace {

// Every message of these checks follows the error tone.
int tell(std::string_view message, const std::vector<std::string>& options = {}) {
  kit::errorBeep();
  return kit::alertBox(message, options);
}

bool refuse(std::string_view message) {
  tell(message, {"Re-enter"});
  return false;
}

constexpr std::string_view kNoNotOut =
    "ERROR:  At least one Batter must be recorded as \"Not Out\"!";

// Without an open CONTROL table the answer is false, and the wording falls back to "Extras".
bool australianStyle() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && control->get("AUSSCORE").asLogical();
}

}  // namespace

std::string counted(int n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

bool scoreEntry(BattingSheet& card, double runs) {
  TLR_OP("SCOREENTRY");
  if (runs == 0) return true;
  if (runs < 0) return refuse("ERROR:  Negative value not permitted!");
  // The boundaries alone set a floor under the runs: two fours and a six make 14, so 13 is
  // questioned while 14 passes.
  if (runs < 4 * card.number("FOURS") + 6 * card.number("SIXES")) {
    const int answer = tell(
        "WARNING:  Total \"Runs\" entered now conflicts;     with \"Fours\" and \"Sixes\" "
        "entries!",
        {"Re-enter", "Reset Fours and Sixes"});
    if (answer != 2) return false;
    card.set("FOURS", 0);
    card.set("SIXES", 0);
    return true;
  }
  switch (dismissalCode(card.howOut())) {
    case kTimedOut:
      return refuse("ERROR:  Batter cannot be \"Timed Out\" and have scored runs!");
    case kAbsent:
      return refuse("ERROR:  Batter cannot be \"Absent\" and have scored runs!");
    case kDidNotBat:
      return refuse("ERROR:  This Batter is recorded as \"Did Not Bat\"!");
    default:
      break;
  }
  const int whole = static_cast<int>(runs);
  // Only the penalty row is tested for fives: 10 passes at once, while 7 leaves a remainder of 2
  // and stands only if the user picks "Accept".
  if (card.position() == kPenaltyRunsPosition && whole % 5 != 0) {
    return tell("WARNING:  Penalty Runs are usually a factor of 5 and \"" + std::to_string(whole) +
                    "\" isn't!;What would you like to do?",
                {"Re-Enter", "Accept"}) == 2;
  }
  return true;
}

bool otherBatEntry(BattingSheet& card, double value, int column) {
  TLR_OP("OTHERBATENTRY");
  static constexpr std::string_view kLabels[] = {"Balls Faced", "Dot Balls Faced", "Fours",
                                                 "Sixes"};
  // The label table is indexed from kColBalls, so a column outside the four must leave before the
  // lookup.
  if (column < kColBalls || column > kColSixes) return true;
  const std::string_view label = kLabels[column - kColBalls];
  if (value < 0) {
    return refuse("ERROR:  Negative value for \"" + std::string(label) + "\" is invalid!");
  }
  const int n = static_cast<int>(value);
  const int runs = card.number("SCORE");
  const std::string score = ";        Batter recorded score is \"" + counted(runs, "Run") + "\".";
  switch (column) {
    case kColFours:
      // The typed count stands in for the stored fours, while the sixes come from the row. With 20
      // runs and one six, 3 fours make 18 and pass, but 4 make 22 and are refused.
      if (4 * n + 6 * card.number("SIXES") > runs) {
        return refuse("ERROR:  Entry for \"Fours\" (+ sixes) is too high!" + score);
      }
      break;
    case kColSixes:
      if (6 * n + 4 * card.number("FOURS") > runs) {
        return refuse("ERROR:  Entry for \"Sixes\" (+ fours) is too high!" + score);
      }
      break;
    case kColDots: {
      const int balls = card.number("BALLSFACED");
      if (n <= balls) break;
      // With no balls recorded, any dots above zero would be too many, so the user is asked for
      // the balls first.
      if (balls == 0) {
        return refuse(
            "ERROR:  Please enter \"Balls Faced\" (Bs) first before entering \"Dot-balls Faced\" "
            "(0s)");
      }
      return refuse(
          "ERROR:  Entry for \"Dot Balls Faced\" (0s) exceeds total \"Balls Faced\" (Bs)!;        "
          "Batter recorded Balls Faced is \"" +
          counted(balls, "ball") + "\".");
    }
    default:
      break;
  }
  return true;
}

BattingDone battingDone(BattingSheet& card) {
  TLR_OP("BATTINGDONE");
  dbf::WorkArea& sheet = *card.sheet;
  const InningsStatus& status = card.innings();
  const bool notOut = status.firstNotOut > 0 || status.secondNotOut > 0;
  int runs = 0, boundaries = 0, balls = 0, dots = 0, extras = 0;
  bool fourOrMore = false;

  // Each way out goes through here, since the walk can leave the sheet on any row or past the
  // last, and it must end on the first. A caller that needs a particular row gets it by position,
  // not from the sheet.
  const auto stop = [&sheet](BattingVerdict verdict, int position = 0) {
    sheet.goTop();
    return BattingDone{verdict, position};
  };

  for (sheet.goTop(); !sheet.eof(); sheet.skip(1)) {
    const int position = card.position();
    const int score = card.number("SCORE");
    // Extras rows add to their own sum only, so the later test for absent runs sees the batters'
    // runs alone.
    if (position >= kExtrasFromPosition) {
      extras += score;
      continue;
    }
    runs += score;
    boundaries += card.number("FOURS") + card.number("SIXES");
    balls += card.number("BALLSFACED");
    dots += card.number("DOTBALLSFA");
    // A score under 4 cannot contain a boundary, so only a batter with 4 or more makes missing
    // fours and sixes worth asking about.
    if (score >= 4) fourOrMore = true;

    const std::string howOut = card.howOut();
    if (howOut.empty()) {
      // An innings needs two batters, so a blank in the first two rows is not turned into "Did Not
      // Bat".
      if (position <= 2) {
        if (!card.secondSheet) {
          tell(
              "ERROR:  This analysis has not been sufficiently entered!;At least two Batters must "
              "have batted.   ",
              {"Re-enter"});
          return stop(BattingVerdict::kHowOut);
        }
        const int answer = tell(
            "ERROR:  This 2nd innings has not been sufficiently entered!;Either at least two "
            "Batters must have batted;or the Captain chose to \"Forfeit\" this innings.",
            {"Re-enter", "2nd Innings Forfeited"});
        return stop(answer == 2 ? BattingVerdict::kForfeited : BattingVerdict::kHowOut);
      }
      if (!notOut) {
        tell(kNoNotOut);
        return stop(BattingVerdict::kHowOut);
      }
      card.set("HOWOUT", dismissalText(kDidNotBat));
      card.set("BOWLER", "");
    } else if (howOut == "UNIDENTIFIED!") {
      tell(
          "ERROR:  The Match Import routine has been unable to determine the correct mode of "
          "dismissal for batter \"" +
          card.text("NAME") +
          "\" !;Currently displayed as \"UNIDENTIFIED!\";;Please manually correct this entry as "
          "per the PCS Pro Score-card.");
      return stop(BattingVerdict::kUnidentified, position);
    }
  }

  // A super over's second sheet is excused from the question about extras and from those about
  // absent figures, but still needs a not-out batter.
  const bool superOverSecond = card.secondSheet && card.superOver;
  if (extras == 0 && !superOverSecond) {
    const std::string message =
        australianStyle() ? "WARNING:  No \"Sundries\" have been entered for this innings!"
                          : "WARNING:  No \"Extras\" have been entered for this innings!";
    if (tell(message, {"Enter now", "Ignore"}) == 1) return stop(BattingVerdict::kEnterExtras);
  }
  if (!notOut) {
    tell(kNoNotOut);
    return stop(BattingVerdict::kHowOut);
  }
  if (superOverSecond) return stop(BattingVerdict::kAccepted);

  BattingVerdict missing = BattingVerdict::kAccepted;
  std::string what;
  // The first match wins, so at most one question is asked, in the order runs, balls, dots,
  // boundaries. Balls and dots are asked for only on a club sheet.
  if (runs == 0) {
    missing = BattingVerdict::kRuns;
    what = "\"Runs\"";
  } else if (card.club && balls == 0 && dots == 0) {
    missing = BattingVerdict::kBalls;
    what = "\"Balls Faced\" (Bs) or \"Dot Balls Faced\" (0s);";
  } else if (card.club && balls == 0) {
    missing = BattingVerdict::kBalls;
    what = "\"Balls Faced (Bs)\"";
  } else if (card.club && dots == 0) {
    missing = BattingVerdict::kDots;
    what = "\"Dot Balls Faced (0s)\"";
  } else if (boundaries == 0 && fourOrMore) {
    missing = BattingVerdict::kBoundaries;
    what = "\"4s\" or \"6s\"";
  }
  if (missing == BattingVerdict::kAccepted) return stop(missing);
  const int answer =
      tell("WARNING:  No " + what +
               " have been entered for any Batters!;;Do you wish to enter this data?",
           {"Yes", "No"});
  // Anything but "No" sends the user back to the column that the verdict names.
  if (answer != 2) return stop(missing);
  if (card.club) {
    tell(
        "WARNING: This missing Data is used for Statistical;and Analysis purposes within TLR.;;Not "
        "entering this data will impact some;of the Averages and Statistics reports!");
  }
  return stop(BattingVerdict::kAccepted);
}

}  // namespace tlr::entry
