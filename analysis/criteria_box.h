// The "SELECTION CRITERIA" box of an analysis request: the selection's
// labels down its left side and the chosen values beside them, filled in
// as the criteria are entered and, for the team jobs, the number of matches
// found and the four qualification thresholds. The box stays on the
// request's screen while the job runs and its result is shown.
#pragma once

#include <string_view>

#include "data/analysis_params.h"

namespace tlr::analysis {

// Where the box and its rows are; a row of 0 is not in the box.
struct CriteriaBox {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  int valueCol = 0;  // 17 columns right of the left edge
  int playerRow = 0;
  int fromRow = 0;
  int toRow = 0;
  int opponentsRow = 0;
  int teamTypesRow = 0;
  int venueRow = 0;
  int matchesRow = 0;
  int playedRow = 0;
  int battingRow = 0;
  int bowlingRow = 0;
  int keeperRow = 0;
  int valueWidth() const { return valueCol > 0 ? right - valueCol - 1 : 0; }
};

// SHOWCRITERIA: draws the box for the job with one team-type row per
// entry of slot 5 ("Team-Type:" for one, "Team-Types:" for several) and
// gives the column of its values. For "FORM" nothing is drawn (and 0 is
// given). The box is kept as the module's box.
int showCriteria(std::string_view job, const AnalysisParams& params);

// The box last drawn.
const CriteriaBox& criteriaBox();

// Writes a value on a row of the box in the values' colour, padded to the
// box's value width (cut to it when longer). Nothing for row 0.
void showCriteriaValue(int row, std::string_view text);

// Writes the selection texts the box has rows for: player, period, opponent,
// team types and (when set) the venue.
void showSelectionTexts(const SelectionTexts& texts);

// Blanks every value of the box.
void clearCriteriaValues();

}  // namespace tlr::analysis
