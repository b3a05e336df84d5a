// What the save's tests share, on top of the store fixture: a complete
// one-innings match typed into the work tables (the club batted first at
// home and won by 25 runs), the save run on the headless screen, a stored
// match loaded again for an edit or a deletion, and the state of the seven
// permanent tables (every record and every order's walk) to compare.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "entry/work_tables.h"
#include "kit/network.h"
#include "platform/dbf/workarea.h"
#include "platform/term/keys.h"
#include "store/create_files.h"
#include "store/save_match.h"
#include "tests/store/store_fixture.h"

namespace tlr::test {

class SaveTest : public StoreTest {
 protected:
  void SetUp() override {
    players = EntryData::addPlayers(12);
    teamType = EntryData::addTeamType();
    opponent = EntryData::addOpponent("Otherton CC");
  }

  // The club's batting card: score, how out, fours, balls faced.
  struct Batting {
    int score;
    const char* howOut;
  };
  static constexpr Batting kClubBatting[11] = {
      {45, "Caught"},  {0, "Bowled"}, {12, "L.B.W."}, {30, "Caught"}, {8, "Run Out"}, {0, "Caught"},
      {20, "Not Out"}, {5, "Bowled"}, {10, "Caught"}, {3, "Stumped"}, {2, "Not Out"}};

  // A complete match in fresh work tables: players 1 to 11, the captain 1
  // and the keeper 2; players 3 and 4 bowl, and take the opponents' wickets
  // with catches by 1 and 2. The match date and start time tell matches
  // apart.
  void typeMatch(xbase::Date date, double startTime = 14.0, int pairs = 1) {
    data.createWorkTables(pairs);
    EntryData::startMatch(teamType, opponent, date, startTime);
    EntryData::setMatch({{"TOSSWON", num(1, 1)},
                         {"BATFIRST", xbase::Value::logical(true)},
                         {"HORA", text("H")},
                         {"RESULT", text("Won by 25 runs")},
                         {"TOTAL1ST", num(150, 3)},
                         {"TOTAL2ND", num(125, 3)},
                         {"WKTS1ST", num(9, 2)},
                         {"WKTS2ND", num(10, 2)},
                         {"OVERS1ST", num(40, 5, 1)},
                         {"OVERS2ND", num(38.2, 5, 1)}});
    EntryData::nameSheet(entry::kClub1, 11);
    EntryData::nameSheet(entry::kOpps1, 11, 1, 2);
    for (int p = 1; p <= 11; ++p) {
      const Batting& b = kClubBatting[p - 1];
      EntryData::setRow(entry::kClub1, p,
                        {{"SCORE", num(b.score, 3)},
                         {"HOWOUT", text(b.howOut)},
                         {"FOURS", num(b.score / 10, 2)},
                         {"BALLSFACED", num(b.score + 6, 3)},
                         {"DOTBALLSFA", num(3, 3)},
                         {"PARTNERA", text("   1 10")}});
      const bool caught = p % 2 == 1;
      EntryData::setRow(entry::kOpps1, p,
                        {{"SCORE", num(p + 5, 3)},
                         {"HOWOUT", text(p == 11  ? "Not Out"
                                         : caught ? "Caught"
                                                  : "Bowled")},
                         {"BOWLER", text(p == 11      ? ""
                                         : p % 3 == 0 ? "4"
                                                      : "3")},
                         {"FIELDER", text(p != 11 && caught ? (p % 4 == 1 ? "1" : "2") : "")}});
    }
    for (int bowler : {3, 4}) {
      EntryData::setRow(entry::kClub1, bowler,
                        {{"BOWLORDER", num(bowler - 2, 2)},
                         {"OVERS", num(19.1, 4, 1)},
                         {"RUNS", num(55, 3)},
                         {"WICKETS", num(5, 2)},
                         {"WIDES", num(1, 2)},
                         {"MAIDENS", num(2, 2)},
                         {"DOTBALLSBO", num(60, 3)}});
    }
    EntryData::setExtras(entry::kClub1, "Byes", 7);
    EntryData::setExtras(entry::kOpps1, "Wides", 2);
    if (pairs == 2) {
      // The second pair: the same sides, the club batting third.
      EntryData::nameSheet(entry::kClub2, 11);
      EntryData::nameSheet(entry::kOpps2, 11, 1, 2);
      for (int p = 1; p <= 11; ++p) {
        EntryData::setRow(entry::kClub2, p,
                          {{"SCORE", num(p, 3)},
                           {"HOWOUT", text("Bowled")},
                           {"FOURS", num(1, 2)},
                           {"BALLSFACED", num(p + 3, 3)},
                           {"DOTBALLSFA", num(1, 3)},
                           {"PARTNERA", text("   1 1")}});
        EntryData::setRow(entry::kOpps2, p, {{"SCORE", num(2, 3)}, {"HOWOUT", text("Not Out")}});
      }
    }
  }

