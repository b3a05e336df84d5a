/*
 * Tells whether a name typed into a register form is still free, and whether a date of birth is
 * possible. Each name check finds its open table, lets an AreaPosition hold the caller's place,
 * searches, and shows the refusal once that place is restored. The record the guard remembered
 * also counts as the one being edited, so outside mode "ADD" the table must stand on it when the
 * check is called. A table that is not open lets the name pass.
 */
#include "data/validators_register.h"

#include <functional>
#include <string>

#include "data/validators_support.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"

namespace tlr {

namespace {

using kit::trimmed;
using kit::upperCase;
using validators::AreaPosition;
using validators::padRight;

// The players' name order and the widths of its key parts.
constexpr int kPlayerNameOrder = 2;
// These widths must agree with the key of the players' name order, since playerKey() builds the
// text that is sought in it.
constexpr std::size_t kSurnameWidth = 20;
constexpr std::size_t kFirstNameWidth = 10;
constexpr std::size_t kInitialsWidth = 8;
// The opponents' name order; opponent and team-type names are this wide.
constexpr int kOpponentNameOrder = 1;
constexpr std::size_t kTeamNameWidth = 30;

using KeyOf = std::function<std::string(const dbf::WorkArea&)>;

// Whether a record other than the one being edited (or any record, for a
// new one) carries `key` in the area's controlling order, whose key each
// record gives through `keyOf`. Every record of that key is looked at, so
// that a register already holding two rows of one name still refuses the
// edit of either.
bool anotherRecordHasKey(dbf::WorkArea& area, const std::string& key, const KeyOf& keyOf,
                         std::uint32_t editedRecord, std::string_view mode) {
  if (!area.seek(xbase::Value::text(key))) return false;
  if (mode == "ADD") return true;
  // Equal keys lie together in the order, so the walk can stop at the first different one. If
  // records 7 and 9 share the key and 7 is being edited, 7 is passed over and 9 refuses the name.
  for (; !area.eof() && keyOf(area) == key; area.skip()) {
    if (area.recordNumber() != editedRecord) return true;
  }
  return false;
}

// Serves for both the sought name and the rows compared with it, so both are cut and padded alike.
// Surnames that agree in their first 20 characters count as equal; initials keep their case, so
// "j" and "J" differ.
std::string playerKey(std::string_view surname, std::string_view firstName,
                      std::string_view initials) {
  return upperCase(padRight(surname, kSurnameWidth)) +
         upperCase(padRight(firstName, kFirstNameWidth)) + padRight(initials, kInitialsWidth);
}

// "J (John) Smith", or "J Smith" without a first name.
std::string playerMessageName(std::string_view surname, std::string_view firstName,
                              std::string_view initials) {
  const std::string first = trimmed(firstName);
  return trimmed(initials) + (first.empty() ? std::string(" ") : " (" + first + ") ") +
         trimmed(surname);
}

}  // namespace

bool uniquePlayer(std::string_view surname, std::string_view firstName, std::string_view initials,
                  std::string_view mode) {
  TLR_OP("UNIQUEPLAYER");
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr) return true;
  auto& con = term::console();
  const term::CursorShape cursor = con.cursorShape();
  bool taken = false;
  {
    // The block ends before the refusal, so the table is back on its record and order while the
    // notice is up.
    AreaPosition keep(*players);
    players->setOrder(kPlayerNameOrder);
    taken = anotherRecordHasKey(
        *players, playerKey(surname, firstName, initials),
        [](const dbf::WorkArea& row) {
          return playerKey(row.get("SURNAME").asText(), row.get("FIRSTNAME").asText(),
                           row.get("INITIALS").asText());
        },
        keep.record(), mode);
  }
  if (taken) {
    validators::refuse("ERROR:  Player \"" + playerMessageName(surname, firstName, initials) +
                       "\" already exists!");
  }
  con.setCursorShape(cursor);
  return !taken;
}

bool uniqueOpponent(std::string_view name, std::string_view mode) {
  TLR_OP("UNIQUEOPPONENT");
  dbf::WorkArea* opponents = workspace().find("OPPONENT");
  if (opponents == nullptr) return true;
  bool taken = false;
  {
    AreaPosition keep(*opponents);
    opponents->setOrder(kOpponentNameOrder);
    taken = anotherRecordHasKey(
        *opponents, upperCase(padRight(name, kTeamNameWidth)),
        [](const dbf::WorkArea& row) {
          return upperCase(padRight(row.get("TEAMNAME").asText(), kTeamNameWidth));
        },
        keep.record(), mode);
  }
  if (taken) validators::refuse("ERROR:  Opponent \"" + trimmed(name) + "\" already exists!");
  return !taken;
}

bool uniqueTeamType(std::string_view name, std::string_view mode) {
  TLR_OP("UNIQUETEAMTYPE");
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  if (teamTypes == nullptr) return true;
  auto& con = term::console();
  const term::CursorShape cursor = con.cursorShape();
  const std::string wanted = upperCase(padRight(name, kTeamNameWidth));
  bool taken = false;
  {
    AreaPosition keep(*teamTypes);
    // Reads row by row instead of seeking, so no order has to be set. An edited team type passes
    // over its own row; a new one is stopped by any match.
    for (teamTypes->goTop(); !teamTypes->eof() && !taken; teamTypes->skip()) {
      taken = upperCase(padRight(teamTypes->get("TEAMNAME").asText(), kTeamNameWidth)) == wanted &&
              (mode == "ADD" || teamTypes->recordNumber() != keep.record());
    }
  }
  if (taken) {
    validators::refuse("ERROR:  Team-Type \"" + upperCase(trimmed(name)) + "\" already exists!");
  }
  con.setCursorShape(cursor);
  return !taken;
}

bool goodDob(xbase::Date dateOfBirth, int row, int col) {
  TLR_OP("GOODDOB");
  if (dateOfBirth.isEmpty()) return true;
  const xbase::Date today = xbase::Date::today();
  if (dateOfBirth > today) {
    kit::errorBeep();
    kit::alertBox("ERROR:  \"Date-of-Birth\" cannot be in the future!");
    return false;
  }
  // The plain differences are corrected for a birthday or month not yet reached. Born 25 November
  // 2000, on 10 March 2024: 24 years and -8 months, then -9 for the day, which becomes 23 years
  // and 3 months.
  int years = today.year() - dateOfBirth.year();
  int months = today.month() - dateOfBirth.month();
  if (today.day() - dateOfBirth.day() < 0) --months;
  if (months < 0) {
    months += 12;
    --years;
  }
  // The fixed 15 characters wipe a longer age shown before.
  term::console().say(
      row, col, padRight(std::to_string(years) + " yrs " + std::to_string(months) + " mths", 15));
  return true;
}

}  // namespace tlr
