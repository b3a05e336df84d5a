// The accumulation routine into the analysis table AVE: the analysis-only
// fields (score bands also in TEAMRES, indices, MVP points, missing-data
// counters, keeper's balls), the wickets by the victim's batting position,
// and the duck walk over AVE with the all-rounder indices.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "store/accumulate.h"
#include "store/held_rows.h"
#include "store/match_rows.h"
#include "tests/store/store_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

// Gives the tests a club with players 1 and 2 and an AVE row for both, so that a test can store a
// match and add its innings straight away. Tests build a StoredMatch, pass it to store(), hand the
// returned INDIV records to the accumulation, then read AVE through StoreData::ave and outs(), and
// TEAMRES through teamResults().
class AccumulateAve : public AccumulationTest {
 protected:
  void SetUp() override {
    // The order matters: the AVE rows can be added only once the analysis tables have been
    // created, and they are for the two players that startClub sets up.
    data.startClub(2);
    StoreData::createAnalysisTables();
    StoreData::addAveRow(1);
    StoreData::addAveRow(2);
  }

  // Stores the match's rows and fixture; the INDIV records, club rows first.
  std::vector<std::uint32_t> store(const StoredMatch& m) {
    // Tests index the returned records by their place in m.club: store(m)[0] is the first club row
    // and, with two club rows, rows[1] is the second. Reordering a test's club list therefore
    // changes which innings it accumulates.
    StoreData::addFixture(m);
    return StoreData::addIndivRows(m);
  }
  // Reads the record TEAMRES stands on and does no search, so it has to be called while that table
  // is still on the match just accumulated.
  static std::string teamResults(std::string_view field) {
    return shownValue(StoreData::table("TEAMRES").get(field));
  }
  // Joins OUT1 to OUT11 into one string in which the nth character is the number of victims who
  // batted at n: "00010000100" is one at 4 and one at 9. This holds while the counts stay below
  // 10; a two-digit count would shift the places after it.
  static std::string outs(int code) {
    std::string shown;
    for (int position = 1; position <= 11; ++position) {
      shown += StoreData::ave(code, "OUT" + std::to_string(position));
    }
    return shown;
  }
};

