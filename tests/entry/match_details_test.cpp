// The match details form driven headless over a register of two team types
// and three opponents for the club "Anytown CC": what a pass asks in each
// mode, the checks on date, start time and duplicates, the toss texts, the
// duration text, the corrections through "EDIT OPTIONS", and the penalty-runs
// rows kept in step with the date.

#include "entry/match_details.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kit/date_text.h"
#include "kit/startup.h"
#include "platform/term/cp437.h"
#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

const Date kStoredDay = Date::fromYmd(2021, 6, 12);

// Places in the "EDIT OPTIONS" list.
enum EditOption : int {
  kTeamTypeOption = 1,
  kDurationOption = 3,
  kMatchDateOption = 4,
  kOpponentsOption = 6,
  kHomeOrAwayOption = 7,
  kTossResultOption = 8,
  kTossDecisionOption = 9,
  kVenueOption = 10,
  kWeatherOption = 11,
};

class MatchDetails : public test::EntryTest {
 protected:
  void SetUp() override {
    saturday = data.addTeamType({.name = "Saturday League"});
    threeDay = data.addTeamType({.name = "Three Day Friendly", .period = 'D', .duration = 3});
    barchester = data.addOpponent("Barchester CC");
    data.addOpponent("Casterbridge CC");
    data.addOpponent("Dunmore CC");
    data.createWorkTables(inningsPerSide());
  }
  virtual int inningsPerSide() const { return 1; }

  std::string run(std::string_view mode, int innings = 1) {
    std::string result = "(not run)";
    EXPECT_TRUE(screen.run([&] { result = matchData(mode, innings); }));
    return result;
  }

