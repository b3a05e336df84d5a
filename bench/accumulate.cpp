// A club's whole history added into its player register: the accumulation
// routine over the 33,000 club player rows of a synthetic club of 30
// seasons of 100 matches (3,000 matches, 96,000 INDIV rows, 300 players),
// with the register's 14 indexes open, as a rebuild of every player's
// figures and narratives from the stored matches does it.
//
// The same work is then done with SQLite in the same run: the register and
// the rows in SQLite tables with the register's indexes (partial and
// expression indexes where ours have conditions), each club row read in
// match order, its player's totals read, worked out by the same rules and
// written back, in one transaction. Both runs end with the same totals;
// the benchmark checks that they do.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/club_folder.h"
#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "bench/timing.h"
#include "data/file_names.h"
#include "data/open_files.h"
#include "data/overs.h"
#include "kit/date_text.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "store/accumulate.h"
#include "store/dismissal_code.h"

namespace {

using tlr::bench::Sqlite;
using tlr::bench::Stopwatch;

namespace fs = std::filesystem;
using tlr::workspace;
using tlr::xbase::Date;
using tlr::xbase::Value;

const tlr::bench::SyntheticClubSize kClub{};  // 30 seasons x 100 matches, 300 players
// Both benchmarks compare the number of rows they handled with this and report an error if it
// differs.
constexpr int kClubPlayerRows = 30 * 100 * tlr::bench::kPlayersASide;

// ---- The club, built once per run ----

// The register's table, memo and 14 index files.
std::vector<std::string> registerFiles() {
  // File numbers start at 1 and the list at 0, hence the subtraction. The range runs from the
  // register's table up to, but not including, the opponents' table, so it depends on the files
  // between them all belonging to the register.
  const std::vector<std::string> names = tlr::numberedFileNames();
  return {names.begin() + (tlr::kCumulateDbf - 1), names.begin() + (tlr::kOpponentDbf - 1)};
}

// The synthetic club with a copy of its register as the build left it.
class Club {
 public:
  // The member club_ has been built by the time this body runs. The tables are closed for the
  // copying, so that the copies are taken from files no work area is still writing to, and opened
  // again afterwards.
  Club() {
    workspace().closeAll();
    fs::create_directory(club_.folder() / "pristine");
    for (const std::string& file : registerFiles()) {
      fs::copy_file(club_.folder() / file, club_.folder() / "pristine" / file);
    }
    club_.reopen();
  }

  // The register as the build left it: no player has played.
  void freshRegister() {
    // The files must not be open while they are replaced, or the work areas would go on with what
    // they hold of the old contents.
    workspace().closeAll();
    for (const std::string& file : registerFiles()) {
      // Without the overwrite option the copy would fail, since the register's files already
      // exist.
      fs::copy_file(club_.folder() / "pristine" / file, club_.folder() / file,
                    fs::copy_options::overwrite_existing);
    }
    club_.reopen();
  }

  const fs::path& folder() const { return club_.folder(); }

 private:
  tlr::bench::ClubFolder club_{kClub};
};

// Built when the first benchmark asks for it and then shared, so the costly generation happens
// once, and before the timed loop.
Club& club() {
  static Club instance;
  return instance;
}

// Figures to compare the two runs by.
struct Checksums {
  // Sums of whole numbers stay exact in a double, so the two runs can be compared with plain
  // equality. Averages, which depend on rounding, are not included.
  double played = 0, batRuns = 0, balls = 0, wickets = 0, catches = 0, bestScores = 0;
  long long debutDays = 0;
  bool operator==(const Checksums&) const = default;
};
Checksums registerChecksums() {
  Checksums sums;
  tlr::dbf::WorkArea& players = *workspace().find("CUMULATE");
  for (players.goTop(); !players.eof(); players.skip()) {
    sums.played += players.get("PLAYED").asNumber();
    sums.batRuns += players.get("BATRUNS").asNumber();
    sums.balls += players.get("BALLS").asNumber();
    sums.wickets += players.get("BOWLWKTS").asNumber();
    sums.catches += players.get("CATCHES").asNumber();
    sums.bestScores += players.get("BESTSCORE").asNumber();
    sums.debutDays += players.get("DEBUT").asDate().dayNumber();
  }
  return sums;
}
// Set by the register benchmark and read by the SQLite one after it. If the first has not run they
// stay zero, and the second then leaves out the comparison of totals.
Checksums dbfSums;
double dbfMilliseconds = 0;

// ---- Our tables ----

int accumulateIntoRegister() {
  tlr::dbf::WorkArea& indiv = *workspace().find("INDIV");
  tlr::dbf::WorkArea& fixtures = *workspace().find("FIXTURES");
  // Order 1 brings the rows in match order, which matters because debuts, last appearances and
  // best performances depend on which row comes first. The SQLite query sorts to the same end.
  indiv.setOrder(1);
  int rows = 0;
  for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
    // Opposing players and rows without a positive code have no place in the register; this brings
    // the 96,000 rows down to 33,000.
    if (!indiv.get("CLUBPLAYER").asLogical() || indiv.get("CODE").asNumber() <= 0) continue;
    // The accumulation is handed only the date, the match record and the start time, so the row's
    // figures have to come from the selected area. Selecting it for each row keeps that true
    // whatever the previous call selected.
    workspace().select("INDIV");
    // The loop does not move FIXTURES itself, so the record number passed here relies on that
    // table following INDIV.
    tlr::store::cumulate(+1, "CUMULATE", indiv.get("MATCHDATE").asDate(), fixtures.recordNumber(),
                         indiv.get("STARTTIME").asNumber());
    ++rows;
  }
  // Writing out the changes belongs to the measured work, as the COMMIT does in the SQLite run.
  workspace().commitAll();
  return rows;
}

