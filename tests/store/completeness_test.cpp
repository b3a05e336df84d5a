// The completeness check on the tables: at the save over the work tables,
// with the question to record an incomplete card as complete; and in the
// validation pass over a stored match's rows, which never asks and keeps a
// match recorded as complete.
#include "store/completeness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/term/keys.h"
#include "tests/store/store_fixture.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using test::StoreTest;
using xbase::Value;

Value num(double n) {
  return Value::number(n);
}
Value text(std::string_view t) {
  return Value::text(std::string(t));
}
Value yes(bool b) {
  return Value::logical(b);
}

constexpr std::string_view kMatchFlags = "COMPLETE|INCOMPDATA|BATBALLS|BATDOTS|BOWLDOTS";

class CompleteCard : public StoreTest {
 protected:
  // A complete card of a one-innings match the club won batting first; with
  // two innings a side the second pair is left to the test.
  void buildCard(int inningsPerSide = 1) {
    EntryData::addPlayers(11);
    const int teamType = EntryData::addTeamType();
    const int opponent = EntryData::addOpponent("Otherton CC");
    data.createWorkTables(inningsPerSide);
    EntryData::startMatch(teamType, opponent, xbase::Date::fromYmd(2023, 6, 17), 13.0);
    EntryData::setMatch({{"BATFIRST", yes(true)},
                         {"TOSSWON", num(1)},
                         {"TOTAL1ST", num(180)},
                         {"TOTAL2ND", num(150)},
                         {"OVERS1ST", num(40)},
                         {"OVERS2ND", num(38.4)},
                         {"RESULT", text("Won by 30 runs")}});
    EntryData::nameSheet("CLUB1", 11);  // captain 1, keeper 2
    EntryData::nameSheet("OPPS1", 11);
    EntryData::setRow("CLUB1", 1,
                      {{"HOWOUT", text("Caught")},
                       {"SCORE", num(40)},
                       {"FOURS", num(5)},
                       {"BALLSFACED", num(70)},
                       {"DOTBALLSFA", num(30)},
                       {"PARTNERA", text("   1 40")}});
    EntryData::setRow("CLUB1", 5, {{"BOWLORDER", num(1)}, {"DOTBALLSBO", num(30)}});
    EntryData::setRow("OPPS1", 1,
                      {{"HOWOUT", text("Caught")}, {"FIELDER", text("4")}, {"BOWLER", text("5")}});
  }

  // The completeness check as the save runs it, with MATCH current; the
  // keys answer the question (none: it must not ask).
  bool checkAtSave(std::vector<int> keys = {}) {
    if (!keys.empty()) screen.press(testing::kPeekKey);
    for (int code : keys) screen.press(code);
    workspace().select(entry::kMatchAlias);
    return screen.run([] { checkComplete("NEW"); });
  }

  static std::string matchFlags() {
    return EntryData::readTable("match.dbf",
                                {"COMPLETE", "INCOMPDATA", "BATBALLS", "BATDOTS", "BOWLDOTS"});
  }
};

TEST_F(CompleteCard, IsRecordedCompleteWithoutAQuestion) {
  buildCard();
  ASSERT_TRUE(checkAtSave());
  EXPECT_EQ(matchFlags(), "T||T|T|T\n") << kMatchFlags;
  EXPECT_EQ(workspace().selected(), &EntryData::table(entry::kMatchAlias));
}

TEST_F(CompleteCard, AnUnknownTossWinnerAsksWhetherToRecordItAsComplete) {
  const struct {
    std::vector<int> keys;
    std::string flags;
  } cases[] = {
      {{key::Enter},
       "T|INCOMPLETE DATA FLAG MANUALLY OVER RULED!;No Toss Winner recorded;|T|T|T\n"},
      {{key::Right, key::Enter}, "F|No Toss Winner recorded;|T|T|T\n"},
      {{key::Esc}, "F|No Toss Winner recorded;|T|T|T\n"},
  };
  buildCard();
  EntryData::setMatch({{"TOSSWON", num(3)}});
  for (const auto& c : cases) {
    watch.snapshots.clear();
    ASSERT_TRUE(checkAtSave(c.keys));
    EXPECT_EQ(matchFlags(), c.flags) << kMatchFlags;
    EXPECT_TRUE(watch.showed("WARNING:  Incomplete data identified:;No Toss Winner recorded;"))
        << watch.all();
    ASSERT_FALSE(watch.snapshots.empty());
    EXPECT_NE(watch.snapshots.back().find("Record as Complete"), std::string::npos);
    EXPECT_NE(watch.snapshots.back().find("Identify as In-complete"), std::string::npos);
  }
}

