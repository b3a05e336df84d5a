/*
 * Builds the tables of a new data folder and gives the control table and the player register their
 * first rows. The build takes the table numbers in turn, creating, opening and filling each,
 * either with the seed rows or through the upgrade's callback. Seeding writes to the selected work
 * area, so the opening must leave the new table selected. A separate function counts deleting
 * operations in the control record.
 */
#include "data/create.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/tables.h"
#include "kit/network.h"
#include "platform/xbase/date.h"

namespace tlr {
namespace {

using xbase::Value;

void seedControlRecord(dbf::WorkArea& control) {
  control.appendBlank();
  control.set("FIRSTUSED", Value::date(xbase::Date::today()));
  control.set("CLUBNAME", Value::text("[Your club name will appear here]"));
  control.set("VERSION", Value::text(std::string(kDataVersion)));
  control.set("PRINTER", Value::number(1));
  control.set("JUNIORAGE", Value::number(16));
  control.set("PLAYEDCRIT", Value::number(1));
  control.set("BATCRIT", Value::number(2));
  control.set("BATCRITBY", Value::text("I"));
  control.set("BOWLCRIT", Value::number(6));
  control.set("BOWLCRITBY", Value::text("O"));
  control.set("KEEPERCRIT", Value::number(1));
}

// The reserved register rows, in record order: the upgrade patches "Unsure"
// as record 2 and the about screen counts players as records less 8.
void seedReservedPlayers(dbf::WorkArea& players) {
  struct ReservedRow {
    int code;
    const char* surname;
    int bowlingAverage;  // BOWLAVE: 999 (no wickets), 0, or -1 to leave it blank
    bool duckPeriods;    // NODUCKPE and BESTDUCKPE hold an empty date as text
  };
  constexpr std::array<ReservedRow, 8> kRows{{
      {-7, "Penalty Runs", 999, false},
      {-6, "Unsure", -1, true},
      {-5, "Sub", 0, true},
      {-4, "No Balls", 999, false},
      {-3, "Wides", 999, false},
      {-2, "Leg Byes", 999, false},
      {-1, "Byes", 999, false},
      {0, "BLANK RECORD", 999, false},
  }};
  const std::string emptyDateText = xbase::dtoc(xbase::Date{});
  // In a newly created table the record numbers follow the array: code -7 becomes record 1, -6
  // record 2 and 0 record 8. A row moved or inserted would shift them.
  for (const ReservedRow& row : kRows) {
    players.appendBlank();
    players.set("CODE", Value::number(row.code));
    players.set("SURNAME", Value::text(row.surname));
    // The -1 of "Unsure" is a marker and is not written: its BOWLAVE stays as the blank append
    // left it, unlike the 0 stored for "Sub".
    if (row.bowlingAverage >= 0) players.set("BOWLAVE", Value::number(row.bowlingAverage));
    if (row.duckPeriods) {
      players.set("NODUCKPE", Value::text(emptyDateText));
      players.set("BESTDUCKPE", Value::text(emptyDateText));
    }
    if (row.code == 0) {
      players.set("ADDRESS1", Value::text("Not a real person but"));
      players.set("ADDRESS2", Value::text("still has averages for"));
      players.set("TOWN", Value::text("both bat and fielding !!"));
    }
  }
}

}  // namespace

void prepopNewDbf(int tableNumber, std::string_view /*tableName*/) {
  if (tableNumber < kControlTable || tableNumber > kFixturesTable) {
    storeUi().alertBox("CODING ERROR!");
    return;
  }
  dbf::WorkArea* area = workspace().selected();
  if (area == nullptr) return;
  if (tableNumber == kControlTable) seedControlRecord(*area);
  if (tableNumber == kCumulateTable) seedReservedPlayers(*area);
  area->commit();
}

void appBuild(const UpgradeAppend& upgradeAppend) {
  for (int number = kControlTable; number <= kFixturesTable; ++number) {
    if (number == kHelpTable) continue;
    const std::string alias(tableAlias(number));
    dbf::Table::create(alias + ".DBF", createStructure(number));
    if (!netOpenFiles(true, alias, alias)) continue;  // the opening has told the user
    // An empty std::function tests false, so the default argument of `appBuild` leads to the
    // seeding.
    if (upgradeAppend) {
      upgradeAppend(number);
    } else {
      prepopNewDbf(number, alias);
    }
  }
  workspace().closeAll();
}

void countDeletingOperation() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return;
  const double count = control->get("DELCOUNT").asNumber();
  // The cap keeps the value within the field's two digits: 98 becomes 99, and 99 stays 99.
  control->set("DELCOUNT", Value::number(std::min(count + 1, 99.0), 2));
}

}  // namespace tlr