TEST_F(AccumulateAve, AnInningsFillsTheAnalysisFieldsAndTheMatchsScoreBands) {
  StoredMatch m = StoreData::match(Date::fromYmd(2023, 5, 6));
  // The three flags drive the missing-data counters. Batting balls not kept gives MISBATBALL 1,
  // even for player 2, who did not bat; batting dots kept leaves MISBATDOTS 0; bowling dots not
  // kept counts for the player who bowled and stays 0 for the one who did not. OVERS2ND 40 is what
  // the keeper's balls come from: 40 * 6 = 240.
  m.details.insert(m.details.end(), {{"BATBALLS", yes(false)},
                                     {"BATDOTS", yes(true)},
                                     {"BOWLDOTS", yes(false)},
                                     {"OVERS2ND", num(40)}});
  // The indices follow from these figures. Player 1 made 34 from 40 balls and was out once:
  // average 34, ACSBTL sqrt(34 * 34 / 40) = 5.38. Player 2 took 2 for 30 in 8 overs: average 15,
  // 30 / 8 = 3.75 an over, ACSBWL sqrt(15 * 3.75) = 7.5, and 8 * 6 = 48 balls.
  m.club = {{{"CODE", num(1)},
             {"BATORDER", num(3)},
             {"HOWOUT", text("Caught")},
             {"SCORE", num(34)},
             {"BALLSFACED", num(40)},
             {"WKEEPER", text("+")},
             {"CAPTAIN", text("*")},
             {"CATCHES", num(2)},
             {"MVBAT", num(12.5)},
             {"MVFIELD", num(3.25)},
             {"MVPCBAT", num(8)},
             {"MVPCFIELD", num(4)},
             {"MVPCCAPT", num(2)},
             {"MVPCWIN", num(5)}},
            {{"CODE", num(2)},
             {"BATORDER", num(11)},
             {"HOWOUT", text("Did Not Bat")},
             {"BOWLORDER", num(1)},
             {"OVERS", num(8)},
             {"RUNS", num(30)},
             {"WICKETS", num(2)},
             {"CAUGHT", num(1)},
             {"BOWLED", num(1)},
             {"MVBOWL", num(20)},
             {"MVPCBOWL", num(9)}}};
  // Two of the three dismissals carry bowler 2, at positions 4 and 9, which matches his two
  // wickets. The run out names no bowler and so credits nobody. Player 1 is the fielder of the
  // catch at 4, and his own OUT4 is still expected to be 0.
  m.opposition = {
      {{"CODE", num(1)}, {"BATORDER", num(1)}, {"HOWOUT", text("Run Out")}},
      {{"CODE", num(4)},
       {"BATORDER", num(4)},
       {"HOWOUT", text("Caught")},
       {"BOWLER", text("2")},
       {"FIELDER", text("1")}},
      {{"CODE", num(9)}, {"BATORDER", num(9)}, {"HOWOUT", text("Bowled")}, {"BOWLER", text("2")}}};
  const std::vector<std::uint32_t> rows = store(m);
  StoreData::accumulateIntoAve(rows[0]);
  StoreData::accumulateIntoAve(rows[1]);

  const std::vector<std::pair<std::string, std::string>> batter{
      {"PLAYED", "1"},     {"CAPTAINED", "1"},  {"KEPTWKT", "1"},     {"WKBALLS", "240"},
      {"BATAVE", "34"},    {"SCOREU40", "1"},   {"ACSBTL", "5.38"},   {"CATCHES", "2"},
      {"MVBAT", "12.5"},   {"MVFIELD", "3.25"}, {"MVPCBAT", "8"},     {"MVPCFIELD", "4"},
      {"MVPCCAPT", "2"},   {"MVPCWIN", "5"},    {"MISBATBALL", "1"},  {"MISBATDOTS", "0"},
      {"MISBOWLDOT", "0"}, {"OUT4", "0"},       {"DEBUT", "20230506"}};
  for (const auto& [field, value] : batter) EXPECT_EQ(StoreData::ave(1, field), value) << field;
  // The narrative of the best score is put together from several tables: the date, position,
  // dismissal and score of the innings, and the names of the team type, the opponents and the
  // ground.
  EXPECT_EQ(StoreData::ave(1, "BSDETAILS"),
            "On 06-May-2023 playing for Saturday League team.  Batted at 3 and was out Caught for "
            "34 runs against Little Snoring at Home Ground.");

  const std::vector<std::pair<std::string, std::string>> bowler{
      {"DIDNOTBAT", "1"},  {"SCOREDNB", "1"}, {"BOWLAVE", "15"},   {"RUNSOVER", "3.75"},
      {"ACSBWL", "7.5"},   {"MVBOWL", "20"},  {"MVPCBOWL", "9"},   {"MISBATBALL", "1"},
      {"MISBOWLDOT", "1"}, {"BALLS", "48"},   {"BOWLCAUGHT", "1"}, {"KEPTWKT", "0"}};
  for (const auto& [field, value] : bowler) EXPECT_EQ(StoreData::ave(2, field), value) << field;
  EXPECT_EQ(outs(2), "00010000100");

  // TEAMRES counts the bands over both players of the match: the 34 goes into SCOREU40 and player
  // 2's row into SCOREDNB. Not batting is not a score of 0, so SCORE0 stays at 0.
  EXPECT_EQ(teamResults("SCOREU40"), "1");
  EXPECT_EQ(teamResults("SCOREDNB"), "1");
  EXPECT_EQ(teamResults("SCORE0"), "0");
  // The register is not the target.
  EXPECT_EQ(StoreData::player(1, "PLAYED"), "0");
  // A message box here would mean that the routine had reported something during an ordinary
  // match.
  EXPECT_TRUE(data.storeUi.boxes.empty());
}

// One score and the band field that has to count it, under the same name in AVE and TEAMRES.
struct BandCase {
  int score;
  const char* band;
};

class ScoreBands : public AccumulateAve, public ::testing::WithParamInterface<BandCase> {};

// A single innings is stored, so a count of 1 in the named band shows that the score landed there.
// The other bands are not checked.
TEST_P(ScoreBands, TakeTheScoreOfEachInnings) {
  StoredMatch m = StoreData::match(Date::fromYmd(2023, 5, 6));
  m.club = {{{"CODE", num(1)}, {"HOWOUT", text("Not Out")}, {"SCORE", num(GetParam().score)}}};
  StoreData::accumulateIntoAve(store(m)[0]);
  EXPECT_EQ(StoreData::ave(1, GetParam().band), "1");
  EXPECT_EQ(teamResults(GetParam().band), "1");
}

// The number in a SCOREU name is an upper limit that the band leaves out: 9 is under 10, while 10
// already belongs to SCOREU20. From 50 the bands are 25 wide, so 74 and 75 part. A 0 has a band of
// its own, and SCOREO100 starts at 100 itself, not at 101.
INSTANTIATE_TEST_SUITE_P(Bands, ScoreBands,
                         ::testing::Values(BandCase{0, "SCORE0"}, BandCase{9, "SCOREU10"},
                                           BandCase{10, "SCOREU20"}, BandCase{29, "SCOREU30"},
                                           BandCase{30, "SCOREU40"}, BandCase{49, "SCOREU50"},
                                           BandCase{50, "SCOREU75"}, BandCase{74, "SCOREU75"},
                                           BandCase{75, "SCOREU100"}, BandCase{99, "SCOREU100"},
                                           BandCase{100, "SCOREO100"}));

