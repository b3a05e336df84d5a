// The validation rebuilds every player's figures with the averages
// extraction over all stored matches (job "V") and compares them with the
// register field by field. Narrative memos are rebuilt silently: their
// texts follow the date style and the performance texts, not the figures.
#include "stats/sum_check.h"

#include <string>
#include <vector>

#include "data/analysis_params.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "kit/write_unit.h"
#include "platform/xbase/value.h"
#include "registers/player_codes.h"
#include "stats/ave_extract.h"
#include "stats/delete_ave_files.h"
#include "stats/team_counts.h"
#include "stats/validation_pass.h"
#include "store/performance_texts.h"

namespace tlr::stats {
namespace {

using xbase::Date;
using xbase::Value;

// The register's fields from MEMBER (19) to MISBOWLDOT (86), by position
// from 0; AVE holds the same fields at the same places.
constexpr int kFirstCheckedField = 18;
constexpr int kLastCheckedField = 85;
// Far enough ahead for any stored match.
constexpr int kDaysAhead = 36'500;
constexpr std::size_t kOwnerWidth = 17;
// The register's rows of substitute and unknown fielders. No save adds to
// them, and the rebuild gives them only the empty collecting rows of the
// extraction: there is nothing to compare.
constexpr double kSubstituteCode = -5;
constexpr double kUnknownFielderCode = -6;

// A never-played player's row: the counting figures whose sum tells that
// it holds something.
constexpr std::string_view kCountingFields[] = {
    "PLAYED",     "CATCHES",    "STUMPINGS",  "INNINGS",    "NOTOUTS",    "BATRUNS",   "BESTSCORE",
    "BATAVE",     "DUCKS",      "FIFTIES",    "HUNDREDS",   "BATCAUGHT",  "BATBOWLED", "BATLBW",
    "RUNOUT",     "BATSTUMPED", "BATHITWKT",  "BATOTHER",   "COMPINNS",   "FOURS",     "SIXES",
    "MATCHESBLD", "WIDES",      "NOBALLS",    "OVERS",      "BALLS",      "MAIDENS",   "BOWLRUNS",
    "BOWLWKTS",   "RUNSOVER",   "STRIKERATE", "BOWLCAUGHT", "BOWLBOWLED", "BOWLLBW",   "BOWLSTUMPE",
    "BOWLHITWKT", "FIVEWKTS",   "TENWKTS",    "BESTBWKTS",  "BESTBRUNS",  "DIDNOTBAT", "CAPTAINED",
    "KEPTWKT",
};

// The name a correction is listed under: initials (of two characters or
// more) and surname, in capitals for players (code 0 and above).
std::string ownerName(const dbf::WorkArea& players) {
  const std::string initials = kit::trimmed(players.get("INITIALS").asText());
  std::string name = (initials.size() >= 2 ? initials + " " : std::string()) +
                     kit::trimmed(players.get("SURNAME").asText());
  if (players.get("CODE").asNumber() >= 0) name = kit::upperCase(name);
  return name;
}

// Step 3: every register row against its rebuilt AVE row.
void checkPlayers(Corrections& corrections, ValidationGauge& gauge) {
  dbf::WorkArea& players = *workspace().find("CUMULATE");
  dbf::WorkArea& ave = *workspace().find("AVE");
  const kit::OrderAndRecordKept keep(players);
  players.setOrder(0);
  ave.setOrder(1);  // the code
  const std::vector<dbf::FieldDef>& fields = players.table().fields();
  workspace().select(&players);
  for (players.goTop(); !players.eof(); players.skip()) {
    const std::string owner = ownerName(players);
    const double code = players.get("CODE").asNumber();
    if (code == kSubstituteCode || code == kUnknownFielderCode) {
      gauge.advance();
      continue;
    }
    if (!ave.seek(players.get("CODE"))) {
      if (blankCumulateRecord()) {
        corrections.add(padded(owner, kOwnerWidth) +
                        "     RECORD: HAD VALUES          NOW BLANKED");
      }
    } else {
      for (int index = kFirstCheckedField; index <= kLastCheckedField; ++index) {
        const dbf::FieldDef& field = fields[static_cast<std::size_t>(index)];
        const Value recorded = players.fieldValue(index);
        const Value rebuilt = ave.fieldValue(index);
        if (field.type == 'M') {
          if (recorded.asText() != rebuilt.asText() || kit::trimmed(recorded.asText()).empty()) {
            players.set(index, Value::text(rebuilt.asText()));
          }
        } else if (differs(field.type, field.decimals, recorded, rebuilt)) {
          corrections.addFigure(owner, field.name, recorded, rebuilt);
          players.set(index, rebuilt);
        }
      }
    }
    players.commit();
    gauge.advance();
  }
}

// Step 4: the control record's match summary against the rebuilt one.
void checkMatchSummary(Corrections& corrections) {
  dbf::WorkArea& control = *workspace().find("CONTROL");
  dbf::WorkArea& teamRecs = *workspace().find("TEAMRECS");
  control.goTop();
  Date oldest;
  Date newest;
  double matches = 0;
  teamRecs.goTop();
  if (!teamRecs.eof()) {
    oldest = teamRecs.get("OLDESTFIX").asDate();
    newest = teamRecs.get("NEWESTFIX").asDate();
    for (const char* played : {"H1PLAYED", "H2PLAYED", "A1PLAYED", "A2PLAYED"}) {
      matches += teamRecs.get(played).asNumber();
    }
  }
  const auto checkDate = [&](std::string_view field, std::string_view label, Date rebuilt) {
    const Date recorded = control.get(field).asDate();
    if (recorded == rebuilt) return;
    corrections.add(std::string(label) + xbase::dtoc(recorded) + std::string(10, ' ') +
                    xbase::dtoc(rebuilt));
    control.set(field, Value::date(rebuilt));
  };
  checkDate("OLDESTFIX", "       OLDEST RECORDED MATCH: ", oldest);
  checkDate("NEWESTFIX", "       NEWEST RECORDED MATCH: ", newest);
  const double recorded = control.get("MATCHES").asNumber();
  if (recorded != matches) {
    corrections.add(
        "              MATCHES PLAYED: " + padded(kit::xtos(Value::number(recorded)), 20) +
        kit::xtos(Value::number(matches)));
    control.set("MATCHES", Value::number(matches));
  }
  control.commit();
}

// Step 5: players the matches know and the register does not.
void reportMissingPlayers() {
  dbf::WorkArea& players = *workspace().find("CUMULATE");
  dbf::WorkArea& ave = *workspace().find("AVE");
  const kit::OrderAndRecordKept keep(players);
  players.setOrder(1);  // the code
  int missing = 0;
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    if (!players.seek(ave.get("CODE"))) ++missing;
  }
  if (missing == 0) return;
  storeUi().errorBeep();
  storeUi().alertBox("WARNING:  Serious mismatch of data!;" + std::to_string(missing) + " player" +
                         kit::plural(missing) + " missing from Player data file.;Contact " +
                         "TLR Support: " + std::string(kSupportEmail) + " for assistance.",
                     {}, kit::kErrorColour);
}

double rowCount(std::string_view alias) {
  dbf::WorkArea* area = workspace().find(alias);
  return area != nullptr ? area->recordCount() : 0;
}

void tellResult(Corrections& corrections) {
  if (corrections.count() == 0) {
    storeUi().alertBox("No discrepancies found.", {}, kit::kMainColour);
    return;
  }
  const int answer = storeUi().alertBox(
      "There were " + std::to_string(corrections.count()) + " adjustment/corrections made.",
      {"Continue", "View"}, kit::kErrorColour);
  if (answer != 2) return;
  kit::PickListOptions options;
  options.title = "PLAYER                  DATA  RECORDED            ACTUAL             .";
  options.colour = kit::kDialogColour;
  kit::dispArray(false, corrections.lines(), options);
}

}  // namespace

