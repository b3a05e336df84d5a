// A full re-index of a club's folder, as the start-up utility does it: the
// seeded synthetic club of 30 seasons of 100 matches (3,000 matches, 96,000
// INDIV rows, 300 players), its tables closed, then every index of its
// tables built afresh by reindexFiles() (the tables opened, each index
// written, the tables closed again): 22 indexes, the help table's delivered
// index being left alone as the utility leaves it.
//
// Beside it, in the same run, SQLite builds the same 22 indexes over the
// same keys (partial indexes where ours have conditions, descending columns
// where ours descend) on the same rows, copied beforehand into a database
// file with the same columns: each CREATE INDEX timed on its own and the 23
// summed. Both the elapsed and the processor times are reported, with their
// ratios.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/club_folder.h"
#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "bench/timing.h"
#include "data/reindex.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace {

using tlr::workspace;
using tlr::bench::Sqlite;
using tlr::bench::Stopwatch;

const tlr::bench::SyntheticClubSize kClub{};  // 30 seasons x 100 matches, 300 players

// The tables the indexes are over, by alias.
constexpr std::array<const char*, 5> kTables{
    {"CUMULATE", "TEAMTYPE", "OPPONENT", "FIXTURES", "INDIV"}};

// Our 22 index definitions in SQL, in the order the re-index builds them.
constexpr std::array<const char*, 22> kIndexes{{
    "CUMULATE (CODE)",
    "CUMULATE (upper(SURNAME), upper(FIRSTNAME), INITIALS) WHERE CODE > 0",
    "CUMULATE (upper(SURNAME), upper(FIRSTNAME)) WHERE CURRENT",
    "CUMULATE (PLAYED DESC, upper(SURNAME), upper(FIRSTNAME)) WHERE CODE > 0",
    "CUMULATE (DEBUT, upper(SURNAME), upper(FIRSTNAME)) WHERE DEBUT <> '' AND CODE > 0",
    "CUMULATE (LASTPLAYED DESC, upper(SURNAME), upper(FIRSTNAME)) WHERE LASTPLAYED <> '' AND "
    "CODE > 0",
    "CUMULATE (upper(SURNAME), upper(FIRSTNAME)) WHERE POSTLIST",
    "CUMULATE (upper(SURNAME), upper(FIRSTNAME)) WHERE TELLIST",
    "CUMULATE (BESTDUCKRU DESC, upper(SURNAME), upper(FIRSTNAME)) WHERE INNINGS > 0 AND CODE > 0",
    "CUMULATE (NODUCKINNS DESC, upper(SURNAME), upper(FIRSTNAME)) WHERE INNINGS > 0 AND CODE > 0",
    "CUMULATE (DOB, upper(SURNAME), upper(FIRSTNAME)) WHERE CODE > 0",
    "CUMULATE (DEBUTAGE, upper(SURNAME), upper(FIRSTNAME)) WHERE CODE > 0 AND PLAYED > 0",
    "CUMULATE (LASTPLDAGE DESC, upper(SURNAME), upper(FIRSTNAME)) WHERE CODE > 0 AND PLAYED > 0",
    "CUMULATE (upper(substr(trim(FIRSTNAME) || ' ' || trim(SURNAME), 1, 30))) WHERE CODE > 0",
    "TEAMTYPE (CODE)",
    "TEAMTYPE (TEAMNAME)",
    "OPPONENT (upper(TEAMNAME))",
    "OPPONENT (CODE)",
    "FIXTURES (MATCHDATE, TEAMTYPE, STARTTIME)",
    "FIXTURES (OPPS, MATCHDATE, STARTTIME)",
    "FIXTURES (upper(OPPSNAME), MATCHDATE, STARTTIME)",
    "INDIV (MATCHDATE, TEAMTYPE, STARTTIME, CLUBPLAYER DESC)",
}};

double cpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The club, and the same rows in an SQLite database file beside it.
class Club {
 public:
  Club() : db_(club_.folder() / "club.sqlite") {
    db_.exec("BEGIN");
    for (const char* alias : kTables) copy(*workspace().find(alias));
    db_.exec("COMMIT");
    workspace().closeAll();
  }

