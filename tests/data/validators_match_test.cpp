// The match details and team-sheet checks: post-dated matches, start times,
// duplicate matches, empty text fields, the 2017 law change on
// obstruction-type dismissals, and players entered twice.

#include <gtest/gtest.h>

#include <ostream>

#include "data/tables.h"
#include "data/validators_match.h"
#include "kit/date_text.h"
#include "tests/data/validators_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;
using xbase::Date;
using xbase::Value;

// These messages are compared through BoxWatcher::showed, which lays the text out with
// kit::messageLines and looks for the lines one by one, without the blanks at their ends. The
// words have to match the box, the padding at the start of a line does not.
constexpr std::string_view kStartMissing =
    "ERROR:  Match \"Start-time\" must be entered.;      Remember to use the 24-hour clock!";
constexpr std::string_view kStartOutOfHours =
    "ERROR:  Match \"Start-time\" must be be between 09.00 and 21.00 hrs.;     Remember to use the "
    "24-hour clock!";
constexpr std::string_view kLawChangeWarning =
    "WARNING:  Unable to proceed with requested date change!;;The match being edited contains a "
    "dismissal(s) that includes an;Obstruction-type wicket like \"Handled the Ball\" or "
    "\"Obstructing the Field\".;;On \"01-Oct-2017\" the MCC changed the Law regarding these types "
    "of dismissal so the application requires that you \"DELETE\" the old match and re-enter as "
    "\"ADD NEW MATCH\".";

// A work table of the match or team-sheet layout, open under its alias.
dbf::WorkArea& openWorkTable(std::string_view alias, int layoutOf) {
  // The work table gets the layout of a permanent table but lives in a file of its own, so a test
  // can fill and change it without touching the stored rows. The area opened last stays the
  // selected one, which matters where a test calls a check without a select of its own.
  const std::string file = std::string(alias) + ".DBF";
  dbf::Table::create(file, createStructure(layoutOf));
  return *workspace().use(file, alias, dbf::Sharing::Exclusive).area;
}

void addSheetRow(dbf::WorkArea& sheet, int code, std::string_view name, int batOrder,
                 std::string_view howOut = "") {
  sheet.appendBlank();
  sheet.set("CODE", Value::number(code, 4));
  sheet.set("NAME", Value::text(std::string(name)));
  sheet.set("BATORDER", Value::number(batOrder, 2));
  sheet.set("HOWOUT", Value::text(std::string(howOut)));
  sheet.commit();
}

class MatchChecks : public ClubDataTest {};

// ---- Start time -------------------------------------------------------

struct StartTimeCase {
  double startTime;
  std::string_view message;  // empty: accepted
  friend void PrintTo(const StartTimeCase& c, std::ostream* os) { *os << c.startTime; }
};

// MatchChecks already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class StartTimes : public MatchChecks, public ::testing::WithParamInterface<StartTimeCase> {};

TEST_P(StartTimes, BetweenNineAndNineInTheEvening) {
  const StartTimeCase& c = GetParam();
  if (!c.message.empty()) screen.press({kPeekKey, key::Enter});
  bool valid = false;
  ASSERT_TRUE(screen.run([&] { valid = validStartTime(c.startTime); }));
  EXPECT_EQ(valid, c.message.empty());
  if (!c.message.empty()) {
    EXPECT_TRUE(watch.showed(c.message)) << watch.all();
    EXPECT_EQ(screen.tones().size(), 1u);
  }
  EXPECT_TRUE(screen.scriptFinished());
}

// Times are hours and minutes around the point: 8.59 is one minute before the earliest start,
// 21.01 one minute after the latest, and both limits themselves pass. 0 counts as no entry and
// gets the other message instead of the one on the hours.
INSTANTIATE_TEST_SUITE_P(Table, StartTimes,
                         ::testing::Values(StartTimeCase{9.00, ""}, StartTimeCase{21.00, ""},
                                           StartTimeCase{10.75, ""}, StartTimeCase{14.30, ""},
                                           StartTimeCase{8.59, kStartOutOfHours},
                                           StartTimeCase{21.01, kStartOutOfHours},
                                           StartTimeCase{0, kStartMissing}));

