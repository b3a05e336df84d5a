// The averages extraction. One forward pass over INDIV in match-key order
// (the innings walk): each row passes the request's filter or is skipped; a
// kept club row goes into its player's AVE row through the accumulation
// routine, an opposition row credits substitutes and unknown fielders, and
// in the team jobs every kept row goes into its season's team totals. The
// register and AVE are sought only for the club rows that are kept.
#include "stats/ave_extract.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/row_context.h"
#include "kit/screen_frame.h"
#include "kit/season_label.h"
#include "stats/ave_rows.h"
#include "stats/innings_walk.h"
#include "stats/match_count.h"
#include "stats/record_steps.h"
#include "stats/table_fields.h"
#include "stats/team_figures.h"
#include "stats/team_totals.h"
#include "stats/walk_ducks.h"
#include "stats/work_tables.h"
#include "store/accumulate.h"
#include "store/ave_layout.h"
#include "store/held_rows.h"
#include "store/stored_match.h"

namespace tlr::stats {
namespace {

using xbase::Date;
using xbase::Value;

constexpr std::string_view kCumulativeLabel = "CUMULATIVE";

bool keepsTeamFigures(std::string_view job) {
  return job == "T" || job == "ST" || job == "E" || job == "V";
}

// The season break of the control record: whether the club's season spans
// the year end, and the day and month a season begins.
struct SeasonBreak {
  bool split = false;
  int month = 1;
  int day = 1;
};

SeasonBreak seasonBreak() {
  SeasonBreak result;
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr || !control->get("SPLITYEAR").asLogical()) return result;
  result.split = true;
  result.month = static_cast<int>(num(*control, "SPLITMONTH"));
  result.day = static_cast<int>(num(*control, "SPLITDAY"));
  return result;
}

// The label of the season a match date lies in: with a break, the season
// whose first year is the date's year when the date falls on or after that
// year's break day, else the year before; without one, the calendar year.
std::string seasonOf(Date date, const SeasonBreak& breakDay) {
  const int year = date.year();
  if (!breakDay.split) return setSeason(year, year);
  const int first = date >= Date::fromYmd(year, breakDay.month, breakDay.day) ? year : year - 1;
  return setSeason(first, first + 1);
}

bool setUpTables(std::string_view job) {
  dbf::Workspace& tables = workspace();
  const bool open[] = {tables.find("AVE") != nullptr, tables.find("TEAMRECS") != nullptr,
                       tables.find("TEAMRES") != nullptr};
  if (open[0] && open[1] && open[2]) {
    // A repeated request keeps the tables, their orders and relations; the
    // first order keeps the key of the job that created it.
    emptyWorkTables();
    return true;
  }
  // Whatever is left of an earlier request is made afresh.
  closeDbf({"TEAMRES", "TEAMRECS", "AVE"});
  // The ranking orders are built once the walk has filled the table.
  return makeTeamRecsFile() && makeAveFile(job, RankingOrders::AfterTheWalk);
}

void appendReservedRow(dbf::WorkArea& ave, double code, std::string_view surname) {
  ave.appendBlank();
  put(ave, "CODE", code);
  putText(ave, "SURNAME", surname);
}

// Rows of an area found by seeking a key, gone to by number when the same
// key is sought again: a walk seeks each player's register row and AVE row
// once for every row of his it keeps. Sound while a row found keeps its key
// and stays the first visible one with it: nothing writes to the register
// during the walk, and AVE only gains rows, appended after any row with the
// same key. An area with a filter (which may read other tables) is sought
// every time.
template <class Key>
class SoughtRows {
 public:
  explicit SoughtRows(dbf::WorkArea& area) : area_(area), kept_(area.filterText().empty()) {}

  // As area.seek(key): whether a row with the key was found.
  bool seek(const Key& key, const Value& keyValue) {
    const std::uint32_t record = find(key, keyValue);
    if (record != 0 && (area_.eof() || area_.recordNumber() != record)) area_.goTo(record);
    return record != 0;
  }

