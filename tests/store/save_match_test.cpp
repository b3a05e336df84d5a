// Saving, editing and deleting a match, read back with python3-dbf: the
// control record's summary, the team type's and opponent's counters, the
// stored rows; an unchanged edit that changes nothing but the count of
// deleting operations; an edit that drops a player; a match whose
// registers are missing, which writes nothing.
#include "store/save_match.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/store/save_fixture.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using xbase::Date;

// Each test types a match into the work tables, runs the save on the headless screen and compares
// the permanent tables with expected values. Those values come from the fixture's match: a home
// win for players 1 to 11, stored as two innings of 16 rows. An edit or a deletion needs a fixed
// order of calls: load the stored match by its key, save in the same mode, then close the work
// tables. The refusal tests compare dumps of the seven tables taken before and after.
const Date kFirstDate = Date::fromYmd(2023, 5, 6);
const Date kSecondDate = Date::fromYmd(2023, 5, 13);

class SaveMatchTest : public test::SaveTest {};

// Each line of a python3-dbf listing, counted.
int lines(const std::string& listing, const std::string& line) {
  int n = 0;
  std::size_t at = 0;
  while ((at = listing.find(line + "\n", at)) != std::string::npos) {
    if (at == 0 || listing[at - 1] == '\n') ++n;
    // A hit ends with its line break, so the search resumes at the start of the next line and
    // skips none.
    at += line.size() + 1;
  }
  return n;
}

TEST_F(SaveMatchTest, AFirstHomeWinIsCountedAndItsDeletionTakesItAllBack) {
  const std::string key = storeNew(kFirstDate);
  EXPECT_EQ(liveRows("TLR010.DBF", {"MATCHES", "OLDESTFIX", "NEWESTFIX", "DELCOUNT"}),
            "1|20230506|20230506|\n");  // a number never written reads blank
  const char* counters[] = {"HOME", "AWAY", "WON", "LOST", "DRAWN", "FIRSTPLAY", "LASTPLAY"};
  // Setup adds one team type and one opponent, so comparing the whole listing also shows that
  // neither table gained a second row.
  for (const char* file : {"TLR060.DBF", "TLR080.DBF"}) {
    EXPECT_EQ(liveRows(file, {counters[0], counters[1], counters[2], counters[3], counters[4],
                              counters[5], counters[6]}),
              "1||1|||20230506|20230506\n")
        << file;
  }
  EXPECT_EQ(liveRows(test::kFixturesFile, {"MATCHDATE", "RESULT", "COMPLETE"}),
            "20230506|Won by 25 runs|T\n");
  const std::string rows = liveRows(test::kIndivFile, {"MATCHDATE", "INNINGS", "CLUBPLAYER"});
  EXPECT_EQ(lines(rows, "20230506|1|T"), 16) << rows;
  EXPECT_EQ(lines(rows, "20230506|2|F"), 16) << rows;
  // The lines are 13 characters long with their break, so 32 of them make 416: the two innings of
  // 16 and no other row.
  EXPECT_EQ(rows.size(), 32 * std::string("20230506|1|T\n").size()) << rows;
  EXPECT_EQ(EntryData::table("CONTROL").get("MATCHES").asNumber(), 1);

  ASSERT_TRUE(load("DEL", key));
  EXPECT_TRUE(save("DEL"));
  closeWorkTables("DEL");
  EXPECT_EQ(liveRows("TLR010.DBF", {"MATCHES", "OLDESTFIX", "NEWESTFIX", "DELCOUNT"}), "0|||1\n");
  for (const char* file : {"TLR060.DBF", "TLR080.DBF"}) {
    // Counters the save raised return to 0, those never written stay blank, and both dates are
    // cleared because no match is left.
    EXPECT_EQ(liveRows(file, {counters[0], counters[1], counters[2], counters[3], counters[4],
                              counters[5], counters[6]}),
              "0||0||||\n")
        << file;
  }
  EXPECT_EQ(liveRows(test::kFixturesFile, {"MATCHDATE"}), "");
  EXPECT_EQ(liveRows(test::kIndivFile, {"MATCHDATE"}), "");
  EXPECT_FALSE(data.has(std::string(kSaveJournal)));
}