// A spell of one wicket in each of two matches of the same day and team
// type: each credits the batting position of its own match's victim.
TEST_F(AccumulateAve, ADoubleHeaderCreditsTheVictimsOfItsOwnMatch) {
  const Date date = Date::fromYmd(2023, 7, 1);
  std::vector<std::uint32_t> bowlerRows;
  // The two matches differ in their start time, 11.0 and 15.0, and in the position of the one
  // victim, 3 and 7. The position credited therefore tells which match the routine took the victim
  // from.
  for (const auto& [start, position] : {std::pair{11.0, 3}, std::pair{15.0, 7}}) {
    StoredMatch m = StoreData::match(date, start);
    m.club = {{{"CODE", num(2)},
               {"HOWOUT", text("Did Not Bat")},
               {"BOWLORDER", num(1)},
               {"OVERS", num(5)},
               {"RUNS", num(20)},
               {"WICKETS", num(1)}}};
    m.opposition = {{{"CODE", num(position)},
                     {"BATORDER", num(position)},
                     {"HOWOUT", text("Bowled")},
                     {"BOWLER", text("2")}}};
    bowlerRows.push_back(store(m)[0]);
  }
  // The later match goes first on purpose. A search by date and team type alone could meet the
  // morning's victim at 3 first; the expected string has just the 7, and the 3 joins it once the
  // morning's row is added.
  StoreData::accumulateIntoAve(bowlerRows[1]);
  EXPECT_EQ(outs(2), "00000010000");
  StoreData::accumulateIntoAve(bowlerRows[0]);
  EXPECT_EQ(outs(2), "00100010000");
}

// A bowler's row of the second pair took its wickets in the fourth innings;
// a victim is a batter whose bowler text is exactly his code.
TEST_F(AccumulateAve, ASecondPairSpellCreditsTheVictimsOfItsPairedInnings) {
  StoredMatch m = StoreData::match(Date::fromYmd(2023, 7, 8));
  // The same bowler has two rows in one match. His row for innings 1 belongs with the opposition's
  // innings 2, and his row for innings 3 with their innings 4, so the victims are sought one
  // innings further on.
  m.club = {{{"CODE", num(2)},
             {"INNINGS", num(1)},
             {"HOWOUT", text("Did Not Bat")},
             {"BOWLORDER", num(1)},
             {"OVERS", num(5)},
             {"RUNS", num(20)},
             {"WICKETS", num(1)}},
            {{"CODE", num(2)},
             {"INNINGS", num(3)},
             {"HOWOUT", text("Did Not Bat")},
             {"BOWLORDER", num(1)},
             {"OVERS", num(6)},
             {"RUNS", num(25)},
             {"WICKETS", num(2)}}};
  // Bowler "12" contains the 2 but is another player, so position 5 earns nothing. The text " 2 "
  // does count, as the blanks around the code are ignored. Innings 4 thus gives the victims at 9
  // and 10, which agree with WICKETS 2, and innings 2 gives the one at 2.
  m.opposition = {{{"CODE", num(2)},
                   {"INNINGS", num(2)},
                   {"BATORDER", num(2)},
                   {"HOWOUT", text("Bowled")},
                   {"BOWLER", text("2")}},
                  {{"CODE", num(5)},
                   {"INNINGS", num(4)},
                   {"BATORDER", num(5)},
                   {"HOWOUT", text("Bowled")},
                   {"BOWLER", text("12")}},
                  {{"CODE", num(9)},
                   {"INNINGS", num(4)},
                   {"BATORDER", num(9)},
                   {"HOWOUT", text("L.B.W.")},
                   {"BOWLER", text("2")}},
                  {{"CODE", num(10)},
                   {"INNINGS", num(4)},
                   {"BATORDER", num(10)},
                   {"HOWOUT", text("Caught")},
                   {"BOWLER", text(" 2 ")}}};
  const std::vector<std::uint32_t> rows = store(m);
  // The innings 3 row is added first, so the string shows its victims alone before the innings 1
  // row adds position 2. After both rows PLAYED is still 1, because two innings of one match are
  // one match.
  StoreData::accumulateIntoAve(rows[1]);
  EXPECT_EQ(outs(2), "00000000110");
  StoreData::accumulateIntoAve(rows[0]);
  EXPECT_EQ(outs(2), "01000000110");
  EXPECT_EQ(StoreData::ave(2, "PLAYED"), "1");
}

TEST_F(AccumulateAve, AVictimBattingTwelfthIsFoundButCreditsNoPosition) {
  StoredMatch m = StoreData::match(Date::fromYmd(2023, 7, 15));
  m.club = {{{"CODE", num(2)},
             {"HOWOUT", text("Did Not Bat")},
             {"BOWLORDER", num(1)},
             {"OVERS", num(5)},
             {"RUNS", num(20)},
             {"WICKETS", num(1)}}};
  // Two batters name the bowler although he has one wicket. The one at 12 is stored first and uses
  // up that wicket, but the OUT fields end at 11, so he is counted nowhere. The search then stops,
  // which is why OUT3 also stays at 0.
  m.opposition = {
      {{"CODE", num(12)}, {"BATORDER", num(12)}, {"HOWOUT", text("Bowled")}, {"BOWLER", text("2")}},
      {{"CODE", num(3)}, {"BATORDER", num(3)}, {"HOWOUT", text("Bowled")}, {"BOWLER", text("2")}}};
  StoreData::accumulateIntoAve(store(m)[0]);
  EXPECT_EQ(outs(2), "00000000000");
}

