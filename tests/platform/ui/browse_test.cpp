// The browse over rows in memory and over a work area, read from the
// headless screen.
#include "platform/ui/browse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/term/console.h"
#include "platform/ui/browse_workarea.h"
#include "tests/support/headless.h"

namespace tlr::ui {
namespace {

namespace key = term::key;
using xbase::Value;

// Pairs are numbered from 1. The tests below meet pair 2 on the current cell, 4 on a recoloured
// row, 5 on numbers, 7 on negative numbers and 8 on a negative number in the current cell.
constexpr const char* kBrowseColours = "GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG";

// Rows of a name and two numbers, browsed through arraySource().
class ArrayBrowseTest : public ::testing::Test {
 protected:
  struct Row {
    std::string name;
    double runs;
    double average;
  };
  void SetUp() override {
    for (int i = 1; i <= 30; ++i) {
      // Every fourth average is negative, so row 4 holds -6.0 and lies within the first window.
      data.push_back({"Player " + std::to_string(i), i * 10.0, i % 4 == 0 ? -i * 1.5 : i * 1.5});
    }
  }
  // The source works on the fixture's own current, so a test can read the row number there after a
  // move. The row count is a function rather than a number, so a change to data is seen at the
  // next call. The column blocks capture this, so the browse must not outlive the fixture.
  Browse make(int top, int left, int bottom, int right) {
    Browse b(top, left, bottom, right,
             arraySource(current, [this] { return static_cast<int>(data.size()); }));
    b.setColours(kBrowseColours);
    b.setSeparators("\xC4\xC2\xC4", " \xB3 ");
    b.addColumn(
        {.heading = "NAME", .value = [this] { return Value::text(row().name); }, .width = 10});
    b.addColumn({.heading = "RUNS;SCORED",
                 .value = [this] { return Value::number(row().runs); },
                 .picture = "@Z 9,999",
                 .colour = numberColours});
    b.addColumn({.heading = " AVE",
                 .value = [this] { return Value::number(row().average); },
                 .picture = "999.9",
                 .colour = numberColours});
    return b;
  }
  // The row number counts from 1 and the vector from 0. Nothing checks the range, so a column
  // block may run only while current names an existing row.
  const Row& row() const { return data[static_cast<std::size_t>(current - 1)]; }

