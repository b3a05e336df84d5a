// MVPCALC: the MVP points of the club rows, at the save (the current row of
// a club team sheet) and when a stored match is worked out again (every row
// of it in INDIV); and WHICHMVPREQUIRED, the choice of method to show.
#include "store/mvp_points.h"

#include <map>
#include <string>
#include <vector>

#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/xbase/value.h"
#include "store/mvp_sections.h"
#include "store/stored_match.h"

namespace tlr::store {
namespace {

using xbase::Value;

int pairOf(int innings) {
  return (innings + 1) / 2;
}

// The rows of an opponents' team sheet that carry the match's key: the save
// stamps every sheet with it before any points are worked out.
std::vector<MvpRow> opponentsSheetRows(dbf::WorkArea& sheet, const std::string& key) {
  return readMvpRows(sheet, [&](const dbf::WorkArea& row) { return matchKey(row) == key; });
}

// The current row of CLUB1 or CLUB2, its context from that sheet and MATCH.
void sheetRowPoints() {
  dbf::WorkArea* sheet = workspace().selected();
  if (sheet == nullptr) return;
  const MvpRow row = readMvpRow(*sheet);
  MvpPoints points;
  if (row.clubPlayer && row.code > 0) {
    dbf::WorkArea* match = workspace().find(entry::kMatchAlias);
    const MvpMatch facts = match != nullptr ? readMvpMatch(*match) : MvpMatch{};
    std::vector<MvpRow> opponents;
    if (dbf::WorkArea* other = workspace().find(entry::otherSideSheet(sheet->alias()));
        other != nullptr && match != nullptr) {
      opponents = opponentsSheetRows(*other, matchKey(*match));
    }
    const MvpContext context = inningsContext(facts, row.innings, sideTotals(readMvpRows(*sheet)),
                                              entry::sheetPair(sheet->alias()) == 1);
    points = mvpPoints(row, context, opponents);
  }
  writeMvpPoints(*sheet, points);
  // A work table: written for the rows that read it next, not synced.
  sheet->table().flush();
}

// Every row of a stored match, each club row in the context of its own
// innings, from INDIV and the match's FIXTURES record.
void storedMatchPoints(std::string_view key) {
  dbf::WorkArea* indiv = workspace().find("INDIV");
  dbf::WorkArea* fixtures = workspace().find("FIXTURES");
  if (indiv == nullptr || fixtures == nullptr) return;
  // Moving INDIV moves FIXTURES with it: both go back where they were.
  kit::OrderAndRecordKept keepFixtures(*fixtures);
  kit::OrderAndRecordKept keepIndiv(*indiv);

  const std::vector<std::uint32_t> records = storedMatchRows(key);
  if (records.empty()) {
    kit::alertBox("SEEK FAILED:;" + std::string(key));
    return;
  }
  std::vector<MvpRow> rows;
  for (std::uint32_t record : records) {
    indiv->goTo(record);
    rows.push_back(readMvpRow(*indiv));
  }
  indiv->goTo(records.front());
  const std::string fullKey = matchKey(*indiv);

  const int fixturesOrder = fixtures->order();
  fixtures->setOrder(1);
  const bool fixtureFound = fixtures->seek(Value::text(fullKey));
  fixtures->setOrder(fixturesOrder);
  const MvpMatch facts = fixtureFound ? readMvpMatch(*fixtures) : MvpMatch{};

  std::map<int, MvpContext> contexts;  // by innings, each worked out once
  auto contextOf = [&](int innings) -> const MvpContext& {
    auto found = contexts.find(innings);
    if (found != contexts.end()) return found->second;
    std::vector<MvpRow> side;
    for (const MvpRow& row : rows) {
      if (row.clubPlayer && row.innings == innings) side.push_back(row);
    }
    return contexts
        .emplace(innings, inningsContext(facts, innings, sideTotals(side), pairOf(innings) == 1))
        .first->second;
  };

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MvpRow& row = rows[i];
    MvpPoints points;
    if (row.clubPlayer && row.code > 0) {
      std::vector<MvpRow> opponents;
      for (const MvpRow& other : rows) {
        if (!other.clubPlayer && pairOf(other.innings) == pairOf(row.innings)) {
          opponents.push_back(other);
        }
      }
      points = mvpPoints(row, contextOf(row.innings), opponents);
    }
    indiv->goTo(records[i]);
    writeMvpPoints(*indiv, points);
  }
  indiv->commit();
}

}  // namespace

MvpPoints mvpPoints(const MvpRow& row, const MvpContext& context,
                    const std::vector<MvpRow>& opponentsRows) {
  MvpPoints points;
  if (!row.clubPlayer || row.code <= 0) return points;
  battingPoints(row, context, points);
  bowlingPoints(row, context, opponentsRows, points);
  fieldingPoints(row, context, opponentsRows, points);
  return points;
}

void writeMvpPoints(dbf::WorkArea& area, const MvpPoints& points) {
  auto decimal = [&](std::string_view field, double value) {
    area.set(field, Value::number(xbase::roundHalfAway(value, 2), 7, 2));
  };
  decimal("MVBAT", points.bat);
  decimal("MVBOWL", points.bowl);
  decimal("MVFIELD", points.field);
  area.set("MVPCBAT", Value::number(points.pcBat, 4));
  area.set("MVPCBOWL", Value::number(points.pcBowl, 4));
  area.set("MVPCFIELD", Value::number(points.pcField, 4));
  area.set("MVPCCAPT", Value::number(points.pcCapt, 3));
  area.set("MVPCWIN", Value::number(points.pcWin, 3));
}

void mvpCalc(std::string_view key) {
  TLR_OP("MVPCALC");
  if (key.empty()) {
    sheetRowPoints();
  } else {
    storedMatchPoints(key);
  }
}

int whichMvpRequired() {
  TLR_OP("WHICHMVPREQUIRED");
  return kit::alertBox("Which version of MVP do you want?", {"CricHQ Hybrid", "Play-Cricket Std"},
                       kit::kDialogColour);
}

}  // namespace tlr::store
