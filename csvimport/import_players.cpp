// The passes of the import of players and scorecards, in this order: the
// names of the deliveries gathered (0); the batters of each innings put on
// their sheets by batting position (1); each side's fielders and bowlers
// listed once (2); each sheet completed with the players who did not bat,
// the bowlers and their figures, the keeper, and confirmed on the names
// screen (3); every row stamped with its match and innings (4); the batting
// cards (5); the last not-out check and the fall of wickets (6).

#include "csvimport/import_players.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "csvimport/batting_import.h"
#include "csvimport/bowler_figures.h"
#include "csvimport/delivery.h"
#include "csvimport/fall_of_wickets_import.h"
#include "csvimport/import_table.h"
#include "csvimport/name_lists.h"
#include "csvimport/non_batters.h"
#include "csvimport/reader/unfaced_batters.h"
#include "csvimport/register_match.h"
#include "entry/sheet_preparation.h"
#include "entry/team_sheets.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "platform/xbase/value.h"

namespace tlr::csvimport {

namespace {

using xbase::Value;

bool inSequence(int innings, const std::vector<std::string>& sequence) {
  return innings >= 1 && innings <= static_cast<int>(sequence.size());
}

// Pass 0.
NameLists gatherNames(dbf::WorkArea& import, const std::vector<std::string>& sequence) {
  NameLists lists;
  import.setOrder(0);
  for (import.goTop(); !import.eof(); import.skip()) {
    const Delivery d = readDelivery(import);
    if (inSequence(d.innings, sequence)) {
      importPlayerArray(lists, sequence[static_cast<std::size_t>(d.innings - 1)], d);
    }
  }
  return lists;
}

// Pass 1, one innings: each batting position's striker on its row.
void placeBatters(dbf::WorkArea& import, dbf::WorkArea& sheet, int innings) {
  const bool club = entry::isClubSheet(sheet.alias());
  import.setOrder(kOrderBatters);
  for (import.seek(Value::text(std::to_string(innings))); !import.eof(); import.skip()) {
    const Delivery d = readDelivery(import);
    if (d.innings != innings) break;
    const int position = d.battingPos;
    if (!goToBatOrder(sheet, position)) sheet.appendBlank();
    stampFromMatch(sheet);
    sheet.set("INNINGS", Value::number(innings, 1));
    sheet.set("CLUBPLAYER", Value::logical(club));
    nameSheetRow(sheet, d.batter, position, true);
    sheet.set("BATORDER", Value::number(position, 2));
    sheet.set("IMPORTNAME", Value::text(d.batter));
  }
}

// The lowest batting position below the extras rows that no batter holds
// yet: a row with no import name, or no row at all.
int freeBattingPosition(dbf::WorkArea& sheet) {
  for (int position = 1; position < entry::kExtrasFromPosition; ++position) {
    if (!goToBatOrder(sheet, position) || textOf(sheet, "IMPORTNAME").empty()) return position;
  }
  return entry::kExtrasFromPosition - 1;
}

// Pass 1, one innings, after its strikers: the batters who never faced a
// ball (unfaced_batters.h), each on the lowest free batting position in the
// order the file first names them, so that their dismissals and not-outs
// have a row to land on. The dismissed batters the innings names nowhere
// else are noted as "line: name" for the warning.
void placeUnfacedBatters(dbf::WorkArea& import, dbf::WorkArea& sheet, int innings,
                         std::vector<std::string>& strangers) {
  std::vector<Delivery> deliveries;
  std::vector<std::uint32_t> records;
  import.setOrder(0);
  for (import.goTop(); !import.eof(); import.skip()) {
    Delivery d = readDelivery(import);
    if (d.innings != innings) continue;
    deliveries.push_back(std::move(d));
    records.push_back(import.recordNumber());
  }
  std::vector<DeliveryNames> names;
  names.reserve(deliveries.size());
  for (const Delivery& d : deliveries) {
    names.push_back({d.batter, d.nonStriker, d.wicket, d.dismissBat});
  }
  const UnfacedBatters unfaced = unfacedBatters(names);
  const bool club = entry::isClubSheet(sheet.alias());
  for (const std::string& name : unfaced.names) {
    if (goToImportName(sheet, name)) continue;
    const int position = freeBattingPosition(sheet);
    if (!goToBatOrder(sheet, position)) sheet.appendBlank();
    stampFromMatch(sheet);
    sheet.set("INNINGS", Value::number(innings, 1));
    sheet.set("CLUBPLAYER", Value::logical(club));
    nameSheetRow(sheet, name, position, true);
    sheet.set("BATORDER", Value::number(position, 2));
    sheet.set("IMPORTNAME", Value::text(name));
  }
  for (const UnfacedBatters::Stranger& stranger : unfaced.strangers) {
    strangers.push_back("line " + std::to_string(importFileLine(records[stranger.delivery])) +
                        ": \"" + stranger.name + "\"");
  }
}

// The warning, once per import, about dismissed batters the file names
// nowhere else (a name spelt otherwise than where he batted): each has a
// row of his own, so that his wicket counts.
void warnOfStrangers(const std::vector<std::string>& strangers) {
  if (strangers.empty()) return;
  constexpr std::size_t kListed = 8;
  std::string list;
  for (std::size_t i = 0; i < strangers.size() && i < kListed; ++i) list += ";" + strangers[i];
  if (strangers.size() > kListed) {
    list += ";and " + std::to_string(strangers.size() - kListed) + " more";
  }
  kit::errorBeep();
  kit::alertBox(
      "WARNING:  The import file names a dismissed batter who is not at the crease:" + list +
      ";;The wicket is kept on a row of the batter's own.;Check the team sheet and the batting "
      "card against the PCS Pro scorecard.");
}

// Pass 2: a side's fielders and bowlers of the first pair, then of the
// second, each name once. The batters of the side's second innings come
// last: a player who batted only then must be on the side's first sheet
// too, since the second sheet is rebuilt as a copy of it, and the import
// would otherwise lose his innings.
std::vector<std::string> sidePlayers(const SideNames& side, bool twoPairs) {
  std::vector<std::string> players;
  const auto addOnce = [&players](const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      if (std::find(players.begin(), players.end(), name) == players.end()) players.push_back(name);
    }
  };
  for (std::size_t pair = 0; pair < (twoPairs ? 2u : 1u); ++pair) {
    addOnce(side.pairs[pair].fielders);
    addOnce(side.pairs[pair].bowlers);
  }
  if (twoPairs) addOnce(side.pairs[1].batters);
  return players;
}

// Pass 3, step 1 of a second-pair sheet: every player of the side's first
// sheet is on it, with his captain's mark.
void followFirstSheet(dbf::WorkArea& first, dbf::WorkArea& sheet) {
  first.setOrder(entry::kOrderBatters);
  for (first.goTop(); !first.eof(); first.skip()) {
    const std::string importName = textOf(first, "IMPORTNAME");
    // A player typed on the names screen has no export name to be found by;
    // the second sheet was copied from the first with him on it.
    if (importName.empty()) continue;
    const Value captain = first.get("CAPTAIN");
    bool placed = false;
    sheet.setOrder(entry::kOrderCard);
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      if (textOf(sheet, "IMPORTNAME") == importName) {
        placed = true;
        break;
      }
      if (textOf(sheet, "NAME").empty() ||
          numberOf(sheet, "BATORDER") > entry::kExtrasFromPosition) {
        break;
      }
    }
    if (!placed) importAddNonBatter(sheet.alias(), importName, kFielderRole);
    sheet.set("CAPTAIN", captain);
  }
}

