// The cumulative validation over small saved clubs: a clean folder, a
// register figure that drifted, a never-played row with figures, the draw
// texts, the team types' and opponents' counts, the narratives after a
// change of the date style, Esc, the work files it leaves behind (none),
// a full disk on its work tables, and the menu's call by name.

#include "stats/sum_check.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/file_names.h"
#include "kit/operations.h"
#include "platform/dbf/engine_hook.h"
#include "platform/term/keys.h"
#include "stats/stats_operations.h"
#include "stats/team_counts.h"
#include "stats/validation_pass.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

constexpr std::string_view kOpponentFile = "TLR080.DBF";

class SumCheck : public StatsTest {
 protected:
  // Five players as the register form adds them: no bowling average yet.
  // Players 4 and 5 never play.
  void SetUp() override {
    data.startClub(5);
    for (int code = 1; code <= 5; ++code) StoreData::setPlayer(code, {{"BOWLAVE", num(999)}});
  }

  // A won match at home: players 1 to 3 bat, 2 bowls, 3 keeps wicket; the
  // opposition's card has one batter caught by player 1.
  StoredMatch playedMatch(Date date, int runs = 30) {
    StoredMatch m = StoreData::match(date);
    m.details.insert(m.details.end(), {{"BATFIRST", yes()},
                                       {"TOSSWON", num(1)},
                                       {"RESULT", text("Won by 10 runs")},
                                       {"TOTAL1ST", num(runs + 20)},
                                       {"TOTAL2ND", num(40)},
                                       {"OVERS1ST", num(20)},
                                       {"OVERS2ND", num(20)},
                                       {"BATBALLS", yes()},
                                       {"BATDOTS", yes()},
                                       {"BOWLDOTS", yes()}});
    // A complete card: the completeness check asks nothing at the save and
    // keeps the match's flags as they are.
    FieldList bowler = StatsData::bowling(4, 21, 1);
    bowler.insert(bowler.end(), {{"DOTBALLSBO", num(12)}, {"WIDES", num(1)}});
    m.club = {StatsData::batter(1, 1, "Bowled", runs,
                                {{"BALLSFACED", num(40)},
                                 {"DOTBALLSFA", num(10)},
                                 {"FOURS", num(3)},
                                 {"CAPTAIN", text("*")},
                                 {"PARTNERA", text("   1 " + std::to_string(runs))},
                                 {"PARTNERB", text("   2 20")}}),
              StatsData::batter(2, 2, "Not Out", 20, bowler),
              StatsData::batter(3, 3, "Did Not Bat", 0, {{"WKEEPER", text("+")}})};
    // The byes of the innings player 3 kept wicket in.
    m.opposition = {
        StatsData::batter(1, 1, "Caught", 12, {{"FIELDER", text("1")}, {"BOWLER", text("2")}}),
        {{"CODE", num(-1)}, {"NAME", text("Byes")}, {"BATORDER", num(96)}, {"SCORE", num(2)}}};
    return m;
  }

  int check(std::string_view mode) {
    int result = 0;
    EXPECT_TRUE(screen.run([&] { result = stats::sumCheck(mode); }));
    return result;
  }

  std::vector<std::string> messages() const { return data.storeUi.messages(); }

