// The fixture the statistics screen tests share: the analysis fixture's
// club and recorders (tests/analysis/analysis_fixture.h), the work tables
// of a team request made by the extraction's own code with a few rows'
// figures written in, the screens registered by name, and readers of a
// browse row's cells.
//
//   class MyScreenTest : public tlr::test::ScreensTest {};
//   TEST_F(MyScreenTest, ...) {
//     AnalysisData::addAveRow(1, "Smith", {{"PLAYED", num(2)}, {"INNINGS", num(2)}});
//     screen.press({key::Enter, kPeekKey, key::Esc});
//     ASSERT_TRUE(screen.run([&] { screens::aveBrowse("BAT", params); }));
//   }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/screen_frame.h"
#include "screens/screen_operations.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {

class ScreensTest : public AnalysisTest {
 protected:
  ScreensTest() { screens::registerScreenOperations(); }

  // A cumulative team request's tables: the club, empty AVE, TEAMRECS with
  // its "CUMULATIVE" row (the club's runs, wickets and overs for the
  // shares).
  void SetUp() override {
    data.startClub(1);
    AnalysisData::makeWorkTables();
    AnalysisData::addSeasonRow(
        "CUMULATIVE", {{"CBATRUNS", num(2000)}, {"OTOTWKTS", num(200)}, {"COVERS", num(400)}});
    kit::resetScreen();
  }

  // The cells of a screen row between two columns, split at the browse's
  // column separator " │ ".
  std::vector<std::string> cells(int row, int left, int right) const {
    const std::string shown = screen.text(row, left, right - left + 1);
    std::vector<std::string> parts;
    const std::string separator = " \xE2\x94\x82 ";  // " │ "
    std::size_t start = 0;
    while (true) {
      const std::size_t at = shown.find(separator, start);
      parts.push_back(
          shown.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + separator.size();
    }
    return parts;
  }

  // The analysis array of a request whose matches recorded every ball.
  AnalysisParams params;
};

}  // namespace tlr::test
