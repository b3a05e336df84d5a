// The SQLite side of the benchmarks: one database (in memory, or a file for
// the benchmarks whose work ends on disk) with the calls they make, an SQL
// text run, a statement prepared, and a statement kept for reuse. A failure throws with SQLite's
// reason and the SQL, so a benchmark never compares with a run that failed.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace tlr::bench {

class Sqlite {
 public:
  explicit Sqlite(const std::filesystem::path& file = ":memory:") {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
  }
  ~Sqlite() {
    for (auto& [sql, statement] : kept_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error != nullptr ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(message + " in " + sql);
    }
  }
  // The caller finalizes the statement.
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
    }
    return statement;
  }
  // Prepared once and kept until the database closes; given reset, with
  // its parameters cleared for binding in turn.
  sqlite3_stmt* statement(const std::string& sql) {
    sqlite3_stmt*& kept = kept_[sql];
    if (kept == nullptr) kept = prepare(sql);
    sqlite3_reset(kept);
    sqlite3_clear_bindings(kept);
    return kept;
  }
  // Steps a statement through all its rows.
  static void run(sqlite3_stmt* statement) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
  }
  sqlite3* handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> kept_;
};

}  // namespace tlr::bench
