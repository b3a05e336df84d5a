// The filters of the ranked lists: with and without the thresholds, the
// players who miss them, restricted to the season chosen in the statistics
// menu; their words; and the suggested thresholds.

#include "analysis/ave_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/suggest_inclusion.h"
#include "analysis/threshold_texts.h"
#include "kit/text_layout.h"
#include "stats/work_tables.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

// One row of the table below: the arguments of aveFilterText() and the filter text it must return.
// The sign of a threshold carries its unit, which saves two more columns.
struct TextCase {
  const char* kind;
  bool inverse;
  bool apply;
  int order;
  int batting;  // threshold, "I"; a negative number stands for runs ("R")
  int bowling;  // threshold, "O"; a negative number stands for wickets ("W")
  const char* filter;
};

class AveFilterText : public ::testing::TestWithParam<TextCase> {};

TEST_P(AveFilterText, FollowsTheKindTheFlagsAndTheOrder) {
  const TextCase& c = GetParam();
  analysis::Thresholds t;
  // The size of the number is the threshold and its sign picks the unit, so -100 for batting means
  // 100 runs and 5 means 5 completed innings.
  t.batting = std::abs(c.batting);
  t.battingByRuns = c.batting < 0;
  t.bowling = std::abs(c.bowling);
  t.bowlingByWickets = c.bowling < 0;
  // An unknown kind returns no text at all; "none" stands for that here and cannot be confused
  // with a real filter such as ".F.".
  EXPECT_EQ(analysis::aveFilterText(c.kind, c.inverse, c.apply, t, c.order).value_or("none"),
            c.filter);
}

// A batting threshold of zero counts as no limit: it gives ".T.", and its inverse ".F.", since
// nobody can miss it. For MVP the order number picks the figures tested: 20, 21 and 28 use matches
// played, 22, 23 and 29 batting, 25 and 30 bowling, 31 and 32 both. The inverse of a double test
// joins its halves with .OR., because missing either threshold is enough to miss the
// qualification.
INSTANTIATE_TEST_SUITE_P(
    Table, AveFilterText,
    ::testing::Values(
        TextCase{"BAT", false, false, 1, 5, 6, "played >= 1"},
        TextCase{"BAT", false, true, 1, 5, 6, "compinns >= control->batcrit"},
        TextCase{"BAT", true, true, 1, -100, 6, "batruns < control->batcrit"},
        TextCase{"BAT", false, true, 1, 0, 6, ".T."}, TextCase{"BAT", true, true, 1, 0, 6, ".F."},
        TextCase{"BOWL", false, false, 1, 5, 6, "matchesbld >= 1"},
        TextCase{"BOWL", false, true, 1, 5, -10, "bowlwkts >= control->bowlcrit"},
        TextCase{"BOWL", true, true, 1, 5, 15, "overs < control->bowlcrit"},
        TextCase{"WKEEPER", false, false, 1, 5, 6, "keptwkt >= 1"},
        TextCase{"WKEEPER", false, true, 1, 5, 6, "keptwkt >= control->keepercrit"},
        TextCase{"WKEEPER", true, true, 1, 5, 6, "keptwkt > 0 .AND. keptwkt < control->keepercrit"},
        TextCase{"MVP", false, true, 22, 0, 6, "innings >= 1"},
        TextCase{"MVP", false, true, 29, 5, 6, "compinns >= control->batcrit"},
        TextCase{"MVP", false, false, 23, 5, 6, "innings >= 1"},
        TextCase{"MVP", false, true, 25, 5, 0, "matchesbld > 0"},
        TextCase{"MVP", false, false, 30, 5, 6, "matchesbld > 0"},
        TextCase{"MVP", false, true, 31, 5, 6,
                 "compinns >= control->batcrit .AND. overs >= control->bowlcrit"},
        TextCase{"MVP", false, true, 32, 0, 6, "compinns >= 1 .AND. overs >= control->bowlcrit"},
        TextCase{"MVP", false, true, 31, 5, 0,
                 "compinns >= control->batcrit .AND. matchesbld >= 1"},
        TextCase{"MVP", true, true, 31, 5, 6,
                 "compinns < control->batcrit .OR. overs < control->bowlcrit"},
        TextCase{"MVP", true, true, 31, 0, 6, ".F. .OR. overs < control->bowlcrit"},
        TextCase{"MVP", false, false, 32, 5, 6, "compinns >= 1 .AND. matchesbld >= 1"},
        TextCase{"MVP", false, true, 20, 5, 6, "played >= control->playedcrit"},
        TextCase{"MVP", true, true, 28, 5, 6, "played < control->playedcrit"},
        TextCase{"MVP", false, false, 21, 5, 6, "played > 0"},
        TextCase{"APPEAR", false, true, 7, 5, 6, "played >= control->playedcrit .AND. code > 0"},
        TextCase{"APPEAR", false, false, 7, 5, 6, "played > 0 .AND. code > 0"},
        TextCase{"CATCH", true, true, 6, 5, 6,
                 "played < control->playedcrit .AND. catches + stumpings + fldrunouts > 0"},
        TextCase{"RUNS", false, true, 1, 5, 6, "none"}));

