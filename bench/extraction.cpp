// The players' cumulative averages over a club's whole history: the
// averages extraction ("CI" with the filter "clubplayer") over the seeded
// synthetic club of 30 seasons of 100 matches (3,000 matches, 96,000 INDIV
// rows), the tables open as the program opens them and the work tables
// created afresh each time, as a first request creates them.
//
// Beside it, in the same run, SQLite does the heart of the same work: the
// club rows, loaded beforehand into an in-memory database, grouped by
// player code into matches, innings, not-outs, runs, best score, fifties,
// hundreds, balls faced, fours, sixes, balls bowled, maidens, runs
// conceded, wickets, catches, stumpings and run-outs. Both give the same
// figures; the benchmark checks that they do and reports both times and
// their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <map>
#include <string>

#include "bench/club_folder.h"
#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "bench/timing.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "stats/ave_extract.h"

namespace {

using tlr::workspace;
using tlr::bench::Sqlite;
using tlr::bench::Stopwatch;
using tlr::xbase::Date;

const tlr::bench::SyntheticClubSize kClub{};  // 30 seasons x 100 matches, 300 players

tlr::bench::ClubFolder& club() {
  static tlr::bench::ClubFolder instance(kClub);
  return instance;
}

// A first request: no work table open.
void closeWorkTables() {
  for (const char* alias : {"TEAMRES", "TEAMRECS", "AVE"}) workspace().close(alias);
}

// A player's figures, as both runs give them.
constexpr std::array<const char*, 17> kFigures{{"played", "innings", "notouts", "batruns",
                                                "bestscore", "fifties", "hundreds", "ballsfaced",
                                                "fours", "sixes", "balls", "maidens", "bowlruns",
                                                "bowlwkts", "catches", "stumpings", "fldrunouts"}};
using Figures = std::map<int, std::array<double, kFigures.size()>>;

double sqliteMilliseconds = 0;
Figures sqliteFigures;

// ---- SQLite ----

// The INDIV rows, copied with the program's table code (every side's
// rows: the query picks the club's).
void load(Sqlite& db) {
  db.exec(
      "CREATE TABLE indiv (matchdate TEXT, teamtype INTEGER, starttime REAL, innings INTEGER, "
      "clubplayer INTEGER, code INTEGER, howout TEXT, score REAL, ballsfaced REAL, fours REAL, "
      "sixes REAL, overs REAL, wides REAL, noballs REAL, maidens REAL, runs REAL, wickets REAL, "
      "catches REAL, stumpings REAL, fldrunouts REAL)");
  db.exec("BEGIN");
  sqlite3_stmt* add = db.prepare(
      "INSERT INTO indiv VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
      "?15, ?16, ?17, ?18, ?19, ?20)");
  tlr::dbf::WorkArea& indiv = *workspace().find("INDIV");
  indiv.setOrder(0);
  constexpr std::array<const char*, 13> kNumbers{{"SCORE", "BALLSFACED", "FOURS", "SIXES", "OVERS",
                                                  "WIDES", "NOBALLS", "MAIDENS", "RUNS", "WICKETS",
                                                  "CATCHES", "STUMPINGS", "FLDRUNOUTS"}};
  for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
    std::string howOut = indiv.get("HOWOUT").asText();
    while (!howOut.empty() && howOut.back() == ' ') howOut.pop_back();
    const std::string date = indiv.get("MATCHDATE").asDate().dtos();
    sqlite3_bind_text(add, 1, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(add, 2, static_cast<int>(indiv.get("TEAMTYPE").asNumber()));
    sqlite3_bind_double(add, 3, indiv.get("STARTTIME").asNumber());
    sqlite3_bind_int(add, 4, static_cast<int>(indiv.get("INNINGS").asNumber()));
    sqlite3_bind_int(add, 5, indiv.get("CLUBPLAYER").asLogical());
    sqlite3_bind_int(add, 6, static_cast<int>(indiv.get("CODE").asNumber()));
    sqlite3_bind_text(add, 7, howOut.c_str(), -1, SQLITE_TRANSIENT);
    int column = 8;
    for (const char* name : kNumbers)
      sqlite3_bind_double(add, column++, indiv.get(name).asNumber());
    sqlite3_step(add);
    sqlite3_reset(add);
  }
  sqlite3_finalize(add);
  db.exec("COMMIT");
  indiv.setOrder(1);
}

// The figures of every club player, as SQLite's GROUP BY gives them.
Figures groupByCode(Sqlite& db) {
  sqlite3_stmt* query = db.prepare(
      "SELECT code,"
      " SUM(innings <= 2),"
      " SUM(howout NOT IN ('Absent', 'Did Not Bat')),"
      " SUM(howout IN ('Not Out', 'Retired (not out)')),"
      " SUM(score),"
      " MAX(CASE WHEN howout NOT IN ('Absent', 'Did Not Bat') THEN score ELSE 0 END),"
      " SUM(score >= 50 AND score < 100 AND howout NOT IN ('Absent', 'Did Not Bat')),"
      " SUM(score >= 100 AND howout NOT IN ('Absent', 'Did Not Bat')),"
      " SUM(ballsfaced), SUM(fours), SUM(sixes),"
      " SUM(CASE WHEN overs + runs > 0"
      "     THEN CAST(overs AS INTEGER) * 6 + ROUND((overs - CAST(overs AS INTEGER)) * 10)"
      "          + wides + noballs ELSE 0 END),"
      " SUM(maidens), SUM(runs), SUM(wickets), SUM(catches), SUM(stumpings), SUM(fldrunouts)"
      " FROM indiv WHERE clubplayer AND code > 0 GROUP BY code");
  Figures figures;
  while (sqlite3_step(query) == SQLITE_ROW) {
    auto& row = figures[sqlite3_column_int(query, 0)];
    for (std::size_t k = 0; k < kFigures.size(); ++k) {
      row[k] = sqlite3_column_double(query, static_cast<int>(k) + 1);
    }
  }
  sqlite3_finalize(query);
  return figures;
}

void BM_SqliteGroupByCode(benchmark::State& state) {
  club();
  Sqlite db;
  load(db);
  Stopwatch spent;
  for (auto _ : state) {
    spent.start();
    sqliteFigures = groupByCode(db);
    spent.stop();
  }
  sqliteMilliseconds = spent.mean();
  state.SetLabel("the club rows of 96,000 INDIV rows, in memory, grouped by code");
  state.counters["players"] = static_cast<double>(sqliteFigures.size());
}
BENCHMARK(BM_SqliteGroupByCode)->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- Our extraction ----

Figures aveFigures() {
  Figures figures;
  tlr::dbf::WorkArea& ave = *workspace().find("AVE");
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    const int code = static_cast<int>(ave.get("CODE").asNumber());
    if (code <= 0) continue;
    auto& row = figures[code];
    for (std::size_t k = 0; k < kFigures.size(); ++k) row[k] = ave.get(kFigures[k]).asNumber();
  }
  return figures;
}

