// The data patches of the version upgrade: each mends what one older version
// stored differently, over the seven tables open exclusively with their
// indexes. They walk the tables by record number, so the relations between
// the tables never move a table under a walk.
#include <cctype>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/upgrade.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/dbf/workarea.h"
#include "platform/os/own_file.h"
#include "platform/term/cp437.h"
#include "platform/xbase/value.h"

namespace tlr {

namespace {

using xbase::Value;

constexpr std::string_view kLineColour = "GR+/B,N/BG,,,GR+/B";
constexpr std::string_view kBlinkColour = "b/bg*";
constexpr std::string_view kBoxColour = "B/BG,BG+/N,,,B/BG";
// The list of matches left with orphaned fall-of-wicket players.
constexpr std::string_view kOrphansList = "ORPHANS.TXT";

// The result of find is dereferenced untested, so the tables must be open before a patch asks for
// them.
dbf::WorkArea& table(std::string_view alias) {
  return *workspace().find(alias);
}

std::string textOf(const dbf::WorkArea& area, std::string_view field) {
  return kit::trimmed(area.get(field).asText());
}

double numberOf(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

// The match a row belongs to: its date, team type and start time.
std::string matchOf(const dbf::WorkArea& area) {
  // The text serves as a map key that joins INDIV rows to their fixture. A match of 1 May 2019
  // with team type 2 and start 14.3 gives "20190501|2|14.30"; fixing two decimals keeps tiny
  // differences in the stored number from splitting one match in two.
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "|%.0f|%.2f", numberOf(area, "TEAMTYPE"),
                numberOf(area, "STARTTIME"));
  return area.get("MATCHDATE").asDate().dtos() + numbers;
}

// Calls `visit` on every record of the area in record order, deleted ones
// left out; the area's place is its own business afterwards.
template <typename Visit>
void eachRecord(dbf::WorkArea& area, Visit visit) {
  // Going by record number, not by index, lets a visit change a key field without the walk missing
  // a row or meeting it twice.
  const std::uint32_t count = area.recordCount();
  for (std::uint32_t record = 1; record <= count; ++record) {
    area.goTo(record);
    if (!area.isDeleted()) visit(record);
  }
}

}  // namespace

std::string completedCount(int n) {
  std::string text = "Completed (" + std::to_string(n) + ")";
  // Blanks fill the width so that a longer status shown before leaves no tail; text already that
  // long is not cut.
  if (text.size() < static_cast<std::size_t>(kStatusValueWidth))
    text.resize(kStatusValueWidth, ' ');
  return text;
}

// Works in two passes: INDIV is totalled by match in memory, then each fixture gets its three
// flags from those totals. The count returned adds both kinds of change, so 3 reworded dismissals
// and 40 fixtures give 43.
int patchV425() {
  TLR_OP("PATCHV425");
  dbf::WorkArea& indiv = table("INDIV");
  int changed = 0;
  struct Sums {
    double balls = 0, batDots = 0, bowlDots = 0;
  };
  std::map<std::string, Sums> sums;
  eachRecord(indiv, [&](std::uint32_t) {
    if (textOf(indiv, "HOWOUT") == "Retired (not-out)") {
      indiv.set("HOWOUT", Value::text("Retired (not out)"));
      ++changed;
    }
    if (indiv.get("CLUBPLAYER").asLogical() && numberOf(indiv, "CODE") > 0) {
      Sums& match = sums[matchOf(indiv)];
      match.balls += numberOf(indiv, "BALLSFACED");
      match.batDots += numberOf(indiv, "DOTBALLSFA");
      match.bowlDots += numberOf(indiv, "DOTBALLSBO");
    }
  });
  dbf::WorkArea& fixtures = table("FIXTURES");
  eachRecord(fixtures, [&](std::uint32_t) {
    // Indexing the map creates zero sums for a fixture without counted rows, so its three flags
    // become false rather than keeping old contents.
    const Sums match = sums[matchOf(fixtures)];
    fixtures.set("BATBALLS", Value::logical(match.balls != 0));
    fixtures.set("BATDOTS", Value::logical(match.batDots != 0));
    fixtures.set("BOWLDOTS", Value::logical(match.bowlDots != 0));
    ++changed;
  });
  workspace().commitAll();
  return changed;
}

// Clears the dismissal text on rows with a negative code, then has the caller's rule rebuild each
// result that mentions rain.
int patchV429(const std::function<std::string()>& rainResult) {
  TLR_OP("PATCHV429");
  dbf::WorkArea& indiv = table("INDIV");
  int changed = 0;
  eachRecord(indiv, [&](std::uint32_t) {
    // Rows already blank are passed over, which keeps them out of the count.
    if (numberOf(indiv, "CODE") < 0 && !textOf(indiv, "HOWOUT").empty()) {
      indiv.set("HOWOUT", Value::text(""));
      ++changed;
    }
  });
  dbf::WorkArea& fixtures = table("FIXTURES");
  eachRecord(fixtures, [&](std::uint32_t record) {
    std::string result = fixtures.get("RESULT").asText();
    // Only this copy is upper-cased, for the search. The cast to unsigned char is needed because
    // toupper is undefined for negative values, which characters above 127 can be.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (result.find("RAIN") == std::string::npos || !rainResult) return;
    // The rule takes no arguments: it finds its match through the selected area, standing on this
    // record.
    workspace().select("FIXTURES");
    const std::string rebuilt = rainResult();
    fixtures.goTo(record);  // the rule reads the match's rows
    fixtures.set("RESULT", Value::text(rebuilt));
    ++changed;
  });
  workspace().commitAll();
  return changed;
}

// Changes no table data: it looks for batting partners whose codes are not in CUMULATE, lists
// their matches in a text file and returns how many there are.
int patchV430() {
  TLR_OP("PATCHV430");
  dbf::WorkArea& indiv = table("INDIV");
  dbf::WorkArea& players = table("CUMULATE");
  dbf::WorkArea& fixtures = table("FIXTURES");
  std::map<std::string, std::uint32_t> matchRecords;
  eachRecord(fixtures, [&](std::uint32_t record) { matchRecords[matchOf(fixtures)] = record; });

  auto registered = [&](const std::string& partner) {
    // The code stands in the first four characters of the partner text, so "  12" reads as 12;
    // this is why callers pass the field untrimmed. A blank code counts as 0.
    const double code = Value::text(partner.substr(0, 4)).isEmpty()
                            ? 0
                            : std::strtod(partner.substr(0, 4).c_str(), nullptr);
    players.setOrder(1);
    return players.seek(Value::number(code));
  };
  std::vector<std::string> lines;
  std::string lastReported;
  const int indivOrder = indiv.order();
  // Order 1 runs by match key and keeps the rows of one match together. Remembering just the last
  // reported match is therefore enough to list each match once.
  indiv.setOrder(1);
  for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
    if (!indiv.get("CLUBPLAYER").asLogical() || numberOf(indiv, "CODE") <= 0) continue;
    const std::string partnerA = indiv.get("PARTNERA").asText();
    if (kit::trimmed(partnerA).empty()) continue;
    const std::string match = matchOf(indiv);
    if (match == lastReported) continue;
    if (registered(partnerA) && registered(indiv.get("PARTNERB").asText())) continue;
    lastReported = match;
    std::string opponent;
    // A match without a fixture is still listed, with the opponent left blank.
    if (const auto found = matchRecords.find(match); found != matchRecords.end()) {
      fixtures.goTo(found->second);
      opponent = textOf(fixtures, "OPPSNAME");
    }
    char start[16];
    std::snprintf(start, sizeof start, "%5.2f", numberOf(indiv, "STARTTIME"));
    lines.push_back(kit::shortDate(indiv.get("MATCHDATE").asDate()) + "  " + start + "  Vs " +
                    opponent);
  }
  // The caller's order goes back before the early return below, so both outcomes leave it
  // restored.
  indiv.setOrder(indivOrder);
  const int n = static_cast<int>(lines.size());
  if (n == 0) return 0;
  const std::string s = n == 1 ? "" : "s";
  std::string list = "\r\n     LIST OF MATCHES THAT HAVE ORPHANED FALL-OF-WICKET PLAYERS\r\n\r\n";
  // The list is text for people to read: the opponents' names (screen
  // text) go in as the characters the screen shows, in UTF-8.
  for (const std::string& line : lines) list += "          " + term::cp437ToUtf8(line) + "\r\n";
  list += "\r\n\r\n";
  list += "     The above " + std::to_string(n) + " match" + (n > 1 ? "es were" : " was") +
          " found to have orphaned Fall-of-Wicket record" + s + ".\r\n";
  list += "     To resolve, go to \"EDIT MATCH\" for each, scroll through all screens,\r\n";
  list += "     and \"SAVE\" (without making any changes) and this will resolve.\r\n";
  // The list is the program's own file: whatever stands under its name is
  // replaced, never written through.
  std::string refusal;
  // The file is written before the alert that refers to it; if writing fails, the exception keeps
  // that alert from appearing.
  if (const int error = os::writeOwnFile(kOrphansList, list, false, &refusal); error != 0)
    throw std::runtime_error(std::string(kOrphansList) + ": " + refusal);
  storeUi().alertBox("ALERT!  " + std::to_string(n) +
                         " matches were found to have orphaned Fall-of-Wicket record" + s +
                         ".;This was due to a coding error in the \"Merge-Player\" "
                         "function.;See \"ORPHANS.TXT\" file for details and how to resolve.",
                     {}, kBoxColour, 'B');
  return n;
}

