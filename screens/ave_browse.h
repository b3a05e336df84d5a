// AVEBROWSE: the batting ("BAT") or bowling ("BOWL") averages screen of the
// team statistics menu, over the AVE table the analysis left open. It asks
// for a report (the report menu), ranks the players in the report's order
// and shows them in the report's boxed browse; F3 asks for another report,
// F6 turns the qualification thresholds on or off, F7 prints the report
// (PRINT called by name, the chosen menu row as the report style). On
// leaving, AVE is left without a filter in its first order.
//
// The screen is a value (what is shown) and a handler (what keys do), so
// that a benchmark or a test can step it:
//
//   AveBrowseScreen screen("BAT", params);
//   if (screen.open()) {
//     do screen.show(); while (screen.handle(console().readKey...));
//   }
//   screen.close();
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/analysis_params.h"
#include "kit/screen_frame.h"
#include "platform/term/colour.h"
#include "screens/make_browse.h"
#include "screens/report_menu.h"

namespace tlr::screens {

class AveBrowseScreen {
 public:
  AveBrowseScreen(std::string_view job, AnalysisParams& params);

  // The menu until a report is chosen, its ranking and its browse; false
  // when the screen ends at once (the menu was left, nothing to rank).
  bool open();
  // The heading, the browse redrawn, the end tone, the season under an
  // all-seasons analysis and the mark of the current row.
  void show();
  // One key; false when it ends the screen.
  bool handle(int key);
  // AVE back to no filter and its first order, the colour put back.
  void close();

  const StatsBrowse* browse() const { return shown_ ? &*shown_ : nullptr; }
  const ReportChoice& choice() const { return choice_; }

 private:
  int rank();
  bool build(int count);
  bool qualificationApplied() const;

  std::string job_;
  AnalysisParams& params_;
  ReportChoice choice_;
  std::string seasonPart_;
  term::ColourString colourBefore_;
  kit::ScreenImage saved_;
  std::optional<StatsBrowse> shown_;
};

// The whole screen, keys read until it ends.
void aveBrowse(std::string_view job, AnalysisParams& params);

// Registers AVEBROWSE( job ) by name, over its stand-in; the analysis
// parameter array is the request's (requestParams()).
void registerAveBrowse();

}  // namespace tlr::screens
