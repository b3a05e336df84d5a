// The records and the record wicket partnerships of the season chosen in
// the statistics menu (SHOWRECORDS, SHOWPARTNERSHIPS): the texts the
// records extraction wrote into the current TEAMRECS row, each read in a
// full-screen viewer. F7 prints them; in the partnerships F2 shows the
// record stands as a chart. The two keys are bound only while the viewer
// runs.
#pragma once

#include "data/analysis_params.h"

namespace tlr::screens {

// SHOWRECORDS: the memo ALL; TEAMRECS is left selected.
void showRecords(AnalysisParams& params);
// SHOWPARTNERSHIPS: the memo PARTNERALL; TEAMRECS is left selected.
void showPartnerships(AnalysisParams& params);

}  // namespace tlr::screens
