/*
 * Prints a form listing: for each player of AVE, his innings in TEAMRECS from the last row back to
 * the first, with his batting, bowling or keeping beside his share of the team's figures.
 * printPForm checks the tables, sets up the guard that puts them back and runs FormReport, whose
 * player() filters TEAMRECS and hands each row to formRow. When the criteria ask for one player,
 * the sums gathered on the way feed a totals line. The steps share the selected work area and the
 * printer's current row and column, so the order of the printing calls fixes the layout.
 */
#include "reports/form_report.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "analysis/player_form.h"
#include "data/innings.h"
#include "data/overs.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "platform/xbase/date.h"
#include "reports/ranked_report.h"
#include "reports/report_frame.h"
#include "store/stored_match.h"

namespace tlr::reports {
namespace {

using output::kBold;
using output::kBoldUnderline;
using output::kHeadingFont;

using dbf::WorkArea;

// The cells a player's name takes before the match details.
constexpr int kNameCells = 23;

bool textFile() {
  return kit::aPageSet().textFile;
}
bool pdfPrinter() {
  return kit::aPageSet().pdfPrinter;
}
// m of the layout: the run's left margin, whatever the pitch.
int margin() {
  return output::reportRun().leftMargin;
}

std::string trimmedField(const WorkArea& row, std::string_view name) {
  return kit::trimmed(row.get(name).asText());
}

// Reads the record the related table stands on at the moment, without searching for one. A table
// that is not open or is at its end gives an empty text.
std::string relatedField(std::string_view alias, std::string_view name) {
  const WorkArea* area = workspace().find(alias);
  return area != nullptr && !area->eof() ? trimmedField(*area, name) : std::string();
}

// A period text of the criteria as a date: the date itself, or the one a
// label such as "Oldest Match (01/05/2024)" holds between its brackets.
xbase::Date periodDate(const std::string& text) {
  const std::size_t open = text.find('(');
  // The search starts at the opening bracket, so an earlier ")" is ignored. In "Oldest Match
  // (01/05/2024)" the brackets are at 13 and 24, which leaves the 10 characters of the date.
  const std::size_t close = text.find(')', open == std::string::npos ? 0 : open);
  if (open != std::string::npos && close != std::string::npos) {
    return xbase::ctod(kit::trimmed(text.substr(open + 1, close - open - 1)));
  }
  return xbase::ctod(kit::trimmed(text));
}

// A share "99%" `gap` cells after the item before. "100%" starts there
// too, clear of the figure before it, and takes its fourth cell from the
// blanks after it: the next item keeps its column.
void sayShare(int gap, double percent) {
  const std::string text = shareText(percent);
  sayAfter(gap, text);
  // The step back is 4 - 3 = 1 cell for "100%" and none for a three-cell share.
  kit::ppCol(kit::ppCol() - static_cast<int>(text.size() - 3));
}

// Overs "99.9" with a balls part, else the whole overs and blanks.
std::string oversText(double overs, int wholeCells) {
  // Both forms fill wholeCells + 2 cells, so the next item keeps its column: with 2 whole cells,
  // 12.3 gives "12.3" and 12 gives "12" and two blanks.
  if (oversHasDec(overs)) return xbase::str(overs, wholeCells + 2, 1);
  return xbase::str(overs, wholeCells) + "  ";
}

// The sums the one-player totals take their shares of.
struct FormSums {
  double teamRuns = 0;  // the team's innings totals where he batted
  double balls = 0;
  double runs = 0;
  double teamOvers = 0;  // the overs the team bowled where he bowled
  double teamConceded = 0;
  double teamWickets = 0;
  double byes = 0;  // where he kept wicket
  double catches = 0;
  double stumpings = 0;
  // Kept apart from the counts, since a keeper may have no byes, catches or stumpings and still
  // needs his totals.
  bool kept = false;
};

// Holds references to the tables and the criteria, which must outlive it. The frame's callbacks
// capture this object, so it must not be copied or moved once built.
class FormReport {
 public:
  FormReport(WorkArea& ave, WorkArea& rows, const AnalysisParams& criteria)
      : ave_(ave),
        rows_(rows),
        criteria_(criteria),
        onePlayer_(criteria.selection.slot(11).asLogical()) {
    frame_.title = "PLAYERS 28-DAY FORM";
    frame_.firstPageExtra = [this] { period(); };
    frame_.headings = [this] { headings(); };
    frame_.footRows = 10;
  }

