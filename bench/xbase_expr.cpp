// Expression evaluation speed: index builds evaluate a key (and often a
// condition) once per record, 200,000 times for a large club.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/xbase/expr.h"
#include "tests/support/memory_record.h"

namespace {

using namespace tlr::xbase;
using tlr::testing::MemoryRecord;

// The field names are the ones the key expressions below use, so a field added to an expression
// must be added here too. The text values carry trailing blanks, as fixed-width fields do, which
// gives the trimming and padding functions real work.
MemoryRecord playerRow() {
  MemoryRecord r;
  r.number("code", 12, 4)
      .text("firstname", "John      ")
      .text("initials", "JA      ")
      .text("surname", "Smith               ")
      .date("matchdate", Date::fromYmd(2026, 5, 9))
      .number("teamtype", 1, 3)
      .number("starttime", 14.3, 5, 2)
      .logical("clubplayer", true)
      .number("played", 57, 4)
      .date("debut", Date::fromYmd(2010, 6, 1))
      .number("batruns", 312, 5)
      .number("ballsfaced", 400, 5);
  return r;
}

// The expression is compiled once, before the loop, so the timing covers evaluation and the
// conversion to key text, but not parsing.
void evaluateKey(benchmark::State& state, const char* text) {
  MemoryRecord row = playerRow();
  SingleAreaContext context(row);
  const CompiledExpression key = compile(text);
  for (auto _ : state) {
    std::string bytes = keyText(key->evaluate(context));
    benchmark::DoNotOptimize(bytes);
  }
  // One key is made per iteration, so the reported item rate is keys per second.
  state.SetItemsProcessed(state.iterations());
}

void BM_MatchKey(benchmark::State& state) {
  evaluateKey(
      state, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime ) + IIF( clubplayer , 'A','B')");
}
void BM_DescendingNameKey(benchmark::State& state) {
  evaluateKey(state, "DESCEND( STR( played ) ) + UPPER( surname ) + UPPER( firstname )");
}
void BM_PaddedNameKey(benchmark::State& state) {
  evaluateKey(state, "PADR( UPPER( ALLTRIM( firstname ) + ' ' + ALLTRIM( surname ) ) , 30 )");
}
// With 312 runs from 400 balls the division gives 78. The minus between texts moves the trailing
// blanks of surname to the end: "SmithJA" and then blanks.
void BM_ComputedKey(benchmark::State& state) {
  evaluateKey(state,
              "DESCEND( STR( batruns/ballsfaced*100 ) + STR( batruns ) ) + surname-initials");
}
// Both halves hold for this row, so the second comparison is needed for the result.
void BM_Condition(benchmark::State& state) {
  evaluateKey(state, "!EMPTY( debut ) .AND. code > 0");
}
void BM_Compile(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(compile("DTOS( matchdate ) + STR( teamtype ) + STR( starttime )"));
  }
}

BENCHMARK(BM_MatchKey);
BENCHMARK(BM_DescendingNameKey);
BENCHMARK(BM_PaddedNameKey);
BENCHMARK(BM_ComputedKey);
BENCHMARK(BM_Condition);
BENCHMARK(BM_Compile);

}  // namespace

BENCHMARK_MAIN();
