// A synthetic club for the benchmarks: a data folder made by the program's
// own creation code and filled with registers and stored matches that look
// like a real club's, of a chosen size. Everything follows from the seed:
// the same size and seed give the same files, and any match can be made
// again on its own (match(n)) without the ones before it, so a benchmark
// can store most of the history and then save, edit or delete one match.
//
// What is written: team types, opponents and players in their registers;
// for each stored match a FIXTURES row and its INDIV rows (eleven players
// and five extras rows a side, fielding and bowling dismissals counted from
// the other side's card as the save counts them), written through the work
// areas with every index open. What is not: the totals the save keeps
// (players' figures and narratives, the team types', opponents' and control
// record's counters) stay as a new installation has them, for a benchmark to
// accumulate or save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace tlr::bench {

// A season's eleven come from a squad of sixty, so `players` must be at
// least 60.
struct SyntheticClubSize {
  int seasons = 30;
  int matchesPerSeason = 100;
  int players = 300;
  int opponents = 40;
  std::uint64_t seed = 20240607;

  int matches() const { return seasons * matchesPerSeason; }
};

// The number of rows each side of a match stores: eleven players and five
// extras rows.
inline constexpr int kPlayersASide = 11;
inline constexpr int kRowsASide = 16;

using FieldValues = std::vector<std::pair<std::string, xbase::Value>>;

// One match as the scorecard work tables would hold it: the match record's
// fields (FIXTURES layout) and the rows of both sides (INDIV layout, match
// key and innings number included), each side in batting order.
struct SyntheticMatch {
  xbase::Date date;
  int teamType = 0;
  int opponent = 0;
  double startTime = 0;
  FieldValues details;
  std::vector<FieldValues> club;
  std::vector<FieldValues> opposition;
};

class SyntheticClub {
 public:
  explicit SyntheticClub(SyntheticClubSize size = {});

  const SyntheticClubSize& size() const { return size_; }

  // Match n (0 .. size().matches() - 1), in date order: season n / matches
  // per season, from 1 May of its year.
  SyntheticMatch match(int n) const;

  // In the working folder: creates the permanent tables as a first
  // installation does and opens them with every index, then writes the
  // registers and stores matches 0 .. `storedMatches` - 1 (all by default).
  // The tables stay open.
  void build(int storedMatches = -1) const;

  // Writes one match's FIXTURES row and INDIV rows into the open tables.
  void store(const SyntheticMatch& match) const;

 private:
  SyntheticClubSize size_;
};

}  // namespace tlr::bench
