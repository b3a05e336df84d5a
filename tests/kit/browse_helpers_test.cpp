// Browse helpers over a small table and over array rows: skipping, the
// centred window and its calling errors, set-up with a filter, recentring,
// and the in-place cell edit.

#include "kit/browse_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/xbase/date.h"
#include "tests/kit/browse_test_tables.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace key = term::key;
using xbase::Value;

// Thrown by the exit handler that SetUp installs, so that a request to end the program unwinds to
// the test instead of ending the test process.
struct ProgramEnded {
  int status;
};

// Gives each test a fresh folder, a known date style and an exit that can be caught. The browse
// helpers take their table from the program-wide workspace, so a test that needs one calls
// makePlayers first and does not pass the area on.
class BrowseHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Because the handler throws, control does not come back to the code that asked for the exit.
    // A test that expects the end must catch ProgramEnded itself.
    setExitHandler([](int status) { throw ProgramEnded{status}; });
    // The style is program-wide and decides how wide a date column is. With this one a date takes
    // 10 characters, the width the array window test counts on.
    xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  }
  // Without this a later test in the same process would still find the throwing handler.
  void TearDown() override { setExitHandler({}); }

  // PLAYERS: NAME C10, RUNS N4, one row per name with runs 10, 20, 30 ...
  dbf::WorkArea& makePlayers(int count) {
    // The area belongs to the workspace. The reference holds until folder_ is destroyed, which
    // closes all areas.
    dbf::WorkArea& area =
        folder_.create("PLAYERS", "PLAYERS", {{"NAME", 'C', 10, 0}, {"RUNS", 'N', 4, 0}});
    // Record number, name and runs go together: record 3 is Player3 with 30 runs. The tests use
    // this to tell from the screen which record is shown. RUNS is 4 digits wide, so count can go
    // up to 999.
    for (int i = 1; i <= count; ++i) {
      area.appendBlank();
      area.set("NAME", Value::text("Player" + std::to_string(i)));
      area.set("RUNS", Value::number(i * 10, 4));
    }
    // The appends leave the pointer on the newest record; the tests expect to start on record 1.
    area.goTop();
    return area;
  }

  // Destroyed after TearDown and after the test's own locals, so the tables stay open for as long
  // as a test's browse can read them.
  testing::TableFolder folder_;
};

TEST_F(BrowseHelpersTest, SkipperStopsAtTheEndsAndCountsTheEmptyRow) {
  struct Case {
    std::uint32_t from;
    long rows;
    bool appendRow;
    long moved;
    std::uint32_t at;  // 6 is the empty row after the last record
  };
  // The result is the signed number of rows really moved, which may be less than asked. From
  // record 3, five rows up gives -2 and record 1. Five rows down gives 2 and record 5, or 3 and
  // row 6 when the empty row may be entered.
  const Case cases[] = {
      {3, -5, false, -2, 1}, {3, 5, false, 2, 5},  {3, 5, true, 3, 6},  {5, 1, false, 0, 5},
      {5, 1, true, 1, 6},    {1, -1, false, 0, 1}, {2, 0, false, 0, 2}, {3, 1, true, 1, 4},
  };
  test::HeadlessConsole screen;
  dbf::WorkArea& area = makePlayers(5);
  for (const Case& c : cases) {
    // Each case sets its own start, so it does not depend on where the one before it left the
    // pointer.
    area.goTo(c.from);
    EXPECT_EQ(skipper(c.rows, c.appendRow), c.moved) << c.from << " " << c.rows;
    EXPECT_EQ(area.recordNumber(), c.at) << c.from << " " << c.rows;
  }
  // On the empty row nothing moves further down.
  area.goTo(5);
  // This first call goes from record 5 to the empty row; the second one must then report that it
  // moved 0 rows.
  skipper(1, true);
  EXPECT_EQ(skipper(1, true), 0);
}