  // The record of the row with the key, 0 when there is none; the area
  // moves only when it has to be sought.
  std::uint32_t find(const Key& key, const Value& keyValue) {
    if (const std::uint32_t known = rows_.find(key); known != 0) return known;
    if (!area_.seek(keyValue)) return 0;
    added(key, area_.recordNumber());
    return area_.recordNumber();
  }

  // A row just appended with a key no row had.
  void added(const Key& key, std::uint32_t record) {
    if (kept_) rows_.keep(key, record);
  }

 private:
  // Records by key: player codes, whole numbers in a small range, are
  // looked up by place.
  struct Records {
    static constexpr double kFirstCode = -16;
    static constexpr double kLastCode = 65535;
    std::vector<std::uint32_t> byCode;
    std::unordered_map<Key, std::uint32_t> other;

    static bool isCode(const Key& key) {
      if constexpr (std::is_same_v<Key, double>) {
        return key >= kFirstCode && key <= kLastCode && key == std::trunc(key);
      }
      return false;
    }
    static std::size_t place(const Key& key) {
      if constexpr (std::is_same_v<Key, double>) {
        return static_cast<std::size_t>(key - kFirstCode);
      }
      return 0;
    }
    std::uint32_t find(const Key& key) const {
      if (isCode(key)) return place(key) < byCode.size() ? byCode[place(key)] : 0;
      const auto found = other.find(key);
      return found != other.end() ? found->second : 0;
    }
    void keep(const Key& key, std::uint32_t record) {
      if (isCode(key)) {
        if (byCode.size() <= place(key)) byCode.resize(place(key) + 1, 0);
        if (byCode[place(key)] == 0) byCode[place(key)] = record;
        return;
      }
      other.emplace(key, record);
    }
  };

  dbf::WorkArea& area_;
  bool kept_;
  Records rows_;
};

// The walk itself; `turnout` and `turnoutInnings` come back for the last
// innings' turnout.
WalkEnd walkIndiv(std::string_view job, std::string_view filter, AnalysisParams& params, Date start,
                  Date end, int gaugeTotal, int& turnout, int& turnoutInnings, WalkDucks& ducks) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  dbf::WorkArea& players = *tables.find("CUMULATE");
  dbf::WorkArea& ave = *tables.find("AVE");
  const bool seasonal = store::isSeasonalJob(job);
  const bool teamFigures = keepsTeamFigures(job);
  const bool creditsSubstitutes = job == "CI" || job == "SI";
  const SeasonBreak breakDay = seasonBreak();

  // In the seasonal jobs the season follows the matches; it starts as the
  // season of the start year.
  std::string label(kCumulativeLabel);
  if (seasonal) {
    const int year = start.year();
    label = setSeason(breakDay.split ? year - 1 : year, year);
  }

  store::Accumulation accumulation("AVE");
  // The players' AVE rows are added to in memory and written once, when the
  // walk ends however it ends.
  store::HeldRows heldAve(ave);
  // So is each match's TEAMRES row, until the next match is recorded.
  dbf::WorkArea& teamRes = *tables.find("TEAMRES");
  // The walk alone writes TEAMRES's memos, a match's row at a time.
  store::HeldRows heldTeamRes(teamRes, store::NewMemoBlocks::WhenWritten);
  store::HeldRow* matchResults = nullptr;
  const MatchAgeFields ageFields(teamRes);
  // Each match's ages, written into its held row before that is written.
  MatchAges ages(ageFields);
  // The register is not written while the walk reads it.
  std::unordered_map<double, PlayerAge> playerAges;
  // And each season row's latest match.
  SeasonRows seasons(*tables.find("TEAMRECS"));
  SoughtRows<double> registerRows(players);
  SoughtRows<double> aveRows(ave);             // by code
  SoughtRows<std::string> seasonAveRows(ave);  // by code and season