bool blankCumulateRecord() {
  TLR_OP("BLANKCUMULATERECORD");
  dbf::WorkArea& players = *workspace().selected();
  double held = 0;
  for (std::string_view field : kCountingFields) held += players.get(field).asNumber();
  if (held == 0) return false;

  const std::vector<dbf::FieldDef>& fields = players.table().fields();
  bool inFigures = false;
  for (std::size_t index = 0; index < fields.size(); ++index) {
    const dbf::FieldDef& field = fields[index];
    if (field.name == "PLAYED") inFigures = true;
    if (!inFigures) continue;
    const int at = static_cast<int>(index);
    switch (field.type) {
      case 'N':
        players.set(at, Value::number(0));
        break;
      case 'D':
        players.set(at, Value::date(Date{}));
        break;
      case 'L':
        players.set(at, Value::logical(false));
        break;
      default:
        players.set(at, Value::text(""));
        break;
    }
    if (field.name == "MISBOWLDOT") break;
  }
  for (const char* date : {"LASTPLAYED", "DEBUT"}) players.set(date, Value::date(Date{}));
  players.set("DEBUTDATA", Value::text(std::string(registers::kNotYetPlayed)));
  players.set("BSDETAILS", Value::text(std::string(registers::kNotBatted)));
  players.set("BESTBOWL", Value::text(std::string(registers::kNotBowled)));
  players.set("BOWLAVE", Value::number(999));
  players.set("DEBUTAGE", Value::number(99999));
  players.commit();
  return true;
}