  // A date as typed in the current style: its digits, the separators come
  // with the field.
  static std::string typed(Date date) {
    std::string digits;
    for (char c : xbase::dtoc(date)) {
      if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
  }

  // The keys of a new match up to the confirmation: the first team type by
  // name with its duration, no match type, the date, 13.30, the first
  // opponent by name, home, the club won the toss and batted, the venue
  // "The Park" and nothing else. The screen is kept at the confirmation.
  void typeNewMatch(Date date) {
    typeNewMatchUpToVenue(date);
    screen.type("The Park").press(key::Enter);
    for (int field = 0; field < 6; ++field) screen.press(key::Enter);
    screen.press(kPeekKey);
  }
  // The same up to the venue field, which is then waiting.
  void typeNewMatchUpToVenue(Date date) {
    screen.press(key::Enter);                // team-type picker: "Saturday League"
    screen.press({key::Enter, key::Enter});  // match type empty, 40 overs kept
    screen.type(typed(date)).press(key::Enter);
    screen.type("13.30").press(key::Enter);
    screen.press(key::Enter);  // opponents picker: "Barchester CC"
    screen.press({'H', 'Y', 'Y'});
  }

  // "No" at the confirmation and the detail at that place of "EDIT OPTIONS"
  // (from its top: the list starts on the detail chosen last).
  void correct(int option) {
    screen.press({'N', key::Home});
    for (int i = 1; i < option; ++i) screen.press(key::Down);
    screen.press(key::Enter);
  }

  // Live rows of a sheet in card order, and their names.
  static std::vector<std::string> names(std::string_view alias) {
    return test::EntryData::column(alias, kOrderCard, "NAME");
  }
  // Cells of a row of a screen copy (by default the last one taken).
  std::string shot(int row, int col, int length, int copy = -1) const {
    const std::string& image =
        watch.snapshots.at(copy < 0 ? watch.snapshots.size() - 1 : static_cast<std::size_t>(copy));
    std::size_t start = 0;
    for (int r = 0; r < row; ++r) start = image.find('\n', start) + 1;
    const std::string cells =
        term::utf8ToCp437(image.substr(start, image.find('\n', start) - start));
    return term::cp437ToUtf8(
        cells.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(length)));
  }
  // Whether the last screen copy shows `text` from (row, col).
  ::testing::AssertionResult shows(int row, int col, std::string_view text) const {
    const std::string there = shot(row, col, static_cast<int>(term::utf8ToCp437(text).size()));
    if (there == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << row << " col " << col << " shows \"" << there << "\"\n"
           << watch.snapshots.back();
  }

  int saturday = 0;
  int threeDay = 0;
  int barchester = 0;
};

TEST_F(MatchDetails, ANewMatchTypedThroughGivesTheTossLineAndFillsTheMatchTable) {
  typeNewMatch(kStoredDay);
  screen.press('Y');
  EXPECT_EQ(run("NEW"), "MATCH RESULT:;Anytown CC won the toss and Elected to Bat;");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(data.readTable("match.dbf", {"TOSSWON", "BATFIRST", "HORA", "WEATHERCON", "OPPSNAME",
                                         "OPPS", "TEAMTYPE", "DURATION", "PERIOD", "MATCHDATE",
                                         "STARTTIME", "VENUE", "MATCHTYPE", "SCORER2"}),
            "1|T|H|<not recorded>|Barchester CC|1|1|40|O|20210612|13.3|The Park|<not "
            "recorded>|<not recorded>\n");
  // The box of 16 x 67 centred, labels at its column 2, values at 22.
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_TRUE(shows(7, 7, "╒══"));
  EXPECT_TRUE(shows(7, 71, "══╕"));
  EXPECT_TRUE(shows(8, 7, "│          Team-Type: Saturday League"));
  EXPECT_TRUE(shows(10, 9, "    Match Duration: 40 Overs"));
  EXPECT_TRUE(shows(11, 9, "        Match Date: Saturday, 12th June 2021"));
  EXPECT_TRUE(shows(12, 9, "        Start Time: 13.30"));
  EXPECT_TRUE(shows(15, 9, "       Toss Result: Won by Anytown CC"));
  EXPECT_TRUE(shows(16, 9, "     Toss Decision: Elected to Bat"));
  EXPECT_TRUE(shows(20, 9, "        Umpires: 1) <not recorded>       2) <not recorded>"));
  EXPECT_TRUE(shows(22, 7, "╘"));
  EXPECT_TRUE(watch.showed("Are all the above details correct?"));
}

// Esc in the venue, weather, pitch, umpires and scorers ends their reading
// and keeps what was typed; "Yes" then applies their checks: the venue is
// asked again while it is empty and every other text left empty is stored
// as "<not recorded>".
TEST_F(MatchDetails, EscAfterTheVenueKeepsItAndYesStoresTheOthersAsNotRecorded) {
  typeNewMatchUpToVenue(kStoredDay);
  screen.type("Dribbling Park").press(key::Esc);
  screen.press(kPeekKey).press('Y');
  EXPECT_EQ(run("NEW"), "MATCH RESULT:;Anytown CC won the toss and Elected to Bat;");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(shows(17, 9, "             Venue: Dribbling Park"));
  EXPECT_TRUE(watch.showed("Are all the above details correct?"));
  EXPECT_EQ(data.readTable("match.dbf", {"VENUE", "WEATHERCON", "PITCHCOND", "UMPIRE1", "UMPIRE2",
                                         "SCORER1", "SCORER2"}),
            "Dribbling Park|<not recorded>|<not recorded>|<not recorded>|<not recorded>|<not "
            "recorded>|<not recorded>\n");
}

TEST_F(MatchDetails, AVenueLeftEmptyWithEscIsAskedAgainOnYes) {
  typeNewMatchUpToVenue(kStoredDay);
  screen.press(key::Esc);
  screen.press('Y');
  screen.press(kPeekKey).press(key::Enter);  // "Entry cannot be blank!"
  screen.press(key::Esc);                    // still empty: asked again
  screen.press(key::Enter);
  screen.type("The Oval").press(key::Enter);
  screen.press('Y');  // the details confirmed again
  EXPECT_EQ(run("NEW"), "MATCH RESULT:;Anytown CC won the toss and Elected to Bat;");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(watch.showed("ERROR:  Entry cannot be blank!"));
  EXPECT_EQ(data.readTable("match.dbf", {"VENUE", "WEATHERCON", "SCORER2"}),
            "The Oval|<not recorded>|<not recorded>\n");
}

// A venue refused as empty after "Yes" and then typed is confirmed again,
// so another detail can still be corrected.
TEST_F(MatchDetails, AVenueTypedAfterTheRefusalIsConfirmedAgain) {
  typeNewMatchUpToVenue(kStoredDay);
  screen.press(key::Esc);
  screen.press('Y');
  screen.press(key::Enter);  // "Entry cannot be blank!"
  screen.type("The Oval").press(key::Enter);
  screen.press(kPeekKey);
  correct(kWeatherOption);
  screen.press(key::ctrl('Y')).type("Sunny").press(key::Enter);
  screen.press('Y');
  EXPECT_EQ(run("NEW"), "MATCH RESULT:;Anytown CC won the toss and Elected to Bat;");
  EXPECT_TRUE(screen.scriptFinished());
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_TRUE(
      testing::BoxWatcher::boxShownIn(watch.snapshots[0], "Are all the above details correct?"))
      << watch.snapshots[0];
  EXPECT_TRUE(shows(17, 9, "             Venue: The Oval"));
  EXPECT_EQ(data.readTable("match.dbf", {"VENUE", "WEATHERCON", "PITCHCOND"}),
            "The Oval|Sunny|<not recorded>\n");
}

// Every typed field waits for Enter however many of its places were typed:
// the Enter after a full duration does not go into the date, the one after
// a full date not into the start time, and the one after a full start time
// picks nothing from the opponents list that follows.
TEST_F(MatchDetails, AFullFieldWaitsForEnterAndTheOpponentsAreLeftToTheUser) {
  screen.press(key::Enter);                               // "Saturday League"
  screen.press(key::Enter).type("25").press(key::Enter);  // no match type; 25 overs
  screen.type(typed(kStoredDay)).press(key::Enter);
  screen.type("1330").press(key::Enter);
  screen.press({key::Down, key::Enter});  // the opponents list: "Casterbridge CC"
  screen.press({'H', 'Y', 'Y'});
  screen.type("The Park").press(key::Enter);
  for (int field = 0; field < 6; ++field) screen.press(key::Enter);
  screen.press('Y');
  EXPECT_EQ(run("NEW"), "MATCH RESULT:;Anytown CC won the toss and Elected to Bat;");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(data.readTable("match.dbf", {"DURATION", "MATCHDATE", "STARTTIME", "OPPS", "OPPSNAME"}),
            "25|20210612|13.3|2|Casterbridge CC\n");
}

// ---- The duration ----

TEST(ShowDuration, TheUnitFollowsTheValue) {
  const struct {
    double duration;
    std::string_view unit;
  } cases[] = {{40, " Overs"}, {6, " Overs"}, {5, " Days"},
               {3, " Days"},   {1, " Day"},   {100, " Balls"}};
  for (const auto& c : cases) EXPECT_EQ(showDuration(c.duration), c.unit) << c.duration;
}

TEST_F(MatchDetails, AThreeDayTeamTypeShowsTheStartDateLabelAndThreeDays) {
  screen.press({key::Down, key::Enter});   // "Three Day Friendly"
  screen.press({key::Enter, key::Enter});  // its 3 days kept
  screen.press(kPeekKey).press(key::Esc);  // the date field: abandon
  EXPECT_EQ(run("NEW"), "");
  EXPECT_TRUE(shows(10, 9, "    Match Duration: 3 Days "));
  EXPECT_TRUE(shows(11, 9, "  Match Start Date:"));
  EXPECT_EQ(data.readTable("match.dbf", {"TEAMTYPE", "DURATION", "PERIOD"}), "2|3|D\n");
}

TEST_F(MatchDetails, ADurationTypedInIsCheckedAndShownWithItsUnit) {
  screen.press(key::Enter);                              // "Saturday League": 40 overs
  screen.press(key::Enter).type("8").press(key::Enter);  // 8: are you sure?
  screen.press(kPeekKey).press('N');                     // no: typed again
  screen.type("25").press(key::Enter);                   // both places typed: Enter ends
  screen.press(kPeekKey).press(key::Esc);                // the date field: abandon
  EXPECT_EQ(run("NEW"), "");
  EXPECT_TRUE(watch.showed("WARNING:  Are you sure this Match Duration is 8 overs?"));
  EXPECT_TRUE(shows(10, 9, "    Match Duration: 25 Overs "));
  EXPECT_EQ(data.readTable("match.dbf", {"DURATION", "PERIOD"}), "25|O\n");
}

// ---- The toss ----

struct TossCase {
  std::string_view club;
  int toss;
  bool clubBattedFirst;
  std::string_view result;    // the form's toss result
  std::string_view decision;  // the form's toss decision
  std::string_view summary;   // the toss line
};

TEST_F(MatchDetails, TheTossTextsNameTheSidesAndShortenOnlyALongClubNameOnTheForm) {
  const TossCase cases[] = {
      {"Anytown CC", 3, false, "<not known>", "Barchester CC batted first",
       "Barchester CC batted first"},
      {"Lower Bramblewick Cricket Club", 3, true, "<not known>",
       "Lower Bramblewick C.C. batted first", "Lower Bramblewick Cricket Club batted first"},
      {"Nether Wolton Cricket Club", 4, true, "Uncontested",
       "Nether Wolton Cricket Club batted first", "Nether Wolton Cricket Club batted first"},
      {"Anytown CC", 1, false, "Won by Anytown CC", "Elected to Bowl",
       "Anytown CC won the toss and Elected to Bowl"},
      {"Anytown CC", 2, false, "Won by Barchester CC", "Elected to Bat",
       "Barchester CC won the toss and Elected to Bat"},
      {"Anytown CC", 2, true, "Won by Barchester CC", "Elected to Bowl",
       "Barchester CC won the toss and Elected to Bowl"},
  };
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  for (const TossCase& c : cases) {
    data.setControl("CLUBNAME", Value::text(std::string(c.club)));
    data.setMatch(
        {{"TOSSWON", Value::number(c.toss, 1)}, {"BATFIRST", Value::logical(c.clubBattedFirst)}});
    screen.press(kPeekKey).press('Y');
    EXPECT_EQ(run("EDIT"), "MATCH RESULT:;" + std::string(c.summary) + ";") << c.summary;
    EXPECT_TRUE(shows(15, 29, std::string(c.result) + "  ")) << c.summary;
    EXPECT_TRUE(shows(16, 29, std::string(c.decision) + "  ")) << c.summary;
    EXPECT_EQ(getMatchSummary("NEW"), "MATCH RESULT:;" + std::string(c.summary) + ";");
  }
}

TEST_F(MatchDetails, TheOverviewTossLineReadsTheStoredFixtureWithoutPrefix) {
  dbf::WorkArea& fixtures = data.table("FIXTURES");
  fixtures.appendBlank();
  fixtures.set("OPPSNAME", Value::text("Casterbridge CC"));
  fixtures.set("TOSSWON", Value::number(2, 1));
  fixtures.set("BATFIRST", Value::logical(true));
  fixtures.commit();
  EXPECT_EQ(getMatchSummary("OVERVIEW"), "Casterbridge CC won the toss and Elected to Bowl;");
}

TEST_F(MatchDetails, TheTossAnswersGiveTheirCodesAndEscAsksAgain) {
  const struct {
    std::vector<int> keys;
    int toss;
  } cases[] = {{{'Y'}, 1},
               {{'N'}, 2},
               {{'U'}, 4},
               {{key::Right, key::Right, key::Right, key::Enter}, 3},
               {{key::Esc, 'N'}, 2}};
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  for (const auto& c : cases) {
    correct(kTossResultOption);
    for (int k : c.keys) screen.press(k);
    screen.press('A');
    EXPECT_EQ(run("EDIT"), "");
    EXPECT_EQ(data.readTable("match.dbf", {"TOSSWON"}), std::to_string(c.toss) + "\n");
  }
}

TEST_F(MatchDetails, HomeOrAwayAndBatFirstAreAskedAgainOnEsc) {
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  correct(kHomeOrAwayOption);
  screen.press({key::Esc, 'A'});
  correct(kTossDecisionOption);
  screen.press({key::Esc, 'Y', 'A'});
  EXPECT_EQ(run("EDIT"), "");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(data.readTable("match.dbf", {"HORA", "BATFIRST"}), "A|T\n");
}

// ---- Corrections ----

TEST_F(MatchDetails, AHundredBallDurationCannotBeChangedAndEscInTheListAsksNothing) {
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  data.setMatch({{"PERIOD", Value::text("B")}, {"DURATION", Value::number(100, 3)}});
  correct(kDurationOption);
  screen.press(kPeekKey).press(key::Enter);  // the error
  screen.press('N').press(key::Esc);         // "EDIT OPTIONS" left with Esc
  screen.press(kPeekKey).press('A');
  EXPECT_EQ(run("EDIT"), "");
  EXPECT_TRUE(screen.scriptFinished());
  ASSERT_EQ(watch.snapshots.size(), 2u);
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[0], "ERROR:  Cannot edit the duration of a \"HUNDRED\" format match!"));
  EXPECT_TRUE(
      testing::BoxWatcher::boxShownIn(watch.snapshots[1], "Are all the above details correct?"));
  EXPECT_TRUE(shows(10, 9, "    Match Duration: 100 Balls "));
  EXPECT_EQ(screen.tones().size(), 1u);
  EXPECT_EQ(data.readTable("match.dbf", {"DURATION", "PERIOD"}), "100|B\n");
}

