/*
 * Runs the full-screen lists of MVP points, keeping, dismissals, appearances, captaincy, tosses
 * and one match's points. fieldBrowse opens a screen, alternates show and handle until handle
 * returns false, then closes it, also after a failed opening. Opening picks a table, sets its
 * filter or order, numbers the ranked lists, writes the heading and saves the screen before the
 * box is built. Keys that change the report, order, thresholds or innings rank again and rebuild
 * over that saved screen. table_, count_, choice_ and report_ carry the state, so they must be
 * current before build runs.
 */
#include "screens/field_browse.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "analysis/ave_filter.h"
#include "analysis/renumber_order.h"
#include "analysis/request_tables.h"
#include "analysis/threshold_texts.h"
#include "data/request_params.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "registers/register_form_support.h"
#include "screens/stats_look.h"
#include "screens/view_stored_match.h"
#include "stats/record_texts.h"

namespace tlr::screens {
namespace {

namespace key = term::key;
using dbf::WorkArea;
using xbase::Value;
using Kind = FieldBrowseScreen::Kind;

// ---- The jobs ----

struct Job {
  // The name does more than select the job: it is also handed to the AVE filter, the box lookup
  // and the print request, so changing it affects all of them.
  std::string_view name;
  Kind kind;
  std::string_view helpTopic;  // F1; none for the match card's lists
};

// The two single-match jobs share a kind; their names still lead to different columns through
// ownBox.
constexpr std::array kJobs{
    Job{"MVP", Kind::Mvp, "MVP DISPLAY"},
    Job{"WKEEPER", Kind::Keeper, "WICKET KEEPING"},
    Job{"CATCH", Kind::Catch, "INDIVIDUAL DISMISSALS"},
    Job{"APPEAR", Kind::Appear, "APPEARANCES"},
    Job{"CAPTAIN", Kind::Captain, "CAPTAIN & TOSS"},
    Job{"TOSS", Kind::Toss, "TOSS DETAIL"},
    Job{"MVP-SINGLE", Kind::SingleMatch, {}},
    Job{"MVP-PC-SINGLE", Kind::SingleMatch, {}},
};

// Null for an unknown name, which open() takes as a reason to refuse.
const Job* findJob(std::string_view name) {
  for (const Job& job : kJobs) {
    if (job.name == name) return &job;
  }
  return nullptr;
}

// These kinds get their box from makeBrowse, can switch thresholds with F6 and may show a season
// prefix; the others take their box from kOwnBoxes.
bool overAve(Kind kind) {
  return kind == Kind::Mvp || kind == Kind::Keeper || kind == Kind::Catch || kind == Kind::Appear;
}

// AVE's orders of the lists.
constexpr int kKeeperAverageOrder = 9;
// These numbers go straight to setOrder, so they must follow the sequence of AVE's indexes.
constexpr int kKeeperByesOrder = 10;
constexpr int kCatchOrder = 6;
constexpr int kAppearOrder = 7;
constexpr int kFirstPlayCricketOrder = 28;  // the MVP orders from here print by method 2
// The team sheet's order of the hybrid points (the other method's is 5).
constexpr int kHybridSheetOrder = 4;

// More MVP rows than fit one printed page: the print asks how many.
constexpr int kMvpPageRows = 50;

// ---- Legends (code page 437: "↑↓" 18 19, "→" 1A, "←" 1B, "▐" DE) ----

constexpr std::string_view kMvpStartLegend =
    "\x18\x19 PgUp PgDn=MOVE \xDE <F3>= MENU \xDE <F6>= TOGGLE CRIT \xDE <F7>= PRINT \xDE "
    "<Esc>= EXIT";
// A hex escape takes in every hex digit that follows it, so each one here needs a blank or another
// escape after it.
constexpr std::string_view kMvpLegend =
    "\x18\x19 PgUp PgDn= MOVE \xDE <F3>= MENU \xDE <F6>= TOGGLE CRIT \xDE <F7>= PRINT \xDE "
    "<Esc>= EXIT";
constexpr std::string_view kKeeperLegend =
    "\x18\x19 PgUp PgDn=MOVE \xDE <F5>=SWITCH ORD \xDE <F6>=TOGGLE CRIT \xDE <F7>=PRINT \xDE "
    "<Esc>=EXIT";
constexpr std::string_view kFieldingLegend =
    "\x18\x19 PgUp PgDn = MOVE \xDE  <F6> = TOGGLE CRITERIA \xDE  <F7> = PRINT \xDE  <Esc> = EXIT";
constexpr std::string_view kTossLegend =
    "\x18\x19 PgUp PgDn = MOVE  \xDE  <F7> = PRINT  \xDE  <Enter> = VIEW MATCH  \xDE  <Esc> = EXIT";
constexpr std::string_view kCaptainLeftLegend =
    "\x18\x19 PgUp PgDn = MOVE  \xDE  \x1A = TOSS  RESULTS  \xDE  <F7> = PRINT  \xDE  <Esc> = EXIT";
constexpr std::string_view kCaptainRightLegend =
    "\x18\x19 PgUp PgDn = MOVE  \xDE  \x1B = MATCH RESULTS  \xDE  <F7> = PRINT  \xDE  <Esc> = EXIT";
constexpr std::string_view kInningsLegend =
    "\x18\x19 PgUp PgDn = MOVE \xDE <F5> = SWITCH INNINGS \xDE <F7> = PRINT \xDE <Esc> = EXIT";
constexpr std::string_view kMatchLegend =
    "\x18\x19 PgUp PgDn = MOVE  \xDE  <F7> = PRINT  \xDE  <Esc> = EXIT";

// ---- Columns of the lists not over AVE ----

double figure(const WorkArea& row, std::string_view field) {
  return row.get(field).asNumber();
}

// A share in per cent; nothing of nothing is 0.
double percentOf(double part, double whole) {
  return whole == 0 ? 0 : part / whole * 100;
}

Value text(std::string shown) {
  return Value::text(std::move(shown));
}

// Cut or padded to `width`.
std::string fitted(std::string shown, std::size_t width) {
  shown.resize(width, ' ');
  return shown;
}

std::string registerName(const WorkArea& r) {
  return registers::playerFullName(r.get("FIRSTNAME").asText(), r.get("INITIALS").asText(),
                                   r.get("SURNAME").asText());
}

// The opponents of a TOSS row through its relation to OPPONENT, with where
// the match was played: "Oldtown CC   ...   (H)".
Value opponentShown(const WorkArea& toss) {
  const dbf::WorkArea* opponent = workspace().find("OPPONENT");
  // A missing table or a relation at end of file gives an empty name, which is then padded like
  // the others.
  const std::string name =
      opponent != nullptr && !opponent->eof() ? opponent->get("TEAMNAME").asText() : std::string();
  // The name is brought to 30 characters so that the bracket starts at the same place in each row;
  // with "(H)" that makes the column's 33.
  return text(fitted(name, 30) + "(" + toss.get("HORA").asText() + ")");
}

// A column names a field or, when that is empty, supplies a function that computes its value from
// the row.
constexpr std::array kCaptainColumns{
    StatsColumn{"PLAYER'S NAME",
                22,
                {},
                {},
                [](const WorkArea& r) { return text(fitted(registerName(r), 22)); }},
    StatsColumn{"TOTAL", 5, "9999", "CAPTAINED"},
    // Counts, like the toss counts after them.
    StatsColumn{" WON", 4, "@Z 9999", "WON"},
    StatsColumn{"LOST", 4, "@Z 9999", "LOST"},
    StatsColumn{"DRAWN", 5, "@Z 9999", "DRAWN"},
    StatsColumn{"TIED", 4, "@Z 9999", "TIED"},
    StatsColumn{"A'DON", 5, "@Z 9999", "ABANDONED"},
    StatsColumn{"TOSS; WON", 4, "@Z 9999", "TOSSWON"},
    StatsColumn{"TOSS;LOST", 4, "@Z 9999", "TOSSLOST"},
    StatsColumn{" UN-;CONT", 4, "@Z 9999", "TOSSUN"},
    StatsColumn{"TOSS; N/R", 4, "@Z 9999", "TOSSNR"},
    // What the captain chose after winning the toss: shares of the tosses
    // won, blank for a captain who never won one.
    StatsColumn{" TOSS;  BAT",
                5,
                "@Z 9999%",
                {},
                [](const WorkArea& r) {
                  // A captain who won 8 tosses and batted after 6 of them shows 75%.
                  return Value::number(percentOf(figure(r, "TOSSWONBAT"), figure(r, "TOSSWON")));
                }},
    StatsColumn{"WON &;FIELD",
                5,
                "@Z 9999%",
                {},
                [](const WorkArea& r) {
                  // Choosing to field is not read from a field but taken as the rest of the tosses
                  // won: 8 less 6 leaves 2, shown as 25%. With no toss won both shares are 0 and
                  // blank.
                  const double won = figure(r, "TOSSWON");
                  return Value::number(percentOf(won - figure(r, "TOSSWONBAT"), won));
                }},
};

constexpr std::array kTossColumns{
    StatsColumn{"MATCH DATE", 10, {}, "MATCHDATE"},
    StatsColumn{"OPPONENTS", 33, {}, {}, opponentShown},
    StatsColumn{"TOSS", 4, {}, "TOSS"},
    StatsColumn{"BAT", 3, {}, "BATTED"},
    StatsColumn{"RESULT", 9, {}, "RESULT"},
};

// POSITION must have been numbered by the ranking before the list is shown. Both match sheets
// share this column and the next.
constexpr StatsColumn kRank{"RANK", 4, "@Z 999", "POSITION"};
constexpr StatsColumn kSheetName{"PLAYER'S NAME", 22, {}, {}, [](const WorkArea& r) {
                                   return text(fitted(r.get("NAME").asText(), 22));
                                 }};

constexpr std::array kHybridColumns{
    kRank,
    kSheetName,
    StatsColumn{"  BAT ", 6, "@Z 999.99", "MVBAT"},
    StatsColumn{"  BOWL", 6, "@Z 999.99", "MVBOWL"},
    StatsColumn{" FIELD", 6, "@Z 999.99", "MVFIELD"},
    StatsColumn{" TOTAL",
                6,
                "999.99",
                {},
                [](const WorkArea& r) {
                  // The total is added up from the row's three parts. Its picture has no "@Z", so
                  // a total of 0 is printed while zero parts are blank.
                  return Value::number(figure(r, "MVBAT") + figure(r, "MVBOWL") +
                                       figure(r, "MVFIELD"));
                }},
};

constexpr std::array kStandardColumns{
    kRank,
    kSheetName,
    StatsColumn{"TOTAL",
                5,
                "999",
                {},
                [](const WorkArea& r) {
                  // All five parts count here, including the captaincy and win points, so a part
                  // added to this method must be added to the sum as well.
                  return Value::number(figure(r, "MVPCBAT") + figure(r, "MVPCBOWL") +
                                       figure(r, "MVPCFIELD") + figure(r, "MVPCCAPT") +
                                       figure(r, "MVPCWIN"));
                }},
    StatsColumn{"BAT", 3, "@Z 999", "MVPCBAT"},
    StatsColumn{"BOWL", 4, "@Z 999", "MVPCBOWL"},
    StatsColumn{"FIELD", 5, "@Z 999", "MVPCFIELD"},
    StatsColumn{"CAPT", 4, "@Z 99", "MVPCCAPT"},
    StatsColumn{"WIN", 3, "@Z 99", "MVPCWIN"},
};

// The box of a list not over AVE: its columns on the screen (from the
// first column, and back from the last) and its columns of data.
struct OwnBox {
  std::string_view job;
  int left;
  int rightFromLast;
  std::span<const StatsColumn> columns;
};

// The right edge follows the screen's width: with 79 as the last column the CAPTAIN box runs from
// 4 to 74.
constexpr std::array kOwnBoxes{
    OwnBox{"CAPTAIN", 4, 5, kCaptainColumns},
    OwnBox{"TOSS", 2, 3, kTossColumns},
    OwnBox{"MVP-SINGLE", 6, 5, kHybridColumns},
    OwnBox{"MVP-PC-SINGLE", 2, 3, kStandardColumns},
};

// Null for the lists over AVE, which have no entry here.
const OwnBox* ownBox(std::string_view job) {
  for (const OwnBox& box : kOwnBoxes) {
    if (box.job == job) return &box;
  }
  return nullptr;
}

}  // namespace

FieldBrowseScreen::FieldBrowseScreen(std::string_view job, AnalysisParams& params)
    : job_(job), kind_(Kind::Mvp), params_(params), colourBefore_(term::console().colour()) {
  // An unknown job keeps the provisional Mvp kind. That does not matter to open(), which looks the
  // name up again before it uses the kind.
  if (const Job* known = findJob(job_)) kind_ = known->kind;
}

std::string_view FieldBrowseScreen::helpTopic() const {
  const Job* known = findJob(job_);
  return known != nullptr ? known->helpTopic : std::string_view();
}

// False means the key loop must not start. An opener returns true with a count of 0 when the list
// is merely empty, so that the message is given in one place here.
bool FieldBrowseScreen::open() {
  if (findJob(job_) == nullptr) return false;
  bool ready = false;
  switch (kind_) {
    case Kind::Mvp:
      ready = openMvp();
      break;
    case Kind::Keeper:
    case Kind::Catch:
    case Kind::Appear:
      ready = openRanking();
      break;
    case Kind::Captain:
    case Kind::Toss:
      ready = openCaptaincy();
      break;
    case Kind::SingleMatch:
      ready = openSingleMatch();
      break;
  }
  if (!ready) return false;
  if (count_ <= 0) return nothingToDisplay();
  writeHeading();
  // Saved after the heading and legend are written but before the box, so restoring it removes the
  // box and keeps what surrounds it.
  saved_ = kit::screenSave();
  return build();
}

// The keepers, the dismissals in the field and the appearances: the list's
// filter without the thresholds, its order and its positions.
bool FieldBrowseScreen::openRanking() {
  table_ = workspace().find("AVE");
  if (table_ == nullptr) return false;
  // Noted before the filter is set, so that close() resets the table even if a later step fails.
  filtered_.push_back(table_);
  workspace().select(table_);
  seasonPart_ = stats::seasonSelected(false);
  count_ = analysis::setAveFilter(job_);
  int order = kAppearOrder;
  if (kind_ == Kind::Keeper) {
    kit::centreBot(kKeeperLegend, kit::kTextColour);
    order = kKeeperAverageOrder;
    // Joined to WKEEPER by rankList to name the ranking, so it has to match the order chosen with
    // it.
    report_ = "AVERAGE";
  } else {
    kit::centreBot(kFieldingLegend, kit::kTextColour);
    if (kind_ == Kind::Catch) order = kCatchOrder;
  }
  table_->setOrder(order);
  if (count_ <= 0) return true;  // nothing to display
  const int ranked = rankList();
  if (ranked <= 0) return false;  // the ranking said why
  // The rows actually numbered replace the filter's count, and the box's title and height follow
  // them.
  count_ = ranked;
  return true;
}

// The MVP rankings: a report from the menu, its order, the filter of that
// order without the thresholds, the positions.
bool FieldBrowseScreen::openMvp() {
  table_ = workspace().find("AVE");
  if (table_ == nullptr) return false;
  filtered_.push_back(table_);
  workspace().select(table_);
  seasonPart_ = stats::seasonSelected(false);
  choice_ = startReportChoice("MVP");
  kit::centreBot(kMvpStartLegend, kit::kTextColour);
  // Leaving the menu without a report ends the screen before AVE's order or filter is touched.
  if (!chooseReport(choice_, params_)) return false;
  // The order goes first, because the filter call names no report and depends on the order in
  // force.
  table_->setOrder(choice_.order);
  count_ = analysis::setAveFilter("MVP");
  if (count_ <= 0) return true;
  const int ranked = rankList();
  if (ranked <= 0) return false;
  count_ = ranked;
  return true;
}

bool FieldBrowseScreen::openCaptaincy() {
  table_ = workspace().find(kind_ == Kind::Captain ? "CAPT" : "TOSS");
  if (table_ == nullptr) return false;
  workspace().select(table_);
  if (kind_ == Kind::Captain) table_->setOrder(analysis::kCaptNameOrder);
  kit::resetScreen(titleText());
  if (kind_ == Kind::Toss) kit::centreBot(kTossLegend, kit::kTextColour);
  // Counting may move through the table, so goTop follows to start the browse on the first row.
  count_ = static_cast<int>(table_->countVisible());
  table_->goTop();
  return true;
}

bool FieldBrowseScreen::openSingleMatch() {
  dbf::Workspace& tables = workspace();
  if (tables.find(entry::kClub1) == nullptr) return false;
  kit::resetScreen(titleText());
  // Slot 11 is the print's first-page-only flag; it is cleared because a single match has no such
  // choice.
  params_.selection.slot(11) = Value::logical(false);
  // The second sheet is present just for a match with two innings; its presence enables the
  // question below and F5.
  secondInnings_ = tables.find(entry::kClub2) != nullptr;
  heading_ = hybrid() ? "MOST VALUED PLAYER POINTS FOR THIS "
                      : "PLAY-CRICKET METHOD FOR MOST VALUED PLAYER POINTS FOR THIS ";
  if (secondInnings_) {
    kit::centreBot(kInningsLegend, kit::kTextColour);
    heading_ += "INNINGS";
    // The answer is numbered from 1, so Esc, which gives 0, falls to the first innings.
    onSecond_ = kit::alertBox("MVP required for which innings?", {"First", "Second"},
                              kit::kDialogColour) == 2;
  } else {
    kit::centreBot(kMatchLegend, kit::kTextColour);
    heading_ += "MATCH";
  }
  return rankSheet(onSecond_ ? entry::kClub2 : entry::kClub1);
}

// The club's players of one sheet, ranked by the list's method.
bool FieldBrowseScreen::rankSheet(std::string_view alias) {
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return false;
  table_ = sheet;
  // F5 comes through here again for the same sheet, so it is looked up first and listed once.
  if (std::find(filtered_.begin(), filtered_.end(), sheet) == filtered_.end()) {
    filtered_.push_back(sheet);
  }
  workspace().select(sheet);
  // Rows without a positive player code stay out of both the count and the ranking.
  sheet->setFilter("code > 0");
  sheet->goTop();
  count_ = static_cast<int>(sheet->countVisible());
  if (count_ <= 0) return true;
  // Method 1 is the hybrid points and 2 the other one, the same numbers print() puts in slot 10.
  const int ranked = analysis::renumberOrder("MVP", hybrid() ? 1 : 2);
  if (ranked <= 0) return false;
  count_ = ranked;
  sheet->goTop();
  return true;
}

// The result is false each time, so that open() and the key handlers can return it directly and
// end the screen.
bool FieldBrowseScreen::nothingToDisplay() const {
  std::string message = "ERROR:  Nothing to display!";
  const dbf::WorkArea* control = workspace().find("CONTROL");
  if (kind_ == Kind::Keeper && control != nullptr && figure(*control, "KEEPERCRIT") > 0) {
    message += ";Try reducing the Wicket Keeper qualification criteria.";
  }
  kit::errorBeep();
  kit::alertBox(message, {}, kit::kErrorColour);
  return false;
}

// The positions of the list on show under its current filter and order;
// the number of rows numbered (0 or less: the ranking has said why).
int FieldBrowseScreen::rankList() {
  // The ranking is told a list's name but not its table, so the right one has to be selected
  // beforehand.
  workspace().select(table_);
  switch (kind_) {
    case Kind::Keeper:
      return analysis::renumberOrder("WKEEPER" + report_);
    case Kind::Catch:
      return analysis::renumberOrder("CATCH");
    case Kind::Appear:
      return analysis::renumberOrder("APPEAR");
    default:
      return analysis::renumberOrder("MVP");  // the list named by AVE's order
  }
}

// No flag is kept: thresholds are on when the filter text compares with a CONTROL field. The
// search is case-sensitive, so the filter must write the alias in lower case.
bool FieldBrowseScreen::qualificationApplied() const {
  return table_ != nullptr && table_->filterText().find("control->", 1) != std::string::npos;
}

// Reads the filter and the report in force, so it belongs after both have been set; calling it
// earlier would name the previous qualification.
void FieldBrowseScreen::writeHeading() {
  const std::string qualification = ":  Qualification is: ";
  switch (kind_) {
    case Kind::Mvp: {
      const bool allRounder = choice_.order == 31 || choice_.order == 32;
      heading_ = seasonPart_ + (allRounder ? "MVP ALL-ROUNDER" : "MOST VALUED PLAYER") +
                 qualification + analysis::qualFilter("MVP", qualificationApplied());
      break;
    }
    case Kind::Keeper:
      heading_ = "WICKET KEEPER ANALYSIS" + qualification +
                 analysis::qualFilter("WKEEPER", qualificationApplied());
      break;
    case Kind::Catch:
    case Kind::Appear:
      // The qualification is named once it has been turned over.
      heading_ = seasonPart_ + (kind_ == Kind::Catch ? "INDIVIDUAL DISMISSALS" : "APPEARANCES");
      if (qualificationNamed_) {
        heading_ += qualification + analysis::qualFilter(job_, qualificationApplied());
      }
      break;
    case Kind::Captain:
      heading_ = "CAPTAINCY AND TOSS SUMMARY";
      break;
    case Kind::Toss:
      heading_ = "CAPTAINCY AND TOSS (by Match)";
      break;
    case Kind::SingleMatch:
      break;  // set at the start
  }
  kit::centreTop(heading_, kit::kTextColour);
}

// Replaces the browse with one made for the present count_, table_ and report. It returns false
// when no box could be made, and callers then leave the screen.
bool FieldBrowseScreen::build() {
  auto& con = term::console();
  const int lastCol = con.lastCol();
  if (overAve(kind_)) {
    const std::string report = kind_ == Kind::Mvp ? choice_.report : report_;
    shown_ = makeBrowse(job_, report, 3, lastCol - 3, count_);
  } else {
    const OwnBox* box = ownBox(job_);
    if (box == nullptr || table_ == nullptr) return false;
    std::string title;
    if (kind_ == Kind::Toss) {
      title = count_ == 1 ? "ONLY ONE MATCH IS INCLUDED"
                          : std::to_string(count_) + " MATCHES ARE INCLUDED";
    } else {
      title = count_ == 1 ? " ONLY ONE PLAYER IS INCLUDED"
                          : std::to_string(count_) + " PLAYERS ARE INCLUDED";
    }
    const BoxRows rows = statsBoxRows(count_, con.lastRow(), {.oneHigher = kind_ == Kind::Captain});
    shown_ = boxedStatsBrowse(*table_, rows, box->left, lastCol - box->rightFromLast, title,
                              box->columns);
  }
  if (!shown_) return false;
  // The names stay in place while the other columns pan.
  shown_->view->setFrozen(kind_ == Kind::Captain ? 1 : 2);
  // A new browse starts at its left end, so the flag must agree or the Right key would do nothing.
  scrolledRight_ = false;
  return true;
}

std::string FieldBrowseScreen::seasonPrefix() const {
  if (!overAve(kind_) || table_ == nullptr) return {};
  const dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs == nullptr || teamRecs->eof()) return {};
  if (kit::trimmed(teamRecs->get("SEASON").asText()) == "CUMULATIVE") return {};
  // The season is read from the POSTCODE field of the row the table stands on. Cumulative figures
  // and a missing or empty TEAMRECS get no prefix.
  return "Season: " + kit::trimmed(table_->get("POSTCODE").asText()) + " \xDE ";
}

