// The print jobs of the player register's lists and of the squad reports:
// the questions that refine the job "PLAYERS" by the register's order, and
// the printers of "PLAYERSA", "PLAYERSB", "PLAYERS FIELD", "CAPTAIN",
// "TOSS", "MEMBERSHIP" and "INDIV SEASON".
#pragma once

#include "output/print_entry.h"

namespace tlr::reports {

// The questions of "PLAYERS", by the index order n of the player register
// CUMULATE: n 1 to 3 "Performance" or "Contact Details" ("PLAYERSD"); n 4,
// 5, 6 and 11 "Performance" or "Appearance" ("PLAYERSC"); n 7 labels
// ("Yes" keeps "PLAYERS") or "PLAYERSD"; n 8 "PLAYERSD"; n 9 and 10 the
// number of pages ("PLAYERSDuckRun"); n 12 "PLAYERSDebutAge"; n 13
// "PLAYERSLastPldAge". "Performance" then asks for batting, bowling or
// fielding and the order of the list (indexOption), which makes the sorted
// copy TEMP: "PLAYERSA", "PLAYERSB" or "PLAYERS FIELD" with the order line
// in sortText. False (the request ends quietly) on Esc at the performance
// question or when the order is not chosen.
bool playerListQuestions(output::PrintRequest& request);

// Registers those questions and printers with the print entry.
void registerPlayerReportJobs();

}  // namespace tlr::reports
