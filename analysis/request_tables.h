// The work tables of the captaincy and appearances requests: their files,
// layouts, orders and relations, and the calls that create, open and erase
// them. The requests build them; the captaincy and toss browses, the
// matches list over a player's appearances and their reports read them
// while the request keeps them open.
//
// CAPT ("capt.dbf", alias CAPT): one row per club captain of the selected
// matches: CODE, FIRSTNAME, INITIALS, SURNAME (from the register), then the
// counts CAPTAINED, WON, LOST, DRAWN, TIED, ABANDONED (by the first letter
// of the match's RESULT), TOSSWON, TOSSLOST, TOSSUN (uncontested), TOSSNR
// (not recorded) and TOSSWONBAT (won, and the club batted first). Orders:
// 1 "captcode.ntx" on the code, 2 "captname.ntx" on the captain's name.
//
// TOSS ("toss.dbf", alias TOSS): one row per captained match in the order
// the matches were read: MATCHDATE, OPPS, TEAMTYPE, HORA, the captain's
// FIRSTNAME, INITIALS, SURNAME, TOSS ("Won", "Lost", "N/R", "Un-C"), BATTED
// ("1st", "2nd"), RESULT ("Won", "Lost", "Drawn", "Tied", "Abandoned"),
// STARTTIME. No index; related to OPPONENT by OPPS and to TEAMTYPE by
// TEAMTYPE.
//
// AVE in the appearances layout ("ave.dbf", alias AVE): one row per
// appearance of one player, per innings pair: the 46 fields of FIXTURES
// copied from the match, TEAMTYPE widened to N 5.1 so that the row of a
// second innings pair carries the code + 0.5, then the texts BATTING,
// BOWLING and FIELDING (C 34 each). Orders: 1 "ave1.ntx" on the match key,
// 2 "ave2.ntx" on opponent code and date, 3 "ave3.ntx" on opponent name and
// date. Related to TEAMTYPE by the whole team-type code and to OPPONENT by
// OPPS. The request's end erases it with the other AVE files
// (stats::deleteAveFiles()).
#pragma once

#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"

namespace tlr::analysis {

inline constexpr std::string_view kCaptFile = "capt.dbf";
inline constexpr std::string_view kCaptCodeIndexFile = "captcode.ntx";
inline constexpr std::string_view kCaptNameIndexFile = "captname.ntx";
inline constexpr std::string_view kTossFile = "toss.dbf";
inline constexpr int kCaptCodeOrder = 1;
inline constexpr int kCaptNameOrder = 2;

std::vector<dbf::FieldDef> captStructure();
// The two orders of CAPT, in order-number order.
std::vector<dbf::IndexDef> captIndexes();
std::vector<dbf::FieldDef> tossStructure();

// MAKECAPTAIN: creates CAPT and TOSS afresh (a former run's files are
// replaced) and opens both exclusively, CAPT with its two orders (the code
// order controlling), TOSS with its relations. False when either could not
// be set up; what went wrong has been told, and eraseCaptainTables() still
// clears up.
bool makeCaptain();

// Closes CAPT and TOSS and erases "capt.dbf", "captcode.ntx",
// "captname.ntx" and "toss.dbf". A file that is not there is passed over.
void eraseCaptainTables();

inline constexpr int kAppearancesDateOrder = 1;
inline constexpr int kAppearancesOpponentOrder = 2;
inline constexpr int kAppearancesOpponentNameOrder = 3;

// The 49 fields of the appearances layout, in order.
std::vector<dbf::FieldDef> appearancesStructure();
// Its three orders, in order-number order.
std::vector<dbf::IndexDef> appearancesIndexes();

// Creates AVE in the appearances layout and opens it exclusively with its
// three orders (order 1 controlling) and its relations. False when it could
// not be set up (told to the user).
bool makeAppearancesFile();

// Whether the open AVE (if any) has the appearances layout.
bool appearancesOpen();

}  // namespace tlr::analysis
