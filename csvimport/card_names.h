// The names opponents take on the sheets of an imported match: the export's
// spelling shortened to an initial and the rest ("John Smith" -> "J.SMITH"),
// or kept whole where two opponents would otherwise share a card name.
#pragma once

#include <string>
#include <string_view>

namespace tlr::csvimport {

// IMPORTCARDNAME, in capitals: "UNSURE" for no name; the whole name when a
// sheet is given and CHECKFORDUPNAME marks that player; otherwise the first
// character, "." and what follows the first blank ("J.PAUL SMITH"). A name
// of one word is its own card name ("SMITH").
std::string importCardName(std::string_view name, std::string_view alias = {});

// CHECKFORDUPNAME: the DUPNAME flag of the first row carrying the name as
// its import name on the other side's first-pair sheet (OPPS1 for a club
// sheet, else CLUB1); false without a sheet or such a row.
bool checkForDupName(std::string_view name, std::string_view alias = {});

}  // namespace tlr::csvimport
