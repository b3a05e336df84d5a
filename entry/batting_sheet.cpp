/*
 * Gives the batting card its access to the current row of the batting sheet and derives the
 * innings status from all the rows. Opening a card puts the sheet in card order, gathers the
 * fielding side's lists and reads the match facts once. The rebuild walks the sheet in whatever
 * order is set at the time. The accessors share one work area with the walks, so moving that area
 * changes the row they see.
 */
#include "entry/batting_sheet.h"

#include <algorithm>

#include "entry/dismissals.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/text_layout.h"

namespace tlr::entry {

int BattingSheet::position() const {
  return number("BATORDER");
}

bool BattingSheet::playerRow() const {
  return position() < kExtrasFromPosition;
}

std::string BattingSheet::howOut() const {
  return text("HOWOUT");
}

int BattingSheet::number(std::string_view field) const {
  return static_cast<int>(sheet->get(field).asNumber());
}

std::string BattingSheet::text(std::string_view field) const {
  return kit::trimmed(sheet->get(field).asText());
}

void BattingSheet::set(std::string_view field, int value) const {
  sheet->set(field, xbase::Value::number(value));
}

void BattingSheet::set(std::string_view field, std::string_view value) const {
  sheet->set(field, xbase::Value::text(std::string(value)));
}

bool countsAsWicket(std::string_view howOut) {
  const std::string text = kit::trimmed(howOut);
  if (text.empty()) return false;
  const int code = dismissalCode(text);
  // The codes left out here must match those that rebuildBatStatus handles apart from its default
  // case, or this test and the wicket count would disagree.
  return code != kNotOut && code != kRetiredNotOut && code != kAbsent && code != kDidNotBat;
}

void rebuildBatStatus(dbf::WorkArea& sheet, InningsStatus& status) {
  const NextStep next = status.next;
  status = InningsStatus{};
  status.next = next;
  for (sheet.goTop(); !sheet.eof(); sheet.skip(1)) {
    const int position = static_cast<int>(sheet.get("BATORDER").asNumber());
    // Added before the extras rows are skipped, so the total holds the extras as well as the
    // batters' runs.
    status.total += static_cast<int>(sheet.get("SCORE").asNumber());
    if (position >= kExtrasFromPosition) continue;
    ++status.players;
    const std::string howOut = kit::trimmed(sheet.get("HOWOUT").asText());
    if (howOut.empty()) continue;
    switch (dismissalCode(howOut)) {
      case kNotOut:
        if (status.firstNotOut == 0) {
          status.firstNotOut = position;
        } else {
          status.secondNotOut = position;
        }
        // A not-out batter has batted: he is the last batter when he comes
        // last, so that the card offers to clear him and not the batter
        // out before him.
        status.lastBatter = position;
        break;
      case kDidNotBat:
        // A batter who did not bat only fills an empty place; anyone later in the walk who did bat
        // overwrites it.
        if (status.lastBatter == 0) status.lastBatter = position;
        break;
      case kRetiredNotOut:
        status.lastBatter = position;
        status.retired.push_back(position);
        break;
      case kAbsent:
        status.lastBatter = position;
        ++status.absent;
        break;
      default:
        status.lastBatter = position;
        ++status.wickets;
        break;
    }
  }
  if (status.firstNotOut > 0 && status.secondNotOut > 0) {
    // With not-out batters at 3 and 6 this is 6; with only one not out it stays as reset.
    status.laterNotOut = std::max(status.firstNotOut, status.secondNotOut);
  }
  sheet.goTop();
}

BattingSheet openBattingSheet(std::string_view alias, InningsStatus& status) {
  BattingSheet card;
  // The card keeps a pointer, so the caller's status must outlive it.
  card.status = &status;
  const std::string fielding = otherSideSheet(alias);
  card.fielders = playerArray(fielding, true);
  card.bowlers = bowlerArray(fielding);
  card.sheet = workspace().find(alias);
  workspace().select(card.sheet);
  card.sheet->setOrder(kOrderCard);
  card.club = isClubSheet(alias);
  card.secondSheet = sheetPair(alias) == 2;
  int players = 0;
  for (card.sheet->goTop(); !card.sheet->eof(); card.sheet->skip(1)) {
    if (card.position() < kExtrasFromPosition) ++players;
  }
  card.sheet->goTop();
  if (dbf::WorkArea* match = workspace().find(kMatchAlias)) {
    card.superOver = match->get("SUPEROVER").asLogical();
    // The match flag alone is not enough: with 10 player rows it has no effect, with 11 or more it
    // holds.
    card.elevenToBat = match->get("ELEVENBATS").asLogical() && players >= 11;
  }
  return card;
}

}  // namespace tlr::entry
