// The batting card driven headless on the work tables of a new match, 11
// named players a side: what it shows, what the keys and picks write to the
// sheet (read back with python3-dbf) and what F10 and Esc hand back.

#include "entry/batting_card.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "entry/batting_sheet.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

using xbase::Value;
namespace key = term::key;

// Screen places of the card: the row of a batting position (the browse's
// data starts under its heading and rule) and the first cell of a column.
int rowOf(int position) {
  // Batter 1 is on row 5. With 11 players the extras follow straight on, so rowOf(12) is "Penalty
  // Runs", rowOf(13) "Byes" and rowOf(15) "Wides". These are places on the screen, not the
  // BATORDER values of the extras in the file.
  return 4 + position;
}
constexpr int kHowOutX = 23;
constexpr int kRunsX = 61;
constexpr int kTotalX = 55;  // the English total line; the runs end at 63

// Cells of a screen copy kept by the box watcher (UTF-8, one line a row).
std::string cells(const std::string& image, int row, int col, int length) {
  std::istringstream lines(image);
  std::string line;
  // Reads row + 1 lines, as rows count from 0, and leaves the wanted one in `line`.
  for (int r = 0; r <= row; ++r) std::getline(lines, line);
  std::string out;
  int at = 0;
  // Steps by character and not by byte, because `col` and `length` count cells. A frame character
  // or the "►" cursor takes three bytes but fills one cell, so plain byte offsets would be wrong
  // for anything to the right of it.
  for (std::size_t i = 0; i < line.size();) {
    std::size_t size = 1;
    // The first byte of a UTF-8 character gives its length: from 0xF0 four bytes, from 0xE0 three,
    // from 0xC0 two, otherwise one. "►" begins with 0xE2, so three bytes are taken together.
    const auto lead = static_cast<unsigned char>(line[i]);
    if (lead >= 0xF0) {
      size = 4;
    } else if (lead >= 0xE0) {
      size = 3;
    } else if (lead >= 0xC0) {
      size = 2;
    }
    // A row that ends before the window does gives a shorter result, without padding, so a
    // comparison with the full text fails.
    if (at >= col && at < col + length) out += line.substr(i, size);
    ++at;
    i += size;
  }
  return out;
}

class BattingCardTest : public test::EntryTest {
 protected:
  // A new match of `inningsPerSide`, both sides named, four bowlers a side
  // (the players at 8 to 11); the opponents' keeper is "P BELL" at 2.
  void prepare(int inningsPerSide = 1, const test::TeamTypeRow& format = {}) {
    data.addPlayers(11);
    const int teamType = data.addTeamType(format);
    const int opponent = data.addOpponent("Bigton CC");
    data.createWorkTables(inningsPerSide);
    data.startMatch(teamType, opponent, xbase::Date::fromYmd(2024, 6, 1));
    for (const std::string_view alias : {"CLUB1", "OPPS1", "CLUB2", "OPPS2"}) {
      // A match of one innings a side has no second pair of sheets, so those aliases are skipped.
      if (!test::EntryData::isOpen(alias)) continue;
      data.nameSheet(alias, 11);
      for (int i = 0; i < 4; ++i) {
        // Bowling order 1 to 4 goes to positions 8 to 11. Item 1 of a bowler list is therefore the
        // player at 8 ("L HUNT" for the opponents) and item 2 the one at 9.
        data.setRow(alias, 8 + i, {{"BOWLORDER", Value::number(i + 1, 2)}});
      }
    }
  }

  // Writes the four fields on each call, so arguments left out blank the fielder and bowler and
  // set the runs to 0. A second call for the same position replaces the first, which some tests
  // use to give one batter the runs. Balls and boundaries are left alone.
  static void batter(std::string_view alias, int position, std::string_view howOut, int runs = 0,
                     std::string_view fielder = "", std::string_view bowler = "") {
    test::EntryData::setRow(alias, position,
                            {{"HOWOUT", Value::text(std::string(howOut))},
                             {"SCORE", Value::number(runs, 3)},
                             {"FIELDER", Value::text(std::string(fielder))},
                             {"BOWLER", Value::text(std::string(bowler))}});
  }
  // Call this last, after the keys are queued. It returns the status as the card left it, and the
  // sheet can then be read for what was written.
  InningsStatus open(std::string_view alias) {
    InningsStatus status;
    status.next = NextStep::kBattingCard;
    status.overs = 12.3;  // the card must set it afresh
    EXPECT_TRUE(screen.run([&] { batAnalysis(alias, status); })) << screen.dump();
    return status;
  }

  // Keys choosing item `n` of a pick list.
  void pick(int n) {
    // Home comes first because a list may open on another item, as the fielder list does on the
    // keeper. For n = 3 the keys are Home, Down, Down, Enter.
    screen.press(key::Home);
    for (int i = 1; i < n; ++i) screen.press(key::Down);
    screen.press(key::Enter);
  }
  void peek() { screen.press(testing::kPeekKey); }
  // Esc asks for confirmation and 'Y' gives it. Entries made before that stay in the sheet, so
  // tests can abort and still check the file.
  void abort() { screen.press({key::Esc, 'Y'}); }
  // Goes from batter 1 down to `position` (rows with a dismissal between).
  void downTo(int position) {
    // Moves position - 1 times. The card refuses Down on a batter with no dismissal, so the rows
    // above the target must have one.
    for (int i = 1; i < position; ++i) screen.press(key::Down);
  }

