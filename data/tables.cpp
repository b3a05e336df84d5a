/*
 * Keeps the field layouts of six permanent tables as compile-time constants and hands them out by
 * table number. createStructure() picks the layout for a number and toFieldDefs() turns it into a
 * new list of dbf::FieldDef, while tableAlias() gives the name that goes with the same number.
 * Each has its own switch over the TableNumber values, so a new table needs a case in both.
 * Nothing is kept between calls and no table is opened or written; the one effect besides the
 * returned values is the alert for a number that has no table.
 */
#include "data/tables.h"

#include <array>
#include <span>

#include "kit/network.h"

namespace tlr {
namespace {

// One field of a layout. The rows below fill it by position, and width and decimals are both int,
// so two swapped numbers would still compile and describe a different field.
struct FieldLayout {
  // At most ten characters, the limit of a DBF field name; this is why some names are cut short,
  // as in DOTBALLSFA and BOWLSTUMPE.
  const char* name;
  // The DBF type letter: C text, N number, D date, L logical, M memo. Dates are 8 wide, logicals 1
  // and memo fields 10 in every layout here, as the format stores them.
  char type;
  // The whole stored width in characters. For a number it includes the decimal point and the
  // decimals: width 6 with 2 decimals holds up to 999.99, and width 4 with 1 holds up to 99.9.
  int width;
  // Digits after the point, already counted in the width; 0 for whole numbers and for the types
  // that are not numbers.
  int decimals;
};

// Settings and counters, one record. VERSION must stay the fourth field: the
// start-up reads the fourth field's name to tell the data's layout.
constexpr std::array<FieldLayout, 24> kControlFields{{
    {"LASTUSED", 'D', 8, 0},   {"FIRSTUSED", 'D', 8, 0},  {"CLUBNAME", 'C', 34, 0},
    {"VERSION", 'C', 10, 0},   {"DATEFORMAT", 'N', 1, 0}, {"DELCOUNT", 'N', 2, 0},
    {"PRINTER", 'N', 1, 0},    {"VIEWONLY", 'L', 1, 0},   {"AUSSCORE", 'L', 1, 0},
    {"STARTCRIT", 'D', 8, 0},  {"ENDCRIT", 'D', 8, 0},    {"PLAYEDCRIT", 'N', 3, 0},
    {"BATCRIT", 'N', 3, 0},    {"BATCRITBY", 'C', 1, 0},  {"BOWLCRIT", 'N', 3, 0},
    {"BOWLCRITBY", 'C', 1, 0}, {"KEEPERCRIT", 'N', 3, 0}, {"OLDESTFIX", 'D', 8, 0},
    {"NEWESTFIX", 'D', 8, 0},  {"MATCHES", 'N', 5, 0},    {"SPLITYEAR", 'L', 1, 0},
    {"SPLITMONTH", 'N', 2, 0}, {"SPLITDAY", 'N', 2, 0},   {"JUNIORAGE", 'N', 2, 0},
}};

// Innings rows of the stored matches.
constexpr std::array<FieldLayout, 52> kIndivFields{{
    {"MATCHDATE", 'D', 8, 0},  {"TEAMTYPE", 'N', 3, 0},   {"INNINGS", 'N', 1, 0},
    {"CLUBPLAYER", 'L', 1, 0}, {"CODE", 'N', 4, 0},       {"NAME", 'C', 25, 0},
    {"CAPTAIN", 'C', 1, 0},    {"WKEEPER", 'C', 1, 0},    {"CATCHES", 'N', 2, 0},
    {"STUMPINGS", 'N', 2, 0},  {"BATORDER", 'N', 2, 0},   {"HOWOUT", 'C', 21, 0},
    {"FIELDER", 'C', 30, 0},   {"BOWLER", 'C', 30, 0},    {"SCORE", 'N', 3, 0},
    {"FOURS", 'N', 2, 0},      {"SIXES", 'N', 2, 0},      {"BOWLORDER", 'N', 2, 0},
    {"WIDES", 'N', 2, 0},      {"NOBALLS", 'N', 2, 0},    {"OVERS", 'N', 4, 1},
    {"MAIDENS", 'N', 2, 0},    {"RUNS", 'N', 3, 0},       {"WICKETS", 'N', 2, 0},
    {"AVERAGE", 'N', 6, 2},    {"ECONOMY", 'N', 5, 2},    {"STRIKERATE", 'N', 5, 1},
    {"CAUGHT", 'N', 2, 0},     {"BOWLED", 'N', 2, 0},     {"LBW", 'N', 2, 0},
    {"STUMPED", 'N', 2, 0},    {"HITWKT", 'N', 2, 0},     {"BATOUT", 'N', 2, 0},
    {"STAND", 'N', 3, 0},      {"TIME", 'N', 5, 2},       {"FOWTYPE", 'C', 1, 0},
    {"PARTNERA", 'C', 14, 0},  {"PARTNERB", 'C', 14, 0},  {"BALLSFACED", 'N', 3, 0},
    {"DOTBALLSFA", 'N', 3, 0}, {"DOTBALLSBO", 'N', 3, 0}, {"STARTTIME", 'N', 5, 2},
    {"FLDRUNOUTS", 'N', 2, 0}, {"MVBAT", 'N', 7, 2},      {"MVBOWL", 'N', 7, 2},
    {"MVFIELD", 'N', 7, 2},    {"HUNDBALLS", 'N', 3, 0},  {"MVPCBAT", 'N', 4, 0},
    {"MVPCBOWL", 'N', 4, 0},   {"MVPCFIELD", 'N', 4, 0},  {"MVPCCAPT", 'N', 3, 0},
    {"MVPCWIN", 'N', 3, 0},
}};

// The count in the array type must equal the number of rows. One row too many does not compile,
// but one too few does: the last element then has a null name and width 0, and toFieldDefs() would
// pass it on like a real field.
constexpr std::array<FieldLayout, 17> kTeamTypeFields{{
    {"CODE", 'N', 3, 0},
    {"TEAMNAME", 'C', 30, 0},
    {"BALLSOVER", 'N', 1, 0},
    {"DRAW", 'L', 1, 0},
    {"DURATION", 'N', 3, 0},
    {"PERIOD", 'C', 1, 0},
    {"FIRSTPLAY", 'D', 8, 0},
    {"LASTPLAY", 'D', 8, 0},
    {"WON", 'N', 3, 0},
    {"LOST", 'N', 3, 0},
    {"DRAWN", 'N', 3, 0},
    {"ABANDONED", 'N', 3, 0},
    {"TIED", 'N', 3, 0},
    {"HOME", 'N', 3, 0},
    {"AWAY", 'N', 3, 0},
    {"POINTS", 'L', 1, 0},
    {"JUNIORTEAM", 'L', 1, 0},
}};

// The player register with personal details and career figures.
constexpr std::array<FieldLayout, 86> kCumulateFields{{
    {"CODE", 'N', 4, 0},        {"FIRSTNAME", 'C', 10, 0}, {"INITIALS", 'C', 8, 0},
    {"SURNAME", 'C', 20, 0},    {"NAMEIMPORT", 'L', 1, 0}, {"DOB", 'D', 8, 0},
    {"ADDRESS1", 'C', 25, 0},   {"ADDRESS2", 'C', 25, 0},  {"TOWN", 'C', 25, 0},
    {"COUNTY", 'C', 12, 0},     {"POSTCODE", 'C', 8, 0},   {"HOMETEL", 'C', 20, 0},
    {"WORKTEL", 'C', 20, 0},    {"MOBILETEL", 'C', 20, 0}, {"EMAIL", 'C', 50, 0},
    {"TELLIST", 'L', 1, 0},     {"POSTLIST", 'L', 1, 0},   {"CURRENT", 'L', 1, 0},
    {"MEMBER", 'L', 1, 0},      {"LASTPLAYED", 'D', 8, 0}, {"DEBUT", 'D', 8, 0},
    {"DEBUTDATA", 'M', 10, 0},  {"PLAYED", 'N', 4, 0},     {"CATCHES", 'N', 3, 0},
    {"STUMPINGS", 'N', 3, 0},   {"INNINGS", 'N', 4, 0},    {"NOTOUTS", 'N', 4, 0},
    {"BATRUNS", 'N', 5, 0},     {"BESTSCORE", 'N', 3, 0},  {"BESTNO", 'L', 1, 0},
    {"BESTBATDT", 'D', 8, 0},   {"BSDETAILS", 'M', 10, 0}, {"BATAVE", 'N', 6, 2},
    {"DUCKS", 'N', 3, 0},       {"FIFTIES", 'N', 3, 0},    {"HUNDREDS", 'N', 3, 0},
    {"BATCAUGHT", 'N', 3, 0},   {"BATBOWLED", 'N', 3, 0},  {"BATLBW", 'N', 3, 0},
    {"RUNOUT", 'N', 3, 0},      {"BATSTUMPED", 'N', 3, 0}, {"BATHITWKT", 'N', 3, 0},
    {"BATOTHER", 'N', 3, 0},    {"COMPINNS", 'N', 4, 0},   {"FOURS", 'N', 4, 0},
    {"SIXES", 'N', 4, 0},       {"MATCHESBLD", 'N', 4, 0}, {"WIDES", 'N', 3, 0},
    {"NOBALLS", 'N', 3, 0},     {"OVERS", 'N', 7, 1},      {"BALLS", 'N', 6, 0},
    {"MAIDENS", 'N', 4, 0},     {"BOWLRUNS", 'N', 5, 0},   {"BOWLWKTS", 'N', 4, 0},
    {"BOWLAVE", 'N', 6, 2},     {"RUNSOVER", 'N', 5, 2},   {"STRIKERATE", 'N', 5, 1},
    {"BOWLCAUGHT", 'N', 3, 0},  {"BOWLBOWLED", 'N', 3, 0}, {"BOWLLBW", 'N', 3, 0},
    {"BOWLSTUMPE", 'N', 3, 0},  {"BOWLHITWKT", 'N', 3, 0}, {"FIVEWKTS", 'N', 3, 0},
    {"TENWKTS", 'N', 3, 0},     {"BESTBWKTS", 'N', 2, 0},  {"BESTBRUNS", 'N', 3, 0},
    {"BESTBOWLDT", 'D', 8, 0},  {"BESTBOWL", 'M', 10, 0},  {"DIDNOTBAT", 'N', 3, 0},
    {"CAPTAINED", 'N', 3, 0},   {"KEPTWKT", 'N', 3, 0},    {"LASTDUCK", 'D', 8, 0},
    {"NODUCKINNS", 'N', 4, 0},  {"NODUCKPE", 'C', 26, 0},  {"BESTDUCKRU", 'N', 4, 0},
    {"BESTDUCKPE", 'C', 26, 0}, {"DEBUTAGE", 'N', 5, 0},   {"LASTPLDAGE", 'N', 5, 0},
    {"BALLSFACED", 'N', 5, 0},  {"DOTBALLSFA", 'N', 5, 0}, {"DOTBALLSBO", 'N', 5, 0},
    {"FLDRUNOUTS", 'N', 3, 0},  {"HUNDBALLS", 'N', 5, 0},  {"MISBATBALL", 'N', 4, 0},
    {"MISBATDOTS", 'N', 4, 0},  {"MISBOWLDOT", 'N', 4, 0},
}};

// CODE and TEAMNAME are as wide here as OPPS and OPPSNAME in the match rows (3 digits and 30
// characters), so a value that fits one table fits the other.
constexpr std::array<FieldLayout, 21> kOpponentFields{{
    {"CODE", 'N', 3, 0},      {"TEAMNAME", 'C', 30, 0},  {"FIRSTPLAY", 'D', 8, 0},
    {"LASTPLAY", 'D', 8, 0},  {"WON", 'N', 3, 0},        {"LOST", 'N', 3, 0},
    {"DRAWN", 'N', 3, 0},     {"ABANDONED", 'N', 3, 0},  {"TIED", 'N', 3, 0},
    {"HOME", 'N', 3, 0},      {"AWAY", 'N', 3, 0},       {"CONTACT", 'C', 25, 0},
    {"ADDRESS1", 'C', 30, 0}, {"ADDRESS2", 'C', 30, 0},  {"TOWN", 'C', 30, 0},
    {"COUNTY", 'C', 30, 0},   {"POSTCODE", 'C', 10, 0},  {"HOMETEL", 'C', 20, 0},
    {"WORKTEL", 'C', 20, 0},  {"LASTUPDATE", 'D', 8, 0}, {"LABELPRINT", 'L', 1, 0},
}};

// One row per stored match; the match work table copies this layout.
constexpr std::array<FieldLayout, 46> kFixturesFields{{
    {"MATCHDATE", 'D', 8, 0},   {"OPPS", 'N', 3, 0},         {"TEAMTYPE", 'N', 3, 0},
    {"MATCHTYPE", 'C', 50, 0},  {"HORA", 'C', 1, 0},         {"VENUE", 'C', 30, 0},
    {"WEATHERCON", 'C', 30, 0}, {"PITCHCOND", 'C', 30, 0},   {"TOSSWON", 'N', 1, 0},
    {"BATFIRST", 'L', 1, 0},    {"FOLLOWON", 'L', 1, 0},     {"RESULT", 'C', 35, 0},
    {"TOTAL1ST", 'N', 3, 0},    {"TOTAL2ND", 'N', 3, 0},     {"TOTAL3RD", 'N', 3, 0},
    {"TOTAL4TH", 'N', 3, 0},    {"WKTS1ST", 'N', 2, 0},      {"WKTS2ND", 'N', 2, 0},
    {"WKTS3RD", 'N', 2, 0},     {"WKTS4TH", 'N', 2, 0},      {"OVERS1ST", 'N', 5, 1},
    {"OVERS2ND", 'N', 5, 1},    {"OVERS3RD", 'N', 5, 1},     {"OVERS4TH", 'N', 5, 1},
    {"ALLOUT1ST", 'L', 1, 0},   {"ALLOUT2ND", 'L', 1, 0},    {"ALLOUT3RD", 'L', 1, 0},
    {"ALLOUT4TH", 'L', 1, 0},   {"NO4THINNS", 'L', 1, 0},    {"UMPIRE1", 'C', 20, 0},
    {"UMPIRE2", 'C', 20, 0},    {"SCORER1", 'C', 20, 0},     {"SCORER2", 'C', 20, 0},
    {"OPPSNAME", 'C', 30, 0},   {"CLUBPTS", 'N', 2, 0},      {"OPPSPTS", 'N', 2, 0},
    {"COMPLETE", 'L', 1, 0},    {"INCOMPDATA", 'C', 200, 0}, {"ELEVENBATS", 'L', 1, 0},
    {"DURATION", 'N', 3, 0},    {"PERIOD", 'C', 1, 0},       {"STARTTIME", 'N', 5, 2},
    {"BATBALLS", 'L', 1, 0},    {"BATDOTS", 'L', 1, 0},      {"BOWLDOTS", 'L', 1, 0},
    {"SUPEROVER", 'L', 1, 0},
}};

// Takes a span so that one function serves arrays of different lengths, from 17 fields to 86. The
// result has one entry per row in the same order, which callers that go by field position depend
// on.
std::vector<dbf::FieldDef> toFieldDefs(std::span<const FieldLayout> layouts) {
  std::vector<dbf::FieldDef> fields;
  fields.reserve(layouts.size());
  for (const FieldLayout& layout : layouts) {
    // Filled by position again, so this order has to follow the members of dbf::FieldDef. The name
    // points to a string literal, which stays valid for the whole run.
    fields.push_back({layout.name, layout.type, layout.width, layout.decimals});
  }
  return fields;
}

}  // namespace

// The views refer to string literals, so a caller may keep them for as long as it likes.
std::string_view tableAlias(int tableNumber) {
  switch (tableNumber) {
    case kControlTable:
      return "CONTROL";
    case kIndivTable:
      return "INDIV";
    case kHelpTable:
      return "HELP";
    case kTeamTypeTable:
      return "TEAMTYPE";
    case kCumulateTable:
      return "CUMULATE";
    case kOpponentTable:
      return "OPPONENT";
    case kFixturesTable:
      return "FIXTURES";
    default:
      // An unknown number is answered silently here, unlike in createStructure(). The view is
      // empty and its data() is null, so test it before handing it to anything that expects a C
      // string.
      return {};
  }
}

// Builds a new vector on each call, so a caller may add or change fields in its own list without
// touching the constants.
std::vector<dbf::FieldDef> createStructure(int tableNumber) {
  switch (tableNumber) {
    case kControlTable:
      // The order survives the conversion, so VERSION arrives at index 3, where
      // versionOfDataFiles() in the upgrade looks for it; with another name there it reports
      // "<Unknown>".
      return toFieldDefs(kControlFields);
    case kIndivTable:
      return toFieldDefs(kIndivFields);
    // Has its own case so that number 3 does not fall through to the alert below.
    case kHelpTable:
      return {};
    case kTeamTypeTable:
      return toFieldDefs(kTeamTypeFields);
    case kCumulateTable:
      // This layout has 86 fields, and a players table with fewer than kLeastCurrentPlayerFields
      // (78) counts as older data. Dropping eight would just pass (78); dropping nine (77) would
      // make a newly created table look outdated.
      return toFieldDefs(kCumulateFields);
    case kOpponentTable:
      return toFieldDefs(kOpponentFields);
    case kFixturesTable:
      return toFieldDefs(kFixturesFields);
    default:
      // The alert does not stop the program: the call still returns an empty list, the same result
      // as for the help table, so a caller cannot tell the two apart by the list alone.
      storeUi().alertBox("Coding Error!!");
      return {};
  }
}

}  // namespace tlr
