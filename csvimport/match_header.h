// The match details of an imported match: the one record of MATCH filled
// from the first and last deliveries of IMPORT.
#pragma once

namespace tlr::csvimport {

// Fills MATCHDATE, STARTTIME, MATCHTYPE, VENUE, UMPIRE1, UMPIRE2,
// NO4THINNS, HORA, TOSSWON and BATFIRST of MATCH from IMPORT. False when the
// file holds more than one match (the user has been told) or the user
// pressed Esc at the home-or-away question. Leaves IMPORT selected, on its
// first record.
bool importMatchData();

}  // namespace tlr::csvimport