  // The line of a batting position in the sheet file, read by python3-dbf.
  static std::string fileRow(int position, std::initializer_list<std::string_view> fields,
                             std::string_view file = "club1.dbf") {
    // BATORDER is asked for first so that each line begins with its position. The fields follow in
    // the order given, joined by "|".
    std::vector<std::string_view> asked{"BATORDER"};
    asked.insert(asked.end(), fields);
    std::istringstream lines(readFields(file, asked));
    // The bar belongs to the prefix: "1|" does not match the lines of batters 10 and 11.
    const std::string prefix = std::to_string(position) + "|";
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    // Differs from a row that is there but blank: two empty fields read back as "|".
    return "<none>";
  }
  // The size counts BATORDER as well, so callers of fileRow name one to four fields. The last
  // branch reads exactly five entries.
  static std::string readFields(std::string_view file, const std::vector<std::string_view>& f) {
    switch (f.size()) {  // readTable takes a braced list
      case 2:
        return test::EntryData::readTable(file, {f[0], f[1]});
      case 3:
        return test::EntryData::readTable(file, {f[0], f[1], f[2]});
      case 4:
        return test::EntryData::readTable(file, {f[0], f[1], f[2], f[3]});
      default:
        return test::EntryData::readTable(file, {f[0], f[1], f[2], f[3], f[4]});
    }
  }
};

// ---- 1. The total line -------------------------------------------------------

TEST_F(BattingCardTest, TotalLineOfASmallTotal) {
  prepare();
  batter("CLUB1", 1, "Not Out", 5);
  abort();
  open("CLUB1");
  // 11 players and five extras rows: the browse ends on row 20.
  EXPECT_EQ(screen.text(21, kRunsX, 3), "───");
  // The two leading blanks keep the runs in place: the 5 falls in cell 63, where the last digit of
  // any total ends.
  EXPECT_EQ(screen.text(22, kTotalX, 15), "  TOTAL 5 for 0");
}

TEST_F(BattingCardTest, TotalLineAllOutWithNinePlayers) {
  prepare();
  dbf::WorkArea& sheet = test::EntryData::table("CLUB1");
  for (int position : {10, 11}) {
    // The sheet is searched by batting position. Deleting the last two leaves a side of nine.
    ASSERT_TRUE(sheet.seek(Value::number(position, 2)));
    sheet.deleteRecord();
  }
  for (int position = 1; position <= 8; ++position)
    batter("CLUB1", position, "Bowled", 0, "", "L HUNT");
  // Replaces the 0 just written for batter 1, so the total of 123 comes from one row. Eight out
  // and one not out use up the nine players, hence "all out" with 8 wickets.
  batter("CLUB1", 1, "Bowled", 123, "", "L HUNT");
  batter("CLUB1", 9, "Not Out");
  abort();
  open("CLUB1");
  // 9 players and five extras rows: the browse ends on row 18.
  EXPECT_EQ(screen.text(20, kTotalX, 24), "TOTAL 123 all out (8)   ") << screen.dump();
}

TEST_F(BattingCardTest, TotalLineAustralianDeclaredInADaysMatch) {
  // Seven out and two not out leaves two of the eleven still to bat, and in a match of this format
  // the total is then marked "(dec)".
  prepare(1, {.period = 'D', .duration = 2});
  test::EntryData::setControl("AUSSCORE", Value::logical(true));
  for (int position = 1; position <= 7; ++position) {
    batter("CLUB1", position, "Caught", 0, "P BELL", "L HUNT");
  }
  batter("CLUB1", 1, "Caught", 250, "P BELL", "L HUNT");
  batter("CLUB1", 8, "Not Out");
  batter("CLUB1", 9, "Not Out");
  abort();
  open("CLUB1");
  // Right-aligned in 22 cells, the runs ending under the runs column.
  EXPECT_EQ(screen.text(22, kRunsX + 2 - 21, 22), " TOTAL 7 (dec) for 250") << screen.dump();
}

TEST_F(BattingCardTest, ShowsHeadingLegendColumnsAndTheirTotals) {
  prepare();
  // Each figure is different, so two columns exchanged on the card would show.
  test::EntryData::setRow("CLUB1", 1,
                          {{"HOWOUT", Value::text("Bowled")},
                           {"BOWLER", Value::text("L HUNT")},
                           {"SCORE", Value::number(23, 3)},
                           {"BALLSFACED", Value::number(31, 3)},
                           {"DOTBALLSFA", Value::number(12, 3)},
                           {"FOURS", Value::number(3, 2)},
                           {"SIXES", Value::number(1, 2)}});
  batter("CLUB1", 2, "Did Not Bat", 0);
  test::EntryData::setExtras("CLUB1", "Wides", 4);
  abort();
  open("CLUB1");
  EXPECT_EQ(kit::trimmed(screen.row(1)), "Only INNINGS BATTING ANALYSIS of ANYTOWN CC");
  EXPECT_EQ(kit::trimmed(screen.row(29)),
            "←↑↓→ = MOVE  ▐  <Enter> = EDIT  ▐  <F10> when FINISHED  ▐  <Esc> = ABORT");
  EXPECT_EQ(screen.text(2, 0, 2), "╒═");
  EXPECT_EQ(screen.text(3, 1, 77),
            "     BATTER           HOW OUT               BOWLER         RUNS  Bs  0s 4s 6s");
  EXPECT_EQ(screen.text(rowOf(1), 0, 78),
            "►*  1 A.J. ADAMS       Bowled                L HUNT           23  31  12  3  1");
  // "Did Not Bat" shows no runs; the extras rows no position.
  EXPECT_EQ(screen.text(rowOf(2), 0, 64),
            "│+  2 BAKER            Did Not Bat                              ");
  EXPECT_EQ(screen.text(rowOf(15), 0, 64),
            "│     Wides                                                    4");
  // Beside the extras rows, from the penalty-runs row on.
  EXPECT_EQ(screen.text(rowOf(12), 65, 13), "___ ___ __ __");
  // Wides and the batter who did not bat add nothing here, so the column totals are batter 1's own
  // figures.
  EXPECT_EQ(screen.text(rowOf(13), 65, 13), " 31  12  3  1");
  // 23 runs and 4 wides make 27. "Did Not Bat" is no wicket, so one has fallen.
  EXPECT_EQ(screen.text(22, kTotalX, 15), " TOTAL 27 for 1");
}

