/*
 * Defines the fields and orders of the squad analyses' work tables and sets the tables up in
 * pairs. Both pairs use the alias AVE and the file ave.dbf, so AVE has one of the two layouts at a
 * time. The create functions set up AVE first, relate INDIV to it when it was newly made, and then
 * set up the second table. The structure and index functions only build descriptions and touch no
 * table.
 */
#include "analysis/squad_tables.h"

#include <string>

#include "analysis/work_table_setup.h"
#include "kit/network.h"

namespace tlr::analysis {
namespace {

std::vector<dbf::FieldDef> playerFields() {
  return {{"CODE", 'N', 4, 0},
          {"FIRSTNAME", 'C', 10, 0},
          {"INITIALS", 'C', 8, 0},
          {"SURNAME", 'C', 20, 0},
          {"DOB", 'D', 8, 0}};
}

// Leaves the condition and unique settings at their defaults; retentionIndexes sets them
// afterwards.
dbf::IndexDef order(std::string_view file, std::string_view key) {
  dbf::IndexDef def;
  def.file = std::string(file);
  def.key = std::string(key);
  return def;
}

// The rows of a player analysis follow INDIV's player code.
void relateIndiv() {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* indiv = tables.find("INDIV");
  dbf::WorkArea* ave = tables.find("AVE");
  // An xBase relation seeks its key in the target's current order, so AVE follows INDIV only while
  // its code order is set.
  if (indiv != nullptr && ave != nullptr) indiv->setRelation(*ave, "code");
}

}  // namespace

std::vector<dbf::FieldDef> selectionStructure() {
  std::vector<dbf::FieldDef> fields = playerFields();
  fields.push_back({"JUNIOR", 'C', 1, 0});
  fields.push_back({"JUNAGEGRP", 'C', 3, 0});
  fields.push_back({"TOTAL", 'N', 4, 0});
  for (int column = 1; column <= kSelectionColumns; ++column) {
    fields.push_back({"TT" + std::to_string(column), 'N', 3, 0});
  }
  return fields;
}

std::vector<dbf::IndexDef> selectionIndexes() {
  // The position in this list is the order number, counted from 1, that the kSelection...Order
  // constants name, so a new order belongs at the end.
  return {order("ave1.ntx", "code"), order("ave2.ntx", "DESCEND( total )"),
          order("ave3.ntx", "UPPER( surname ) + UPPER( firstname )"),
          order("ave4.ntx", "junior + UPPER( surname ) + UPPER( firstname )")};
}

std::vector<dbf::FieldDef> ageStructure() {
  // TEAM has a single digit, enough for 0 to kSelectionColumns (8). STR(team,1) keeps the index
  // key to the same width: age group "U15" in column 3 gives "U153".
  return {{"AGEGROUP", 'C', 3, 0}, {"TEAM", 'N', 1, 0}, {"COUNTER", 'N', 3, 0}};
}

dbf::IndexDef ageIndex() {
  return order("age1.ntx", "agegroup + STR(team,1)");
}

std::vector<dbf::FieldDef> retentionStructure() {
  std::vector<dbf::FieldDef> fields = playerFields();
  fields.push_back({"LASTPLAYED", 'D', 8, 0});
  fields.push_back({"DEBUT", 'D', 8, 0});
  for (int season = 1; season <= kRetentionSeasons; ++season) {
    fields.push_back({"Y" + std::to_string(season) + "PLD", 'N', 2, 0});
  }
  for (int season = 1; season <= kRetentionSeasons; ++season) {
    fields.push_back({"Y" + std::to_string(season) + "JNR", 'L', 1, 0});
  }
  return fields;
}

std::vector<dbf::IndexDef> retentionIndexes() {
  // The name order carries the code too: two players of the same name are
  // two players, and each must be counted and named.
  std::vector<dbf::IndexDef> orders = {
      order("ave1.ntx", "code"),
      order("ave2.ntx", "UPPER( surname ) + UPPER( firstname ) + STR( code )")};
  // Rows with code 0 or below are in neither order, and of rows with an equal key just the first
  // is. Two players named alike with codes 12 and 57 keep separate name keys through STR( code ).
  for (dbf::IndexDef& def : orders) {
    def.condition = "code > 0";
    def.unique = true;
  }
  return orders;
}

std::vector<dbf::FieldDef> retentionRowsStructure() {
  std::vector<dbf::FieldDef> fields = {{"DESCRIPT", 'C', 18, 0}};
  // The baseline season has no column of its own, so there is one column fewer than seasons: YEAR1
  // belongs to season 2, the first one analysed.
  for (int column = 1; column <= kRetentionSeasons - 1; ++column) {
    fields.push_back({"YEAR" + std::to_string(column), 'N', 4, 0});
  }
  for (int column = 1; column <= kRetentionSeasons - 1; ++column) {
    fields.push_back({"MEMO" + std::to_string(column), 'M', 10, 0});
  }
  return fields;
}

bool createSelectionTables() {
  const WorkTableSetUp ave =
      setUpWorkTable({"AVE", kSquadFile, selectionStructure(), selectionIndexes()});
  if (ave == WorkTableSetUp::Failed) return false;
  // A reused AVE still has its relation. INDIV must be open when AVE is first made, because
  // relateIndiv passes over a missing area and a later call that reuses AVE does not try again.
  if (ave == WorkTableSetUp::Created) relateIndiv();
  return setUpWorkTable({"AGE", kAgeFile, ageStructure(), {ageIndex()}}) != WorkTableSetUp::Failed;
}

bool createRetentionTables() {
  const WorkTableSetUp ave =
      setUpWorkTable({"AVE", kSquadFile, retentionStructure(), retentionIndexes()});
  if (ave == WorkTableSetUp::Failed) return false;
  if (ave == WorkTableSetUp::Created) relateIndiv();
  return setUpWorkTable({"TEAMRECS", kRetentionRowsFile, retentionRowsStructure(), {}}) !=
         WorkTableSetUp::Failed;
}

}  // namespace tlr::analysis
