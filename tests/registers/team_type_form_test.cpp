// The team-type form with its format choice, duration and balls-per-over
// checks and the questions after it, driven headless; and the unit texts.

#include "registers/team_type_form.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/network.h"
#include "tests/registers/register_form_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using xbase::Value;

using test::trimmedText;

// Drives maintTeamType from a prepared key script. A test stores any starting record, queues the
// keys in screen, and then calls run, which plays them; keys queued after run would come too late.
// The result is read back from the TEAMTYPE table and from the pictures in grab. In these tests
// run gives 2 for a saved ADD, 1 for a saved EDIT and 0 when nothing was saved.
class TeamTypeForm : public test::RegisterFormTest<maintTeamType> {
 protected:
  // The tests read fields through this right after run without moving the record pointer, so they
  // rely on the form leaving the table on the record it has just saved.
  dbf::WorkArea& teamTypes() { return data.area("TEAMTYPE"); }
  // The questions after the form: adult, draw possible, points, confirmed.
  void answerAdultDrawPointsYes() { screen.press({'A', 'Y', 'Y', 'Y'}); }
};

// Two additions in a row: the first into an empty table gets code 1, the second gets code 2 and
// answers the closing questions the other way round.
TEST_F(TeamTypeForm, AddsTheFirstTeamTypeWithCodeOneAndTheDefaults) {
  screen.type("1st XI").press(key::Enter);
  // F9 answers nothing in the form. It makes grab keep a picture of the screen at that moment,
  // which saw() and shots search later.
  screen.press({key::F9, key::Enter});     // the format list, on "Limited by Overs"
  screen.press({key::Enter, key::Enter});  // 20 overs, 6 balls
  answerAdultDrawPointsYes();
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_TRUE(grab.saw("SELECT MATCH FORMAT"));
  EXPECT_TRUE(grab.saw("ADD NEW TEAM-TYPE DETAILS"));
  EXPECT_EQ(teamTypes().get("CODE").asNumber(), 1);
  EXPECT_EQ(trimmedText(teamTypes().get("TEAMNAME")), "1st XI");
  EXPECT_EQ(teamTypes().get("PERIOD").asText(), "O");
  EXPECT_EQ(teamTypes().get("DURATION").asNumber(), 20);
  EXPECT_EQ(teamTypes().get("BALLSOVER").asNumber(), 6);
  EXPECT_TRUE(teamTypes().get("DRAW").asLogical());
  EXPECT_TRUE(teamTypes().get("POINTS").asLogical());
  EXPECT_FALSE(teamTypes().get("JUNIORTEAM").asLogical());

  // Four Enters accept the name, the first format, 20 overs and 6 balls. J then marks a junior
  // side, the two N's refuse draws and points, and Y confirms.
  screen.type("2nd XI").press({key::Enter, key::Enter, key::Enter, key::Enter, 'J', 'N', 'N', 'Y'});
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_EQ(teamTypes().get("CODE").asNumber(), 2);
  EXPECT_TRUE(teamTypes().get("JUNIORTEAM").asLogical());
  EXPECT_FALSE(teamTypes().get("DRAW").asLogical());
  EXPECT_FALSE(teamTypes().get("POINTS").asLogical());
}

// A full duration waits for Enter: the Enter after "40" moves to the balls
// per over, which take the 8 typed there.
TEST_F(TeamTypeForm, AFullDurationTakesEnterAndTheBallsPerOverAreTyped) {
  screen.type("Sunday XI").press(key::Enter);
  screen.press({key::F9, key::Enter});  // the format list, on "Limited by Overs"
  screen.type("40").press(key::Enter);
  screen.type("8").press(key::Enter);
  answerAdultDrawPointsYes();
  EXPECT_EQ(run("ADD"), 2);
  // No key may be left over. Had the field moved on by itself after "40", the following Enter
  // would have accepted the default balls and "8" would have reached the wrong question.
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(teamTypes().get("DURATION").asNumber(), 40);
  EXPECT_EQ(teamTypes().get("BALLSOVER").asNumber(), 8);
}