TEST_F(BattingCardTest, AnOppositionCardStoresClubCodesAndShowsRegisterNames) {
  // Two innings a side change the heading from "Only INNINGS" to "1st INNINGS".
  prepare(2);
  // Enter on the how-out cell starts a chain for a catch: first the dismissal, then the fielder,
  // then the bowler, each from its own list.
  screen.press(key::Enter);
  pick(2);                   // "Caught"
  screen.press(key::Enter);  // the fielder list starts on the club's keeper, BAKER
  pick(2);                   // the club's second bowler, I.M. IRVING (9)
  abort();
  open("OPPS1");
  EXPECT_EQ(kit::trimmed(screen.row(1)), "1st INNINGS BATTING ANALYSIS of BIGTON CC");
  EXPECT_EQ(screen.text(rowOf(1), 6, 54), "J ARCHER         Ct BAKER              I.M. IRVING    ");
  // On an opposition sheet the fielder and bowler are club players and are stored as their
  // numbers, 2 and 9, while the card shows their names. A club sheet stores the opponents' names
  // themselves, as "P BELL" and "L HUNT" in the tests below.
  EXPECT_EQ(fileRow(1, {"HOWOUT", "FIELDER", "BOWLER"}, "opps1.dbf"), "Caught|2|9");
}

// ---- 2. The second not-out ---------------------------------------------------

TEST_F(BattingCardTest, SecondNotOutSetsTheRestDidNotBatAndCatchingHimFreesThem) {
  prepare();
  // Five out and batter 6 not out: the next "Not Out", at 7, is the second and closes the innings
  // for those below.
  for (int position = 1; position <= 5; ++position)
    batter("CLUB1", position, "Bowled", 0, "", "L HUNT");
  batter("CLUB1", 6, "Not Out");
  downTo(7);
  screen.press(key::Enter);
  pick(1);  // "Not Out"
  peek();   // [0] batters 8 to 11 did not bat
  screen.press(key::Down);
  peek();  // [1] on the first extras row
  // Up returns from the extras to the runs of batter 7. Two steps left, over the bowler, reach his
  // how-out cell.
  screen.press({key::Up, key::Left, key::Left, key::Enter});
  pick(2);                   // "Caught"
  screen.press(key::Enter);  // the fielder list starts on the keeper, "P BELL"
  pick(1);                   // the first bowler, "L HUNT"
  peek();                    // [2]
  abort();
  const InningsStatus status = open("CLUB1");
  ASSERT_EQ(watch.snapshots.size(), 3u) << watch.all();

  for (int position = 8; position <= 11; ++position) {
    EXPECT_EQ(cells(watch.snapshots[0], rowOf(position), kHowOutX, 11), "Did Not Bat");
    EXPECT_EQ(cells(watch.snapshots[2], rowOf(position), kHowOutX, 11), std::string(11, ' '));
    // The rows are blank in the file too, not just on the screen: once batter 7 is out, 8 to 11
    // can bat again.
    EXPECT_EQ(fileRow(position, {"HOWOUT", "BOWLER"}), "|");
  }
  // Down from batter 7 lands on the runs of "Penalty Runs", the first extras row.
  const std::string& onExtras = watch.snapshots[1];
  EXPECT_EQ(cells(onExtras, rowOf(12), 0, 1), "►") << onExtras;
  EXPECT_EQ(cells(onExtras, rowOf(12), 6, 12), "Penalty Runs");
  EXPECT_EQ(cells(watch.snapshots[2], rowOf(7), kHowOutX, 8), "Ct BELL ");
  EXPECT_EQ(fileRow(7, {"HOWOUT", "FIELDER", "BOWLER"}), "Caught|P BELL|L HUNT");
  EXPECT_EQ(status.firstNotOut, 6);
  // 0 stands for no second not-out. Five bowled and one caught make the 6 wickets, and batter 7 is
  // still the last to have batted.
  EXPECT_EQ(status.secondNotOut, 0);
  EXPECT_EQ(status.wickets, 6);
  EXPECT_EQ(status.lastBatter, 7);
}

