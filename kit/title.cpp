/*
 * Builds the title by joining a club name, trimmed and in capitals, to the program's name and
 * version; titleText takes that name from the CONTROL table and hands it to titleFor.
 */
#include "kit/title.h"

#include "kit/network.h"

namespace tlr {

namespace {

std::string trimmedUpper(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  std::string result(text.substr(first, last - first + 1));
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace

std::string titleFor(std::string_view clubName) {
  // "\xDE" is the half block "▐" of code page 437.
  return trimmedUpper(clubName) + " \xDE " + std::string(kProgramName) +
         " Ver: " + std::string(kProgramVersion);
}

std::string titleText() {
  // Stays empty while CONTROL is closed, so the title then begins with the blank before the half
  // block.
  std::string club;
  if (dbf::WorkArea* control = workspace().find("CONTROL"))
    club = control->get("CLUBNAME").asText();
  return titleFor(club);
}

}  // namespace tlr
