/*
 * Connects job names to the questions asked before a print run and to the functions that print.
 * The questions write their answers into the PrintRequest, and the printers registered here read
 * them back from the same request, so a question and its printer must agree on the fields. A
 * question function that returns false ends the request. registerListReportJobs does the
 * connecting and must run after the player register has registered its own questions for
 * "PLAYERS".
 */
#include "reports/list_print_jobs.h"

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "reports/address_labels.h"
#include "reports/appearances_list.h"
#include "reports/form_report.h"
#include "reports/register_lists.h"
#include "reports/squad_data_reports.h"
#include "reports/team_lists.h"

namespace tlr::reports {
namespace {

// The result is the number of the button, counted from 1. The callers take 0 as no choice.
int ask(std::string_view question, const std::vector<std::string>& buttons,
        std::string_view helpTopic = "DECISION BOX") {
  return kit::alertBox(question, buttons, kit::kDialogColour, 'C', 'C', helpTopic);
}

// These texts are both the buttons and the stored answer. opponentsChoice compares with the same
// elements, so a change of wording stays consistent, but a change of order affects the index
// numbers used there and in opponentsQuestions.
const std::vector<std::string> kOpponentsChoices{"Results", "Address List", "Address Labels"};

// The questions of "PLAYERS": the register's own, then the label questions
// when they leave the job "PLAYERS" (labels chosen).
struct LabelsAfter {
  output::JobQuestions before;
  bool operator()(output::PrintRequest& request) const {
    if (before && !before(request)) return false;
    // The register's questions may change request.job, for instance to one of the list jobs. The
    // label questions are then skipped and the request goes on.
    return request.job != "PLAYERS" || labelQuestions(request);
  }
};

// The register order a player list prints in: the one the report entry's
// questions read, else the register's own.
int registerOrder(const output::PrintRequest& request) {
  // 0 in the request means that no order was read, so the order the register has at print time is
  // used, or 0 again when the register is not open.
  if (request.registerOrder != 0) return request.registerOrder;
  const dbf::WorkArea* players = workspace().find("CUMULATE");
  return players != nullptr ? players->order() : 0;
}

OpponentsChoice opponentsChoice(const std::string& answer) {
  if (answer == kOpponentsChoices[1]) return OpponentsChoice::AddressList;
  if (answer == kOpponentsChoices[2]) return OpponentsChoice::Labels;
  // An empty or unknown answer prints the results.
  return OpponentsChoice::Results;
}

}  // namespace

bool labelQuestions(output::PrintRequest& request) {
  const int columns =
      ask("Labels will be spaced 1\xAB\" (38mm) apart.;How many columns are required?",
          {"1", "2", "3"}, "LABEL FORMAT");
  if (columns == 0) return false;
  const int stationery = ask("Are labels to be printed on continuous stationery or A4 sheets?",
                             {"A4 Sheets", "Continuous"});
  if (stationery == 0) return false;
  // Both answers are in before either is stored, so Esc at the second question leaves the
  // request's label fields as they were.
  request.labelColumns = columns;
  request.continuousStationery = stationery == 2;
  return true;
}

bool opponentsQuestions(output::PrintRequest& request) {
  const int choice = ask("What do you wish to print?", kOpponentsChoices);
  if (choice == 0) return false;
  request.opponentsChoice = kOpponentsChoices[static_cast<std::size_t>(choice - 1)];
  // Only the third button, the labels, needs the format questions.
  return choice != 3 || labelQuestions(request);
}

bool retentionQuestions(output::PrintRequest& request) {
  // Esc returns 0 and so counts as "No": the report still prints, unlike the other questions here,
  // where Esc ends the request.
  request.namesToo = ask("Do you wish to print names too?", {"No", "Yes"}) == 2;
  return true;
}

void registerListReportJobs() {
  output::registerJobQuestions("OPPONENTS", opponentsQuestions);
  output::registerJobQuestions("PLAYRET", retentionQuestions);
  // Registered again (each start of the report printers), the label
  // questions still follow the register's questions once.
  LabelsAfter questions;
  if (const output::JobQuestions* registered = output::findJobQuestions("PLAYERS")) {
    // target gives null unless the registered function holds a LabelsAfter. When it does, the
    // inner questions are taken out of it; wrapping the whole again would ask the label questions
    // twice.
    const LabelsAfter* ours = registered->target<LabelsAfter>();
    questions.before = ours != nullptr ? ours->before : *registered;
  }
  output::registerJobQuestions("PLAYERS", questions);

  output::registerJobPrinter("TEAMTYPE", [](output::PrintRequest&) { printTeamTypes(); });
  output::registerJobPrinter("OPPONENTS", [](output::PrintRequest& request) {
    printOpponents(opponentsChoice(request.opponentsChoice), request.labelColumns,
                   request.continuousStationery);
  });
  output::registerJobPrinter(
      "PLAYERSC", [](output::PrintRequest& request) { printPlayC(registerOrder(request)); });
  output::registerJobPrinter(
      "PLAYERSD", [](output::PrintRequest& request) { printPlayD(registerOrder(request)); });
  output::registerJobPrinter("PLAYERSDuckRun", [](output::PrintRequest& request) {
    printPlayG(registerOrder(request), request.firstPageOnly ? 1 : 2);
  });
  output::registerJobPrinter("PLAYERSDebutAge", [](output::PrintRequest&) { printPlayH(); });
  output::registerJobPrinter("PLAYERSLastPldAge", [](output::PrintRequest&) { printPlayI(); });
  // The printers that dereference request.params need it set before the job runs; "PLAYSEL",
  // "FORM" and "INDIV LIST" do the same.
  output::registerJobPrinter("PLAYRET", [](output::PrintRequest& request) {
    printRetention(*request.params, request.namesToo);
  });
  output::registerJobPrinter("PLAYSEL",
                             [](output::PrintRequest& request) { printPlaySel(*request.params); });
  output::registerJobPrinter("FORM",
                             [](output::PrintRequest& request) { printPForm(*request.params); });
  output::registerJobPrinter("INDIV LIST",
                             [](output::PrintRequest& request) { printIndList(*request.params); });
  // The columns and stationery come from labelQuestions, which LabelsAfter has run for this job by
  // then.
  output::registerJobPrinter("PLAYERS", [](output::PrintRequest& request) {
    printLabels(LabelKind::Players, request.labelColumns, request.continuousStationery);
  });
}

}  // namespace tlr::reports
