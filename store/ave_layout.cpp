/*
 * Defines the analysis work table AVE as data: its field list and the index files that rank it.
 * The field list takes the player register's structure and appends the analysis fields behind it.
 * The index definitions pair one lookup order with a fixed table of ranking orders, each a filter
 * and a key written as xBase expressions. Those expressions name fields of the structure as text,
 * so a renamed or dropped field still compiles and shows up only when an index is built or used.
 */
#include "store/ave_layout.h"

#include <array>
#include <string>

#include "data/tables.h"

namespace tlr::store {
namespace {

// One ranking as xBase source text. Its place in the table below fixes its order number: the first
// entry becomes order 2, so inserting one in the middle renumbers every later order and its file.
struct RankingOrder {
  // Rows failing this are left out of the order. It can also protect the key: "ballsfaced > 0"
  // keeps batruns/ballsfaced from dividing by zero.
  const char* condition;
  // Keys sort ascending, and DESCEND turns a part round. In order 2 the higher average comes
  // first, then the higher runs, then the fewer innings.
  const char* key;
};

// Orders 2 to 32. "surname-initials" is the surname and the initials with
// the surname's trailing blanks moved behind the initials. The texts are
// kept as they are written here, spacing and all: they are what the index
// files' headers carry.
constexpr std::array<RankingOrder, kAveIndexCount - 1> kRankingOrders{{
    // The batting averages list every player, the ones who never batted
    // last with " DNB".
    {"code >= 0",
     "DESCEND( STR( batave ) + STR( batruns ) )        + STR( innings ) + STR( played )         + "
     "surname-initials"},
    {"innings > 0 .AND. code >= 0",
     "DESCEND( STR( batruns ) )                        + STR( compinns )                        + "
     "surname-initials"},
    {"matchesbld > 0",
     "STR( bowlave )    + DESCEND( STR( bowlwkts ) )   + STR( runsover )                        + "
     "surname-initials"},
    {"bowlwkts > 0",
     "DESCEND( STR( bowlwkts ) )                       + STR( overs )                           + "
     "surname-initials"},
    {"catches + stumpings + fldrunouts > 0",
     "DESCEND( STR( catches + stumpings + fldrunouts ) + STR( stumpings ) + STR( fldrunouts ) ) + "
     "surname-initials"},
    {"code >= 0",
     "DESCEND( STR( played ) )                                                                  + "
     "surname-initials"},
    {"code >= 0", "UPPER( surname ) + UPPER( firstname ) + STR( code )"},
    {"keptwkt > 0",
     "STR( wkave * 100 )                               + STR( wkbyes / wkballs * 10000 )        + "
     "surname-initials"},
    {"keptwkt > 0",
     "STR( wkbyes/wkballs*10000 )                      + STR( wkave * 100 )                     + "
     "surname-initials"},
    {"code >= 0 .AND. innings > 0",
     "DESCEND( STR( bestscore ) + IIF( bestno , \"1\" , \"0\" ) ) + STR( compinns )                "
     " + surname-initials"},
    {"code >= 0 .AND. ballsfaced > 0",
     "DESCEND( STR( batruns/ballsfaced*100 )           + STR( batruns ) )                       + "
     "surname-initials"},
    {"code >= 0 .AND. compinns > 0",
     "DESCEND( STR( innings ) )                                                                 + "
     "surname-initials"},
    {"code >= 0 .AND. ballsfaced > 0",
     "STR( dotballsfa/ballsfaced*100 )                 + DESCEND( STR( ballsfaced ) )           + "
     "surname-initials"},
    {"matchesbld > 0",
     "DESCEND( STR( overs )          +          STR( played ) )                                 + "
     "surname-initials"},
    {"matchesbld > 0",
     "STR( runsover       )          + DESCEND( STR( overs  ) )                                 + "
     "surname-initials"},
    {"bowlwkts > 0",
     "STR( strikerate     )          +          STR( overs  )                                   + "
     "surname-initials"},
    {"matchesbld > 0",
     "DESCEND( STR( dotballsbo/balls*100 )    + STR( overs  ) )                                 + "
     "surname-initials"},
    {"matchesbld > 0",
     "DESCEND( STR( bestbwkts ) )             + STR( bestbruns ) + DESCEND( STR( overs ) )      + "
     "surname-initials"},
    {"code >= 0", "DESCEND( mvbat+mvbowl+mvfield                          )"},
    {"code >= 0", "DESCEND( (mvbat+mvbowl+mvfield) / played               )"},
    {"code >= 0 .AND. innings > 0", "DESCEND( mvbat                                         )"},
    {"code >= 0 .AND. innings > 0", "DESCEND( mvbat / innings                               )"},
    {"code >= 0 .AND. matchesbld > 0", "DESCEND( mvbowl                                        )"},
    {"code >= 0 .AND. matchesbld > 0", "DESCEND( mvbowl / matchesbld                           )"},
    {"code >= 0",
     "DESCEND( STR( mvfield )                                )                                  + "
     "surname-initials"},
    {"code >= 0",
     "DESCEND( STR( mvfield / played )                       )                                  + "
     "surname-initials"},
    {"code >= 0",
     "DESCEND( STR( mvpcbat+mvpcbowl+mvpcfield+mvpccapt+mvpcwin ) )                             + "
     "surname-initials"},
    {"code >= 0 .AND. compinns > 0",
     "DESCEND( STR( acsbtl )                                      )                             + "
     "surname-initials"},
    {"code >= 0 .AND. bowlwkts > 0",
     "STR( acsbwl )                                                                    + "
     "surname-initials"},
    {"code >= 0 .AND. bowlwkts > 0 .AND. compinns > 0",
     "DESCEND( STR( allroundav )                                  )                             + "
     "surname-initials"},
    {"code >= 0 .AND. bowlwkts > 0 .AND. compinns > 0",
     "DESCEND( STR( allroundim )                                  )                             + "
     "surname-initials"},
}};

}  // namespace

// The match is exact and case-sensitive; any other job code, the empty one included, counts as not
// seasonal.
bool isSeasonalJob(std::string_view job) {
  return job == "SI" || job == "ST" || job == "E";
}

// Element n - 1 of the result describes order n. The job affects only the first definition; the
// rankings are the same for every job.
std::vector<dbf::IndexDef> averagesIndexes(std::string_view job) {
  std::vector<dbf::IndexDef> defs;
  defs.reserve(kAveIndexCount);
  dbf::IndexDef first;
  first.file = "ave1.ntx";
  // The seasonal key is text and the other is a number, so a seek on order 1 must supply the
  // matching type. No condition is set, so rows with a negative code appear here though "code >=
  // 0" bars them from many rankings.
  first.key = isSeasonalJob(job) ? "STR( code ) + postcode" : "code";
  defs.push_back(std::move(first));
  // Order 1 is already in the list, so the table's 31 entries run from ave2.ntx to ave32.ntx.
  int number = 2;
  for (const RankingOrder& order : kRankingOrders) {
    dbf::IndexDef def;
    def.file = "ave" + std::to_string(number) + ".ntx";
    def.key = order.key;
    def.condition = order.condition;
    // Order 8 is the name order. A unique index keeps one entry per key, and since the key ends in
    // the code, namesakes with different codes both stay listed.
    def.unique = number == 8;
    defs.push_back(std::move(def));
    ++number;
  }
  return defs;
}

// Appending leaves the register's fields at their own positions. The 39 fields added here, out of
// the 125 in all, leave 86 from the register.
std::vector<dbf::FieldDef> averagesStructure() {
  std::vector<dbf::FieldDef> fields = createStructure(kCumulateTable);
  // Call order is field order. A numeric width counts the decimal point and any sign, so 8 with 3
  // decimals holds up to 9999.999. DBF names are limited to 10 characters, which ALLROUNDAV
  // already fills.
  const auto add = [&fields](std::string name, char type, int width, int decimals = 0) {
    fields.push_back({std::move(name), type, width, decimals});
  };
  add("WKCATCH", 'N', 3);
  add("WKSTUMP", 'N', 3);
  add("WKBYES", 'N', 4);
  add("WKBALLS", 'N', 6);
  add("WKAVE", 'N', 8, 3);
  // Yields OUT1 to OUT11, so a field name can be built from the position number.
  for (int position = 1; position <= 11; ++position) add("OUT" + std::to_string(position), 'N', 3);
  for (const char* band : {"SCOREDNB", "SCORE0", "SCOREU10", "SCOREU20", "SCOREU30", "SCOREU40",
                           "SCOREU50", "SCOREU75", "SCOREU100", "SCOREO100"}) {
    add(band, 'N', 3);
  }
  add("POSITION", 'N', 4);
  add("MVBAT", 'N', 7, 2);
  add("MVBOWL", 'N', 7, 2);
  add("MVFIELD", 'N', 7, 2);
  // These five hold whole numbers, and order 28 ranks on their sum, whereas orders 20 to 27 use
  // the two-decimal fields above.
  add("MVPCBAT", 'N', 4);
  add("MVPCBOWL", 'N', 4);
  add("MVPCFIELD", 'N', 4);
  add("MVPCCAPT", 'N', 3);
  add("MVPCWIN", 'N', 3);
  add("ACSBTL", 'N', 7, 2);
  add("ACSBWL", 'N', 7, 2);
  add("ALLROUNDAV", 'N', 8, 2);
  add("ALLROUNDIM", 'N', 8, 2);
  return fields;
}

}  // namespace tlr::store
