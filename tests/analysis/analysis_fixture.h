// The fixture the analysis request tests share: the statistics fixture's
// club (tests/stats/stats_fixture.h: registers, matches stored as the save
// stores them, readers of the work tables), the request's operations
// registered, a watcher of the boxes (press testing::kPeekKey while one
// waits), and operations of later parts of the program replaced by ones
// that record how the request called them.
//
//   class MyTest : public tlr::test::AnalysisTest {};
//   TEST_F(MyTest, ...) {
//     data.startClub(3);
//     data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 2});
//     std::vector<RecordedCall>& calls = record("PLAYERRETENTION");
//     screen.press(...);
//     ASSERT_TRUE(screen.run([] { analysis::averages("PR"); }));
//     EXPECT_EQ(calls.at(0).args.at(1).asText(), "...");
//   }
#pragma once

#include <algorithm>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_operations.h"
#include "data/request_params.h"
#include "kit/operations.h"
#include "platform/term/keys.h"
#include "stats/ave_extract.h"
#include "stats/work_tables.h"
#include "tests/data/validators_fixture.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {

namespace key = term::key;

// One call of a recorded operation: its arguments and the request's
// parameter array as it was handed over.
struct RecordedCall {
  std::vector<xbase::Value> args;
  AnalysisParams params;
};

class AnalysisData : public StatsData {
 public:
  // A match of the club players `codes` (each batting, in that order), of a
  // team type against an opponent, at home ("H") or away ("A"), counted in
  // the control record and the registers as a save counts it.
  void storeMatch(xbase::Date date, std::initializer_list<int> codes = {1}, int teamType = 1,
                  int opponent = 1, std::string_view venue = "H") {
    StoredMatch m = match(date);
    m.teamType = teamType;
    m.opponent = opponent;
    m.details = {{"HORA", text(venue)}, {"BATFIRST", yes()}, {"RESULT", text("Won by 10 runs")}};
    int position = 0;
    for (int code : codes) m.club.push_back(batter(code, ++position, "Bowled", 10 + code));
    saveCounted(m);
  }

  // A match captained by `captain` (his club row marked "*"), player 3
  // batting beside him; the toss code, whether the club batted first and
  // the result text; with `twoInnings` the captain bats again in the third
  // innings.
  void storeCaptained(xbase::Date date, int captain, int toss, bool batFirst,
                      std::string_view result, std::string_view venue = "H",
                      bool twoInnings = false) {
    StoredMatch m = match(date);
    m.details = {{"HORA", text(venue)},
                 {"TOSSWON", num(toss)},
                 {"BATFIRST", yes(batFirst)},
                 {"RESULT", text(result)}};
    const FieldList captainMark{{"CAPTAIN", text("*")}};
    m.club.push_back(batter(captain, 1, "Bowled", 12, captainMark));
    m.club.push_back(batter(3, 2, "Caught", 7));
    if (twoInnings) {
      m.club.push_back(
          batter(captain, 1, "Bowled", 30, {{"CAPTAIN", text("*")}, {"INNINGS", num(3)}}));
    }
    saveCounted(m);
  }

  // Team types or opponents named "<prefix> 1" ... "<prefix> n" after those
  // there are; their codes.
  static std::vector<int> addTeamTypes(int count, std::string_view prefix = "Team") {
    std::vector<int> codes;
    for (int i = 1; i <= count; ++i) {
      codes.push_back(addTeamType({.name = std::string(prefix) + " " + std::to_string(i)}));
    }
    return codes;
  }
  static std::vector<int> addOpponents(int count, std::string_view prefix = "Opponent") {
    std::vector<int> codes;
    for (int i = 1; i <= count; ++i) {
      codes.push_back(addOpponent(std::string(prefix) + " " + std::to_string(i)));
    }
    return codes;
  }

  // ---- Work tables written row by row ----