TEST_F(CompleteCard, ACardWithoutBattingDetailsListsThemAndClearsTheirFlags) {
  buildCard();
  EntryData::setRow(
      "CLUB1", 1,
      {{"FOURS", num(0)}, {"BALLSFACED", num(0)}, {"DOTBALLSFA", num(0)}, {"PARTNERA", text("")}});
  ASSERT_TRUE(checkAtSave({key::Esc}));
  EXPECT_EQ(matchFlags(),
            "F|ONLY INNINGS:;No 4s / 6s recorded;No Fall of Wickets recorded;"
            "Missing Balls-Faced by Batters;Missing Dot-Balls Faced by Batters;|F|F|T\n")
      << kMatchFlags;
}

TEST_F(CompleteCard, AnOverRuledListIsCutToTheField) {
  buildCard(2);
  EntryData::setMatch({{"TOSSWON", num(3)}, {"OVERS3RD", num(20)}, {"TOTAL3RD", num(90)}});
  EntryData::setRow("CLUB1", 1, {{"CAPTAIN", text("")}, {"FOURS", num(0)}});
  ASSERT_TRUE(checkAtSave({key::Enter}));
  const std::string flags = matchFlags();
  const std::string list = flags.substr(2, flags.find('|', 2) - 2);
  EXPECT_EQ(list.size(), 200u);
  EXPECT_EQ(list.rfind("INCOMPLETE DATA FLAG MANUALLY OVER RULED!;No Toss Winner recorded;"
                       "ONLY INNINGS:;No Captain recorded;No 4s / 6s recorded;SECOND INNINGS:;",
                       0),
            0u)
      << list;
}

struct WidesCase {
  const char* what;
  int clubWides;
  int clubNoBalls;
  const char* oppsExtras;
  int runs;
  const char* items;
  friend std::ostream& operator<<(std::ostream& out, const WidesCase& c) { return out << c.what; }
};

class Wides : public CompleteCard, public ::testing::WithParamInterface<WidesCase> {};

TEST_P(Wides, AreMissingOnlyWhenTheOpponentsExtrasShowSome) {
  const WidesCase& c = GetParam();
  buildCard();
  EntryData::setRow("CLUB1", 5, {{"WIDES", num(c.clubWides)}, {"NOBALLS", num(c.clubNoBalls)}});
  EntryData::setExtras("OPPS1", c.oppsExtras, c.runs);
  std::string items;
  EXPECT_TRUE(screen.run([&] { items = checkMissing("club1"); }));
  EXPECT_EQ(items, c.items);
  EXPECT_EQ(shouldBeWides("club1"), std::string_view(c.oppsExtras) == "Byes");
  // The club's fielding unchecked, its wides are not asked for.
  EXPECT_EQ(checkMissing("club1", false, true), "");
}

INSTANTIATE_TEST_SUITE_P(Extras, Wides,
                         ::testing::Values(WidesCase{"no wides anywhere", 0, 0, "Byes", 4, ""},
                                           WidesCase{"opponents' wides", 0, 0, "Wides", 3,
                                                     "No Wides / No-balls recorded;"},
                                           WidesCase{"opponents' no-balls", 0, 0, "No Balls", 2,
                                                     "No Wides / No-balls recorded;"},
                                           WidesCase{"both sides' wides", 3, 0, "Wides", 3, ""},
                                           WidesCase{"club no-balls", 0, 1, "Wides", 3, ""}));

