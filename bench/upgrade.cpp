// Upgrading a data folder of an older version: a synthetic club of 30
// seasons of 100 matches (about 100,000 innings rows) stored as version 4.20
// data, taken through the whole upgrade (the copy, the rebuild by field
// name, the re-index, the data patches) with the MVP recalculation skipped
// and the validation left out. Reported: the time of one upgrade.
//
// The same rows are then copied with SQLite in the same run: every live row
// of the six tables read from the copied files and inserted, in one
// transaction with a synced rollback journal, into tables of the same
// columns, with the innings table's index made after, as the rebuild and
// the re-index do.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/synthetic_club.h"
#include "data/tables.h"
#include "data/upgrade.h"
#include "entry/rain_rule.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/term/headless.h"

namespace {

namespace fs = std::filesystem;
using tlr::workspace;

// Boxes are answered with the first button ("Skip", "OK") and nothing is
// drawn: the benchmark has no screen.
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

// The 4.20 folder, built once per run and copied afresh for each upgrade.
class OlderClub {
 public:
  OlderClub() {
    std::string pattern = (fs::temp_directory_path() / "tlr-bench-upgrade-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directory(root_ / "older");
    fs::current_path(root_ / "older");
    tlr::dbf::Table::create("TLR050.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
    tlr::bench::SyntheticClub().build();
    tlr::dbf::WorkArea* control = workspace().find("CONTROL");
    control->goTop();
    control->set("VERSION", tlr::xbase::Value::text("4.20"));
    workspace().closeAll();
    fs::current_path(root_);
  }
  ~OlderClub() {
    workspace().closeAll();
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // A fresh copy of the older folder as the working folder.
  void freshWorkFolder() {
    workspace().closeAll();
    fs::current_path(root_);
    std::error_code ignored;
    fs::remove_all(root_ / "work", ignored);
    fs::copy(root_ / "older", root_ / "work", fs::copy_options::recursive);
    fs::current_path(root_ / "work");
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

OlderClub& club() {
  static OlderClub built;
  return built;
}

void BM_UpgradeFrom420(benchmark::State& state) {
  auto backend = std::make_unique<tlr::term::HeadlessBackend>();
  tlr::term::console().setBackend(std::move(backend));
  QuietUi ui;
  tlr::setStoreUi(&ui);
  tlr::UpgradeHooks hooks;
  hooks.rainResult = [] { return tlr::entry::getDlsResult(); };
  hooks.validate = [] { return 0; };
  for (auto _ : state) {
    state.PauseTiming();
    club().freshWorkFolder();
    if (!tlr::netOpenFiles(true, "TLR010", "CONTROL")) state.SkipWithError("no control table");
    state.ResumeTiming();
    if (tlr::upgradeApp("", hooks) != tlr::UpgradeOutcome::Succeeded)
      state.SkipWithError("the upgrade failed");
    workspace().closeAll();
  }
  tlr::setStoreUi(nullptr);
}
BENCHMARK(BM_UpgradeFrom420)->Unit(benchmark::kMillisecond)->Iterations(2);

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(sqlite3_errmsg(db));
}

// Every live row of the six tables of the older folder into SQLite.
void BM_SqliteCopiesTheSameRows(benchmark::State& state) {
  static constexpr const char* files[] = {"TLR010.DBF", "TLR030.DBF", "TLR060.DBF",
                                          "TLR070.DBF", "TLR080.DBF", "TLR090.DBF"};
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dbPath = club().root() / "copy.sqlite";
    fs::remove(dbPath);
    state.ResumeTiming();
    sqlite3* db = nullptr;
    check(sqlite3_open(dbPath.c_str(), &db), db);
    check(sqlite3_exec(db, "PRAGMA synchronous=FULL; BEGIN", nullptr, nullptr, nullptr), db);
    for (const char* file : files) {
      auto opened = tlr::dbf::Table::open(club().root() / "older" / file, tlr::dbf::Sharing::Shared,
                                          tlr::dbf::Access::ReadOnly);
      tlr::dbf::Table& table = *opened.table;
      const std::string name = fs::path(file).stem().string();
      std::string create = "CREATE TABLE " + name + "(";
      std::string insert = "INSERT INTO " + name + " VALUES(";
      for (std::size_t i = 0; i < table.fields().size(); ++i) {
        create += (i ? "," : "") + table.fields()[i].name;
        insert += i ? ",?" : "?";
      }
      check(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), db);
      sqlite3_stmt* statement = nullptr;
      check(sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr), db);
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
        check(sqlite3_step(statement), db);
        sqlite3_reset(statement);
      }
      sqlite3_finalize(statement);
    }
    check(sqlite3_exec(db,
                       "CREATE INDEX indiv_match ON TLR030(MATCHDATE, TEAMTYPE, STARTTIME, "
                       "CLUBPLAYER); COMMIT",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_close(db);
  }
}
BENCHMARK(BM_SqliteCopiesTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
