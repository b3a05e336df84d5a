// The team reports printed from texts: the team records (the memo ALL of
// the current TEAMRECS row), the record wicket partnerships (its memo
// PARTNERALL) and the seasonal comparison table of all TEAMRECS rows (the
// table the comparisons browse shows, screens/seasonal_table.h).
#include <string>
#include <string_view>
#include <vector>

#include "kit/area_place.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "reports/ranked_report.h"
#include "reports/team_reports.h"
#include "screens/seasonal_table.h"

namespace tlr::reports {
namespace {

using output::kHeadingFont;

using dbf::WorkArea;

const kit::PrintSettings kBoldUnderlined{.style = print::kStyleBold | print::kStyleUnderline};

// The lines of a memo as they are printed: each line of the text (CR LF or
// LF between them, empty ones kept) broken into lines of at most `width`
// characters, at the last blank that lets a piece fit, or at the width when
// none does.
std::vector<std::string> printLines(std::string_view memo, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < memo.size()) {
    std::size_t end = memo.find('\n', start);
    if (end == std::string_view::npos) end = memo.size();
    std::string_view line = memo.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    while (line.size() > width) {
      std::size_t cut = line.substr(0, width + 1).find_last_of(' ');
      if (cut == std::string_view::npos || cut == 0) cut = width;
      lines.emplace_back(line.substr(0, cut));
      line.remove_prefix(cut);
      if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    lines.emplace_back(line);
  }
  return lines;
}

const WorkArea* teamRecords() {
  const WorkArea* teamRecs = workspace().find("TEAMRECS");
  return teamRecs != nullptr && !teamRecs->eof() ? teamRecs : nullptr;
}

bool pageFull() {
  const kit::PageSettings& page = kit::aPageSet();
  return kit::ppRow() > page.rows - 6 && !page.textFile;
}

bool holds(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

// ---- Seasonal comparisons ----

// The header cells and statistic cells printed: every season and the
// average/total cell, or with more than eight of them only the last seven
// seasons and the average/total cell.
std::vector<std::size_t> seasonColumns(std::size_t headerCells) {
  std::vector<std::size_t> columns;
  const std::size_t cells = headerCells - 1;  // without the label cell
  const std::size_t first = cells >= 9 ? cells - 7 : 1;
  for (std::size_t c = first; c <= cells; ++c) columns.push_back(c);
  return columns;
}

void seasonHeader(const std::vector<std::string>& header, const std::vector<std::size_t>& columns,
                  int margin) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i == 0) {
      kit::printPS(kit::ppRow() + 3, margin + 16, header[columns[i]], kBoldUnderlined);
    } else {
      sayAfter(1, header[columns[i]], kBoldUnderlined);
    }
  }
}

}  // namespace

void printRecords() {
  TLR_OP("PRINTRECORDS");
  const WorkArea* teamRecs = teamRecords();
  if (teamRecs == nullptr) return;
  const std::vector<std::string> lines = printLines(teamRecs->get("ALL").asText(), 80);
  const PitchKept pitch(10);
  const int m = kit::aPageSet().margin;
  int column = m;
  bool first = true;
  for (const std::string& line : lines) {
    int down = 1;
    if (first || pageFull()) {
      output::pageHeader();
      if (first) output::sectionHeader("RECORDS");
      output::reportRun().firstPage = false;
      first = false;
      down = 3;  // two empty rows under the page's top
    }
    if (holds(line, "TEAM OVERALL") || holds(line, "INDIVIDUAL") ||
        holds(line, "TEAM AND PLAYER") || holds(line, "FIELDING")) {
      kit::printPS(kit::ppRow() + down, 0, kit::trimmed(line),
                   {.justify = print::kJustifyCentre, .style = print::kStyleBold});
      column = holds(line, "INDIVIDUAL") || holds(line, "FIELDING") ? m + 5 : m - 3;
    } else if (holds(line, "WARNING")) {
      kit::printPS(kit::ppRow() + down + 1, 0, kit::trimmed(line),
                   {.justify = print::kJustifyCentre,
                    .font = kHeadingFont,
                    .size = 12,
                    .style = print::kStyleBold,
                    .foreground = print::kColourRed});
      column = m + 5;
    } else {
      kit::printPS(kit::ppRow() + down, column, line);
    }
    output::checkAbort();
  }
}

void printPartnerships() {
  TLR_OP("PRINTPARTNERSHIPS");
  const WorkArea* teamRecs = teamRecords();
  if (teamRecs == nullptr) return;
  const std::vector<std::string> lines = printLines(teamRecs->get("PARTNERALL").asText(), 81);
  const PitchKept pitch(12);
  const int m = kit::aPageSet().margin;
  bool first = true;
  for (const std::string& line : lines) {
    if (first || pageFull()) {
      output::pageHeader();
      if (first) output::sectionHeader("RECORD WICKET PARTNERSHIPS");
      output::reportRun().firstPage = false;
      first = false;
      kit::printPS(kit::ppRow() + 3, m,
                   " WKT STAND   BATTERS & INDIVIDUAL SCORES   -   OPPONENTS, VENUE & DATE       "
                   "    ",
                   kBoldUnderlined);
    }
    if (line.empty()) {
      moveDown(2);
    } else {
      kit::printPS(kit::ppRow() + 1, m, line);
    }
    output::checkAbort();
  }
}

void printTeamSeason() {
  TLR_OP("PRINTTEAMSEASON");
  WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs == nullptr) return;
  const kit::RecordKept kept(*teamRecs);
  const screens::SeasonalComparison table = screens::seasonalComparison();
  const std::vector<std::size_t> columns = seasonColumns(table.header.size());
  const int cpi = columns.size() <= 4 ? 10 : columns.size() <= 6 ? 12 : 17;
  const PitchKept pitch(cpi);
  const int m = kit::aPageSet().margin;

  output::pageHeader();
  output::reportRun().firstPage = false;
  output::sectionHeader("SEASONAL COMPARISIONS");
  seasonHeader(table.header, columns, m);
  for (const std::vector<std::string>& row : table.rows) {
    const std::string label = kit::trimmed(row.front());
    if (label.starts_with("BATTING:")) kit::setLPI(8);
    if (label.starts_with("SCORES FOR:")) kit::setLPI(6);
    if (pageFull()) {
      output::pageHeader();
      seasonHeader(table.header, columns, m);
    }
    kit::printPS(kit::ppRow() + 1, m, row.front());
    const bool underlined = label == "No Balls" || label == "Other Out";
    for (const std::size_t c : columns) {
      sayAfter(
          1, c < row.size() ? row[c] : std::string(),
          underlined ? kit::PrintSettings{.style = print::kStyleUnderline} : kit::PrintSettings{});
    }
  }
  kit::setLPI(6);
}

}  // namespace tlr::reports
