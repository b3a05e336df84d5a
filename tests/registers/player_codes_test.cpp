// Register codes, new players, current flags and the age correction of a
// player's narratives, over a data folder made by the program itself.

#include "registers/player_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/tables.h"
#include "kit/network.h"
#include "registers/player_form.h"
#include "tests/registers/register_form_fixture.h"

namespace tlr::registers {
namespace {

using xbase::Date;
using xbase::Value;

// Checks how register codes are given out, how an imported player is stored, which players are
// made current, and how ages in the stored narratives follow the date of birth. The functions
// under test work on the selected area or on the row where the player table stands, so a test
// selects or positions first and then reads the result from the same row. The age text is also
// tested alone, by a parameterised suite that needs no tables.
Value num(double n) {
  return Value::number(n);
}

using test::trimmedText;

class Registers : public ::testing::Test {
 protected:
  // newCodeNumber takes no table: it works on the selected area, adds a row there and leaves the
  // table standing on it. That is why CODE can be read straight back, and why each call uses up a
  // code.
  double newCodeIn(std::string_view alias) {
    workspace().select(alias);
    EXPECT_TRUE(newCodeNumber());
    return data.area(alias).get("CODE").asNumber();
  }
  // The codes of the real players whose CURRENT flag is set.
  std::set<int> currentPlayers() {
    std::set<int> codes;
    dbf::WorkArea& players = data.area("CUMULATE");
    // The walk leaves the table at its end, so a test that cares about the current row must read
    // it before calling this.
    for (players.goTop(); !players.eof(); players.skip()) {
      if (players.get("CODE").asNumber() > 0 && players.get("CURRENT").asLogical()) {
        codes.insert(static_cast<int>(players.get("CODE").asNumber()));
      }
    }
    return codes;
  }
  // The players share one name, which the import accepts; they differ by code, running from 1 to
  // count in an empty register.
  void addPlayers(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(addNewPlayer("IMPORT", "Player Number"));
  }
  // One club player's row in a match. Rows with the same date, team type and start time belong to
  // one match, so two calls that differ just in the code give a match with two players.
  void played(Date date, int teamType, int code) {
    data.append("INDIV", {{"MATCHDATE", Value::date(date)},
                          {"TEAMTYPE", num(teamType)},
                          {"STARTTIME", num(13)},
                          {"CLUBPLAYER", Value::logical(true)},
                          {"CODE", num(code)}});
  }

