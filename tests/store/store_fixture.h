// The fixture the match store tests share: the scorecard entry fixture (a
// new club in a temporary folder, the work tables, sheet writers, the
// python3-dbf readers, the headless screen and its box watcher), and what a
// save leaves behind it: the sheets stamped with their innings numbers and
// the match key, and the match stored in FIXTURES and INDIV.
//
//   class MyStoreTest : public tlr::test::StoreTest {};
//   TEST_F(MyStoreTest, ...) {
//     ... fill the work tables as in the entry tests ...
//     StoreTest::stampSheets();
//     const std::string key = StoreTest::storeMatch();
//     EXPECT_EQ(EntryData::readTable(kIndivFile, {"NAME", "MVBAT"}), "...");
//   }
//
// For the accumulation routine's tests, StoreData describes a match as
// values (StoredMatch) and either stages it in the work tables as the entry
// leaves it, or stores it the way the save does (a FIXTURES row, the club
// rows added to the register through the accumulation routine, every row
// appended to INDIV, the duck records rebuilt) and takes it out again. The
// analysis tables AVE (averages layout) and TEAMRES can be created for the
// routine's "AVE" target.
//
//   class MyTest : public tlr::test::AccumulationTest {};
//   TEST_F(MyTest, ...) {
//     StoredMatch match = StoreData::match(Date::fromYmd(2023, 5, 1));
//     match.club.push_back({{"CODE", num(1)}, {"HOWOUT", text("Caught")}, ...});
//     const std::uint32_t fixture = data.saveMatch(match);
//     EXPECT_EQ(StoreData::player(1, "INNINGS"), "1");
//   }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "entry/work_tables.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "store/accumulate.h"
#include "store/ave_layout.h"
#include "store/stored_match.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::test {

// The stored tables under their numbered names.
inline constexpr std::string_view kFixturesFile = "TLR090.DBF";
inline constexpr std::string_view kIndivFile = "TLR030.DBF";

class StoreTest : public EntryTest {
 public:
  // The sheets of the innings in playing order: the club batted first
  // (BATFIRST) or not; a follow-on swaps the second pair's innings.
  static std::vector<std::string_view> inningsSequence() {
    dbf::WorkArea& match = EntryData::table(entry::kMatchAlias);
    match.goTop();
    const bool batFirst = match.get("BATFIRST").asLogical();
    const bool followOn = match.get("FOLLOWON").asLogical();
    std::vector<std::string_view> sheets{batFirst ? entry::kClub1 : entry::kOpps1,
                                         batFirst ? entry::kOpps1 : entry::kClub1};
    if (EntryData::isOpen(entry::kClub2)) {
      const bool clubThird = batFirst != followOn;
      sheets.push_back(clubThird ? entry::kClub2 : entry::kOpps2);
      sheets.push_back(clubThird ? entry::kOpps2 : entry::kClub2);
    }
    return sheets;
  }

  // What a save does first: every row of every sheet gets its innings
  // number and the match's date, team type and start time.
  static void stampSheets() {
    dbf::WorkArea& match = EntryData::table(entry::kMatchAlias);
    match.goTop();
    const std::vector<std::string_view> sheets = inningsSequence();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      dbf::WorkArea& sheet = EntryData::table(sheets[i]);
      for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
        sheet.set("INNINGS", xbase::Value::number(static_cast<double>(i + 1), 1));
        for (const char* field : {"MATCHDATE", "TEAMTYPE", "STARTTIME"}) {
          sheet.set(field, match.get(field));
        }
      }
      sheet.commit();
    }
  }

  // The MVP points of every club row, worked out the way the save does:
  // each club sheet's rows in turn, the row current on its sheet.
  template <typename Calc>
  static void pointsForClubRows(Calc calc) {
    for (std::string_view alias : {entry::kClub1, entry::kClub2}) {
      if (!EntryData::isOpen(alias)) continue;
      dbf::WorkArea& sheet = EntryData::table(alias);
      workspace().select(&sheet);
      sheet.setOrder(entry::kOrderCard);
      for (sheet.goTop(); !sheet.eof(); sheet.skip()) calc();
    }
  }

  // Stores the match as a save leaves it: MATCH copied into a new FIXTURES
  // record and every row of every sheet, in playing order, appended to
  // INDIV, both field by field by position (the sheets' three last fields
  // are not stored). Gives the match key.
  static std::string storeMatch() {
    dbf::WorkArea& match = EntryData::table(entry::kMatchAlias);
    dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
    match.goTop();
    copyByPosition(match, fixtures);
    dbf::WorkArea& indiv = EntryData::table("INDIV");
    for (std::string_view alias : inningsSequence()) {
      dbf::WorkArea& sheet = EntryData::table(alias);
      sheet.setOrder(entry::kOrderCard);
      for (sheet.goTop(); !sheet.eof(); sheet.skip()) copyByPosition(sheet, indiv);
    }
    return store::matchKey(match);
  }

  // Puts the stored match's record current in FIXTURES, and selects it, as
  // the validation pass has it.
  static void selectStoredMatch(const std::string& key) {
    dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
    fixtures.setOrder(1);
    EXPECT_TRUE(fixtures.seek(xbase::Value::text(key))) << key;
    workspace().select(&fixtures);
  }

  static void setStoredMatch(const std::string& key, FieldValues fields) {
    selectStoredMatch(key);
    dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
    for (const auto& [name, value] : fields) fixtures.set(name, value);
    fixtures.commit();
  }

 private:
  static void copyByPosition(dbf::WorkArea& from, dbf::WorkArea& to) {
    const std::size_t count = to.table().fields().size();
    to.appendBlank();
    for (std::size_t i = 0; i < count; ++i) {
      to.set(static_cast<int>(i), from.fieldValue(static_cast<int>(i)));
    }
    to.commit();
  }
};

