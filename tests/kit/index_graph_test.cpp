// Index building with the gauge: the index is made over the current table
// with its condition, and the gauge follows the records read, its bar never
// longer than 40 cells.

#include "kit/index_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/dialogs.h"
#include "platform/term/console.h"
#include "tests/kit/browse_test_tables.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

using xbase::Value;

// The gauge's rows on a 30 x 80 screen: r = 14, c = 39.
constexpr int kPercentRow = 19;
constexpr int kPercentCol = 33;
constexpr int kBarRow = 21;
constexpr int kBarCol = 20;

std::string bar(int blocks) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += i < blocks ? "▓" : "░";
  return text;
}

dbf::WorkArea& makeNames(testing::TableFolder& folder, int count) {
  dbf::WorkArea& area = folder.create("NAMES", "NAMES", {{"NAME", 'C', 8, 0}, {"N", 'N', 3, 0}});
  for (int i = count; i >= 1; --i) {
    area.appendBlank();
    area.set("NAME", Value::text("N" + std::to_string(1000 + i)));
    area.set("N", Value::number(i, 3));
  }
  return area;
}

TEST(IndexOnGraph, BuildsTheIndexAndFillsTheBarToExactlyFortyCells) {
  test::HeadlessConsole screen;
  testing::TableFolder folder;
  dbf::WorkArea& area = makeNames(folder, 50);
  EXPECT_TRUE(screen.run([&] {
    drawGauge("RE-INDEXING FILES");
    indexOnGraph("name", folder.path() / "NAMES.NTX");
  }));
  EXPECT_EQ(screen.text(kPercentRow, kPercentCol, 3), "100");
  EXPECT_EQ(screen.text(kBarRow, kBarCol, 40), bar(40));
  EXPECT_EQ(screen.text(kBarRow, kBarCol + 40, 2), " │");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "NAMES.NTX"));
  area.goTop();
  EXPECT_EQ(area.get("NAME").asText(), "N1001   ");
  EXPECT_EQ(area.countVisible(), 50u);
}

TEST(IndexOnGraph, KeepsOnlyTheRecordsMeetingTheCondition) {
  test::HeadlessConsole screen;
  testing::TableFolder folder;
  dbf::WorkArea& area = makeNames(folder, 10);
  EXPECT_TRUE(screen.run([&] {
    drawGauge("INDEX");
    indexOnGraph("name", folder.path() / "SOME.NTX", false, std::nullopt, std::nullopt, "n > 6");
  }));
  EXPECT_EQ(area.countVisible(), 4u);
}

TEST(IndexOnGraph, ShowsTheShareOfTheWholeRun) {
  test::HeadlessConsole screen;
  testing::TableFolder folder;
  makeNames(folder, 50);
  // The second of four indexes over 50 records: 100 of 200 read at the end.
  EXPECT_TRUE(screen.run([&] {
    drawGauge("RE-INDEXING FILES");
    indexOnGraph("name", folder.path() / "NAMES.NTX", false, 200, 50);
  }));
  EXPECT_EQ(screen.text(kPercentRow, kPercentCol, 3), " 50");
  EXPECT_EQ(screen.text(kBarRow, kBarCol, 40), bar(21));
}

TEST(IndexBar, HandsBackItsValueAndRoundsTheShare) {
  test::HeadlessConsole screen;
  testing::TableFolder folder;
  makeNames(folder, 1);
  // Starting a build resets the count.
  EXPECT_TRUE(screen.run([&] { indexOnGraph("name", folder.path() / "ONE.NTX"); }));
  drawGauge("GAUGE");
  // One more record counted: (1 + 1 + 0) / 8 = 25 %, bar 1 + 10 blocks.
  EXPECT_EQ(indexBar(Value::text("key"), 8, 0).asText(), "key");
  EXPECT_EQ(screen.text(kPercentRow, kPercentCol, 3), " 25");
  EXPECT_EQ(screen.text(kBarRow, kBarCol, 40), bar(11));
  // A total of zero divides to nothing.
  indexBar(Value(), 0, 0);
  EXPECT_EQ(screen.text(kPercentRow, kPercentCol, 3), "  0");
  EXPECT_EQ(screen.text(kBarRow, kBarCol, 40), bar(1));
}

}  // namespace
}  // namespace tlr::kit