  // FIXTURES' relations put OPPONENT and TEAMTYPE on each match; TEAMRES's,
  // by the same codes of the match's copy, would only seek them again on
  // every row the walk appends or writes.
  const kit::RelationsPaused pauseResults(teamRes);
  // The walk appends thousands of memos to both work tables.
  MemoHeaderHold holdAveMemos(ave);
  MemoHeaderHold holdResultMemos(teamRes);
  const kit::OrderAndRecordKept keepPlayers(players);
  players.setOrder(1);  // the code
  ave.setOrder(1);

  WalkGauge gauge(gaugeTotal);
  // Whether the match has had a row kept: it is recorded at its first.
  bool matchRecorded = false;
  // The walk's steps work from the rows as read. INDIV is put on the row,
  // and the register on its player, only for the steps that read them
  // there: the texts of a player's records, his AVE row begun, his age, the
  // match recorded, the team totals.
  const store::MatchRow* current = nullptr;
  std::uint32_t playerRecord = 0;  // the register's row of the player; 0: none
  const auto placeIndiv = [&] {
    if (indiv.eof() || indiv.recordNumber() != current->record) indiv.goTo(current->record);
  };
  const auto placePlayer = [&] {
    // A code the register lacks was sought just now and left it at its end.
    if (playerRecord != 0 && (players.eof() || players.recordNumber() != playerRecord)) {
      players.goTo(playerRecord);
    }
  };
  const std::function<void()> placeRow = [&] {
    placeIndiv();
    placePlayer();
  };
  InningsWalk walk{.filter = filter,
                   .start = start,
                   .end = end,
                   .esc = EscChecks::AfterEachKeptRow,
                   .placesKeptRows = false};
  walk.onMatch = [&](const WalkMatch& match) {
    accumulation.matchRows(match.rows);
    gauge.step();
    matchRecorded = false;
  };
  // The players' jobs keep club rows only, yet the club's substitute and
  // unknown fielders of a selected match stand on the opposition's card.
  walk.onLeft = [&](const WalkMatch&, const store::MatchRow& row) {
    if (creditsSubstitutes && matchRecorded && !row.club) subUnsure(seasonal, heldAve, row);
  };
  walk.onRow = [&](const WalkMatch& match, const store::MatchRow& row) {
    current = &row;
    if (!matchRecorded) {
      matchRecorded = true;
      // The last innings of the match before still has its turnout to
      // hand on, and TEAMRECS stands on that match's season row only
      // until this match is recorded: in a seasonal job the next match
      // may open another season.
      teamTurnout(turnout, turnoutInnings);
      turnout = 0;
      static const FieldOf kBatBalls("BATBALLS"), kBatDots("BATDOTS"), kBowlDots("BOWLDOTS");
      if (!logical(fixtures, kBatBalls)) params.ballsFacedRecorded = false;
      if (!logical(fixtures, kBatDots)) params.dotBallsFacedRecorded = false;
      if (!logical(fixtures, kBowlDots)) params.dotBallsBowledRecorded = false;
      params.innings = 0;
      if (seasonal) label = seasonOf(match.date, breakDay);
      ages.write();
      heldTeamRes.write();
      placeIndiv();
      fixtureData(label, match.date, seasons);
      matchResults = &heldTeamRes.row(teamRes.recordNumber());
    }

    // A new innings: the turnout counted so far belongs to the innings it
    // was counted in.
    const int innings = static_cast<int>(row.innings);
    if (innings != params.innings) {
      teamTurnout(turnout, turnoutInnings);
      params.innings = innings;
      turnoutInnings = innings;
      turnout = 0;
    }

    const double code = row.code;
    if (row.club) {
      playerRecord = registerRows.find(code, Value::number(code));
      // The player's AVE row is only held, not gone to.
      std::uint32_t aveRecord = 0;
      std::string seasonKey;
      if (seasonal) {
        seasonKey = xbase::str(code, 4) + label;
        aveRecord = seasonAveRows.find(seasonKey, Value::text(seasonKey));
      } else {
        aveRecord = aveRows.find(code, Value::number(code));
      }
      if (aveRecord == 0) {
        placeRow();
        insertAveRec(label);
        aveRecord = ave.recordNumber();
        if (seasonal) {
          seasonAveRows.added(seasonKey, aveRecord);
        } else {
          aveRows.added(code, aveRecord);
        }
      }
      if (code > 0) ducks.innings(aveRecord, match.date, row.howOut(), row.score);
      store::HeldRow& totals = heldAve.row(aveRecord);
      tables.select(&indiv);
      accumulation.addRead(row, placeRow, totals, matchResults, match.date, fixtures.recordNumber(),
                           match.startTime);
      if (row.keeper) keeperStats(totals, match.from(row));
      if (code > 0 && innings < 3) {
        auto known = playerAges.find(code);
        if (known == playerAges.end()) {
          placePlayer();
          known = playerAges.emplace(code, playerAge(players)).first;
        }
        ages.add(*matchResults, match.date, known->second);
      }
    } else {
      subUnsure(seasonal, heldAve, row);
    }
    if (teamFigures) {
      placeIndiv();
      if (row.club) placePlayer();
      turnout = teamRecs(turnout);
    }
    return true;
  };
  const WalkEnd walked = walkInnings(walk);
  ages.write();
  heldTeamRes.write();
  heldAve.write();
  seasons.write();
  holdAveMemos.release();
  holdResultMemos.release();
  return walked;
}

}  // namespace

