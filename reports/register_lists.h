// The lists printed straight from the player register in the order the
// register browse shows it: appearances, contact details, post and
// telephone lists, duck-free runs, and ages on debut and when last played.
#pragma once

namespace tlr::reports {

// PRINTPLAYC: the players with matches, by register order 4 (matches
// played), 5 (debut), 6 (last played) or 11 (date of birth), with those
// figures and dates.
void printPlayC(int order);

// PRINTPLAYD: the contact details (orders 1 to 3), the post list (7) or
// the telephone list (8).
void printPlayD(int order);

// PRINTPLAYG: the current and longest duck-free runs, in register order 9
// (longest) or 10 (current). `pages` 1 prints the first page only, at most
// 50 players; 2 prints all (0 counts as 1).
void printPlayG(int order, int pages);

// PRINTPLAYH, PRINTPLAYI: the age on debut and the age when last played.
void printPlayH();
void printPlayI();

}  // namespace tlr::reports
