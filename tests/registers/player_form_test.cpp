// The player form, driven headless with scripted keys over a data folder
// made by the program itself.

#include "registers/player_form.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/network.h"
#include "registers/player_codes.h"
#include "tests/registers/register_form_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using xbase::Value;

using test::trimmedText;

class PlayerForm : public test::RegisterFormTest<maintPlayers> {
 protected:
  dbf::WorkArea& players() { return data.area("CUMULATE"); }
};

TEST_F(PlayerForm, AddsTheFirstPlayerWithCodeOne) {
  workspace().select("OPPONENT");
  screen.type("Smith").press(key::Enter).type("John").press(key::Enter);
  screen.press({key::F9, key::Enter, key::CtrlW});  // the initials are preset
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_TRUE(grab.saw("ADD NEW PLAYER DETAILS"));
  EXPECT_TRUE(grab.saw("J."));
  EXPECT_EQ(players().get("CODE").asNumber(), 1);
  EXPECT_EQ(trimmedText(players().get("SURNAME")), "Smith");
  EXPECT_EQ(trimmedText(players().get("FIRSTNAME")), "John");
  EXPECT_EQ(trimmedText(players().get("INITIALS")), "J.");
  EXPECT_EQ(players().get("BOWLAVE").asNumber(), 999);
  EXPECT_TRUE(players().get("CURRENT").asLogical());
  EXPECT_EQ(players().get("DEBUTDATA").asText(), "<not yet played>");
  EXPECT_EQ(workspace().selected()->alias(), "OPPONENT");

  // The next one follows on; saved before the initials were reached, he
  // still gets their preset, here for a player without a forename.
  screen.type("Jones").press(key::CtrlW);
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_EQ(players().get("CODE").asNumber(), 2);
  EXPECT_EQ(trimmedText(players().get("INITIALS")), "?.");
}

// The initials are preset from the forename when the form is saved before
// the cursor reaches them, whatever key saves it; initials typed or stored
// stay as they are.
TEST_F(PlayerForm, InitialsLeftEmptyAreTheForenamesInitialWhateverKeySaves) {
  screen.type("Smith").press(key::Enter).type("John").press(key::CtrlW);
  EXPECT_EQ(run("ADD"), 2);
  screen.type("Bloggs").press(key::Enter).type("joe").press(key::Enter).type("JX").press(key::PgDn);
  EXPECT_EQ(run("ADD"), 2);
  // An edit of a stored player without initials, saved with PgDn from the
  // surname: the forename gives them.
  players().goTop();
  while (!players().eof() && trimmedText(players().get("SURNAME")) != "Smith") players().skip();
  players().set("INITIALS", Value::text(""));
  players().commit();
  screen.press(key::End).type("e").press(key::PgDn);
  screen.press(key::Esc);  // the form of the row PgDn moved to
  EXPECT_EQ(run("EDIT"), 1);
  EXPECT_EQ(
      testing::python("import dbf\n"
                      "t = dbf.Table('TLR070.DBF'); t.open()\n"
                      "for r in t:\n"
                      "  if r.code > 0: print(r.surname.rstrip(), repr(r.initials.rstrip()))\n"),
      "Smithe 'J.'\nBloggs 'JX'\n");
}

TEST_F(PlayerForm, EveryTypedCharacterOfCountyAndPostcodeIsStored) {
  screen.type("Smith").press(key::Enter).type("John");
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  // The county field takes the register's 12 characters; the postcode takes
  // 8 in capitals.
  screen.type("Bedfordshire").press(key::Enter).type("mk43 9ab").press(key::CtrlW);
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_EQ(players().get("COUNTY").asText(), "Bedfordshire");
  EXPECT_EQ(players().get("POSTCODE").asText(), "MK43 9AB");
}

TEST_F(PlayerForm, AFullTextFieldRefusesFurtherKeysInsteadOfPassingThemOn) {
  screen.type("Smith").press(key::Enter).type("John");
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  // The county holds 12 characters: the last two are refused with the error
  // tone and the county waits for Enter.
  screen.type("Leicestershire").press(key::Enter);
  screen.type("LE1 2AB").press(key::Enter).press(key::CtrlW);
  EXPECT_EQ(run("ADD"), 2);
  int errorTones = 0;
  for (const auto& tone : screen.tones()) errorTones += tone == term::ToneRecord{100, 4};
  EXPECT_EQ(errorTones, 2);
  // As another tool reads the saved row.
  EXPECT_EQ(
      testing::python("import dbf\n"
                      "t = dbf.Table('TLR070.DBF'); t.open()\n"
                      "r = t[-1]\n"
                      "print(repr(r.county), repr(r.postcode.rstrip()), repr(r.email.rstrip()))\n"),
      "'Leicestershi' 'LE1 2AB' ''\n");
}

TEST_F(PlayerForm, DuplicateNameIsRefusedAndTheFormRunsAgain) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "John Smith"));
  screen.type("Smith").press(key::Enter).type("John").press({key::Enter, key::CtrlW});
  screen.press({key::F9, key::Enter});  // the refusal
  screen.press({key::F9, key::Esc});    // the form again, with the typed values
  EXPECT_EQ(run("ADD"), 0);
  EXPECT_TRUE(grab.saw("ERROR:  Player \"J. (John) Smith\" already exists!"));
  ASSERT_EQ(grab.shots.size(), 2u);
  EXPECT_NE(grab.shots[1].find("Smith"), std::string::npos);
  EXPECT_EQ(players().recordCount(), 9u);
}

TEST_F(PlayerForm, EmptySurnameIsRefused) {
  screen.press({key::Enter, key::F9, key::Enter, key::Esc});
  EXPECT_EQ(run("ADD"), 0);
  EXPECT_TRUE(grab.saw("Entry cannot be blank!"));
  EXPECT_EQ(players().recordCount(), 8u);
}

