// Preparing a confirmed team sheet: the empty rows go, the captain and
// keeper are chosen, and in a two-innings match (or one with a super over)
// the side's second sheet is built from the first.
//
// A second sheet is rebuilt each time its first sheet is confirmed, which
// happens again when a typed match is entered again. By then the second
// sheet may hold the figures of the later innings, so a sheet that already
// holds players is brought into line with the first sheet's players rather
// than copied over.

#include "entry/sheet_preparation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/innings.h"
#include "entry/player_lists.h"
#include "entry/team_sheets.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"

namespace tlr::entry {

namespace {

using xbase::Value;

// The fields that carry who a player is on a sheet, as against his figures.
constexpr std::string_view kIdentityFields[] = {"CLUBPLAYER", "CODE",       "NAME",   "CAPTAIN",
                                                "WKEEPER",    "IMPORTNAME", "DUPNAME"};

// The figures an imported second sheet starts without: it is a copy of
// the first, whose bowling belongs to the other innings.
constexpr std::string_view kImportClearedFields[] = {
    "BATORDER", "BOWLORDER", "WIDES",   "NOBALLS", "OVERS",      "MAIDENS",
    "RUNS",     "WICKETS",   "AVERAGE", "ECONOMY", "STRIKERATE", "CAUGHT",
    "BOWLED",   "LBW",       "STUMPED", "HITWKT",  "DOTBALLSBO"};

int intField(const dbf::WorkArea& area, std::string_view field) {
  return static_cast<int>(area.get(field).asNumber());
}

std::string trimmedField(const dbf::WorkArea& area, std::string_view field) {
  return kit::trimmed(area.get(field).asText());
}

// Blank of a field's type: empty text, 0, false, empty date.
Value blankLike(const Value& value) {
  switch (value.type()) {
    case xbase::Type::Number:
      return Value::number(0, value.asNumberWithFormat().width,
                           value.asNumberWithFormat().decimals);
    case xbase::Type::Logical:
      return Value::logical(false);
    case xbase::Type::Date:
      return Value::date(xbase::Date());
    default:
      return Value::text("");
  }
}

// The records of the player rows (batting position below 90) in batting
// order; the sheet keeps its order and record.
std::vector<std::uint32_t> playerRecords(dbf::WorkArea& sheet) {
  const int order = sheet.order();
  const std::uint32_t record = sheet.recordNumber();
  sheet.setOrder(kOrderBatters);
  std::vector<std::uint32_t> records;
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) records.push_back(sheet.recordNumber());
  sheet.setOrder(order);
  sheet.goTo(record);
  return records;
}

// The n-th player of the sheet in batting order.
bool goToPlayer(dbf::WorkArea& sheet, int n) {
  const std::vector<std::uint32_t> records = playerRecords(sheet);
  if (n < 1 || n > static_cast<int>(records.size())) return false;
  sheet.goTo(records[static_cast<std::size_t>(n - 1)]);
  return true;
}

std::string secondSheetOf(std::string_view firstAlias) {
  return std::string(isClubSheet(firstAlias) ? kClub2 : kOpps2);
}

// The second sheet emptied and filled with a copy of every row of the
// first, then opened again with its indexes and relation. False when the
// reopening failed (the user has been told).
bool copyFirstSheet(dbf::WorkArea& first, std::string_view secondAlias) {
  dbf::WorkArea* second = workspace().find(secondAlias);
  if (second == nullptr) return false;
  const std::filesystem::path path = second->table().path();
  workspace().close(secondAlias);
  {
    dbf::OpenOutcome opened = dbf::Table::open(path, dbf::Sharing::Exclusive);
    if (opened.table != nullptr) {
      dbf::Table& copy = *opened.table;
      copy.zap();
      const int order = first.order();
      const std::uint32_t record = first.recordNumber();
      first.setOrder(0);
      for (first.goTop(); !first.eof(); first.skip()) {
        copy.appendBlank();
        dbf::copyRecordByPosition(first.table(), copy);
      }
      copy.commit();
      first.setOrder(order);
      first.goTo(record);
    }
  }
  const bool club = isClubSheet(secondAlias);
  return !openEntryFiles(2, club ? "CLUB" : "OPPS").empty();
}

// The second sheet of a match being entered again: the first sheet's
// players decide who is on it, the second sheet's rows keep their figures.
void followFirstSheet(dbf::WorkArea& first, dbf::WorkArea& second) {
  struct Player {
    std::vector<Value> identity;
    bool kept = false;
  };
  std::map<int, Player> firstPlayers;  // by CODE
  std::vector<int> firstOrder;
  for (const std::uint32_t record : playerRecords(first)) {
    first.goTo(record);
    Player player;
    for (std::string_view field : kIdentityFields) player.identity.push_back(first.get(field));
    const int code = intField(first, "CODE");
    firstPlayers[code] = std::move(player);
    firstOrder.push_back(code);
  }

  // Players who left the side go; the others take their names and marks.
  for (const std::uint32_t record : playerRecords(second)) {
    second.goTo(record);
    const auto found = firstPlayers.find(intField(second, "CODE"));
    if (found == firstPlayers.end() || found->second.kept) {
      second.deleteRecord();
      continue;
    }
    found->second.kept = true;
    for (std::size_t i = 0; i < std::size(kIdentityFields); ++i) {
      second.set(kIdentityFields[i], found->second.identity[i]);
    }
  }
  second.commit();
  second.pack();

  // Batting positions closed up, then the newcomers after them.
  int position = 0;
  for (const std::uint32_t record : playerRecords(second)) {
    second.goTo(record);
    second.set("BATORDER", Value::number(++position, 2));
  }
  for (const int code : firstOrder) {
    const Player& player = firstPlayers[code];
    if (player.kept) continue;
    second.appendBlank();
    for (std::size_t i = 0; i < std::size(kIdentityFields); ++i) {
      second.set(kIdentityFields[i], player.identity[i]);
    }
    second.set("BATORDER", Value::number(++position, 2));
  }
  second.commit();
}

// An imported match: the copied players take the batting order in which
// they came in during the later innings; the rest follow in record order.
void importBattingOrder(dbf::WorkArea& second, dbf::WorkArea& import) {
  const int order = second.order();
  second.setOrder(0);
  for (second.goTop(); !second.eof(); second.skip()) {
    if (second.get("CODE").asNumber() <= 0) continue;
    for (std::string_view field : kImportClearedFields) {
      second.set(field, blankLike(second.get(field)));
    }
  }
  second.commit();

  int expected = 1;
  const int importOrder = import.order();
  import.setOrder(0);
  for (import.goTop(); !import.eof(); import.skip()) {
    const int innings = intField(import, "INNINGS");
    if ((innings != 3 && innings != 4) || intField(import, "BATTINGPOS") != expected) continue;
    const std::string batter = trimmedField(import, "BATTER");
    for (second.goTop(); !second.eof(); second.skip()) {
      if (second.get("CODE").asNumber() > 0 && intField(second, "BATORDER") == 0 &&
          trimmedField(second, "IMPORTNAME") == batter) {
        second.set("BATORDER", Value::number(expected, 2));
        second.commit();
        ++expected;
        break;
      }
    }
  }
  import.setOrder(importOrder);
  for (second.goTop(); !second.eof(); second.skip()) {
    if (second.get("CODE").asNumber() > 0 && intField(second, "BATORDER") == 0) {
      second.set("BATORDER", Value::number(expected++, 2));
    }
  }
  second.commit();
  second.setOrder(order);
}

bool holdsPlayers(dbf::WorkArea& sheet) {
  const int order = sheet.order();
  sheet.setOrder(kOrderBatters);
  bool any = false;
  for (sheet.goTop(); !sheet.eof() && !any; sheet.skip()) {
    any = sheet.get("CODE").asNumber() > 0;
  }
  sheet.setOrder(order);
  return any;
}

}  // namespace

