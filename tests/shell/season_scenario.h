// A club's season on one data folder, the way its statistician works, with
// the real program in tmux at 80 x 30. This header holds what the season's
// steps share: the club's registers and matches as the test knows them (its
// scorecards), the figures worked out from those scorecards, and the
// scenario's fixture whose steps live one family to a file:
//   season_registers.cpp  the registers typed in through Data Files
//   season_matches.cpp    the matches typed through "Add New Match", edited,
//                         deleted and typed again
//   season_import.cpp     the matches imported from ball-by-ball files
//   season_figures.cpp    the figures worked out from the scorecards
//   season_screens.cpp    the statistics screens read and checked
//   season_prints.cpp     the reports printed and read back
//   season_safety.cpp     validation, backup and restore, a save killed
//   season_scenario_test.cpp  the season itself, step by step
// Every figure the steps check comes from the scorecards here, never from
// the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/shell/end_to_end_fixture.h"

namespace tlr::season {

// ---- The registers -------------------------------------------------------

// The club's team types as typed into the register.
struct TeamType {
  const char* name;
  char format;   // 'O' limited by overs, 'D' limited by days
  int duration;  // overs or days
  bool draw;     // "Match Drawn" possible
  bool points;   // league points awarded
};
inline constexpr TeamType kTeamTypes[] = {{"Saturday League", 'O', 40, true, true},
                                          {"Sunday Friendly", 'O', 35, true, false},
                                          {"Two Day", 'D', 2, true, false}};

// The clubs the club plays, as typed into the register.
inline constexpr const char* kOpponentClubs[] = {"Newby CC", "Oldham Green CC", "Puddleby CC",
                                                 "Quarry Bank CC"};

// The club's players as typed into the register (surname, forename); a
// player's code is his place in this list plus one.
inline constexpr std::pair<const char*, const char*> kPlayers[] = {
    {"Adams", "Alan"},   {"Baker", "Brian"},    {"Clarke", "Colin"}, {"Davies", "David"},
    {"Evans", "Edward"}, {"Fletcher", "Frank"}, {"Green", "George"}, {"Harris", "Henry"},
    {"Irving", "Ian"},   {"Jones", "James"},    {"King", "Keith"},   {"Lewis", "Larry"}};

// The name as the averages show it ("Alan Adams").
std::string playerName(int player);

// ---- The scorecards ------------------------------------------------------

enum class Out { Bowled, Caught, Lbw, Stumped, RunOut, NotOut, DidNotBat };

// One batter's line. For the club's innings `batter` is a place in
// kPlayers and `bowler`/`fielder` places in the opponents' list of names;
// for the opponents' innings the other way round. -1: none.
struct BatLine {
  int batter = -1;
  Out how = Out::DidNotBat;
  int runs = 0;
  int bowler = -1;
  int fielder = -1;
  int fours = 0;  // strokes for four and six, where the card records them
  int sixes = 0;
};

// One bowler's line: whole overs, balls of an unfinished one, maidens, runs.
struct BowlLine {
  int bowler = -1;
  int overs = 0;
  int balls = 0;
  int maidens = 0;
  int runs = 0;
  int noBalls = 0;
  int wides = 0;
};

struct Innings {
  bool clubBats = true;
  std::vector<BatLine> batting;
  int byes = 0;
  int legByes = 0;
  int wides = 0;
  int noBalls = 0;
  std::vector<BowlLine> bowling;
  bool declared = false;
};

struct Match {
  const char* date = "";   // as typed: ddmmyyyy
  const char* start = "";  // as typed: hh.mm
  int teamType = 0;        // a place in kTeamTypes
  int club = 0;            // a place in kOpponentClubs
  bool home = true;
  int inningsPerSide = 1;
  std::vector<const char*> opponents;  // their names, in batting order
  int captain = 0;                     // places in kPlayers
  int keeper = 0;
  std::vector<Innings> innings;  // in the order played
  const char* result = "";       // as the match card and FIXTURES show it
  // The toss as the details form asks it: 1 the club won it, 2 the
  // opponents, 3 not known, 4 uncontested; who batted first is the first
  // innings' side.
  int toss = 1;
  const char* venue = "The Park";
  int oppCaptain = -1;  // places in `opponents`; -1: "Not known"
  int oppKeeper = -1;
  bool followOn = false;  // the side batting second followed on
  int clubPoints = 0;     // league points, for a team type that awards them
  int oppsPoints = 0;
};

// The matches as they stand in the folder once the season's steps are
// done: typed ones (season_matches.cpp) then imported ones
// (season_import.cpp).
std::vector<Match> typedMatches();
std::vector<Match> importedMatches();
std::vector<Match> seasonMatches();

// ---- The figures ---------------------------------------------------------

// A club batter's figures over the season.
struct Batting {
  int player = -1;
  int played = 0;
  int innings = 0;
  int notOuts = 0;
  int runs = 0;
  int best = 0;
  bool bestNotOut = false;
};

// The club's batters who batted at least once, in kPlayers order.
std::vector<Batting> battingFigures(const std::vector<Match>& matches);

// The average as the screens and reports write it ("37.50"), or empty for
// a batter never out.
std::string averageText(const Batting& batter);

// Legal balls in an over in every team type of the club.
inline constexpr int kBallsPerOver = 6;

// A club bowler's figures over the season.
struct Bowling {
  int player = -1;
  int innings = 0;  // innings in which he bowled
  int balls = 0;    // legal balls: whole overs and the balls of an unfinished one
  int maidens = 0;
  int runs = 0;
  int wickets = 0;  // bowled, caught, lbw and stumped off him
  int bestWickets = 0;
  int bestRuns = 0;
};

// The club's bowlers who bowled at least once, in kPlayers order.
std::vector<Bowling> bowlingFigures(const std::vector<Match>& matches);

// Overs as the screens write them: "19.3", or "20" for whole overs.
std::string oversText(int balls);

// The bowling average ("25.50"), or empty for a bowler without a wicket.
std::string bowlingAverageText(const Bowling& bowler);

// A club player's work in the field over the season: from the opponents'
// innings, the catches (those taken while he kept wicket also counted
// apart), the stumpings and the run-outs he made. A caught line without a
// fielder is a caught-and-bowled: the bowler's catch.
struct Fielding {
  int player = -1;
  int played = 0;
  int catches = 0;
  int keeperCatches = 0;
  int stumpings = 0;
  int runOuts = 0;
};

// Every club player who played, in kPlayers order.
std::vector<Fielding> fieldingFigures(const std::vector<Match>& matches);

// A club player's most-valued-player points of the fixed-milestone
// ("Play-Cricket") method over the season, innings pair by innings pair:
// batting milestones (fifty, hundred, every twenty, a fifth of the total,
// eight boundaries), bowling (wickets from two on, three and five bonuses, every two maidens,
// an economy of three or less), fielding (each dismissal, three or more
// bonus), and in the first pair of a won match one for every player and one
// more for the captain.
struct MvpPoints {
  int player = -1;
  int bat = 0;
  int bowl = 0;
  int field = 0;
  int captain = 0;
  int win = 0;
  int total() const { return bat + bowl + field + captain + win; }
};

// Every club player who played, in kPlayers order.
std::vector<MvpPoints> mvpPoints(const std::vector<Match>& matches);

// The club's results by venue and by batting first or second, as the team
// performance screen counts them (from the first innings pair).
struct Results {
  int played = 0;
  int won = 0;
  int lost = 0;
  int drawn = 0;
  int tied = 0;
  int abandoned = 0;
};
struct TeamResults {
  Results homeFirst;
  Results awayFirst;
  Results homeSecond;
  Results awaySecond;
  Results total() const;
};
TeamResults teamResults(const std::vector<Match>& matches);

// The season's records: the highest individual score of a club batter (the
// first to reach it), the best bowling of a club bowler (most wickets, then
// fewest runs), the club's highest innings (most runs, then fewest wickets).
struct Records {
  int bestScore = -1;
  bool bestScoreNotOut = false;
  std::vector<int> bestScorers;  // every batter with that score
  int bestWickets = -1;
  int bestBowlingRuns = 0;
  std::vector<int> bestBowlers;
  int highestTotal = -1;
  int highestTotalWickets = 0;
};
Records seasonRecords(const std::vector<Match>& matches);

// The runs of an innings, extras included, and its wickets.
int inningsTotal(const Innings& innings);
int inningsWickets(const Innings& innings);

// ---- Reading screens and printed text ------------------------------------

// The line of `text` that holds `name`, or empty.
std::string lineWith(const std::string& text, std::string_view name);

// The words after `name` on a line, in order, without the screens' column
// rules.
std::vector<std::string> wordsAfter(const std::string& line, std::string_view name);

// The cells of a browse row between its column rules, trimmed, without the
// box's own borders: {"", "Alan Adams", "2", ...}.
std::vector<std::string> cellsOf(const std::string& line);

// The figures of a line of a fixed-layout screen, each under the heading of
// `header` whose last column is nearest to its own last column; words that
// do not begin with a digit (the row's label) are left out, and headings
// without a figure (a zero the screen leaves blank) are absent.
std::map<std::string, std::string> figuresUnder(const std::string& header, const std::string& line);

// ---- The scenario's steps ------------------------------------------------

// season_registers.cpp: the same registers written with the program's own
// code while it is not running, for steps that start from them.
void seedSeasonRegisters(const std::filesystem::path& folder);

// The season runs as steps in order, each a test of its own, on one data
// folder and one HOME kept in the build folder ("season-scenario"): a step
// starts the program on what the steps before it left and quits it at its
// end. A step that passed leaves a mark there, which the next step asks for,
// so that no step runs on a folder the step before it did not finish.
class SeasonScenario : public e2e::EndToEnd {
 protected:
  void SetUp() override;
  // The first step: an empty scenario folder, the data folder holding the
  // delivered help files alone.
  void beginSeason();
  // The mark of the step `step` (from 1) once it has passed.
  void markDone(int step);
  // Fails unless the step before `step` has passed.
  void requireDone(int step);
  // What a step saw (on screen, or of the folder) kept for a later step:
  // one line an item.
  void keepShown(const char* name, const std::vector<std::string>& shown);
  std::vector<std::string> shownBefore(const char* name);