// Times the extraction. The innings table keeps the records its walks read
// while it stays open, so a request after the first finds them read; with
// `readIndivAfresh` each request reads them from the file again, as the
// first request after the program starts does.
void timeExtraction(benchmark::State& state, bool readIndivAfresh) {
  tlr::bench::ClubFolder& c = club();
  Stopwatch spent;
  bool success = true;
  for (auto _ : state) {
    state.PauseTiming();
    closeWorkTables();
    if (readIndivAfresh) workspace().find("INDIV")->table().reload();
    state.ResumeTiming();
    spent.start();
    tlr::AnalysisParams params;
    success = tlr::stats::aveExtract("CI", "clubplayer", params, true, Date(),
                                     Date::fromYmd(2099, 12, 31)) &&
              success;
    spent.stop();
  }
  if (!success) state.SkipWithError("the extraction failed");
  if (aveFigures() != sqliteFigures) state.SkipWithError("the figures differ from SQLite's");
  if (c.ui.boxes != 0) state.SkipWithError("the extraction showed a box");
  tlr::bench::reportRatio(state, spent.mean(), sqliteMilliseconds);
}

void BM_AveExtractCumulative(benchmark::State& state) {
  timeExtraction(state, false);
  state.SetLabel("CI over 3,000 matches, 96,000 INDIV rows, AVE with 32 orders");
}
BENCHMARK(BM_AveExtractCumulative)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AveExtractCumulativeIndivReadAfresh(benchmark::State& state) {
  timeExtraction(state, true);
  state.SetLabel("the same, INDIV's records read from its file each time");
}
BENCHMARK(BM_AveExtractCumulativeIndivReadAfresh)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
