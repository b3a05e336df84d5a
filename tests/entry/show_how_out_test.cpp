// The dismissal text of a batting row: over plain facts for both kinds of
// sheet, and over the work tables, where an opposition row names a club
// fielder by his register code.

#include "entry/show_how_out.h"

#include <gtest/gtest.h>

#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

using xbase::Value;

PlayerList listOf(std::vector<std::string> names, std::vector<std::string> codes = {}) {
  PlayerList list;
  list.names = std::move(names);
  // The size comes from list.names because names has already been moved from. Without codes, each
  // name gets an empty one, so the parallel vectors keep equal lengths.
  list.codes = codes.empty() ? std::vector<std::string>(list.names.size()) : std::move(codes);
  list.captains.assign(list.names.size(), "");
  list.keepers.assign(list.names.size(), "");
  return list;
}

TEST(ShowHowOut, ClubBattersFieldersAreTheOpponentsAsTyped) {
  const PlayerList fielders = listOf({"J SMITH", "P JONES", "Sub", "Unsure"});
  // "A SMITHSON" merely contains SMITH, yet that is enough for the full "J SMITH" to be expected
  // instead of the bare surname.
  const PlayerList sharedSurname = listOf({"J SMITH", "P JONES", "A SMITHSON", "Sub", "Unsure"});
  struct Case {
    HowOutRow row;
    // One case binds this reference to a temporary list. Brace initialisation of the aggregate
    // keeps that temporary alive as long as the array; giving Case a constructor would leave the
    // reference dangling.
    const PlayerList& fielders;
    std::string shown;
  };
  // Each row holds how out, fielder and bowler. The same name as fielder and bowler turns a catch
  // into "Caught & Bowled", and the trailing blanks of "Not Out  " must not reach the text.
  const Case cases[] = {
      {{"Caught", "J SMITH", "L HUNT"}, fielders, "Ct SMITH"},
      {{"Caught", "J SMITH", "L HUNT"}, sharedSurname, "Ct J SMITH"},
      {{"Caught", "P JONES", "P JONES"}, fielders, "Caught & Bowled"},
      {{"Stumped", "J SMITH", "L HUNT"}, fielders, "St SMITH"},
      {{"Run Out", "J SMITH", ""}, fielders, "R/O (SMITH)"},
      {{"Run Out", "J SMITH", ""}, sharedSurname, "R/O (J SMITH)"},
      {{"Caught", "Sub", "L HUNT"}, fielders, "Ct SUB"},
      {{"Caught", "j.smith", "L HUNT"}, listOf({"j.smith", "Sub"}), "Ct SMITH"},
      {{"Bowled", "", "L HUNT"}, fielders, "Bowled"},
      {{"Not Out  ", "", ""}, fielders, "Not Out"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(showHowOut(c.row, true, c.fielders), c.shown) << c.row.howOut << " " << c.row.fielder;
  }
}

TEST(ShowHowOut, OppositionBattersFieldersAreClubCodesNamedFromTheRegister) {
  // Every code but 3 answers "Sub", which is how -5 becomes "R/O (SUB)" below.
  const RegisterLookup lookup = [](int code) {
    return code == 3 ? RegisterName{"C.D. CLARKE", "Clarke"} : RegisterName{"Sub", "Sub"};
  };
  // Names and codes pair by index, so code "3" belongs to "C.D. CLARKE".
  const PlayerList club =
      listOf({"A.J. ADAMS", "BAKER", "C.D. CLARKE", "Sub", "Unsure"}, {"1", "2", "3", "-5", "-6"});
  // CLARKESON contains CLARKE, so the same catch now needs the full name.
  const PlayerList clarkeson = listOf({"A.J. ADAMS", "J CLARKESON", "C.D. CLARKE", "Sub", "Unsure"},
                                      {"1", "2", "3", "-5", "-6"});
  EXPECT_EQ(showHowOut({"Caught", "3", "1"}, false, club, lookup), "Ct CLARKE");
  EXPECT_EQ(showHowOut({"Caught", "3", "1"}, false, clarkeson, lookup), "Ct C.D. CLARKE");
  EXPECT_EQ(showHowOut({"Caught", "3", "3"}, false, club, lookup), "Caught & Bowled");
  EXPECT_EQ(showHowOut({"Run Out", "-5", ""}, false, club, lookup), "R/O (SUB)");
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the table test needs its own fixture
// name.
class ShowHowOutTables : public test::EntryTest {};

TEST_F(ShowHowOutTables, ReadsTheCurrentRowAndTheRegister) {
  data.addPlayers(11);
  data.createWorkTables(1);
  data.nameSheet("CLUB1", 11);
  data.nameSheet("OPPS1", 11);
  data.setRow("OPPS1", 1,
              {{"HOWOUT", Value::text("Caught")},
               {"FIELDER", Value::text("3")},
               {"BOWLER", Value::text("9")}});
  data.setRow("CLUB1", 1,
              {{"HOWOUT", Value::text("Stumped")},
               {"FIELDER", Value::text("P BELL")},
               {"BOWLER", Value::text("L HUNT")}});
  dbf::WorkArea& opps = test::EntryData::table("OPPS1");
  dbf::WorkArea& club = test::EntryData::table("CLUB1");
  // The one-argument showHowOut reads whichever row is current, so both tables must be positioned
  // first; a failed seek ends the test here.
  ASSERT_TRUE(opps.seek(Value::number(1, 2)));
  ASSERT_TRUE(club.seek(Value::number(1, 2)));
  EXPECT_EQ(showHowOut(opps), "Ct CLARKE");
  EXPECT_EQ(showHowOut(club), "St BELL");
  // The register is looked up and put back where it stood.
  const std::uint32_t registerRecord = test::EntryData::table("CUMULATE").recordNumber();
  EXPECT_EQ(registerName(3).nameForm, "C.D. CLARKE");
  // The record number was taken after both showHowOut calls, so this checks the registerName(3)
  // lookup alone.
  EXPECT_EQ(test::EntryData::table("CUMULATE").recordNumber(), registerRecord);
  EXPECT_EQ(registerName(3).surname, "Clarke");
  // A code outside the 11 added players yields an empty name.
  EXPECT_EQ(registerName(99).nameForm, "");
}

}  // namespace
}  // namespace tlr::entry
