// The sorted copy of the player performance lists: a register of 5,000
// players (4,000 of them batters) in its name order, copied by position
// into "temp.dbf" under the "Total Runs" index made on the empty table, as
// the batting sort menu does, then closed and erased as the print entry
// does after the run. Reported: the time of one copy.
//
// The same rows are then copied with SQLite in the same run: the register
// held as a table of the same 86 columns, a copy table with its index on
// the runs made first, the batters inserted in name order in one
// transaction, the copy dropped afterwards.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/sqlite_db.h"
#include "data/tables.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "reports/index_option.h"

namespace {

using tlr::bench::Sqlite;

namespace fs = std::filesystem;
using tlr::workspace;
using tlr::xbase::Value;

// The generator makes each fifth code a non-batter, so this count gives 4,000 players with innings
// and 1,000 without.
constexpr int kPlayers = 5000;

// A working folder with the register open in its name order.
class Register {
 public:
  // The order of steps matters: the working directory is moved into the new folder first, because
  // the table and its index are created under relative names. The index is defined while the table
  // is still empty, ahead of the rows appended below.
  Register() {
    std::string pattern = (fs::temp_directory_path() / "tlr-bench-sort-XXXXXX").string();
    // mkdtemp writes the finished name over the six X characters in place, so it needs the
    // string's own writable buffer, and pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::current_path(root_);
    fields_ = tlr::createStructure(tlr::kCumulateTable);
    tlr::dbf::Table::create("TLR070.DBF", fields_);
    players_ = workspace().use("TLR070.DBF", "CUMULATE", tlr::dbf::Sharing::Exclusive).area;
    tlr::dbf::IndexDef byName;
    byName.file = "TLR072.NTX";
    byName.key = "UPPER( surname ) + UPPER( firstname ) + initials";
    byName.condition = "code > 0";
    players_->createIndex(byName);
    // The fixed seed gives the same register on every run, so timings from different runs deal
    // with the same rows.
    std::mt19937 rng(46);
    for (int code = 1; code <= kPlayers; ++code) {
      // Code 5 gives 5 % 5 = 0, hence no innings and no runs. Code 6 is a batter with 1 to 200
      // innings; with 3 innings the runs fall between 0 and 119, so an average stays below 40.
      const bool batter = code % 5 != 0;
      const int innings = batter ? 1 + static_cast<int>(rng() % 200) : 0;
      const int runs = batter ? static_cast<int>(rng() % (innings * 40)) : 0;
      players_->appendBlank();
      players_->set("CODE", Value::number(code));
      players_->set("FIRSTNAME", Value::text("Player" + std::to_string(rng() % 900)));
      players_->set("SURNAME", Value::text("Surname" + std::to_string(rng() % 4000)));
      players_->set("PLAYED", Value::number(innings + rng() % 10));
      players_->set("INNINGS", Value::number(innings));
      players_->set("BATRUNS", Value::number(runs));
      players_->set("BATAVE", Value::number(innings > 0 ? runs / static_cast<double>(innings) : 0));
      // The test on runs keeps the modulus from being zero. With 50 runs the best score is 0 to
      // 49; with 900 runs the cap makes it 0 to 199.
      players_->set("BESTSCORE", Value::number(runs > 0 ? rng() % std::min(runs, 200) : 0));
      players_->set("BSDETAILS", Value::text("a best innings against somebody on some day"));
      players_->set("OVERS", Value::number(rng() % 300));
    }
    players_->commit();
    // Readers that walk this area with goTop and skip get name order from here, which the SQLite
    // load below relies on.
    players_->setOrder(1);
  }
  // The tables are closed and the working directory is moved away before the folder is removed.
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~Register() {
    workspace().closeAll();
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  const std::vector<tlr::dbf::FieldDef>& fields() const { return fields_; }
  tlr::dbf::WorkArea& players() { return *players_; }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
  std::vector<tlr::dbf::FieldDef> fields_;
  // Borrowed from the workspace, which closes the area in the destructor; it is not deleted here.
  tlr::dbf::WorkArea* players_ = nullptr;
};

// Built on the first call and kept until the program ends, so both benchmarks read the same rows
// and the building is paid for once.
Register& club() {
  static Register r;
  return r;
}

// Closes the copy before removing its files; fs::remove merely returns false for a name that does
// not exist. Selecting the register again gives the next iteration the same current area to start
// from.
void eraseCopy() {
  workspace().close(tlr::reports::kSortedCopyAlias);
  for (const char* name : {"temp.dbf", "temp.dbt", "temp.ntx"}) fs::remove(name);
  workspace().select("CUMULATE");
}

const tlr::reports::SortOption& totalRuns() {
  for (const tlr::reports::SortOption& option : tlr::reports::sortOptions("BAT")) {
    if (option.text == "Total Runs") return option;
  }
  throw std::logic_error("no Total Runs order");
}

void BM_SortedCopyByTotalRuns(benchmark::State& state) {
  // Called before the loop so that building the register is not timed.
  club();
  std::uint32_t copied = 0;
  for (auto _ : state) {
    if (!tlr::reports::makeSortedCopy("BAT", totalRuns())) state.SkipWithError("no copy");
    copied = workspace().find(tlr::reports::kSortedCopyAlias)->recordCount();
    state.PauseTiming();
    eraseCopy();
    state.ResumeTiming();
  }
  state.SetLabel("5,000 players, 86 fields with memos, copied in name order");
  state.counters["rows copied"] = copied;
  // The rate multiplies the rows of one copy by the number of iterations before dividing by time:
  // 4,000 rows over 5 iterations count as 20,000.
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(copied),
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SortedCopyByTotalRuns)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- The same copy in SQLite ----

std::string columnList(const std::vector<tlr::dbf::FieldDef>& fields, bool withTypes) {
  std::string list;
  for (const tlr::dbf::FieldDef& f : fields) {
    if (!list.empty()) list += ", ";
    list += f.name;
    if (withTypes) list += (f.type == 'N' ? " REAL" : " TEXT");
  }
  return list;
}

void BM_SqliteSortedCopyByTotalRuns(benchmark::State& state) {
  Register& r = club();
  const fs::path file = r.root() / "players.sqlite";
  // The folder outlives one call of this function, so a file left by an earlier repetition would
  // make CREATE TABLE fail.
  fs::remove(file);
  Sqlite db(file);
  const std::string columns = columnList(r.fields(), true);
  db.exec("CREATE TABLE players (" + columns + ")");
  db.exec("CREATE INDEX players_name ON players (surname, firstname, initials)");
  {
    db.exec("BEGIN");
    std::string placeholders;
    // One placeholder per field, in the order of fields(), which is also the column order of the
    // table; field 0 is bound to parameter 1.
    for (std::size_t i = 0; i < r.fields().size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.handle(), ("INSERT INTO players VALUES (" + placeholders + ")").c_str(),
                       -1, &insert, nullptr);
    tlr::dbf::WorkArea& players = r.players();
    for (players.goTop(); !players.eof(); players.skip()) {
      for (std::size_t i = 0; i < r.fields().size(); ++i) {
        const Value v = players.fieldValue(static_cast<int>(i));
        const int at = static_cast<int>(i) + 1;
        if (v.isNumber()) {
          sqlite3_bind_double(insert, at, v.asNumber());
        } else {
          const std::string text = v.asText();
          // SQLITE_TRANSIENT makes SQLite take its own copy, needed because text is destroyed at
          // the end of this block, before the row is stepped.
          sqlite3_bind_text(insert, at, text.c_str(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT);
        }
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.exec("COMMIT");
  }
  const std::string names = columnList(r.fields(), false);
  std::int64_t copied = 0;
  for (auto _ : state) {
    db.exec("BEGIN");
    db.exec("CREATE TABLE temp_copy (" + columns + ")");
    // Made before the rows go in, so the insert pays for keeping the index up to date, as in the
    // copy it is compared with.
    db.exec("CREATE INDEX temp_runs ON temp_copy (batruns DESC)");
    // The innings test drops the 1,000 non-batters. The sort columns are those of players_name, in
    // the same order.
    db.exec("INSERT INTO temp_copy SELECT " + names +
            " FROM players WHERE code > 0 AND innings > 0 ORDER BY surname, firstname, initials");
    db.exec("COMMIT");
    // COMMIT leaves the change count alone, so this still reads the rows of the INSERT.
    copied = sqlite3_changes(db.handle());
    state.PauseTiming();
    // Untimed, and needed before the next iteration can create a table of the same name.
    db.exec("DROP TABLE temp_copy");
    state.ResumeTiming();
  }
  state.SetLabel("the same rows, one transaction, synced rollback journal");
  state.counters["rows copied"] = static_cast<double>(copied);
}
BENCHMARK(BM_SqliteSortedCopyByTotalRuns)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
