// The checks of the match details form and the team sheets: no post-dated
// or duplicate match, a plausible start time, no obstruction-type dismissal
// carried across the 2017 law change, and no player twice on a sheet.
//
// Each check shows its own refusal; the caller only tests the result.
// Match modes: "NEW", "IMPORT", "EDIT", "VIEW", "DEL".
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/form_reader.h"
#include "platform/xbase/date.h"

namespace tlr {

// What checkMatchDup() tells the form.
enum class MatchDupAnswer : int { None = 0, ReEnter = 1, Abandon = 2 };

// A match dated after today is refused.
bool checkPdMatch(xbase::Date matchDate);

// A start time (hh.mm, 24-hour clock) of 9.00 to 21.00; 0 means not entered.
bool validStartTime(double startTime);

// Whether a stored match (FIXTURES) has the same date, team type and start
// time. The match being edited or deleted (FIXTURES' current record in modes
// other than "NEW" and "IMPORT") does not count. A duplicate leaves OPPONENT
// on its opponent; FIXTURES goes back to its record, MATCH is selected and
// TEAMTYPE is put on the given team type.
MatchDupAnswer checkMatchDup(xbase::Date matchDate, int teamType, double startTime,
                             std::string_view mode);

// The exit check of an optional text field: an empty field is filled with
// "<not recorded>". Always true.
bool notEntered(ui::FieldCheck& check);

// The day the law on obstruction-type dismissals changed (1 October 2017).
xbase::Date obstructionLawChangeDate();

// In mode "EDIT": 1 when the match's date (MATCHDATE of the selected table's
// record) was moved across the law change from `oldDate` and the match holds
// an obstruction-type dismissal, which the user is told; otherwise 0.
int checkObstLawChangeDate(xbase::Date oldDate, std::string_view mode);

// The team sheets of the match being edited and their stored copies that are
// open now: "CLUB1", "OPPS1", "CLUB2", "OPPS2", "CLUB1A" ... "OPPS2A".
std::vector<std::string> findOpenEditFiles();

// Whether any row of the listed tables was out "Handled the Ball" or
// "Obstructing the Field" (any HOWOUT holding HANDLED or OBSTRUCT). Each
// table keeps its record.
bool checkObstructionHowOut(const std::vector<std::string>& aliases);

// With a team sheet selected: whether the player (a register code, or a
// name for the opposition) may go on the current row. Refused when another
// row of the sheet already has him. A club player recorded in another match
// on the same day at the same start time is put to the user, who may keep
// him.
bool duplicatePlayer(const std::variant<int, std::string>& codeOrName);

}  // namespace tlr