  // season_registers.cpp: the registers typed in through Data Files, from
  // the main menu back to it.
  void typeRegisters(test::TmuxSession& tlr);
  // The registers typed agree, read with python3-dbf, with the same
  // registers seeded into the folder `seeded` and with kTeamTypes,
  // kOpponentClubs and kPlayers.
  void checkTypedRegisters(const std::filesystem::path& seeded);

  // season_matches.cpp: one match typed through "Add New Match", from the
  // main menu back to it.
  void typeMatch(test::TmuxSession& tlr, const Match& match);
  // The season's typed match `which` (a place in typedMatches()) typed as
  // first written down; from the main menu back to it.
  void typeSeasonMatch(test::TmuxSession& tlr, std::size_t which);
  // The typed matches as the statistician leaves them, each from the main
  // menu back to it: the first, typed with a mistake, edited; the second
  // deleted and typed again.
  void editSeasonMatch(test::TmuxSession& tlr);
  void retypeSeasonMatch(test::TmuxSession& tlr);
  // A saved match changed through "Edit Match" from `before` to `after`
  // (batters' and bowlers' runs), from the main menu back to it.
  void editMatch(test::TmuxSession& tlr, const Match& before, const Match& after);
  // A saved match deleted through "Edit Match" and F9, from the main menu
  // back to it.
  void deleteMatch(test::TmuxSession& tlr, const Match& match);

