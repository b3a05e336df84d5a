// SAVEMATCHDATA: the match in the work tables stored in the permanent
// tables, as one unit of the save journal. The steps, their order and what
// rests on it:
//   - the opponent and team type must be in the registers (nothing is
//     written otherwise), and the completeness question comes before
//     anything is written;
//   - an edit or a deletion first takes the stored version out completely
//     (remove_match.cpp), from its own record and the backup copies;
//   - every sheet carries its innings number and the match key before any
//     row enters the totals, so that an appearance and a captaincy count
//     once per match and the MVP points find the opponents' rows;
//   - a club sheet's dismissals are recounted before its rows enter the
//     totals and before their points are worked out;
//   - the duck records are rebuilt last, from all stored rows.
#include "store/save_match.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <string>
#include <vector>

#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/write_unit.h"
#include "platform/dbf/journal.h"
#include "store/accumulate.h"
#include "store/completeness.h"
#include "store/match_sheets.h"
#include "store/mvp_points.h"
#include "store/stored_match.h"

namespace tlr::store {

using xbase::Date;
using xbase::Value;

namespace {

// The save gauge: club rows added or removed, of those expected.
int rowsDone = 0;
int rowsExpected = 0;

// The permanent tables a save changes, all in one unit. The help table is
// only ever read.
constexpr std::array<std::string_view, 6> kSavedTables{"CONTROL",  "INDIV",    "TEAMTYPE",
                                                       "CUMULATE", "OPPONENT", "FIXTURES"};

// The registers' code orders.
constexpr int kTeamTypeCodeOrder = 1;
constexpr int kOpponentCodeOrder = 2;

std::string_view gaugeTitle(std::string_view mode) {
  if (mode == "NEW") return "SAVING NEW MATCH DATA";
  if (mode == "IMPORT") return "SAVING IMPORTED MATCH DATA";
  if (mode == "EDIT") return "SAVING MATCH DATA CHANGES";
  if (mode == "DEL") return "DELETING MATCH DATA";
  return "UNKNOWN PROCESS - CODER ERROR";
}

bool seekCode(dbf::WorkArea& area, int codeOrder, const Value& code) {
  area.setOrder(codeOrder);
  return area.seek(code);
}

// The order, record and filter of every open area and the selected one,
// put back when a failed save has been undone.
class Places {
 public:
  Places() : selected_(workspace().selected()) {
    for (dbf::WorkArea* area : workspace().areas())
      places_.push_back({area, area->order(), area->eof() ? 0 : area->recordNumber()});
  }
  void restore() const {
    for (const Place& place : places_) {
      place.area->setOrder(place.order);
      place.area->goTo(place.record);
    }
    workspace().select(selected_);
  }

