// The team sheets and scorecards of an imported match, from the export file
// to the filled sheets, the names screens answered as a user would.

#include "csvimport/import_players.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csvimport/register_match.h"
#include "tests/csvimport/scorecard_fixture.h"

namespace tlr::csvimport {
namespace {

using test::BallByBallFile;
using test::EntryData;
using xbase::Value;

class ImportPlayers : public test::ScorecardImportTest {
 protected:
  // The club's players Alan Adams (1) to Frank Fletcher (6).
  ImportPlayers() { EntryData::addPlayers(6); }

  // Lines `from` to `from + count - 1` (1-based) of a table file as
  // python3-dbf reads it: the fields asked for, "a|b|c", blank numbers and
  // logicals empty.
  static std::string lines(const char* file, std::initializer_list<std::string_view> fields,
                           int from = 1, int count = 99) {
    const std::string all = EntryData::readTable(file, fields);
    std::string out;
    int line = 1;
    for (std::size_t at = 0; at < all.size(); ++line) {
      const std::size_t end = all.find('\n', at);
      if (line >= from && line < from + count) out += all.substr(at, end - at + 1);
      at = end + 1;
    }
    return out;
  }
};

TEST_F(ImportPlayers, ThreeOversASideFromTheFileToTheSheets) {
  load(test::threeOverMatch());
  confirmNames(true);   // CLUB1: nobody seen keeping wicket for the club
  confirmNames(false);  // OPPS1: Kevin Grant kept wicket
  EXPECT_FALSE(importPlayers());

  // Batting, in batting order: the players who did not bat follow the
  // batters; the rows left empty were dropped when the sheet was confirmed.
  const auto name = [](int code) { return EntryData::registerName(code); };
  EXPECT_EQ(lines("club1.dbf", {"BATORDER", "CODE", "NAME", "IMPORTNAME", "HOWOUT", "FIELDER",
                                "BOWLER", "SCORE", "BALLSFACED", "DOTBALLSFA", "FOURS", "SIXES"}),
            "1|1|" + name(1) + "|Alan Adams|Run Out|M.FOSTER||7|3|1||1\n" +
                "2|7|Z. ZEPHYR|Zak Zephyr|Caught|K.GRANT|P.BELL|6|5|3|1|\n" + "3|3|" + name(3) +
                "|Colin Clarke|Not Out|||6|7|4|1|\n" + "4|4|" + name(4) +
                "|David Davies|Not Out|||4|4|1||\n" + "5|5|" + name(5) +
                "|Edward Evans|Did Not Bat|||||||\n" + "6|6|" + name(6) +
                "|Frank Fletcher|Did Not Bat|||||||\n" +
                "95|-7|Penalty Runs|||||||||\n"
                "96|-1|Byes|||||2||||\n"
                "97|-2|Leg Byes|||||||||\n"
                "98|-3|Wides|||||1||||\n"
                "99|-4|No Balls|||||1||||\n");
  // On the opposition's rows the club's fielder and bowler by register code.
  EXPECT_EQ(lines("opps1.dbf",
                  {"BATORDER", "CODE", "NAME", "IMPORTNAME", "WKEEPER", "HOWOUT", "FIELDER",
                   "BOWLER", "SCORE", "BALLSFACED", "DOTBALLSFA", "FOURS"},
                  1, 8),
            "1|1|N.IVES|Neil Ives||Not Out|||4|8|5|\n"
            "2|2|D.JAMES|Dan James||L.B.W.||5||2|2|\n"
            "3|3|W.KNIGHT|Will Knight||Caught|1|6|5|4|2|1\n"
            "4|4|M.FOSTER|Mark Foster||Not Out|||6|4||\n"
            "5|5|K.GRANT|Kevin Grant|+|Did Not Bat||||||\n"
            "6|6|P.BELL|Peter Bell||Did Not Bat||||||\n"
            "7|7|R.COOK|Roy Cook||Did Not Bat||||||\n"
            "95|-7|Penalty Runs|||||||||\n");

  // The bowlers, in the order they first bowled, with the other side's
  // innings as their figures.
  const std::initializer_list<std::string_view> bowling = {
      "BOWLORDER", "IMPORTNAME", "OVERS", "MAIDENS", "RUNS", "WIDES", "NOBALLS", "DOTBALLSBO"};
  EXPECT_EQ(lines("club1.dbf", bowling, 5, 2),
            "1|Edward Evans|2|0|8|||6\n"
            "2|Frank Fletcher|1|0|7|||3\n");
  EXPECT_EQ(lines("opps1.dbf", bowling, 6, 2),
            "1|Peter Bell|2|0|14|1|1|6\n"
            "2|Roy Cook|1|0|11|||3\n");

  // The fall of wickets, with the partnership unbroken at the end.
  const std::initializer_list<std::string_view> fow = {"BATORDER", "BATOUT", "STAND", "TIME",
                                                       "FOWTYPE"};
  EXPECT_EQ(lines("club1.dbf", fow, 1, 4), "1|2|11|13.36|N\n2|1|7|13.41|N\n3||9|13.48|U\n4||||\n");
  EXPECT_EQ(lines("opps1.dbf", fow, 1, 4), "1|2|1|14.2|N\n2|3|5|14.25|N\n3||9|14.4|U\n4||||\n");

  // Every row carries its match and innings.
  EXPECT_EQ(EntryData::column("CLUB1", 0, "INNINGS"), std::vector<std::string>(11, "1"));
  EXPECT_EQ(EntryData::column("OPPS1", 0, "INNINGS"), std::vector<std::string>(12, "2"));
  EXPECT_EQ(EntryData::column("OPPS1", 0, "MATCHDATE"), std::vector<std::string>(12, "20230610"));
  EXPECT_EQ(EntryData::column("CLUB1", 0, "STARTTIME"), std::vector<std::string>(11, "13.3"));

  // The club's batters are marked as matched by an import; the one the
  // register lacked is added and listed. (The register's first eight rows
  // are its reserved ones.)
  EXPECT_EQ(importAddedPlayers(), std::vector<std::string>{"Zak Zephyr"});
  EXPECT_EQ(lines("TLR070.DBF", {"CODE", "FIRSTNAME", "SURNAME", "NAMEIMPORT"}, 9),
            "1|Alan|Adams|T\n2|Brian|Baker|\n3|Colin|Clarke|T\n4|David|Davies|T\n"
            "5|Edward|Evans|\n6|Frank|Fletcher|\n7|Zak|Zephyr|T\n");
}

TEST_F(ImportPlayers, AbortOnANamesScreenAbandonsTheImportAndKeepsThePlayersAdded) {
  load(test::threeOverMatch());
  screen.press({term::key::Esc, tlr::testing::kPeekKey, 'A'});
  EXPECT_TRUE(importPlayers());
  EXPECT_TRUE(watch.showed("<Esc> Pressed!  Do you want to ...")) << watch.all();
  // No card was filled; the player the register lacked stays in it.
  EXPECT_EQ(EntryData::field("CLUB1", 1, "HOWOUT"), "");
  EXPECT_EQ(EntryData::field("CLUB1", 96, "SCORE"), "0");
  EXPECT_EQ(importAddedPlayers(), std::vector<std::string>{"Zak Zephyr"});
  EXPECT_EQ(lines("TLR070.DBF", {"CODE", "SURNAME"}, 15), "7|Zephyr\n");
}

// A batter named only on a ball of two dismissals is added after the last
// player, at the next batting position (not at his row's place in the
// table, which would make the names screen count 17 players).
TEST_F(ImportPlayers, ABatterNamedOnlyInATwoDismissalBallComesAfterTheLastPlayer) {
  EntryData::addPlayers(11);
  const auto ball = [](int innings, int striker, int nonStriker, const char* bowler) {
    const auto name = [](int code) {
      const auto& [surname, first, initials] = EntryData::kPlayerNames[code - 1];
      return std::string(first) + " " + std::string(surname);
    };
    return test::Ball{.innings = innings,
                      .batter = innings == 1 ? name(striker) : "Neil Ives",
                      .nonStriker = innings == 1 ? name(nonStriker) : "Dan James",
                      .battingPos = innings == 1 ? striker : 1,
                      .bowler = bowler};
  };
  BallByBallFile file;
  // Nine club batters and two club bowlers: eleven players on CLUB1.
  for (int batter = 1; batter < 9; ++batter) {
    test::Ball out = ball(1, batter, 9, "Peter Bell");
    out.wicket = "Bowled";
    out.field1Pos = batter == 1 ? "Wicketkeeper" : "";
    out.fielder1 = batter == 1 ? "Kevin Grant" : "";
    file.add(out);
  }
  test::Ball both = ball(1, 9, 8, "Peter Bell");
  both.wicket = "Retired - Out,Absent";
  both.dismissBat = "Ian Irving,Zed Absent";
  file.add(both);
  test::Ball keeper = ball(2, 1, 2, "Keith King");
  keeper.fielder1 = "Henry Harris";
  keeper.field1Pos = "Wicketkeeper";
  file.add(keeper).add(ball(2, 1, 2, "James Jones"));
  load(file);
  // CLUB1: 12 players accepted, all may bat, order right, no captain. Then
  // the two dismissals of the ball: "Retired Out" (12th) and "Absent"
  // (14th). OPPS1 as the import left it.
  screen.press({term::key::F10, tlr::testing::kPeekKey, 'Y', 'A', 'Y', term::key::Esc});
  confirmNames(false);
  for (int down = 1; down < 12; ++down) screen.press(term::key::Down);
  screen.press(term::key::Enter);
  for (int down = 1; down < 14; ++down) screen.press(term::key::Down);
  screen.press(term::key::Enter);
  EXPECT_FALSE(importPlayers());
  EXPECT_TRUE(watch.showed("<F10> Pressed!  Do you want to accept 12 players?")) << watch.all();
  EXPECT_EQ(rowField("CLUB1", "Zed Absent", "BATORDER"), "12");
  EXPECT_EQ(rowField("CLUB1", "Zed Absent", "HOWOUT"), "Absent");
  EXPECT_EQ(rowField("CLUB1", "Ian Irving", "HOWOUT"), "Retired Out");
}

// Two innings a side of one over each: the second sheets are copies of the
// first with the batting order of the later innings and the bowling of the
// second pair. George Green bats only in the club's second innings: he is
// put on the first sheet too, as a player who did not bat.
TEST_F(ImportPlayers, TwoInningsASideFillBothPairs) {
  EntryData::addPlayer("Green", "George", "G.H.");
  const auto ball = [](int innings, const char* striker, int position, const char* nonStriker,
                       const char* bowler, int runs = 0) {
    return test::Ball{.innings = innings,
                      .over = 1,
                      .batter = striker,
                      .nonStriker = nonStriker,
                      .battingPos = position,
                      .bowler = bowler,
                      .runs = runs};
  };
  const auto with = [](test::Ball b, const char* wicket, const char* fielder = "",
                       const char* position = "") {
    b.wicket = wicket;
    b.fielder1 = fielder;
    b.field1Pos = position;
    return b;
  };
  BallByBallFile file;
  file.add(ball(1, "Alan Adams", 1, "Brian Baker", "Peter Bell", 1))
      .add(ball(1, "Brian Baker", 2, "Alan Adams", "Peter Bell"))
      .add(with(ball(1, "Brian Baker", 2, "Alan Adams", "Peter Bell"), "Caught", "Kevin Grant",
                "Wicketkeeper"))
      .add(ball(1, "Colin Clarke", 3, "Alan Adams", "Peter Bell", 2))
      .add(ball(1, "Colin Clarke", 3, "Alan Adams", "Peter Bell"))
      .add(ball(1, "Colin Clarke", 3, "Alan Adams", "Peter Bell", 4));
  file.add(with(ball(2, "Neil Ives", 1, "Dan James", "Edward Evans"), "", "David Davies",
                "Wicketkeeper"))
      .add(ball(2, "Neil Ives", 1, "Dan James", "Edward Evans", 1))
      .add(ball(2, "Dan James", 2, "Neil Ives", "Edward Evans"))
      .add(with(ball(2, "Dan James", 2, "Neil Ives", "Edward Evans"), "Bowled"))
      .add(ball(2, "Will Knight", 3, "Neil Ives", "Edward Evans", 1))
      .add(ball(2, "Neil Ives", 1, "Will Knight", "Edward Evans"));
  file.add(ball(3, "Colin Clarke", 1, "David Davies", "Roy Cook", 4))
      .add(ball(3, "Colin Clarke", 1, "David Davies", "Roy Cook", 1))
      .add(ball(3, "David Davies", 2, "Colin Clarke", "Roy Cook"))
      .add(ball(3, "David Davies", 2, "Colin Clarke", "Roy Cook", 1))
      .add(with(ball(3, "Colin Clarke", 1, "David Davies", "Roy Cook"), "LBW"))
      .add(ball(3, "George Green", 3, "David Davies", "Roy Cook", 2));
  file.add(ball(4, "Will Knight", 1, "Neil Ives", "Frank Fletcher", 1))
      .add(ball(4, "Neil Ives", 2, "Will Knight", "Frank Fletcher"))
      .add(ball(4, "Neil Ives", 2, "Will Knight", "Frank Fletcher"))
      .add(ball(4, "Neil Ives", 2, "Will Knight", "Frank Fletcher", 6))
      .add(ball(4, "Neil Ives", 2, "Will Knight", "Frank Fletcher"))
      .add(ball(4, "Neil Ives", 2, "Will Knight", "Frank Fletcher", 1));
  load(file);
  ASSERT_EQ(sequence(), (std::vector<std::string>{"CLUB1", "OPPS1", "CLUB2", "OPPS2"}));
  // Each first sheet, then its second sheet's batting order; both keepers
  // were seen, and the second pair asks nothing more.
  for (int side = 0; side < 2; ++side) {
    confirmNames(false);
    screen.press({term::key::F10, 'Y'});
  }
  EXPECT_FALSE(importPlayers());

  const std::initializer_list<std::string_view> batting = {
      "BATORDER", "IMPORTNAME", "WKEEPER", "HOWOUT", "BOWLER",     "SCORE",  "BALLSFACED",
      "FOURS",    "BOWLORDER",  "OVERS",   "RUNS",   "DOTBALLSBO", "INNINGS"};
  EXPECT_EQ(lines("club1.dbf", {"BATORDER", "IMPORTNAME", "HOWOUT", "INNINGS"}, 7, 1),
            "7|George Green|Did Not Bat|1\n");
  EXPECT_EQ(lines("club2.dbf", batting, 1, 7),
            "4|Alan Adams||Did Not Bat||0|0|0|0|0|0|0|3\n"
            "5|Brian Baker||Did Not Bat||0|0|0|0|0|0|0|3\n"
            "1|Colin Clarke||L.B.W.|R.COOK|5|3|1|0|0|0|0|3\n"
            "2|David Davies|+|Not Out||1|2|0|0|0|0|0|3\n"
            "6|Edward Evans||Did Not Bat||0|0|0|0|0|0|0|3\n"
            "7|Frank Fletcher||Did Not Bat||0|0|0|1|1|8|3|3\n"
            "3|George Green||Not Out||2|1|0|0|0|0|0|3\n");
  EXPECT_EQ(
      lines("opps2.dbf",
            {"BATORDER", "IMPORTNAME", "WKEEPER", "BOWLORDER", "OVERS", "RUNS", "INNINGS"}, 1, 6),
      "2|Neil Ives||0|0|0|4\n"
      "3|Dan James||0|0|0|4\n"
      "1|Will Knight||0|0|0|4\n"
      "4|Kevin Grant|+|0|0|0|4\n"
      "5|Peter Bell||0|0|0|4\n"
      "6|Roy Cook||1|1|8|4\n");
  // Clarke's rows, then Davies's: the third innings' fall of wickets.
  EXPECT_EQ(lines("club2.dbf", {"BATORDER", "BATOUT", "STAND", "FOWTYPE"}, 3, 2),
            "1|1|6|N\n2|0|2|U\n");
}

}  // namespace
}  // namespace tlr::csvimport
