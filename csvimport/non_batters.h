// Players of an imported match put on a team sheet by the export's name:
// a club player matched to the register (or added to it), an opponent under
// his card name; and the players who never batted but bowled, fielded or
// kept wicket.
#pragma once

#include <string_view>

#include "platform/dbf/workarea.h"

namespace tlr::csvimport {

// Who the player of an export name is, written on the sheet's current row:
// on a club sheet the register player (found or added) with his code and
// register card name, CUMULATE left on him; on an opposition sheet the
// batting position as code and the import card name. False only when the
// register could take no new player. With `markImported` the register
// row's NAMEIMPORT is set (a club batter the import matched or added).
bool nameSheetRow(dbf::WorkArea& sheet, std::string_view name, int position,
                  bool markImported = false);

// The role of a player added without batting: a fielder or other player, the
// wicket-keeper, or a bowler by his bowling position (1, 2 ...).
inline constexpr int kFielderRole = -1;
inline constexpr int kKeeperRole = 0;

// IMPORTADDNONBATTER: the player goes on the first unnamed player row of the
// sheet, in batting order, or on a row appended after the last player, with
// his import name, who he is (nameSheetRow), the keeper's mark or his
// bowling position, and the match's date, team type and start time. The
// sheet is left on his row. Always true.
bool importAddNonBatter(std::string_view alias, std::string_view name, int role);

// The match's date, team type and start time copied onto the sheet's row.
void stampFromMatch(dbf::WorkArea& sheet);

}  // namespace tlr::csvimport