  // The work files left in the data folder.
  std::vector<std::string> workFiles() const {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data.folder())) {
      std::string name = entry.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const char* prefix :
           {"teamres.", "teamrecs.", "ave", "age.", "age1.", "temptt.", "tempop."}) {
        if (name.rfind(prefix, 0) == 0) left.push_back(name);
      }
    }
    return left;
  }

  // Every permanent table and memo file, byte for byte.
  std::vector<std::string> permanentFiles() const {
    std::vector<std::string> files;
    workspace().commitAll();
    for (const std::string& name : numberedFileNames()) {
      std::ifstream in(data.folder() / name, std::ios::binary);
      files.push_back(name + ":" + std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return files;
  }

  // Keys for the list of corrections: the walk before it polls the
  // keyboard for Esc, so the user waits until the list is up.
  void typeAtTheList() { screen.waitTicks(1000).press({testing::kPeekKey, term::key::Esc}); }

  testing::BoxWatcher watch{screen};
};

TEST_F(SumCheck, ACleanFolderHasNoDiscrepancies) {
  ASSERT_TRUE(saveThroughStore(playedMatch(Date::fromYmd(2024, 5, 4))));
  ASSERT_TRUE(saveThroughStore(playedMatch(Date::fromYmd(2024, 5, 11), 55)));
  data.storeUi.boxes.clear();

  EXPECT_EQ(check("MENU"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"No discrepancies found."});
  EXPECT_EQ(check("UPGRADE"), 0);
  EXPECT_EQ(workFiles(), std::vector<std::string>{});
}

TEST_F(SumCheck, AMatchWithoutBallDataSavedThenCheckedHasNoDiscrepancies) {
  // A card typed without balls faced or dot balls: the save counts the
  // innings short of those figures in the register as the check does.
  StoredMatch m = playedMatch(Date::fromYmd(2024, 5, 4));
  for (auto& [name, value] : m.details) {
    if (name == "BATBALLS" || name == "BATDOTS" || name == "BOWLDOTS")
      value = xbase::Value::logical(false);
  }
  data.saveCounted(m);
  EXPECT_EQ(StoreData::player(1, "MISBATBALL"), "1");
  EXPECT_EQ(StoreData::player(2, "MISBOWLDOT"), "1");
  data.storeUi.boxes.clear();

  EXPECT_EQ(check("MENU"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"No discrepancies found."});
}

TEST_F(SumCheck, ADriftedFigureIsCorrectedCountedAndListed) {
  ASSERT_TRUE(saveThroughStore(playedMatch(Date::fromYmd(2024, 5, 4))));
  StoreData::setPlayer(1, {{"BATRUNS", num(StoreData::playerNumber(1, "BATRUNS") + 20)}});
  data.storeUi.boxes.clear();
  data.storeUi.answers = {2};  // "View"
  typeAtTheList();

  EXPECT_EQ(check("MENU"), 1);
  ASSERT_EQ(data.storeUi.boxes.size(), 1u);
  EXPECT_EQ(data.storeUi.boxes[0].message, "There were 1 adjustment/corrections made.");
  EXPECT_EQ(data.storeUi.boxes[0].options, (std::vector<std::string>{"Continue", "View"}));
  ASSERT_EQ(watch.snapshots.size(), 1u);
  const std::string& list = watch.snapshots[0];
  EXPECT_NE(list.find("PLAYER                  DATA  RECORDED            ACTUAL             ."),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("A.J. ADAMS           BATRUNS: 50                  30"), std::string::npos)
      << list;
  EXPECT_EQ(StoreData::player(1, "BATRUNS"), "30");
  EXPECT_EQ(workFiles(), std::vector<std::string>{});
}

TEST_F(SumCheck, ANeverPlayedRowWithFiguresIsEmptiedAndListed) {
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 4)));
  StoreData::setPlayer(4, {{"PLAYED", num(3)},
                           {"BATRUNS", num(50)},
                           {"BESTNO", yes()},
                           {"LASTPLAYED", day(2020, 5, 1)},
                           {"NODUCKPE", text("01-May-2020")},
                           {"DEBUTDATA", text("On Sunday ...")}});
  data.storeUi.answers = {2};
  typeAtTheList();

  EXPECT_EQ(check("MENU"), 1);
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_NE(
      watch.snapshots[0].find("D.W. DAVIES           RECORD: HAD VALUES          NOW BLANKED"),
      std::string::npos)
      << watch.snapshots[0];
  // Player 5 never played either, and had nothing to empty.
  EXPECT_EQ(watch.snapshots[0].find("EVANS"), std::string::npos);
  EXPECT_EQ(StoreData::player(4, "PLAYED") + "|" + StoreData::player(4, "BATRUNS") + "|" +
                StoreData::player(4, "BESTNO") + "|" + StoreData::player(4, "LASTPLAYED") + "|" +
                StoreData::player(4, "BOWLAVE") + "|" + StoreData::player(4, "DEBUTAGE") + "|" +
                StoreData::player(4, "NODUCKPE") + "|" + StoreData::player(4, "DEBUTDATA") + "|" +
                StoreData::player(4, "BSDETAILS") + "|" + StoreData::player(4, "BESTBOWL"),
            "0|0|F||999|99999||<not yet played>|<not batted>|<not bowled>");
}

TEST_F(SumCheck, PlayersTheRegisterDoesNotKnowAreReported) {
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 4)));
  StoredMatch stray = StoreData::match(Date::fromYmd(2024, 6, 1));
  stray.club = {StatsData::batter(9, 1, "Bowled", 4)};
  StatsData::store(stray);
  data.storeUi.boxes.clear();
  check("UPGRADE");
  EXPECT_EQ(boxesSaying("WARNING:  Serious mismatch of data!;1 player missing from Player data "
                        "file.;Contact TLR Support: support@tallora.example for assistance."),
            1);
}

