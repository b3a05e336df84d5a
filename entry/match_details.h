// The match details form: team type, match type, duration, date, start
// time, opponents, home or away, toss, who batted first, venue, weather,
// pitch, umpires and scorers of the one record of the match work table
// MATCH, typed, checked, corrected and confirmed; the toss line it answers
// with; the penalty-runs rows it keeps in step with the match date; and the
// unit text of a duration.
//
// Everything typed goes straight into MATCH, so a form that is abandoned
// leaves its values there; the driver then erases the work tables.
#pragma once

#include <string>
#include <string_view>

namespace tlr::entry {

// The form in mode "NEW", "IMPORT", "EDIT" or "VIEW". `inningsPerSide` (1 or
// 2) only decides the "Innings per side" text. Returns the toss line
// ("MATCH RESULT:;...;") once the details are confirmed, "" when the form was
// abandoned. "VIEW" asks nothing, waits for a key and returns "".
std::string matchData(std::string_view mode, int inningsPerSide);

// The toss line of the match in MATCH: "MATCH RESULT:;" + "<toss winner> won
// the toss and Elected to Bat" (or "... Elected to Bowl"), or, when the toss
// was not known or uncontested, "<side batting first> batted first"; then
// ";". With mode "OVERVIEW" the same for the current FIXTURES record,
// without the "MATCH RESULT:;" prefix. Names are whole and trimmed.
std::string getMatchSummary(std::string_view mode);

// Makes the open team sheets agree with the match date: a match dated
// before penalty runs existed (1 October 2000) has no row at position 95 on
// any sheet; from that day every sheet has a live "Penalty Runs" row there
// (recalled, or added back). Selects MATCH afterwards.
void penaltyRuns();

// The unit of a duration: " Balls" for 100, " Overs" above 5, otherwise
// " Day" for 1 and " Days".
std::string showDuration(double duration);

}  // namespace tlr::entry
