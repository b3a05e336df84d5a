// The merge of two player records on a small saved club: which row is
// kept, the figures added together, every innings row renumbered, and a
// merge that moves every row or none, whatever fails and however the picks
// are left.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/startup.h"
#include "platform/dbf/engine_hook.h"
#include "store/merge_player.h"
#include "tests/registers/saved_club_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using test::FieldList;
using test::num;
using test::StatsData;
using test::StoredMatch;
using test::text;
using xbase::Date;

// Scripts the merge from the keyboard and compares the tables before and after it. The keys for
// the first list, the second list and the boxes are queued first; screen.run then calls
// store::mergePlayer, which takes them in turn. The fixture sets up three players, and
// storeMatches adds innings rows for the tests that need them. Tables are read back as text, one
// line a row, so that whole tables can be compared as strings. Parameterised groups cover the pick
// order, the merged figures and the choice of the row kept; single tests cover failing writes and
// leaving early.
constexpr std::initializer_list<int> kProceed = {key::F8, key::Right, key::Enter};

class MergePlayer : public test::SavedClubTest {
 protected:
  // Adams (1); John Smith (2), typed in by hand; Jon Smith (3), added by an
  // import. In name order: Adams, John Smith, Jon Smith.
  void SetUp() override {
    data.addTeamType();
    data.addOpponent("Little Snoring");
    StatsData::addPlayer("Adams", "Alan", "A.J.");
    StatsData::addPlayer("Smith", "John", "J.");
    StatsData::addPlayer("Smith", "Jon", "J.");
    // This mark is what makes Jon the row kept in most tests, whichever of the two is picked
    // first. RowKept sets the mark on both rows itself.
    StatsData::setPlayer(3, {{"NAMEIMPORT", test::yes()}});
  }

  // Two matches saved with the players' totals: John bats, bowls 10.4
  // overs without a wicket and catches one; Jon does the same in the
  // second for 5.3 overs. Partner texts name both. A third match, with a
  // second pair of innings, is stored row by row.
  void storeMatches() {
    StoredMatch first = StatsData::match(Date::fromYmd(2024, 5, 4));
    // 10.4 is ten overs and four balls, 64 balls. With Jon's 5.3, 33 balls, the merged row must
    // show 97 balls as 16.1; adding the two as decimals would give 15.7.
    FieldList john = StatsData::batter(2, 2, "Caught", 20, StatsData::bowling(10.4, 40, 0));
    // The catch total comes from this field and not from the fielder texts of the opposition rows.
    // Jon's match names him as fielder but sets no CATCHES, and the merged total expected is 1.
    john.push_back({"CATCHES", num(1)});
    first.club = {
        StatsData::batter(1, 1, "Caught", 12, StatsData::fall(15, "N", 1, "12", 2, "20")),
        john,
        // A substitute at three: the next stand was John's too.
        StatsData::batter(-5, 3, "Bowled", 0, StatsData::fall(0, "N", 2, "20 (n/o)", 1, "0")),
    };
    // Both rows name John as fielder, one for a catch and one for a run-out, and the second
    // batter's own number is 2 as well. That number is an opposition batter's, not John's, and
    // must stay 2.
    first.opposition = {
        StatsData::batter(1, 1, "Caught", 4, {{"FIELDER", text("2")}, {"BOWLER", text("1")}}),
        StatsData::batter(2, 2, "Run Out", 9, {{"FIELDER", text("2")}}),
    };
    data.saveMatch(first);

    StoredMatch second = StatsData::match(Date::fromYmd(2024, 6, 1));
    // Jon is named twice in this one row, by its code and by his own partner text, so the row
    // counts as two mentions of him.
    FieldList jon =
        StatsData::batter(3, 1, "Not Out", 35, StatsData::fall(40, "U", 3, "35 (n/o)", 1, "8"));
    for (const auto& field : StatsData::bowling(5.3, 20, 0)) jon.push_back(field);
    second.club = {jon, StatsData::batter(1, 2, "Caught", 8)};
    second.opposition = {
        StatsData::batter(1, 1, "Caught", 3, {{"FIELDER", text("3")}, {"BOWLER", text("1")}}),
    };
    data.saveMatch(second);

    StoredMatch twoPairs = StatsData::match(Date::fromYmd(2024, 5, 18));
    // Two rows of one match with the same player and the same place, told apart only by the
    // innings number. A merge that looked up one row for each match and player would miss the
    // second.
    twoPairs.club = {StatsData::batter(2, 1, "Bowled", 4),
                     StatsData::batter(2, 1, "Bowled", 6, {{"INNINGS", num(3)}})};
    twoPairs.opposition = {
        StatsData::batter(1, 1, "Caught", 1, {{"FIELDER", text("2")}, {"INNINGS", num(4)}})};
    // Stored without touching the players' totals: the 4 and 6 made here are not in the 55 runs
    // expected after the merge, which are 20 and 35.
    StatsData::store(twoPairs);
  }

