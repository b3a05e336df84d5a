/*
 * Counts results and tosses per captain and shows them as a summary and a match list. captain()
 * makes CAPT and TOSS and walks the selected rows; for each one populateCaptain() reads the
 * current INDIV and FIXTURES records, adds to the captain's CAPT row and appends a TOSS row.
 * captainMenu() then shows either table until the user leaves. Both tables live only as long as
 * the request, so the menu has to run before they are erased.
 */
#include "analysis/captain.h"

#include <string>
#include <vector>

#include "analysis/criteria_box.h"
#include "analysis/indiv_walk.h"
#include "analysis/request_tables.h"
#include "data/request_params.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "stats/table_fields.h"

namespace tlr::analysis {
namespace {

using xbase::Date;
using xbase::Value;

// The result counter and the TOSS text of a result class (the first letter
// of the match's RESULT).
struct ResultClass {
  char letter;
  // The name of the CAPT field that goes up by one for this result.
  const char* counter;
  const char* text;
};
constexpr ResultClass kResults[] = {{'W', "WON", "Won"},
                                    {'L', "LOST", "Lost"},
                                    {'D', "DRAWN", "Drawn"},
                                    {'T', "TIED", "Tied"},
                                    {'A', "ABANDONED", "Abandoned"}};

// An empty result or another first letter gives null; the match still counts as captained, but
// under no result.
const ResultClass* resultClass(const dbf::WorkArea& fixtures) {
  const std::string result = stats::trimmedField(fixtures, "RESULT");
  for (const ResultClass& entry : kResults) {
    if (!result.empty() && result.front() == entry.letter) return &entry;
  }
  return nullptr;
}

// The toss counter and TOSS text of a toss code (FIXTURES' TOSSWON); an
// uncontested toss is "Un-Con" cut to the field's four characters.
struct TossOutcome {
  int code;
  const char* counter;
  std::string_view text;
};
// The cut leaves "Un-C". Taking substr() of a view copies nothing, and the literal behind it lasts
// as long as the program.
constexpr TossOutcome kTosses[] = {{1, "TOSSWON", "Won"},
                                   {2, "TOSSLOST", "Lost"},
                                   {3, "TOSSNR", "N/R"},
                                   {4, "TOSSUN", std::string_view("Un-Con").substr(0, 4)}};

// A code outside 1 to 4, such as 0, gives null, and no toss counter changes.
const TossOutcome* tossOutcome(const dbf::WorkArea& fixtures) {
  const int code = static_cast<int>(stats::num(fixtures, "TOSSWON"));
  for (const TossOutcome& entry : kTosses) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// The captain's CAPT row, added with his register names when he has none.
dbf::WorkArea& captainRow(double code) {
  // CAPT must be open here. The reference returned stands on this captain's row only until CAPT is
  // moved again.
  dbf::WorkArea& capt = *workspace().find("CAPT");
  // The seek below needs the code order, and the menu may have left another.
  capt.setOrder(kCaptCodeOrder);
  if (capt.seek(Value::number(code))) return capt;
  capt.appendBlank();
  // Zero, not blank, in the counts a captain never reaches, for other tools.
  for (const dbf::FieldDef& field : captStructure()) {
    if (field.type == 'N') stats::put(capt, field.name, 0);
  }
  // Set after the loop, which puts zero into each numeric field.
  stats::put(capt, "CODE", code);
  if (dbf::WorkArea* players = workspace().find("CUMULATE")) {
    // The lookup changes the order and record of CUMULATE, so both are kept for whoever else is
    // using it.
    const kit::OrderAndRecordKept kept(*players);
    players->setOrder(1);  // the code
    // A code that is not in the register keeps its CAPT row, with the names left blank.
    if (players->seek(Value::number(code))) {
      for (const char* name : {"FIRSTNAME", "INITIALS", "SURNAME"}) {
        capt.set(name, players->get(name));
      }
    }
  }
  return capt;
}

// Erases CAPT and TOSS however the request is left.
class CaptainTablesErased {
 public:
  CaptainTablesErased() = default;
  ~CaptainTablesErased() { eraseCaptainTables(); }
  CaptainTablesErased(const CaptainTablesErased&) = delete;
  CaptainTablesErased& operator=(const CaptainTablesErased&) = delete;
};

void captainMenu(AnalysisParams& params, const kit::ScreenImage& screen,
                 const std::string& matchesFound) {
  dbf::Workspace& tables = workspace();
  int last = 1;
  while (true) {
    kit::screenRest(screen);
    // The screen was saved before the number of matches was written, so each restore wipes it and
    // it has to be shown again.
    showCriteriaValue(criteriaBox().matchesRow, matchesFound);
    kit::centreTop("CAPTAINCY AND TOSS MENU", kit::kTextColour);
    std::vector<std::string> items = {"1. Summary", "2. Detail"};
    const int choice = kit::dispArray(true, items,
                                      {.title = "CHOOSE OPTION",
                                       .colour = std::string(kit::kDialogColour),
                                       .startItem = last,
                                       .helpTopic = std::string("CAPTAINCY AND TOSS MENU")});
    if (choice == 0) return;
    // The menu opens next time on the item used last.
    last = choice;
    const bool summary = choice == 1;
    dbf::WorkArea* shown = tables.find(summary ? "CAPT" : "TOSS");
    if (shown == nullptr) return;
    tables.select(shown);
    // Counting leaves CAPT in code order for its seeks; the summary is listed by name.
    if (summary) shown->setOrder(kCaptNameOrder);
    shown->goTop();
    callForRequest("FIELDBROWSE", params, {Value::text(summary ? "CAPTAIN" : "TOSS")});
  }
}

std::string textArg(const std::vector<Value>& args, std::size_t i) {
  return i < args.size() ? args[i].asText() : std::string();
}
Date dateArg(const std::vector<Value>& args, std::size_t i) {
  return i < args.size() ? args[i].asDate() : Date();
}
bool logicalArg(const std::vector<Value>& args, std::size_t i) {
  return i < args.size() && args[i].asLogical();
}

}  // namespace

// Expects all four tables open, with INDIV on a captain's row and FIXTURES on the same match, as
// the walk provides them.
void populateCaptain() {
  TLR_OP("POPULATECAPTAIN");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  dbf::WorkArea& toss = *tables.find("TOSS");

  dbf::WorkArea& capt = captainRow(stats::num(indiv, "CODE"));
  stats::add(capt, "CAPTAINED", 1);
  const ResultClass* result = resultClass(fixtures);
  if (result != nullptr) stats::add(capt, result->counter, 1);
  const TossOutcome* tossed = tossOutcome(fixtures);
  const bool battedFirst = fixtures.get("BATFIRST").asLogical();
  if (tossed != nullptr) {
    stats::add(capt, tossed->counter, 1);
    // Counts in addition to TOSSWON: winning the toss and batting first raises both, while losing
    // it and batting first raises only TOSSLOST.
    if (tossed->code == 1 && battedFirst) stats::add(capt, "TOSSWONBAT", 1);
  }

  toss.appendBlank();
  toss.set("MATCHDATE", indiv.get("MATCHDATE"));
  toss.set("OPPS", fixtures.get("OPPS"));
  toss.set("TEAMTYPE", indiv.get("TEAMTYPE"));
  toss.set("HORA", fixtures.get("HORA"));
  // The names come from the CAPT row, so captainRow() must have run for this captain first.
  for (const char* name : {"FIRSTNAME", "INITIALS", "SURNAME"}) toss.set(name, capt.get(name));
  stats::putText(toss, "TOSS", tossed != nullptr ? tossed->text : "");
  stats::putText(toss, "BATTED", battedFirst ? "1st" : "2nd");
  stats::putText(toss, "RESULT", result != nullptr ? result->text : "");
  toss.set("STARTTIME", indiv.get("STARTTIME"));
}

void captain(std::string_view filter, AnalysisParams& params, bool wholeHistory, Date start,
             Date end) {
  TLR_OP("CAPTAIN");
  params.success = false;
  dbf::Workspace& tables = workspace();
  // The alias is remembered, not the area's address, because the area may be closed by the time
  // the request ends; the name can be looked up again.
  const std::string selectedAlias =
      tables.selected() != nullptr ? tables.selected()->alias() : std::string();
  const kit::ScreenImage screen = kit::screenSave();
  {
    // Declared before the tables are made, so a failed attempt is cleaned up too. The block ends
    // before the screen and the selected area are put back.
    const CaptainTablesErased erased;
    const std::string colour = storeUi().setColour(kit::kDialogColour);
    storeUi().drawGauge("SCANNING FILES");
    const int total = matchesToScan(wholeHistory, start, end);
    // This is the number of matches to scan in the period, worked out without the filter, so fewer
    // may be counted in the tables.
    const std::string matchesFound = std::to_string(total);
    showCriteriaValue(criteriaBox().matchesRow, matchesFound);

    if (makeCaptain()) {
      // Success means that the tables could be made; a walk that keeps no row still counts as one
      // and leads to the menu.
      params.success = true;
      // An Esc that ends the walk early still leads to the menu, over the
      // matches read so far.
      walkSelectedRows(filter, start, end, total,
                       [](dbf::WorkArea&, dbf::WorkArea&) { populateCaptain(); });
      storeUi().setColour(colour);
      captainMenu(params, screen, matchesFound);
    } else {
      storeUi().setColour(colour);
    }
  }
  kit::screenRest(screen);
  if (!selectedAlias.empty() && tables.find(selectedAlias) != nullptr) {
    tables.select(selectedAlias);
  }
}

void registerCaptain() {
  kit::operations().add("CAPTAIN", [](const std::vector<Value>& args) {
    AnalysisParams fresh;
    // The request's own array is preferred, so that its caller sees the outcome; otherwise a fresh
    // one serves for this call.
    AnalysisParams& params = requestParams() != nullptr ? *requestParams() : fresh;
    captain(textArg(args, 0), params, logicalArg(args, 1), dateArg(args, 2), dateArg(args, 3));
    return Value::logical(params.success);
  });
}

}  // namespace tlr::analysis
