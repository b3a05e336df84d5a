/*
 * Supplies the text, positioning and page handling of the ranked lists, and the guards that let a
 * report borrow AVE and put it back. A report makes a RankedReport at its pitch, sets its look,
 * then calls nextRow before each row and writes items with sayAt and sayAfter, which work from the
 * row and column the print kit last reached. nextRow and nonQualifierTitle share the run's
 * firstPage flag: whichever comes first begins the page and clears it. nonQualifierPass changes
 * AVE's filter under an AveKept, so its printer may move the record pointer.
 */
#include "reports/ranked_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "analysis/ave_filter.h"
#include "kit/network.h"
#include "kit/page_settings.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "platform/print/print_kit.h"
#include "platform/ui/picture.h"

namespace tlr::reports {
namespace {

using output::kBoldUnderline;
using output::kHeadingFont;

}  // namespace

void moveDown(int rows) {
  // Printing nothing is what moves the print device: setting the position
  // alone would leave the file on the row it is writing.
  kit::printPS(kit::ppRow() + rows, 0, "");
}

AveKept::AveKept(dbf::WorkArea& ave)
    : ave_(ave),
      selected_(workspace().selected()),
      filter_(ave.filterText()),
      order_(ave.order()),
      atEnd_(ave.eof()),
      record_(ave.recordNumber()) {}

// Filter and order go back before the record, because goBottom finds the last row under them. An
// end-of-file position is rebuilt by going to the last row and skipping one past it; when no row
// passes the filter, goBottom already ends there and the skip is left out.
AveKept::~AveKept() {
  ave_.setFilter(filter_);
  ave_.setOrder(order_);
  if (atEnd_) {
    ave_.goBottom();
    if (!ave_.eof()) ave_.skip(1);
  } else {
    ave_.goTo(record_);
  }
  workspace().select(selected_);
}

std::string playerName(const dbf::WorkArea& row) {
  const std::string first = kit::trimmed(row.get("FIRSTNAME").asText());
  const std::string initials = kit::trimmed(row.get("INITIALS").asText());
  std::string name;
  if (!first.empty()) {
    name = first + " ";
  } else if (initials.size() >= 2) {
    name = initials + " ";
  }
  return name + kit::trimmed(row.get("SURNAME").asText());
}

std::string numberText(const xbase::Value& value) {
  return xbase::str(value.asNumberWithFormat());
}

std::string pictured(double value, std::string_view picture) {
  return ui::transformFitting(xbase::Value::number(value), picture);
}

std::string pictured(const xbase::Value& value, std::string_view picture) {
  return ui::transformFitting(value, picture);
}

double ratio(double a, double b) {
  return b == 0 ? 0 : a / b;
}

// Two decimals decide a tie: 25.501 and 25.504 both read 25.50, so Positions::next takes them as
// equal.
std::string tieText(double value) {
  return xbase::str(value, 12, 2);
}

void sayAt(int column, std::string_view text, const kit::PrintSettings& settings) {
  kit::printPS(kit::ppRow(), column, text, settings);
}

void sayAfter(int gap, std::string_view text, const kit::PrintSettings& settings) {
  kit::printPS(kit::ppRow(), kit::ppCol() + gap, text, settings);
}

std::vector<std::string> wrappedLines(std::string_view text, std::size_t room) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  // With a room of 0 the loop that cuts long words would never shorten one, so the least room is
  // 1.
  room = std::max<std::size_t>(room, 1);
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n')) ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n') {
      ++end;
    }
    std::string_view word = text.substr(at, end - at);
    at = end;
    if (word.empty()) break;
    if (!line.empty() && line.size() + 1 + word.size() <= room) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    // With room 4, "abcdefghij" gives the lines "abcd" and "efgh", and "ij" stays in line so that
    // a following word can join it.
    while (word.size() > room) {
      lines.emplace_back(word.substr(0, room));
      word.remove_prefix(room);
    }
    line = std::string(word);
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

