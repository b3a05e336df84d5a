// The road from a statistics list of matches to the match card view: the
// stored match of the listed row shown in outline in a box with
// [Continue] [Abort]; Continue loads it into the scorecard work tables for
// viewing, opens the card view, and closes and erases the work tables after
// it. The screen and the listed table are put back as they were.
#pragma once

#include "platform/dbf/workarea.h"

namespace tlr::screens {

// `listed` stands on a row that names a stored match by MATCHDATE, TEAMTYPE
// and STARTTIME (the FIXTURES match key). A key that finds no stored match
// is shown as the empty outline and never loaded.
void viewStoredMatch(dbf::WorkArea& listed);

}  // namespace tlr::screens