// Three matches over two seasons that span the year end (break 1 July):
// Adams and Baker in 2023/2024, Clarke in 2024/2025.
class SeasonFilter : public AnalysisTest {
 protected:
  void SetUp() override {
    data.startClub(3);
    // With the break on 1 July, August 2023 and May 2024 fall in one season and August 2024 in the
    // next.
    StatsData::setSeasonBreak(7, 1);
    data.storeMatch(Date::fromYmd(2023, 8, 5), {1, 2});
    data.storeMatch(Date::fromYmd(2024, 5, 4), {1});
    data.storeMatch(Date::fromYmd(2024, 8, 3), {3});
    // The extraction has to succeed before a season can be chosen, since it fills TEAMRECS,
    // TEAMRES and AVE.
    ASSERT_TRUE(extract("ST").success);
    // The three thresholds differ (5, 6 and 3), so the wording tests can tell which one a text was
    // built from.
    EntryData::setControl("BATCRIT", Value::number(5, 3));
    EntryData::setControl("BATCRITBY", Value::text("I"));
    EntryData::setControl("BOWLCRIT", Value::number(6, 3));
    EntryData::setControl("BOWLCRITBY", Value::text("O"));
    EntryData::setControl("PLAYEDCRIT", Value::number(3, 3));
  }

  // Leaves TEAMRECS standing on the row of the season, which is how the filters learn the choice;
  // the early return matters because moving on would change the season.
  static void chooseSeason(std::string_view season) {
    dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
    for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
      if (kit::trimmed(teamRecs.get("SEASON").asText()) == season) return;
    }
    ADD_FAILURE() << "no season " << season;
  }

  // Walks only the rows the filter lets through, in the current order, and leaves the area at its
  // end.
  static std::string codesShown(dbf::WorkArea& area) {
    std::string codes;
    for (area.goTop(); !area.eof(); area.skip()) {
      codes += (codes.empty() ? "" : ",") + shownValue(area.get("CODE"));
    }
    return codes;
  }
};

TEST_F(SeasonFilter, TheChosenSeasonShowsItsOwnPlayers) {
  dbf::WorkArea& ave = StatsData::table("AVE");
  chooseSeason("2023/2024");
  EXPECT_EQ(analysis::setAveFilter("BAT"), 2);
  // AVE keeps only the first eight characters of the label, so the comparison is cut to
  // "2023/202"; the following season becomes "2024/202" and stays distinct.
  EXPECT_EQ(ave.filterText(), "(played >= 1) .AND. LEFT( postcode, 8 ) == '2023/202'");
  EXPECT_EQ(codesShown(ave), "1,2");
  EXPECT_EQ(workspace().selected(), &ave);

  chooseSeason("2024/2025");
  EXPECT_EQ(analysis::setAveFilter("BAT"), 1);
  EXPECT_EQ(codesShown(ave), "3");

  chooseSeason("ALL SEASONS");
  // Each player appeared in one season only, so lifting the season limit gives three rows, and the
  // filter is left without its season part.
  EXPECT_EQ(analysis::setAveFilter("BAT"), 3);
  EXPECT_EQ(ave.filterText(), "played >= 1");
}