  Sqlite& db() { return db_; }

 private:
  // Every live row, dates as DTOS texts (blank for none) and logicals as 0
  // or 1, with the table's columns.
  void copy(tlr::dbf::WorkArea& area) {
    tlr::dbf::Table& table = area.table();
    std::string create = "CREATE TABLE " + area.alias() + "(";
    std::string insert = "INSERT INTO " + area.alias() + " VALUES(";
    for (std::size_t i = 0; i < table.fields().size(); ++i) {
      create += (i ? "," : "") + table.fields()[i].name;
      insert += i ? ",?" : "?";
    }
    db_.exec(create + ")");
    sqlite3_stmt* statement = db_.prepare(insert + ")");
    for (std::uint32_t record = 1; record <= table.recordCount(); ++record) {
      table.goTo(record);
      if (table.isDeleted()) continue;
      for (std::size_t i = 0; i < table.fields().size(); ++i) {
        const tlr::xbase::Value value = table.fieldValue(static_cast<int>(i));
        const int at = static_cast<int>(i) + 1;
        if (value.isNumber()) {
          sqlite3_bind_double(statement, at, value.asNumber());
        } else if (value.isDate()) {
          const std::string dtos = value.asDate().isEmpty() ? "" : value.asDate().dtos();
          sqlite3_bind_text(statement, at, dtos.c_str(), -1, SQLITE_TRANSIENT);
        } else if (value.isLogical()) {
          sqlite3_bind_int(statement, at, value.asLogical() ? 1 : 0);
        } else {
          sqlite3_bind_text(statement, at, value.asText().c_str(), -1, SQLITE_TRANSIENT);
        }
      }
      if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error("sqlite insert");
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
  }

  tlr::bench::ClubFolder club_{kClub};
  Sqlite db_;
};

Club& club() {
  static Club instance;
  return instance;
}

struct Times {
  double wall = 0;
  double cpu = 0;
};
Times sqliteTimes;

void BM_SqliteBuildsThe22Indexes(benchmark::State& state) {
  Sqlite& db = club().db();
  Stopwatch wall;
  double cpu = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < kIndexes.size(); ++k) {
      const std::string name = "i" + std::to_string(k + 1);
      const double cpuBefore = cpuMs();
      wall.start();
      db.exec("CREATE INDEX " + name + " ON " + kIndexes[k]);
      wall.stop();
      cpu += cpuMs() - cpuBefore;
      state.PauseTiming();
      db.exec("DROP INDEX " + name);
      state.ResumeTiming();
    }
  }
  sqliteTimes.wall = wall.total() / static_cast<double>(state.iterations());
  sqliteTimes.cpu = cpu / static_cast<double>(state.iterations());
  state.SetLabel("22 CREATE INDEX over the club's rows in a database file, summed");
  state.counters["sqlite ms"] = sqliteTimes.wall;
  state.counters["sqlite cpu ms"] = sqliteTimes.cpu;
}
BENCHMARK(BM_SqliteBuildsThe22Indexes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReindexTheFolder(benchmark::State& state) {
  club();
  Stopwatch wall;
  double cpu = 0;
  bool completed = true;
  for (auto _ : state) {
    const double cpuBefore = cpuMs();
    wall.start();
    completed = tlr::reindexFiles() == tlr::ReindexResult::Completed && completed;
    wall.stop();
    cpu += cpuMs() - cpuBefore;
  }
  if (!completed) state.SkipWithError("the re-index did not complete");
  const double ours = wall.mean();
  const double oursCpu = cpu / static_cast<double>(state.iterations());
  state.SetLabel("tlr X over 3,000 matches, 96,000 INDIV rows: 22 indexes");
  tlr::bench::reportRatio(state, ours, sqliteTimes.wall);
  state.counters["ours cpu ms"] = oursCpu;
  state.counters["sqlite cpu ms"] = sqliteTimes.cpu;
  state.counters["x sqlite cpu"] = sqliteTimes.cpu > 0 ? oursCpu / sqliteTimes.cpu : 0;
}
BENCHMARK(BM_ReindexTheFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
