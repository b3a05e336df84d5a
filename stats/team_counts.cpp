/*
 * Recounts what the two team registers should hold by walking the stored matches once, then puts
 * right each register field that differs. checkTeamCounts runs it all: countMatch adds every match
 * to a temporary table for the team type and another for the opponent, and correctRegister then
 * sets each register row against the copy row with the same code. The copies must be complete
 * before a register is corrected, because a team missing from its copy is taken to have played no
 * match. Register and copy are compared by field position, so both must keep the same field order.
 * The same walk fills in short draw results and refreshes the completeness flags.
 */
#include "stats/team_counts.h"

#include <string>

#include "data/tables.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/os/files.h"
#include "platform/xbase/value.h"
#include "store/completeness.h"

namespace tlr::stats {
namespace {

using xbase::Date;
using xbase::Value;

// A draw's result text of this length or more already says how it went.
constexpr std::size_t kShortDrawText = 20;

// A register of teams (team types or opponents) and its work copy.
struct TeamRegister {
  const char* alias;
  const char* copyAlias;
  const char* copyFile;
  const char* copyIndex;
  int tableNumber;
  const char* fixturesField;  // the match's team in FIXTURES
  // The counted fields must stand together from here on, in the order of the list at
  // kCountedFields, since correctRegister reaches them by position alone.
  int firstCounted;           // field number (from 1) of FIRSTPLAY
};
constexpr TeamRegister kTeamTypes{"TEAMTYPE", "TEMPTT", "temptt.dbf", "temptt.ntx", kTeamTypeTable,
                                  "TEAMTYPE", 7};
constexpr TeamRegister kOpponents{"OPPONENT", "TEMPOP", "tempop.dbf", "tempop.ntx", kOpponentTable,
                                  "OPPS",     3};
// FIRSTPLAY, LASTPLAY, WON, LOST, DRAWN, ABANDONED, TIED, HOME, AWAY.
constexpr int kCountedFields = 9;

// A copy that cannot be written (a full disk) throws: the validation's unit
// then puts back what it changed and tells why.
bool createCopy(const TeamRegister& teams) {
  // The structure comes from the register's own table number, so a field index means the same
  // field in the register and in its copy.
  dbf::Table::create(teams.copyFile, createStructure(teams.tableNumber));
  if (!netOpenFiles(true, teams.copyFile, teams.copyAlias)) return false;
  dbf::WorkArea& copy = *workspace().find(teams.copyAlias);
  dbf::IndexDef code;
  // countMatch and correctRegister both look teams up by code, so the index must exist and be the
  // current order before the first match is counted.
  code.file = teams.copyIndex;
  code.key = "code";
  copy.createIndex(code);
  copy.setOrder(1);
  return true;
}

void eraseCopies() {
  for (const TeamRegister* teams : {&kTeamTypes, &kOpponents}) {
    // A copy is closed before its files are erased. One that was never opened is passed over, as
    // happens when creating the first copy fails before the second is begun.
    if (workspace().find(teams->copyAlias) != nullptr) workspace().close(teams->copyAlias);
    os::eraseFile(teams->copyFile);
    os::eraseFile(teams->copyIndex);
  }
}

// The copies go however the check ends, also by a write that failed.
struct CopiesErased {
  CopiesErased() = default;
  CopiesErased(const CopiesErased&) = delete;
  CopiesErased& operator=(const CopiesErased&) = delete;
  ~CopiesErased() { eraseCopies(); }
};

void addNumber(dbf::WorkArea& area, std::string_view field) {
  area.set(field, Value::number(area.get(field).asNumber() + 1));
}

// The match into its team's row of the work copy.
void countMatch(const TeamRegister& teams, const dbf::WorkArea& match) {
  dbf::WorkArea& copy = *workspace().find(teams.copyAlias);
  const Value code = match.get(teams.fixturesField);
  // The first match of a team finds no row and adds one; later matches of the same code land on
  // that row.
  if (!copy.seek(code)) {
    copy.appendBlank();
    copy.set("CODE", code);
  }
  const Date date = match.get("MATCHDATE").asDate();
  const Date first = copy.get("FIRSTPLAY").asDate();
  // A new row's FIRSTPLAY is empty and takes the date whatever it is. After that only an earlier
  // date replaces it, so the matches may come in any order.
  if (first.isEmpty() || date < first) copy.set("FIRSTPLAY", Value::date(date));
  if (date > copy.get("LASTPLAY").asDate()) copy.set("LASTPLAY", Value::date(date));
  const std::string result = kit::trimmed(match.get("RESULT").asText());
  // Only the first letter decides, so "Drawn" and a draw with its margin both count as DRAWN. An
  // empty or unknown result adds to no result field, yet the match still counts as home or away
  // below.
  switch (result.empty() ? ' ' : result.front()) {
    case 'W':
      addNumber(copy, "WON");
      break;
    case 'L':
      addNumber(copy, "LOST");
      break;
    case 'D':
      addNumber(copy, "DRAWN");
      break;
    case 'A':
      addNumber(copy, "ABANDONED");
      break;
    case 'T':
      addNumber(copy, "TIED");
      break;
    default:
      break;
  }
  addNumber(copy, kit::trimmed(match.get("HORA").asText()) == "H" ? "HOME" : "AWAY");
  copy.commit();
}

// Every row of the register against its rebuilt counts.
void correctRegister(const TeamRegister& teams, Corrections& corrections, ValidationGauge& gauge) {
  dbf::WorkArea& rows = *workspace().find(teams.alias);
  dbf::WorkArea& copy = *workspace().find(teams.copyAlias);
  const kit::OrderAndRecordKept keep(rows);
  // Order 0 walks the rows without an index, so every register row is met, whether or not its team
  // has a match.
  rows.setOrder(0);
  const std::vector<dbf::FieldDef>& fields = rows.table().fields();
  for (rows.goTop(); !rows.eof(); rows.skip()) {
    const bool played = copy.seek(rows.get("CODE"));
    const std::string name = rows.get("TEAMNAME").asText();
    // With firstCounted 7 the indexes run from 6 to 14, with 3 from 2 to 10: nine fields each.
    for (int index = teams.firstCounted - 1; index < teams.firstCounted - 1 + kCountedFields;
         ++index) {
      const dbf::FieldDef& field = fields[static_cast<std::size_t>(index)];
      const Value recorded = rows.fieldValue(index);
      // A team without a match has empty dates and no counts.
      const Value rebuilt = played              ? copy.fieldValue(index)
                            : field.type == 'D' ? Value::date(Date{})
                                                : Value::number(0);
      // Equal figures are neither reported nor written, so the corrections list holds real changes
      // only.
      if (!differs(field.type, field.decimals, recorded, rebuilt)) continue;
      corrections.addFigure(name, field.name, recorded, rebuilt);
      rows.set(index, rebuilt);
    }
    rows.commit();
    gauge.advance();
  }
}

}  // namespace

std::string drawText(double total1st, double total2nd, double total3rd, double total4th,
                     bool followOn) {
  // Without a follow-on, innings of 200, 150, 100 and 100 give 300 against 250: "Drawn  (50 runs
  // 83.3%)". A first side without runs gives 0 per cent instead of a division by zero.
  const double first = followOn ? total1st + total4th : total1st + total3rd;
  const double second = followOn ? total2nd + total3rd : total2nd + total4th;
  const double margin = first - second;
  const double percent = first == 0 ? 0 : second / first * 100;
  return "Drawn  (" + kit::trimmed(xbase::str(margin, 10)) + " run" + kit::plural(margin) + " " +
         kit::trimmed(xbase::str(percent, 10, 1)) + "%)";
}

bool checkTeamCounts(Corrections& corrections, ValidationGauge& gauge) {
  TLR_OP("CHECKTEAMCOUNTS");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* selectedBefore = tables.selected();
  // Declared before the copies are created, so that a failure halfway through creating them also
  // erases what is there.
  const CopiesErased erased;
  if (!createCopy(kTeamTypes) || !createCopy(kOpponents)) {
    tables.select(selectedBefore);
    return false;
  }

  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  {
    // The inner block ends the walk's hold on FIXTURES, putting its order and record back before
    // the registers are corrected.
    const kit::OrderAndRecordKept keep(fixtures);
    fixtures.setOrder(1);
    for (fixtures.goTop(); !fixtures.eof(); fixtures.skip()) {
      countMatch(kTeamTypes, fixtures);
      countMatch(kOpponents, fixtures);
      const std::string result = kit::trimmed(fixtures.get("RESULT").asText());
      // A bare "Drawn" is filled in, while "Drawn  (50 runs 83.3%)" has 22 characters and is left
      // alone by the next validation. The first letter stays D, so the counts just made still
      // hold.
      if (!result.empty() && result.front() == 'D' && result.size() < kShortDrawText) {
        fixtures.set("RESULT",
                     Value::text(drawText(
                         fixtures.get("TOTAL1ST").asNumber(), fixtures.get("TOTAL2ND").asNumber(),
                         fixtures.get("TOTAL3RD").asNumber(), fixtures.get("TOTAL4TH").asNumber(),
                         fixtures.get("FOLLOWON").asLogical())));
      }
      // checkComplete is handed no area, so FIXTURES is made the selected one for each match.
      tables.select(&fixtures);
      store::checkComplete("CHECK");
      gauge.advance();
    }
    fixtures.commit();
  }

  correctRegister(kOpponents, corrections, gauge);
  correctRegister(kTeamTypes, corrections, gauge);
  tables.select(selectedBefore);
  return true;
}

}  // namespace tlr::stats