TEST(ArraySkipper, StopsAtTheFirstAndLastRow) {
  // Rows are counted from 1. The current row is passed by reference, so both the returned count
  // and the changed row are checked.
  struct Case {
    int current;
    long rows;
    long moved;
    int after;
  };
  // The array has 5 rows. From row 4, five rows down can only give 1 and ends on row 5.
  const Case cases[] = {{1, 3, 3, 4}, {4, 5, 1, 5}, {2, -5, -1, 1}, {3, 0, 0, 3}, {5, 1, 0, 5}};
  for (const Case& c : cases) {
    int row = c.current;
    EXPECT_EQ(arraySkipper(5, row, c.rows), c.moved);
    EXPECT_EQ(row, c.after);
  }
  // With no rows at all there is nothing to move over, whatever the current row says.
  int row = 1;
  EXPECT_EQ(arraySkipper(0, row, 3), 0);
}

TEST_F(BrowseHelpersTest, TheWindowIsCentredOnTheScreen) {
  test::HeadlessConsole screen;
  makePlayers(2);
  // NAME 10 wide, RUNS 4 wide under an 11-character heading: 13 + 14 - 2 = 25.
  EXPECT_EQ(setBrowseMiddle(10, {"NAME", "RUNS"}, {"NAME", "RUNS SCORED"}),
            (BrowseWindow{8, 19, 26, 52}));
  // The 40 lines asked for do not fit, so the window is cut to rows 4 to 25. The 10 lines above
  // took rows 8 to 19, the lines plus one row above and one below. The columns stay the same
  // because they depend only on the field and heading widths.
  EXPECT_EQ(setBrowseMiddle(40, {"NAME", "RUNS"}, {"NAME", "RUNS SCORED"}),
            (BrowseWindow{4, 25, 26, 52}));
}

TEST_F(BrowseHelpersTest, ArrayColumnsArePaddedAndMeasured) {
  test::HeadlessConsole screen;
  // Each column holds one type with differing lengths, so that the measured width has to come from
  // the longest trimmed text.
  ArrayRows data{{Value::text("  Smith "), Value::number(12, 5), Value::logical(true),
                  Value::date(xbase::Date::fromYmd(2026, 1, 2))},
                 {Value::text("Li"), Value::number(7, 5), Value::logical(false),
                  Value::date(xbase::Date::fromYmd(2026, 1, 3))}};
  // Widths 5, 5, 1 (heading "OK" 2), 10: (5+3)+(5+3)+(2+3)+(10+3) - 2 = 32.
  EXPECT_EQ(setBrowseMiddle(2, data, {"NAME", "RUNS", "OK", "DATE"}),
            (BrowseWindow{12, 15, 22, 55}));
  // Measuring changes the caller's array in place: texts lose their outer blanks and are then
  // padded to the widest in the column. "Smith" sets the width to 5, so "Li" gains three blanks.
  EXPECT_EQ(data[0][0].asText(), "Smith");
  EXPECT_EQ(data[1][0].asText(), "Li   ");
}

