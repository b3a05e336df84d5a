// The print jobs of the register lists, the address labels, the squad
// retention and selection reports and one player's appearances and form:
// their printers, and the questions the report entry asks for them before
// the run ("What do you wish to print?", "Do you wish to print names
// too?", the label format).
#pragma once

#include "output/print_entry.h"

namespace tlr::reports {

// The label questions: how many labels across (1 to 3) and A4 sheets or
// continuous stationery. False (the request ends quietly) on Esc at
// either.
bool labelQuestions(output::PrintRequest& request);

// "OPPONENTS": results, address list or address labels (then the label
// questions). False on Esc.
bool opponentsQuestions(output::PrintRequest& request);

// "PLAYRET": whether the players' names print under their categories.
bool retentionQuestions(output::PrintRequest& request);

// Registers those questions and the printers of "TEAMTYPE", "OPPONENTS",
// "PLAYERS" (labels), "PLAYERSC", "PLAYERSD", "PLAYERSDuckRun",
// "PLAYERSDebutAge", "PLAYERSLastPldAge", "PLAYRET", "PLAYSEL",
// "INDIV LIST" and "FORM". The label questions follow whatever questions
// "PLAYERS" already has when its job stays "PLAYERS" (labels chosen), so
// this runs after the player register's own questions are registered.
void registerListReportJobs();

}  // namespace tlr::reports
