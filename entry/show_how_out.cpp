/*
 * Turns a batting row's stored dismissal and fielder reference into display text. The sheet
 * overloads gather the row's fields, and the fielding list if none was passed, then hand over to
 * the plain-facts version, which resolves the fielder's name, tests whether the surname is
 * ambiguous and words the result by dismissal code. Club codes go through the caller's lookup or
 * the shared CUMULATE area, whose order and position are put back afterwards.
 */
#include "entry/show_how_out.h"

#include <cstdlib>

#include "entry/dismissals.h"
#include "entry/register_name.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::entry {

namespace {

std::string field(const dbf::WorkArea& area, std::string_view name) {
  return kit::trimmed(area.get(name).asText());
}

// What follows the first blank, or the first "." when there is none: the
// name without its initials.
std::string withoutInitials(const std::string& name) {
  // A blank wins over a ".", so "J. SMITH" gives "SMITH"; only the first blank counts, so "A B
  // JONES" gives "B JONES".
  std::size_t cut = name.find(' ');
  if (cut == std::string::npos) cut = name.find('.');
  return cut == std::string::npos ? name : kit::trimmed(name.substr(cut + 1));
}

// A typed opposition name's surname: what follows its last blank or ".".
std::string typedSurname(const std::string& name) {
  const std::size_t cut = name.find_last_of(" .");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

int codeOf(const std::string& text) {
  return std::atoi(text.c_str());
}

}  // namespace

RegisterName registerName(int code) {
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr) return {};
  const bool wasOnEmptyRow = players->eof();
  const std::uint32_t record = players->recordNumber();
  const int order = players->order();
  players->setOrder(1);  // code order
  RegisterName names;
  if (players->seek(xbase::Value::number(code))) {
    names = {registerNameForm(*players), field(*players, "SURNAME")};
  }
  players->setOrder(order);
  // Past the last row there is no record to return to, so that state is rebuilt by stepping off
  // the bottom.
  if (wasOnEmptyRow) {
    players->goBottom();
    players->skip(1);
  } else {
    players->goTo(record);
  }
  return names;
}

std::string showHowOut(const HowOutRow& row, bool clubSheet, const PlayerList& fielders,
                       const RegisterLookup& lookup) {
  const std::string howOut = kit::trimmed(row.howOut);
  const std::string fielder = kit::trimmed(row.fielder);
  if (fielder.empty()) return howOut;

  std::string name;
  std::string surname;
  if (clubSheet) {
    name = kit::upperCase(fielder);
    surname = typedSurname(name);
  } else {
    const RegisterName names = lookup ? lookup(codeOf(fielder)) : registerName(codeOf(fielder));
    name = kit::upperCase(names.nameForm);
    surname = kit::upperCase(names.surname);
  }

  bool shared = false;
  // An empty surname would be found in any name and wrongly count as shared.
  if (!surname.empty()) {
    for (std::size_t i = 0; i < fielders.size() && !shared; ++i) {
      // The fielder's own entry is skipped, since it would match his surname; "SMITHSON" elsewhere
      // in the list does make "SMITH" shared.
      const bool same = clubSheet ? kit::upperCase(kit::trimmed(fielders.names[i])) == name
                                  : kit::trimmed(fielders.codes[i]) == fielder;
      if (same) continue;
      shared = kit::upperCase(fielders.names[i]).find(surname) != std::string::npos;
    }
  }
  const std::string shown = shared ? name : withoutInitials(name);

  switch (dismissalCode(howOut)) {
    case kCaught:
      // Both references are of the same kind, so equal text means the bowler took the catch.
      return fielder == kit::trimmed(row.bowler) ? "Caught & Bowled" : "Ct " + shown;
    case kStumped:
      return "St " + shown;
    case kRunOut:
      return "R/O (" + shown + ")";
    default:
      return howOut;
  }
}

std::string showHowOut(const dbf::WorkArea& sheet, const PlayerList& fielders) {
  const HowOutRow row{field(sheet, "HOWOUT"), field(sheet, "FIELDER"), field(sheet, "BOWLER")};
  return showHowOut(row, isClubSheet(sheet.alias()), fielders);
}

std::string showHowOut(const dbf::WorkArea& sheet) {
  TLR_OP("SHOWHOWOUT");
  const PlayerList fielders = playerArray(otherSideSheet(sheet.alias()), true);
  return showHowOut(sheet, fielders);
}

}  // namespace tlr::entry
