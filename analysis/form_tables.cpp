/*
 * Defines the layouts and orders of the form analysis's two work tables and sets them up, AVE
 * first and then TEAMRECS. The answer of setUpWorkTable steers each step: a failure ends the
 * set-up, and only a newly created TEAMRECS is given its relations.
 */
#include "analysis/form_tables.h"

#include "analysis/work_table_setup.h"
#include "data/tables.h"
#include "kit/network.h"

namespace tlr::analysis {

std::vector<dbf::FieldDef> formStructure() {
  return {
      {"CODE", 'N', 4, 0},     {"FIRSTNAME", 'C', 10, 0}, {"INITIALS", 'C', 8, 0},
      {"SURNAME", 'C', 20, 0}, {"PLD", 'N', 2, 0},        {"BATRANK", 'N', 5, 0},
      {"INNS", 'N', 2, 0},     {"NOTOUTS", 'N', 2, 0},    {"SCORE", 'N', 3, 0},
      {"BATAVE", 'N', 6, 2},   {"BOWLRANK", 'N', 5, 0},   {"OVERS", 'N', 5, 1},
      {"MAIDENS", 'N', 2, 0},  {"RUNS", 'N', 3, 0},       {"WKTS", 'N', 2, 0},
      {"AVE", 'N', 6, 2},      {"ECON", 'N', 5, 2},
  };
}

std::vector<dbf::IndexDef> formIndexes() {
  // The position here decides the order number: element 2, on batrank, is order 3, which
  // kFormBattingOrder selects. Moving an entry means changing the constants in the header as well.
  std::vector<dbf::IndexDef> orders(4);
  orders[0].file = "ave1.ntx";
  orders[0].key = "code";
  orders[1].file = "ave2.ntx";
  orders[1].key = "UPPER( surname ) + UPPER( firstname )";
  orders[2].file = "ave3.ntx";
  orders[2].key = "batrank";
  orders[2].descending = true;
  orders[3].file = "ave4.ntx";
  orders[3].key = "bowlrank";
  orders[3].descending = true;
  return orders;
}

std::vector<dbf::FieldDef> formRowsStructure() {
  return createStructure(kIndivTable);
}

dbf::IndexDef formRowsIndex() {
  dbf::IndexDef code;
  code.file = kFormRowsIndexFile;
  code.key = "code";
  return code;
}

bool createFormTables() {
  if (setUpWorkTable({"AVE", kFormFile, formStructure(), formIndexes()}) ==
      WorkTableSetUp::Failed) {
    return false;
  }
  const WorkTableSetUp rows =
      setUpWorkTable({"TEAMRECS", kFormRowsFile, formRowsStructure(), {formRowsIndex()}});
  if (rows == WorkTableSetUp::Failed) return false;
  if (rows == WorkTableSetUp::Created) {
    dbf::Workspace& tables = workspace();
    dbf::WorkArea& teamRecs = *tables.find("TEAMRECS");
    if (dbf::WorkArea* players = tables.find("CUMULATE")) teamRecs.setRelation(*players, "code");
    if (dbf::WorkArea* fixtures = tables.find("FIXTURES")) {
      // The three parts are joined as text and must match the key FIXTURES is ordered by, part for
      // part. DTOS puts the year first, so 5 June 1998 becomes 19980605.
      teamRecs.setRelation(*fixtures, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )");
    }
  }
  return true;
}

}  // namespace tlr::analysis
