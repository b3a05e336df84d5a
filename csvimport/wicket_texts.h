// The export's wicket texts: what each is stored as on a batting row, and
// whether it credits the bowler or a fielder.
#pragma once

#include <string>
#include <string_view>

namespace tlr::csvimport {

// The how-out stored for a wicket text: empty for none, a dismissal text as
// it stands, the export's own words translated ("LBW" -> "L.B.W.",
// "Retired - Not Out" -> "Retired (not out)" ...). Any other text, and one
// of several kinds (with a comma), gives "UNIDENTIFIED!" after a warning,
// for the user to correct on the batting card.
std::string importValidHowOut(std::string_view wicket);

inline constexpr std::string_view kUnidentified = "UNIDENTIFIED!";

// CREDITTOPLAYER: whether the wicket text (any capitals) is credited to
// "BOWLER" or to "FIELDER". A text of several kinds credits nobody.
bool creditToPlayer(std::string_view wicket, std::string_view who);

}  // namespace tlr::csvimport
