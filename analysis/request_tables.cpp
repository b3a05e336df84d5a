/*
 * Lays out three work tables (captain counts, tosses, appearances), creates their files and opens
 * them in the shared workspace. Both make calls run the same steps: close the old aliases, write
 * the table files, open them exclusively with their indexes, then set the relations; the first
 * failure to create or open ends the call with false. On success the tables stay open for later
 * readers. The appearances layout functions serve twice, to build AVE and to recognise it when it
 * is open.
 */
#include "analysis/request_tables.h"

#include <string>

#include "data/tables.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/os/files.h"
#include "store/ave_layout.h"

namespace tlr::analysis {
namespace {

void add(std::vector<dbf::FieldDef>& fields, std::string name, char type, int width,
         int decimals = 0) {
  fields.push_back({std::move(name), type, width, decimals});
}

void addCaptainNames(std::vector<dbf::FieldDef>& fields) {
  add(fields, "FIRSTNAME", 'C', 10);
  add(fields, "INITIALS", 'C', 8);
  add(fields, "SURNAME", 'C', 20);
}

// Something could not be created: told the way the opening operation tells
// its failures.
void reportFileError(const dbf::DbfError& error) {
  storeUi().errorBeep();
  storeUi().alertBox(kit::errorText(error));
}

bool createTable(std::string_view file, const std::vector<dbf::FieldDef>& fields) {
  try {
    dbf::Table::create(file, fields);
  } catch (const dbf::DbfError& error) {
    // A DbfError ends here as a message and a false, so callers test the result and need not catch
    // it.
    reportFileError(error);
    return false;
  }
  return true;
}

// Opens a newly created table exclusively and builds its orders.
bool openWithOrders(std::string_view file, std::string_view alias,
                    const std::vector<dbf::IndexDef>& orders) {
  if (!netOpenFiles(true, file, alias)) return false;
  dbf::WorkArea& area = *workspace().find(alias);
  try {
    for (const dbf::IndexDef& order : orders) area.createIndex(order);
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return false;
  }
  // TOSS comes with no orders, so there is no order 1 to select and it stays in record order.
  if (!orders.empty()) area.setOrder(1);
  return true;
}

void relate(dbf::WorkArea& parent, std::string_view childAlias, std::string_view key) {
  // A child table that is not open is passed over: the relation is left out and the caller still
  // succeeds.
  if (dbf::WorkArea* child = workspace().find(childAlias)) parent.setRelation(*child, key);
}

dbf::IndexDef order(std::string_view file, std::string_view key) {
  dbf::IndexDef def;
  def.file = std::string(file);
  def.key = std::string(key);
  return def;
}

}  // namespace

std::vector<dbf::FieldDef> captStructure() {
  std::vector<dbf::FieldDef> fields;
  add(fields, "CODE", 'N', 4);
  addCaptainNames(fields);
  for (const char* count : {"CAPTAINED", "WON", "LOST", "DRAWN", "TIED", "ABANDONED", "TOSSWON",
                            "TOSSLOST", "TOSSUN", "TOSSNR", "TOSSWONBAT"}) {
    add(fields, count, 'N', 3);
  }
  return fields;
}

std::vector<dbf::IndexDef> captIndexes() {
  // The place in the list becomes the order number, so the sequence must agree with kCaptCodeOrder
  // and kCaptNameOrder.
  return {order(kCaptCodeIndexFile, "code"),
          order(kCaptNameIndexFile, "UPPER( surname ) + UPPER( firstname ) + initials")};
}

std::vector<dbf::FieldDef> tossStructure() {
  std::vector<dbf::FieldDef> fields;
  add(fields, "MATCHDATE", 'D', 8);
  add(fields, "OPPS", 'N', 3);
  add(fields, "TEAMTYPE", 'N', 3);
  add(fields, "HORA", 'C', 1);
  addCaptainNames(fields);
  add(fields, "TOSS", 'C', 4);
  add(fields, "BATTED", 'C', 3);
  add(fields, "RESULT", 'C', 9);
  add(fields, "STARTTIME", 'N', 5, 2);
  return fields;
}

bool makeCaptain() {
  TLR_OP("MAKECAPTAIN");
  // A former run may have left these aliases open, and their files are about to be replaced.
  closeDbf({"CAPT", "TOSS"});
  if (!createTable(kCaptFile, captStructure())) return false;
  if (!createTable(kTossFile, tossStructure())) return false;
  if (!openWithOrders(kCaptFile, "CAPT", captIndexes())) return false;
  if (!openWithOrders(kTossFile, "TOSS", {})) return false;
  dbf::WorkArea& toss = *workspace().find("TOSS");
  relate(toss, "OPPONENT", "opps");
  relate(toss, "TEAMTYPE", "teamtype");
  return true;
}

void eraseCaptainTables() {
  closeDbf({"CAPT", "TOSS"});
  for (std::string_view file : {kCaptFile, kCaptCodeIndexFile, kCaptNameIndexFile, kTossFile}) {
    os::eraseFile(file);  // a missing one is no error
  }
}

std::vector<dbf::FieldDef> appearancesStructure() {
  std::vector<dbf::FieldDef> fields = createStructure(kFixturesTable);
  for (dbf::FieldDef& field : fields) {
    // Replaced in place, so the field keeps its position. The width counts the point, leaving
    // three digits before it: a second innings pair of team type 12 is held as 12.5.
    if (field.name == "TEAMTYPE") field = {"TEAMTYPE", 'N', 5, 1};
  }
  for (const char* text : {"BATTING", "BOWLING", "FIELDING"}) add(fields, text, 'C', 34);
  return fields;
}

std::vector<dbf::IndexDef> appearancesIndexes() {
  // DTOS gives year, month and day as digits, so text order is date order.
  return {order("ave1.ntx", "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )"),
          order("ave2.ntx", "STR( opps,4 ) + DTOS( matchdate )"),
          order("ave3.ntx", "UPPER( oppsname ) + DTOS( matchdate )")};
}

bool makeAppearancesFile() {
  TLR_OP("APPEAREXTRACT");
  closeDbf({"AVE"});
  if (!createTable(store::kAveFile, appearancesStructure())) return false;
  if (!openWithOrders(store::kAveFile, "AVE", appearancesIndexes())) return false;
  dbf::WorkArea& ave = *workspace().find("AVE");
  // A second innings pair's row carries its team type + 0.5: the relation
  // takes the whole code, so both rows of a match find their team type.
  relate(ave, "TEAMTYPE", "INT( teamtype )");
  relate(ave, "OPPONENT", "opps");
  return true;
}

bool appearancesOpen() {
  dbf::WorkArea* ave = workspace().find("AVE");
  // Matching fields are not enough: an AVE with this layout but without its three indexes is
  // refused, since its orders are chosen by number.
  return ave != nullptr && ave->table().fields() == appearancesStructure() &&
         ave->orderCount() == static_cast<int>(appearancesIndexes().size());
}

}  // namespace tlr::analysis