TEST_F(PlayerForm, EscapeSavesNothing) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "John Smith"));
  screen.type("Brown").press(key::Esc);
  EXPECT_EQ(run("EDIT"), 0);
  EXPECT_EQ(trimmedText(players().get("SURNAME")), "Smith");
}

TEST_F(PlayerForm, EditSavesChangesAndADateOfBirthRevisesTheNarratives) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "John Smith"));
  players().set("DEBUT", Value::date(xbase::Date::fromYmd(2021, 5, 9)));
  players().set("DEBUTDATA", Value::memo("On Sunday, 9th May 2021 playing for 1st XI team."));
  screen.press({key::Enter, key::Enter, key::Enter});
  screen.type(xbase::dtoc(xbase::Date::fromYmd(1996, 1, 30)));
  screen.press({key::F9, key::CtrlW});
  EXPECT_EQ(run("EDIT"), 1);
  EXPECT_FALSE(grab.saw("Name shown has matched"));
  EXPECT_EQ(players().get("DOB").asDate(), xbase::Date::fromYmd(1996, 1, 30));
  EXPECT_EQ(players().get("DEBUTAGE").asNumber(), 9231);
  EXPECT_EQ(players().get("DEBUTDATA").asText(),
            "On Sunday, 9th May 2021 aged 25 yrs 99 days playing for 1st XI team.");
}

TEST_F(PlayerForm, FutureDateOfBirthIsRefused) {
  screen.type("Smith").press({key::Enter, key::Enter, key::Enter});
  screen.type(xbase::dtoc(xbase::Date::today().plusDays(1))).press(key::Enter);
  screen.press({key::F9, key::Enter, key::Esc});
  EXPECT_EQ(run("ADD"), 0);
  EXPECT_TRUE(grab.saw("cannot be in the future!"));
}

TEST_F(PlayerForm, EmptyingTheDateOfBirthBlanksTheAge) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "John Smith"));
  players().set("DOB", Value::date(xbase::Date::today().plusDays(-400)));
  screen.press({key::Enter, key::Enter, key::Enter, key::F9});  // the age of the stored date
  screen.press({key::ctrl('Y'), key::Enter, key::F9, key::Esc});
  EXPECT_EQ(run("EDIT"), 0);
  ASSERT_EQ(grab.shots.size(), 2u);
  EXPECT_NE(grab.shots[0].find(" yrs 1 mths"), std::string::npos) << grab.shots[0];
  EXPECT_EQ(grab.shots[1].find("yrs"), std::string::npos) << grab.shots[1];
}

TEST_F(PlayerForm, AFutureDateOfBirthIsShownWhole) {
  const std::string future = xbase::dtoc(xbase::Date::today().plusDays(400));
  screen.type("Smith").press({key::Enter, key::Enter, key::Enter});
  // Enter on the full field: the error box comes with the date as typed.
  screen.type(future).press({key::Enter, key::F9, key::Enter, key::Esc});
  EXPECT_EQ(run("ADD"), 0);
  ASSERT_EQ(grab.shots.size(), 1u);
  EXPECT_NE(grab.shots[0].find("cannot be in the future!"), std::string::npos);
  EXPECT_NE(grab.shots[0].find("D of B: " + future), std::string::npos) << grab.shots[0];
}

TEST_F(PlayerForm, PgDnOnTheLastRowSoundsTheToneAndShowsItAgain) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "Ann Adams"));
  ASSERT_TRUE(addNewPlayer("IMPORT", "Bob Brown"));
  players().setOrder(2);  // by name
  players().goBottom();
  screen.press({key::PgDn, key::F9, key::PgUp, key::F9, key::Esc});
  EXPECT_EQ(run("EDIT"), 0);
  ASSERT_EQ(grab.shots.size(), 2u);
  EXPECT_NE(grab.shots[0].find("Brown"), std::string::npos);
  EXPECT_NE(grab.shots[1].find("Adams"), std::string::npos);
  EXPECT_NE(grab.shots[0].find("EDIT PLAYER DETAILS"), std::string::npos);
  bool toneHeard = false;
  for (const auto& tone : screen.tones()) toneHeard |= tone == term::ToneRecord{125, 0};
  EXPECT_TRUE(toneHeard);
  EXPECT_EQ(trimmedText(players().get("SURNAME")), "Adams");
}

TEST_F(PlayerForm, ChangingAnImportedNameAsksFirstAndClearsTheFlag) {
  ASSERT_TRUE(addNewPlayer("IMPORT", "John Smith"));
  players().set("NAMEIMPORT", Value::logical(true));
  screen.type("Jones").press({key::F9, key::CtrlW});
  screen.press({key::F9, 'N'});     // not confirmed: the form again
  screen.press({key::CtrlW, 'Y'});  // confirmed
  EXPECT_EQ(run("EDIT"), 1);
  EXPECT_TRUE(grab.saw("Name shown has matched Imported Play Cricket data"));
  EXPECT_TRUE(grab.saw("Are you sure you wish to proceed with this name change?"));
  EXPECT_EQ(trimmedText(players().get("SURNAME")), "Jones");
  EXPECT_FALSE(players().get("NAMEIMPORT").asLogical());
}

TEST(SetInitial, PresetsOnlyEmptyInitials) {
  EXPECT_EQ(setInitial("        ", "John"), "J.    ");
  EXPECT_EQ(setInitial("", ""), "?.    ");
  EXPECT_EQ(setInitial("A.B.    ", "John"), "A.B.    ");
}

}  // namespace
}  // namespace tlr::registers