void refreshMvp(std::string_view /*mode*/, const std::function<void()>& mvpForCurrentRow) {
  TLR_OP("REFRESHMVP");
  StoreUi& ui = storeUi();
  ui.saveScreen();
  const std::string colour = ui.setColour(kBoxColour);
  ui.drawGauge("RE-CALCULATING MVP POINTS");
  dbf::WorkArea& indiv = table("INDIV");
  indiv.setOrder(1);
  // Rows that are skipped also advance the gauge, so it measures the walk: 50 rows of 200 show 25.
  const double all = indiv.recordCount();
  double done = 0;
  for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
    if (indiv.get("CLUBPLAYER").asLogical() && numberOf(indiv, "CODE") > 0 && mvpForCurrentRow) {
      // The callback may move INDIV, so the row is noted and restored; otherwise the next skip
      // would start from the wrong place.
      const std::uint32_t row = indiv.recordNumber();
      workspace().select("INDIV");
      mvpForCurrentRow();
      indiv.goTo(row);
    }
    ++done;
    ui.updateGauge(all == 0 ? 100 : done / all * 100);
  }
  workspace().commitAll();
  ui.setColour(colour);
  ui.restoreScreen();
  ui.successTones();
}

bool patchCommon(int row, int column, std::string_view fromVersion, const UpgradeHooks& hooks) {
  TLR_OP("PATCHCOMMON");
  StoreUi& ui = storeUi();
  // Text that doesn't start with a number reads as 0 and gets every patch, while "<Unknown>"
  // counts as 4.0 and misses only the first. "4.30" reads as 4.3, which is above 4.29.
  const double v =
      fromVersion == "<Unknown>" ? 4.0 : std::strtod(std::string(fromVersion).c_str(), nullptr);
  int n = 0;
  dbf::WorkArea& indiv = table("INDIV");
  if (v < 4) {
    eachRecord(indiv, [&](std::uint32_t) { n += textOf(indiv, "FIELDER") == "<Anonymous>"; });
    // Blank fielders of run-outs are filled in only when at least one "<Anonymous>" shows that the
    // old convention was in use.
    if (n > 0) {
      eachRecord(indiv, [&](std::uint32_t) {
        const std::string fielder = textOf(indiv, "FIELDER");
        if (fielder == "<Anonymous>" || (textOf(indiv, "HOWOUT") == "Run Out" && fielder.empty())) {
          // The text "-6" is the code of the reserved "Unsure" player in CUMULATE.
          indiv.set("FIELDER", Value::text(indiv.get("CLUBPLAYER").asLogical() ? "Unsure" : "-6"));
        }
      });
    }
  }
  if (v < 4.21) {
    dbf::WorkArea& control = table("CONTROL");
    control.goTop();
    control.set("DELCOUNT", Value::number(0));
    const double printer = numberOf(control, "PRINTER");
    if (printer < 1 || printer > 2) control.set("PRINTER", Value::number(1));
    // The reserved "Unsure" row is found by its code: after deleted rows
    // were dropped it need not be the second record any more.
    dbf::WorkArea& players = table("CUMULATE");
    players.setOrder(1);
    if (players.seek(Value::number(-6))) players.set("SURNAME", Value::text("Unsure"));
  }
  if (v < 4.25) n = patchV425();
  if (v < 4.29) n = patchV429(hooks.rainResult);
  if (v < 4.3) n = patchV430();
  workspace().commitAll();
  ui.say(row + 6, column, n == 0 ? "Completed     " : completedCount(n), kLineColour);

  if (v < 4.24) {
    int withPoints = 0;
    // MVBAT above 0 on any row means that points exist, and only then is the user asked about
    // recalculating.
    eachRecord(indiv, [&](std::uint32_t) { withPoints += numberOf(indiv, "MVBAT") > 0; });
    if (withPoints > 0) {
      const int choice = ui.alertBox(
          "Upgrade has detected existing MVP values.;Are you sure you wish to recalculate "
          "MVPs?;This can take a while ...",
          {"Skip", "Re-Calculate"}, kBoxColour, 'B');
      // Buttons count from 1, so 2 is "Re-Calculate"; any other answer leaves the points as they
      // are.
      if (choice == 2) {
        ui.say(row + 7, column, "Processing ...", kBlinkColour);
        refreshMvp("UPGRADE", hooks.mvpForCurrentRow);
        ui.say(row + 7, column, "Completed     ", kLineColour);
      } else {
        ui.say(row + 7, column, "Not Requested ", kLineColour);
      }
    }
  } else {
    ui.say(row + 7, column, "Not Required  ", kLineColour);
  }
  return true;
}

}  // namespace tlr