// The calling errors that abandon the call and leave a full-width window.
TEST_F(BrowseHelpersTest, CallingErrorsAreShownAndGiveTheWideWindow) {
  test::HeadlessConsole screen;
  std::vector<std::string> shown;
  // An error box is gone once the call returns, so F9 copies the screen while the box waits. Rows
  // are added and not cleared, so shown ends up holding all the boxes.
  term::console().setHotKey(key::F9, [&](const term::WaitContext&) {
    for (int r = 0; r < term::console().rows(); ++r) shown.push_back(screen.row(r));
  });
  // Looks at one screen row at a time, so a text that the box wraps over two rows would not be
  // found.
  auto sawMessage = [&](const std::string& text) {
    for (const auto& row : shown) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  };
  // The keys are queued before the calls. Each of the five errors uses one pair: F9 copies the box
  // and Enter closes it. A further error in the body needs a further pair.
  screen.press({key::F9, key::Enter, key::F9, key::Enter, key::F9, key::Enter, key::F9, key::Enter,
                key::F9, key::Enter});
  EXPECT_TRUE(screen.run([&] {
    // Nothing selected yet.
    EXPECT_EQ(setBrowseMiddle(10, {"NAME"}, {"NAME"}), (BrowseWindow{8, 19, 2, 76}));
    // From here a table is selected, so the next calls get past the first check and reach their
    // own errors.
    makePlayers(2);
    // The fallback window keeps the height asked for: 40 lines centred give rows -7 to 34, where a
    // call without errors is cut to rows 4 to 25.
    EXPECT_EQ(setBrowseMiddle(40, {"NAME", "RUNS"}, {"NAME"}), (BrowseWindow{-7, 34, 2, 76}));
    EXPECT_EQ(setBrowseMiddle(10, {"NAME", "GONE"}, {"NAME", "GONE"}),
              (BrowseWindow{8, 19, 2, 76}));
    // Both rows are valid alone, but column 1 holds a number in row 1 and a text in row 2. The
    // message names the second one, counted from 1, as [2][1].
    ArrayRows mixed{{Value::number(1)}, {Value::text("x")}};
    setBrowseMiddle(2, mixed, {"A"});
    // A default Value is NIL, which has no text or width to browse.
    ArrayRows withNil{{Value::text("a")}, {Value()}};
    setBrowseMiddle(2, withNil, {"A"});
  })) << screen.dump();
  EXPECT_TRUE(sawMessage("PROGRAMMER ERROR:  No database file currently selected!"));
  EXPECT_TRUE(sawMessage("PROGRAMMER ERROR:  Field and header arrays are of different length!"));
  EXPECT_TRUE(sawMessage("PROGRAMMER ERROR:  Cannot find (GONE) field in (PLAYERS) database file"));
  EXPECT_TRUE(sawMessage("Cannot mix numeric with other data types!"));
  EXPECT_TRUE(sawMessage("Error located at [2][1] in the array."));
  EXPECT_TRUE(sawMessage("PROGRAMMER ERROR:  Cannot browse NIL data types!"));
}

TEST_F(BrowseHelpersTest, NoColumnsOrAnUnknownKindEndTheProgram) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // Both entry points are tried with both mistakes: an empty column list and a kind letter that is
  // not known.
  const std::vector<Case> cases{
      {[] { setBrowseMiddle(10, std::vector<std::string>{}, {}); },
       "PROGRAMMER ERROR:  Nothing passed to browse!"},
      {[] { setBrowseMiddle(10, {"NAME"}, {"NAME"}, 'X'); },
       "SYNTAX ERROR:  Invalid brouse type passed!"},
      {[] { setupBrowse(5, 5, 20, 70, {}); }, "PROGRAMMER ERROR:  Nothing passed to browse!"},
      {[] {
         BrowseSpec setup;
         setup.fields = {"NAME"};
         setup.headings = {"NAME"};
         setup.kind = 'Q';
         setupBrowse(5, 5, 20, 70, setup);
       },
       "SYNTAX ERROR:  Invalid brouse type passed!"},
  };
  // A new console for each case means that unused keys or an old message cannot carry over into
  // the next one.
  for (const Case& c : cases) {
    test::HeadlessConsole screen;
    makePlayers(1);
    std::string seen;
    term::console().setHotKey(key::F9, [&](const term::WaitContext&) {
      for (int r = 0; r < term::console().rows(); ++r) seen += screen.row(r);
    });
    screen.press({key::F9, key::Enter});
    bool ended = false;
    EXPECT_TRUE(screen.run([&] {
      // The exception is caught inside the callback, so that screen.run returns in the ordinary
      // way and the screen text can still be checked.
      try {
        c.call();
      } catch (const ProgramEnded&) {
        ended = true;
      }
    }));
    EXPECT_TRUE(ended) << c.message;
    EXPECT_NE(seen.find(c.message), std::string::npos) << c.message;
    // The box must offer "Quit", since the program does not go on after these errors.
    EXPECT_NE(seen.find("Quit"), std::string::npos);
  }
}