TEST_F(MatchDetails, EachChosenDetailIsAskedAloneAndTheListStartsOnTheLastChosen) {
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  data.setMatch({{"TOSSWON", Value::number(1, 1)}, {"VENUE", Value::text("The Park")}});
  correct(kVenueOption);
  screen.press(key::ctrl('Y')).type("Long Meadow").press(key::Enter);
  screen.press('N').press(key::Down).press(key::Enter);  // from "Venue" down to "Weather"
  screen.type("Sunny").press(key::Enter);
  screen.press('N').press(kPeekKey).press(key::Esc);
  screen.press('Y');
  EXPECT_EQ(run("EDIT"), "MATCH RESULT:;Anytown CC won the toss and Elected to Bowl;");
  EXPECT_TRUE(watch.showed("EDIT OPTIONS"));
  EXPECT_EQ(data.readTable("match.dbf", {"VENUE", "WEATHERCON", "PITCHCOND"}),
            "Long Meadow|Sunny|\n");
}

TEST_F(MatchDetails, ATeamTypeChangedInEditKeepsTheMatchDuration) {
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  correct(kTeamTypeOption);
  screen.press({key::Down, key::Enter});  // "Three Day Friendly"
  screen.press(kPeekKey).press('Y');
  EXPECT_NE(run("EDIT"), "");
  EXPECT_TRUE(shows(8, 29, "Three Day Friendly "));
  EXPECT_TRUE(shows(10, 29, "40 Overs "));
  EXPECT_EQ(data.readTable("match.dbf", {"TEAMTYPE", "DURATION", "PERIOD"}), "2|40|O\n");
}

