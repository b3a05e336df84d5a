// The match entry driver, headless, with every screen typed: the innings
// question, the details form, the names screens with their captains and
// keepers, the bowlers, the batting and bowling cards, the fall of wickets,
// the summaries and the last question. The store's save is replaced by one
// that records the job it was given and what the work tables held then.
// An imported match is read from an export file written into a Downloads
// folder of the test's own.

#include "matches/match_entry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "entry/team_sheets.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/dbf/engine_hook.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "store/save_match.h"
#include "tests/csvimport/import_fixture.h"
#include "tests/csvimport/scorecard_fixture.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using test::EntryData;
using testing::BoxWatcher;
using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

const Date kMatchDay = Date::fromYmd(2023, 6, 10);

// Pressed while something waits, runs the test's probe.
constexpr int kProbeKey = key::F8;

// A club name longer than the opponent's, for the league points box.
constexpr std::string_view kLongClubName = "Much Wittering Cricket Club";

// Whether a screen copy shows both points lines with their fields and one
// blank inside the box's right frame.
::testing::AssertionResult pointsLinesInsideTheFrame(const std::string& shot) {
  for (std::string_view line : {"│ Points for Much Wittering Cricket Club:  0 │",
                                "│ Points for Newby CC                   :  0 │"}) {
    if (shot.find(line) == std::string::npos) {
      return ::testing::AssertionFailure() << "no \"" << line << "\" in\n" << shot;
    }
  }
  return ::testing::AssertionSuccess();
}

// The work files of a match; none is left once a new match ends.
constexpr std::string_view kWorkFiles[] = {
    "match.dbf",   "club1.dbf",    "opps1.dbf",   "club2.dbf",   "opps2.dbf",
    "clubcrd.ntx", "clubbat.ntx",  "clubbwl.ntx", "oppscrd.ntx", "oppsbat.ntx",
    "oppsbwl.ntx", "clubcrd2.ntx", "oppscrd2.ntx"};

// The permanent tables, as python3-dbf reads them.
constexpr std::string_view kPermanentTables[] = {"TLR010.DBF", "TLR030.DBF", "TLR060.DBF",
                                                 "TLR070.DBF", "TLR080.DBF", "TLR090.DBF"};

// A batter as the card is typed: his dismissal by its place in the list
// (3 "Bowled", by the first bowler; 1 "Not Out"; 13 "Retired (not out)")
// and his runs.
struct Batter {
  int dismissal = 3;
  int runs = 0;
};

// Ten batters bowled, the last not out; the first two score.
std::vector<Batter> tenOut(int first, int second, int players = 11) {
  std::vector<Batter> batters(10, Batter{});
  batters[0].runs = first;
  batters[1].runs = second;
  batters.push_back({1, 0});
  (void)players;
  return batters;
}

// A bowler's overs as typed and his runs.
struct Bowler {
  std::string overs;
  int runs = 0;
};

// What the save was given: the job, MATCH's figures and result, and the
// second sheets as python3-dbf reads them.
struct Save {
  std::string mode;
  std::string match;
  std::string club2;
  std::string opps2;
  std::string points;
  bool workFilesThere = false;
};

class MatchEntryTest : public test::EntryTest {
 protected:
  MatchEntryTest() {
    data.addPlayers(22);
    opponent = data.addOpponent("Newby CC");
    clearHowManyBattersAsked();
    matches::setMatchSave([this](std::string_view mode) {
      Save save;
      save.mode = mode;
      save.match = matchFields();
      save.points = EntryData::readTable("match.dbf", {"CLUBPTS", "OPPSPTS"});
      save.workFilesThere = data.has("match.dbf") && data.has("club1.dbf");
      if (data.has("club2.dbf")) {
        save.club2 = EntryData::readTable("club2.dbf");
        save.opps2 = EntryData::readTable("opps2.dbf");
      }
      saves.push_back(save);
      return saveAnswers.empty() || saveAnswers[saves.size() - 1];
    });
    term::console().setHotKey(kProbeKey, [this](const term::WaitContext&) {
      probes.push_back(probe ? probe() : std::string());
    });
  }
  ~MatchEntryTest() override {
    matches::setMatchSave({});
    term::console().setHotKey(kProbeKey, {});
    term::console().setPeriodicAction({}, 1);
  }

  static std::string matchFields() {
    return EntryData::readTable(
        "match.dbf", {"TOTAL1ST", "WKTS1ST", "OVERS1ST", "ALLOUT1ST", "TOTAL2ND", "WKTS2ND",
                      "OVERS2ND", "ALLOUT2ND", "RESULT"});
  }

  void useTeamType(const test::TeamTypeRow& wanted = {}) { teamType = data.addTeamType(wanted); }

  void runNew() {
    EXPECT_TRUE(screen.run([] { matches::enterAnalysis("NEW"); })) << watch.all();
  }

  void peek() { screen.press(kPeekKey); }
  void probeNow() { screen.press(kProbeKey); }

  // Keys choosing item `n` of a pick list.
  void pick(int n) {
    screen.press(key::Home);
    for (int i = 1; i < n; ++i) screen.press(key::Down);
    screen.press(key::Enter);
  }

  // The details form of a new match: the team type and its duration, the
  // date, 13.30, the opponent, home, the club won the toss and batted (or
  // bowled), the venue; confirmed.
  void typeDetails(bool clubBatsFirst = true) {
    screen.press({key::Enter, key::Enter, key::Enter});
    std::string digits;
    for (char c : xbase::dtoc(kMatchDay)) {
      if (c >= '0' && c <= '9') digits += c;
    }
    screen.type(digits).press(key::Enter).type("13.30").press(key::Enter);
    screen.press({key::Enter, 'H', 'Y', clubBatsFirst ? 'Y' : 'N'});
    screen.type("The Park").press(key::Enter);
    for (int field = 0; field < 6; ++field) screen.press(key::Enter);
    screen.press('Y');
  }

  // A first sheet confirmed: F10, the count accepted when it is not 11,
  // the order; the captain is the first player, the keeper the last.
  void confirmSheet(int players) {
    screen.press(key::F10);
    if (players != 11) screen.press('Y');
    if (players > 11 && !elevenAsked) {
      screen.press('O');  // "Only 11 to bat"
      elevenAsked = true;
    }
    screen.press('Y');
    pick(1);
    pick(players);
  }

  // The club's names screen: the recent players in code order, each picked
  // with Enter (rows beyond 11 added with Ins).
  void typeClubNames(int players = 11) {
    for (int i = 0; i < players; ++i) {
      if (i >= 11) screen.press(key::Ins);
      screen.press(key::Enter);
    }
    confirmSheet(players);
  }

  void typeOppositionNames(int players = 11) {
    for (int i = 0; i < players; ++i) {
      screen.type(std::string(EntryData::kOppositionNames[static_cast<std::size_t>(i % 11)]));
      screen.press(key::Enter);
    }
    confirmSheet(players);
  }

  // A second sheet's batting order, confirmed unchanged.
  void confirmSecondSheet() { screen.press({key::F10, 'Y'}); }

  // The first `count` players bowled, in turn; none is the keeper.
  void typeBowlers(int count) {
    for (int i = 0; i < count; ++i) screen.press(key::Enter);
    screen.press(key::Esc);
    if (count >= 2) screen.press('Y');
  }
  // The bowlers chosen in an earlier pass, confirmed.
  void confirmBowlers() { screen.press({key::Esc, 'Y'}); }

  // A figure typed into a cell and ended with Enter, as every cell takes,
  // full or not.
  void typeFigure(int value) { screen.type(std::to_string(value)).press(key::Enter); }

  // The batting card: every dismissal from the top, then every batter's
  // runs, then the byes, and F10.
  void typeBattingCard(const std::vector<Batter>& batters, int byes, bool clubBats) {
    for (std::size_t i = 0; i < batters.size(); ++i) {
      if (i > 0) screen.press(key::Down);
      screen.press(key::Enter);
      pick(batters[i].dismissal);
      if (batters[i].dismissal == 3) pick(1);
    }
    for (std::size_t i = 1; i < batters.size(); ++i) screen.press(key::Up);
    screen.press({key::Right, key::Right});
    for (const Batter& batter : batters) {
      if (batter.runs > 0) typeFigure(batter.runs);
      screen.press(key::Down);
    }
    screen.press(key::Down);
    if (byes > 0) typeFigure(byes);
    finishBattingCard(clubBats);
  }
  // F10 asks for the balls faced of the club's batters (and then warns
  // that they are missing), for the boundaries of the opponents': not
  // entered.
  void finishBattingCard(bool clubBats) {
    screen.press({key::F10, 'N'});
    if (clubBats) screen.press(key::Enter);
  }

