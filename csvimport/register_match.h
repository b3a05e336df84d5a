// Matching the export's spelling of a club player to the player register,
// and the players an import adds to it when no match is found.
//
// A name is sought by seeks of keys built from it, never by an expression
// made from it: the names come from an outside file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr::csvimport {

// IMPORTCOMPONENTNAME: the name's words (runs of blanks cut it once). A
// name of one word gives two: an empty first name and the word.
std::vector<std::string> importComponentName(std::string_view name);

// IMPORTBRACKETEDNAME: a bracketed first name takes the place of the first
// word ("Robert (Bob) Jones" -> "Bob Jones").
std::string importBracketedName(std::string_view name);

// FINDCUMREC: true when the name was matched to a register player, the
// register (CUMULATE) then standing on him; its order is given back. Tried
// in turn: the whole name as first name and surname ("John Smith" finds
// exactly John Smith, never John Smithson); then surname and first name
// from its words, a double surname with a blank or a hyphen. When the name
// starts with an initial, the register's nearest name with that surname is
// offered ("Use Nearest Match" / "Create New").
bool findCumRec(std::string_view name);

// The register player for a club name: found (FINDCUMREC) or added with
// `addNewPlayer`("IMPORT", name) and noted among the added players. False
// only when the register could take nobody; otherwise CUMULATE stands on
// the player.
bool findOrAddClubPlayer(std::string_view name);

// The trimmed export names of the players added to the register during the
// current import, in the order added; the match entry driver lists them
// once the match is saved. Emptied when an import starts.
const std::vector<std::string>& importAddedPlayers();
void clearImportAddedPlayers();

}  // namespace tlr::csvimport
