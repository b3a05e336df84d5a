// The record holders are kept in memory while AVE is read and written to
// the season rows at the end: a record compared with its own rounded field
// (the economy record keeps one decimal of a two-decimal figure) would
// take ties for improvements.
#include "stats/team_records.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/ui/picture.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"
#include "stats/age_summary.h"
#include "stats/all_seasons.h"
#include "stats/partnerships.h"
#include "stats/qualification.h"
#include "stats/record_table.h"
#include "stats/record_texts.h"
#include "stats/summary_memo.h"

namespace tlr::stats {
namespace {

using xbase::Value;

// The width of the season label AVE keeps in POSTCODE.
constexpr std::size_t kAveLabelWidth = 8;

// The best value so far and the text of whoever holds it, one line for each player who shares it.
struct Holding {
  double value = 0;
  std::string holders;
};

// One season's records while AVE is being read. A newly made one holds the start values, which is
// also how assessPlayers clears the rows.
struct SeasonRecords {
  std::array<Holding, kIndividualRecords.size()> records;
  double bestWickets = 0;
  double bestRuns = kBestBowlingStartRuns;
  std::string bestFigures;
  std::string bestHolders;

  SeasonRecords() {
    for (std::size_t i = 0; i < records.size(); ++i) records[i].value = kIndividualRecords[i].start;
  }
};

struct Thresholds {
  bool battingByRuns = false;
  double batting = 0;
  bool bowlingByWickets = false;
  double bowling = 0;
};

// Without a CONTROL table both limits are 0: every player then meets the batting limit, and every
// bowler with a wicket the bowling one.
Thresholds thresholds() {
  Thresholds result;
  if (dbf::WorkArea* control = workspace().find("CONTROL")) {
    // Only "R" measures batting by runs and only "W" bowling by wickets. Anything else, blank
    // included, goes by COMPINNS and by overs.
    result.battingByRuns = kit::trimmed(control->get("BATCRITBY").asText()) == "R";
    result.batting = control->get("BATCRIT").asNumber();
    result.bowlingByWickets = kit::trimmed(control->get("BOWLCRITBY").asText()) == "W";
    result.bowling = control->get("BOWLCRIT").asNumber();
  }
  return result;
}

double figure(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

bool meetsBowlingThreshold(const dbf::WorkArea& ave, const Thresholds& limits) {
  const double wickets = figure(ave, "BOWLWKTS");
  // A bowler without a wicket does not qualify however low the limit is. Reaching the limit
  // exactly is enough: with 20 wickets asked for, 20 will do.
  return wickets > 0 &&
         (limits.bowlingByWickets ? wickets : figure(ave, "OVERS")) >= limits.bowling;
}

bool isCandidate(Candidates candidates, const dbf::WorkArea& ave, const Thresholds& limits) {
  switch (candidates) {
    case Candidates::Everyone:
      return true;
    case Candidates::Batters:
      return figure(ave, "INNINGS") > 0;
    case Candidates::BattingThreshold:
      return (limits.battingByRuns ? figure(ave, "BATRUNS") : figure(ave, "COMPINNS")) >=
             limits.batting;
    case Candidates::BowlingThreshold:
      return meetsBowlingThreshold(ave, limits);
    case Candidates::WicketTakers:
      return figure(ave, "BOWLWKTS") > 0;
    case Candidates::Bowlers:
      // Either figure is enough, so a player with runs conceded but no overs recorded still counts
      // as a bowler.
      return figure(ave, "OVERS") > 0 || figure(ave, "BOWLRUNS") > 0;
  }
  return false;
}

std::string wholeNumber(double value) {
  return kit::trimmed(xbase::str(value, 10));
}

// A share of a season total as the records show it: "   25.0%".
std::string share(double part, double whole) {
  return ui::transform(Value::number(whole == 0 ? 0 : part / whole * 100), "99999.9%");
}

std::string holderText(HolderText kind, const dbf::WorkArea& ave, const dbf::WorkArea& season) {
  const std::string name = registers::playerFullName(
      ave.get("FIRSTNAME").asText(), ave.get("INITIALS").asText(), ave.get("SURNAME").asText());
  const double overs = figure(ave, "OVERS");
  // This part closes the bracket that the strike rate and economy texts open: "(12 in" is followed
  // by the overs and ")".
  const std::string oversPart = " " + oversText(overs) + " over" + kit::plural(overs) + ")";
  switch (kind) {
    case HolderText::Name:
      return name;
    case HolderText::Innings:
      return name + "  (" + wholeNumber(figure(ave, "INNINGS")) + " Inns)";
    case HolderText::BestScore:
      return name + (ave.get("BESTNO").asLogical() ? " (n/o) on " : " on ") +
             kit::shortDate(ave.get("BESTBATDT").asDate());
    case HolderText::WicketShare:
      // The shares are taken from totals in the season row, so these must be filled in before the
      // players are assessed.
      return name + share(figure(ave, "BOWLWKTS"), figure(season, "OTOTWKTS"));
    case HolderText::StrikeRate:
      return name + "  (" + wholeNumber(figure(ave, "BOWLWKTS")) + " in" + oversPart;
    case HolderText::OversShare:
      return name + share(overs, figure(season, "COVERS"));
    case HolderText::Economy:
      return name + "  (" + wholeNumber(figure(ave, "BOWLRUNS")) + " off" + oversPart;
  }
  return name;
}

void offer(Holding& held, const IndividualRecord& record, double value, const std::string& text) {
  // A better value throws out all earlier holders, an equal one adds a line, and a worse one
  // changes nothing. In a record for the highest value, 40, 52 and 52 leave the second and third
  // players as holders.
  if (beats(record.best, value, held.value)) {
    held.value = value;
    held.holders = text;
  } else if (joins(record.best, value, held.value)) {
    held.holders += std::string(kCrLf) + text;
  }
}

// One AVE row into its season's records.
void assessPlayer(SeasonRecords& season, const dbf::WorkArea& ave, const dbf::WorkArea& seasonRow,
                  const Thresholds& limits) {
  for (std::size_t i = 0; i < kIndividualRecords.size(); ++i) {
    const IndividualRecord& record = kIndividualRecords[i];
    if (!isCandidate(record.candidates, ave, limits)) continue;
    offer(season.records[i], record, figure(ave, record.figure),
          holderText(record.text, ave, seasonRow));
  }
  // Best bowling stands apart from the table of records because it compares two figures, and it is
  // open only to bowlers who meet the limit.
  if (!meetsBowlingThreshold(ave, limits)) return;
  const double wickets = figure(ave, "BESTBWKTS");
  const double runs = figure(ave, "BESTBRUNS");
  const std::string name = registers::playerFullName(
      ave.get("FIRSTNAME").asText(), ave.get("INITIALS").asText(), ave.get("SURNAME").asText());
  const std::string holder = name + " on " + kit::shortDate(ave.get("BESTBOWLDT").asDate());
  // More wickets win, then fewer runs. Against 6 for 30, 6 for 25 takes the record, another 6 for
  // 30 shares it and 5 for 10 does nothing.
  if (wickets > season.bestWickets || (wickets == season.bestWickets && runs < season.bestRuns)) {
    season.bestWickets = wickets;
    season.bestRuns = runs;
    season.bestFigures = wholeNumber(wickets) + " for " + wholeNumber(runs);
    season.bestHolders = holder;
  } else if (wickets == season.bestWickets && runs == season.bestRuns && wickets > 0) {
    season.bestHolders += std::string(kCrLf) + holder;
  }
}

// Writes to the row TEAMRECS stands on and sets every record field, so nothing of an earlier
// assessment is left behind.
void writeRecords(dbf::WorkArea& teamRecs, const SeasonRecords& season) {
  for (std::size_t i = 0; i < kIndividualRecords.size(); ++i) {
    teamRecs.set(kIndividualRecords[i].field, Value::number(season.records[i].value));
    teamRecs.set(kIndividualRecords[i].holders, Value::text(season.records[i].holders));
  }
  teamRecs.set("BOWLBESTW", Value::number(season.bestWickets));
  teamRecs.set("BOWLBESTR", Value::number(season.bestRuns));
  teamRecs.set("BOWLBESTD1", Value::text(season.bestFigures));
  teamRecs.set("BOWLBESTDE", Value::text(season.bestHolders));
}

// Every row's records back to their start values, its ages counted afresh;
// then the holders among the players of each season.
void assessPlayers(dbf::WorkArea& teamRecs, dbf::WorkArea& ave) {
  // All rows are cleared first, since a season without a qualifying AVE row is not written again
  // below and would otherwise keep its old holders.
  for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
    writeRecords(teamRecs, SeasonRecords());
    teamRecs.set("COMBAGE", Value::number(0));
    teamRecs.set("PLAYERS", Value::number(0));
  }

  const Thresholds limits = thresholds();
  // Keyed by the TEAMRECS record number, because AVE is read by code and not by season, so several
  // seasons may be under way at once.
  std::map<std::uint32_t, SeasonRecords> seasons;
  const kit::OrderAndRecordKept keepAve(ave);
  ave.setOrder(1);  // the code
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    // Rows without a match played or without a positive code take no part in the records.
    if (figure(ave, "PLAYED") <= 0 || figure(ave, "CODE") <= 0) continue;
    std::string label = ave.get("POSTCODE").asText();
    // Pads or cuts the label to exactly eight characters for the search, so "2004" becomes "2004"
    // and four blanks.
    label.resize(kAveLabelWidth, ' ');
    // The search also puts TEAMRECS on the season's row, from which the next line takes the record
    // number and the totals.
    if (!teamRecs.seek(Value::text(label))) continue;
    assessPlayer(seasons[teamRecs.recordNumber()], ave, teamRecs, limits);
  }
  for (const auto& [record, season] : seasons) {
    teamRecs.goTo(record);
    writeRecords(teamRecs, season);
  }
}

// The "ALL SEASONS" row counts the ages of every season's matches.
void sumAllSeasonsAges(dbf::WorkArea& teamRecs) {
  double combinedAge = 0;
  double players = 0;
  // Record numbers start at 1, so 0 means that no "ALL SEASONS" row was found, and then nothing is
  // written.
  std::uint32_t allSeasons = 0;
  for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
    if (kit::trimmed(teamRecs.get("SEASON").asText()) == kAllSeasons) {
      allSeasons = teamRecs.recordNumber();
      // The total row is left out of its own sum, or every run would add the previous total again.
      continue;
    }
    combinedAge += figure(teamRecs, "COMBAGE");
    players += figure(teamRecs, "PLAYERS");
  }
  if (allSeasons == 0) return;
  teamRecs.goTo(allSeasons);
  // The average weighs each season by its players: 1100 years over 44 and 2310 over 66 give 3410 /
  // 110 = 31, not the 30 halfway between 25 and 35.
  teamRecs.set("COMBAGE", Value::number(combinedAge));
  teamRecs.set("PLAYERS", Value::number(players));
  teamRecs.set("TEAMAGEDAT",
               Value::text(ageDetail(players == 0 ? 0 : combinedAge / players, false, {}, true)));
}

