// The fixture the statistics screen tests share: the analysis fixture's
// club (tests/analysis/analysis_fixture.h: registers built by the program,
// matches saved through the store, the extraction, recording operations
// such as PRINT), the screens registered by name, copies of the screen
// (text and colours) taken while a screen waits, and the team work tables
// made by the extraction's own creation code with rows written by the test;
// RankedBrowseTest starts each test on a cumulative request's tables and
// can watch the screen while the program waits for a key.
//
//   class MyScreenTest : public tlr::test::ScreensTest {};
//   TEST_F(MyScreenTest, ...) {
//     data.startClub(1);
//     StoreData::setPlayer(1, {{"INNINGS", num(12)}});
//     onPlayer(1);
//     screen.press(kShotKey).press(key::Esc);
//     ASSERT_TRUE(screen.run([] { callNamed("DISPLAYPLAYER", {Value::text("ALL")}); }));
//     EXPECT_EQ(shot().text(5, 1, 16), "  Total Played: ");
//   }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/term/cp437.h"
#include "screens/screen_operations.h"
#include "stats/work_tables.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {

// Pressed while a screen waits, it copies the screen.
inline constexpr int kShotKey = term::key::F10;

// One copy of the screen: each row's text (UTF-8) and cell colours.
struct ScreenShot {
  std::vector<std::string> rows;
  std::vector<std::vector<term::Attr>> attrs;

  // `length` characters of a row from a column (characters, not bytes).
  std::string text(int row, int col, int length) const {
    const std::string bytes = term::cp437(rows.at(static_cast<std::size_t>(row)));
    return term::cp437ToUtf8(
        bytes.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(length)));
  }
  std::string row(int row) const { return rows.at(static_cast<std::size_t>(row)); }
  term::Attr attr(int row, int col) const {
    return attrs.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
  }
  bool contains(std::string_view utf8) const { return rowWith(utf8) >= 0; }
  // The first row holding the text; -1 when none does.
  int rowWith(std::string_view utf8) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].find(utf8) != std::string::npos) return static_cast<int>(r);
    }
    return -1;
  }
  std::string dump() const {
    std::string all;
    for (std::size_t r = 0; r < rows.size(); ++r) all += std::to_string(r) + ": " + rows[r] + "\n";
    return all;
  }
};

// What the register form gives a new player before he has played.
inline const FieldList kNewPlayer{{"DEBUTDATA", text("<not yet played>")},
                                  {"BSDETAILS", text("<not yet batted>")},
                                  {"BESTBOWL", text("<not bowled>")},
                                  {"BOWLAVE", num(999)}};

class ScreensTest : public AnalysisTest {
 protected:
  ScreensTest() {
    screens::registerScreenOperations();
    term::console().setHotKey(kShotKey, [this](const term::WaitContext&) {
      ScreenShot shot;
      for (int r = 0; r < term::console().rows(); ++r) {
        shot.rows.push_back(screen.row(r));
        shot.attrs.push_back(screen.rowAttrs(r));
      }
      shots.push_back(std::move(shot));
    });
  }
  ~ScreensTest() override { term::console().setHotKey(kShotKey, {}); }

  // The last copy taken (an empty one when none was).
  const ScreenShot& shot() const {
    static const ScreenShot none;
    return shots.empty() ? none : shots.back();
  }
  // Whether any copy showed the text.
  bool anyShot(std::string_view utf8) const {
    for (const ScreenShot& s : shots) {
      if (s.contains(utf8)) return true;
    }
    return false;
  }

  // Calls a registered operation by name, outside any request.
  static void callNamed(std::string_view name, const std::vector<xbase::Value>& args = {}) {
    const xbase::Operation* operation = kit::operations().find(name);
    ASSERT_NE(operation, nullptr) << name;
    (*operation)(args);
  }

  // The register selected on a player, as the register browse has it.
  static void onPlayer(int code) {
    StoreData::playerRow(code);
    workspace().select("CUMULATE");
  }

  // AVE selected on the (first) row of a player.
  static void onAveRow(int code) {
    dbf::WorkArea& ave = StatsData::table("AVE");
    for (ave.goTop(); !ave.eof() && ave.get("CODE").asNumber() != code;) ave.skip();
    EXPECT_FALSE(ave.eof()) << "no AVE row " << code;
    workspace().select(&ave);
  }

  // A match of the club players `codes` (batting first in that order, out
  // for 10 + code, 40 overs), `opponents` opposition batters (caught for
  // 5, 10 ..., 30 overs), and a result; saved through the store and counted
  // as a save counts it.
  void storeMatch(xbase::Date date, std::initializer_list<int> codes,
                  std::string_view result = "Won by 10 runs", int opponents = 0) {
    StoredMatch m = StoreData::match(date);
    m.details = {{"VENUE", text("Home Ground")},
                 {"HORA", text("H")},
                 {"BATFIRST", yes()},
                 {"RESULT", text(result)}};
    int position = 0;
    int clubRuns = 0;
    for (int code : codes) {
      m.club.push_back(StatsData::batter(code, ++position, "Bowled", 10 + code));
      clubRuns += 10 + code;
    }
    m.details.insert(m.details.end(), {{"TOTAL1ST", num(clubRuns)}, {"OVERS1ST", num(40)}});
    int opponentsRuns = 0;
    for (int i = 1; i <= opponents; ++i) {
      m.opposition.push_back(StatsData::batter(i, i, "Caught", 5 * i));
      opponentsRuns += 5 * i;
    }
    if (opponents > 0) {
      m.details.insert(m.details.end(), {{"TOTAL2ND", num(opponentsRuns)}, {"OVERS2ND", num(30)}});
    }
    data.saveCounted(m);
  }

  // ---- The team work tables, written row by row ----

  // TEAMRECS and TEAMRES (and AVE in the averages layout of a seasonal
  // job) as the extraction creates them, empty.
  static void makeTeamTables() {
    ASSERT_TRUE(stats::makeTeamRecsFile());
    ASSERT_TRUE(stats::makeAveFile("ST"));
  }
  // A TEAMRECS row of a season label and its figures; TEAMRECS is left on
  // it, and selected.
  static void addSeason(std::string_view season, const FieldList& fields = {}) {
    dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
    teamRecs.appendBlank();
    teamRecs.set("SEASON", text(season));
    for (const auto& [name, value] : fields) teamRecs.set(name, value);
    teamRecs.commit();
    workspace().select(&teamRecs);
  }
  // An AVE row of a player in a season (the first 8 characters of its
  // label), with the matches he played.
  static void addAveRow(int code, std::string_view season, int played) {
    dbf::WorkArea& ave = StatsData::table("AVE");
    ave.appendBlank();
    ave.set("CODE", num(code));
    ave.set("POSTCODE", text(season.substr(0, std::min<std::size_t>(season.size(), 8))));
    ave.set("PLAYED", num(played));
    ave.commit();
  }
  // TEAMRECS on the row of a season label; selected.
  static void onSeason(std::string_view season) {
    dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
    for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
      if (kit::trimmed(teamRecs.get("SEASON").asText()) == season) break;
    }
    EXPECT_FALSE(teamRecs.eof()) << "no season " << season;
    workspace().select(&teamRecs);
  }

  std::vector<ScreenShot> shots;
};

// The ranked browses' tests: a cumulative team request's tables ready
// before each test.
class RankedBrowseTest : public ScreensTest {
 protected:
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
  // The same for a text (as a screen copy's text() gives it).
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

  ~RankedBrowseTest() override { term::console().clearPeriodicAction(); }

  // The analysis array of a request whose matches recorded every ball.
  AnalysisParams params;
};

}  // namespace tlr::test
