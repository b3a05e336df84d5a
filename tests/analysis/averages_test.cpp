// The analysis entry over small clubs: the refusals before any criteria,
// the criteria entry's questions and what it builds from the answers (the
// record filter, the selection slots, the remembered period), the jobs run
// through the registry and the work tables erased on every way out.

#include "analysis/averages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/criteria_box.h"
#include "kit/screen_frame.h"
#include "kit/title.h"
#include "stats/ave_extract.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

class Averages : public AnalysisTest {
 protected:
  // The criteria of one search of a job on a fresh request screen.
  analysis::CriteriaOutcome criteria(std::string_view job, analysis::Request& request) {
    analysis::CriteriaOutcome outcome = analysis::CriteriaOutcome::Left;
    EXPECT_TRUE(screen.run([&] {
      kit::resetScreen(titleText());
      const kit::ScreenImage requestScreen = kit::screenSave();
      outcome = analysis::enterCriteria(*analysis::findJob(job), requestScreen, request);
    })) << screen.dump();
    return outcome;
  }

  // The text of a criteria box row's value.
  std::string boxValue(int row) const {
    const analysis::CriteriaBox& box = analysis::criteriaBox();
    std::string text = screen.text(row, box.valueCol, box.valueWidth());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST_F(Averages, WithoutAStoredMatchNothingIsAsked) {
  data.startClub(1);
  screen.press({kPeekKey, key::Enter});
  ASSERT_TRUE(screen.run([] { analysis::averages("T"); })) << screen.dump();
  EXPECT_TRUE(watch.showed("ERROR:  No recorded fixtures found!")) << watch.all();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(Averages, SeasonalJobsNeedTwoSeasons) {
  data.startClub(1);
  data.storeMatch(Date::fromYmd(2023, 5, 6));
  data.storeMatch(Date::fromYmd(2023, 8, 12));
  for (const char* job : {"SI", "ST", "PR"}) {
    watch.snapshots.clear();
    screen.press({kPeekKey, key::Enter});
    ASSERT_TRUE(screen.run([job] { analysis::averages(job); })) << job << screen.dump();
    EXPECT_TRUE(watch.showed("ERROR:  Not enough match data to enable seasonal comparison!"))
        << job << watch.all();
  }
  // A season that spans the year end needs two years more.
  data.storeMatch(Date::fromYmd(2024, 5, 4));
  StatsData::setSeasonBreak(9, 1);
  watch.snapshots.clear();
  screen.press({kPeekKey, key::Enter});
  ASSERT_TRUE(screen.run([] { analysis::averages("SI"); })) << screen.dump();
  EXPECT_TRUE(watch.showed("ERROR:  Not enough match data to enable seasonal comparison!"));
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(Averages, CumulativePlayersOverEverythingIsRefusedWithoutAnExtraction) {
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2022, 5, 7), {1, 2});
  data.storeMatch(Date::fromYmd(2023, 6, 3), {1});
  // The period as offered (oldest to newest), all opponents, both venues.
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter, kPeekKey, key::Enter});
  ASSERT_TRUE(screen.run([] { analysis::averages("CI"); })) << screen.dump();
  EXPECT_TRUE(
      watch.showed("Search not Necessary:;;Individual Cumulative details requested can be "
                   "viewed from the \"Players\" section of \"Data Files\"."))
      << watch.all();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_FALSE(data.has("ave.dbf"));
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(Averages, EscInThePeriodEndsTheRequestWithoutTheRepeatQuestion) {
  data.startClub(1);
  data.storeMatch(Date::fromYmd(2023, 5, 6));
  for (const char* job : {"CI", "T", "CAPTAIN", "SI", "PR", "PS", "FORM"}) {
    data.storeMatch(Date::fromYmd(2021, 5, 8));
    screen.press(key::Esc);
    // A question after the Esc would wait for a key the script lacks.
    ASSERT_TRUE(screen.run([job] { analysis::averages(job); })) << job << screen.dump();
    EXPECT_TRUE(screen.scriptFinished()) << job;
    EXPECT_FALSE(workTablesLeft()) << job;
  }
}

TEST_F(Averages, WithOneTeamTypeItIsNotAskedAbout) {
  data.startClub(1);
  data.storeMatch(Date::fromYmd(2022, 5, 7));
  data.storeMatch(Date::fromYmd(2023, 6, 3));
  // Dates as offered, all opponents, then at once the venue.
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter});
  analysis::Request request;
  ASSERT_EQ(criteria("T", request), analysis::CriteriaOutcome::Chosen);
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(request.params.selection.teamTypes,
            (std::vector<std::string>{"All (only one exists)"}));
  const analysis::CriteriaBox& box = analysis::criteriaBox();
  EXPECT_EQ(screen.text(box.teamTypesRow, box.left + 2, 14), "    Team-Type:");
  EXPECT_EQ(boxValue(box.teamTypesRow), "All (only one exists)");
  EXPECT_EQ(boxValue(box.fromRow), "Oldest Match (07/05/2022)");
  EXPECT_EQ(boxValue(box.toRow), "Latest Match (03/06/2023)");
  EXPECT_EQ(boxValue(box.venueRow), "Both");
  EXPECT_EQ(request.filter, "(.T.)");
  EXPECT_TRUE(request.wholeHistory);
}