  // The bowling card: each bowler's overs and runs in bowling order, then
  // F10. The first move to the right brings the card's tip; the club's
  // bowlers' dot balls are asked for and not entered.
  void typeBowlingCard(const std::vector<Bowler>& bowlers, bool clubBowls) {
    for (std::size_t i = 0; i < bowlers.size(); ++i) {
      if (i > 0) screen.press(key::Down);
      screen.type(bowlers[i].overs).press(key::Enter);
      screen.press(key::Right);
      if (i == 0) screen.press({key::Enter, key::Right});
      screen.press(key::Right);
      typeFigure(bowlers[i].runs);
      screen.press({key::Left, key::Left});
    }
    finishBowlingCard(clubBowls);
  }
  void finishBowlingCard(bool clubBowls) {
    screen.press(key::F10);
    if (clubBowls) screen.press({'N', key::Enter});
  }

  // "Were Fall of Wickets recorded?" answered "No"; a club sheet then
  // warns.
  void noFallOfWickets(bool clubBats) {
    screen.press('N');
    if (clubBats) screen.press(key::Enter);
  }

  // The grid: no times, then the score at each wicket and the outgoing
  // batter (batter k out at wicket k).
  void typeFallOfWickets(const std::vector<int>& scores) {
    screen.press({'Y', 'N'});
    for (std::size_t k = 0; k < scores.size(); ++k) {
      screen.type(std::to_string(scores[k])).press(key::Enter);
      screen.type(std::to_string(k + 1)).press(key::Enter);
    }
  }

  // A one-innings match of 11 a side up to the last question: the club
  // bats first, 143 all out in 38.4 overs (fall of wickets typed), the
  // opponents 125 all out in 35 overs. Each summary is kept and confirmed.
  void typeOneInningsMatch() {
    typeOneInningsMatchToTheSecondInnings();
    typeOppositionInnings();
    noFallOfWickets(false);
    screen.press({kPeekKey, 'Y'});
  }
  void typeOneInningsMatchToTheSecondInnings() {
    screen.press(key::Enter);  // " One "
    typeDetails();
    typeClubNames();
    typeBowlers(4);
    typeOppositionNames();
    typeBowlers(4);
    typeClubInnings();
    typeFallOfWickets({20, 60, 100, 110, 115, 120, 125, 130, 135, 143});
    screen.press({kPeekKey, 'Y'});
  }
  void typeClubInnings(std::vector<Batter> batters = tenOut(100, 30)) {
    typeBattingCard(batters, 13, true);
    typeBowlingCard({{"10", 40}, {"10", 30}, {"10", 30}, {"8.4", 30}}, false);
  }
  // A one-innings match typed up to the club's fall of wickets: the club's
  // innings of typeClubInnings() with batter `retired` "Retired (not out)"
  // for 0, or "Not Out" when he came back (`dismissal` 1); nine wickets.
  // The probe reads his dismissal and the innings' stored figures.
  void typeClubInningsWithARetiredBatter(int retired, int dismissal = 13) {
    typeClubInningsWithRetiredBatters({retired}, dismissal);
  }
  // The same with every batter of `retired` given `dismissal`; the probe
  // reads each one's dismissal in turn.
  void typeClubInningsWithRetiredBatters(const std::vector<int>& retired, int dismissal = 13) {
    useTeamType();
    probe = [retired] {
      std::string read;
      for (const int batter : retired) read += EntryData::field("CLUB1", batter, "HOWOUT") + "/";
      return read + EntryData::readTable("match.dbf", {"TOTAL1ST", "WKTS1ST", "ALLOUT1ST"});
    };
    screen.press(key::Enter);
    typeDetails();
    typeClubNames();
    typeBowlers(4);
    typeOppositionNames();
    typeBowlers(4);
    std::vector<Batter> batters = tenOut(100, 30);
    for (const int batter : retired) batters[static_cast<std::size_t>(batter - 1)] = {dismissal, 0};
    typeClubInnings(batters);
  }
  // The grid of typeClubInningsWithARetiredBatter(3): nine wickets, the
  // third batter 5's, accepted out of turn as 3's retirement; the last at
  // `lastScore`.
  void typeNineWicketsWithThreeRetiredAtTheThird(int lastScore) {
    screen.press({'Y', 'N'});  // fall of wickets recorded, without times
    const auto wicket = [this](int score, int batter) {
      typeFigure(score);
      typeFigure(batter);
    };
    wicket(20, 1);
    wicket(60, 2);
    wicket(100, 5);
    screen.press({'A', '3'});  // out of turn: 3 had retired
    const int later[][2] = {{110, 4}, {115, 6}, {120, 7}, {125, 8}, {130, 9}, {lastScore, 10}};
    for (const auto& [score, batter] : later) wicket(score, batter);
  }
  // The grid of an innings of nine wickets, batter k out at wicket k at
  // scores[k - 1], the last short of the total: its penalty-runs question
  // accepted where the cell and the whole grid ask it.
  void typeNineWicketsInTurn(const std::vector<int>& scores) {
    screen.press({'Y', 'N'});  // fall of wickets recorded, without times
    for (std::size_t k = 0; k < scores.size(); ++k) {
      typeFigure(scores[k]);
      if (k + 1 == scores.size()) screen.press({kPeekKey, 'A'});
      typeFigure(static_cast<int>(k) + 1);
    }
    screen.press({kPeekKey, 'A'});
  }
  void typeOppositionInnings() {
    typeBattingCard(tenOut(90, 20), 15, false);
    typeBowlingCard({{"10", 40}, {"10", 30}, {"10", 20}, {"5", 20}}, true);
  }

  // Every screen copy taken, with this text.
  std::string shotWith(std::string_view text) const {
    for (const std::string& shot : watch.snapshots) {
      if (shot.find(text) != std::string::npos) return shot;
    }
    return {};
  }

  bool noWorkFileLeft() const {
    for (std::string_view file : kWorkFiles) {
      if (data.has(file)) {
        ADD_FAILURE() << file << " is left";
        return false;
      }
    }
    return true;
  }
  static std::vector<std::string> permanentTables() {
    std::vector<std::string> tables;
    for (std::string_view file : kPermanentTables) tables.push_back(EntryData::readTable(file));
    return tables;
  }

  // The road ended in the abandon notice: the error tone last, and the 2
  // seconds the notice stands the only time that passed (nothing else on
  // these roads waits with a time limit).
  ::testing::AssertionResult abandoned() const {
    const auto& tones = screen.tones();
    if (tones.empty() || tones.back() != term::ToneRecord{100, 4})
      return ::testing::AssertionFailure() << "no error tone last";
    if (screen.now() != term::ticksFromSeconds(2))
      return ::testing::AssertionFailure() << screen.now() << " ticks passed";
    return ::testing::AssertionSuccess();
  }

  std::vector<Save> saves;
  std::vector<bool> saveAnswers;  // the save's answer at each call; true beyond
  std::vector<std::string> probes;
  std::function<std::string()> probe;
  bool elevenAsked = false;
  int teamType = 0;
  int opponent = 0;
};

// ---- 1. Abandoning a new match ----------------------------------------------

TEST_F(MatchEntryTest, EscAtTheInningsQuestionAbandonsWithTheNoticeAndLeavesNothing) {
  useTeamType();
  const std::vector<std::string> before = permanentTables();
  screen.press({kPeekKey, key::Esc});
  runNew();
  EXPECT_TRUE(
      BoxWatcher::boxShownIn(watch.snapshots.at(0), "How many innings per side was this match?"));
  EXPECT_NE(watch.snapshots.at(0).find("ENTER NEW MATCH DETAILS"), std::string::npos);
  EXPECT_TRUE(abandoned());
  EXPECT_TRUE(noWorkFileLeft());
  EXPECT_EQ(permanentTables(), before);
  EXPECT_TRUE(saves.empty());
}

