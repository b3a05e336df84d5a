/*
 * Turns the import table's current record into a plain struct and gives the import passes their
 * basic moves on a sheet. Fields are read through textOf and numberOf, so texts arrive trimmed and
 * numbers whole. Both searches switch the sheet to card order and move its record, so a caller
 * that needs its old place must save it first, as importAddExtras does.
 */
#include "csvimport/delivery.h"

#include <cmath>

#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr::csvimport {

namespace {

// VAL() of a run of characters: the digits it starts with, 0 for none.
int leadingNumber(std::string_view text) {
  int value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Stops at the first character that is no digit, so "9:" gives 9.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

// Characters `from` (1-based) to `from + count - 1` of a text, as far as
// the text goes.
std::string_view characters(std::string_view text, std::size_t from, std::size_t count) {
  // substr throws when it starts beyond the end, so a short or empty text yields an empty view,
  // which leadingNumber reads as 0.
  if (from < 1 || from > text.size()) return {};
  return text.substr(from - 1, count);
}

}  // namespace

Delivery readDelivery(const dbf::WorkArea& import) {
  Delivery d;
  d.innings = numberOf(import, "INNINGS");
  d.over = numberOf(import, "OVER");
  d.actualBall = numberOf(import, "ACTUALBALL");
  d.legalBall = textOf(import, "LEGALBALL") == "Yes";
  d.batter = textOf(import, "BATTER");
  d.nonStriker = textOf(import, "NONSTRIKER");
  d.battingPos = numberOf(import, "BATTINGPOS");
  d.bowler = textOf(import, "BOWLER");
  d.runs = numberOf(import, "RUNS");
  d.extraRuns = numberOf(import, "EXTRARUNS");
  d.bowlerExtr = numberOf(import, "BOWLEREXTR");
  d.extra = textOf(import, "EXTRA");
  d.penalty = textOf(import, "PENALTY");
  d.penaltyRun = numberOf(import, "PENALTYRUN");
  d.runsAward = textOf(import, "RUNSAWARD");
  d.batTeam = textOf(import, "BATTEAM");
  d.wicket = textOf(import, "WICKET");
  d.dismissBat = textOf(import, "DISMISSBAT");
  d.fielder1 = textOf(import, "FIELDER1");
  d.field1Pos = textOf(import, "FIELD1POS");
  d.teamRuns = numberOf(import, "TEAMRUNS");
  d.teamWkts = numberOf(import, "TEAMWKTS");
  // Kept untrimmed because timeOfDay counts characters from the start, and losing a leading blank
  // would shift them.
  d.timeStamp = import.get("TIMESTAMP").asText();
  return d;
}

double timeOfDay(std::string_view timeStamp) {
  const int hours = leadingNumber(characters(timeStamp, 10, 2));
  const int minutes = leadingNumber(characters(timeStamp, 13, 2));
  return hours + minutes / 100.0;
}

dbf::WorkArea* area(std::string_view alias) {
  return workspace().find(alias);
}

bool goToBatOrder(dbf::WorkArea& sheet, int position) {
  // The seek looks in the active order, so card order must be set first.
  sheet.setOrder(entry::kOrderCard);
  return sheet.seek(xbase::Value::number(position, 2));
}

bool goToImportName(dbf::WorkArea& sheet, std::string_view name) {
  sheet.setOrder(entry::kOrderCard);
  if (name.empty()) {
    // Steps past the last row, so an empty name leaves the sheet at its end just as a failed
    // search does.
    sheet.goBottom();
    if (!sheet.eof()) sheet.skip();
    return false;
  }
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    if (textOf(sheet, "IMPORTNAME") == name) return true;
  }
  return false;
}

std::string textOf(const dbf::WorkArea& area, std::string_view field) {
  return kit::trimmed(area.get(field).asText());
}

int numberOf(const dbf::WorkArea& area, std::string_view field) {
  // Rounds to the nearest whole number, where a bare cast would cut 2.999 down to 2.
  return static_cast<int>(std::lround(area.get(field).asNumber()));
}

void addTo(dbf::WorkArea& area, std::string_view field, double amount) {
  // A zero amount leaves the field unwritten.
  if (amount == 0) return;
  area.set(field, xbase::Value::number(area.get(field).asNumber() + amount));
}

}  // namespace tlr::csvimport
