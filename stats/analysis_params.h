// The analysis parameter array: what an analysis request hands its
// extraction, and the extraction, screens and reports hand on. Built anew
// for each search.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tlr::stats {

// The selection texts, shown on screens and printed on report headers and
// the criteria page.
struct SelectionTexts {
  std::string player;                   // 1
  std::string periodFrom;               // 2
  std::string periodTo;                 // 3
  std::string opponents;                // 4
  std::vector<std::string> teamTypes;   // 5, each but the last ending " &"
  std::string venue;                    // 6: "Both", "Home" or "Away"
  std::array<std::string, 5> jobSlots;  // 7 to 11, filled by the jobs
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
};

}  // namespace tlr::stats