int sumCheck(std::string_view mode) {
  TLR_OP("SUMCHECK");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* selectedBefore = tables.selected();
  const kit::ScreenImage screen = kit::screenSave();
  if (mode == "MENU" || mode == "DATE") storeUi().resetScreen(titleText());
  storeUi().centreTop("CUMULATIVE DATA VALIDATION CHECK", kit::kTextColour);

  AnalysisParams params;
  // A work table that cannot be written (a full disk) is told with its file
  // and ends the check with nothing corrected.
  bool extracted = false;
  if (!entry::writeWorkTables([&] {
        extracted = aveExtract("V", "(clubplayer)", params, true, Date{},
                               Date::today().plusDays(kDaysAhead));
      }) ||
      !extracted) {
    // Nothing was corrected: the upgrade must not take this for a clean
    // validation.
    deleteAveFiles();
    kit::screenRest(screen);
    tables.select(selectedBefore);
    return -1;
  }

  Corrections corrections;
  const std::string colour = storeUi().setColour(kit::kDialogColour);
  ValidationGauge gauge(rowCount("CUMULATE") + rowCount("FIXTURES") + rowCount("OPPONENT") +
                        rowCount("TEAMTYPE"));
  // Every repair reaches the tables together or not at all: a full disk or
  // a crash half way leaves the figures as they were, not half rebuilt.
  std::vector<dbf::WorkArea*> repaired;
  for (std::string_view alias :
       {"CONTROL", "CUMULATE", "TEAMTYPE", "OPPONENT", "FIXTURES", "INDIV"})
    if (dbf::WorkArea* area = tables.find(alias)) repaired.push_back(area);
  bool teamsChecked = false;
  const bool written = kit::writeAsOneUnit(kit::UnitKind::Validation,
                                           "The validation could not be completed!", repaired, [&] {
                                             checkPlayers(corrections, gauge);
                                             checkMatchSummary(corrections);
                                             reportMissingPlayers();
                                             teamsChecked = checkTeamCounts(corrections, gauge);
                                           });
  storeUi().setColour(colour);
  if (!written) {
    deleteAveFiles();
    kit::screenRest(screen);
    tables.select(selectedBefore);
    return -1;
  }

  // A failed team check has told its failure: it is no clean result.
  if (mode == "MENU" && (teamsChecked || corrections.count() > 0)) tellResult(corrections);
  deleteAveFiles();
  kit::screenRest(screen);
  tables.select(selectedBefore);
  return teamsChecked ? corrections.count() : -1;
}

}  // namespace tlr::stats