// A full date waits for Enter: the Enter after the start moves to the end
// of the period, which takes the date typed there, and the questions after
// the period are answered by the keys meant for them.
TEST_F(Averages, TheStartOfThePeriodTakesEnterAndTheEndIsTypedInItsOwnField) {
  data.startClub(1);
  data.storeMatch(Date::fromYmd(2022, 5, 7));
  data.storeMatch(Date::fromYmd(2023, 6, 3));
  screen.type("01062022").press(key::Enter);
  screen.type("30042023").press(key::Enter);
  screen.press({key::Enter, key::Enter});  // all opponents, both venues
  analysis::Request request;
  ASSERT_EQ(criteria("T", request), analysis::CriteriaOutcome::Chosen);
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(request.start, Date::fromYmd(2022, 6, 1));
  EXPECT_EQ(request.end, Date::fromYmd(2023, 4, 30));
  EXPECT_EQ(request.params.selection.opponents, "All");
  EXPECT_EQ(request.params.selection.venue, "Both");
}

TEST_F(Averages, WithASeasonBreakTheOldestMatchsSeasonCanBeChosen) {
  data.startClub(1);
  StatsData::setSeasonBreak(9, 1);
  data.storeMatch(Date::fromYmd(2010, 1, 15));
  data.storeMatch(Date::fromYmd(2011, 5, 7));
  data.storeMatch(Date::fromYmd(2012, 5, 5));
  // 15/01/2010 belongs to the season 2009/2010.
  screen.type("2009").press(key::Enter).type("2012").press(key::Enter);
  screen.press({key::Enter, key::Enter});  // all opponents, both venues
  analysis::Request request;
  ASSERT_EQ(criteria("SI", request), analysis::CriteriaOutcome::Chosen);
  EXPECT_EQ(request.start, Date::fromYmd(2009, 9, 1));
  EXPECT_EQ(request.end, Date::fromYmd(2013, 8, 31));
  EXPECT_EQ(request.params.selection.periodFrom, "Oldest Match (15/01/2010)");
  EXPECT_EQ(request.params.selection.periodTo, "Latest Match (05/05/2012)");
  EXPECT_EQ(request.filter, "clubplayer");

  screen.waitTicks(100000);  // the extraction looks for Esc after each row
  ASSERT_TRUE(screen.run([&] {
    stats::aveExtract("SI", request.filter, request.params, request.wholeHistory, request.start,
                      request.end);
  }));
  EXPECT_TRUE(request.params.success);
  EXPECT_EQ(StatsData::aveRows({"CODE", "POSTCODE", "PLAYED"}),
            "-5||\n-6||\n1|2009/201|1\n1|2010/201|1\n1|2011/201|1\n");
}

