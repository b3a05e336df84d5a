// Appending and reading 200,000 rows of the innings table layout (52
// fields), reported in rows per second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/dbf/table.h"
#include "tests/platform/dbf/table_support.h"

namespace {

using tlr::dbf::Sharing;
using tlr::dbf::Table;
using tlr::dbf::table_test::indivFields;
using tlr::dbf::table_test::openTable;
using tlr::dbf::table_test::TempDir;
using tlr::xbase::Date;
using tlr::xbase::Value;

constexpr std::uint32_t kRows = 200000;

// One innings row: every field gets a value, as the match save writes them.
void fillRow(Table& t, std::uint32_t row) {
  const auto& fields = t.fields();
  for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
    switch (fields[static_cast<std::size_t>(i)].type) {
      case 'C':
        t.set(i, Value::text("Player " + std::to_string(row % 977)));
        break;
      case 'N':
        // Quarter steps from 0 to 22.25: row 100, field 3 gives 103 % 90 = 13, so 3.25.
        t.set(i,
              Value::number(static_cast<double>((row + static_cast<std::uint32_t>(i)) % 90) / 4));
        break;
      case 'D':
        // Days stop at 28, so the date is valid for every row; row 30 gives 3 June 2005.
        t.set(i, Value::date(Date::fromYmd(2000 + static_cast<int>(row % 25), 6,
                                           1 + static_cast<int>(row % 28))));
        break;
      case 'L':
        t.set(i, Value::logical(row % 2 == 0));
        break;
    }
  }
}

void appendRows(const std::filesystem::path& path) {
  Table::create(path, indivFields());
  auto t = openTable(path);
  for (std::uint32_t row = 1; row <= kRows; ++row) {
    t->appendBlank();
    fillRow(*t, row);
  }
  // One commit for all the rows, so its cost is spread over the whole load.
  t->commit();
}

void BM_AppendIndivRows(benchmark::State& state) {
  TempDir dir;
  // Each pass creates the table again at the same path, so the time covers creating, opening and
  // committing as well as the appends.
  for (auto _ : state) appendRows(dir / "TLR030.DBF");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRows,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AppendIndivRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReadIndivRows(benchmark::State& state) {
  TempDir dir;
  appendRows(dir / "TLR030.DBF");
  // Declared after the TempDir, so the table is destroyed before the folder is.
  auto t = openTable(dir / "TLR030.DBF", Sharing::Shared, tlr::dbf::Access::ReadOnly);
  double checksum = 0;
  for (auto _ : state) {
    for (std::uint32_t row = 1; row <= kRows; ++row) {
      // Record numbers start at 1, hence the loop's bounds.
      t->goTo(row);
      for (int i = 0; i < static_cast<int>(t->fields().size()); ++i)
        checksum += t->fieldValue(i).asNumber();
    }
  }
  // Uses the sum, so that the compiler cannot drop the reads as dead code.
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRows,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadIndivRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