TEST_F(MatchDetails, WithOneTeamTypeChoosingTeamTypeWarnsThatNoOtherCanBeChosen) {
  dbf::WorkArea& teamTypes = data.table("TEAMTYPE");
  teamTypes.goBottom();
  teamTypes.deleteRecord();
  teamTypes.commit();
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  correct(kTeamTypeOption);
  screen.press(key::Enter).press(kPeekKey).press(key::Enter);
  screen.press('A');
  EXPECT_EQ(run("EDIT"), "");
  EXPECT_TRUE(watch.showed(
      "WARNING: You cannot select a different \"Team-Type\" since you curently only have one "
      "recorded in the Database.;To add another \"Team-Type\", abort this \"EDIT MATCH\" Entry "
      "and ADD a new \"Team-Type\" from the DATA FILES menu."));
}

// ---- Pickers left without a choice ----

TEST_F(MatchDetails, EscInTheTeamTypePickerWarnsAndAbortAbandons) {
  screen.press(key::Esc).press(kPeekKey).press(key::Enter);  // "Re-select Team-Type"
  screen.press(key::Esc).press('A');
  EXPECT_EQ(run("NEW"), "");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(watch.showed("WARNING!  No \"Team-Type\" selected."));
  EXPECT_TRUE(watch.showed("Re-select Team-Type"));
}

