// The export's wicket texts stored as dismissals, and the wickets that
// credit the bowler or a fielder.

#include "csvimport/wicket_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::csvimport {
namespace {

// Checks two lookups on wicket texts against tables of cases. The conversion tests call
// importValidHowOut inside screen.run, because a text it cannot place puts up a warning that waits
// for a key; the result comes back through a captured string, and watch is then asked what was
// shown. The credit test calls creditToPlayer directly and needs no screen, so it does without the
// fixture.
class WicketTexts : public test::EntryTest {};

// An empty text stays empty without a warning, and spaces around a text are dropped: " Run Out "
// is stored as "Run Out".
TEST_F(WicketTexts, KnownTextsAreStoredAsTheDismissalListSpellsThem) {
  const struct {
    const char* exported;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"Caught", "Caught"},
      {"Bowled", "Bowled"},
      {"L.B.W.", "L.B.W."},
      {"LBW", "L.B.W."},
      {" Run Out ", "Run Out"},
      {"Stumped", "Stumped"},
      {"Retired - Not Out", "Retired (not out)"},
      {"Retired - Out", "Retired Out"},
      {"Hit Twice", "Hit Ball Twice"},
      {"Obstruction", "Obstructing the Field"},
      {"Timed Out", "Timed Out"},
      {"Absent", "Absent"},
  };
  for (const auto& c : cases) {
    // No key is scripted: a warning would wait beyond the script.
    std::string result;
    EXPECT_TRUE(screen.run([&] { result = importValidHowOut(c.exported); })) << c.exported;
    EXPECT_EQ(result, c.stored) << c.exported;
  }
}

TEST_F(WicketTexts, AnUnknownTextIsUnidentifiedAfterAWarning) {
  // Keys are queued before the run, since the call stops at the warning until it is answered.
  screen.press({tlr::testing::kPeekKey, term::key::Enter});
  std::string result;
  EXPECT_TRUE(screen.run([&] { result = importValidHowOut("Retired Hurt"); }));
  EXPECT_EQ(result, "UNIDENTIFIED!");
  EXPECT_TRUE(watch.showed(
      "WARNING:  Coding update required to account for PCS Pro wicket text of \"Retired "
      "Hurt\";Please notify support@tallora.example and provide copy of the \"import.csv\" file "
      "used.;For now, How Out will show as \"UNIDENTIFIED!\" and will need manually correcting "
      "during the import process."))
      << watch.all();
}

TEST_F(WicketTexts, SeveralKindsAreUnidentifiedAfterTheMultiDismissalWarning) {
  screen.press({tlr::testing::kPeekKey, term::key::Enter});
  std::string result;
  // Each half is a known text on its own; joined by a comma they match no single dismissal.
  EXPECT_TRUE(screen.run([&] { result = importValidHowOut("Caught,Retired - Not Out"); }));
  EXPECT_EQ(result, "UNIDENTIFIED!");
  EXPECT_TRUE(watch.showed("WARNING:  A rare multi-dismissal from a single ball was found!"))
      << watch.all();
  EXPECT_TRUE(watch.showed("to align How Out with the PCS Pro match scorecard."));
}

// Letter case does not matter, as "caught" shows. "Caught,Run Out" credits nobody, although either
// kind alone would credit the fielder.
TEST(CreditToPlayer, BowlerAndFielderByTheWicketText) {
  const struct {
    const char* wicket;
    bool bowler;
    bool fielder;
  } cases[] = {
      {"Bowled", true, false},
      {"caught", true, true},
      {"LBW", true, false},
      {"L.B.W.", true, false},
      {"Stumped", true, true},
      {"Hit Wicket", true, false},
      {"Run Out", false, true},
      {"Retired - Out", false, false},
      {"Caught,Run Out", false, false},
      {"Timed Out", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(creditToPlayer(c.wicket, "BOWLER"), c.bowler) << c.wicket;
    EXPECT_EQ(creditToPlayer(c.wicket, "FIELDER"), c.fielder) << c.wicket;
  }
}

}  // namespace
}  // namespace tlr::csvimport
