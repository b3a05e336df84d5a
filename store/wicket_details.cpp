/*
 * Sets eight dismissal counters on the selected club row to zero, then walks the opponents' sheet
 * once and adds one for each mention of the player. Each row is tested twice, against its bowler
 * and against its fielder, so a catch off the player's own bowling raises both CAUGHT and CATCHES.
 * The bowler's side is classified by the stored dismissal code, the fielder's side by the first
 * letter of the text.
 */
#include "store/wicket_details.h"

#include <array>
#include <string>
#include <string_view>

#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "store/dismissal_code.h"

namespace tlr::store {
namespace {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Past this test a non-blank character exists, so the search from the end below cannot fail.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

constexpr std::array<std::string_view, 8> kRecounted{
    {"CATCHES", "STUMPINGS", "FLDRUNOUTS", "CAUGHT", "BOWLED", "LBW", "STUMPED", "HITWKT"}};

// The bowler's counter a dismissal credits; empty for the dismissals no
// bowler is credited with here (run out, the rarer ways out).
std::string_view bowlerCounter(int dismissal) {
  switch (dismissal) {
    case entry::kCaught:
      return "CAUGHT";
    case entry::kBowled:
      return "BOWLED";
    case entry::kLbw:
      return "LBW";
    case entry::kStumped:
      return "STUMPED";
    case entry::kHitWicket:
      return "HITWKT";
    default:
      return {};
  }
}

void countOne(dbf::WorkArea& row, std::string_view field) {
  row.set(field, xbase::Value::number(row.get(field).asNumber() + 1));
}

}  // namespace

void getWicketDetails(char pairDigit) {
  TLR_OP("GETWICKETDETAILS");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* club = tables.selected();
  dbf::WorkArea* opponents = tables.find(std::string("OPPS") + pairDigit);
  // Leaving before the reset keeps the stored counters when either sheet is absent.
  if (club == nullptr || opponents == nullptr) return;

  // An opposition card names a club player by his register code as text.
  const std::string reference = entry::isClubSheet(club->alias())
                                    ? trimmed(xbase::str(club->get("CODE").asNumber(), 10))
                                    : trimmed(club->get("NAME").asText());
  // Starting from zero makes a repeated call give the same counts instead of adding to them.
  for (std::string_view field : kRecounted) club->set(field, xbase::Value::number(0));

  // Both are read before setOrder and goTop, which change them, and are put back after the walk.
  const int order = opponents->order();
  const std::uint32_t record = opponents->recordNumber();
  opponents->setOrder(1);
  for (opponents->goTop(); !opponents->eof(); opponents->skip()) {
    const std::string howOut = opponents->get("HOWOUT").asText();
    if (trimmed(opponents->get("BOWLER").asText()) == reference) {
      const std::string_view counter = bowlerCounter(storedDismissalCode(howOut));
      if (!counter.empty()) countOne(*club, counter);
    }
    if (trimmed(opponents->get("FIELDER").asText()) == reference) {
      const std::string how = trimmed(howOut);
      // front() needs a non-empty string, so a blank text becomes a space and ends in the alert
      // below.
      const char letter = how.empty() ? ' ' : how.front();
      if (letter == 'C') {
        countOne(*club, "CATCHES");
      } else if (letter == 'R') {
        countOne(*club, "FLDRUNOUTS");
      } else if (letter == 'S') {
        countOne(*club, "STUMPINGS");
      } else {
        storeUi().alertBox("CODING ERROR: How out not recognised for Fielder");
      }
    }
  }
  opponents->setOrder(order);
  opponents->goTo(record);
  tables.select(club);
}

}  // namespace tlr::store
