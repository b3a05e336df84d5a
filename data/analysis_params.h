// The analysis parameter array: what an analysis request hands its
// extraction, and the extraction, screens and reports hand on. Built anew
// for each search.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/xbase/value.h"

namespace tlr {

// The selection texts, shown on screens and printed on report headers and
// the criteria page.
struct SelectionTexts {
  std::string player;                  // 1
  std::string periodFrom;              // 2
  std::string periodTo;                // 3
  std::string opponents;               // 4
  std::vector<std::string> teamTypes;  // 5, each but the last ending " &"
  std::string venue;                   // 6: "Both", "Home" or "Away"
  // 7 to 11, filled by the jobs and screens: the retention seasons' labels
  // (7-11), the selection season (8), column key (9) and text (11), the
  // statistics menu's "RESULTS" or "AGES" (10), the screens' print options
  // (10: a number such as the MVP method, 11: a flag or a code). Nil until
  // set.
  std::array<xbase::Value, 5> jobSlots;

  // Slot n of the selection texts, n from 7 to 11.
  xbase::Value& slot(int n) { return jobSlots.at(static_cast<std::size_t>(n - 7)); }
  const xbase::Value& slot(int n) const { return jobSlots.at(static_cast<std::size_t>(n - 7)); }
};

struct AnalysisParams {
  bool success = false;      // 1: every extractor sets it
  SelectionTexts selection;  // 2
  int innings = 0;           // 3: the innings number of the row last taken
  // 4 to 6: every selected match recorded balls faced, dot balls faced,
  // dot balls bowled.
  bool ballsFacedRecorded = true;
  bool dotBallsFacedRecorded = true;
  bool dotBallsBowledRecorded = true;
  // Element 1 as a statistics screen hands the array to the print entry:
  // the report row chosen on its menu (the averages' report style; 3 offers
  // the landscape "Full" form). 0 when no screen set it.
  int reportStyle = 0;
};

}  // namespace tlr
