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
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "entry/work_tables.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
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

}  // namespace tlr::test