// ---- Post-dated matches ----------------------------------------------

TEST_F(MatchChecks, MatchAfterTodayIsRefusedWithTodaysDate) {
  // Today itself is still accepted; one day later is the first date refused.
  EXPECT_TRUE(checkPdMatch(Date::today()));
  EXPECT_TRUE(checkPdMatch(Date::fromYmd(2017, 10, 1)));
  screen.press({kPeekKey, key::Enter});
  bool accepted = true;
  ASSERT_TRUE(screen.run([&] { accepted = checkPdMatch(Date::today().plusDays(1)); }));
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(
      watch.showed("ERROR:  Post-dated matches are not acceptable!;     Current system "
                   "date is \"" +
                   kit::shortDate(Date::today()) + "\"."))
      << watch.all();
}

// ---- Duplicate matches -------------------------------------------------

class DuplicateMatches : public MatchChecks {
 protected:
  const Date day = Date::fromYmd(2023, 6, 10);
  std::uint32_t barnes = 0;
  std::uint32_t stored = 0;
  std::uint32_t elsewhere = 0;
  dbf::WorkArea* match = nullptr;

  // The fixtures around the stored match differ from it: record 1 has another start time,
  // elsewhere another date and team type, and the last one another team type at the same time.
  // Their opponent is Acton, so a message naming Barnes shows that the right row was found. MATCH
  // is opened last, and checkMatchDup has to leave it selected.
  void SetUp() override {
    ClubData::addOpponent(1, "Acton");
    barnes = ClubData::addOpponent(2, "Barnes");
    ClubData::addTeamType(1, "1st XI");
    ClubData::addTeamType(2, "2nd XI");
    ClubData::addFixture(day, 1, 11.00, 1);
    stored = ClubData::addFixture(day, 1, 14.30, 2);
    elsewhere = ClubData::addFixture(Date::fromYmd(2023, 5, 1), 2, 14.30, 1);
    ClubData::addFixture(day, 2, 14.30, 1);
    match = &openWorkTable("MATCH", kFixturesTable);
  }

  // The defaults describe the stored match, so a test names only what it changes.
  MatchDupAnswer check(std::string_view mode, double startTime = 14.30, int teamType = 1) {
    MatchDupAnswer answer = MatchDupAnswer::None;
    EXPECT_TRUE(screen.run([&] { answer = checkMatchDup(day, teamType, startTime, mode); }));
    return answer;
  }
};

TEST_F(DuplicateMatches, SameDateTeamTypeAndStartTimeIsADuplicateWhereverTheTableStands) {
  dbf::WorkArea& fixtures = ClubData::table("FIXTURES");
  // The table stands in turn on the duplicate itself, on a match of another day and on the first
  // record. A new match has to be compared with the current row as well, and the position must be
  // the same afterwards.
  for (std::uint32_t position : {stored, elsewhere, 1u}) {
    fixtures.goTo(position);
    screen.press({kPeekKey, key::Enter});
    EXPECT_EQ(check("NEW"), MatchDupAnswer::ReEnter);
    EXPECT_TRUE(watch.showed(
        "DUPLICATE:  A match already exists in the database for this same Team-Type on the same "
        "date with the same start-time;against Barnes"))
        << watch.all();
    EXPECT_TRUE(watch.showed("Re-Enter"));
    EXPECT_EQ(fixtures.recordNumber(), position);
    // The opponent is left on the duplicate's, the team type on the one asked.
    EXPECT_EQ(ClubData::table("OPPONENT").recordNumber(), barnes);
    EXPECT_EQ(ClubData::table("TEAMTYPE").get("CODE").asNumber(), 1);
    EXPECT_EQ(workspace().selected(), match);
    // Copies from this pass would satisfy showed() in the next one.
    watch.snapshots.clear();
  }
}

TEST_F(DuplicateMatches, EscAbandons) {
  screen.press(key::Esc);
  EXPECT_EQ(check("NEW"), MatchDupAnswer::Abandon);
}

