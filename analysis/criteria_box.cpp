/*
 * Lays out the criteria box for a job and writes values into it, all through one module-wide box
 * that remembers the screen rows. showCriteria must run first: it resets the box, picks the job's
 * labels, draws them and records each label's row. The writing functions then look those rows up
 * and skip a row left at 0, so callers need not know which labels a job has.
 */
#include "analysis/criteria_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/screen_frame.h"
#include "platform/term/console.h"
#include "platform/term/screen.h"

namespace tlr::analysis {
namespace {

constexpr int kBoxWidth = 62;
constexpr int kLabelIndent = 2;
constexpr int kValueIndent = 17;
// The questions and the period entry stand at the bottom of the screen; the
// box is centred in the rows above them as far as it fits.
constexpr int kFirstRow = 2;
constexpr int kRowsAboveQuestions = 21;
constexpr std::string_view kTitle = "\xB5 SELECTION CRITERIA \xC6";  // "╡ SELECTION CRITERIA ╞"

CriteriaBox box;

// The pointer to member names the field of CriteriaBox that receives the row when this label is
// drawn.
struct Label {
  std::string_view text;
  int CriteriaBox::*row;
};

bool isTeamJob(std::string_view job) {
  return job == "E" || job == "T" || job == "ST";
}

// The order of the list is the order down the screen, and its length decides the height of the
// box.
std::vector<Label> labelsFor(std::string_view job, bool severalTeamTypes) {
  std::vector<Label> labels;
  if (job == "A") labels.push_back({"       Player:", &CriteriaBox::playerRow});
  labels.push_back({"  Period From:", &CriteriaBox::fromRow});
  labels.push_back({"           To:", &CriteriaBox::toRow});
  labels.push_back({"    Opponents:", &CriteriaBox::opponentsRow});
  labels.push_back(
      {severalTeamTypes ? "   Team-Types:" : "    Team-Type:", &CriteriaBox::teamTypesRow});
  labels.push_back({" Home or Away:", &CriteriaBox::venueRow});
  if (job == "CAPTAIN" || isTeamJob(job)) {
    labels.push_back({"Matches Found:", &CriteriaBox::matchesRow});
  }
  if (isTeamJob(job)) {
    labels.push_back({"  Played Qual:", &CriteriaBox::playedRow});
    labels.push_back({" Batting Qual:", &CriteriaBox::battingRow});
    labels.push_back({" Bowling Qual:", &CriteriaBox::bowlingRow});
    labels.push_back({"W/Keeper Qual:", &CriteriaBox::keeperRow});
  }
  return labels;
}

}  // namespace

int showCriteria(std::string_view job, const AnalysisParams& params) {
  // Clearing first means that FORM, which returns before drawing, leaves no rows of an earlier
  // job's box to write on.
  box = CriteriaBox{};
  if (job == "FORM") return 0;
  auto& con = term::console();
  const std::size_t teamTypes = std::max<std::size_t>(params.selection.teamTypes.size(), 1);
  const std::vector<Label> labels = labelsFor(job, teamTypes > 1);
  const int rows = static_cast<int>(labels.size() + teamTypes - 1);
  const int height = rows + 4;  // frame and an empty row above and below the labels

  box.left = (con.cols() - kBoxWidth) / 2;
  box.right = box.left + kBoxWidth - 1;
  // A team job with three team types has 10 labels and 12 rows, so the height is 16 and the top
  // row is 2 + (21 - 2 - 16) / 2 = 3. A box too tall for the space starts at row 2.
  box.top = std::max(kFirstRow, kFirstRow + (kRowsAboveQuestions - kFirstRow - height) / 2);
  box.bottom = std::min(box.top + height - 1, con.lastRow() - 1);
  box.valueCol = box.left + kValueIndent;

  const term::ColourString before = con.setColour(kit::kTextColour);
  term::Console::Batch batch;
  con.box(box.top, box.left, box.bottom, box.right, term::kBoxFrame);
  kit::shadow(box.top, box.left, box.bottom, box.right);
  const int titleCol = box.left + (kBoxWidth - static_cast<int>(kTitle.size())) / 2;
  con.say(box.top, titleCol, kTitle);
  int row = box.top + 2;
  for (const Label& label : labels) {
    con.say(row, box.left + kLabelIndent, label.text);
    box.*label.row = row;
    // The team-types label reserves a row for each further value, so the next label lands below
    // them.
    row += label.row == &CriteriaBox::teamTypesRow ? static_cast<int>(teamTypes) : 1;
  }
  con.setColour(before);
  return box.valueCol;
}

const CriteriaBox& criteriaBox() {
  return box;
}

void showCriteriaValue(int row, std::string_view text) {
  if (row <= 0 || box.valueCol <= 0) return;
  std::string shown(text.substr(0, static_cast<std::size_t>(box.valueWidth())));
  shown.resize(static_cast<std::size_t>(box.valueWidth()), ' ');
  term::console().say(row, box.valueCol, shown, term::attrFromPair("GR+/B"));
}

void showSelectionTexts(const SelectionTexts& texts) {
  showCriteriaValue(box.playerRow, texts.player);
  showCriteriaValue(box.fromRow, texts.periodFrom);
  showCriteriaValue(box.toRow, texts.periodTo);
  showCriteriaValue(box.opponentsRow, texts.opponents);
  // Without this test a missing row would become rows 1, 2 and so on for the later entries, which
  // the check for row 0 lets through.
  if (box.teamTypesRow > 0) {
    for (std::size_t i = 0; i < texts.teamTypes.size(); ++i) {
      showCriteriaValue(box.teamTypesRow + static_cast<int>(i), texts.teamTypes[i]);
    }
  }
  showCriteriaValue(box.venueRow, texts.venue);
}

void clearCriteriaValues() {
  if (box.valueCol <= 0) return;
  // Empty text is padded to the full width, so it blanks the value column and leaves the labels
  // standing.
  for (int row = box.top + 1; row < box.bottom; ++row) showCriteriaValue(row, {});
}

}  // namespace tlr::analysis
