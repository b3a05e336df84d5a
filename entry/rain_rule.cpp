/*
 * Words the result of a rain-rule match from the club's point of view. During entry the user says
 * which innings won and confirms a runs margin; for a stored match both are derived from the
 * record, and the table form merely loads that record and its player counts. Both ways take the
 * wickets left from calcIntactWkts and end in dlsText, which picks the wording.
 */
#include "entry/rain_rule.h"

#include <cstdlib>
#include <functional>

#include "entry/result_rules.h"
#include "kit/operation_frame.h"

namespace tlr::entry {
namespace {

// The rain-rule text once it is known which innings won. `runsMargin` is
// asked for only when the text shows a runs margin.
std::string dlsText(bool firstInningsWon, const MatchFields& match, int n, int wickets,
                    const std::function<int()>& runsMargin) {
  // The one place that calls runsMargin, so a result worded in wickets never opens the margin
  // entry.
  const auto byRuns = [&](const char* word) {
    return std::string(word) + " by " + runsText(runsMargin());
  };
  const auto byWickets = [&](const char* word) {
    return std::string(word) + " by " + wicketsText(wickets);
  };
  std::string text;
  if (firstInningsWon) {
    if (match.batFirst) {
      text = byRuns("Won");
    } else {
      text = n > 0 ? byRuns("Lost") : byWickets("Lost");
    }
  } else if (!match.batFirst) {
    text = byWickets("Won");
  } else {
    // With the club batting first, 250 against 180 gives n = 70; if the second innings still won,
    // its total is the lower one, so the margin is given in wickets.
    text = n > 0 ? byWickets("Lost") : byRuns("Lost");
  }
  return text + " (DLS method)";
}

// A stored record is judged by its totals: no runs in innings 3 and 4 means one innings a side.
// The answer decides whether the wickets of the second or the fourth innings are used.
int inningsPerSideOf(const MatchFields& match) {
  return match.total(3) + match.total(4) == 0 ? 1 : 2;
}

}  // namespace

int getAdjRunsMargin(int margin, ResultAsker& asker) {
  TLR_OP("GETADJRUNSMARGIN");
  const std::string message =
      "The winning margin in runs as calculated using actual runs scored by each team is " +
      runsText(margin) +
      ".;;However, DLS calculations may create a Revised;Target for the second innnings which "
      "may mean;the calculated runs margin above is incorrect.;;Please enter the correct DLS "
      "margin of runs here:     ";
  while (true) {
    const std::optional<int> entered = asker.enterMargin(message, margin);
    if (!entered) continue;  // the margin must be given
    // An unchanged margin needs no confirmation. "Yes" is option 2, so "No" (1) and Esc (0) both
    // lead back to the entry.
    if (*entered != margin && asker.ask({"CONFIRM: Was \"" + std::to_string(*entered) +
                                             "\" the correct winning / losing margin of runs?",
                                         {"No", "Yes"}}) != 2) {
      continue;
    }
    asker.endMarginEntry();
    return *entered;
  }
}

std::string getDlsResult(int inningsPerSide, int margin, const MatchFields& match,
                         const SideCounts& players, ResultAsker& asker) {
  TLR_OP("GETDLSRESULT");
  // Any answer but option 1, Esc included, counts as the second innings.
  const bool firstWon =
      asker.ask({"DLS method result;Which innings won?", {"First", "Second"}}) == 1;
  const int wickets = calcIntactWkts(match, players, inningsPerSide);
  // The margin is negative when the side batting second has more runs, so its size alone is
  // offered to the user.
  return dlsText(firstWon, match, margin, wickets,
                 [&] { return getAdjRunsMargin(std::abs(margin), asker); });
}

std::string getDlsResult(const MatchFields& match, const SideCounts& players) {
  // RESULT speaks for the club: "Lost" with the club batting second means the first innings won. A
  // text starting with neither letter counts as a second-innings win.
  const bool firstWon = (match.result.starts_with('W') && match.batFirst) ||
                        (match.result.starts_with('L') && !match.batFirst);
  const int n = calcMarginRuns(match);
  const int wickets = calcIntactWkts(match, players, inningsPerSideOf(match));
  return dlsText(firstWon, match, n, wickets, [n] { return std::abs(n); });
}

std::string getDlsResult(dbf::Workspace& tables) {
  TLR_OP("GETDLSRESULT");
  dbf::WorkArea* fixtures = tables.find("FIXTURES");
  if (fixtures == nullptr) return {};
  const MatchFields match = readMatchFields(*fixtures);
  return getDlsResult(match, storedPlayerCounts(match, tables));
}

}  // namespace tlr::entry