// The criteria of a team search: the period as typed, all opponents, both
// venues; the extraction looks for Esc after each row.
void teamSearch(HeadlessConsole& screen) {
  screen.type("01052022").press(key::Enter);  // kept within the stored matches
  screen.type("30112023").press(key::Enter);
  screen.press({key::Enter, key::Enter});
  screen.waitTicks(100000);
}

// Item 1 of the statistics menu again: F8 suggests, the suggestion is
// accepted; then the menu is left and no other search made.
void suggestAndLeave(HeadlessConsole& screen) {
  screen.press({key::Enter, key::F8, kPeekKey, key::Enter});
  screen.press({key::Esc, key::Right, key::Enter});
}

TEST_F(Averages, AViewOnlySearchWritesNothingToTheControlRecord) {
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2022, 5, 7), {1, 2});
  data.storeMatch(Date::fromYmd(2023, 6, 3), {1});
  EntryData::setControl("VIEWONLY", Value::logical(true));
  const std::string before = data.controlBytes();
  teamSearch(screen);
  screen.press({key::Enter, key::Enter});  // item 1, Enter: shown, nothing read
  suggestAndLeave(screen);
  ASSERT_TRUE(screen.run([] { analysis::averages("T"); })) << screen.dump();
  EXPECT_TRUE(watch.showed("Review suggested Qualification Criteria.")) << watch.all();
  EXPECT_EQ(data.controlBytes(), before);
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(Averages, AFullSearchRemembersItsPeriodAndTakesTheSuggestedThresholds) {
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2022, 5, 7), {1, 2});
  data.storeMatch(Date::fromYmd(2023, 6, 3), {1});
  teamSearch(screen);
  // Item 1, Enter: the four thresholds as they stand, bowling lowered to 0
  // (nobody bowled).
  screen.press({key::Enter, key::Enter});
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter}).type("0");
  screen.press({key::Enter, key::Enter});
  suggestAndLeave(screen);
  ASSERT_TRUE(screen.run([] { analysis::averages("T"); })) << screen.dump();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(watch.showed("Review suggested Qualification Criteria.")) << watch.all();
  // The box under the question shows the suggestion.
  EXPECT_NE(watch.snapshots.back().find("Bowling Qual: 2 Overs Bowled = 0 of 0"), std::string::npos)
      << watch.snapshots.back();
  dbf::WorkArea& control = StatsData::table("CONTROL");
  EXPECT_EQ(control.get("STARTCRIT").asDate(), Date::fromYmd(2022, 5, 7));
  EXPECT_EQ(control.get("ENDCRIT").asDate(), Date::fromYmd(2023, 6, 3));
  // Two players: the second of each ranking decides.
  EXPECT_EQ(control.get("PLAYEDCRIT").asNumber(), 1);
  EXPECT_EQ(control.get("BATCRIT").asNumber(), 2);
  EXPECT_EQ(control.get("BOWLCRIT").asNumber(), 2);
  EXPECT_EQ(control.get("KEEPERCRIT").asNumber(), 1);
  EXPECT_FALSE(workTablesLeft());
}

// A club of five team types ("Team 1" ... "Team 5") and seven opponents, the
// seventh met before and after the period of the filter table.
class AveragesFilter : public Averages {
 protected:
  void SetUp() override {
    AnalysisData::addTeamTypes(5);
    AnalysisData::addOpponents(7);
    AnalysisData::addPlayers(2);
    data.storeMatch(Date::fromYmd(2022, 6, 4), {1, 2}, 2, 7);
    data.storeMatch(Date::fromYmd(2023, 6, 3), {1}, 5, 3);
    data.storeMatch(Date::fromYmd(2024, 7, 6), {2}, 2, 7, "A");
  }
};