TEST_F(DuplicateMatches, ImportIsAbandonedWhateverTheAnswer) {
  // Enter, which leads to ReEnter in the mode NEW, gives Abandon in the mode IMPORT.
  screen.press({kPeekKey, key::Enter});
  EXPECT_EQ(check("IMPORT"), MatchDupAnswer::Abandon);
  EXPECT_TRUE(watch.showed("Abort Import")) << watch.all();
}

TEST_F(DuplicateMatches, EditingAMatchKeepsItsOwnDateAndTime) {
  // The current row of FIXTURES says which match is being edited. Standing on the stored row, the
  // search finds only that match itself, and that is no duplicate.
  ClubData::table("FIXTURES").goTo(stored);
  EXPECT_EQ(check("EDIT"), MatchDupAnswer::None);
  EXPECT_EQ(check("DEL"), MatchDupAnswer::None);
  EXPECT_TRUE(watch.snapshots.empty());
}

TEST_F(DuplicateMatches, EditingAnotherMatchOntoTheStoredOneIsADuplicate) {
  // Now the match being edited is another row, so the same date, team type and time do collide.
  // The position must survive the search, since it still marks the edited match.
  ClubData::table("FIXTURES").goTo(elsewhere);
  screen.press({kPeekKey, key::Enter});
  EXPECT_EQ(check("EDIT"), MatchDupAnswer::ReEnter);
  EXPECT_EQ(ClubData::table("FIXTURES").recordNumber(), elsewhere);
}

// Half an hour's difference is enough at 14.00, and 11.30 is free for the second team type. VIEW
// gives None even for the values of the stored match. The answer starts as Abandon before the last
// call, so None has to come from it.
TEST_F(DuplicateMatches, OtherStartTimeTeamTypeViewOrFutureDateIsNoDuplicate) {
  EXPECT_EQ(check("NEW", 14.00), MatchDupAnswer::None);
  EXPECT_EQ(check("NEW", 11.30, 2), MatchDupAnswer::None);
  EXPECT_EQ(check("VIEW"), MatchDupAnswer::None);
  MatchDupAnswer answer = MatchDupAnswer::Abandon;
  ASSERT_TRUE(
      screen.run([&] { answer = checkMatchDup(Date::today().plusDays(3), 1, 14.30, "NEW"); }));
  EXPECT_EQ(answer, MatchDupAnswer::None);
  EXPECT_TRUE(watch.snapshots.empty());
}

// ---- Text fields left empty -------------------------------------------

TEST_F(MatchChecks, EmptyTextFieldIsMarkedNotRecorded) {
  // The 14 characters of the marker are filled up with six blanks, so the field keeps its length
  // of 20.
  Value umpire = Value::text(std::string(20, ' '));
  ui::FormField field{.name = "UMPIRE1", .binding = ui::FieldBinding::variable(umpire)};
  ui::FieldCheck check{field, umpire, key::Enter, false};
  EXPECT_TRUE(notEntered(check));
  EXPECT_EQ(umpire.asText(), "<not recorded>      ");

  Value named = Value::text("A Jones   ");
  ui::FormField other{.name = "UMPIRE2", .binding = ui::FieldBinding::variable(named)};
  ui::FieldCheck otherCheck{other, named, key::Enter, false};
  EXPECT_TRUE(notEntered(otherCheck));
  EXPECT_EQ(named.asText(), "A Jones   ");
}

// ---- The 2017 law change ---------------------------------------------

struct LawChangeCase {
  Date before;
  Date after;
  bool refused;
  friend void PrintTo(const LawChangeCase& c, std::ostream* os) {
    *os << c.before.dtos() << " to " << c.after.dtos();
  }
};

class LawChange : public MatchChecks,
                  public ::testing::WithParamInterface<std::tuple<int, LawChangeCase>> {};

