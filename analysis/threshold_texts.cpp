/*
 * Turns the qualification thresholds of the control record into words and counts how many AVE rows
 * meet them. The thresholds are read afresh for each request, or handed in by a caller that is
 * still editing them. A criterion bundles its wording with two row tests, and one walk over AVE
 * applies both to give the "M of N" text. List headings take another path: they choose their words
 * by the kind of list, for the most valuable player list also by AVE's current order and filter,
 * and add the season when TEAMRECS shows several rows.
 */
#include "analysis/threshold_texts.h"

#include <cmath>

#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/text_layout.h"
#include "stats/team_records.h"

namespace tlr::analysis {
namespace {

// A minimum width: shorter texts are padded to it, longer ones are kept whole.
constexpr std::size_t kCriteriaWidth = 35;

double figure(const dbf::WorkArea& row, std::string_view field) {
  return row.get(field).asNumber();
}

// The noun brings its own leading space, so nothing is put between the number and the word.
std::string counted(int threshold, std::string_view noun) {
  return std::to_string(threshold) + std::string(noun);
}

// "1 Run Scored", "2 Runs Scored": the noun takes the threshold's plural.
std::string words(int threshold, std::string_view noun, std::string_view rest) {
  return counted(threshold, noun) + kit::plural(threshold) + std::string(rest);
}

// One criterion: its words, whether it is at its no-threshold value, and
// the rows it could apply to (N) and those that meet it (M).
struct Criterion {
  std::string words;
  bool none = false;
  std::string_view nobody;  // " Players" ... in "(all 30 Players)"
  std::function<bool(const dbf::WorkArea&)> candidate;
  std::function<bool(const dbf::WorkArea&)> qualifies;
};

// Must be asked before criterion(), which treats whatever it does not recognise as the keepers'
// kind.
bool isCriterionKind(std::string_view kind) {
  return kind == "PLAY" || kind == "BAT" || kind == "BOWL" || kind == "KEEP";
}

// The row tests outlive this call inside the returned criterion, so they capture the thresholds
// and the code test by value. The field names they hold are views of string literals, which stay
// valid.
Criterion criterion(std::string_view kind, const Thresholds& t) {
  // Rows with a negative CODE are left out of the playing and batting counts.
  const auto code = [](const dbf::WorkArea& r) { return figure(r, "CODE") >= 0; };
  if (kind == "PLAY") {
    return {
        playedWords(t.played), t.played == 1, " Player",
        [code](const dbf::WorkArea& r) { return figure(r, "PLAYED") > 0 && code(r); },
        [code, t](const dbf::WorkArea& r) { return figure(r, "PLAYED") >= t.played && code(r); }};
  }
  if (kind == "BAT") {
    // Candidates are judged by INNINGS but qualify by this field. A batter with three innings, all
    // not out, has no completed innings: he counts in N but not in M for a threshold of 1.
    const std::string_view field = t.battingByRuns ? "BATRUNS" : "COMPINNS";
    return {battingWords(t.batting, t.battingByRuns), t.batting == 0, " Batter",
            [code](const dbf::WorkArea& r) { return figure(r, "INNINGS") > 0 && code(r); },
            [code, field, t](const dbf::WorkArea& r) {
              return figure(r, field) >= t.batting && code(r);
            }};
  }
  if (kind == "BOWL") {
    const std::string_view field = t.bowlingByWickets ? "BOWLWKTS" : "OVERS";
    return {bowlingWords(t.bowling, t.bowlingByWickets), t.bowling == 0, " Bowler",
            [](const dbf::WorkArea& r) { return figure(r, "MATCHESBLD") > 0; },
            [field, t](const dbf::WorkArea& r) { return figure(r, field) >= t.bowling; }};
  }
  return {keeperWords(t.keeper), t.keeper == 1, " Keeper",
          [](const dbf::WorkArea& r) { return figure(r, "KEPTWKT") > 0; },
          [t](const dbf::WorkArea& r) { return figure(r, "KEPTWKT") >= t.keeper; }};
}

// The current TEAMRECS row's season, when TEAMRECS holds several rows.
std::string seasonPart() {
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  // A filter on TEAMRECS counts here too: with one visible row there is no season to tell apart
  // and the heading stays without one.
  if (teamRecs == nullptr || teamRecs->countVisible() <= 1) return {};
  const std::string season = kit::trimmed(teamRecs->get("SEASON").asText());
  return " for " + season + (season == stats::kAllSeasons ? "" : " Season");
}

// With `applied` false the thresholds are ignored and the "All ..." wording is given. The kinds
// here are those of the lists, which differ from the criterion kinds: "WKEEPER" rather than
// "KEEP".
std::string listWords(std::string_view kind, bool applied, const Thresholds& t) {
  if (kind == "BAT") {
    return t.batting == 0 || !applied ? "All Batters" : battingWords(t.batting, t.battingByRuns);
  }
  if (kind == "BOWL") {
    return t.bowling == 0 || !applied ? "All Bowlers" : bowlingWords(t.bowling, t.bowlingByWickets);
  }
  if (kind == "WKEEPER") return t.keeper == 0 || !applied ? "All Keepers" : keeperWords(t.keeper);
  if (kind == "APPEAR" || kind == "CATCH") {
    return t.played == 0 || !applied ? "All Players" : counted(t.played, " Appearances Made");
  }
  if (kind == "MVP") {
    dbf::WorkArea* ave = workspace().find("AVE");
    const int order = ave != nullptr ? ave->order() : 0;
    // These two orders name both qualifications, for example "5 Completed Innings and 15 Overs
    // Bowled". In other orders the filter text decides.
    if (order == 31 || order == 32) {
      return listWords("BAT", applied, t) + " and " + listWords("BOWL", applied, t);
    }
    const std::string filter = ave != nullptr ? ave->filterText() : std::string();
    // The search is case-sensitive, so the filter has to spell its field names in lower case to be
    // recognised. Batting fields are looked for first and win if both kinds occur.
    const auto has = [&filter](std::string_view part) {
      return filter.find(part) != std::string::npos;
    };
    if (has("compinns") || has("batruns")) return listWords("BAT", applied, t);
    if (has("overs") || has("bowlwkts")) return listWords("BOWL", applied, t);
    return t.played <= 1 || !applied ? "All Players" : playedWords(t.played);
  }
  return {};
}

}  // namespace

Thresholds currentThresholds() {
  Thresholds t;
  dbf::WorkArea* control = workspace().find("CONTROL");
  // Without an open control record the defaults of the struct stand, which mean no thresholds.
  if (control == nullptr) return t;
  const auto number = [control](std::string_view field) {
    // Rounds to the nearest whole number, where a plain cast would turn a stored 2.9999 into 2.
    return static_cast<int>(std::lround(control->get(field).asNumber()));
  };
  t.played = number("PLAYEDCRIT");
  t.batting = number("BATCRIT");
  // Anything other than "R", a blank field included, means completed innings; likewise anything
  // but "W" below means overs.
  t.battingByRuns = kit::trimmed(control->get("BATCRITBY").asText()) == "R";
  t.bowling = number("BOWLCRIT");
  t.bowlingByWickets = kit::trimmed(control->get("BOWLCRITBY").asText()) == "W";
  t.keeper = number("KEEPERCRIT");
  return t;
}

std::string playedWords(int threshold) {
  return counted(threshold, " Matches Played");
}

std::string battingWords(int threshold, bool byRuns) {
  // "Innings" is the same in singular and plural, so that wording takes no plural ending.
  return byRuns ? words(threshold, " Run", " Scored") : counted(threshold, " Completed Innings");
}

std::string bowlingWords(int threshold, bool byWickets) {
  return byWickets ? words(threshold, " Wicket", " Taken") : words(threshold, " Over", " Bowled");
}

std::string keeperWords(int threshold) {
  return counted(threshold, " Innings Kept Wicket");
}

std::string recordThresholdWords(std::string_view kind) {
  const Thresholds t = currentThresholds();
  if (kind == "BAT") return t.batting == 0 ? "<None>" : battingWords(t.batting, t.battingByRuns);
  if (kind == "BOWL") {
    return t.bowling == 0 ? "<None>" : bowlingWords(t.bowling, t.bowlingByWickets);
  }
  return {};
}

int countAveRows(const std::function<bool(const dbf::WorkArea&)>& test) {
  dbf::WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return 0;
  const kit::OrderAndRecordKept kept(*ave);
  // Order 0 walks the records themselves, so no index condition can hide a row from the count.
  ave->setOrder(0);
  int count = 0;
  for (ave->goTop(); !ave->eof(); ave->skip()) count += test(*ave) ? 1 : 0;
  return count;
}

std::string getInclusionNumbers(std::string_view kind) {
  return criteriaText(kind, currentThresholds());
}

std::string criteriaText(std::string_view kind, const Thresholds& thresholds) {
  if (!isCriterionKind(kind)) return {};
  const Criterion c = criterion(kind, thresholds);
  int candidates = 0;
  int qualifying = 0;
  // The walk serves only to visit the rows: both tallies are kept by the lambda, which relies on
  // being called once for each row, and the returned count is dropped.
  countAveRows([&](const dbf::WorkArea& row) {
    if (c.candidate(row)) ++candidates;
    if (c.qualifies(row)) ++qualifying;
    return false;
  });
  std::string text;
  if (c.none) {
    text = "<None> = (all " + std::to_string(candidates) + std::string(c.nobody) +
           kit::plural(candidates) + ")";
  } else {
    text = c.words + " = " + std::to_string(qualifying) + " of " + std::to_string(candidates);
  }
  // "5 Completed Innings = 12 of 30" has 30 characters and gets five spaces. Taking the larger
  // size keeps resize from cutting a longer text.
  text.resize(std::max(text.size(), kCriteriaWidth), ' ');
  return text;
}

int placement(const xbase::Value& value) {
  if (!value.isNumber()) return -10;
  // The length is taken after rounding, so 99.6 counts as "100" and gives 3. A minus sign takes a
  // place as well: -5 gives 2.
  return static_cast<int>(std::to_string(std::lround(value.asNumber())).size());
}

std::string qualFilter(std::string_view kind, bool applied) {
  return listWords(kind, applied, currentThresholds()) + seasonPart();
}

}  // namespace tlr::analysis