TEST_F(BattingCardTest, BattersMadeDidNotBatByASecondNotOutLoseTheirFigures) {
  // A stored card, 1 to 9 bowled, 10 and 11 not out, every batter with
  // figures; the edit makes 6 and 7 the not-outs.
  prepare();
  for (int position = 1; position <= 11; ++position) {
    test::EntryData::setRow("CLUB1", position,
                            {{"HOWOUT", Value::text(position <= 9 ? "Bowled" : "Not Out")},
                             {"BOWLER", Value::text(position <= 9 ? "L HUNT" : "")},
                             {"SCORE", Value::number(10, 3)},
                             {"BALLSFACED", Value::number(12, 3)},
                             {"DOTBALLSFA", Value::number(6, 3)},
                             {"FOURS", Value::number(1, 2)},
                             {"SIXES", Value::number(1, 2)}});
  }
  test::EntryData::setExtras("CLUB1", "Byes", 5);
  // For "Bowled" the chain has no fielder list: the bowler list follows the dismissal at once.
  const auto bowled = [this] {
    screen.press(key::Enter);
    pick(3);  // "Bowled"
    pick(1);  // by "L HUNT"
  };
  const auto notOut = [this] {
    screen.press(key::Enter);
    pick(1);
  };
  // The order of the edits matters, as the card refuses a third "Not Out" and also an innings with
  // nobody not out. Taking 10, 6, 11 and 7 in turn keeps the number of not-outs at one or two
  // throughout.
  downTo(10);
  bowled();
  screen.press({key::Up, key::Up, key::Up, key::Up});
  notOut();  // 6
  screen.press({key::Down, key::Down, key::Down, key::Down, key::Down});
  bowled();  // 11
  screen.press({key::Up, key::Up, key::Up, key::Up});
  notOut();  // 7: 8 to 11 did not bat
  peek();
  abort();
  const InningsStatus status = open("CLUB1");
  ASSERT_EQ(watch.snapshots.size(), 1u) << watch.all();

  std::string expected;
  for (int position = 1; position <= 11; ++position) {
    const std::string_view howOut = position <= 5   ? "Bowled"
                                    : position <= 7 ? "Not Out"
                                                    : "Did Not Bat";
    // Batters 8 to 11 began with the same figures as the others; becoming "Did Not Bat" sets all
    // five to 0. The first seven keep theirs, whether or not their dismissal was edited.
    expected += std::to_string(position) + "|" + std::string(howOut) +
                (position <= 7 ? "|10|12|6|1|1\n" : "|0|0|0|0|0\n");
  }
  std::string players;
  std::istringstream rows(test::EntryData::readTable(
      "club1.dbf", {"BATORDER", "HOWOUT", "SCORE", "BALLSFACED", "DOTBALLSFA", "FOURS", "SIXES"}));
  for (std::string row; std::getline(rows, row);) {
    // stoi stops at the first bar and so reads just the position. Rows from kExtrasFromPosition on
    // are extras and are left out of the comparison.
    if (std::stoi(row) < kExtrasFromPosition) players += row + "\n";
  }
  EXPECT_EQ(players, expected);
  // Seven batters with 10 runs each and 5 byes make 75. Before the edit eleven batters counted,
  // which would have given 115.
  EXPECT_EQ(status.total, 75);
  EXPECT_EQ(status.wickets, 5);
  const std::string& card = watch.snapshots[0];
  EXPECT_EQ(cells(card, 22, kTotalX, 15), " TOTAL 75 for 5") << card;
  // The column totals follow the same seven rows: 7 x 12 = 84 balls, 7 x 6 = 42 dot balls, 7 fours
  // and 7 sixes.
  EXPECT_EQ(cells(card, rowOf(13), 65, 13), " 84  42  7  7") << card;
}

// ---- 3. Figures and their checks ---------------------------------------------

TEST_F(BattingCardTest, FiguresAreCheckedAsTheyAreTyped) {
  prepare();
  // Ten runs with two fours and a six cannot be typed (the six is refused
  // below): the row comes as another road (an import, an old match) left it.
  batter("CLUB1", 1, "Bowled", 10, "", "L HUNT");
  test::EntryData::setRow("CLUB1", 1,
                          {{"FOURS", Value::number(2, 2)}, {"SIXES", Value::number(1, 2)}});
  batter("CLUB1", 2, "Bowled", 0, "", "L HUNT");
  // Five steps right lead from the how-out cell past bowler, runs, balls and dot balls to the
  // fours. Three fours and the stored six would be 18 of his 10 runs, so the 3 is refused.
  screen.press({key::Right, key::Right, key::Right, key::Right, key::Right})
      .type("3")
      .press(key::Enter);
  peek();  // [0] fours too high
  // Enter closes the box and Esc gives up the typed figure, so the stored 2 fours remain.
  screen.press({key::Enter, key::Esc});
  // Down keeps the column, so the cursor is on the fours of batter 2 and three steps left bring it
  // to his runs.
  screen.press({key::Down, key::Left, key::Left, key::Left}).type("10").press(key::Enter);
  // Two fours are 8 of the 10 runs and are taken. The six typed next would make 14 and is refused.
  screen.press({key::Right, key::Right, key::Right}).type("2").press(key::Enter);
  screen.press(key::Right).type("1").press(key::Enter);
  peek();  // [1] sixes too high
  screen.press({key::Enter, key::Esc});
  // From the sixes it is four steps left to the runs. Batter 3 has no dismissal, so the figure is
  // refused as soon as it is typed, without Enter.
  screen.press({key::Down, key::Left, key::Left, key::Left, key::Left}).type("5");
  peek();  // [2] runs before the dismissal
  screen.press(key::Enter);
  screen.press(key::Down).type("7").press(key::Enter);  // jumps to the runs of "Penalty Runs"
  peek();                                               // [3] not a factor of 5
  // Accepts the 7 in spite of the warning: unlike the refusals above, this value reaches the file.
  screen.press('A');
  abort();
  const InningsStatus status = open("CLUB1");

  ASSERT_EQ(watch.snapshots.size(), 4u) << watch.all();
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[0],
      "ERROR:  Entry for \"Fours\" (+ sixes) is too high!;        Batter recorded score is "
      "\"10 Runs\"."));
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[1],
      "ERROR:  Entry for \"Sixes\" (+ fours) is too high!;        Batter recorded score is "
      "\"10 Runs\"."));
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[2],
      "ERROR:  You cannot enter Batters \"Runs\";        before entering How Out details!"));
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[3],
      "WARNING:  Penalty Runs are usually a factor of 5 and \"7\" isn't!;What would you like to "
      "do?"));
  EXPECT_EQ(fileRow(1, {"SCORE", "FOURS", "SIXES"}), "10|2|1");
  // The sixes are blank and not 0, because the refused figure was never stored.
  EXPECT_EQ(fileRow(2, {"SCORE", "FOURS", "SIXES"}), "10|2|");
  EXPECT_EQ(fileRow(3, {"SCORE", "HOWOUT"}), "|");
  // In the file the first extras row has position 95, although on this card it is shown in twelfth
  // place.
  EXPECT_EQ(fileRow(95, {"NAME", "SCORE"}), "Penalty Runs|7");
  // 10 and 10 runs and the 7 penalty runs; the 5 refused for batter 3 is not counted.
  EXPECT_EQ(status.total, 27);
}