  // For one player AVE is not moved: the record it stands on is the player, and the loop stops
  // after him. Otherwise the whole table is printed from the top.
  void print() {
    if (!onePlayer_) ave_.goTop();
    for (; !ave_.eof(); ave_.skip()) {
      player();
      if (onePlayer_) break;
    }
  }

 private:
  void player() {
    // Without a new page, an empty row separates the player from the one
    // before.
    const int page = output::reportRun().pageNumber;
    // May start a new page, so the page number is taken before it and compared after it.
    frame_.beforeRow();
    if (output::reportRun().pageNumber == page) moveDown(1);

    const int code = static_cast<int>(field(ave_, "CODE"));
    // TEAMRECS stays selected while the innings are printed, and AVE is selected again at the end,
    // before print() moves on.
    workspace().select(&rows_);
    rows_.setFilter("code = " + std::to_string(code) + " .AND. clubplayer");
    FormSums sums;
    bool first = true;
    // The filter must be set before this move, so that it lands on the player's own last row. The
    // loop tests both ends: a filter that matches nothing leaves the table at its end, and
    // stepping back past the first match sets bof.
    rows_.goBottom();
    for (; !rows_.bof() && !rows_.eof(); rows_.skip(-1)) {
      formRow(first, sums);
      first = false;
      output::checkAbort();
    }
    // AVE still stands on the player here, which the totals need because they read his own figures
    // from it.
    if (onePlayer_) totals(sums);
    workspace().select(&ave_);
  }

  // Under the title on the first page: the period.
  void period() {
    const std::string between =
        " Between: " + kit::shortDate(periodDate(criteria_.selection.periodFrom)) + " and " +
        kit::shortDate(periodDate(criteria_.selection.periodTo));
    centredLine(3, between);
  }

  void headings() {
    const int m = margin();
    const std::string nameHeading =
        " PLAYER'S NAME          T E A M - T Y P E     < < <    M A T C H   D E T A I L S    > > >";
    // Tested for one player alone, because in the full list the same headings serve players who
    // bowled and players who did not.
    const bool noBowling = onePlayer_ && field(ave_, "OVERS") == 0;
    // A text file has no pitch or styles, so it gets its own spacing and leaves before the printer
    // settings below.
    if (textFile()) {
      kit::printPS(
          kit::ppRow() + 2, 97,
          "< < < < <   B A T T I N G    > > > > >          < < < <     B O W L I N G     > > "
          "> >");
      kit::printPS(kit::ppRow() + 1, m, nameHeading);
      kit::printPS(kit::ppRow(), m + 95, " ORD  HOW OUT         RUNS   %4s+6s   S/R");
      if (noBowling) {
        sayAfter(0, std::string(40, ' '));
      } else {
        sayAfter(7, " ORD  OVERS     M   RUNS    WKTS    ECON ");
      }
      return;
    }
    kit::setCPI(17);
    kit::setLPI(8);
    const kit::PrintSettings underlined{.style = kBoldUnderline};
    kit::printPS(
        kit::ppRow() + 2, 103,
        "< < < < <   B A T T I N G    > > > > >         < < < <     B O W L I N G     > > > "
        ">",
        {.style = kBold});
    kit::printPS(kit::ppRow() + 1, m, nameHeading, underlined);
    kit::printPS(kit::ppRow(), m + 95,
                 pdfPrinter() ? " ORD  HOW OUT           RUNS   %4s+6s   S/R "
                              : " ORD  HOW OUT          RUNS   %4s+6s   S/R ",
                 underlined);
    // The blanks carry the underline on across the empty bowling columns.
    if (noBowling) {
      sayAfter(0, std::string(40, ' '), underlined);
    } else {
      sayAfter(1, " ORD   OVERS     M   RUNS    WKTS     ECON ", underlined);
    }
    kit::setLPI(6);
  }