TEST_P(LawChange, ObstructionDismissalCannotCrossTheChange) {
  const auto& [style, c] = GetParam();
  xbase::dateSettings().style = static_cast<xbase::DateStyle>(style);
  dbf::WorkArea& club = openWorkTable("CLUB1", kIndivTable);
  addSheetRow(club, 1, "Smith", 1, "Bowled");
  dbf::WorkArea& opps = openWorkTable("OPPS2", kIndivTable);
  addSheetRow(opps, 1, "BLOGGS", 1, "Caught");
  addSheetRow(opps, 2, "JONES", 2, "Handled the Ball");
  // The dismissal stands in row 2. Going back to row 1 makes the check search the sheet, and the
  // test expects it to return here.
  opps.goTo(1);
  dbf::WorkArea& match = openWorkTable("MATCH", kFixturesTable);
  match.appendBlank();
  // The new date as the user types it in the style.
  match.set("MATCHDATE", Value::date(xbase::ctod(xbase::dtoc(c.after))));
  // Guards the trip through text: a style that lost part of the date would test a different pair
  // of dates.
  ASSERT_EQ(match.get("MATCHDATE").asDate(), c.after);

  if (c.refused) screen.press({kPeekKey, key::Enter});
  int answer = -1;
  ASSERT_TRUE(screen.run([&] { answer = checkObstLawChangeDate(c.before, "EDIT"); }));
  EXPECT_EQ(answer, c.refused ? 1 : 0);
  if (c.refused) {
    EXPECT_TRUE(watch.showed(kLawChangeWarning)) << watch.all();
  }
  EXPECT_EQ(opps.recordNumber(), 1u);
  EXPECT_TRUE(screen.scriptFinished());
}

// Range leaves out its end, so the styles are 1 to 7 and make 35 tests with the five pairs. 1
// October 2017 still counts as before the change: going from there to 2 October crosses it.
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, LawChange,
    ::testing::Combine(
        ::testing::Range(1, 8),
        ::testing::Values(
            // Both on or before the change.
            LawChangeCase{Date::fromYmd(2017, 9, 30), Date::fromYmd(2017, 10, 1), false},
            // Across it, either way.
            LawChangeCase{Date::fromYmd(2017, 10, 1), Date::fromYmd(2017, 10, 2), true},
            LawChangeCase{Date::fromYmd(2018, 5, 5), Date::fromYmd(2016, 5, 5), true},
            // Both after.
            LawChangeCase{Date::fromYmd(2017, 10, 2), Date::fromYmd(2019, 1, 1), false},
            // Unchanged.
            LawChangeCase{Date::fromYmd(2017, 10, 1), Date::fromYmd(2017, 10, 1), false})));

// The dates cross the change in all three calls. NEW and IMPORT go through despite the dismissal;
// EDIT goes through only because HOWOUT has been replaced by then.
TEST_F(MatchChecks, LawChangeOnlyMattersWhenEditingAMatchWithSuchADismissal) {
  dbf::WorkArea& club = openWorkTable("CLUB1", kIndivTable);
  addSheetRow(club, 1, "Smith", 1, "Obstructing the Field");
  dbf::WorkArea& match = openWorkTable("MATCH", kFixturesTable);
  match.appendBlank();
  match.set("MATCHDATE", Value::date(Date::fromYmd(2018, 5, 5)));
  EXPECT_EQ(checkObstLawChangeDate(Date::fromYmd(2016, 5, 5), "NEW"), 0);
  EXPECT_EQ(checkObstLawChangeDate(Date::fromYmd(2016, 5, 5), "IMPORT"), 0);
  club.set("HOWOUT", Value::text("Caught"));
  workspace().select(&match);
  EXPECT_EQ(checkObstLawChangeDate(Date::fromYmd(2016, 5, 5), "EDIT"), 0);
  EXPECT_TRUE(watch.snapshots.empty());
}

TEST_F(MatchChecks, EditSheetsAreListedInTheirOrderWhenOpen) {
  openWorkTable("OPPS2A", kIndivTable);
  openWorkTable("CLUB1", kIndivTable);
  openWorkTable("OPPS2", kIndivTable);
  EXPECT_EQ(findOpenEditFiles(), (std::vector<std::string>{"CLUB1", "OPPS2", "OPPS2A"}));
}

