/*
 * Prints a table of player categories over five seasons, with each count, its change on the season
 * before and its share of a season total. The category rows are read from TEAMRECS by record
 * number, so their order in the table is part of the contract. The constructor first reads the
 * totals that the shares divide by; print() then walks the categories, adds the names from the
 * memo fields when asked, and ends with the notes. Page breaks go through a ReportFrame, whose
 * callbacks lead back into the report for the team types and the column headings.
 */
#include <algorithm>
#include <array>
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

using dbf::WorkArea;

// Seasons are numbered from 1, as in the fields YEAR1 to YEAR5 and MEMO1 to MEMO5, while the
// arrays start at 0; hence the season - 1 throughout.
constexpr int kSeasons = 5;
constexpr int kCategories = 10;
// On a printer a column of names stops at its 25th line.
constexpr int kPrinterNameLines = 25;
// With one blank between them, name columns start 23 cells apart. The percentages above keep the
// same pitch when names are printed: a 4-cell share and a gap of 15 + 4. Change this width and the
// step of 15 together.
constexpr std::size_t kNameWidth = 22;

// The category rows by record number.
constexpr int kSeniorSelections = 1;
constexpr int kJuniorSelections = 2;
constexpr int kReturning = 5;
constexpr int kNewSeniors = 7;
constexpr int kLostSeniors = 9;
constexpr int kLostJuniors = 10;

std::string yearField(int season) {
  return "YEAR" + std::to_string(season);
}