TEST_F(BattingCardTest, TheFirstRightOnAnEmptyCardGivesTheTip) {
  prepare();
  screen.press(key::Right);
  peek();
  // Enter closes the tip. Two more steps right follow, so the second copy would catch a tip that
  // came again.
  screen.press({key::Enter, key::Right, key::Right});
  peek();  // the tip only once
  abort();
  open("CLUB1");
  ASSERT_EQ(watch.snapshots.size(), 2u);
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[0],
      "DATA ENTRY TIP:;;Enter details by column (top-down) rather than rows (left-across) E.g. "
      "enter all HOW OUTs first then go back to the top and move across to the next column.;"
      "Remember also for numeric data columns there is no need to press the <Enter> key first, "
      "just type the number straight in and then <Down Arrow> to the next Batter."));
  EXPECT_EQ(watch.snapshots[1].find("DATA ENTRY TIP"), std::string::npos);
}

// ---- 4. Refused dismissals and bowlers -----------------------------------------

TEST_F(BattingCardTest, RefusedChoicesLeaveTheRowAsItWas) {
  prepare();
  batter("CLUB1", 1, "Bowled", 12, "", "L HUNT");
  batter("CLUB1", 2, "Run Out", 0, "P BELL");
  batter("CLUB1", 3, "Stumped", 0, "L HUNT", "N IVES");
  batter("CLUB1", 4, "Not Out");
  batter("CLUB1", 5, "Not Out");
  // The box is copied and Enter takes its preselected answer, after which the cursor is still on
  // the same cell. The key sequences below rely on that.
  const auto refusedWithCancel = [this] {
    peek();
    screen.press(key::Enter);
  };
  screen.press(key::Enter);
  pick(1);  // a third "Not Out"
  refusedWithCancel();
  screen.press(key::Enter);
  pick(10);  // "Timed Out" with 12 runs
  refusedWithCancel();
  // For a run out the refusal comes on Enter itself, before any bowler list, so nothing is picked
  // here.
  screen.press({key::Down, key::Right, key::Enter});  // the bowler of a run out
  refusedWithCancel();
  screen.press({key::Down, key::Enter});  // batter 3's bowler ...
  pick(1);                                // ... "L HUNT", who is the stumper
  refusedWithCancel();
  screen.press(key::Esc);  // leaves "N IVES"
  // The same rule from the other side: first the bowler was checked against the stored stumper,
  // now the stumper is checked against the stored bowler.
  screen.press({key::Left, key::Enter});
  pick(6);  // "Stumped" again ...
  pick(9);  // ... by "N IVES", the bowler
  refusedWithCancel();
  screen.press(key::Esc);  // leaves "L HUNT"
  abort();
  const InningsStatus status = open("CLUB1");

  for (const std::string_view message : {
           "ERROR:  Two Batters have already been entered as \"Not Out\"!",
           "ERROR:  Batter cannot be \"Timed Out\" and have scored runs!",
           "ERROR:  Out \"Run Out\" is not credited to bowlers!",
           "ERROR:  A bowler cannot make a \"Stumping\" of their own bowling!",
       }) {
    EXPECT_TRUE(watch.showed(message)) << message << "\n" << watch.all();
  }
  EXPECT_EQ(fileRow(1, {"HOWOUT", "SCORE", "FIELDER", "BOWLER"}), "Bowled|12||L HUNT");
  EXPECT_EQ(fileRow(2, {"HOWOUT", "FIELDER", "BOWLER"}), "Run Out|P BELL|");
  EXPECT_EQ(fileRow(3, {"HOWOUT", "FIELDER", "BOWLER"}), "Stumped|L HUNT|N IVES");
  // Bowled, run out and stumped each count as a wicket. The run out counts for the side though no
  // bowler is credited.
  EXPECT_EQ(status.wickets, 3);
  EXPECT_EQ(status.firstNotOut, 4);
  EXPECT_EQ(status.secondNotOut, 5);
}

TEST_F(BattingCardTest, TheLastBatterCannotBeOutWithoutANotOut) {
  prepare();
  for (int position = 1; position <= 10; ++position)
    batter("CLUB1", position, "Bowled", 1, "", "L HUNT");
  // Stops at the eleventh, the one batter without a dismissal. With ten out, he alone can be the
  // not-out.
  downTo(11);
  screen.press(key::Enter);
  pick(3);  // "Bowled" for the eleventh, with ten out and nobody not out
  peek();
  screen.press(key::Enter);
  // The Enter before this closes the box; this one opens the list again.
  screen.press(key::Enter);
  pick(1);  // "Not Out" is taken ...
  screen.press(key::Enter);
  pick(12);  // ... and cannot then become "Retired Out"
  peek();
  screen.press(key::Enter);
  abort();
  const InningsStatus status = open("CLUB1");
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots.at(0), "ERROR:  At least one Batter must be recorded as \"Not Out\"!"));
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots.at(1), "ERROR:  At least one Batter must be recoded as \"Not Out\"!"));
  // The refused "Retired Out" has not replaced the stored choice, so the wickets stay at ten.
  EXPECT_EQ(fileRow(11, {"HOWOUT"}), "Not Out");
  EXPECT_EQ(status.firstNotOut, 11);
  EXPECT_EQ(status.wickets, 10);
}

TEST_F(BattingCardTest, BowlerColumnRefusals) {
  prepare();
  batter("CLUB1", 1, "Not Out", 2);
  // Both refusals come on Enter in the bowler column, before a list opens. Batter 1 has a
  // dismissal that takes no bowler, batter 2 has none at all, and each case has its own message.
  screen.press({key::Right, key::Enter});
  peek();
  screen.press({key::Enter, key::Down, key::Enter});
  peek();
  screen.press(key::Enter);
  abort();
  open("CLUB1");
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(watch.snapshots.at(0),
                                              "ERROR:  This Batter is entered as not out!"));
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots.at(1),
      "ERROR:  Bowlers name cannot be entered before;    \"How Out\" details have been entered!"));
}

// ---- 5. The dismissal texts on the card ----------------------------------------