TEST_F(MatchDetails, EscInTheOpponentsPickerWarnsAndAbortAbandons) {
  data.startMatch(saturday, barchester, kStoredDay, 13.30);
  correct(kOpponentsOption);
  screen.press(key::Esc).press(kPeekKey).press(key::Enter);  // "Re-select Opponent"
  screen.press({key::Down, key::Enter});                     // "Casterbridge CC"
  screen.press('N').press(key::Enter);                       // "EDIT OPTIONS" on "Opponents"
  screen.press(key::Esc).press('A');
  EXPECT_EQ(run("EDIT"), "");
  EXPECT_TRUE(watch.showed("WARNING!  No \"Opponent\" selected."));
  EXPECT_EQ(data.readTable("match.dbf", {"OPPS", "OPPSNAME"}), "2|Casterbridge CC\n");
}

// ---- The date and the start time ----

TEST_F(MatchDetails, ADateAfterTodayIsRefusedAndAskedAgain) {
  const Date today = Date::today();
  screen.press(key::Enter).press({key::Enter, key::Enter});
  screen.type(typed(today.plusDays(1))).press(key::Enter).press(kPeekKey).press(key::Enter);
  screen.type(typed(today)).press(key::Enter);
  screen.press(kPeekKey).press(key::Esc);  // the start time: abandon
  EXPECT_EQ(run("NEW"), "");
  EXPECT_TRUE(
      watch.showed("ERROR:  Post-dated matches are not acceptable!;     Current system "
                   "date is \"" +
                   kit::shortDate(today) + "\"."));
  EXPECT_TRUE(shows(11, 29, kit::fullDate(today)));
  EXPECT_EQ(data.readTable("match.dbf", {"MATCHDATE"}), today.dtos() + "\n");
}

TEST_F(MatchDetails, AStartTimeOutsideTheDayIsRefused) {
  screen.press(key::Enter).press({key::Enter, key::Enter});
  screen.type(typed(kStoredDay)).press(key::Enter);
  screen.type("08.59").press(key::Enter).press(kPeekKey).press(key::Enter);
  screen.type("21.00").press(key::Enter);
  screen.press(key::Esc);  // the opponents picker: Esc, then abort
  screen.press('A');
  EXPECT_EQ(run("NEW"), "");
  EXPECT_TRUE(watch.showed("ERROR:  Match \"Start-time\" must be be between 09.00 and 21.00 hrs."));
  EXPECT_EQ(data.readTable("match.dbf", {"STARTTIME"}), "21\n");
}

class MatchDetailsWithStoredMatch : public MatchDetails {
 protected:
  void SetUp() override {
    MatchDetails::SetUp();
    dbf::WorkArea& fixtures = data.table("FIXTURES");
    fixtures.appendBlank();
    fixtures.set("MATCHDATE", Value::date(kStoredDay));
    fixtures.set("TEAMTYPE", Value::number(saturday, 3));
    fixtures.set("STARTTIME", Value::number(13.30, 5, 2));
    fixtures.set("OPPS", Value::number(barchester, 3));
    fixtures.set("OPPSNAME", Value::text("Barchester CC"));
    fixtures.commit();
    fixtures.goTop();
  }
  static constexpr std::string_view kDuplicate =
      "DUPLICATE:  A match already exists in the database for this same Team-Type on the same "
      "date with the same start-time;against Barchester CC";
};

TEST_F(MatchDetailsWithStoredMatch, ANewMatchOnTheSameDayTeamTypeAndTimeIsADuplicate) {
  screen.press(key::Enter).press({key::Enter, key::Enter});
  screen.type(typed(kStoredDay)).press(key::Enter).type("13.30").press(key::Enter);
  screen.press(kPeekKey).press(key::Enter);  // "Re-Enter": the start time again
  screen.type("15.00").press(key::Enter);
  screen.press(key::Esc).press('A');  // the opponents picker: abort
  EXPECT_EQ(run("NEW"), "");
  EXPECT_TRUE(watch.showed(kDuplicate));
  EXPECT_EQ(data.readTable("match.dbf", {"STARTTIME"}), "15\n");
}