TEST_F(MatchEntryTest, AbortAtTheLastQuestionAbandonsWithTheNoticeAndLeavesNothing) {
  useTeamType();
  const std::vector<std::string> before = permanentTables();
  typeOneInningsMatch();
  screen.press({kPeekKey, 'A'});
  runNew();
  EXPECT_TRUE(watch.showed("Is this the correct result?"));
  EXPECT_TRUE(abandoned());
  EXPECT_TRUE(noWorkFileLeft());
  EXPECT_EQ(permanentTables(), before);
  EXPECT_TRUE(saves.empty());
}

// A full disk while the match's work tables are made or typed into: the
// entry is given up with the file and the reason told, nothing of it is
// left, the permanent tables are as they were, and the program goes on.
class WorkTableFailureTest : public MatchEntryTest, public ::testing::WithParamInterface<int> {};

// The n-th write of the first club sheet fails as a full disk fails it.
struct FailNthWrite : dbf::EngineHook {
  explicit FailNthWrite(int n) : n(n) {}
  bool allowWrite(const std::filesystem::path& file) override {
    return file.filename() != "club1.dbf" || ++seen != n;
  }
  int n;
  int seen = 0;
};

TEST_P(WorkTableFailureTest, IsToldAndTheEntryGivenUp) {
  useTeamType();
  const std::vector<std::string> before = permanentTables();
  data.storeUi.boxes.clear();
  typeOneInningsMatch();
  FailNthWrite hook(GetParam());
  dbf::setEngineHook(&hook);
  runNew();
  dbf::setEngineHook(nullptr);
  EXPECT_EQ(data.storeUi.messages(),
            std::vector<std::string>{"ERROR:  club1.dbf: cannot write: No space left on device"});
  EXPECT_TRUE(noWorkFileLeft());
  EXPECT_EQ(permanentTables(), before);
  EXPECT_TRUE(saves.empty());
}

// The 3rd write of the first club sheet is made while the sheets are made,
// the 60th while the club's batting card is typed.
INSTANTIATE_TEST_SUITE_P(Writes, WorkTableFailureTest, ::testing::Values(3, 60));

TEST_F(MatchEntryTest, AnotherJobIsACodingError) {
  screen.press({kPeekKey, key::Enter});
  EXPECT_TRUE(screen.run([] { matches::enterAnalysis("VIEW"); }));
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      watch.snapshots[0], "CODING ERROR:  Unknown job \"VIEW\" passed to EnterAnalysis()"));
  EXPECT_FALSE(EntryData::isOpen("MATCH"));
  EXPECT_TRUE(noWorkFileLeft());
}

// ---- 2. A one-innings match typed through ------------------------------------

TEST_F(MatchEntryTest, AOneInningsMatchIsSummedUpDecidedAndSavedOnce) {
  useTeamType();
  typeOneInningsMatch();
  screen.press({kPeekKey, 'Y'});
  runNew();
  EXPECT_TRUE(watch.showed("Anytown CC only innings:;143 all out in 38.4 overs;;Is this correct?"))
      << watch.all();
  EXPECT_TRUE(watch.showed("Newby CC only innings:;125 all out in 35 overs;;Is this correct?"));
  EXPECT_TRUE(
      watch.showed("MATCH RESULT:;Anytown CC won the toss and Elected to Bat;Anytown CC only "
                   "innings:;143 all out in 38.4 overs;Newby CC only innings:;125 all out in 35 "
                   "overs;;RESULT: Won by 18 runs;;Is this the correct result?"));
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].mode, "NEW");
  EXPECT_TRUE(saves[0].workFilesThere);
  EXPECT_EQ(saves[0].match, "143|10|38.4|T|125|10|35|T|Won by 18 runs\n");
  EXPECT_TRUE(noWorkFileLeft());
  EXPECT_TRUE(screen.scriptFinished());
}

TEST_F(MatchEntryTest, ASaveThatStoresNothingKeepsTheMatchAndAsksAgain) {
  useTeamType({.points = true});
  saveAnswers = {false, true};
  typeOneInningsMatch();
  // The league points: the outline at the top, the box under it.
  screen.press(kPeekKey).type("20").press(key::Enter).type("5").press(key::Enter);
  screen.press({kPeekKey, 'Y'});
  // The save says why it stored nothing; the driver asks the question again.
  screen.press({kPeekKey, 'Y'});
  runNew();

  const std::string points = shotWith("PLEASE ENTER LEAGUE POINTS.");
  ASSERT_FALSE(points.empty()) << watch.all();
  EXPECT_NE(points.find("Points for Anytown CC:"), std::string::npos) << points;
  EXPECT_NE(points.find("Points for Newby CC  :"), std::string::npos) << points;
  EXPECT_NE(points.find("RESULT: Won by 18 runs"), std::string::npos) << points;
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_TRUE(saves[0].workFilesThere);
  EXPECT_EQ(saves[1].match, saves[0].match);
  EXPECT_EQ(saves[0].points, "20|5\n");
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots.back(), "Is this the correct result?"));
  EXPECT_TRUE(noWorkFileLeft());
}

// Both points take Enter, two figures or one: the Enter after the club's
// "20" does not end the box before the opponents' points are typed.
TEST_F(MatchEntryTest, EachFullPointsFieldWaitsForEnter) {
  useTeamType({.points = true});
  typeOneInningsMatch();
  screen.type("20").press(key::Enter).type("15").press(key::Enter);
  screen.press({kPeekKey, 'Y'});
  runNew();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots.back(), "Is this the correct result?"))
      << watch.snapshots.back();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].points, "20|15\n");
}

// A rain-cut match on a team type that cannot be drawn: the opponents' 13
// for 0 in 5 overs after the club's 143. The offered margin of 130 typed
// again waits for the user's Enter, so the points box that follows takes
// the points as typed, and the last question is the user's to answer.
TEST_F(MatchEntryTest, AFullRainRuleMarginTakesTheUsersEnterAndThePointsGoWhereTyped) {
  useTeamType({.draw = false, .points = true});
  typeOneInningsMatchToTheSecondInnings();
  typeBattingCard({{1, 5}, {1, 6}}, 2, false);  // two not out, 2 byes
  typeBowlingCard({{"2", 2}, {"1", 3}, {"1", 3}, {"1", 3}}, true);
  screen.press({kPeekKey, 'Y'});  // no wicket fell: straight to the summary
  // Not abandoned; cannot be drawn; the first innings won.
  screen.press({kPeekKey, 'N', kPeekKey, 'Y', kPeekKey, 'F'});
  screen.press(kPeekKey).type("130").press(key::Enter);
  screen.type("20").press(key::Enter).type("5").press(key::Enter);
  screen.press({kPeekKey, 'Y'});
  runNew();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(watch.showed("Newby CC only innings:;13 for 0 in 5 overs;;Is this correct?"))
      << watch.all();
  EXPECT_FALSE(shotWith("Please enter the correct DLS margin of runs here:").empty());
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots.back(),
                                     "RESULT: Won by 130 runs (DLS method);;Is this the correct "
                                     "result?"))
      << watch.snapshots.back();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].match, "143|10|38.4|T|13|0|5|F|Won by 130 runs (DLS method)\n");
  EXPECT_EQ(saves[0].points, "20|5\n");
}

TEST_F(MatchEntryTest, ThePointsBoxOfAOneInningsMatchHoldsItsLinesAndFields) {
  EntryData::setControl("CLUBNAME", Value::text(std::string(kLongClubName)));
  useTeamType({.points = true});
  typeOneInningsMatch();
  screen.press(kPeekKey).press({key::Enter, key::Enter});
  screen.press({kPeekKey, 'A'});
  runNew();
  EXPECT_TRUE(pointsLinesInsideTheFrame(shotWith("PLEASE ENTER LEAGUE POINTS.")));
  EXPECT_TRUE(abandoned());
}

