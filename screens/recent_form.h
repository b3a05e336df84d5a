// SHOWRECENTFORM: the matches behind one player's form rating, from the
// form list of the player form analysis. For the current AVE row (form
// layout) it shows his latest matches of the period in TEAMRECS (form rows),
// at most five, newest first, four screen rows each: the team type and the
// batting heading, the opponents and his batting, the date and how long
// before the period's end it was, and his bowling or keeping. F7 prints the
// form report for him alone or for every player.
//
// The texts of a match's lines are worked out by the functions below from
// the row's figures and its match's totals, so that a test can check them
// without a screen.
#pragma once

#include <string>

#include "data/analysis_params.h"
#include "platform/dbf/workarea.h"

namespace tlr::screens {

// The batting line of a form row (an INDIV row) after the opponents' name:
// "Did Not Bat" and "Absent" after six blanks; otherwise the batting
// position, the dismissal (14 characters), and with runs the score, its
// share of the side's `inningsTotal`, the share of it from fours and sixes
// and the strike rate, or for a duck "    0       -     0.0".
std::string formBattingLine(const dbf::WorkArea& row, double inningsTotal);

// The figures of a bowler's form row: position, overs and their share of
// the opponents' innings (`oversTotal`; `hundredBall`: balls of the match's
// count), maidens, runs and their share of `runsTotal`, wickets and their
// share of `wicketsFell` ("   -  " without any), economy.
std::string formBowlingLine(const dbf::WorkArea& row, double oversTotal, double runsTotal,
                            double wicketsFell, bool hundredBall);

// "W/K: " and the keeper's byes, catches and stumpings: "W/K:  1 bye   1
// catch   no stumpings" (numbers at their field width).
std::string formKeeperLine(double byes, const dbf::WorkArea& row);

// The count in the box's bottom border: "FOUND: 3 matches", or past five
// "Not showing 2 other older matches found in this 28 day period - Use
// <F7>".
std::string formCountText(int matches);

// The whole screen for the current AVE row; TEAMRECS is left without a
// filter, AVE selected, the screen as it was.
void showRecentForm(AnalysisParams& params);

// Registers SHOWRECENTFORM() by name, over its stand-in; the analysis
// parameter array is the request's (requestParams()).
void registerShowRecentForm();

}  // namespace tlr::screens