// The format must be chosen: Esc only asks again, and the list's legend
// does not offer it.
TEST_F(TeamTypeForm, TheFormatListAsksAgainOnEscAndItsLegendOffersNoEsc) {
  screen.type("1st XI").press(key::Enter);
  // Esc brings the list up again, so the second F9 pictures the repeated list and the last Enter
  // makes the choice.
  screen.press({key::F9, key::Esc, key::F9, key::Enter});
  screen.press({key::Enter, key::Enter});
  answerAdultDrawPointsYes();
  EXPECT_EQ(run("ADD"), 2);
  ASSERT_EQ(grab.shots.size(), 2u);
  for (const std::string& shot : grab.shots) {
    // Cuts out the last line of the picture. The search starts at size - 2 to step over the
    // closing line feed: in "ab\ncd\n" it starts at 4, finds the line feed at 2, and the legend
    // begins at 3.
    const std::string legend = shot.substr(shot.rfind('\n', shot.size() - 2) + 1);
    EXPECT_NE(shot.find("SELECT MATCH FORMAT"), std::string::npos) << shot;
    EXPECT_NE(legend.find("↑↓ PgUp PgDn Home End = MOVE   ▐   <Enter> = SELECT"), std::string::npos)
        << shot;
    EXPECT_EQ(legend.find("<Esc>"), std::string::npos) << shot;
  }
  EXPECT_EQ(teamTypes().get("PERIOD").asText(), "O");
}

// The stored record allows draws and has 40 overs of 6 balls, so the 100, the 5 and the refused
// draw at the end must all come from the change of format.
TEST_F(TeamTypeForm, SwitchingToHundredBallsFixesDurationBallsAndNoDraw) {
  data.append("TEAMTYPE", {{"CODE", Value::number(1)},
                           {"TEAMNAME", Value::text("Sunday XI")},
                           {"PERIOD", Value::text("O")},
                           {"DURATION", Value::number(40)},
                           {"BALLSOVER", Value::number(6)},
                           {"DRAW", Value::logical(true)},
                           {"POINTS", Value::logical(true)}});
  // Name kept; the format list: down twice to "Hundred Balls"; duration and
  // balls are skipped; no draw question.
  screen.press({key::Enter, key::Down, key::Down, key::Enter});
  // Three answers instead of four, because the draw question is left out for this format: adult,
  // no points, not confirmed.
  screen.press({'A', 'N', 'N'});  // not correct yet: the form again
  // On the second pass the list already stands on "Hundred Balls", so a plain Enter keeps it. F9
  // is pressed before that, while the name is being asked.
  screen.press({key::F9, key::Enter, key::Enter, 'A', 'N', 'Y'});
  EXPECT_EQ(run("EDIT"), 1);
  ASSERT_EQ(grab.shots.size(), 1u);
  EXPECT_NE(grab.shots[0].find("Hundred Balls"), std::string::npos) << grab.shots[0];
  EXPECT_NE(grab.shots[0].find("100 Balls"), std::string::npos) << grab.shots[0];
  EXPECT_NE(grab.shots[0].find("n/a"), std::string::npos);
  EXPECT_EQ(teamTypes().get("PERIOD").asText(), "B");
  EXPECT_EQ(teamTypes().get("DURATION").asNumber(), 100);
  EXPECT_EQ(teamTypes().get("BALLSOVER").asNumber(), 5);
  EXPECT_FALSE(teamTypes().get("DRAW").asLogical());
  EXPECT_FALSE(teamTypes().get("POINTS").asLogical());
}

