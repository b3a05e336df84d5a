// Index keys and conditions of the permanent tables, evaluated on sample
// records: the exact key bytes, and the orders the keys give.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/xbase/expr.h"
#include "tests/support/memory_record.h"

namespace tlr::xbase {
namespace {

using tlr::testing::MemoryRecord;

// Besides padding with blanks, resize cuts a longer text to the width: "Featherstonehaugh-Smythe"
// at 20 becomes "Featherstonehaugh-Sm".
std::string pad(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// Compiles the key expression, evaluates it on this one record and turns the value into index
// bytes with keyText. The record is only referenced, so a test can change a field and call again
// to get the key of the changed row.
std::string keyOf(const std::string& text, MemoryRecord& record) {
  SingleAreaContext context(record);
  return keyText(compile(text)->evaluate(context));
}

// A register row with the field widths of the players table.
MemoryRecord playerRow() {
  // The widths matter as much as the values, because STR of a plain field takes the field's own
  // width: played 57 in 4 gives "  57". The two ages are day counts that agree with the dates:
  // 7383 days from dob to debut, 13204 from dob to lastplayed.
  MemoryRecord r;
  r.number("code", 12, 4)
      .text("firstname", pad("John", 10))
      .text("initials", pad("JA", 8))
      .text("surname", pad("Smith", 20))
      .date("dob", Date::fromYmd(1990, 3, 15))
      .logical("tellist", true)
      .logical("postlist", false)
      .logical("current", true)
      .date("lastplayed", Date::fromYmd(2026, 5, 9))
      .date("debut", Date::fromYmd(2010, 6, 1))
      .number("played", 57, 4)
      .number("innings", 50, 4)
      .number("noduckinns", 7, 4)
      .number("bestduckru", 23, 4)
      .number("debutage", 7383, 5)
      .number("lastpldage", 13204, 5);
  return r;
}

// Date, teamtype and starttime match the INDIV row in rowFor, which lets a test compare the two
// tables' match keys. With width 5 and two decimals, starttime gives "14.30" and keeps its last
// zero.
MemoryRecord fixtureRow() {
  MemoryRecord r;
  r.date("matchdate", Date::fromYmd(2026, 5, 9))
      .number("opps", 5, 3)
      .number("teamtype", 1, 3)
      .text("hora", "H")
      .text("oppsname", pad("Ashford CC", 30))
      .number("starttime", 14.30, 5, 2);
  return r;
}

// One key expression, the table whose sample row it is evaluated on, and the exact bytes wanted.
// The expected text is a std::string because most cases build it with pad or descendText.
struct KeyCase {
  const char* table;
  const char* key;
  std::string expected;
};

// UPPER does not trim, so the blanks of both fields stay in the key: 20 bytes of surname, then 10
// of first name.
std::string names() {
  return pad("SMITH", 20) + pad("JOHN", 10);
}

// The position of the cases counts: MatchKeyIsSixteenCharactersAndOpponentRowsFollowClubRows picks
// the INDIV key as element 19, so a case added or removed before it means changing that index too.
std::vector<KeyCase> keyCases() {
  return {
      {"CUMULATE", "code", "  12"},
      {"CUMULATE", "UPPER( surname ) + UPPER( firstname ) + initials", names() + pad("JA", 8)},
      {"CUMULATE", "UPPER( surname ) + UPPER( firstname )", names()},
      {"CUMULATE", "DESCEND( STR( played ) ) + UPPER( surname ) + UPPER( firstname )",
       descendText("  57") + names()},
      {"CUMULATE", "DTOS( debut ) + UPPER( surname ) + UPPER( firstname )", "20100601" + names()},
      {"CUMULATE", "DESCEND( DTOS( lastplayed ) ) + UPPER( surname ) + UPPER( firstname )",
       descendText("20260509") + names()},
      {"CUMULATE", "DESCEND( STR( bestduckru ) ) + UPPER( surname ) + UPPER( firstname )",
       descendText("  23") + names()},
      {"CUMULATE", "DESCEND( STR( noduckinns ) ) + UPPER( surname ) + UPPER( firstname )",
       descendText("   7") + names()},
      {"CUMULATE", "DTOS( dob ) + UPPER( surname ) + UPPER( firstname )", "19900315" + names()},
      {"CUMULATE", "STR( debutage ) + UPPER( surname ) + UPPER( firstname )", " 7383" + names()},
      {"CUMULATE", "DESCEND( STR( lastpldage ) ) + UPPER( surname ) + UPPER( firstname )",
       descendText("13204") + names()},
      {"CUMULATE", "PADR( UPPER( ALLTRIM( firstname ) + ' ' + ALLTRIM( surname ) ) , 30 )",
       pad("JOHN SMITH", 30)},
      {"TEAMTYPE", "code", "  1"},
      {"TEAMTYPE", "teamname", pad("Saturday 1st XI", 30)},
      {"OPPONENT", "UPPER( teamname )", pad("ASHFORD CC", 30)},
      {"OPPONENT", "code", "  5"},
      {"FIXTURES", "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )", "20260509  114.30"},
      {"FIXTURES", "STR( opps ) + DTOS( matchdate ) + STR( starttime )", "  52026050914.30"},
      {"FIXTURES", "UPPER( oppsname ) + DTOS( matchdate ) + STR( starttime )",
       pad("ASHFORD CC", 30) + "2026050914.30"},
      {"INDIV",
       "DTOS( matchdate ) + STR( teamtype ) + STR( starttime ) + IIF( clubplayer , 'A','B')",
       "20260509  114.30A"},
      {"HELP", "topic", pad("MAIN MENU", 20)},
  };
}

// Builds a fresh row holding the fields that the table's keys use. A table name not listed here
// gives a record without fields, so a new table in keyCases needs a branch here as well.
MemoryRecord rowFor(const std::string& table) {
  if (table == "CUMULATE") return playerRow();
  MemoryRecord r;
  if (table == "TEAMTYPE") r.number("code", 1, 3).text("teamname", pad("Saturday 1st XI", 30));
  if (table == "OPPONENT") r.number("code", 5, 3).text("teamname", pad("Ashford CC", 30));
  if (table == "FIXTURES") r = fixtureRow();
  if (table == "INDIV") {
    r.date("matchdate", Date::fromYmd(2026, 5, 9))
        .number("teamtype", 1, 3)
        .number("innings", 1, 1)
        .logical("clubplayer", true)
        .number("code", 12, 4)
        .number("starttime", 14.30, 5, 2);
  }
  if (table == "HELP") r.text("topic", pad("MAIN MENU", 20));
  return r;
}

TEST(IndexKeyTest, EveryPermanentKeyGivesItsExactBytes) {
  for (const KeyCase& c : keyCases()) {
    // Each case gets its own record, so no case depends on what another did to its row.
    MemoryRecord record = rowFor(c.table);
    EXPECT_EQ(keyOf(c.key, record), c.expected) << c.table << ": " << c.key;
  }
}

TEST(IndexKeyTest, MatchKeyIsSixteenCharactersAndOpponentRowsFollowClubRows) {
  MemoryRecord row = rowFor("INDIV");
  // Element 19 is the INDIV key, which ends in 'A' for a club player and 'B' otherwise.
  const std::string club = keyOf(keyCases()[19].key, row);
  row.logical("clubplayer", false);
  const std::string opponents = keyOf(keyCases()[19].key, row);
  MemoryRecord fixture = fixtureRow();
  // The match part is 8 bytes of date, 3 of teamtype and 5 of starttime, 16 in all: "20260509
  // 114.30". It must equal the key built from the fixture, or a match could not be found from one
  // table in the other.
  EXPECT_EQ(club.substr(0, 16),
            keyOf("DTOS( matchdate ) + STR( teamtype ) + STR( starttime )", fixture));
  EXPECT_EQ(opponents.back(), 'B');
  EXPECT_LT(club, opponents);
}

TEST(IndexKeyTest, PaddedNameKeyIsAlwaysThirtyBytes) {
  const char* key = "PADR( UPPER( ALLTRIM( firstname ) + ' ' + ALLTRIM( surname ) ) , 30 )";
  MemoryRecord r = playerRow();
  // "BARTHOLOMEW", a blank and "FEATHERSTONEHAUGH" make 29 bytes, so of the rest of the surname
  // only the hyphen fits before PADR cuts at 30.
  r.text("firstname", "Bartholomew").text("surname", pad("Featherstonehaugh-Smythe", 20));
  EXPECT_EQ(keyOf(key, r), "BARTHOLOMEW FEATHERSTONEHAUGH-");
  // Both names trim to nothing, which leaves the single joining blank; PADR then fills it up to
  // 30.
  r.text("firstname", pad("", 10)).text("surname", pad("", 20));
  EXPECT_EQ(keyOf(key, r), pad(" ", 30));
}

// Sorting records by key bytes gives most matches first and, among equal
// counts, the names ascending.
TEST(IndexKeyTest, DescendingPartSortsInReverseWhileNamesStayAscending) {
  struct Player {
    const char* surname;
    double played;
  };
  // Clark and Abbot share 57 and stand in the wrong name order, so only the ascending name part
  // can put Abbot first.
  const std::vector<Player> players = {
      {"Brown", 9}, {"Adams", 120}, {"Clark", 57}, {"Abbot", 57}, {"Young", 0}};
  const char* key = "DESCEND( STR( played ) ) + UPPER( surname ) + UPPER( firstname )";
  // Compiled once and evaluated for each row; the expression is not tied to the record it is run
  // on.
  const CompiledExpression compiled = compile(key);
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const Player& p : players) {
    MemoryRecord r = playerRow();
    // The common width of 4 makes byte order follow number order: " 120" sorts above "   9",
    // whereas "120" would sort below "9".
    r.text("surname", pad(p.surname, 20)).number("played", p.played, 4);
    SingleAreaContext context(r);
    keyed.emplace_back(keyText(compiled->evaluate(context)), p.surname);
  }
  // Pairs compare by key first, and the keys all differ here, so the surname in second place never
  // decides the order.
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> order;
  for (const auto& k : keyed) order.push_back(k.second);
  EXPECT_EQ(order, (std::vector<std::string>{"Adams", "Abbot", "Clark", "Brown", "Young"}));
}

TEST(IndexKeyTest, DescendingDatesPutTheLatestFirstAndEmptyDatesLast) {
  const char* key = "DESCEND( DTOS( lastplayed ) ) + UPPER( surname ) + UPPER( firstname )";
  MemoryRecord r = playerRow();
  r.date("lastplayed", Date::fromYmd(2026, 5, 9));
  const std::string latest = keyOf(key, r);
  r.date("lastplayed", Date::fromYmd(2019, 12, 31));
  const std::string older = keyOf(key, r);
  // An empty date becomes blanks, which are lower than digits. Ascending that puts it first, so
  // the reversed bytes put it last.
  r.date("lastplayed", Date());
  const std::string never = keyOf(key, r);
  EXPECT_LT(latest, older);
  EXPECT_LT(older, never);
}

TEST(IndexKeyTest, PlayersWithoutBirthDateComeFirstByBirthDate) {
  const char* key = "DTOS( dob ) + UPPER( surname ) + UPPER( firstname )";
  MemoryRecord r = playerRow();
  const std::string born = keyOf(key, r);
  // The same blanks without DESCEND: an unknown birth date sorts before "19900315".
  r.date("dob", Date());
  const std::string unknown = keyOf(key, r);
  EXPECT_LT(unknown, born);
}

TEST(IndexKeyTest, OpponentNamesDifferingInCaseGiveTheSameKey) {
  MemoryRecord a = rowFor("OPPONENT");
  MemoryRecord b = rowFor("OPPONENT");
  b.text("teamname", pad("ASHFORD cc", 30));
  EXPECT_EQ(keyOf("UPPER( teamname )", a), keyOf("UPPER( teamname )", b));
}

// ---------------------------------------------------------------- conditions

struct ConditionCase {
  const char* condition;
  // Alters a fresh playerRow before the condition is evaluated; an empty lambda tests the row as
  // it stands.
  void (*change)(MemoryRecord&);
  bool expected;
};

TEST(IndexConditionTest, ConditionsSelectTheRecordsTheirOrdersHold) {
  // The unchanged row meets each condition except postlist. In the combined conditions one side is
  // broken at a time, which shows that .AND. needs both, and the negative codes show that "code >
  // 0" shuts out more than zero.
  const std::vector<ConditionCase> cases = {
      {"code > 0", [](MemoryRecord&) {}, true},
      {"code > 0", [](MemoryRecord& r) { r.number("code", 0, 4); }, false},
      {"code > 0", [](MemoryRecord& r) { r.number("code", -7, 4); }, false},
      {"current", [](MemoryRecord&) {}, true},
      {"current", [](MemoryRecord& r) { r.logical("current", false); }, false},
      {"postlist", [](MemoryRecord&) {}, false},
      {"tellist", [](MemoryRecord&) {}, true},
      {"!EMPTY( debut ) .AND. code > 0", [](MemoryRecord&) {}, true},
      {"!EMPTY( debut ) .AND. code > 0", [](MemoryRecord& r) { r.date("debut", Date()); }, false},
      {"!EMPTY( debut ) .AND. code > 0", [](MemoryRecord& r) { r.number("code", -1, 4); }, false},
      {"!EMPTY( lastplayed ) .AND. code > 0", [](MemoryRecord&) {}, true},
      {"!EMPTY( lastplayed ) .AND. code > 0", [](MemoryRecord& r) { r.date("lastplayed", Date()); },
       false},
      {"innings > 0 .AND. code > 0", [](MemoryRecord&) {}, true},
      {"innings > 0 .AND. code > 0", [](MemoryRecord& r) { r.number("innings", 0, 4); }, false},
      {"code > 0 .AND. played > 0", [](MemoryRecord&) {}, true},
      {"code > 0 .AND. played > 0", [](MemoryRecord& r) { r.number("played", 0, 4); }, false},
  };
  for (const ConditionCase& c : cases) {
    MemoryRecord r = playerRow();
    c.change(r);
    SingleAreaContext context(r);
    const Value result = compile(c.condition)->evaluate(context);
    // asLogical gives false for a value of another type, so without this check a condition
    // yielding a number or text would pass wherever false is expected.
    ASSERT_TRUE(result.isLogical()) << c.condition;
    EXPECT_EQ(result.asLogical(), c.expected) << c.condition;
  }
}

// ---------------------------------------------------------------- work table keys

// A row of the averages work table, with the text fields as wide as stored.
MemoryRecord averagesRow() {
  // ballsfaced starts at 0 on purpose, to give the strike rate key a division by zero; tests that
  // need a real quotient set it themselves.
  MemoryRecord r;
  r.number("code", 12, 4)
      .text("firstname", pad("John", 10))
      .text("initials", pad("JA", 8))
      .text("surname", pad("Smith", 20))
      .text("postcode", pad("2023", 8))
      .number("played", 10, 4)
      .number("innings", 9, 4)
      .number("batruns", 312, 5)
      .number("ballsfaced", 0, 5)
      .number("batave", 39.0, 7, 2)
      .number("bestscore", 88, 3)
      .logical("bestno", true)
      .number("compinns", 8, 4)
      .number("wkave", 3.5, 7, 2)
      .number("wkbyes", 14, 4)
      .number("wkballs", 600, 5)
      .number("mvbat", 120.5, 7, 1)
      .number("mvbowl", 30, 7, 1)
      .number("mvfield", 12, 7, 1);
  return r;
}

TEST(WorkTableKeyTest, SurnameMinusInitialsMovesTheBlanksBehind) {
  MemoryRecord r = averagesRow();
  // The minus operator joins "Smith" and "JA" and moves the 15 and 6 trailing blanks to the end,
  // so the key keeps its full 28 bytes.
  EXPECT_EQ(keyOf("surname-initials", r), "SmithJA" + std::string(21, ' '));
  EXPECT_EQ(keyOf("STR( code ) + postcode", r), "  122023    ");
}

TEST(WorkTableKeyTest, ComputedNumbersUseTenPlaceWidthAndDivisionByZeroIsZero) {
  MemoryRecord r = averagesRow();
  // batruns/ballsfaced with no balls faced: 0, with two decimals, 13 wide.
  EXPECT_EQ(keyOf("STR( batruns/ballsfaced*100 )", r), "         0.00");
  // 312 / 400 * 100 is 78, written in the same 13 places as the zero above, so keys of both kinds
  // still line up byte for byte.
  r.number("ballsfaced", 400, 5);
  EXPECT_EQ(keyOf("STR( batruns/ballsfaced*100 )", r), "        78.00");
  EXPECT_EQ(keyOf("STR( wkave * 100 )", r), "       350.00");
  EXPECT_EQ(keyOf("STR( wkbyes / wkballs * 10000 )", r), "       233.33");
}

TEST(WorkTableKeyTest, NotOutRanksAboveTheSameScoreOut) {
  // The flag follows the score inside DESCEND, so it only separates equal scores: " 890" comes
  // before " 881" and that before " 880" once reversed.
  const char* key =
      "DESCEND( STR( bestscore ) + IIF( bestno , \"1\" , \"0\" ) ) + STR( compinns )"
      "                 + surname-initials";
  MemoryRecord r = averagesRow();
  const std::string notOut = keyOf(key, r);
  r.logical("bestno", false);
  const std::string out = keyOf(key, r);
  r.number("bestscore", 89, 3);
  const std::string higher = keyOf(key, r);
  EXPECT_LT(notOut, out);
  EXPECT_LT(higher, notOut);
}

TEST(WorkTableKeyTest, NumericDescendingKeysAreNegatedNumbers) {
  MemoryRecord r = averagesRow();
  // The context reads the record at evaluation time, so the later change of played reaches it
  // without building a new one.
  SingleAreaContext context(r);
  const Value total = compile("DESCEND( mvbat+mvbowl+mvfield )")->evaluate(context);
  ASSERT_TRUE(total.isNumber());
  // DESCEND of a number stays a number with its sign turned: 120.5 + 30 + 12 gives -162.5, and
  // over 10 matches -16.25.
  EXPECT_DOUBLE_EQ(total.asNumber(), -162.5);
  const Value perMatch = compile("DESCEND( (mvbat+mvbowl+mvfield) / played )")->evaluate(context);
  EXPECT_DOUBLE_EQ(perMatch.asNumber(), -16.25);
  // No matches played makes the quotient 0, and its negation still compares equal to 0.0.
  r.number("played", 0, 4);
  EXPECT_DOUBLE_EQ(
      compile("DESCEND( (mvbat+mvbowl+mvfield) / played )")->evaluate(context).asNumber(), 0.0);
}

}  // namespace
}  // namespace tlr::xbase
