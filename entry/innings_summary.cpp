/*
 * Builds the one-line text that describes an innings: the side, which innings it was, the score,
 * the overs or balls, and the points. The work is in two steps. summaryContext reads from the open
 * tables what holds for the match as a whole, and the first inningsSummary turns that context and
 * one innings' figures into text without reading a table. The last overload joins the two and
 * builds the context afresh at each call.
 */
#include "entry/innings_summary.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "entry/work_tables.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::entry {
namespace {

constexpr int kHundredBalls = 100;
constexpr int kElevenBatsWickets = 10;

// Matches the first four letters in either case, so any longer alias that begins with them counts
// too; whatever fails the test is shown under the opponent's name.
bool isClubAlias(std::string_view alias) {
  constexpr std::string_view kClub = "CLUB";
  if (alias.size() < kClub.size()) return false;
  for (std::size_t i = 0; i < kClub.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(alias[i])) != kClub[i]) return false;
  }
  return true;
}

std::string whole(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// Overs without decimals when whole, else with the one decimal of the
// notation.
std::string oversText(double overs) {
  if (overs == std::trunc(overs)) return whole(overs);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", overs);
  return text;
}

}  // namespace

std::string inningsSummary(const InningsFigures& figures, const SummaryContext& context) {
  const MatchFields& match = context.match;
  const bool club = isClubAlias(figures.alias);
  const bool secondPair = figures.innings >= 3;
  const bool superOverInnings = secondPair && match.superOver;

  std::string word;
  std::string prefix;
  if (context.onlyInnings) {
    word = " only";
  } else if (secondPair) {
    word = match.superOver ? " SUPER OVER" : " 2nd";
    if (figures.innings == 3 && match.followOn && !match.superOver) prefix = "Following on ";
  } else {
    word = match.superOver ? " PRIMARY" : " 1st";
  }

  std::string text =
      prefix + (club ? context.names.club : context.names.opponent) + word + " innings:;";

  // The fourth innings never qualifies, nor does a second innings that is the side's only one,
  // however few overs it took. For period 'O' the overs must also fall short: with a duration of
  // 50, 250 for 6 after 48 overs gets "(dec)", after 50 it does not.
  const bool declarableInnings =
      ((figures.innings == 1 || figures.innings == 3) && !figures.abandoned) ||
      (figures.innings == 2 && !context.onlyInnings);
  const bool declarableType = (context.teamType.period == 'O' && figures.overs < match.duration) ||
                              context.teamType.period == 'D';
  const bool declared = !figures.allOut && declarableInnings && declarableType && !superOverInnings;
  // Used only when all out: a side of eight wickets reads "187 all out (8 Wkts)", while ten with
  // elevenBats set needs no count.
  const std::string wicketCount = figures.elevenBats && figures.wickets >= kElevenBatsWickets
                                      ? std::string()
                                      : " (" + std::to_string(figures.wickets) + " Wkts)";
  const std::string runs = std::to_string(figures.runs);
  const std::string wickets = std::to_string(figures.wickets);
  const std::string dec = declared ? " (dec)" : "";

  if (figures.overs == 0) {
    text += "Forfeited";
  } else if (context.australianScore) {
    // The same figures read "6 (dec) for 250" here and "250 for 6 (dec)" in the other branch.
    text +=
        figures.allOut ? "All out" + wicketCount + " for " + runs : wickets + dec + " for " + runs;
  } else {
    text += figures.allOut ? runs + " all out" + wicketCount : runs + " for " + wickets + dec;
  }

  // With this duration the overs figure already holds balls, so it is printed without conversion.
  if (match.duration == kHundredBalls) {
    text += " from " + whole(figures.overs) + " balls";
  } else {
    text += " in " + oversText(figures.overs) + (figures.overs == 1 ? " over" : " overs");
  }

  const bool sidesLastInnings = context.onlyInnings || secondPair;
  if (figures.showPoints && context.teamType.points && sidesLastInnings) {
    text += " (" + whole(club ? match.clubPoints : match.oppsPoints) + " pts)";
  }
  return text;
}

SummaryContext summaryContext(dbf::Workspace& tables) {
  SummaryContext context;
  dbf::WorkArea* selected = tables.selected();
  // A selected FIXTURES record wins over the match record; its innings count comes from the stored
  // overs, otherwise from whether the second club sheet is open.
  const bool stored = selected != nullptr && kit::upperCase(selected->alias()) == "FIXTURES";
  dbf::WorkArea* record = stored ? selected : tables.find(kMatchAlias);
  if (record == nullptr) return context;
  context.match = readMatchFields(*record);
  context.onlyInnings = stored ? context.match.overs[2] + context.match.overs[3] == 0
                               : tables.find(kClub2) == nullptr;
  context.teamType = matchTeamType(context.match, tables);
  context.names = matchSideNames(context.match, tables);
  if (dbf::WorkArea* control = tables.find("CONTROL")) {
    context.australianScore = control->get("AUSSCORE").asLogical();
  }
  return context;
}

std::string inningsSummary(bool allOut, int wickets, int runs, double overs, std::string_view alias,
                           int innings, bool abandoned, bool showPoints, bool elevenBats,
                           dbf::Workspace& tables) {
  TLR_OP("INNINGSSUMMARY");
  // Filled by position: wickets and runs are both int, so swapping them would still compile.
  const InningsFigures figures{allOut,  wickets,   runs,       overs,     alias,
                               innings, abandoned, showPoints, elevenBats};
  return inningsSummary(figures, summaryContext(tables));
}

}  // namespace tlr::entry
