// The entry form of one opponent club of the register OPPONENT.
#pragma once

#include <string_view>

namespace tlr::registers {

// "ADD" a new opponent or "EDIT" the register's current row. Returns 2 when
// a row was added, 1 when an edit was saved, 0 when nothing was saved. The
// browser's filter is lifted while the form runs; after a save the register
// is left without it, otherwise it is set again.
int maintOpponents(std::string_view mode);

}  // namespace tlr::registers
