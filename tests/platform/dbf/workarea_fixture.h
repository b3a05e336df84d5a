// Sample tables for the work-area tests: the fields of the permanent tables
// that their index keys, conditions and relations use, at their real widths,
// filled with seeded random rows.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/dbf/workarea.h"
#include "tests/platform/dbf/ntx_support.h"

namespace tlr::dbf::testing {

using xbase::Date;
using xbase::Value;

inline Value txt(std::string s) {
  return Value::text(std::move(s));
}
inline Value num(double v) {
  return Value::number(v);
}
inline Value day(int y, int m, int d) {
  return Value::date(Date::fromYmd(y, m, d));
}

// Cuts as well as fills, as a fixed-width field does: "abcdef" at width 4 gives "abcd".
inline std::string padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}
inline std::string upperCase(std::string s) {
  // Changes a to z only, whatever the locale; other bytes stay as they are.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A 16-field cut of the register that table_test lists in full under the same name; the namespace
// tells them apart. The list is built on the first call and lives to the program's end, so the
// reference stays valid.
inline const std::vector<FieldDef>& cumulateFields() {
  static const std::vector<FieldDef> f = {
      {"CODE", 'N', 4, 0},       {"FIRSTNAME", 'C', 10, 0}, {"INITIALS", 'C', 8, 0},
      {"SURNAME", 'C', 20, 0},   {"DOB", 'D', 8, 0},        {"TELLIST", 'L', 1, 0},
      {"POSTLIST", 'L', 1, 0},   {"CURRENT", 'L', 1, 0},    {"LASTPLAYED", 'D', 8, 0},
      {"DEBUT", 'D', 8, 0},      {"PLAYED", 'N', 4, 0},     {"INNINGS", 'N', 4, 0},
      {"NODUCKINNS", 'N', 4, 0}, {"BESTDUCKRU", 'N', 4, 0}, {"DEBUTAGE", 'N', 5, 0},
      {"LASTPLDAGE", 'N', 5, 0}};
  return f;
}

inline const std::vector<FieldDef>& teamtypeFields() {
  static const std::vector<FieldDef> f = {{"CODE", 'N', 3, 0}, {"TEAMNAME", 'C', 30, 0}};
  return f;
}

inline const std::vector<FieldDef>& opponentFields() {
  static const std::vector<FieldDef> f = {
      {"CODE", 'N', 3, 0}, {"TEAMNAME", 'C', 30, 0}, {"LASTPLAY", 'D', 8, 0}};
  return f;
}

inline const std::vector<FieldDef>& fixturesFields() {
  static const std::vector<FieldDef> f = {{"MATCHDATE", 'D', 8, 0}, {"OPPS", 'N', 3, 0},
                                          {"TEAMTYPE", 'N', 3, 0},  {"HORA", 'C', 1, 0},
                                          {"OPPSNAME", 'C', 30, 0}, {"STARTTIME", 'N', 5, 2}};
  return f;
}

inline const std::vector<FieldDef>& indivFields() {
  // Fields stand at other positions than in the full innings table, so address them by name.
  static const std::vector<FieldDef> f = {{"MATCHDATE", 'D', 8, 0}, {"TEAMTYPE", 'N', 3, 0},
                                          {"CODE", 'N', 4, 0},      {"CLUBPLAYER", 'L', 1, 0},
                                          {"SCORE", 'N', 3, 0},     {"STARTTIME", 'N', 5, 2}};
  return f;
}

// A workspace over a fresh temporary folder.
class WorkspaceFixture : public ::testing::Test {
 protected:
  WorkArea& create(const std::string& file, const std::vector<FieldDef>& fields,
                   const std::string& alias) {
    Table::create(dir / file, fields);
    auto out = ws.use(dir / file, alias, Sharing::Exclusive);
    // An ASSERT cannot stand in a function that returns a value, so a failed open is recorded
    // without leaving the function.
    EXPECT_EQ(out.status, OpenStatus::Opened) << out.message;
    return *out.area;
  }

  // Only describes an index; no file is touched until the definition goes to createIndex or
  // openIndex.
  IndexDef def(const std::string& file, const std::string& key, const std::string& condition = "") {
    IndexDef d;
    d.file = dir / file;
    d.key = key;
    d.condition = condition;
    return d;
  }

  // Record numbers in the order a walk from the top visits them.
  static std::vector<std::uint32_t> walk(WorkArea& a) {
    std::vector<std::uint32_t> out;
    for (a.goTop(); !a.eof(); a.skip(1)) out.push_back(a.recordNumber());
    return out;
  }
  static std::vector<std::uint32_t> walkBack(WorkArea& a) {
    std::vector<std::uint32_t> out;
    for (a.goBottom(); !a.bof(); a.skip(-1)) {
      // Inserting at the front turns the backward visit round, so the result compares directly
      // with `walk`: visiting 3, 1, 2 gives 2, 1, 3.
      out.insert(out.begin(), a.recordNumber());
      // An area at its end stops the walk instead of stepping back from there.
      if (a.eof()) break;
    }
    return out;
  }

  // Declared before the workspace so that it is destroyed after it: the tables are let go before
  // their folder is removed.
  TempDir dir;
  Workspace ws;
};

}  // namespace tlr::dbf::testing