 private:
  struct Place {
    dbf::WorkArea* area;
    int order;
    std::uint32_t record;
  };
  dbf::WorkArea* selected_;
  std::vector<Place> places_;
};

// Steps 9 to 12 for the match's team type or opponent.
void countMatchIn(dbf::WorkArea& area, Date date, bool home, const char* counter) {
  const Date last = area.get("LASTPLAY").asDate();
  if (last.isEmpty() || last < date) area.set("LASTPLAY", Value::date(date));
  const Date first = area.get("FIRSTPLAY").asDate();
  if (first.isEmpty() || date < first) area.set("FIRSTPLAY", Value::date(date));
  addTo(area, home ? "HOME" : "AWAY", 1);
  if (counter != nullptr) addTo(area, counter, 1);
  area.table().flushRecord();
}

// Players of the stored version who are not in the new one: the save's
// duck rebuild walks the new first sheet only.
std::vector<int> playersDropped() {
  std::vector<int> dropped;
  dbf::WorkArea* before = workspace().find("CLUB1A");
  dbf::WorkArea* after = workspace().find(entry::kClub1);
  if (before == nullptr || after == nullptr) return dropped;
  std::vector<int> kept;
  {
    kit::OrderAndRecordKept keep(*after);
    for (after->goTop(); !after->eof(); after->skip())
      kept.push_back(static_cast<int>(after->get("CODE").asNumber()));
  }
  kit::OrderAndRecordKept keep(*before);
  for (before->goTop(); !before->eof(); before->skip()) {
    const int code = static_cast<int>(before->get("CODE").asNumber());
    if (code > 0 && std::find(kept.begin(), kept.end(), code) == kept.end() &&
        std::find(dropped.begin(), dropped.end(), code) == dropped.end())
      dropped.push_back(code);
  }
  return dropped;
}

// Steps 7 to 15: everything the save writes, inside the unit.
void writeMatch(std::string_view mode) {
  dbf::WorkArea& match = openArea(entry::kMatchAlias);
  dbf::WorkArea& fixtures = openArea("FIXTURES");
  dbf::WorkArea& control = openArea("CONTROL");
  dbf::WorkArea& indiv = openArea("INDIV");
  dbf::WorkArea& teamTypes = openArea("TEAMTYPE");
  dbf::WorkArea& opponents = openArea("OPPONENT");
  const bool edit = mode == "EDIT";

  // 7.
  std::uint32_t fixtureRecord = 0;
  std::vector<int> dropped;
  if (edit || mode == "DEL") {
    if (edit) dropped = playersDropped();
    fixtureRecord = removeOldDetails(mode);
    control.goTop();
    addTo(control, "DELCOUNT", 1);
    control.table().flushRecord();
    if (mode == "DEL") {
      evalDucks("DEL", "clubplayer");
      return;
    }
  }

  // 8.
  match.goTop();
  if (edit)
    fixtures.goTo(fixtureRecord);
  else
    fixtures.appendBlank();
  dbf::copyRecordByPosition(match.table(), fixtures.table());
  fixtureRecord = fixtures.recordNumber();
  fixtures.table().flushRecord();

  // 9 to 12.
  const Date date = match.get("MATCHDATE").asDate();
  const bool home = match.get("HORA").asText() == "H";
  const char* counter = resultCounter(match.get("RESULT").asText());
  control.goTop();
  if (!(control.get("NEWESTFIX").asDate() > date)) control.set("NEWESTFIX", Value::date(date));
  const Date oldest = control.get("OLDESTFIX").asDate();
  if (oldest.isEmpty() || !(oldest < date)) control.set("OLDESTFIX", Value::date(date));
  addTo(control, "MATCHES", 1);
  control.table().flushRecord();
  if (seekCode(teamTypes, kTeamTypeCodeOrder, match.get("TEAMTYPE")))
    countMatchIn(teamTypes, date, home, counter);
  if (seekCode(opponents, kOpponentCodeOrder, match.get("OPPS")))
    countMatchIn(opponents, date, home, counter);

  // 13.
  const bool batFirst = match.get("BATFIRST").asLogical();
  const bool followOn = match.get("FOLLOWON").asLogical();
  const int innings = workspace().find(entry::kClub2) != nullptr ? 4 : 2;
  for (int i = 1; i <= innings; ++i) {
    dbf::WorkArea& sheet = openArea(sheetOfInnings(i, batFirst, followOn));
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      sheet.set("INNINGS", Value::number(i, 1));
      for (const char* field : {"MATCHDATE", "TEAMTYPE", "STARTTIME"})
        sheet.set(field, match.get(field));
    }
    sheet.table().flush();  // a work table: the unit syncs what is stored
  }

  // 14.
  for (int i = 1; i <= innings; ++i) {
    dbf::WorkArea& sheet = openArea(sheetOfInnings(i, batFirst, followOn));
    const bool club = entry::isClubSheet(sheet.alias());
    sheet.setOrder(entry::kOrderCard);
    if (club) {
      workspace().select(&sheet);
      fillCumulate(fixtureRecord);
    }
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      if (club) {
        workspace().select(&sheet);
        mvpCalc();
      }
      // A blank new row would move the related areas (the register, the
      // fixture and through it the match's team type) away from the match.
      kit::RelationsPaused quiet(indiv);
      indiv.appendBlank();
      dbf::copyRecordByPosition(sheet.table(), indiv.table());
      indiv.table().flushRecord();
    }
  }

  // 15. The dropped players' ducks may have been in the stored version.
  workspace().select(&match);
  evalDucks(mode, "clubplayer");
  for (int code : dropped)
    setDuckInfo("cumulate", "MERGE", "clubplayer .AND. code = " + std::to_string(code));
}

}  // namespace