// One Accumulation over a walk's rows reads each match's opposition rows
// once: every bowler of a double header is still credited with the victims
// of his own match only, however many bowlers share it.
TEST_F(AccumulateAve, AWalksBowlersAreCreditedWithTheirOwnMatchsVictims) {
  const Date date = Date::fromYmd(2023, 7, 29);
  // A batter of the opposition reduced to what the credit depends on: where he batted and the
  // code, as text, of the bowler who dismissed him.
  struct Victim {
    int position;
    const char* bowler;
  };
  const auto bowler = [](int code, int wickets) {
    return FieldList{{"CODE", num(code)},   {"HOWOUT", text("Did Not Bat")},
                     {"BOWLORDER", num(1)}, {"OVERS", num(5)},
                     {"RUNS", num(20)},     {"WICKETS", num(wickets)}};
  };
  // The position also serves as the batter's code, which keeps the codes within a match distinct
  // as long as no position is repeated.
  const auto victims = [](std::initializer_list<Victim> list) {
    std::vector<FieldList> rows;
    for (const Victim& v : list) {
      rows.push_back({{"CODE", num(v.position)},
                      {"BATORDER", num(v.position)},
                      {"HOWOUT", text("Bowled")},
                      {"BOWLER", text(v.bowler)}});
    }
    return rows;
  };
  // In the morning bowler 1 has two wickets but three batters name him, at 3, 7 and 9. He is
  // credited with the first two, and the 9 must not appear.
  StoredMatch morning = StoreData::match(date, 11.0);
  morning.club = {bowler(1, 2), bowler(2, 1)};
  morning.opposition = victims({{3, "1"}, {5, "2"}, {7, "1"}, {9, "1"}});
  StoredMatch afternoon = StoreData::match(date, 15.0);
  // The bowlers come in the opposite order from the morning, so the result cannot depend on who is
  // first to need the match's opposition rows.
  afternoon.club = {bowler(2, 1), bowler(1, 1)};
  afternoon.opposition = victims({{4, "2"}, {8, "1"}});
  std::vector<std::uint32_t> rows = store(morning);
  const std::vector<std::uint32_t> later = store(afternoon);
  rows.insert(rows.end(), later.begin(), later.end());

  // cumulate is given a date, a fixture and a start time but no row. The innings it adds is the
  // one INDIV stands on, so INDIV is selected here and moved before each call.
  workspace().select("INDIV");
  dbf::WorkArea& indiv = StoreData::table("INDIV");
  store::Accumulation accumulation("AVE");
  for (const std::uint32_t record : rows) {
    indiv.goTo(record);
    // store() returns the opposition's records as well, and those are read for their victims, not
    // accumulated as players.
    if (!indiv.get("CLUBPLAYER").asLogical()) continue;
    // The FIXTURES record number is taken after goTo because that table follows INDIV's move. In a
    // double header the two matches share the date, so the fixture and the start time are what
    // tell them apart.
    accumulation.cumulate(+1, date, StoreData::table("FIXTURES").recordNumber(),
                          indiv.get("STARTTIME").asNumber());
  }
  // Bowler 1 has 3 and 7 from the morning and 8 from the afternoon; bowler 2 has 5 from the
  // morning and 4 from the afternoon. Opposition rows kept over from the morning would show here
  // as missing or misplaced digits.
  EXPECT_EQ(outs(1), "00100011000");
  EXPECT_EQ(outs(2), "00011000000");
}

// A hundred-ball match keeps the innings' balls where other matches keep
// their overs.
TEST_F(AccumulateAve, AKeeperInAHundredBallMatchKeptForTheInningsBalls) {
  // The period 'B' is set in the team type here and again in the match's details below. OVERS2ND
  // 97 is then already a number of balls: multiplying it by the 5 balls of an over would give 485
  // instead of the 97 expected.
  TeamTypeRow hundred;
  hundred.name = "Hundred";
  hundred.period = 'B';
  hundred.ballsOver = 5;
  hundred.duration = 100;
  StoredMatch m = StoreData::match(Date::fromYmd(2023, 7, 22));
  m.teamType = StoreData::addTeamType(hundred);
  m.details.insert(m.details.end(), {{"PERIOD", text("B")}, {"OVERS2ND", num(97)}});
  m.club = {{{"CODE", num(1)}, {"HOWOUT", text("Not Out")}, {"WKEEPER", text("+")}}};
  StoreData::accumulateIntoAve(store(m)[0]);
  EXPECT_EQ(StoreData::ave(1, "WKBALLS"), "97");
}

