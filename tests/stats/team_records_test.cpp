// Team records over small saved clubs: the summary text's record lines,
// equal holders, the thresholds and their warnings, the bowling records'
// candidates, the age texts and the team ages, and the small texts the
// screens share.

#include "stats/team_records.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "stats/qualification.h"
#include "stats/record_texts.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/process.h"

namespace tlr::test {
namespace {

using xbase::Date;

// Criteria that record how the records asked for them and give words.
class CriteriaSpy : public stats::QualificationCriteria {
 public:
  CriteriaSpy() { stats::setQualificationCriteria(this); }
  ~CriteriaSpy() override { stats::setQualificationCriteria(nullptr); }
  bool inclusion(bool editing) override {
    calls.push_back(editing);
    return answer;
  }
  std::string thresholdWords(std::string_view kind) override {
    return kind == "BAT" ? "5 Completed Innings" : "";
  }
  std::vector<bool> calls;
  bool answer = true;
};

class TeamRecords : public StatsTest {
 protected:
  void SetUp() override {
    data.startClub(4);
    setThresholds("I", 0, "W", 0);
  }

  static void setThresholds(std::string_view batBy, int bat, std::string_view bowlBy, int bowl) {
    StatsData::setControl("BATCRITBY", text(batBy));
    StatsData::setControl("BATCRIT", num(bat));
    StatsData::setControl("BOWLCRITBY", text(bowlBy));
    StatsData::setControl("BOWLCRIT", num(bowl));
  }

  // A match of the club's first innings with the given club rows.
  static StoredMatch withClub(Date date, std::vector<FieldList> club) {
    StoredMatch m = StoreData::match(date);
    m.details.insert(m.details.end(), {{"BATFIRST", yes()},
                                       {"RESULT", text("Won by 10 runs")},
                                       {"TOTAL1ST", num(200)},
                                       {"TOTAL2ND", num(150)},
                                       {"OVERS1ST", num(40)},
                                       {"OVERS2ND", num(40)}});
    m.club = std::move(club);
    return m;
  }

  // The line of the cumulative row's summary that starts with `label`, and
  // the lines after it up to the next empty one.
  static std::string summaryRecord(std::string_view label) {
    const std::string all = StatsData::seasonField("CUMULATIVE", "ALL");
    const std::size_t at = all.find("\r\n" + std::string(label));
    if (at == std::string::npos) return "no " + std::string(label) + " in\n" + all;
    const std::size_t end = all.find("\r\n\r\n", at + 2);
    return all.substr(at + 2, end - at - 2);
  }
};

TEST_F(TeamRecords, SummaryLinesShowTheValueAndEachHolder) {
  const int smith = StoreData::addPlayer("Smith", "John", "J");
  // Twelve innings of John Smith, 512 runs; two batters of equal average.
  for (int match = 0; match < 12; ++match) {
    std::vector<FieldList> club{StatsData::batter(smith, 1, "Bowled", match < 11 ? 40 : 72)};
    if (match == 0) {
      club.push_back(StatsData::batter(1, 2, "Caught", 45));
      club.push_back(StatsData::batter(2, 3, "L.B.W.", 45));
    }
    data.saveMatch(withClub(Date::fromYmd(2024, 4, 6).plusDays(7 * match), club));
  }
  ASSERT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(summaryRecord("Most Runs:"), "Most Runs:               512   John Smith  (12 Inns)");
  EXPECT_EQ(summaryRecord("Best Average:"),
            "Best Average:          45.00   Alan Adams\r\n" + std::string(31, ' ') + "Brian Baker");
  EXPECT_EQ(summaryRecord("Most Hundreds:"), "Most Hundreds:           <None recorded>");
  EXPECT_EQ(summaryRecord("Best Score:"),
            "Best Score:               72   John Smith on 22-Jun-2024");
}

TEST_F(TeamRecords, MoreThanTwentyFiveHoldersAreNotListed) {
  std::vector<FieldList> club;
  for (int i = 0; i < 22; ++i) StoreData::addPlayer("Extra" + std::to_string(i), "X", "X");
  for (int code = 1; code <= 26; ++code) club.push_back(StatsData::batter(code, code, "Bowled", 5));
  data.saveMatch(withClub(Date::fromYmd(2024, 5, 4), club));
  ASSERT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(summaryRecord("Most Appearances:"),
            "Most Appearances:          1   More than 25 names!");
}

TEST_F(TeamRecords, BowlingRecordsTakeTheirOwnCandidates) {
  FieldList taker = StatsData::bowling(4, 20, 2);
  FieldList wicketless = StatsData::bowling(4, 10, 0);
  data.saveMatch(
      withClub(Date::fromYmd(2024, 5, 4), {StatsData::batter(1, 1, "Bowled", 10, taker),
                                           StatsData::batter(2, 2, "Bowled", 10, wicketless)}));
  ASSERT_TRUE(extract("T", "(.T.)").success);
  // Without a wicket there is no strike rate to rank; the economy ranks
  // every bowler.
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "BOWLSRDET"), "Alan Adams  (2 in 4 overs)");
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "BOWLRODET"), "Brian Baker  (10 off 4 overs)");
  EXPECT_EQ(summaryRecord("Best Economy Rate:"),
            "Best Economy Rate:       2.5   Brian Baker  (10 off 4 overs)");
  EXPECT_EQ(summaryRecord("Best Bowling:"),
            "Best Bowling:       2 for 20   Alan Adams on 04-May-2024");
}

