// Upgrading a data folder of an older version: a synthetic club of 30
// seasons of 100 matches (about 100,000 innings rows) stored as version 4.20
// data, taken through the whole upgrade (the copy, the rebuild by field
// name, the re-index, the data patches) with the MVP recalculation skipped
// and the validation left out. Reported: the time of one upgrade and its
// ratio to SQLite's copy below.
//
// The same rows are then copied with SQLite in the same run: every live row
// of the six tables read from the copied files and inserted, in one
// transaction with a synced rollback journal, into tables of the same
// columns, with the innings table's index made after, as the rebuild and
// the re-index do.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/club_folder.h"
#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "bench/timing.h"
#include "data/tables.h"
#include "data/upgrade.h"
#include "entry/rain_rule.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/term/headless.h"

namespace {

using tlr::bench::Sqlite;
using tlr::bench::Stopwatch;

namespace fs = std::filesystem;
using tlr::workspace;

// The 4.20 folder, built once per run and copied afresh for each upgrade.
class OlderClub {
 public:
  OlderClub() {
    fs::create_directory(root() / "older");
    fs::current_path(root() / "older");
    tlr::dbf::Table::create("TLR050.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
    tlr::bench::SyntheticClub().build();
    tlr::dbf::WorkArea* control = workspace().find("CONTROL");
    control->goTop();
    control->set("VERSION", tlr::xbase::Value::text("4.20"));
    workspace().closeAll();
    fs::current_path(root());
  }
  // A fresh copy of the older folder as the working folder.
  void freshWorkFolder() {
    workspace().closeAll();
    fs::current_path(root());
    std::error_code ignored;
    fs::remove_all(root() / "work", ignored);
    fs::copy(root() / "older", root() / "work", fs::copy_options::recursive);
    fs::current_path(root() / "work");
  }
  const fs::path& root() const { return root_.path(); }

 private:
  tlr::bench::WorkFolder root_{"tlr-bench-upgrade"};
};

OlderClub& club() {
  static OlderClub built;
  return built;
}

double upgradeMilliseconds = 0;

void BM_UpgradeFrom420(benchmark::State& state) {
  auto backend = std::make_unique<tlr::term::HeadlessBackend>();
  tlr::term::console().setBackend(std::move(backend));
  // Boxes are answered with the first button ("Skip", "OK").
  tlr::bench::QuietUi ui;
  tlr::setStoreUi(&ui);
  tlr::UpgradeHooks hooks;
  hooks.rainResult = [] { return tlr::entry::getDlsResult(); };
  hooks.validate = [] { return 0; };
  Stopwatch spent;
  for (auto _ : state) {
    state.PauseTiming();
    club().freshWorkFolder();
    if (!tlr::netOpenFiles(true, "TLR010", "CONTROL")) state.SkipWithError("no control table");
    state.ResumeTiming();
    spent.start();
    if (tlr::upgradeApp("", hooks) != tlr::UpgradeOutcome::Succeeded)
      state.SkipWithError("the upgrade failed");
    workspace().closeAll();
    spent.stop();
  }
  tlr::setStoreUi(nullptr);
  upgradeMilliseconds = spent.mean();
}
BENCHMARK(BM_UpgradeFrom420)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every live row of the six tables of the older folder into SQLite.
void BM_SqliteCopiesTheSameRows(benchmark::State& state) {
  static constexpr const char* files[] = {"TLR010.DBF", "TLR030.DBF", "TLR060.DBF",
                                          "TLR070.DBF", "TLR080.DBF", "TLR090.DBF"};
  Stopwatch spent;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dbPath = club().root() / "copy.sqlite";
    fs::remove(dbPath);
    state.ResumeTiming();
    spent.start();
    {
      Sqlite db(dbPath);
      db.exec("PRAGMA synchronous=FULL; BEGIN");
      for (const char* file : files) {
        auto opened = tlr::dbf::Table::open(club().root() / "older" / file,
                                            tlr::dbf::Sharing::Shared, tlr::dbf::Access::ReadOnly);
        tlr::dbf::Table& table = *opened.table;
        const std::string name = fs::path(file).stem().string();
        std::string create = "CREATE TABLE " + name + "(";
        std::string insert = "INSERT INTO " + name + " VALUES(";
        for (std::size_t i = 0; i < table.fields().size(); ++i) {
          create += (i ? "," : "") + table.fields()[i].name;
          insert += i ? ",?" : "?";
        }
        db.exec(create + ")");
        sqlite3_stmt* statement = db.prepare(insert + ")");
        for (std::uint32_t record = 1; record <= table.recordCount(); ++record) {
          table.goTo(record);
          if (table.isDeleted()) continue;
          for (std::size_t i = 0; i < table.fields().size(); ++i) {
            const tlr::xbase::Value value = table.fieldValue(static_cast<int>(i));
            const int at = static_cast<int>(i) + 1;
            if (value.isNumber()) {
              sqlite3_bind_double(statement, at, value.asNumber());
            } else if (value.isText()) {
              sqlite3_bind_text(statement, at, value.asText().c_str(), -1, SQLITE_TRANSIENT);
            } else if (value.isDate()) {
              sqlite3_bind_text(statement, at, value.asDate().dtos().c_str(), -1, SQLITE_TRANSIENT);
            } else if (value.isLogical()) {
              sqlite3_bind_int(statement, at, value.asLogical() ? 1 : 0);
            } else {
              sqlite3_bind_null(statement, at);
            }
          }
          if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error("sqlite insert");
          sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
      }
      db.exec(
          "CREATE INDEX indiv_match ON TLR030(MATCHDATE, TEAMTYPE, STARTTIME, CLUBPLAYER); COMMIT");
    }  // closed within the time, as our tables are
    spent.stop();
  }
  tlr::bench::reportRatio(state, upgradeMilliseconds, spent.mean());
}
BENCHMARK(BM_SqliteCopiesTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
