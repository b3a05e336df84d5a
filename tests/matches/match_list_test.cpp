// The list of recorded matches over matches stored through the real save:
// the empty list, the box and its titles, the incomplete matches, seeking,
// filtering by team type, deleting (and a deletion that fails), and opening
// a match for viewing.
#include <gtest/gtest.h>

#include <string>

#include "matches/fixture_list.h"
#include "platform/dbf/engine_hook.h"
#include "platform/term/colour.h"
#include "platform/term/cp437.h"
#include "tests/data/validators_fixture.h"
#include "tests/store/match_list_fixture.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using test::Shot;
using xbase::Date;

// The dates rise a week at a time, so the match stored last in these tests is also the latest, and
// the list opens with its bar on that one.
const Date kFirst = Date::fromYmd(2023, 5, 6);
const Date kSecond = Date::fromYmd(2023, 5, 13);
const Date kThird = Date::fromYmd(2023, 5, 20);

class MatchListTest : public test::MatchListTest {
 protected:
  // Three matches; the middle one has no toss winner and is incomplete.
  void storeThree() {
    // Toss 3 on the second of these is what makes that match incomplete; the other two keep the
    // fixture's default toss.
    storeMatch({.date = kFirst, .result = "Won by 25 runs"});
    storeMatch({.date = kSecond, .result = "Lost by 3 wickets", .toss = 3});
    storeMatch({.date = kThird, .result = "Won by 10 runs"});
  }

  // Runs the list against the keys already queued, so a test scripts its presses and peek() calls
  // first, calls list() last and then inspects the shots. The script has to end by leaving the
  // list, usually with Esc.
  void list(std::string_view mode) {
    runScreen([mode] { matches::selectFixture(mode); });
  }

  // The date of the match FIXTURES stands on.
  static std::string currentDate() {
    // FIXTURES is still open after the list closes, and its record pointer shows where the user
    // left the bar. The date comes back as yyyymmdd text, so 13 May 2023 reads "20230513".
    return EntryData::table("FIXTURES").get("MATCHDATE").asDate().dtos();
  }
};

// Nothing is stored here, so the list meets an empty table. The Enter answers the error box, and
// no Esc is needed because no list opens behind it.
TEST_F(MatchListTest, AnEmptyFixturesTableShowsTheErrorAndNoList) {
  peek();
  screen.press(key::Enter);
  list("VIEW");
  const Shot* shot = shotWith("ERROR:  No recorded fixtures found!");
  ASSERT_NE(shot, nullptr) << allShots();
  const int row = shot->rowOf("ERROR:  No recorded fixtures found!");
  // The colour is read at the column of the word itself, so the check covers the message and not
  // the box's border: bright white on red.
  EXPECT_EQ(shot->attr(row, shot->colOf(row, "ERROR")), term::attrFromPair("W+/R"));
  EXPECT_EQ(shotWith("FIXTURES FOUND"), nullptr);
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);
}

