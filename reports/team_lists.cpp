/*
 * Prints the team types or the opponents from whichever table is selected on entry. A page frame
 * gets a title and a headings function, and the table is walked from its first row with a call to
 * the frame before each one. Where results are printed, a row is read into a Results, printed with
 * its shares and added to a running one for the totals line. Opponents can also go out as an
 * address list, without totals, or as labels, which bypass the frame. Many cells are placed
 * relative to the one before, so headings, rows and totals must be changed together.
 */
#include "reports/team_lists.h"

#include <array>
#include <string>
#include <string_view>

#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "registers/team_type_form.h"
#include "reports/address_labels.h"
#include "reports/ranked_report.h"
#include "reports/report_frame.h"

namespace tlr::reports {
namespace {

using output::kBold;
using output::kBoldUnderline;
using output::kHeadingFont;

using dbf::WorkArea;

bool textFile() {
  return kit::aPageSet().textFile;
}
// m of the layouts: the run's left margin, whatever the pitch.
int margin() {
  return output::reportRun().leftMargin;
}

// The results and venues of a register row: what its line and the totals
// print, each with its share of the matches played.
struct Results {
  double won = 0;
  double lost = 0;
  double drawn = 0;
  double tied = 0;
  double abandoned = 0;
  double home = 0;
  double away = 0;

