// The browses that list the analysed matches one row each, over the match
// table TEAMRES of a team request: the results (RESULTSBROWSE with
// "RESULTS" in slot 10 of the selection), the team ages (the same with
// "AGES") and the club's run-score ranges (RUNRANGEBROWSE). Each shows the
// season chosen in the statistics menu; Enter opens the current match's
// card after its overview, F7 prints the list. SHOWDOBMISSING lists, in a
// red box, the players of the current match without a date of birth.
//
// The screen is a value and a handler, as the averages screen:
//
//   MatchListScreen screen(MatchList::Ages, params);
//   if (screen.open()) {
//     do {
//       screen.show();
//       const kit::ScreenImage plain = kit::screenSave();
//       screen.showCurrent();
//       key = readKey...; kit::screenRest(plain);
//     } while (screen.handle(key));
//   }
//   screen.close();
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/analysis_params.h"
#include "platform/term/colour.h"
#include "screens/make_browse.h"

namespace tlr::screens {

enum class MatchList { Results, Ages, RunRanges };

class MatchListScreen {
 public:
  MatchListScreen(MatchList kind, AnalysisParams& params);

  // The season's filter on TEAMRES, the heading, the box and its browse;
  // false when TEAMRES is not open.
  bool open();
  // The browse drawn again, the legend of the scroll position (and on the
  // ages the Enter hint in the bottom border), the end tone.
  void show();
  // What stands only while a key is awaited: the current match's scores
  // in the bottom border (results) or its missing dates of birth (ages),
  // and the mark of the current row.
  void showCurrent();
  // One key; false when it ends the screen.
  bool handle(int key);
  // TEAMRES without a filter, the colour put back.
  void close();

  const StatsBrowse* browse() const { return shown_ ? &*shown_ : nullptr; }
  // The scroll position, from 1: which of the scrolling columns comes first.
  int position() const { return position_; }
  int matches() const { return count_; }

 private:
  int lastPosition() const;
  void openMatch();
  void printList();

  MatchList kind_;
  AnalysisParams& params_;
  term::ColourString colourBefore_;
  std::optional<StatsBrowse> shown_;
  int position_ = 1;
  int count_ = 0;
};

// RESULTSBROWSE: the results, or the team ages when slot 10 of the
// selection reads "AGES"; keys read until Esc.
void resultsBrowse(AnalysisParams& params);
// RUNRANGEBROWSE.
void runRangeBrowse(AnalysisParams& params);
// The screen of one kind, keys read until Esc.
void matchListBrowse(MatchList kind, AnalysisParams& params);

// SHOWDOBMISSING: the red box of the players without a date of birth of
// the current TEAMRES row, when it has any; nothing otherwise.
void showDobMissing();

}  // namespace tlr::screens
