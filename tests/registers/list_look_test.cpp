// What a row of the analysis lists' table may ask of the browse, shown with
// a row the program does not have over a small table: a picture and a
// colour block on a column, the cursor's first column kept
// when the list is built again after an action, and a list that marks its
// current row itself.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "kit/network.h"
#include "kit/screen_frame.h"
#include "platform/dbf/table.h"
#include "platform/term/cp437.h"
#include "registers/vari_browse_state.h"
#include "tests/registers/browser_fixture.h"

namespace tlr::registers::browser {
namespace {

using xbase::Value;

std::vector<ColumnPlan> lookColumns(BrowserState&) {
  ColumnPlan name{"NAME", "NAME"};
  ColumnPlan figure{"FIGURE", "FIGURE"};
  figure.picture = "@Z 999.9";
  ColumnPlan count{"COUNT", "COUNT"};
  count.colour = [](const Value& value) {
    return value.asNumber() > 1 ? ui::CellColours{7, 8} : ui::CellColours{1, 2};
  };
  return {name, figure, count};
}

std::string lookHeading(const BrowserState&) {
  return "LOOK";
}

const ListMode kLook{.mode = "LOOK",
                     .alias = "LOOK",
                     .heading = lookHeading,
                     .columns = lookColumns,
                     .frozen = 1,
                     .firstColumn = 2,
                     .ownHighlight = true};

class ListLook : public test::BrowserTest {
 protected:
  void SetUp() override {
    dbf::Table::create("look.dbf",
                       {{"NAME", 'C', 10, 0}, {"FIGURE", 'N', 5, 1}, {"COUNT", 'N', 3, 0}});
    ASSERT_TRUE(netOpenFiles(true, "look.dbf", "LOOK"));
    for (const auto& [name, figure, count] :
         {std::tuple{"Ann", 12.5, 1}, std::tuple{"Bob", 0.0, 2}, std::tuple{"Cy", 3.0, 1}}) {
      data.append("LOOK", {{"NAME", Value::text(name)},
                           {"FIGURE", Value::number(figure, 5, 1)},
                           {"COUNT", Value::number(count, 3)}});
    }
    state.mode = "LOOK";
    state.family = Family::List;
    state.list = &kLook;
    state.area = &data.area("LOOK");
    state.area->goTop();
  }

  // The list built as the browser builds it, over a plain frame.
  void build() {
    ASSERT_TRUE(screen.run([this] {
      kit::resetScreen();
      state.frameScreen = kit::screenSave();
      countRecords(state);
      rebuildBrowse(state);
    })) << screen.dump();
  }

  // The screen row and column where a text is shown; -1 when it is not.
  std::pair<int, int> whereIs(std::string_view text) {
    for (int r = 0; r < term::console().rows(); ++r) {
      const std::string row = screen.row(r);
      const std::size_t at = row.find(text);
      if (at != std::string::npos) {
        return {r, static_cast<int>(term::cp437(row.substr(0, at)).size())};
      }
    }
    return {-1, -1};
  }

  BrowserState state;
};

TEST_F(ListLook, ColumnsShowTheirPictureAndColoursAndTheCursorStartsWhereTheRowSays) {
  build();
  EXPECT_EQ(state.rowCount, 3);
  EXPECT_EQ(state.view().colPos(), 2);
  // "@Z": no figure is blank.
  EXPECT_NE(whereIs("  12.5").first, -1) << screen.dump();
  EXPECT_EQ(whereIs("   0.0").first, -1) << screen.dump();
  // Bob's count in the colour block's pair 7 (bright red), Ann's in pair 1.
  const auto [bobRow, bobCol] = whereIs("Bob");
  ASSERT_NE(bobRow, -1) << screen.dump();
  const term::ColourString colours{kit::kBrowseColour};
  const std::string bobLine = screen.row(bobRow);
  const int countCol = static_cast<int>(term::cp437(bobLine.substr(0, bobLine.rfind('2'))).size());
  EXPECT_EQ(screen.attr(bobRow, countCol), colours.pair(7));
  const int annRow = whereIs("Ann").first;
  EXPECT_EQ(screen.attr(annRow, countCol), colours.pair(1));
  // The list marks its own current row: the current cell (Ann's figure) is
  // not in the browse's highlight pair.
  const auto [figureRow, figureCol] = whereIs("  12.5");
  EXPECT_EQ(figureRow, annRow);
  EXPECT_NE(screen.attr(figureRow, figureCol + 2), colours.pair(2));
  EXPECT_EQ(screen.attr(figureRow, figureCol + 2), colours.pair(1));
}

TEST_F(ListLook, TheCursorsColumnIsKeptWhenTheListIsBuiltAgain) {
  build();
  state.view().right();
  ASSERT_EQ(state.view().colPos(), 3);
  ASSERT_TRUE(screen.run([this] { rebuildBrowse(state); }));
  EXPECT_EQ(state.view().colPos(), 3);
}

}  // namespace
}  // namespace tlr::registers::browser
