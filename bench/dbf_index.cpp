// Index speed over a large innings table: building the match-key index over
// 200,000 rows, walking it under a filter, and seeking random match keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/dbf/workarea.h"

namespace {

using tlr::dbf::FieldDef;
using tlr::dbf::IndexDef;
using tlr::dbf::Sharing;
using tlr::dbf::Table;
using tlr::dbf::WorkArea;
using tlr::dbf::Workspace;
using tlr::xbase::Date;
using tlr::xbase::Value;

constexpr int kRows = 200000;
// Within one date, team type and start time, the last letter puts the club rows ('A') ahead of the
// opponents' rows ('B').
const char* kMatchKey =
    "DTOS( matchdate ) + STR( teamtype ) + STR( starttime ) + IIF( clubplayer , 'A','B')";

struct Fixture {
  std::filesystem::path dir;
  Workspace ws;
  WorkArea* area = nullptr;
  std::vector<std::string> matchKeys;  // DTOS + STR(teamtype) + STR(starttime)

  Fixture() {
    // The process id keeps two runs at the same time out of each other's folder, which the
    // destructor deletes whole.
    dir = std::filesystem::temp_directory_path() / ("tlr-bench-ntx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<FieldDef> fields = {{"MATCHDATE", 'D', 8, 0},  {"TEAMTYPE", 'N', 3, 0},
                                    {"INNINGS", 'N', 1, 0},    {"CODE", 'N', 4, 0},
                                    {"CLUBPLAYER", 'L', 1, 0}, {"SCORE", 'N', 3, 0},
                                    {"STARTTIME", 'N', 5, 2}};
    Table::create(dir / "TLR030.DBF", fields);
    area = ws.use(dir / "TLR030.DBF", "INDIV", Sharing::Exclusive).area;
    std::mt19937 rng(1);
    // 22 rows per match: eleven club rows and eleven opponents' rows.
    Date first = Date::fromYmd(1990, 4, 1);
    for (int row = 0; row < kRows; ++row) {
      int match = row / 22;
      // The day offset wraps after 4,000 matches, a multiple of both 4 and 2, so match 4000
      // repeats match 0's date, team type and start time: the 9,091 entries of matchKeys hold
      // 4,000 different keys. Match 5 falls on 16 April 1990 with team type 2 and a 13.30 start.
      Date d = first.plusDays(match * 3 % 12000);
      int teamtype = 1 + match % 4;
      double start = match % 2 ? 13.30 : 11.00;
      area->appendBlank();
      area->set("matchdate", Value::date(d));
      area->set("teamtype", Value::number(teamtype));
      area->set("starttime", Value::number(start));
      area->set("clubplayer", Value::logical(row % 22 < 11));
      // Casting before subtracting keeps the arithmetic signed, giving codes from -7 to 292.
      area->set("code", Value::number(static_cast<int>(rng() % 300) - 7));
      area->set("score", Value::number(static_cast<int>(rng() % 120)));
      // The widths 3 and 5,2 repeat those of the TEAMTYPE and STARTTIME fields, so each entry is
      // the index key without its last letter.
      if (row % 22 == 0)
        matchKeys.push_back(d.dtos() + tlr::xbase::str(teamtype, 3) + tlr::xbase::str(start, 5, 2));
    }
    area->commit();
  }
  ~Fixture() {
    // The table is closed before its folder goes, and the error code keeps a failed removal from
    // throwing out of the destructor.
    ws.closeAll();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  IndexDef def() const {
    IndexDef d;
    d.file = dir / "TLR031.NTX";
    d.key = kMatchKey;
    return d;
  }
};

// Built on the first call, which each benchmark makes before its timed loop. The work area is
// shared, so an order or filter left set carries over to the next benchmark.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_CreateIndex200k(benchmark::State& state) {
  Fixture& f = fixture();
  std::uint64_t progressCalls = 0;
  for (auto _ : state) {
    f.area->closeIndexes();
    f.area->createIndex(f.def(), [&](std::uint32_t, std::uint32_t) { ++progressCalls; });
  }
  state.counters["rows"] = kRows;
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRows,
                                                benchmark::Counter::kIsRate);
  state.counters["progress_calls"] = static_cast<double>(progressCalls) / state.iterations();
}
BENCHMARK(BM_CreateIndex200k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkWithFilter(benchmark::State& state) {
  Fixture& f = fixture();
  // The index is already open if the build benchmark ran first; a run that selects only this
  // benchmark builds it here, untimed.
  if (f.area->orderCount() == 0) f.area->createIndex(f.def());
  f.area->setOrder(1);
  f.area->setFilter("clubplayer .AND. score >= 50");
  std::uint64_t seen = 0;
  for (auto _ : state) {
    seen = 0;
    for (f.area->goTop(); !f.area->eof(); f.area->skip(1)) ++seen;
  }
  // Cleared so that the seeks that follow on the same area are not filtered.
  f.area->setFilter("");
  state.counters["rows_passing"] = static_cast<double>(seen);
}
BENCHMARK(BM_WalkWithFilter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Seek10kRandomKeys(benchmark::State& state) {
  Fixture& f = fixture();
  if (f.area->orderCount() == 0) f.area->createIndex(f.def());
  f.area->setOrder(1);
  std::mt19937 rng(3);
  std::vector<std::string> keys;
  // Drawn with replacement before timing starts, so a key can come up more than once.
  for (int i = 0; i < 10000; ++i) keys.push_back(f.matchKeys[rng() % f.matchKeys.size()]);
  std::uint64_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const std::string& k : keys) found += f.area->seek(Value::text(k)) ? 1 : 0;
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_Seek10kRandomKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
