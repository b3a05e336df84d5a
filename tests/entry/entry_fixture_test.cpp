// The shared fixture of the entry tests does what the other tests rely on.
#include "tests/entry/entry_fixture.h"

#include <gtest/gtest.h>

#include "platform/term/console.h"

namespace tlr::test {
namespace {

using xbase::Value;

// Checks the shared fixture from both sides: each test sets up data through the static EntryData
// helpers or the fixture's own data member, then reads it back and compares it with exact values.
// The codes expected start at 1, so every test depends on beginning with empty registers. Match
// and sheet rows need the work tables, which is why createWorkTables comes before any startMatch,
// nameSheet or setRow.
class EntryFixture : public EntryTest {};

TEST_F(EntryFixture, NewClubWithItsTablesOpenOnAHeadlessScreen) {
  EXPECT_EQ(term::console().rows(), 30);
  EXPECT_EQ(term::console().cols(), 80);
  EntryData::table("CONTROL").goTop();
  EXPECT_EQ(shownValue(EntryData::table("CONTROL").get("CLUBNAME")), "Anytown CC");
  for (const char* alias : {"CONTROL", "CUMULATE", "TEAMTYPE", "OPPONENT", "FIXTURES", "INDIV"}) {
    EXPECT_TRUE(EntryData::isOpen(alias)) << alias;
  }
  EXPECT_TRUE(data.storeUi.boxes.empty());
}

TEST_F(EntryFixture, RegistersPlayersTeamTypesAndOpponentsWithTheNextCodes) {
  // The parentheses around the vector keep the commas in its braces from splitting the macro's
  // arguments.
  EXPECT_EQ(EntryData::addPlayers(3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(EntryData::addPlayer("Wood", "Walter", "W.X."), 4);
  EXPECT_EQ(EntryData::registerName(1), "A.J. ADAMS");
  EXPECT_EQ(EntryData::registerName(2), "BAKER");  // a single initial is left out
  EXPECT_EQ(EntryData::registerName(4), "W.X. WOOD");

  EXPECT_EQ(EntryData::addTeamType(), 1);
  EXPECT_EQ(EntryData::addTeamType({.name = "Two Day", .period = 'D', .duration = 2}), 2);
  EXPECT_EQ(EntryData::addOpponent("Otherton CC"), 1);
  EXPECT_EQ(EntryData::addOpponent("Elsewhere CC"), 2);

  data.createWorkTables(1);
  // Only codes are passed: team type 2 brings period D and duration 2 from its registration, and
  // opponent 2 brings its name.
  EntryData::startMatch(2, 2, xbase::Date::fromYmd(2023, 6, 17), 11.0);
  EXPECT_EQ(EntryData::readTable("match.dbf", {"MATCHDATE", "TEAMTYPE", "OPPS", "OPPSNAME",
                                               "PERIOD", "DURATION", "STARTTIME"}),
            "20230617|2|2|Elsewhere CC|D|2|11\n");
}

TEST_F(EntryFixture, FillsSheetRowsAndReadsThemBack) {
  EntryData::addPlayers(3);
  EXPECT_EQ(data.createWorkTables(1), (std::vector<std::string>{"MATCH", "CLUB1", "OPPS1"}));
  EntryData::nameSheet("CLUB1", 3);
  EntryData::nameSheet("OPPS1", 2, 2, 0);
  EntryData::setRow("CLUB1", 2, {{"OVERS", Value::number(7.3, 4, 1)}});
  // The sheet starts with positions 1 to 11 and the extras 95 to 99, so position 12 is a new row
  // and comes last in the file, after 99.
  EntryData::setRow("CLUB1", 12, {{"NAME", Value::text("TWELFTH")}});
  EntryData::setExtras("OPPS1", "Byes", 4);

  EXPECT_EQ(EntryData::readTable("club1.dbf", {"BATORDER", "CODE", "NAME", "CAPTAIN", "WKEEPER",
                                               "OVERS", "CLUBPLAYER"}),
            "1|1|A.J. ADAMS|*|||T\n"
            "2|2|BAKER||+|7.3|T\n"
            "3|3|C.D. CLARKE||||T\n"
            "4||||||T\n5||||||T\n6||||||T\n7||||||T\n8||||||T\n9||||||T\n10||||||T\n11||||||T\n"
            "95|-7|Penalty Runs||||T\n96|-1|Byes||||T\n97|-2|Leg Byes||||T\n"
            "98|-3|Wides||||T\n99|-4|No Balls||||T\n"
            "12||TWELFTH||||T\n");
  EXPECT_EQ(EntryData::field("OPPS1", 2, "NAME"), "P BELL");
  EXPECT_EQ(EntryData::field("OPPS1", 2, "CAPTAIN"), "*");
  EXPECT_EQ(EntryData::field("OPPS1", 96, "SCORE"), "4");
  // A position with no row reads as empty text.
  EXPECT_EQ(EntryData::field("OPPS1", 50, "NAME"), "");
  // In this order position 12 follows 11 and the extras drop out, unlike the file order above.
  EXPECT_EQ(EntryData::column("CLUB1", entry::kOrderBatters, "NAME"),
            (std::vector<std::string>{"A.J. ADAMS", "BAKER", "C.D. CLARKE", "", "", "", "", "", "",
                                      "", "", "TWELFTH"}));
}

TEST_F(EntryFixture, HoldsATableInAnotherProgram) {
  data.createWorkTables(2);
  closeDbf({"OPPS2"});
  TableHeldElsewhere other(data.folder() / "opps2.dbf");
  // Without the hold the refusal below would prove nothing, so the test stops here.
  ASSERT_TRUE(other.holding());
  EXPECT_FALSE(exclusiveOrShared("opps2.dbf", false, "OPPS2"));  // Esc: Abort
  other.release();
  // The same call now succeeds, so the hold alone caused the refusal.
  EXPECT_TRUE(exclusiveOrShared("opps2.dbf", false, "OPPS2"));
}

}  // namespace
}  // namespace tlr::test