std::string FieldBrowseScreen::bottomText() const {
  std::string shown;
  switch (kind_) {
    case Kind::Toss:
      shown = "Captain: " + (table_ != nullptr ? registerName(*table_) : std::string());
      break;
    case Kind::Captain:
      shown = "Ordered by: Captain's Name";
      break;
    case Kind::Keeper:
      // Read from the table's order, so the text follows F5 without a separate flag.
      shown = std::string("Ordered by: Byes per ") +
              (table_->order() == kKeeperAverageOrder ? "Dismissal" : "100 Balls");
      break;
    case Kind::Catch:
      shown = "Ordered by: Total Individual Dismissals";
      break;
    case Kind::Appear:
      shown = "Ordered by: Appearances Made";
      break;
    case Kind::SingleMatch:
      if (!hybrid()) {
        shown = "Ordered by: TOTAL MVP Points (Play-Cricket Std Method)";
      } else if (secondInnings_) {
        shown = std::string(onSecond_ ? "Second" : "First") + " Innings";
      } else {
        shown = "Ordered by: TOTAL MVP Points (CricHQ Hybrid Method)";
      }
      break;
    case Kind::Mvp:
      shown = "Ordered by: " + choice_.report;
      break;
  }
  return seasonPrefix() + shown;
}

// Draws the whole screen again before each key. The captains' legend is chosen here because it
// changes with the panning.
void FieldBrowseScreen::show() {
  if (!shown_) return;
  if (kind_ == Kind::Captain) {
    kit::centreBot(scrolledRight_ ? kCaptainRightLegend : kCaptainLeftLegend, kit::kTextColour);
  } else if (kind_ == Kind::Mvp) {
    kit::centreBot(kMvpLegend, kit::kTextColour);
  }
  kit::centreTop(heading_, kit::kTextColour);
  ui::Browse& browse = *shown_->view.browse;
  redrawStatsBrowse(browse);
  sayInBorder(shown_->bottom, shown_->left, shown_->right, bottomText());
  // Asked for after the redraw, which settles where the current record stands; marking it earlier
  // would be painted over.
  const int row = shown_->currentRow();
  markCurrentRow(row, row, shown_->view.left, shown_->view.right, row, browse.colours().standard());
}

