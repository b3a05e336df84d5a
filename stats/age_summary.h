// The ages of the club's players per season row of TEAMRECS, from the
// match rows of TEAMRES: the youngest and oldest player at a match, the
// youngest and oldest average team, the players without a date of birth,
// and the average age of the season's teams.
#pragma once

namespace tlr::stats {

// DOBSUMMARY: each TEAMRES row into its season's row. A match counts in
// the team ages only when every player of it has a date of birth.
void dobSummary();

}  // namespace tlr::stats