  void formRow(bool first, FormSums& sums) {
    const int m = margin();
    // The details start at a fixed column that does not move with the margin, so a wider margin
    // takes its cells from the name: in a text file a margin of 0 leaves 24 - 1 = 23 cells, and a
    // margin of 3 leaves 20.
    const int detailsColumn = textFile() ? 24 : 28;
    moveDown(1);
    // The name and the match details are cut before what follows them.
    std::string name = first ? playerName(ave_) : std::string();
    name.resize(static_cast<std::size_t>(std::min(kNameCells, detailsColumn - (m + 1))), ' ');
    sayAt(m + 1, name);
    // Cut to end one blank before the batting order at m + 96: in a text file with margin 0 the
    // limit is 96 - 24 - 1 = 71 cells, columns 24 to 94.
    sayAt(detailsColumn, matchDetails().substr(
                             0, static_cast<std::size_t>(std::max(0, m + 96 - detailsColumn - 1))));
    batting(sums);

    const double overs = field(rows_, "OVERS");
    const bool keeper = !trimmedField(rows_, "WKEEPER").empty();
    // Bowling goes first: a player with overs gets the bowling figures even if he also kept
    // wicket, and his keeping then stays out of the sums.
    if (overs == 0 && !keeper) {
      sayAt(m + (textFile() ? 149 : 147), "< did not bowl or keep wicket >");
    } else if (overs == 0) {
      keeping(sums);
    } else {
      bowling(sums);
    }
  }

  std::string matchDetails() const {
    std::string result = relatedField("FIXTURES", "RESULT");
    // Cut to four characters before trimming, so a result such as "Won by 20 runs" becomes "Won".
    result = kit::trimmed(result.substr(0, std::min<std::size_t>(4, result.size())));
    const std::string hora = relatedField("FIXTURES", "HORA");
    return relatedField("TEAMTYPE", "TEAMNAME") + " " + result + " " +
           (hora == "A" ? "away" : "at home") + " to " + relatedField("OPPONENT", "TEAMNAME") +
           " on " + kit::shortDate(rows_.get("MATCHDATE").asDate());
  }

  void batting(FormSums& sums) {
    const int m = margin();
    const std::string howOut = trimmedField(rows_, "HOWOUT");
    // Left before the sums are touched, so the team totals behind his share count just the innings
    // he batted in.
    if (howOut == "Did Not Bat" || howOut == "Absent") {
      sayAt(m + 101, howOut);
      return;
    }
    const xbase::Date effective = rows_.get("MATCHDATE").asDate();
    const double teamTotal = analysis::inningsTotal(effective, "BatScore");
    const double score = field(rows_, "SCORE");
    const double balls = field(rows_, "BALLSFACED");
    sums.teamRuns += teamTotal;
    sums.balls += balls;
    sums.runs += score;
    sayAt(m + 96, numberText(rows_.get("BATORDER")));
    std::string shown = rows_.get("HOWOUT").asText();
    shown.resize(14, ' ');
    sayAfter(3, shown);
    sayAfter(1, numberText(rows_.get("SCORE")));
    // A score of 0 ends the row here, after the sums have taken the innings. It also keeps the
    // boundary share below from dividing by zero.
    if (score <= 0) return;
    sayShare(1, ratio(score, teamTotal) * 100);
    // The part of his score made in fours and sixes: 6 fours and 1 six in a score of 50 are 30
    // runs, shown as 60%. Without boundaries four blanks hold the column for the strike rate.
    const double boundaries = field(rows_, "FOURS") * 4 + field(rows_, "SIXES") * 6;
    sayAfter(2, boundaries > 0 ? pictured(std::round(boundaries / score * 100), "999%")
                               : std::string(4, ' '));
    sayAfter(2, balls > 0 ? xbase::str(score / balls * 100, 5, 1) : "  n/a");
  }

