// The small texts of the team records that the screens and reports share:
// the season tag of a TEAMRECS row, a player's full name, an age in years
// and days, and a holder memo's lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr::stats {

// Lines of the record memos end with this.
inline constexpr std::string_view kCrLf = "\r\n";

// SEASONSELECTED: the heading prefix of the current TEAMRECS row: "ALL
// SEASONS ", the trimmed season label + " ", or nothing for the
// "CUMULATIVE" row (nor while TEAMRECS is closed). With `brackets` the
// trimmed text in brackets after a blank: " (2023)".
std::string seasonSelected(bool brackets);

// APPENDNAME: the full name form of the selected table's row ("John Smith",
// without a first name the initials of two or more characters and the
// surname), after CR LF when `newLine`.
std::string appendName(bool newLine);

// AGEDETAIL: an age of `days` as "27 Yrs 138 Days" (short: "27 138 ")
// after `prefix`; " 0 0" under a year, "<zero DoB data>" above 125 years.
// `withMatch` adds " Vs " + the opponent (OPPONENT's row) + " on " + the
// short date of the selected table's match, the opponent's name cut so
// that the whole stays within 69 characters with the date.
std::string ageDetail(double days, bool withMatch, std::string_view prefix = {},
                      bool shortForm = false);

// Overs in the records' texts: "30" when whole, else "30.2"; thousands
// with commas.
std::string oversText(double overs);

// LINEMEMO: each non-empty line of `memo` trimmed, followed by the current
// TEAMRECS row's season tag (" (2023)") when `seasonTag`, and CR LF.
std::string lineMemo(std::string_view memo, bool seasonTag);

// The lines of a memo (CR LF or LF between them), empty ones left out.
std::vector<std::string> memoLines(std::string_view memo);

}  // namespace tlr::stats
