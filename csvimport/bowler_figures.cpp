#include "csvimport/bowler_figures.h"

#include <cmath>

#include "csvimport/delivery.h"
#include "csvimport/import_table.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr::csvimport {

namespace {

// The balls per over of the match's team type; 0 or no team type means 6.
// The team-type register keeps its place.
int matchBallsPerOver(const dbf::WorkArea& match) {
  dbf::WorkArea* teamTypes = area("TEAMTYPE");
  if (teamTypes == nullptr) return 6;
  const kit::OrderAndRecordKept kept(*teamTypes);
  teamTypes->setOrder(1);  // code order
  int balls = 0;
  if (teamTypes->seek(match.get("TEAMTYPE"))) balls = numberOf(*teamTypes, "BALLSOVER");
  return balls > 0 ? balls : 6;
}

}  // namespace

void importBowlerData(std::string_view alias, std::string_view name) {
  TLR_OP("IMPORTBOWLERDATA");
  dbf::WorkArea* sheet = area(alias);
  dbf::WorkArea* import = area(kImportAlias);
  dbf::WorkArea* match = area(entry::kMatchAlias);
  if (sheet == nullptr || import == nullptr || match == nullptr) return;
  const std::string bowler = kit::trimmed(name);
  const int b = matchBallsPerOver(*match);
  const bool countedInBalls = textOf(*match, "PERIOD") == "B";
  const int firstInnings = entry::sheetPair(alias) == 2 ? 3 : 1;

  double o = -1;  // completed overs (an unfinished one adds tenths)
  int l = 0;      // legal balls of the over being bowled
  int m = 0;      // maidens
  // No over is numbered -1, so the first delivery always starts an over,
  // also in an export that numbers overs from 0.
  int v = -1;
  bool f = false;  // the over being bowled is still a maiden
  int wides = 0, noBalls = 0, runs = 0, dots = 0, hundBalls = 0;

  const kit::OrderAndRecordKept kept(*import);
  import->setOrder(0);
  for (import->goTop(); !import->eof(); import->skip()) {
    const Delivery d = readDelivery(*import);
    if ((d.innings != firstInnings && d.innings != firstInnings + 1) || d.bowler != bowler)
      continue;
    const bool wide = d.extra == "Wide";
    const bool noBall = !wide && d.extra.starts_with("No Ball");
    if (wide) {
      ++wides;
      runs += d.bowlerExtr;
    } else if (noBall) {
      ++noBalls;
      runs += d.bowlerExtr + d.runs;
    } else {
      if (d.runs == 0) ++dots;
      if (d.extra != "Bye" && d.extra != "Leg Bye") runs += d.runs;
    }
    if (countedInBalls && !wide && !noBall) {
      ++hundBalls;
      continue;
    }
    if (d.over != v) {
      if (f && l >= b) ++m;
      f = true;
      v = d.over;
      if (l == 0 || l >= b) {
        o += 1;
      } else if (l == 5 && d.actualBall == 1) {
        o += 1;  // five legal balls, then his next over from its first ball
      } else {
        o += l / 10.0;
      }
      l = 0;
    }
    if (f && d.runs + d.bowlerExtr != 0) f = false;
    if (d.legalBall) ++l;
  }

  addTo(*sheet, "WIDES", wides);
  addTo(*sheet, "NOBALLS", noBalls);
  addTo(*sheet, "RUNS", runs);
  addTo(*sheet, "DOTBALLSBO", dots);
  if (countedInBalls) {
    addTo(*sheet, "HUNDBALLS", hundBalls);
  } else {
    double overs = o + l / 10.0;
    if (l >= b) {
      overs = o + 1;
      if (f) ++m;
    }
    // A name with no delivery of his own in the pair has bowled nothing.
    if (o < 0) overs = 0;
    sheet->set("OVERS", xbase::Value::number(std::round(overs * 10) / 10, 4, 1));
    sheet->set("MAIDENS", xbase::Value::number(m, 2));
  }
}

}  // namespace tlr::csvimport
