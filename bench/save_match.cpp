// Saving a club's whole history match by match, and editing one match in
// the middle of it: the match save (with its journal unit, the accumulation
// routine, the MVP points and the duck records) over a synthetic club of 30
// seasons of 100 matches, on the headless console, from the work tables as
// the entry driver leaves them. Reported: the mean time of a save in the
// first and in the thirtieth season, and of an edit of a match in the
// fifteenth season once all 3,000 are stored, each beside SQLite's, with
// the ratios and the worst season's.
//
// Each match is saved by SQLite too, right after ours, so that both meet
// the same load of the machine: in one transaction per save with a synced rollback journal as ours:
// the match row and its 32 innings rows inserted (into tables of the same columns and the same
// indexes), the control record's, team type's and opponent's counters updated, each club player's
// totals read, worked out and written back, and the players' duck records worked out again from
// their innings rows (one pass over the dates of their careers, as ours). The edit takes the stored
// version out the same way (its rows deleted, the players' totals taken back, best score and last
// match looked up again from the remaining rows) before it saves the new one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/club_folder.h"
#include "bench/sqlite_db.h"
#include "bench/synthetic_club.h"
#include "bench/timing.h"
#include "data/open_files.h"
#include "data/tables.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/term/headless.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/xbase/value.h"
#include "store/create_files.h"
#include "store/save_match.h"
#include "store/stored_match.h"

namespace {

namespace fs = std::filesystem;
using tlr::workspace;
using tlr::bench::Clock;
using tlr::bench::msSince;
using tlr::bench::Sqlite;
using tlr::bench::SyntheticMatch;
using tlr::xbase::Date;
using tlr::xbase::Value;

const tlr::bench::SyntheticClubSize kClub{};  // 30 seasons x 100 matches, 300 players
constexpr int kEditedMatch = 14 * 100 + 50;   // the middle of season 15
constexpr int kEdits = 5;

// The headless back end, watching for boxes: whenever the program reads
// or looks for a key, a screen that shows a box other than a gauge (its
// percentage "Complete") is kept, unless the same screen was kept already.
class BoxWatch : public tlr::term::HeadlessBackend {
 public:
  void present(const tlr::term::Screen& screen) override {
    screen_ = &screen;
    ++presents_;
    HeadlessBackend::present(screen);
  }
  std::optional<int> readKey(std::optional<tlr::term::Ticks> wait,
                             bool callerWaitsForever) override {
    look();
    return HeadlessBackend::readKey(wait, callerWaitsForever);
  }
  std::optional<int> pollKey() override {
    look();
    return HeadlessBackend::pollKey();
  }

  std::vector<std::string> boxes;  // the screens of the boxes shown

 private:
  void look() {
    if (screen_ == nullptr || presents_ == looked_) return;
    looked_ = presents_;
    std::string text;
    for (int row = 0; row < screen_->rows(); ++row) {
      std::string line = tlr::term::cp437ToUtf8(screen_->text(row));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) text += std::to_string(row) + ": " + line + "\n";
    }
    if (text.find("╒") == std::string::npos || text.find("% Complete") != std::string::npos) return;
    if (boxes.empty() || boxes.back() != text) boxes.push_back(std::move(text));
  }

  const tlr::term::Screen* screen_ = nullptr;
  int presents_ = 0;
  int looked_ = 0;
};

// The headless console: nothing is drawn. The synthetic cards record no
// fall of wickets, so every save asks the completeness question, answered
// with Enter ("Record as Complete"); any other box fails the benchmark with
// the box's screen (answered with Enter first, so that the save ends).
class Console {
 public:
  Console() {
    auto backend = std::make_unique<BoxWatch>();
    backend_ = backend.get();
    tlr::term::console().setBackend(std::move(backend));
  }
  // Enters ready for a box; the gauges' pauses take those left over.
  void answerOnce() {
    for (int i = 0; i < 3; ++i) backend_->addKey(tlr::term::key::Enter);
  }
  // Throws with the screen of the first box shown since the last call
  // other than the completeness question.
  void noBox(std::string_view what) {
    std::vector<std::string> boxes = std::move(backend_->boxes);
    backend_->boxes.clear();
    for (const std::string& box : boxes) {
      if (box.find("WARNING:  Incomplete data identified:") != std::string::npos) continue;
      throw std::runtime_error(std::string(what) + " showed a box:\n" + box);
    }
  }