TEST_F(MatchDetailsWithStoredMatch, AMatchDateChangedToAStoredMatchsDayIsADuplicate) {
  // A new match, corrected after "No" while FIXTURES stands on the stored
  // match: the stored match still counts.
  typeNewMatch(kStoredDay.plusDays(1));
  correct(kMatchDateOption);
  screen.type(typed(kStoredDay)).press(key::Enter);
  screen.press(kPeekKey).press(key::Enter);  // "Re-Enter": the date is asked again
  screen.type(typed(kStoredDay)).press(key::Enter);
  screen.press(kPeekKey).press(key::Esc);  // Esc: the form is abandoned
  EXPECT_EQ(run("NEW"), "");
  EXPECT_TRUE(screen.scriptFinished());
  ASSERT_EQ(watch.snapshots.size(), 3u);
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(watch.snapshots[1], kDuplicate));
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(watch.snapshots[2], kDuplicate));
  EXPECT_EQ(data.table("FIXTURES").recordNumber(), 1u);
}

TEST_F(MatchDetailsWithStoredMatch, EditingAStoredMatchSkipsItselfButNotAnother) {
  dbf::WorkArea& fixtures = data.table("FIXTURES");
  fixtures.appendBlank();
  fixtures.set("MATCHDATE", Value::date(kStoredDay.plusDays(7)));
  fixtures.set("TEAMTYPE", Value::number(saturday, 3));
  fixtures.set("STARTTIME", Value::number(13.30, 5, 2));
  fixtures.set("OPPS", Value::number(barchester + 1, 3));
  fixtures.commit();
  data.startMatch(saturday, barchester + 1, kStoredDay.plusDays(7), 13.30);
  // Confirmed unchanged: no duplicate of itself.
  screen.press('Y');
  EXPECT_NE(run("EDIT"), "");
  // Moved onto the other stored match's day: a duplicate.
  correct(kMatchDateOption);
  screen.type(typed(kStoredDay)).press(key::Enter).press(kPeekKey).press(key::Esc);
  EXPECT_EQ(run("EDIT"), "");
  EXPECT_TRUE(watch.showed(kDuplicate));
}

TEST_F(MatchDetails, AnEditedMatchWithAnObstructionCannotCrossTheLawChange) {
  const Date lawChange = Date::fromYmd(2017, 10, 1);
  data.startMatch(saturday, barchester, lawChange, 13.30);
  test::EntryData::setRow(kOpps1, 3, {{"HOWOUT", Value::text("Handled the Ball")}});
  correct(kMatchDateOption);
  screen.type(typed(lawChange.plusDays(1))).press(key::Enter).press(kPeekKey).press(key::Enter);
  screen.type(typed(lawChange.plusDays(-1))).press(key::Enter);  // both before the change
  screen.press('A');
  EXPECT_EQ(run("EDIT"), "");
  EXPECT_TRUE(watch.showed("WARNING:  Unable to proceed with requested date change!"));
  EXPECT_EQ(data.readTable("match.dbf", {"MATCHDATE"}), lawChange.plusDays(-1).dtos() + "\n");
}

// ---- What each mode asks ----

TEST_F(MatchDetails, AnImportAsksOnlyWhatTheImportCannotGive) {
  data.setMatch({{"MATCHDATE", Value::date(kStoredDay)},
                 {"STARTTIME", Value::number(13.30, 5, 2)},
                 {"HORA", Value::text("A")},
                 {"TOSSWON", Value::number(2, 1)},
                 {"BATFIRST", Value::logical(true)},
                 {"VENUE", Value::text("Barchester Rec")}});
  screen.press(key::Enter);               // team type
  screen.press({key::Down, key::Enter});  // opponents: "Casterbridge CC"
  screen.type("Sunny").press(key::Enter).type("Dry");
  for (int field = 0; field < 5; ++field) screen.press(key::Enter);
  screen.press(kPeekKey).press('Y');
  EXPECT_EQ(run("IMPORT"), "MATCH RESULT:;Casterbridge CC won the toss and Elected to Bowl;");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_TRUE(shows(14, 29, "Away "));
  EXPECT_EQ(data.readTable("match.dbf", {"TEAMTYPE", "DURATION", "PERIOD", "OPPSNAME", "VENUE",
                                         "WEATHERCON", "PITCHCOND", "UMPIRE1", "MATCHTYPE"}),
            "1|40|O|Casterbridge CC|Barchester Rec|Sunny|Dry|<not recorded>|\n");
}

