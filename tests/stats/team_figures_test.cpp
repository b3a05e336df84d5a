// The team figures of the team jobs: results by venue and batting order,
// innings counts, turnout, the highest and lowest scores with their texts,
// the club's and the opposition's totals, and the data errors the walk
// tells and goes past.

#include "stats/team_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/match_count.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

// Fields passed in `more` go behind the five fixed ones, so a test can add INNINGS or OVERS to a
// row without building the whole list itself.
FieldList batter(int code, int position, std::string_view howOut, int score, FieldList more = {}) {
  FieldList row{{"CODE", num(code)},
                {"NAME", text("P" + std::to_string(code))},
                {"BATORDER", num(position)},
                {"HOWOUT", text(howOut)},
                {"SCORE", num(score)}};
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

// Extras are stored as rows with negative codes, and the batting order is worked out from the
// code: -1 gives 95, -3 gives 97 and -4 gives 98, well behind the real batters. The totals test
// below shows -1 counted as byes, -3 as wides and -4 as no balls.
FieldList extrasRow(int code, int runs) {
  return {{"CODE", num(code)}, {"BATORDER", num(94 - code)}, {"SCORE", num(runs)}};
}

// A one-innings match: where, who batted first, the result and the two
// scores (club's first), each runs, wickets, all out.
struct Score {
  int runs;
  int wickets;
  bool allOut = false;
};
// Callers give the club's score first whoever batted first, while the stored fields go by innings.
// With battedFirst false, a club score of 151 for 5 against 150 all out is stored as TOTAL2ND 151
// and TOTAL1ST 150.
StoredMatch teamMatch(Date date, std::string_view venue, bool battedFirst, std::string_view result,
                      Score club, Score opposition) {
  StoredMatch m = StoreData::match(date);
  const Score first = battedFirst ? club : opposition;
  const Score second = battedFirst ? opposition : club;
  m.details = {{"VENUE", text("Home Ground")},    {"HORA", text(venue)},
               {"BATFIRST", yes(battedFirst)},    {"RESULT", text(result)},
               {"TOTAL1ST", num(first.runs)},     {"WKTS1ST", num(first.wickets)},
               {"ALLOUT1ST", yes(first.allOut)},  {"OVERS1ST", num(40)},
               {"TOTAL2ND", num(second.runs)},    {"WKTS2ND", num(second.wickets)},
               {"ALLOUT2ND", yes(second.allOut)}, {"OVERS2ND", num(35.2)}};
  return m;
}

// `players` club batters (codes 1 ...), in the innings the club batted.
void clubBatters(StoredMatch& m, int players, bool battedFirst) {
  // Each batter is out bowled for 10, so n players give 10 * n batting runs and n wickets. These
  // rows need not add up to the totals in the match details, which are set separately.
  for (int code = 1; code <= players; ++code) {
    m.club.push_back(batter(code, code, "Bowled", 10, {{"INNINGS", num(battedFirst ? 1 : 2)}}));
  }
  // The single opposition row carries the other innings number and is stored after the club's
  // rows. A filter that keeps club players leaves it out.
  m.opposition.push_back(batter(1, 1, "Caught", 5, {{"INNINGS", num(battedFirst ? 2 : 1)}}));
}

class TeamFigures : public StatsTest {
 protected:
  // Sixteen players cover the largest side used here, the home match of the venue test.
  void SetUp() override { data.startClub(16); }
  static std::string teamRecs(std::initializer_list<std::string_view> fields) {
    std::string shown;
    for (std::string_view field : fields) {
      // The blank is put in only once something has been collected, so an empty first value leaves
      // no leading blank in the expected text.
      shown += (shown.empty() ? "" : " ") + StatsData::teamRecs(field);
    }
    return shown;
  }
};

TEST_F(TeamFigures, ResultsGoToTheirVenueAndBattingOrderAndTurnoutToItsBand) {
  StoredMatch away = teamMatch(Date::fromYmd(2024, 5, 4), "A", false, "Won by 5 wickets", {151, 5},
                               {150, 10, true});
  clubBatters(away, 5, false);
  StoredMatch home =
      teamMatch(Date::fromYmd(2024, 5, 11), "H", true, "Lost by 2 runs", {120, 10, true}, {122, 4});
  clubBatters(home, 16, true);
  data.saveMatch(away);
  data.saveMatch(home);

  EXPECT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(StatsData::teamRecsRows({"SEASON"}), "CUMULATIVE\n");
  // The letter in these field names is the venue and the digit tells whether the club batted first
  // or second. The away win batting second counts under A2 and the home loss batting first under
  // H1.
  EXPECT_EQ(teamRecs({"A2PLAYED", "A2WON", "H1PLAYED", "H1LOST", "H1WON", "A2LOST"}),
            "1 1 1 1 0 0");
  // The end bands take in what lies beyond them: five players count under PLAY6 and sixteen under
  // PLAY15.
  EXPECT_EQ(teamRecs({"PLAY6", "PLAY7", "PLAY14", "PLAY15"}), "1 0 0 1");
  EXPECT_EQ(teamRecs({"CINNINGS", "OINNINGS"}), "2 2");
  EXPECT_EQ(teamRecs({"OLDESTFIX", "NEWESTFIX"}), "20240504 20240511");
  EXPECT_EQ(teamRecs({"OLDESTDET"}), "Vs Little Snoring at Home Ground on 04-May-2024.");
  EXPECT_EQ(teamRecs({"NEWESTDET"}), "Vs Little Snoring at Home Ground on 11-May-2024.");
  EXPECT_EQ(StatsData::teamResRows({"MATCHDATE", "RESULT", "SEASON"}),
            "20240504|Won by 5 wickets|CUMULATIVE\n20240511|Lost by 2 runs|CUMULATIVE\n");
}

TEST_F(TeamFigures, AFollowOnSwapsTheSecondPairsInnings) {
  StoredMatch m =
      teamMatch(Date::fromYmd(2024, 5, 4), "H", false, "Drawn", {80, 10, true}, {300, 5});
  // The opposition batted first, so the third innings would normally be its own. The follow-on
  // gives it to the club, which makes 150 for 6 a club score.
  m.details.push_back({"FOLLOWON", yes()});
  m.details.push_back({"TOTAL3RD", num(150)});
  m.details.push_back({"WKTS3RD", num(6)});
  m.details.push_back({"OVERS3RD", num(40)});
  clubBatters(m, 2, false);
  data.saveMatch(m);
  EXPECT_TRUE(extract("T", "(.T.)").success);
  // The club batted second and third: its 2nd and 3rd innings, the
  // opposition's 1st (the 4th was not batted).
  EXPECT_EQ(teamRecs({"CINNINGS", "OINNINGS", "H2PLAYED", "H2DRAWN"}), "2 1 1 1");
  // Both club innings compete for the records: the third gives the highest, 150 for 6, and the
  // second the lowest, 80 for 10.
  EXPECT_EQ(teamRecs({"BESTBATR", "BESTBATW", "BADBATR", "BADBATW"}), "150 6 80 10");
}

TEST_F(TeamFigures, AnEqualHighestScoreNeedsFewerWickets) {
  // The second score beats the first on wickets, 3 against 5. The third equals the second in both
  // figures and must not replace it, so the text below keeps 11 May.
  const std::vector<std::pair<Date, Score>> clubScores{{Date::fromYmd(2024, 5, 4), {200, 5}},
                                                       {Date::fromYmd(2024, 5, 11), {200, 3}},
                                                       {Date::fromYmd(2024, 5, 18), {200, 3}}};
  for (const auto& [date, score] : clubScores) {
    StoredMatch m = teamMatch(date, "H", true, "Won by 50 runs", score, {150, 10, true});
    clubBatters(m, 1, true);
    data.saveMatch(m);
  }
  EXPECT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(teamRecs({"BESTBATR", "BESTBATW"}), "200 3");
  EXPECT_EQ(teamRecs({"BESTBAT"}),
            "200 for 3 against Little Snoring at Home Ground on 11-May-2024.");
  // The opposition made 150 each time, so its highest and lowest scores are the same. OPPSWIN is F
  // because the club won.
  EXPECT_EQ(teamRecs({"BADFIELDR", "BESTFIELDR", "BESTFIELDW", "OPPSWIN"}), "150 150 10 F");
  // With three equal scores the earliest match keeps the record, hence 4 May.
  EXPECT_EQ(teamRecs({"BESTFIELD"}),
            "150 all out by Little Snoring at Home Ground on 04-May-2024.");
}

TEST_F(TeamFigures, AnAbandonedMatchSetsNoLowestScore) {
  StoredMatch m = teamMatch(Date::fromYmd(2024, 5, 4), "H", true, "Abandoned", {20, 1}, {0, 0});
  clubBatters(m, 1, true);
  data.saveMatch(m);
  EXPECT_TRUE(extract("T", "(.T.)").success);
  // 999 and 99 are what the lowest scores hold when no match has set them. The match still counts
  // as abandoned, and its 20 for 1 still stands as the highest score.
  EXPECT_EQ(teamRecs({"BADBATR", "BADBATW", "BESTFIELDR", "BESTFIELDW", "H1ABAND"}),
            "999 99 999 99 1");
  EXPECT_EQ(teamRecs({"BESTBATR", "BESTBATW"}), "20 1");
}

// TEXTPERFORMANCE as the lowest club score shows it, by the score style.
struct ScoreText {
  bool wicketsFirst;
  Score score;
  std::string_view text;
};

class ScoreTexts : public TeamFigures, public ::testing::WithParamInterface<ScoreText> {};

TEST_P(ScoreTexts, FollowTheScoreStyle) {
  const ScoreText& c = GetParam();
  // The style has to be set before the extraction, since the score text read below is produced
  // there.
  StatsData::setControl("AUSSCORE", yes(c.wicketsFirst));
  StoredMatch m =
      teamMatch(Date::fromYmd(2024, 5, 4), "H", true, "Won by 4 runs", c.score, {81, 10, true});
  clubBatters(m, 1, true);
  data.saveMatch(m);
  EXPECT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(teamRecs({"BADBAT"}),
            std::string(c.text) + " against Little Snoring at Home Ground on 04-May-2024.");
  // The club's lowest score came in a match it won.
  EXPECT_EQ(teamRecs({"CLUBWIN"}), "T");
}

// An innings that ended all out with fewer than ten wickets shows the number in brackets, as in
// "85 all out (9)". With ten down the number is left out, and without the all-out flag the wickets
// are shown plainly.
INSTANTIATE_TEST_SUITE_P(TextPerformance, ScoreTexts,
                         ::testing::Values(ScoreText{true, {85, 9, true}, "All out (9) for 85"},
                                           ScoreText{false, {85, 9, true}, "85 all out (9)"},
                                           ScoreText{true, {85, 10, true}, "All out for 85"},
                                           ScoreText{false, {85, 10, true}, "85 all out"},
                                           ScoreText{true, {85, 7}, "7 for 85"},
                                           ScoreText{false, {85, 7}, "85 for 7"}),
                         [](const ::testing::TestParamInfo<ScoreText>& info) {
                           const ScoreText& c = info.param;
                           // GoogleTest needs a unique name made of letters, digits or underscores
                           // for each case. Style, wickets and the all-out mark together tell the
                           // six apart, for example RunsFirst9AllOut.
                           return std::string(c.wicketsFirst ? "WicketsFirst" : "RunsFirst") +
                                  std::to_string(c.score.wickets) +
                                  (c.score.allOut ? "AllOut" : "");
                         });

TEST_F(TeamFigures, EveryKeptRowGoesIntoTheTotals) {
  StoredMatch m =
      teamMatch(Date::fromYmd(2024, 5, 4), "H", true, "Won by 9 runs", {50, 3}, {41, 1});
  m.club = {batter(1, 1, "Caught", 0, {{"OVERS", num(3.4)}}),
            batter(2, 2, "Not Out", 25, {{"OVERS", num(2.3)}}),
            batter(3, 3, "Bowled", 14),
            batter(4, 4, "Did Not Bat", 0),
            batter(5, 5, "Retired (not out)", 4),
            extrasRow(-1, 4),
            extrasRow(-3, 3)};
  m.opposition = {batter(1, 1, "L.B.W.", 7), batter(2, 2, "Not Out", 32), batter(3, 3, "Absent", 0),
                  extrasRow(-4, 2)};
  data.saveMatch(m);
  EXPECT_TRUE(extract("T", "(.T.)").success);
  // The batters made 0 + 25 + 14 + 4 = 43, and the 4 byes and 3 wides bring the total to 50.
  EXPECT_EQ(teamRecs({"CTOTRUNS", "CBATRUNS", "CBYES", "CWIDES", "CNOBALLS"}), "50 43 4 3 0");
  // Wickets are counted from the rows, one caught and one bowled, not taken from the 3 in the
  // match details. The retired batter counts as not out, and the nought of the player who did not
  // bat is no duck.
  EXPECT_EQ(teamRecs({"CTOTWKTS", "CCAUGHT", "CBOWLED", "CDUCKS", "CNOTOUT", "CDIDNOTBAT"}),
            "2 1 1 1 2 1");
  // Overs are added as balls, not as decimals: 3.4 is 22 balls and 2.3 is 15, together 37 balls or
  // 6.1 overs.
  EXPECT_EQ(teamRecs({"COVERS", "OOVERS"}), "6.1 0");
  // The absent batter counts as one who did not bat. The runs are 7 + 32 = 39, and 2 no balls make
  // 41.
  EXPECT_EQ(teamRecs({"OTOTRUNS", "OBATRUNS", "ONOBALLS", "OLBW", "ONOTOUT", "ODIDNOTBAT"}),
            "41 39 2 1 1 1");
  // Five club players took part in the club's innings.
  EXPECT_EQ(teamRecs({"PLAY6"}), "1");
}

TEST_F(TeamFigures, AnUnknownResultOrHowOutIsToldAndTheWalkGoesOn) {
  StoredMatch bad = teamMatch(Date::fromYmd(2024, 5, 4), "H", true, "Xyz", {60, 2}, {50, 10, true});
  // The unknown way of getting out stands between two valid rows, so the figures of player 3 show
  // whether the walk went on after it.
  bad.club = {batter(1, 1, "Bowled", 10), batter(2, 2, "Hit by lightning", 20),
              batter(3, 3, "Bowled", 30)};
  StatsData::store(bad);
  StoredMatch good =
      teamMatch(Date::fromYmd(2024, 5, 11), "H", true, "Won by 1 run", {70, 2}, {69, 10, true});
  clubBatters(good, 1, true);
  data.saveMatch(good);
  // Boxes shown while the matches were being stored must not enter the counts below.
  data.storeUi.boxes.clear();

  EXPECT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(boxesSaying("DATA ERROR:  Match result not identified!"), 1);
  // Told by the accumulation routine and again by the team totals.
  EXPECT_EQ(boxesSaying("DATA ERROR:  Howout not identified!"), 2);
  // (The records' criteria warnings follow the walk.)
  for (const testing::ShownBox& box : data.storeUi.boxes) {
    // rfind from position 0 tests for the prefix, so boxes that do not start with DATA ERROR are
    // passed over.
    if (box.message.rfind("DATA ERROR", 0) != 0) continue;
    EXPECT_EQ(box.options, std::vector<std::string>{"Panic"}) << box.message;
  }
  // The match with the unknown result still counts as played but goes into none of the result
  // columns.
  EXPECT_EQ(teamRecs({"H1PLAYED", "H1WON", "H1LOST", "H1DRAWN", "H1TIED", "H1ABAND"}),
            "2 1 0 0 0 0");
  // The runs of the unrecognised row count, 10 + 20 + 30 + 10 = 70, but it adds no wicket: two
  // bowled in the first match and one in the second make 3.
  EXPECT_EQ(teamRecs({"CBATRUNS", "CTOTWKTS"}), "70 3");
  EXPECT_EQ(StatsData::aveField(3, "BATRUNS"), "30");
}

TEST_F(TeamFigures, TheParametersTellWhatTheSelectedMatchesRecorded) {
  StoredMatch all =
      teamMatch(Date::fromYmd(2024, 5, 4), "H", true, "Won by 1 run", {70, 2}, {69, 10, true});
  all.details.insert(all.details.end(),
                     {{"BATBALLS", yes()}, {"BATDOTS", yes()}, {"BOWLDOTS", yes()}});
  clubBatters(all, 1, true);
  StoredMatch noDots = all;
  noDots.date = Date::fromYmd(2024, 5, 11);
  // The copied details already hold BATDOTS as true. This later entry for the same field is the
  // one that must take effect.
  noDots.details.push_back({"BATDOTS", yes(false)});
  data.saveMatch(all);
  data.saveMatch(noDots);

  const AnalysisParams params = extract("T", "(.T.)");
  EXPECT_TRUE(params.ballsFacedRecorded);
  // One selected match without the record is enough to clear the flag for the whole selection.
  EXPECT_FALSE(params.dotBallsFacedRecorded);
  EXPECT_TRUE(params.dotBallsBowledRecorded);
  EXPECT_EQ(params.innings, 2);  // the opposition's row came last

  // Only the first match selected: every flag stays.
  const AnalysisParams first =
      extract("T", "(.T.)", Date::fromYmd(2024, 5, 1), Date::fromYmd(2024, 5, 5));
  EXPECT_TRUE(first.dotBallsFacedRecorded);
  EXPECT_EQ(teamRecs({"H1PLAYED"}), "1");
}

TEST_F(TeamFigures, TheValidationKeepsTheClubRowsTeamFigures) {
  StoredMatch m =
      teamMatch(Date::fromYmd(2024, 5, 4), "H", true, "Won by 9 runs", {50, 3}, {41, 1});
  clubBatters(m, 3, true);
  data.saveMatch(m);
  EXPECT_TRUE(extract("V", "(clubplayer)").success);
  EXPECT_EQ(StatsData::teamRecsRows({"SEASON"}), "CUMULATIVE\n");
  // Three batters at 10 each give 30. The opposition's total is 0 because its row is filtered out,
  // and the 41 in the match details does not stand in for it.
  EXPECT_EQ(teamRecs({"H1PLAYED", "H1WON", "CBATRUNS", "OTOTRUNS", "PLAY6"}), "1 1 30 0 1");
  EXPECT_EQ(StatsData::aveField(1, "PLAYED"), "1");
}

TEST_F(TeamFigures, TurnoutCountsTheFirstPairOfInningsOnly) {
  // Eleven players bat in both innings of a two-innings match, then eleven
  // in a one-innings match: two innings of eleven, whichever rows the
  // filter keeps.
  StoredMatch twoInnings =
      teamMatch(Date::fromYmd(2024, 5, 4), "H", true, "Drawn", {200, 8}, {180, 9});
  // Innings 1 and 3 are the club's two innings, as it batted first and there was no follow-on.
  for (int innings : {1, 3}) {
    for (int code = 1; code <= 11; ++code) {
      twoInnings.club.push_back(batter(code, code, "Bowled", 10, {{"INNINGS", num(innings)}}));
    }
  }
  StatsData::store(twoInnings);
  StoredMatch oneInnings = teamMatch(Date::fromYmd(2024, 5, 11), "H", true, "Won by 2 runs",
                                     {100, 10, true}, {98, 10, true});
  clubBatters(oneInnings, 11, true);
  data.saveMatch(oneInnings);
  for (const auto& [job, filter] : {std::pair{"T", "(.T.)"}, std::pair{"V", "(clubplayer)"}}) {
    SCOPED_TRACE(job);
    EXPECT_TRUE(extract(job, filter).success);
    // Counting the third innings as well would give 3 here.
    EXPECT_EQ(teamRecs({"PLAY11"}), "2");
    closeDbf({"TEAMRES", "TEAMRECS", "AVE"});
  }
}

TEST_F(TeamFigures, EachSeasonsTurnoutIsItsOwn) {
  // A season's last match ends with the club's innings when the filter
  // leaves the opposition's rows out: its turnout must not wait for the
  // next season's first match.
  struct Played {
    Date date;
    int players;
  };
  for (const Played& played :
       {Played{Date::fromYmd(2023, 5, 4), 7}, Played{Date::fromYmd(2023, 5, 11), 9},
        Played{Date::fromYmd(2024, 5, 4), 11}}) {
    StoredMatch m = teamMatch(played.date, "H", true, "Won by 2 runs", {100, 10, true}, {98, 10});
    clubBatters(m, played.players, true);
    data.saveMatch(m);
  }
  for (const char* filter : {"clubplayer", "(.T.)"}) {
    SCOPED_TRACE(filter);
    EXPECT_TRUE(extract("ST", filter).success);
    // The nine players belong to the last match of 2023. If their turnout were held back until the
    // next match, PLAY9 would show up on the 2024 line. Bands without a match read as empty, not
    // as 0.
    EXPECT_EQ(StatsData::teamRecsRows({"SEASON", "PLAY7", "PLAY9", "PLAY11"}),
              "2023|1|1|\n2024|||1\nALL SEASONS|1|1|1\n");
    closeDbf({"TEAMRES", "TEAMRECS", "AVE"});
  }
}

TEST_F(TeamFigures, HowManyMatchesCountsThePeriodsRows) {
  for (const Date date : {Date::fromYmd(2024, 5, 4), Date::fromYmd(2024, 5, 11),
                          Date::fromYmd(2024, 5, 11), Date::fromYmd(2024, 6, 1)}) {
    StoredMatch m = StoreData::match(date);
    // The start time grows with the number of fixtures stored, so the two matches on 11 May differ
    // in time though they share a date.
    m.startTime = 11 + StatsData::table("FIXTURES").recordCount();
    StoreData::addFixture(m);
  }
  dbf::WorkArea& fixtures = StatsData::table("FIXTURES");
  fixtures.setOrder(1);
  workspace().select(&fixtures);
  // Starting from the first record gives the last check of this test a known position to compare
  // with.
  fixtures.goTop();
  struct Case {
    Date from;
    Date to;
    int matches;
  };
  // An empty start date sets no lower limit, so all four matches count. Both ends of a period
  // belong to it: 11 May to 11 May finds the two matches of that day.
  for (const Case& c : {Case{{}, Date::fromYmd(2099, 1, 1), 4},
                        Case{Date::fromYmd(2024, 5, 5), Date::fromYmd(2024, 5, 31), 2},
                        Case{Date::fromYmd(2024, 5, 11), Date::fromYmd(2024, 5, 11), 2},
                        Case{Date::fromYmd(2024, 5, 12), Date::fromYmd(2024, 5, 31), 0},
                        Case{Date::fromYmd(2024, 7, 1), Date::fromYmd(2024, 8, 1), 0}}) {
    EXPECT_EQ(stats::howManyMatches(c.from, c.to), c.matches) << c.from.dtos();
  }
  // Counting must leave the table on the record where it stood, even after periods that hold no
  // match.
  EXPECT_EQ(fixtures.recordNumber(), 1u);
}

}  // namespace
}  // namespace tlr::test
