// The main menu as data: its rows are written into the temporary menu table
// at every start, turned into the menu tree and the table is erased; then
// the menu runs until "Quit".
#pragma once

#include <span>
#include <string_view>

namespace tlr {

// One row of the menu table: the menu it belongs to, its option text, its
// action (a one-letter sub-menu code, or a code block calling an operation)
// and whether a view-only run writes it.
struct MenuRow {
  std::string_view code;
  std::string_view option;
  std::string_view action;
  bool viewOnly;
};

// The rows in the order they are written.
std::span<const MenuRow> menuRows();

// Creates the menu table `tableName` (replacing one left behind), writes the
// rows (without the changing ones when the control record says view-only)
// and indexes it on its code. Ends the program when it cannot be opened.
void makeMenuDbf(std::string_view tableName);

// Builds the menu tree from the table, erases the table and runs the menu
// from the top code on the current screen.
void menu(std::string_view topCode);

}  // namespace tlr