TEST_F(AccumulateAve, TheDuckWalkOverAveWritesTheAllRounderIndices) {
  std::vector<std::uint32_t> rows;
  // An innings of 34 at home and a 0 away. The venue lets the second walk below leave the duck out
  // by its condition.
  for (const auto& [date, venue, howOut, score] :
       {std::tuple{Date::fromYmd(2023, 5, 6), "H", "Caught", 34},
        std::tuple{Date::fromYmd(2023, 5, 13), "A", "Bowled", 0}}) {
    StoredMatch m = StoreData::match(date);
    m.details = {{"VENUE", text("Ground")}, {"HORA", text(venue)}};
    m.club = {{{"CODE", num(1)},
               {"HOWOUT", text(howOut)},
               {"SCORE", num(score)},
               {"BALLSFACED", num(20)},
               {"BOWLORDER", num(1)},
               {"OVERS", num(4)},
               {"RUNS", num(15)},
               {"WICKETS", num(1)}}};
    const std::uint32_t row = store(m)[0];
    // The all-rounder indices are worked out from the averages in AVE, so the innings have to be
    // accumulated before evalDucks runs.
    StoreData::accumulateIntoAve(row);
  }
  // Two innings, one out for 0: BATAVE 17, BOWLAVE 15, ACSBTL sqrt(17 * 34 /
  // 40) = 3.80, RUNSOVER 3.75, ACSBWL sqrt(15 * 3.75) = 7.50.
  store::evalDucks("CI", "clubplayer");
  // The 0 on 13 May is the one duck. As it is also the latest innings, no run without a duck is
  // open and NODUCKPE has no date; the best run is the single innings of 6 May.
  EXPECT_EQ(StoreData::ave(1, "DUCKS"), "1");
  EXPECT_EQ(StoreData::ave(1, "NODUCKPE"), "< no-date >");
  EXPECT_EQ(StoreData::ave(1, "BESTDUCKPE"), "06-May-2023");
  // This is the batting average over the bowling average as a percentage: 17 / 15 * 100 = 113.33.
  EXPECT_EQ(StoreData::ave(1, "ALLROUNDAV"), "113.33");
  // The index divides the two stored figures, which are already rounded: 3.80 / 7.50 * 100 =
  // 50.67. With the unrounded root, 3.8013, it would come to 50.68.
  EXPECT_EQ(StoreData::ave(1, "ALLROUNDIM"), "50.67");
  // Rows of the reserved players without a debut get empty records.
  EXPECT_EQ(StoreData::ave(2, "BESTDUCKRU"), "0");

  // A condition that reads the match: home matches only.
  store::evalDucks("CI", "clubplayer .AND. fixtures->hora == 'H'");
  // The away match is left out, so the duck goes and the home innings of 34 is a run of one. DUCKS
  // falls from 1 to 0, which shows that a second walk replaces the figures of the first and does
  // not add to them.
  EXPECT_EQ(StoreData::ave(1, "DUCKS"), "0");
  EXPECT_EQ(StoreData::ave(1, "NODUCKINNS"), "1");
}

TEST_F(AccumulateAve, TheSeasonalDuckWalkKeepsToEachSeasonsRow) {
  dbf::WorkArea& ave = StoreData::table("AVE");
  // The rows from SetUp have no season and would turn up in the list read at the end, so the table
  // is emptied first.
  ave.zap();
  for (const auto& [season, debut, last] :
       {std::tuple{"2022", day(2022, 5, 1), day(2022, 5, 8)},
        std::tuple{"2023", day(2023, 5, 6), day(2023, 5, 13)}}) {
    ave.appendBlank();
    ave.set("CODE", num(1));
    // For the seasonal request POSTCODE holds the season, which is how one player can have several
    // AVE rows. DEBUT and LASTPLAYED are the first and last match dates of that season, not of his
    // career.
    ave.set("POSTCODE", text(season));
    ave.set("DEBUT", debut);
    ave.set("LASTPLAYED", last);
    ave.commit();
  }
  for (const auto& [date, score] :
       {std::pair{Date::fromYmd(2022, 5, 1), 0}, std::pair{Date::fromYmd(2022, 5, 8), 4},
        std::pair{Date::fromYmd(2023, 5, 6), 5}, std::pair{Date::fromYmd(2023, 5, 13), 6}}) {
    StoredMatch m = StoreData::match(date);
    m.club = {{{"CODE", num(1)}, {"HOWOUT", text("Caught")}, {"SCORE", num(score)}}};
    // The innings are stored but not accumulated: the walk reads INDIV itself, and the duck
    // figures checked here need no averages.
    store(m);
  }
  store::evalDucks("SI", "clubplayer");
  // Order 0 goes through the table in record order, so the seasons come out as they were appended,
  // whatever order evalDucks left active.
  ave.setOrder(0);
  std::vector<std::string> seasons;
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    seasons.push_back(shownValue(ave.get("POSTCODE")) + " " + shownValue(ave.get("DUCKS")) + " " +
                      shownValue(ave.get("NODUCKPE")));
  }
  // In 2022 the duck of 1 May is followed by one innings without, so the run has a single date.
  // The 2023 run begins on 6 May: it must not reach back to 8 May 2022, although no duck lies
  // between them.
  EXPECT_EQ(seasons,
            (std::vector<std::string>{"2022 1 08-May-2022", "2023 0 06-May-2023 to 13-May-2023"}));
}

}  // namespace
}  // namespace tlr::test

