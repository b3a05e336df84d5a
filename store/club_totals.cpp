// FILLCUMULATE and GETWICKETDETAILS: a club sheet's rows into the players'
// totals, each row's fielding and bowling dismissals first recounted from
// the opponents' batting card of the same innings pair.
#include <string>

#include "entry/dismissals.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "store/accumulate.h"
#include "store/match_sheets.h"
#include "store/save_match.h"
#include "store/stored_match.h"

namespace tlr::store {

using xbase::Value;

namespace {

constexpr const char* kRecounted[] = {"CATCHES", "STUMPINGS", "FLDRUNOUTS", "CAUGHT",
                                      "BOWLED",  "LBW",       "STUMPED",    "HITWKT"};

void addOne(dbf::WorkArea& row, const char* field) {
  row.set(field, Value::number(row.get(field).asNumber() + 1));
}

}  // namespace

void getWicketDetails(std::string_view pairDigit) {
  TLR_OP("GETWICKETDETAILS");
  dbf::WorkArea& club = *workspace().selected();
  const std::string reference = entry::isClubSheet(club.alias())
                                    ? codeText(club.get("CODE").asNumber())
                                    : kit::trimmed(club.get("NAME").asText());
  for (const char* field : kRecounted) club.set(field, Value::number(0));

  dbf::WorkArea& opponents = openArea("OPPS" + std::string(pairDigit));
  {
    KeepPosition keep(opponents);
    opponents.setOrder(entry::kOrderCard);
    for (opponents.goTop(); !opponents.eof(); opponents.skip()) {
      const std::string howOut = kit::trimmed(opponents.get("HOWOUT").asText());
      if (kit::trimmed(opponents.get("BOWLER").asText()) == reference) {
        switch (entry::dismissalCode(howOut)) {
          case entry::kCaught:
            addOne(club, "CAUGHT");
            break;
          case entry::kBowled:
            addOne(club, "BOWLED");
            break;
          case entry::kLbw:
            addOne(club, "LBW");
            break;
          case entry::kStumped:
            addOne(club, "STUMPED");
            break;
          case entry::kHitWicket:
            addOne(club, "HITWKT");
            break;
          default:
            break;
        }
      }
      // A caught-and-bowled names the player in both, and counts in both.
      if (kit::trimmed(opponents.get("FIELDER").asText()) == reference) {
        switch (howOut.empty() ? ' ' : howOut.front()) {
          case 'C':
            addOne(club, "CATCHES");
            break;
          case 'R':
            addOne(club, "FLDRUNOUTS");
            break;
          case 'S':
            addOne(club, "STUMPINGS");
            break;
          default:
            kit::alertBox("CODING ERROR: How out not recognised for Fielder");
            break;
        }
      }
    }
  }
  workspace().select(&club);
}

void fillCumulate(std::uint32_t fixtureRecord) {
  TLR_OP("FILLCUMULATE");
  dbf::WorkArea& sheet = *workspace().selected();
  dbf::WorkArea& match = openArea(entry::kMatchAlias);
  match.goTop();
  const xbase::Date matchDate = match.get("MATCHDATE").asDate();
  const double startTime = match.get("STARTTIME").asNumber();
  const std::string pair(1, sheet.alias().back());
  sheet.setOrder(entry::kOrderCard);
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    getWicketDetails(pair);
    // Walking the opponents' sheet moved the register with it; the sheet's
    // relation puts it back on this row's player.
    sheet.goTo(sheet.recordNumber());
    cumulate(+1, "CUMULATE", matchDate, fixtureRecord, startTime);
    workspace().select(&sheet);
    advanceSaveGauge();
  }
}

}  // namespace tlr::store