bool FieldBrowseScreen::handle(int pressed) {
  if (!shown_) return false;
  ui::Browse& browse = *shown_->view.browse;
  // Movement keys are used up here, before the switch, so the cases below see just the keys it
  // declined.
  if (moveStatsBrowse(browse, pressed)) return true;
  const bool panned = kind_ == Kind::Captain || kind_ == Kind::Toss;
  switch (pressed) {
    case key::Esc:
      return false;
    case key::Enter:
      if (kind_ == Kind::Toss) viewStoredMatch(*table_);
      return true;
    case key::Right:
      if (panned && !scrolledRight_) {
        // Moving to the last column makes the browse pan fully to the right; Left returns to the
        // first column that is not frozen.
        browse.setColumn(browse.columnCount());
        scrolledRight_ = true;
      }
      return true;
    case key::Left:
      if (panned && scrolledRight_) {
        browse.setColumn(kind_ == Kind::Captain ? 2 : 3);  // the first column that pans
        scrolledRight_ = false;
      }
      return true;
    case key::F3:
      // Other lists ignore the key and stay open; for the MVP list the outcome decides whether the
      // screen goes on. F6 below works the same way.
      return kind_ != Kind::Mvp || anotherMvpReport();
    case key::F5:
      if (kind_ == Kind::Keeper) return switchKeeperOrder();
      if (kind_ == Kind::SingleMatch && secondInnings_) return switchInnings();
      return true;
    case key::F6:
      return !overAve(kind_) || toggleQualification();
    case key::F7:
      print();
      return true;
    default:
      return true;  // the screen is drawn again
  }
}

