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
#include "data/analysis_params.h"
#include "stats/ave_extract.h"
#include "store/save_match.h"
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

  // Stores a match as the save does, with what the save counts besides the
  // players' totals: the control record's oldest and newest match and
  // number of matches, and the team type's and opponent's first and last
  // match, result and home or away count.
  std::uint32_t saveCounted(const StoredMatch& m) {
    const std::uint32_t fixture = saveMatch(m);
    dbf::WorkArea& control = table("CONTROL");
    control.goTop();
    const xbase::Date oldest = control.get("OLDESTFIX").asDate();
    if (oldest.isEmpty() || m.date < oldest) control.set("OLDESTFIX", xbase::Value::date(m.date));
    if (m.date > control.get("NEWESTFIX").asDate()) {
      control.set("NEWESTFIX", xbase::Value::date(m.date));
    }
    control.set("MATCHES", num(control.get("MATCHES").asNumber() + 1));
    control.commit();
    std::string result;
    bool home = false;
    for (const auto& [name, value] : m.details) {
      if (name == "RESULT") result = value.asText();
      if (name == "HORA") home = value.asText() == "H";
    }
    const char* counter = result.empty()     ? nullptr
                          : result[0] == 'W' ? "WON"
                          : result[0] == 'L' ? "LOST"
                          : result[0] == 'D' ? "DRAWN"
                          : result[0] == 'A' ? "ABANDONED"
                          : result[0] == 'T' ? "TIED"
                                             : nullptr;
    for (const auto& [alias, code] :
         {std::pair{"TEAMTYPE", m.teamType}, std::pair{"OPPONENT", m.opponent}}) {
      dbf::WorkArea& teams = table(alias);
      teams.setOrder(0);
      for (teams.goTop(); !teams.eof() && teams.get("CODE").asNumber() != code;) teams.skip();
      if (teams.eof()) {
        ADD_FAILURE() << "no " << alias << " row " << code;
        continue;
      }
      const xbase::Date first = teams.get("FIRSTPLAY").asDate();
      if (first.isEmpty() || m.date < first) teams.set("FIRSTPLAY", xbase::Value::date(m.date));
      if (m.date > teams.get("LASTPLAY").asDate())
        teams.set("LASTPLAY", xbase::Value::date(m.date));
      for (const char* field : {home ? "HOME" : "AWAY", counter}) {
        if (field != nullptr) teams.set(field, num(teams.get(field).asNumber() + 1));
      }
      teams.commit();
    }
    return fixture;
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
  // One field of one record (from 1) of a table file exactly as python3-dbf
  // reads it: a memo with its CR LF line ends, a text with its blanks.
  static std::string fieldOf(std::string_view file, int record, std::string_view field) {
    workspace().commitAll();
    return testing::runAndRead({"/usr/bin/python3", "-c",
                                "import sys, dbf\n"
                                "t = dbf.Table(sys.argv[1], codepage='cp437')\n"
                                "t.open(dbf.READ_ONLY)\n"
                                "v = t[int(sys.argv[2]) - 1][sys.argv[3].lower()]\n"
                                "sys.stdout.buffer.write(str(v).encode('cp437'))\n",
                                std::string(file), std::to_string(record), std::string(field)});
  }
  // The same of TEAMRECS, the row of a season label ("2023", "ALL SEASONS",
  // "CUMULATIVE").
  static std::string seasonField(std::string_view season, std::string_view field) {
    dbf::WorkArea& teamRecs = table("TEAMRECS");
    for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
      std::string label = teamRecs.get("SEASON").asText();
      while (!label.empty() && label.back() == ' ') label.pop_back();
      if (label == season)
        return fieldOf("teamrecs.dbf", static_cast<int>(teamRecs.recordNumber()), field);
    }
    return "no season " + std::string(season);
  }

  // ---- Rows of stored matches ----

  // A club or opposition batter: code, batting position, how out, runs.
  static FieldList batter(int code, int position, std::string_view howOut, int runs,
                          FieldList more = {}) {
    FieldList row{{"CODE", num(code)},
                  {"NAME", text("P" + std::to_string(code))},
                  {"BATORDER", num(position)},
                  {"HOWOUT", text(howOut)},
                  {"SCORE", num(runs)}};
    row.insert(row.end(), more.begin(), more.end());
    return row;
  }
  // The fall of the wicket numbered as the batter's position: the stand,
  // its kind and the two partners (code and runs, " (n/o)" when not out).
  static FieldList fall(double stand, std::string_view kind, int codeA, std::string_view restA,
                        int codeB, std::string_view restB) {
    const auto partner = [](int code, std::string_view rest) {
      std::string text = std::to_string(code);
      text.insert(0, 4 - text.size(), ' ');
      return xbase::Value::text(text + " " + std::string(rest));
    };
    return {{"STAND", num(stand)},
            {"FOWTYPE", text(kind)},
            {"PARTNERA", partner(codeA, restA)},
            {"PARTNERB", partner(codeB, restB)}};
  }
  // A club bowler's figures.
  static FieldList bowling(double overs, int runs, int wickets) {
    return {{"OVERS", num(overs)}, {"RUNS", num(runs)}, {"WICKETS", num(wickets)}};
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
  static AnalysisParams extract(std::string_view job, std::string_view filter = "clubplayer",
                                       xbase::Date start = {},
                                       xbase::Date end = xbase::Date::fromYmd(2099, 12, 31)) {
    AnalysisParams params;
    stats::aveExtract(job, filter, params, true, start, end);
    return params;
  }

  // Stores a match through the match store's own save, staged in the work
  // tables as the entry leaves it. A card the completeness check finds
  // lacking would be asked about: give a complete one.
  bool saveThroughStore(const StoredMatch& m) {
    data.stage(m);
    bool saved = false;
    EXPECT_TRUE(screen.run([&] { saved = store::saveMatchData("NEW"); }));
    data.closeWorkTables();
    return saved;
  }

  // How many times a box with exactly that message was shown.
  int boxesSaying(std::string_view message) const {
    int count = 0;
    for (const testing::ShownBox& box : data.storeUi.boxes) count += box.message == message;
    return count;
  }
};

}  // namespace tlr::test