bool aveExtract(std::string_view job, std::string_view filter, AnalysisParams& params,
                bool wholeHistory, Date start, Date end) {
  TLR_OP("AVEEXTRACT");
  params.success = false;
  dbf::Workspace& tables = workspace();
  const kit::ScreenImage screen = kit::screenSave();
  const std::string colour = storeUi().setColour(kit::kDialogColour);
  storeUi().drawGauge("ANALYSING MATCH DATA");

  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  fixtures.setOrder(1);
  tables.select(&fixtures);
  const int gaugeTotal =
      wholeHistory ? static_cast<int>(fixtures.countVisible()) : howManyMatches(start, end);

  if (!setUpTables(job)) {
    storeUi().setColour(colour);
    kit::screenRest(screen);
    return false;
  }
  dbf::WorkArea& ave = *tables.find("AVE");
  // The walk writes AVE's and TEAMRECS's rows and memos and reads them back
  // row after row, and the ranking orders read AVE whole: their files are
  // written once, when that is done.
  WritesHold aveWrites(ave);
  WritesHold recordWrites(*tables.find("TEAMRECS"));
  setAsideRankingOrders();
  appendReservedRow(ave, -5, "Sub");
  appendReservedRow(ave, -6, "Unknown");

  int turnout = 0;
  int turnoutInnings = 0;
  WalkDucks ducks;
  if (walkIndiv(job, filter, params, start, end, gaugeTotal, turnout, turnoutInnings, ducks) ==
      WalkEnd::Aborted) {
    rebuildRankingOrders();
    aveWrites.release();
    recordWrites.release();
    // The gauge stays for the caller to clear.
    storeUi().setColour(colour);
    return false;
  }

  params.success = false;
  ducks.write();
  const bool ordered = rebuildRankingOrders();
  aveWrites.release();
  recordWrites.release();
  storeUi().setColour(colour);
  kit::screenRest(screen);
  tables.select(&ave);
  ave.goTop();
  if (ordered && !ave.eof()) {
    params.success = true;
    teamTurnout(turnout, turnoutInnings);
    if (job != "CI" && job != "SI" && job != "V") teamRecordsData(false, job);
  }
  tables.select(&ave);
  return params.success;
}

}  // namespace tlr::stats
