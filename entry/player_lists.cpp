// The player list and the bowler list of a team sheet. Both walk the sheet
// in one of its orders and leave it in card order (order 1), which is the
// order every screen expects to find it in; the caller's selection is
// given back so that a list can be built in the middle of a browse.

#include "entry/player_lists.h"

#include <algorithm>
#include <optional>

#include "kit/area_place.h"

#include "entry/register_name.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::entry {

namespace {

std::string codeText(const dbf::WorkArea& sheet) {
  return std::to_string(static_cast<long>(sheet.get("CODE").asNumber()));
}

// The caller's selection and the sheet's record, both given back: a list is
// often built in the middle of a browse of the sheet or of the other side's.
class PlacesKept {
 public:
  explicit PlacesKept(dbf::WorkArea* sheet) : selected_(workspace().selected()) {
    if (selected_ != nullptr) selectedRecord_.emplace(*selected_);
    if (sheet != nullptr && sheet != selected_) sheetRecord_.emplace(*sheet);
  }
  ~PlacesKept() {
    if (selected_ != nullptr) workspace().select(selected_);
  }
  PlacesKept(const PlacesKept&) = delete;
  PlacesKept& operator=(const PlacesKept&) = delete;

 private:
  dbf::WorkArea* selected_;
  std::optional<kit::RecordKept> selectedRecord_;
  std::optional<kit::RecordKept> sheetRecord_;
};

}  // namespace

PlayerList playerArray(std::string_view alias, bool addSubUnsure, const BowlerList& exclude) {
  TLR_OP("PLAYERARRAY");
  PlayerList list;
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return list;
  const PlacesKept kept(sheet);
  sheet->setOrder(kOrderBatters);
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
    const std::string code = codeText(*sheet);
    if (std::find(exclude.codes.begin(), exclude.codes.end(), code) != exclude.codes.end()) {
      continue;
    }
    list.names.push_back(kit::trimmed(sheet->get("NAME").asText()));
    list.codes.push_back(code);
    list.captains.push_back(sheet->get("CAPTAIN").asText());
    list.keepers.push_back(sheet->get("WKEEPER").asText());
  }
  if (addSubUnsure) {
    list.names.insert(list.names.end(), {"Sub", "Unsure"});
    list.codes.insert(list.codes.end(), {"-5", "-6"});
    list.captains.insert(list.captains.end(), 2, "");
    list.keepers.insert(list.keepers.end(), 2, "");
  }
  sheet->setOrder(kOrderCard);
  return list;
}

BowlerList bowlerArray(std::string_view alias) {
  TLR_OP("BOWLERARRAY");
  BowlerList list;
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return list;
  const PlacesKept kept(sheet);
  const bool club = isClubSheet(alias);
  // The club sheet's relation puts the register on each bowler's row.
  const dbf::WorkArea* players = club ? workspace().find("CUMULATE") : nullptr;
  sheet->setOrder(kOrderBowlers);
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
    const double code = sheet->get("CODE").asNumber();
    const bool registered =
        players != nullptr && !players->eof() && players->get("CODE").asNumber() == code;
    list.names.push_back(registered ? registerNameForm(*players)
                                    : kit::trimmed(sheet->get("NAME").asText()));
    list.codes.push_back(codeText(*sheet));
  }
  sheet->setOrder(kOrderCard);
  return list;
}

}  // namespace tlr::entry
