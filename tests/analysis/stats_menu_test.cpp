// The statistics menu of a team request: its items with one season or
// several, the season chooser beside it, the refusal of the age statistics
// while dates of birth are missing, the screens called by name with the
// request's parameter array, and the qualification thresholds edited and
// suggested from item 1.

#include "analysis/stats_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/criteria_box.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;

// Opens the statistics menu over a finished extraction and drives it with scripted keys, checking
// the items drawn, the screens called and the messages shown. A test stores players and matches,
// extracts a job into its parameters, queues its keys and then calls runMenu. The order matters:
// the menu works on the extracted tables, and the script must be complete before the screen runs.
// Screens that items call by name are caught by recorders, which keep the arguments and the
// parameter array of each call.
class StatsMenu : public AnalysisTest {
 protected:
  // The menu over a finished extraction of the job, on the request's screen
  // with its criteria box.
  void runMenu(std::string_view job, AnalysisParams& params) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(screen.run([&] {
      kit::resetScreen(titleText());
      analysis::showCriteria(job, params);
      analysis::displayAveOpt(params, job);
    })) << screen.dump();
    // Fails if the menu closed before using all its keys, for instance because an expected box
    // never opened.
    EXPECT_TRUE(screen.scriptFinished());
  }

  static std::string firstSnapshotWith(const testing::BoxWatcher& watcher, std::string_view text) {
    for (const std::string& image : watcher.snapshots) {
      if (image.find(text) != std::string::npos) return image;
    }
    return {};
  }
};

TEST_F(StatsMenu, OneSeasonHasEighteenItemsAndNoChooser) {
  data.startClub(2);
  // A single match gives a single season, so there is nothing to switch between: item 19 and the
  // <Tab> hint must both be missing.
  data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 2});
  AnalysisParams params = extract("T");
  ASSERT_TRUE(params.success);
  screen.press({kPeekKey, key::Esc});
  runMenu("T", params);
  ASSERT_EQ(watch.snapshots.size(), 1u);
  const std::string& menu = watch.snapshots[0];
  EXPECT_NE(menu.find("AVERAGES AND STATISTICS MAIN MENU"), std::string::npos) << menu;
  EXPECT_NE(menu.find("AVES & STATS MENU"), std::string::npos) << menu;
  EXPECT_NE(menu.find(" 1. Qualification Criteria"), std::string::npos) << menu;
  EXPECT_NE(menu.find("17. Records"), std::string::npos) << menu;
  EXPECT_NE(menu.find("18. Print All"), std::string::npos) << menu;
  EXPECT_EQ(menu.find("19."), std::string::npos) << menu;
  EXPECT_EQ(menu.find("SWITCH"), std::string::npos) << menu;
}

TEST_F(StatsMenu, SeveralSeasonsHaveNineteenItemsAndTheChooserMovesTheSeason) {
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2022, 5, 7), {1, 2});
  data.storeMatch(Date::fromYmd(2023, 5, 6), {1});
  AnalysisParams params = extract("ST");
  ASSERT_TRUE(params.success);
  dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
  // Starts the chooser on the first row, so Up has nowhere to go and sounds the tone, while one
  // Down reaches 2023.
  teamRecs.goTop();
  // Tab into the chooser, Up at the top (the end tone), Down a season, Tab
  // back to the menu.
  screen.press({kPeekKey, key::Tab, key::Up, key::Down, kPeekKey, key::Tab, key::Esc});
  runMenu("ST", params);
  ASSERT_EQ(watch.snapshots.size(), 2u);
  const std::string& menu = watch.snapshots[0];
  EXPECT_NE(menu.find("18. Seasonal Comparisons"), std::string::npos) << menu;
  EXPECT_NE(menu.find("19. Print All"), std::string::npos) << menu;
  EXPECT_NE(menu.find(" <Tab> = SWITCH "), std::string::npos) << menu;
  EXPECT_NE(menu.find("  SEASON"), std::string::npos) << menu;
  EXPECT_NE(menu.find("ALL SEASONS"), std::string::npos) << menu;
  EXPECT_EQ(screen.tones(), (std::vector<term::ToneRecord>{{125, 0}}));
  // The season chosen is the current record of TEAMRECS, which is why it can be read from the work
  // area after the menu has closed.
  EXPECT_EQ(kit::trimmed(teamRecs.get("SEASON").asText()), "2023");
}