TEST_F(SeasonFilter, TheMatchTableTakesTheSeasonToo) {
  dbf::WorkArea& teamRes = StatsData::table("TEAMRES");
  chooseSeason("2023/2024");
  EXPECT_EQ(analysis::setAveFilter("RESULTS"), 2);
  // The match table is compared with the full nine-character label, unlike the shortened one in
  // AVE. Two of the three stored matches belong to this season.
  EXPECT_EQ(teamRes.filterText(), "season = '2023/2024'");
  EXPECT_EQ(workspace().selected(), &teamRes);
  chooseSeason("ALL SEASONS");
  EXPECT_EQ(analysis::setAveFilter("RESULTS"), 3);
  EXPECT_EQ(teamRes.filterText(), "");
}

TEST_F(SeasonFilter, QualificationWordsNameTheSeason) {
  chooseSeason("2023/2024");
  EXPECT_EQ(analysis::qualFilter("BAT", true), "5 Completed Innings for 2023/2024 Season");
  EXPECT_EQ(analysis::qualFilter("BAT", false), "All Batters for 2023/2024 Season");
  EXPECT_EQ(analysis::qualFilter("APPEAR", true), "3 Appearances Made for 2023/2024 Season");
  EXPECT_EQ(analysis::qualFilter("WKEEPER", false), "All Keepers for 2023/2024 Season");
  chooseSeason("ALL SEASONS");
  EXPECT_EQ(analysis::qualFilter("BOWL", true), "6 Overs Bowled for ALL SEASONS");

  // For MVP the words depend on the order AVE stands in: 31 names both thresholds, 20 the matches
  // played and 24 the overs. The season is taken from TEAMRECS, still on ALL SEASONS.
  dbf::WorkArea& ave = StatsData::table("AVE");
  ave.setOrder(31);
  EXPECT_EQ(analysis::qualFilter("MVP", true),
            "5 Completed Innings and 6 Overs Bowled for ALL SEASONS");
  ave.setOrder(20);
  analysis::setAveFilter("MVP", false, true);
  EXPECT_EQ(analysis::qualFilter("MVP", true), "3 Matches Played for ALL SEASONS");
  ave.setOrder(24);
  analysis::setAveFilter("MVP", false, true);
  EXPECT_EQ(analysis::qualFilter("MVP", true), "6 Overs Bowled for ALL SEASONS");
}

TEST_F(SeasonFilter, AnUnknownKindIsAFaultyCall) {
  dbf::WorkArea& ave = StatsData::table("AVE");
  // The keys are queued first because the message box waits for one inside the run.
  screen.press({kPeekKey, key::Enter});
  int count = 0;
  ASSERT_TRUE(screen.run([&] { count = analysis::setAveFilter("RUNS"); }));
  EXPECT_TRUE(watch.showed("CODING ERROR?")) << watch.all();
  // Instead of a ranked filter the call falls back to one that lets every player with a code of
  // zero or more through, here all three.
  EXPECT_EQ(ave.filterText(), "code >= 0");
  EXPECT_EQ(count, 3);
}

// The pairs stand on both sides of each change of share, so the number skipped can drop as the
// list grows: 20 candidates skip 14, but 21 skip only 12. Fractions are cut off, as 31 at one half
// gives 15. The last two pairs both skip 48, so there the number no longer follows a share.
TEST(SuggestionCutOff, SkipsAShareOfTheCandidates) {
  for (const auto& [candidates, skipped] : std::vector<std::pair<int, int>>{{0, 0},
                                                                            {1, 0},
                                                                            {10, 7},
                                                                            {20, 14},
                                                                            {21, 12},
                                                                            {30, 18},
                                                                            {31, 15},
                                                                            {40, 20},
                                                                            {50, 25},
                                                                            {51, 22},
                                                                            {75, 33},
                                                                            {76, 30},
                                                                            {100, 40},
                                                                            {101, 48},
                                                                            {120, 48}}) {
    EXPECT_EQ(analysis::suggestionCutOff(candidates), skipped) << candidates;
  }
}

// AVE rows made directly: codes 1 to n with the figures given.
class Suggestion : public AnalysisTest {
 protected:
  void SetUp() override {
    data.startClub(1);
    // Creates an empty AVE with its orders, so the tests control every figure the suggestions are
    // ranked by.
    ASSERT_TRUE(stats::makeAveFile("T"));
  }
  static void addRow(int code, FieldValues figures) {
    dbf::WorkArea& ave = StatsData::table("AVE");
    ave.appendBlank();
    ave.set("CODE", Value::number(code, 4));
    // Adding 1000 gives the positive codes used here names of equal length, which sort in the same
    // order as the codes.
    ave.set("SURNAME", Value::text("Player" + std::to_string(1000 + code)));
    for (const auto& [field, value] : figures) ave.set(field, value);
    ave.commit();
  }
};

