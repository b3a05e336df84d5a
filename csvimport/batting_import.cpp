#include "csvimport/batting_import.h"

#include <algorithm>
#include <map>
#include <vector>

#include "csvimport/card_names.h"
#include "csvimport/delivery.h"
#include "csvimport/import_extras.h"
#include "csvimport/import_table.h"
#include "csvimport/multi_wicket.h"
#include "csvimport/name_lists.h"
#include "csvimport/team_player.h"
#include "csvimport/wicket_texts.h"
#include "entry/dismissals.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr::csvimport {

namespace {

using xbase::Value;

// Rows below this batting position are settled as not out or did not bat
// at the end of an innings.
constexpr int kSettledBelowPosition = 20;

// The club player's register code on CLUB1, which holds every club player
// of the match, as trimmed text; empty when he is not there. CLUB1 keeps
// its place.
std::string clubCode(std::string_view name, const Delivery& delivery) {
  dbf::WorkArea* club = area(entry::kClub1);
  if (club == nullptr) return {};
  const kit::OrderAndRecordKept kept(*club);
  if (!findTeamPlayer(*club, name, delivery)) return {};
  return std::to_string(numberOf(*club, "CODE"));
}

// Who took the wicket, on the dismissed batter's row of the batting sheet:
// on a club row the opponents' card names, on an opposition row the club
// players' register codes. A club player not found leaves the field as it
// was.
void creditWicket(dbf::WorkArea& sheet, const Delivery& d) {
  const bool club = entry::isClubSheet(sheet.alias());
  if (creditToPlayer(d.wicket, "FIELDER")) {
    std::string fielder;
    if (d.fielder1.empty()) {
      fielder = club ? "Sub" : "-5";
    } else if (kit::upperCase(d.fielder1) == "UNKNOWN") {
      fielder = club ? "Unsure" : "-6";
    } else {
      fielder = club ? importCardName(d.fielder1, sheet.alias()) : clubCode(d.fielder1, d);
    }
    if (!fielder.empty()) sheet.set("FIELDER", Value::text(fielder));
  }
  if (creditToPlayer(d.wicket, "BOWLER")) {
    const std::string bowler =
        club ? importCardName(d.bowler, sheet.alias()) : clubCode(d.bowler, d);
    if (!bowler.empty()) sheet.set("BOWLER", Value::text(bowler));
  }
}

// The row of the batter dismissed on the delivery, the sheet put on it;
// false when the dismissal cannot be recorded.
bool goToDismissed(dbf::WorkArea& sheet, const Delivery& d, std::uint32_t striker) {
  if (d.dismissBat.find(',') != std::string::npos) {
    return importMultiWicketBall(sheet, d.dismissBat, d.wicket);
  }
  if (!d.batter.starts_with(d.dismissBat)) return goToImportName(sheet, d.dismissBat);
  sheet.goTo(striker);
  return true;
}

void recordDismissal(dbf::WorkArea& sheet, const Delivery& d, std::uint32_t striker) {
  if (goToDismissed(sheet, d, striker)) {
    const std::string howOut = textOf(sheet, "HOWOUT");
    if (howOut.empty() || entry::dismissalCode(howOut) == entry::kRetiredNotOut) {
      sheet.set("HOWOUT", Value::text(importValidHowOut(d.wicket)));
    }
    creditWicket(sheet, d);
  }
  sheet.setOrder(entry::kOrderCard);
  sheet.goTo(striker);
}

void recordStroke(dbf::WorkArea& sheet, const Delivery& d) {
  addTo(sheet, "SCORE", d.runs);
  if (d.runs == 4) addTo(sheet, "FOURS", 1);
  if (d.runs == 6) addTo(sheet, "SIXES", 1);
  if (!d.extra.starts_with("Wide")) {
    addTo(sheet, "BALLSFACED", 1);
    if (d.runs == 0) addTo(sheet, "DOTBALLSFA", 1);
  }
}

// Whether the delivery dismissed (or retired) the batter of that name.
bool dismissedOn(const Delivery& d, const std::string& name) {
  if (d.wicket.empty()) return false;
  if (d.dismissBat.find(',') != std::string::npos) {
    const std::vector<std::string> names = moreThanOneName(d.dismissBat);
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  return d.batter.starts_with(d.dismissBat) ? name == d.batter : name == d.dismissBat;
}

// A batter who retired not out and came back is at the crease on the
// innings' last ball (in the order of the file) without being dismissed or
// retired on it: he is not out at the end.
void settleResumedBatters(dbf::WorkArea& sheet, const Delivery& lastBall) {
  sheet.setOrder(entry::kOrderCard);
  for (sheet.goTop(); !sheet.eof() && numberOf(sheet, "BATORDER") < kSettledBelowPosition;
       sheet.skip()) {
    if (entry::dismissalCode(textOf(sheet, "HOWOUT")) != entry::kRetiredNotOut) continue;
    const std::string name = textOf(sheet, "IMPORTNAME");
    const bool atCrease = !name.empty() && (name == lastBall.batter || name == lastBall.nonStriker);
    if (atCrease && !dismissedOn(lastBall, name)) {
      sheet.set("HOWOUT", Value::text(std::string(entry::dismissalText(entry::kNotOut))));
    }
  }
}

void settleNotOuts(dbf::WorkArea& sheet, const Delivery& last) {
  sheet.setOrder(entry::kOrderCard);
  for (sheet.goTop(); !sheet.eof() && numberOf(sheet, "BATORDER") < kSettledBelowPosition;
       sheet.skip()) {
    if (!textOf(sheet, "HOWOUT").empty()) continue;
    const std::string name = textOf(sheet, "IMPORTNAME");
    const bool atCrease = !name.empty() && (name == last.batter || name == last.nonStriker);
    sheet.set("HOWOUT", Value::text(std::string(
                            entry::dismissalText(atCrease ? entry::kNotOut : entry::kDidNotBat))));
  }
}

void importBattingCard(dbf::WorkArea& sheet, dbf::WorkArea& import, int innings) {
  sheet.setOrder(entry::kOrderCard);
  int position = -1;
  bool striker = false;
  std::uint32_t strikerRecord = 0;
  bool any = false;
  Delivery last;      // the last visited: the highest batting position's last ball
  Delivery lastBall;  // the innings' last ball in the order of the file
  std::uint32_t lastBallRecord = 0;
  import.setOrder(kOrderEveryDelivery);
  for (import.seek(Value::text(std::to_string(innings))); !import.eof(); import.skip()) {
    const Delivery d = readDelivery(import);
    if (d.innings != innings) break;
    any = true;
    if (d.battingPos != position) {
      position = d.battingPos;
      striker = goToBatOrder(sheet, position);
      strikerRecord = sheet.recordNumber();
      if (!striker) kit::alertBox("CODING ERROR:  Batter not found!");
    }
    if (striker) {
      if (!d.wicket.empty()) recordDismissal(sheet, d, strikerRecord);
      recordStroke(sheet, d);
    }
    importAddExtras(sheet.alias(), d);
    last = d;
    if (import.recordNumber() >= lastBallRecord) {
      lastBallRecord = import.recordNumber();
      lastBall = d;
    }
  }
  if (any) {
    settleNotOuts(sheet, last);
    settleResumedBatters(sheet, lastBall);
  }
}

}  // namespace

void importBattingCards(const std::vector<std::string>& sequence) {
  dbf::WorkArea* import = area(kImportAlias);
  if (import == nullptr) return;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    dbf::WorkArea* sheet = area(sequence[i]);
    if (sheet != nullptr) importBattingCard(*sheet, *import, static_cast<int>(i) + 1);
  }
  import->setOrder(0);
}

void importCheckNo(const std::vector<std::string>& sequence) {
  TLR_OP("IMPORTCHECKNO");
  dbf::WorkArea* import = area(kImportAlias);
  if (import == nullptr) return;
  std::map<int, std::string> lastNonStriker;  // by innings
  const kit::OrderAndRecordKept kept(*import);
  import->setOrder(0);
  for (import->goTop(); !import->eof(); import->skip()) {
    lastNonStriker[numberOf(*import, "INNINGS")] = textOf(*import, "NONSTRIKER");
  }
  for (const auto& [innings, nonStriker] : lastNonStriker) {
    if (innings < 1 || innings > static_cast<int>(sequence.size())) continue;
    dbf::WorkArea* sheet = area(sequence[static_cast<std::size_t>(innings - 1)]);
    if (sheet == nullptr || !goToImportName(*sheet, nonStriker)) continue;
    if (numberOf(*sheet, "BALLSFACED") == 0 &&
        entry::dismissalCode(textOf(*sheet, "HOWOUT")) == entry::kDidNotBat) {
      sheet->set("HOWOUT", Value::text(std::string(entry::dismissalText(entry::kNotOut))));
      sheet->commit();
    }
  }
}

}  // namespace tlr::csvimport
