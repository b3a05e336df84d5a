// The sort menu of the player performance lists and the sorted copy of the
// player register that they print from.
//
// The copy TEMP ("temp.dbf" with its memo file "temp.dbt", alias TEMP,
// opened exclusively) has the register's structure and receives the rows
// of the register the list is about, field by field by position, in the
// register's order and filter. Its one index "temp.ntx" is made on the
// empty table first, so the rows are ordered as they are added; an order
// without a key leaves them in the register's order. The print entry closes
// TEMP and erases its three files when the print run ends, completed or
// aborted.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tlr::reports {

// One item of the sort menu: the menu text (also the order text of the
// list), the index key and condition over the register's fields (no key:
// the register's order), the direction and the word counting the players.
struct SortOption {
  std::string_view text;
  std::string_view key;
  std::string_view condition;
  bool descending;
  std::string_view population;
};

// The items of a kind, "BAT", "BOWL" or "FIELD", in menu order; empty for
// any other kind.
std::span<const SortOption> sortOptions(std::string_view kind);

// The alias and files of the sorted copy.
inline constexpr std::string_view kSortedCopyAlias = "TEMP";
inline constexpr std::string_view kSortedCopyTable = "temp.dbf";
inline constexpr std::string_view kSortedCopyIndex = "temp.ntx";

// Makes TEMP from the register CUMULATE for a kind ("BAT": rows with
// innings, "BOWL": rows with overs, "FIELD": every row) in the order of
// `option`, and leaves it selected at its top. The register keeps its
// record. False when the register is not open or the copy could not be
// opened (the opening said why).
bool makeSortedCopy(std::string_view kind, const SortOption& option);

// INDEXOPTION: the pick list "ORDERED BY ..." of the kind's orders, then
// "Sorting" while TEMP is made; returns the order line of the list
// (reportInfo), or "ABORT" for "Quit" or Esc, when nothing is made.
std::string indexOption(std::string_view kind);

}  // namespace tlr::reports
