// Every index of the permanent tables, built by the engine over a sample of
// its table, walks in the order that index stands for. The expected orders
// are written from what each order means (most matches first, oldest first,
// case ignored ...), not from the key texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/platform/dbf/workarea_fixture.h"

namespace tlr::dbf {
namespace {

using namespace testing;

// One row of the cumulate table as the tests see it; the defaults describe a blank row. rec stays
// 0 until append() stores the record number there, and the expected walks are built from that
// number.
struct Player {
  std::uint32_t rec = 0;
  int code = 0;
  std::string first, initials, surname;
  Date dob, lastPlayed, debut;
  bool tel = false, post = false, current = false;
  int played = 0, innings = 0, noDuck = 0, bestDuck = 0, debutAge = 0, lastAge = 0;

  // Fixed widths let a field-by-field comparison agree with comparing the joined index key, where
  // a short surname is followed by its blanks and then the first name.
  std::string upFirst() const { return upperCase(padded(first, 10)); }
  std::string upSur() const { return upperCase(padded(surname, 20)); }
  // Keeps its letter case, because key 2 does not put initials through UPPER.
  std::string ini() const { return padded(initials, 8); }
};

using Less = std::function<bool(const Player&, const Player&)>;
using Keep = std::function<bool(const Player&)>;

// The same order told twice: key and condition go to the engine as text, keep and less say it in
// C++. less must return false for equal players, since std::stable_sort needs a strict ordering.
struct OrderCase {
  int order;
  std::string key;
  std::string condition;
  Keep keep;
  Less less;  // ties fall to the record number
};

// Returns 8 reserved rows followed by 60 drawn ones. The seed is fixed, but
// std::uniform_int_distribution may draw differently in another standard library, so the expected
// orders have to be computed from the returned players and not written out as record numbers.
std::vector<Player> samplePlayers() {
  std::vector<Player> out;
  const char* reserved[] = {"Penalty Runs", "Unsure",   "Sub",  "No Balls",
                            "Wides",        "Leg Byes", "Byes", "BLANK RECORD"};
  for (int i = 0; i < 8; ++i) {
    Player p;
    // Codes run from -7 for "Penalty Runs" to 0 for "BLANK RECORD". The remaining members keep
    // their defaults, and the false flags are what keeps these rows out of orders 3, 7 and 8,
    // whose conditions do not test the code.
    p.code = i - 7;
    p.surname = reserved[i];
    out.push_back(p);
  }
  std::mt19937 rng(2024);
  // In capitals these are 7 different surnames and the first names below are 6, so 42 pairs at
  // most for 60 players: some full names must repeat, and the tie on the record number is really
  // exercised.
  const char* surnames[] = {"Smith",    "smith", "Jones",  "Ali",   "McDonald",
                            "Mcdonald", "Brown", "O'Neil", "Patel", "Jones"};
  const char* firsts[] = {"John", "john", "Ann", "", "Raj", "Tom", "tom", "Bea"};
  // Gives 0 to n - 1, so pick(4) == 0 holds about one time in four. All draws share one generator,
  // so adding or moving a call changes the values drawn after it.
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // Days stop at 28 so that the date exists in every month, February included.
  auto someDate = [&](int fromYear, int span) {
    return Date::fromYmd(fromYear + pick(span), 1 + pick(12), 1 + pick(28));
  };
  // 37 and 60 have no common factor, so the codes below use each number from 1 to 60 once: i = 0,
  // 1, 2 gives 1, 38, 15.
  for (int i = 0; i < 60; ++i) {
    Player p;
    // Codes are not in record order: the code order must come from the index.
    p.code = 1 + (i * 37) % 60;
    p.surname = surnames[pick(10)];
    p.first = firsts[pick(8)];
    p.initials = std::string(1, static_cast<char>('A' + pick(4)));
    if (pick(4) != 0) p.dob = someDate(1950, 50);
    if (pick(5) != 0) p.debut = someDate(2000, 20);
    if (pick(5) != 0) p.lastPlayed = someDate(2010, 14);
    p.tel = pick(2);
    p.post = pick(2);
    p.current = pick(2);
    // Mixes zeros, values up to 39 and multiples of ten up to 390, so the numbers differ in digit
    // count. A key that compared unaligned digits would put 9 above 40 and 390.
    p.played = pick(4) == 0 ? 0 : pick(40) * (pick(3) == 0 ? 10 : 1);
    p.innings = pick(3) == 0 ? 0 : pick(30);
    p.noDuck = pick(25);
    p.bestDuck = pick(25);
    // 99999 lies above the largest ages drawn here, 13999 at debut and 25999 at the last match, so
    // players without a date of birth gather at one end of the age orders.
    p.debutAge = p.dob.isEmpty() ? 99999 : 5000 + pick(9000);
    p.lastAge = p.dob.isEmpty() ? 99999 : 6000 + pick(20000);
    out.push_back(p);
  }
  return out;
}

// Stores the players in vector order and writes each record number back into its player, which is
// why the vector is not const. Later sorting relies on the vector and the table having the same
// sequence.
void append(WorkArea& a, std::vector<Player>& players) {
  for (Player& p : players) {
    a.appendBlank();
    p.rec = a.recordNumber();
    a.set("code", num(p.code));
    a.set("firstname", txt(p.first));
    a.set("initials", txt(p.initials));
    a.set("surname", txt(p.surname));
    a.set("dob", Value::date(p.dob));
    a.set("lastplayed", Value::date(p.lastPlayed));
    a.set("debut", Value::date(p.debut));
    a.set("tellist", Value::logical(p.tel));
    a.set("postlist", Value::logical(p.post));
    a.set("current", Value::logical(p.current));
    a.set("played", num(p.played));
    a.set("innings", num(p.innings));
    a.set("noduckinns", num(p.noDuck));
    a.set("bestduckru", num(p.bestDuck));
    a.set("debutage", num(p.debutAge));
    a.set("lastpldage", num(p.lastAge));
  }
  a.commit();
}

// Separates the drawn players, codes 1 to 60, from the reserved rows, codes -7 to 0. It is the
// counterpart of "code > 0" in the index conditions.
bool real(const Player& p) {
  return p.code > 0;
}
// Players with equal names compare false both ways, which leaves them in record order under the
// stable sort.
bool byName(const Player& a, const Player& b) {
  return std::make_tuple(a.upSur(), a.upFirst()) < std::make_tuple(b.upSur(), b.upFirst());
}
// Name order ignoring the tie on names, for "then by name" orders.
int nameCompare(const Player& a, const Player& b) {
  // Returns -1, 0 or 1 using < alone. Callers test for < 0, so 0 makes their comparison false and
  // the record number decides.
  auto x = std::make_tuple(a.upSur(), a.upFirst());
  auto y = std::make_tuple(b.upSur(), b.upFirst());
  return x < y ? -1 : (y < x ? 1 : 0);
}

// The list must stay in order number sequence: the indexes are created by walking it, so position
// n - 1 becomes order n, and the reopening check takes order 4 as cases[3].
std::vector<OrderCase> cumulateCases() {
  return {
      {1, "code", "", [](const Player&) { return true; },
       [](const Player& a, const Player& b) { return a.code < b.code; }},
      {2, "UPPER( surname ) + UPPER( firstname ) + initials", "code > 0", real,
       [](const Player& a, const Player& b) {
         return std::make_tuple(a.upSur(), a.upFirst(), a.ini()) <
                std::make_tuple(b.upSur(), b.upFirst(), b.ini());
       }},
      {3, "UPPER( surname ) + UPPER( firstname )", "current",
       [](const Player& p) { return p.current; }, byName},
      {4, "DESCEND( STR( played ) ) + UPPER( surname ) + UPPER( firstname )", "code > 0", real,
       [](const Player& a, const Player& b) {
         // DESCEND wraps the number alone, so 390 comes before 40 and 40 before 9, while names
         // within one number still run from A to Z.
         if (a.played != b.played) return a.played > b.played;  // most matches first
         return nameCompare(a, b) < 0;
       }},
      {5, "DTOS( debut ) + UPPER( surname ) + UPPER( firstname )", "!EMPTY( debut ) .AND. code > 0",
       [](const Player& p) { return real(p) && !p.debut.isEmpty(); },
       [](const Player& a, const Player& b) {
         // Blank debuts are already removed by keep, so no rule for empty dates is needed here,
         // unlike order 11.
         if (a.debut != b.debut) return a.debut < b.debut;
         return nameCompare(a, b) < 0;
       }},
      {6, "DESCEND( DTOS( lastplayed ) ) + UPPER( surname ) + UPPER( firstname )",
       "!EMPTY( lastplayed ) .AND. code > 0",
       [](const Player& p) { return real(p) && !p.lastPlayed.isEmpty(); },
       [](const Player& a, const Player& b) {
         if (a.lastPlayed != b.lastPlayed) return a.lastPlayed > b.lastPlayed;  // most recent first
         return nameCompare(a, b) < 0;
       }},
      {7, "UPPER( surname ) + UPPER( firstname )", "postlist",
       [](const Player& p) { return p.post; }, byName},
      {8, "UPPER( surname ) + UPPER( firstname )", "tellist", [](const Player& p) { return p.tel; },
       byName},
      {9, "DESCEND( STR( bestduckru ) ) + UPPER( surname ) + UPPER( firstname )",
       "innings > 0 .AND. code > 0", [](const Player& p) { return real(p) && p.innings > 0; },
       [](const Player& a, const Player& b) {
         if (a.bestDuck != b.bestDuck) return a.bestDuck > b.bestDuck;
         return nameCompare(a, b) < 0;
       }},
      {10, "DESCEND( STR( noduckinns ) ) + UPPER( surname ) + UPPER( firstname )",
       "innings > 0 .AND. code > 0", [](const Player& p) { return real(p) && p.innings > 0; },
       [](const Player& a, const Player& b) {
         if (a.noDuck != b.noDuck) return a.noDuck > b.noDuck;
         return nameCompare(a, b) < 0;
       }},
      {11, "DTOS( dob ) + UPPER( surname ) + UPPER( firstname )", "code > 0", real,
       [](const Player& a, const Player& b) {
         // Oldest first; players without a date of birth before all others.
         if (a.dob != b.dob) return a.dob.isEmpty() || (!b.dob.isEmpty() && a.dob < b.dob);
         return nameCompare(a, b) < 0;
       }},
      {12, "STR( debutage ) + UPPER( surname ) + UPPER( firstname )", "code > 0 .AND. played > 0",
       [](const Player& p) { return real(p) && p.played > 0; },
       [](const Player& a, const Player& b) {
         // Youngest first; 99999 (no date of birth) last.
         if (a.debutAge != b.debutAge) return a.debutAge < b.debutAge;
         return nameCompare(a, b) < 0;
       }},
      {13, "DESCEND( STR( lastpldage ) ) + UPPER( surname ) + UPPER( firstname )",
       "code > 0 .AND. played > 0", [](const Player& p) { return real(p) && p.played > 0; },
       [](const Player& a, const Player& b) {
         // Here 99999 comes first, so players without a date of birth lead the list, the reverse
         // of order 12.
         if (a.lastAge != b.lastAge) return a.lastAge > b.lastAge;  // oldest first
         return nameCompare(a, b) < 0;
       }},
      {14, "PADR( UPPER( ALLTRIM( firstname ) + ' ' + ALLTRIM( surname ) ) , 30 )", "code > 0",
       real,
       [](const Player& a, const Player& b) {
         // An empty first name leaves the joining space in front, as in " SMITH", and a space
         // sorts before the letters, so these players come ahead of "ANN ALI".
         auto full = [](const Player& p) {
           std::string f = upperCase(p.first) + " " + upperCase(p.surname);
           return padded(f, 30);
         };
         return full(a) < full(b);
       }},
  };
}

class CumulateOrders : public WorkspaceFixture {};

TEST_F(CumulateOrders, EveryRegisterOrderGivesWhatItStandsFor) {
  std::vector<Player> players = samplePlayers();
  WorkArea& a = create("TLR070.DBF", cumulateFields(), "CUMULATE");
  append(a, players);
  const char* files[] = {"TLR071.NTX",  "TLR072.NTX",  "TLR073.NTX",  "TLR074.NTX",  "TLR075.NTX",
                         "TLR076.NTX",  "TLR077.NTX",  "TLR078.NTX",  "TLR079a.NTX", "TLR079b.NTX",
                         "TLR079c.NTX", "TLR079d.NTX", "TLR079e.NTX", "TLR079f.NTX"};
  std::vector<OrderCase> cases = cumulateCases();
  // The rows are already stored, so this exercises the building of an index and not its upkeep
  // during appends. File names are picked by order number, which starts at 1.
  for (const OrderCase& c : cases) a.createIndex(def(files[c.order - 1], c.key, c.condition));
  ASSERT_EQ(a.orderCount(), 14);

  for (const OrderCase& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.order) + ": " + c.key);
    std::vector<Player> kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept), c.keep);
    // std::copy_if keeps the record sequence and the stable sort keeps it among equals, which
    // together give the tie rule of OrderCase.
    std::stable_sort(kept.begin(), kept.end(), c.less);  // players are in record order
    std::vector<std::uint32_t> want;
    for (const Player& p : kept) want.push_back(p.rec);
    a.setOrder(c.order);
    // Both directions are compared with the same list, so walkBack() has to hand its records back
    // in forward order. The count checks the condition separately: order 1 shows all 68 rows, the
    // others just those kept.
    EXPECT_EQ(walk(a), want);
    EXPECT_EQ(walkBack(a), want);
    EXPECT_EQ(a.countVisible(), want.size());
  }

  // The reserved rows: first in code order, in none of the "code > 0" orders.
  a.setOrder(1);
  a.goTop();
  EXPECT_EQ(a.get("code").asNumber(), -7);
  for (int order : {2, 4, 11, 14}) {
    a.setOrder(order);
    // A wrong condition would let a reserved row through somewhere in the walk, so the whole order
    // is read and not just its top.
    for (a.goTop(); !a.eof(); a.skip(1)) ASSERT_GT(a.get("code").asNumber(), 0);
  }
  // Order 12: a player without a date of birth comes after all with one.
  a.setOrder(12);
  a.goBottom();
  EXPECT_EQ(a.get("debutage").asNumber(), 99999);

  // Reopened from their files, the indexes give the same orders.
  ws.closeAll();
  auto reopened = ws.use(dir / "tlr070.dbf", "CUMULATE", Sharing::Exclusive);
  ASSERT_EQ(reopened.status, OpenStatus::Opened);
  WorkArea& b = *reopened.area;
  // All fourteen are opened in the creation sequence, so that number 4 means the same order as
  // before. The record numbers held in players still apply because the table itself was not
  // rewritten.
  for (const OrderCase& c : cases) b.openIndex(def(files[c.order - 1], c.key, c.condition));
  b.setOrder(4);
  std::vector<Player> kept;
  std::copy_if(players.begin(), players.end(), std::back_inserter(kept), cases[3].keep);
  std::stable_sort(kept.begin(), kept.end(), cases[3].less);
  std::vector<std::uint32_t> want;
  for (const Player& p : kept) want.push_back(p.rec);
  EXPECT_EQ(walk(b), want);
}

