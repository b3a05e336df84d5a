// The squad reports printed from their browses: the captaincy and toss
// summary and detail of the captaincy analysis, and the membership paid
// analysis of the membership check.
#pragma once

#include "data/analysis_params.h"

namespace tlr::reports {

// PRINTCAPTAIN: the captaincy work table CAPT (the selected table, in name
// order), one line per captain with results and tosses and their shares,
// and a totals line. Always printed in landscape; on a printer the run's
// left margin becomes 1. The table's record is put back.
void printCaptain(const AnalysisParams& criteria, bool landscape);

// PRINTTOSS: the toss work table TOSS (the selected table, related to
// OPPONENT and TEAMTYPE), one line per captained match, and the date
// footer. The table's record is put back.
void printToss(const AnalysisParams& criteria);

// PRINTMEMBERSHIP: the membership work table MEMBER (the selected table),
// one line per player with paid or not and matches played, then the counts
// listed, paid and unpaid.
void printMembership();

}  // namespace tlr::reports