  test::HeadlessConsole screen;
  std::vector<Row> data;
  int current = 1;
};

TEST_F(ArrayBrowseTest, TwoLineHeadingSplitsAtSemicolonAndSeparatorsJoin) {
  Browse b = make(5, 10, 16, 60);
  b.stabilize();
  // Headings stand on the separator line: a one-line heading on the lower row.
  EXPECT_EQ(screen.text(5, 10, 28), "           │ RUNS   │       ");
  EXPECT_EQ(screen.text(6, 10, 28), "NAME       │ SCORED │  AVE  ");
  EXPECT_EQ(screen.text(7, 10, 28), "───────────┬────────┬────── ");
  EXPECT_EQ(screen.text(8, 10, 28), "Player 1   │     10 │   1.5 ");
  // Rows 5 to 16 are twelve lines; two of heading and one of separator leave nine for data,
  // starting at row 8.
  EXPECT_EQ(b.rowCount(), 9);
  EXPECT_EQ(b.dataTop(), 8);
}

TEST_F(ArrayBrowseTest, CurrentCellAndNegativeNumbersTakeTheirPairs) {
  Browse b = make(5, 10, 16, 60);
  b.stabilize();
  EXPECT_EQ(screen.attr(8, 10), term::attrFromPair("N/BG"));   // current cell
  EXPECT_EQ(screen.attr(8, 23), term::attrFromPair("GR+/B"));  // number, pair 5
  EXPECT_EQ(screen.attr(11, 32), term::attrFromPair("R+/B"));  // -6.0, pair 7
  b.setColumn(3);
  // Three steps from the first row reach row 4, at screen row 8 + 3 = 11. Its average begins at
  // column 32: 10 for the name, a separator of 3, 6 for SCORED and another 3, counted from column
  // 10.
  b.down();
  b.down();
  b.down();
  b.stabilize();
  EXPECT_EQ(screen.attr(11, 32), term::attrFromPair("R+/BG"));  // pair 8
  EXPECT_EQ(screen.attr(8, 10), term::attrFromPair("GR+/B"));
  EXPECT_EQ(b.currentCell().row, 11);
  EXPECT_EQ(b.currentCell().col, 32);
}

TEST_F(ArrayBrowseTest, HitTopAndHitBottomWhenAMoveCannotBeMade) {
  Browse b = make(5, 10, 16, 60);
  b.stabilize();
  // A move that cannot be made sets the flag at once, without a stabilize, and the next move that
  // succeeds clears it.
  b.up();
  EXPECT_TRUE(b.hitTop());
  b.down();
  EXPECT_FALSE(b.hitTop());
  b.goBottom();
  b.stabilize();
  EXPECT_EQ(current, 30);
  // The last row stands on the ninth and last line of the window, so the window holds rows 22 to
  // 30.
  EXPECT_EQ(b.rowPos(), 9);
  EXPECT_EQ(screen.text(16, 10, 9), "Player 30");
  EXPECT_EQ(screen.text(8, 10, 9), "Player 22");
  b.down();
  EXPECT_TRUE(b.hitBottom());
  b.pageDown();
  EXPECT_TRUE(b.hitBottom());
}

TEST_F(ArrayBrowseTest, PagingKeepsTheCursorRow) {
  Browse b = make(5, 10, 16, 60);
  b.stabilize();
  b.down();
  b.down();
  ASSERT_TRUE(b.applyKey(key::PgDn));
  b.stabilize();
  // The cursor was on row 3 of the data and of the window. A page is nine rows, so it goes to 3 +
  // 9 = 12, and the window begins at row 10.
  EXPECT_EQ(current, 12);
  EXPECT_EQ(b.rowPos(), 3);
  EXPECT_EQ(screen.text(8, 10, 10), "Player 10 ");
  ASSERT_TRUE(b.applyKey(key::PgDn));
  ASSERT_TRUE(b.applyKey(key::PgDn));
  b.stabilize();  // the data ends: the window stays full
  EXPECT_EQ(current, 30);
  EXPECT_EQ(screen.text(8, 10, 10), "Player 22 ");
  ASSERT_TRUE(b.applyKey(key::Home));
  b.stabilize();
  EXPECT_EQ(current, 1);
  EXPECT_EQ(b.rowPos(), 1);
  // False tells the caller that the browse has no use for the key, so the caller can act on it.
  EXPECT_FALSE(b.applyKey('x'));
}

TEST_F(ArrayBrowseTest, ScrollingDownOneRowBringsTheNextRowIn) {
  Browse b = make(5, 10, 16, 60);
  b.stabilize();
  // Eight steps take the cursor to the last line of the window; the ninth scrolls by one, leaving
  // rows 2 to 10 on show. The way back up mirrors this.
  for (int i = 0; i < 9; ++i) b.down();
  b.stabilize();
  EXPECT_EQ(current, 10);
  EXPECT_EQ(b.rowPos(), 9);
  EXPECT_EQ(screen.text(8, 10, 9), "Player 2 ");
  EXPECT_EQ(screen.text(16, 10, 9), "Player 10");
  for (int i = 0; i < 9; ++i) b.up();
  b.stabilize();
  EXPECT_EQ(current, 1);
  EXPECT_EQ(screen.text(8, 10, 9), "Player 1 ");
}

TEST_F(ArrayBrowseTest, RefreshAndRecolourTheCurrentRow) {
  Browse b = make(5, 10, 16, 60);
  b.stabilize();
  data[0].name = "Changed";
  data[1].name = "Also";
  // Only the current row is read again, and it is drawn without a stabilize. The second row keeps
  // its old text until refreshAll and stabilize.
  b.refreshCurrent();
  EXPECT_EQ(screen.text(8, 10, 8), "Changed ");
  EXPECT_EQ(screen.text(9, 10, 8), "Player 2");
  b.refreshAll();
  b.stabilize();
  EXPECT_EQ(screen.text(9, 10, 8), "Also    ");
  b.recolourCurrentRow(4);
  // These columns fall in the name, in the separator after it, in the runs and in the average, so
  // the separators must change colour with the cells.
  for (const int col : {10, 20, 25, 34}) {
    EXPECT_EQ(screen.attr(8, col), term::attrFromPair("W+/B")) << col;
  }
  EXPECT_EQ(screen.text(8, 10, 7), "Changed");
}

TEST_F(ArrayBrowseTest, FrozenColumnsStayWhileTheOthersPan) {
  Browse b(5, 0, 16, 29, arraySource(current, [this] { return static_cast<int>(data.size()); }));
  b.setColours(kBrowseColours);
  b.setSeparators("", " ");
  b.addColumn({.heading = "NAME", .value = [this] { return Value::text(row().name); }, .width = 9});
  for (int c = 1; c <= 6; ++c) {
    // The loop variable is captured by value, because the block runs long after its turn of the
    // loop has ended.
    b.addColumn({.heading = "COL" + std::to_string(c),
                 .value = [c] { return Value::number(c, 4); },
                 .width = 5});
  }
  b.setFrozen(1);
  b.stabilize();
  EXPECT_EQ(screen.text(5, 0, 30), "NAME      COL1  COL2  COL3    ");
  b.setColumn(2);
  // The frozen column counts as column 1, so four steps from column 2 reach column 6, which is
  // COL5. After the ten places of NAME and its separator only three columns of five fit in the
  // window, so it pans until COL5 is the last.
  for (int i = 0; i < 4; ++i) b.right();
  b.stabilize();
  EXPECT_EQ(b.colPos(), 6);
  EXPECT_EQ(screen.text(5, 0, 30), "NAME      COL3  COL4  COL5    ");
  EXPECT_EQ(screen.text(6, 0, 9), "Player 1 ");
  b.panLeft();
  b.stabilize();
  EXPECT_EQ(screen.text(5, 0, 30), "NAME      COL2  COL3  COL4    ");
  EXPECT_EQ(b.colPos(), 5);  // pulled back into view: COL4
  // The first two pans bring COL4 to the front and COL6 into view; the third has nothing more to
  // show and changes nothing.
  b.panRight();
  b.panRight();
  b.panRight();
  b.stabilize();
  EXPECT_EQ(screen.text(5, 0, 30), "NAME      COL4  COL5  COL6    ");
}

TEST_F(ArrayBrowseTest, EmptyArrayShowsNoRows) {
  data.clear();
  Browse b = make(5, 10, 16, 60);
  b.stabilize();
  EXPECT_EQ(b.rowsShown(), 0);
  EXPECT_EQ(screen.text(8, 10, 10), "          ");
  // With no rows, a step down is a move that cannot be made, so it reports the bottom.
  b.down();
  EXPECT_TRUE(b.hitBottom());
}

// ---- Over a work area ----

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tlr-ui-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer. It
    // returns a pointer into that buffer, which is copied into path_ before pattern goes away.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class WorkAreaBrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 100 rows; the NAME order runs against the CODE order.
    dbf::Table::create(folder.path() / "ROWS.DBF", {{"CODE", 'N', 4, 0}, {"NAME", 'C', 10, 0}});
    auto outcome = workspace.use(folder.path() / "ROWS.DBF", "ROWS", dbf::Sharing::Exclusive);
    ASSERT_NE(outcome.area, nullptr) << outcome.message;
    area = outcome.area;
    for (int i = 1; i <= 100; ++i) {
      area->appendBlank();
      area->set("CODE", Value::number(i, 4));
      char name[16];
      // Code 1 gets N100 and code 100 gets N001, so the order by name is the codes counted down.
      std::snprintf(name, sizeof name, "N%03d", 101 - i);
      area->set("NAME", Value::text(name));
    }
    dbf::IndexDef byName;
    byName.file = folder.path() / "ROWS.NTX";
    byName.key = "NAME";
    area->createIndex(byName);
    area->setFilter("CODE % 2 = 0");  // the even codes: 100, 98, ... 2 in NAME order
    area->goTop();
  }
  Browse make(bool appendRow = false) {
    Browse b(2, 0, 13, 40, workAreaSource(*area, appendRow));
    b.setColours(kBrowseColours);
    b.setSeparators("-", " ");
    b.addColumn({.heading = "CODE", .value = [this] { return area->get("CODE"); }});
    b.addColumn({.heading = "NAME", .value = [this] { return area->get("NAME"); }});
    return b;
  }
  std::vector<int> shownCodes() const {
    std::vector<int> codes;
    // The codes come from the screen, not from the table, so stabilize must have run. All ten
    // lines must hold a number, as stoi throws on a blank one.
    for (int r = 4; r <= 13; ++r) codes.push_back(std::stoi(screen.text(r, 0, 4)));
    return codes;
  }
  static std::vector<int> codesFrom(int first) {
    std::vector<int> codes;
    for (int i = 0; i < 10; ++i) codes.push_back(first - 2 * i);
    return codes;
  }