void sayWrapped(int column, std::string_view text) {
  const kit::PageSettings& page = kit::aPageSet();
  // Text ending exactly at the last column still fits: 70 characters from column 10 on 80 columns.
  // Only wrapped text loses its line breaks and runs of blanks.
  if (page.textFile || column + static_cast<int>(text.size()) <= page.columns) {
    sayAt(column, text);
    return;
  }
  const std::vector<std::string> lines =
      wrappedLines(text, static_cast<std::size_t>(std::max(page.columns - column, 1)));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) moveDown(1);
    sayAt(column, lines[i]);
  }
}

double field(const dbf::WorkArea& row, std::string_view name) {
  return row.get(name).asNumber();
}

// row_ counts tied rows too, so the number after a tie jumps ahead. first_ keeps an empty tie text
// on the first row from matching the empty previous_.
std::string Positions::next(const std::string& tie) {
  ++row_;
  const bool tied = !first_ && tie == previous_;
  first_ = false;
  previous_ = tie;
  return tied ? std::string(4, ' ') : pictured(row_, "@Z 9999");
}

PitchKept::PitchKept(int cpi) : before_(kit::setCPI(cpi)) {}

PitchKept::~PitchKept() {
  kit::setCPI(before_);
}

RankedReport::RankedReport(int cpi) : cpiBefore_(kit::setCPI(cpi)) {
  // headings() scales by look_.cpi and setLook replaces the whole look, so the look passed there
  // must carry this pitch too.
  look_.cpi = cpi;
}

RankedReport::~RankedReport() {
  kit::setCPI(cpiBefore_);
}

void RankedReport::beginPage() {
  output::pageHeader();
  if (!begun_) {
    output::sectionHeader(look_.title);
    kit::printPS(kit::ppRow() + 3, 0, look_.subTitle,
                 {.justify = print::kJustifyCentre, .font = kHeadingFont, .size = 12});
  }
  begun_ = true;
}

void RankedReport::headings() {
  if (look_.headings.empty()) return;
  kit::setLPI(look_.headingLpi);
  int column = look_.column;
  int cpiBefore = 0;
  if (look_.headingCpi != 0 && look_.headingCpi != look_.cpi) {
    cpiBefore = kit::setCPI(look_.headingCpi);
    // Rescaled to stay at the same distance across the paper: column 10 at 10 cpi becomes column
    // 12 at 12 cpi. A text file counts characters, so its column stays.
    if (!kit::aPageSet().textFile) column = column * look_.headingCpi / look_.cpi;
  }
  int row = kit::ppRow() + look_.headingGap;
  for (std::size_t i = 0; i < look_.headings.size(); ++i) {
    const bool last = i + 1 == look_.headings.size();
    kit::printPS(row++, column, look_.headings[i],
                 {.style = last ? kBoldUnderline : print::kStyleBold});
  }
  if (cpiBefore != 0) kit::setCPI(cpiBefore);
  kit::setLPI(6);
}

void RankedReport::nonQualifierTitle(std::string_view title, bool headingsOnNewPage) {
  output::ReportRunState& run = output::reportRun();
  if (run.firstPage) {
    // No qualifier was printed: the report's page, title and sub-title
    // still head the block.
    beginPage();
    run.firstPage = false;
  }
  if (output::sectionHeader(title) && headingsOnNewPage) headings();
  moveDown(1);
}

bool RankedReport::pageFull() const {
  const kit::PageSettings& page = kit::aPageSet();
  // On a 66-row page, position 60 still takes another row and 61 starts a new page.
  return output::reportRun().firstPage || (kit::ppRow() > page.rows - 6 && !page.textFile);
}

void RankedReport::nextRow() {
  output::ReportRunState& run = output::reportRun();
  if (pageFull()) {
    beginPage();
    headings();
    run.firstPage = false;
  }
  moveDown(1);
}

int nonQualifierCount(std::string_view kind) {
  dbf::WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return 0;
  const AveKept kept(*ave);
  return analysis::setAveFilter(kind, true, true);
}

bool nonQualifierPass(std::string_view kind, const std::function<void()>& printer,
                      bool evenWhenEmpty) {
  dbf::WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return false;
  // Made before setAveFilter, since the guard records the filter it finds.
  const AveKept kept(*ave);
  const int rows = analysis::setAveFilter(kind, true, true);
  if (rows == 0 && !evenWhenEmpty) return false;
  ave->goTop();
  printer();
  return true;
}

}  // namespace tlr::reports