bool prepareTeam(std::string_view alias, std::string_view screen, int start, bool keeperToo) {
  TLR_OP("PREPARETEAM");
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return true;
  const kit::ScreenImage entryScreen = kit::screenSave();
  sheet->setOrder(kOrderCard);
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
    if (sheet->get("CODE").asNumber() == 0) {
      sheet->deleteRecord();
      continue;
    }
    if (start == 1) sheet->set("CAPTAIN", Value::text(""));
    if (keeperToo) sheet->set("WKEEPER", Value::text(""));
  }
  sheet->commit();
  sheet->pack();
  kit::screenRest(entryScreen);
  selectCaptain(alias, start, keeperToo);
  const bool firstBeingEntered = sheetPair(alias) == 1 && (screen == "NEW" || screen == "IMPORT");
  if (firstBeingEntered && workspace().find(kClub2) != nullptr) return prepare2ndInns(alias);
  return true;
}

void selectCaptain(std::string_view alias, int start, bool keeperToo) {
  TLR_OP("SELECTCAPTAIN");
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return;
  const PlayerList players = playerArray(alias);
  kit::centreTop(kit::headingWithName(whichInnings(alias) + " INNINGS for ",
                                      kit::upperCase(sideName(alias)), "", term::console().cols()),
                 kit::kTextColour);
  const auto choose = [&](std::string title, std::string topic, std::string_view field,
                          std::string_view mark) {
    std::vector<std::string> items = players.names;
    items.push_back("Not known");
    const int chosen =
        kit::dispArray(true, items, {.title = std::move(title), .helpTopic = std::move(topic)});
    // The list is in batting order, so the choice is the batting position.
    if (chosen < 1 || chosen > static_cast<int>(players.size())) return;
    const std::uint32_t record = sheet->recordNumber();
    if (goToPlayer(*sheet, chosen)) {
      sheet->set(field, Value::text(std::string(mark)));
      sheet->commit();
    }
    sheet->goTo(record);
  };
  if (start == 1) choose("WHO WAS CAPTAIN?      ", "SELECT CAPTAIN", "CAPTAIN", "*");
  if (keeperToo) choose("WHO WAS WICKET KEEPER?", "SELECT WICKET KEEPER", "WKEEPER", "+");
}

