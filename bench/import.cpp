// A one-day match of 50 overs a side imported from the scoring app's
// ball-by-ball export, from the file in the Downloads folder to the filled
// team sheets: the file read and checked into the import table with its
// two indexes, the match header, then the players matched to the register,
// the sheets built and confirmed on the names screens (scripted keys on
// the headless console), the bowlers' figures, the batting cards, extras,
// not-outs and fall of wickets. About 630 deliveries: 300 legal balls an
// innings, with wides and no-balls besides.
//
// The same load-and-aggregate work is then done with SQLite in the same
// run: the file read by the same strict reader, its deliveries loaded into
// a table of the 156 columns with an index on innings and batting
// position, in one transaction, and the batting, bowling, extras and fall
// of wickets worked out with grouped queries into tables of their own. Both
// must give each innings the runs of its last delivery; the benchmark
// checks that they do.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/sqlite_db.h"
#include "csvimport/import_players.h"
#include "csvimport/import_table.h"
#include "csvimport/match_header.h"
#include "csvimport/reader/import_columns.h"
#include "csvimport/reader/import_reader.h"
#include "entry/innings_sequence.h"
#include "entry/team_sheets.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "platform/term/keys.h"
#include "tests/csvimport/ball_by_ball_file.h"
#include "tests/csvimport/import_fixture.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/headless.h"

namespace {

using tlr::bench::Sqlite;

using tlr::workspace;
using tlr::test::Ball;
using tlr::test::BallByBallFile;
using tlr::test::EntryData;
using tlr::xbase::Value;
namespace key = tlr::term::key;

constexpr int kOvers = 50;
constexpr int kBallsPerOver = 6;

// The export names of a side's eleven, in batting order. Players 2 keep
// wicket; players 7 to 11 bowl, a different one each over.
using Eleven = std::array<std::string, 11>;

// Two innings of 300 legal balls each, the same every run: a seeded
// sequence picks each ball's runs, extras and the seven wickets an innings
// (caught, bowled, LBW, run out; the first a catch by the keeper).
BallByBallFile fiftyOversASide(const Eleven& club, const Eleven& opposition) {
  BallByBallFile file;
  std::uint32_t seed = 20230610;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
  };
  for (int innings = 1; innings <= 2; ++innings) {
    const Eleven& batting = innings == 1 ? club : opposition;
    const Eleven& fielding = innings == 1 ? opposition : club;
    int striker = 0;
    int nonStriker = 1;
    int nextIn = 2;
    int wickets = 0;
    int seconds = (innings == 1 ? 13 * 3600 + 30 * 60 : 17 * 3600);
    for (int over = 1; over <= kOvers; ++over) {
      const std::string& bowler = fielding[static_cast<std::size_t>(6 + over % 5)];
      for (int legal = 0; legal < kBallsPerOver;) {
        seconds += 30;
        char time[32];
        std::snprintf(time, sizeof time, "10/06/23 %02d:%02d:%02d", seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
        Ball b{.innings = innings,
               .over = over,
               .batter = batting[static_cast<std::size_t>(striker)],
               .nonStriker = batting[static_cast<std::size_t>(nonStriker)],
               .battingPos = striker + 1,
               .bowler = bowler,
               .timeStamp = time};
        const int roll = next(100);
        int ran = 0;
        if (roll < 3) {
          b.extra = "Wide";
          b.extraRuns = b.bowlerExtr = 1;
        } else if (roll < 5) {
          b.extra = "No Ball";
          b.extraRuns = b.bowlerExtr = 1;
          b.runs = next(2) * 4;
        } else if (roll < 9) {
          b.extra = roll < 7 ? "Bye" : "Leg Bye";
          b.extraRuns = ran = 1 + next(2);
        } else if (roll < 12 && wickets < 7) {
          static constexpr const char* kKinds[] = {"Caught", "Bowled", "LBW", "Run Out"};
          b.wicket = wickets == 0 ? "Caught" : kKinds[next(4)];
          if (b.wicket == "Caught" || b.wicket == "Run Out") {
            const int fielder = wickets == 0 ? 1 : next(11);
            b.fielder1 = fielding[static_cast<std::size_t>(fielder)];
            if (fielder == 1) b.field1Pos = "Wicketkeeper";
          }
          ++wickets;
          striker = nextIn++;
        } else {
          static constexpr int kRuns[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 4};
          b.runs = ran = roll > 97 ? 6 : kRuns[next(10)];
        }
        if (b.extra != "Wide" && b.extra != "No Ball") ++legal;
        file.add(b);
        if (ran % 2 == 1) std::swap(striker, nonStriker);
      }
      std::swap(striker, nonStriker);
    }
  }
  return file;
}

// The club of the tests (registers, scorecard work tables, a headless
// screen) with a Downloads folder holding the export, built once per run.
class ImportBench {
 public:
  ImportBench() {
    EntryData::addPlayers(11);
    Eleven club;
    Eleven opposition;
    for (std::size_t i = 0; i < 11; ++i) {
      const auto& [surname, firstName, initials] = EntryData::kPlayerNames[i];
      club[i] = std::string(firstName) + " " + std::string(surname);
      opposition[i] = "Ned Rival" + std::to_string(i + 1);
    }
    teamType_ = EntryData::addTeamType();
    opponent_ = EntryData::addOpponent("Newby CC");
    file_ = fiftyOversASide(club, opposition);
    std::ofstream(downloads_.path() / "import.csv", std::ios::binary) << file_.text();
    for (const Ball& ball : file_.balls()) lastTeamRuns_[ball.innings - 1] = ball.teamRuns;
  }