TEST_F(BattingCardTest, DismissalTextsNameTheFielderBySurnameUnlessItIsShared) {
  prepare();
  // The fielders of a club innings are the opponents, so the names to compare are changed on
  // OPPS1.
  test::EntryData::setRow("OPPS1", 1, {{"NAME", Value::text("J SMITH")}});
  test::EntryData::setRow("OPPS1", 2, {{"NAME", Value::text("P JONES")}});
  batter("CLUB1", 1, "Caught", 0, "J SMITH", "L HUNT");
  // No separate entry exists for this: the same name as fielder and bowler turns "Caught" into
  // "Caught & Bowled".
  batter("CLUB1", 2, "Caught", 0, "P JONES", "P JONES");
  batter("CLUB1", 3, "Stumped", 0, "J SMITH", "L HUNT");
  batter("CLUB1", 4, "Run Out", 0, "J SMITH");
  batter("CLUB1", 5, "Not Out");
  abort();
  open("CLUB1");
  EXPECT_EQ(screen.text(rowOf(1), kHowOutX, 21), "Ct SMITH             ");
  EXPECT_EQ(screen.text(rowOf(2), kHowOutX, 21), "Caught & Bowled      ");
  EXPECT_EQ(screen.text(rowOf(3), kHowOutX, 21), "St SMITH             ");
  EXPECT_EQ(screen.text(rowOf(4), kHowOutX, 21), "R/O (SMITH)          ");
  EXPECT_EQ(screen.text(rowOf(5), kHowOutX, 21), "Not Out              ");

  // SMITHSON is another surname but begins with SMITH, and that is enough for the card to change
  // to the fielder's full name.
  test::EntryData::setRow("OPPS1", 3, {{"NAME", Value::text("A SMITHSON")}});
  // The first script was used up by the first card, so the second opening needs its own abort.
  abort();
  open("CLUB1");
  EXPECT_EQ(screen.text(rowOf(1), kHowOutX, 21), "Ct J SMITH           ");
  EXPECT_EQ(screen.text(rowOf(4), kHowOutX, 21), "R/O (J SMITH)        ");
}

// ---- 6. "Clear Entry" on a reopened card --------------------------------------

TEST_F(BattingCardTest, ClearEntryIsOfferedOnTheLastNotOutOfAReopenedCard) {
  prepare();
  for (int position = 1; position <= 3; ++position)
    batter("CLUB1", position, "Bowled", 4, "", "L HUNT");
  batter("CLUB1", 4, "Not Out", 7);
  batter("CLUB1", 5, "Not Out", 9);
  // Batter 3 is out and is not the last to have batted, so his list must lack the entry that
  // batter 5 is offered.
  downTo(3);
  screen.press(key::Enter);
  peek();  // [0] batter 3
  screen.press(key::Esc);
  screen.press({key::Down, key::Down, key::Enter});
  peek();                                         // [1] batter 5
  screen.press({key::End, key::Up, key::Enter});  // "Clear Entry", just above "Quit"
  peek();                                         // [2]
  abort();
  const InningsStatus status = open("CLUB1");
  ASSERT_EQ(watch.snapshots.size(), 3u);
  EXPECT_EQ(watch.snapshots[0].find("Clear Entry"), std::string::npos) << watch.snapshots[0];
  EXPECT_NE(watch.snapshots[1].find("Clear Entry"), std::string::npos) << watch.snapshots[1];
  // Cleared, and the cursor on the new last batter.
  EXPECT_EQ(fileRow(5, {"HOWOUT", "SCORE"}), "|0");
  EXPECT_EQ(cells(watch.snapshots[2], rowOf(4), 0, 1), "►");
  // Three times 4 and the 7 of batter 4 make 19.
  EXPECT_EQ(status.total, 19);
  EXPECT_EQ(status.lastBatter, 4);
  EXPECT_EQ(status.firstNotOut, 4);
  // Batter 4 remains as the one not-out, and 0 again means that there is no second.
  EXPECT_EQ(status.secondNotOut, 0);
}

TEST(BattingStatusRebuild, CountsANotOutAsTheLastBatter) {
  // The rebuild, over the rows a reopened card reads.
  test::HeadlessConsole screen;
  test::EntryData data;
  data.addPlayers(11);
  data.createWorkTables(1);
  data.nameSheet("CLUB1", 11);
  // By position: two wickets, one absent, one retired not out, then the two not-outs at 5 and 6.
  // The retired batter stands before them, so he must not be taken for a not-out or for the last
  // batter.
  const std::vector<std::string> howOuts{
      "Bowled",      "Caught",      "Absent",      "Retired (not out)", "Not Out",    "Not Out",
      "Did Not Bat", "Did Not Bat", "Did Not Bat", "Did Not Bat",       "Did Not Bat"};
  for (int position = 1; position <= 11; ++position) {
    data.setRow("CLUB1", position, {{"HOWOUT", Value::text(howOuts[position - 1])}});
  }
  data.setRow("CLUB1", 5, {{"SCORE", Value::number(9, 3)}});
  data.setExtras("CLUB1", "Byes", 4);
  InningsStatus status;
  status.next = NextStep::kBattingCard;
  // Set to something other than 0 so that the rebuild can be seen to reset it. `next`, set above,
  // has to survive.
  status.overs = 20;
  rebuildBatStatus(test::EntryData::table("CLUB1"), status);
  EXPECT_EQ(status.firstNotOut, 5);
  EXPECT_EQ(status.secondNotOut, 6);
  EXPECT_EQ(status.laterNotOut, 6);
  EXPECT_EQ(status.lastBatter, 6);  // the later not-out, not the retired batter before him
  EXPECT_EQ(status.players, 11);
  // 9 runs of batter 5 and 4 byes.
  EXPECT_EQ(status.total, 13);
  // Bowled and caught count. The absent batter is counted on his own and the retired one is listed
  // by position, neither as a wicket.
  EXPECT_EQ(status.wickets, 2);
  EXPECT_EQ(status.retired, std::vector<int>{4});
  EXPECT_EQ(status.absent, 1);
  EXPECT_EQ(status.overs, 0);
  EXPECT_EQ(status.next, NextStep::kBattingCard);
}