TEST_F(MatchListTest, ThreeMatchesShowTheLatestAndTheIncompleteOneInRed) {
  storeThree();
  // The first shot is taken before any movement, so it shows the list as it opens. The bar then
  // stands on 20 May, and one Up reaches the incomplete match of 13 May.
  peek();
  // Up to the incomplete match, F2, and a look at its details.
  screen.press({key::Up, key::F2});
  // Captures the screen between F2 and the Enter that closes the details; the details shot looked
  // up at the end comes from here.
  idle();
  screen.press({key::Enter, key::Esc});
  list("VIEW");

  ASSERT_FALSE(shots.empty());
  const Shot& first = shots.front();
  EXPECT_EQ(first.rowOf("VIEW MATCH FIXTURES"), 1);
  // Three rows around the middle of the screen: rows 12 to 18, and the
  // incomplete line below.
  EXPECT_EQ(first.rowOf("╡ FILTER: All Teams ▐ FIXTURES FOUND:     3 ╞"), 12) << first.dump();
  // The result is the text stored with the match and is not worked out from the scores: 150
  // against 125 would be a win by 25 runs, yet the line shows the stored "Won by 10 runs".
  EXPECT_EQ(first.rowOf("┤ RESULT: Won by 10 runs  SCORES: Club *150-9  Opps 125 ├"), 18)
      << first.dump();
  EXPECT_EQ(first.rowOf("╡ 1 Incomplete match data record shown in red ▐ <F2> = Details ╞"), 19)
      << first.dump();
  const int incomplete = first.rowOf("13/05/2023");
  // Stops the test when the date is not on the screen, since the row found is used next to look up
  // a colour.
  ASSERT_GT(incomplete, 0);
  EXPECT_EQ(first.attr(incomplete, first.colOf(incomplete, "13/05/2023")),
            term::attrFromPair("R+/B"));
  const int complete = first.rowOf("06/05/2023");
  EXPECT_EQ(first.attr(complete, first.colOf(complete, "06/05/2023")), term::attrFromPair("GR+/B"));
  // The latest is current: in the bar, and its result on the border.
  const int latest = first.rowOf("20/05/2023");
  // Rows run in date order downwards, so the latest match stands below the incomplete one.
  EXPECT_GT(latest, incomplete);
  // The bar's black on cyan replaces the row's own colour, which is why yellow is checked on 6 May
  // and red on 13 May, two rows the bar is not on.
  EXPECT_EQ(first.attr(latest, first.colOf(latest, "20/05/2023")), term::attrFromPair("N/BG"));

  const Shot* details = shotWith("MATCH DATA INCOMPLETE:");
  ASSERT_NE(details, nullptr) << allShots();
  EXPECT_TRUE(details->has("No Toss Winner recorded")) << details->dump();
}

TEST_F(MatchListTest, EachModeHasItsHeadingLegendAndHelpTopic) {
  storeMatch({.date = kFirst});
  struct Case {
    const char* mode;
    const char* heading;
    const char* legend;
    const char* topic;
  };
  const Case cases[] = {
      {"EDIT", "EDIT MATCH FIXTURES",
       "↑↓ PgUp/Dn=MOVE ▐ F4=SEEK▐ F5=SORT▐ F6=FILTER▐ F9=DEL▐ Enter=SELECT▐ Esc=EXIT",
       "MATCH EDIT SELECT"},
      {"VIEW", "VIEW MATCH FIXTURES",
       "↑↓ PgUp/Dn=MOVE ▐ F4=SEEK ▐ F5=SORT ORDER ▐ F6=FILTER ▐ Enter=SELECT ▐ Esc=EXIT",
       "MATCH VIEW SELECT"},
  };
  // Both modes run over the same stored match. Clearing the shots first makes the count and
  // front() below refer to the current mode alone.
  for (const Case& c : cases) {
    shots.clear();
    peek();
    screen.press(key::Esc);
    list(c.mode);
    // An assertion, because front() on an empty list of shots would be undefined.
    ASSERT_EQ(shots.size(), 1u) << c.mode;
    const Shot& shot = shots.front();
    EXPECT_EQ(shot.rowOf(c.heading), 1) << shot.dump();
    // The two legends differ in more than spacing: EDIT offers F9=DEL and VIEW does not, which is
    // why the deletion tests open the list in EDIT mode.
    EXPECT_EQ(shot.rowOf(c.legend), 29) << shot.dump();
    EXPECT_EQ(shot.topic, c.topic);
    EXPECT_EQ(shot.attr(1, shot.colOf(1, c.heading)), term::attrFromPair("W+/B"));
  }
}

TEST_F(MatchListTest, AFilterThatLeavesNoMatchIsTakenOff) {
  // A second team type is needed for F6 to offer a choice at all, and this one has no matches, so
  // choosing it leaves nothing to show.
  EntryData::addTeamType({.name = "Sunday Friendly"});
  storeMatch({.date = kFirst});
  storeMatch({.date = kSecond});
  screen.press({key::F6, key::Down, key::Down, key::Enter});  // "Sunday Friendly"
  // Captures the error; the Enter after it answers the box, and the next peek() captures the list
  // with the filter taken off and both matches back.
  peek();
  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);
  list("VIEW");
  const Shot* error = shotWith("DATA FILTER ERROR:  No matches found to display!");
  ASSERT_NE(error, nullptr) << allShots();
  EXPECT_TRUE(error->has("Clear Team-Type Filter")) << error->dump();
  EXPECT_TRUE(shots.back().has("╡ FILTER: All Teams ▐ FIXTURES FOUND:     2 ╞"))
      << shots.back().dump();
}

