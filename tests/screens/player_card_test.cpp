// The player statistics card on register rows the program built: the
// duck-free-run lines, the general page with and without keeping figures,
// the analysis page's placeholders, red figures and warning, the keys, and
// the criteria the card prints with.
#include "screens/player_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/duck_run_info.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

// Bright red on blue, expected on figures worked out from incomplete data and on the warning that
// explains them.
const term::Attr kRed = term::ColourString("R+/B").standard();
// Bright yellow on blue, the colour of a figure whose data is complete. It shares its background
// with kRed, so only the foreground tells the two apart.
const term::Attr kFigure = term::ColourString("GR+/B").standard();

// The card's box on the 30-row screen and the columns its pages use.
constexpr int kTop = 4;
constexpr int kBottom = 25;
// Labels of the batting half fill columns 1 to 18, so its values begin at 19. Short figures are
// padded on the left, hence the offsets in the tests: "40" balls faced starts at 19 + 4 = 23.
constexpr int kBattingValue = 19;
// The bowling half starts at column 41 with labels 18 cells wide, and 41 + 18 = 59.
constexpr int kBowlingValue = 59;

// Runs the card on a club whose player 1 starts from the kNewPlayer fields. Leaving the card gives
// back the screen beneath it, so the tests look at copies taken with kShotKey while the card was
// up, not at the screen after showCard() returns.
class PlayerCard : public ScreensTest {
 protected:
  void SetUp() override {
    data.startClub(1);
    StoreData::setPlayer(1, kNewPlayer);
  }

  // The register card of player 1 with `fields`; `keys` pressed on it
  // (copies taken with kShotKey), then Esc.
  void showCard(const FieldList& fields, std::initializer_list<int> keys) {
    // Only the listed fields change. An empty list therefore keeps what earlier steps put on the
    // row, such as a date of birth or the figures of a saved match.
    StoreData::setPlayer(1, fields);
    onPlayer(1);
    // The whole script is queued before the card starts, because the card waits for its keys
    // inside run(). The closing Esc lets it return.
    for (int k : keys) screen.press(k);
    screen.press(key::Esc);
    ASSERT_TRUE(screen.run([] { callNamed("DISPLAYPLAYER", {Value::text("ALL")}); }))
        << shot().dump();
  }
};

// ---- DUCKRUNINFO ----

struct DuckCase {
  FieldList fields;
  // Empty for a player without an innings, who has no run to describe.
  std::string current;
  std::string best;
};

TEST_F(PlayerCard, DuckFreeRunLinesFollowTheDuckRecords) {
  // The current line depends first on whether there is a run at all: NODUCKINNS of 0 after 20
  // innings gives the date of the last duck, while 0 innings gives nothing. With a run, DUCKS of 0
  // chooses "No ducks in" over "Gone". The best line has a text of its own for no innings, no
  // ducks, a best run of 0, and a current run equal to the best (5 and 5 in the last case).
  const std::vector<DuckCase> cases{
      {{{"INNINGS", num(12)},
        {"DUCKS", num(0)},
        {"NODUCKINNS", num(12)},
        {"NODUCKPE", text("02-May-2025 to 09-Mar-2026")}},
       "No ducks in 12 innings. 02-May-2025 to 09-Mar-2026",
       "<Never had a duck>"},
      {{{"INNINGS", num(20)},
        {"DUCKS", num(2)},
        {"NODUCKINNS", num(0)},
        {"NODUCKPE", text("")},
        {"BESTDUCKRU", num(7)},
        {"BESTDUCKPE", text("01-Jun-2024 to 03-Aug-2024")},
        {"LASTDUCK", day(2026, 3, 9)}},
       "Last innings was a duck (09-Mar-2026)",
       "Went 7 innings without a duck. 01-Jun-2024 to 03-Aug-2024"},
      {{{"INNINGS", num(0)}, {"DUCKS", num(0)}, {"NODUCKINNS", num(0)}}, "", "<not yet batted>"},
      {{{"INNINGS", num(4)},
        {"DUCKS", num(1)},
        {"NODUCKINNS", num(3)},
        {"NODUCKPE", text("04-May-2025 to 18-May-2025")},
        {"BESTDUCKRU", num(0)}},
       "Gone 3 innings without a duck. 04-May-2025 to 18-May-2025",
       "Only ever scored a duck!"},
      {{{"INNINGS", num(6)},
        {"DUCKS", num(1)},
        {"NODUCKINNS", num(5)},
        {"NODUCKPE", text("04-May-2025")},
        {"BESTDUCKRU", num(5)}},
       "Gone 5 innings without a duck. 04-May-2025",
       "Current duck-free run is best ever"},
  };
  for (const DuckCase& c : cases) {
    StoreData::setPlayer(1, c.fields);
    // duckRunInfo() takes no arguments and reads the row the register stands on, so the row has to
    // be written and moved to before the call.
    onPlayer(1);
    const screens::DuckRunLines lines = screens::duckRunInfo();
    EXPECT_EQ(lines.current, c.current);
    EXPECT_EQ(lines.best, c.best);
  }
}