TEST_F(BrowseHelpersTest, ATableBrowseShowsTheRowsThroughTheFilter) {
  test::HeadlessConsole screen;
  dbf::WorkArea& area = makePlayers(6);
  // Runs of 30, 40 and 50 pass, so the browse may show only records 3, 4 and 5. The goTop that
  // follows moves the pointer from record 1, which fails the filter, to record 3.
  area.setFilter("RUNS > 25 .AND. RUNS < 55");
  area.goTop();
  BrowseSpec setup;
  setup.fields = {"NAME", "RUNS"};
  setup.headings = {"NAME", "RUNS"};
  setup.colours = std::string(kBrowseColour);
  BrowseObject browse = setupBrowse(5, 10, 12, 40, setup);
  EXPECT_TRUE(screen.run([&] {
    browse->stabilize();
    browse->down();
    browse->down();
    browse->down();  // past the last passing record: stays
    browse->stabilize();
  }));
  // Headings on row 5, the separator on 6, rows from 7.
  EXPECT_EQ(screen.text(7, 10, 17), "Player3    │   30");
  EXPECT_EQ(screen.text(8, 10, 17), "Player4    │   40");
  EXPECT_EQ(screen.text(9, 10, 17), "Player5    │   50");
  // Record 6 has 60 runs and is filtered out, so the row after Player5 stays blank.
  EXPECT_EQ(screen.text(10, 10, 10), std::string(10, ' '));
  EXPECT_EQ(area.recordNumber(), 5u);
  EXPECT_TRUE(browse->hitBottom());
  // The current cell in the highlight pair; numbers in pair 5.
  EXPECT_EQ(screen.attr(9, 10), term::attrFromPair("N/BG"));
  // NAME fills columns 10 to 19 and the separator 20 to 22, so RUNS fills 23 to 26 and column 26
  // holds its last digit.
  EXPECT_EQ(screen.attr(9, 26), term::attrFromPair("GR+/B"));
}

TEST_F(BrowseHelpersTest, ANegativeNumberShowsInBrightRed) {
  test::HeadlessConsole screen;
  ArrayRows data{{Value::text("a"), Value::number(-3, 3)}, {Value::text("b"), Value::number(4, 3)}};
  BrowseSpec setup;
  // The spec holds a pointer to the rows, so data has to outlive the browse that reads it.
  setup.data = &data;
  setup.headings = {"X", "N"};
  setup.kind = 'A';
  setup.colours = std::string(kBrowseColour);
  BrowseObject browse = setupBrowse(5, 10, 12, 40, setup);
  EXPECT_TRUE(screen.run([&] { browse->stabilize(); }));
  EXPECT_EQ(screen.text(7, 10, 7), "a │  -3");
  // The text column is 1 wide and the separator 3, so the number fills columns 14 to 16. Column 16
  // is the digit in both rows: red for -3, the usual number colour for 4.
  EXPECT_EQ(screen.attr(7, 16), term::attrFromPair("R+/B"));
  EXPECT_EQ(screen.attr(8, 16), term::attrFromPair("GR+/B"));
}

