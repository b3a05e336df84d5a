// The timing the benchmarks share: milliseconds of the parts of a run that
// are timed, and the figures each benchmark prints beside SQLite's from the
// same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

namespace tlr::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Adds up the timed parts: start() ... stop() for each.
class Stopwatch {
 public:
  void start() { begin_ = Clock::now(); }
  // Ends a timed part and gives its milliseconds.
  double stop() {
    const double ms = msSince(begin_);
    add(ms);
    return ms;
  }
  // A part timed elsewhere.
  void add(double ms) {
    total_ += ms;
    best_ = std::min(best_, ms);
    ++count_;
  }
  double total() const { return total_; }
  int count() const { return count_; }
  double mean() const { return count_ > 0 ? total_ / count_ : 0; }
  double best() const { return count_ > 0 ? best_ : 0; }

 private:
  Clock::time_point begin_;
  double total_ = 0;
  double best_ = std::numeric_limits<double>::infinity();
  int count_ = 0;
};

// Our milliseconds, SQLite's and their ratio as the benchmark's counters:
// "ours ms", "sqlite ms", "x sqlite", or for one stage of several
// "<stage> ms", "<stage> sqlite ms", "<stage> x sqlite".
inline void reportRatio(benchmark::State& state, double ours, double sqlite,
                        const std::string& stage = "") {
  const std::string prefix = stage.empty() ? "" : stage + " ";
  state.counters[stage.empty() ? "ours ms" : stage + " ms"] = ours;
  state.counters[prefix + "sqlite ms"] = sqlite;
  state.counters[prefix + "x sqlite"] = sqlite > 0 ? ours / sqlite : 0;
}

}  // namespace tlr::bench