// F3: another MVP report. Only the batting and bowling points reports keep
// the thresholds as they were; the others start without them.
bool FieldBrowseScreen::anotherMvpReport() {
  kit::screenRest(saved_);
  if (!chooseReport(choice_, params_)) return false;
  const bool keepsThresholds = choice_.order >= 22 && choice_.order <= 25;
  // Must be read before setAveFilter replaces the filter text it looks at. A report with order 24
  // keeps active thresholds, one with order 28 drops them.
  const bool apply = keepsThresholds && qualificationApplied();
  table_->setOrder(choice_.order);
  analysis::setAveFilter("MVP", false, apply);
  const int ranked = rankList();
  if (ranked <= 0) return false;
  count_ = ranked;
  writeHeading();
  return build();
}

// F5 on the keepers: byes per dismissal or per 100 balls.
bool FieldBrowseScreen::switchKeeperOrder() {
  const bool toByes = table_->order() == kKeeperAverageOrder;
  // Kept because renumbering moves through the table; it brings the user back to the same keeper
  // in the new order.
  const std::uint32_t record = table_->recordNumber();
  table_->setOrder(toByes ? kKeeperByesOrder : kKeeperAverageOrder);
  // Set before rankList, which builds the ranking's name from it.
  report_ = toByes ? "BYES" : "AVERAGE";
  const int ranked = rankList();
  if (ranked <= 0) return false;
  count_ = ranked;
  kit::screenRest(saved_);
  writeHeading();
  if (!build()) return false;
  // Done after build, so that the new browse is then moved to the record instead of starting at
  // the top.
  keepRecord(record);
  kit::reposition(shown_->view);
  return true;
}