// The program's own save: the match goes into FIXTURES and INDIV.
TEST_F(MatchEntryTest, TheStoresSaveKeepsTheTypedMatch) {
  matches::setMatchSave({});
  useTeamType();
  typeOneInningsMatch();
  screen.press({kPeekKey, 'Y'});
  screen.press({kPeekKey, 'I'});  // the completeness question: "Identify as In-complete"
  runNew();
  EXPECT_TRUE(watch.showed("WARNING:  Incomplete data identified:")) << watch.all();
  EXPECT_EQ(EntryData::readTable("TLR090.DBF",
                                 {"MATCHDATE", "RESULT", "TOTAL1ST", "TOTAL2ND", "COMPLETE"}),
            "20230610|Won by 18 runs|143|125|F\n");
  std::string innings;
  for (int row = 0; row < 32; ++row) innings += row < 16 ? "1\n" : "2\n";
  EXPECT_EQ(EntryData::readTable("TLR030.DBF", {"INNINGS"}), innings);
  EXPECT_TRUE(noWorkFileLeft());
}

// ---- 3. A second innings that was not played, and then was ------------------

TEST_F(MatchEntryTest, ASecondInningsNotPlayedIsDidNotBatAndIsPlayedAfterReEnter) {
  useTeamType();
  probe = [] {
    return EntryData::readTable("opps1.dbf", {"HOWOUT"}) + "/" +
           EntryData::readTable("match.dbf", {"NO4THINNS", "RESULT"});
  };
  screen.press(key::Enter);
  typeDetails();
  typeClubNames();
  screen.press({key::Esc, kPeekKey, 'Y'});  // no bowler: the match abandoned
  typeOppositionNames();
  typeBowlers(4);
  typeClubInnings();
  noFallOfWickets(true);
  screen.press({kPeekKey, 'Y'});
  screen.press({kPeekKey, kProbeKey, 'R'});  // the last question: "Re-Enter"

  confirmSheet(11);
  typeBowlers(2);
  confirmSheet(11);
  confirmBowlers();
  finishBattingCard(true);
  finishBowlingCard(false);
  noFallOfWickets(true);
  screen.press('Y');
  screen.press({kPeekKey, kProbeKey, key::Esc, 'Y'});  // the second innings' card
  runNew();

  EXPECT_TRUE(watch.showed("Was the match abandoned without a 2nd Innings?")) << watch.all();
  EXPECT_TRUE(watch.showed("Anytown CC only innings:;143 all out in 38.4 overs;;Is this correct?"));
  EXPECT_TRUE(
      watch.showed("MATCH RESULT:;Anytown CC won the toss and Elected to Bat;Anytown CC only "
                   "innings:;143 all out in 38.4 overs;;RESULT: Abandoned;;Is this the correct "
                   "result?"));
  std::string notBatted;
  for (int i = 0; i < 11; ++i) notBatted += "Did Not Bat\n";
  std::string extras = "\n\n\n\n\n";
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0], notBatted + extras + "/T|Abandoned\n");
  EXPECT_EQ(probes[1], std::string(16, '\n') + "/F|Abandoned\n");
  const std::string card = watch.snapshots.back();
  EXPECT_NE(card.find("Only INNINGS BATTING ANALYSIS of NEWBY CC"), std::string::npos) << card;
  EXPECT_EQ(card.find("Did Not Bat"), std::string::npos) << card;
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(abandoned());
  EXPECT_TRUE(noWorkFileLeft());
}

// An innings played in one pass and not played in the next keeps no figures.
TEST_F(MatchEntryTest, ASecondInningsPlayedAndThenNotPlayedLosesItsFigures) {
  useTeamType();
  // The match's figures, then the batting left on the opponents' sheet: the
  // runs of every row (extras too) and how many rows still name a dismissal
  // other than "Did Not Bat".
  probe = [] {
    const std::string match = EntryData::readTable(
        "match.dbf", {"NO4THINNS", "TOTAL2ND", "WKTS2ND", "OVERS2ND", "ALLOUT2ND", "RESULT"});
    const std::string rows = EntryData::readTable("opps1.dbf", {"SCORE", "HOWOUT", "STAND"});
    int runs = 0;
    int dismissed = 0;
    int stands = 0;
    const auto number = [](const std::string& text) { return text.empty() ? 0 : std::stoi(text); };
    std::istringstream lines(rows);
    for (std::string line; std::getline(lines, line);) {
      const auto bar = line.find('|');
      const auto bar2 = line.find('|', bar + 1);
      runs += number(line.substr(0, bar));
      const std::string howOut = line.substr(bar + 1, bar2 - bar - 1);
      if (!howOut.empty() && howOut != "Did Not Bat") ++dismissed;
      stands += number(line.substr(bar2 + 1));
    }
    return match + std::to_string(runs) + "|" + std::to_string(dismissed) + "|" +
           std::to_string(stands) + "\n";
  };
  screen.press(key::Enter);
  typeDetails();
  typeClubNames();
  typeBowlers(4);
  typeOppositionNames();
  typeBowlers(4);
  typeClubInnings();
  noFallOfWickets(true);
  screen.press('Y');
  typeOppositionInnings();
  noFallOfWickets(false);
  screen.press('Y');
  screen.press({kProbeKey, 'R'});

  confirmSheet(11);
  screen.press({key::Esc, 'S'});            // the bowlers chosen again: "Start again"
  screen.press({key::Esc, kPeekKey, 'Y'});  // none: the match abandoned
  confirmSheet(11);
  confirmBowlers();
  finishBattingCard(true);
  finishBowlingCard(false);
  noFallOfWickets(true);
  screen.press('Y');
  screen.press({kPeekKey, kProbeKey, 'A'});
  runNew();

  EXPECT_TRUE(watch.showed("Was the match abandoned without a 2nd Innings?")) << watch.all();
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots.back(), "RESULT: Abandoned"));
  ASSERT_EQ(probes.size(), 2u);
  ASSERT_EQ(probes[0].substr(0, probes[0].find('\n') + 1), "F|125|10|35|T|Won by 18 runs\n");
  EXPECT_NE(probes[0].substr(probes[0].find('\n') + 1), "0|0|0\n") << probes[0];
  EXPECT_EQ(probes[1], "T|0|0|0|F|Abandoned\n0|0|0\n");
}

// ---- 4. Retired batters and eleven to bat -----------------------------------

// The club bats with batter 4 retired not out and nine wickets down; the
// summary is declined once, so the resumption is asked twice.
TEST_F(MatchEntryTest, ARetiredBatterWhoDidNotResumeMakesTheSideAllOutAndOneWhoDidDoesNot) {
  typeClubInningsWithARetiredBatter(4);
  noFallOfWickets(true);
  screen.press({kPeekKey, 'N'});  // did not resume
  screen.press({kPeekKey, 'N'});  // the summary declined: the innings again
  finishBattingCard(true);
  finishBowlingCard(false);
  noFallOfWickets(true);
  screen.press({kPeekKey, 'Y'});  // resumed
  screen.press({kPeekKey, 'Y'});
  screen.press({kProbeKey, key::Esc, 'Y'});  // the opponents' card
  runNew();

  ASSERT_EQ(watch.snapshots.size(), 4u) << watch.all();
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots[0], "Did Batter \"4\" resume their innings?"));
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      watch.snapshots[1],
      "Anytown CC only innings:;143 all out (9 Wkts) in 38.4 overs;;Is this correct?"));
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots[2], "Did Batter \"4\" resume their innings?"));
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      watch.snapshots[3],
      "Anytown CC only innings:;143 for 9 (dec) in 38.4 overs;;Is this correct?"));
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0], "Not Out/143|9|F\n");
  EXPECT_TRUE(abandoned());
}

// Batter 3 retired not out and never came back; nine wickets fell, the
// third of them told to the grid as his retirement, and 11 is not out.
// After the ninth nobody was left to come in but 3, yet no wicket followed:
// he is asked about, and the side is all out when he did not resume.
TEST_F(MatchEntryTest, ARetiredBatterNobodyFollowedAfterTheLastWicketIsAskedAbout) {
  typeClubInningsWithARetiredBatter(3);
  typeNineWicketsWithThreeRetiredAtTheThird(143);
  screen.press({kPeekKey, 'N'});  // did not resume
  screen.press({kPeekKey, 'Y'});
  screen.press({kProbeKey, key::Esc, 'Y'});  // the opponents' card
  runNew();

  ASSERT_EQ(watch.snapshots.size(), 2u) << watch.all();
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots[0], "Did Batter \"3\" resume their innings?"));
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      watch.snapshots[1],
      "Anytown CC only innings:;143 all out (9 Wkts) in 38.4 overs;;Is this correct?"));
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0], "Retired (not out)/143|9|T\n");
  EXPECT_TRUE(abandoned());
}