  // season_import.cpp: the ball-by-ball files laid out from the scorecards
  // of importedMatches() count back to those scorecards.
  void checkImportFiles();
  // The match importedMatches()[which] imported through "Import Match" from
  // its ball-by-ball file, from the main menu back to it.
  void importMatch(test::TmuxSession& tlr, std::size_t which);

  // season_screens.cpp: Analysis > Team > Cumulative, the criteria as
  // offered, to the statistics menu ("AVES & STATS MENU").
  void openStatsMenu(test::TmuxSession& tlr);
  // From the statistics menu back to the main menu.
  void leaveStatsMenu(test::TmuxSession& tlr);
  // From the main menu: the statistics menu, "3. Batting", "Averages".
  void openBattingAverages(test::TmuxSession& tlr);
  // From the batting averages back to the main menu.
  void leaveAverages(test::TmuxSession& tlr);
  // The season's figures on the statistics screens, from the main menu back
  // to it: the batting and bowling averages, the best bowling, the
  // individual dismissals, the Play-Cricket MVP ranking, the team
  // performance, the records; then the top scorer's card.
  void checkSeasonScreens(test::TmuxSession& tlr, const std::vector<Match>& matches);
  // Data Files > Players, the season's top scorer sought and his card (F2)
  // checked, from the main menu back to it.
  void checkTopScorersCard(test::TmuxSession& tlr, const std::vector<Match>& matches);
  // The batting averages on screen agree with `figures`.
  void checkBattingAveragesOnScreen(test::TmuxSession& tlr, const std::vector<Batting>& figures);