  // The values are matched to the members by position, so this list must follow the order in which
  // they are declared.
  static Results of(const WorkArea& row) {
    return {field(row, "WON"),       field(row, "LOST"), field(row, "DRAWN"), field(row, "TIED"),
            field(row, "ABANDONED"), field(row, "HOME"), field(row, "AWAY")};
  }
  // Venues, not results, give the matches played: 6 at home and 4 away make 10, the base of all
  // seven shares.
  double played() const { return home + away; }
  void add(const Results& r) {
    won += r.won;
    lost += r.lost;
    drawn += r.drawn;
    tied += r.tied;
    abandoned += r.abandoned;
    home += r.home;
    away += r.away;
  }
};

// A count "@Z 999" after `gap` blanks and, one blank on, its share of the
// matches played "@Z 999%" (blank without matches).
void countAndShare(int gap, double count, double played) {
  // Count, blank and share fill eight cells after the gap (3 + 1 + 4) whatever the values, because
  // a zero prints as blanks of the same width; 3 of 12 matches print as 3 and 25%.
  sayAfter(gap, pictured(count, "@Z 999"));
  sayAfter(1, pictured(ratio(count, played) * 100, "@Z 999%"));
}

// Won, lost, drawn, tied, abandoned, home and away, each a count and its
// share, after the blanks `gaps` gives for each.
void resultShares(const Results& results, const std::array<int, 7>& gaps) {
  const double played = results.played();
  const double counts[] = {results.won,       results.lost, results.drawn, results.tied,
                           results.abandoned, results.home, results.away};
  for (std::size_t i = 0; i < gaps.size(); ++i) countAndShare(gaps[i], counts[i], played);
}

// ---- Team types ----

constexpr std::string_view kTeamTypeHeadings[2][2] = {
    {"                                       <------- M A T C H   R E S U L T S ------->       V "
     "E N U E       BALLS  POSSIBLE  MATCH",
     " TEAM NAME                   PLAYED    WON      LOST      DRAWN     TIED     ABAND.    HOME  "
     "    AWAY   PER OVER  DRAW   DURATION "},
    {"                                        <------- M A T C H   R E S U L T S ------->        V "
     "E N U E        BALLS  POSSIBLE  MATCH",
     " TEAM NAME                    PLAYED    WON       LOST      DRAWN     TIED     ABAND.    "
     "HOME      AWAY    PER OVER  DRAW   DURATION "}};

void teamTypeHeadings() {
  if (textFile()) {
    kit::printPS(kit::ppRow() + 3, margin(), kTeamTypeHeadings[0][0]);
    kit::printPS(kit::ppRow() + 1, margin(), kTeamTypeHeadings[0][1]);
    return;
  }
  kit::setCPI(17);
  kit::setLPI(8);
  const auto& lines = kTeamTypeHeadings[kit::aPageSet().pdfPrinter ? 1 : 0];
  kit::printPS(kit::ppRow() + 4, margin(), lines[0], {.style = kBold});
  kit::printPS(kit::ppRow() + 1, margin(), lines[1], {.style = kBoldUnderline});
  kit::setLPI(6);
}

void teamTypeLine(const WorkArea& row, const Results& results) {
  const double played = results.played();
  // Just this first cell has a fixed column. The rest follow one another, so the width of the name
  // as printed and every gap decide where the later figures stand, and the totals line has to
  // match them.
  sayAt(margin() + 1, row.get("TEAMNAME").asText());
  sayAfter(1, pictured(played, "@Z 999"));
  resultShares(results, {2, 2, 2, 1, 1, 2, 2});
  sayAfter(4, numberText(row.get("BALLSOVER")));
  // The blank before "No" makes it as wide as "Yes", so the duration after it does not shift.
  sayAfter(6, row.get("DRAW").asLogical() ? "Yes" : " No");
  const double duration = field(row, "DURATION");
  const std::string period = row.get("PERIOD").asText();
  sayAfter(4, kit::trimmed(numberText(row.get("DURATION"))) +
                  registers::getPeriodText(duration, period.empty() ? ' ' : period[0]));
}

// ---- Opponents ----

constexpr std::string_view kTwoYearsText =
    "Only includes Opponents played within 2 years of the last recorded match";

// The rows an opponent's address takes below the current row.
int addressRows(const WorkArea& row) {
  // Six rows are the base, and each further address line with text adds one: a town and a postcode
  // make 8. The fields and the test for blanks must stay the same as in addressLines(), which
  // prints those rows.
  int rows = 6;
  for (const char* field : {"ADDRESS2", "TOWN", "COUNTY", "POSTCODE"}) {
    if (!kit::trimmed(row.get(field).asText()).empty()) ++rows;
  }
  return rows;
}

// Under the title: the register as the browse filters it, or all of it.
void opponentsSubtitle(const WorkArea& opponents) {
  // The test is only whether there is a filter, so the two-year wording holds as long as the
  // browse sets no other.
  const bool filtered = !opponents.filterText().empty();
  kit::printPS(kit::ppRow() + 3, 0, filtered ? kTwoYearsText : "All Opponents",
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = filtered ? 10 : 12,
                .style = 0});
}

void addressListHeadings() {
  kit::setCPI(12);
  const kit::PageSettings& page = kit::aPageSet();
  if (page.textFile) {
    kit::printPS(kit::ppRow() + 3, margin(),
                 " OPPONENT'S NAME                CONTACT NAME              ADDRESS                "
                 "        HOME TEL             WORK TEL");
  } else {
    kit::setLPI(8);
    kit::printPS(kit::ppRow() + 3, margin(),
                 page.pdfPrinter ? " OPPONENT'S NAME       CONTACT NAME     ADDRESS                "
                                   "HOME TEL       WORK TEL      "
                                 : " OPPONENT'S NAME       CONTACT NAME    ADDRESS               "
                                   "HOME TEL      WORK TEL      ",
                 {.style = kBoldUnderline});
  }
  // Headings go out at 12 characters to the inch and rows at 17, so on paper their cells do not
  // match one for one: 58 cells of a row take about the space of 41 in the heading.
  kit::setCPI(17);
}

void resultsHeadings() {
  kit::setCPI(12);
  const kit::PageSettings& page = kit::aPageSet();
  if (page.textFile) {
    kit::printPS(
        kit::ppRow() + 3, margin(),
        "                                      FIRST        LAST          M  A  T  C  H    "
        "R  E  S  U  L  T  S             V E N U E");
    kit::printPS(kit::ppRow() + 1, margin(),
                 " OPPONENT'S NAME            PLAYED   PLAYED       PLAYED      WON       LOST     "
                 "DRAWN      TIED      ABAND     HOME      AWAY");
  } else {
    kit::setLPI(8);
    kit::printPS(kit::ppRow() + 3, margin(),
                 page.pdfPrinter
                     ? "                          FIRST     LAST        M A T C H   R E "
                       "S U L T S        V E N U E"
                     : "                          FIRST     LAST       M A T C H   R E S "
                       "U L T S       V E N U E",
                 {.style = kBold});
    kit::printPS(kit::ppRow() + 1, margin(),
                 page.pdfPrinter
                     ? " OPPONENT'S NAME      PLD PLAYED   PLAYED    WON    LOST   DRAWN  "
                       " TIED  ABAND  HOME   AWAY "
                     : " OPPONENT'S NAME     PLD  PLAYED   PLAYED   WON   LOST   DRAWN  "
                       "TIED   ABAND  HOME   AWAY ",
                 {.style = kBoldUnderline});
    kit::setLPI(6);
  }
  kit::setCPI(17);
}

// A date as the results print it, or 11 blanks for none.
std::string playedDate(const xbase::Value& date) {
  // The blanks keep the cells after a missing date in place, as they are positioned from the end
  // of this text.
  return date.asDate().isEmpty() ? std::string(11, ' ') : kit::shortDate(date.asDate());
}

int nameColumn() {
  return margin() + (textFile() ? 1 : 3);
}

void addressLines(const WorkArea& row) {
  const int m = margin();
  const int contactColumn = nameColumn() + 31;
  sayAt(nameColumn(), row.get("TEAMNAME").asText());
  // The contact keeps a blank before the address column.
  const std::string contact = row.get("CONTACT").asText();
  // In a text file the name starts at 1 and the contact at 32, with 58 - 32 - 1 = 25 cells to
  // fill; otherwise they start at 3 and 34, with 23 cells. The lower bound of 0 keeps a negative
  // width from becoming a huge length in the cast.
  sayAt(contactColumn,
        contact.substr(0, static_cast<std::size_t>(std::max(0, m + 58 - contactColumn - 1))));
  sayAt(m + 58, row.get("ADDRESS1").asText());
  // Both telephone numbers belong to the first address line, so they must be printed before the
  // loop moves down.
  sayAfter(1, row.get("HOMETEL").asText());
  sayAfter(1, row.get("WORKTEL").asText());
  for (const char* field : {"ADDRESS2", "TOWN", "COUNTY", "POSTCODE"}) {
    const std::string line = row.get(field).asText();
    if (kit::trimmed(line).empty()) continue;
    moveDown(1);
    sayAt(m + 58, line);
  }
}

void resultsLine(const WorkArea& row, const Results& results) {
  const double played = results.played();
  sayAt(nameColumn(), row.get("TEAMNAME").asText());
  sayAfter(0, pictured(played, "@Z 999"));
  sayAfter(1, playedDate(row.get("FIRSTPLAY")));
  sayAfter(2, playedDate(row.get("LASTPLAY")));
  resultShares(results, {1, 2, 2, 2, 2, 2, 2});
}

void resultsTotals(const Results& totals) {
  const kit::PageSettings& page = kit::aPageSet();
  const int m = output::reportRun().leftMargin;
  const double played = totals.played();
  kit::setLPI(8);
  const kit::PrintSettings bold{.style = kBold};
  if (page.textFile) {
    kit::printPS(kit::ppRow() + 1, m + 29,
                 "-----" + std::string(26, ' ') +
                     "--------  --------  --------   -------   -------  --------  --------");
  } else if (page.pdfPrinter) {
    kit::printPS(kit::ppRow() + 1, m + 31,
                 "-----" + std::string(27, ' ') +
                     "--------  --------   --------   -------   -------   --------  --------",
                 bold);
  } else {
    kit::printPS(kit::ppRow() + 1, m + 31,
                 "-----" + std::string(26, ' ') +
                     "--------  --------  --------   -------   -------  --------  --------",
                 bold);
  }
  kit::printPS(kit::ppRow() + 1, m + 18, "TOTALS:", bold);
  // The text file's gap of 4 puts the figure at 18 + 7 + 4 = 29 and the others' gap of 6 puts it
  // at 31, under the dashes just printed from those columns.
  sayAfter(page.textFile ? 4 : 6, pictured(played, "@Z 9,999"), bold);
  const auto pair = [&](int gap, double count) {
    sayAfter(gap, pictured(count, "@Z 999"), bold);
    sayAfter(1, pictured(ratio(count, played) * 100, "@Z 999%"), bold);
  };
  // The 26 blanks span the two date columns of resultsLine(), with 11 cells for each date: 1 + 11
  // + 2 + 11 + 1. The gaps of 2 that follow are those of the rows.
  pair(26, totals.won);
  pair(2, totals.lost);
  pair(2, totals.drawn);
  pair(2, totals.tied);
  pair(2, totals.abandoned);
  pair(2, totals.home);
  pair(2, totals.away);
}

// A table's filter, put back when the labels end, however they end.
class FilterKept {
 public:
  // Reads the filter text at once, so it must be built before the new filter is set. The
  // destructor puts the text back on a normal return and also when an exception unwinds.
  explicit FilterKept(WorkArea& area) : area_(area), filter_(area.filterText()) {}
  ~FilterKept() { area_.setFilter(filter_); }
  FilterKept(const FilterKept&) = delete;
  FilterKept& operator=(const FilterKept&) = delete;

