/*
 * Lists the key and condition of each permanent index and turns them into the definitions for one
 * table. File names are not stored here but looked up by number in the list the caller passes, so
 * the same rows serve both naming schemes. Within one table the order of the rows becomes the
 * order number, so moving a row changes what an order number selects.
 */
#include "data/index_defs.h"

#include <array>

#include "platform/os/name_case.h"

namespace tlr {
namespace {

// The reserved register rows (codes -7 to 0) stay out of every order that
// lists real players, by the condition "code > 0".
constexpr std::array<PermanentIndex, 23> kIndexes{{
    {"CUMULATE", 12, "code", ""},
    {"CUMULATE", 13, "UPPER( surname ) + UPPER( firstname ) + initials", "code > 0"},
    {"CUMULATE", 14, "UPPER( surname ) + UPPER( firstname )", "current"},
    {"CUMULATE", 15, "DESCEND( STR( played ) ) + UPPER( surname ) + UPPER( firstname )",
     "code > 0"},
    {"CUMULATE", 16, "DTOS( debut ) + UPPER( surname ) + UPPER( firstname )",
     "!EMPTY( debut ) .AND. code > 0"},
    {"CUMULATE", 17, "DESCEND( DTOS( lastplayed ) ) + UPPER( surname ) + UPPER( firstname )",
     "!EMPTY( lastplayed ) .AND. code > 0"},
    {"CUMULATE", 18, "UPPER( surname ) + UPPER( firstname )", "postlist"},
    {"CUMULATE", 19, "UPPER( surname ) + UPPER( firstname )", "tellist"},
    {"CUMULATE", 20, "DESCEND( STR( bestduckru ) ) + UPPER( surname ) + UPPER( firstname )",
     "innings > 0 .AND. code > 0"},
    {"CUMULATE", 21, "DESCEND( STR( noduckinns ) ) + UPPER( surname ) + UPPER( firstname )",
     "innings > 0 .AND. code > 0"},
    {"CUMULATE", 22, "DTOS( dob ) + UPPER( surname ) + UPPER( firstname )", "code > 0"},
    {"CUMULATE", 23, "STR( debutage ) + UPPER( surname ) + UPPER( firstname )",
     "code > 0 .AND. played > 0"},
    {"CUMULATE", 24, "DESCEND( STR( lastpldage ) ) + UPPER( surname ) + UPPER( firstname )",
     "code > 0 .AND. played > 0"},
    {"CUMULATE", 25, "PADR( UPPER( ALLTRIM( firstname ) + ' ' + ALLTRIM( surname ) ) , 30 )",
     "code > 0"},
    {"TEAMTYPE", 8, "code", ""},
    {"TEAMTYPE", 9, "teamname", ""},
    {"OPPONENT", 27, "UPPER( teamname )", ""},
    {"OPPONENT", 28, "code", ""},
    {"FIXTURES", 30, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )", ""},
    {"FIXTURES", 31, "STR( opps ) + DTOS( matchdate ) + STR( starttime )", ""},
    {"FIXTURES", 32, "UPPER( oppsname ) + DTOS( matchdate ) + STR( starttime )", ""},
    {"INDIV", 3,
     "DTOS( matchdate ) + STR( teamtype ) + STR( starttime ) + IIF( clubplayer , 'A','B')", ""},
    {"HELP", 6, "topic", ""},
}};

// Comparing the lengths first keeps b[i] in range; "cumulate" and "CUMULATE" count as the same.
bool sameAlias(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!os::sameLetterIgnoringCase(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const PermanentIndex> permanentIndexes() {
  return kIndexes;
}

std::vector<dbf::IndexDef> indexDefsFor(std::string_view alias,
                                        const std::vector<std::string>& fileNames) {
  std::vector<dbf::IndexDef> defs;
  for (const PermanentIndex& index : kIndexes) {
    // Rows of other tables are passed over and the array order is kept: OPPONENT gets files 27 and
    // 28 as orders 1 and 2. An alias without rows gives an empty result.
    if (!sameAlias(index.alias, alias)) continue;
    dbf::IndexDef def;
    // File numbers count from 1, so 12 reads element 11, "TLR071.NTX" or "CUMCODE.NTX" by the
    // scheme in use. `at` throws std::out_of_range when the list is too short.
    def.file = fileNames.at(static_cast<std::size_t>(index.fileNumber - 1));
    def.key = index.key;
    def.condition = index.condition;
    defs.push_back(std::move(def));
  }
  return defs;
}

}  // namespace tlr