// ---- 7. F10 and Esc ----------------------------------------------------------

// A card with every figure: batters 1 to 10 out, 11 not out.
void fillCard(std::string_view alias) {
  // The runs are 20 + 10 x 2 = 40. With runs, balls, dot balls and fours present, F10 has no
  // missing figures to ask about. Extras are left out, so a test that wants no question on them
  // must add some.
  for (int position = 1; position <= 11; ++position) {
    test::EntryData::setRow(alias, position,
                            {{"HOWOUT", Value::text(position == 11 ? "Not Out" : "Bowled")},
                             {"BOWLER", Value::text(position == 11 ? "" : "L HUNT")},
                             {"SCORE", Value::number(position == 1 ? 20 : 2, 3)},
                             {"BALLSFACED", Value::number(10, 3)},
                             {"DOTBALLSFA", Value::number(5, 3)},
                             {"FOURS", Value::number(position == 1 ? 2 : 0, 2)}});
  }
}

TEST_F(BattingCardTest, F10OnAnEmptySecondInningsForfeitsIt) {
  // CLUB2 exists only with two innings a side, and its batters have no dismissals yet, so F10
  // finds nobody who has batted.
  prepare(2);
  screen.press(key::F10);
  peek();
  screen.press('2');  // "2nd Innings Forfeited"
  const InningsStatus status = open("CLUB2");
  EXPECT_TRUE(watch.showed(
      "ERROR:  This 2nd innings has not been sufficiently entered!;Either at least two Batters "
      "must have batted;or the Captain chose to \"Forfeit\" this innings."));
  // A forfeited innings has no bowling to enter, so the bowling card is passed over.
  EXPECT_EQ(status.next, NextStep::kInningsFinished);
  // The 12.3 that open() put in must not remain on an innings that was never played.
  EXPECT_EQ(status.overs, 0);
}

TEST_F(BattingCardTest, F10WithOneBatterSendsTheCursorToTheFirstRow) {
  prepare();
  batter("CLUB1", 1, "Not Out", 3);
  // Leaves the first row beforehand; otherwise the cursor's return to it could not be seen.
  screen.press(key::Down);
  screen.press(key::F10);
  peek();  // [0]
  screen.press(key::Enter);
  peek();  // [1]
  abort();
  const InningsStatus status = open("CLUB1");
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots.at(0),
      "ERROR:  This analysis has not been sufficiently entered!;At least two Batters must have "
      "batted.   "));
  EXPECT_EQ(cells(watch.snapshots.at(1), rowOf(1), 0, 1), "►");
  // This comes from the abort that ends the script. The refused F10 itself kept the card open.
  EXPECT_EQ(status.next, NextStep::kAbandon);
}

TEST_F(BattingCardTest, F10AsksForExtrasAndIgnoreGoesOn) {
  prepare();
  fillCard("CLUB1");
  screen.press(key::F10);
  peek();
  screen.press('I');  // "Ignore"
  const InningsStatus status = open("CLUB1");
  EXPECT_TRUE(watch.showed("WARNING:  No \"Extras\" have been entered for this innings!"));
  EXPECT_EQ(status.next, NextStep::kBowlingCard);
  // Just the batters' 40: ignoring the warning adds nothing for extras.
  EXPECT_EQ(status.total, 40);
}

TEST_F(BattingCardTest, F10AsksForSundriesInTheAustralianStyleAndEnterNowGoesToByes) {
  prepare();
  test::EntryData::setControl("AUSSCORE", Value::logical(true));
  fillCard("CLUB1");
  screen.press(key::F10);
  peek();                    // [0]
  screen.press(key::Enter);  // "Enter now"
  peek();                    // [1]
  abort();
  open("CLUB1");
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots.at(0), "WARNING:  No \"Sundries\" have been entered for this innings!"));
  // The cursor goes to "Byes", which is the second extras row; "Penalty Runs" above it is passed
  // over.
  EXPECT_EQ(cells(watch.snapshots.at(1), rowOf(13), 0, 17), "►     Byes       ");
}

TEST_F(BattingCardTest, F10OnACompleteCardGoesToTheBowlingCard) {
  prepare();
  fillCard("CLUB1");
  test::EntryData::setExtras("CLUB1", "Byes", 3);
  // No answers are queued after F10: the figures are complete and the byes are there, so the card
  // must end without a box.
  screen.press(key::F10);
  const InningsStatus status = open("CLUB1");
  EXPECT_TRUE(watch.snapshots.empty());
  EXPECT_EQ(status.next, NextStep::kBowlingCard);
  // The 40 runs of fillCard and 3 byes.
  EXPECT_EQ(status.total, 43);
  EXPECT_EQ(status.wickets, 10);
}

TEST_F(BattingCardTest, F10MarksTheBattersLeftWithoutADismissalDidNotBat) {
  prepare();
  // Six out and one not out is enough to finish. The wide added below keeps the question about
  // extras away, which leaves the one about balls faced.
  for (int position = 1; position <= 6; ++position)
    batter("CLUB1", position, "Bowled", 1, "", "L HUNT");
  batter("CLUB1", 7, "Not Out", 1);
  test::EntryData::setExtras("CLUB1", "Wides", 1);
  screen.press(key::F10);
  peek();
  screen.press('N');         // no balls faced: not entered
  screen.press(key::Enter);  // the notice
  const InningsStatus status = open("CLUB1");
  EXPECT_TRUE(watch.showed(
      "WARNING:  No \"Balls Faced\" (Bs) or \"Dot Balls Faced\" (0s); have been entered for any "
      "Batters!;;Do you wish to enter this data?"));
  // Nobody picked these entries: F10 itself wrote them for the batters below the one not-out, who
  // had no dismissal.
  for (int position = 8; position <= 11; ++position) {
    EXPECT_EQ(fileRow(position, {"HOWOUT", "BOWLER"}), "Did Not Bat|");
  }
  EXPECT_EQ(status.next, NextStep::kBowlingCard);
}

