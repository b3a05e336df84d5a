// The names behind one cell of the player retention table: the players a
// retention count was made of, each with his appearances in brackets.
#pragma once

namespace tlr::registers {

// DISPLAYPRNAMES: for the TEAMRECS retention row the table is on and a
// season column (1 to 5), the names in a box until Esc; column 0 (the
// row's label) shows nothing. The two selection-count rows have no names.
void displayPrNames(int column);

}  // namespace tlr::registers
