// The performance sentences over a stored match: batting, bowling, debut,
// partnership and the opponents' tail with its shortening, read from the
// rows each text mode names.

#include "store/performance_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "data/tables.h"
#include "kit/network.h"
#include "tests/registers/register_form_fixture.h"

namespace tlr::store {
namespace {

using xbase::Date;
using xbase::Value;

Value text(std::string_view t) {
  return Value::text(std::string(t));
}
Value num(double n) {
  return Value::number(n);
}

// A Sunday, which the long form of the date spells out. The ages expected below are counted to
// this day.
const Date kMatchDate = Date::fromYmd(2021, 5, 9);

// One stored match of the 1st XI against one opponent, one player's row in
// INDIV, every table positioned on it through the relations.
class StoredMatch : public ::testing::Test {
 protected:
  // Builds the smallest set of rows that the sentences need. The match date, team type and start
  // time are the same in FIXTURES and INDIV, and the codes agree with the other tables, so that
  // the relations can lead from the player's row to the rest. Positioning comes last, when all the
  // rows exist.
  void SetUp() override {
    data.append("TEAMTYPE", {{"CODE", num(1)}, {"TEAMNAME", text("1st XI")}});
    data.append("OPPONENT", {{"CODE", num(1)}, {"TEAMNAME", text("Little Snoring Cricket Club")}});
    // The record number is kept so that editFixture can return to this row.
    fixture = data.append("FIXTURES", {{"MATCHDATE", Value::date(kMatchDate)},
                                       {"OPPS", num(1)},
                                       {"TEAMTYPE", num(1)},
                                       {"VENUE", text("Home Ground")},
                                       {"HORA", text("H")},
                                       {"STARTTIME", num(13)}});
    // Born on 30 January 1996, the player turned 25 on 30 January 2021, and 99 days later is 9
    // May.
    data.append("CUMULATE", {{"CODE", num(1)},
                             {"FIRSTNAME", text("John")},
                             {"INITIALS", text("J.")},
                             {"SURNAME", text("Smith")},
                             {"DOB", Value::date(Date::fromYmd(1996, 1, 30))}});
    row = data.append("INDIV", {{"MATCHDATE", Value::date(kMatchDate)},
                                {"TEAMTYPE", num(1)},
                                {"STARTTIME", num(13)},
                                {"INNINGS", num(1)},
                                {"CLUBPLAYER", Value::logical(true)},
                                {"CODE", num(1)},
                                {"BATORDER", num(3)},
                                {"HOWOUT", text("Caught")},
                                {"SCORE", num(12)},
                                {"OVERS", num(10)},
                                {"RUNS", num(32)},
                                {"WICKETS", num(3)}});
    position();
  }

  // Sets fields of the INDIV row (or another table's current row) and puts
  // every table back on the match through the relations.
  void setRow(std::initializer_list<std::pair<std::string_view, Value>> fields,
              std::string_view alias = "INDIV") {
    // Writes to whatever row the table is on, so the caller must have it placed first. For INDIV
    // and CUMULATE the last positioning has done that; editFixture and editOpponent move to their
    // row themselves.
    dbf::WorkArea& area = data.area(alias);
    for (const auto& [name, value] : fields) area.set(name, value);
    area.commit();
    // Moving to the INDIV row again makes the related tables follow, which is needed after a key
    // field or another table's position has changed.
    position();
  }
  void position() {
    // INDIV must also be the selected table, because the sentences take no table argument and read
    // the current row.
    workspace().select("INDIV");
    data.area("INDIV").goTo(row);
  }
  void editFixture(std::initializer_list<std::pair<std::string_view, Value>> fields) {
    data.area("FIXTURES").goTo(fixture);
    setRow(fields, "FIXTURES");
  }
  void editOpponent(std::string_view name) {
    // There is a single opponent in the fixture, so the first row is the right one.
    data.area("OPPONENT").goTop();
    setRow({{"TEAMNAME", text(name)}}, "OPPONENT");
  }

