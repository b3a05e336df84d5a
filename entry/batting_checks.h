// The batting card's checks: each figure as it is typed into a cell, and the
// whole card when the user says it is finished.
#pragma once

#include <string>

#include "entry/batting_sheet.h"

namespace tlr::entry {

// "1 Run", "10 Runs", "12 balls": the word as given, with "s" unless n is 1.
std::string counted(int n, std::string_view word);

// SCOREENTRY: whether the runs typed on the current row may stand. May
// reset the row's fours and sixes when the user asks for it.
bool scoreEntry(BattingSheet& card, double runs);

// OTHERBATENTRY: whether balls faced, dots, fours or sixes (the card's
// column kColBalls .. kColSixes) typed on the current row may stand.
bool otherBatEntry(BattingSheet& card, double value, int column);

// What F10 on the card leads to (BATTINGDONE).
enum class BattingVerdict {
  kAccepted,      // "X": on to the bowling card
  kForfeited,     // "F": the second innings was forfeited
  kEnterExtras,   // "E": the runs of the "Byes" row
  kHowOut,        // "H": the dismissal of the first row
  kUnidentified,  // "HI": the dismissal of the row in `position`
  kRuns,          // "R": the runs of the first row
  kBalls,         // "B": balls faced, first row
  kDots,          // "D": dot balls faced, first row
  kBoundaries,    // "4": fours, first row
};
struct BattingDone {
  BattingVerdict verdict = BattingVerdict::kAccepted;
  int position = 0;  // the row in question for kUnidentified
};

// BATTINGDONE: checks the whole card, marks the batters who did not bat
// and asks about what is missing. The sheet is left on its first row.
BattingDone battingDone(BattingSheet& card);

}  // namespace tlr::entry