  // Members are destroyed in reverse order, so the workspace goes before the folder holding its
  // files is removed.
  TempFolder folder;
  test::HeadlessConsole screen;
  dbf::Workspace workspace;
  dbf::WorkArea* area = nullptr;
};

TEST_F(WorkAreaBrowseTest, FilteredOrderAfterPgDnEndAndHome) {
  Browse b = make();
  b.stabilize();
  EXPECT_EQ(shownCodes(), codesFrom(100));
  EXPECT_EQ(screen.text(4, 0, 9), " 100 N001");

  b.applyKey(key::PgDn);
  b.stabilize();
  EXPECT_EQ(shownCodes(), codesFrom(80));
  EXPECT_EQ(area->get("CODE").asNumber(), 80);

  b.applyKey(key::End);
  b.stabilize();
  // Fifty rows pass the filter; the last ten are the codes 20 down to 2, and the cursor stands on
  // the tenth line.
  EXPECT_EQ(shownCodes(), codesFrom(20));
  EXPECT_EQ(b.rowPos(), 10);
  EXPECT_EQ(area->get("CODE").asNumber(), 2);
  b.down();
  EXPECT_TRUE(b.hitBottom());
  // The failed step leaves the record pointer on the last row and not past the end.
  EXPECT_EQ(area->get("CODE").asNumber(), 2);

  b.applyKey(key::Home);
  b.stabilize();
  EXPECT_EQ(shownCodes(), codesFrom(100));
  EXPECT_EQ(b.rowPos(), 1);
  EXPECT_EQ(area->get("CODE").asNumber(), 100);
  b.up();
  EXPECT_TRUE(b.hitTop());
}

TEST_F(WorkAreaBrowseTest, AppendRowStepsOntoTheEmptyRow) {
  Browse b = make(true);
  b.goBottom();
  b.stabilize();
  b.down();
  b.stabilize();
  EXPECT_FALSE(b.hitBottom());
  EXPECT_TRUE(area->eof());
  EXPECT_EQ(b.rowPos(), 10);
  EXPECT_EQ(screen.text(12, 0, 4), "   2");
  b.down();
  EXPECT_TRUE(b.hitBottom());
}

TEST_F(WorkAreaBrowseTest, SkipCountsOnlyTheStepsMade) {
  BrowseSource source = workAreaSource(*area);
  source.goTop();
  source.skip(2);  // the third row
  // The third row is code 96. Only two rows lie before it, so of the five steps back two are made,
  // and the count comes back with their sign.
  EXPECT_EQ(source.skip(-5), -2);
  EXPECT_EQ(area->get("CODE").asNumber(), 100);
  source.goBottom();
  EXPECT_EQ(source.skip(3), 0);
  EXPECT_EQ(area->get("CODE").asNumber(), 2);
}

}  // namespace
}  // namespace tlr::ui
