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
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "data/analysis_params.h"
#include "data/open_files.h"
#include "kit/network.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/term/headless.h"
#include "platform/term/keys.h"
#include "screens/ave_browse.h"
#include "stats/ave_extract.h"

namespace {

using tlr::bench::Sqlite;

namespace fs = std::filesystem;
namespace key = tlr::term::key;
using Clock = std::chrono::steady_clock;
using tlr::workspace;
using tlr::xbase::Date;

const tlr::bench::SyntheticClubSize kClub{};  // 30 seasons x 100 matches, 300 players
// The batting threshold F6 applies: completed innings.
constexpr int kBattingThreshold = 10;

class QuietUi : public tlr::StoreUi {
 public:
  int alertBox(std::string_view, const std::vector<std::string>&, std::string_view) override {
    return 1;
  }
  void errorBeep() override {}
  void successTones() override {}
  void resetScreen(std::string_view) override {}
  void centreTop(std::string_view, std::string_view) override {}
  std::string setColour(std::string_view) override { return {}; }
  void setCursor(bool) override {}
  void clearScreen() override {}
  void drawGauge(std::string_view) override {}
  void updateGauge(double) override {}
  void indexBar(std::uint64_t, std::uint64_t) override {}
  void pause(double) override {}
};

// The club analysed once, on a headless console whose keys the benchmarks
// script.
class AnalysedClub {
 public:
  AnalysedClub() {
    auto backend = std::make_unique<tlr::term::HeadlessBackend>();
    keys_ = backend.get();
    tlr::term::console().setBackend(std::move(backend));
    std::string pattern = (fs::temp_directory_path() / "tlr-bench-avebrowse-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    fs::current_path(folder_);
    tlr::setStoreUi(&ui_);
    tlr::bench::SyntheticClub(kClub).build();
    workspace().closeAll();
    if (!tlr::initFiles("FUNC")) throw std::runtime_error("the club's tables did not open");
    tlr::dbf::WorkArea& control = *workspace().find("CONTROL");
    control.goTop();
    control.set("BATCRIT", tlr::xbase::Value::number(kBattingThreshold, 3));
    control.set("BATCRITBY", tlr::xbase::Value::text("I"));
    control.commit();
    // The team records' waits answer themselves on the headless clock.
    tlr::stats::aveExtract("T", ".T.", params, true, Date(), Date::fromYmd(2099, 12, 31));
    if (!params.success) throw std::runtime_error("the analysis failed");
  }
  ~AnalysedClub() {
    workspace().closeAll();
    tlr::setStoreUi(nullptr);
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Keys the next step will read.
  void press(std::initializer_list<int> codes) {
    for (int code : codes) keys_->addKey(code);
  }
  bool keysUsed() const { return keys_->scriptEmpty(); }

  tlr::AnalysisParams params;

 private:
  tlr::term::HeadlessBackend* keys_;
  QuietUi ui_;
  fs::path folder_;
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
  std::chrono::duration<double, std::milli> open{};
  std::chrono::duration<double, std::milli> page{};
  std::chrono::duration<double, std::milli> toggle{};
  int iterations = 0;
  for (auto _ : state) {
    auto begin = Clock::now();
    times.plainRows = rankedPage(db, false, 0).rows;
    open += Clock::now() - begin;
    begin = Clock::now();
    benchmark::DoNotOptimize(rankedPage(db, false, 20));
    page += Clock::now() - begin;
    begin = Clock::now();
    times.qualifiedRows = rankedPage(db, true, 0).rows;
    toggle += Clock::now() - begin;
    ++iterations;
  }
  times.open = open.count() / iterations;
  times.pageDown = page.count() / iterations;
  times.toggle = toggle.count() / iterations;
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

void report(benchmark::State& state, double ours, double sqlite, const char* label) {
  state.SetLabel(label);
  state.counters["ours ms"] = ours;
  state.counters["sqlite ms"] = sqlite;
  state.counters["x sqlite"] = sqlite > 0 ? ours / sqlite : 0;
}

void BM_OpenBattingAverages(benchmark::State& state) {
  AnalysedClub& c = club();
  std::chrono::duration<double, std::milli> spent{};
  int iterations = 0;
  int rows = 0;
  for (auto _ : state) {
    tlr::screens::AveBrowseScreen screen("BAT", c.params);
    c.press({key::Enter, key::Enter});  // "Averages", then "Continue" on the long list
    const auto begin = Clock::now();
    const bool opened = screen.open();
    screen.show();
    spent += Clock::now() - begin;
    ++iterations;
    rows = listedRows();
    screen.close();
    if (!opened || !c.keysUsed()) {
      state.SkipWithError("the screen did not open as scripted");
      return;
    }
  }
  if (rows != sqliteTimes().plainRows) state.SkipWithError("the list differs from SQLite's");
  report(state, spent.count() / iterations, sqliteTimes().open,
         "BAT AVERAGES of 300 players to its first stable screen");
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
  std::chrono::duration<double, std::milli> spent{};
  int iterations = 0;
  for (auto _ : state) {
    // Back to the top before the list's end: every timed PgDn scrolls.
    if (iterations % 10 == 0) {
      screen.handle(key::Home);
      screen.show();
    }
    const auto begin = Clock::now();
    screen.handle(key::PgDn);
    screen.show();
    spent += Clock::now() - begin;
    ++iterations;
  }
  screen.close();
  report(state, spent.count() / iterations, sqliteTimes().pageDown, "one PgDn and its redraw");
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
  std::chrono::duration<double, std::milli> spent{};
  int iterations = 0;
  int qualified = 0;
  for (auto _ : state) {
    // More than 70 rows either way: the notice or the question, answered.
    c.press({key::Enter});
    const auto begin = Clock::now();
    const bool going = screen.handle(key::F6);
    screen.show();
    spent += Clock::now() - begin;
    if (iterations % 2 == 0) qualified = listedRows();
    ++iterations;
    if (!going || !c.keysUsed()) {
      state.SkipWithError("F6 did not run as scripted");
      return;
    }
  }
  screen.close();
  if (qualified != sqliteTimes().qualifiedRows) {
    state.SkipWithError("the qualified list differs from SQLite's");
  }
  report(state, spent.count() / iterations, sqliteTimes().toggle,
         "one F6: filter, positions and box again");
  state.counters["qualified"] = qualified;
}
BENCHMARK(BM_ToggleCriteria)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