  test::HeadlessConsole screen;
  test::RegisterData data;
};

TEST_F(Registers, FirstCodesAreOneInEveryRegister) {
  EXPECT_EQ(newCodeIn("CUMULATE"), 1);  // after the reserved row 0
  EXPECT_EQ(newCodeIn("OPPONENT"), 1);
  EXPECT_EQ(newCodeIn("TEAMTYPE"), 1);
  EXPECT_EQ(newCodeIn("TEAMTYPE"), 2);
}

TEST_F(Registers, NextCodeFollowsTheLastRowThatIsNotDeleted) {
  for (int expected = 1; expected <= 3; ++expected) EXPECT_EQ(newCodeIn("OPPONENT"), expected);
  dbf::WorkArea& opponents = data.area("OPPONENT");
  // Deleting a middle row changes nothing ...
  opponents.setOrder(2);
  ASSERT_TRUE(opponents.seek(num(2)));
  opponents.deleteRecord();
  // Rows 1 and 3 are left, and the last holds 3, so the next code is 4; the gap at 2 is not
  // filled.
  EXPECT_EQ(newCodeIn("OPPONENT"), 4);
  // ... the last row's code is given again.
  ASSERT_TRUE(opponents.seek(num(4)));
  opponents.deleteRecord();
  // With 4 deleted the last live row is 3 again, and 3 + 1 gives 4 a second time.
  EXPECT_EQ(newCodeIn("OPPONENT"), 4);
  // The table keeps its order.
  EXPECT_EQ(opponents.order(), 2);
}

TEST_F(Registers, ImportedPlayerGetsNamesInitialsAndNeverPlayedDefaults) {
  // Another table is selected first, to show that adding a player gives the selection back while
  // CUMULATE stays on the new row.
  workspace().select("FIXTURES");
  ASSERT_TRUE(addNewPlayer("IMPORT", "John Smith"));
  EXPECT_EQ(workspace().selected()->alias(), "FIXTURES");
  dbf::WorkArea& players = data.area("CUMULATE");
  EXPECT_EQ(players.get("CODE").asNumber(), 1);
  EXPECT_EQ(trimmedText(players.get("FIRSTNAME")), "John");
  EXPECT_EQ(trimmedText(players.get("SURNAME")), "Smith");
  EXPECT_EQ(trimmedText(players.get("INITIALS")), "J.");
  EXPECT_EQ(players.get("BOWLAVE").asNumber(), 999);
  EXPECT_TRUE(players.get("CURRENT").asLogical());
  EXPECT_EQ(players.get("DEBUTDATA").asText(), "<not yet played>");
  EXPECT_EQ(players.get("BSDETAILS").asText(), "<not yet batted>");
  EXPECT_EQ(players.get("BESTBOWL").asText(), "<not bowled>");
}

TEST_F(Registers, OneWordNameIsTheSurnameAndTheRestAfterTheFirstBlankToo) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "Smith"));
  dbf::WorkArea& players = data.area("CUMULATE");
  EXPECT_EQ(trimmedText(players.get("FIRSTNAME")), "");
  EXPECT_EQ(trimmedText(players.get("SURNAME")), "Smith");
  // Without a forename there is no letter to take, and the full stop stands alone.
  EXPECT_EQ(trimmedText(players.get("INITIALS")), ".");

  // Blanks at the ends are dropped and the name is split at the first blank inside, so the double
  // blank in "de  Silva" survives. The initial is made a capital, the forename is stored as typed.
  ASSERT_TRUE(addNewPlayer("IMPORT", "  mary de  Silva "));
  EXPECT_EQ(players.get("CODE").asNumber(), 2);
  EXPECT_EQ(trimmedText(players.get("FIRSTNAME")), "mary");
  EXPECT_EQ(trimmedText(players.get("SURNAME")), "de  Silva");
  EXPECT_EQ(trimmedText(players.get("INITIALS")), "M.");
}

TEST_F(Registers, EmptyImportNameAddsNobody) {
  test::ScreenGrab grab(screen);
  screen.press({term::key::F9, term::key::Enter});
  // Starts as true, so that the false below can come from nowhere but the call.
  bool added = true;
  EXPECT_TRUE(screen.run([&] { added = addNewPlayer("IMPORT", "   "); }));
  EXPECT_FALSE(added);
  EXPECT_TRUE(grab.saw("CODING ERROR: No name passed to AddNewPlayer()"));
  // The eight rows are the reserved ones, codes -7 to 0; no player has joined them.
  EXPECT_EQ(data.area("CUMULATE").recordCount(), 8u);
}

TEST_F(Registers, SetAllCurrentLeavesTheReservedRowsAlone) {
  addPlayers(3);
  setAllCurrent(false);
  EXPECT_TRUE(currentPlayers().empty());
  setAllCurrent(true);
  EXPECT_EQ(currentPlayers(), (std::set<int>{1, 2, 3}));
  // currentPlayers() leaves out codes of 0 and below, so the reserved rows need a walk of their
  // own.
  dbf::WorkArea& players = data.area("CUMULATE");
  for (players.goTop(); !players.eof(); players.skip()) {
    if (players.get("CODE").asNumber() <= 0) {
      EXPECT_FALSE(players.get("CURRENT").asLogical());
    }
  }
}

TEST_F(Registers, SmallRegisterMakesEveryPlayerCurrent) {
  // 16 players and 8 reserved rows make 24, still small enough for everyone to be made current,
  // though just player 1 has a match. One more player gives the 25 rows with which the tests below
  // reach the scan of matches.
  addPlayers(16);  // 24 rows with the reserved ones
  played(Date::fromYmd(2021, 5, 1), 1, 1);
  makeCurrent(1);
  EXPECT_EQ(currentPlayers().size(), 16u);
}