// Whether the row has no holder of the record.
bool unheld(const dbf::WorkArea& teamRecs, std::string_view holders) {
  return kit::trimmed(teamRecs.get(holders).asText()).empty();
}

}  // namespace

// Works the records out again for as long as the user chooses to re-set the criteria, and does
// nothing if TEAMRECS or AVE is not open. Screen, selected area and TEAMRECS record are put back
// at the end.
void teamRecordsData(bool editing, std::string_view job) {
  TLR_OP("TEAMRECORDSDATA");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* teamRecs = tables.find("TEAMRECS");
  dbf::WorkArea* ave = tables.find("AVE");
  if (teamRecs == nullptr || ave == nullptr) return;
  dbf::WorkArea* selectedBefore = tables.selected();
  const kit::ScreenImage screen = kit::screenSave();
  const kit::RecordKept keepRow(*teamRecs);
  // Noted before the walks below move TEAMRECS, because the warnings look only at the row it stood
  // on at the start.
  const bool startedOnARow = !teamRecs->eof();
  const std::uint32_t startRow = teamRecs->recordNumber();

  while (qualificationCriteria().inclusion(editing)) {
    kit::variMessage("Assessing Criteria", kit::kDialogColour);
    storeUi().pause(2);

    // The order matters: this clears COMBAGE and PLAYERS, so it must come before the ages are
    // counted, and sumAllSeasonsAges must come after.
    assessPlayers(*teamRecs, *ave);
    dobSummary();
    if (teamRecs->countVisible() > 1 && (job == "ST" || job == "E")) {
      fillTotals();
      setCriteriaTotals();
    }
    sumAllSeasonsAges(*teamRecs);
    for (teamRecs->goTop(); !teamRecs->eof(); teamRecs->skip()) {
      // A partnership text that is already there is kept; only an empty one is made. The summary
      // memo is made again for every row.
      if (kit::trimmed(teamRecs->get("PARTNERALL").asText()).empty()) makePartnershipMemo();
      makeOneMemo();
    }
    teamRecs->commit();

    // With no row to begin with there is no season to check for holders, so the loop ends without
    // a warning.
    if (!startedOnARow) break;
    teamRecs->goTo(startRow);
    if (unheld(*teamRecs, "BATAVEDET")) {
      storeUi().errorBeep();
      // The first button answers 1 and repeats the whole assessment, this time with the criteria
      // open for editing. With any other answer the bowling check still follows.
      if (storeUi().alertBox("WARNING:  No players have met the Batting Criteria set!",
                             {"Re-set criteria", "Continue"}, kit::kErrorColour) == 1) {
        kit::screenRest(screen);
        editing = true;
        continue;
      }
    }
    if (unheld(*teamRecs, "BOWLAVEDET")) {
      storeUi().errorBeep();
      if (storeUi().alertBox("WARNING:  No players have met the Bowling Criteria set!",
                             {"Re-set criteria", "Continue"}, kit::kErrorColour) == 1) {
        kit::screenRest(screen);
        editing = true;
        continue;
      }
    }
    break;
  }
  // Reached both when the criteria step declines and when the assessment is accepted.
  kit::screenRest(screen);
  tables.select(selectedBefore);
}

}  // namespace tlr::stats
