/*
 * Works out facts about a match's innings from the open tables: its byes, its label and whether
 * penalty runs apply. The byes search walks INDIV in match-key order, then puts back the table
 * order and the selected table's record. The label and penalty checks read the MATCH record as it
 * stands.
 */
#include "data/innings.h"

#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr {
namespace {

// The first 16 characters of a row's key in INDIV's match-key order:
// DTOS( matchdate ) + STR( teamtype ) + STR( starttime ).
std::string rowMatchKey(const dbf::WorkArea& indiv) {
  // The index key's last letter, A or B for club player or not, is left off, so both kinds of row
  // in a match compare equal.
  const std::string key = indiv.get("MATCHDATE").asDate().dtos() +
                          xbase::str(indiv.get("TEAMTYPE").asNumberWithFormat()) +
                          xbase::str(indiv.get("STARTTIME").asNumberWithFormat());
  return key.substr(0, 16);
}

}  // namespace

int pairedInnings(int innings) {
  switch (innings) {
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
      return 4;
    case 4:
      return 3;
    default:
      return 0;
  }
}

double findByes(std::string_view matchKey, int innings, dbf::Workspace& tables) {
  dbf::WorkArea* selected = tables.selected();
  const std::uint32_t selectedRecord = selected ? selected->recordNumber() : 0;
  dbf::WorkArea* indiv = tables.find("INDIV");
  double total = 0;
  if (indiv != nullptr) {
    const std::string key(matchKey.substr(0, 16));
    const int wanted = pairedInnings(innings);
    const int previousOrder = indiv->order();
    if (previousOrder != 1) indiv->setOrder(1);
    indiv->seek(xbase::Value::text(key));
    // The key check ends the walk at the first row of another match, or at once when the seek
    // found none, leaving 0. The wanted row is a non-club one with code -1 in the paired innings:
    // for innings 3, innings 4.
    for (; !indiv->eof() && rowMatchKey(*indiv) == key; indiv->skip()) {
      if (!indiv->get("CLUBPLAYER").asLogical() && indiv->get("CODE").asNumber() == -1 &&
          indiv->get("INNINGS").asNumber() == wanted) {
        total = indiv->get("SCORE").asNumber();
        break;
      }
    }
    if (previousOrder != 1) indiv->setOrder(previousOrder);
  }
  // Needed when INDIV is itself the selected table, since the search has moved it; its order is
  // put back first.
  if (selected != nullptr) selected->goTo(selectedRecord);
  return total;
}

std::string whichInnings(std::string_view alias, dbf::Workspace& tables) {
  dbf::WorkArea* match = tables.find("MATCH");
  const bool superOver = match != nullptr && match->get("SUPEROVER").asLogical();
  if (!alias.empty() && alias.back() == '1') {
    // Without club2 the answer is "Only", even when the match is marked as a super over.
    if (tables.find("club2") == nullptr) return "Only";
    return superOver ? "PRIMARY" : "1st";
  }
  return superOver ? "SUPER OVER" : "2nd";
}

bool penaltyRunsRecorded(xbase::Date matchDate) {
  // The starting day itself counts.
  return matchDate >= xbase::Date::fromYmd(kPenaltyRunsYear, kPenaltyRunsMonth, kPenaltyRunsDay);
}

bool doPenaltyRuns(dbf::Workspace& tables) {
  dbf::WorkArea* match = tables.find("MATCH");
  return match != nullptr && penaltyRunsRecorded(match->get("MATCHDATE").asDate());
}

}  // namespace tlr
