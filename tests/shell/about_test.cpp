// The about screen: its text for every count, and what it reads from the
// open tables at the moment it is shown.
#include "shell/about.h"

#include <gtest/gtest.h>

#include <vector>

#include "help_test_support.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"

namespace tlr {
namespace {

using testing::InstalledFolder;
using xbase::Date;

// Checks the about text first as a function of its facts and then as the screen shows it. The
// AboutText tests fill an AboutFacts by hand and look for parts of what aboutText() returns, where
// a semicolon ends a line. The About tests run the ABOUT operation in an installed folder and look
// for the same sentences in the screen dump, without semicolons. Looking for parts rather than
// comparing the whole leaves the rest of the wording free to change.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(AboutText, CountsOfRegistersInWords) {
  struct Case {
    std::uint32_t count;
    std::string players, opponents, teamTypes;
  };
  // None, one and several each have their own sentence, so 0 and 1 must not fall through to the
  // plural form.
  const std::vector<Case> cases = {
      {0, "No Players have yet been entered.;", "No Opponents have yet been entered.;",
       "No Team-Types have yet been entered.;"},
      {1, "There is just one Player entered.;", "There is just one Opponent entered.;",
       "There is just one Team-Type entered.;"},
      {12, "12 Players have been entered.;", "12 Opponents have been entered.;",
       "12 Team-Types have been entered.;"},
  };
  for (const Case& c : cases) {
    AboutFacts facts;
    // One count serves all three registers, and the noun in each sentence tells them apart.
    facts.players = facts.opponents = facts.teamTypes = c.count;
    const std::string text = aboutText(facts);
    EXPECT_TRUE(has(text, c.players)) << text;
    EXPECT_TRUE(has(text, c.opponents)) << text;
    EXPECT_TRUE(has(text, c.teamTypes)) << text;
  }
}

TEST(AboutText, MatchesAndTheirDates) {
  AboutFacts facts;
  facts.oldestMatch = Date::fromYmd(1998, 5, 2);
  facts.newestMatch = Date::fromYmd(2026, 3, 9);
  facts.firstUsed = Date::fromYmd(2024, 1, 20);

  // The dates are already set, but with no matches the text passes over them. The semicolons on
  // both sides of the expected part show that nothing stands in between.
  facts.matches = 0;
  EXPECT_TRUE(has(aboutText(facts), ";No matches have yet been recorded.;;Please notify"));
  // A single match is dated by newestMatch alone; the different oldestMatch must not appear in its
  // sentence.
  facts.matches = 1;
  EXPECT_TRUE(
      has(aboutText(facts), ";There is just one match recorded which was played on 09-Mar-2026;;"));
  facts.matches = 1234;
  EXPECT_TRUE(has(aboutText(facts),
                  ";1,234 matches have been recorded.;Oldest recorded match: 02-May-1998;Most "
                  "recent recorded match: 09-Mar-2026;;"))
      << aboutText(facts);
  EXPECT_TRUE(has(aboutText(facts), ";;TLR was first installed on 20-Jan-2024;"));
}

TEST(AboutText, TheModeOfThisCopy) {
  AboutFacts facts;
  EXPECT_TRUE(has(aboutText(facts), " running in FULL-ADMIN mode.;;"));
  facts.viewOnly = true;
  EXPECT_TRUE(has(aboutText(facts), " running in VIEW-ONLY mode.;;"));
}

TEST(AboutText, TheLongestTextFitsOneMessageBox) {
  AboutFacts facts;
  // Several matches take three lines, one more for each date, which is why a high count is used
  // here.
  facts.matches = 99999;
  facts.viewOnly = true;
  // More lines than the box can hold would be refused as a calling error.
  EXPECT_LE(kit::messageLines(aboutText(facts), false).size(), 25u);
}

class About : public InstalledFolder {
 protected:
  std::string shown() {
    // The box waits for a key, so one is queued before the operation starts. The dump is taken
    // after it has returned, with the text still on the screen.
    screen_.press('x');
    EXPECT_TRUE(screen_.run([] { callOperation("ABOUT"); })) << screen_.dump();
    return screen_.dump();
  }
};

TEST_F(About, ANewInstallationHasNothingYet) {
  const std::string screen = shown();
  for (const char* line :
       {"No Players have yet been entered.", "No Opponents have yet been entered.",
        "No Team-Types have yet been entered.", "No matches have yet been recorded.",
        "ABOUT TALLORA", "Press any key to return to the menu", "FULL-ADMIN mode.",
        "TLR was first installed on"}) {
    EXPECT_TRUE(has(screen, line)) << line << "\n" << screen;
  }
  // The installation itself sets the date of first use, so a new folder shows today's.
  EXPECT_TRUE(has(screen, kit::shortDate(Date::today()))) << screen;
}

TEST_F(About, TheFiguresAreReadFromTheTablesWhenShown) {
  // The values are set in the open work area and not committed, so the screen has to take them
  // from there when it is called.
  dbf::WorkArea& control = *workspace().find("CONTROL");
  control.set("MATCHES", xbase::Value::number(1234, 5));
  control.set("OLDESTFIX", xbase::Value::date(Date::fromYmd(2001, 6, 30)));
  control.set("NEWESTFIX", xbase::Value::date(Date::fromYmd(2025, 8, 1)));
  control.set("VIEWONLY", xbase::Value::logical(true));
  dbf::WorkArea& players = *workspace().find("CUMULATE");
  for (int i = 0; i < 2; ++i) players.appendBlank();
  // Deleting only marks the record, so the count of players stays at 2.
  players.deleteRecord();  // not packed yet: still counted
  // One opponent beside two players shows that each register is counted from its own table.
  workspace().find("OPPONENT")->appendBlank();

  const std::string screen = shown();
  EXPECT_TRUE(has(screen, "1,234 matches have been recorded.")) << screen;
  EXPECT_TRUE(has(screen, "Oldest recorded match: 30-Jun-2001")) << screen;
  EXPECT_TRUE(has(screen, "Most recent recorded match: 01-Aug-2025")) << screen;
  EXPECT_TRUE(has(screen, "2 Players have been entered.")) << screen;
  EXPECT_TRUE(has(screen, "There is just one Opponent entered.")) << screen;
  EXPECT_TRUE(has(screen, "VIEW-ONLY mode.")) << screen;
}

}  // namespace
}  // namespace tlr
