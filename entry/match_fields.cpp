/*
 * Turns rows of the open work areas into plain values for the rules. The match record is read
 * first; its team type, opponent, date and start time are then the keys by which the other loaders
 * find rows in TEAMTYPE, OPPONENT and INDIV. A table that is not open leaves the defaults of the
 * returned struct. Seeks and counts borrow an area's order and put it back, but the register
 * lookups leave the record where the seek put it.
 */
#include "entry/match_fields.h"

#include <cstdint>

#include "entry/work_tables.h"
#include "platform/xbase/value.h"

namespace tlr::entry {
namespace {

// Endings of the innings fields, so index 0 reads TOTAL1ST, WKTS1ST, OVERS1ST and ALLOUT1ST. The
// list must stay as long as the arrays of MatchFields, because its size drives the loop that fills
// them.
constexpr std::array<std::string_view, 4> kInningsSuffix{"1ST", "2ND", "3RD", "4TH"};

// Register orders the lookups seek in (the team-type and opponent codes).
constexpr int kTeamTypeCodeOrder = 1;
constexpr int kOpponentCodeOrder = 2;
constexpr int kIndivMatchKeyOrder = 1;

double number(const dbf::WorkArea& area, std::string_view name) {
  return area.get(name).asNumber();
}

// Seeks a register row by its code in the order that holds codes, putting
// the caller's order back. True when found.
bool seekCode(dbf::WorkArea& area, int codeOrder, int code) {
  const int previous = area.order();
  if (previous != codeOrder) area.setOrder(codeOrder);
  const bool found = area.seek(xbase::Value::number(code));
  // Only the order goes back, not the record: the callers read their fields from the row just
  // found.
  if (previous != codeOrder) area.setOrder(previous);
  return found;
}

// Rows with a code above 0 on a sheet, counted without moving it.
int countPlayers(dbf::WorkArea& sheet) {
  const int order = sheet.order();
  const std::uint32_t record = sheet.recordNumber();
  // Order 0 is the natural record order, so the count does not depend on which index the sheet has
  // active.
  sheet.setOrder(0);
  int count = 0;
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    if (number(sheet, "CODE") > 0) ++count;
  }
  // The walk ends past the last row, so the saved record is sought again once the order is back.
  sheet.setOrder(order);
  sheet.goTo(record);
  return count;
}

}  // namespace

