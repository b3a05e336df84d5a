// The criteria page of a print request (PRINTCRITERIA): the club, what the
// report covers, the qualification thresholds applied and the selection
// the analysis was made with, on a page of its own before the report.
#include <string>
#include <string_view>
#include <vector>

#include "kit/control_fields.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_entry.h"
#include "platform/print/print_kit.h"

namespace tlr::output {
namespace {

// Gives 0 when CONTROL is not open or stands past its last record. qualificationLines() takes 0 as
// no threshold, so the page then shows the "<All ...>" texts. A fraction in the field is dropped
// by the cast.
int controlNumber(std::string_view name) {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr || control->eof()) return 0;
  return static_cast<int>(control->get(name).asNumber());
}

// The text is trimmed because the callers compare it whole with a single letter. When CONTROL
// cannot be read the result is empty, which matches neither letter and so selects runs or wickets.
std::string controlText(std::string_view name) {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr || control->eof()) return {};
  return kit::trimmed(control->get(name).asText());
}

// "6 Overs Bowled", "1 Run Scored": the noun takes the number's plural.
std::string counted(int number, std::string_view noun, std::string_view rest) {
  // The noun brings its own leading space: 6, " Over" and " Bowled" join to "6 Overs Bowled".
  return std::to_string(number) + std::string(noun) + kit::plural(number) + std::string(rest);
}

// The four qualification lines: the threshold in words, or the words in
// angle brackets when it is at its lowest or not applied.
struct Qualification {
  std::string played;
  std::string batting;
  std::string bowling;
  std::string keeping;
};

// When `applied` is false all four lines name everybody, whatever thresholds CONTROL holds.
Qualification qualificationLines(bool applied) {
  Qualification q;
  const int played = controlNumber("PLAYEDCRIT");
  const int batting = controlNumber("BATCRIT");
  const int bowling = controlNumber("BOWLCRIT");
  const int keeping = controlNumber("KEEPERCRIT");
  // One match is already the lowest threshold here, while the other three start at 0. The first
  // number printed is therefore 2, and "Matches" needs no singular.
  q.played = !applied || played <= 1 ? "<All Players>" : std::to_string(played) + " Matches Played";
  if (!applied || batting <= 0) {
    q.batting = "<All Batters>";
  } else if (controlText("BATCRITBY") == "I") {
    q.batting = std::to_string(batting) + " Completed Innings";
  } else {
    q.batting = counted(batting, " Run", " Scored");
  }
  if (!applied || bowling <= 0) {
    q.bowling = "<All Bowlers>";
  } else if (controlText("BOWLCRITBY") == "O") {
    q.bowling = counted(bowling, " Over", " Bowled");
  } else {
    q.bowling = counted(bowling, " Wicket", " Taken");
  }
  q.keeping =
      !applied || keeping <= 0 ? "<All Keepers>" : std::to_string(keeping) + " Innings Kept Wicket";
  return q;
}

// The row is counted from the print row at the moment of the call, so the title lines must be
// printed in page order.
void centred(int rowsDown, std::string_view text, int size) {
  kit::printPS(kit::ppRow() + rowsDown, 0, text,
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = size,
                .style = kBoldUnderline});
}

}  // namespace