class OtherOrders : public WorkspaceFixture {};

// In capitals ABBEY, ABBEY PARK, ABBOTS, ZEBRA, ZETA CC gives records 1, 4, 3, 5, 2. Team type
// names are compared as stored, where capital letters sort before small ones.
TEST_F(OtherOrders, OpponentNamesIgnoreCaseTeamTypeNamesDoNot) {
  WorkArea& opp = create("TLR080.DBF", opponentFields(), "OPPONENT");
  const char* names[] = {"abbey", "Zeta CC", "ABBOTS", "Abbey Park", "zebra"};
  for (int i = 0; i < 5; ++i) {
    opp.appendBlank();
    // Codes fall from 5 to 1 as records rise, so the code order is the exact reverse of the record
    // order and cannot be mistaken for it.
    opp.set("code", num(5 - i));
    opp.set("teamname", txt(names[i]));
  }
  opp.createIndex(def("TLR081.NTX", "UPPER( teamname )"));
  opp.createIndex(def("TLR082.NTX", "code"));
  opp.setOrder(1);
  EXPECT_EQ(walk(opp), (std::vector<std::uint32_t>{1, 4, 3, 5, 2}));
  opp.setOrder(2);
  EXPECT_EQ(walk(opp), (std::vector<std::uint32_t>{5, 4, 3, 2, 1}));

  WorkArea& tt = create("TLR060.DBF", teamtypeFields(), "TEAMTYPE");
  const char* teams[] = {"sunday XI", "Saturday 1st XI", "Sunday XI", "midweek"};
  for (int i = 0; i < 4; ++i) {
    tt.appendBlank();
    tt.set("code", num(i + 1));
    tt.set("teamname", txt(teams[i]));
  }
  tt.createIndex(def("TLR061.NTX", "code"));
  // No setOrder() follows: the walk below expects the index created last to be in control. By code
  // it would give 1, 2, 3, 4.
  tt.createIndex(def("TLR062.NTX", "teamname"));
  EXPECT_EQ(walk(tt), (std::vector<std::uint32_t>{2, 3, 4, 1}));  // capitals first
}