TEST_F(MatchListTest, SeekingADateBetweenTwoMatchesLandsOnTheLaterAfterAWarning) {
  storeThree();
  // The date is typed as ddmmyyyy without separators: 10 May 2023 lies between the matches of 6
  // and 13 May, so the search has to settle on 13 May.
  screen.press(key::F4).type("10052023").press(key::Enter);
  peek();
  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);
  list("VIEW");
  const Shot* warning = shotWith("WARNING:  Exact date match not found.");
  ASSERT_NE(warning, nullptr) << allShots();
  std::string image;
  // The box check takes the whole screen as one string, so the rows are joined with line ends
  // first.
  for (const std::string& row : warning->rows) image += row + "\n";
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      image,
      "WARNING:  Exact date match not found.;Will go to nearest match found after 10/05/2023."))
      << image;
  EXPECT_TRUE(shots.back().has("RESULT: Lost by 3 wickets")) << shots.back().dump();
  // The table has to stand on the same match as the one named on the border, not just show its
  // result.
  EXPECT_EQ(currentDate(), "20230513");
}

TEST_F(MatchListTest, F5ThenF4SeeksByOpponentName) {
  const int other = EntryData::addOpponent("Anyport CC");
  storeMatch({.date = kFirst, .result = "Won by 25 runs"});
  // This match is typed and saved in separate steps so that its opponent can be changed in
  // between. Both the opponent's number and the name are set, as the fixture row holds the two
  // side by side.
  typeMatch(kSecond);
  EntryData::setMatch({{"OPPS", num(other, 3)},
                       {"OPPSNAME", text("Anyport CC")},
                       {"RESULT", text("Lost by 1 run")}});
  ASSERT_TRUE(save("NEW"));
  // The work tables opened for the new match are closed before the list runs.
  closeWorkTables("NEW");

  // Opponent order: Anyport first, Otherton last (and current).
  screen.press({key::F5, key::F4}).type("ANYP").press(key::Enter);
  // The bar stood on Otherton's match of 6 May before the search, so landing on 13 May shows that
  // the four letters "ANYP" were enough to find "Anyport CC".
  peek();
  screen.press(key::Esc);
  list("VIEW");
  EXPECT_TRUE(shots.back().has("RESULT: Lost by 1 run")) << shots.back().dump();
  EXPECT_EQ(currentDate(), "20230513");
  // F5 switched the list to opponent order; on leaving, FIXTURES must be back in its first order
  // for whatever uses the table next.
  EXPECT_EQ(EntryData::table("FIXTURES").order(), 1);
}

TEST_F(MatchListTest, F6FiltersOnTheChosenTeamType) {
  const int sunday = EntryData::addTeamType({.name = "Sunday Friendly"});
  storeMatch({.date = kFirst});
  // The middle match alone gets the second team type, so filtering on the first leaves 6 and 20
  // May: two found, with 13 May gone.
  storeMatch({.date = kSecond, .teamType = sunday});
  storeMatch({.date = kThird});
  // "All", "Saturday League", "Sunday Friendly", "Quit": the second.
  screen.press({key::F6, key::Down, key::Enter});
  peek();
  screen.press(key::Esc);
  list("VIEW");
  const Shot& shot = shots.back();
  EXPECT_TRUE(shot.has("╡ FILTER: Saturday League ▐ FIXTURES FOUND:     2 ╞")) << shot.dump();
  EXPECT_FALSE(shot.has("13/05/2023")) << shot.dump();
  // The filter must not outlive the list, or later users of FIXTURES would miss the matches it
  // hides.
  EXPECT_EQ(EntryData::table("FIXTURES").filterText(), "");
}

// A team type's name is table text: the box's title shows its letters as
// they were typed.
TEST_F(MatchListTest, F6ShowsTheTeamTypesNameAsTyped) {
  // The name is stored in code page 437, as table text is, while the title is compared with the
  // plain literal. A letter converted twice or not at all would show up at the "é".
  const int reserves = EntryData::addTeamType({.name = term::cp437("Sunday Réserves")});
  storeMatch({.date = kFirst});
  storeMatch({.date = kSecond, .teamType = reserves});
  // "All", "Saturday League", "Sunday Réserves", "Quit": the third.
  screen.press({key::F6, key::Down, key::Down, key::Enter});
  peek();
  screen.press(key::Esc);
  list("VIEW");
  const Shot& shot = shots.back();
  EXPECT_TRUE(shot.has("╡ FILTER: Sunday Réserves ▐ FIXTURES FOUND:     1 ╞")) << shot.dump();
}

