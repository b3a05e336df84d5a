// The result of a match from its innings totals: the runs margin, the run
// percentage of a draw, the wickets in hand of the side batting last, and
// the decision table that turns them into the result text stored in
// RESULT ("Won by 25 runs", "Drawn  (40 runs 78.5%)" ...). Its first letter
// is the result class (W, L, D, T, A) the rest of the program uses.
//
// The side batting first is side A, the other side B. Innings are in
// batting order: A, B, A, B; after an enforced follow-on A, B, B, A, so A
// bats last; in a super over FOLLOWON likewise puts B first in it.
#pragma once

#include <string>

#include "entry/match_fields.h"
#include "entry/result_asker.h"
#include "kit/network.h"

namespace tlr::entry {

// CALCMARGINRUNS: A's runs less B's runs (N).
int calcMarginRuns(const MatchFields& match);

// B's runs as a percentage of A's, rounded half away from zero to one
// decimal; 0 when A made none (P).
double runPercentage(const MatchFields& match);

// True when the follow-on was enforced in a two-innings match (not the
// super-over order, which shares the flag): A then bats last.
bool followOnEnforced(const MatchFields& match, int inningsPerSide);

// CALCINTACTWKTS: the wickets in hand of the side batting last, from the
// players it listed (at most 11 when only eleven could bat), less one, less
// the wickets of its last innings (W).
int calcIntactWkts(const MatchFields& match, const SideCounts& players, int inningsPerSide);

// "25 runs", "1 run"; "3 wickets", "1 wicket".
std::string runsText(int runs);
std::string wicketsText(int wickets);

// The result decision. Asks what the figures cannot tell; when the user
// agrees to let the team type be drawn, `teamType.draw` becomes true (the
// caller writes it). `secondInningsPlayed` is false when the side batting
// second in a one-innings match never batted. The text is not cut to the
// field.
std::string resultText(const MatchFields& match, TeamTypeFacts& teamType, const SideCounts& players,
                       int inningsPerSide, bool secondInningsPlayed, ResultAsker& asker);

// The decision for the match in work: reads MATCH, its team type and the
// first sheets, sets TEAMTYPE's DRAW when the user agreed to it, and stores
// the result in MATCH's RESULT, which keeps its first 35 characters. Returns
// the stored text.
std::string setMatchResult(int inningsPerSide, bool secondInningsPlayed, ResultAsker& asker,
                           dbf::Workspace& tables = workspace());
std::string setMatchResult(int inningsPerSide, bool secondInningsPlayed);

}  // namespace tlr::entry