  // The printed batting averages agree with `figures`.
  void checkPrintedBattingAverages(const std::string& printed, const std::vector<Batting>& figures);

  // The match card of the match of `date` (ddmmyyyy) through Matches >
  // "View Match" and the player register (Data Files > Players, "Contact
  // Details") printed to the plain text file `name`.TXT and to the PDF
  // printer; from the main menu back to it. Each gives back what it printed:
  // the text file and the PDF read with pdftotext.
  struct Printed {
    std::string text;
    std::string pdf;
  };
  // season_prints.cpp: F7 on the batting averages, no criteria page, to
  // both; back on the averages.
  void printBattingAverages(test::TmuxSession& tlr, const std::string& name, Printed& printed);
  void printMatchCard(test::TmuxSession& tlr, const char* date, const std::string& name,
                      Printed& printed);
  void printPlayerRegister(test::TmuxSession& tlr, const std::string& name, Printed& printed);
  // The printed match card agrees with the match's scorecard.
  void checkPrintedMatchCard(const std::string& printed, const Match& match);
  // The printed register names the players the register's screen showed,
  // in that order, each of them one of kPlayers.
  void checkPrintedRegister(const std::string& printed);
  // In the "Select Printer" list: the plain text file `name`.TXT or the PDF
  // printer, whose file is named after the report (`pdfName`) and the
  // moment; the notice naming the file read and dismissed, and what was
  // printed read back once the run is over (the screen shows `back` again).
  void printTo(test::TmuxSession& tlr, bool textFile, const std::string& name,
               std::string_view pdfName, std::string_view back, std::string& printed);

  // season_safety.cpp: Data Files > Maintenance > "Cumulative Validation":
  // nothing to repair.
  void validate(test::TmuxSession& tlr);
  // The tables read with python3-dbf agree with the scorecards.
  void checkTables(const std::vector<Match>& matches, const std::vector<Batting>& figures);
  // Data Files > Maintenance > "Data Backup", the archive unpacked into a
  // second folder and the program started there, where the batting
  // averages agree with `figures`; back at the main menu of the first.
  void backUpAndRestore(test::TmuxSession& tlr, const std::vector<Batting>& figures);
  // The players' name order and the fixtures' date order read from the
  // indexes with Perl's XBase::Index agree with the register's screen and
  // the list of matches the screens showed, and with the scorecards.
  void checkIndexes(const std::vector<Match>& matches);
  // The program, started afresh, killed (SIGKILL) in the middle of saving
  // `match` typed through "Add New Match": the save's journal is left, the
  // scorecards are written and the fixture is not. Ends with the program
  // gone. Gives back the size of the scorecards table (TLR030.DBF) before
  // the save.
  void killDuringSave(const Match& match, std::uintmax_t& indivBefore);
  // The program started again on the folder a killed save left: the save
  // is undone (the scorecards table back to `indivBefore` bytes), the
  // tables open and hold `matches` alone, and the validation finds nothing
  // to repair. Ends with the program closed.
  void undoKilledSave(std::uintmax_t indivBefore, const std::vector<Match>& matches,
                      const std::vector<Batting>& figures);

  // season_matches.cpp: typeMatch up to its last answer, the completeness
  // question after which the match is saved; the caller gives that answer.
  void typeMatchUpToSave(test::TmuxSession& tlr, const Match& match);

  // What the screens showed, for the tables and indexes to agree with: the
  // player register's names (as "Alan Adams") top to bottom, and the match
  // dates (dd/mm/yyyy) of "View Match" top to bottom.
  std::vector<std::string> registerShown_;
  std::vector<std::string> fixturesShown_;
  // The second folder the backup is restored into.
  test::TempDir copyDir_;
  // The folder the steps share: the data folder, HOME, the steps' marks.
  std::filesystem::path scenario_;
};

}  // namespace tlr::season
