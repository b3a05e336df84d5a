// The questions of the print job "PLAYERS".
#include "reports/player_print_jobs.h"

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "reports/index_option.h"

namespace tlr::reports {
namespace {

// The answer is the 1-based number of the chosen option. Callers test it against 1, 2 or a range,
// so a value that matches none of them, as after Esc, takes the other branch.
int ask(std::string_view question, const std::vector<std::string>& options) {
  return kit::alertBox(question, options, kit::kDialogColour);
}

// The register's players with innings, in its order.
int playersWithInnings(dbf::WorkArea& players) {
  // The count walks the shared work area itself, so the record is noted first and restored at the
  // end; otherwise the register would be left at end of file for whoever uses it next.
  const std::uint32_t record = players.recordNumber();
  const int innings = players.fieldIndex("INNINGS");
  int count = 0;
  for (players.goTop(); !players.eof(); players.skip()) {
    if (players.number(innings) > 0) ++count;
  }
  players.goTo(record);
  return count;
}

// The job the register's order gives, before the performance questions.
std::string jobForOrder(output::PrintRequest& request, dbf::WorkArea* players) {
  // The two-way questions test only for answer 2, so leaving one unanswered gives the first
  // choice. In the "Performance" cases that still leads on to the next question, where Esc ends
  // the request.
  switch (request.registerOrder) {
    case 1:
    case 2:
    case 3:
      return ask("What data do you require?", {"Performance", "Contact Details"}) == 2 ? "PLAYERSD"
                                                                                       : "PLAYERSA";
    case 4:
    case 5:
    case 6:
    case 11:
      return ask("What data do you require?", {"Performance", "Appearance"}) == 2 ? "PLAYERSC"
                                                                                  : "PLAYERSA";
    case 7:
      // "Yes" prints labels, whose own questions come with them.
      return ask("Do you wish to print labels?", {"No", "Yes"}) == 2 ? "PLAYERS" : "PLAYERSD";
    case 8:
      return "PLAYERSD";
    case 9:
    case 10: {
      // Counted before asking because the figure is part of the second option: 312 players with
      // innings show as "All (312)". Only answer 1 limits the print to the first page.
      const int count = players == nullptr ? 0 : playersWithInnings(*players);
      request.firstPageOnly =
          ask("How many pages do you want to Print?",
              {"First only (Top 50)", "All (" + std::to_string(count) + ")"}) == 1;
      return "PLAYERSDuckRun";
    }
    case 12:
      return "PLAYERSDebutAge";
    case 13:
      return "PLAYERSLastPldAge";
    // Also reached with order 0, which the caller sets when the register is not open; the job then
    // stays as it came.
    default:
      return request.job;
  }
}

}  // namespace

bool playerListQuestions(output::PrintRequest& request) {
  dbf::WorkArea* players = workspace().find("CUMULATE");
  request.registerOrder = players == nullptr ? 0 : players->order();
  request.job = jobForOrder(request, players);
  // "PLAYERSA" stands for "Performance" up to this point; the other jobs need no order line and
  // are complete.
  if (request.job != "PLAYERSA") return true;

  static constexpr const char* kKinds[] = {"BAT", "BOWL", "FIELD"};
  static constexpr const char* kJobs[] = {"PLAYERSA", "PLAYERSB", "PLAYERS FIELD"};
  const int data = ask("What performance data do you require?", {"Batting", "Bowling", "Fielding"});
  if (data < 1 || data > 3) return false;
  // Answers count from 1 and the two arrays from 0, and both arrays must keep the order of the
  // options: answer 2, "Bowling", gives "BOWL" and "PLAYERSB".
  const std::string order = indexOption(kKinds[data - 1]);
  if (order == "ABORT") return false;
  request.sortText = order;
  request.job = kJobs[data - 1];
  return true;
}

}  // namespace tlr::reports