 private:
  BoxWatch* backend_;
};

void setFields(tlr::dbf::WorkArea& area, const tlr::bench::FieldValues& fields) {
  for (const auto& [name, value] : fields) area.set(name, value);
}

// The work tables of a match as the entry driver leaves them.
std::vector<std::string> stage(const SyntheticMatch& m) {
  std::vector<std::string> aliases = tlr::entry::createEntryFiles(1, "EDIT");
  if (aliases.empty()) throw std::runtime_error("the work tables could not be created");
  tlr::dbf::WorkArea& match = *workspace().find("MATCH");
  match.goTop();
  setFields(match, m.details);
  match.set("STARTTIME", Value::number(m.startTime, 5, 2));
  match.commit();
  for (const auto& [alias, rows] :
       {std::pair{"CLUB1", &m.club}, std::pair{"OPPS1", &m.opposition}}) {
    tlr::dbf::WorkArea& sheet = *workspace().find(alias);
    for (const auto& row : *rows) {
      sheet.appendBlank();
      setFields(sheet, row);
    }
    sheet.commit();
  }
  return aliases;
}

void done(std::vector<std::string>& aliases, std::string_view mode) {
  tlr::closeDbf(aliases);
  tlr::entry::deleteTempFiles(mode);
}

std::string keyOf(const SyntheticMatch& m) {
  return m.date.dtos() + tlr::xbase::keyText(Value::number(m.teamType, 3)) +
         tlr::xbase::keyText(Value::number(m.startTime, 5, 2));
}

// ---- Our tables ----

// Our save of match n from its work tables, timed.
double saveOurs(const SyntheticMatch& m, int n, Console& console) {
  std::vector<std::string> aliases = stage(m);
  console.answerOnce();
  const auto start = Clock::now();
  const bool saved = tlr::store::saveMatchData("NEW");
  const double ms = msSince(start);
  console.noBox("The save of match " + std::to_string(n));
  if (!saved) throw std::runtime_error("the save of match " + std::to_string(n) + " failed");
  done(aliases, "NEW");
  return ms;
}

// Our edit of a stored match: its first club row's score changed by
// `change`, timed.
double editOurs(const SyntheticMatch& edited, int change, Console& console) {
  tlr::dbf::WorkArea& fixtures = *workspace().find("FIXTURES");
  fixtures.setOrder(1);
  if (!fixtures.seek(Value::text(keyOf(edited)))) throw std::runtime_error("no such match");
  workspace().select(&fixtures);
  std::vector<std::string> aliases = tlr::store::createFiles("EDIT");
  if (aliases.empty()) throw std::runtime_error("the match could not be loaded");
  tlr::dbf::WorkArea& sheet = *workspace().find("CLUB1");
  sheet.goTop();
  sheet.set("SCORE", Value::number(sheet.get("SCORE").asNumber() + change));
  sheet.commit();
  console.answerOnce();
  const auto start = Clock::now();
  const bool saved = tlr::store::saveMatchData("EDIT");
  const double ms = msSince(start);
  console.noBox("The edit of match " + std::to_string(kEditedMatch));
  if (!saved) throw std::runtime_error("the edit failed");
  done(aliases, "EDIT");
  return ms;
}

// ---- The same work in SQLite ----

