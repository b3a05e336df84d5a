/*
 * Lays out, creates, opens, indexes and empties the work tables of an analysis. Each table is
 * created as a file, opened under its alias, and then given its orders and relations; the first
 * step that fails ends the work with false. AVE can be filled with only its first order open:
 * either it is made that way or the other orders are set aside, and in both cases they are built
 * from the filled table afterwards. The layouts matter beyond this code, because other routines
 * build field names from prefixes and counters or address fields by number.
 */
#include "stats/work_tables.h"

#include <string>

#include "data/tables.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"
#include "store/ave_layout.h"

namespace tlr::stats {
namespace {

// Fields are appended, so the order of the calls is the order of the fields in the table.
void add(std::vector<dbf::FieldDef>& fields, std::string name, char type, int width,
         int decimals = 0) {
  fields.push_back({std::move(name), type, width, decimals});
}

// A memo's declared width is always 10.
void addMemo(std::vector<dbf::FieldDef>& fields, std::string name) {
  add(fields, std::move(name), 'M', 10);
}

// One side's innings, runs, extras, dismissals and overs: the club's with
// the prefix "C", the opposition's with "O".
void addSideFigures(std::vector<dbf::FieldDef>& fields, const std::string& side) {
  // teamRecs puts the same prefix before the same names to find its fields, so a name changed here
  // must be changed there too.
  add(fields, side + "INNINGS", 'N', 5);
  add(fields, side + "TOTRUNS", 'N', 6);
  add(fields, side + "BATRUNS", 'N', 6);
  for (const char* extras : {"BYES", "LEGBYES", "WIDES", "NOBALLS", "PENRUNS"}) {
    add(fields, side + extras, 'N', 5);
  }
  for (const char* count : {"DIDNOTBAT", "NOTOUT", "TOTWKTS", "DUCKS", "CAUGHT", "BOWLED"}) {
    add(fields, side + count, 'N', 5);
  }
  for (const char* count : {"LBW", "RUNOUT", "STUMPED", "HITWKT"})
    add(fields, side + count, 'N', 4);
  add(fields, side + "OTHEROUT", 'N', 5);
  // One decimal is enough, as the digit after the point is a count of balls.
  add(fields, side + "OVERS", 'N', 8, 1);
}

// Something could not be created: told the way the opening operation tells
// its failures.
void reportFileError(const dbf::DbfError& error) {
  storeUi().errorBeep();
  storeUi().alertBox(kit::errorText(error));
}

// Only a table error is told and turned into false; any other exception passes through to the
// caller.
bool createTable(std::string_view file, const std::vector<dbf::FieldDef>& fields) {
  try {
    dbf::Table::create(file, fields);
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return false;
  }
  return true;
}

// The work tables' orders are made afresh with the tables, on every
// request: they are not waited for to reach the disk.
bool createIndex(dbf::WorkArea& area, dbf::IndexDef def) {
  // The definition was taken by value, so the caller's own copy keeps its setting.
  def.durable = false;
  try {
    area.createIndex(def);
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return false;
  }
  return true;
}

}  // namespace

std::vector<dbf::FieldDef> teamRecsStructure() {
  std::vector<dbf::FieldDef> fields;
  fields.reserve(180);
  add(fields, "SEASON", 'C', 11);
  // The slots run inside the results, which gives the grid its stride of 4. SEASON is field 1, so
  // H1PLAYED is field 2, H1WON is 2 + 4 = 6, and A2ABAND is 5 + 4 x 5 = 25. Swapping the loops or
  // putting a field before them would move the grid.
  for (const char* result : {"PLAYED", "WON", "LOST", "DRAWN", "TIED", "ABAND"}) {
    for (const char* slot : {"H1", "H2", "A1", "A2"}) {
      add(fields, std::string(slot) + result, 'N', 4);
    }
  }
  addSideFigures(fields, "C");
  addSideFigures(fields, "O");
  add(fields, "PLAY6", 'N', 4);
  // Together with the two end bands this gives one field for every value teamTurnout can clamp a
  // turnout to.
  for (int players = 7; players <= 14; ++players) {
    add(fields, "PLAY" + std::to_string(players), 'N', 4);
  }
  add(fields, "PLAY15", 'N', 4);
  addMemo(fields, "ALL");
  add(fields, "OLDESTFIX", 'D', 8);
  addMemo(fields, "OLDESTDET");
  add(fields, "NEWESTFIX", 'D', 8);
  addMemo(fields, "NEWESTDET");
  // Each score is kept as runs, wickets and a memo, for example BESTBATR, BESTBATW and BESTBAT.
  for (const char* score : {"BESTBAT", "BESTFIELD", "BADBAT"}) {
    add(fields, std::string(score) + "R", 'N', 4);
    add(fields, std::string(score) + "W", 'N', 2);
    addMemo(fields, score);
  }
  add(fields, "CLUBWIN", 'L', 1);
  add(fields, "BADFIELDR", 'N', 4);
  add(fields, "BADFIELDW", 'N', 2);
  addMemo(fields, "BADFIELD");
  add(fields, "OPPSWIN", 'L', 1);

  // The individual records of the row and their holders.
  add(fields, "PLAYED", 'N', 4);
  addMemo(fields, "PLAYEDDET");
  // A DBF field name holds at most ten characters, so a record's name may have seven before "DET"
  // is added, as FIELDRO and BATBEST do.
  for (const char* record : {"CATCH", "STUMP", "FIELDRO", "BATBEST"}) {
    add(fields, record, 'N', 3);
    addMemo(fields, std::string(record) + "DET");
  }
  add(fields, "BATAVE", 'N', 6, 2);
  addMemo(fields, "BATAVEDET");
  add(fields, "BATCUM", 'N', 6);
  addMemo(fields, "BATCUMDET");
  for (const char* record : {"MOST100", "MOST50", "MOST0", "MOSTNO"}) {
    add(fields, record, 'N', 3);
    addMemo(fields, std::string(record) + "DET");
  }
  add(fields, "BOWLBESTW", 'N', 2);
  add(fields, "BOWLBESTR", 'N', 3);
  addMemo(fields, "BOWLBESTD1");
  addMemo(fields, "BOWLBESTDE");
  add(fields, "BOWLAVE", 'N', 6, 2);
  addMemo(fields, "BOWLAVEDET");
  add(fields, "BOWLWKT", 'N', 4);
  addMemo(fields, "BOWLWKTDET");
  add(fields, "BOWLOVER", 'N', 7, 1);
  // The full "DET" would make eleven characters here, so the name ends in "DE".
  addMemo(fields, "BOWLOVERDE");
  add(fields, "BOWLSR", 'N', 5, 1);
  addMemo(fields, "BOWLSRDET");
  add(fields, "BOWLRO", 'N', 4, 1);
  addMemo(fields, "BOWLRODET");
  add(fields, "FIVEWKT", 'N', 3);
  addMemo(fields, "FIVEWKTDET");
  add(fields, "TENWKT", 'N', 3);
  addMemo(fields, "TENWKTDET");

  // Partnerships.
  addMemo(fields, "PARTNERALL");
  add(fields, "PARTBEST", 'N', 3);
  addMemo(fields, "PARTBESTDE");
  // Wicket 3, for example, gets PART3 for the figure and PART3DET for its memo.
  for (int wicket = 1; wicket <= 15; ++wicket) {
    add(fields, "PART" + std::to_string(wicket), 'N', 3);
    addMemo(fields, "PART" + std::to_string(wicket) + "DET");
  }

  // Ages.
  add(fields, "YOUNGEST", 'N', 5);
  add(fields, "OLDEST", 'N', 5);
  add(fields, "YOUNGESTDA", 'C', 76);
  add(fields, "OLDESTDATA", 'C', 76);
  add(fields, "AGEMISSING", 'L', 1);
  addMemo(fields, "AGEMISSNAM");
  add(fields, "TEAMYOUNGE", 'N', 6);
  add(fields, "TEAMOLDEST", 'N', 6);
  add(fields, "TEAMYOUNGD", 'C', 76);
  add(fields, "TEAMOLDDAT", 'C', 76);
  add(fields, "COMBAGE", 'N', 9);
  add(fields, "PLAYERS", 'N', 5);
  add(fields, "TEAMAGEDAT", 'C', 7);
  return fields;
}

std::vector<dbf::FieldDef> teamResStructure() {
  // Starting from the fixture layout and only appending keeps each FIXTURES field at the same
  // number here.
  std::vector<dbf::FieldDef> fields = createStructure(kFixturesTable);
  add(fields, "SEASON", 'C', 10);
  add(fields, "PLAYERS", 'N', 2);
  add(fields, "COMBAGE", 'N', 6);
  add(fields, "YOUNGEST", 'D', 8);
  add(fields, "OLDEST", 'D', 8);
  add(fields, "YOUNGNAME", 'C', 20);
  add(fields, "OLDNAME", 'C', 20);
  add(fields, "AGEMISSING", 'L', 1);
  addMemo(fields, "AGEMISSNAM");
  // The accumulation adds to these bands by name when it is given a match's row. The upper limits
  // are exclusive: 0 goes to SCORE0, 9 to SCOREU10, 10 to SCOREU20 and 100 to SCOREO100.
  for (const char* band : {"SCOREDNB", "SCORE0", "SCOREU10", "SCOREU20", "SCOREU30", "SCOREU40",
                           "SCOREU50", "SCOREU75", "SCOREU100", "SCOREO100"}) {
    add(fields, band, 'N', 3);
  }
  return fields;
}

bool makeTeamRecsFile() {
  TLR_OP("MAKETEAMRECSFILE");
  if (!createTable(kTeamRecsFile, teamRecsStructure())) return false;
  if (!netOpenFiles(true, kTeamRecsFile, "TEAMRECS")) return false;
  dbf::WorkArea& teamRecs = *workspace().find("TEAMRECS");
  dbf::IndexDef season;
  season.file = kTeamRecsIndexFile;
  season.key = "season";
  if (!createIndex(teamRecs, season)) return false;
  // Makes the season order the controlling one, so that rows are found and walked by season.
  teamRecs.setOrder(1);

  if (!createTable(kTeamResFile, teamResStructure())) return false;
  if (!netOpenFiles(true, kTeamResFile, "TEAMRES")) return false;
  dbf::WorkArea& teamRes = *workspace().find("TEAMRES");
  // The lookup tables are optional: if one is not open, its relation is left out and the set-up
  // still succeeds.
  if (dbf::WorkArea* opponents = workspace().find("OPPONENT")) {
    teamRes.setRelation(*opponents, "opps");
  }
  if (dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE")) {
    teamRes.setRelation(*teamTypes, "teamtype");
  }
  return true;
}

bool makeAveFile(std::string_view job, RankingOrders ranking) {
  TLR_OP("MAKEAVEFILE");
  if (!createTable(store::kAveFile, store::averagesStructure())) return false;
  if (!netOpenFiles(true, store::kAveFile, "AVE")) return false;
  dbf::WorkArea& ave = *workspace().find("AVE");
  for (const dbf::IndexDef& def : store::averagesIndexes(job)) {
    if (!createIndex(ave, def)) return false;
    // Stops after the order by code, which therefore has to come first in the list. The others are
    // left to rebuildRankingOrders.
    if (ranking == RankingOrders::AfterTheWalk) break;
  }
  ave.setOrder(1);
  // The relation looks up AVE by code through its controlling order, so order 1 is selected first.
  // From then on, moving INDIV moves AVE to that player's row.
  if (dbf::WorkArea* indiv = workspace().find("INDIV")) indiv->setRelation(ave, "code");
  return true;
}

void setAsideRankingOrders() {
  dbf::WorkArea& ave = *workspace().find("AVE");
  dbf::IndexDef first;
  first.file = "ave1.ntx";
  // The key has to be read while the order is still open, because the next steps close every order
  // and reopen this one alone from its file.
  first.key = ave.orderKey(1);
  first.durable = false;  // a work table's order, as createIndex makes them
  ave.closeIndexes();
  ave.openIndex(first);
  // The walk inserts every row it adds into the order by code, which is
  // written once when the ranking orders are built after it.
  ave.holdIndexWrites(true);
}

bool rebuildRankingOrders() {
  TLR_OP("MAKEAVEFILE");
  dbf::WorkArea& ave = *workspace().find("AVE");
  // Ends the hold on index writes from setAsideRankingOrders before the other orders are added.
  ave.holdIndexWrites(false);
  std::vector<dbf::IndexDef> defs = store::averagesIndexes("");
  // The first order is still open with the key it was made with, so its definition is dropped. The
  // job affects only that key, so none is needed here.
  defs.erase(defs.begin());
  for (dbf::IndexDef& def : defs) def.durable = false;  // as createIndex makes them
  try {
    // One read of the table for all of them.
    ave.createIndexes(defs);
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return false;
  }
  // Puts the order by code back in control, which INDIV's relation depends on to find a player's
  // row.
  ave.setOrder(1);
  return true;
}

void emptyWorkTables() {
  for (const char* alias : {"TEAMRES", "TEAMRECS", "AVE"}) {
    // A table that is not open is passed over, so this may be called when only some of them exist.
    if (dbf::WorkArea* area = workspace().find(alias)) area->zap();
  }
}

}  // namespace tlr::stats
