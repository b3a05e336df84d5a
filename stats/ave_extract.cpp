// The averages extraction. One forward pass over INDIV in match-key order:
// each row passes the request's filter or is skipped; a kept club row goes
// into its player's AVE row through the accumulation routine, an opposition
// row credits substitutes and unknown fielders, and in the team jobs every
// kept row goes into its season's team totals.
//
// The walk lifts INDIV's relations and positions the row's context itself:
// FIXTURES once per match (its relations bring OPPONENT and TEAMTYPE), the
// register and AVE only for the club rows that are kept. Following the
// relations would seek all three on every row, kept or not.
#include "stats/ave_extract.h"

#include <algorithm>
#include <cmath>
#include <span>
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
#include "output/print_run.h"
#include "platform/os/name_case.h"
#include "platform/xbase/expr.h"
#include "stats/ave_rows.h"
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
#include "store/match_rows.h"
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

bool sameAlias(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!os::sameLetterIgnoringCase(a[i], b[i])) return false;
  }
  return true;
}

// A row as the walk read it, for the filter: its fields from the bytes
// read, as INDIV's record would give them.
class ReadRow : public dbf::RecordView {
 public:
  ReadRow(const dbf::WorkArea& indiv, const store::MatchRow& row)
      : RecordView(indiv.table(), row.bytes), record_(row.record) {}
  std::uint32_t recordNumber() const override { return record_; }

 private:
  std::uint32_t record_;
};

// The filter's context on a row read by the walk: the row itself, also
// under INDIV's alias, and the other tables through theirs.
class ReadRowContext : public xbase::EvalContext {
 public:
  ReadRowContext(const dbf::WorkArea& indiv, const ReadRow& row)
      : alias_(indiv.alias()), row_(const_cast<ReadRow&>(row)) {}
  xbase::FieldSource* currentArea() override { return &row_; }
  xbase::FieldSource* areaByAlias(std::string_view alias) override {
    if (sameAlias(alias, alias_)) return &row_;
    return workspace().areaByAlias(alias);
  }

 private:
  std::string_view alias_;
  ReadRow& row_;
};

enum class WalkEnd { Completed, Aborted };