TEST(DrawTexts, MarginAndPercentageOfTheSecondSide) {
  struct Case {
    double first, second, third, fourth;
    bool followOn;
    std::string_view text;
  };
  const Case cases[] = {
      {200, 150, 0, 0, false, "Drawn  (50 runs 75.0%)"},
      {150, 200, 0, 0, false, "Drawn  (-50 runs 133.3%)"},
      {101, 100, 0, 0, false, "Drawn  (1 run 99.0%)"},
      {300, 100, 150, 20, true, "Drawn  (70 runs 78.1%)"},
      {200, 180, 100, 90, false, "Drawn  (30 runs 90.0%)"},
      {0, 0, 0, 0, false, "Drawn  (0 runs 0.0%)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stats::drawText(c.first, c.second, c.third, c.fourth, c.followOn), c.text);
  }
}

TEST_F(SumCheck, ShortDrawTextsGetTheirMarginAndTeamCountsAreRebuilt) {
  StoredMatch draw = playedMatch(Date::fromYmd(2024, 5, 4));
  draw.details.push_back({"RESULT", text("Drawn")});
  draw.details.push_back({"TOTAL1ST", num(200)});
  draw.details.push_back({"TOTAL2ND", num(150)});
  const std::uint32_t fixture = data.saveCounted(draw);
  StoredMatch told = playedMatch(Date::fromYmd(2024, 5, 11));
  told.details.push_back({"RESULT", text("Drawn  (9 runs 95.5%)")});
  data.saveCounted(told);
  // What a match against another opponent left when it was deleted
  // without its counts being taken back.
  data.addOpponent("Great Snoring");
  dbf::WorkArea& opponents = StatsData::table("OPPONENT");
  opponents.goBottom();
  for (const auto& [field, value] : FieldList{{"FIRSTPLAY", day(2024, 6, 1)},
                                              {"LASTPLAY", day(2024, 6, 1)},
                                              {"WON", num(1)},
                                              {"AWAY", num(1)}}) {
    opponents.set(field, value);
  }
  opponents.commit();
  StatsData::setControl("NEWESTFIX", day(2024, 6, 1));
  StatsData::setControl("MATCHES", num(3));
  data.storeUi.answers = {2};
  typeAtTheList();

  EXPECT_EQ(check("MENU"), 6);
  ASSERT_EQ(watch.snapshots.size(), 1u);
  for (const char* line : {"       NEWEST RECORDED MATCH: 01/06/2024          11/05/2024",
                           "              MATCHES PLAYED: 3                   2",
                           "Great Snoring      FIRSTPLAY: 01/06/2024            /  /",
                           "Great Snoring            WON: 1                   0"}) {
    EXPECT_NE(watch.snapshots[0].find(line), std::string::npos) << line << "\n"
                                                                << watch.snapshots[0];
  }
  EXPECT_EQ(StatsData::fieldOf(kFixturesFile, static_cast<int>(fixture), "RESULT"),
            "Drawn  (50 runs 75.0%)             ");
  EXPECT_EQ(StatsData::readTable(kOpponentFile, {"TEAMNAME", "FIRSTPLAY", "LASTPLAY", "WON",
                                                 "DRAWN", "HOME", "AWAY"}),
            "Little Snoring|20240504|20240511||2|2|\n"
            "Great Snoring|||0|||0\n");
}

}  // namespace
}  // namespace tlr::test

namespace tlr::test {
namespace {

TEST_F(SumCheck, AfterADateStyleChangeTheNarrativesAreRebuiltUnlisted) {
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 4)));
  const std::string debut = StoreData::player(1, "DEBUTDATA");
  // The narratives as an older run wrote them, and the style changed since.
  StoreData::setPlayer(
      1, {{"DEBUTDATA", text("On 04/05/2024 against Little Snoring.")}, {"BSDETAILS", text("")}});
  StatsData::setControl("DATEFORMAT", num(7));
  xbase::dateSettings().style = xbase::DateStyle::YearMonthDaySlash;
  data.storeUi.boxes.clear();
  data.storeUi.titles.clear();
  data.storeUi.headings.clear();

  EXPECT_EQ(check("DATE"), 0);
  EXPECT_EQ(StoreData::player(1, "DEBUTDATA"), debut);
  EXPECT_NE(StoreData::player(1, "BSDETAILS"), "");
  EXPECT_TRUE(data.storeUi.boxes.empty());
  EXPECT_EQ(data.storeUi.titles.size(), 1u);
  EXPECT_EQ(data.storeUi.headings, std::vector<std::string>{"CUMULATIVE DATA VALIDATION CHECK"});
  EXPECT_EQ(workFiles(), std::vector<std::string>{});
}