TEST_F(Registers, LatestFourMatchesOfTheTeamTypeMakeTheirPlayersCurrent) {
  addPlayers(17);  // 25 rows
  data.append("TEAMTYPE", {{"CODE", num(1)}});
  data.append("TEAMTYPE", {{"CODE", num(2)}});
  played(Date::fromYmd(2021, 4, 1), 1, 5);   // fifth match back: too old
  played(Date::fromYmd(2021, 4, 8), 1, 4);   // fourth
  played(Date::fromYmd(2021, 4, 8), 1, 14);  // fourth, second player
  played(Date::fromYmd(2021, 4, 15), 1, 3);
  played(Date::fromYmd(2021, 4, 22), 1, 2);
  played(Date::fromYmd(2021, 4, 29), 1, 1);
  played(Date::fromYmd(2021, 5, 6), 2, 9);  // another team type
  data.append("INDIV", {{"MATCHDATE", Value::date(Date::fromYmd(2021, 4, 29))},
                        {"TEAMTYPE", num(1)},
                        {"CLUBPLAYER", Value::logical(false)},
                        {"CODE", num(7)}});  // an opponent's batting position
  // The four latest matches of type 1 are those of 29, 22, 15 and 8 April, which bring in players
  // 1, 2, 3, 4 and 14. The limit counts matches, not players, so the fourth match brings in both
  // of its players.
  makeCurrent(1);
  EXPECT_EQ(currentPlayers(), (std::set<int>{1, 2, 3, 4, 14}));
  // All team types: four matches each, so all six matches here.
  makeCurrent(100);
  // Player 5 is in although his is the fifth match back of type 1. That fits one shared limit of 2
  // team types x 4 = 8 matches, which the six stored here do not reach, and not a count kept for
  // each type.
  EXPECT_EQ(currentPlayers(), (std::set<int>{1, 2, 3, 4, 5, 9, 14}));
  // A team type without matches: everybody.
  makeCurrent(3);
  // Finding no match must not end with an empty set of current players.
  EXPECT_EQ(currentPlayers().size(), 17u);
}

TEST_F(Registers, DuringMatchEntryTheScanStartsAtTheMatchBeingEntered) {
  addPlayers(17);
  played(Date::fromYmd(2021, 4, 1), 1, 5);
  played(Date::fromYmd(2021, 4, 8), 1, 4);
  played(Date::fromYmd(2021, 4, 15), 1, 3);
  played(Date::fromYmd(2021, 4, 22), 1, 2);
  played(Date::fromYmd(2021, 4, 29), 1, 1);
  // An older match being entered: the latest stored matches do not count,
  // the first one dated on or after it does.
  dbf::Table::create("MATCH.DBF", createStructure(kFixturesTable));
  // An open area with the alias MATCH is how makeCurrent finds the match being entered, so the
  // alias must be exactly this.
  ASSERT_NE(workspace().use("MATCH.DBF", "MATCH", dbf::Sharing::Exclusive).area, nullptr);
  data.append("MATCH", {{"MATCHDATE", Value::date(Date::fromYmd(2021, 4, 20))}});
  makeCurrent(1);
  // The entered match is dated 20 April, so the scan starts at 22 April and goes back over 15, 8
  // and 1 April: players 2, 3, 4 and 5. Player 1, of 29 April, is left out.
  EXPECT_EQ(currentPlayers(), (std::set<int>{2, 3, 4, 5}));
}

TEST_F(Registers, RebuildingTheFlagsLeavesTheRegisterWhereTheCallerHadIt) {
  addPlayers(17);
  played(Date::fromYmd(2021, 4, 22), 1, 2);
  played(Date::fromYmd(2021, 4, 29), 1, 1);
  // The team-sheet picker shows the recent players by name.
  dbf::WorkArea& players = data.area("CUMULATE");
  players.setOrder(1);
  // The code can be sought while order 1 is active; changing to order 3 afterwards keeps the same
  // record current.
  ASSERT_TRUE(players.seek(num(2)));
  const std::uint32_t shown = players.recordNumber();
  players.setOrder(3);
  makeCurrent(1);
  // Order and record are checked before currentPlayers() is called, as its walk would move the
  // record itself.
  EXPECT_EQ(players.order(), 3);
  EXPECT_EQ(players.recordNumber(), shown);
  EXPECT_EQ(currentPlayers(), (std::set<int>{1, 2}));
}

// An empty dob stands for a player whose date of birth is not known; performed is the day on which
// the age is worked out.
struct AgeCase {
  const char* text;
  Date dob;
  Date performed;
  const char* expected;
};

