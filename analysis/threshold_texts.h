// The qualification thresholds of the control record in words: the
// criteria texts of the criteria box ("5 Completed Innings = 12 of 30"),
// the words the team records print, and the qualification the ranked lists
// and reports head themselves with ("5 Completed Innings for 2023 Season").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr::analysis {

// The four thresholds and the kinds of the batting and bowling ones.
struct Thresholds {
  int played = 1;                 // PLAYEDCRIT: matches played, 1 for none
  int batting = 0;                // BATCRIT: 0 for none
  bool battingByRuns = false;     // BATCRITBY "R" runs scored, "I" completed innings
  int bowling = 0;                // BOWLCRIT: 0 for none
  bool bowlingByWickets = false;  // BOWLCRITBY "W" wickets taken, "O" overs bowled
  int keeper = 1;                 // KEEPERCRIT: innings kept wicket, 1 for none
};
Thresholds currentThresholds();

// A threshold in words: "3 Matches Played", "5 Completed Innings",
// "1 Run Scored", "15 Overs Bowled", "2 Wickets Taken", "2 Innings Kept
// Wicket".
std::string playedWords(int threshold);
std::string battingWords(int threshold, bool byRuns);
std::string bowlingWords(int threshold, bool byWickets);
std::string keeperWords(int threshold);

// The batting ("BAT") or bowling ("BOWL") words the team records print:
// "<None>" for no threshold.
std::string recordThresholdWords(std::string_view kind);

// The AVE rows a walk in natural order shows under the table's filter (the
// filter, order and record are left as they were) for which `test` holds.
int countAveRows(const std::function<bool(const dbf::WorkArea&)>& test);

// GETINCLUSIONNUMBERS: the criteria text of a kind ("PLAY", "BAT", "BOWL",
// "KEEP"), 35 characters: the threshold in words, " = ", the players who
// meet it " of " those it could apply to; with no threshold "<None> = (all
// 30 Batters)". Empty for another kind.
std::string getInclusionNumbers(std::string_view kind);
// The same for thresholds being edited, not yet stored.
std::string criteriaText(std::string_view kind, const Thresholds& thresholds);

// PLACEMENT: the number of characters a whole number takes ("5": 1,
// "100": 3); -10 for a value that is not a number.
int placement(const xbase::Value& value);

// QUALFILTER: the qualification of a list in words, with the thresholds
// applied or not: "BAT", "BOWL", "WKEEPER", "APPEAR", "CATCH", "MVP" (by
// AVE's order and filter). With several seasons in TEAMRECS, " for " and the
// chosen season follow (" Season" unless it is "ALL SEASONS").
std::string qualFilter(std::string_view kind, bool applied);

}  // namespace tlr::analysis
