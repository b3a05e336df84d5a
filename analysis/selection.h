// What an analysis request selects: the ten jobs of the Analysis menu with
// their headings, base filters and questions, and the record filter text
// the extractions compile over an INDIV row and its FIXTURES row.
//
// The filter is made only here, from values the criteria entry has
// checked: dates the program writes itself, register codes as numbers and
// one of three venues. Nothing typed reaches it as text, and each date
// enters it as a quoted literal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"

namespace tlr::analysis {

// How a job's period is asked for.
enum class PeriodEntry {
  Dates,          // two dates ("CI", "T", "A", "CAPTAIN")
  Years,          // two season years ("SI", "ST")
  FiveSeasons,    // one year and the four after it ("PR")
  OneSeason,      // one season year ("PS")
  EffectiveDate,  // the 28 days up to a date ("FORM")
  AllMatches,     // oldest to newest stored match, not asked ("E")
};

// Whether the team types are asked about, always chosen, or all taken.
enum class TeamTypeQuestion { Ask, Choose, All };

struct AnalysisJob {
  std::string_view code;
  std::string_view heading;
  std::string_view baseFilter;
  PeriodEntry period;
  bool asksOpponent;  // otherwise every opponent
  TeamTypeQuestion teamTypes;
  bool asksVenue;  // otherwise both venues
  // The stored matches must span two seasons ("SI", "ST", "PR").
  bool needsTwoSeasons;
  // The team jobs: matches found and the qualification rows in the box.
  bool teamFigures;
  // Jobs whose lists leave out the reserved rows: " .AND. code > 0".
  bool realPlayersOnly;
};

// The job of a code, or nullptr for a code no menu action uses.
const AnalysisJob* findJob(std::string_view code);

enum class Venue { Both, Home, Away };

// The checked answers of the criteria entry that select rows.
struct FilterChoice {
  int playerCode = 0;                 // job "A": the chosen player
  std::optional<xbase::Date> from{};  // none: from the oldest match (job "A": his debut)
  std::optional<xbase::Date> to{};    // none: to the newest match (job "A": his last game)
  int opponentCode = 0;               // 0: every opponent
  std::vector<int> teamTypeCodes{};   // empty: every team type
  Venue venue = Venue::Both;
};

// The record filter text of a job: its base text, then in this order the
// player, the dates (written in the user's date style), the opponent, the
// team types, the venue and, for the player lists, " .AND. code > 0".
std::string recordFilter(const AnalysisJob& job, const FilterChoice& choice);

// The team-type part: " .AND. (teamtype = 2 .OR. teamtype = 5)", empty for
// every team type.
std::string teamTypeFilter(const std::vector<int>& codes);

// The texts of the period's bounds in the selection slots 2 and 3: a
// labelled date ("Oldest Match (01/05/2019)") or the date followed by 16
// blanks.
enum class BoundLabel { None, OldestMatch, Debut, FirstPlayed, LatestMatch, LastGame, LastPlayed };
std::string boundText(BoundLabel label, xbase::Date date);

// "Both", "Home" or "Away".
std::string_view venueText(Venue venue);

}  // namespace tlr::analysis