  // SAVEMATCHDATA on the headless screen; `keys` answer its boxes.
  bool save(std::string_view mode, std::initializer_list<int> keys = {}) {
    for (int k : keys) screen.press(k);
    bool saved = false;
    EXPECT_TRUE(screen.run([&] { saved = store::saveMatchData(mode); }));
    return saved;
  }

  // What the entry driver or the list does when it is done with a match.
  void closeWorkTables(std::string_view mode) {
    closeDbf(data.aliases);
    data.aliases.clear();
    entry::deleteTempFiles(mode);
  }

  // Types, saves and closes a new match; gives its key.
  std::string storeNew(xbase::Date date, double startTime = 14.0) {
    typeMatch(date, startTime);
    EXPECT_TRUE(save("NEW"));
    const std::string key = store::matchKey(EntryData::table(entry::kMatchAlias));
    closeWorkTables("NEW");
    return key;
  }

  // The list's Enter or F9: FIXTURES on the stored match, CREATEFILES.
  bool load(std::string_view mode, const std::string& key) {
    StoreTest::selectStoredMatch(key);
    EXPECT_TRUE(screen.run([&] { data.aliases = store::createFiles(mode); }));
    return !data.aliases.empty();
  }

  // The rows of a table file that are not deleted, as python3-dbf reads
  // them: the fields asked for, "|" between.
  static std::string liveRows(std::string_view file,
                              std::initializer_list<std::string_view> fields) {
    return EntryData::readTable(file, fields, EntryData::Records::Live);
  }

  // The seven permanent tables as the program reads them: each record's
  // bytes and memos, and the records each order visits in turn.
  static std::string tablesState() {
    std::string out;
    for (const char* alias :
         {"CONTROL", "INDIV", "HELP", "TEAMTYPE", "CUMULATE", "OPPONENT", "FIXTURES"}) {
      dbf::WorkArea& area = EntryData::table(alias);
      const int order = area.order();
      const std::uint32_t record = area.eof() ? 0 : area.recordNumber();
      dbf::Table& table = area.table();
      out += std::string(alias) + " " + std::to_string(table.recordCount()) + "\n";
      for (std::uint32_t r = 1; r <= table.recordCount(); ++r) {
        table.goTo(r);
        out += std::string(table.rawRecord());
        for (int f = 0; f < static_cast<int>(table.fields().size()); ++f)
          if (table.fields()[static_cast<std::size_t>(f)].type == 'M')
            out += "|" + table.fieldValue(f).asText();
        out += "\n";
      }
      for (int o = 1; o <= area.orderCount(); ++o) {
        area.setOrder(o);
        out += "order " + std::to_string(o) + ":";
        for (area.goTop(); !area.eof(); area.skip())
          out += " " + std::to_string(area.recordNumber());
        out += "\n";
      }
      area.setOrder(order);
      area.goTo(record);
    }
    return out;
  }

  static xbase::Value num(double n, int width = 0, int decimals = 0) {
    return xbase::Value::number(n, width, decimals);
  }
  static xbase::Value text(const char* t) { return xbase::Value::text(t); }

  std::vector<int> players;
  int teamType = 0;
  int opponent = 0;
};

}  // namespace tlr::test