// Fields of one row and their values, kept by value so that a match can be
// described once and stored and removed later.
using FieldList = std::vector<std::pair<std::string, xbase::Value>>;

inline xbase::Value text(std::string_view value) {
  return xbase::Value::text(std::string(value));
}
inline xbase::Value num(double value) {
  return xbase::Value::number(value);
}
inline xbase::Value day(int year, int month, int dayOfMonth) {
  return xbase::Value::date(xbase::Date::fromYmd(year, month, dayOfMonth));
}
inline xbase::Value yes(bool value = true) {
  return xbase::Value::logical(value);
}

// One match as a test writes it. Club rows default to innings 1 and
// opposition rows to innings 2; a row may give its own INNINGS.
struct StoredMatch {
  xbase::Date date;
  double startTime = 13.0;
  int teamType = 1;
  int opponent = 1;
  FieldList details;  // further fields of the match record (VENUE, RESULT ...)
  std::vector<FieldList> club;
  std::vector<FieldList> opposition;
};

class StoreData : public EntryData {
 public:
  // A team type ("Saturday League", 6-ball overs) and an opponent, the first
  // of each, and `players` registered players (codes 1, 2, ...).
  void startClub(int players = 1, const TeamTypeRow& teamType = {}) {
    addTeamType(teamType);
    addOpponent("Little Snoring");
    addPlayers(players);
  }

  // A match of the first team type against the first opponent at the home
  // ground.
  static StoredMatch match(xbase::Date date, double startTime = 13.0) {
    StoredMatch m;
    m.date = date;
    m.startTime = startTime;
    m.details = {{"VENUE", text("Home Ground")}, {"HORA", text("H")}};
    return m;
  }

  // ---- The register ----

  // Positions the register on a code (code order kept afterwards) and
  // gives the area; fails the test when there is no such row.
  static dbf::WorkArea& playerRow(int code) {
    dbf::WorkArea& players = table("CUMULATE");
    players.setOrder(1);
    if (!players.seek(xbase::Value::number(code, 4))) {
      ADD_FAILURE() << "no register row " << code;
    }
    return players;
  }
  static std::string player(int code, std::string_view field) {
    return shownValue(playerRow(code).get(field));
  }
  static double playerNumber(int code, std::string_view field) {
    return playerRow(code).get(field).asNumber();
  }
  static void setPlayer(int code, const FieldList& fields) {
    dbf::WorkArea& players = playerRow(code);
    for (const auto& [name, value] : fields) players.set(name, value);
    players.commit();
  }
  // Every field of a register row, "NAME=value", for comparing whole rows.
  static std::vector<std::string> wholePlayer(int code) {
    dbf::WorkArea& players = playerRow(code);
    std::vector<std::string> fields;
    for (const dbf::FieldDef& def : players.table().fields()) {
      fields.push_back(def.name + "=" + shownValue(players.get(def.name)));
    }
    return fields;
  }

  // ---- Matches in the work tables ----

  // The match in fresh work tables as the entry leaves them (MATCH, CLUB1,
  // OPPS1, empty sheets filled with the match's rows), every row stamped
  // with its match key. CLUB1 is selected, on its first row.
  void stage(const StoredMatch& m) {
    aliases = entry::createEntryFiles(1, "EDIT");
    ASSERT_FALSE(aliases.empty()) << "the work tables could not be created";
    startMatch(m.teamType, m.opponent, m.date, m.startTime);
    dbf::WorkArea& matchRecord = table(entry::kMatchAlias);
    for (const auto& [name, value] : m.details) matchRecord.set(name, value);
    matchRecord.commit();
    for (const FieldList& row : m.club) appendRow(entry::kClub1, m, row, true);
    for (const FieldList& row : m.opposition) appendRow(entry::kOpps1, m, row, false);
    selectClubSheet();
  }