// Splits a season's memo into one name per line. Carriage returns are dropped, so "A\r\nB" gives
// "A" and "B"; a last line without a line feed still counts, an empty memo gives no lines, and a
// blank line inside the memo is kept as an empty entry.
std::vector<std::string> memoLines(const WorkArea& row, int season) {
  std::vector<std::string> lines;
  const std::string memo = row.get("MEMO" + std::to_string(season)).asText();
  std::string line;
  for (const char c : memo) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Pads a short text with blanks and cuts a long one, so the result has exactly `width` characters.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One run of the report. The frame's callbacks hold `this`, so an instance must not be copied or
// moved, and the criteria are kept by reference and must outlive it. Constructing it moves the
// record of `rows_`; print() therefore goes to each category's record itself.
class RetentionReport {
 public:
  RetentionReport(WorkArea& rows, const AnalysisParams& criteria, bool namesToo)
      : rows_(rows), criteria_(criteria), namesToo_(namesToo), step_(namesToo ? 15 : 4) {
    frame_.title = "PLAYER RETENTION DATA";
    frame_.firstPageExtra = [this] { teamTypes(); };
    frame_.headings = [this] { headings(); };
    // Per season, the selections (rows 1 and 2) and the players (rows 3
    // and 4) the shares are taken of.
    for (int season = 1; season <= kSeasons; ++season) {
      selections_[season - 1] = count(1, season) + count(2, season);
      players_[season - 1] = count(3, season) + count(4, season);
    }
  }

  void print() {
    // A table with fewer than ten records prints just the categories it has.
    const int categories = std::min<int>(kCategories, static_cast<int>(rows_.recordCount()));
    for (int record = 1; record <= categories; ++record) {
      rows_.goTo(static_cast<std::uint32_t>(record));
      frame_.beforeRow();
      category(record);
      // Names follow row 2 and rows 5 to 10. They are read from the record category() has just
      // printed, so `rows_` must not move in between.
      if (namesToo_ && (record == kJuniorSelections || record >= kReturning)) names(record);
      output::checkAbort();
    }
    notes();
    output::dateFooter();
  }

 private:
  double count(int record, int season) {
    rows_.goTo(static_cast<std::uint32_t>(record));
    // A record number past the end of the table counts as 0, so a short table still gives totals.
    return rows_.eof() ? 0 : field(rows_, yearField(season));
  }

  // m of the layout: the run's left margin, whatever the pitch.
  static int margin() { return output::reportRun().leftMargin; }
  static bool printer() { return !kit::aPageSet().textFile; }

  // Under the title on the first page: the team types.
  void teamTypes() {
    kit::setCPI(10);
    const std::vector<std::string>& teamTypes = criteria_.selection.teamTypes;
    if (teamTypes.empty()) return;
    const int m = margin();
    if (teamTypes.size() == 1) {
      kit::printPS(kit::ppRow() + 3, m + 27, " Team-Type: ", {.style = kBold});
      sayAfter(0, teamTypes.front(), {.style = 0});
      return;
    }
    kit::printPS(kit::ppRow() + 3, m + 25, "Team-Types: ", {.style = kBold});
    // Taken right after the label, so that further team types line up under the first one.
    const int column = kit::ppCol();
    sayAfter(0, teamTypes.front(), {.style = 0});
    for (std::size_t i = 1; i < teamTypes.size(); ++i) {
      kit::printPS(kit::ppRow() + 1, column, teamTypes[i], {.style = 0});
    }
  }

  void headings() {
    kit::setCPI(namesToo_ ? 17 : 10);
    const kit::PrintSettings look{.style = kBoldUnderline};
    kit::printPS(kit::ppRow() + 3, margin(), " DATA            ", look);
    for (int season = 1; season <= kSeasons; ++season) {
      const std::string label = kit::trimmed(criteria_.selection.slot(6 + season).asText());
      if (season == 1) {
        sayAfter(3, label, look);
      } else {
        sayAfter(step_ - 1, label + "  Var", look);
      }
    }
  }

  void category(int record) {
    std::array<double, kSeasons> counts{};
    for (int season = 1; season <= kSeasons; ++season) {
      counts[season - 1] = field(rows_, yearField(season));
    }
    kit::printPS(kit::ppRow() + 2, margin(), rows_.get("DESCRIPT").asText(), {.style = 0});
    sayAfter(2, pictured(rows_.get(yearField(1)), "@BZ"));
    // A change wider than its four cells (-100%, 1400%) takes the blanks
    // after it, so the next season's count stays in its column.
    int spilled = 0;
    // Each season prints its count and then the change on the season before. From 1 to 15 the
    // change is 1400%, five characters, so one cell is spilled and the next gap shrinks by one;
    // "25%" is padded to four cells and spills nothing. A season with a count of 0 gets four
    // blanks for its change.
    for (int season = 2; season <= kSeasons; ++season) {
      const double now = counts[season - 1];
      const double before = counts[season - 2];
      sayAfter(step_ - 1 - spilled, pictured(rows_.get(yearField(season)), "@BZ"));
      const std::string change =
          now == 0 ? std::string(4, ' ')
                   : kit::trimmed(pictured(ratio(now - before, before) * 100, "@BZ 999999%"));
      sayAfter(1, change.size() < 4 ? change + std::string(4 - change.size(), ' ') : change);
      spilled = std::max(static_cast<int>(change.size()) - 4, 0);
    }

    kit::printPS(kit::ppRow() + 1, margin(), "  <percentage> ");
    if (record == kLostSeniors || record == kLostJuniors) {
      // The players lost in a season are a share of the season before's.
      for (int season = 2; season <= kSeasons; ++season) {
        // Season 1 has no season before it here and is left out, so the first gap must also span
        // its place: 5 + 4 + 3 = 12 cells, or 5 + 4 + 14 = 23 with names, which puts season 2 in
        // the same column as in the other categories.
        const int gap = season == 2 ? (namesToo_ ? 23 : 12) : step_ + 4;
        sayAfter(gap, share(counts[season - 1], players_[season - 2]));
      }
      return;
    }
    // Rows 1 and 2 are shares of the selections and the other rows of the players, each within its
    // own season: 30 of 120 gives 25%.
    const std::array<double, kSeasons>& bases =
        record <= kJuniorSelections ? selections_ : players_;
    for (int season = 1; season <= kSeasons; ++season) {
      const int gap = season == 1 ? 5 : season == 2 ? step_ - 1 : step_ + 4;
      sayAfter(gap, share(counts[season - 1], bases[season - 1]));
    }
  }

  static std::string share(double count, double base) {
    return pictured(ratio(count, base) * 100, "@BZ 999%");
  }

  // The names under a category, a column per season, each cut to 22
  // cells. The first season's column stays blank for the returning players
  // and the new seniors.
  void names(int record) {
    const bool firstBlank = record == kReturning || record == kNewSeniors;
    std::array<std::vector<std::string>, kSeasons> memos;
    std::size_t longest = 0;
    for (int season = 1; season <= kSeasons; ++season) {
      memos[season - 1] = memoLines(rows_, season);
      // Where the first column stays blank its memo is left out of the longest count, as it would
      // otherwise add lines with nothing to show.
      if (season > 1 || !firstBlank) longest = std::max(longest, memos[season - 1].size());
    }
    const std::size_t lineCount = printer() ? kPrinterNameLines : longest;
    const int column = margin() + 15;
    for (std::size_t line = 0; line < lineCount; ++line) {
      kit::printPS(kit::ppRow() + 1, column, "");
      bool any = false;
      std::string text;
      for (std::size_t season = 0; season < memos.size(); ++season) {
        const std::vector<std::string>& memo = memos[season];
        std::string cell;
        if (season == 0 && firstBlank) {
          cell = "";
        } else if (printer() && line + 1 == kPrinterNameLines && memo.size() > kPrinterNameLines) {
          cell = "# MORE THAN 25 NAMES";
          any = true;
        } else if (line < memo.size()) {
          cell = memo[line];
          any = any || !kit::trimmed(cell).empty();
        }
        if (season > 0) text += ' ';
        // Empty cells are padded as well, which keeps the later seasons in their columns.
        text += fitted(cell, kNameWidth);
      }
      // The list ends at the first line that is blank in every column. A printer needs this,
      // because its line count is fixed at 25 however short the memos are.
      if (!any) break;
      sayAt(column, text);
      // A list running over the page goes on under repeated column headings, so the names keep
      // their season.
      if (printer() && kit::ppRow() > kit::aPageSet().rows - 6) frame_.newPage();
    }
  }

  void notes() {
    const kit::PageSettings& page = kit::aPageSet();
    // With fewer than 12 rows left on a printer page the notes begin on a new one. It gets the
    // page heading alone, because the column headings of the frame do not belong to the notes.
    if (!page.textFile && page.rows - kit::ppRow() < 12) {
      output::pageHeader();
      kit::printPS(kit::ppRow() + 5, 0, "");
    }
    kit::setCPI(12);
    const int c = std::min(margin(), 2);
    kit::printPS(kit::ppRow() + 3, c, "EXPLANATION NOTES:", {.style = kBoldUnderline});
    const auto note = [c](std::string_view label, std::string_view text) {
      kit::printPS(kit::ppRow() + 1, c, label, {.style = kBold});
      sayAfter(0, text, {.style = 0});
    };
    if (namesToo_) {
      note("             (nn): ",
           "The number in the brackets represents the number of matches played.");
    }
    note("Junior Definition: ",
         "Juniors are currently set as \"Under " + juniorAge() + "s\" and younger in TLR.");
    kit::printPS(kit::ppRow() + 1, c,
                 "                   If \"Date of Birth\" is not recorded the player is assumed a "
                 "Senior.",
                 {.style = 0});
    note("       Selections: ", "The total number of players who played in the matches.");
    note("          Players: ", "The unique number of different players used.");
    note("Returning Players: ",
         "Players not played in the preceding season but had played previously.");
    note(" Junior to Senior: ",
         "Junior Players from the previous season who continued to play as a Senior.");
    note("      New Seniors: ", "New Seniors who had not previously played.");
    note("      New Juniors: ", "Juniors making their debut.");
    note("     Lost Seniors: ", "Seniors who played last season but not the current season.");
    note("     Lost Juniors: ", "Juniors who played last season but not the current season.");
  }

  static std::string juniorAge() {
    const WorkArea* control = workspace().find("CONTROL");
    // Without a CONTROL table, or with it at its end, the age is an empty text.
    return control != nullptr && !control->eof()
               ? kit::trimmed(numberText(control->get("JUNIORAGE")))
               : std::string();
  }

  WorkArea& rows_;
  const AnalysisParams& criteria_;
  ReportFrame frame_;
  bool namesToo_;
  int step_;
  std::array<double, kSeasons> selections_{};
  std::array<double, kSeasons> players_{};
};

}  // namespace

void printRetention(const AnalysisParams& criteria, bool namesToo) {
  TLR_OP("PRINTRETENTION");
  WorkArea* rows = workspace().find("TEAMRECS");
  if (rows == nullptr) return;
  RetentionReport(*rows, criteria, namesToo).print();
}

}  // namespace tlr::reports
