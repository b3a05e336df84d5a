/*
 * Builds filter expressions as text and sets them on AVE, or on TEAMRES for the results.
 * setAveFilter() takes the thresholds, AVE's current order and the season chosen in TEAMRECS, gets
 * the condition from aveFilterText() and adds the season to it. AVE's order must be set
 * beforehand, because the condition for "MVP" depends on it. Each filter set ends in
 * filterAndCount(), which leaves the table selected at its first visible row.
 */
#include "analysis/ave_filter.h"

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/expr.h"
#include "stats/team_records.h"

namespace tlr::analysis {
namespace {

// The width of the season label AVE keeps in POSTCODE.
constexpr std::size_t kAveLabelWidth = 8;

// A threshold's condition; a threshold of 0 keeps everyone (`none`), and
// nobody misses it.
std::string thresholdPart(bool inverse, int threshold, std::string_view field,
                          std::string_view controlField, std::string_view none) {
  // The number only decides whether there is a condition; the text names the control field
  // instead. A batting threshold of 10 not counted by runs gives "compinns >= control->batcrit",
  // or "compinns < control->batcrit" when inverse.
  if (threshold == 0) return inverse ? ".F." : std::string(none);
  return std::string(field) + (inverse ? " < " : " >= ") + "control->" + std::string(controlField);
}

std::string battingPart(bool inverse, const Thresholds& t, std::string_view none) {
  return thresholdPart(inverse, t.batting, t.battingByRuns ? "batruns" : "compinns", "batcrit",
                       none);
}

std::string bowlingPart(bool inverse, const Thresholds& t, std::string_view none) {
  return thresholdPart(inverse, t.bowling, t.bowlingByWickets ? "bowlwkts" : "overs", "bowlcrit",
                       none);
}

// Zero needs no case of its own here: "played >= 0" keeps everyone and "played < 0" nobody, as
// long as played is not negative.
std::string playedPart(bool inverse) {
  return inverse ? "played < control->playedcrit" : "played >= control->playedcrit";
}

// The season chosen in the statistics menu: the current TEAMRECS row's
// label, when there are several rows and it is not "ALL SEASONS".
std::optional<std::string> chosenSeason() {
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  // At the end of TEAMRECS there is no current row to take a label from, so no season restriction
  // applies.
  if (teamRecs == nullptr || teamRecs->eof() || teamRecs->countVisible() <= 1) return {};
  const std::string season = teamRecs->get("SEASON").asText();
  if (kit::trimmed(season) == stats::kAllSeasons) return {};
  return season;
}

std::string rightTrimmed(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int filterAndCount(dbf::WorkArea& area, const std::string& filter) {
  workspace().select(&area);
  area.setFilter(filter);
  // Moving to the top after the filter is set leaves the area on a row that passes it.
  area.goTop();
  return static_cast<int>(area.countVisible());
}

}  // namespace

// Without `apply` the condition only asks for some participation, and `inverse` then has no
// effect.
std::optional<std::string> aveFilterText(std::string_view kind, bool inverse, bool apply,
                                         const Thresholds& t, int order) {
  if (kind == "BAT") return apply ? battingPart(inverse, t, ".T.") : "played >= 1";
  if (kind == "BOWL") return apply ? bowlingPart(inverse, t, ".T.") : "matchesbld >= 1";
  if (kind == "WKEEPER") {
    if (!apply) return "keptwkt >= 1";
    // Missing this threshold still takes some keeping: with a keepercrit of 5 the inverse list
    // holds 1 to 4, not 0.
    return inverse ? "keptwkt > 0 .AND. keptwkt < control->keepercrit"
                   : "keptwkt >= control->keepercrit";
  }
  if (kind == "MVP") {
    if (order == 22 || order == 23 || order == 29) {
      return apply ? battingPart(inverse, t, "innings >= 1") : "innings >= 1";
    }
    if (order == 24 || order == 25 || order == 30) {
      return apply ? bowlingPart(inverse, t, "matchesbld > 0") : "matchesbld > 0";
    }
    if (order == 31 || order == 32) {
      if (!apply) return "compinns >= 1 .AND. matchesbld >= 1";
      // Qualifying takes both thresholds, so failing either one is enough to miss, and the inverse
      // joins with .OR. instead. If only bowling has a threshold, the batting half becomes ".F."
      // and the bowling half decides.
      return battingPart(inverse, t, "compinns >= 1") + (inverse ? " .OR. " : " .AND. ") +
             bowlingPart(inverse, t, "matchesbld >= 1");
    }
    return apply ? playedPart(inverse) : "played > 0";
  }
  if (kind == "APPEAR" || kind == "CATCH") {
    const std::string played = apply ? playedPart(inverse) : "played > 0";
    return played +
           (kind == "APPEAR" ? " .AND. code > 0" : " .AND. catches + stumpings + fldrunouts > 0");
  }
  return {};
}

int setAveFilter(std::string_view kind, bool inverse, bool apply) {
  TLR_OP("SetAveFilter");
  dbf::Workspace& tables = workspace();
  if (kind == "RESULTS") {
    dbf::WorkArea* teamRes = tables.find("TEAMRES");
    if (teamRes == nullptr) return 0;
    const std::optional<std::string> season = chosenSeason();
    // TEAMRES keeps the label one place narrower than TEAMRECS: the blanks
    // after it are left out of the comparison.
    return filterAndCount(*teamRes,
                          season ? "season = " + xbase::quoteLiteral(rightTrimmed(*season)) : "");
  }
  dbf::WorkArea* ave = tables.find("AVE");
  if (ave == nullptr) return 0;
  std::optional<std::string> filter =
      aveFilterText(kind, inverse, apply, currentThresholds(), ave->order());
  // An unknown kind returns before the season is added, so its count covers all seasons.
  if (!filter) {
    kit::alertBox("CODING ERROR?");
    return filterAndCount(*ave, "code >= 0");
  }
  // The brackets around the condition are needed because it can contain .OR., which binds more
  // weakly than the .AND. added here.
  if (const std::optional<std::string> season = chosenSeason()) {
    // The label is cut to eight characters because the other side of the exact == has no more than
    // that; a longer one could not match.
    const std::string label = season->substr(0, std::min(season->size(), kAveLabelWidth));
    *filter = "(" + *filter + ") .AND. LEFT( postcode, 8 ) == " + xbase::quoteLiteral(label);
  }
  return filterAndCount(*ave, *filter);
}

}  // namespace tlr::analysis