// The opposite change: 100 balls must not survive as 100 overs, and the 5 balls per over of the
// old format must be replaced by hand.
TEST_F(TeamTypeForm, LeavingHundredBallsResetsTheDurationAndRefusesFiveBallsPerOver) {
  data.append("TEAMTYPE", {{"CODE", Value::number(1)},
                           {"TEAMNAME", Value::text("Hundred XI")},
                           {"PERIOD", Value::text("B")},
                           {"DURATION", Value::number(100)},
                           {"BALLSOVER", Value::number(5)}});
  // The format list starts on "Hundred Balls": up twice to "Limited by Overs".
  screen.press({key::Enter, key::Up, key::Up, key::Enter});
  screen.press({key::F9, key::Enter});              // the new default duration
  // Enter offers the held 5 and is refused, F9 pictures the message, and the last Enter closes it
  // so that 6 can be typed.
  screen.press({key::Enter, key::F9, key::Enter});  // the 5 balls still held
  screen.type("6").press(key::Enter);
  answerAdultDrawPointsYes();
  EXPECT_EQ(run("EDIT"), 1);
  ASSERT_GE(grab.shots.size(), 2u);
  EXPECT_NE(grab.shots[0].find("Limited by Overs"), std::string::npos) << grab.shots[0];
  EXPECT_NE(grab.shots[0].find("20"), std::string::npos) << grab.shots[0];
  EXPECT_TRUE(grab.saw("can only be either 6 or 8!"));
  EXPECT_EQ(teamTypes().get("PERIOD").asText(), "O");
  EXPECT_EQ(teamTypes().get("DURATION").asNumber(), 20);
  EXPECT_EQ(teamTypes().get("BALLSOVER").asNumber(), 6);
  EXPECT_TRUE(teamTypes().get("DRAW").asLogical());
}

TEST_F(TeamTypeForm, SixDaysIsRefusedAndFiveAccepted) {
  screen.type("Two Day XI").press(key::Enter);
  screen.press({key::Down, key::Enter});  // "Limited by Days (Time)": 1 day
  // The 6 is refused with a message, which F9 pictures and Enter closes. The cursor is then back
  // in the duration for the 5.
  screen.type("6").press({key::Enter, key::F9, key::Enter});
  screen.type("5").press({key::Enter, key::Enter});  // 6 balls per over
  answerAdultDrawPointsYes();
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_TRUE(grab.saw("Even a Test Match is only five days!"));
  EXPECT_TRUE(grab.saw("limited by \"Days\""));
  EXPECT_EQ(teamTypes().get("PERIOD").asText(), "D");
  EXPECT_EQ(teamTypes().get("DURATION").asNumber(), 5);
}

TEST_F(TeamTypeForm, SevenBallsPerOverIsRefusedAndNoReturnsWithEverythingKept) {
  screen.type("Veterans").press({key::Enter, key::Enter, key::Enter});
  screen.type("7").press({key::Enter, key::F9, key::Enter});
  screen.type("8").press(key::Enter);
  screen.press({'J', 'N', 'Y', 'N'});  // "Is this correct?" No: the form again
  // Four Enters accept the name, format, duration and balls as they stand. The 8 checked below
  // shows that the form offers the typed value again and not the default 6.
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter});
  screen.press({'J', 'N', 'Y', 'Y'});
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_TRUE(grab.saw("can only be either 6 or 8!"));
  EXPECT_EQ(trimmedText(teamTypes().get("TEAMNAME")), "Veterans");
  EXPECT_EQ(teamTypes().get("BALLSOVER").asNumber(), 8);
  EXPECT_TRUE(teamTypes().get("JUNIORTEAM").asLogical());
}

TEST_F(TeamTypeForm, FewOversAskForConfirmation) {
  screen.type("Pairs").press({key::Enter, key::Enter});
  screen.type("08").press({key::Enter, key::F9, 'N'});  // refused: stays in the field
  // The same duration again, this time confirmed with Y. The warning is a question and not a
  // refusal, so 8 overs can be saved.
  screen.type("08").press({key::Enter, 'Y'});
  screen.press(key::Enter);
  answerAdultDrawPointsYes();
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_TRUE(grab.saw("WARNING:  Are you sure these Match Durations are only 8 overs?"));
  EXPECT_EQ(teamTypes().get("DURATION").asNumber(), 8);
}

// The comparison ignores case, and the message shows the name in capitals whichever way it was
// typed. After the message is closed the form is back in the name, where Esc leaves it without
// saving.
TEST_F(TeamTypeForm, DuplicateNameIsRefusedInAnyCase) {
  data.append("TEAMTYPE", {{"CODE", Value::number(1)}, {"TEAMNAME", Value::text("Under 15s")}});
  screen.type("under 15s").press({key::Enter, key::F9, key::Enter, key::Esc});
  EXPECT_EQ(run("ADD"), 0);
  EXPECT_TRUE(grab.saw("ERROR:  Team-Type \"UNDER 15S\" already exists!"));
  EXPECT_EQ(teamTypes().recordCount(), 1u);
}