void bind(sqlite3_stmt* s, int i, const Value& v) {
  switch (v.type()) {
    case tlr::xbase::Type::Number:
      sqlite3_bind_double(s, i, v.asNumber());
      break;
    case tlr::xbase::Type::Date:
      sqlite3_bind_int(s, i, v.asDate().dayNumber());
      break;
    case tlr::xbase::Type::Logical:
      sqlite3_bind_int(s, i, v.asLogical() ? 1 : 0);
      break;
    default:
      sqlite3_bind_text(s, i, v.asText().c_str(), -1, SQLITE_TRANSIENT);
  }
}

std::vector<std::string> columnsOf(int table) {
  std::vector<std::string> names;
  for (const auto& field : tlr::createStructure(table)) names.push_back(field.name);
  return names;
}

std::string joined(const std::vector<std::string>& names, const std::string& each = "") {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ",") + n + each;
  return out;
}

// The SQLite copy of the club: the same tables and columns, the same
// indexes (partial indexes where ours have conditions).
class SqliteClub {
 public:
  explicit SqliteClub(const fs::path& file) : db_(file) {
    db_.exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    for (int table : {tlr::kControlTable, tlr::kIndivTable, tlr::kTeamTypeTable,
                      tlr::kCumulateTable, tlr::kOpponentTable, tlr::kFixturesTable}) {
      db_.exec("CREATE TABLE " + std::string(tlr::tableAlias(table)) + "(" +
               joined(columnsOf(table)) + ")");
    }
    db_.exec(
        "CREATE INDEX fix1 ON FIXTURES(MATCHDATE, TEAMTYPE, STARTTIME);"
        "CREATE INDEX fix2 ON FIXTURES(OPPS, MATCHDATE, STARTTIME);"
        "CREATE INDEX fix3 ON FIXTURES(upper(OPPSNAME), MATCHDATE, STARTTIME);"
        "CREATE INDEX ind1 ON INDIV(MATCHDATE, TEAMTYPE, STARTTIME, CLUBPLAYER);"
        "CREATE UNIQUE INDEX cum1 ON CUMULATE(CODE);"
        "CREATE INDEX cum2 ON CUMULATE(upper(SURNAME), upper(FIRSTNAME), INITIALS) WHERE CODE > 0;"
        "CREATE INDEX cum3 ON CUMULATE(upper(SURNAME), upper(FIRSTNAME)) WHERE CURRENT;"
        "CREATE INDEX cum4 ON CUMULATE(PLAYED DESC, upper(SURNAME)) WHERE CODE > 0;"
        "CREATE INDEX cum5 ON CUMULATE(DEBUT, upper(SURNAME)) WHERE DEBUT > 0 AND CODE > 0;"
        "CREATE INDEX cum6 ON CUMULATE(LASTPLAYED DESC, upper(SURNAME)) WHERE LASTPLAYED > 0;"
        "CREATE INDEX cum7 ON CUMULATE(upper(SURNAME)) WHERE POSTLIST;"
        "CREATE INDEX cum8 ON CUMULATE(upper(SURNAME)) WHERE TELLIST;"
        "CREATE INDEX cum9 ON CUMULATE(BESTDUCKRU DESC, upper(SURNAME)) WHERE INNINGS > 0;"
        "CREATE INDEX cum10 ON CUMULATE(NODUCKINNS DESC, upper(SURNAME)) WHERE INNINGS > 0;"
        "CREATE INDEX cum11 ON CUMULATE(DOB, upper(SURNAME)) WHERE CODE > 0;"
        "CREATE INDEX cum12 ON CUMULATE(DEBUTAGE, upper(SURNAME)) WHERE PLAYED > 0;"
        "CREATE INDEX cum13 ON CUMULATE(LASTPLDAGE DESC, upper(SURNAME)) WHERE PLAYED > 0;"
        "CREATE INDEX cum14 ON CUMULATE(upper(FIRSTNAME || ' ' || SURNAME)) WHERE CODE > 0;"
        "CREATE UNIQUE INDEX tt1 ON TEAMTYPE(CODE); CREATE INDEX tt2 ON TEAMTYPE(TEAMNAME);"
        "CREATE INDEX op1 ON OPPONENT(upper(TEAMNAME)); CREATE UNIQUE INDEX op2 ON "
        "OPPONENT(CODE);");
    // The registers as the synthetic club has them.
    db_.exec("INSERT INTO CONTROL(MATCHES, DELCOUNT) VALUES(0, 0)");
    for (std::string_view alias : {"CUMULATE", "TEAMTYPE", "OPPONENT"}) {
      tlr::dbf::WorkArea& area = *workspace().find(alias);
      const std::vector<std::string> names = columnsOf(alias == "CUMULATE"   ? tlr::kCumulateTable
                                                       : alias == "TEAMTYPE" ? tlr::kTeamTypeTable
                                                                             : tlr::kOpponentTable);
      const std::string sql = "INSERT INTO " + std::string(alias) + "(" + joined(names) +
                              ") VALUES(" + joined(std::vector<std::string>(names.size(), "?")) +
                              ")";
      for (area.goTop(); !area.eof(); area.skip()) {
        sqlite3_stmt* s = db_.statement(sql);
        for (std::size_t i = 0; i < names.size(); ++i)
          bind(s, static_cast<int>(i) + 1, area.get(names[i]));
        db_.run(s);
      }
    }
  }

