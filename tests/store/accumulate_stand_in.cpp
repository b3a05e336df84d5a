// A stand-in for the accumulation routine, for the save's tests only, until
// the routine itself is in the store: it keeps the few totals these tests
// read (appearances, innings, runs, catches) and counts each player's ducks
// from his stored rows, so that what the save adds, removes and rebuilds can
// be seen. It goes when the real routine is merged.
#include <string>

#include "entry/dismissals.h"
#include "kit/network.h"
#include "store/accumulate.h"

namespace tlr::store {

namespace {

void add(dbf::WorkArea& area, const char* field, double amount) {
  area.set(field, xbase::Value::number(area.get(field).asNumber() + amount));
}

bool isDuck(const dbf::Table& row) {
  const int code = entry::dismissalCode(row.get("HOWOUT").asText());
  return row.get("SCORE").asNumber() == 0 && code != entry::kNotOut &&
         code != entry::kRetiredNotOut && code != entry::kAbsent && code != entry::kDidNotBat &&
         code != 0;
}

void countDucks(int code) {
  dbf::Table& indiv = workspace().find("INDIV")->table();
  int ducks = 0;
  for (std::uint32_t r = 1; r <= indiv.recordCount(); ++r) {
    indiv.goTo(r);
    if (!indiv.isDeleted() && indiv.get("CLUBPLAYER").asLogical() &&
        indiv.get("CODE").asNumber() == code && isDuck(indiv))
      ++ducks;
  }
  dbf::WorkArea& players = *workspace().find("CUMULATE");
  const int order = players.order();
  players.setOrder(1);
  if (players.seek(xbase::Value::number(code, 4))) {
    players.set("DUCKS", xbase::Value::number(ducks, 3));
    players.table().flushRecord();
  }
  players.setOrder(order);
}

}  // namespace

void cumulate(int sign, std::string_view, xbase::Date, std::uint32_t fixtureRecord, double) {
  dbf::WorkArea& row = *workspace().selected();
  dbf::WorkArea& players = *workspace().find("CUMULATE");
  workspace().find("FIXTURES")->goTo(fixtureRecord);
  if (row.get("INNINGS").asNumber() <= 2) add(players, "PLAYED", sign);
  const int code = entry::dismissalCode(row.get("HOWOUT").asText());
  if (code != entry::kAbsent && code != entry::kDidNotBat) add(players, "INNINGS", sign);
  add(players, "BATRUNS", sign * row.get("SCORE").asNumber());
  add(players, "CATCHES", sign * row.get("CATCHES").asNumber());
  players.table().flushRecord();
  workspace().select(&row);
}

void setRecordNaratives(int, std::string_view, int, xbase::Date, double) {}
void whichBatter(std::string_view) {}

void evalDucks(std::string_view mode, std::string_view condition) {
  setDuckInfo("club1", mode, condition);
}

void setDuckInfo(std::string_view walkTable, std::string_view mode, std::string_view text) {
  if (mode == "MERGE") {
    countDucks(std::stoi(std::string(text.substr(text.rfind(' ') + 1))));
    return;
  }
  if (walkTable != "club1") return;
  dbf::WorkArea& sheet = *workspace().find("CLUB1");
  for (std::uint32_t r = 1; r <= sheet.recordCount(); ++r) {
    sheet.table().goTo(r);
    const int code = static_cast<int>(sheet.table().get("CODE").asNumber());
    if (code > 0) countDucks(code);
  }
}

}  // namespace tlr::store