// Batter 3 retired hurt, came back and is not out at the end with 11; the
// grid was told of his retirement at the third wicket, and after the ninth
// nobody but he was left to come in. The card has him "Not Out": nobody asks
// whether he resumed, and with nine wickets the side is not all out.
TEST_F(MatchEntryTest, ABatterTheGridWasToldRetiredWhoIsNotOutOnTheCardIsNotAskedAbout) {
  typeClubInningsWithARetiredBatter(3, 1);  // "Not Out"
  typeNineWicketsWithThreeRetiredAtTheThird(135);
  screen.press({kPeekKey, 'Y'});
  screen.press({kProbeKey, key::Esc, 'Y'});  // the opponents' card
  runNew();

  ASSERT_EQ(watch.snapshots.size(), 1u) << watch.all();
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      watch.snapshots[0],
      "Anytown CC only innings:;143 for 9 (dec) in 38.4 overs;;Is this correct?"));
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0], "Not Out/143|9|F\n");
  EXPECT_TRUE(abandoned());
}

// Batters 3, 5 and 7 retired in turn, 4, 6 and 8 out in their places.
// When nobody else was left to come in, 3, whom the card has bowled, came
// back before the two it still has retired, and was the last wicket, at
// the total. Eight wickets: 5 and 7 are both asked about, and the side is
// all out when neither resumed.
TEST_F(MatchEntryTest, TheRetiredBattersLeftWhenAnEarlierOneCameBackAndWasOutAreAskedAbout) {
  typeClubInningsWithRetiredBatters({5, 7});
  screen.press({'Y', 'N'});  // fall of wickets recorded, without times
  const int wickets[][3] = {{20, 1, 0},  {60, 4, '3'}, {100, 6, '5'}, {110, 8, '7'},
                            {115, 2, 0}, {120, 9, 0},  {130, 10, 0},  {143, 3, 0}};
  for (const auto& [score, batter, retired] : wickets) {
    typeFigure(score);
    typeFigure(batter);
    if (retired != 0) screen.press({'A', retired});  // out of turn: who retired
  }
  screen.press({kPeekKey, 'N'});  // 5 did not resume
  screen.press({kPeekKey, 'N'});  // nor did 7
  screen.press({kPeekKey, 'Y'});
  screen.press({kProbeKey, key::Esc, 'Y'});  // the opponents' card
  runNew();

  ASSERT_EQ(watch.snapshots.size(), 3u) << watch.all();
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots[0], "Did Batter \"5\" resume their innings?"));
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots[1], "Did Batter \"7\" resume their innings?"));
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      watch.snapshots[2],
      "Anytown CC only innings:;143 all out (8 Wkts) in 38.4 overs;;Is this correct?"));
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0], "Retired (not out)/Retired (not out)/143|8|T\n");
  EXPECT_TRUE(abandoned());
}

// Batter 10 came in at the eighth wicket in his own turn and retired after
// the ninth, with 11 not out. His first coming in tells nothing: he is still
// retired when the grid is finished, so the last wicket short of the total
// brings the penalty-runs question, he is asked about, and the side is all
// out, as Edit Match of the same card has it.
TEST_F(MatchEntryTest, ABatterWhoRetiredAfterComingInInHisTurnIsAskedAboutOnTheNewCard) {
  typeClubInningsWithARetiredBatter(10);
  typeNineWicketsInTurn({20, 60, 100, 110, 115, 120, 125, 130, 135});
  screen.press({kPeekKey, 'N'});  // did not resume
  screen.press({kPeekKey, 'Y'});
  screen.press({kProbeKey, key::Esc, 'Y'});  // the opponents' card
  runNew();

  EXPECT_TRUE(watch.showed(
      "WARNING:  The score-entered for the fall of the last wicket does not match the Total "
      "score which is 143\".;This may be correct if penalty runs were awarded after the innings "
      "closed?"))
      << watch.all();
  EXPECT_TRUE(watch.showed("Did Batter \"10\" resume their innings?"));
  EXPECT_TRUE(watch.showed(
      "Anytown CC only innings:;143 all out (9 Wkts) in 38.4 overs;;Is this correct?"));
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0], "Retired (not out)/143|9|T\n");
  EXPECT_TRUE(abandoned());
}

// The same on the opponents' sheet: their innings is all out, and the
// match is won by the runs between the two totals.
TEST_F(MatchEntryTest, AnOpponentWhoRetiredAfterComingInInHisTurnLeavesThemAllOut) {
  useTeamType();
  typeOneInningsMatchToTheSecondInnings();
  std::vector<Batter> opponents = tenOut(90, 20);
  opponents[9] = {13, 0};  // "Retired (not out)"
  typeBattingCard(opponents, 15, false);
  typeBowlingCard({{"10", 40}, {"10", 30}, {"10", 20}, {"5", 20}}, true);
  typeNineWicketsInTurn({10, 20, 30, 40, 50, 60, 70, 80, 120});
  screen.press({kPeekKey, 'N'});  // did not resume
  screen.press({kPeekKey, 'Y'});
  screen.press({kPeekKey, 'Y'});  // the result
  runNew();

  EXPECT_TRUE(watch.showed("Did Batter \"10\" resume their innings?")) << watch.all();
  EXPECT_TRUE(
      watch.showed("Newby CC only innings:;125 all out (9 Wkts) in 35 overs;;Is this correct?"));
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].match, "143|10|38.4|T|125|9|35|T|Won by 18 runs\n");
}

TEST_F(MatchEntryTest, ThirteenListedWithElevenToBatAreAllOutAtTenWickets) {
  useTeamType();
  probe = [] {
    return EntryData::field("CLUB1", 12, "HOWOUT") + "/" +
           EntryData::readTable("match.dbf", {"ELEVENBATS", "WKTS1ST", "ALLOUT1ST"});
  };
  screen.press(key::Enter);
  typeDetails();
  typeClubNames(13);
  typeBowlers(4);
  typeOppositionNames();
  typeBowlers(4);
  typeClubInnings();
  noFallOfWickets(true);
  screen.press({kPeekKey, 'Y'});
  screen.press({kProbeKey, key::Esc, 'Y'});
  runNew();

  EXPECT_TRUE(watch.showed("Anytown CC only innings:;143 all out in 38.4 overs;;Is this correct?"))
      << watch.all();
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0], "Did Not Bat/T|10|T\n");
}

// ---- 5. The follow-on, and a match entered again unchanged -------------------

class FollowOnTest : public MatchEntryTest {
 protected:
  FollowOnTest() { useTeamType({.name = "Three Day Friendly", .period = 'D', .duration = 3}); }

  // The third innings' card when it opens, and the figures of the innings
  // and the second sheets at the last question.
  static std::string thirdInnings() {
    return EntryData::readTable(
        "match.dbf", {"TOTAL3RD", "WKTS3RD", "ALLOUT3RD", "FOLLOWON", "NO4THINNS", "RESULT"});
  }

  // The follow-on asked after the second innings: play on the first day,
  // enforced, no fourth innings.
  void enforceFollowOn() { screen.press({kPeekKey, 'Y', kPeekKey, 'Y', kPeekKey, 'N'}); }

  void typeFirstPass() {
    screen.press({key::Right, key::Right, key::Enter});  // " Two "
    typeDetails();
    typeClubNames();
    confirmSecondSheet();
    typeBowlers(4);
    typeBowlers(4);
    typeOppositionNames();
    confirmSecondSheet();
    typeBowlers(4);
    typeBowlers(4);
    std::vector<Batter> club = tenOut(150, 100);
    club[2].runs = 50;
    typeBattingCard(club, 50, true);
    typeBowlingCard({{"30", 100}, {"30", 100}, {"30", 50}, {"20", 50}}, false);
    noFallOfWickets(true);
    screen.press({kPeekKey, 'Y'});
    typeBattingCard(tenOut(80, 40), 30, false);
    typeBowlingCard({{"20", 40}, {"20", 40}, {"10", 20}, {"10", 20}}, true);
    noFallOfWickets(false);
    screen.press({kPeekKey, 'Y'});
    enforceFollowOn();
    peek();  // the third innings' card
    typeBattingCard(tenOut(60, 40), 20, false);
    typeBowlingCard({{"15", 30}, {"15", 30}, {"10", 20}, {"10", 20}}, true);
    noFallOfWickets(false);
    screen.press({kPeekKey, 'Y'});
  }