  void save(const SyntheticMatch& m) {
    db_.exec("BEGIN");
    store(m, +1);
    db_.exec("COMMIT");
  }

  // An edit: the stored version out, the new one in, one transaction.
  void edit(const SyntheticMatch& before, const SyntheticMatch& after) {
    db_.exec("BEGIN");
    store(before, -1);
    store(after, +1);
    db_.exec("COMMIT");
  }

 private:
  static const Value& field(const tlr::bench::FieldValues& row, const std::string& name) {
    static const Value none;
    for (const auto& [n, v] : row)
      if (n == name) return v;
    return none;
  }
  static double number(const tlr::bench::FieldValues& row, const std::string& name) {
    const Value& v = field(row, name);
    return v.isNumber() ? v.asNumber() : 0;
  }

  void insertRow(const std::string& table, const tlr::bench::FieldValues& row) {
    std::vector<std::string> names;
    for (const auto& [n, v] : row) names.push_back(n);
    sqlite3_stmt* s = db_.statement("INSERT INTO " + table + "(" + joined(names) + ") VALUES(" +
                                    joined(std::vector<std::string>(names.size(), "?")) + ")");
    for (std::size_t i = 0; i < row.size(); ++i) bind(s, static_cast<int>(i) + 1, row[i].second);
    db_.run(s);
  }

  void counters(const std::string& table, int code, int sign, int day, bool home,
                const std::string& result) {
    const char* won = result.empty()     ? "WON"
                      : result[0] == 'W' ? "WON"
                      : result[0] == 'L' ? "LOST"
                                         : "DRAWN";
    sqlite3_stmt* s = db_.statement(
        "UPDATE " + table + " SET " +
        (home ? "HOME = coalesce(HOME,0) + ?1" : "AWAY = coalesce(AWAY,0) + ?1") + ", " + won +
        " = coalesce(" + won + ",0) + ?1, LASTPLAY = max(coalesce(LASTPLAY,0), ?2), " +
        "FIRSTPLAY = CASE WHEN coalesce(FIRSTPLAY,0) = 0 THEN ?2 ELSE min(FIRSTPLAY, ?2) END WHERE "
        "CODE = ?3");
    sqlite3_bind_int(s, 1, sign);
    sqlite3_bind_int(s, 2, day);
    sqlite3_bind_int(s, 3, code);
    db_.run(s);
  }

