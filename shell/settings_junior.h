// The junior age: players under it are juniors. Kept in the control record
// (5 to 18; 16 when installed).
#pragma once

namespace tlr {

// The setting screen: one two-digit field holding the current age; Esc
// changes nothing.
void setJuniorAge();

// The field's check: 5 to 18, refused with a notice otherwise.
bool validJuniorAge(int age);

}  // namespace tlr