TEST_F(BattingCardTest, F10AsksForMissingRunsAndSendsTheCursorToThem) {
  prepare();
  for (int position = 1; position <= 3; ++position)
    batter("CLUB1", position, "Bowled", 0, "", "L HUNT");
  batter("CLUB1", 4, "Not Out");
  // With byes entered the question about extras does not come up, so the first box is the one
  // about runs.
  test::EntryData::setExtras("CLUB1", "Byes", 2);
  screen.press(key::F10);
  peek();
  screen.press('Y');  // enter them now: the runs of batter 1
  // Typed with no movement first, so the 4 reaches batter 1 only if the card has already put the
  // cursor on his runs.
  screen.type("4").press(key::Enter);
  abort();
  const InningsStatus status = open("CLUB1");
  EXPECT_TRUE(watch.showed(
      "WARNING:  No \"Runs\" have been entered for any Batters!;;Do you wish to enter this data?"));
  EXPECT_EQ(fileRow(1, {"SCORE"}), "4");
  // The 4 just typed and the 2 byes.
  EXPECT_EQ(status.total, 6);
}

TEST_F(BattingCardTest, F10SendsTheCursorToAnUnidentifiedDismissal) {
  prepare();
  batter("CLUB1", 1, "Bowled", 4, "", "L HUNT");
  batter("CLUB1", 2, "Not Out", 3);
  // An import leaves this text when it cannot tell the dismissal. It is not blank, so it has to be
  // caught apart from the batters with no entry.
  batter("CLUB1", 3, "UNIDENTIFIED!", 1);
  batter("CLUB1", 4, "Not Out", 0);
  screen.press(key::F10);
  peek();  // [0]
  screen.press(key::Enter);
  peek();  // [1]
  abort();
  open("CLUB1");
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots.at(0),
      "ERROR:  The Match Import routine has been unable to determine the correct mode of "
      "dismissal for batter \"C.D. CLARKE\" !;Currently displayed as \"UNIDENTIFIED!\";;Please "
      "manually correct this entry as per the PCS Pro Score-card."));
  // The cursor started on row 1, so it was F10 that brought it to batter 3.
  EXPECT_EQ(cells(watch.snapshots.at(1), rowOf(3), 0, 1), "►");
}

TEST_F(BattingCardTest, EscAndYesAbandons) {
  prepare();
  screen.press(key::Esc);
  peek();
  // Enter takes the preselected "No" and the card goes on. The second Esc must ask again before
  // 'Y' can end it.
  screen.press({key::Enter, key::Esc, 'Y'});  // "No" first, then "Yes"
  const InningsStatus status = open("CLUB1");
  EXPECT_TRUE(watch.showed("Are you sure you want to abort?"));
  EXPECT_EQ(status.next, NextStep::kAbandon);
}

// ---- The cursor's refusals and help --------------------------------------------

TEST_F(BattingCardTest, DownIsRefusedOnAnEmptyDismissal) {
  prepare();
  batter("CLUB1", 1, "Bowled", 0, "", "L HUNT");
  screen.press({key::Down, key::Down});  // the second from batter 2, who has no dismissal
  peek();
  screen.press(key::Enter);
  abort();
  open("CLUB1");
  EXPECT_TRUE(watch.showed("Please enter Batters' details in batting order sequence."));
}

TEST(BattingCard, DownFromTheEleventhWithElevenToBat) {
  struct Case {
    std::string_view howOut;
    std::string_view message;
  };
  // The same key gives two messages. Without a dismissal for batter 11 that is asked for first;
  // once he is out, the limit of eleven is what stops the cursor, although the sheet has 13 names.
  for (const Case& c : {Case{"", "Please enter HOW OUT for Batter 11."},
                        Case{"Bowled", "Only 11 Batters' can bat."}}) {
    SCOPED_TRACE(c.message);
    // Console, data and watcher are made anew for each case, so the second starts without keys,
    // rows or copies from the first.
    test::HeadlessConsole console;
    test::EntryData club;
    testing::BoxWatcher watcher(console);
    club.addPlayers(13);
    club.createWorkTables(1);
    club.nameSheet("CLUB1", 13);
    club.nameSheet("OPPS1", 11);
    club.setMatch({{"ELEVENBATS", Value::logical(true)}});
    for (int position = 1; position <= 10; ++position) {
      club.setRow("CLUB1", position, {{"HOWOUT", Value::text("Bowled")}});
    }
    club.setRow("CLUB1", 11, {{"HOWOUT", Value::text(std::string(c.howOut))}});
    // Ten steps, from batter 1 to batter 11. The Down in the next line is the one that is refused.
    for (int i = 1; i < 11; ++i) console.press(key::Down);
    console.press({key::Down, testing::kPeekKey, key::Enter, key::Esc, 'Y'});
    InningsStatus status;
    EXPECT_TRUE(console.run([&] { batAnalysis("CLUB1", status); })) << console.dump();
    EXPECT_TRUE(watcher.showed(c.message)) << watcher.all();
  }
}

TEST_F(BattingCardTest, F1GivesTheCardsHelp) {
  prepare();
  std::vector<std::string> topics;
  // Replaces the help display with a recorder, so F1 opens nothing that would wait for a key.
  kit::setHelpOperation(
      [&topics](std::string_view topic, const term::WaitContext&) { topics.emplace_back(topic); });
  screen.press(key::F1);
  abort();
  open("CLUB1");
  // The recorder refers to the local `topics`, so it has to be taken out before the test returns;
  // a later F1 would otherwise write to a vector that is gone.
  kit::setHelpOperation({});
  EXPECT_EQ(topics, std::vector<std::string>{"BATTING ANALYSIS"});
}

}  // namespace
}  // namespace tlr::entry