TEST_F(MatchListTest, F6WithOneTeamTypeSaysThereIsNothingToFilterOn) {
  storeMatch({.date = kFirst});
  screen.press(key::F6);
  // With a single team type F6 opens this error in place of the menu, so the Enter answers the box
  // and chooses nothing.
  peek();
  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);
  list("VIEW");
  const Shot* error = shotWith("ERROR:  Only one \"Team-Type\" currently exists");
  ASSERT_NE(error, nullptr) << allShots();
  EXPECT_TRUE(error->has("so no filter options are available!")) << error->dump();
  // After the refused F6 the title is expected with a blank where the filter's name goes, unlike
  // the "All Teams" of a list on which F6 was not pressed. The count still covers the one match.
  EXPECT_TRUE(shots.back().has("╡ FILTER:  ▐ FIXTURES FOUND:     1 ╞")) << shots.back().dump();
}

TEST_F(MatchListTest, DeletingTheOnlyMatchEmptiesTheTablesAndClosesTheList) {
  storeMatch({.date = kFirst});
  // "Yes"; the save's gauge pauses a second at its end. No Esc: the list
  // closes by itself.
  screen.press(key::F9);
  // Captures the question F9 asks, before the 'Y' that confirms it.
  peek();
  screen.press('Y').waitSeconds(1);
  list("EDIT");
  EXPECT_NE(shotWith("Are you absolutely sure you want to delete this fixture?"), nullptr);
  // A deletion reaches several tables: the match's fixture row, its players' rows and the match
  // counter in TLR010.DBF must all go together, and the work files used on the way must be gone
  // too.
  EXPECT_EQ(liveRows(test::kFixturesFile, {"MATCHDATE"}), "");
  EXPECT_EQ(liveRows(test::kIndivFile, {"NAME"}), "");
  EXPECT_EQ(EntryData::readTable("TLR010.DBF", {"MATCHES"}), "0\n");
  EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(MatchListTest, ADeletionThatFailsLeavesTheMatchListed) {
  storeMatch({.date = kFirst});
  storeMatch({.date = kSecond});
  // The first write to a permanent table fails, as a full disk would.
  struct FailFirstStoredWrite : dbf::EngineHook {
    // Limits the fault to one write. After it every write is allowed again, so anything the save
    // does to put the tables back can succeed.
    bool failed = false;
    bool allowWrite(const std::filesystem::path& file) override {
      // rfind with position 0 can match only at the start, so this tests for names beginning with
      // "TLR0". Files with other names are written normally.
      if (failed || file.filename().string().rfind("TLR0", 0) != 0) return true;
      failed = true;
      return false;
    }
  } hook;
  // Set after both matches are stored, because storeMatch() writes through the real save and would
  // otherwise use up the single failure.
  dbf::setEngineHook(&hook);
  // "Yes", the save's error answered, the list still there.
  screen.press({key::F9, 'Y'}).waitSeconds(1);
  peek();
  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);
  list("EDIT");
  // The hook is a local object, so the engine must let go of it before the test returns. This also
  // comes before the tables are read back.
  dbf::setEngineHook(nullptr);
  // Confirms that a write really was refused, so that the unchanged tables below are the outcome
  // of a failed deletion.
  EXPECT_TRUE(hook.failed);
  EXPECT_NE(shotWith("The match could not be saved!"), nullptr) << allShots();
  const Shot& after = shots.back();
  EXPECT_TRUE(after.has("FIXTURES FOUND:     2")) << after.dump();
  EXPECT_TRUE(after.has("13/05/2023")) << after.dump();
  // Both rows and the counter of 2 must survive: a half-done deletion would show as a missing date
  // or as a counter that disagrees with the rows.
  EXPECT_EQ(liveRows(test::kFixturesFile, {"MATCHDATE"}), "20230506\n20230513\n");
  EXPECT_EQ(EntryData::readTable("TLR010.DBF", {"MATCHES"}), "2\n");
  EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(MatchListTest, DeletingTheLatestOfTwoShrinksTheBoxAndKeepsTheOther) {
  storeMatch({.date = kFirst});
  storeMatch({.date = kSecond});
  // The shot before F9 gives the height of the box with two rows, to compare with the one taken
  // after the deletion.
  peek();
  screen.press({key::F9, 'Y'}).waitSeconds(1);
  peek();
  screen.press(key::Esc);
  list("EDIT");
  const Shot& before = *shotWith("FIXTURES FOUND:     2");
  const Shot& after = shots.back();
  EXPECT_TRUE(after.has("╡ FILTER: All Teams ▐ FIXTURES FOUND:     1 ╞")) << after.dump();
  // The box is placed around the middle of the screen, so with one row fewer its top border, which
  // carries the count, moves down.
  EXPECT_GT(after.rowOf("FIXTURES FOUND:     1"), before.rowOf("FIXTURES FOUND:     2"));
  EXPECT_TRUE(after.has("06/05/2023"));
  EXPECT_FALSE(after.has("13/05/2023"));
  EXPECT_EQ(liveRows(test::kFixturesFile, {"MATCHDATE"}), "20230506\n");
}

TEST_F(MatchListTest, EnterAndContinueOffersTheViewOptionsAndEscLeavesNoWorkFile) {
  storeMatch({.date = kFirst});
  screen.press(key::Enter);
  // The four captures and key presses follow the way in and out: the overview, 'C' for Continue,
  // the view options, Esc back to the list, and a last Esc to close it.
  peek();
  screen.press('C');
  peek();
  screen.press(key::Esc);
  peek();
  screen.press(key::Esc);
  list("VIEW");
  const Shot* overview = shotWith("Continue");
  ASSERT_NE(overview, nullptr) << allShots();
  EXPECT_TRUE(overview->has("RESULT: Won by 25 runs")) << overview->dump();
  EXPECT_TRUE(overview->has("MATCH SUMMARY")) << overview->dump();
  EXPECT_TRUE(overview->has("Abort")) << overview->dump();
  const Shot* options = shotWith("VIEW OPTIONS");
  ASSERT_NE(options, nullptr) << allShots();
  for (const char* option : {"Match Overview", "1st Innings [club]", "2nd Innings [opps]",
                             "Most Valued Player", "Play-Cricket MVP", "Print Card + MVP"}) {
    EXPECT_TRUE(options->has(option)) << option << "\n" << options->dump();
  }
  // The stored match has one innings for each side, so the options stop at the second.
  EXPECT_FALSE(options->has("3rd Innings"));
  EXPECT_TRUE(shots.back().has("VIEW MATCH FIXTURES")) << shots.back().dump();
  // Opening a match for viewing must leave no work file behind once the list is closed.
  EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(MatchListTest, AbortAtTheOverviewLoadsNothing) {
  storeMatch({.date = kFirst});
  // Esc at the overview counts as its "Abort", so the next capture already shows the list again.
  screen.press({key::Enter, key::Esc});
  peek();
  screen.press(key::Esc);
  list("VIEW");
  EXPECT_EQ(shotWith("VIEW OPTIONS"), nullptr);
  EXPECT_TRUE(shots.back().has("VIEW MATCH FIXTURES"));
  EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(MatchListTest, TheEndsOfTheListSoundTheTone) {
  storeMatch({.date = kFirst});
  storeMatch({.date = kSecond});
  // The bar opens on the later match, which is the last row: Down sounds the tone, the first Up
  // moves to 6 May without it, and the second Up sounds it again at the top. That makes two.
  screen.press({key::Down, key::Up, key::Up, key::Esc});
  list("VIEW");
  int endTones = 0;
  // The comparison adds 1 for a tone of 125 Hz and 0 for others, so other sounds, such as the 100
  // Hz of the error box, do not count.
  for (const term::ToneRecord& tone : screen.tones()) endTones += tone.frequencyHz == 125;
  EXPECT_EQ(endTones, 2);
}

}  // namespace
}  // namespace tlr::store

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using test::Shot;
using xbase::Date;
using xbase::Value;

TEST_F(MatchListTest, EnterInTheEditListTakesTheMatchThroughTheEntryDriver) {
  storeMatch({.date = kFirst});
  screen.press({key::Enter, 'C'});
  // 'C' at the overview leads on to the entry driver in EDIT mode, where VIEW mode would offer its
  // options; this captures the driver's question about the details.
  peek();
  // Abort: the driver's notice stays two seconds.
  screen.press('A').waitSeconds(2);
  peek();
  screen.press(key::Esc);
  list("EDIT");
  const Shot* details = shotWith("Are all the above details correct?");
  ASSERT_NE(details, nullptr) << allShots();
  EXPECT_TRUE(details->has("Match Result: Won by 25 runs")) << details->dump();
  EXPECT_TRUE(shots.back().has("EDIT MATCH FIXTURES")) << shots.back().dump();
  // Aborting must leave the stored match as it was, with no second row saved beside it.
  EXPECT_EQ(liveRows(test::kFixturesFile, {"MATCHDATE"}), "20230506\n");
  EXPECT_TRUE(workFilesLeft().empty());
}

// One player's appearances, as the appearances analysis leaves them: the
// matches' fixture rows with his batting, bowling and fielding texts, a
// row of a second innings pair carrying its team type + 0.5.
class AppearancesListTest : public MatchListTest {
 protected:
  void SetUp() override {
    MatchListTest::SetUp();
    storeMatch({.date = kFirst, .result = "Won by 25 runs"});
    storeMatch({.date = kSecond, .result = "Lost by 3 wickets"});
    // Starting from the fixtures structure keeps the columns in the same order, which appear()
    // relies on when it copies a record by position.
    std::vector<dbf::FieldDef> fields = createStructure(kFixturesTable);
    for (dbf::FieldDef& field : fields) {
      // One decimal is needed to hold a second pair's number: team type 1 becomes 1.5.
      if (field.name == "TEAMTYPE") field = {"TEAMTYPE", 'N', 5, 1};
    }
    for (const char* name : {"BATTING", "BOWLING", "FIELDING"})
      fields.push_back({name, 'C', 34, 0});
    dbf::Table::create("ave.dbf", fields);
    ASSERT_TRUE(netOpenFiles(true, "ave.dbf", "AVE"));
    dbf::WorkArea& ave = EntryData::table("AVE");
    // In the first key the date comes before the team type, so a second pair's row, with its extra
    // half, sorts straight after the first pair's row of the same match.
    const char* keys[][2] = {{"ave1.ntx", "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )"},
                             {"ave2.ntx", "STR( opps,4 ) + DTOS( matchdate )"},
                             {"ave3.ntx", "UPPER( oppsname ) + DTOS( matchdate )"}};
    for (const auto& [file, key] : keys) {
      dbf::IndexDef index;
      index.file = file;
      index.key = key;
      ave.createIndex(index);
    }
    // Order 1 is the date order, the first index created above. The relations then make each row's
    // team type and opponent records follow it.
    ave.setOrder(1);
    ave.setRelation(EntryData::table("TEAMTYPE"), "teamtype");
    ave.setRelation(EntryData::table("OPPONENT"), "opps");
    // The texts are laid out in fixed columns to stand under the list's headings: order 1, 45 runs
    // from 51 balls, and a strike rate of 45 / 51 * 100 = 88.2.
    appear(kFirst, false, " 1   45  51   3   4      88.2  Ct ");
    appear(kSecond, false, " 1   12  18   3   1      66.7  Bld");
    // The second pair of the latest match is the last row in date order, and so the one the bar is
    // on when the list opens.
    appear(kSecond, true, " 3    8  10   2          80.0  n/o");
    test::StoreData::playerRow(1);  // the player the appearances are of
  }

  // Adds one row to AVE: finds the stored match by date, copies its fixture columns, then adds the
  // batting text. The bowling and fielding texts stay blank.
  void appear(Date date, bool secondPair, const char* batting) {
    dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
    fixtures.setOrder(1);
    ASSERT_TRUE(fixtures.seek(Value::text(date.dtos())));
    dbf::WorkArea& ave = EntryData::table("AVE");
    ave.appendBlank();
    dbf::copyRecordByPosition(fixtures.table(), ave.table());
    // The half marks the row as a second innings pair while its whole part still names the team
    // type.
    if (secondPair) ave.set("TEAMTYPE", num(ave.get("TEAMTYPE").asNumber() + 0.5, 5, 1));
    ave.set("BATTING", text(batting));
    ave.commit();
  }

  void appearances() {
    // Puts a known text on the screen before the list covers it, for the F2 test to find again.
    term::console().say(5, 5, "ANALYSIS CRITERIA");
    const AnalysisParams params;
    // The options are passed by address and captured by reference, which holds because runScreen()
    // returns before they go out of scope.
    runScreen([&params] { matches::selectFixture("SELECT", &params); });
  }
};

TEST_F(AppearancesListTest, ThePlayersAppearancesAreListedWithTheirTexts) {
  peek();
  // Right to the batting texts: the date and opponents stay.
  screen.press({key::Right, key::Right, key::Right});
  peek();
  screen.press(key::Esc);
  appearances();
  ASSERT_FALSE(shots.empty());
  const Shot& shot = shots.front();
  EXPECT_EQ(shot.topic, "MATCH SELECT");
  EXPECT_EQ(shot.rowOf("SELECT MATCH FIXTURES"), 1);
  // Three appearances come from two matches, since the second pair of 13 May counts as a row of
  // its own.
  EXPECT_EQ(shot.rowOf("╡     3 APPEARANCES FOUND FOR: Alan Adams for All Team-Types ╞"), 12)
      << shot.dump();
  EXPECT_EQ(shot.rowOf("╡ RESULT: Lost by 3 wickets  SCORES: Club *150-9  Opps 125 ╞"), 19)
      << shot.dump();
  EXPECT_TRUE(shot.has("F2=CRITERIA ▌F4=SEEK")) << shot.dump();
  // The second pair's row shows a ditto mark in place of repeating the match above it.
  EXPECT_TRUE(shot.has("   \"     2nd Innings")) << shot.dump();
  EXPECT_FALSE(shot.has("Incomplete"));
  const Shot& panned = shots.back();
  // After three steps to the right the batting columns stand directly beside the fixed ones, with
  // the texts from appear() under their headings.
  EXPECT_TRUE(panned.has("│ BAT                            HOW")) << panned.dump();
  EXPECT_TRUE(panned.has("VENUE │ ORD  Rs  Bs  0s  4s  6s  S/R   OUT")) << panned.dump();
  EXPECT_TRUE(panned.has("2nd Innings       │  3    8  10   2          80.0  n/o"))
      << panned.dump();
}

TEST_F(AppearancesListTest, EnterOnASecondPairRowOpensItsMatch) {
  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);  // "Abort"
  peek();
  screen.press(key::Esc);
  appearances();
  const Shot* overview = shotWith("Continue");
  ASSERT_NE(overview, nullptr) << allShots();
  EXPECT_TRUE(overview->has("RESULT: Lost by 3 wickets")) << overview->dump();
  dbf::WorkArea& ave = EntryData::table("AVE");
  EXPECT_EQ(ave.get("MATCHDATE").asDate(), kSecond);
  // The row opened carried the team type plus 0.5, which no stored fixture has. Afterwards AVE
  // stands on the row of the same date with the whole number, the one that matches the fixture.
  EXPECT_EQ(ave.get("TEAMTYPE").asNumber(), teamType);
}

TEST_F(AppearancesListTest, F2ShowsTheCriteriaAndF7PrintsTheList) {
  screen.press(key::F2);
  idle();
  // The 'x' stands for any key and closes the criteria, so F7 is pressed with the list showing
  // again.
  screen.press({'x', key::F7});
  peek();
  screen.press({key::Enter, key::Esc});
  appearances();
  const Shot* criteria = shotWith("Press any key to return");
  ASSERT_NE(criteria, nullptr) << allShots();
  EXPECT_TRUE(criteria->has("ANALYSIS CRITERIA")) << criteria->dump();
  // The criteria view must bring back the screen from before the list, without the list's box over
  // it.
  EXPECT_FALSE(criteria->has("APPEARANCES FOUND")) << criteria->dump();
  EXPECT_NE(shotWith("CODING ERROR:  No operation named"), nullptr) << allShots();
}

}  // namespace
}  // namespace tlr::store