// F5 on a match's MVP list: the other innings' sheet, ranked by the list's
// own method.
bool FieldBrowseScreen::switchInnings() {
  // The heading is not written again, as it reads the same for both innings and is part of the
  // saved screen.
  onSecond_ = !onSecond_;
  if (!rankSheet(onSecond_ ? entry::kClub2 : entry::kClub1)) return false;
  if (count_ <= 0) return nothingToDisplay();
  kit::screenRest(saved_);
  return build();
}

// F6: the thresholds on when they were off, off when they were on.
bool FieldBrowseScreen::toggleQualification() {
  // The present state is read off the old filter, so this has to precede the setAveFilter call
  // below.
  const bool apply = !qualificationApplied();
  const std::uint32_t record = table_->recordNumber();
  kit::screenRest(saved_);
  analysis::setAveFilter(job_, false, apply);
  const int ranked = rankList();
  if (ranked <= 0) return false;
  count_ = ranked;
  // From now on the dismissals and appearances headings name their qualification, whether it is on
  // or off.
  qualificationNamed_ = true;
  writeHeading();
  if (!build()) return false;
  if (kind_ == Kind::Mvp) {
    keepRecord(record);
    kit::reposition(shown_->view);
  }
  return true;
}

// Back on the row the user was on, when the list still shows it.
void FieldBrowseScreen::keepRecord(std::uint32_t record) {
  table_->goTo(record);
  // Switching the thresholds on can hide the player the user was on; the list then starts from its
  // first row.
  if (table_->eof() || !table_->passesFilter()) table_->goTop();
}

