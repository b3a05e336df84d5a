#include "store/ave_layout.h"

#include <string>

#include "data/tables.h"

namespace tlr::store {

std::vector<dbf::FieldDef> averagesStructure() {
  std::vector<dbf::FieldDef> fields = createStructure(kCumulateTable);
  const auto add = [&fields](std::string name, char type, int width, int decimals = 0) {
    fields.push_back({std::move(name), type, width, decimals});
  };
  add("WKCATCH", 'N', 3);
  add("WKSTUMP", 'N', 3);
  add("WKBYES", 'N', 4);
  add("WKBALLS", 'N', 6);
  add("WKAVE", 'N', 8, 3);
  for (int position = 1; position <= 11; ++position) add("OUT" + std::to_string(position), 'N', 3);
  for (const char* band : {"SCOREDNB", "SCORE0", "SCOREU10", "SCOREU20", "SCOREU30", "SCOREU40",
                           "SCOREU50", "SCOREU75", "SCOREU100", "SCOREO100"}) {
    add(band, 'N', 3);
  }
  add("POSITION", 'N', 4);
  add("MVBAT", 'N', 7, 2);
  add("MVBOWL", 'N', 7, 2);
  add("MVFIELD", 'N', 7, 2);
  add("MVPCBAT", 'N', 4);
  add("MVPCBOWL", 'N', 4);
  add("MVPCFIELD", 'N', 4);
  add("MVPCCAPT", 'N', 3);
  add("MVPCWIN", 'N', 3);
  add("ACSBTL", 'N', 7, 2);
  add("ACSBWL", 'N', 7, 2);
  add("ALLROUNDAV", 'N', 8, 2);
  add("ALLROUNDIM", 'N', 8, 2);
  return fields;
}

}  // namespace tlr::store