  // The work tables a team request leaves open (TEAMRECS, TEAMRES, AVE
  // with its 32 orders), created by the extraction's own code and empty:
  // a test writes the rows it needs.
  static void makeWorkTables(std::string_view job = "T") {
    ASSERT_TRUE(stats::makeTeamRecsFile());
    ASSERT_TRUE(stats::makeAveFile(job));
  }

  // An AVE row of a player: code, surname, the season label (its first
  // eight characters, as the extraction keeps it) and figures. Its record
  // number.
  static std::uint32_t addAveRow(int code, std::string_view surname, const FieldList& figures = {},
                                 std::string_view season = "CUMULATIVE",
                                 std::string_view firstName = "") {
    dbf::WorkArea& ave = table("AVE");
    ave.appendBlank();
    ave.set("CODE", xbase::Value::number(code, 4));
    ave.set("SURNAME", text(surname));
    ave.set("FIRSTNAME", text(firstName));
    ave.set("POSTCODE", text(season.substr(0, std::min<std::size_t>(season.size(), 8))));
    ave.set("BOWLAVE", num(999));
    for (const auto& [name, value] : figures) ave.set(name, value);
    ave.commit();
    return ave.recordNumber();
  }

  // A TEAMRECS row of a season label ("CUMULATIVE", "2024", "ALL SEASONS")
  // with team figures.
  static void addSeasonRow(std::string_view season, const FieldList& figures = {}) {
    dbf::WorkArea& teamRecs = table("TEAMRECS");
    teamRecs.appendBlank();
    teamRecs.set("SEASON", text(season));
    for (const auto& [name, value] : figures) teamRecs.set(name, value);
    teamRecs.commit();
  }

  // The whole control record as it stands in its file.
  std::string controlBytes() const { return fileBytes("TLR010.DBF"); }
  std::string fileBytes(std::string_view name) const {
    workspace().commitAll();
    std::ifstream in(folder() / std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

class AnalysisTest : public ::testing::Test {
 protected:
  HeadlessConsole screen;
  AnalysisData data;
  testing::BoxWatcher watch{screen};

  AnalysisTest() { analysis::registerAnalysisOperations(); }
  ~AnalysisTest() override {
    // Last replaced first, so that a name replaced twice gets its own back.
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
      kit::operations().add(it->first, it->second);
    }
  }

  // Replaces a registered operation by `operation`; put back after the
  // test.
  void replace(std::string_view name, xbase::Operation operation) {
    if (const xbase::Operation* before = kit::operations().find(name)) {
      replaced_.emplace_back(std::string(name), *before);
    }
    kit::operations().add(std::string(name), std::move(operation));
  }

  // Replaces a registered operation by one that records its calls and sets
  // the request's success flag to `success`; put back after the test.
  std::vector<RecordedCall>& record(std::string_view name, bool success = true) {
    std::vector<RecordedCall>& calls = calls_.emplace_back();
    replace(name, [&calls, success](const std::vector<xbase::Value>& args) {
      AnalysisParams* params = requestParams();
      calls.push_back({args, params != nullptr ? *params : AnalysisParams{}});
      if (params != nullptr) params->success = success;
      return xbase::Value();
    });
    return calls;
  }

  // The extraction of a job over the whole history, as the entry runs it.
  static AnalysisParams extract(std::string_view job, std::string_view filter = "(.T.)") {
    AnalysisParams params;
    stats::aveExtract(job, filter, params, true, {}, xbase::Date::fromYmd(2099, 12, 31));
    return params;
  }

  // Whether the folder holds any of the analysis work tables' files.
  bool workTablesLeft() const {
    for (const char* name : {"ave.dbf", "ave1.ntx", "teamrecs.dbf", "teamres.dbf"}) {
      if (data.has(name)) return true;
    }
    return false;
  }

 private:
  std::vector<std::pair<std::string, xbase::Operation>> replaced_;
  std::deque<std::vector<RecordedCall>> calls_;
};

}  // namespace tlr::test
