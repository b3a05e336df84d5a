/*
 * Shortens an imported full name to an upper-case initial and surname, unless the player's row on
 * the other side's sheet is flagged as a duplicate, when the full name is kept.
 */
#include "csvimport/card_names.h"

#include "csvimport/delivery.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::csvimport {

// "John Smith" gives "J.SMITH", or "JOHN SMITH" when flagged; the split is at the first blank, so
// a single word stays whole.
std::string importCardName(std::string_view name, std::string_view alias) {
  TLR_OP("IMPORTCARDNAME");
  const std::string full = kit::trimmed(name);
  if (full.empty()) return "UNSURE";
  if (!alias.empty() && checkForDupName(full, alias)) return kit::upperCase(full);
  const std::size_t blank = full.find(' ');
  if (blank == std::string::npos) return kit::upperCase(full);
  return kit::upperCase(full.substr(0, 1) + "." + kit::trimmed(full.substr(blank + 1)));
}

// A club sheet is checked against the opponents and any other against the club. An unknown name
// counts as no duplicate.
bool checkForDupName(std::string_view name, std::string_view alias) {
  TLR_OP("CHECKFORDUPNAME");
  if (alias.empty()) return false;
  dbf::WorkArea* other = area(entry::isClubSheet(alias) ? entry::kOpps1 : entry::kClub1);
  if (other == nullptr) return false;
  const kit::OrderAndRecordKept kept(*other);
  return goToImportName(*other, kit::trimmed(name)) && other->get("DUPNAME").asLogical();
}

}  // namespace tlr::csvimport
