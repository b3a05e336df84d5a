// The sentences that describe one performance: a debut, a best score, a
// best bowling, a partnership, and the tail that names the opponents, the
// venue and the date. The player register's narratives and the records
// tables store them as built here.
//
// Every builder is told a text mode, which says where its figures are:
//
//   mode       performance row                 match record
//   "ADD"      the selected team-sheet row     MATCH
//   "AVE"      the current INDIV row           MATCH when open, else FIXTURES
//   "DEL"      the current INDIV row           FIXTURES
//   "STAND"    the current INDIV row           FIXTURES
//   "RECORDS"  none (innings given)            FIXTURES
//   "FULL"     none                            FIXTURES
//
// The caller positions the rest: OPPONENT and TEAMTYPE on the match's
// opponent and team type, CUMULATE on the player (DOB and names). Nothing is
// moved except by textPartnership(), which puts back what it moves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace tlr::store {

// "On " and the date (short "09-May-2021" or full "Sunday, 9th May 2021"),
// then " aged " and the player's age at that date when CUMULATE's DOB is
// known.
std::string textDateAndAge(xbase::Date date, bool shortForm = false);

// " (1st Inns)" or " (2nd Inns)" when the second pair of innings scored any
// runs, else empty. Without an innings number the performance row's INNINGS
// is used.
std::string textInnings(std::string_view mode, double secondPairRuns,
                        std::optional<int> innings = std::nullopt);

// The name with its first "CRICKET CLUB" (any case) made "CC"; empty when
// the name holds none.
std::string makeTextCC(std::string_view name);

// leading text [+ innings tag] + " against " (or " by ") + opponent + " at "
// + venue [+ " on " + date] + ".". In the modes "STAND" and "RECORDS" the
// text is shortened step by step to fewer than 71 or 78 characters.
std::string textOpponents(bool withDate, std::string_view mode, std::string_view leadingText = {},
                          bool byWording = false, bool withTag = false,
                          std::optional<int> innings = std::nullopt);

// "Batted at 3 and was out Caught for 12 runs." With the opening, the date
// and age and the team played for come first and the opponents' tail ends
// it. `dismissal` is the position of the how-out in the dismissal list
// (1 "Not Out").
std::string textBatting(int dismissal, bool withOpening, std::string_view mode, xbase::Date date);

// "Bowled 10 overs for 32 runs taking 3 wickets." or "Did Not Bowl.".
std::string textBowling(bool withOpening, std::string_view mode, xbase::Date date);

// The debut narrative: full date and age, the team, the opponents, the
// batting and the bowling sentences.
std::string textDebutData(int dismissal, std::string_view mode);

// The partnership of the current INDIV row's fall of wicket: both partners
// with their runs, "  (Unbroken)" and the innings tag when they apply.
std::string textPartnership();

}  // namespace tlr::store