TEST_F(TeamRecords, ThresholdsNobodyMeetsAreToldAndCanBeSetAgain) {
  CriteriaSpy criteria;
  setThresholds("I", 0, "W", 3);
  data.saveMatch(withClub(Date::fromYmd(2024, 5, 4),
                          {StatsData::batter(1, 1, "Bowled", 10, StatsData::bowling(6, 30, 2))}));
  // "Re-set criteria" runs the box again for editing; then "Continue".
  data.storeUi.answers = {1, 2};
  ASSERT_TRUE(extract("T", "(.T.)").success);

  const std::string warning = "WARNING:  No players have met the Bowling Criteria set!";
  EXPECT_EQ(boxesSaying(warning), 2);
  EXPECT_EQ(boxesSaying("WARNING:  No players have met the Batting Criteria set!"), 0);
  EXPECT_EQ(criteria.calls, (std::vector<bool>{false, true}));
  EXPECT_EQ(summaryRecord("Best Average:"), "Best Average:          10.00   Alan Adams");
  const std::string all = StatsData::seasonField("CUMULATIVE", "ALL");
  EXPECT_NE(all.find("   Best Average must meet qualification criteria: 5 Completed Innings\r\n"),
            std::string::npos);
  EXPECT_NE(all.find("   Best Average must meet qualification criteria: <None>\r\n"),
            std::string::npos);
  EXPECT_NE(all.find("\r\nBest Average:         <None in Criteria>\r\n"), std::string::npos) << all;
  EXPECT_NE(all.find("\r\nMost Wickets:            <None recorded>\r\n"), std::string::npos) << all;

  // Esc in the criteria editing leaves the records as they were.
  criteria.answer = false;
  dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
  teamRecs.goTop();
  teamRecs.set("BATAVEDET", text("kept"));
  stats::teamRecordsData(true, "T");
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "BATAVEDET"), "kept");
}

