// The form analysis in two passes. The first copies the period's matching
// INDIV rows into TEAMRECS, which the recent form screen and the form
// report read again afterwards; the second reads them back in player order
// (TEAMRECS's relations bring the register row and the match) and adds each
// innings into its player's AVE row.
#include "analysis/player_form.h"

#include <array>
#include <string>

#include "analysis/form_tables.h"
#include "analysis/work_table_setup.h"
#include "data/overs.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "stats/innings_walk.h"
#include "stats/table_fields.h"

namespace tlr::analysis {
namespace {

using stats::add;
using stats::num;
using stats::put;
using xbase::Date;
using xbase::Value;

// What a bowler's average reads without a wicket.
constexpr double kNoBowlingAverage = 999;
// The figure of an innings number outside 1 to 4.
constexpr double kNoInnings = 9999;

constexpr std::array<std::string_view, 4> kInningsSuffix = {"1ST", "2ND", "3RD", "4TH"};

// A quotient whose divisor is 0 counts as 0.
double share(double part, double whole) {
  return whole == 0 ? 0 : part / whole;
}

// The innings of the current row, 1 to 4, or 0.
int currentInnings() {
  const dbf::WorkArea* row = workspace().selected();
  if (row == nullptr || row->fieldIndex("INNINGS") < 0) return 0;
  const int innings = static_cast<int>(row->get("INNINGS").asNumber());
  return innings >= 1 && innings <= 4 ? innings : 0;
}

// The other innings of the pair: the side that bowled while this one batted.
int pairedInnings(int innings) {
  return innings % 2 == 1 ? innings + 1 : innings - 1;
}

// A FIXTURES figure of one innings ("TOTAL", "WKTS", "OVERS").
double matchFigure(std::string_view prefix, int innings) {
  const dbf::WorkArea* fixtures = workspace().find("FIXTURES");
  if (fixtures == nullptr) return 0;
  return num(*fixtures, std::string(prefix) +
                            std::string(kInningsSuffix[static_cast<std::size_t>(innings - 1)]));
}

// The first pass: the matching INDIV rows of the period into TEAMRECS, as
// they are stored. Gives how many were copied.
int copyFormRows(std::string_view filter, Date start, Date end) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  dbf::WorkArea& rows = *tables.find("TEAMRECS");

  const kit::OrderAndRecordKept keepIndiv(indiv);
  const kit::OrderAndRecordKept keepFixtures(fixtures);
  // The walk places FIXTURES once per match for the filter; the copies'
  // relations must not move it meanwhile.
  const kit::RelationsPaused pauseRows(rows);
  int copied = 0;
  stats::walkInnings({
      .filter = filter,
      .start = start,
      .end = end,
      .onRow =
          [&](const stats::WalkMatch&, const store::MatchRow&) {
            rows.appendBlank();
            dbf::copyRecordByPosition(indiv.table(), rows.table());
            ++copied;
            return true;
          },
  });
  rows.commit();
  return copied;
}

bool battedIn(const dbf::WorkArea& row) {
  const std::string howOut = stats::trimmedField(row, "HOWOUT");
  return howOut != "Absent" && howOut != "Did Not Bat";
}

bool notOut(const dbf::WorkArea& row) {
  const std::string howOut = stats::trimmedField(row, "HOWOUT");
  return howOut == "Not Out" || howOut == "Retired (not out)";
}

// One innings of the current TEAMRECS row into its player's AVE row.
void rateInnings(dbf::WorkArea& row, dbf::WorkArea& ave, Date effective) {
  add(ave, "PLD", 1);

  if (battedIn(row)) {
    add(ave, "INNS", 1);
    if (notOut(row)) add(ave, "NOTOUTS", 1);
    const double score = num(row, "SCORE");
    add(ave, "SCORE", score);
    put(ave, "BATAVE", share(num(ave, "SCORE"), num(ave, "INNS") - num(ave, "NOTOUTS")));
    const double points = share(score, inningsTotal(effective, "BatScore")) * 100;
    add(ave, "BATRANK", xbase::roundHalfAway(points, 0));
  }

  const double overs = num(row, "OVERS");
  const double runs = num(row, "RUNS");
  const double wickets = num(row, "WICKETS");
  put(ave, "OVERS", combineTwoOvers(num(ave, "OVERS"), overs, ballsPerOver()));
  add(ave, "MAIDENS", num(row, "MAIDENS"));
  add(ave, "RUNS", runs);
  add(ave, "WKTS", wickets);
  const double totalWickets = num(ave, "WKTS");
  put(ave, "AVE", totalWickets == 0 ? kNoBowlingAverage : num(ave, "RUNS") / totalWickets);
  // The overs are taken as a plain number here, balls part and all.
  put(ave, "ECON", share(num(ave, "RUNS"), num(ave, "OVERS")));
  const double fallen = bowlRankScore(effective);
  const double wicketPoints = xbase::roundHalfAway(share(wickets, fallen) * 100, 0);
  const double economyPoints = xbase::roundHalfAway(share(share(runs, overs), fallen) * 10, 0);
  add(ave, "BOWLRANK", wicketPoints + economyPoints);
}

// The second pass: the copied rows in player order into AVE.
void rateFormRows(int copied, Date effective) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& rows = *tables.find("TEAMRECS");
  dbf::WorkArea& ave = *tables.find("AVE");
  dbf::WorkArea& players = *tables.find("CUMULATE");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  // The relations of TEAMRECS seek in these orders.
  const kit::OrderAndRecordKept keepPlayers(players);
  const kit::OrderAndRecordKept keepFixtures(fixtures);
  players.setOrder(1);
  fixtures.setOrder(1);
  ave.setOrder(kFormCodeOrder);
  rows.setOrder(1);