 private:
  WorkArea& area_;
  std::string filter_;
};

}  // namespace

void printTeamTypes() {
  TLR_OP("PRINTTEAMTYPES");
  WorkArea* teamTypes = workspace().selected();
  if (teamTypes == nullptr) return;
  ReportFrame frame;
  frame.title = "TEAM-TYPES";
  frame.headings = teamTypeHeadings;
  Results totals;
  for (teamTypes->goTop(); !teamTypes->eof(); teamTypes->skip()) {
    frame.beforeRow();
    moveDown(1);
    const Results results = Results::of(*teamTypes);
    teamTypeLine(*teamTypes, results);
    totals.add(results);
    output::checkAbort();
  }
  // An empty register still gets its page, title and headings.
  frame.beforeEnd();

  const kit::PageSettings& page = kit::aPageSet();
  const int m = output::reportRun().leftMargin;
  const double played = totals.played();
  kit::setLPI(8);
  // Starts at 30, where the total will stand: 18, plus 7 for "TOTALS:", plus 5 blanks.
  kit::printPS(kit::ppRow() + 1, m + 30,
               page.pdfPrinter
                   ? "-----  --------   --------  --------  -------  -------   --------  --------"
                   : "-----  --------  --------  --------  -------  -------  --------  --------");
  kit::printPS(kit::ppRow() + 1, m + 18, "TOTALS:");
  sayAfter(5, pictured(played, "@Z 9,999"));
  // Shares are worked out from the summed counts, not averaged: 1 of 2 and 1 of 8 won give 2 of
  // 10, so 20%. The gaps must be those of teamTypeLine().
  resultShares(totals, {2, 2, 2, 1, 1, 2, 2});
}