TEST_F(BrowseHelpersTest, RepositionBringsTheFirstRecordsToTheTop) {
  test::HeadlessConsole screen;
  dbf::WorkArea& area = makePlayers(40);
  BrowseSpec setup;
  setup.fields = {"NAME"};
  setup.headings = {"NAME"};
  // 15 rows from 5 to 19: half of 14 is 7.
  BrowseObject browse = setupBrowse(5, 10, 19, 40, setup);
  EXPECT_TRUE(screen.run([&] {
    browse->stabilize();
    // The record pointer is moved behind the browse's back, so refreshAll must follow to make it
    // read its rows again.
    area.goTo(2);
    browse->refreshAll();
    reposition(browse);
  }));
  // Screen rows count from 1. Record 2 belongs on the second row, with record 1 visible above it.
  EXPECT_EQ(browse->rowPos(), 2);
  EXPECT_EQ(area.recordNumber(), 2u);
  EXPECT_EQ(screen.text(7, 10, 7), "Player1");

  EXPECT_TRUE(screen.run([&] {
    area.goTo(39);
    browse->refreshAll();
    browse->stabilize();
    reposition(browse);
  }));
  EXPECT_EQ(area.recordNumber(), 39u);
  // Record 39 of 40 goes on the last row but one, which leaves the last row for Player40.
  EXPECT_EQ(browse->rowPos(), browse->rowCount() - 1);
  EXPECT_EQ(screen.text(7 + browse->rowCount() - 1, 10, 8), "Player40");

  EXPECT_TRUE(screen.run([&] {
    area.goTo(20);
    browse->refreshAll();
    browse->stabilize();
  }));
  // Record 20 has more than seven records on either side, so neither end of the table needs
  // attention and reposition must leave both the row and the record alone.
  const int before = browse->rowPos();
  EXPECT_TRUE(screen.run([&] { reposition(browse); }));
  EXPECT_EQ(browse->rowPos(), before);
  EXPECT_EQ(area.recordNumber(), 20u);
}

TEST_F(BrowseHelpersTest, DoGetEditsACellAndMovesOnWithDown) {
  test::HeadlessConsole screen;
  dbf::WorkArea& area = makePlayers(3);
  BrowseSpec setup;
  setup.fields = {"NAME", "RUNS"};
  setup.headings = {"NAME", "RUNS"};
  BrowseObject browse = setupBrowse(5, 10, 12, 40, setup);
  // Queued ahead of the call: the digits go into the edit field and Down finishes it.
  screen.type("77").press(key::Down);
  EXPECT_TRUE(screen.run([&] {
    browse->stabilize();
    // The browse starts on NAME, so one step right makes RUNS the cell that is edited.
    browse->right();
    doGet(browse, true, "9999");
  })) << screen.dump();
  area.goTo(1);
  EXPECT_EQ(area.get("RUNS").asNumber(), 77);
  // Down was put back so that the browse moves on.
  EXPECT_EQ(term::console().pollKey(), key::Down);
  // An edit must not leave its record locked.
  EXPECT_FALSE(area.table().isRecordLocked(1));
}

TEST_F(BrowseHelpersTest, DoGetAppendsOnTheEmptyRowAndHonoursTheCheck) {
  test::HeadlessConsole screen;
  dbf::WorkArea& area = makePlayers(2);
  BrowseSpec setup;
  setup.fields = {"NAME", "RUNS"};
  setup.headings = {"NAME", "RUNS"};
  setup.appendRow = true;
  BrowseObject browse = setupBrowse(5, 10, 12, 40, setup);
  // "Bad" is refused by the check; Ctrl-Y clears it and "Newman" is kept.
  screen.type("Bad").press(key::Enter).press(key::ctrl('Y')).type("Newman").press(key::Enter);
  int checks = 0;
  EXPECT_TRUE(screen.run([&] {
    browse->stabilize();
    // With two records the first step reaches record 2 and the second the empty row, where the
    // area is at end of file.
    browse->down();
    browse->down();  // the empty row after the last record
    browse->stabilize();
    EXPECT_TRUE(area.eof());
    doGet(browse, true, "", [&](const Value& value) {
      ++checks;
      // Compares only the first three characters, so blanks that pad the value do not matter.
      return value.asText().rfind("Bad", 0) != 0;
    });
  })) << screen.dump();
  // Called once for "Bad" and once for "Newman"; a refusal keeps the edit open instead of ending
  // the call.
  EXPECT_EQ(checks, 2);
  // Both attempts share one new record: 2 records become 3, not 4.
  EXPECT_EQ(area.recordCount(), 3u);
  area.goTo(3);
  EXPECT_EQ(area.get("NAME").asText(), "Newman    ");
  EXPECT_EQ(screen.text(9, 10, 6), "Newman");
}

