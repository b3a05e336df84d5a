// The whole statistics road a club statistician takes, over the synthetic
// club of 10, 20 and 30 seasons of 100 matches: the averages extraction of
// all seasons ("CI" with the filter "clubplayer"), the averages orders (the
// batting and the bowling averages ranked as their screens rank them) and
// the batting averages printed to a plain text file.
//
// Beside each stage, in the same run, SQLite does the same work on the club
// rows loaded beforehand into an in-memory database: the GROUP BY of the
// players' figures into a table, the two rankings (RANK() over the
// averages), and the ranked batting rows written to a text file. Each
// stage's time is printed with its ratio to SQLite's and its time per
// thousand matches, so that the three sizes show at a glance whether any
// stage grows faster than the number of matches.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "analysis/renumber_order.h"
#include "bench/club_folder.h"
#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "bench/timing.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "platform/dbf/workarea.h"
#include "reports/batting_report.h"
#include "stats/ave_extract.h"
#include "tests/support/headless.h"

namespace {

using tlr::bench::Sqlite;
using tlr::bench::Stopwatch;

namespace fs = std::filesystem;
using tlr::workspace;
using tlr::xbase::Date;

// The INDIV rows with their player names, copied with the program's table
// code.
void load(Sqlite& db) {
  db.exec(
      "CREATE TABLE indiv (clubplayer INTEGER, code INTEGER, howout TEXT, score REAL, "
      "overs REAL, wides REAL, noballs REAL, maidens REAL, runs REAL, wickets REAL)");
  db.exec("CREATE TABLE players (code INTEGER PRIMARY KEY, firstname TEXT, surname TEXT)");
  db.exec("BEGIN");
  sqlite3_stmt* add =
      db.prepare("INSERT INTO indiv VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  tlr::dbf::WorkArea& indiv = *workspace().find("INDIV");
  constexpr std::array<const char*, 7> kNumbers{
      {"SCORE", "OVERS", "WIDES", "NOBALLS", "MAIDENS", "RUNS", "WICKETS"}};
  for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
    std::string howOut = indiv.get("HOWOUT").asText();
    while (!howOut.empty() && howOut.back() == ' ') howOut.pop_back();
    sqlite3_bind_int(add, 1, indiv.get("CLUBPLAYER").asLogical());
    sqlite3_bind_int(add, 2, static_cast<int>(indiv.get("CODE").asNumber()));
    sqlite3_bind_text(add, 3, howOut.c_str(), -1, SQLITE_TRANSIENT);
    int column = 4;
    for (const char* name : kNumbers)
      sqlite3_bind_double(add, column++, indiv.get(name).asNumber());
    sqlite3_step(add);
    sqlite3_reset(add);
  }
  sqlite3_finalize(add);
  sqlite3_stmt* player = db.prepare("INSERT INTO players VALUES (?1, ?2, ?3)");
  tlr::dbf::WorkArea& players = *workspace().find("CUMULATE");
  for (players.goTop(); !players.eof(); players.skip()) {
    const std::string first = players.get("FIRSTNAME").asText();
    const std::string surname = players.get("SURNAME").asText();
    sqlite3_bind_int(player, 1, static_cast<int>(players.get("CODE").asNumber()));
    sqlite3_bind_text(player, 2, first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(player, 3, surname.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(player);
    sqlite3_reset(player);
  }
  sqlite3_finalize(player);
  db.exec("COMMIT");
}

// SQLite's stages.
void sqliteExtract(Sqlite& db) {
  db.exec("DROP TABLE IF EXISTS ave");
  db.exec(
      "CREATE TABLE ave AS SELECT code,"
      " SUM(howout NOT IN ('Absent', 'Did Not Bat')) AS innings,"
      " SUM(howout IN ('Not Out', 'Retired (not out)')) AS notouts,"
      " SUM(score) AS batruns,"
      " MAX(CASE WHEN howout NOT IN ('Absent', 'Did Not Bat') THEN score ELSE 0 END) AS best,"
      " SUM(CASE WHEN overs + runs > 0"
      "     THEN CAST(overs AS INTEGER) * 6 + ROUND((overs - CAST(overs AS INTEGER)) * 10)"
      "          + wides + noballs ELSE 0 END) AS balls,"
      " SUM(maidens) AS maidens, SUM(runs) AS bowlruns, SUM(wickets) AS bowlwkts"
      " FROM indiv WHERE clubplayer AND code > 0 GROUP BY code");
}
void sqliteOrders(Sqlite& db) {
  db.exec("DROP TABLE IF EXISTS batorder");
  db.exec("DROP TABLE IF EXISTS bowlorder");
  db.exec(
      "CREATE TABLE batorder AS SELECT code, RANK() OVER (ORDER BY"
      " CASE WHEN innings > notouts THEN batruns * 1.0 / (innings - notouts) ELSE -1 END DESC)"
      " AS position FROM ave WHERE innings > 0");
  db.exec(
      "CREATE TABLE bowlorder AS SELECT code, RANK() OVER (ORDER BY"
      " CASE WHEN bowlwkts > 0 THEN bowlruns * 1.0 / bowlwkts ELSE 1e9 END)"
      " AS position FROM ave WHERE balls > 0");
}
void sqliteReport(Sqlite& db, const fs::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "w"), std::fclose);
  if (!out) throw std::runtime_error("the SQLite report file did not open");
  sqlite3_stmt* rows = db.prepare(
      "SELECT o.position, p.firstname, p.surname, a.innings, a.notouts, a.batruns, a.best,"
      " CASE WHEN a.innings > a.notouts THEN a.batruns * 1.0 / (a.innings - a.notouts) END"
      " FROM batorder o JOIN ave a USING (code) LEFT JOIN players p USING (code)"
      " ORDER BY o.position");
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(rows, column);
      return value != nullptr ? reinterpret_cast<const char*>(value) : "";
    };
    std::fprintf(out.get(), "%4d  %-10.10s %-12.12s %6d %6d %8d %6d", sqlite3_column_int(rows, 0),
                 text(1), text(2), sqlite3_column_int(rows, 3), sqlite3_column_int(rows, 4),
                 sqlite3_column_int(rows, 5), sqlite3_column_int(rows, 6));
    if (sqlite3_column_type(rows, 7) == SQLITE_NULL) {
      std::fputs("\n", out.get());
    } else {
      std::fprintf(out.get(), " %9.2f\n", sqlite3_column_double(rows, 7));
    }
  }
  sqlite3_finalize(rows);
}

