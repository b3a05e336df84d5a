// The score texts: one innings' 7-character score in both score styles,
// each side's innings of a match record whoever batted first and whether
// the second pair changed places, the scores line of a stored match, and
// the card's totals row.
#include <gtest/gtest.h>

#include <string>

#include "store/score_texts.h"
#include "tests/store/match_list_fixture.h"

namespace tlr::store {
namespace {

using test::EntryData;
using xbase::Date;
using xbase::Value;

// Two tests give literal figures to the text functions, and the others check the lines built from
// a whole match record. That record is either a stored one in FIXTURES or the one in the work
// tables, read by the same function. The expected strings include their padding, so a change in
// width or in a trailing blank fails here.
struct ScoreCase {
  InningsScore score;
  bool wicketsFirst;
  const char* text;
};

TEST(ScoreTextTest, ScoresAreSevenCharactersWithTheStarBeforeTheFigures) {
  // The third flag hides the wickets and the fourth adds the star. Ten wickets alone hide nothing:
  // 99 for 10 without the third flag still reads 99-10. With the runs first, hidden wickets leave
  // two blanks behind the runs, so 123 stays in line with 150-6.
  const ScoreCase cases[] = {
      {{150, 6, false, true}, false, " *150-6"},  {{150, 6, false, false}, false, "  150-6"},
      {{123, 10, true, false}, false, "  123  "}, {{123, 10, true, true}, false, " *123  "},
      {{99, 10, false, false}, false, "  99-10"}, {{150, 6, false, true}, true, " *6-150"},
      {{123, 10, true, false}, true, "    123"},  {{123, 10, true, true}, true, "   *123"},
      {{0, 0, false, false}, false, "    0-0"},
  };
  for (const ScoreCase& c : cases) {
    EXPECT_EQ(scoreText(c.score, c.wicketsFirst), c.text)
        << c.score.runs << " " << c.score.wickets << " " << c.wicketsFirst;
  }
  EXPECT_EQ(didNotBatText(false), "  DNB  ");
  EXPECT_EQ(didNotBatText(true), "    DNB  ");
}

struct TotalsCase {
  InningsTotals innings;
  const char* text;
};

TEST(ScoreTextTest, TheTotalTextSaysHowTheInningsEnded) {
  // The wickets are given in brackets when a side is all out with fewer than ten down, as in the
  // case with 9. The whole part of the overs or balls is padded to three places, and a count of
  // one takes the singular.
  const TotalsCase cases[] = {
      {{150, 6, 40, false, false}, " TOTAL: 6 wickets in  40 overs"},
      {{125, 10, 38.2, true, false}, " TOTAL: All out in  38.2 overs"},
      {{99, 9, 20, true, false}, " TOTAL: All out (9) in  20 overs"},
      {{12, 1, 1, false, false}, " TOTAL: 1 wicket in   1 over"},
      {{120, 4, 100, false, true}, " TOTAL: 4 wickets from 100 balls"},
  };
  for (const TotalsCase& c : cases) EXPECT_EQ(totalText(c.innings), c.text);
  CardTotals totals;
  totals.runs = 150;
  totals.balls = 188;
  totals.dots = 33;
  totals.fours = 12;
  // The test sets four totals but the row has five figures; the last prints as 0, not as a blank.
  EXPECT_EQ(figuresRow(totals), "150  188  33  12   0 ");
}

class ScoresOfAMatchTest : public test::MatchListTest {};

TEST_F(ScoresOfAMatchTest, AStoredMatchShowsItsResultAndBothSidesScores) {
  const std::string key = storeCardMatch(Date::fromYmd(2023, 6, 10));
  StoreTest::selectStoredMatch(key);
  const dbf::WorkArea& fixture = EntryData::table("FIXTURES");
  EXPECT_EQ(showScores(fixture, true), " RESULT: Won by 25 runs  SCORES: Club *150-6  Opps 125 ");
  EXPECT_EQ(showScores(fixture), " SCORES: Club *150-6  Opps 125 ");
  // This form joins the two seven-character texts with their padding and adds one blank, while the
  // labelled line above drops the padding.
  EXPECT_EQ(showScores(fixture, false, true), " *150-6  125   ");
  const InningsScores scores = inningsScores(fixture);
  EXPECT_EQ(scores.opps[0], "  125  ");
  // A match of one innings a side leaves the second text empty, which is different from DNB.
  EXPECT_EQ(scores.club[1], "");

  // The style is read from the control record on each call, so the same match now shows its
  // wickets first. The 125 does not change because its wickets are hidden.
  EntryData::setControl("AUSSCORE", Value::logical(true));
  EXPECT_EQ(showScores(fixture), " SCORES: Club *6-150  Opps 125 ");
}

TEST_F(ScoresOfAMatchTest, ASideThatDidNotBatReadsDnb) {
  data.createWorkTables(1);
  // The opponents batted first, so the first innings' 87-3 and the star are theirs. The second
  // innings is given no overs and reads DNB for the club.
  EntryData::setMatch({{"BATFIRST", Value::logical(false)},
                       {"TOTAL1ST", num(87, 3)},
                       {"WKTS1ST", num(3, 2)},
                       {"OVERS1ST", num(20, 5, 1)},
                       {"RESULT", text("Abandoned")}});
  const dbf::WorkArea& match = EntryData::table(entry::kMatchAlias);
  EXPECT_EQ(showScores(match, false, true), "  DNB    *87-3 ");
  EXPECT_EQ(showScores(match, true), " RESULT: Abandoned  SCORES: Club DNB  Opps *87-3 ");
}

// Who batted first and a follow-on decide which side each innings is.
TEST_F(ScoresOfAMatchTest, FourInningsGoToTheSidesThatBattedThem) {
  data.createWorkTables(2);
  // Each innings has its own runs, and its wickets equal its number, so a score under the wrong
  // side shows at once which innings was misplaced.
  EntryData::setMatch({{"TOTAL1ST", num(101, 3)},
                       {"TOTAL2ND", num(202, 3)},
                       {"TOTAL3RD", num(33, 3)},
                       {"TOTAL4TH", num(44, 3)},
                       {"WKTS1ST", num(1, 2)},
                       {"WKTS2ND", num(2, 2)},
                       {"WKTS3RD", num(3, 2)},
                       {"WKTS4TH", num(4, 2)},
                       {"OVERS1ST", num(50, 5, 1)},
                       {"OVERS2ND", num(50, 5, 1)},
                       {"OVERS3RD", num(20, 5, 1)},
                       {"OVERS4TH", num(10, 5, 1)}});
  struct Case {
    bool batFirst;
    bool followOn;
    const char* scores;
  };
  // The club bats third when exactly one of the two flags is set. With both set, the opponents
  // follow on: 33-3 is theirs and 44-4 the club's. The star stays with the first innings,
  // whichever side batted it.
  const Case cases[] = {
      {true, false, " SCORES: Club *101-1 & 33-3  Opps 202-2 & 44-4 "},
      {true, true, " SCORES: Club *101-1 & 44-4  Opps 202-2 & 33-3 "},
      {false, false, " SCORES: Club 202-2 & 44-4  Opps *101-1 & 33-3 "},
      {false, true, " SCORES: Club 202-2 & 33-3  Opps *101-1 & 44-4 "},
  };
  for (const Case& c : cases) {
    EntryData::setMatch(
        {{"BATFIRST", Value::logical(c.batFirst)}, {"FOLLOWON", Value::logical(c.followOn)}});
    EXPECT_EQ(showScores(EntryData::table(entry::kMatchAlias)), c.scores)
        << c.batFirst << c.followOn;
  }
  // Three innings played: the side that did not bat again reads DNB.
  EntryData::setMatch({{"BATFIRST", Value::logical(true)},
                       {"FOLLOWON", Value::logical(false)},
                       {"OVERS4TH", num(0, 5, 1)}});
  // The fourth innings still holds 44 runs and 4 wickets from the cases above, so it is the zero
  // overs that make it read DNB.
  EXPECT_EQ(showScores(EntryData::table(entry::kMatchAlias)),
            " SCORES: Club *101-1 & 33-3  Opps 202-2 & DNB ");
}

}  // namespace
}  // namespace tlr::store