void BM_CumulateClubRowsIntoRegister(benchmark::State& state) {
  Club& c = club();
  int rows = 0;
  Stopwatch spent;
  for (auto _ : state) {
    // Each iteration must start from a register in which nobody has played, otherwise the figures
    // would add up over the iterations. Restoring it is kept out of both clocks.
    state.PauseTiming();
    c.freshRegister();
    state.ResumeTiming();
    spent.start();
    rows = accumulateIntoRegister();
    spent.stop();
  }
  // Read after the last iteration and before the next benchmark restores the register, which would
  // wipe these results.
  dbfSums = registerChecksums();
  dbfMilliseconds = spent.mean();
  if (rows != kClubPlayerRows) state.SkipWithError("not every club row was accumulated");
  state.SetLabel("3,000 matches, 96,000 INDIV rows, 300 players, 14 register indexes");
  state.counters["club rows"] = rows;
  // The rate flag multiplies the rows of one iteration by the number of iterations before dividing
  // by the time, so the counter shows rows per second over the whole run.
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
// Has to be registered before the SQLite benchmark: they run in this order, and the second one
// uses the totals and the time of this one.
BENCHMARK(BM_CumulateClubRowsIntoRegister)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The same work in SQLite ----

// The register's figures the routine keeps, as SQLite columns.
constexpr std::array<const char*, 51> kNumbers{
    {"played",     "innings",    "notouts",    "compinns",   "batruns",    "batave",
     "ballsfaced", "dotballsfa", "fours",      "sixes",      "fifties",    "hundreds",
     "didnotbat",  "batcaught",  "batbowled",  "batlbw",     "runout",     "batstumped",
     "bathitwkt",  "batother",   "matchesbld", "wides",      "noballs",    "overs",
     "hundballs",  "balls",      "maidens",    "bowlruns",   "dotballsbo", "bowlwkts",
     "bowlcaught", "bowlbowled", "bowllbw",    "bowlstumpe", "bowlhitwkt", "tenwkts",
     "fivewkts",   "bowlave",    "runsover",   "strikerate", "catches",    "stumpings",
     "fldrunouts", "captained",  "keptwkt",    "bestscore",  "bestno",     "bestbwkts",
     "bestbruns",  "debutage",   "lastpldage"}};
// The position in these two lists decides the parameter numbers of the UPDATE and the columns of
// the SELECT: numbers take 1 to 51, texts 52 to 59, and the player's code follows as 60. A name
// added to either list also needs its array size raised.
constexpr std::array<const char*, 8> kTexts{{"lastplayed", "debut", "bestbatdt", "bestbowldt",
                                             "lastduck", "bsdetails", "bestbowl", "debutdata"}};

// Looking up a name that is absent yields 0 or an empty text, so the rules can add to a figure
// without checking for it first.
struct Totals {
  std::map<std::string, double> n;
  std::map<std::string, std::string> t;  // dates as YYYYMMDD, "" for none
};

// One club row with its match, as the routine reads them.
struct Row {
  // Dates are kept as YYYYMMDD, so comparing the texts compares the dates.
  std::string date;
  int innings = 0, code = 0, batOrder = 0;
  std::string howOut, captain, keeper, venue, opponent, teamName, dob;
  std::map<std::string, double> n;  // score, ballsfaced, ... as INDIV names them
};

std::string shortDateText(const std::string& dtos) {
  return tlr::kit::shortDate(Date::fromDtos(dtos));
}
long long daysBetween(const std::string& later, const std::string& earlier) {
  return Date::fromDtos(later).daysSince(Date::fromDtos(earlier));
}
std::string plural(double count, const char* word) {
  char buffer[64];
  // Only exactly 1 is singular: 1 gives "1 run", 0 gives "0 runs".
  std::snprintf(buffer, sizeof buffer, "%.0f %s%s", count, word, count == 1 ? "" : "s");
  return buffer;
}

// The narratives, worded as the register's are.
std::string opening(const Row& r) {
  std::string text = "On " + shortDateText(r.date);
  // The age is left out when no date of birth is known. The sentence ends with two spaces, ready
  // for the next one to be appended.
  if (!r.dob.empty()) text += " aged " + std::to_string(daysBetween(r.date, r.dob)) + " days";
  return text + " playing for " + r.teamName + " team.  ";
}
std::string tail(const Row& r) {
  return " against " + r.opponent + " at " + r.venue + ".";
}
std::string battingText(const Row& r, int dismissal) {
  std::string text = "Batted at " + std::to_string(r.batOrder) + " and was ";
  // Code 1 drops the word "out" and also the duck: a score of 0 then reads "0 runs", while under
  // any other code it reads "a duck".
  if (dismissal != 1) text += "out ";
  const double score = r.n.at("score");
  text += r.howOut + " for " +
          (score == 0 && dismissal != 1 ? std::string("a duck") : plural(score, "run"));
  return text;
}
std::string bowlingText(const Row& r) {
  char overs[32];
  // %g drops a needless decimal part: 4 overs print as "4", 4.3 as "4.3".
  std::snprintf(overs, sizeof overs, "%g", r.n.at("overs"));
  return std::string("Bowled ") + overs + " overs for " + plural(r.n.at("runs"), "run") +
         " taking " + plural(r.n.at("wickets"), "wicket");
}

// The routine's rules for a club player's row added to his register row.
void addRow(Totals& x, const Row& r) {
  auto& n = x.n;
  const auto& v = r.n;
  // Rows of a third or fourth innings do not add a match, so a player with two rows in one match
  // is counted once.
  if (r.innings <= 2) n["played"] += 1;
  const int d = tlr::store::storedDismissalCode(r.howOut);
  const double score = v.at("score");
  // Narratives.
  if (d != 14 && d != 15 && n["bestscore"] <= score) {
    // An equal score gets here too, so of two innings of 40 the later one supplies the date and
    // the narrative. A first score of 0 also counts, as the best starts at 0.
    n["bestscore"] = score;
    x.t["bestbatdt"] = r.date;
    // Stored as 1 for an innings that was not out, else 0.
    n["bestno"] = d == 1 || d == 13;
    x.t["bsdetails"] = opening(r) + battingText(r, d) + tail(r);
  }
  const double overs = v.at("overs"), runs = v.at("runs"), wickets = v.at("wickets");
  // More wickets win, and on equal wickets fewer runs do: after 3 for 20, a 3 for 15 replaces it
  // but another 3 for 20 does not. With both bests at 0 any spell is taken, so a first 0 for 12 is
  // recorded and a later 0 for 8 improves on it.
  if (overs + runs > 0 && wickets >= n["bestbwkts"] &&
      (wickets > n["bestbwkts"] || (n["bestbwkts"] == 0 && n["bestbruns"] == 0) ||
       runs < n["bestbruns"])) {
    n["bestbwkts"] = wickets;
    n["bestbruns"] = runs;
    x.t["bestbowldt"] = r.date;
    x.t["bestbowl"] = opening(r) + bowlingText(r) + tail(r);
  }
  // An empty text sorts before every date, so the first row needs no special case. Without a date
  // of birth the stored age stays as it was.
  if (x.t["lastplayed"] <= r.date) {
    x.t["lastplayed"] = r.date;
    if (!r.dob.empty()) n["lastpldage"] = static_cast<double>(daysBetween(r.date, r.dob));
  }
  // A further row on the debut date replaces the one recorded before, since equal dates pass the
  // test. An earlier date does too, so the debut does not depend on rows coming in order.
  if (x.t["debut"].empty() || x.t["debut"] >= r.date) {
    x.t["debut"] = r.date;
    // With no date of birth this large value places the player after the real ages in the
    // ascending debut-age index.
    n["debutage"] = r.dob.empty() ? 99999 : static_cast<double>(daysBetween(r.date, r.dob));
    x.t["debutdata"] = "On " + tlr::kit::fullDate(Date::fromDtos(r.date)) + " playing for " +
                       r.teamName + " team" + tail(r) + "  " + battingText(r, d) + ".  " +
                       (overs + runs > 0 ? bowlingText(r) : std::string("Did Not Bowl")) + ".";
  }
  // Batting.
  if (d == 14 || d == 15) {
    // These two codes count as not having batted: no innings, no runs and no change to the
    // average.
    n["didnotbat"] += 1;
  } else {
    n["innings"] += 1;
    n["batruns"] += score;
    n["ballsfaced"] += v.at("ballsfaced");
    n["dotballsfa"] += v.at("dotballsfa");
    // Depends on the debut having been set above. Run earlier, it would copy an empty text for a
    // player's first row.
    if (x.t["lastduck"].empty()) x.t["lastduck"] = x.t["debut"];
    if (d == 1 || d == 13) {
      n["notouts"] += 1;
    } else {
      n["compinns"] += 1;
      // Built once and shared by the calls. A completed innings whose code is not listed is
      // counted under batother, so the separate counters still add up to the completed innings.
      static const std::map<int, const char*> kCounters{{2, "batcaught"},  {3, "batbowled"},
                                                        {4, "batlbw"},     {5, "runout"},
                                                        {6, "batstumped"}, {7, "bathitwkt"}};
      const auto counter = kCounters.find(d);
      n[counter != kCounters.end() ? counter->second : "batother"] += 1;
    }
    if (score >= 100) {
      // A hundred does not count as a fifty as well: 120 adds to hundreds alone, 75 to fifties.
      n["hundreds"] += 1;
    } else if (score >= 50) {
      n["fifties"] += 1;
    }
    // Kept unrounded, unlike the bowling averages: 150 runs in 3 completed innings give 50. A
    // player who has not yet been out gets 999, as there is nothing to divide by.
    n["batave"] = n["compinns"] != 0 ? n["batruns"] / n["compinns"] : (n["notouts"] > 0 ? 999 : 0);
    n["fours"] += v.at("fours");
    n["sixes"] += v.at("sixes");
  }
  // Bowling.
  if (overs + runs > 0) {
    n["matchesbld"] += 1;
    n["wides"] += v.at("wides");
    n["noballs"] += v.at("noballs");
    // The decimal of an overs figure counts balls, not tenths, so two such figures cannot simply
    // be added; the 6 is the number of balls in an over.
    n["overs"] = tlr::combineTwoOvers(n["overs"], overs, 6);
    n["hundballs"] += v.at("hundballs");
    // Wides and no-balls count as balls here: 4 overs with 2 wides and 1 no-ball add 27. The
    // strike rate below is worked out from this figure.
    n["balls"] +=
        static_cast<double>(tlr::oversToBalls(overs, 6)) + v.at("wides") + v.at("noballs");
    n["maidens"] += v.at("maidens");
    n["bowlruns"] += runs;
    n["dotballsbo"] += v.at("dotballsbo");
    if (wickets > 0) {
      n["bowlwkts"] += wickets;
      n["bowlcaught"] += v.at("caught");
      n["bowlbowled"] += v.at("bowled");
      n["bowllbw"] += v.at("lbw");
      n["bowlstumpe"] += v.at("stumped");
      n["bowlhitwkt"] += v.at("hitwkt");
      // A ten-wicket row is not counted among the fives too.
      if (wickets >= 10) {
        n["tenwkts"] += 1;
      } else if (wickets >= 5) {
        n["fivewkts"] += 1;
      }
    }
    // Worked out again from the running totals after they have been updated: 100 runs for 3
    // wickets give 33.33. Without a wicket the value is 999.
    n["bowlave"] =
        n["bowlwkts"] == 0 ? 999 : tlr::xbase::roundHalfAway(n["bowlruns"] / n["bowlwkts"], 2);
    // Overs are turned into balls and back into true overs before dividing: 4.3 overs are 27
    // balls, or 4.5 overs.
    const double oversBowled = static_cast<double>(tlr::oversToBalls(n["overs"], 6)) / 6;
    n["runsover"] =
        oversBowled == 0 ? 0 : tlr::xbase::roundHalfAway(n["bowlruns"] / oversBowled, 2);
    // One decimal place, and 0 rather than 999 for a bowler without wickets.
    n["strikerate"] =
        n["bowlwkts"] == 0 ? 0 : tlr::xbase::roundHalfAway(n["balls"] / n["bowlwkts"], 1);
  }
  // Fielding counts for every row, including those of players who neither batted nor bowled.
  n["catches"] += v.at("catches");
  n["stumpings"] += v.at("stumpings");
  n["fldrunouts"] += v.at("fldrunouts");
  // A captain is counted once a match, as matches played are, while the keeper below is counted
  // for each row, that is for each innings. An empty field or a single space means neither.
  if (r.captain != " " && !r.captain.empty() && r.innings < 3) n["captained"] += 1;
  if (r.keeper != " " && !r.keeper.empty()) n["keptwkt"] += 1;
}

// These names serve as INDIV field names, SQLite column names and keys of the row's figures. With
// the list below they fix the order in which the 22 figures are created, loaded and read back.
constexpr std::array<const char*, 16> kRowNumbers{
    {"score", "ballsfaced", "dotballsfa", "fours", "sixes", "overs", "runs", "wickets", "wides",
     "noballs", "hundballs", "maidens", "dotballsbo", "caught", "bowled", "lbw"}};
constexpr std::array<const char*, 6> kMoreRowNumbers{
    {"stumped", "hitwkt", "catches", "stumpings", "fldrunouts", "batorder"}};

std::string dtosOrEmpty(const Value& value) {
  return value.asDate().isEmpty() ? std::string() : value.asDate().dtos();
}

// Loads the club's tables into SQLite once, with the register's indexes.
class SqliteClub {
 public:
  explicit SqliteClub(const fs::path& file) : db_(file) {
    // With synchronous off SQLite does not wait for the disk to confirm its writes, so the
    // measured time leaves that wait out.
    db_.exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF;");
    std::string players =
        "CREATE TABLE players (code INTEGER PRIMARY KEY, firstname TEXT, "
        "initials TEXT, surname TEXT, dob TEXT, current INTEGER, postlist "
        "INTEGER, tellist INTEGER, bestduckru REAL, noduckinns REAL";
    // The loader names only some of these columns; the defaults let the others start at 0 or empty
    // rather than NULL.
    for (const char* column : kNumbers) players += std::string(", ") + column + " REAL DEFAULT 0";
    for (const char* column : kTexts) players += std::string(", ") + column + " TEXT DEFAULT ''";
    db_.exec(players + ")");
    // The register's orders 2 to 14, with their conditions.
    db_.exec(
        "CREATE INDEX p2 ON players (UPPER(surname), UPPER(firstname), initials) WHERE code > 0;"
        "CREATE INDEX p3 ON players (UPPER(surname), UPPER(firstname)) WHERE current;"
        "CREATE INDEX p4 ON players (played DESC, UPPER(surname), UPPER(firstname)) WHERE code > "
        "0;"
        "CREATE INDEX p5 ON players (debut, UPPER(surname), UPPER(firstname)) WHERE debut <> '' "
        "AND code > 0;"
        "CREATE INDEX p6 ON players (lastplayed DESC, UPPER(surname), UPPER(firstname)) WHERE "
        "lastplayed <> '' AND code > 0;"
        "CREATE INDEX p7 ON players (UPPER(surname), UPPER(firstname)) WHERE postlist;"
        "CREATE INDEX p8 ON players (UPPER(surname), UPPER(firstname)) WHERE tellist;"
        "CREATE INDEX p9 ON players (bestduckru DESC, UPPER(surname), UPPER(firstname)) WHERE "
        "innings > 0 AND code > 0;"
        "CREATE INDEX p10 ON players (noduckinns DESC, UPPER(surname), UPPER(firstname)) WHERE "
        "innings > 0 AND code > 0;"
        "CREATE INDEX p11 ON players (dob, UPPER(surname), UPPER(firstname)) WHERE code > 0;"
        "CREATE INDEX p12 ON players (debutage, UPPER(surname), UPPER(firstname)) WHERE code > 0 "
        "AND played > 0;"
        "CREATE INDEX p13 ON players (lastpldage DESC, UPPER(surname), UPPER(firstname)) WHERE "
        "code > 0 AND played > 0;"
        "CREATE INDEX p14 ON players (UPPER(TRIM(firstname) || ' ' || TRIM(surname))) WHERE code "
        "> 0;");
    std::string indiv =
        "CREATE TABLE indiv (matchdate TEXT, teamtype INTEGER, starttime REAL, "
        "innings INTEGER, clubplayer INTEGER, code INTEGER, howout TEXT, "
        "captain TEXT, wkeeper TEXT";
    for (const char* column : kRowNumbers) indiv += std::string(", ") + column + " REAL";
    for (const char* column : kMoreRowNumbers) indiv += std::string(", ") + column + " REAL";
    db_.exec(indiv + ")");
    // Matches the order in which the register run walks INDIV, club players first within a match.
    db_.exec("CREATE INDEX indiv1 ON indiv (matchdate, teamtype, starttime, clubplayer DESC)");
    db_.exec(
        "CREATE TABLE fixtures (matchdate TEXT, teamtype INTEGER, starttime REAL, opps "
        "INTEGER, venue TEXT, PRIMARY KEY (matchdate, teamtype, starttime))");
    db_.exec("CREATE TABLE teamtypes (code INTEGER PRIMARY KEY, teamname TEXT)");
    db_.exec("CREATE TABLE opponents (code INTEGER PRIMARY KEY, teamname TEXT)");
    // Loading has to come before the next statement, which copies the players as they now stand.
    // That copy carries the rows only, not the indexes.
    load();
    db_.exec("CREATE TABLE pristine AS SELECT * FROM players");
  }

  void freshRegister() {
    // Selecting every column by position works because the copy was made from this same table. The
    // indexes are kept up to date meanwhile, so the timed run starts with them complete.
    db_.exec("DELETE FROM players; INSERT INTO players SELECT * FROM pristine");
  }

  int accumulate() {
    // One transaction covers the whole run, so there is a single commit instead of one for each of
    // the 33,000 updates.
    db_.exec("BEGIN");
    std::string columns;
    for (const char* column : kRowNumbers) columns += std::string(", i.") + column;
    for (const char* column : kMoreRowNumbers) columns += std::string(", i.") + column;
    // Columns 0 to 9 are the fixed ones and the figures follow from 10. The joins drop a row that
    // has no fixture, team type, opponent or player, which the benchmark's row count would reveal.
    // Sorting by rowid last keeps rows of the same match in their stored order.
    sqlite3_stmt* rows = db_.prepare(
        "SELECT i.matchdate, i.innings, i.code, i.howout, i.captain, i.wkeeper, f.venue, "
        "o.teamname, t.teamname, p.dob" +
        columns +
        " FROM indiv i JOIN fixtures f ON f.matchdate = i.matchdate AND f.teamtype = "
        "i.teamtype AND f.starttime = i.starttime JOIN teamtypes t ON t.code = i.teamtype JOIN "
        "opponents o ON o.code = f.opps JOIN players p ON p.code = i.code WHERE i.clubplayer "
        "AND i.code > 0 ORDER BY i.matchdate, i.teamtype, i.starttime, i.rowid");
    std::string select = "SELECT ";
    std::string update = "UPDATE players SET ";
    // Counts the columns from 0, and so serves both to leave out the first comma and to number the
    // parameters, which start at 1.
    int column = 0;
    for (const char* name : kNumbers) {
      select += std::string(column ? ", " : "") + name;
      update += std::string(column ? ", " : "") + name + " = ?" + std::to_string(column + 1);
      ++column;
    }
    for (const char* name : kTexts) {
      select += std::string(", ") + name;
      update += std::string(", ") + name + " = ?" + std::to_string(column + 1);
      ++column;
    }
    sqlite3_stmt* read = db_.prepare(select + " FROM players WHERE code = ?1");
    sqlite3_stmt* write = db_.prepare(update + " WHERE code = ?" + std::to_string(column + 1));

    int count = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
      Row r;
      r.date = text(rows, 0);
      r.innings = sqlite3_column_int(rows, 1);
      r.code = sqlite3_column_int(rows, 2);
      r.howOut = text(rows, 3);
      r.captain = text(rows, 4);
      r.keeper = text(rows, 5);
      r.venue = text(rows, 6);
      r.opponent = text(rows, 7);
      r.teamName = text(rows, 8);
      r.dob = text(rows, 9);
      int at = 10;
      for (const char* name : kRowNumbers) r.n[name] = sqlite3_column_double(rows, at++);
      for (const char* name : kMoreRowNumbers) r.n[name] = sqlite3_column_double(rows, at++);
      r.batOrder = static_cast<int>(r.n["batorder"]);

      // Made anew for each row, so nothing of the previous player's figures can be carried over.
      Totals totals;
      sqlite3_bind_int(read, 1, r.code);
      if (sqlite3_step(read) == SQLITE_ROW) {
        int c = 0;
        for (const char* name : kNumbers) totals.n[name] = sqlite3_column_double(read, c++);
        for (const char* name : kTexts) totals.t[name] = text(read, c++);
      }
      // A statement that has returned a row must be reset before new values can be bound to it, as
      // the next club row does.
      sqlite3_reset(read);
      addRow(totals, r);
      int c = 1;
      // Parameters count from 1, while result columns above count from 0. After both loops c is
      // 60, the parameter of the player's code.
      for (const char* name : kNumbers) sqlite3_bind_double(write, c++, totals.n[name]);
      for (const char* name : kTexts) {
        const std::string& value = totals.t[name];
        sqlite3_bind_text(write, c++, value.c_str(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
      }
      sqlite3_bind_int(write, c, r.code);
      if (sqlite3_step(write) != SQLITE_DONE) throw std::runtime_error("sqlite update");
      sqlite3_reset(write);
      ++count;
    }
    // The statements are finished before the COMMIT, so none is still active when the transaction
    // ends.
    sqlite3_finalize(rows);
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    db_.exec("COMMIT");
    return count;
  }

  Checksums checksums() {
    // Sums the same figures as registerChecksums, so the two results can be compared member by
    // member.
    sqlite3_stmt* sums = db_.prepare(
        "SELECT SUM(played), SUM(batruns), SUM(balls), SUM(bowlwkts), SUM(catches), "
        "SUM(bestscore) FROM players");
    Checksums result;
    if (sqlite3_step(sums) == SQLITE_ROW) {
      result.played = sqlite3_column_double(sums, 0);
      result.batRuns = sqlite3_column_double(sums, 1);
      result.balls = sqlite3_column_double(sums, 2);
      result.wickets = sqlite3_column_double(sums, 3);
      result.catches = sqlite3_column_double(sums, 4);
      result.bestScores = sqlite3_column_double(sums, 5);
    }
    sqlite3_finalize(sums);
    // Debuts are read one by one because their day numbers come from the program's own date type,
    // as on the register's side.
    sqlite3_stmt* debuts = db_.prepare("SELECT debut FROM players WHERE debut <> ''");
    while (sqlite3_step(debuts) == SQLITE_ROW) {
      result.debutDays += Date::fromDtos(text(debuts, 0)).dayNumber();
    }
    sqlite3_finalize(debuts);
    return result;
  }

 private:
  static std::string text(sqlite3_stmt* statement, int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    // NULL becomes an empty text. The characters are copied at once, since SQLite's pointer is
    // valid only until the statement moves on.
    return value != nullptr ? reinterpret_cast<const char*>(value) : std::string();
  }
  static std::string trimmed(const Value& value) {
    std::string text = value.asText();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  // Copies the rows out of our tables, read with the program's table code.
  void load() {
    db_.exec("BEGIN");
    auto& tables = workspace();
    {
      std::string insert =
          "INSERT INTO players (code, firstname, initials, surname, dob, "
          "current, postlist, tellist, bestduckru, noduckinns, bowlave, "
          "debutage, bsdetails, bestbowl, debutdata) VALUES (?1, ?2, ?3, ?4, "
          "?5, ?6, ?7, ?8, 0, 0, ?9, ?10, ?11, ?12, ?13)";
      sqlite3_stmt* add = db_.prepare(insert);
      tlr::dbf::WorkArea& players = *tables.find("CUMULATE");
      for (players.goTop(); !players.eof(); players.skip()) {
        // The first four texts go to parameters 2 to 5, the last three to 11 to 13; both loops
        // below rely on this order.
        const std::string texts[] = {
            trimmed(players.get("FIRSTNAME")), trimmed(players.get("INITIALS")),
            trimmed(players.get("SURNAME")),   dtosOrEmpty(players.get("DOB")),
            trimmed(players.get("BSDETAILS")), trimmed(players.get("BESTBOWL")),
            trimmed(players.get("DEBUTDATA"))};
        sqlite3_bind_int(add, 1, static_cast<int>(players.get("CODE").asNumber()));
        for (int k = 0; k < 4; ++k) {
          sqlite3_bind_text(add, 2 + k, texts[k].c_str(), -1, SQLITE_TRANSIENT);
        }
        sqlite3_bind_int(add, 6, players.get("CURRENT").asLogical());
        sqlite3_bind_int(add, 7, players.get("POSTLIST").asLogical());
        sqlite3_bind_int(add, 8, players.get("TELLIST").asLogical());
        // This average and the debut age are taken over from the register, so both runs start from
        // the same values even where these are not 0.
        sqlite3_bind_double(add, 9, players.get("BOWLAVE").asNumber());
        sqlite3_bind_double(add, 10, players.get("DEBUTAGE").asNumber());
        for (int k = 4; k < 7; ++k) {
          sqlite3_bind_text(add, 7 + k, texts[k].c_str(), -1, SQLITE_TRANSIENT);
        }
        sqlite3_step(add);
        sqlite3_reset(add);
      }
      sqlite3_finalize(add);
    }
    {
      // No columns are named, so the values must come in the order of the CREATE TABLE: nine fixed
      // ones, then the figures as parameters 10 to 31.
      std::string insert = "INSERT INTO indiv VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9";
      const int numbers = static_cast<int>(kRowNumbers.size() + kMoreRowNumbers.size());
      for (int k = 0; k < numbers; ++k) insert += ", ?" + std::to_string(10 + k);
      sqlite3_stmt* add = db_.prepare(insert + ")");
      tlr::dbf::WorkArea& indiv = *tables.find("INDIV");
      // Natural order makes the rowids follow the record numbers, which the accumulation query
      // uses as its last sort key. Order 1 is put back after the loop.
      indiv.setOrder(0);
      for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
        const std::string texts[] = {indiv.get("MATCHDATE").asDate().dtos(),
                                     trimmed(indiv.get("HOWOUT")), trimmed(indiv.get("CAPTAIN")),
                                     trimmed(indiv.get("WKEEPER"))};
        sqlite3_bind_text(add, 1, texts[0].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(add, 2, static_cast<int>(indiv.get("TEAMTYPE").asNumber()));
        sqlite3_bind_double(add, 3, indiv.get("STARTTIME").asNumber());
        sqlite3_bind_int(add, 4, static_cast<int>(indiv.get("INNINGS").asNumber()));
        sqlite3_bind_int(add, 5, indiv.get("CLUBPLAYER").asLogical());
        sqlite3_bind_int(add, 6, static_cast<int>(indiv.get("CODE").asNumber()));
        for (int k = 1; k < 4; ++k) {
          sqlite3_bind_text(add, 6 + k, texts[k].c_str(), -1, SQLITE_TRANSIENT);
        }
        int at = 10;
        for (const char* name : kRowNumbers) {
          sqlite3_bind_double(add, at++, indiv.get(name).asNumber());
        }
        for (const char* name : kMoreRowNumbers) {
          sqlite3_bind_double(add, at++, indiv.get(name).asNumber());
        }
        sqlite3_step(add);
        sqlite3_reset(add);
      }
      indiv.setOrder(1);
      sqlite3_finalize(add);
    }
    {
      sqlite3_stmt* add = db_.prepare("INSERT INTO fixtures VALUES (?1, ?2, ?3, ?4, ?5)");
      tlr::dbf::WorkArea& fixtures = *tables.find("FIXTURES");
      for (fixtures.goTop(); !fixtures.eof(); fixtures.skip()) {
        const std::string date = fixtures.get("MATCHDATE").asDate().dtos();
        const std::string venue = trimmed(fixtures.get("VENUE"));
        sqlite3_bind_text(add, 1, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(add, 2, static_cast<int>(fixtures.get("TEAMTYPE").asNumber()));
        sqlite3_bind_double(add, 3, fixtures.get("STARTTIME").asNumber());
        sqlite3_bind_int(add, 4, static_cast<int>(fixtures.get("OPPS").asNumber()));
        sqlite3_bind_text(add, 5, venue.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(add);
        sqlite3_reset(add);
      }
      sqlite3_finalize(add);
    }
    for (const auto& [alias, table] :
         {std::pair{"TEAMTYPE", "teamtypes"}, std::pair{"OPPONENT", "opponents"}}) {
      // A table name cannot be a bound parameter, so it is joined into the text; it comes from the
      // fixed pairs above.
      sqlite3_stmt* add = db_.prepare(std::string("INSERT INTO ") + table + " VALUES (?1, ?2)");
      tlr::dbf::WorkArea& area = *tables.find(alias);
      for (area.goTop(); !area.eof(); area.skip()) {
        const std::string name = trimmed(area.get("TEAMNAME"));
        sqlite3_bind_int(add, 1, static_cast<int>(area.get("CODE").asNumber()));
        sqlite3_bind_text(add, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(add);
        sqlite3_reset(add);
      }
      sqlite3_finalize(add);
    }
    db_.exec("COMMIT");
  }

  Sqlite db_;
};

void BM_CumulateClubRowsIntoSqlite(benchmark::State& state) {
  Club& c = club();
  // The register benchmark leaves its accumulated figures behind. They have to be removed first,
  // because the SQLite tables are filled from the open register.
  c.freshRegister();
  // Created before the loop, so that loading the rows and building the indexes are not timed.
  SqliteClub sqlite(c.folder() / "club.sqlite");
  int rows = 0;
  Stopwatch spent;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite.freshRegister();
    state.ResumeTiming();
    spent.start();
    rows = sqlite.accumulate();
    spent.stop();
  }
  if (rows != kClubPlayerRows) state.SkipWithError("not every club row was accumulated");
  // Compares the totals of the last iteration. The condition skips the check when the register
  // benchmark has not run, for instance when a filter picks this one alone.
  if (dbfSums.played > 0 && !(sqlite.checksums() == dbfSums)) {
    state.SkipWithError("SQLite's totals differ from the register's");
  }
  state.SetLabel("3,000 matches, 96,000 rows, 300 players, 13 indexes + key");
  // Sets the register's mean time against SQLite's, which is why both benchmarks keep a stopwatch
  // of their own beside the library's timing.
  tlr::bench::reportRatio(state, dbfMilliseconds, spent.mean());
  state.counters["club rows"] = rows;
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CumulateClubRowsIntoSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
