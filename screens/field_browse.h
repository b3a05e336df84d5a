// FIELDBROWSE: one screen for eight jobs.
//
// Over the averages table AVE, opened from the team statistics menu:
//   "MVP"      the MVP rankings: the MVP report menu, F3 another report, F6
//              the qualification on or off, F7 the print (with more than 50
//              rows: the first 50 or all);
//   "WKEEPER"  the wicket keepers, F5 ordered by byes per dismissal or per
//              100 balls, F6 the qualification;
//   "CATCH"    the dismissals in the field, F6 the qualification;
//   "APPEAR"   the appearances, F6, F7 the player's performance sheet or
//              the appearance listing.
// Over the captaincy request's tables:
//   "CAPTAIN"  CAPT by captain's name, the results and the tosses, panned
//              with Right and Left;
//   "TOSS"     TOSS in match order; Enter shows the match and opens its card.
// Over the club's team sheet of the match loaded for the card view:
//   "MVP-SINGLE", "MVP-PC-SINGLE"  the match's MVP points by the hybrid or
//              the Play-Cricket method; with a second innings the user
//              chooses the innings, and F5 switches.
//
// Each job has its heading, box, columns, legend and bottom-border text;
// the averages jobs take their boxes and columns from makeBrowse(). On
// leaving, the table shown has no filter and is back in its first order.
//
// The screen is a value (what is shown) and a handler (what keys do):
//
//   FieldBrowseScreen screen("WKEEPER", params);
//   if (screen.open()) {
//     do screen.show(); while (screen.handle(console().readKey...));
//   }
//   screen.close();
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/analysis_params.h"
#include "kit/screen_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/term/colour.h"
#include "screens/make_browse.h"
#include "screens/report_menu.h"

namespace tlr::screens {

class FieldBrowseScreen {
 public:
  FieldBrowseScreen(std::string_view job, AnalysisParams& params);

  // The job's start: its table, filter, order and ranking, the heading, the
  // box and the browse. False when the screen ends at once (the MVP menu
  // left, nothing to display, an unknown job or a table not open).
  bool open();
  // The legend where it changes, the heading, the browse redrawn, the end
  // tone, the bottom-border text and the mark of the current row.
  void show();
  // One key; false when it ends the screen.
  bool handle(int key);
  // The shown tables' filters cleared and their first order set, the colour
  // put back.
  void close();

  const StatsBrowse* browse() const { return shown_ ? &*shown_ : nullptr; }
  // The row count the box title shows.
  int count() const { return count_; }
  const std::string& heading() const { return heading_; }
  // The help topic F1 shows while the screen waits; empty for none.
  std::string_view helpTopic() const;

  enum class Kind { Mvp, Keeper, Catch, Appear, Captain, Toss, SingleMatch };

 private:
  bool openRanking();
  bool openMvp();
  bool openCaptaincy();
  bool openSingleMatch();
  bool nothingToDisplay() const;
  int rankList();
  bool build();
  void writeHeading();
  std::string bottomText() const;
  std::string seasonPrefix() const;
  bool qualificationApplied() const;
  bool hybrid() const { return job_ == "MVP-SINGLE"; }
  bool toggleQualification();
  bool switchKeeperOrder();
  bool anotherMvpReport();
  bool switchInnings();
  bool rankSheet(std::string_view alias);
  void print();
  void keepRecord(std::uint32_t record);

  std::string job_;
  Kind kind_;
  AnalysisParams& params_;
  term::ColourString colourBefore_;
  dbf::WorkArea* table_ = nullptr;
  std::vector<dbf::WorkArea*> filtered_;  // every table given a filter here
  std::string seasonPart_;
  std::string heading_;
  std::string report_;  // "AVERAGE" or "BYES" for the keepers
  ReportChoice choice_;
  int count_ = 0;
  bool secondInnings_ = false;       // the loaded match has a second innings pair
  bool onSecond_ = false;            // its sheet is the one shown
  bool scrolledRight_ = false;       // "CAPTAIN" and "TOSS": the right-hand columns show
  bool qualificationNamed_ = false;  // F6 was pressed: the heading names the qualification
  kit::ScreenImage saved_;
  std::optional<StatsBrowse> shown_;
};

// The whole screen, keys read until it ends.
void fieldBrowse(std::string_view job, AnalysisParams& params);

// Registers FIELDBROWSE( job ) by name, over its stand-in; the analysis
// parameter array is the request's (requestParams()).
void registerFieldBrowse();

}  // namespace tlr::screens
