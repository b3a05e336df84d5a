/*
 * Shows the matches in TEAMRES as a boxed browse in one of three views: results, team ages or run
 * score bands. The list's kind selects the columns, heading, key legends, help topic and print
 * job, while one screen class drives them all. matchListBrowse() opens the screen and then loops:
 * draw the list, save the picture, add the marks for the current match, read a key, put the
 * picture back, act on the key. The columns read their values from the current TEAMRES row and
 * from the related OPPONENT and TEAMTYPE tables.
 */
#include "screens/match_browse.h"

#include <algorithm>
#include <array>
#include <span>

#include "analysis/ave_filter.h"
#include "data/request_params.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/ui/picture.h"
#include "screens/view_stored_match.h"
#include "stats/record_texts.h"
#include "store/score_texts.h"
#include "store/stored_match.h"

namespace tlr::screens {
namespace {

namespace key = term::key;
using dbf::WorkArea;
using xbase::Value;

constexpr std::string_view kBoxColour = "W+/B,N/BG,,,W+/B";
// The long texts of the results and ages (result, ages, names) take this
// many cells.
constexpr int kLongText = 33;

dbf::WorkArea* teamResTable() {
  return workspace().find("TEAMRES");
}

// Cuts as well as pads: resize() drops whatever lies beyond the width, so the text after it starts
// at the same cell on each row.
std::string padded(std::string shown, std::size_t width) {
  shown.resize(width, ' ');
  return shown;
}

// A field of a table the match row is related to (its opponent, its team
// type); blank when the relation found no row.
std::string relatedText(std::string_view alias, std::string_view field) {
  const WorkArea* related = workspace().find(alias);
  if (related == nullptr || related->eof()) return {};
  return related->get(field).asText();
}

// The short date, a blank and the opponent's name cut to `nameWidth`.
std::string matchText(const WorkArea& r, std::size_t nameWidth) {
  return kit::shortDate(r.get("MATCHDATE").asDate()) + " " +
         padded(relatedText("OPPONENT", "TEAMNAME"), nameWidth);
}

bool agesMissing(const WorkArea& r) {
  return r.get("AGEMISSING").asLogical();
}

// "*" when some player's date of birth is missing, the name, ": " and his
// age on the match day.
Value namedAge(const WorkArea& r, std::string_view nameField, std::string_view birthField) {
  // The age is counted from the birth date to the match date, not to today, so an old match keeps
  // the ages of its day.
  const double days =
      static_cast<double>(r.get("MATCHDATE").asDate().daysSince(r.get(birthField).asDate()));
  return Value::text(std::string(agesMissing(r) ? "*" : "") +
                     kit::trimmed(r.get(nameField).asText()) + ": " +
                     stats::ageDetail(days, false));
}

// Frozen at the left by open(), so it is shared by the results and the ages views. With a date of
// ten cells, as the heading allows, the text before HORA takes 10 + 1 + 24 + 1 = 36 of the 38
// cells.
constexpr StatsColumn kMatchColumn{
    "DATE       OPPONENTS            VENUE", 38, {}, {}, [](const WorkArea& r) {
      return Value::text(matchText(r, 24) + " " + r.get("HORA").asText());
    }};
constexpr StatsColumn kTeamTypeColumn{"TEAM TYPE", 30, {}, {}, [](const WorkArea&) {
                                        return Value::text(relatedText("TEAMTYPE", "TEAMNAME"));
                                      }};

constexpr std::array kResultColumns{
    kMatchColumn, kTeamTypeColumn,
    StatsColumn{"RESULT & MARGIN", kLongText, {}, {}, [](const WorkArea& r) {
                  return Value::text(kit::trimmed(r.get("RESULT").asText()));
                }}};

constexpr std::array kAgeColumns{
    kMatchColumn, kTeamTypeColumn,
    StatsColumn{"AVERAGE AGE OF TEAM",
                kLongText,
                {},
                {},
                [](const WorkArea& r) {
                  // An average over an incomplete total would mislead, so the text replaces it.
                  // The youngest and oldest columns still show an age in that case, marked with
                  // "*".
                  if (agesMissing(r)) return Value::text("* Incomplete player DOB data");
                  const double players = r.get("PLAYERS").asNumber();
                  // COMBAGE is divided as a total in days: 110000 for 11 players gives 10000 days,
                  // which ageDetail() turns into text. A match with no players counts as 0 days
                  // instead of dividing by zero.
                  const double days = players == 0 ? 0 : r.get("COMBAGE").asNumber() / players;
                  return Value::text(stats::ageDetail(days, false));
                }},
    StatsColumn{"YOUNGEST PLAYER IN THE TEAM",
                kLongText,
                {},
                {},
                [](const WorkArea& r) { return namedAge(r, "YOUNGNAME", "YOUNGEST"); }},
    StatsColumn{"OLDEST PLAYER IN THE TEAM", kLongText, {}, {}, [](const WorkArea& r) {
                  return namedAge(r, "OLDNAME", "OLDEST");
                }}};

// The counts of the score bands: the low ones each followed by a blank,
// the two highest each after two blanks. The closing blank is left out so
// that both columns fit the screen's width.
constexpr std::array kRunRangeColumns{
    StatsColumn{"DATE       OPPONENTS               ",
                37,
                {},
                {},
                [](const WorkArea& r) { return Value::text(matchText(r, 25)); }},
    StatsColumn{" 0s <10 <20 <30 <40 <50 <75 <100 100+", 38, {}, {}, [](const WorkArea& r) {
                  std::string shown;
                  for (const char* band : {"SCORE0", "SCOREU10", "SCOREU20", "SCOREU30", "SCOREU40",
                                           "SCOREU50", "SCOREU75"}) {
                    // The picture "@Z" shows a zero as blanks, so only the bands that hold a score
                    // stand out in the row.
                    shown += ui::transformFitting(r.get(band), "@Z") + " ";
                  }
                  for (const char* band : {"SCOREU100", "SCOREO100"}) {
                    shown += "  " + ui::transformFitting(r.get(band), "@Z");
                  }
                  // With counts three cells wide the bands take 7 x 4 + 2 x 5 = 38 cells, the
                  // whole column, so this last blank is the one the width cuts off.
                  return Value::text(shown + " ");
                }}};

// The spans point at constants of this file, which outlive the browse as statsColumn() requires.
std::span<const StatsColumn> columnsOf(MatchList kind) {
  switch (kind) {
    case MatchList::Ages:
      return kAgeColumns;
    case MatchList::RunRanges:
      return kRunRangeColumns;
    default:
      return kResultColumns;
  }
}

std::string_view headingOf(MatchList kind) {
  switch (kind) {
    case MatchList::Ages:
      return "MATCH TEAM AGE STATS";
    case MatchList::RunRanges:
      return "MATCH RUN SCORE RANGES";
    default:
      return "MATCH RESULTS";
  }
}

std::string_view helpTopicOf(MatchList kind) {
  switch (kind) {
    case MatchList::Ages:
      return "MATCH TEAM AGES";
    case MatchList::RunRanges:
      return "TEAM RUN SCORE RANGES";
    default:
      return "MATCH RESULTS";
  }
}

// The name handed to the PRINT request by printList() as its first value, telling it which list to
// print.
std::string_view printJobOf(MatchList kind) {
  switch (kind) {
    case MatchList::Ages:
      return "AGEANALYSIS";
    case MatchList::RunRanges:
      return "RUNSCORES";
    default:
      return "RESULTS";
  }
}

// The key legends by scroll position ("▌" between the items).
constexpr std::array<std::string_view, 2> kResultLegends{
    "\x18\x19 PgUp PgDn =MOVE \xDD\x1A = RESULTS \xDD<F7> =PRINT \xDD<Enter> =VIEW MATCH "
    "\xDD<Esc> =EXIT",
    "\x18\x19 PgUp PgDn =MOVE \xDD\x1B =TEAM TYPES \xDD<F7> =PRINT \xDD<Enter> =VIEW MATCH "
    "\xDD<Esc> =EXIT"};
// One legend for each scroll position, and lastPosition() takes its limit from the array's size.
// The size must stay the number of columns less the frozen one: five age columns give four
// legends, three result columns give two. A hex escape swallows each hex digit that follows it, so
// keep a blank or another non-hex character after the arrows and bars.
constexpr std::array<std::string_view, 4> kAgeLegends{
    "\x18\x19 PgUp PgDn = MOVE \xDD \x1A = AVE TEAM AGES \xDD <F7> = PRINT \xDD <Esc> = EXIT",
    "\x18\x19 PgUp PgDn = MOVE \xDD \x1A = YOUNGEST \xDD \x1B = TEAM TYPES \xDD <F7> = PRINT "
    "\xDD <Esc> =EXIT",
    "\x18\x19 PgUp PgDn = MOVE \xDD \x1A = OLDEST \xDD \x1B = AVE AGES \xDD <F7> = PRINT \xDD "
    "<Esc> = EXIT",
    "\x18\x19 PgUp PgDn = MOVE \xDD \x1B = YOUNGEST \xDD <F7> = PRINT \xDD <Esc> = EXIT"};
constexpr std::string_view kRunRangeLegend =
    "\x18\x19 PgUp PgDn = MOVE  \xDD <F7> = PRINT  \xDD <Enter> = VIEW MATCH  \xDD <Esc> = EXIT";

}  // namespace

// The colour is taken here, before open() draws anything, so that close() can put it back.
MatchListScreen::MatchListScreen(MatchList kind, AnalysisParams& params)
    : kind_(kind), params_(params), colourBefore_(term::console().colour()) {}

int MatchListScreen::lastPosition() const {
  switch (kind_) {
    case MatchList::Ages:
      return static_cast<int>(kAgeLegends.size());
    case MatchList::RunRanges:
      return 1;
    default:
      return static_cast<int>(kResultLegends.size());
  }
}

// Returns false, with shown_ still empty, when TEAMRES is not open. The filter comes first because
// the count it returns decides the box's height and its title.
bool MatchListScreen::open() {
  WorkArea* teamRes = teamResTable();
  if (teamRes == nullptr) return false;
  auto& con = term::console();
  // The chosen season's matches (all of them in a cumulative or
  // all-seasons view); TEAMRES is selected.
  count_ = analysis::setAveFilter("RESULTS");
  kit::centreTop(stats::seasonSelected(false) + std::string(headingOf(kind_)), kit::kTextColour);

  const BoxRows rows = statsBoxRows(count_, con.lastRow());
  const bool runRanges = kind_ == MatchList::RunRanges;
  StatsBrowse shown;
  shown.top = rows.top;
  shown.bottom = rows.bottom;
  // On an 80-column screen the run ranges need 37 + 3 + 38 = 78 cells, exactly the inside of a
  // full-width box. The other views need at most 38 + 3 + 33 = 74 of the 75 cells inside their
  // narrower box.
  shown.left = runRanges ? 0 : 1;
  shown.right = runRanges ? con.lastCol() : con.lastCol() - 2;
  {
    term::Console::Batch batch;
    con.box(shown.top, shown.left, shown.bottom, shown.right, term::kBoxFrame,
            term::ColourString(kBoxColour), true);
    // The full-width box leaves no columns beside it for a shadow.
    if (!runRanges) con.shadow(shown.top, shown.left, shown.bottom, shown.right);
    sayInBorder(shown.top, shown.left, shown.right,
                std::to_string(count_) + " MATCHES ARE INCLUDED", kBoxColour);
  }
  // The browse takes the box's whole inside: the match column and the
  // widest column beside it need every cell of it.
  shown.view = statsBrowse(*teamRes, shown.top + 1, shown.left + 1, shown.bottom - 1,
                           shown.right - 1, columnsOf(kind_));
  // The match column stays in place while the columns to its right are panned.
  shown.view->setFrozen(1);
  shown_ = std::move(shown);
  position_ = 1;
  return true;
}

// Redraws the whole list on each pass, since a viewed match or a print may have changed both the
// screen and the table. What it draws is the picture matchListBrowse() saves.
void MatchListScreen::show() {
  if (!shown_) return;
  ui::Browse& browse = *shown_->view.browse;
  browse.refreshAll();
  browse.invalidate();
  browse.stabilize();
  switch (kind_) {
    case MatchList::Ages:
      // The index stays in range because handle() keeps position_ between 1 and lastPosition().
      kit::centreBot(kAgeLegends[static_cast<std::size_t>(position_ - 1)], kit::kTextColour);
      sayInBorder(shown_->bottom, shown_->left, shown_->right,
                  "Press <Enter> to View Match Score sheet", kBoxColour);
      break;
    case MatchList::RunRanges:
      kit::centreBot(kRunRangeLegend, kit::kTextColour);
      break;
    default:
      kit::centreBot(kResultLegends[static_cast<std::size_t>(position_ - 1)], kit::kTextColour);
      break;
  }
  // Tested after stabilize(), which is where a move past either end of the list comes to light.
  if (browse.hitTop() || browse.hitBottom()) endOfListTone();
}

// Draws only what belongs to the current match: its scores in the bottom border, or the box of
// missing birth dates, and the row's mark. It relies on show() having left TEAMRES on the current
// row, and the caller wipes it all by restoring the saved screen.
void MatchListScreen::showCurrent() {
  if (!shown_) return;
  const WorkArea* teamRes = teamResTable();
  if (teamRes != nullptr && !teamRes->eof()) {
    if (kind_ == MatchList::Results) {
      sayInBorder(shown_->bottom, shown_->left, shown_->right, store::showScores(*teamRes),
                  kBoxColour);
    } else if (kind_ == MatchList::Ages) {
      showDobMissing();
    }
  }
  const int row = shown_->currentRow();
  markCurrentRow(row, row, shown_->view.left, shown_->view.right, row,
                 shown_->view->colours().standard());
}

// The current match's card after its overview; the work tables of the
// match are closed and erased once it has been seen.
void MatchListScreen::openMatch() {
  WorkArea* teamRes = teamResTable();
  // With no matches in the list Enter does nothing.
  if (teamRes == nullptr || teamRes->eof()) return;
  viewStoredMatch(*teamRes);
}

void MatchListScreen::printList() {
  WorkArea* teamRes = teamResTable();
  if (teamRes == nullptr) return;
  // Printing may move through TEAMRES; the guard returns to the current match when the method
  // ends, so the browse carries on from the same row.
  const kit::RecordKept kept(*teamRes);
  callForRequest("PRINT", params_,
                 {Value::text(std::string(printJobOf(kind_))), Value(), Value::logical(false)});
  workspace().select(teamRes);
}

// Returns false only when the list is to be left: on Esc, or when nothing was opened. Keys without
// a meaning here return true and merely cause a redraw.
bool MatchListScreen::handle(int pressed) {
  if (!shown_) return false;
  ui::Browse& browse = *shown_->view.browse;
  switch (pressed) {
    case key::Esc:
      return false;
    case key::Up:
    case key::Down:
    case key::PgUp:
    case key::PgDn:
    case key::Home:
    case key::End:
      // Only notes the movement; the next show() stabilises the browse and draws the result.
      browse.applyKey(pressed);
      return true;
    case key::Left:
    case key::Right:
      if (kind_ == MatchList::RunRanges) {
        term::console().tone(125, 0);
      } else if (pressed == key::Right && position_ < lastPosition()) {
        browse.panRight();
        ++position_;
      } else if (pressed == key::Left && position_ > 1) {
        browse.panLeft();
        --position_;
      }
      return true;
    case key::Enter:
      openMatch();
      return true;
    case key::F7:
      printList();
      return true;
    default:
      return true;
  }
}

// Also runs after a failed open(), hence the check for the table.
void MatchListScreen::close() {
  term::console().setColour(colourBefore_);
  if (WorkArea* teamRes = teamResTable()) teamRes->setFilter("");
}

void matchListBrowse(MatchList kind, AnalysisParams& params) {
  const char* const operation = kind == MatchList::RunRanges ? "RUNRANGEBROWSE" : "RESULTSBROWSE";
  TLR_OP(operation);
  auto& con = term::console();
  MatchListScreen screen(kind, params);
  if (screen.open()) {
    const kit::HelpTopicBound help(helpTopicOf(kind));
    int pressed = 0;
    do {
      screen.show();
      // Taken between show() and showCurrent(), so that restoring it removes the mark and the
      // missing names before the key is acted on.
      const kit::ScreenImage plain = kit::screenSave();
      screen.showCurrent();
      pressed = con.readKeyHonouringHotKeys({operation, __LINE__, ""});
      kit::screenRest(plain);
    } while (screen.handle(pressed));
  }
  screen.close();
}

// Slot 10 of the selection chooses the view: the text "AGES", blanks around it ignored, gives the
// ages, and anything else, including a value that is not text, gives the results.
void resultsBrowse(AnalysisParams& params) {
  const Value& slot = params.selection.slot(10);
  const bool ages = slot.isText() && kit::trimmed(slot.asText()) == "AGES";
  matchListBrowse(ages ? MatchList::Ages : MatchList::Results, params);
}

void runRangeBrowse(AnalysisParams& params) {
  matchListBrowse(MatchList::RunRanges, params);
}

// Draws over the right side of the list without saving what lies beneath, so the caller has to
// restore the screen. Nothing appears for a match whose birth dates are complete.
void showDobMissing() {
  TLR_OP("SHOWDOBMISSING");
  const WorkArea* teamRes = teamResTable();
  if (teamRes == nullptr || teamRes->eof() || !agesMissing(*teamRes)) return;
  auto& con = term::console();
  std::vector<std::string> names = stats::memoLines(teamRes->get("AGEMISSNAM").asText());
  // The box starts on row 3 and stays on the screen however many names
  // there are.
  constexpr int kTop = 3;
  // With a last row of 24 there is room for 19 names, and the box then ends on row 23. The lower
  // limit of 0 keeps a tiny screen from turning into a huge size in the cast below.
  const int room = std::max(con.lastRow() - 1 - kTop - 1, 0);
  if (static_cast<int>(names.size()) > room) names.resize(static_cast<std::size_t>(room));
  // At least as wide as its title between the corners.
  std::size_t longest = 13;
  for (std::string& name : names) {
    name = kit::trimmed(name);
    longest = std::max(longest, name.size());
  }
  const int right = con.lastCol() - 2;
  const int left = std::max(right - static_cast<int>(longest + 3), 0);
  const int bottom = kTop + static_cast<int>(names.size()) + 1;
  const term::ColourString red(kit::kErrorColour);
  term::Console::Batch batch;
  con.box(kTop, left, bottom, right, term::kBoxFrame, red, true);
  sayInBorder(kTop, left, right, "MISSING DOB", kit::kErrorColour);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The cut matters only when the left edge was held at column 0; otherwise the box was made
    // wide enough for the longest name.
    con.say(kTop + 1 + static_cast<int>(i), left + 2,
            names[i].substr(0, static_cast<std::size_t>(std::max(right - left - 2, 0))), red);
  }
}

}  // namespace tlr::screens
