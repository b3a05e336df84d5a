// The player card and the team summary screens by name, for the register
// browse, the averages lists and the statistics menu to call.
#pragma once

namespace tlr::screens {

// Adds DISPLAYPLAYER, SHOWDISMISSALS, SHOWRUNSANALYSIS, SHOWPERFORMANCE,
// SHOWOVERVIEW, SHOWTURNOUT and STATSBROWSE to the operation registry.
void registerCardAndTeamScreens();

}  // namespace tlr::screens