  // One club row into (or out of) its player's totals: read, work out,
  // write back, as the accumulation routine does on the register.
  void totals(const tlr::bench::FieldValues& row, int sign, int day) {
    const int code = static_cast<int>(number(row, "CODE"));
    sqlite3_stmt* read = db_.statement(
        "SELECT coalesce(PLAYED,0), coalesce(INNINGS,0), coalesce(BATRUNS,0), coalesce(COMPINNS,0),"
        " coalesce(BOWLRUNS,0), coalesce(BOWLWKTS,0), coalesce(BALLS,0), coalesce(CATCHES,0),"
        " coalesce(BESTSCORE,0), coalesce(DEBUT,0), coalesce(LASTPLAYED,0), coalesce(FOURS,0),"
        " coalesce(SIXES,0), coalesce(MAIDENS,0) FROM CUMULATE WHERE CODE = ?");
    sqlite3_bind_int(read, 1, code);
    if (sqlite3_step(read) != SQLITE_ROW) return;
    double t[14];
    for (int i = 0; i < 14; ++i) t[i] = sqlite3_column_double(read, i);
    const bool played = number(row, "INNINGS") <= 2;
    const double score = number(row, "SCORE");
    t[0] += played ? sign : 0;
    t[1] += sign;
    t[2] += sign * score;
    t[3] += sign;
    t[4] += sign * number(row, "RUNS");
    t[5] += sign * number(row, "WICKETS");
    t[6] += sign * number(row, "OVERS") * 6;
    t[7] += sign * number(row, "CATCHES");
    t[11] += sign * number(row, "FOURS");
    t[12] += sign * number(row, "SIXES");
    t[13] += sign * number(row, "MAIDENS");
    if (sign > 0) {
      t[8] = std::max(t[8], score);
      t[9] = t[9] == 0 ? day : std::min<double>(t[9], day);
      t[10] = std::max<double>(t[10], day);
    } else {
      // The removal's rescan: the narratives from the remaining rows.
      sqlite3_stmt* rescan = db_.statement(
          "SELECT max(SCORE), min(MATCHDATE), max(MATCHDATE) FROM INDIV WHERE CLUBPLAYER AND CODE "
          "= ?");
      sqlite3_bind_int(rescan, 1, code);
      if (sqlite3_step(rescan) == SQLITE_ROW) {
        t[8] = sqlite3_column_double(rescan, 0);
        t[9] = sqlite3_column_double(rescan, 1);
        t[10] = sqlite3_column_double(rescan, 2);
      }
    }
    sqlite3_reset(read);
    sqlite3_stmt* write = db_.statement(
        "UPDATE CUMULATE SET PLAYED=?, INNINGS=?, BATRUNS=?, COMPINNS=?, BOWLRUNS=?, BOWLWKTS=?,"
        " BALLS=?, CATCHES=?, BESTSCORE=?, DEBUT=?, LASTPLAYED=?, FOURS=?, SIXES=?, MAIDENS=?,"
        " BATAVE=?, BOWLAVE=?, STRIKERATE=? WHERE CODE = ?");
    for (int i = 0; i < 14; ++i) sqlite3_bind_double(write, i + 1, t[i]);
    sqlite3_bind_double(write, 15, t[3] > 0 ? t[2] / t[3] : 0);
    sqlite3_bind_double(write, 16, t[5] > 0 ? t[4] / t[5] : 999);
    sqlite3_bind_double(write, 17, t[5] > 0 ? t[6] / t[5] : 0);
    sqlite3_bind_int(write, 18, code);
    db_.run(write);
  }