// The text on the sheet is in small letters, and in row 2 while the sheet stands on row 1, so the
// search must ignore case and look past the current row. With CLUB1 alone in the list the answer
// is false although OPPS2 is open: only the sheets named are searched.
TEST_F(MatchChecks, ObstructionOnTheSecondPairsOpponentsSheetIsFound) {
  dbf::WorkArea& club1 = openWorkTable("CLUB1", kIndivTable);
  addSheetRow(club1, 1, "Smith", 1, "Bowled");
  dbf::WorkArea& opps2 = openWorkTable("OPPS2", kIndivTable);
  addSheetRow(opps2, 1, "BLOGGS", 1, "Not Out");
  addSheetRow(opps2, 2, "JONES", 2, "obstructing the field");
  club1.goTo(1);
  opps2.goTo(1);
  EXPECT_TRUE(checkObstructionHowOut({"CLUB1", "OPPS2"}));
  EXPECT_FALSE(checkObstructionHowOut({"CLUB1"}));
  EXPECT_EQ(club1.recordNumber(), 1u);
  EXPECT_EQ(opps2.recordNumber(), 1u);
}

// ---- Players entered twice ------------------------------------------

class TeamSheetChecks : public MatchChecks {
 protected:
  const Date day = Date::fromYmd(2023, 6, 10);
  dbf::WorkArea* sheet = nullptr;
  dbf::WorkArea* match = nullptr;

  // The sheet holds two players and two empty rows with code 0, which stand for places still to be
  // filled. MATCH carries the date, team type and start time by which its own stored rows are told
  // apart from those of other matches.
  void SetUp() override {
    ClubData::addPlayer(1, "Smith", "John", "J");
    ClubData::addPlayer(2, "Jones", "", "AB");
    ClubData::addPlayer(3, "Brown", "", "A");
    ClubData::addTeamType(1, "1st XI");
    ClubData::addTeamType(2, "Under 15s");
    ClubData::addOpponent(1, "Acton");
    match = &openWorkTable("MATCH", kFixturesTable);
    match->appendBlank();
    match->set("MATCHDATE", Value::date(day));
    match->set("TEAMTYPE", Value::number(1, 3));
    match->set("STARTTIME", Value::number(14.30, 5, 2));
    sheet = &openWorkTable("CLUB1", kIndivTable);
    addSheetRow(*sheet, 1, "J Smith", 1);
    addSheetRow(*sheet, 2, "AB Jones", 2);
    addSheetRow(*sheet, 0, "", 3);
    addSheetRow(*sheet, 0, "", 4);
  }

  // A club row of another match stored for the same day.
  static void addStoredRow(int code, int teamType, double startTime) {
    // The date repeats day, which a static function cannot read; the two must stay the same, or
    // the stored rows would fall on another day.
    dbf::WorkArea& indiv = ClubData::table("INDIV");
    indiv.appendBlank();
    indiv.set("MATCHDATE", Value::date(Date::fromYmd(2023, 6, 10)));
    indiv.set("TEAMTYPE", Value::number(teamType, 3));
    indiv.set("STARTTIME", Value::number(startTime, 5, 2));
    indiv.set("CLUBPLAYER", Value::logical(true));
    indiv.set("CODE", Value::number(code, 4));
    indiv.commit();
  }

  bool pick(const std::variant<int, std::string>& player) {
    bool accepted = false;
    // duplicatePlayer is given no sheet and works on the selected one, so the club sheet has to be
    // selected first.
    workspace().select(sheet);
    EXPECT_TRUE(screen.run([&] { accepted = duplicatePlayer(player); }));
    return accepted;
  }
};

