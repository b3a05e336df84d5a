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

#include <algorithm>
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
    return cellsOf(screen.text(row, left, right - left + 1));
  }
  // The same for a row of text (a line of a watcher's screen copy).
  static std::vector<std::string> cellsOf(const std::string& shown) {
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

  // Row `row` of a watcher's screen copy, and the first row holding
  // `text` (-1 when none does).
  static std::string snapshotRow(const std::string& image, int row) {
    std::size_t start = 0;
    for (int r = 0; r < row; ++r) start = image.find('\n', start) + 1;
    return image.substr(start, image.find('\n', start) - start);
  }
  static int rowWith(const std::string& image, std::string_view text) {
    const std::size_t at = image.find(text);
    if (at == std::string::npos) return -1;
    return static_cast<int>(std::count(image.begin(), image.begin() + static_cast<long>(at), '\n'));
  }

  // `length` cells of a line of a screen copy from column `col` (the copy
  // is UTF-8: a cell is one character).
  static std::string cellsText(const std::string& line, int col, int length) {
    std::string out;
    int cell = 0;
    for (std::size_t i = 0; i < line.size();) {
      std::size_t size = 1;
      const auto lead = static_cast<unsigned char>(line[i]);
      if (lead >= 0xF0) {
        size = 4;
      } else if (lead >= 0xE0) {
        size = 3;
      } else if (lead >= 0xC0) {
        size = 2;
      }
      if (cell >= col && cell < col + length) out += line.substr(i, size);
      ++cell;
      i += size;
    }
    return out;
  }

  // The analysis array of a request whose matches recorded every ball.
  AnalysisParams params;
};

}  // namespace tlr::test
