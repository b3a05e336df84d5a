/*
 * Reads the printer type and the club name from the current record of the CONTROL work area,
 * looked up afresh on each call, and falls back to fixed results when there is no record to read.
 */
#include "kit/control_fields.h"

#include <cctype>

#include "kit/network.h"

namespace tlr::kit {
namespace {

dbf::WorkArea* controlArea() {
  return workspace().find("CONTROL");
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int controlPrinterType() {
  dbf::WorkArea* control = controlArea();
  if (control == nullptr || control->eof()) return 1;
  const int type = static_cast<int>(control->get("PRINTER").asNumber());
  return type == 2 ? 2 : 1;
}

std::string controlClubName() {
  dbf::WorkArea* control = controlArea();
  if (control == nullptr || control->eof()) return {};
  std::string name = trimmed(control->get("CLUBNAME").asText());
  for (char& c : name) {
    // Only a to z change; other bytes, accented letters included, stay.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

}  // namespace tlr::kit
