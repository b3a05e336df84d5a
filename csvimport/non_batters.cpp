/*
 * Fills team sheet rows for imported players. Adding a non-batter first settles on a row, then
 * writes his position, import name, code, name and role there, and last copies the match fields.
 * Every write goes to the work area's current row, so the row must be chosen before anything is
 * set.
 */
#include "csvimport/non_batters.h"

#include "csvimport/card_names.h"
#include "csvimport/delivery.h"
#include "csvimport/register_match.h"
#include "entry/register_name.h"
#include "entry/team_sheets.h"
#include "entry/work_tables.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr::csvimport {

using xbase::Value;

bool nameSheetRow(dbf::WorkArea& sheet, std::string_view name, int position, bool markImported) {
  if (entry::isClubSheet(sheet.alias())) {
    dbf::WorkArea* players = area("CUMULATE");
    // The lookup leaves CUMULATE on the player's row, so his code and name are read from it only
    // after this call.
    if (players == nullptr || !findOrAddClubPlayer(name)) return false;
    sheet.set("CODE", players->get("CODE"));
    sheet.set("NAME", Value::text(entry::registerNameForm(*players)));
    if (markImported) players->set("NAMEIMPORT", Value::logical(true));
  } else {
    sheet.set("CODE", Value::number(position));
    sheet.set("NAME", Value::text(importCardName(name)));
  }
  return true;
}

void stampFromMatch(dbf::WorkArea& sheet) {
  dbf::WorkArea* match = area(entry::kMatchAlias);
  if (match == nullptr) return;
  for (const char* field : {"MATCHDATE", "TEAMTYPE", "STARTTIME"})
    sheet.set(field, match->get(field));
}

bool importAddNonBatter(std::string_view alias, std::string_view name, int role) {
  TLR_OP("IMPORTADDNONBATTER");
  dbf::WorkArea* sheet = area(alias);
  if (sheet == nullptr) return true;
  sheet->setOrder(entry::kOrderCard);
  int position = 0;
  int count = 0;
  // The count is the row's place in card order: with two named rows ahead of it, the first unnamed
  // row gives position 3.
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
    ++count;
    if (textOf(*sheet, "NAME").empty()) {
      position = count;
      break;
    }
  }
  // Counting starts at 1, so zero means no unnamed row was found.
  if (position == 0) {
    position = entry::numberOfPlayers(alias, "IMPORT") + 1;
    sheet->appendBlank();
    sheet->set("CLUBPLAYER", Value::logical(entry::isClubSheet(alias)));
  }
  sheet->set("BATORDER", Value::number(position, 2));
  sheet->set("IMPORTNAME", Value::text(kit::trimmed(name)));
  nameSheetRow(*sheet, name, position);
  if (role == kKeeperRole) sheet->set("WKEEPER", Value::text("+"));
  // Keeper (0) and fielder (-1) leave BOWLORDER untouched.
  if (role > 0) sheet->set("BOWLORDER", Value::number(role, 2));
  stampFromMatch(*sheet);
  return true;
}

}  // namespace tlr::csvimport