// Pass 3 for one sheet; false when the user abandoned its names screen.
bool completeSheet(const std::string& alias, int innings, const NameLists& lists,
                   const std::vector<std::string>& sidePlayerList, bool superOver) {
  dbf::WorkArea* sheet = area(alias);
  if (sheet == nullptr) return true;
  const bool club = entry::isClubSheet(alias);
  const SideNames& side = club ? lists.club : lists.opposition;
  const PairNames& pair = side.pairs[entry::sheetPair(alias) == 2 ? 1 : 0];
  const bool firstPair = innings <= 2;

  if (firstPair) {
    for (const std::string& name : sidePlayerList) {
      if (!goToImportName(*sheet, name)) importAddNonBatter(alias, name, kFielderRole);
    }
  } else if (dbf::WorkArea* first = area(club ? entry::kClub1 : entry::kOpps1)) {
    followFirstSheet(*first, *sheet);
  }

  int bowlingPosition = 0;
  for (const std::string& bowler : pair.bowlers) {
    ++bowlingPosition;
    if (goToImportName(*sheet, bowler)) {
      sheet->set("BOWLORDER", Value::number(bowlingPosition, 2));
    } else {
      importAddNonBatter(alias, bowler, bowlingPosition);
    }
    importBowlerData(alias, bowler);
  }

  // A batter named only on a ball of several dismissals keeps the batting
  // position his row was given, after the last player: numbering him by his
  // row's place in the table would leave a gap that the names screen counts
  // as players.
  for (const std::string& name : pair.multiDismissed) {
    if (name.empty() || goToImportName(*sheet, name)) continue;
    importAddNonBatter(alias, name, kFielderRole);
    for (const char* field : {"HOWOUT", "FIELDER", "BOWLER"}) sheet->set(field, Value::text(""));
  }

  const bool keeperToChoose = side.keeper.empty();
  if (!keeperToChoose && side.keeper != kSeveralKeepers) {
    if (goToImportName(*sheet, side.keeper)) {
      sheet->set("WKEEPER", Value::text("+"));
    } else {
      importAddNonBatter(alias, side.keeper, kKeeperRole);
    }
  }

  // The rows written in this pass reach the disk once, before the user
  // sees them, rather than at every row.
  sheet->commit();
  sheet->setOrder(entry::kOrderCard);
  sheet->goTop();
  if (firstPair) return entry::enterBatNames(alias, "IMPORT", keeperToChoose);
  entry::selectCaptain(alias, 2, keeperToChoose && !superOver);
  return true;
}