TEST_F(Suggestion, PlayedComesFromTheRowAtTheCutOff) {
  // 120 candidates played 120, 119 ... 1: the 49th row (played 72) decides.
  for (int code = 1; code <= 120; ++code) addRow(code, {{"PLAYED", Value::number(121 - code)}});
  // With 500 matches this row would head the list and shift the row that decides, so the result
  // also shows that negative codes are left out.
  addRow(-5, {{"PLAYED", Value::number(500)}});  // a reserved row is no candidate
  EXPECT_EQ(analysis::suggestInclusion("PLAY"), 71);
  // The suggestion has to leave AVE unfiltered, whatever it used for its own ranking.
  EXPECT_EQ(StatsData::table("AVE").filterText(), "");
}

TEST_F(Suggestion, FortyCandidatesSkipTwenty) {
  for (int code = 1; code <= 40; ++code) {
    // Every figure falls as the code rises, so the 21st row is code 21 in each ranking: 41 - 21 =
    // 20 for the counts, 205 runs and 20.4 overs.
    addRow(code, {{"PLAYED", Value::number(41 - code)},
                  {"INNINGS", Value::number(41 - code)},
                  {"COMPINNS", Value::number(41 - code)},
                  {"BATRUNS", Value::number((41 - code) * 10 + 5)},
                  {"MATCHESBLD", Value::number(41 - code)},
                  {"OVERS", Value::number(41 - code + 0.4)},
                  {"BOWLWKTS", Value::number(41 - code)}});
  }
  // An order other than the ranking's own, set so that the last check can show that it is put
  // back.
  StatsData::table("AVE").setOrder(8);
  // The 21st row has the figures 20 (runs 205).
  EXPECT_EQ(analysis::suggestInclusion("PLAY"), 19);
  // Innings and wickets suggest one more than the deciding row's 20, matches played one less; the
  // 20.4 overs lead to 22.
  EXPECT_EQ(analysis::suggestInclusion("BAT"), 21);
  EXPECT_EQ(analysis::suggestInclusion("BOWL"), 22);
  // From here the criteria count runs and wickets, so the same two calls must rank by BATRUNS and
  // BOWLWKTS instead.
  EntryData::setControl("BATCRITBY", Value::text("R"));
  EntryData::setControl("BOWLCRITBY", Value::text("W"));
  EXPECT_EQ(analysis::suggestInclusion("BAT"), 210);  // 205 to the nearest ten, half up
  EXPECT_EQ(analysis::suggestInclusion("BOWL"), 21);
  EXPECT_EQ(StatsData::table("AVE").order(), 8);
}

TEST_F(Suggestion, KeepersTieTogether) {
  // Five keepers kept 5, 5, 3, 2, 1: the fourth (2) decides and the one
  // above kept more, so 3 keeps exactly the three above.
  int code = 0;
  // The figures are entered out of order, so a right answer needs the ranking and not the order of
  // entry.
  for (int kept : {5, 2, 5, 1, 3}) addRow(++code, {{"KEPTWKT", Value::number(kept)}});
  EXPECT_EQ(analysis::suggestInclusion("KEEP"), 3);
  // Four kept 4, 4, 4, 1: the third decides and ties with the one above.
  code = 10;
  StatsData::table("AVE").zap();
  // The deciding row and those above it all have 4; raising the suggestion to 5 would leave out
  // every keeper, so a tie keeps the figure itself.
  for (int kept : {4, 1, 4, 4}) addRow(++code, {{"KEPTWKT", Value::number(kept)}});
  EXPECT_EQ(analysis::suggestInclusion("KEEP"), 4);
  StatsData::table("AVE").zap();
  // An empty table has no deciding row, and both kinds then suggest the lowest useful threshold,
  // 1.
  EXPECT_EQ(analysis::suggestInclusion("KEEP"), 1);
  EXPECT_EQ(analysis::suggestInclusion("PLAY"), 1);
}

}  // namespace
}  // namespace tlr::test
