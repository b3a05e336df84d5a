// The score style: runs for wickets with "EXTRAS" (the English way) or
// wickets for runs with "SUNDRIES" (the Australian way), kept in the control
// record and followed by every display and report.
#pragma once

namespace tlr {

// The setting screen: shows the current style and lets the user pick one;
// Esc or "Quit" changes nothing.
void setScoreFormat();

}  // namespace tlr