TEST_F(CompleteCard, AnUnknownCatcherOnTheOpponentsCardIsListedAtTheSave) {
  buildCard();
  EntryData::setRow("OPPS1", 3, {{"HOWOUT", text("Caught")}, {"FIELDER", text("-6")}});
  ASSERT_TRUE(checkAtSave({key::Esc}));
  EXPECT_EQ(matchFlags(), "F|ONLY INNINGS:;Some catchers names are missing;|T|T|T\n")
      << kMatchFlags;
}

// The club's part in the second pair decides what it is checked for: at the
// save on CLUB2, in the validation pass on the stored innings 3 and 4.
struct SecondPairCase {
  bool no4th;
  bool batFirst;
  bool followOn;
  bool superOver;
  std::string atSave;
  std::string inCheck;
  // BATBALLS|BATDOTS|BOWLDOTS after the save's check and after the
  // validation's. The first pair's card has every figure, the second
  // pair's none: a flag the second pair's check did not look at keeps the
  // first pair's "T".
  std::string flags;
  std::string flagsInCheck;
  friend std::ostream& operator<<(std::ostream& out, const SecondPairCase& c) {
    return out << "no 4th " << c.no4th << ", bat first " << c.batFirst << ", follow-on "
               << c.followOn << ", super over " << c.superOver;
  }
};

const std::string kFieldingItems = "Missing Dot-Balls Bowled;";
const std::string kBattingItems =
    "No 4s / 6s recorded;No Fall of Wickets recorded;Missing Balls-Faced by Batters;"
    "Missing Dot-Balls Faced by Batters;";

class SecondPair : public CompleteCard, public ::testing::WithParamInterface<SecondPairCase> {};

TEST_P(SecondPair, IsCheckedForWhatTheClubDidInIt) {
  const SecondPairCase& c = GetParam();
  buildCard(2);
  EntryData::setMatch({{"NO4THINNS", yes(c.no4th)},
                       {"BATFIRST", yes(c.batFirst)},
                       {"FOLLOWON", yes(c.followOn)},
                       {"SUPEROVER", yes(c.superOver)},
                       {"OVERS3RD", num(20)},
                       {"TOTAL3RD", num(90)}});
  EntryData::nameSheet("CLUB2", 11);
  EntryData::nameSheet("OPPS2", 11);
  ASSERT_TRUE(checkAtSave({key::Esc}));
  EXPECT_EQ(matchFlags(), "F|SECOND INNINGS:;" + c.atSave + "|" + c.flags + "\n") << kMatchFlags;

  stampSheets();
  const std::string key = storeMatch();
  selectStoredMatch(key);
  // What the save stored must not decide what the validation finds.
  setStoredMatch(key,
                 {{"BATBALLS", yes(false)}, {"BATDOTS", yes(false)}, {"BOWLDOTS", yes(false)}});
  ASSERT_TRUE(screen.run([] { checkComplete("CHECK"); }));
  EXPECT_EQ(
      EntryData::readTable(test::kFixturesFile,
                           {"COMPLETE", "INCOMPDATA", "BATBALLS", "BATDOTS", "BOWLDOTS"}),
      (c.inCheck.empty() ? "T|" : "F|SECOND INNINGS:;" + c.inCheck) + "|" + c.flagsInCheck + "\n")
      << kMatchFlags;
}

INSTANTIATE_TEST_SUITE_P(
    ClubPart, SecondPair,
    ::testing::Values(
        // Fielding only: the club's batting flags are the first pair's.
        SecondPairCase{true, true, true, false, kFieldingItems, kFieldingItems, "T|T|F", "T|T|F"},
        // Batting only: its bowling flag is the first pair's.
        SecondPairCase{true, true, false, false, kBattingItems, kBattingItems, "F|F|T", "F|F|T"},
        SecondPairCase{true, false, true, false, kBattingItems, kBattingItems, "F|F|T", "F|F|T"},
        // Fielding only in the third innings, the fourth not played (won by
        // an innings batting second): validated with no checks at all, so
        // every flag is the first pair's there.
        SecondPairCase{true, false, false, false, kFieldingItems, "", "T|T|F", "T|T|T"},
        SecondPairCase{false, true, false, false, kBattingItems + kFieldingItems,
                       kBattingItems + kFieldingItems, "F|F|F", "F|F|F"},
        // A super over's figures leave the first pair's flags alone.
        SecondPairCase{false, true, false, true, kBattingItems + kFieldingItems,
                       kBattingItems + kFieldingItems, "T|T|T", "T|T|T"}));