void FieldBrowseScreen::print() {
  std::string job = job_;
  bool landscape = false;
  switch (kind_) {
    case Kind::Appear:
      // Esc prints the listing too.
      if (kit::alertBox("What type of print do you require?",
                        {"Individual Performance", "Appearance Listing"},
                        kit::kDialogColour) == 1) {
        job = "INDIV";
      }
      break;
    case Kind::Mvp: {
      bool firstPageOnly = false;
      // 50 rows print without a question, 51 bring it up. Esc answers 0 and abandons the print.
      if (count_ > kMvpPageRows) {
        const int answer = kit::alertBox(
            "How many MVP records do you want to Print?",
            {"First 50 only (1-page)", "All (" + std::to_string(count_) + ")"}, kit::kDialogColour);
        if (answer == 0) return;
        firstPageOnly = answer == 1;
      }
      params_.selection.slot(11) = Value::logical(firstPageOnly);
      // Slot 10 tells the print which points method applies: order 27 gives 1, order 28 gives 2.
      params_.selection.slot(10) = Value::number(choice_.order < kFirstPlayCricketOrder ? 1 : 2);
      break;
    }
    case Kind::SingleMatch:
      params_.selection.slot(11) = Value::logical(false);
      // The match sheets have orders of their own, so the method is told by the sheet's order and
      // not by the limit used for AVE.
      params_.selection.slot(10) = Value::number(table_->order() == kHybridSheetOrder ? 1 : 2);
      break;
    case Kind::Captain:
      landscape = true;
      break;
    default:
      break;
  }
  callForRequest("PRINT", params_, {Value::text(job), Value(), Value::logical(landscape)});
}