namespace tlr::test {
namespace {

// Adds INDIV's `rows` into the players' AVE rows: player 1's into his row
// held by a walk, player 2's straight into the table, as the routine adds
// them outside a walk.
void addPlayerOneHeldAndPlayerTwoStraight(const std::vector<std::uint32_t>& rows) {
  dbf::WorkArea& indiv = StoreData::table("INDIV");
  // The held row is asked for by record number, so the number is fetched once, before the walk
  // starts.
  const std::uint32_t heldRecord = StoreData::aveRow(1).recordNumber();
  store::Accumulation accumulation("AVE");
  store::HeldRows held(StoreData::table("AVE"));
  for (const std::uint32_t record : rows) {
    // The selection is made again for every row and does not rely on what the previous add left
    // selected.
    workspace().select("INDIV");
    indiv.goTo(record);
    const Date matchDate = indiv.get("MATCHDATE").asDate();
    const double start = indiv.get("STARTTIME").asNumber();
    const std::uint32_t fixture = StoreData::table("FIXTURES").recordNumber();
    // Both branches get the same date, fixture and start time, so a difference between the two
    // players' AVE rows can come only from how the innings was added.
    if (indiv.get("CODE").asNumber() == 1) {
      accumulation.addInto(held.row(heldRecord), nullptr, matchDate, fixture, start);
    } else {
      accumulation.cumulate(+1, matchDate, fixture, start);
    }
  }
  // Player 1's sums are in the held row until this call. The tests compare what the table holds,
  // so without it they would read his figures as they were before the walk.
  held.write();
}

// A walk holds the players' AVE rows and sums the points of two decimals
// in whole hundredths; the stored figures must be those the routine leaves
// when it adds each innings straight into the table (a double sum rounded
// into the field every time). Tenths that binary cannot hold, negative
// points, and a sum that outgrows the field's seven places.
class HeldPoints : public AccumulateAve,
                   public ::testing::WithParamInterface<std::vector<double>> {};

TEST_P(HeldPoints, StoreWhatTheTableSumsStore) {
  std::vector<std::uint32_t> rows;
  Date date = Date::fromYmd(2023, 5, 6);
  // Each value becomes a match of its own, a week after the last, with the same points for both
  // players. The number of additions, and so of roundings, is the length of the list.
  for (const double p : GetParam()) {
    StoredMatch m = StoreData::match(date);
    date = date.plusDays(7);
    for (const int code : {1, 2}) {
      // One value feeds three sums: itself, minus its half, and three times itself. The halves
      // bring in the opposite sign and values between two hundredths, such as -0.075 for 0.15.
      m.club.push_back({{"CODE", num(code)},
                        {"HOWOUT", text("Did Not Bat")},
                        {"MVBAT", num(p)},
                        {"MVBOWL", num(-p / 2)},
                        {"MVFIELD", num(p * 3)}});
    }
    const std::vector<std::uint32_t> stored = store(m);
    rows.insert(rows.end(), stored.begin(), stored.end());
  }
  addPlayerOneHeldAndPlayerTwoStraight(rows);
  for (const char* field : {"MVBAT", "MVBOWL", "MVFIELD"}) {
    const std::string direct = StoreData::ave(2, field);
    EXPECT_EQ(StoreData::ave(1, field), direct) << field;
    // Two untouched fields would be equal too, so this makes sure that something was added. A new
    // list must not sum to zero in any of the three fields.
    EXPECT_NE(direct, "0.00") << field;
  }
}

// The fourth list is the one that overflows: MVBAT goes 4000.50, 8001.00, 12001.50, and the last
// needs eight places where the field has seven. What the direct sum leaves in the field is then
// also what the held sum has to leave.
INSTANTIATE_TEST_SUITE_P(Sums, HeldPoints,
                         ::testing::Values(std::vector<double>{0.1, 0.1, 0.1, 0.2, 0.3, 0.7},
                                           std::vector<double>{12.35, 0.05, 7.45, 0.15, 99.99},
                                           std::vector<double>{-3.75, 1.25, -0.05, 2.5, 0},
                                           std::vector<double>{4000.5, 4000.5, 4000.5, 0.01},
                                           std::vector<double>{0.01, 0, 0.01, -0.01, 0.02}));

// The figures without decimals (balls, boundaries, wickets, fielding, the
// points' shares) are read from the held walk's record bytes as whole
// numbers; the totals must be those of adding each row straight into the
// table: blanks and zeros, widths filled, negative figures.
class HeldFigures : public AccumulateAve,
                    public ::testing::WithParamInterface<std::vector<double>> {};

TEST_P(HeldFigures, SumAsTheTableSums) {
  static constexpr const char* kFigures[] = {"BALLSFACED", "DOTBALLSFA", "FOURS",      "SIXES",
                                             "CATCHES",    "STUMPINGS",  "FLDRUNOUTS", "MVPCBAT",
                                             "MVPCFIELD",  "MVPCCAPT",   "MVPCWIN"};
  std::vector<std::uint32_t> rows;
  Date date = Date::fromYmd(2023, 5, 6);
  for (const double figure : GetParam()) {
    StoredMatch m = StoreData::match(date);
    date = date.plusDays(7);
    for (const int code : {1, 2}) {
      // Dismissal and score stay the same while the listed figures vary. They need not make sense
      // together, such as 99 fours in a score of 4, because only the two ways of summing are
      // compared.
      FieldList row = {{"CODE", num(code)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(4)}};
      for (const char* field : kFigures) row.push_back({field, num(figure)});
      m.club.push_back(row);
    }
    const std::vector<std::uint32_t> stored = store(m);
    rows.insert(rows.end(), stored.begin(), stored.end());
  }
  addPlayerOneHeldAndPlayerTwoStraight(rows);
  for (const char* field : kFigures)
    EXPECT_EQ(StoreData::ave(1, field), StoreData::ave(2, field)) << field;
  // Guards against agreement by doing nothing: a list whose sum is 0 would fail here, even if both
  // ways agreed.
  EXPECT_NE(StoreData::ave(2, "FOURS"), "0");
}

// The lists go from one digit to two (9, then 10), fill two digits with 99, and mix signs: -3 + 5
// - 1 + 0 + 8 = 9, with the running sum below zero after the first match.
INSTANTIATE_TEST_SUITE_P(Sums, HeldFigures,
                         ::testing::Values(std::vector<double>{0, 1, 0, 7, 0},
                                           std::vector<double>{9, 10, 99, 12, 45},
                                           std::vector<double>{-3, 5, -1, 0, 8},
                                           std::vector<double>{60, 80, 99, 99, 99}));

}  // namespace
}  // namespace tlr::test