  int done = 0;
  for (rows.goTop(); !rows.eof(); rows.skip()) {
    storeUi().updateGauge(100.0 * ++done / copied);
    const double code = num(rows, "CODE");
    if (!ave.seek(Value::number(code))) {
      ave.appendBlank();
      zeroNumericFields(ave);
      put(ave, "CODE", code);
      for (const char* field : {"FIRSTNAME", "INITIALS", "SURNAME"}) {
        ave.set(field, players.get(field));
      }
    }
    // The figures of the match are read with the row current.
    tables.select(&rows);
    rateInnings(rows, ave, effective);
  }
  ave.commit();
}

}  // namespace

int multiplyer(Date effective) {
  const dbf::WorkArea* fixtures = workspace().find("FIXTURES");
  if (fixtures == nullptr) return 1;
  const std::int64_t days = effective.daysSince(fixtures->get("MATCHDATE").asDate());
  if (days > 21) return 4;
  if (days > 14) return 3;
  if (days > 7) return 2;
  return 1;
}

double inningsTotal(Date effective, std::string_view kind) {
  TLR_OP("InningsTotal");
  if (kind != "BatScore" && kind != "BowlScore" && kind != "Overs") {
    kit::alertBox("CODING ERROR in FUNC InningsTotal();no cJob VAR passed!");
    kind = "BatScore";
  }
  const double weight = multiplyer(effective);
  const int innings = currentInnings();
  if (innings == 0) return kNoInnings * weight;
  if (kind == "BatScore") return matchFigure("TOTAL", innings) * weight;
  if (kind == "BowlScore") return matchFigure("TOTAL", pairedInnings(innings)) * weight;
  return matchFigure("OVERS", pairedInnings(innings)) * weight;
}

double bowlRankScore(Date effective) {
  const double weight = multiplyer(effective);
  const int innings = currentInnings();
  if (innings == 0) return 0;
  return matchFigure("WKTS", pairedInnings(innings)) * weight;
}

bool playerForm(std::string_view /*job*/, std::string_view filter, AnalysisParams& params,
                bool /*wholeHistory*/, Date start, Date end) {
  TLR_OP("PLAYERFORM");
  params.success = false;
  params.selection.slot(11) = Value::logical(false);
  if (!createFormTables()) return false;

  const int copied = copyFormRows(filter, start, end);
  if (copied == 0) {
    // Left on screen above the entry's own failure notice.
    kit::variMessage("ERROR:  No data found for dates entered!", kit::kErrorColour, 'T');
    return false;
  }

  dbf::Workspace& tables = workspace();
  const kit::ScreenImage screen = kit::screenSave();
  const std::string colour = storeUi().setColour(kit::kDialogColour);
  storeUi().drawGauge("SCANNING FILES");
  rateFormRows(copied, end);
  storeUi().setColour(colour);
  kit::screenRest(screen);

  dbf::WorkArea& ave = *tables.find("AVE");
  tables.select(&ave);
  ave.setOrder(kFormNameOrder);
  ave.goTop();
  params.success = true;
  return true;
}

}  // namespace tlr::analysis