  std::size_t deliveries() const { return file_.balls().size(); }
  const std::array<int, 2>& lastTeamRuns() const { return lastTeamRuns_; }
  const std::filesystem::path& downloads() const { return downloads_.path(); }

  // The file to the filled sheets; false when a step failed.
  bool importMatch() {
    aliases_ = tlr::csvimport::createImportDbf();
    if (aliases_.empty() || !tlr::csvimport::importMatchData()) return false;
    EntryData::setMatch({{"TEAMTYPE", Value::number(teamType_, 3)},
                         {"OPPS", Value::number(opponent_, 3)},
                         {"OPPSNAME", Value::text("Newby CC")},
                         {"PERIOD", Value::text("O")},
                         {"DURATION", Value::number(kOvers, 3)}});
    // Each names screen: F10, "Yes" to the batting order, no captain; both
    // keepers were seen.
    screen_.press({key::F10, 'Y', key::Esc, key::F10, 'Y', key::Esc});
    bool abandoned = true;
    const bool ran = screen_.run([&] {
      abandoned = tlr::csvimport::importPlayerData(tlr::entry::inningsSequence(1, "IMPORT"));
    });
    return ran && !abandoned;
  }

  // The runs on each innings' batting sheet, extras rows included.
  std::array<int, 2> sheetRuns() {
    std::array<int, 2> runs{};
    for (const std::string& alias : tlr::entry::inningsSequence(1, "IMPORT")) {
      tlr::dbf::WorkArea& sheet = EntryData::table(alias);
      for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
        const int innings = static_cast<int>(sheet.get("INNINGS").asNumber());
        if (innings >= 1 && innings <= 2) {
          runs[static_cast<std::size_t>(innings - 1)] +=
              static_cast<int>(sheet.get("SCORE").asNumber());
        }
      }
    }
    return runs;
  }

  // What the match entry driver does at its end.
  void eraseWorkTables() {
    tlr::closeDbf(aliases_);
    aliases_.clear();
    tlr::entry::deleteTempFiles("IMPORT");
  }

 private:
  tlr::test::HeadlessConsole screen_;
  EntryData data_;
  tlr::test::DownloadsFolder downloads_;
  BallByBallFile file_;
  std::array<int, 2> lastTeamRuns_{};
  std::vector<std::string> aliases_;
  int teamType_ = 0;
  int opponent_ = 0;
};

ImportBench& bench() {
  static ImportBench instance;
  return instance;
}

