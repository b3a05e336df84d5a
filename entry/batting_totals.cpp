/*
 * Adds up the batting card's columns and writes the totals on the screen, with a line that says
 * whether the side is all out or may have declared. Drawing starts from showBatTotals, which sums
 * the ball and boundary columns from the sheet but takes runs and wickets from the innings status,
 * so that status must be current. It asks wasInnsDeclared about the declaration and hands the
 * facts to totalLine, which builds text and touches no table. The walks move shared tables, so the
 * place is noted beforehand.
 */
#include "entry/batting_totals.h"

#include <algorithm>

#include "data/overs.h"
#include "entry/work_tables.h"
#include "kit/browse_helpers.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/term/colour.h"
#include "platform/term/console.h"
#include "platform/xbase/value.h"

namespace tlr::entry {

namespace {

std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string padLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The balls per over of the match's team type (6 when it gives none); the
// team-type table is put back where it stood.
int matchBallsPerOver(const dbf::WorkArea& match) {
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  if (teamTypes == nullptr) return 6;
  // Past the last row there is no record to go back to, so that state is noted apart and restored
  // below by going to the bottom and skipping one row.
  const bool wasOnEmptyRow = teamTypes->eof();
  const std::uint32_t record = teamTypes->recordNumber();
  const int order = teamTypes->order();
  teamTypes->setOrder(1);  // code order
  int balls = 6;
  if (teamTypes->seek(match.get("TEAMTYPE"))) {
    balls = std::max(static_cast<int>(teamTypes->get("BALLSOVER").asNumber()), 0);
    if (balls == 0) balls = 6;
  }
  teamTypes->setOrder(order);
  if (wasOnEmptyRow) {
    teamTypes->goBottom();
    teamTypes->skip(1);
  } else {
    teamTypes->goTo(record);
  }
  return balls;
}

}  // namespace

std::string totalLine(const TotalFacts& facts) {
  // With eleven to bat out of a larger side, all out means ten out.
  const bool elevenTest = facts.elevenToBat && facts.players > 11;
  const int batters = elevenTest ? 11 : facts.players;
  // One batter left means all out, for he has no partner: 11 players with 9 wickets and 1 retired
  // leave 1. A declaration counts only while at least 2 are left.
  const int left = batters - facts.wickets - facts.retired;
  const bool allOut = left == 1;
  const bool declared = left > 1 && facts.declared;
  const std::string total = std::to_string(facts.total);
  const std::string wickets = std::to_string(facts.wickets);

  if (facts.australian) {
    std::string line = "TOTAL ";
    line += allOut ? "all out" : wickets + (declared ? " (dec)" : "");
    line += " for " + total;
    return padLeft(std::move(line), 22);
  }
  // Runs shorter than three digits get leading spaces, so a total of 5 takes as much room as one
  // of 123 and the last digit stays in place.
  std::string line(total.size() < 3 ? 3 - total.size() : 0, ' ');
  line += "TOTAL " + total;
  if (allOut) {
    line += " all out";
    // A side of 11 needs no wicket count when all out; a side of 9 shows "(8)".
    if (!elevenTest && facts.players != 11) line += " (" + wickets + ")";
  } else {
    line += " for " + wickets;
    if (declared) line += " (dec)";
  }
  return padRight(std::move(line), 24);
}

bool wasInnsDeclared(std::string_view alias) {
  TLR_OP("WASINNSDECLARED");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* match = tables.find(kMatchAlias);
  dbf::WorkArea* sheet = tables.find(alias);
  if (match == nullptr || sheet == nullptr) return false;

  const bool twoInnings = tables.find(kClub2) != nullptr;
  // An open second club sheet marks a two-innings match. Without one the 2nd innings is the last;
  // with one it is the 3rd when the match is flagged as having no fourth, else the 4th.
  const int lastInnings = !twoInnings ? 2 : match->get("NO4THINNS").asLogical() ? 3 : 4;
  const std::uint32_t record = sheet->recordNumber();
  const bool sheetWasOnEmptyRow = sheet->eof();
  sheet->goTop();
  const int innings = sheet->eof() ? 0 : static_cast<int>(sheet->get("INNINGS").asNumber());
  if (sheetWasOnEmptyRow) {
    sheet->goBottom();
    sheet->skip(1);
  } else {
    sheet->goTo(record);
  }
  if (innings == lastInnings) return false;
  if (kit::trimmed(match->get("PERIOD").asText()) == "D") return true;

  dbf::WorkArea* bowling = tables.find(otherSideSheet(alias));
  if (bowling == nullptr) return false;
  const int ballsPerOver = matchBallsPerOver(*match);
  const std::uint32_t bowlingRecord = bowling->recordNumber();
  const bool bowlingWasOnEmptyRow = bowling->eof();
  double overs = 0;
  for (bowling->goTop(); !bowling->eof(); bowling->skip(1)) {
    overs = combineTwoOvers(overs, bowling->get("OVERS").asNumber(), ballsPerOver);
  }
  if (bowlingWasOnEmptyRow) {
    bowling->goBottom();
    bowling->skip(1);
  } else {
    bowling->goTo(bowlingRecord);
  }
  // Some bowling must be on record. If the match allows 40 overs, 35 may mean a declaration and 40
  // may not; in a two-innings match that is no super over, any overs will do.
  return overs > 0 && (overs < match->get("DURATION").asNumber() ||
                       (twoInnings && !match->get("SUPEROVER").asLogical()));
}

void showBatTotals(const BattingSheet& card, const TotalsPlace& place) {
  TLR_OP("SHOWBATTOTALS");
  dbf::WorkArea& sheet = *card.sheet;
  const std::uint32_t record = sheet.recordNumber();
  int balls = 0, dots = 0, fours = 0, sixes = 0;
  bool penaltyRow = false;
  for (sheet.goTop(); !sheet.eof(); sheet.skip(1)) {
    const int position = card.position();
    if (position == kPenaltyRunsPosition) penaltyRow = true;
    if (position >= kExtrasFromPosition) continue;
    balls += card.number("BALLSFACED");
    dots += card.number("DOTBALLSFA");
    fours += card.number("FOURS");
    sixes += card.number("SIXES");
  }
  sheet.goTo(record);

  auto& con = term::console();
  const term::Attr attr = term::ColourString(kit::kBrowseColour).standard();
  term::Console::Batch batch;
  // The rule and the sums move up one row when the card has a penalty row: with the browse ending
  // at row 18, the rule is on row 15, or on 14 with penalties.
  const int row = place.browseBottom - (penaltyRow ? 4 : 3);
  con.say(row, place.ballsColumn, "___ ___ __ __", attr);
  con.say(row + 1, place.ballsColumn,
          xbase::str(balls, 3) + xbase::str(dots, 4) + xbase::str(fours, 3) + xbase::str(sixes, 3),
          attr);

  const InningsStatus& status = card.innings();
  dbf::WorkArea* control = workspace().find("CONTROL");
  // The values are matched to TotalFacts by position, so a member added or moved there must be
  // followed here.
  const TotalFacts facts{status.total,
                         status.wickets,
                         static_cast<int>(status.retired.size()),
                         status.players,
                         card.elevenToBat,
                         control != nullptr && control->get("AUSSCORE").asLogical(),
                         wasInnsDeclared(card.alias())};
  const std::string line = totalLine(facts);
  const int lastRunsColumn = place.runsColumn + 2;
  const int totalRow = std::min(place.browseBottom + 2, con.lastRow() - 1);
  con.say(place.browseBottom + 1, place.runsColumn, "\xC4\xC4\xC4", attr);  // "───"
  // Either way the runs end under the runs column.
  const int start = facts.australian ? lastRunsColumn - 21 : lastRunsColumn - 8;
  con.say(totalRow, start, line, attr);
}

}  // namespace tlr::entry