  // The byes are looked up by match and innings, while the catches and stumpings come from the
  // player's own row.
  void keeping(FormSums& sums) {
    sums.kept = true;
    const double byes = findByes(store::matchKey(rows_), static_cast<int>(field(rows_, "INNINGS")));
    const double catches = field(rows_, "CATCHES");
    const double stumpings = field(rows_, "STUMPINGS");
    sums.byes += byes;
    sums.catches += catches;
    sums.stumpings += stumpings;
    sayAt(textFile() ? 145 : 147, keeperWords(byes, catches, stumpings));
  }

  // The team figures are added for the innings he bowled in, so the shares in the totals compare
  // him with the team in those innings alone.
  void bowling(FormSums& sums) {
    const xbase::Date effective = rows_.get("MATCHDATE").asDate();
    const double teamOvers = analysis::inningsTotal(effective, "Overs");
    const double teamConceded = analysis::inningsTotal(effective, "BowlScore");
    const double teamWickets = analysis::bowlRankScore(effective);
    sums.teamOvers += teamOvers;
    sums.teamConceded += teamConceded;
    sums.teamWickets += teamWickets;
    const double overs = field(rows_, "OVERS");
    const double wickets = field(rows_, "WICKETS");
    sayAt(textFile() ? 144 : 146, numberText(rows_.get("BOWLORDER")));
    sayAfter(2, oversText(overs, 2));
    sayShare(1, ratio(overs, teamOvers) * 100);
    sayAfter(2, pictured(rows_.get("MAIDENS"), "@Z"));
    sayAfter(1, numberText(rows_.get("RUNS")));
    sayShare(1, ratio(field(rows_, "RUNS"), teamConceded) * 100);
    if (wickets > 0) {
      sayAfter(2, numberText(rows_.get("WICKETS")));
      sayShare(1, ratio(wickets, teamWickets) * 100);
    } else {
      // Six cells stand in for the wickets and their share, so the economy keeps its column.
      sayAfter(2, " -    ");
    }
    sayAfter(2, numberText(rows_.get("ECONOMY")));
  }

  // The player's own figures come from AVE, and the sums supply the team figures for his shares.
  // The strike rate is the exception, taken from summed runs and balls. As in the rows, bowling
  // goes before keeping, and the dashes follow the same choice so that they stand over the figures
  // printed below.
  void totals(const FormSums& sums) {
    const bool text = textFile();
    const double formOvers = field(ave_, "OVERS");
    kit::setLPI(8);
    kit::printPS(kit::ppRow() + 1, margin() + 116,
                 text ? "--- ---         ----" : "--- ---          ----");
    if (formOvers > 0) {
      if (text) {
        sayAfter(10, "----   ---  -- --- ---  -- ---   ----");
      } else {
        sayAfter(7, pdfPrinter() ? "----  ---   -- --- ---   -- ---   ----"
                                 : "----  ---   -- --- ---  -- ---   ----");
      }
    } else if (sums.kept) {
      if (text) {
        sayAfter(14, "--      --         --");
      } else {
        sayAfter(10, pdfPrinter() ? "--       --         --" : "--      --         --");
      }
    }

    kit::printPS(kit::ppRow() + 1, text ? 101 : 106, "TOTALS:");
    sayAfter(8, numberText(ave_.get("SCORE")));
    sayShare(1, ratio(field(ave_, "SCORE"), sums.teamRuns) * 100);
    // Rounded to one decimal before the picture is applied: 2 runs off 3 balls give 666.67,
    // rounded to 667, shown as 66.7.
    sayAfter(8, pictured(std::round(ratio(sums.runs, sums.balls) * 1000) / 10, "999.9"));
    if (formOvers > 0) {
      sayAfter(text ? 11 : 8, oversText(formOvers, 3));
      sayShare(1, ratio(formOvers, sums.teamOvers) * 100);
      sayAfter(2, pictured(ave_.get("MAIDENS"), "@Z"));
      sayAfter(1, numberText(ave_.get("RUNS")));
      sayShare(1, ratio(field(ave_, "RUNS"), sums.teamConceded) * 100);
      if (field(ave_, "WKTS") > 0) {
        sayAfter(2, numberText(ave_.get("WKTS")));
        sayShare(1, ratio(field(ave_, "WKTS"), sums.teamWickets) * 100);
      } else {
        sayAfter(2, " -    ");
      }
      sayAfter(2, numberText(ave_.get("ECON")));
    } else if (sums.kept) {
      sayAfter(text ? 9 : 6, keeperWords(sums.byes, sums.catches, sums.stumpings));
    }
    kit::setLPI(6);
  }

