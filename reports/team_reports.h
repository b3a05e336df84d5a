// The printed team statistics of an analysis: the one-block summaries
// (team performance, overview, runs and dismissals analyses, turnout), the
// lists of the selected matches (results, runs-scored ranges, players'
// ages), the team records and record partnerships memos and the seasonal
// comparison table. They print from the team work tables as the analysis
// left them (the current TEAMRECS row, TEAMRES under its filter) into the
// open print run, and only read.
#pragma once

namespace tlr::reports {

// One-block summaries of the current TEAMRECS row. Each starts a page when
// the print row is at the top of a page or too near its end for the block,
// else follows the report before it after three empty rows.
void printPerformance();
void printOverview();
void printRuns();
void printDismiss();
void printTurnout();

// The matches of TEAMRES under its filter, oldest first, one row each.
void printResults();
void printRunScores();
void printAgeAnalysis();

// The team records text and the record partnerships text of the current
// TEAMRECS row, and the seasonal comparison table of all its rows.
void printRecords();
void printPartnerships();
void printTeamSeason();

// Registers the team reports' jobs ("PERFORM", "OVERVIEW", "RUNS",
// "DISMISS", "TURNOUT", "RESULTS", "RUNSCORES", "AGEANALYSIS", "RECORDS",
// "STAND", "TEAM SEASON"), the fielding, appearances and keeping jobs
// ("CATCH", "APPEAR", "WKEEPER") and the complete averages report ("ALL")
// with the report entry.
void registerTeamReports();

}  // namespace tlr::reports
