#include "store/match_sheets.h"

#include "entry/work_tables.h"
#include "kit/network.h"

namespace tlr::store {

std::string_view sheetOfInnings(int innings, bool batFirst, bool followOn) {
  // The club's sheet of the second pair comes third when the club batted
  // first, unless the follow-on (or the super over) turned the order round.
  const bool clubThird = batFirst != followOn;
  switch (innings) {
    case 1:
      return batFirst ? entry::kClub1 : entry::kOpps1;
    case 2:
      return batFirst ? entry::kOpps1 : entry::kClub1;
    case 3:
      return clubThird ? entry::kClub2 : entry::kOpps2;
    case 4:
      return clubThird ? entry::kOpps2 : entry::kClub2;
    default:
      return {};
  }
}

dbf::WorkArea& openArea(std::string_view alias) {
  dbf::WorkArea* area = workspace().find(alias);
  if (area == nullptr) throw dbf::DbfError(std::string(alias), "the table is not open");
  return *area;
}

}  // namespace tlr::store
