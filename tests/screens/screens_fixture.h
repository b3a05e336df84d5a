// The fixture the statistics screen tests share: the analysis fixture's
// club and recorders (tests/analysis/analysis_fixture.h), the work tables
// of a team request made by the extraction's own code with a few rows'
// figures written in, the screens registered by name, readers of a browse
// row's cells and of screen copies, and the screen seen while the program
// waits for a key.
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

  // Row `row` of a screen copy (BoxWatcher's snapshots: rows ended by
  // "\n").
  static std::string shotRow(const std::string& image, int row) {
    std::size_t start = 0;
    for (int r = 0; r < row; ++r) start = image.find('\n', start) + 1;
    return image.substr(start, image.find('\n', start) - start);
  }

  // `length` cells from column `col` of a UTF-8 screen row.
  static std::string cut(const std::string& row, int col, int length) {
    std::string out;
    int cell = 0;
    for (std::size_t i = 0; i < row.size(); ++cell) {
      const auto lead = static_cast<unsigned char>(row[i]);
      const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      if (cell >= col && cell < col + length) out += row.substr(i, size);
      i += size;
    }
    return out;
  }

  // The screen's rows each time the program has waited one tick for a key,
  // also where it honours no hot keys (the partnership chart): script
  // idle() where a look is wanted. Disarmed after the test.
  void watchWaits() {
    term::console().setPeriodicAction(
        [this] {
          std::vector<std::string> rows;
          for (int r = 0; r < term::console().rows(); ++r) rows.push_back(screen.row(r));
          waits.push_back(std::move(rows));
        },
        1);
  }
  HeadlessConsole& idle() { return screen.waitTicks(1); }
  std::vector<std::vector<std::string>> waits;

  ~ScreensTest() override { term::console().clearPeriodicAction(); }

  // The analysis array of a request whose matches recorded every ball.
  AnalysisParams params;
};

}  // namespace tlr::test