  // Every screen of a second pass confirmed as it stands.
  void confirmSecondPass() {
    for (int side = 0; side < 2; ++side) {
      confirmSheet(11);
      confirmSecondSheet();
      confirmBowlers();
      confirmBowlers();
    }
    finishBattingCard(true);
    finishBowlingCard(false);
    noFallOfWickets(true);
    screen.press('Y');
    finishBattingCard(false);
    finishBowlingCard(true);
    noFallOfWickets(false);
    screen.press('Y');
    enforceFollowOn();
    peek();
    finishBattingCard(false);
    finishBowlingCard(true);
    noFallOfWickets(false);
    screen.press('Y');
  }

  std::vector<std::string> thirdCards() const {
    std::vector<std::string> cards;
    for (const std::string& shot : watch.snapshots) {
      if (shot.find("INNINGS BATTING ANALYSIS") != std::string::npos) cards.push_back(shot);
    }
    return cards;
  }
};

TEST_F(FollowOnTest, TheSideFollowingOnBatsThirdAndLosesByAnInningsAlsoWhenEnteredAgain) {
  probe = [] {
    return thirdInnings() + "/" + EntryData::readTable("club2.dbf") + "/" +
           EntryData::readTable("opps2.dbf");
  };
  typeFirstPass();
  screen.press({kPeekKey, kProbeKey, 'R'});
  confirmSecondPass();
  screen.press({kPeekKey, kProbeKey, 'Y'});
  runNew();

  EXPECT_TRUE(watch.showed(
      "See Law 14.3 - First day's play lost;;Did any play take place on the First day of the "
      "match?"))
      << watch.all();
  EXPECT_TRUE(watch.showed("Was the Follow-on enforced?"));
  EXPECT_TRUE(watch.showed("Was there a 4th innings?"));
  EXPECT_TRUE(
      watch.showed("Following on Newby CC 2nd innings:;120 all out in 50 overs;;Is this correct?"));
  const std::vector<std::string> cards = thirdCards();
  ASSERT_EQ(cards.size(), 2u) << watch.all();
  for (const std::string& card : cards) {
    EXPECT_NE(card.find("2nd INNINGS BATTING ANALYSIS of NEWBY CC"), std::string::npos) << card;
  }
  EXPECT_TRUE(watch.showed("RESULT: Won by an innings and 80 runs;;Is this the correct result?"));

  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0].substr(0, probes[0].find('/')),
            "120|10|T|T|T|Won by an innings and 80 runs\n");
  EXPECT_EQ(probes[1], probes[0]);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].mode, "NEW");
  EXPECT_EQ("/" + saves[0].club2 + "/" + saves[0].opps2, probes[0].substr(probes[0].find('/')));
  // The club never batted a second time.
  int notBatted = 0;
  for (auto at = saves[0].club2.find("Did Not Bat"); at != std::string::npos;
       at = saves[0].club2.find("Did Not Bat", at + 1)) {
    ++notBatted;
  }
  EXPECT_EQ(notBatted, 11);
  EXPECT_TRUE(noWorkFileLeft());
}

TEST_F(FollowOnTest, ThePointsBoxOfATwoInningsMatchHoldsItsLinesAndFields) {
  EntryData::setControl("CLUBNAME", Value::text(std::string(kLongClubName)));
  dbf::WorkArea& teamTypes = EntryData::table("TEAMTYPE");
  teamTypes.goTop();
  teamTypes.set("POINTS", Value::logical(true));
  teamTypes.commit();
  typeFirstPass();
  screen.press(kPeekKey).press({key::Enter, key::Enter});
  screen.press({kPeekKey, 'A'});
  runNew();
  EXPECT_TRUE(pointsLinesInsideTheFrame(shotWith("PLEASE ENTER LEAGUE POINTS.")));
  EXPECT_TRUE(abandoned());
}

// ---- 6. An edited match -------------------------------------------------------

// A stored match loaded into the work tables as the list of recorded
// matches loads it: 15 June 1999, before penalty runs (four extras rows),
// the club batting first.
class EditTest : public MatchEntryTest {
 protected:
  EditTest() { useTeamType(); }

  void loadStoredMatch(int clubPlayers, bool elevenBats) {
    aliases = createEntryFiles(1, "EDIT");
    data.startMatch(teamType, opponent, Date::fromYmd(1999, 6, 15), 13.30);
    data.setMatch({{"BATFIRST", Value::logical(true)},
                   {"TOSSWON", Value::number(1, 1)},
                   {"HORA", Value::text("H")},
                   {"VENUE", Value::text("The Park")},
                   {"TOTAL1ST", Value::number(143)},
                   {"WKTS1ST", Value::number(10)},
                   {"OVERS1ST", Value::number(38.4, 5, 1)},
                   {"ALLOUT1ST", Value::logical(true)},
                   {"TOTAL2ND", Value::number(125)},
                   {"WKTS2ND", Value::number(10)},
                   {"OVERS2ND", Value::number(35, 5, 1)},
                   {"ALLOUT2ND", Value::logical(true)},
                   {"ELEVENBATS", Value::logical(elevenBats)},
                   {"RESULT", Value::text("Won by 18 runs")}});
    EntryData::nameSheet("CLUB1", clubPlayers);
    EntryData::nameSheet("OPPS1", 11);
    for (const char* alias : {"CLUB1", "OPPS1"}) {
      for (const ExtrasRow& extras : kExtrasRows) {
        if (extras.batOrder == kPenaltyRunsPosition) continue;
        EntryData::setRow(alias, extras.batOrder,
                          {{"NAME", Value::text(std::string(extras.name))},
                           {"CODE", Value::number(extras.code, 4)}});
      }
    }
  }

  void runEdit() {
    EXPECT_TRUE(screen.run([this] { matches::enterAnalysis("EDIT", aliases); })) << watch.all();
  }

  std::vector<std::string> aliases;
};

TEST_F(EditTest, TwelvePlayersAndFourExtrasRowsAskHowManyMayBatAndAbortEndsSilently) {
  loadStoredMatch(12, false);
  screen.press({kPeekKey, 'Y'});  // the details, confirmed
  // How many may bat: "Abort", the third option ("A" would be the second).
  screen.press({kPeekKey, key::Right, key::Right, key::Enter});
  runEdit();
  ASSERT_EQ(watch.snapshots.size(), 2u) << watch.all();
  EXPECT_NE(watch.snapshots[0].find("EDIT MATCH DETAILS"), std::string::npos) << watch.snapshots[0];
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots[0], "Are all the above details correct?"));
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      watch.snapshots[1],
      "More than 11 Players were entered!;Please confirm how many players were permitted to "
      "bat?;Note: This will be set the same for all innings."));
  // No notice: no time passed; the work tables are the caller's to close.
  EXPECT_EQ(screen.now(), 0);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(EntryData::isOpen("CLUB1"));
  EXPECT_TRUE(data.has("match.dbf"));
}

TEST_F(EditTest, CaptainsAndKeepersAreChosenAgainForTheChosenInningsOnly) {
  loadStoredMatch(11, true);
  screen.press('Y');              // the details
  screen.press({kPeekKey, 'Y'});  // re-select captains and keepers
  screen.press(kPeekKey);
  pick(1);                                            // "1st innings [club]"
  pick(3);                                            // captain
  pick(4);                                            // keeper
  screen.press({key::Esc, kPeekKey, key::Esc, 'Y'});  // the batting card: abandoned
  runEdit();
  EXPECT_TRUE(watch.showed("Do you wish to re-select Captains and Wicketkeepers?"));
  const std::string list = shotWith("SELECT INNINGS");
  EXPECT_NE(list.find("1st innings [club]"), std::string::npos) << list;
  EXPECT_NE(list.find("2nd innings [opps]"), std::string::npos) << list;
  EXPECT_NE(watch.snapshots.back().find("Only INNINGS BATTING ANALYSIS of ANYTOWN CC"),
            std::string::npos)
      << watch.snapshots.back();
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "CAPTAIN"),
            (std::vector<std::string>{"", "", "*", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "WKEEPER"),
            (std::vector<std::string>{"", "", "", "+", "", "", "", "", "", "", ""}));
  EXPECT_EQ(EntryData::column("OPPS1", kOrderBatters, "CAPTAIN")[0], "*");
  EXPECT_TRUE(abandoned());
  EXPECT_TRUE(data.has("club1.dbf"));
}