// An import whose file gave no date, and a stored match without one: the
// date is asked for before anything else is confirmed.
TEST_F(MatchDetails, AMatchWithoutADateIsAskedForOneInEveryMode) {
  data.setMatch({{"STARTTIME", Value::number(13.30, 5, 2)},
                 {"HORA", Value::text("A")},
                 {"TOSSWON", Value::number(2, 1)},
                 {"BATFIRST", Value::logical(true)},
                 {"VENUE", Value::text("Barchester Rec")}});
  screen.press(key::Enter);  // team type
  screen.press(kPeekKey).type(typed(kStoredDay)).press(key::Enter);
  screen.press({key::Down, key::Enter});  // opponents: "Casterbridge CC"
  for (int field = 0; field < 6; ++field) screen.press(key::Enter);
  screen.press('Y');
  EXPECT_EQ(run("IMPORT"), "MATCH RESULT:;Casterbridge CC won the toss and Elected to Bowl;");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(data.readTable("match.dbf", {"MATCHDATE"}), kStoredDay.dtos() + "\n");
  // The date field was waiting when it was looked at.
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_NE(watch.snapshots[0].find("Match Date:"), std::string::npos);

  data.setMatch({{"MATCHDATE", Value::date(Date())}, {"RESULT", Value::text("Drawn")}});
  screen.type(typed(kStoredDay)).press(key::Enter).press('Y');
  EXPECT_EQ(run("EDIT"), "MATCH RESULT:;Casterbridge CC won the toss and Elected to Bowl;");
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(data.readTable("match.dbf", {"MATCHDATE"}), kStoredDay.dtos() + "\n");
}

TEST_F(MatchDetails, EditAsksNothingAndShowsTheResultInTheTopBorder) {
  data.startMatch(threeDay, barchester, kStoredDay, 11.00);
  data.setMatch({{"RESULT", Value::text("Won by 5 wickets")},
                 {"TOSSWON", Value::number(1, 1)},
                 {"MATCHTYPE", Value::text("Friendly")}});
  screen.press(kPeekKey).press('A');
  EXPECT_EQ(run("EDIT", 2), "");
  EXPECT_TRUE(shows(7, 23, "╡ Match Result: Won by 5 wickets ╞"));
  EXPECT_TRUE(shows(9, 29, "Friendly "));
  EXPECT_TRUE(shows(10, 9, "    Match Duration: 3 Days          Innings per side: Two"));
  EXPECT_TRUE(shows(11, 9, "  Match Start Date: Saturday, 12th June 2021"));
}

TEST_F(MatchDetails, ASuperOverIsShownBesideTheDuration) {
  data.startMatch(saturday, barchester, kStoredDay, 11.00);
  data.setMatch({{"SUPEROVER", Value::logical(true)}});
  screen.press(kPeekKey).press('A');
  EXPECT_EQ(run("EDIT", 2), "");
  EXPECT_TRUE(shows(10, 29, "40 Overs      plus \"Super Over\" (2nd Inns) "));
}

TEST_F(MatchDetails, ViewAsksNothingWaitsForAKeyAndAnswersNothing) {
  data.startMatch(saturday, barchester, kStoredDay, 11.00);
  data.setMatch({{"RESULT", Value::text("Lost by 3 runs")}});
  std::vector<std::string> seen;
  term::console().setPeriodicAction(
      [&] {
        std::string image;
        for (int r = 0; r < term::console().rows(); ++r) image += screen.row(r) + "\n";
        seen.push_back(image);
      },
      1);
  screen.waitTicks(2).press('x');
  EXPECT_EQ(run("VIEW"), "");
  term::console().clearPeriodicAction();
  EXPECT_TRUE(screen.scriptFinished());
  ASSERT_FALSE(seen.empty());
  watch.snapshots = seen;
  // In view mode the box stands two rows lower.
  EXPECT_TRUE(shows(9, 24, "╡ Match Result: Lost by 3 runs ╞"));
  EXPECT_TRUE(shows(10, 9, "         Team-Type: Saturday League"));
  EXPECT_EQ(data.readTable("match.dbf", {"TOSSWON", "HORA"}), "|\n");
}

TEST_F(MatchDetails, EveryStepOffersItsHelpTopic) {
  std::vector<std::string> topics;
  kit::setHelpOperation(
      [&](std::string_view topic, const term::WaitContext&) { topics.emplace_back(topic); });
  screen.press(key::Enter);
  screen.press({key::F1, key::Enter, key::Enter});
  screen.press(key::F1).type(typed(kStoredDay)).press(key::Enter);
  screen.press(key::F1).type("13.30").press(key::Enter);
  screen.press(key::Enter);
  screen.press({'H', key::F1, 'Y', key::F1, 'Y'});
  screen.press(key::F1).type("The Park").press(key::Enter);
  for (int field = 0; field < 6; ++field) screen.press(key::Enter);
  screen.press({key::F1, 'N', key::F1, key::Esc, 'Y'});
  EXPECT_NE(run("NEW"), "");
  kit::setHelpOperation({});
  EXPECT_EQ(topics, (std::vector<std::string>{"MATCH DETAILS 1", "MATCH DATE", "MATCH START TIME",
                                              "MATCH TOSS", "MATCH BAT FIRST", "MATCH DETAILS 2",
                                              "MATCH DETAILS CORRECT", "EDIT MATCH DETAILS"}));
}