  // The duck records of the match's club players from all their innings
  // rows in match order, read in one pass from the earliest debut to the
  // latest match among them, as ours are.
  void ducks(const std::vector<tlr::bench::FieldValues>& club) {
    struct Run {
      int ducks = 0, run = 0, best = 0, last = 0;
    };
    std::map<int, Run> runs;
    for (const auto& row : club)
      if (number(row, "CODE") > 0) runs[static_cast<int>(number(row, "CODE"))];
    std::string codes;
    for (const auto& [code, run] : runs) codes += (codes.empty() ? "" : ",") + std::to_string(code);
    sqlite3_stmt* range = db_.statement(
        "SELECT min(DEBUT), max(LASTPLAYED) FROM CUMULATE WHERE CODE IN (" + codes + ")");
    if (sqlite3_step(range) != SQLITE_ROW) return;
    const int from = sqlite3_column_int(range, 0);
    const int to = sqlite3_column_int(range, 1);
    sqlite3_reset(range);
    sqlite3_stmt* s = db_.statement(
        "SELECT CODE, SCORE, HOWOUT, MATCHDATE FROM INDIV WHERE MATCHDATE BETWEEN ? AND ? AND "
        "CLUBPLAYER "
        "ORDER BY MATCHDATE, TEAMTYPE, STARTTIME, CLUBPLAYER");
    sqlite3_bind_int(s, 1, from);
    sqlite3_bind_int(s, 2, to);
    while (sqlite3_step(s) == SQLITE_ROW) {
      const auto it = runs.find(sqlite3_column_int(s, 0));
      if (it == runs.end()) continue;
      Run& r = it->second;
      const std::string how = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      if (how.rfind("Did Not Bat", 0) == 0 || how.rfind("Absent", 0) == 0) continue;
      if (sqlite3_column_int(s, 1) == 0 && how.rfind("Not Out", 0) != 0 &&
          how.rfind("Retired (not out)", 0) != 0) {
        ++r.ducks;
        r.best = std::max(r.best, r.run);
        r.run = 0;
        r.last = sqlite3_column_int(s, 3);
      } else {
        ++r.run;
      }
    }
    for (auto& [code, r] : runs) {
      sqlite3_stmt* w = db_.statement(
          "UPDATE CUMULATE SET DUCKS=?, NODUCKINNS=?, BESTDUCKRU=?, LASTDUCK=? WHERE CODE = ?");
      sqlite3_bind_int(w, 1, r.ducks);
      sqlite3_bind_int(w, 2, r.run);
      sqlite3_bind_int(w, 3, std::max(r.best, r.run));
      sqlite3_bind_int(w, 4, r.last);
      sqlite3_bind_int(w, 5, code);
      db_.run(w);
    }
  }

  void store(const SyntheticMatch& m, int sign) {
    const int day = m.date.dayNumber();
    const bool home = field(m.details, "HORA").asText() == "H";
    const std::string result = field(m.details, "RESULT").asText();
    if (sign > 0) {
      tlr::bench::FieldValues fixture = m.details;
      fixture.emplace_back("STARTTIME", Value::number(m.startTime));
      insertRow("FIXTURES", fixture);
    } else {
      sqlite3_stmt* d =
          db_.statement("DELETE FROM INDIV WHERE MATCHDATE = ? AND TEAMTYPE = ? AND STARTTIME = ?");
      sqlite3_bind_int(d, 1, day);
      sqlite3_bind_int(d, 2, m.teamType);
      sqlite3_bind_double(d, 3, m.startTime);
      db_.run(d);
      sqlite3_stmt* f = db_.statement(
          "DELETE FROM FIXTURES WHERE MATCHDATE = ? AND TEAMTYPE = ? AND STARTTIME = ?");
      sqlite3_bind_int(f, 1, day);
      sqlite3_bind_int(f, 2, m.teamType);
      sqlite3_bind_double(f, 3, m.startTime);
      db_.run(f);
    }
    sqlite3_stmt* c = db_.statement(
        "UPDATE CONTROL SET MATCHES = MATCHES + ?1, NEWESTFIX = max(coalesce(NEWESTFIX,0), ?2),"
        " OLDESTFIX = CASE WHEN coalesce(OLDESTFIX,0) = 0 THEN ?2 ELSE min(OLDESTFIX, ?2) END,"
        " DELCOUNT = DELCOUNT + ?3");
    sqlite3_bind_int(c, 1, sign);
    sqlite3_bind_int(c, 2, day);
    sqlite3_bind_int(c, 3, sign < 0 ? 1 : 0);
    db_.run(c);
    counters("TEAMTYPE", m.teamType, sign, day, home, result);
    counters("OPPONENT", m.opponent, sign, day, home, result);
    if (sign > 0) {
      for (const auto& row : m.club) insertRow("INDIV", row);
      for (const auto& row : m.opposition) insertRow("INDIV", row);
    }
    for (const auto& row : m.club)
      if (number(row, "CODE") > 0) totals(row, sign, day);
    if (sign > 0) ducks(m.club);
  }

