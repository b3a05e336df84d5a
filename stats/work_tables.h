// The analysis work tables an averages extraction fills: AVE (averages
// layout, 32 orders), TEAMRECS (one row per season label of the club's team
// figures) and TEAMRES (one row per selected match). They live in the
// working folder under fixed names, are opened exclusively, and belong to
// one analysis request: created by its first extraction, emptied and
// refilled by a repeated one, erased when the request ends.
#pragma once

#include <string_view>
#include <vector>

#include "platform/dbf/table.h"

namespace tlr::stats {

inline constexpr std::string_view kTeamRecsFile = "teamrecs.dbf";
inline constexpr std::string_view kTeamRecsIndexFile = "teamrecs.ntx";
inline constexpr std::string_view kTeamResFile = "teamres.dbf";

// The 180 fields of TEAMRECS in order. Their positions matter: the results
// grid (fields 2 to 25) is addressed by field number.
std::vector<dbf::FieldDef> teamRecsStructure();

// The 65 fields of TEAMRES: those of FIXTURES in order, then the match's
// season label, the ages of its players and its innings by score band.
std::vector<dbf::FieldDef> teamResStructure();

// Field numbers of the results grid: the played count of a slot (H1, H2,
// A1, A2 = 0 to 3), and a result's count at the slot's field number + 4 x
// the result's number (1 won, 2 lost, 3 drawn, 4 tied, 5 abandoned).
inline constexpr int kFirstPlayedField = 2;
inline constexpr int kResultStride = 4;

// MAKETEAMRECSFILE: creates TEAMRECS (ordered by "season") and TEAMRES
// (related to OPPONENT by its opponent and to TEAMTYPE by its team type)
// and opens both exclusively. False when either could not be set up; what
// went wrong has been told.
bool makeTeamRecsFile();

// When AVE's ranking orders (2 to 32) are built: with the table, or only
// once a walk has filled it (rebuildRankingOrders).
enum class RankingOrders { WithTheTable, AfterTheWalk };

// Creates AVE in the averages layout, opens it exclusively with its 32
// orders (order 1 with the job's key, controlling; orders 2 to 32 left to
// the walk that fills it when asked) and relates INDIV to it by the player
// code. False when it could not be set up.
bool makeAveFile(std::string_view job, RankingOrders ranking = RankingOrders::WithTheTable);

// A repeated request: TEAMRES, TEAMRECS and AVE emptied, kept open with
// their orders and relations.
void emptyWorkTables();

// While a walk fills AVE only its first order is read, so the ranking
// orders 2 to 32 are set aside (closed) and built afresh from the filled
// table in one pass each: 31 index updates for every change of a row cost
// far more than 31 builds over a few hundred rows. The first order keeps
// the key it was created with; its writes are held back until the
// ranking orders are built again.
void setAsideRankingOrders();
bool rebuildRankingOrders();

}  // namespace tlr::stats
