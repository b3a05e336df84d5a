#include "reports/report_cells.h"

#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "platform/ui/picture.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"

namespace tlr::reports {

std::string byPicture(double value, std::string_view picture) {
  return ui::transform(xbase::Value::number(value), picture);
}

std::string fieldText(const dbf::WorkArea& area, std::string_view field, std::string_view picture) {
  const xbase::Value value = area.get(field);
  if (!picture.empty()) return ui::transform(value, picture);
  return xbase::str(value.asNumberWithFormat());
}

double fieldNumber(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

std::string trimmedField(const dbf::WorkArea& area, std::string_view field) {
  return kit::trimmed(area.get(field).asText());
}

std::string playerName(const dbf::WorkArea& area) {
  return registers::playerFullName(area.get("FIRSTNAME").asText(), area.get("INITIALS").asText(),
                                   area.get("SURNAME").asText());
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
  return at(end_ + k, text);
}

void fontStyle(int style) {
  if (kit::printingThroughKit()) kit::printKit().psSetFontStyle(style);
}

bool pagedOutput() {
  return !kit::aPageSet().textFile;
}

}  // namespace tlr::reports