// A full disk while a stored match is edited: the edit is given up, told,
// and the register is as it was, its players' current flags too: an edit
// picks no player from it, so there is nothing of them to rebuild.
TEST_F(EditTest, AWorkTableThatCannotBeWrittenIsToldAndTheRegisterKeptAsItWas) {
  loadStoredMatch(11, true);
  // Flags no rebuild from the stored matches would give.
  EntryData::table("CUMULATE").setOrder(1);
  for (int code : {2, 5}) {
    ASSERT_TRUE(EntryData::table("CUMULATE").seek(Value::number(code, 4)));
    EntryData::table("CUMULATE").set("CURRENT", Value::logical(false));
  }
  EntryData::table("CUMULATE").commit();
  const std::vector<std::string> before = permanentTables();
  data.storeUi.boxes.clear();
  screen.press('Y');  // the details
  screen.press('Y');  // re-select captains and keepers
  pick(1);            // "1st innings [club]": its marks are cleared, a write
  FailNthWrite hook(1);
  dbf::setEngineHook(&hook);
  runEdit();
  dbf::setEngineHook(nullptr);
  EXPECT_EQ(data.storeUi.messages(),
            std::vector<std::string>{"ERROR:  club1.dbf: cannot write: No space left on device"});
  EXPECT_TRUE(abandoned());
  EXPECT_EQ(permanentTables(), before);
  EXPECT_TRUE(saves.empty());
}

// ---- 7. An imported match ---------------------------------------------------

// The three-over match of the import tests, in import.csv of a Downloads
// folder of the test's own, imported through every screen. The team type is
// a 40-over league that allows draws: after three overs a side, a draw.
class ImportEntryTest : public MatchEntryTest {
 protected:
  ImportEntryTest() { useTeamType(); }
  ~ImportEntryTest() override { kit::setHelpOperation({}); }

  void writeImport(const std::string& bytes) {
    std::ofstream(downloads.path() / "import.csv", std::ios::binary) << bytes;
    importBytes = bytes;
  }
  void writeImport() { writeImport(test::threeOverMatch().text()); }

  void runImport() {
    EXPECT_TRUE(screen.run([] { matches::enterAnalysis("IMPORT"); })) << watch.all();
  }

  // The details form: the team type picked, the rest as imported,
  // confirmed (or another answer to "Are all the above details correct?").
  void confirmDetails(int answer = 'Y') {
    for (int field = 0; field < 8; ++field) screen.press(key::Enter);
    screen.press({kPeekKey, answer});
  }
  // The names screens of the first sheets: the club's captain is the first
  // player, its keeper the fourth; the opponents' keeper came with the file.
  void confirmNames() {
    screen.press({key::F10, 'Y', key::Enter, key::Down, key::Down, key::Down, key::Enter});
    screen.press({key::F10, 'Y', key::Enter});
  }
  // An innings' cards as imported: the batting card (the opponents' has no
  // extras: "Ignore"), the bowling card, the fall of wickets (two wickets
  // with times and the unbroken stand), the summary kept.
  void confirmInnings(bool noExtras) {
    screen.press(key::F10);
    if (noExtras) screen.press('I');
    screen.press(key::F10);
    for (int cell = 0; cell < 7; ++cell) screen.press(key::Enter);
    screen.press({kPeekKey, 'Y'});
  }
  // Every screen up to "Is this the correct result?".
  void confirmEveryScreen() {
    confirmDetails();
    confirmNames();
    confirmInnings(false);
    confirmInnings(true);
    peek();
  }

  // No work table, no import table, and import.csv as it was.
  bool nothingLeftButTheImportFile() const {
    for (std::string_view file : {"import.dbf", "import1.ntx", "import2.ntx"}) {
      if (data.has(file)) {
        ADD_FAILURE() << file << " is left";
        return false;
      }
    }
    if (!importBytes.empty() && test::slurp(downloads.path() / "import.csv") != importBytes) {
      ADD_FAILURE() << "import.csv was changed";
      return false;
    }
    return noWorkFileLeft();
  }

  test::DownloadsFolder downloads;
  std::string importBytes;
};

TEST_F(ImportEntryTest, EveryAbandonmentGivesTheNoticeAndLeavesOnlyTheImportFile) {
  // Two deliveries of different days: more than one match in the file.
  const std::string twoMatches = test::ExportFile()
                                     .add({{csvimport::kColMatch, "Anytown CC v Newby CC"}})
                                     .add({{csvimport::kColMatch, "Anytown CC v Newby CC"},
                                           {csvimport::kColDate, "17/06/2023"}})
                                     .text();
  const struct {
    const char* what;
    bool writeFile;
    std::string bytes;
    std::function<void()> keys;
  } cases[] = {
      {"no import file", false, "", [this] { screen.press(key::Enter); }},
      {"two matches in the file", true, twoMatches, [this] { screen.press(key::Enter); }},
      {"the details aborted", true, "", [this] { confirmDetails('A'); }},
      {"a names screen aborted", true, "",
       [this] {
         confirmDetails();
         screen.press({key::Esc, 'A'});
       }},
      {"Abort at the last question", true, "",
       [this] {
         confirmEveryScreen();
         screen.press('A');
       }},
      {"Re-Enter, then Abort", true, "",
       [this] {
         confirmEveryScreen();
         screen.press({'R', kPeekKey, 'A'});
       }},
  };
  const std::string matchesBefore = EntryData::readTable("TLR090.DBF");
  const std::string rowsBefore = EntryData::readTable("TLR030.DBF");
  const std::string playersBefore = EntryData::readTable("TLR070.DBF");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const term::Ticks start = screen.now();
    importBytes.clear();
    std::filesystem::remove(downloads.path() / "import.csv");
    if (c.writeFile) {
      if (c.bytes.empty()) {
        writeImport();
      } else {
        writeImport(c.bytes);
      }
    }
    c.keys();
    runImport();
    // The abandon notice ("Import match aborted!" for this job): its 2
    // seconds are the only time that passed, its tone the last.
    EXPECT_EQ(screen.now() - start, term::ticksFromSeconds(2));
    ASSERT_FALSE(screen.tones().empty());
    EXPECT_EQ(screen.tones().back(), (term::ToneRecord{100, 4}));
    EXPECT_TRUE(nothingLeftButTheImportFile());
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(screen.scriptFinished());
    // "Zak Zephyr", added to the register by the import, is taken out again.
    EXPECT_EQ(EntryData::readTable("TLR070.DBF"), playersBefore);
    EXPECT_FALSE(data.has(std::string(store::kSaveJournal)));
  }
  // No match was stored.
  EXPECT_EQ(EntryData::readTable("TLR090.DBF"), matchesBefore);
  EXPECT_EQ(EntryData::readTable("TLR030.DBF"), rowsBefore);
  EXPECT_TRUE(watch.showed(
      "WARNING:  It is not possible to Re-Enter an Imported match!;Resolve any corrections "
      "necessary by re-importing."));
}