// The validation pass over stored matches.
class StoredCard : public CompleteCard {
 protected:
  // Checks the stored match in the validation pass, as its walk of FIXTURES
  // has it: the record current and selected. Nothing may be asked.
  bool checkStored(const std::string& key) {
    selectStoredMatch(key);
    const std::uint32_t record = EntryData::table("FIXTURES").recordNumber();
    const bool ran = screen.run([] { checkComplete("CHECK"); });
    EXPECT_EQ(EntryData::table("FIXTURES").recordNumber(), record);
    EXPECT_EQ(workspace().selected(), &EntryData::table("FIXTURES"));
    return ran;
  }
  static std::string storedFlags() {
    return EntryData::readTable(test::kFixturesFile,
                                {"COMPLETE", "INCOMPDATA", "BATBALLS", "BATDOTS", "BOWLDOTS"});
  }
};

TEST_F(StoredCard, AMatchAbandonedAfterTheClubBattedIsCheckedForBattingOnly) {
  buildCard();
  EntryData::setMatch({{"TOTAL2ND", num(0)}, {"OVERS2ND", num(0)}, {"RESULT", text("Abandoned")}});
  EntryData::setRow(
      "CLUB1", 1,
      {{"FOURS", num(0)}, {"BALLSFACED", num(0)}, {"DOTBALLSFA", num(0)}, {"PARTNERA", text("")}});
  // Fielding items that a single club innings does not ask for.
  EntryData::setRow("CLUB1", 2, {{"WKEEPER", text("")}});
  EntryData::setRow("CLUB1", 5, {{"DOTBALLSBO", num(0)}});
  EntryData::setRow("OPPS1", 3, {{"HOWOUT", text("Caught")}, {"FIELDER", text("-6")}});
  stampSheets();
  const std::string key = storeMatch();

  ASSERT_TRUE(checkStored(key));
  EXPECT_EQ(storedFlags(),
            "F|SINGLE INNINGS:;No 4s / 6s recorded;No Fall of Wickets recorded;"
            "Missing Balls-Faced by Batters;Missing Dot-Balls Faced by Batters;|F|F|T\n")
      << kMatchFlags;
}

TEST_F(StoredCard, AMatchRecordedCompleteKeepsItsOverRuledList) {
  const std::string overRuled =
      "INCOMPLETE DATA FLAG MANUALLY OVER RULED!;Some catchers names are missing;";
  buildCard();
  EntryData::setRow("OPPS1", 3, {{"HOWOUT", text("Caught")}, {"FIELDER", text("-6")}});
  stampSheets();
  const std::string key = storeMatch();
  setStoredMatch(key, {{"COMPLETE", yes(true)}, {"INCOMPDATA", text(overRuled)}});
  ASSERT_TRUE(checkStored(key));
  EXPECT_EQ(storedFlags(), "T|" + overRuled + "|T|T|T\n") << kMatchFlags;

  // Not recorded complete, the same match gets the list.
  setStoredMatch(key, {{"COMPLETE", yes(false)}, {"INCOMPDATA", text("")}});
  ASSERT_TRUE(checkStored(key));
  EXPECT_EQ(storedFlags(), "F|ONLY INNINGS:;Some catchers names are missing;|T|T|T\n")
      << kMatchFlags;
}

TEST_F(StoredCard, ACompleteStoredMatchIsConfirmed) {
  buildCard();
  stampSheets();
  const std::string key = storeMatch();
  setStoredMatch(key, {{"COMPLETE", yes(false)}, {"INCOMPDATA", text("No Captain recorded;")}});
  ASSERT_TRUE(checkStored(key));
  EXPECT_EQ(storedFlags(), "T||T|T|T\n") << kMatchFlags;
}

}  // namespace
}  // namespace tlr::store