void BM_ImportFileToFilledSheets(benchmark::State& state) {
  ImportBench& b = bench();
  for (auto _ : state) {
    if (!b.importMatch()) {
      state.SkipWithError("the import did not run through");
      return;
    }
    state.PauseTiming();
    const bool same = b.sheetRuns() == b.lastTeamRuns();
    b.eraseWorkTables();
    state.ResumeTiming();
    if (!same) {
      state.SkipWithError("an innings' runs on its sheet differ from its last delivery's");
      return;
    }
  }
  state.SetLabel("50 overs a side, " + std::to_string(b.deliveries()) + " deliveries");
  state.counters["deliveries/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * b.deliveries()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportFileToFilledSheets)->Unit(benchmark::kMillisecond);

// ---- The same work with SQLite ----

// The deliveries loaded and the cards aggregated; each innings' runs (the
// batters' and the extras') are given back.
std::array<int, 2> sqliteLoadAndAggregate(const std::filesystem::path& csv,
                                          const std::filesystem::path& database) {
  std::ifstream in(csv, std::ios::binary);
  const tlr::csvimport::ImportFileContents contents = tlr::csvimport::readImportFile(in);
  if (contents.problem) throw std::runtime_error("the file was refused");

  std::filesystem::remove(database);
  Sqlite db(database);
  std::string columns;
  std::string marks;
  for (const tlr::csvimport::ImportColumn& column : tlr::csvimport::kImportColumns) {
    if (!columns.empty()) {
      columns += ", ";
      marks += ", ";
    }
    columns += std::string(column.name) + (column.type == 'N' ? " NUMERIC" : " TEXT");
    marks += "?";
  }
  db.exec("BEGIN");
  db.exec("CREATE TABLE import (" + columns + ")");
  sqlite3_stmt* insert = db.prepare("INSERT INTO import VALUES (" + marks + ")");
  for (const tlr::csvimport::ImportRow& row : contents.deliveries) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const int at = static_cast<int>(c) + 1;
      if (tlr::csvimport::kImportColumns[c].type == 'N' && !row[c].empty()) {
        sqlite3_bind_double(insert, at, std::stod(row[c]));
      } else {
        sqlite3_bind_text(insert, at, row[c].c_str(), static_cast<int>(row[c].size()),
                          SQLITE_TRANSIENT);
      }
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  db.exec("CREATE INDEX import1 ON import (Innings, BattingPos)");
  db.exec(
      "CREATE TABLE batting AS SELECT Innings, BattingPos, MIN(Batter) AS Batter,"
      " SUM(Runs) AS Score, SUM(TRIM(Extra) NOT LIKE 'Wide%') AS Balls,"
      " SUM(TRIM(Extra) NOT LIKE 'Wide%' AND Runs = 0) AS Dots,"
      " SUM(Runs = 4) AS Fours, SUM(Runs = 6) AS Sixes,"
      " MAX(CASE WHEN Wicket <> '' AND DismissBat = Batter THEN Wicket END) AS HowOut"
      " FROM import GROUP BY Innings, BattingPos");
  db.exec(
      "CREATE TABLE bowling AS SELECT Innings, Bowler,"
      " SUM(TRIM(Extra) = 'Wide') AS Wides, SUM(TRIM(Extra) LIKE 'No Ball%') AS NoBalls,"
      " SUM(CASE WHEN TRIM(Extra) = 'Wide' THEN BowlerExtr"
      "  WHEN TRIM(Extra) LIKE 'No Ball%' THEN BowlerExtr + Runs"
      "  WHEN TRIM(Extra) IN ('Bye', 'Leg Bye') THEN 0 ELSE Runs END) AS Runs,"
      " SUM(TRIM(Extra) <> 'Wide' AND TRIM(Extra) NOT LIKE 'No Ball%' AND Runs = 0) AS Dots,"
      " SUM(LegalBall = 'Yes') / 6 + (SUM(LegalBall = 'Yes') % 6) / 10.0 AS Overs"
      " FROM import GROUP BY Innings, Bowler");
  db.exec(
      "CREATE TABLE extras AS SELECT Innings,"
      " SUM(CASE WHEN TRIM(Extra) IN ('Bye', 'Leg Bye') THEN ExtraRuns - BowlerExtr"
      "  WHEN TRIM(Extra) = 'Wide' OR TRIM(Extra) LIKE 'No Ball%' THEN BowlerExtr"
      "  ELSE 0 END) AS Runs FROM import GROUP BY Innings");
  db.exec(
      "CREATE TABLE fow AS SELECT Innings, ROW_NUMBER() OVER w AS Wicket, DismissBat,"
      " TeamRuns - COALESCE(LAG(TeamRuns) OVER w, 0) AS Stand,"
      " CAST(SUBSTR(TimeStamp, 10, 2) AS INTEGER) + CAST(SUBSTR(TimeStamp, 13, 2) AS INTEGER)"
      "  / 100.0 AS Time FROM import WHERE Wicket <> ''"
      " WINDOW w AS (PARTITION BY Innings ORDER BY rowid)");
  db.exec("COMMIT");

  std::array<int, 2> runs{};
  sqlite3_stmt* totals = db.prepare(
      "SELECT Innings, SUM(Score) + (SELECT Runs FROM extras e WHERE e.Innings = b.Innings)"
      " FROM batting b GROUP BY Innings");
  while (sqlite3_step(totals) == SQLITE_ROW) {
    const int innings = sqlite3_column_int(totals, 0);
    if (innings >= 1 && innings <= 2) {
      runs[static_cast<std::size_t>(innings - 1)] = sqlite3_column_int(totals, 1);
    }
  }
  sqlite3_finalize(totals);
  return runs;
}

void BM_SqliteLoadAndAggregate(benchmark::State& state) {
  ImportBench& b = bench();
  const std::filesystem::path csv = b.downloads() / "import.csv";
  const std::filesystem::path database = std::filesystem::current_path() / "import.sqlite";
  for (auto _ : state) {
    std::array<int, 2> runs;
    try {
      runs = sqliteLoadAndAggregate(csv, database);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      return;
    }
    if (runs != b.lastTeamRuns()) {
      state.SkipWithError("an innings' runs differ from its last delivery's");
      return;
    }
  }
  state.SetLabel("50 overs a side, " + std::to_string(b.deliveries()) + " deliveries");
  state.counters["deliveries/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * b.deliveries()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SqliteLoadAndAggregate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