// ---- The general page ----

TEST_F(PlayerCard, KeepingFiguresAddARowAndMoveTheRestDown) {
  struct Case {
    FieldList fields;
    // Screen row of the duck-free line. The lines below it are checked relative to this row, so
    // one number covers the shift of the whole block: row 8 without keeping figures, row 9 with
    // them.
    int duckRow;
  };
  for (const Case& c : {Case{{{"KEPTWKT", num(0)}, {"STUMPINGS", num(0)}}, kTop + 4},
                        Case{{{"KEPTWKT", num(3)}, {"STUMPINGS", num(0)}}, kTop + 5}}) {
    // Copies of the previous case are dropped, so shot() can only be this case's card.
    shots.clear();
    FieldList fields{{"PLAYED", num(14)}, {"CAPTAINED", num(0)}, {"CATCHES", num(5)}};
    fields.insert(fields.end(), c.fields.begin(), c.fields.end());
    showCard(fields, {kShotKey});
    const ScreenShot& card = shot();
    EXPECT_EQ(card.text(kTop + 1, 1, 20), "  Total Played: 14  ");
    // A count of 0 is shown as a dash, as with the stumpings further down.
    EXPECT_EQ(card.text(kTop + 1, 31, 14), "Captained:  - ");
    EXPECT_EQ(card.text(kTop + 2, 1, 17), "       Catches: 5");
    EXPECT_EQ(card.text(c.duckRow, 1, 16), " Duck-Free Run: ") << card.dump();
    EXPECT_EQ(card.text(c.duckRow + 1, 1, 16), "  Best D-F Run: ");
    EXPECT_EQ(card.text(c.duckRow + 3, 1, 32), "   Last Played: <not yet played>");
    EXPECT_EQ(card.text(c.duckRow + 4, 1, 16), "         Debut: ");
    EXPECT_EQ(card.text(kTop, 28, 23), "╡ GENERAL INFORMATION ╞");
    if (c.duckRow == kTop + 5) {
      EXPECT_EQ(card.text(kTop + 3, 1, 17), "   Kept Wicket: 3");
      EXPECT_EQ(card.text(kTop + 3, 31, 14), "Stumpings:  - ");
    } else {
      EXPECT_EQ(card.text(kTop + 3, 1, 30), std::string(30, ' '));
    }
  }
}