void advanceSaveGauge() {
  ++rowsDone;
  kit::updateGauge(rowsExpected > 0 ? 100.0 * rowsDone / rowsExpected : 100.0);
}

namespace {

// The open unit of the match being entered, if any.
dbf::Journal* entryUnit = nullptr;

std::vector<dbf::WorkArea*> savedTables() {
  std::vector<dbf::WorkArea*> tables;
  for (std::string_view alias : kSavedTables) tables.push_back(&openArea(alias));
  return tables;
}

}  // namespace

MatchEntryUnit::MatchEntryUnit()
    : unit_(std::make_unique<dbf::Journal>(std::string(kSaveJournal), savedTables())) {
  assert(entryUnit == nullptr && "one match entry unit at a time");
  entryUnit = unit_.get();
}

MatchEntryUnit::~MatchEntryUnit() {
  entryUnit = nullptr;
}

bool MatchEntryUnit::open() const {
  return unit_->open();
}

bool saveMatchData(std::string_view mode) {
  TLR_OP("SAVEMATCHDATA");
  const kit::ScreenImage screen = kit::screenSave();
  dbf::WorkArea& match = openArea(entry::kMatchAlias);
  match.goTop();

  // 2 and 3. Nothing is written for a match whose registers are missing.
  struct Known {
    std::string_view alias;
    int codeOrder;
    const char* field;
    const char* notice;
  };
  for (const Known& known : {Known{"OPPONENT", kOpponentCodeOrder, "OPPS",
                                   "SEEK ERROR:  Match opponents not identified!"},
                             Known{"TEAMTYPE", kTeamTypeCodeOrder, "TEAMTYPE",
                                   "SEEK ERROR:  Team-Type not identified!"}}) {
    if (!seekCode(openArea(known.alias), known.codeOrder, match.get(known.field))) {
      kit::errorBeep();
      kit::alertBox(known.notice, {"Try Re-index"}, kit::kErrorColour);
      kit::screenRest(screen);
      return false;
    }
  }

  // A match is found by its date: one without a date could never be
  // found, listed or removed again. A stored match is deleted whatever its
  // date.
  if (mode != "DEL" && match.get("MATCHDATE").asDate().isEmpty()) {
    kit::errorBeep();
    kit::alertBox(std::string(kUndatedMatchNotice), {}, kit::kErrorColour);
    kit::screenRest(screen);
    return false;
  }

  // 4 to 15. Once the completeness question is answered, everything is
  // written as one unit: stored whole or not at all. A failure before the
  // unit (writing the answer into MATCH) has changed no stored table either.
  const Places places;
  // The entry's own unit already holds what it wrote to the tables (the
  // players an import added): the match joins it.
  dbf::Journal* held = entryUnit != nullptr && entryUnit->open() ? entryUnit : nullptr;
  std::optional<dbf::Journal> unit;
  try {
    rowsDone = 0;
    rowsExpected = static_cast<int>(openArea(entry::kClub1).recordCount());
    if (workspace().find(entry::kClub2) != nullptr) rowsExpected *= 2;
    if (mode == "EDIT") rowsExpected *= 2;
    if (mode != "DEL") {
      workspace().select(&match);
      checkComplete(mode);
    }
    kit::drawGauge(gaugeTitle(mode), kit::kDialogColour);
    if (held == nullptr) unit.emplace(std::string(kSaveJournal), savedTables());
    writeMatch(mode);
    (held != nullptr ? *held : *unit).commit();
  } catch (const dbf::JournalLeftBehind& error) {
    kit::closeForTheJournal(screen, "The match could not be saved!", error);
  } catch (const std::exception& error) {
    if (unit) unit->rollback();
    if (held != nullptr) held->rollback();
    places.restore();
    kit::screenRest(screen);
    kit::errorBeep();
    kit::alertBox("ERROR:  The match could not be saved!;" + kit::fileSystemText(error.what()) +
                      ";;Nothing has been changed.",
                  {}, kit::kErrorColour);
    return false;
  }
  kit::screenRest(screen);
  return true;
}

}  // namespace tlr::store