// ---- Penalty runs ----

TEST_F(MatchDetails, AMatchBeforePenaltyRunsLosesTheRowAndOneFromThatDayKeepsIt) {
  typeNewMatch(Date::fromYmd(2000, 9, 30));
  screen.press('Y');
  EXPECT_NE(run("NEW"), "");
  for (std::string_view sheet : {kClub1, kOpps1}) {
    const std::vector<std::string> rows = names(sheet);
    EXPECT_EQ(rows.size(), 15u) << sheet;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Penalty Runs"), 0) << sheet;
  }
  EXPECT_EQ(workspace().selected()->alias(), "MATCH");
}

TEST_F(MatchDetails, AMatchFromOctober2000KeepsItsSixteenRows) {
  typeNewMatch(Date::fromYmd(2000, 10, 1));
  screen.press('Y');
  EXPECT_NE(run("NEW"), "");
  for (std::string_view sheet : {kClub1, kOpps1}) {
    EXPECT_EQ(names(sheet).size(), 16u) << sheet;
    EXPECT_EQ(data.field(sheet, kPenaltyRunsPosition, "NAME"), "Penalty Runs") << sheet;
  }
}

TEST_F(MatchDetails, ADateCorrectedAcrossOctober2000BringsThePenaltyRowBackInEveryDateStyle) {
  typeNewMatch(Date::fromYmd(2000, 9, 30));
  screen.press('Y');
  EXPECT_NE(run("NEW"), "");
  for (int style = 1; style <= 7; ++style) {
    xbase::dateSettings().style = static_cast<xbase::DateStyle>(style);
    correct(kMatchDateOption);
    screen.type(typed(Date::fromYmd(2000, 10, 1))).press(key::Enter).press('Y');
    EXPECT_NE(run("EDIT"), "") << style;
    for (std::string_view sheet : {kClub1, kOpps1}) {
      const std::vector<std::string> rows = names(sheet);
      ASSERT_EQ(rows.size(), 16u) << sheet << " style " << style;
      EXPECT_EQ(rows[11], "Penalty Runs") << sheet << " style " << style;
      EXPECT_EQ(data.field(sheet, kPenaltyRunsPosition, "CODE"), "-7");
    }
    correct(kMatchDateOption);
    screen.type(typed(Date::fromYmd(2000, 9, 30))).press(key::Enter).press('Y');
    EXPECT_NE(run("EDIT"), "") << style;
    for (std::string_view sheet : {kClub1, kOpps1}) {
      EXPECT_EQ(names(sheet).size(), 15u) << sheet << " style " << style;
    }
  }
}

class PenaltyRunsTwoInnings : public MatchDetails {
 protected:
  int inningsPerSide() const override { return 2; }
};

TEST_F(PenaltyRunsTwoInnings, EverySheetFollowsTheDateAndAMissingRowIsAddedBack) {
  data.startMatch(saturday, barchester, Date::fromYmd(1999, 5, 1), 13.30);
  penaltyRuns();
  const std::array<std::string_view, 4> sheets = {kClub1, kOpps1, kClub2, kOpps2};
  for (std::string_view sheet : sheets) EXPECT_EQ(names(sheet).size(), 15u) << sheet;
  // As a stored match of that date comes back for editing: no row at 95 at all.
  for (std::string_view sheet : sheets) data.table(sheet).pack();
  data.setMatch({{"MATCHDATE", Value::date(Date::fromYmd(2001, 5, 1))}});
  data.table("CLUB1").goTop();
  workspace().select("CLUB1");
  penaltyRuns();
  EXPECT_EQ(workspace().selected()->alias(), "MATCH");
  for (std::string_view sheet : sheets) {
    const std::vector<std::string> rows = names(sheet);
    ASSERT_EQ(rows.size(), 16u) << sheet;
    EXPECT_EQ(rows[11], "Penalty Runs") << sheet;
    EXPECT_EQ(data.field(sheet, kPenaltyRunsPosition, "CODE"), "-7") << sheet;
    EXPECT_EQ(data.field(sheet, kPenaltyRunsPosition, "CLUBPLAYER"), isClubSheet(sheet) ? "T" : "F")
        << sheet;
  }
  // Confirmed again on the same day: nothing doubles, in the file either.
  penaltyRuns();
  for (std::string_view sheet : sheets) EXPECT_EQ(names(sheet).size(), 16u) << sheet;
  const std::string rows = data.readTable("opps2.dbf", {"NAME", "CODE", "BATORDER", "CLUBPLAYER"});
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 16) << rows;
  EXPECT_NE(rows.find("Penalty Runs|-7|95|F\n"), std::string::npos) << rows;
}

}  // namespace
}  // namespace tlr::entry
