#include "entry/result_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "entry/rain_rule.h"
#include "entry/work_tables.h"
#include "kit/date_text.h"
#include "kit/operation_frame.h"
#include "platform/xbase/value.h"

namespace tlr::entry {
namespace {

constexpr int kElevenPlayers = 11;

double sideARuns(const MatchFields& m) {
  return m.total(1) + (m.followOn ? m.total(4) : m.total(3));
}
double sideBRuns(const MatchFields& m) {
  return m.total(2) + (m.followOn ? m.total(3) : m.total(4));
}

std::string percentText(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", percent);
  return text;
}

// "Won" for the club when `clubWins`, else "Lost".
std::string outcome(bool clubWins) {
  return clubWins ? "Won" : "Lost";
}

// Whether the user chose `yesOption`; Esc does not.
bool saysYes(ResultAsker& asker, std::string message, std::vector<std::string> options,
             int yesOption, std::string_view colour = kQuestionColour) {
  return asker.ask({std::move(message), std::move(options), colour}) == yesOption;
}

// Scores level: tied, or a result the user picks.
std::string levelScores(ResultAsker& asker) {
  if (saysYes(asker, "Was this match tied?", {"Yes", "No"}, 1)) return "Tied";
  const std::vector<std::string> choices{"Drawn", "Won", "Lost", "Abandoned"};
  int choice = 0;
  while (choice < 1 || choice > static_cast<int>(choices.size())) {
    choice = asker.pickResult(choices);
  }
  return choices[static_cast<std::size_t>(choice - 1)] + "  (scores level)";
}

std::string drawText(const std::string& margin, const MatchFields& match) {
  return "Drawn  (" + margin + " " + percentText(runPercentage(match)) + "%)";
}

// One innings a side, the side batting first ahead.
std::string oneInningsLead(const MatchFields& match, TeamTypeFacts& teamType,
                           const SideCounts& players, int n, bool secondInningsPlayed,
                           ResultAsker& asker) {
  const std::string runsWin = outcome(match.batFirst) + " by " + runsText(n);
  while (true) {
    if (match.allOut[1]) return runsWin;
    if (!secondInningsPlayed) return "Abandoned";
    if (match.overs[0] > match.overs[1] &&
        saysYes(asker, "Was this match abandoned?", {"No", "Yes"}, 2)) {
      return "Abandoned";
    }
    if (teamType.draw) return drawText(runsText(n), match);

    // Esc leaves the restriction as it is.
    const bool restrictionCorrect =
        asker.ask({"Is it correct that this type of match cannot be drawn?",
                   {"Yes", "No"},
                   kWarningColour}) != 2;
    if (restrictionCorrect) {
      if (match.overs[1] == match.duration) return runsWin;
      return getDlsResult(1, n, match, players, asker);
    }
    if (!saysYes(asker,
                 "So, would you like to reconfigure \"" + teamType.name +
                     "\" Team-Type to allow a DRAW result in future?",
                 {"No", "Yes"}, 2, kWarningColour)) {
      return drawText(runsText(n), match);
    }
    teamType.draw = true;  // and decide again, now with draws allowed
  }
}

// Two innings a side (or a super over), the side batting first ahead.
std::string twoInningsLead(const MatchFields& match, const TeamTypeFacts& teamType, int n) {
  const bool decided =
      (match.allOut[3] && !match.followOn) || (match.allOut[2] && match.followOn) || !teamType.draw;
  if (!decided) return drawText(runsText(n), match);
  const std::string word = outcome(match.batFirst);
  if (match.no4thInns) return word + " by an innings and " + runsText(n);
  if (match.superOver) return word + " the Super-Over after match Tied";
  return word + " by " + runsText(n);
}

// Two innings a side, the side batting second ahead, no fourth innings.
std::string innsBehind(const MatchFields& match, int n, bool enforced, ResultAsker& asker) {
  const int margin = std::abs(n);
  // After an enforced follow-on B batted twice and A once: B ahead without a
  // fourth innings is no innings win for either side (reading the flag as
  // the batting order would give one to A, the side behind) but a match left
  // unfinished.
  if (match.allOut[2] && !enforced) {
    const bool clubLost = match.batFirst != match.followOn;
    return outcome(!clubLost) + " by Inns & " + runsText(margin);
  }
  if (saysYes(asker, "Was this match abandoned?", {"No", "Yes"}, 2)) return "Abandoned";
  return drawText("Inns & " + runsText(margin), match);
}

}  // namespace

int calcMarginRuns(const MatchFields& match) {
  return static_cast<int>(std::lround(sideARuns(match) - sideBRuns(match)));
}

double runPercentage(const MatchFields& match) {
  const double first = sideARuns(match);
  if (first == 0) return 0;
  return xbase::roundHalfAway(sideBRuns(match) / first * 100, 1);
}

bool followOnEnforced(const MatchFields& match, int inningsPerSide) {
  return inningsPerSide == 2 && match.followOn && !match.superOver;
}

int calcIntactWkts(const MatchFields& match, const SideCounts& players, int inningsPerSide) {
  // The side batting last: B, except after an enforced follow-on.
  const bool aBatsLast = followOnEnforced(match, inningsPerSide);
  const bool clubBatsLast = match.batFirst == aBatsLast;
  int listed = clubBatsLast ? players.club : players.opps;
  if (match.elevenBats && listed > kElevenPlayers) listed = kElevenPlayers;
  const double lastWickets = inningsPerSide == 1 ? match.wickets[1] : match.wickets[3];
  return listed - 1 - static_cast<int>(lastWickets);
}

std::string runsText(int runs) {
  return std::to_string(runs) + " run" + kit::plural(runs);
}

std::string wicketsText(int wickets) {
  return std::to_string(wickets) + " wicket" + kit::plural(wickets);
}

std::string resultText(const MatchFields& match, TeamTypeFacts& teamType, const SideCounts& players,
                       int inningsPerSide, bool secondInningsPlayed, ResultAsker& asker) {
  const int n = calcMarginRuns(match);
  const bool enforced = followOnEnforced(match, inningsPerSide);
  // After an enforced follow-on A bats last: with a fourth innings A won by
  // the wickets it had left when it passed B, or fell short of B by runs.
  const bool aChased = enforced && !match.no4thInns;

  if (n == 0) return levelScores(asker);
  if (n > 0 && inningsPerSide == 1) {
    return oneInningsLead(match, teamType, players, n, secondInningsPlayed, asker);
  }
  if (n > 0) {
    if (aChased) {
      return outcome(match.batFirst) + " by " +
             wicketsText(calcIntactWkts(match, players, inningsPerSide));
    }
    return twoInningsLead(match, teamType, n);
  }
  if (aChased) {
    const int margin = std::abs(n);
    if (match.allOut[3] || !teamType.draw) {
      return outcome(!match.batFirst) + " by " + runsText(margin);
    }
    return drawText(runsText(margin), match);
  }
  if (inningsPerSide == 2 && match.no4thInns) return innsBehind(match, n, enforced, asker);
  if (match.superOver) return outcome(!match.batFirst) + " the Super-Over after match Tied";
  return outcome(!match.batFirst) + " by " +
         wicketsText(calcIntactWkts(match, players, inningsPerSide));
}

std::string setMatchResult(int inningsPerSide, bool secondInningsPlayed, ResultAsker& asker,
                           dbf::Workspace& tables) {
  TLR_OP("MATCHRESULT");
  dbf::WorkArea* record = tables.find(kMatchAlias);
  if (record == nullptr) return {};
  const MatchFields match = readMatchFields(*record);
  TeamTypeFacts teamType = matchTeamType(match, tables);
  const bool drawBefore = teamType.draw;
  const std::string text = resultText(match, teamType, sheetPlayerCounts(tables), inningsPerSide,
                                      secondInningsPlayed, asker);
  if (teamType.draw && !drawBefore) {
    // matchTeamType() left TEAMTYPE on the match's team type; a type that
    // was not found has no row to change.
    dbf::WorkArea* types = tables.find("TEAMTYPE");
    if (types != nullptr && !types->eof() && types->get("CODE").asNumber() == match.teamType) {
      types->set("DRAW", xbase::Value::logical(true));
      types->commit();
    }
  }
  record->set("RESULT", xbase::Value::text(text));
  record->commit();
  return trimmedField(*record, "RESULT");
}

std::string setMatchResult(int inningsPerSide, bool secondInningsPlayed) {
  KitResultAsker asker;
  return setMatchResult(inningsPerSide, secondInningsPlayed, asker);
}

}  // namespace tlr::entry