TEST_F(AveragesFilter, TeamPeriodOneOpponentTwoTeamTypesAtHome) {
  screen.type("01052023").press(key::Enter).type("30092023").press(key::Enter);
  screen.press({key::Right, key::Enter});  // "Select One Opponent"
  for (int i = 0; i < 6; ++i) screen.press(key::Down);
  screen.press(key::Enter);                                     // "Opponent 7"
  screen.press({key::Right, key::Enter});                       // "Select Team-Type(s)"
  screen.press({key::Down, key::Enter});                        // "Team 2"
  screen.press({key::Down, key::Down, key::Down, key::Enter});  // "Team 5"
  screen.press({key::Esc, key::Enter});                         // "Yes", all chosen
  screen.press({key::Right, key::Enter});                       // "Home"
  analysis::Request request;
  ASSERT_EQ(criteria("T", request), analysis::CriteriaOutcome::Chosen);
  EXPECT_TRUE(screen.scriptFinished());

  EXPECT_EQ(request.filter,
            "(.T.) .AND. matchdate >= CTOD('01/05/2023') .AND. matchdate <= CTOD('30/09/2023') "
            ".AND. fixtures->opps = 7 .AND. (teamtype = 2 .OR. teamtype = 5) .AND. "
            "fixtures->hora == 'H'");
  const SelectionTexts& slots = request.params.selection;
  EXPECT_EQ(slots.player, "All Players");
  EXPECT_EQ(slots.periodFrom, "01/05/2023" + std::string(16, ' '));
  EXPECT_EQ(slots.periodTo, "30/09/2023" + std::string(16, ' '));
  EXPECT_EQ(slots.opponents, "Opponent 7");
  EXPECT_EQ(slots.teamTypes, (std::vector<std::string>{"Team 2 &", "Team 5"}));
  EXPECT_EQ(slots.venue, "Home");
  EXPECT_FALSE(request.wholeHistory);
  EXPECT_EQ(request.start, Date::fromYmd(2023, 5, 1));
  EXPECT_EQ(request.end, Date::fromYmd(2023, 9, 30));

  // The box grew a row for the second team type.
  const analysis::CriteriaBox& box = analysis::criteriaBox();
  EXPECT_EQ(screen.text(box.teamTypesRow, box.left + 2, 14), "   Team-Types:");
  EXPECT_EQ(boxValue(box.teamTypesRow), "Team 2 &");
  EXPECT_EQ(boxValue(box.teamTypesRow + 1), "Team 5");
  EXPECT_EQ(screen.text(box.venueRow, box.left + 2, 14), " Home or Away:");
  EXPECT_EQ(box.venueRow, box.teamTypesRow + 2);
  EXPECT_EQ(boxValue(box.venueRow), "Home");
  EXPECT_EQ(boxValue(box.opponentsRow), "Opponent 7");

  // The period is the next request's default.
  EXPECT_EQ(StatsData::table("CONTROL").get("STARTCRIT").asDate(), Date::fromYmd(2023, 5, 1));
  EXPECT_EQ(StatsData::table("CONTROL").get("ENDCRIT").asDate(), Date::fromYmd(2023, 9, 30));
}

TEST_F(AveragesFilter, AnOpponentMetOnlyWithinThePeriodBoundsIt) {
  // Opponent 3 was met once, on 03/06/2023: the whole history narrows to it.
  screen.press({key::Enter, key::Enter});  // oldest to newest
  screen.press({key::Right, key::Enter, key::Down, key::Down, key::Enter});
  screen.press({key::Enter});  // all team types
  screen.press({key::Enter});  // both venues
  analysis::Request request;
  ASSERT_EQ(criteria("T", request), analysis::CriteriaOutcome::Chosen);
  const SelectionTexts& slots = request.params.selection;
  EXPECT_EQ(slots.periodFrom, "First Played (03/06/2023)");
  EXPECT_EQ(slots.periodTo, "Last Played  (03/06/2023)");
  EXPECT_EQ(request.start, Date::fromYmd(2023, 6, 3));
  EXPECT_EQ(request.end, Date::fromYmd(2023, 6, 3));
  // The filter holds the dates the box shows, not the whole history.
  EXPECT_EQ(request.filter,
            "(.T.) .AND. matchdate >= CTOD('03/06/2023') .AND. matchdate <= CTOD('03/06/2023') "
            ".AND. fixtures->opps = 3");
  EXPECT_FALSE(request.wholeHistory);
  EXPECT_EQ(slots.teamTypes, (std::vector<std::string>{"All"}));
}