TEST_F(OtherOrders, MatchKeysOrderByDateTeamTypeStartTimeAndClubRowsFirst) {
  WorkArea& fx = create("TLR090.DBF", fixturesFields(), "FIXTURES");
  struct M {
    Date date;
    int teamtype;
    double start;
    int opps;
    const char* name;
  };
  // Three matches share a date and two of them also share team type and opponent, so the later key
  // parts have to decide. Records 2 and 4 differ in start time, and their names differ in letter
  // case alone.
  std::vector<M> matches = {{Date::fromYmd(2023, 5, 6), 2, 13.30, 3, "Alpha"},
                            {Date::fromYmd(2023, 5, 6), 1, 14.00, 1, "beta"},
                            {Date::fromYmd(2022, 9, 1), 1, 11.00, 2, "Gamma"},
                            {Date::fromYmd(2023, 5, 6), 1, 9.30, 1, "Beta"}};
  for (const M& m : matches) {
    fx.appendBlank();
    fx.set("matchdate", Value::date(m.date));
    fx.set("teamtype", num(m.teamtype));
    fx.set("starttime", num(m.start));
    fx.set("opps", num(m.opps));
    fx.set("oppsname", txt(m.name));
  }
  fx.createIndex(def("TLR091.NTX", "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )"));
  fx.createIndex(def("TLR092.NTX", "STR( opps ) + DTOS( matchdate ) + STR( starttime )"));
  fx.createIndex(def("TLR093.NTX", "UPPER( oppsname ) + DTOS( matchdate ) + STR( starttime )"));
  fx.setOrder(1);
  // The 2022 match leads; on the shared date team type 1 comes before 2, and within type 1 the
  // start 9.30 comes before 14.00 because STR pads it to " 9.30".
  EXPECT_EQ(walk(fx), (std::vector<std::uint32_t>{3, 4, 2, 1}));
  fx.setOrder(2);
  EXPECT_EQ(walk(fx), (std::vector<std::uint32_t>{4, 2, 3, 1}));
  fx.setOrder(3);
  EXPECT_EQ(walk(fx), (std::vector<std::uint32_t>{1, 4, 2, 3}));
  // The match key is 16 characters: 8 + STR of N3 + STR of N5.2.
  fx.setOrder(1);
  // The parts are "20230506", "  1" and " 9.30". Dropping one of the padding blanks would make a
  // different key.
  EXPECT_TRUE(fx.seek(txt("20230506  1 9.30")));
  EXPECT_EQ(fx.recordNumber(), 4u);

  WorkArea& ind = create("TLR030.DBF", indivFields(), "INDIV");
  struct R {
    int match;
    bool club;
  };
  // match is an index into matches: rows 1, 2, 4 and 5 belong to the first match, rows 3 and 6 to
  // the 2022 one. Club and other rows alternate so that stored order alone gives a wrong result.
  std::vector<R> rows = {{0, false}, {0, true}, {2, true}, {0, false}, {0, true}, {2, false}};
  for (const R& r : rows) {
    const M& m = matches[static_cast<std::size_t>(r.match)];
    ind.appendBlank();
    ind.set("matchdate", Value::date(m.date));
    ind.set("teamtype", num(m.teamtype));
    ind.set("starttime", num(m.start));
    ind.set("clubplayer", Value::logical(r.club));
  }
  // The last key part turns the flag into a letter, "A" for club rows, so that true sorts ahead of
  // false. Rows alike in all parts, such as 2 and 5, stay in record order.
  ind.createIndex(def("TLR031.NTX",
                      "DTOS( matchdate ) + STR( teamtype ) + STR( starttime ) + IIF( clubplayer , "
                      "'A','B')"));
  // The 2022 match first; in each match the club rows, then the others, each in stored order.
  EXPECT_EQ(walk(ind), (std::vector<std::uint32_t>{3, 6, 2, 5, 1, 4}));
}

}  // namespace
}  // namespace tlr::dbf
