// REMOVEOLDDETAILS and EMPTYCUMULATE: a stored match taken back out of every
// counter and total before it is stored again (an edit) or for good (a
// deletion). The removal works on the stored version throughout: its
// fixture record and the backup copies of its sheets, never the sheets the
// user may have changed.
#include <cassert>
#include <optional>
#include <string>

#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "store/accumulate.h"
#include "store/match_sheets.h"
#include "store/save_match.h"
#include "store/stored_match.h"

namespace tlr::store {

using xbase::Date;
using xbase::Value;

namespace {

// The first and last match dates among some fixtures; empty while none.
struct DateSpan {
  Date first;
  Date last;
  void take(Date date) {
    if (first.isEmpty() || date < first) first = date;
    if (last.isEmpty() || date > last) last = date;
  }
};

// The date of the neighbouring fixture in date order, or nothing at an end.
std::optional<Date> neighbourDate(dbf::WorkArea& fixtures, std::uint32_t stored, int step) {
  fixtures.goTo(stored);
  fixtures.skip(step);
  if (fixtures.eof() || fixtures.bof() || fixtures.recordNumber() == stored) return std::nullopt;
  return fixtures.get("MATCHDATE").asDate();
}

// Whether the backup rows, when there are any, carry the match key `key`.
// Read from the first record's bytes with the work area left where it
// stands, so that a build with assertions behaves as the shipped one.
[[maybe_unused]] bool backupRowsCarry(const std::string& key) {
  dbf::WorkArea* backup = workspace().find("CLUB1A");
  if (backup == nullptr) return true;
  dbf::Table& table = backup->table();
  const std::string_view first = table.recordBytes(1);
  if (first.empty()) return true;
  const auto field = [&table, first](std::string_view name) {
    return table.fieldValueIn(first, table.fieldIndex(name));
  };
  return matchKey(field("MATCHDATE"), field("TEAMTYPE"), field("STARTTIME")) == key;
}

}  // namespace

void emptyCumulate(Date matchDate, std::uint32_t fixtureRecord, double startTime) {
  TLR_OP("EMPTYCUMULATE");
  dbf::WorkArea& copy = *workspace().selected();
  for (copy.goTop(); !copy.eof(); copy.skip()) {
    copy.goTo(copy.recordNumber());  // the register on this row's player
    cumulate(-1, "CUMULATE", matchDate, fixtureRecord, startTime);
    workspace().select(&copy);
    advanceSaveGauge();
  }
}

std::uint32_t removeOldDetails(std::string_view mode) {
  TLR_OP("REMOVEOLDDETAILS");
  dbf::WorkArea& fixtures = openArea("FIXTURES");
  dbf::WorkArea& indiv = openArea("INDIV");
  dbf::WorkArea& control = openArea("CONTROL");
  dbf::WorkArea& teamTypes = openArea("TEAMTYPE");
  dbf::WorkArea& opponents = openArea("OPPONENT");
  // The list of recorded matches may show one team type only; the removal
  // works on all the club's matches.
  FilterAside fixturesFilter(fixtures);
  FilterAside indivFilter(indiv);

  const std::uint32_t stored = fixtures.recordNumber();
  const Date date = fixtures.get("MATCHDATE").asDate();
  const Value opponent = fixtures.get("OPPS");
  const Value teamType = fixtures.get("TEAMTYPE");
  const double startTime = fixtures.get("STARTTIME").asNumber();
  const bool home = fixtures.get("HORA").asText() == "H";
  const std::string result = fixtures.get("RESULT").asText();
  const std::string key = matchKey(fixtures);
  // The backup rows carry the stored match's key: FIXTURES on any other
  // record would take one match's figures out of another's.
  assert(backupRowsCarry(key));

  // 1. The first and last dates of the other matches against the same
  // opponent and of the same team type, read straight from the records.
  DateSpan againstOpponent;
  DateSpan ofTeamType;
  {
    dbf::Table& table = fixtures.table();
    const std::uint32_t count = table.recordCount();
    for (std::uint32_t r = 1; r <= count; ++r) {
      if (r == stored) continue;
      table.goTo(r);
      if (table.isDeleted()) continue;
      const Date other = table.get("MATCHDATE").asDate();
      if (table.get("OPPS").asNumber() == opponent.asNumber()) againstOpponent.take(other);
      if (table.get("TEAMTYPE").asNumber() == teamType.asNumber()) ofTeamType.take(other);
    }
    fixtures.goTo(stored);
  }

  // 2 to 4. The stored version's team type and opponent.
  const char* counter = resultCounter(result);
  if (counter == nullptr) {
    kit::errorBeep();
    kit::alertBox("DATA ERROR:  Match result not identified!", {"Panic"}, kit::kErrorColour);
  }
  struct Register {
    dbf::WorkArea& area;
    int codeOrder;
    const Value& code;
    const DateSpan& span;
  };
  for (const Register& reg : {Register{teamTypes, 1, teamType, ofTeamType},
                              Register{opponents, 2, opponent, againstOpponent}}) {
    reg.area.setOrder(reg.codeOrder);
    if (!reg.area.seek(reg.code)) continue;
    reg.area.set("LASTPLAY", Value::date(reg.span.last));
    reg.area.set("FIRSTPLAY", Value::date(reg.span.first));
    addTo(reg.area, home ? "HOME" : "AWAY", -1);
    if (counter != nullptr) addTo(reg.area, counter, -1);
    reg.area.table().flushRecord();
  }

  // 5. The stored rows go.
  for (std::uint32_t row : storedMatchRows(key)) {
    indiv.goTo(row);
    indiv.deleteRecord();
  }
  indiv.table().flushRecord();

  // 6 and 7. The stored club rows come out of the players' totals.
  for (std::string_view copy : {"CLUB1A", "CLUB2A"}) {
    dbf::WorkArea* sheet = workspace().find(copy);
    if (sheet == nullptr) continue;
    fixtures.goTo(stored);
    workspace().select(sheet);
    emptyCumulate(date, stored, startTime);
  }

  // 8. The oldest and newest stored dates from the neighbours in date order.
  // A match between two others changes neither.
  fixtures.setOrder(1);
  const std::optional<Date> previous = neighbourDate(fixtures, stored, -1);
  const std::optional<Date> next = neighbourDate(fixtures, stored, +1);
  control.goTop();
  if (control.get("OLDESTFIX").asDate() == date)
    control.set("OLDESTFIX", Value::date(previous ? *previous : next ? *next : Date()));
  if (control.get("NEWESTFIX").asDate() == date)
    control.set("NEWESTFIX", Value::date(next ? *next : previous ? *previous : Date()));
  // 9.
  addTo(control, "MATCHES", -1);
  control.table().flushRecord();

  // 10 and 11.
  fixtures.goTo(stored);
  if (mode == "DEL") fixtures.deleteRecord();
  fixtures.table().flushRecord();
  return stored;
}

}  // namespace tlr::store