  // Appends the staged match to FIXTURES, copied from MATCH; its record.
  static std::uint32_t addFixtureFromMatch() {
    dbf::WorkArea& fixtures = table("FIXTURES");
    fixtures.appendBlank();
    dbf::copyRecordByPosition(table(entry::kMatchAlias).table(), fixtures.table());
    fixtures.commit();
    fixtures.goTo(fixtures.recordNumber());
    return fixtures.recordNumber();
  }

  // The accumulation routine over every row of CLUB1 in batting order, as
  // the save runs it for a club sheet.
  static void accumulateClubSheet(int sign, const StoredMatch& m, std::uint32_t fixture) {
    dbf::WorkArea& sheet = table(entry::kClub1);
    sheet.setOrder(entry::kOrderCard);
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      workspace().select(entry::kClub1);
      sheet.goTo(sheet.recordNumber());  // the register follows the row
      store::cumulate(sign, "CUMULATE", m.date, fixture, m.startTime);
    }
  }

  // Appends every row of the two sheets to INDIV, club rows first.
  static void storeSheets() {
    dbf::WorkArea& indiv = table("INDIV");
    for (std::string_view alias : {entry::kClub1, entry::kOpps1}) {
      dbf::WorkArea& sheet = table(alias);
      sheet.setOrder(entry::kOrderCard);
      for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
        indiv.appendBlank();
        dbf::copyRecordByPosition(sheet.table(), indiv.table());
        indiv.commit();
      }
    }
  }

  void closeWorkTables() {
    closeDbf(aliases);
    aliases.clear();
    entry::deleteTempFiles("EDIT");
    workspace().select("INDIV");
  }

  // Stores a match as the save does; its FIXTURES record.
  std::uint32_t saveMatch(const StoredMatch& m) {
    stage(m);
    const std::uint32_t fixture = addFixtureFromMatch();
    accumulateClubSheet(+1, m, fixture);
    storeSheets();
    selectClubSheet();
    store::evalDucks("NEW", "clubplayer");
    closeWorkTables();
    return fixture;
  }

  // Takes a stored match out as the removal does: its INDIV rows deleted,
  // then each club row taken out of the register (the staged sheet stands
  // in for the stored sheet's backup copy). FIXTURES keeps its record.
  void removeMatch(const StoredMatch& m, std::uint32_t fixture) {
    dbf::WorkArea& indiv = table("INDIV");
    const int order = indiv.order();
    indiv.setOrder(0);
    for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
      if (indiv.get("MATCHDATE").asDate() == m.date &&
          indiv.get("TEAMTYPE").asNumber() == m.teamType &&
          indiv.get("STARTTIME").asNumber() == m.startTime) {
        indiv.deleteRecord();
      }
    }
    indiv.commit();
    indiv.setOrder(order);
    stage(m);
    accumulateClubSheet(-1, m, fixture);
    closeWorkTables();
  }

  // ---- Stored rows written directly ----

  static std::uint32_t addFixture(const StoredMatch& m) {
    dbf::WorkArea& fixtures = table("FIXTURES");
    fixtures.appendBlank();
    fixtures.set("MATCHDATE", xbase::Value::date(m.date));
    fixtures.set("STARTTIME", num(m.startTime));
    fixtures.set("TEAMTYPE", num(m.teamType));
    fixtures.set("OPPS", num(m.opponent));
    for (const auto& [name, value] : m.details) fixtures.set(name, value);
    fixtures.commit();
    return fixtures.recordNumber();
  }

  // Appends the match's rows to INDIV, club rows first; their records.
  static std::vector<std::uint32_t> addIndivRows(const StoredMatch& m) {
    std::vector<std::uint32_t> records;
    dbf::WorkArea& indiv = table("INDIV");
    const auto append = [&](const FieldList& row, bool club) {
      indiv.appendBlank();
      stampRow(indiv, m, club);
      for (const auto& [name, value] : row) indiv.set(name, value);
      indiv.commit();
      records.push_back(indiv.recordNumber());
    };
    for (const FieldList& row : m.club) append(row, true);
    for (const FieldList& row : m.opposition) append(row, false);
    return records;
  }

  // ---- The analysis tables ----

  // AVE in the averages layout (first index on the code, INDIV related to
  // it by the code) and TEAMRES with one match row, as an extraction of a
  // cumulative job has them.
  static void createAnalysisTables() {
    dbf::Table::create("ave.dbf", store::averagesStructure());
    dbf::IndexDef codeOrder;
    codeOrder.file = "ave1.ntx";
    codeOrder.key = "code";
    ASSERT_TRUE(netOpenFiles(true, "ave.dbf", "AVE"));
    table("AVE").createIndex(codeOrder);
    std::vector<dbf::FieldDef> teamResults = createStructure(kFixturesTable);
    for (dbf::FieldDef field : std::vector<dbf::FieldDef>{{"SEASON", 'C', 10, 0},
                                                          {"PLAYERS", 'N', 2, 0},
                                                          {"COMBAGE", 'N', 6, 0},
                                                          {"YOUNGEST", 'D', 8, 0},
                                                          {"OLDEST", 'D', 8, 0},
                                                          {"YOUNGNAME", 'C', 20, 0},
                                                          {"OLDNAME", 'C', 20, 0},
                                                          {"AGEMISSING", 'L', 1, 0},
                                                          {"AGEMISSNAM", 'M', 10, 0},
                                                          {"SCOREDNB", 'N', 3, 0},
                                                          {"SCORE0", 'N', 3, 0},
                                                          {"SCOREU10", 'N', 3, 0},
                                                          {"SCOREU20", 'N', 3, 0},
                                                          {"SCOREU30", 'N', 3, 0},
                                                          {"SCOREU40", 'N', 3, 0},
                                                          {"SCOREU50", 'N', 3, 0},
                                                          {"SCOREU75", 'N', 3, 0},
                                                          {"SCOREU100", 'N', 3, 0},
                                                          {"SCOREO100", 'N', 3, 0}}) {
      teamResults.push_back(field);
    }
    dbf::Table::create("teamres.dbf", teamResults);
    ASSERT_TRUE(netOpenFiles(true, "teamres.dbf", "TEAMRES"));
    table("TEAMRES").appendBlank();
    table("TEAMRES").commit();
    table("INDIV").setRelation(table("AVE"), "code");
  }

  // An AVE row for a player as the extraction starts it.
  static void addAveRow(int code) {
    dbf::WorkArea& ave = table("AVE");
    ave.appendBlank();
    ave.set("CODE", num(code));
    ave.set("POSTCODE", text("CUMULATI"));
    ave.set("BOWLAVE", num(999));
    ave.set("BSDETAILS", text("<not batted>"));
    ave.set("BESTBOWL", text("<not bowled>"));
    ave.commit();
  }
  static dbf::WorkArea& aveRow(int code) {
    dbf::WorkArea& ave = table("AVE");
    ave.setOrder(1);
    if (!ave.seek(xbase::Value::number(code, 4))) ADD_FAILURE() << "no AVE row " << code;
    return ave;
  }
  static std::string ave(int code, std::string_view field) {
    return shownValue(aveRow(code).get(field));
  }

  // The extraction's call for one INDIV row: INDIV selected on the row (its
  // relations position AVE and FIXTURES), then the routine with "AVE".
  static void accumulateIntoAve(std::uint32_t indivRecord) {
    workspace().select("INDIV");
    dbf::WorkArea& indiv = table("INDIV");
    indiv.goTo(indivRecord);
    store::cumulate(+1, "AVE", indiv.get("MATCHDATE").asDate(), table("FIXTURES").recordNumber(),
                    indiv.get("STARTTIME").asNumber());
  }

 private:
  static void stampRow(dbf::WorkArea& area, const StoredMatch& m, bool club) {
    area.set("CLUBPLAYER", yes(club));
    area.set("INNINGS", num(club ? 1 : 2));
    area.set("MATCHDATE", xbase::Value::date(m.date));
    area.set("TEAMTYPE", num(m.teamType));
    area.set("STARTTIME", num(m.startTime));
  }
  static void appendRow(std::string_view alias, const StoredMatch& m, const FieldList& row,
                        bool club) {
    dbf::WorkArea& sheet = table(alias);
    sheet.appendBlank();
    stampRow(sheet, m, club);
    for (const auto& [name, value] : row) sheet.set(name, value);
    sheet.commit();
  }
  static void selectClubSheet() {
    workspace().select(entry::kClub1);
    dbf::WorkArea& sheet = table(entry::kClub1);
    sheet.setOrder(entry::kOrderCard);
    sheet.goTop();
  }
};

// An accumulation test: the headless screen and the club's data with the
// stored-match helpers.
class AccumulationTest : public ::testing::Test {
 protected:
  HeadlessConsole screen;
  StoreData data;
};

}  // namespace tlr::test
