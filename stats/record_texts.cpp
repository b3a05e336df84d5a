/*
 * Builds short display strings from the caller's values and the current rows of open tables,
 * writing nothing back. The season tag reads TEAMRECS and the opponent reads OPPONENT, while names
 * and the match date come from whichever table is selected, so callers must select and position
 * the tables first. lineMemo splits its text with memoLines and tags the lines through
 * seasonSelected.
 */
#include "stats/record_texts.h"

#include <algorithm>
#include <cmath>

#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/text_layout.h"
#include "platform/ui/picture.h"
#include "registers/register_form_support.h"

namespace tlr::stats {
namespace {

constexpr double kDaysInYear = 365.25;
// Beyond this the date of birth must have been empty.
constexpr double kOldestAge = 125;
// What the age part with its match may take in all; the match's " on " and
// date need 14 of it.
constexpr int kAgeWithMatchWidth = 69;
constexpr int kMatchDateWidth = 14;

std::string wholeNumber(double value) {
  return kit::trimmed(xbase::str(value, 10));
}

}  // namespace

std::string seasonSelected(bool brackets) {
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  // A closed table, one past its last row, a blank label and CUMULATIVE give an empty string
  // without brackets, so the result can be appended unchecked.
  if (teamRecs == nullptr || teamRecs->eof()) return {};
  const std::string season = kit::trimmed(teamRecs->get("SEASON").asText());
  if (season.empty() || season == "CUMULATIVE") return {};
  return brackets ? " (" + season + ")" : season + " ";
}

std::string appendName(bool newLine) {
  std::string text = newLine ? std::string(kCrLf) : std::string();
  dbf::WorkArea* row = workspace().selected();
  if (row == nullptr) return text;
  return text + registers::playerFullName(row->get("FIRSTNAME").asText(),
                                          row->get("INITIALS").asText(),
                                          row->get("SURNAME").asText());
}

std::string ageDetail(double days, bool withMatch, std::string_view prefix, bool shortForm) {
  double years = std::floor(days / kDaysInYear);
  double rest = xbase::roundHalfAway(days - years * kDaysInYear, 0);
  // Rounding can fill up the year: 730 days give 1 year and 364.75 over, which rounds to 365 and
  // becomes 2 years 0 days.
  if (rest >= 365) {
    ++years;
    rest = 0;
  }
  std::string text(prefix);
  // Returns before the match part, so this text carries no opponent or date even with withMatch.
  if (years > kOldestAge) return text + "<zero DoB data>";
  if (years == 0) {
    text += " 0 0";
  } else {
    text += wholeNumber(years) + (shortForm ? " " : " Yrs ") + wholeNumber(rest) +
            (shortForm ? " " : " Day" + kit::plural(rest));
  }
  if (!withMatch) return text;

  std::string opponent;
  if (dbf::WorkArea* opponents = workspace().find("OPPONENT"); opponents && !opponents->eof()) {
    opponent = opponents->get("TEAMNAME").asText();
  }
  const int room = kAgeWithMatchWidth - static_cast<int>(text.size()) - kMatchDateWidth;
  // The clamp lets resize shorten the name but not lengthen it. A 15 character text leaves room
  // for 40; a prefix long enough to make room negative gives an empty name.
  opponent.resize(static_cast<std::size_t>(std::clamp(room, 0, static_cast<int>(opponent.size()))));
  xbase::Date matchDate;
  if (dbf::WorkArea* row = workspace().selected()) matchDate = row->get("MATCHDATE").asDate();
  return text + " Vs " + kit::trimmed(opponent) + " on " + kit::shortDate(matchDate);
}

std::string oversText(double overs) {
  const bool whole = overs == std::floor(overs);
  return kit::trimmed(ui::transform(xbase::Value::number(overs), whole ? "99,999" : "99,999.9"));
}

std::vector<std::string> memoLines(std::string_view memo) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A start equal to the size yields one last empty line, which the blank check drops; end + 1
  // then ends the loop.
  while (start <= memo.size()) {
    std::size_t end = memo.find('\n', start);
    if (end == std::string_view::npos) end = memo.size();
    std::string_view line = memo.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!kit::trimmed(line).empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string lineMemo(std::string_view memo, bool seasonTag) {
  const std::string tag = seasonTag ? seasonSelected(true) : std::string();
  std::string text;
  for (const std::string& line : memoLines(memo)) {
    text += kit::trimmed(line) + tag + std::string(kCrLf);
  }
  return text;
}

}  // namespace tlr::stats