// Where nobody can edit the criteria (no criteria box is installed, as in
// the benchmarks and tools that run the extraction on its own), a display
// that answers every warning with "Re-set criteria" must not keep the
// records computing for ever: the editing that cannot happen ends the run
// as Esc would, with the records as "Continue" leaves them. Three seasons of
// two matches; a period from the middle of the history to the first match
// of the last season leaves that season one innings, short of the batting
// threshold, while over the whole history every season meets it.
TEST_F(TeamRecords, ReSetCriteriaWithNobodyToEditThemEndsAsContinueDoes) {
  setThresholds("I", 2, "O", 6);
  for (int year : {2022, 2023, 2024}) {
    for (int month : {5, 6}) {
      data.saveMatch(withClub(Date::fromYmd(year, month, 4),
                              {StatsData::batter(1, 1, "Bowled", 20, StatsData::bowling(6, 30, 2)),
                               StatsData::batter(2, 2, "Bowled", 10)}));
    }
  }
  struct Case {
    std::string_view job;
    Date start;
    Date end;
    bool warned;  // of the batting threshold
  };
  const Date wholeEnd = Date::fromYmd(2099, 12, 31);
  const Case cases[] = {
      {"ST", Date::fromYmd(2023, 5, 4), Date::fromYmd(2024, 5, 4), true},
      {"E", Date::fromYmd(2023, 5, 4), Date::fromYmd(2024, 5, 4), true},
      {"T", Date::fromYmd(2024, 5, 4), Date::fromYmd(2024, 5, 4), true},
      {"ST", Date(), wholeEnd, false},
  };
  const std::string batting = "WARNING:  No players have met the Batting Criteria set!";
  // The extraction in a child answering every box with `answer`: the
  // boxes it showed and each season row's batting and bowling holders.
  const auto outcome = [&](const Case& c, int answer) {
    return tlr::test::runInChild(
        [&] {
          data.storeUi.onBox = [&](const testing::ShownBox&) {
            data.storeUi.answers.push_back(answer);
          };
          std::string said = extract(c.job, "(.T.)", c.start, c.end).success ? "done;" : "failed;";
          for (const testing::ShownBox& box : data.storeUi.boxes) said += box.message + ";";
          dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
          for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
            said += teamRecs.get("SEASON").asText() + ": " + teamRecs.get("BATAVEDET").asText() +
                    " | " + teamRecs.get("BOWLAVEDET").asText() + ";";
          }
          return said;
        },
        std::chrono::seconds(60));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.job) + " from " + c.start.dtos());
    const std::optional<std::string> continued = outcome(c, 2);
    ASSERT_TRUE(continued.has_value()) << "the extraction answered with Continue did not end";
    // Every box the run showed comes first: the batting warning or none.
    const std::string shown = "done;" + (c.warned ? batting + ";" : "");
    EXPECT_EQ(continued->substr(0, shown.size()), shown) << *continued;
    EXPECT_EQ(continued->find("WARNING", shown.size()), std::string::npos) << *continued;
    const std::optional<std::string> reset = outcome(c, 1);
    if (!reset) {
      ADD_FAILURE() << "the extraction answered with Re-set criteria did not end";
      continue;
    }
    EXPECT_EQ(*reset, *continued);
  }
}

TEST_F(TeamRecords, TeamAgesCountOnlyMatchesWhereEveryPlayerHasADateOfBirth) {
  StoreData::setPlayer(1, {{"DOB", day(1990, 1, 1)}});
  StoreData::setPlayer(2, {{"DOB", day(2000, 1, 1)}});
  // Player 3 has no date of birth.
  data.saveMatch(withClub(Date::fromYmd(2024, 5, 4), {StatsData::batter(1, 1, "Bowled", 10),
                                                      StatsData::batter(2, 2, "Bowled", 10)}));
  data.saveMatch(withClub(Date::fromYmd(2024, 6, 1), {StatsData::batter(1, 1, "Bowled", 10),
                                                      StatsData::batter(3, 2, "Bowled", 10)}));
  ASSERT_TRUE(extract("T", "(.T.)").success);

  const double first = Date::fromYmd(2024, 5, 4).daysSince(Date::fromYmd(1990, 1, 1)) +
                       Date::fromYmd(2024, 5, 4).daysSince(Date::fromYmd(2000, 1, 1));
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "PLAYERS"), "2");
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "COMBAGE"),
            std::to_string(static_cast<int>(first)));
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "TEAMAGEDAT"), "29 124 ");
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "TEAMYOUNGD"),
            "29 Yrs 124 Days Vs Little Snoring on 04-May-2024                            ");
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "AGEMISSING"), "True");
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "AGEMISSNAM"), "Colin Clarke\r\n");
  const std::string all = StatsData::seasonField("CUMULATIVE", "ALL");
  EXPECT_NE(all.find("Players missing DoB record:"), std::string::npos);
  EXPECT_NE(all.find("Colin Clarke"), std::string::npos);
}