TEST_F(AveragesFilter, ATypedPeriodMovedToTheOpponentsMatchesFiltersOnTheMovedDates) {
  screen.type("01052023").press(key::Enter).type("30092023").press(key::Enter);
  screen.press({key::Right, key::Enter, key::Down, key::Down, key::Enter});  // "Opponent 3"
  screen.press({key::Enter});                                                // all team types
  screen.press({key::Enter});                                                // both venues
  analysis::Request request;
  ASSERT_EQ(criteria("T", request), analysis::CriteriaOutcome::Chosen);
  const SelectionTexts& slots = request.params.selection;
  EXPECT_EQ(slots.periodFrom, "First Played (03/06/2023)");
  EXPECT_EQ(slots.periodTo, "Last Played  (03/06/2023)");
  EXPECT_EQ(request.filter,
            "(.T.) .AND. matchdate >= CTOD('03/06/2023') .AND. matchdate <= CTOD('03/06/2023') "
            ".AND. fixtures->opps = 3");
}

TEST_F(AveragesFilter, AppearancesOverAWholeCareerHaveNoDatePart) {
  std::vector<RecordedCall>& extraction = record("APPEAREXTRACT");
  std::vector<RecordedCall>& matches = record("SelectFixture");
  // Player 2, Brian Baker, second in name order: his debut and last game
  // bound the period as offered.
  screen.press({key::Down, key::Enter});
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  screen.press({kPeekKey, key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("A"); })) << screen.dump();
  ASSERT_EQ(extraction.size(), 1u);
  const RecordedCall& call = extraction[0];
  EXPECT_EQ(call.args.at(0).asText(), "clubplayer .AND. code = 2");
  EXPECT_EQ(call.args.at(1).asDate(), Date::fromYmd(2022, 6, 4));
  EXPECT_EQ(call.args.at(2).asDate(), Date::fromYmd(2024, 7, 6));
  EXPECT_FALSE(call.args.at(3).asLogical());
  EXPECT_EQ(call.args.at(4).asText(), "A");
  const SelectionTexts& slots = call.params.selection;
  EXPECT_EQ(slots.player, "Brian Baker");
  EXPECT_EQ(slots.periodFrom, "Debut Game   (04/06/2022)");
  EXPECT_EQ(slots.periodTo, "Last Game    (06/07/2024)");
  // The result is the matches list of the selection.
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].args.at(0).asText(), "SELECT");
  EXPECT_TRUE(watch.showed("Enter another search criteria?"));
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(AveragesFilter, RetentionAddsTheRealPlayersOnceAndRunsFromItsBaseline) {
  std::vector<RecordedCall>& extraction = record("PLAYERRETENTION");
  std::vector<RecordedCall>& noSecondSearch = record("PLAYERFORM");
  screen.type("2023").press(key::Enter);
  // The recorded extraction made no retention table: there is no list.
  screen.press({key::Right, key::Enter});
  ASSERT_TRUE(screen.run([] { analysis::averages("PR"); })) << screen.dump();
  ASSERT_EQ(extraction.size(), 1u);
  const RecordedCall& call = extraction[0];
  EXPECT_EQ(call.args.at(0).asText(), "PR");
  const std::string filter = call.args.at(1).asText();
  // The baseline season 2022 begins before the oldest match: no lower bound.
  EXPECT_EQ(filter, "clubplayer .AND. code > 0");
  EXPECT_EQ(call.args.at(3).asDate(), Date::fromYmd(2022, 1, 1));
  EXPECT_EQ(call.args.at(4).asDate(), Date::fromYmd(2024, 12, 31));
  EXPECT_TRUE(noSecondSearch.empty());
}