TEST_F(TeamSheetChecks, PlayerAlreadyOnTheSheetIsRefused) {
  // Row 3 is empty, so player 1 can only be found in row 1, whose BATORDER gives the number in the
  // message.
  sheet->goTo(3);
  screen.press({kPeekKey, key::Enter});
  EXPECT_FALSE(pick(1));
  EXPECT_TRUE(
      watch.showed("ERROR:  Player \"J Smith\" has already been entered for Batter "
                   "1;Player's names must be unique."))
      << watch.all();
  EXPECT_EQ(sheet->recordNumber(), 3u);
  EXPECT_EQ(workspace().selected(), sheet);
}

TEST_F(TeamSheetChecks, RowKeepsItsOwnPlayerAndNewPlayersPass) {
  // Row 2 already holds player 2; the current row is left out of the comparison, or a choice could
  // not be confirmed unchanged.
  sheet->goTo(2);
  EXPECT_TRUE(pick(2));
  sheet->goTo(3);
  EXPECT_TRUE(pick(3));
  EXPECT_TRUE(watch.snapshots.empty());
}

TEST_F(TeamSheetChecks, OppositionNamesAreComparedExactlyWhenTrimmed) {
  dbf::WorkArea& opps = openWorkTable("OPPS1", kIndivTable);
  addSheetRow(opps, 1, "BLOGGS", 1);
  addSheetRow(opps, 2, "", 2);
  opps.goTo(2);
  screen.press({kPeekKey, key::Enter});
  bool accepted = true;
  // Called without pick(), which would select the club sheet: OPPS1, opened last, is the one to
  // search. The blanks typed after the name are dropped before the comparison.
  ASSERT_TRUE(screen.run([&] { accepted = duplicatePlayer(std::string("BLOGGS   ")); }));
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(watch.showed("ERROR:  Player \"BLOGGS\" has already been entered for Batter 1"))
      << watch.all();
  // An xBase comparison may take a shorter text for a match with a longer one; BLOGG against
  // BLOGGS must count as a different name.
  EXPECT_TRUE(duplicatePlayer(std::string("BLOGG")));
}

TEST_F(TeamSheetChecks, PlayerInAnotherMatchAtTheSameTimeIsPutToTheUser) {
  addStoredRow(2, 2, 14.30);  // Jones for the Under 15s at the same time
  addStoredRow(3, 2, 11.00);  // Brown earlier that day: no question
  dbf::WorkArea& opponents = ClubData::table("OPPONENT");
  dbf::WorkArea& teamTypes = ClubData::table("TEAMTYPE");
  // The question needs the name of team type 2, so these positions show whether the check puts the
  // tables back.
  opponents.goTo(1);
  teamTypes.goTo(1);
  sheet->goTo(2);
  // Takes player 2 off the sheet. Otherwise the refusal for a player entered twice would come
  // before the question about the other match.
  sheet->set("CODE", Value::number(0, 4));
  sheet->set("NAME", Value::text(""));
  sheet->goTo(3);
  const std::string question =
      "You have selected \"AB Jones\" but this player is already recorded as playing for "
      "\"Under 15s\" team on the same day at the same time!;;Do you wish to keep this selection?";

  screen.press({kPeekKey, key::Right, key::Enter});  // "Yes"
  EXPECT_TRUE(pick(2));
  EXPECT_TRUE(watch.showed(question)) << watch.all();
  // No is the answer offered first, so Enter alone refuses the player.
  screen.press(key::Enter);  // "No"
  EXPECT_FALSE(pick(2));
  EXPECT_TRUE(pick(3));
  EXPECT_EQ(opponents.recordNumber(), 1u);
  EXPECT_EQ(teamTypes.recordNumber(), 1u);
  EXPECT_EQ(sheet->recordNumber(), 3u);
  EXPECT_TRUE(screen.scriptFinished());
}

// Unlike the stored row of Jones above, this one has team type 1, the same as MATCH, so with equal
// date and start time it belongs to the match on the sheet.
TEST_F(TeamSheetChecks, RowsOfTheMatchItselfAreNoOtherMatch) {
  addStoredRow(3, 1, 14.30);  // the stored version of the match being edited
  sheet->goTo(3);
  EXPECT_TRUE(pick(3));
  EXPECT_TRUE(watch.snapshots.empty());
}

}  // namespace
}  // namespace tlr::testing