  // The two picks and the answers to the boxes that follow them.
  bool merge(std::initializer_list<int> firstPick, std::initializer_list<int> secondPick,
             std::initializer_list<int> answers = kProceed) {
    for (int k : firstPick) screen.press(k);
    for (int k : secondPick) screen.press(k);
    // F8 is not an answer to the box. It has the box's text kept in boxes.taken, and Right and
    // Enter then choose Proceed; tests that don't read the warning leave F8 out.
    for (int k : answers) screen.press(k);
    return screen.run([] { store::mergePlayer(); });
  }

  // The register's rows after the eight reserved ones.
  static std::string realPlayers(std::initializer_list<std::string_view> fields) {
    std::string rows = registerRows(fields);
    // Each pass cuts one line off the front. With no newline left, npos + 1 wraps to 0 and nothing
    // is cut.
    for (int reserved = 0; reserved < 8; ++reserved) rows.erase(0, rows.find('\n') + 1);
    return rows;
  }

  // Every place an innings row names the player: a club row's code or
  // partner texts, an opposition row's fielder or bowler.
  static int mentionsOf(const std::string& rows, int code) {
    // The same code is written in two ways: bare in the code, fielder and bowler columns, and set
    // right in four columns with a blank after it at the head of a partner text. Code 2 is "2" in
    // the first and "   2 " in the second. The padding needs a code of at most four digits.
    const std::string number = std::to_string(code);
    std::string partner = number;
    partner.insert(0, 4 - partner.size(), ' ');
    partner += " ";
    int count = 0;
    std::size_t start = 0;
    while (start < rows.size()) {
      const std::size_t end = rows.find('\n', start);
      std::vector<std::string> fields;
      // The first character of a line is the deletion mark, not part of a field, so it is skipped.
      // Each line must end in a newline, which is how the walk finds the next one.
      std::string line = rows.substr(start + 1, end - start - 1);
      for (std::size_t at = 0;;) {
        const std::size_t bar = line.find('|', at);
        fields.push_back(line.substr(at, bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
      start = end + 1;
      // The indexes below hold only for the six columns of innings(), in that order.
      if (fields.size() != 6) continue;
      if (fields[0] == "T") {
        // Each comparison adds 0 or 1, so one club row can count up to three times.
        count += fields[1] == number;
        count += fields[2].rfind(partner, 0) == 0;
        count += fields[3].rfind(partner, 0) == 0;
      } else {
        // The CODE of an opposition row is left out on purpose, as it numbers the other side's
        // batter. A caught and bowled by one player counts twice.
        count += fields[4] == number;
        count += fields[5] == number;
      }
    }
    return count;
  }

  // mentionsOf reads these columns by position and rowsOf matches on the first two, so a change of
  // order here must be made in both.
  static std::string innings() {
    return indivRows({"CLUBPLAYER", "CODE", "PARTNERA", "PARTNERB", "FIELDER", "BOWLER"});
  }
  static int rowsOf(const std::string& rows, std::string_view club, int code) {
    int count = 0;
    // The leading blank is the mark of a row that is not deleted, so deleted rows, marked "*", are
    // not counted. The closing bar keeps code 1 from matching 12.
    const std::string start =
        std::string(" ") + std::string(club) + "|" + std::to_string(code) + "|";
    for (std::size_t at = 0; (at = rows.find(start, at)) != std::string::npos; ++at) {
      // The text may turn up in the middle of a line too; only a match at the start of one is a
      // row.
      if (at == 0 || rows[at - 1] == '\n') ++count;
    }
    return count;
  }
};

// The first list opens on Adams, so one Down reaches John and two reach Jon. The order is by name,
// and tests that rename the players must keep row 2 ahead of row 3 for these keys to hold.
const std::initializer_list<int> kJohnFirst = {key::Down, key::Enter};
const std::initializer_list<int> kJonFirst = {key::Down, key::Down, key::Enter};
// The second list starts at the first pick's surname, without the first.
const std::initializer_list<int> kOtherSmith = {key::Enter};

// The parameter is true when John is picked first. Every expectation is the same for both values,
// since the pick order must not decide which row survives.
class MergeOrder : public MergePlayer, public ::testing::WithParamInterface<bool> {};

TEST_P(MergeOrder, KeepsTheImportedRowWithBothPlayersFiguresAndRenumbersEveryInningsRow) {
  storeMatches();
  // Read before the merge, because John's debut on 4 May is earlier than Jon's on 1 June and its
  // text must move to Jon's row with the date.
  const std::string johnsDebut = StatsData::player(2, "DEBUTDATA");
  const std::string before = innings();
  const int johnsRows = rowsOf(before, "T", 2);
  const int jonsRows = rowsOf(before, "T", 3);
  ASSERT_EQ(johnsRows, 3);
  ASSERT_EQ(jonsRows, 1);

  const bool johnFirst = GetParam();
  ASSERT_TRUE(merge(johnFirst ? kJohnFirst : kJonFirst, kOtherSmith)) << screen.dump();

  // Only the warning is expected. As just one of the two names is marked as imported, there is no
  // question of which to keep.
  ASSERT_EQ(boxes.taken.size(), 1u);
  EXPECT_NE(boxes.last().find("WARNING:  This process is irreversible!"), std::string::npos);
  EXPECT_NE(boxes.last().find("\"John Smith\""), std::string::npos) << boxes.last();
  // John is named before Jon in the warning for either pick order.
  EXPECT_LT(boxes.last().find("\"John Smith\""), boxes.last().find("\"Jon Smith\""));
  EXPECT_NE(boxes.last().find("Abort"), std::string::npos);
  EXPECT_NE(boxes.last().find("Proceed"), std::string::npos);

  // John's row is deleted, Jon's holds both careers.
  EXPECT_EQ(realPlayers({"CODE", "SURNAME", "FIRSTNAME"}),
            " 1|Adams|Alan\n*2|Smith|John\n 3|Smith|Jon\n");
  // One saved match each. John's third match was stored row by row and is not in the totals,
  // though its rows are renumbered all the same.
  EXPECT_EQ(StatsData::player(3, "PLAYED"), "2");
  EXPECT_EQ(StatsData::player(3, "OVERS"), "16.1");
  EXPECT_EQ(StatsData::player(3, "BOWLRUNS"), "60");
  // 60 runs and no wicket: 999 stands for an average that can't be worked out.
  EXPECT_EQ(StatsData::player(3, "BOWLAVE"), "999");
  EXPECT_EQ(StatsData::player(3, "CATCHES"), "1");
  EXPECT_EQ(StatsData::player(3, "BATRUNS"), "55");
  // 55 runs for one dismissal, as John was caught and Jon was not out.
  EXPECT_EQ(StatsData::player(3, "BATAVE"), "55");
  // Jon's 35 beats John's 20, and the not-out mark has to come from the same innings as the score.
  EXPECT_EQ(StatsData::player(3, "BESTSCORE"), "35");
  EXPECT_EQ(StatsData::player(3, "BESTNO"), "T");
  EXPECT_EQ(StatsData::player(3, "LASTPLAYED"), "20240601");
  EXPECT_EQ(StatsData::player(3, "DEBUT"), "20240504");
  EXPECT_EQ(StatsData::player(3, "DEBUTDATA"), johnsDebut);
  EXPECT_EQ(StatsData::player(3, "NAMEIMPORT"), "T");
  EXPECT_EQ(StatsData::table("CONTROL").get("DELCOUNT").asNumber(), 0);
  EXPECT_FALSE(data.has("merge.dbf"));
  EXPECT_FALSE(data.has("merge.dbt"));

  // No stored row names John any more; Jon has every row both had.
  const std::string after = innings();
  // Three rows with his code, two partner texts (Adams's row and the substitute's) and three
  // fielder texts make eight. The count shows that the check for none afterwards has something to
  // find.
  EXPECT_EQ(mentionsOf(before, 2), 8) << before;
  EXPECT_EQ(mentionsOf(after, 2), 0) << after;
  EXPECT_EQ(mentionsOf(after, 3), mentionsOf(before, 2) + mentionsOf(before, 3)) << after;
  EXPECT_EQ(rowsOf(after, "T", 3), johnsRows + jonsRows);
  // Only the code at the head of a partner text changes; the score after it stays, with its
  // "(n/o)" where it has one.
  EXPECT_NE(after.find("|   3 20|"), std::string::npos) << after;
  EXPECT_NE(after.find("|   3 20 (n/o)|"), std::string::npos) << after;
  EXPECT_NE(after.find("|   1 12|"), std::string::npos) << after;
  EXPECT_NE(after.find(" F|1|||3|1\n"), std::string::npos) << after;  // the catch
  EXPECT_NE(after.find(" F|2|||3|\n"), std::string::npos) << after;   // the run-out
  EXPECT_EQ(StatsData::table("CUMULATE").order(), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherPickOrder, MergeOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "JohnFirst" : "JonFirst"; });

TEST_F(MergePlayer, ACaughtAndBowledCarriesTheTargetInFielderAndBowler) {
  StoredMatch m = StatsData::match(Date::fromYmd(2024, 5, 4));
  m.club = {StatsData::batter(2, 1, "Caught", 5, StatsData::bowling(4, 12, 1))};
  m.opposition = {
      StatsData::batter(1, 1, "Caught", 4, {{"FIELDER", text("2")}, {"BOWLER", text("2")}}),
      StatsData::batter(2, 2, "Bowled", 0, {{"BOWLER", text("12")}})};
  data.saveMatch(m);
  ASSERT_TRUE(merge(kJohnFirst, kOtherSmith)) << screen.dump();
  const std::string after = innings();
  EXPECT_NE(after.find(" F|1|||3|3\n"), std::string::npos) << after;
  EXPECT_NE(after.find(" F|2||||12\n"), std::string::npos) << after;
  EXPECT_EQ(StatsData::player(3, "BOWLWKTS"), "1");
  EXPECT_EQ(StatsData::player(3, "BOWLAVE"), "12");
}

TEST_F(MergePlayer, TheInningsWalkIgnoresTheOrderAndFilterItFinds) {
  storeMatches();
  dbf::WorkArea& indiv = StatsData::table("INDIV");
  indiv.setOrder(1);
  // This filter hides the rows stored with innings 3 and 4, which name John three times. The merge
  // must reach them anyway and then put the filter and the order back.
  indiv.setFilter("innings = 1");
  ASSERT_TRUE(merge(kJohnFirst, kOtherSmith)) << screen.dump();
  EXPECT_EQ(mentionsOf(innings(), 2), 0) << innings();
  EXPECT_EQ(indiv.filterText(), "innings = 1");
  EXPECT_EQ(indiv.order(), 1);
}

// The figures the merge does not simply add: each case sets the two rows
// (Jon, the imported one, is kept) and reads the kept row.
struct FigureCase {
  const char* name;
  FieldList john;
  FieldList jon;
  // Field names with the text that StatsData::player gives for them: dates as yyyymmdd, logicals
  // as T or F.
  std::vector<std::pair<const char*, const char*>> expected;
};

// No match is stored for these cases, so the merged figures can come only from the fields of the
// two rows.
class MergedFigures : public MergePlayer, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(MergedFigures, FollowTheirRules) {
  const FigureCase& c = GetParam();
  StatsData::setPlayer(2, c.john);
  StatsData::setPlayer(3, c.jon);
  ASSERT_TRUE(merge(kJohnFirst, kOtherSmith)) << screen.dump();
  for (const auto& [field, value] : c.expected) {
    EXPECT_EQ(StatsData::player(3, field), value) << c.name << ": " << field;
  }
}

// Worked figures: from 1 January 2000 to 1 January 2020 is 7305 days, and a leap year more makes
// 7671. Two spells of 3.3 overs are 42 balls, or 7 overs; 42 runs for 3 wickets average 14, cost 6
// an over and take 14 balls a wicket. On a tie, a not-out score or fewer runs conceded wins. A row
// that never bowled stands at 0 for 0, which would beat 0 for 30 if it were compared, so it must
// be passed over.
INSTANTIATE_TEST_SUITE_P(
    Rules, MergedFigures,
    ::testing::Values(
        FigureCase{"the kept row's details, the other's where it has none",
                   {{"TOWN", text("Anytown")},
                    {"EMAIL", text("john@example.org")},
                    {"DOB", test::day(1990, 5, 1)},
                    {"POSTLIST", test::yes()}},
                   {{"TOWN", text("Otherton")}, {"TELLIST", test::yes()}},
                   {{"TOWN", "Otherton"},
                    {"EMAIL", "john@example.org"},
                    {"DOB", "19900501"},
                    {"POSTLIST", "T"},
                    {"TELLIST", "T"}}},
        FigureCase{"ages from the merged dates",
                   {{"DOB", test::day(2000, 1, 1)},
                    {"DEBUT", test::day(2020, 1, 1)},
                    {"LASTPLAYED", test::day(2020, 1, 31)}},
                   {{"DEBUT", test::day(2021, 1, 1)}, {"LASTPLAYED", test::day(2021, 1, 1)}},
                   {{"DEBUT", "20200101"},
                    {"LASTPLAYED", "20210101"},
                    {"DEBUTAGE", "7305"},
                    {"LASTPLDAGE", "7671"}}},
        FigureCase{"no date of birth",
                   {{"DEBUT", test::day(2020, 1, 1)}, {"DEBUTAGE", num(500)}},
                   {{"LASTPLDAGE", num(600)}},
                   {{"DEBUTAGE", "99999"}, {"LASTPLDAGE", "0"}}},
        FigureCase{"never out in either",
                   {{"INNINGS", num(1)}, {"NOTOUTS", num(1)}, {"BATRUNS", num(10)}},
                   {{"INNINGS", num(2)}, {"NOTOUTS", num(2)}, {"BATRUNS", num(20)}},
                   {{"BATAVE", "999"}, {"INNINGS", "3"}}},
        FigureCase{"rates of the merged bowling",
                   {{"MATCHESBLD", num(1)},
                    {"OVERS", num(3.3)},
                    {"BALLS", num(21)},
                    {"BOWLRUNS", num(21)},
                    {"BOWLWKTS", num(1)}},
                   {{"MATCHESBLD", num(1)},
                    {"OVERS", num(3.3)},
                    {"BALLS", num(21)},
                    {"BOWLRUNS", num(21)},
                    {"BOWLWKTS", num(2)}},
                   {{"OVERS", "7"}, {"BOWLAVE", "14"}, {"RUNSOVER", "6"}, {"STRIKERATE", "14"}}},
        FigureCase{"the higher best score",
                   {{"INNINGS", num(1)},
                    {"BESTSCORE", num(80)},
                    {"BSDETAILS", text("80 v A")},
                    {"BESTBATDT", test::day(2020, 5, 1)}},
                   {{"INNINGS", num(1)},
                    {"BESTSCORE", num(50)},
                    {"BESTNO", test::yes()},
                    {"BSDETAILS", text("50* v B")}},
                   {{"BESTSCORE", "80"},
                    {"BESTNO", "F"},
                    {"BSDETAILS", "80 v A"},
                    {"BESTBATDT", "20200501"}}},
        FigureCase{"an equal best score not out",
                   {{"INNINGS", num(1)},
                    {"BESTSCORE", num(50)},
                    {"BESTNO", test::yes()},
                    {"BSDETAILS", text("50* v A")}},
                   {{"INNINGS", num(1)}, {"BESTSCORE", num(50)}, {"BSDETAILS", text("50 v B")}},
                   {{"BESTNO", "T"}, {"BSDETAILS", "50* v A"}}},
        FigureCase{"a kept row that never batted takes the other's best",
                   {{"INNINGS", num(1)}, {"BESTSCORE", num(0)}, {"BSDETAILS", text("0 v A")}},
                   {{"BSDETAILS", text("<not yet batted>")}},
                   {{"BSDETAILS", "0 v A"}}},
        FigureCase{"more wickets, or as many for fewer runs",
                   {{"MATCHESBLD", num(1)},
                    {"BESTBWKTS", num(3)},
                    {"BESTBRUNS", num(20)},
                    {"BESTBOWL", text("3-20 v A")}},
                   {{"MATCHESBLD", num(1)},
                    {"BESTBWKTS", num(3)},
                    {"BESTBRUNS", num(25)},
                    {"BESTBOWL", text("3-25 v B")}},
                   {{"BESTBRUNS", "20"}, {"BESTBOWL", "3-20 v A"}}},
        FigureCase{"a row that never bowled has no best bowling to give",
                   {{"BESTBOWL", text("<not bowled>")}},
                   {{"MATCHESBLD", num(1)},
                    {"BESTBWKTS", num(0)},
                    {"BESTBRUNS", num(30)},
                    {"BESTBOWL", text("0-30 v B")}},
                   {{"BESTBRUNS", "30"}, {"BESTBOWL", "0-30 v B"}}},
        FigureCase{"a better best score whatever the innings count",
                   {{"INNINGS", num(0)},
                    {"BESTSCORE", num(80)},
                    {"BESTBATDT", test::day(2019, 6, 1)},
                    {"BSDETAILS", text("80 v A")}},
                   {{"INNINGS", num(2)}, {"BESTSCORE", num(50)}, {"BSDETAILS", text("50 v B")}},
                   {{"BESTSCORE", "80"}, {"BSDETAILS", "80 v A"}, {"BESTBATDT", "20190601"}}},
        FigureCase{"a better best bowling whatever the matches bowled",
                   {{"MATCHESBLD", num(0)},
                    {"BESTBWKTS", num(5)},
                    {"BESTBRUNS", num(20)},
                    {"BESTBOWLDT", test::day(2019, 6, 1)},
                    {"BESTBOWL", text("5-20 v A")}},
                   {{"MATCHESBLD", num(3)},
                    {"BESTBWKTS", num(3)},
                    {"BESTBRUNS", num(25)},
                    {"BESTBOWL", text("3-25 v B")}},
                   {{"BESTBWKTS", "5"}, {"BESTBRUNS", "20"}, {"BESTBOWL", "5-20 v A"}}},
        FigureCase{"a kept row that never bowled takes the other's",
                   {{"MATCHESBLD", num(1)},
                    {"BESTBWKTS", num(0)},
                    {"BESTBRUNS", num(30)},
                    {"BESTBOWL", text("0-30 v A")}},
                   {{"BESTBOWL", text("<not bowled>")}},
                   {{"BESTBRUNS", "30"}, {"BESTBOWL", "0-30 v A"}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Where the merge is made to fail: the copy of the source row, the register,
// its indexes, the innings rows, the journal, and the tables written after
// the journal.
struct FailAt {
  const char* name;
  // Told the file's name, how many writes to that file have been asked for, this one included, and
  // whether a write to the journal has been asked for yet. Returning true refuses the write.
  std::function<bool(const std::string& file, int timesSeen, bool journalWritten)> here;
};

// Refuses a single write, the first that the case picks out. The hook is global, so it is
// installed for just the life of this object, and the FailAt it refers to must outlive it.
struct FailingWrite : dbf::EngineHook {
  explicit FailingWrite(const FailAt& at) : at_(at) { dbf::setEngineHook(this); }
  ~FailingWrite() override { dbf::setEngineHook(nullptr); }
  bool allowWrite(const std::filesystem::path& file) override {
    const std::string name = file.filename().string();
    const int times = ++seen_[name];
    // Set before the case is asked, so the journal's own write already counts as one with the
    // journal written.
    if (name == std::string(kit::unitJournal(kit::UnitKind::PlayerMerge))) journal_ = true;
    // Once one write has failed, all later ones go through. The merge can then write what it needs
    // to put the rows back and the test can look at the result.
    if (failed || !at_.here(name, times, journal_)) return true;
    failed = true;
    return false;
  }
  bool failed = false;

 private:
  const FailAt& at_;
  std::map<std::string, int> seen_;
  bool journal_ = false;
};

TEST_F(MergePlayer, AWriteThatFailsAnywhereLeavesEveryRowAsItWas) {
  storeMatches();
  // Each line also carries the deletion mark, so a source row left deleted would show up as well
  // as a changed figure.
  const auto players = [] { return registerRows({"CODE", "PLAYED", "OVERS", "DEBUT", "BOWLAVE"}); };
  const std::string playersBefore = players();
  const std::string inningsBefore = innings();
  const FailAt cases[] = {
      {"the source's copy", [](const std::string& f, int, bool) { return f == "merge.dbf"; }},
      {"the register", [](const std::string& f, int, bool) { return f == "TLR070.DBF"; }},
      {"a register index", [](const std::string& f, int, bool) { return f == "TLR074.NTX"; }},
      {"the first innings row", [](const std::string& f, int, bool) { return f == "TLR030.DBF"; }},
      {"a later innings row",
       [](const std::string& f, int n, bool) { return f == "TLR030.DBF" && n == 4; }},
      {"the journal",
       [](const std::string& f, int, bool) {
         return f == std::string(kit::unitJournal(kit::UnitKind::PlayerMerge));
       }},
      {"the innings after the journal",
       [](const std::string& f, int, bool journal) { return journal && f == "TLR030.DBF"; }},
      {"the register after the journal",
       [](const std::string& f, int, bool journal) { return journal && f == "TLR070.DBF"; }},
  };
  for (const FailAt& at : cases) {
    {
      // The inner block ends the hook before the tables are read back and before the next case
      // installs its own.
      FailingWrite hook(at);
      for (int k : kJohnFirst) screen.press(k);
      for (int k : kOtherSmith) screen.press(k);
      // The warning is answered without F8, so the only box kept is the one that reports the
      // failure.
      screen.press({key::Right, key::Enter});
      screen.press({key::F8, key::Enter});  // the failure's box, kept
      boxes.taken.clear();
      ASSERT_TRUE(screen.run([&] { store::mergePlayer(); })) << at.name << "\n" << screen.dump();
      // Without this, a case whose file is never written would pass without having tested
      // anything.
      EXPECT_TRUE(hook.failed) << at.name;
    }
    // Told, naming the file, and the program goes on.
    ASSERT_FALSE(boxes.taken.empty()) << at.name;
    EXPECT_NE(boxes.last().find("ERROR:  The players could not be merged!"), std::string::npos)
        << at.name << "\n"
        << boxes.last();
    // The system's own text for a full disk, which shows that the cause of the refused write
    // reaches the user.
    EXPECT_NE(boxes.last().find("No space left on device"), std::string::npos) << at.name;
    EXPECT_NE(boxes.last().find("Nothing has been changed."), std::string::npos) << at.name;
    EXPECT_EQ(players(), playersBefore) << at.name;
    EXPECT_EQ(innings(), inningsBefore) << at.name;
    // This holds for the two cases that fail after the journal too: a journal left on disk would
    // stand for a merge that was undone.
    EXPECT_FALSE(data.has(std::string(kit::unitJournal(kit::UnitKind::PlayerMerge)))) << at.name;
  }
  // Nothing was left half done: the same merge goes through.
  ASSERT_TRUE(merge(kJohnFirst, kOtherSmith, {key::Right, key::Enter})) << screen.dump();
  EXPECT_EQ(StatsData::player(3, "PLAYED"), "2");
  EXPECT_EQ(rowsOf(innings(), "T", 2), 0);
}

TEST_F(MergePlayer, LeavingTheSecondPickLeavesTheFirstPlayerAsHeWas) {
  storeMatches();
  const std::string before = registerRows({"CODE", "PLAYED"});
  // No answers are queued, because leaving the second list must end the merge without any box.
  ASSERT_TRUE(merge(kJohnFirst, {key::Esc}, {})) << screen.dump();
  EXPECT_EQ(registerRows({"CODE", "PLAYED"}), before);
  // The second list leaves out the first player. A filter still set on the register would go on
  // hiding rows from whatever reads it next.
  EXPECT_EQ(StatsData::table("CUMULATE").filterText(), "");
  EXPECT_FALSE(screen.contains("MERGE PLAYER PROCESS"));
}

// Thrown by the exit handler in place of ending the process, so that the test regains control
// where the program would have stopped.
struct ProgramEnded {
  int status;
};

TEST_F(MergePlayer, AltCDuringTheSecondPickEndsTheProgramWithTheFirstPlayerUndeleted) {
  storeMatches();
  const std::string before = registerRows({"CODE", "PLAYED"});
  kit::setExitHandler([](int status) { throw ProgramEnded{status}; });
  term::console().setHotKey(key::AltC, [](const term::WaitContext&) { kit::altC(); });
  // The search box of the second list honours Alt-C: the two pauses, "Yes",
  // and the emergency exit's wait.
  for (int k : kJohnFirst) screen.press(k);
  screen.press({key::F4, key::AltC, key::Enter, key::Enter, 'Y'}).waitSeconds(6);
  bool ended = false;
  EXPECT_TRUE(screen.run([&] {
    // Caught inside the callback, so that the exception does not pass through screen.run.
    try {
      store::mergePlayer();
    } catch (const ProgramEnded&) {
      ended = true;
    }
  })) << screen.dump();
  // The handler and the hot key are global and would otherwise still be in force for later tests.
  kit::setExitHandler({});
  term::console().setHotKey(key::AltC, {});
  EXPECT_TRUE(ended);
  EXPECT_TRUE(workspace().areas().empty());
  EXPECT_EQ(registerRows({"CODE", "PLAYED"}), before);
}

TEST_F(MergePlayer, ARegisterWithoutPlayersSaysSo) {
  for (int code : {1, 2, 3}) {
    // The eight reserved rows stay, so the message must come from there being no real player and
    // not from an empty table.
    StatsData::playerRow(code).deleteRecord();
  }
  StatsData::table("CUMULATE").commit();
  screen.press({key::F8, key::Enter});
  ASSERT_TRUE(screen.run([] { store::mergePlayer(); })) << screen.dump();
  EXPECT_TRUE(boxes.saw("No Players have been entered!"));
  EXPECT_EQ(screen.tones().size(), 1u);
}

// Which of two players whose names the imports know is kept: the one with
// the fuller first name, or the one the user names.
struct KeptCase {
  const char* name;
  const char* firstName1;
  bool import1;
  const char* firstName2;
  bool import2;
  // Left empty when no question is expected; the test then neither presses F8 nor looks at the
  // boxes.
  std::vector<int> answer;  // to the question, when it is asked
  int kept;                 // 2 or 3 (the first or second in name order), 0 none
};

// Both rows get a first name and an import mark from the case, replacing the fixture's. Row 2
// stays ahead of row 3 in name order in every case, so the same picking keys serve.
class RowKept : public MergePlayer, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(RowKept, FollowsTheImportNames) {
  const KeptCase& c = GetParam();
  StatsData::setPlayer(2,
                       {{"FIRSTNAME", text(c.firstName1)}, {"NAMEIMPORT", test::yes(c.import1)}});
  StatsData::setPlayer(3,
                       {{"FIRSTNAME", text(c.firstName2)}, {"NAMEIMPORT", test::yes(c.import2)}});
  for (int k : kJohnFirst) screen.press(k);
  for (int k : kOtherSmith) screen.press(k);
  if (!c.answer.empty()) screen.press(key::F8);
  for (int k : c.answer) screen.press(k);
  // After an abort no warning follows, so no keys are queued for one.
  if (c.kept != 0) screen.press({key::Right, key::Enter});
  ASSERT_TRUE(screen.run([] { store::mergePlayer(); })) << screen.dump();
  if (!c.answer.empty()) {
    ASSERT_FALSE(boxes.taken.empty());
    const std::string& question = boxes.taken.front();
    EXPECT_NE(question.find("WARNING:  Both selected records are marked as having"),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("Player 1 is: \"" + std::string(c.firstName1) + " Smith\""),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("Which name is the correct one to keep?"), std::string::npos);
  }
  const std::string rows = realPlayers({"CODE"});
  // The row not kept is still listed, marked "*"; with 0, neither row may carry the mark.
  switch (c.kept) {
    case 2:
      EXPECT_EQ(rows, " 1\n 2\n*3\n") << c.name;
      break;
    case 3:
      EXPECT_EQ(rows, " 1\n*2\n 3\n") << c.name;
      break;
    default:
      EXPECT_EQ(rows, " 1\n 2\n 3\n") << c.name;
  }
}

// One imported name wins outright, and with none the first in name order is kept. With two, a
// single letter loses to a fuller name, as "J" does to "Jon" or "Ian", and the user is asked only
// when both are fuller.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowKept,
    ::testing::Values(
        KeptCase{"first imported", "John", true, "Jon", false, {}, 2},
        KeptCase{"second imported", "John", false, "Jon", true, {}, 3},
        KeptCase{"neither imported", "John", false, "Jon", false, {}, 2},
        KeptCase{"both, the first a letter", "J", true, "Jon", true, {}, 3},
        KeptCase{"both, the second a letter", "Ian", true, "J", true, {}, 2},
        KeptCase{"both, Player 1 chosen", "John", true, "Jon", true, {key::Enter}, 2},
        KeptCase{"both, Player 2 chosen", "John", true, "Jon", true, {key::Right, key::Enter}, 3},
        KeptCase{"both, merge aborted", "John", true, "Jon", true, {key::Esc}, 0}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        // GoogleTest allows only letters, digits and underscores here, so "both, Player 1 chosen"
        // becomes "both__Player_1_chosen". The names must still differ from each other after the
        // change.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace tlr::registers
