// The opponent form, driven headless with scripted keys.

#include "registers/opponent_form.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/network.h"
#include "tests/registers/register_form_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using xbase::Value;

using test::trimmedText;

// Runs the opponent form in its ADD and EDIT modes with keys queued beforehand, then checks the
// number run() gives back, the captured screens and the stored row. In these tests a saved new
// opponent gives 2, a saved edit 1, and a form left without saving 0. F9 in a key list marks where
// a picture is taken for grab, so the keys must follow the order of the fields and boxes exactly.
class OpponentForm : public test::RegisterFormTest<maintOpponents> {
 protected:
  dbf::WorkArea& opponents() { return data.area("OPPONENT"); }
};

TEST_F(OpponentForm, AddsOpponentsWithNextCodesAndFullWidthFields) {
  screen.type("Little Snoring CC").press({key::Enter, key::F9});
  // These Enters pass over the fields between the one reached so far and the county.
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter});
  // County and postcode hold what the register holds: 30 and 10 characters.
  screen.type("Bedfordshire and Hertfordshire").press(key::Enter).type("mk43 9abxy");
  screen.press(key::CtrlW);
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_TRUE(grab.saw("ADD NEW OPPONENT'S DETAILS"));
  EXPECT_TRUE(grab.saw("SECRETARY/FIXTURES CONTACT"));
  EXPECT_EQ(opponents().get("CODE").asNumber(), 1);
  EXPECT_EQ(trimmedText(opponents().get("TEAMNAME")), "Little Snoring CC");
  // Compared without trimming: the text is exactly 30 characters long, so a field or form one
  // character narrower would show here. The postcode, typed in small letters, is stored in
  // capitals.
  EXPECT_EQ(opponents().get("COUNTY").asText(), "Bedfordshire and Hertfordshire");
  EXPECT_EQ(opponents().get("POSTCODE").asText(), "MK43 9ABXY");
  EXPECT_EQ(opponents().get("LASTUPDATE").asDate(), xbase::Date::today());
  EXPECT_FALSE(opponents().get("LABELPRINT").asLogical());

  // Saving from the first field is enough; the other fields may stay empty.
  screen.type("Much Binding").press(key::CtrlW);
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_EQ(opponents().get("CODE").asNumber(), 2);
}

TEST_F(OpponentForm, DuplicateNameIsRefusedAndTheFormRunsAgain) {
  data.append("OPPONENT", {{"CODE", Value::number(1)}, {"TEAMNAME", Value::text("Nomads")}});
  // CtrlW is refused although the case differs from "Nomads". The first F9 takes the error box and
  // Enter closes it; the second F9 takes the form, which must still hold the typed name, and Esc
  // leaves it.
  screen.type("NOMADS").press({key::CtrlW, key::F9, key::Enter, key::F9, key::Esc});
  EXPECT_EQ(run("ADD"), 0);
  EXPECT_TRUE(grab.saw("ERROR:  Opponent \"NOMADS\" already exists!"));
  ASSERT_EQ(grab.shots.size(), 2u);
  EXPECT_NE(grab.shots[1].find("NOMADS"), std::string::npos);
  EXPECT_EQ(opponents().recordCount(), 1u);
}

TEST_F(OpponentForm, EmptyNameIsRefused) {
  // CtrlW from the empty name must not get round the check of that field.
  screen.press({key::CtrlW, key::F9, key::Enter, key::Esc});
  EXPECT_EQ(run("ADD"), 0);
  EXPECT_TRUE(grab.saw("Entry cannot be blank!"));
  EXPECT_EQ(opponents().recordCount(), 0u);
}

TEST_F(OpponentForm, SavingLeavesTheRegisterUnfilteredAndEscapePutsTheFilterBack) {
  data.append("OPPONENT", {{"CODE", Value::number(1)}, {"TEAMNAME", Value::text("Nomads")}});
  data.append("OPPONENT", {{"CODE", Value::number(2)}, {"TEAMNAME", Value::text("Wanderers")}});
  opponents().setFilter("code > 1");
  // The filter hides Nomads, so the top row, and the one the form edits, is Wanderers.
  opponents().goTop();

  screen.press({key::F9, key::Esc});
  EXPECT_EQ(run("EDIT"), 0);
  EXPECT_TRUE(grab.saw("Last Updated:"));
  EXPECT_EQ(opponents().filterText(), "code > 1");

  // Enter passes the team name to reach the contact. This run comes second because saving drops
  // the filter that the Esc run has to find in place.
  screen.press(key::Enter).type("Bedford").press(key::CtrlW);
  EXPECT_EQ(run("EDIT"), 1);
  EXPECT_EQ(opponents().filterText(), "");
  EXPECT_EQ(trimmedText(opponents().get("CONTACT")), "Bedford");
  EXPECT_EQ(trimmedText(opponents().get("TEAMNAME")), "Wanderers");
}

TEST_F(OpponentForm, UnchangedFormSavesNothing) {
  data.append("OPPONENT", {{"CODE", Value::number(1)}, {"TEAMNAME", Value::text("Nomads")}});
  screen.press(key::CtrlW);
  EXPECT_EQ(run("EDIT"), 0);
  // The update date is stamped with a real change, so an unchanged form must leave it empty.
  EXPECT_TRUE(opponents().get("LASTUPDATE").asDate().isEmpty());
}

}  // namespace
}  // namespace tlr::registers