TEST_F(StatsMenu, ItemsCallTheirScreensWithTheRequestsArray) {
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 2});
  AnalysisParams params = extract("T");
  // A mark set after the extraction. Finding it again in the recorded call shows that the screen
  // received this request's parameters.
  params.selection.opponents = "All";
  // The recorders must be in place before the menu runs, because the items look up their screens
  // by name when chosen.
  std::vector<RecordedCall>& fieldBrowse = record("FIELDBROWSE");
  std::vector<RecordedCall>& aveBrowse = record("AVEBROWSE");
  std::vector<RecordedCall>& results = record("RESULTSBROWSE");
  std::vector<RecordedCall>& print = record("PRINT");
  screen.press({key::Down, key::Enter});  // 2. Rankings (MVP)
  screen.press({key::Down, key::Enter});  // 3. Batting
  // The menu stays on the item last used, so the moves are counted from there: seven Downs lead
  // from 3 to 10.
  screen.press({key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
                key::Enter});                     // 10. Match Results
  screen.press({key::End, key::Up, key::Enter});  // 18. Print All
  screen.press({key::Esc});
  runMenu("T", params);
  ASSERT_EQ(fieldBrowse.size(), 1u);
  EXPECT_EQ(fieldBrowse[0].args.at(0).asText(), "MVP");
  EXPECT_EQ(fieldBrowse[0].params.selection.opponents, "All");
  ASSERT_EQ(aveBrowse.size(), 1u);
  EXPECT_EQ(aveBrowse[0].args.at(0).asText(), "BAT");
  ASSERT_EQ(results.size(), 1u);
  // Match results and age statistics both open RESULTSBROWSE; slot 10 tells it which report to
  // show.
  EXPECT_EQ(results[0].params.selection.slot(10).asText(), "RESULTS");
  ASSERT_EQ(print.size(), 1u);
  EXPECT_EQ(print[0].args.at(0).asText(), "ALL");
}

// Eleven players in one match, `missing` of them without a date of birth.
class AgeStats : public StatsMenu, public ::testing::WithParamInterface<int> {};

TEST_P(AgeStats, AreRefusedWhileMoreThanATenthLackADateOfBirth) {
  const int missing = GetParam();
  const std::vector<int> codes = AnalysisData::addPlayers(11);
  AnalysisData::addTeamType();
  AnalysisData::addOpponent("Little Snoring");
  for (int code : codes) {
    // Codes up to `missing` are left without a date. With 2 missing, players 1 and 2 have none and
    // players 3 to 11 are born on 3 to 11 January 1990.
    if (code > missing) StoreData::setPlayer(code, {{"DOB", day(1990, 1, code)}});
  }
  data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  AnalysisParams params = extract("T");
  // Confirms the counts behind the refusal first, so that a mistake in the set-up is not taken for
  // a fault in the menu.
  EXPECT_EQ(analysis::countBirthDates().players, 11);
  EXPECT_EQ(analysis::countBirthDates().missing, missing);
  std::vector<RecordedCall>& results = record("RESULTSBROWSE");
  // Ten Downs lead from item 1 to item 11.
  for (int i = 1; i < 11; ++i) screen.press(key::Down);
  screen.press({kPeekKey, key::Enter});
  // A refusal opens a box that needs its own Enter. When the report is allowed no box appears, and
  // an extra key would upset the rest of the script.
  if (missing > 1) screen.press({kPeekKey, key::Enter});
  screen.press(key::Esc);
  runMenu("T", params);
  const std::string& menu = watch.snapshots.at(0);
  const std::string message =
      "ERROR:  This report is not available!;;Currently more than 10% of Players (" +
      std::to_string(missing) + " of 11) are missing their \"Date of Birth\" entry.";
  // One of 11 is about 9.1%, and the report opens; two of 11 is about 18.2%, and it is refused.
  // The refusal also shows before the item is chosen, as ** in front of its name.
  if (missing > 1) {
    EXPECT_NE(menu.find("11. **Team/Player Age Stats"), std::string::npos) << menu;
    EXPECT_TRUE(watch.showed(message)) << watch.all();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(screen.tones().at(0), (term::ToneRecord{100, 4}));
  } else {
    EXPECT_NE(menu.find("11. Team/Player Age Stats"), std::string::npos) << menu;
    EXPECT_FALSE(watch.showed(message));
    // The report must be called exactly once, with AGES in the slot where the match results put
    // RESULTS.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].params.selection.slot(10).asText(), "AGES");
  }
}

// One and two are the neighbouring counts on either side of a tenth of eleven players.
INSTANTIATE_TEST_SUITE_P(OneOrTwoOfEleven, AgeStats, ::testing::Values(1, 2));

TEST_F(StatsMenu, WithNoDateOfBirthAtAllTheAgesAreRefusedSo) {
  data.startClub(2);
  // Neither player has a date of birth. That is also more than a tenth, but this case has its own
  // message instead of the percentage.
  data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 2});
  AnalysisParams params = extract("T");
  for (int i = 1; i < 11; ++i) screen.press(key::Down);
  // The peek follows the Enter here, so the snapshot catches the message box and not the menu.
  screen.press({key::Enter, kPeekKey, key::Enter, key::Esc});
  runMenu("T", params);
  EXPECT_TRUE(
      watch.showed("ERROR:  This report is not available!;;No \"Date of Birth\" details "
                   "found for any included players."))
      << watch.all();
}

}  // namespace
}  // namespace tlr::test