void printCriteria(const PrintRequest& request) {
  TLR_OP("PRINTCRITERIA");
  const bool landscape = kit::aPageSet().orientation == 'L';
  // The closer line pitch of a landscape page has to be set before the first row is printed. It
  // holds for this page only and is put back to 6 at the end.
  if (landscape) kit::setLPI(8);
  const int margin = kit::aPageSet().margin;
  // With a margin of 5 the labels start at column 26, or 42 in landscape, and the values at 41 or
  // 57.
  const int labelColumn = margin + (landscape ? 37 : 21);
  const int valueColumn = labelColumn + 15;

  // The club name is cut before " CRICKET": "ANYTOWN" over "CRICKET CLUB".
  const std::string club = kit::controlClubName();
  // For "ANYTOWN CRICKET CLUB" the cut is 7: characters 0 to 6 form the first line, and the second
  // starts at 8, past the space. A name without " CRICKET" stays on one line.
  const std::size_t cut = club.find(" CRICKET");
  centred(6, cut == std::string::npos ? club : club.substr(0, cut), 24);
  if (cut != std::string::npos) centred(2, club.substr(cut + 1), 24);
  centred(8, request.job == "ALL" ? "COMPLETE" : "PARTIAL EXTRACT", 20);

  std::string season;
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs != nullptr && !teamRecs->eof())
    season = kit::trimmed(teamRecs->get("SEASON").asText());
  // These two flags choose both the title here and the source of the period lines below: the
  // selection's texts, their years only, or the dates in TEAMRECS.
  const bool cumulative = season == "CUMULATIVE";
  const bool allSeasons = season.starts_with("ALL");
  centred(4,
          cumulative   ? "CUMULATIVE SEASONS"
          : allSeasons ? "MULTIPLE SEASONS"
                       : season + " SEASON",
          20);
  centred(6, "AVERAGES", 20);
  centred(2, "REPORT", 20);

  int row = 0;
  // Label and value share one row, kept in `row` rather than read from the print position.
  // heading() sets that row, so it must run before the first line of a block.
  const auto line = [&](std::string_view label, std::string_view value) {
    kit::printPS(row, labelColumn, label, {.style = print::kStyleBold});
    kit::printPS(row, valueColumn, value, {.style = 0});
    ++row;
  };
  const auto heading = [&](int rowsDown, std::string_view text) {
    kit::printPS(kit::ppRow() + rowsDown, 0, text,
                 {.justify = print::kJustifyCentre,
                  .font = kHeadingFont,
                  .size = 12,
                  .style = kBoldUnderline});
    row = kit::ppRow() + 2;
  };

  // print() sets the run's qualification flag before it calls this page, so the lines show what
  // the reports will apply.
  if (request.job != "TEAM SEASON") {
    const Qualification q = qualificationLines(reportRun().qualification);
    heading(5, " INCLUSION QUALIFICATION ");
    line("       Played: ", q.played);
    line("      Batting: ", q.batting);
    line("      Bowling: ", q.bowling);
    line("   Wkt Keeper: ", q.keeping);
  }

  heading(4, " SELECTION CRITERIA ");
  // The pointer needs no test, since print() puts a default array in the request when the caller
  // passed none.
  const SelectionTexts& selection = request.params->selection;
  if (cumulative) {
    line("  Period From: ", selection.periodFrom);
    line("           To: ", selection.periodTo);
  } else if (allSeasons) {
    // Skips the first six characters, so "01/04/2019" leaves "2019". A text of six characters or
    // fewer gives an empty value.
    const auto year = [](const std::string& text) {
      return text.size() > 6 ? text.substr(6) : std::string();
    };
    line("  Season From: ", year(selection.periodFrom));
    line("           To: ", year(selection.periodTo));
  } else {
    const auto date = [&](std::string_view name) {
      return teamRecs != nullptr && !teamRecs->eof() ? kit::shortDate(teamRecs->get(name).asDate())
                                                     : std::string();
    };
    line("  Period From: ", date("OLDESTFIX"));
    line("           To: ", date("NEWESTFIX"));
  }
  line("    Opponents: ", selection.opponents);
  line(" Home or Away: ", selection.venue);
  const std::vector<std::string>& teamTypes = selection.teamTypes;
  // The test also keeps front() away from an empty list. With two or more types the first shares
  // the label's row and the others follow under it in the value column.
  if (teamTypes.size() <= 1) {
    line("    Team-Type: ", teamTypes.empty() ? std::string() : teamTypes.front());
  } else {
    line("   Team-Types: ", teamTypes.front());
    for (std::size_t i = 1; i < teamTypes.size(); ++i) {
      kit::printPS(row++, valueColumn, teamTypes[i], {.style = 0});
    }
  }
  dbf::WorkArea* results = workspace().find("TEAMRES");
  // The line is printed even when TEAMRES is not open, with a count of 0; printDetailCrit() leaves
  // it out in that case.
  line("Matches Found: ", std::to_string(results != nullptr ? results->recordCount() : 0));

  // The footer's row is counted from the foot of the page, so it is printed before the line pitch
  // changes back.
  dateFooter();
  if (landscape) kit::setLPI(6);
  beginNextReport();
}

}  // namespace tlr::output