// The program killed at the club's names screen, after the import added
// "Zak Zephyr" to the register: the register files never saw him, and no
// journal is left to undo.
TEST_F(ImportEntryTest, AnImportKilledHalfwayLeavesTheRegisterAsItWas) {
  const std::string playersBefore = EntryData::readTable("TLR070.DBF");
  writeImport();
  const pid_t child = ::fork();
  if (child == 0) {
    // Help asked for on the names screen: the process dies there.
    kit::setHelpOperation(
        [](std::string_view, const term::WaitContext&) { ::kill(::getpid(), SIGKILL); });
    confirmDetails();
    screen.press(key::F1);
    (void)screen.run([] { matches::enterAnalysis("IMPORT"); });
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the import was not killed at the names screen";
  EXPECT_EQ(EntryData::readTable("TLR070.DBF"), playersBefore);
  EXPECT_FALSE(data.has(std::string(store::kSaveJournal)));
}

TEST_F(ImportEntryTest, AMatchConfirmedOnEveryScreenIsStoredOnceAndTheAddedPlayerListed) {
  std::string topic;
  std::string helpShot;
  kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) {
    topic = asked;
    helpShot = screen.dump();
  });
  std::vector<std::string> modes;
  matches::setMatchSave([&modes](std::string_view mode) {
    modes.emplace_back(mode);
    return store::saveMatchData(mode);
  });
  writeImport();
  confirmEveryScreen();
  screen.press('Y');
  screen.waitSeconds(1);              // the save's full gauge stands a second
  screen.press({key::F1, key::Esc});  // help on the players added, then closed
  runImport();

  EXPECT_NE(watch.snapshots.at(0).find("IMPORTING PLAY-CRICKET MATCH DATA"), std::string::npos);
  EXPECT_NE(watch.snapshots.at(0).find("<Enter> = CONTINUE   ▐   <Esc> = ABORT"),
            std::string::npos);
  EXPECT_TRUE(watch.showed("Anytown CC only innings:;27 for 2 (dec) in 3 overs;;Is this correct?"))
      << watch.all();
  EXPECT_TRUE(watch.showed("Newby CC only innings:;15 for 2 in 3 overs;;Is this correct?"));
  EXPECT_TRUE(watch.showed("RESULT: Drawn  (12 runs 55.6%);;Is this the correct result?"));
  EXPECT_EQ(modes, std::vector<std::string>{"IMPORT"});

  EXPECT_EQ(topic, "PLAYER ADDED");
  EXPECT_NE(helpShot.find("│ Player(s) added to the PLAYER DATA FILE during this Import. │"),
            std::string::npos)
      << helpShot;
  EXPECT_NE(helpShot.find("│ Zak Zephyr "), std::string::npos) << helpShot;

  EXPECT_EQ(EntryData::readTable("TLR090.DBF",
                                 {"MATCHDATE", "OPPSNAME", "TOTAL1ST", "TOTAL2ND", "RESULT"}),
            "20230610|Newby CC|27|15|Drawn  (12 runs 55.6%)\n");
  // Six club players and seven opponents, each side with five extras rows.
  const std::string rows = EntryData::readTable("TLR030.DBF", {"INNINGS", "CODE"});
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 23) << rows;
  const std::string zephyr = EntryData::readTable("TLR070.DBF", {"SURNAME", "NAMEIMPORT"});
  EXPECT_NE(zephyr.find("Zephyr|T\n"), std::string::npos) << zephyr;
  EXPECT_TRUE(nothingLeftButTheImportFile());
  EXPECT_TRUE(screen.scriptFinished());
}

// The save fails at its first write to the tables (a full disk): it drops
// the match and the import's players together, so there is nothing left to
// save again and the import ends as abandoned, the register as it was.
TEST_F(ImportEntryTest, ASaveThatFailsWhileWritingEndsTheImportWithTheRegisterAsItWas) {
  struct FailFirstWrite : dbf::EngineHook {
    bool allowWrite(const std::filesystem::path&) override { return ++writes != 1; }
    int writes = 0;
  };
  const std::string playersBefore = EntryData::readTable("TLR070.DBF");
  matches::setMatchSave([](std::string_view mode) {
    FailFirstWrite hook;
    dbf::setEngineHook(&hook);
    const bool saved = store::saveMatchData(mode);
    dbf::setEngineHook(nullptr);
    return saved;
  });
  writeImport();
  confirmEveryScreen();
  screen.press({'Y', kPeekKey, key::Enter});
  runImport();

  EXPECT_TRUE(watch.showed("ERROR:  The match could not be saved!")) << watch.all();
  EXPECT_EQ(screen.tones().back(), (term::ToneRecord{100, 4}));  // the abandon notice
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(EntryData::readTable("TLR070.DBF"), playersBefore);
  EXPECT_EQ(EntryData::readTable("TLR090.DBF"), "");
  EXPECT_TRUE(nothingLeftButTheImportFile());
}

TEST_F(ImportEntryTest, ReEnterWarnsAndContinueEndsWithoutSavingOrTheNotice) {
  writeImport();
  confirmEveryScreen();
  screen.press({'R', kPeekKey, 'C'});
  runImport();

  const std::string& warning = watch.snapshots.back();
  EXPECT_TRUE(BoxWatcher::boxShownIn(
      warning,
      "WARNING:  It is not possible to Re-Enter an Imported match!;Resolve any corrections "
      "necessary by re-importing."))
      << warning;
  EXPECT_NE(warning.find("Continue     Abort"), std::string::npos) << warning;
  // No notice: no time passed.
  EXPECT_EQ(screen.now(), 0);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(nothingLeftButTheImportFile());
  EXPECT_EQ(EntryData::readTable("TLR090.DBF"), "");
  EXPECT_TRUE(screen.scriptFinished());
}

// A file that ends in the first innings: the side batting second never
// batted, so its players are "Did Not Bat", its innings is not asked for
// and the match is abandoned.
TEST_F(ImportEntryTest, AFileWithoutASecondInningsLeavesItUnplayed) {
  const test::BallByBallFile match = test::threeOverMatch();
  test::BallByBallFile firstInnings;
  for (const test::Ball& ball : match.balls()) {
    if (ball.innings == 1) firstInnings.add(ball);
  }
  writeImport(firstInnings.text());
  probe = [] { return EntryData::readTable("opps1.dbf", {"BATORDER", "NAME", "HOWOUT"}); };
  confirmDetails();
  confirmNames();
  confirmInnings(false);
  screen.press({kPeekKey, kProbeKey, 'Y', key::Esc});  // saved; the added player listed
  runImport();

  EXPECT_TRUE(watch.showed("Anytown CC only innings:;27 for 2 in 3 overs;;Is this correct?"))
      << watch.all();
  EXPECT_EQ(shotWith("Newby CC only innings"), "");
  EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots.back(), "RESULT: Abandoned"));
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].mode, "IMPORT");
  EXPECT_EQ(saves[0].match, "27|2|3|F|0|0|0|F|Abandoned\n");
  ASSERT_EQ(probes.size(), 1u);
  // The bowlers and fielders the file names for the opponents, none batted.
  EXPECT_EQ(probes[0],
            "1|K.GRANT|Did Not Bat\n2|M.FOSTER|Did Not Bat\n3|P.BELL|Did Not Bat\n"
            "4|R.COOK|Did Not Bat\n95|Penalty Runs|\n96|Byes|\n97|Leg Byes|\n98|Wides|\n"
            "99|No Balls|\n");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(nothingLeftButTheImportFile());
}

// ---- The abandon notice -------------------------------------------------------

TEST(AbandonedNotice, NamesTheJobInWhiteOnRedForTwoSeconds) {
  const struct {
    std::string_view job;
    std::string_view notice;
  } cases[] = {{"NEW", "New match entry aborted!"},
               {"EDIT", "Match edit aborted!"},
               {"IMPORT", "Import match aborted!"}};
  for (const auto& c : cases) {
    test::HeadlessConsole screen;
    std::string shown;
    term::Attr colour{};
    int ticks = 0;
    // The periodic action sees the screen while the notice waits.
    term::console().setPeriodicAction(
        [&] {
          for (int r = 0; r < term::console().rows(); ++r) {
            const auto at = screen.rowBytes(r).find(c.notice);
            if (at == std::string::npos) continue;
            shown = c.notice;
            colour = screen.attr(r, static_cast<int>(at));
            ++ticks;
          }
        },
        1);
    EXPECT_TRUE(screen.run([&] { matches::abandonedNotice(c.job); }));
    EXPECT_EQ(shown, c.notice);
    EXPECT_EQ(colour, term::attrFromPair("W+/R")) << c.job;
    EXPECT_EQ(screen.now(), term::ticksFromSeconds(2)) << c.job;
    EXPECT_GE(ticks, term::ticksFromSeconds(2) - 1) << c.job;
    EXPECT_EQ(screen.tones(), (std::vector<term::ToneRecord>{{100, 4}})) << c.job;
    term::console().clearPeriodicAction();
  }
}

}  // namespace
}  // namespace tlr::entry