TEST(RecordTexts, AgesReadInYearsAndDays) {
  struct Case {
    double days;
    bool shortForm;
    std::string_view prefix;
    std::string_view shown;
  };
  const Case cases[] = {
      {10000, false, "", "27 Yrs 138 Days"},
      {7, false, "", " 0 0"},
      {366.25, false, "", "1 Yrs 1 Day"},
      {730.3, false, "Ann: ", "Ann: 2 Yrs 0 Days"},  // 365 days left make a year
      {730.5, true, "", "2 0 "},
      {10000, true, "", "27 138 "},
      {800000, false, "Bob: ", "Bob: <zero DoB data>"},  // an empty date of birth
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stats::ageDetail(c.days, false, c.prefix, c.shortForm), c.shown) << c.days;
  }
}

TEST_F(TeamRecords, AnAgeWithItsMatchNamesTheOpponentAsFarAsThereIsRoom) {
  data.saveMatch(withClub(Date::fromYmd(2024, 5, 4), {StatsData::batter(1, 1, "Bowled", 10)}));
  ASSERT_TRUE(extract("T", "(.T.)").success);
  // The match of TEAMRES's row; its relation puts OPPONENT on the opponent.
  workspace().select("TEAMRES");
  StatsData::table("TEAMRES").goTop();
  EXPECT_EQ(stats::ageDetail(10000, true), "27 Yrs 138 Days Vs Little Snoring on 04-May-2024");
  EXPECT_EQ(stats::ageDetail(10000, true, std::string(36, '.')),
            std::string(36, '.') + "27 Yrs 138 Days Vs Litt on 04-May-2024");
  // No room left: no name, never a negative cut.
  EXPECT_EQ(stats::ageDetail(10000, true, std::string(50, '.')),
            std::string(50, '.') + "27 Yrs 138 Days Vs  on 04-May-2024");
}

TEST_F(TeamRecords, TheSmallTextsOfTheScreens) {
  data.saveMatch(withClub(Date::fromYmd(2022, 5, 4), {StatsData::batter(1, 1, "Bowled", 10)}));
  data.saveMatch(withClub(Date::fromYmd(2023, 5, 4), {StatsData::batter(1, 1, "Bowled", 10)}));
  ASSERT_TRUE(extract("ST", "(.T.)").success);
  dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
  std::vector<std::string> shown;
  for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
    shown.push_back(stats::seasonSelected(false) + "|" + stats::seasonSelected(true) + "|" +
                    stats::lineMemo("Ann Lee\r\n  Bob Mo \r\n", true));
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "2022 | (2022)|Ann Lee (2022)\r\nBob Mo (2022)\r\n",
                "2023 | (2023)|Ann Lee (2023)\r\nBob Mo (2023)\r\n",
                "ALL SEASONS | (ALL SEASONS)|Ann Lee (ALL SEASONS)\r\nBob Mo (ALL SEASONS)\r\n",
            }));
  EXPECT_EQ(stats::lineMemo("Ann Lee\r\n", false), "Ann Lee\r\n");

  workspace().select("CUMULATE");
  StoreData::playerRow(2);
  EXPECT_EQ(stats::appendName(true), "\r\nBrian Baker");
  StoreData::setPlayer(2, {{"FIRSTNAME", text("")}});
  StoreData::playerRow(2);
  EXPECT_EQ(stats::appendName(false), "Baker");  // initials "B" are too short
}

}  // namespace
}  // namespace tlr::test
