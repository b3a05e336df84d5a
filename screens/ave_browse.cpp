/*
 * Runs the averages screen as a cycle of drawing and key handling over the shared AVE table, whose
 * filter and order are part of the screen's state. The chosen report sets both the order and the
 * browse layout, so a new report or a changed filter means renumbering the rows and building the
 * browse again with the new count. open() has to succeed before show() and handle() do anything,
 * while close() runs either way to reset the table.
 */
#include "screens/ave_browse.h"

#include "analysis/ave_filter.h"
#include "analysis/renumber_order.h"
#include "analysis/threshold_texts.h"
#include "data/request_params.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "stats/record_texts.h"
#include "stats/team_records.h"

namespace tlr::screens {
namespace {

namespace key = term::key;
using xbase::Value;

constexpr std::string_view kLegend =
    "\x18\x19 PgUp PgDn=MOVE \xDE <F3>=MENU \xDE <F6>=TOGGLE CRITERIA \xDE <F7>=PRINT \xDE "
    "<Esc>=EXIT";

dbf::WorkArea* aveTable() {
  return workspace().find("AVE");
}

}  // namespace

AveBrowseScreen::AveBrowseScreen(std::string_view job, AnalysisParams& params)
    : job_(job), params_(params), colourBefore_(term::console().colour()) {}

// The report's order and its positions under the filter on show.
int AveBrowseScreen::rank() {
  // The order has to be set before the renumbering, which gives out positions in that order.
  // Callers take a result of 0 as nothing to show and end the screen.
  dbf::WorkArea* ave = aveTable();
  if (ave == nullptr) return 0;
  workspace().select(ave);
  ave->setOrder(choice_.order);
  return analysis::renumberOrder(job_ + choice_.report);
}

bool AveBrowseScreen::build(int count) {
  const int lastCol = term::console().lastCol();
  // The batting dismissals take the whole width.
  const int right = job_ == "BAT" && choice_.report == "DISMISSALS" ? lastCol : lastCol - 3;
  shown_ = makeBrowse(job_, choice_.report, 1, right, count);
  return shown_.has_value();
}

bool AveBrowseScreen::qualificationApplied() const {
  const dbf::WorkArea* ave = aveTable();
  // The state is read back from the filter text, not kept in a member. The search starts at the
  // second character, so "control->" at the very beginning does not count, and an empty filter
  // gives false.
  return ave != nullptr && ave->filterText().find("control->", 1) != std::string::npos;
}

bool AveBrowseScreen::open() {
  dbf::WorkArea* ave = aveTable();
  if (ave == nullptr) return false;
  workspace().select(ave);
  kit::centreBot("Select display format style", kit::kTextColour);
  seasonPart_ = stats::seasonSelected(false);
  choice_ = startReportChoice(job_);
  if (!chooseReport(choice_, params_)) return false;

  // The filter comes before rank(), since the positions and the count depend on the rows it lets
  // through.
  analysis::setAveFilter(job_);
  const int count = rank();
  if (count <= 0) return false;
  kit::centreBot(kLegend, kit::kTextColour);
  // Taken before the browse is drawn, so that F3 and F6 can wipe the old browse by putting this
  // image back.
  saved_ = kit::screenSave();
  return build(count);
}

void AveBrowseScreen::show() {
  if (!shown_) return;
  const std::string heading =
      seasonPart_ + (job_ == "BAT" ? "BATTING " : "BOWLING ") + choice_.report +
      ":  Qualification is: " + analysis::qualFilter(job_, qualificationApplied());
  kit::centreTop(heading, kit::kTextColour);

  ui::Browse& browse = *shown_->view.browse;
  redrawStatsBrowse(browse);

  // seasonPart_ is a heading prefix ending in a blank, hence the blank added for the comparison.
  // The season shown is read from POSTCODE in AVE's current row.
  if (seasonPart_ == std::string(stats::kAllSeasons) + " ") {
    const dbf::WorkArea* ave = aveTable();
    const std::string season = ave != nullptr ? kit::trimmed(ave->get("POSTCODE").asText()) : "";
    sayInBorder(shown_->bottom, shown_->left, shown_->right, "Season: " + season);
  }
  const int row = shown_->currentRow();
  markCurrentRow(row, row, shown_->view.left, shown_->view.right, row, browse.colours().standard());
}

bool AveBrowseScreen::handle(int pressed) {
  if (!shown_) return false;
  if (moveStatsBrowse(*shown_->view.browse, pressed)) return true;
  switch (pressed) {
    case key::Esc:
      return false;
    // The filter is left alone here, so a qualification switched with F6 carries over to the next
    // report. Leaving the menu without a choice ends the whole screen.
    case key::F3: {
      kit::screenRest(saved_);
      if (!chooseReport(choice_, params_)) return false;
      const int count = rank();
      return count > 0 && build(count);
    }
    case key::F6: {
      // Passes the opposite of the state now in the filter. The order is unchanged, so renumbering
      // is enough; if no rows pass, the screen ends.
      analysis::setAveFilter(job_, false, !qualificationApplied());
      const int count = analysis::renumberOrder(job_ + choice_.report);
      if (count <= 0) return false;
      kit::screenRest(saved_);
      return build(count);
    }
    case key::F7:
      // Has to be set before the call, because PRINT is handed params_ and takes the report style
      // from it.
      params_.reportStyle = choice_.row;
      callForRequest("PRINT", params_, {Value::text(job_), Value(), Value::logical(false)});
      return true;
    default:
      return true;  // Left, Right and the rest: the screen is drawn again
  }
}

void AveBrowseScreen::close() {
  term::console().setColour(colourBefore_);
  // Also reached when open() failed, so the table may be absent.
  if (dbf::WorkArea* ave = aveTable()) {
    ave->setFilter("");
    ave->setOrder(1);
  }
}

void aveBrowse(std::string_view job, AnalysisParams& params) {
  TLR_OP("AVEBROWSE");
  auto& con = term::console();
  AveBrowseScreen screen(job, params);
  if (screen.open()) {
    const kit::HelpTopicBound help(job == "BAT" ? "BATTING REPORTS" : "BOWLING REPORTS");
    do {
      screen.show();
    } while (screen.handle(con.readKeyHonouringHotKeys({"AVEBROWSE", __LINE__, ""})));
  }
  screen.close();
}

void registerAveBrowse() {
  kit::operations().add("AVEBROWSE", [](const std::vector<Value>& args) {
    const std::string job = !args.empty() && args[0].isText() ? args[0].asText() : std::string();
    AnalysisParams* params = requestParams();
    // Used when there is no request; a report style set by F7 then lasts only until this call
    // returns.
    AnalysisParams standIn;
    aveBrowse(kit::trimmed(job), params != nullptr ? *params : standIn);
    return Value();
  });
}

}  // namespace tlr::screens