class AgeCorrection : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeCorrection, RewritesTheAgePart) {
  test::HeadlessConsole screen;
  const AgeCase& c = GetParam();
  EXPECT_EQ(correctedAgeText(c.text, c.dob, c.performed), c.expected);
}

// From 30 January 1996 to 9 May 2021 are 25 full years, up to 30 January 2021, and then 1 + 28 +
// 31 + 30 + 9 = 99 days.
const Date kBorn = Date::fromYmd(1996, 1, 30);
const Date kDebut = Date::fromYmd(2021, 5, 9);

// The age goes between the date and "playing". One already there is replaced, however wrong, and
// is taken out when the date of birth is empty. Texts without a date come back unchanged, even
// when a date of birth is known.
INSTANTIATE_TEST_SUITE_P(
    Narratives, AgeCorrection,
    ::testing::Values(
        AgeCase{"On Sunday, 9th May 2021 playing for 1st XI team against X at Y.", kBorn, kDebut,
                "On Sunday, 9th May 2021 aged 25 yrs 99 days playing for 1st XI team against X at "
                "Y."},
        AgeCase{"On 09-May-2021 aged 3 yrs 1 day playing for 1st XI team.  Batted.", kBorn, kDebut,
                "On 09-May-2021 aged 25 yrs 99 days playing for 1st XI team.  Batted."},
        AgeCase{"On 09-May-2021 aged 3 yrs 1 day playing for 1st XI team.", Date(), kDebut,
                "On 09-May-2021 playing for 1st XI team."},
        AgeCase{"On 09-May-2021 playing for 1st XI team.", Date(), kDebut,
                "On 09-May-2021 playing for 1st XI team."},
        AgeCase{"<not yet batted>", kBorn, Date(), "<not yet batted>"},
        AgeCase{"<not yet played>", kBorn, Date(), "<not yet played>"},
        AgeCase{"Did not Bat.", kBorn, kDebut, "Did not Bat."}));

TEST_F(Registers, NewDateOfBirthRevisesAgesAndNarratives) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "John Smith"));
  dbf::WorkArea& players = data.area("CUMULATE");
  players.set("DEBUT", Value::date(kDebut));
  players.set("LASTPLAYED", Value::date(Date::fromYmd(2021, 6, 1)));
  players.set("BESTBATDT", Value::date(kDebut));
  players.set("DEBUTDATA", Value::memo("On Sunday, 9th May 2021 playing for 1st XI team."));
  players.set("BSDETAILS", Value::memo("On 09-May-2021 playing for 1st XI team.  Batted."));
  // Works on the row where the table stands, which is still the new player. The first call is made
  // without a date of birth, to see what the ages hold then.
  reviseDobData();
  // Without a date of birth the two ages differ: 99999 for the debut, 0 for the last match.
  EXPECT_EQ(players.get("DEBUTAGE").asNumber(), 99999);
  EXPECT_EQ(players.get("LASTPLDAGE").asNumber(), 0);

  players.set("DOB", Value::date(kBorn));
  reviseDobData();
  // The stored age is in whole days, 9231 here, while the narrative gives years and days.
  EXPECT_EQ(players.get("DEBUTAGE").asNumber(), kDebut.daysSince(kBorn));
  EXPECT_EQ(players.get("LASTPLDAGE").asNumber(), Date::fromYmd(2021, 6, 1).daysSince(kBorn));
  EXPECT_EQ(players.get("DEBUTDATA").asText(),
            "On Sunday, 9th May 2021 aged 25 yrs 99 days playing for 1st XI team.");
  EXPECT_EQ(players.get("BSDETAILS").asText(),
            "On 09-May-2021 aged 25 yrs 99 days playing for 1st XI team.  Batted.");
  EXPECT_EQ(players.get("BESTBOWL").asText(), "<not bowled>");

  // Emptying the date again must take the age back out of the text, leaving the sentence as it was
  // first written.
  players.set("DOB", Value::date({}));
  reviseDobData();
  EXPECT_EQ(players.get("DEBUTDATA").asText(), "On Sunday, 9th May 2021 playing for 1st XI team.");
}

}  // namespace
}  // namespace tlr::registers
