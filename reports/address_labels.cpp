#include "reports/address_labels.h"

#include <algorithm>
#include <vector>

#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/print_run.h"
#include "reports/ranked_report.h"

namespace tlr::reports {
namespace {

constexpr int kLabelLines = 7;
// Rows from one label's line to the same line of the label under it.
constexpr int kLabelPitch = 9;

// The columns of the labels side by side and the pitch they print at; a
// label's lines are cut to the distance to the next label, so that a long
// line never runs into it.
struct LabelRow {
  int cpi;
  std::vector<int> columns;
  int width;
};

LabelRow labelRow(int across) {
  switch (across) {
    case 2:
      return {10, {10, 50}, 40};
    case 3:
      return {12, {6, 36, 66}, 30};
    default:
      return {10, {1}, 0};
  }
}

std::string cutTo(const std::string& text, int width) {
  if (width <= 0 || static_cast<int>(text.size()) <= width) return text;
  return text.substr(0, static_cast<std::size_t>(width));
}

// Whether a row of labels starting at `row` goes on a new page.
bool newPageBefore(int row, bool continuous) {
  const kit::PageSettings& page = kit::aPageSet();
  if (page.textFile) return false;
  if (!continuous) return row > page.rows - 5;
  // Continuous stationery runs on, but the printer's page does not: a row
  // of labels whose last line would fall past it starts a new one.
  return row + kLabelPitch > page.rows - 1;
}

}  // namespace

std::array<std::string, 7> labelLines(LabelKind kind, const dbf::WorkArea& row) {
  std::vector<std::string> address;
  for (const char* field : {"ADDRESS1", "ADDRESS2", "TOWN", "COUNTY", "POSTCODE"}) {
    std::string line = kit::trimmed(row.get(field).asText());
    if (!line.empty()) address.push_back(std::move(line));
  }
  std::array<std::string, kLabelLines> lines{};
  std::size_t next = 1;
  if (kind == LabelKind::Opponents) {
    // Contact, name and five address lines would need an eighth line.
    if (address.size() == 5) next = 0;
    lines[next++] = kit::trimmed(row.get("CONTACT").asText());
    lines[next++] = kit::trimmed(row.get("TEAMNAME").asText());
  } else {
    lines[next++] = playerName(row);
  }
  for (std::string& line : address) {
    if (next < lines.size()) lines[next++] = std::move(line);
  }
  return lines;
}

void printLabels(LabelKind kind, int across, bool continuous) {
  TLR_OP("PRINTLABELS");
  dbf::WorkArea* table = workspace().selected();
  if (table == nullptr) return;
  const LabelRow look = labelRow(std::clamp(across, 1, 3));
  kit::setCPI(look.cpi);
  // The print position starts at row 2, column 1. Rows are reached by
  // printing on them: a position only set would leave a text file on the
  // row it is writing.
  kit::printPS(2, 1, "");

  table->goTop();
  while (!table->eof()) {
    std::vector<std::array<std::string, kLabelLines>> labels;
    while (labels.size() < look.columns.size() && !table->eof()) {
      labels.push_back(labelLines(kind, *table));
      table->skip();
      output::checkAbort();
    }
    const int first = kit::ppRow();
    for (int line = 0; line < kLabelLines; ++line) {
      // The row is reached even when every label leaves this line blank.
      kit::printPS(first + line, 0, "");
      for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string& text = labels[i][static_cast<std::size_t>(line)];
        if (!text.empty()) kit::printPS(first + line, look.columns[i], cutTo(text, look.width));
      }
    }
    if (table->eof()) break;
    if (newPageBefore(kit::ppRow(), continuous)) {
      kit::printKit().psNewPage();
      kit::printPS(2, 1, "");
    } else {
      kit::printPS(kit::ppRow() + kLabelPitch - kLabelLines + 1, 1, "");
    }
  }
}

}  // namespace tlr::reports
