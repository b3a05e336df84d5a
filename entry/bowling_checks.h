// The bowling card's arithmetic and checks: a bowler's average, economy
// and strike rate (CALCSTATS), the checks of each typed cell (OVERSENTRY,
// OTHERBOWLENTRY), and the two F10 steps that add up the innings' overs
// (SUMOVERS) and ask for extras nobody was charged with (ADDEXTRAS).
//
// Overs are checked and added in whole balls: 4.3 is 27 balls at 6 an
// over, never 4.3 times anything.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "entry/wicket_count.h"
#include "platform/dbf/workarea.h"

namespace tlr::entry {

// A hundred-ball match counts balls, shown in sets of five, at most 20 a
// bowler.
inline constexpr int kBallsPerSet = 5;
inline constexpr int kMaxBallsPerBowler = 20;

// What the checks need to know about the card being typed.
struct BowlingCardFacts {
  std::string battingAlias;
  std::string bowlingAlias;
  bool clubBowling = false;  // the bowling sheet is the club's
  bool hundredBall = false;  // MATCH.PERIOD "B"
  int ballsPerOver = 6;      // of the team type; 0 already read as 6
  RunsPair runs;
  std::map<std::string, std::string> names;  // bowler's code text -> name shown
};

// The facts of the card for the batting sheet `battingAlias`: the sheets,
// the match format, the team type's balls per over and the bowlers' names
// (BOWLERARRAY). The runs pair is left for WICKETCOUNT.
BowlingCardFacts bowlingCardFacts(std::string_view battingAlias);

// The runs on the batting sheet's row at batting position `position` (an
// extras row); 0 when the sheet has no such row.
double battingSheetRuns(const BowlingCardFacts& facts, int position);

// A bowler's name as the card shows it (the register name form on a club
// sheet), for the sheet's current row.
std::string bowlerName(const BowlingCardFacts& facts, const dbf::WorkArea& sheet);

// The typed figures of one bowling row.
struct BowlerRow {
  double overs = 0;  // overs notation
  double balls = 0;  // HUNDBALLS, hundred-ball matches only
  double maidens = 0;
  double runs = 0;
  double wickets = 0;
  double noBalls = 0;
  double wides = 0;
  double dots = 0;
};
BowlerRow readBowlerRow(const dbf::WorkArea& sheet);
// The row with one field (by its name) changed: what a cell edit would leave.
BowlerRow withField(BowlerRow row, std::string_view field, double value);

// The balls a row stands for: HUNDBALLS in a hundred-ball match, otherwise
// its overs at the team type's balls per over.
long long ballsBowled(const BowlingCardFacts& facts, const BowlerRow& row);

struct BowlerFigures {
  double overs = 0;  // hundred-ball matches: the balls in sets of five
  double average = 0;
  double economy = 0;
  double strikeRate = 0;
};
BowlerFigures bowlerFigures(const BowlingCardFacts& facts, const BowlerRow& row);

// The name of the first figure too large for its field ("AVERAGE",
// "STRIKE RATE", "ECONOMY"); empty when all can be stored.
std::string_view unrealisticFigure(const BowlerFigures& figures);

// The limits of CALCSTATS for a row as it would be: true when its figures
// can be stored; otherwise the error tone, the "CALCULATION ERROR:" box
// naming the bowler, and false.
bool figuresAcceptable(const BowlingCardFacts& facts, const BowlerRow& row,
                       std::string_view bowler);

// CALCSTATS for the current row: its AVERAGE, ECONOMY and STRIKERATE (and,
// in a hundred-ball match, OVERS) are stored, or, past a limit, the box is
// shown and nothing is stored. True when stored.
bool calcStats(const BowlingCardFacts& facts, dbf::WorkArea& sheet);
// CALCSTATS for every bowler (order 2); returns how many there are. The
// sheet is left in order 2 on its first bowler.
int calcStatsAll(const BowlingCardFacts& facts, dbf::WorkArea& sheet);

// OVERSENTRY: the overs typed for a row; a refusal shows its box (after the
// error tone) and gives false.
bool oversEntry(const BowlingCardFacts& facts, double overs, const BowlerRow& row);
// OTHERBOWLENTRY: any other cell typed for a row, by its card column (4
// maidens, 5 runs, 7 no-balls, 8 wides, 9 dots; hundred-ball: 3 balls, 4
// dots, 5 runs, 7 no-balls, 8 wides).
bool otherBowlEntry(const BowlingCardFacts& facts, double value, int column, const BowlerRow& row);

// SUMOVERS (overs matches): asks about bowlers without overs, drops those
// who did not bowl from the bowling order, numbers the rest 1, 2, 3 ... and
// gives the innings' overs; 0 when the card must stay open. The sheet's
// record is given back.
double sumOvers(const BowlingCardFacts& facts, dbf::WorkArea& sheet);

// ADDEXTRAS: 'X' to go on, or the column to go to: 'W' wides, 'N'
// no-balls, 'D' dots.
char addExtras(const BowlingCardFacts& facts, dbf::WorkArea& sheet);

}  // namespace tlr::entry
