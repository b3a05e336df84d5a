/*
 * Builds report rows from field texts: at() records where each text ends and gap() counts on from
 * there, so the length of one text decides where the next item falls.
 */
#include "reports/report_cells.h"

#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"

namespace tlr::reports {

std::string fieldText(const dbf::WorkArea& area, std::string_view name, std::string_view picture) {
  const xbase::Value value = area.get(name);
  return picture.empty() ? numberText(value) : pictured(value, picture);
}

std::string trimmedField(const dbf::WorkArea& area, std::string_view name) {
  return kit::trimmed(area.get(name).asText());
}

std::string cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, std::min(width, text.size())));
}

PrintRow& PrintRow::at(int column, std::string_view text) {
  kit::printPS(row_, column, text);
  end_ = column + static_cast<int>(text.size());
  return *this;
}

PrintRow& PrintRow::gap(int k, std::string_view text) {
  // After at(10, "ABC") the end is 13, so gap(2, ...) prints at column 15; on a row with nothing
  // printed yet it counts from column 0.
  return at(end_ + k, text);
}

void fontStyle(int style) {
  if (kit::printingThroughKit()) kit::printKit().psSetFontStyle(style);
}

bool pagedOutput() {
  return !kit::aPageSet().textFile;
}

}  // namespace tlr::reports