TEST_F(SaveMatchTest, AnUnchangedEditOfTheLatestMatchChangesOnlyTheDeletingCount) {
  storeNew(kFirstDate);
  const std::string key = storeNew(kSecondDate);
  // DELCOUNT is left out here because the edit does raise it; it is checked on its own below.
  const auto registers = [] {
    return liveRows("TLR070.DBF", {"CODE", "PLAYED", "INNINGS", "BATRUNS", "CATCHES", "DUCKS"}) +
           liveRows("TLR060.DBF", {"HOME", "AWAY", "WON", "FIRSTPLAY", "LASTPLAY"}) +
           liveRows("TLR080.DBF", {"HOME", "AWAY", "WON", "FIRSTPLAY", "LASTPLAY"}) +
           liveRows("TLR010.DBF", {"MATCHES", "OLDESTFIX", "NEWESTFIX"});
  };
  const std::string before = registers();
  ASSERT_NE(before.find("2|2|2|"), std::string::npos) << before;  // player 2: two ducks' innings
  ASSERT_TRUE(load("EDIT", key));
  EXPECT_TRUE(save("EDIT"));
  closeWorkTables("EDIT");
  EXPECT_EQ(registers(), before);
  EXPECT_EQ(liveRows("TLR010.DBF", {"DELCOUNT"}), "1\n");
  // Two matches of two innings of 16 rows make 64. An edit that added its rows without removing
  // the old ones would leave 96.
  EXPECT_EQ(liveRows(test::kIndivFile, {"MATCHDATE"}).size(),
            64 * std::string("20230506\n").size());
}

TEST_F(SaveMatchTest, AnEditThatDropsAPlayerRebuildsHisDucksToo) {
  const std::string key = storeNew(kFirstDate);  // player 6 is out for 0
  const auto ducks = [](int code) {
    dbf::WorkArea& players = EntryData::table("CUMULATE");
    players.setOrder(1);
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this lambda
    // returns a number.
    EXPECT_TRUE(players.seek(xbase::Value::number(code, 4)));
    return players.get("DUCKS").asNumber();
  };
  ASSERT_EQ(ducks(6), 1);
  ASSERT_TRUE(load("EDIT", key));
  // Only the code and name change, so the row keeps its score of 0 and the duck passes to player
  // 12, who is registered but was not in the eleven.
  EntryData::setRow(entry::kClub1, 6,
                    {{"CODE", xbase::Value::number(12, 4)},
                     {"NAME", xbase::Value::text(EntryData::registerName(12))}});
  EXPECT_TRUE(save("EDIT"));
  closeWorkTables("EDIT");
  // Player 6 is no longer on the edited card, so rebuilding only the players on it would leave his
  // count at 1.
  EXPECT_EQ(ducks(6), 0);
  EXPECT_EQ(ducks(12), 1);
}

TEST_F(SaveMatchTest, AMatchWhoseRegistersAreMissingWritesNothing) {
  storeNew(kFirstDate);
  const std::string before = tablesState();
  struct Case {
    const char* field;
    const char* notice;
  };
  // Setup registers a single team type and a single opponent, so 99 finds neither. Typing the
  // match afresh in each pass restores the field spoiled by the pass before.
  for (const Case& c : {Case{"OPPS", "SEEK ERROR:  Match opponents not identified!"},
                        Case{"TEAMTYPE", "SEEK ERROR:  Team-Type not identified!"}}) {
    typeMatch(kSecondDate);
    EntryData::setMatch({{c.field, xbase::Value::number(99, 3)}});
    // The peek key must be queued ahead of the Enter that save adds, so that the notice is
    // captured before it is closed.
    screen.press(testing::kPeekKey);
    EXPECT_FALSE(save("NEW", {key::Enter}));
    EXPECT_TRUE(watch.showed(c.notice)) << watch.all();
    EXPECT_EQ(tablesState(), before);
    closeWorkTables("NEW");
  }
}

// A match without a date, typed or imported, is refused with the notice
// and nothing is written; the same match dated is stored.
TEST_F(SaveMatchTest, AMatchWithoutADateIsRefusedAndWritesNothing) {
  storeNew(kFirstDate);
  const std::string before = tablesState();
  for (const char* mode : {"NEW", "IMPORT"}) {
    typeMatch(kSecondDate);
    EntryData::setMatch({{"MATCHDATE", xbase::Value::date(Date())}});
    screen.press(testing::kPeekKey);
    EXPECT_FALSE(save(mode, {key::Enter})) << mode;
    EXPECT_TRUE(watch.showed(kUndatedMatchNotice)) << watch.all();
    EXPECT_EQ(tablesState(), before) << mode;
    closeWorkTables(mode);
  }
  typeMatch(kSecondDate);
  EXPECT_TRUE(save("NEW"));
  // This also shows that the dump does change when a match is stored, which gives the equal dumps
  // above their meaning.
  EXPECT_NE(tablesState(), before);
  closeWorkTables("NEW");
}

}  // namespace
}  // namespace tlr::store