TEST_F(PlayerCard, TheLastMatchAndTheNarrativesOfASavedMatchAreShown) {
  // The age on the last-played line needs a date of birth. Born on 1 March 1990, the player turns
  // 35 on 1 March 2025, and 3 May is 31 + 30 + 2 = 63 days later.
  StoreData::setPlayer(1, {{"DOB", day(1990, 3, 1)}});
  storeMatch(Date::fromYmd(2025, 5, 3), {1});
  showCard({}, {kShotKey});
  const ScreenShot& card = shot();
  EXPECT_EQ(card.text(kTop + 7, 1, 60),
            "   Last Played: On Saturday 3 May 2025 aged 35 yrs 63 days. ");
  // The debut wraps inside its area, from the value column to column 77.
  EXPECT_EQ(card.text(kTop + 8, 17, 12), "On Saturday,");
  // Column 78 stays blank and 79 still holds the border, so the long debut text has not run over
  // the edge of the box.
  EXPECT_EQ(card.text(kTop + 8, 78, 2), " │") << card.dump();
  EXPECT_EQ(card.text(kTop + 13, 1, 30), "  Best Batting: On 03-May-2025");
  // Playing a match is not enough for a bowling narrative; without any bowling the placeholder
  // stands in its place.
  EXPECT_EQ(card.text(kTop + 17, 1, 28), "  Best Bowling: <not bowled>");
}

// ---- The analysis page ----

TEST_F(PlayerCard, NeverBattedNorBowledShowsOnlyNoneAndNoWarning) {
  // The card opens on the general page, so the space comes first to turn to the analysis page.
  showCard({{"PLAYED", num(3)}, {"INNINGS", num(0)}, {"MATCHESBLD", num(0)}}, {' ', kShotKey});
  const ScreenShot& card = shot();
  EXPECT_EQ(card.text(kTop, 10, 20), "╡ BATTING ANALYSIS ╞");
  EXPECT_EQ(card.text(kTop + 1, kBattingValue + 4, 6), "<none>");
  EXPECT_EQ(card.text(kTop + 1, kBowlingValue + 3, 6), "<none>");
  EXPECT_EQ(card.text(kTop, 40, 1), "╤");
  EXPECT_EQ(card.text(kBottom, 40, 1), "╧");
  for (int row = kTop + 2; row < kBottom; ++row) {
    EXPECT_EQ(card.text(row, 1, 39), std::string(39, ' ')) << row;
    EXPECT_EQ(card.text(row, 41, 38), std::string(38, ' ')) << row;
  }
  EXPECT_FALSE(card.contains("WARNING")) << card.dump();
}

TEST_F(PlayerCard, MissingBallsFacedTurnThoseFiguresRedWithAWarning) {
  // MISBATBALL is what makes the balls-faced figures incomplete. The strike rate is 20 runs off 40
  // balls, 50.0, and the dot balls are 10 of 40, 25%. The stored average of 999 appears as
  // "<open>", not as a number.
  showCard({{"PLAYED", num(6)},
            {"INNINGS", num(5)},
            {"BATRUNS", num(20)},
            {"BATAVE", num(999)},
            {"BALLSFACED", num(40)},
            {"DOTBALLSFA", num(10)},
            {"MISBATBALL", num(1)}},
           {' ', kShotKey});
  const ScreenShot& card = shot();
  EXPECT_EQ(card.text(kTop + 4, 1, 26), "         Average:   <open>");
  EXPECT_EQ(card.text(kTop + 8, 1, 39), "     Balls Faced:     40   50.0 S/R    ");
  // One cell from each part of the line: the first digit of 40, the blank just before 50.0 and the
  // S of "S/R". The strike rate turns red too, since it is worked out from the balls faced.
  for (int col : {kBattingValue + 4, 27, 33}) EXPECT_EQ(card.attr(kTop + 8, col), kRed) << col;
  EXPECT_EQ(card.text(kTop + 9, 1, 30), "       Dot Balls:     10   25%");
  // The dot balls keep the normal colour: the red is confined to the line above.
  EXPECT_EQ(card.attr(kTop + 9, kBattingValue + 4), kFigure);
  const std::string warning = " WARNING: Numbers in RED indicate incomplete data! ";
  // The length in bytes serves as a number of cells only because the warning is plain ASCII; box
  // characters take several bytes each.
  EXPECT_EQ(card.text(kBottom, 13, static_cast<int>(warning.size())), warning);
  EXPECT_EQ(card.attr(kBottom, 13), kRed);
  // The border line continues right up to the warning, which starts at column 13.
  EXPECT_EQ(card.text(kBottom, 12, 1), "═");
}

