// The team totals of a season row, row by row of the walk: runs, extras,
// dismissals, ducks and overs of the club and of the opposition, and the
// club's turnout per innings.
#pragma once

namespace tlr::stats {

// TEAMRECS: adds the current INDIV row into the current TEAMRECS row and
// gives the turnout count carried on: one more for each club player (code
// above 0) of the innings.
int teamRecs(int turnout);

// TEAMTURNOUT: counts one innings' turnout of the first pair of innings in
// PLAY6 (6 or fewer) ... PLAY15 (15 or more).
void teamTurnout(int turnout, int innings);

}  // namespace tlr::stats
