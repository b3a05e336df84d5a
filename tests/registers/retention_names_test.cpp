// The names behind a cell of the retention table, over a table in the
// retention layout: the two counts without names, the empty cell, and the
// box of names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/network.h"
#include "platform/dbf/table.h"
#include "registers/retention_names.h"
#include "tests/registers/saved_club_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using xbase::Value;

class RetentionNames : public test::SavedClubTest {
 protected:
  // The ten retention rows' first three, with names in the third row's
  // first season only.
  void SetUp() override {
    std::vector<dbf::FieldDef> fields{{"DESCRIPT", 'C', 18, 0}};
    for (int n = 1; n <= 5; ++n) fields.push_back({"YEAR" + std::to_string(n), 'N', 4, 0});
    for (int n = 1; n <= 5; ++n) fields.push_back({"MEMO" + std::to_string(n), 'M', 10, 0});
    dbf::Table::create("teamrecs.dbf", fields);
    ASSERT_TRUE(netOpenFiles(true, "teamrecs.dbf", "TEAMRECS"));
    dbf::WorkArea& rows = test::StatsData::table("TEAMRECS");
    for (const char* label : {"SENIOR SELECTIONS", "JUNIOR SELECTIONS", "SENIOR PLAYERS"}) {
      rows.appendBlank();
      rows.set("DESCRIPT", Value::text(label));
    }
    rows.set("YEAR1", Value::number(2, 4));
    rows.set("MEMO1", Value::text("John Smith (3)\r\nAlan Adams (12)\r\n"));
    rows.commit();
  }

  // DISPLAYPRNAMES on a row and column, the box kept with F8.
  void show(std::uint32_t row, int column, std::initializer_list<int> keys) {
    test::StatsData::table("TEAMRECS").goTo(row);
    for (int k : keys) screen.press(k);
    ASSERT_TRUE(screen.run([column] { displayPrNames(column); })) << screen.dump();
  }
};

TEST_F(RetentionNames, TheSelectionCountsHaveNoNames) {
  const struct {
    std::uint32_t row;
    const char* notice;
  } cases[] = {
      {1, "Cannot display names of all selected \"SENIORS\""},
      {2, "Cannot display names of all selected \"JUNIORS\""},
  };
  for (const auto& c : cases) {
    boxes.taken.clear();
    const std::size_t tones = screen.tones().size();
    show(c.row, 1, {key::F8, key::Enter});
    ASSERT_EQ(boxes.taken.size(), 1u);
    EXPECT_NE(boxes.last().find(c.notice), std::string::npos) << boxes.last();
    EXPECT_EQ(screen.tones().size(), tones + 1);
  }
}

TEST_F(RetentionNames, TheLabelColumnShowsNothingAndAnEmptyCellWarns) {
  show(3, 0, {});
  EXPECT_TRUE(screen.tones().empty());
  show(3, 2, {key::F8, key::Enter});
  ASSERT_EQ(boxes.taken.size(), 1u);
  EXPECT_NE(boxes.last().find("WARNING: No names to display!!"), std::string::npos);
  EXPECT_NE(boxes.last().find("Probable cause is that these are JUNIOR players without a DoB."),
            std::string::npos)
      << boxes.last();
  EXPECT_NE(boxes.last().find("These players are assumed to be SENIOR."), std::string::npos);
}

TEST_F(RetentionNames, ACellsNamesAreShownInTheirBoxUntilEsc) {
  const std::string before = test::wholeScreen(screen);
  show(3, 1, {key::F8, key::Esc});
  ASSERT_EQ(boxes.taken.size(), 1u);
  const std::string& shot = boxes.last();
  EXPECT_NE(shot.find("╡ NAMES   (PLD) ╞"), std::string::npos) << shot;
  EXPECT_NE(shot.find("John Smith (3)"), std::string::npos);
  EXPECT_NE(shot.find("Alan Adams (12)"), std::string::npos);
  // Rows 3 to 3 + two names + 1; the right border two columns in from the
  // screen's edge; as wide as the longest name (15) and 3.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < shot.size(); at = shot.find('\n', at) + 1) {
    lines.push_back(shot.substr(at, shot.find('\n', at) - at));
  }
  ASSERT_GE(lines.size(), 8u);
  const auto cellAt = [](const std::string& line, int col) {
    std::size_t at = 0;
    for (int c = 0; c < col && at < line.size(); ++c) {
      do ++at;
      while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
    }
    std::size_t end = at + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    return line.substr(at, end - at);
  };
  EXPECT_EQ(cellAt(lines[3], 59), "╒") << lines[3];
  EXPECT_EQ(cellAt(lines[3], 77), "╕") << lines[3];
  EXPECT_EQ(cellAt(lines[6], 59), "╘") << lines[6];
  EXPECT_EQ(cellAt(lines[6], 77), "╛") << lines[6];
  EXPECT_EQ(cellAt(lines[4], 77), "│");
  EXPECT_NE(cellAt(lines[7], 77), "╛");
  EXPECT_EQ(test::wholeScreen(screen), before);
}

}  // namespace
}  // namespace tlr::registers
