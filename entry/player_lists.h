// The player list and the bowler list of a team sheet, the two lists the
// name screens, the cards, the card view and the import pick from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr::entry {

// A sheet's players in batting order (order 3): trimmed names, codes as
// trimmed decimal text, and the captain ("*") and keeper ("+") marks. With
// "Sub" ("-5") and "Unsure" ("-6") appended when asked for; those have
// blank marks.
struct PlayerList {
  std::vector<std::string> names;
  std::vector<std::string> codes;
  std::vector<std::string> captains;
  std::vector<std::string> keepers;
  std::size_t size() const { return names.size(); }
};

// A sheet's bowlers in bowling order (order 2): on a club sheet the register
// name form read through the sheet's relation, on an opposition sheet the
// trimmed NAME; codes as trimmed decimal text.
struct BowlerList {
  std::vector<std::string> names;
  std::vector<std::string> codes;
  std::size_t size() const { return names.size(); }
};

// PLAYERARRAY: `exclude`, when not empty, leaves out the players whose codes
// it lists. The caller's selected table and record are given back; the
// sheet is left in order 1.
PlayerList playerArray(std::string_view alias, bool addSubUnsure = false,
                       const BowlerList& exclude = {});

// BOWLERARRAY: the caller's area is given back; the sheet is left in order 1.
BowlerList bowlerArray(std::string_view alias);

}  // namespace tlr::entry