void printOpponents(OpponentsChoice choice, int labelsAcross, bool continuous) {
  TLR_OP("PRINTOPPONENTS");
  WorkArea* opponents = workspace().selected();
  if (opponents == nullptr) return;

  if (choice == OpponentsChoice::Labels) {
    // Lives until the return below, so the labels are printed under the labelprint filter and the
    // browse's own filter is back before the caller goes on.
    const FilterKept kept(*opponents);
    opponents->setFilter("labelprint");
    printLabels(LabelKind::Opponents, labelsAcross, continuous);
    return;
  }

  const bool addressList = choice == OpponentsChoice::AddressList;
  ReportFrame frame;
  frame.title = "OPPONENTS";
  frame.firstPageExtra = [opponents] { opponentsSubtitle(*opponents); };
  frame.headings = addressList ? addressListHeadings : resultsHeadings;
  Results totals;
  for (opponents->goTop(); !opponents->eof(); opponents->skip()) {
    // An opponent's address must fit above the page's foot.
    frame.footRows = addressList ? addressRows(*opponents) : 6;
    // footRows is set for the row about to print, so it has to precede this call: an opponent with
    // a full address asks for 10 rows, a results line for 6.
    frame.beforeRow();
    if (addressList) {
      moveDown(2);
      addressLines(*opponents);
    } else {
      moveDown(1);
      const Results results = Results::of(*opponents);
      resultsLine(*opponents, results);
      totals.add(results);
    }
    output::checkAbort();
  }
  frame.beforeEnd();
  if (!addressList) resultsTotals(totals);
}

}  // namespace tlr::reports