namespace tlr::test {
namespace {

// A walk adds the rows as it read them, INDIV and the register standing
// elsewhere, and puts them on the row only where a text of it is written;
// the player's AVE row must come out as from INDIV's own record: figures,
// victims, keeping, the narratives and their texts.
struct ReadRowCase {
  // This becomes part of the test's name, for which GoogleTest accepts letters, digits and
  // underscores, and it has to be unique within the suite.
  const char* name;
  std::vector<FieldList> innings;  // player 1's rows, a match each, a week apart
};

class AddedAsRead : public AccumulateAve, public ::testing::WithParamInterface<ReadRowCase> {};

TEST_P(AddedAsRead, GivesTheAveRowOfIndivsOwnRecord) {
  StoreData::setPlayer(1, {{"DOB", xbase::Value::date(Date::fromYmd(1990, 4, 2))}});
  Date date = Date::fromYmd(2023, 5, 6);
  std::vector<std::vector<std::uint32_t>> matches;
  for (const FieldList& innings : GetParam().innings) {
    StoredMatch m = StoreData::match(date);
    date = date.plusDays(7);
    // Player 1 is put first so that records.front() is his row further down. The rows after him
    // give INDIV another place to stand while his innings is added.
    m.club = {innings, {{"CODE", num(2)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(3)}}};
    // Both batters who name bowler 1 are needed for the two wickets of kBowlerWhoBats, so the
    // victims of the two ways can be compared as well.
    m.opposition = {
        {{"CODE", num(1)}, {"BATORDER", num(1)}, {"HOWOUT", text("Bowled")}, {"BOWLER", text("1")}},
        {{"CODE", num(2)}, {"BATORDER", num(2)}, {"HOWOUT", text("Caught")}, {"BOWLER", text("1")}},
        {{"CODE", num(-1)}, {"SCORE", num(4)}}};
    matches.push_back(store(m));
  }
  dbf::WorkArea& indiv = StoreData::table("INDIV");
  dbf::WorkArea& fixtures = StoreData::table("FIXTURES");
  dbf::WorkArea& ave = StoreData::table("AVE");
  // Two AVE rows alike but for the code: each way adds player 1's rows
  // into one of them.
  const std::uint32_t aveRecord = StoreData::aveRow(1).recordNumber();
  const std::uint32_t otherAveRecord = StoreData::aveRow(2).recordNumber();
  // The register is open under the alias CUMULATE; this is its record for player 2, used below to
  // tell whether the register has been moved.
  const std::uint32_t elsewhere = StoreData::playerRow(2).recordNumber();
  const store::MatchRowReader reader(indiv);
  // Each way has its own Accumulation and its own held rows, so nothing that one of them remembers
  // about a match can help the other.
  store::Accumulation fromRecord("AVE");
  store::Accumulation fromRead("AVE");
  store::HeldRows heldFromRecord(ave);
  store::HeldRows heldFromRead(ave);
  // Counts the calls of the place callback, that is, how often addRead asked for the tables to be
  // put on the row.
  int placed = 0;
  for (const std::vector<std::uint32_t>& records : matches) {
    // The whole match is read, opposition included, since the victims have to be found in these
    // rows and not in INDIV.
    std::vector<store::MatchRow> rows(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      indiv.goTo(records[i]);
      reader.read(indiv, rows[i]);
    }
    const std::uint32_t record = records.front();  // player 1's row
    indiv.goTo(record);
    const Date matchDate = indiv.get("MATCHDATE").asDate();
    const double start = indiv.get("STARTTIME").asNumber();
    const std::uint32_t fixture = fixtures.recordNumber();
    // The first way needs INDIV selected and standing on the innings, and the register on the
    // player, before addInto is called.
    workspace().select("INDIV");
    StoreData::playerRow(1);
    fromRecord.addInto(heldFromRecord.row(aveRecord), nullptr, matchDate, fixture, start);

    // INDIV on the match's last row, the register on another player.
    indiv.goTo(records.back());
    // Both tables now stand on the wrong rows. Had addRead taken a figure from them without
    // placing them first, it would be another player's and show up in the comparison.
    StoreData::playerRow(2);
    // The match's rows are handed over before its innings is added, because the victims are looked
    // up among them.
    fromRead.matchRows(rows);
    const int placedBefore = placed;
    // Puts INDIV and the register on player 1's innings when a text needs them. It refers to the
    // local record, so it is valid for this pass of the loop only.
    const std::function<void()> place = [&] {
      ++placed;
      indiv.goTo(record);
      StoreData::playerRow(1);
    };
    fromRead.addRead(rows.front(), place, heldFromRead.row(otherAveRecord), nullptr, matchDate,
                     fixture, start);
    // Nothing placed, nothing moved.
    if (placed == placedBefore) {
      // If the callback was not used, the tables must be where they were left: INDIV on the
      // match's last row and the register on player 2.
      EXPECT_EQ(indiv.recordNumber(), records.back());
      EXPECT_EQ(StoreData::table("CUMULATE").recordNumber(), elsewhere);
    }
  }
  // Every case contains an innings that writes a text. With no call at all the placing would not
  // have been tested.
  EXPECT_GT(placed, 0) << "the texts read the row";
  // The comparison is between the two held rows. Neither is written to the table, so AVE itself
  // keeps the figures it had.
  const store::HeldRow& expected = heldFromRecord.row(aveRecord);
  const store::HeldRow& actual = heldFromRead.row(otherAveRecord);
  const std::vector<dbf::FieldDef>& fields = ave.table().fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int field = static_cast<int>(i);
    // The two targets are the rows of players 1 and 2, so CODE is the one field that has to
    // differ.
    if (field == expected.fieldIndex("CODE")) continue;
    EXPECT_EQ(shownValue(actual.value(field)), shownValue(expected.value(field))) << fields[i].name;
  }
  // Equal rows could both lack a narrative, so this checks that the best score was really
  // described.
  EXPECT_NE(shownValue(actual.value(actual.fieldIndex("BSDETAILS"))), "<not batted>");
}

// The best innings of the set, 52 not out, and the only one with bowling. It decides whether the
// bests of a case are set early or improved later.
const FieldList kBowlerWhoBats = {
    {"CODE", num(1)},      {"BATORDER", num(4)},    {"HOWOUT", text("Not Out")},
    {"SCORE", num(52)},    {"BALLSFACED", num(61)}, {"FOURS", num(6)},
    {"BOWLORDER", num(1)}, {"OVERS", num(7.3)},     {"RUNS", num(31)},
    {"WICKETS", num(2)},   {"BOWLED", num(2)},      {"MVBAT", num(10.25)},
    {"MVBOWL", num(8.5)},  {"CAPTAIN", text("*")}};
const FieldList kKeeper = {{"CODE", num(1)},           {"BATORDER", num(1)},
                           {"HOWOUT", text("Caught")}, {"SCORE", num(17)},
                           {"WKEEPER", text("+")},     {"CATCHES", num(2)},
                           {"STUMPINGS", num(1)},      {"MVFIELD", num(4.75)}};
// Leaves no score behind, so it exercises the row of a match in which the player neither batted
// nor bowled.
const FieldList kDidNotBat = {{"CODE", num(1)}, {"HOWOUT", text("Did Not Bat")}};
// Innings 3 without a row for innings 1, so the player's first match starts with a second-pair
// row.
const FieldList kSecondInnings = {
    {"CODE", num(1)}, {"INNINGS", num(3)}, {"HOWOUT", text("L.B.W.")}, {"SCORE", num(8)}};

// The first two cases use the same three rows in opposite order: 17 then 52 means that the best
// score is rewritten, 52 then 17 that it has to be kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddedAsRead,
    ::testing::Values(ReadRowCase{"BestsImproved", {kDidNotBat, kKeeper, kBowlerWhoBats}},
                      ReadRowCase{"BestsKept", {kBowlerWhoBats, kKeeper, kDidNotBat}},
                      ReadRowCase{"DebutInASecondInnings", {kSecondInnings, kBowlerWhoBats}}),
    [](const ::testing::TestParamInfo<ReadRowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tlr::test