// The walk itself; `turnout` and `turnoutInnings` come back for the last
// innings' turnout.
WalkEnd walkIndiv(std::string_view job, std::string_view filterText, AnalysisParams& params,
                  Date start, Date end, int gaugeTotal, int& turnout, int& turnoutInnings,
                  WalkDucks& ducks) {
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

  xbase::CompiledExpression filter;
  if (!trimmed(filterText).empty()) filter = xbase::compile(filterText);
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
  // The register is not written while the walk reads it.
  std::unordered_map<double, PlayerAge> playerAges;
  // And each season row's latest match.
  SeasonRows seasons(*tables.find("TEAMRECS"));
  const auto writeHeld = [&] {
    heldTeamRes.write();
    matchResults = nullptr;
    heldAve.write();
    seasons.write();
  };
  const store::MatchRowReader reader(indiv);
  SoughtRows<double> registerRows(players);
  SoughtRows<double> aveRows(ave);             // by code
  SoughtRows<std::string> seasonAveRows(ave);  // by code and season

  // FIXTURES' relations put OPPONENT and TEAMTYPE on each match; TEAMRES's,
  // by the same codes of the match's copy, would only seek them again on
  // every row the walk appends or writes.
  const RelationPause pauseResults(teamRes);
  const kit::OrderAndRecordKept keepPlayers(players);
  players.setOrder(1);   // the code
  fixtures.setOrder(1);  // the match key
  ave.setOrder(1);
  const RelationPause pause(indiv);
  indiv.setOrder(1);
  if (start.isEmpty()) {
    indiv.goTop();
  } else {
    indiv.seek(Value::text(start.dtos()), true);
  }

  int matchesSeen = 0;
  // The match's rows; their storage is used again from match to match.
  std::vector<store::MatchRow> read;
  while (!indiv.eof()) {
    const Date date = reader.date(indiv);
    if (date > end) break;

    // A new match: its rows are read once, the gauge moves on, FIXTURES
    // goes to it once.
    const double startTime = reader.startTime(indiv);
    const store::MatchRowReader::Key match = reader.key(indiv);
    const std::string matchKey = store::matchKey(indiv);
    std::size_t count = 0;
    do {
      if (read.size() == count) read.emplace_back();
      reader.read(indiv, read[count++]);
      indiv.skip();
    } while (!indiv.eof() && reader.sameMatch(indiv, match));
    const std::span<const store::MatchRow> rows(read.data(), count);
    const std::uint32_t nextMatch = indiv.eof() ? 0 : indiv.recordNumber();
    accumulation.matchRows(rows);
    ++matchesSeen;
    storeUi().updateGauge(gaugeTotal > 0 ? std::min(100.0, 100.0 * matchesSeen / gaugeTotal) : 0);
    // A row whose match has no FIXTURES row reads blank match fields.
    fixtures.seek(Value::text(matchKey));

    bool matchRecorded = false;
    for (std::size_t at = 0; at < rows.size(); ++at) {
      const store::MatchRow& row = rows[at];
      // The filter reads the row as it was read; INDIV goes to the rows
      // it keeps.
      if (filter) {
        const ReadRow readRow(indiv, row);
        ReadRowContext context(indiv, readRow);
        if (!filter->evaluate(context).asLogical()) {
          // The players' jobs keep club rows only, yet the club's
          // substitute and unknown fielders of a selected match stand on
          // the opposition's card.
          if (creditsSubstitutes && matchRecorded && !row.club) subUnsure(seasonal, heldAve, row);
          continue;
        }
      }
      indiv.goTo(row.record);

      if (!matchRecorded) {
        matchRecorded = true;
        // The last innings of the match before still has its turnout to
        // hand on, and TEAMRECS stands on that match's season row only
        // until this match is recorded: in a seasonal job the next match
        // may open another season.
        teamTurnout(turnout, turnoutInnings);
        turnout = 0;
        if (!fixtures.get("BATBALLS").asLogical()) params.ballsFacedRecorded = false;
        if (!fixtures.get("BATDOTS").asLogical()) params.dotBallsFacedRecorded = false;
        if (!fixtures.get("BOWLDOTS").asLogical()) params.dotBallsBowledRecorded = false;
        params.innings = 0;
        if (seasonal) label = seasonOf(date, breakDay);
        heldTeamRes.write();
        fixtureData(label, date, seasons);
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
        registerRows.seek(code, Value::number(code));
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
          insertAveRec(label);
          aveRecord = ave.recordNumber();
          if (seasonal) {
            seasonAveRows.added(seasonKey, aveRecord);
          } else {
            aveRows.added(code, aveRecord);
          }
        }
        if (code > 0) ducks.innings(aveRecord, date, row.howOut(), row.score);
        store::HeldRow& totals = heldAve.row(aveRecord);
        tables.select(&indiv);
        accumulation.addInto(totals, matchResults, date, fixtures.recordNumber(), startTime);
        if (row.keeper) keeperStats(totals, rows.subspan(at));
        if (code > 0 && innings < 3) {
          auto known = playerAges.find(code);
          if (known == playerAges.end()) known = playerAges.emplace(code, playerAge(players)).first;
          processDob(*matchResults, ageFields, date, known->second);
        }
      } else {
        subUnsure(seasonal, heldAve, row);
      }
      if (teamFigures) turnout = teamRecs(turnout);

      tables.select(&indiv);
      if (output::checkAbort()) {
        writeHeld();
        return WalkEnd::Aborted;
      }
    }
    // On to the next match, where the reading of this one stopped.
    if (nextMatch == 0) break;
    indiv.goTo(nextMatch);
  }
  writeHeld();
  return WalkEnd::Completed;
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
  setAsideRankingOrders();
  appendReservedRow(ave, -5, "Sub");
  appendReservedRow(ave, -6, "Unknown");

  int turnout = 0;
  int turnoutInnings = 0;
  WalkDucks ducks;
  if (walkIndiv(job, filter, params, start, end, gaugeTotal, turnout, turnoutInnings, ducks) ==
      WalkEnd::Aborted) {
    rebuildRankingOrders();
    // The gauge stays for the caller to clear.
    storeUi().setColour(colour);
    return false;
  }

  params.success = false;
  ducks.write();
  const bool ordered = rebuildRankingOrders();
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
