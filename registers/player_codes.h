// New register rows with the next code (players, opponents, team types),
// new players with their never-played defaults, and the current flags that
// make up the Recent Players list of the team sheets.
#pragma once

#include <string_view>

namespace tlr::registers {

// What a new player's narratives say until he plays.
inline constexpr std::string_view kNotYetBatted = "<not yet batted>";
// What the register and the averages rows hold while there is no such
// performance (the debut, a best score in the period, a best bowling).
inline constexpr std::string_view kNotYetPlayed = "<not yet played>";
inline constexpr std::string_view kNotBatted = "<not batted>";
inline constexpr std::string_view kNotBowled = "<not bowled>";

// Appends a row to the selected register with CODE one above the code of
// its last row in physical order that is not deleted (1 for an empty
// table) and leaves the table on it; the table's order is kept.
bool newCodeNumber();

// Appends a player with the next code and the never-played defaults and
// leaves CUMULATE on him; the caller's table is selected again. With mode
// "IMPORT" the name ("John Smith") is split into first name, surname and
// initials ("J."); an empty name is refused (nothing is appended) and the
// result is false.
bool addNewPlayer(std::string_view mode = {}, std::string_view name = {});

// Sets CURRENT of every real player (code above 0) to the value.
void setAllCurrent(bool value = false);

// Rebuilds the current flags from the latest four matches of a team type
// (100: four per team type of all team types).
void makeCurrent(int teamTypeCode);

}  // namespace tlr::registers