  WorkArea& ave_;
  WorkArea& rows_;
  const AnalysisParams& criteria_;
  bool onePlayer_;
  ReportFrame frame_;
};

// AVE selected on its record and TEAMRECS unfiltered when the report ends,
// however it ends.
class FormTablesKept {
 public:
  // The end of the table is noted separately, because going to a record number would not bring
  // that state back.
  FormTablesKept(WorkArea& ave, WorkArea& rows)
      : ave_(ave), rows_(rows), atEnd_(ave.eof()), record_(ave.recordNumber()) {}
  ~FormTablesKept() {
    rows_.setFilter("");
    workspace().select(&ave_);
    if (atEnd_) {
      // Reaches the end by stepping past the last record. In a table with no record to show,
      // goBottom is already at the end and no step follows.
      ave_.goBottom();
      if (!ave_.eof()) ave_.skip(1);
    } else {
      ave_.goTo(record_);
    }
  }
  // A copy would restore the tables a second time when it is destroyed.
  FormTablesKept(const FormTablesKept&) = delete;
  FormTablesKept& operator=(const FormTablesKept&) = delete;

 private:
  WorkArea& ave_;
  WorkArea& rows_;
  bool atEnd_;
  std::uint32_t record_;
};

}  // namespace

// The picture has room for two digits, so 100 needs its own text. Rounding comes first: 99.4 shows
// 99% and 99.5 shows 100%. Larger shares also show 100%.
std::string shareText(double percent) {
  const double shown = std::round(percent);
  if (shown >= 100) return "100%";
  return pictured(shown, "99%");
}

// The byes part takes 8 cells and the catches part 11 whatever the wording, for counts up to 99,
// so the words line up from row to row. The stumpings come last and may vary in length.
std::string keeperWords(double byes, double catches, double stumpings) {
  std::string words = "W/K: ";
  if (byes == 0) {
    words += "no byes ";
  } else if (byes == 1) {
    words += " 1 bye  ";
  } else {
    words += xbase::str(byes, 2) + " byes ";
  }
  if (catches == 0) {
    words += "no catches ";
  } else {
    words += xbase::str(catches, 2) + (catches == 1 ? " catch   " : " catches ");
  }
  if (stumpings == 0) {
    words += "no stumpings";
  } else {
    words += xbase::str(stumpings, 2) + (stumpings == 1 ? " stumping" : " stumpings");
  }
  return words;
}

// Prints nothing unless both tables are open. The guard is built before the report, so the tables
// are put back after it, also when an exception ends the run.
void printPForm(const AnalysisParams& criteria) {
  TLR_OP("PRINTPFORM");
  dbf::Workspace& tables = workspace();
  WorkArea* ave = tables.find("AVE");
  WorkArea* rows = tables.find("TEAMRECS");
  if (ave == nullptr || rows == nullptr) return;
  const FormTablesKept kept(*ave, *rows);
  FormReport(*ave, *rows, criteria).print();
}

}  // namespace tlr::reports