// Our stages, as the analysis, the averages screens and the report entry
// take them.
bool ourExtract() {
  for (const char* alias : {"TEAMRES", "TEAMRECS", "AVE"}) workspace().close(alias);
  tlr::AnalysisParams params;
  return tlr::stats::aveExtract("CI", "clubplayer", params, true, Date(),
                                Date::fromYmd(2099, 12, 31));
}
int ourOrders() {
  tlr::dbf::WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return 0;
  workspace().select(ave);
  ave->setOrder(2);
  const int batters = tlr::analysis::renumberOrder("BATAVERAGES", 0, true);
  ave->setOrder(4);
  const int bowlers = tlr::analysis::renumberOrder("BOWLAVERAGES", 0, true);
  ave->setOrder(2);
  return batters + bowlers;
}
bool ourReport(const fs::path& file) {
  tlr::kit::PageSettings& page = tlr::kit::aPageSet();
  page = tlr::kit::PageSettings{};
  page.defaultsSet = true;
  page.textFile = true;
  page.rows = 66;
  page.columns = 80;
  page.margin = 0;
  page.printerType = 3;
  tlr::kit::PrintDevice& device = tlr::kit::printDevice();
  if (!device.open(file)) return false;
  device.setOn(true);
  tlr::output::startReportRun();
  tlr::reports::printBatting(1, false, false);
  device.setOn(false);
  return device.close();
}

void BM_StatisticsRoad(benchmark::State& state) {
  const int seasons = static_cast<int>(state.range(0));
  tlr::test::HeadlessConsole screen;  // the report's Esc pause reads no key
  tlr::bench::SyntheticClubSize size;
  size.seasons = seasons;
  tlr::bench::ClubFolder club(size);
  Sqlite db;
  load(db);

  // Each stage's time, ours and SQLite's.
  std::array<Stopwatch, 3> ours, theirs;
  bool success = true;
  int ranked = 0;
  for (auto _ : state) {
    ours[0].start();
    success = ourExtract() && success;
    ours[0].stop();
    ours[1].start();
    ranked = ourOrders();
    ours[1].stop();
    ours[2].start();
    success = ourReport(club.folder() / "REPORT.TXT") && success;
    ours[2].stop();

    theirs[0].start();
    sqliteExtract(db);
    theirs[0].stop();
    theirs[1].start();
    sqliteOrders(db);
    theirs[1].stop();
    theirs[2].start();
    sqliteReport(db, club.folder() / "SQLITE.TXT");
    theirs[2].stop();
  }
  if (!success) state.SkipWithError("a stage failed");
  if (ranked == 0) state.SkipWithError("nothing was ranked");
  if (club.ui.boxes != 0) state.SkipWithError("a stage showed a box");

  constexpr std::array<const char*, 3> kStages{{"extract", "orders", "report"}};
  const int matches = size.matches();
  for (std::size_t k = 0; k < kStages.size(); ++k) {
    const std::string stage = kStages[k];
    tlr::bench::reportRatio(state, ours[k].mean(), theirs[k].mean(), stage);
    state.counters[stage + " ms/1000 matches"] = ours[k].mean() / (matches / 1000.0);
  }
  state.SetLabel(std::to_string(seasons) + " seasons, " + std::to_string(matches) + " matches");
}
BENCHMARK(BM_StatisticsRoad)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
