// The dismissal text of one batting row as the batting card, the match card
// view and the printed card show it: "Ct SMITH", "St J SMITH",
// "R/O (JONES)", "Caught & Bowled", or the stored dismissal.
//
// The fielder is named by his surname unless another player of the fielding
// side has a name containing that surname; then by his whole name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "entry/player_lists.h"
#include "platform/dbf/workarea.h"

namespace tlr::entry {

// What the text is made from: the row's HOWOUT, FIELDER and BOWLER.
struct HowOutRow {
  std::string howOut;
  std::string fielder;  // club row: the opponent's name; opposition row: a club code as text
  std::string bowler;   // the same kind of reference as the fielder
};

// A club player's names in the register: the card form ("J SMITH") and the
// surname.
struct RegisterName {
  std::string nameForm;
  std::string surname;
};
using RegisterLookup = std::function<RegisterName(int code)>;

// The register names of a code, read from CUMULATE (found by code; its
// position is given back). Empty names when there is no such row.
RegisterName registerName(int code);

// SHOWHOWOUT over plain facts. `clubSheet`: the row is a club batter's, so
// the fielder is the opposition name as typed; otherwise it is a club code,
// named through `lookup` (CUMULATE when none is given). `fielders` is the
// fielding side's player list with "Sub" and "Unsure".
std::string showHowOut(const HowOutRow& row, bool clubSheet, const PlayerList& fielders,
                       const RegisterLookup& lookup = {});

// SHOWHOWOUT for the current row of a team sheet.
std::string showHowOut(const dbf::WorkArea& sheet, const PlayerList& fielders);

// SHOWHOWOUT for the current row of a team sheet, with the fielding side's
// list (the other sheet of the pair, with "Sub" and "Unsure") made here.
// Callers showing many rows make the list once and use the form above.
std::string showHowOut(const dbf::WorkArea& sheet);

}  // namespace tlr::entry