std::string trimmedField(const dbf::WorkArea& area, std::string_view name) {
  std::string text = area.get(name).asText();
  const auto first = text.find_first_not_of(' ');
  // An all-blank field has no first character, and substr would throw on npos. Otherwise "  AB "
  // gives first 2 and last 3, a length of 2. Only blanks are stripped.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

MatchFields readMatchFields(const dbf::WorkArea& match) {
  MatchFields fields;
  for (std::size_t i = 0; i < kInningsSuffix.size(); ++i) {
    const std::string suffix(kInningsSuffix[i]);
    fields.totals[i] = number(match, "TOTAL" + suffix);
    fields.wickets[i] = number(match, "WKTS" + suffix);
    fields.overs[i] = number(match, "OVERS" + suffix);
    fields.allOut[i] = match.get("ALLOUT" + suffix).asLogical();
  }
  fields.batFirst = match.get("BATFIRST").asLogical();
  fields.followOn = match.get("FOLLOWON").asLogical();
  fields.no4thInns = match.get("NO4THINNS").asLogical();
  fields.superOver = match.get("SUPEROVER").asLogical();
  fields.elevenBats = match.get("ELEVENBATS").asLogical();
  fields.duration = number(match, "DURATION");
  fields.opponent = static_cast<int>(number(match, "OPPS"));
  fields.teamType = static_cast<int>(number(match, "TEAMTYPE"));
  fields.matchDate = match.get("MATCHDATE").asDate();
  fields.startTime = number(match, "STARTTIME");
  fields.clubPoints = number(match, "CLUBPTS");
  fields.oppsPoints = number(match, "OPPSPTS");
  // The question-free rain rule tests the first letter of this text, so leading blanks must be
  // gone.
  fields.result = trimmedField(match, "RESULT");
  return fields;
}

TeamTypeFacts matchTeamType(const MatchFields& match, dbf::Workspace& tables) {
  TeamTypeFacts facts;
  dbf::WorkArea* teamType = tables.find("TEAMTYPE");
  if (teamType == nullptr || !seekCode(*teamType, kTeamTypeCodeOrder, match.teamType)) {
    return facts;
  }
  facts.name = trimmedField(*teamType, "TEAMNAME");
  const std::string period = trimmedField(*teamType, "PERIOD");
  // Only the first letter counts; a blank PERIOD keeps the default 'O', limited overs.
  if (!period.empty()) facts.period = period[0];
  facts.draw = teamType->get("DRAW").asLogical();
  facts.points = teamType->get("POINTS").asLogical();
  return facts;
}

SideNames matchSideNames(const MatchFields& match, dbf::Workspace& tables) {
  SideNames names;
  // CONTROL is read on the row it stands on, without a seek.
  if (dbf::WorkArea* control = tables.find("CONTROL")) {
    names.club = trimmedField(*control, "CLUBNAME");
  }
  if (dbf::WorkArea* opponent = tables.find("OPPONENT")) {
    // When the code is not found the name stays empty instead of being read from whatever row the
    // failed seek left.
    if (seekCode(*opponent, kOpponentCodeOrder, match.opponent)) {
      names.opponent = trimmedField(*opponent, "TEAMNAME");
    }
  }
  return names;
}

SideCounts sheetPlayerCounts(dbf::Workspace& tables) {
  SideCounts counts;
  if (dbf::WorkArea* club = tables.find(kClub1)) counts.club = countPlayers(*club);
  if (dbf::WorkArea* opps = tables.find(kOpps1)) counts.opps = countPlayers(*opps);
  return counts;
}

SideCounts storedPlayerCounts(const MatchFields& match, dbf::Workspace& tables) {
  SideCounts counts;
  dbf::WorkArea* indiv = tables.find("INDIV");
  if (indiv == nullptr) return counts;
  // The 16-character match key of INDIV's first order: DTOS( matchdate ) +
  // STR( teamtype ) + STR( starttime ), at the widths of INDIV's fields.
  const std::string key =
      match.matchDate.dtos() + xbase::str(match.teamType, 3) + xbase::str(match.startTime, 5, 2);
  // INDIV's relation moves FIXTURES with every row, and the upgrade walks
  // FIXTURES while it asks: both are put back where they were.
  dbf::WorkArea* fixtures = tables.find("FIXTURES");
  // The 0 is never used as a record: the move back is skipped when FIXTURES is not open.
  const std::uint32_t fixturesRecord = fixtures != nullptr ? fixtures->recordNumber() : 0;
  const std::uint32_t indivRecord = indiv->recordNumber();
  const int previous = indiv->order();
  if (previous != kIndivMatchKeyOrder) indiv->setOrder(kIndivMatchKeyOrder);
  // The result of the seek is not tested, because the loop copes with a miss: it stops at end of
  // file or at the first row whose key differs.
  indiv->seek(xbase::Value::text(key));
  for (; !indiv->eof(); indiv->skip()) {
    // Rebuilt with the same widths as the key sought, 8 + 3 + 5 characters: 2 June 2001, team type
    // 4, start 13.30 gives "20010602", "  4" and "13.30". A different width here would end the
    // walk at once.
    const std::string rowKey = indiv->get("MATCHDATE").asDate().dtos() +
                               xbase::str(number(*indiv, "TEAMTYPE"), 3) +
                               xbase::str(number(*indiv, "STARTTIME"), 5, 2);
    // Rows of one match stand together in this order, so the first other key ends the count.
    if (rowKey != key) break;
    const double innings = number(*indiv, "INNINGS");
    // Innings 1 and 2 are the first pair; counting later innings too would count a player with
    // rows in both pairs twice.
    if (number(*indiv, "CODE") <= 0 || (innings != 1 && innings != 2)) continue;
    // The side comes from the row's own flag, not from the innings number, since either side may
    // have batted first.
    if (indiv->get("CLUBPLAYER").asLogical()) {
      ++counts.club;
    } else {
      ++counts.opps;
    }
  }
  if (previous != kIndivMatchKeyOrder) indiv->setOrder(previous);
  indiv->goTo(indivRecord);
  // This must come last: moving INDIV back also moves FIXTURES through the relation.
  if (fixtures != nullptr) fixtures->goTo(fixturesRecord);
  return counts;
}

}  // namespace tlr::entry
