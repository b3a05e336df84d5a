// The names screen of a team sheet: the players of a side typed or picked
// in batting order on a first sheet, or only their batting order set on a
// second sheet; and what finishing a sheet asks (how many players, how many
// may bat, whether the order is right).
#pragma once

#include <string>
#include <string_view>

namespace tlr::entry {

// ENTERBATNAMES: true when the sheet was confirmed, false when abandoned.
// Mode "NEW" or "IMPORT" for a first sheet; a second sheet ("CLUB2",
// "OPPS2") only has its batting order set and takes no mode. With
// `keeperToo` the wicket-keeper is chosen along with the captain.
bool enterBatNames(std::string_view alias, std::string_view mode = {}, bool keeperToo = true);

// What finishing a sheet with F10 answers.
enum F10Answer : int {
  kF10GoOn = 0,  // Esc at a question: go on entering
  kF10Confirmed = 1,
  kF10EnterMore = 2,
  kF10Abandon = 3,
};

// F10EXITPRESSED: counts the players, puts the questions and, when a first
// sheet is confirmed, prepares it (captain, keeper, second sheet). `screen`
// is the names screen's mode (empty for a second sheet).
int f10ExitPressed(std::string_view screen, std::string_view alias, bool keeperToo);

// DUPNAMECHECK over the players of a sheet: 0 no two players share a name;
// 1 players sharing a name were given their full import names in capitals
// and marked DUPNAME; 2 a shared name the user must change (told, and the
// sheet is left on that row).
int dupNameCheck(std::string_view alias);

// NUMBEROFPLAYERS: with "IMPORT" the batting position of the last player
// row; otherwise that of the last of the unbroken run of named rows from
// the top in the sheet's current order. The sheet keeps its record.
int numberOfPlayers(std::string_view alias, std::string_view mode);

// CHANGEBATORDER on the selected sheet's current row: "UP" swaps the
// batter with the one above (nothing at position 1), "DOWN" with the one
// below (nothing at position `last`).
void changeBatOrder(std::string_view direction, int last);

// SETLINELIMIT: the batting position from which an added player grows the
// names box upwards rather than downwards (17, or 14 under the import's
// notes).
int setLineLimit(std::string_view mode);

// The names box: its top and bottom screen rows, kept while the screen
// grows and shrinks it.
struct NamesBox {
  int top = 0;
  int bottom = 0;
};
// The box started afresh for a sheet of `players` rows, centred a little
// above the middle.
NamesBox setNamesBox(int players);
// RESIZEBOX: one row more for the player at `position` (downwards while the
// position is below the line limit or the box top has reached row 3,
// upwards otherwise), or, with `grow` false, the last added row taken
// back. Gives the box now.
NamesBox resizeBox(bool grow, int position, int lineLimit);
const NamesBox& namesBox();

// HOWMANYBATTERS: 1 only 11 may bat, 2 all may bat, 3 abandon. Sets or
// clears MATCH's ELEVENBATS and marks the question answered for the match.
int howManyBatters(std::string_view mode);
// Whether the how-many-may-bat question was answered in this match; the
// match entry driver clears the mark at the start of every match.
bool howManyBattersAsked();
void clearHowManyBattersAsked();

// The side's name: the club's or the opponent's, as stored, trimmed.
std::string sideName(std::string_view alias);

}  // namespace tlr::entry
