// The fixture the statistics extraction tests share: the match store's club
// (tests/store/store_fixture.h: registers, matches stored as the save
// stores them or written row by row), and readers of the analysis work
// tables as another tool sees them.
//
//   class MyStatsTest : public tlr::test::StatsTest {};
//   TEST_F(MyStatsTest, ...) {
//     data.startClub(2);
//     StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4));
//     m.club.push_back({{"CODE", num(1)}, {"HOWOUT", text("Bowled")}, ...});
//     data.saveMatch(m);
//     EXPECT_TRUE(extract("CI").success);
//     EXPECT_EQ(StatsData::aveRows({"CODE", "PLAYED"}), "...");
//   }
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "kit/network.h"
#include "platform/xbase/date.h"
#include "stats/analysis_params.h"
#include "stats/ave_extract.h"
#include "tests/store/store_fixture.h"

namespace tlr::test {

class StatsData : public StoreData {
 public:
  // A stored match written row by row (FIXTURES and INDIV), for rows a
  // save would never store (no byes row, an unknown how-out).
  static void store(const StoredMatch& m) {
    addFixture(m);
    addIndivRows(m);
  }

  // The season break: a new season begins on that day and month.
  static void setSeasonBreak(int month, int day) {
    setControl("SPLITYEAR", yes(true));
    setControl("SPLITMONTH", num(month));
    setControl("SPLITDAY", num(day));
  }

  // Every row of a work table file as python3-dbf reads it, one line each
  // (see EntryData::readTable).
  static std::string aveRows(std::initializer_list<std::string_view> fields) {
    return readTable("ave.dbf", fields);
  }
  static std::string teamRecsRows(std::initializer_list<std::string_view> fields) {
    return readTable("teamrecs.dbf", fields);
  }
  static std::string teamResRows(std::initializer_list<std::string_view> fields) {
    return readTable("teamres.dbf", fields);
  }

  // The AVE row of a code (the first, in a seasonal job), field as shown;
  // "none" when there is no such row.
  static std::string aveField(int code, std::string_view field) {
    dbf::WorkArea& ave = table("AVE");
    for (ave.goTop(); !ave.eof(); ave.skip()) {
      if (ave.get("CODE").asNumber() == code) return shownValue(ave.get(field));
    }
    return "none";
  }
  // The one TEAMRECS row's field (the first row).
  static std::string teamRecs(std::string_view field) {
    dbf::WorkArea& teamRecs = table("TEAMRECS");
    teamRecs.goTop();
    return shownValue(teamRecs.get(field));
  }
};

class StatsTest : public ::testing::Test {
 protected:
  HeadlessConsole screen;
  StatsData data;

  // The extraction over the whole history, as the analysis entry runs it.
  static stats::AnalysisParams extract(std::string_view job, std::string_view filter = "clubplayer",
                                       xbase::Date start = {},
                                       xbase::Date end = xbase::Date::fromYmd(2099, 12, 31)) {
    stats::AnalysisParams params;
    stats::aveExtract(job, filter, params, true, start, end);
    return params;
  }

  // How many times a box with exactly that message was shown.
  int boxesSaying(std::string_view message) const {
    int count = 0;
    for (const testing::ShownBox& box : data.storeUi.boxes) count += box.message == message;
    return count;
  }
};

}  // namespace tlr::test
