// What the team summary screens share: the heading (the season, then the
// screen's title), the key legend, the shadowed box, the label and figure
// colours, and the key loop (F1 help, F7 print, Esc back, other keys
// ignored).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/analysis_params.h"

namespace tlr::screens {

struct SummaryFrame {
  std::string_view title;  // after the season on the heading line
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  std::string_view helpTopic;
  std::string_view printJob;
};

// Draws the heading, legend and box, then `draw` (which fills the box), and
// runs the keys until Esc. TEAMRECS is selected again afterwards.
void runSummaryScreen(const SummaryFrame& frame, AnalysisParams& criteria,
                      const std::function<void()>& draw);

// A label in the label colour, a figure in the figure colour.
void sayLabel(int row, int col, std::string_view text);
void sayFigure(int row, int col, std::string_view text);
// A number shown with a picture, in the figure colour.
void sayNumber(int row, int col, double value, std::string_view picture);

// A field of the current TEAMRECS row (0 when it is not open).
double teamField(std::string_view name);
// value / divisor, 0 for a division by zero.
double shareOf(double value, double divisor);

}  // namespace tlr::screens
