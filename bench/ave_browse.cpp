// The batting averages screen over a big club: the seeded synthetic club of
// 30 seasons of 100 matches (3,000 matches, 96,000 INDIV rows), analysed
// once as the team statistics menu's cumulative request over all seasons
// (job "T", every row), leaves AVE with its 300 players. Timed on one core,
// on the headless console with scripted keys:
//   - opening "BAT" "AVERAGES" to its first stable screen: the menu, the
//     plain filter, the order, the ranking positions (with the long list's
//     question, answered "Continue"), the box and browse, the redraw;
//   - one PgDn and its redraw;
//   - one F6 (the thresholds on, then off again: each a new filter, the
//     positions again with the long list's notice or question, a new box).
//
// Beside each, SQLite does the same filtered, ordered query over the same
// 300 rows held in memory: all the list's rows in the ranking order with
// their positions worked out (ties on the average), the first screen's 20
// rows kept; for PgDn the next 20 rows of that order. Both must count the
// same players.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/club_folder.h"
#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "bench/timing.h"
#include "data/analysis_params.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/term/headless.h"
#include "platform/term/keys.h"
#include "screens/ave_browse.h"
#include "stats/ave_extract.h"

namespace {

using tlr::bench::Sqlite;
using tlr::bench::Stopwatch;

namespace key = tlr::term::key;
using tlr::workspace;
using tlr::xbase::Date;

const tlr::bench::SyntheticClubSize kClub{};  // 30 seasons x 100 matches, 300 players
// The batting threshold F6 applies: completed innings.
constexpr int kBattingThreshold = 10;

// The console on a headless back end whose keys the benchmarks script.
tlr::term::HeadlessBackend* headlessConsole() {
  auto backend = std::make_unique<tlr::term::HeadlessBackend>();
  tlr::term::HeadlessBackend* keys = backend.get();
  tlr::term::console().setBackend(std::move(backend));
  return keys;
}

// The club analysed once, on a headless console whose keys the benchmarks
// script.
class AnalysedClub {
 public:
  AnalysedClub() : keys_(headlessConsole()), club_(kClub) {
    tlr::dbf::WorkArea& control = *workspace().find("CONTROL");
    control.goTop();
    control.set("BATCRIT", tlr::xbase::Value::number(kBattingThreshold, 3));
    control.set("BATCRITBY", tlr::xbase::Value::text("I"));
    control.commit();
    // The team records' waits answer themselves on the headless clock.
    tlr::stats::aveExtract("T", ".T.", params, true, Date(), Date::fromYmd(2099, 12, 31));
    if (!params.success) throw std::runtime_error("the analysis failed");
  }

  // Keys the next step will read.
  void press(std::initializer_list<int> codes) {
    for (int code : codes) keys_->addKey(code);
  }
  bool keysUsed() const { return keys_->scriptEmpty(); }

  tlr::AnalysisParams params;