TEST_F(BrowseHelpersTest, DoGetWithoutWriteOrWithEscChangesNothing) {
  test::HeadlessConsole screen;
  dbf::WorkArea& area = makePlayers(1);
  BrowseSpec setup;
  setup.fields = {"NAME"};
  setup.headings = {"NAME"};
  BrowseObject browse = setupBrowse(5, 10, 12, 40, setup);
  // "Zed" and Enter are for the call without writing, "Yan" and Esc for the one that may write. If
  // the first call left its keys unread, the second would take "Zed" and store it.
  screen.type("Zed").press(key::Enter).type("Yan").press(key::Esc);
  EXPECT_TRUE(screen.run([&] {
    browse->stabilize();
    doGet(browse, false);
    doGet(browse, true);
  }));
  area.goTo(1);
  EXPECT_EQ(area.get("NAME").asText(), "Player1   ");
}

TEST_F(BrowseHelpersTest, DoGetReplacesAnArrayCell) {
  test::HeadlessConsole screen;
  ArrayRows data{{Value::text("aa"), Value::number(1, 3)},
                 {Value::text("bb"), Value::number(2, 3)}};
  BrowseSpec setup;
  setup.data = &data;
  setup.headings = {"X", "N"};
  setup.kind = 'A';
  BrowseObject browse = setupBrowse(5, 10, 12, 40, setup);
  screen.type("42").press(key::Enter);
  EXPECT_TRUE(screen.run([&] {
    browse->stabilize();
    browse->down();
    browse->right();
    doGet(browse, true, "999");
  }));
  // The edit goes straight into the caller's array, and only into the cell the browse stands on.
  EXPECT_EQ(data[1][1].asNumber(), 42);
  EXPECT_EQ(data[0][1].asNumber(), 1);
  // The current array row is shared, program-wide state counted from 1, so it still reads 2 after
  // the browse moved down once.
  EXPECT_EQ(arrayBrowseRow(), 2);
}

TEST(NewArrayColumn, ReadsTheCurrentRowAndRefusesAFiftyFirstColumn) {
  test::HeadlessConsole screen;
  ArrayRows data{{Value::text("a"), Value::text("b")}, {Value::text("c"), Value::text("d")}};
  const auto column = newArrayColumn(2, data, {"ONE", "TWO"});
  ASSERT_TRUE(column.has_value());
  EXPECT_EQ(column->heading, "TWO");
  // The cargo carries the column's number in the array, counted from 1.
  EXPECT_EQ(column->cargo, 2);
  // The column holds no row of its own. Its value is read at the shared current row, so setting
  // that to 2 gives "d", the second cell of row 2.
  arrayBrowseRow() = 2;
  EXPECT_EQ(column->value().asText(), "d");
  std::string seen;
  term::console().setHotKey(key::F9, [&](const term::WaitContext&) {
    for (int r = 0; r < term::console().rows(); ++r) seen += screen.row(r);
  });
  screen.press({key::F9, key::Enter});
  // Fifty is the limit. Column 51 is refused with a message and an empty result, before the
  // missing headings or cells matter.
  EXPECT_TRUE(screen.run([&] { EXPECT_FALSE(newArrayColumn(51, data, {}).has_value()); }));
  // The message is wrapped over two lines of its box.
  EXPECT_NE(seen.find("PROGRAMMING ERROR:  The library version cannot handle"), std::string::npos);
  EXPECT_NE(seen.find("50 columns for the array browse!"), std::string::npos);
}

}  // namespace
}  // namespace tlr::kit