TEST_F(AveragesFilter, AFailedExtractionIsToldAndAnotherSearchOffered) {
  record("CAPTAIN", false);
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  screen.press({kPeekKey, key::Enter});  // the failure
  screen.press({key::Enter});            // another search: "Yes"
  screen.press({key::Esc});              // leaves at the period
  ASSERT_TRUE(screen.run([] { analysis::averages("CAPTAIN"); })) << screen.dump();
  EXPECT_TRUE(watch.showed("ERROR:  Criteria search failed!")) << watch.all();
  EXPECT_TRUE(screen.scriptFinished());
}

TEST_F(AveragesFilter, FiveSeasonsEndingInTheirFirstYearAreAskedAgain) {
  // The newest match is of 2024: retention from 2024 cannot reach further.
  screen.type("2024").press({key::Enter, kPeekKey, key::Enter});
  screen.press(key::Esc);  // the criteria again; Esc leaves
  ASSERT_TRUE(screen.run([] { analysis::averages("PR"); })) << screen.dump();
  EXPECT_TRUE(watch.showed("ERROR:  You need to select an earlier start year!")) << watch.all();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(AveragesFilter, SelectionAlwaysChoosesItsTeamTypesAndAsksNothingElse) {
  std::vector<RecordedCall>& extraction = record("PLAYERSELECTION");
  screen.type("2023").press(key::Enter);
  screen.press({key::Down, key::Enter, key::Esc, key::Enter});  // "Team 2", "Yes"
  // The recorded extraction made no selection table: there is no list.
  screen.press({key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("PS"); })) << screen.dump();
  ASSERT_EQ(extraction.size(), 1u);
  EXPECT_EQ(extraction[0].args.at(1).asText(),
            "clubplayer .AND. matchdate >= CTOD('01/01/2023') .AND. matchdate <= "
            "CTOD('31/12/2023') .AND. (teamtype = 2) .AND. code > 0");
  EXPECT_EQ(extraction[0].params.selection.teamTypes, (std::vector<std::string>{"Team 2"}));
  EXPECT_EQ(extraction[0].params.selection.venue, "Both");
}

TEST_F(AveragesFilter, FormTakesTheTwentyEightDaysUpToItsDate) {
  std::vector<RecordedCall>& extraction = record("PLAYERFORM");
  screen.type("15072023").press(key::Enter);
  // The recorded extraction made no form table: there is no list.
  screen.press({key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("FORM"); })) << screen.dump();
  ASSERT_EQ(extraction.size(), 1u);
  const RecordedCall& call = extraction[0];
  EXPECT_EQ(call.args.at(1).asText(),
            "clubplayer .AND. matchdate >= CTOD('17/06/2023') .AND. matchdate <= "
            "CTOD('15/07/2023') .AND. code > 0");
  EXPECT_EQ(call.args.at(3).asDate(), Date::fromYmd(2023, 6, 17));
  EXPECT_EQ(call.args.at(4).asDate(), Date::fromYmd(2023, 7, 15));
  EXPECT_EQ(call.params.selection.periodTo, "15/07/2023" + std::string(16, ' '));
  EXPECT_EQ(call.params.selection.opponents, "All");
  EXPECT_EQ(call.params.selection.teamTypes, (std::vector<std::string>{"All"}));
  // The form remembers no period.
  EXPECT_TRUE(StatsData::table("CONTROL").get("STARTCRIT").asDate().isEmpty());
}

TEST_F(AveragesFilter, AllRecordsRunsOnceWithoutAQuestion) {
  screen.waitTicks(100000);  // the extraction looks for Esc after each row
  screen.press({kPeekKey, key::Esc});
  ASSERT_TRUE(screen.run([] { analysis::averages("E"); })) << screen.dump();
  EXPECT_TRUE(screen.scriptFinished());
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_NE(watch.snapshots[0].find("AVERAGES AND STATISTICS MAIN MENU"), std::string::npos);
  EXPECT_FALSE(watch.showed("Enter another search criteria?"));
  EXPECT_FALSE(workTablesLeft());
}

}  // namespace
}  // namespace tlr::test