// Also runs after an opening that failed half way, so table_ may be null and the list of tables
// empty.
void FieldBrowseScreen::close() {
  term::console().setColour(colourBefore_);
  // The captaincy and toss tables are not listed when opened; adding them here gives them the same
  // reset.
  if (table_ != nullptr &&
      std::find(filtered_.begin(), filtered_.end(), table_) == filtered_.end()) {
    filtered_.push_back(table_);
  }
  for (dbf::WorkArea* table : filtered_) {
    table->setFilter("");
    // A table without indexes has no first order to return to.
    if (table->orderCount() > 0) table->setOrder(1);
  }
  if (table_ != nullptr) workspace().select(table_);
}

void fieldBrowse(std::string_view job, AnalysisParams& params) {
  TLR_OP("FIELDBROWSE");
  auto& con = term::console();
  FieldBrowseScreen screen(job, params);
  if (screen.open()) {
    // Held outside the loop so the topic stays bound until the user leaves; the match lists have
    // none and leave it empty.
    std::optional<kit::HelpTopicBound> help;
    if (!screen.helpTopic().empty()) help.emplace(screen.helpTopic());
    // The screen is drawn once before the first key is read, and again after each key that does
    // not end it.
    do {
      screen.show();
    } while (screen.handle(con.readKeyHonouringHotKeys({"FIELDBROWSE", __LINE__, ""})));
  }
  screen.close();
}

void registerFieldBrowse() {
  kit::operations().add("FIELDBROWSE", [](const std::vector<Value>& args) {
    // A missing or non-text argument becomes an empty name, which matches no job, so the screen
    // closes without showing anything.
    const std::string job = !args.empty() && args[0].isText() ? args[0].asText() : std::string();
    AnalysisParams* params = requestParams();
    // Outside a request the screen still needs somewhere to write its print choices; this local
    // set lives until the call returns.
    AnalysisParams standIn;
    fieldBrowse(kit::trimmed(job), params != nullptr ? *params : standIn);
    return Value();
  });
}

}  // namespace tlr::screens
