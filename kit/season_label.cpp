#include "kit/season_label.h"

#include "kit/network.h"
#include "platform/xbase/value.h"

namespace tlr {

std::string setSeason(int startYear, int endYear) {
  dbf::WorkArea* control = workspace().find("CONTROL");
  const bool split = control != nullptr && control->get("SPLITYEAR").asLogical();
  std::string label = xbase::str(startYear, 4);
  if (split) label += "/" + xbase::str(endYear, 4);
  label.resize(kSeasonLabelWidth, ' ');
  return label;
}

}  // namespace tlr