  Sqlite db_;
};

// Mean milliseconds of a save, ours and SQLite's, by season.
struct Times {
  std::vector<tlr::bench::Stopwatch> ours, sqlite;
  tlr::bench::Stopwatch oursEdit, sqliteEdit;
};

// Every match saved by us and then by SQLite, one after the other, so that
// both meet the same load of the machine; then the edits likewise.
Times run() {
  Times times;
  times.ours.resize(static_cast<std::size_t>(kClub.seasons));
  times.sqlite.resize(static_cast<std::size_t>(kClub.seasons));
  Console console;
  tlr::bench::WorkFolder folder("tlr-bench-save");
  tlr::bench::SyntheticClub club(kClub);
  club.build(0);  // the registers only: every match is saved below
  SqliteClub db(folder.path() / "club.sqlite");
  for (int n = 0; n < kClub.matches(); ++n) {
    const auto season = static_cast<std::size_t>(n / kClub.matchesPerSeason);
    const SyntheticMatch m = club.match(n);
    times.ours[season].add(saveOurs(m, n, console));
    const auto start = Clock::now();
    db.save(m);
    times.sqlite[season].add(msSince(start));
  }
  SyntheticMatch edited = club.match(kEditedMatch);
  for (int e = 0; e < kEdits; ++e) {
    const int change = e % 2 == 0 ? 7 : -7;
    times.oursEdit.add(editOurs(edited, change, console));
    SyntheticMatch changed = edited;
    for (auto& [name, value] : changed.club.front())
      if (name == "SCORE") value = Value::number(value.asNumber() + change);
    const auto start = Clock::now();
    db.edit(edited, changed);
    times.sqliteEdit.add(msSince(start));
    edited = changed;
  }
  return times;
}

void BM_SaveEveryMatchThenEditOne(benchmark::State& state) {
  Times times;
  for (auto _ : state) {
    try {
      times = run();
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "%s\n", failure.what());
      state.SkipWithError(failure.what());
      return;
    }
  }
  state.SetLabel("3,000 matches saved one by one, then an edit of a season-15 match");
  const auto ratio = [](double ours, double sqlite) { return sqlite > 0 ? ours / sqlite : 0; };
  double oursTotal = 0, sqliteTotal = 0, worst = 0;
  for (std::size_t k = 0; k < times.ours.size(); ++k) {
    oursTotal += times.ours[k].total();
    sqliteTotal += times.sqlite[k].total();
    worst = std::max(worst, ratio(times.ours[k].mean(), times.sqlite[k].mean()));
  }
  state.counters["save ms, season 1"] = times.ours.front().mean();
  state.counters["save ms, season 30"] = times.ours.back().mean();
  state.counters["edit ms, season 15"] = times.oursEdit.mean();
  state.counters["all saves s"] = oursTotal / 1000;
  state.counters["sqlite save ms, season 1"] = times.sqlite.front().mean();
  state.counters["sqlite save ms, season 30"] = times.sqlite.back().mean();
  state.counters["sqlite edit ms, season 15"] = times.sqliteEdit.mean();
  state.counters["sqlite all saves s"] = sqliteTotal / 1000;
  state.counters["x sqlite, season 1"] =
      ratio(times.ours.front().mean(), times.sqlite.front().mean());
  state.counters["x sqlite, season 30"] =
      ratio(times.ours.back().mean(), times.sqlite.back().mean());
  state.counters["x sqlite, worst season"] = worst;
  state.counters["x sqlite, edit"] = ratio(times.oursEdit.mean(), times.sqliteEdit.mean());
  state.counters["x sqlite, all saves"] = ratio(oursTotal, sqliteTotal);
}
BENCHMARK(BM_SaveEveryMatchThenEditOne)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