TEST_F(PlayerCard, BowlingAverageAndStrikeRateWithoutRunsOrWickets) {
  struct Case {
    FieldList fields;
    std::string average;
    std::string strikeRate;
  };
  // No runs for 2 wickets leaves the average open but still has a strike rate; no wickets leaves
  // neither. The first case also shows that the strike rate is printed as stored: 36 balls for 2
  // wickets would work out at 18, yet the card shows the field's 6.00.
  const std::vector<Case> cases{
      {{{"BOWLWKTS", num(2)}, {"BOWLRUNS", num(0)}, {"STRIKERATE", num(6)}},
       "    <open>",
       "      6.00"},
      {{{"BOWLWKTS", num(0)}, {"BOWLRUNS", num(20)}, {"STRIKERATE", num(0)}},
       "    <none>",
       "<no wickets>"},
      {{{"BOWLWKTS", num(4)},
        {"BOWLRUNS", num(50)},
        {"BOWLAVE", num(12.5)},
        {"STRIKERATE", num(9)}},
       "     12.50",
       "      9.00"},
  };
  for (const Case& c : cases) {
    shots.clear();
    FieldList fields{{"MATCHESBLD", num(1)}, {"OVERS", num(6)}, {"BALLS", num(36)}};
    fields.insert(fields.end(), c.fields.begin(), c.fields.end());
    showCard(fields, {' ', kShotKey});
    const ScreenShot& card = shot();
    EXPECT_EQ(card.text(kTop, 50, 20), "╡ BOWLING ANALYSIS ╞");
    EXPECT_EQ(card.text(kTop + 11, 41, 28), "         Average: " + c.average) << card.dump();
    // The width follows the expected text, because "<no wickets>" takes 12 cells where the figures
    // take 10.
    EXPECT_EQ(card.text(kTop + 13, 41, 18 + static_cast<int>(c.strikeRate.size())),
              "     Strike Rate: " + c.strikeRate);
  }
}

// ---- Keys ----

TEST_F(PlayerCard, AnyOtherKeyFlipsThePagesAndEscGivesBackTheScreen) {
  std::vector<std::string> before;
  for (int row = 0; row < 30; ++row) before.push_back(screen.row(row));
  // 'x' and the space each turn the page once, so the third copy is the first page again.
  showCard({{"PLAYED", num(2)}}, {kShotKey, 'x', kShotKey, ' ', kShotKey});
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NE(shots[0].row(1).find("INDIVIDUAL CUMULATIVE STATISTICS for: Alan Adams"),
            std::string::npos)
      << shots[0].row(1);
  EXPECT_NE(shots[0].row(29).find(
                "<F2>=SPECIAL MATCHES ▐ <F7>=PRINT ▐ <Space>=BAT/BOWL ANALYSIS ▐ <Esc>=EXIT"),
            std::string::npos);
  EXPECT_TRUE(shots[0].contains("GENERAL INFORMATION"));
  EXPECT_TRUE(shots[1].contains("BATTING ANALYSIS"));
  EXPECT_NE(
      shots[1].row(29).find("<F7> = PRINT  ▐  <Space> = GENERAL INFORMATION  ▐  <Esc> = EXIT"),
      std::string::npos);
  EXPECT_TRUE(shots[2].contains("GENERAL INFORMATION"));
  for (int row = 0; row < 30; ++row) EXPECT_EQ(screen.row(row), before[row]) << row;
  EXPECT_EQ(workspace().selected(), &StatsData::table("CUMULATE"));
}

