// The date display style the club chose, applied to every date the program
// shows or reads.
#pragma once

#include <string_view>

namespace tlr {

// With "EDIT" the user picks one of the seven styles (at the first start the
// choice cannot be skipped); any other mode only applies the stored style. A
// change from an earlier style revalidates the players' stored figures,
// which hold dates written in the style.
void setDateFormat(std::string_view mode);

}  // namespace tlr