bool prepare2ndInns(std::string_view firstAlias) {
  TLR_OP("PREPARE2NDINNS");
  dbf::WorkArea* first = workspace().find(firstAlias);
  const std::string secondAlias = secondSheetOf(firstAlias);
  dbf::WorkArea* second = workspace().find(secondAlias);
  if (first == nullptr || second == nullptr) return true;
  const int firstOrder = first->order();
  dbf::WorkArea* import = workspace().find("IMPORT");

  if (import == nullptr && holdsPlayers(*second)) {
    followFirstSheet(*first, *second);
  } else {
    if (!copyFirstSheet(*first, secondAlias)) return false;
    second = workspace().find(secondAlias);
    if (second == nullptr) return false;
    if (import != nullptr) importBattingOrder(*second, *import);
  }
  second->setOrder(kOrderCard);
  second->goTop();

  enterBatNames(secondAlias);
  if ((first = workspace().find(firstAlias)) != nullptr) {
    first->setOrder(firstOrder);
    workspace().select(first);
  }
  return true;
}

void setToDnb(std::string_view alias) {
  TLR_OP("SETTODNB");
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return;
  sheet->setOrder(kOrderCard);
  for (sheet->goTop(); !sheet->eof() && sheet->get("CODE").asNumber() > 0; sheet->skip()) {
    sheet->set("HOWOUT", Value::text("Did Not Bat"));
  }
  sheet->commit();
}

}  // namespace tlr::entry