TEST_F(PlayerCard, F7PrintsTheIndividualJobWithTheRegistersCriteria) {
  StatsData::setControl("OLDESTFIX", day(2024, 5, 4));
  StatsData::setControl("NEWESTFIX", day(2025, 8, 30));
  std::vector<RecordedCall>& prints = record("PRINT", false);
  // One F7 on each page: both must print the same job with the same criteria.
  showCard({{"PLAYED", num(2)}}, {key::F7, ' ', key::F7});
  ASSERT_EQ(prints.size(), 2u);
  for (const RecordedCall& print : prints) {
    ASSERT_FALSE(print.args.empty());
    EXPECT_EQ(print.args[0].asText(), "INDIV");
    EXPECT_FALSE(print.params.success);
    // A register card is opened without criteria, so the period comes from the OLDESTFIX and
    // NEWESTFIX controls, written day first, and the other criteria take in everything.
    EXPECT_EQ(print.params.selection.periodFrom, "04/05/2024");
    EXPECT_EQ(print.params.selection.periodTo, "30/08/2025");
    EXPECT_EQ(print.params.selection.opponents, "All");
    EXPECT_EQ(print.params.selection.teamTypes, std::vector<std::string>{"All"});
    EXPECT_EQ(print.params.selection.venue, "Both");
  }
}

TEST_F(PlayerCard, AnAveragesRowShowsItsCriteriaOnF2AndPrintsWithThem) {
  storeMatch(Date::fromYmd(2025, 5, 3), {1});
  AnalysisParams criteria = extract("CI");
  // Changed after the extraction, so the name can reach PRINT only through the criteria handed to
  // the card.
  criteria.selection.opponents = "Little Snoring";
  std::vector<RecordedCall>& prints = record("PRINT");
  onAveRow(1);
  // Any key but the card's own turns the page. If 'q' were passed on after ending the criteria
  // view, the third copy would show the analysis page.
  screen.press({kShotKey, key::F2, kShotKey, 'q', kShotKey, key::F7, key::Esc});
  // The criteria screen handed in: here a screen with a mark on it.
  term::console().say(20, 30, "CRITERIA SHOWN");
  // The mark is saved in the image and then wiped from the screen, so it can appear in the second
  // copy only if F2 puts the image up.
  const kit::ScreenImage criteriaScreen = kit::screenSave();
  term::console().say(20, 30, "              ");
  ASSERT_TRUE(screen.run([&] { screens::displayPlayer("AVE", &criteriaScreen, criteria); }));
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NE(shots[0].row(1).find("INDIVIDUAL STATISTICS for: Alan Adams"), std::string::npos);
  EXPECT_NE(shots[0].row(29).find("<F2> =CRITERIA ▐ <F7> =PRINT ▐ <Space> =BATTING/BOWLING "
                                  "ANALYSIS ▐ <Esc> =EXIT"),
            std::string::npos);
  EXPECT_TRUE(shots[1].contains("CRITERIA SHOWN"));
  EXPECT_NE(shots[1].row(29).find("Press any key to continue"), std::string::npos);
  // The key that ends the criteria view returns to the page it came from.
  EXPECT_TRUE(shots[2].contains("GENERAL INFORMATION"));
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].params.selection.opponents, "Little Snoring");
}

TEST_F(PlayerCard, ASeasonRowIsHeadedWithItsSeasonAndIgnoresF2) {
  storeMatch(Date::fromYmd(2025, 5, 3), {1});
  AnalysisParams criteria = extract("SI");
  onAveRow(1);
  // The copy is taken after F2, so it shows that the key neither opened the match menu nor turned
  // the page as other keys do.
  screen.press({key::F2, kShotKey, key::Esc});
  ASSERT_TRUE(screen.run([&] { screens::displayPlayer("SEASONAL", nullptr, criteria); }));
  EXPECT_NE(shot().row(1).find("2025 SEASON INDIVIDUAL STATISTICS for: Alan Adams"),
            std::string::npos)
      << shot().row(1);
  EXPECT_TRUE(shot().contains("GENERAL INFORMATION"));
  EXPECT_FALSE(anyShot("VIEW WHICH MATCH?"));
}

}  // namespace
}  // namespace tlr::test