TEST_F(SumCheck, EscAndYesDuringTheWalkChangesNothing) {
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 4)));
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 11)));
  StoreData::setPlayer(1, {{"BATRUNS", num(99)}});
  StatsData::setControl("MATCHES", num(7));
  const std::vector<std::string> before = permanentFiles();
  data.storeUi.boxes.clear();
  data.storeUi.titles.clear();

  screen.press({term::key::Esc, 'Y'});
  EXPECT_EQ(check("UPGRADE"), -1);
  EXPECT_EQ(permanentFiles(), before);
  EXPECT_TRUE(data.storeUi.boxes.empty());
  EXPECT_EQ(workFiles(), std::vector<std::string>{});
  // The upgrade title only: no frame.
  EXPECT_TRUE(data.storeUi.titles.empty());

  // "No" lets it go on.
  screen.press({term::key::Esc, 'N'});
  EXPECT_EQ(check("UPGRADE"), 2);
  EXPECT_EQ(StoreData::player(1, "BATRUNS"), "60");
}

// The work files' writes, counted by file, or the n-th write of one of
// them failed as a full disk would fail it.
struct WorkFileWrites : dbf::EngineHook {
  bool allowWrite(const std::filesystem::path& file) override {
    std::string name = file.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ++seen[name] != failAt || name != failing;
  }
  std::map<std::string, int> seen;
  std::string failing;
  int failAt = 0;
};

// A full disk while the validation writes its work tables (the
// extraction's, and the register copies the team check writes within the
// validation's unit): told with the file and the reason, the tables as they
// were, no work file left, and the caller goes on (no error escapes to the
// general handler). Each file's first write fails, and one half way.
TEST_F(SumCheck, AWorkTableThatCannotBeWrittenIsToldAndChangesNothing) {
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 4)));
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 11)));
  StoreData::setPlayer(1, {{"BATRUNS", num(99)}});
  WorkFileWrites counted;
  dbf::setEngineHook(&counted);
  EXPECT_EQ(check("MENU"), 1);
  dbf::setEngineHook(nullptr);

  // The file, and whether its write is made within the unit that puts the
  // validation's repairs back (whose box the user answers).
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ave.dbf", false},      {"ave.dbt", false},     {"ave1.ntx", false},  {"ave7.ntx", false},
      {"teamrecs.dbf", false}, {"teamres.dbf", false}, {"temptt.dbf", true}, {"tempop.ntx", true}};
  for (const auto& [file, inUnit] : cases) {
    ASSERT_GT(counted.seen[file], 0) << file;
    for (int at : {1, (counted.seen[file] + 1) / 2}) {
      SCOPED_TRACE(file + " write " + std::to_string(at));
      StoreData::setPlayer(1, {{"BATRUNS", num(99)}});
      const std::vector<std::string> before = permanentFiles();
      data.storeUi.boxes.clear();
      watch.snapshots.clear();
      // After the walk, which polls the keyboard for Esc.
      if (inUnit) screen.waitTicks(1000).press({testing::kPeekKey, term::key::Enter});
      WorkFileWrites failing;
      failing.failing = file;
      failing.failAt = at;
      dbf::setEngineHook(&failing);
      int result = 0;
      EXPECT_TRUE(screen.run([&] {
        try {
          result = stats::sumCheck("MENU");
        } catch (const std::exception& error) {
          ADD_FAILURE() << "escaped: " << error.what();
        }
      }));
      dbf::setEngineHook(nullptr);
      EXPECT_EQ(result, -1);
      const std::string why = file + ": cannot write: No space left on device";
      if (inUnit) {
        EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
        EXPECT_TRUE(watch.showed("ERROR:  The validation could not be completed!;" + why +
                                 ";;Nothing has been changed."))
            << watch.all();
      } else {
        EXPECT_EQ(messages(), std::vector<std::string>{"ERROR:  " + why});
      }
      EXPECT_TRUE(permanentFiles() == before);
      EXPECT_EQ(workFiles(), std::vector<std::string>{});
    }
  }
}

TEST_F(SumCheck, TheMenuCallsItByName) {
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 4)));
  stats::registerStatsOperations();
  const xbase::Operation* operation = kit::operations().find("SumCheck");
  ASSERT_NE(operation, nullptr);
  xbase::Value answer;
  ASSERT_TRUE(screen.run([&] { answer = (*operation)({xbase::Value::text("UPGRADE")}); }));
  EXPECT_EQ(answer.asNumber(), 0);
  ASSERT_TRUE(screen.run([&] { answer = (*operation)({xbase::Value::text("MENU")}); }));
  EXPECT_TRUE(answer.isNil());
  EXPECT_EQ(data.storeUi.messages().back(), "No discrepancies found.");
}

TEST(Corrections, AllAreCountedTheFirst4094Listed) {
  stats::Corrections corrections;
  for (int i = 0; i < 4100; ++i) corrections.add("line " + std::to_string(i));
  EXPECT_EQ(corrections.count(), 4100);
  ASSERT_EQ(corrections.lines().size(), 4094u);
  EXPECT_EQ(corrections.lines().back(), "line 4093");
}

}  // namespace
}  // namespace tlr::test