// The sheets and the register written to disk at the end of a pass.
void commitAll(const std::vector<std::string>& sequence) {
  for (const std::string& alias : sequence) {
    if (dbf::WorkArea* sheet = area(alias)) sheet->commit();
  }
  if (dbf::WorkArea* players = area("CUMULATE")) players->commit();
}

// Pass 4.
void stampRows(const std::vector<std::string>& sequence) {
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    dbf::WorkArea* sheet = area(sequence[i]);
    if (sheet == nullptr) continue;
    sheet->setOrder(0);
    for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
      stampFromMatch(*sheet);
      sheet->set("INNINGS", Value::number(static_cast<double>(i + 1), 1));
    }
    sheet->setOrder(entry::kOrderCard);
  }
}

}  // namespace

bool importPlayerData(const std::vector<std::string>& sequence) {
  TLR_OP("IMPORTPLAYERDATA");
  clearImportAddedPlayers();
  dbf::WorkArea* import = area(kImportAlias);
  dbf::WorkArea* match = area(entry::kMatchAlias);
  if (import == nullptr || match == nullptr) return true;
  match->goTop();
  const bool superOver = match->get("SUPEROVER").asLogical();
  const bool twoPairs = sequence.size() > 2;

  const NameLists lists = gatherNames(*import, sequence);

  std::vector<std::string> strangers;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (dbf::WorkArea* sheet = area(sequence[i])) {
      placeBatters(*import, *sheet, static_cast<int>(i) + 1);
      placeUnfacedBatters(*import, *sheet, static_cast<int>(i) + 1, strangers);
    }
  }
  import->setOrder(0);
  commitAll(sequence);
  warnOfStrangers(strangers);

  const std::vector<std::string> clubPlayers = sidePlayers(lists.club, twoPairs);
  const std::vector<std::string> oppositionPlayers = sidePlayers(lists.opposition, twoPairs);

  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const std::string& alias = sequence[i];
    const bool club = entry::isClubSheet(alias);
    if (!completeSheet(alias, static_cast<int>(i) + 1, lists,
                       club ? clubPlayers : oppositionPlayers, superOver)) {
      return true;
    }
  }

  stampRows(sequence);
  importBattingCards(sequence);
  importCheckNo(sequence);
  importFow(sequence);
  commitAll(sequence);
  return false;
}

}  // namespace tlr::csvimport