TEST_F(TeamTypeForm, AbortSavesNothing) {
  data.append("TEAMTYPE", {{"CODE", Value::number(1)},
                           {"TEAMNAME", Value::text("Sunday XI")},
                           {"PERIOD", Value::text("O")},
                           {"DURATION", Value::number(40)},
                           {"BALLSOVER", Value::number(6)}});
  // Choosing the format it already has keeps its duration.
  screen.press({key::Enter, key::Enter, key::F9, key::Enter, key::Enter});
  // The first A means adult; the last one, at the confirmation, aborts.
  screen.press({'A', 'Y', 'Y', 'A'});
  EXPECT_EQ(run("EDIT"), 0);
  EXPECT_EQ(teamTypes().get("DURATION").asNumber(), 40);
  ASSERT_FALSE(grab.shots.empty());
  // The picture was taken in the duration field after the format had been chosen again. It shows
  // 40, where a real change to overs would have offered 20.
  EXPECT_NE(grab.shots[0].find("40"), std::string::npos);
}

// One row of the table below: a duration, its format letter and the text expected for them. The
// blanks belong to the text and are compared too.
struct PeriodCase {
  double duration;
  char period;
  const char* expected;
};

class PeriodText : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodText, NamesTheUnit) {
  EXPECT_EQ(getPeriodText(GetParam().duration, GetParam().period), GetParam().expected);
}

// The rows pair near misses: 1 gives "Day" and 3 gives "Days", while 'B' names balls for 100 but
// gives blanks for 99. An unknown letter gives blanks as well.
INSTANTIATE_TEST_SUITE_P(
    Units, PeriodText,
    ::testing::Values(PeriodCase{20, 'O', " Overs "}, PeriodCase{1, 'D', " Day   "},
                      PeriodCase{3, 'D', " Days  "}, PeriodCase{100, 'B', " Balls  "},
                      PeriodCase{99, 'B', "       "}, PeriodCase{5, ' ', "       "}));

TEST(ValidDuration, OutsideTheFormTheValueChoosesTheFormat) {
  test::HeadlessConsole screen;
  test::ScreenGrab grab(screen);
  EXPECT_TRUE(validDuration(40, 5, 10, false));
  EXPECT_EQ(screen.text(8, 32, 9), "40 Overs ");
  EXPECT_TRUE(validDuration(3, 5, 10, false));
  EXPECT_EQ(screen.text(8, 32, 8), "3 Days  ");
  // The function passed in supplies the unit text, so 100 is shown with " Balls" instead of a unit
  // chosen from the value.
  EXPECT_TRUE(validDuration(100, 5, 10, false, [](double) { return std::string(" Balls"); }));
  EXPECT_EQ(screen.text(8, 32, 9), "100 Balls");

  // F9 and Enter for each of the two messages. The accepted values above wait for no key and are
  // called without a script.
  screen.press({key::F9, key::Enter, key::F9, key::Enter});
  // Both start as true, so a call that was not reached cannot pass for a refusal.
  bool zero = true;
  bool negative = true;
  EXPECT_TRUE(screen.run([&] {
    zero = validDuration(0, 5, 10, false);
    negative = validDuration(-2, 5, 10, false);
  }));
  EXPECT_FALSE(zero);
  EXPECT_FALSE(negative);
  EXPECT_TRUE(grab.saw("ERROR:  Match \"Duration\" cannot be zero!"));
  EXPECT_TRUE(grab.saw("ERROR:  Match \"Duration\" cannot be negative!"));
}

TEST(ValidBallsPerOver, OnlySixOrEight) {
  test::HeadlessConsole screen;
  EXPECT_TRUE(validBallsPerOver(6));
  EXPECT_TRUE(validBallsPerOver(8));
  // One Enter closes the message for each refused value. 5 is refused here although a
  // hundred-balls record holds it, because the form skips this field for that format.
  screen.press({key::Enter, key::Enter});
  EXPECT_TRUE(screen.run([] {
    EXPECT_FALSE(validBallsPerOver(5));
    EXPECT_FALSE(validBallsPerOver(7));
  }));
}

}  // namespace
}  // namespace tlr::registers
