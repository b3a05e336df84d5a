/*
 * Prints a line for each player in AVE, with his total and a figure per team type, and then the
 * closing totals. printPlaySel hands the table to a SelectionReport, whose constructor gives the
 * page frame its callbacks for the column key and the headings. print() walks the table,
 * announcing each row to the frame before player() prints it and adds its figures to sums_.
 * endBlock has to come last, since it prints from those sums and from the AGE table.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "reports/ranked_report.h"
#include "reports/report_frame.h"
#include "reports/squad_data_reports.h"

namespace tlr::reports {
namespace {

using output::kBold;
using output::kBoldUnderline;
using output::kHeadingFont;

using dbf::WorkArea;

constexpr int kMostTeamTypes = 8;
constexpr std::size_t kNameWidth = 22;

// The key to the team-type columns: "Column "A" = <team type>", one per
// selected team type. The selection list keeps them in selection slot 9,
// ";" between them; a request that did not pass through the list has them
// made from the team types (whose names, but the last, end in " &").
std::vector<std::string> columnKeyTexts(const SelectionTexts& selection) {
  // A kept text of "x;y" gives "x", then start moves to 2, no further ";" is found and "y" is
  // taken to the end. The loop is left only by that return, so the team types below serve just a
  // blank slot.
  std::vector<std::string> key;
  const std::string kept = selection.slot(9).asText();
  if (!kit::trimmed(kept).empty()) {
    std::size_t start = 0;
    for (std::size_t end = kept.find(';');; end = kept.find(';', start)) {
      key.push_back(kept.substr(start, end == std::string::npos ? end : end - start));
      if (end == std::string::npos) return key;
      start = end + 1;
    }
  }
  const std::vector<std::string>& teamTypes = selection.teamTypes;
  for (std::size_t i = 0; i < teamTypes.size(); ++i) {
    std::string name = teamTypes[i];
    if (i + 1 < teamTypes.size() && name.size() >= 2) name.resize(name.size() - 2);
    key.push_back("Column \"" + std::string(1, static_cast<char>('A' + i)) + "\" = " + name);
  }
  return key;
}

const char* orderNote(int order) {
  switch (order) {
    case 2:
      return "(In most appearances made order)";
    case 3:
      return "(In player name order)";
    case 4:
      return "(Split seniors first then juniors - in name order)";
    default:
      return "";
  }
}

// The sums of one column (the total, or a team type).
struct ColumnSums {
  double appearances = 0;
  double players = 0;
  double juniorPlayers = 0;
  double juniorAppearances = 0;
};

std::string juniorAge() {
  const WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && !control->eof() ? kit::trimmed(numberText(control->get("JUNIORAGE")))
                                               : std::string();
}

class SelectionReport {
 public:
  // Members are initialised in the order they are declared, so columns_ must stay ahead of indent_
  // and sums_, which depend on it. The frame's callbacks hold this object's address, so it must
  // not be copied or moved.
  SelectionReport(WorkArea& ave, const AnalysisParams& criteria)
      : ave_(ave),
        criteria_(criteria),
        columns_(
            std::min<int>(kMostTeamTypes, static_cast<int>(criteria.selection.teamTypes.size()))),
        indent_(columns_ < 5 ? 6 : 0),
        sums_(static_cast<std::size_t>(columns_ + 1)) {
    frame_.title = "PLAYER APPEARANCES by TEAM-TYPE for " +
                   kit::trimmed(criteria_.selection.slot(8).asText()) + " SEASON";
    frame_.firstPageExtra = [this] { columnKey(); };
    frame_.headings = [this] { headings(); };
    frame_.footRows = 5;
  }

  void print() {
    for (ave_.goTop(); !ave_.eof(); ave_.skip()) {
      frame_.beforeRow();
      player();
    }
    // A selection without players still gets its page and headings.
    frame_.beforeEnd();
    endBlock();
  }

 private:
  // m + k: the run's left margin, whatever the pitch, and the indent.
  int left() const { return output::reportRun().leftMargin + indent_; }

  // Under the title on the first page: the key to the columns and the
  // order.
  void columnKey() {
    kit::setCPI(10);
    const kit::PrintSettings centred{
        .justify = print::kJustifyCentre, .font = kHeadingFont, .size = 12, .style = kBold};
    kit::printPS(kit::ppRow() + 3, 0, "COLUMN KEY TO TEAM-TYPES:", centred);
    const std::vector<std::string> key = columnKeyTexts(criteria_.selection);
    std::size_t longest = 0;
    for (const std::string& text : key) longest = std::max(longest, text.size());
    // All key lines share one start so that they line up, and the longest is centred in 80 cells:
    // 30 characters start at 25, and 31 give 24.5, which lround also takes to 25.
    const int keyColumn = static_cast<int>(std::lround((80.0 - static_cast<double>(longest)) / 2));
    for (const std::string& text : key)
      kit::printPS(kit::ppRow() + 1, keyColumn, text, {.style = 0});
    kit::PrintSettings note = centred;
    note.style = 0;
    kit::printPS(kit::ppRow() + 2, 0, orderNote(ave_.order()), note);
  }

  void headings() {
    kit::setCPI(columns_ > 6 ? 12 : 10);
    const kit::PrintSettings look{.style = kBoldUnderline};
    kit::printPS(kit::ppRow() + 3, left(), "PLAYER'S NAME              TOTAL ", look);
    // Counting cells from 0 at left(), the text above fills 33; two blanks and a four-cell text
    // put the A in cell 37, the last of the first team type's figures at 35 to 37.
    for (int column = 0; column < columns_; ++column) {
      // Each letter over the last cell of its column of figures, seven
      // cells apart as the figures are.
      sayAfter(column == 0 ? 2 : 3, " \"" + std::string(1, static_cast<char>('A' + column)) + "\"",
               look);
    }
  }

  void player() {
    const int k = left();
    std::string name = playerName(ave_);
    // Padded or cut to exactly 22 cells, so an age group printed one blank on starts at 23, ahead
    // of the total fixed at 27.
    name.resize(kNameWidth, ' ');
    kit::printPS(kit::ppRow() + 1, k, name);
    const std::string group = kit::trimmed(ave_.get("JUNAGEGRP").asText());
    if (group != "ADU") sayAfter(1, ave_.get("JUNAGEGRP").asText());
    const bool junior = ave_.get("JUNIOR").asText() == "T";
    sayAt(k + 27, pictured(ave_.get("TOTAL"), "9999"));
    add(0, field(ave_, "TOTAL"), junior);
    for (int column = 1; column <= columns_; ++column) {
      const xbase::Value appearances = ave_.get("TT" + std::to_string(column));
      sayAfter(4, pictured(appearances, "@Z 999"));
      add(column, appearances.asNumber(), junior);
    }
  }

  // The player counts take in only those who appeared in the column: 12 in total, 12 under TT1 and
  // 0 under TT2 counts in slots 0 and 1 but not in slot 2. A junior without appearances does not
  // set anyJunior_.
  void add(int column, double appearances, bool junior) {
    ColumnSums& sums = sums_[static_cast<std::size_t>(column)];
    sums.appearances += appearances;
    if (appearances <= 0) return;
    ++sums.players;
    if (!junior) return;
    ++sums.juniorPlayers;
    sums.juniorAppearances += appearances;
    anyJunior_ = true;
  }

  // "----" under the total and "---" under each team type.
  void rule() {
    const int k = left();
    kit::printPS(kit::ppRow() + 1, k + 27, "----");
    for (int column = 0; column < columns_; ++column) sayAfter(4, "---");
  }

  // Prints one figure per column, picked by `figure` from its sums. Three blanks before a
  // four-cell picture make the same seven-cell step as player()'s four blanks before three cells,
  // so the last digits line up.
  template <typename Figure>
  void totalsLine(std::string_view label, int firstColumn, std::string_view picture,
                  Figure figure) {
    const int k = left();
    kit::printPS(kit::ppRow() + 1, k, label, {.style = kBold});
    kit::printPS(kit::ppRow(), k + firstColumn, pictured(figure(sums_[0]), picture), {.style = 0});
    for (int column = 1; column <= columns_; ++column) {
      sayAfter(3, pictured(figure(sums_[static_cast<std::size_t>(column)]), picture));
    }
  }

  void endBlock() {
    const kit::PageSettings& page = kit::aPageSet();
    // Keeps the closing block on one page. Its fixed part takes nine rows: two rules, four totals
    // lines, two for the note on juniors and one blank. With 4 age groups it needs 13, so 12 rows
    // left start a new page. A text file gets no such break.
    if (!page.textFile && ageGroupRows() + 9 > page.rows - kit::ppRow()) {
      output::pageHeader();
      kit::printPS(kit::ppRow() + 5, 0, "");
    }
    rule();
    totalsLine("     TOTAL APPEARANCES:", 27, "9999",
               [](const ColumnSums& s) { return s.appearances; });
    if (anyJunior_) {
      totalsLine("    JUNIOR APPEARANCES:", 27, "9999",
                 [](const ColumnSums& s) { return s.juniorAppearances; });
      kit::printPS(
          kit::ppRow() + 2, 0,
          "\"Junior\" players are defined here as Under " + juniorAge() + "s (or younger)",
          {.justify = print::kJustifyCentre, .font = kHeadingFont, .size = 12, .style = 0});
      kit::printPS(kit::ppRow() + 1, 0, "");
      ageGroups();
      rule();
    }
    totalsLine("    TOTAL PLAYERS USED:", 27, "9999",
               [](const ColumnSums& s) { return s.players; });
    if (anyJunior_) {
      // Starting one cell further right, at 28, puts the digits under the last three of the counts
      // and the % sign beyond them; 5 juniors among 20 players print as 25%.
      totalsLine("      JUNIOR PLAYERS %:", 28, "999%",
                 [](const ColumnSums& s) { return ratio(s.juniorPlayers, s.players) * 100; });
    }
  }

  static int ageGroupRows() {
    WorkArea* age = workspace().find("AGE");
    if (age == nullptr) return 0;
    const std::uint32_t record = age->recordNumber();
    int rows = 0;
    for (age->goTop(); !age->eof(); age->skip()) {
      if (field(*age, "TEAM") == 0) ++rows;
    }
    age->goTo(record);
    return rows;
  }

  // A line per age group: the players it gave to the selection and to each
  // team type.
  void ageGroups() {
    WorkArea* age = workspace().find("AGE");
    if (age == nullptr) return;
    const int k = left();
    std::string group;
    // A change of AGEGROUP opens a new printed row, so the records of a group must lie together in
    // the table's order; a group met again later would get a second label.
    for (age->goTop(); !age->eof(); age->skip()) {
      const std::string next = age->get("AGEGROUP").asText();
      if (group.empty() || next != group) {
        group = next;
        const std::string label = kit::trimmed(group) == "ADU"
                                      ? std::string("    Adult players used:")
                                      : group + " squad players used:";
        kit::printPS(kit::ppRow() + 1, k, label, {.style = kBold});
      }
      // TEAM places the count: 0 goes to cell 28, under the total, and 2 to 28 + 14 = 42, where
      // player() prints TT2.
      const int team = static_cast<int>(field(*age, "TEAM"));
      kit::printPS(kit::ppRow(), k + 28 + 7 * team, pictured(age->get("COUNTER"), "999"),
                   {.style = 0});
    }
  }

  WorkArea& ave_;
  const AnalysisParams& criteria_;
  ReportFrame frame_;
  int columns_;
  int indent_;
  std::vector<ColumnSums> sums_;
  bool anyJunior_ = false;
};

}  // namespace

void printPlaySel(const AnalysisParams& criteria) {
  TLR_OP("PRINTPLAYSEL");
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  SelectionReport(*ave, criteria).print();
  workspace().select(ave);
}

}  // namespace tlr::reports