  test::HeadlessConsole screen;
  test::RegisterData data;
  std::uint32_t fixture = 0;
  std::uint32_t row = 0;
};

// The dismissal code goes to the function as an argument while its wording is stored in the row,
// so the two must describe the same dismissal.
struct BattingCase {
  int dismissal;
  const char* howOut;
  int score;
  int position;
  const char* expected;
};

class BattingSentence : public StoredMatch, public ::testing::WithParamInterface<BattingCase> {};

TEST_P(BattingSentence, DescribesTheInnings) {
  const BattingCase& c = GetParam();
  // Overrides what SetUp stored; the second argument below is false, which leaves out the date,
  // the team and the opponents.
  setRow({{"HOWOUT", text(c.howOut)}, {"SCORE", num(c.score)}, {"BATORDER", num(c.position)}});
  EXPECT_EQ(textBatting(c.dismissal, false, "DEL", kMatchDate), c.expected);
}

// A score of 0 is "a duck" for those out, and also for code 13, retired not out, but "0 runs" for
// code 1, Not Out. Codes 14 and 15 give the same short sentence, without position or score, and a
// score of 1 drops the plural.
INSTANTIATE_TEST_SUITE_P(
    Dismissals, BattingSentence,
    ::testing::Values(BattingCase{2, "Caught", 12, 3,
                                  "Batted at 3 and was out Caught for 12 runs."},
                      BattingCase{1, "Not Out", 23, 5, "Batted at 5 and was Not Out for 23 runs."},
                      BattingCase{1, "Not Out", 0, 11, "Batted at 11 and was Not Out for 0 runs."},
                      BattingCase{4, "Bowled", 0, 1, "Batted at 1 and was out Bowled for a duck."},
                      BattingCase{13, "Retired (not out)", 0, 6,
                                  "Batted at 6 and was out Retired (not out) for a duck."},
                      BattingCase{13, "Retired (not out)", 40, 6,
                                  "Batted at 6 and was out Retired (not out) for 40 runs."},
                      BattingCase{4, "Bowled", 1, 2, "Batted at 2 and was out Bowled for 1 run."},
                      BattingCase{14, "Did Not Bat", 0, 10, "Did not Bat."},
                      BattingCase{15, "Absent", 0, 11, "Did not Bat."}));

// Overs are in cricket notation: 3.2 is three overs and two balls, printed as it stands.
struct BowlingCase {
  double overs;
  int runs;
  int wickets;
  const char* expected;
};

class BowlingSentence : public StoredMatch, public ::testing::WithParamInterface<BowlingCase> {};

TEST_P(BowlingSentence, DescribesTheSpell) {
  const BowlingCase& c = GetParam();
  // Width 4 with one decimal keeps the odd balls, such as the .2 of 3.2.
  setRow({{"OVERS", Value::number(c.overs, 4, 1)},
          {"RUNS", num(c.runs)},
          {"WICKETS", num(c.wickets)}});
  EXPECT_EQ(textBowling(false, "DEL", kMatchDate), c.expected);
}

// The singular is for exactly 1, so 0.4 is still "overs" and 0 is "0 runs", while no wickets is
// written "no". A spell of 0 overs replaces the whole sentence.
INSTANTIATE_TEST_SUITE_P(
    Spells, BowlingSentence,
    ::testing::Values(BowlingCase{10, 32, 3, "Bowled 10 overs for 32 runs taking 3 wickets."},
                      BowlingCase{1, 1, 1, "Bowled 1 over for 1 run taking 1 wicket."},
                      BowlingCase{3.2, 20, 0, "Bowled 3.2 overs for 20 runs taking no wickets."},
                      BowlingCase{0.4, 0, 2, "Bowled 0.4 overs for 0 runs taking 2 wickets."},
                      BowlingCase{0, 0, 0, "Did Not Bowl."}));

// With the narrative on, the same sentence loses its own full stop and runs on into the opponents
// and the venue; the opening part ends with a full stop and two spaces.
TEST_F(StoredMatch, BestScoreNarrativeOpensWithDateAgeAndTeamAndEndsWithTheOpponents) {
  EXPECT_EQ(textBatting(2, true, "DEL", kMatchDate),
            "On 09-May-2021 aged 25 yrs 99 days playing for 1st XI team.  Batted at 3 and was "
            "out Caught for 12 runs against Little Snoring Cricket Club at Home Ground.");
  EXPECT_EQ(textBowling(true, "DEL", kMatchDate),
            "On 09-May-2021 aged 25 yrs 99 days playing for 1st XI team.  Bowled 10 overs for 32 "
            "runs taking 3 wickets against Little Snoring Cricket Club at Home Ground.");
}

// An empty date of birth must drop the "aged" part altogether instead of counting from nothing.
// The second argument picks the short date; the default spells out weekday, ordinal day and month.
TEST_F(StoredMatch, NoDateOfBirthMeansNoAge) {
  setRow({{"DOB", Value::date({})}}, "CUMULATE");
  EXPECT_EQ(textDateAndAge(kMatchDate, true), "On 09-May-2021");
  EXPECT_EQ(textDateAndAge(kMatchDate), "On Sunday, 9th May 2021");
}

// Here the opponents follow the team in the first sentence, so the batting and bowling sentences
// come in their plain form, each with its own full stop.
TEST_F(StoredMatch, DebutNarrativeJoinsTheThreeSentences) {
  EXPECT_EQ(textDebutData(2, "DEL"),
            "On Sunday, 9th May 2021 aged 25 yrs 99 days playing for 1st XI team against Little "
            "Snoring Cricket Club at Home Ground.  Batted at 3 and was out Caught for 12 runs.  "
            "Bowled 10 overs for 32 runs taking 3 wickets.");
}

// The number after the mode decides whether there is a tag at all: with 0 even innings 3 gets
// none. When it is above 0, innings 3 and 4 are tagged as second and the default as first.
TEST_F(StoredMatch, OneInningsMatchHasNoTagAndTheSecondPairIsTagged) {
  EXPECT_EQ(textInnings("DEL", 0), "");
  EXPECT_EQ(textInnings("DEL", 0, 3), "");
  EXPECT_EQ(textInnings("DEL", 45), " (1st Inns)");
  EXPECT_EQ(textInnings("DEL", 45, 3), " (2nd Inns)");
  EXPECT_EQ(textInnings("RECORDS", 45, 4), " (2nd Inns)");
}

TEST_F(StoredMatch, StoredRowOfTheSecondPairCarriesItsOwnTag) {
  // The totals of the later innings are what make this a two-innings match; with INNINGS set to 3
  // alone the sentence would carry no tag.
  editFixture({{"TOTAL3RD", num(150)}, {"TOTAL4TH", num(20)}});
  setRow({{"INNINGS", num(3)}});
  EXPECT_EQ(textBatting(2, true, "DEL", kMatchDate),
            "On 09-May-2021 aged 25 yrs 99 days playing for 1st XI team.  Batted at 3 and was "
            "out Caught for 12 runs (2nd Inns) against Little Snoring Cricket Club at Home "
            "Ground.");
}

// An empty result means that nothing was found to shorten, not that the name is empty, so a caller
// has to keep its original text in that case. One call replaces one occurrence.
TEST(MakeTextCC, ShortensTheFirstCricketClubInAnyCase) {
  EXPECT_EQ(makeTextCC("Little Snoring Cricket Club"), "Little Snoring CC");
  EXPECT_EQ(makeTextCC("CRICKET CLUB of Much Binding"), "CC of Much Binding");
  EXPECT_EQ(makeTextCC("Cricket Club & Cricket Club"), "CC & Cricket Club");
  EXPECT_EQ(makeTextCC("Nomads"), "");
  EXPECT_EQ(makeTextCC(""), "");
}

// The first argument adds the date at the end, and the last one turns "against" into "by".
TEST_F(StoredMatch, OpponentsTailWithDateAndByWording) {
  EXPECT_EQ(textOpponents(true, "DEL", "All out for 32", true),
            "All out for 32 by Little Snoring Cricket Club at Home Ground on 09-May-2021.");
}

struct FitCase {
  const char* mode;
  const char* leading;
  const char* opponent;
  const char* venue;
  const char* hora;
  const char* expected;
};

class OpponentsFitting : public StoredMatch, public ::testing::WithParamInterface<FitCase> {};

// The limit depends on the mode: under 78 characters for RECORDS, under 71 for STAND. Each step is
// tried only while the text is too long, so a name is not shortened without need.
TEST_P(OpponentsFitting, ShortensStepByStepUnderTheLimit) {
  const FitCase& c = GetParam();
  editFixture({{"VENUE", text(c.venue)}, {"HORA", text(c.hora)}});
  editOpponent(c.opponent);
  EXPECT_EQ(textOpponents(false, c.mode, c.leading), c.expected);
}

// The RECORDS text with two club names starts at 85 characters, and a shorter venue brings it to
// 75, which fits. The STAND text starts at 86, is still 76 after the venue and fits at 66 once the
// opponent is shortened too. The filler names hold no "Cricket Club", so the first two steps
// cannot help them.
INSTANTIATE_TEST_SUITE_P(
    Steps, OpponentsFitting,
    ::testing::Values(
        // Short enough at once.
        FitCase{"STAND", "", "Nomads", "The Park", "H", " against Nomads at The Park."},
        // Other modes are never shortened.
        FitCase{"DEL", "All out (9) for 32", "Binding Marsh Cricket Club",
                "Binding Cricket Club Ground", "H",
                "All out (9) for 32 against Binding Marsh Cricket Club at Binding Cricket Club "
                "Ground."},
        // Step 1 (the venue) is enough under 78 ...
        FitCase{"RECORDS", "All out (9) for 32", "Binding Marsh Cricket Club",
                "Binding Cricket Club Ground", "H",
                "All out (9) for 32 against Binding Marsh Cricket Club at Binding CC Ground."},
        // ... step 2 (the opponent) is needed under 71.
        FitCase{"STAND", "A stand of 120 runs", "Binding Marsh Cricket Club",
                "Binding Cricket Club Ground", "H",
                "A stand of 120 runs against Binding Marsh CC at Binding CC Ground."},
        // Step 3: the venue becomes " Away".
        FitCase{"RECORDS", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
                "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "A",
                "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz against yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy Away."},
        // Step 4 drops the venue and the text stands even though still too long.
        FitCase{"RECORDS", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
                "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "H",
                "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz against "
                "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy."}));

// A partner field holds the player's code, a space and then his runs as text, which are printed
// unchanged, "(n/o)" included. The name uses the first name where there is one, otherwise the
// initials; the bare "C" of player 3 is left out.
TEST_F(StoredMatch, PartnershipNamesBothPartnersWithTheirRuns) {
  data.append("CUMULATE",
              {{"CODE", num(2)}, {"INITIALS", text("A.B.")}, {"SURNAME", text("Jones")}});
  data.append("CUMULATE", {{"CODE", num(3)}, {"INITIALS", text("C")}, {"SURNAME", text("Brown")}});
  setRow(
      {{"PARTNERA", text("   1 45 (n/o)")}, {"PARTNERB", text("   2 12")}, {"FOWTYPE", text("U")}});
  EXPECT_EQ(textPartnership(), "John Smith - 45 (n/o) and A.B. Jones - 12  (Unbroken)");

  // FOWTYPE N drops the unbroken note. The innings tag needs both the row's innings number and a
  // third-innings total, which the next line stores.
  setRow({{"PARTNERB", text("   3 7")}, {"FOWTYPE", text("N")}, {"INNINGS", num(3)}});
  editFixture({{"TOTAL3RD", num(99)}});
  EXPECT_EQ(textPartnership(), "John Smith - 45 (n/o) and Brown - 7 (2nd Inns)");
  // The register and the selected table are where they were.
  EXPECT_EQ(workspace().selected()->alias(), "INDIV");
  // Looking up the second partner moves through CUMULATE, so the register must be put back on
  // player 1, whom the INDIV row relates to.
  EXPECT_EQ(data.area("CUMULATE").get("CODE").asNumber(), 1);
}

// The new batting row has no player code and the new match no opponent code, so the age, the team
// and the opponents' name still come from the tables placed by SetUp. The position, dismissal and
// score come from CLUB1 and the venue from MATCH.
TEST_F(StoredMatch, AddModeReadsTheTeamSheetRowAndTheMatchWorkTable) {
  // The work tables share the structures of the stored ones, so the same field names can be read
  // in either mode.
  dbf::Table::create("MATCH.DBF", createStructure(kFixturesTable));
  dbf::Table::create("CLUB1.DBF", createStructure(kIndivTable));
  // Stops here if the table cannot be opened, since the append below needs it.
  ASSERT_NE(workspace().use("MATCH.DBF", "MATCH", dbf::Sharing::Exclusive).area, nullptr);
  data.append("MATCH", {{"MATCHDATE", Value::date(kMatchDate)}, {"VENUE", text("Away Ground")}});
  ASSERT_NE(workspace().use("CLUB1.DBF", "CLUB1", dbf::Sharing::Exclusive).area, nullptr);
  data.append("CLUB1", {{"BATORDER", num(7)}, {"HOWOUT", text("Lbw")}, {"SCORE", num(4)}});
  // ADD mode reads the selected table; if INDIV were still selected, the text would describe the
  // stored innings.
  workspace().select("CLUB1");
  EXPECT_EQ(textBatting(3, true, "ADD", kMatchDate),
            "On 09-May-2021 aged 25 yrs 99 days playing for 1st XI team.  Batted at 7 and was "
            "out Lbw for 4 runs against Little Snoring Cricket Club at Away Ground.");
}

}  // namespace
}  // namespace tlr::store