 private:
  tlr::term::HeadlessBackend* keys_;
  tlr::bench::ClubFolder club_;
};

AnalysedClub& club() {
  static AnalysedClub instance;
  return instance;
}

// ---- SQLite: the same rows, the same filtered and ordered query ----

// AVE's rows copied with the program's table code.
void load(Sqlite& db) {
  db.exec(
      "CREATE TABLE ave (code INTEGER, surname TEXT, firstname TEXT, initials TEXT, "
      "played REAL, innings REAL, compinns REAL, notouts REAL, batruns REAL, batave REAL)");
  db.exec("BEGIN");
  sqlite3_stmt* add =
      db.prepare("INSERT INTO ave VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  tlr::dbf::WorkArea& ave = *workspace().find("AVE");
  ave.setOrder(0);
  ave.setFilter("");
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    sqlite3_bind_int(add, 1, static_cast<int>(ave.get("CODE").asNumber()));
    int column = 2;
    for (const char* name : {"SURNAME", "FIRSTNAME", "INITIALS"}) {
      const std::string text = ave.get(name).asText();
      sqlite3_bind_text(add, column++, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    for (const char* name : {"PLAYED", "INNINGS", "COMPINNS", "NOTOUTS", "BATRUNS", "BATAVE"}) {
      sqlite3_bind_double(add, column++, ave.get(name).asNumber());
    }
    sqlite3_step(add);
    sqlite3_reset(add);
  }
  sqlite3_finalize(add);
  db.exec("COMMIT");
  ave.setOrder(1);
}

struct Screenful {
  int rows = 0;                    // the list's rows, numbered
  std::vector<std::string> shown;  // the names of one screen
};

// The batting averages list: its filter, the ranking order, the positions
// of every row (a tie on the average leaves the row without one), one
// screen of rows from `first`.
Screenful rankedPage(Sqlite& db, bool qualified, int first) {
  static const std::string kOrder =
      " ORDER BY batave DESC, batruns DESC, innings, played, surname, initials";
  sqlite3_stmt* query = db.prepare(
      "SELECT firstname, surname, batave FROM ave WHERE innings > 0 AND code >= 0 AND " +
      std::string(qualified ? "compinns >= " + std::to_string(kBattingThreshold) : "played >= 1") +
      kOrder);
  Screenful page;
  double previous = -1;
  int position = 0;
  while (sqlite3_step(query) == SQLITE_ROW) {
    ++page.rows;
    const double average = sqlite3_column_double(query, 2);
    position = average == previous ? 0 : page.rows;
    previous = average;
    if (page.rows > first && page.rows <= first + 20) {
      page.shown.push_back(
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) +
          std::to_string(position));
    }
  }
  sqlite3_finalize(query);
  return page;
}

struct SqliteTimes {
  double open = 0;
  double pageDown = 0;
  double toggle = 0;
  int plainRows = 0;
  int qualifiedRows = 0;
};

SqliteTimes& sqliteTimes() {
  static SqliteTimes times;
  return times;
}

void BM_SqliteRankedList(benchmark::State& state) {
  club();
  Sqlite db;
  load(db);
  SqliteTimes& times = sqliteTimes();
  Stopwatch open, page, toggle;
  for (auto _ : state) {
    open.start();
    times.plainRows = rankedPage(db, false, 0).rows;
    open.stop();
    page.start();
    benchmark::DoNotOptimize(rankedPage(db, false, 20));
    page.stop();
    toggle.start();
    times.qualifiedRows = rankedPage(db, true, 0).rows;
    toggle.stop();
  }
  times.open = open.mean();
  times.pageDown = page.mean();
  times.toggle = toggle.mean();
  state.SetLabel("300 AVE rows in memory: filter, order, positions, one screen");
  state.counters["open ms"] = times.open;
  state.counters["PgDn ms"] = times.pageDown;
  state.counters["F6 ms"] = times.toggle;
  state.counters["rows"] = times.plainRows;
}
BENCHMARK(BM_SqliteRankedList)->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- The screen ----

int listedRows() {
  return static_cast<int>(workspace().find("AVE")->countVisible());
}

void BM_OpenBattingAverages(benchmark::State& state) {
  AnalysedClub& c = club();
  Stopwatch spent;
  int rows = 0;
  for (auto _ : state) {
    tlr::screens::AveBrowseScreen screen("BAT", c.params);
    c.press({key::Enter, key::Enter});  // "Averages", then "Continue" on the long list
    spent.start();
    const bool opened = screen.open();
    screen.show();
    spent.stop();
    rows = listedRows();
    screen.close();
    if (!opened || !c.keysUsed()) {
      state.SkipWithError("the screen did not open as scripted");
      return;
    }
  }
  if (rows != sqliteTimes().plainRows) state.SkipWithError("the list differs from SQLite's");
  state.SetLabel("BAT AVERAGES of 300 players to its first stable screen");
  tlr::bench::reportRatio(state, spent.mean(), sqliteTimes().open);
}
BENCHMARK(BM_OpenBattingAverages)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PageDown(benchmark::State& state) {
  AnalysedClub& c = club();
  tlr::screens::AveBrowseScreen screen("BAT", c.params);
  c.press({key::Enter, key::Enter});
  if (!screen.open()) {
    state.SkipWithError("the screen did not open");
    return;
  }
  screen.show();
  Stopwatch spent;
  for (auto _ : state) {
    // Back to the top before the list's end: every timed PgDn scrolls.
    if (spent.count() % 10 == 0) {
      screen.handle(key::Home);
      screen.show();
    }
    spent.start();
    screen.handle(key::PgDn);
    screen.show();
    spent.stop();
  }
  screen.close();
  state.SetLabel("one PgDn and its redraw");
  tlr::bench::reportRatio(state, spent.mean(), sqliteTimes().pageDown);
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ToggleCriteria(benchmark::State& state) {
  AnalysedClub& c = club();
  tlr::screens::AveBrowseScreen screen("BAT", c.params);
  c.press({key::Enter, key::Enter});
  if (!screen.open()) {
    state.SkipWithError("the screen did not open");
    return;
  }
  screen.show();
  Stopwatch spent;
  int qualified = 0;
  for (auto _ : state) {
    // More than 70 rows either way: the notice or the question, answered.
    c.press({key::Enter});
    spent.start();
    const bool going = screen.handle(key::F6);
    screen.show();
    spent.stop();
    if (spent.count() % 2 == 1) qualified = listedRows();
    if (!going || !c.keysUsed()) {
      state.SkipWithError("F6 did not run as scripted");
      return;
    }
  }
  screen.close();
  if (qualified != sqliteTimes().qualifiedRows) {
    state.SkipWithError("the qualified list differs from SQLite's");
  }
  state.SetLabel("one F6: filter, positions and box again");
  tlr::bench::reportRatio(state, spent.mean(), sqliteTimes().toggle);
  state.counters["qualified"] = qualified;
}
BENCHMARK(BM_ToggleCriteria)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
