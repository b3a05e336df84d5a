// Shared by the tests of the players, team sheets and scorecards import: the
// scorecard entry fixture (club "Anytown CC", registers, work tables,
// headless screen) with a Downloads folder of its own, a team type of
// six-ball overs and the opponents "Newby CC"; an export file is written
// there and loaded by the import's own first steps (CREATEIMPORTDBF and
// IMPORTMATCHDATA), and MATCH is completed as the details form would.
//
//   class MyTest : public tlr::test::ScorecardImportTest {};
//   TEST_F(MyTest, ...) {
//     ExportFile file;
//     file.add({.batter = "Alan Adams", ...});
//     load(file);
//     confirmNames(...);
//     EXPECT_FALSE(importPlayers());
//   }
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "csvimport/import_players.h"
#include "csvimport/import_table.h"
#include "csvimport/match_header.h"
#include "entry/innings_sequence.h"
#include "entry/team_sheets.h"
#include "platform/term/keys.h"
#include "tests/csvimport/export_file.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::test {

// An environment variable set for a test's length and put back after.
class EnvironmentSet {
 public:
  EnvironmentSet(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentSet() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentSet(const EnvironmentSet&) = delete;
  EnvironmentSet& operator=(const EnvironmentSet&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

class ScorecardImportTest : public EntryTest {
 protected:
  ScorecardImportTest() {
    entry::clearHowManyBattersAsked();
    teamType = data.addTeamType();
    opponent = data.addOpponent("Newby CC");
  }

  std::filesystem::path downloads() const { return data.folder() / "home" / "Downloads"; }

  // Writes the file, runs the import's first steps and fills in MATCH what
  // the details form would: the team type with its format, the opponents.
  // `period` "B" makes the match one counted in balls.
  void load(const ExportFile& file, char period = 'O') {
    file.write(downloads() / "import.csv");
    aliases = csvimport::createImportDbf();
    ASSERT_FALSE(aliases.empty()) << watch.all();
    ASSERT_TRUE(csvimport::importMatchData()) << watch.all();
    EntryData::setMatch({{"TEAMTYPE", xbase::Value::number(teamType, 3)},
                         {"OPPS", xbase::Value::number(opponent, 3)},
                         {"OPPSNAME", xbase::Value::text("Newby CC")},
                         {"PERIOD", xbase::Value::text(std::string(1, period))},
                         {"DURATION", xbase::Value::number(period == 'B' ? 100 : 40, 3)}});
  }

  int inningsPerSide() const { return aliases.size() > 3 ? 2 : 1; }
  std::vector<std::string> sequence() const {
    return entry::inningsSequence(inningsPerSide(), "IMPORT");
  }

  // The keys that confirm a first sheet on the names screen as the import
  // left it: F10, "Yes" to a count other than 11, "Yes" to the order,
  // nobody as captain, and nobody as keeper when one is asked for.
  void confirmNames(bool elevenPlayers, bool keeperAsked) {
    screen.press(term::key::F10);
    if (!elevenPlayers) screen.press('Y');
    screen.press({'Y', term::key::Esc});
    if (keeperAsked) screen.press(term::key::Esc);
  }

  // IMPORTPLAYERDATA over the innings sequence on the scripted screen;
  // fails the test when it waited for keys beyond the script.
  bool importPlayers() {
    bool abandoned = true;
    EXPECT_TRUE(screen.run([&] { abandoned = csvimport::importPlayerData(sequence()); }))
        << watch.all();
    return abandoned;
  }

  // A field of the sheet row carrying that import name.
  static std::string rowField(std::string_view alias, std::string_view importName,
                              std::string_view field) {
    dbf::WorkArea& sheet = EntryData::table(alias);
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      if (shownValue(sheet.get("IMPORTNAME")) == importName) return shownValue(sheet.get(field));
    }
    return "<no row>";
  }

  std::string shotWith(std::string_view text) const {
    for (const std::string& shot : watch.snapshots) {
      if (shot.find(text) != std::string::npos) return shot;
    }
    return {};
  }

  EnvironmentSet home{"HOME", (data.folder() / "home").string()};
  EnvironmentSet config{"XDG_CONFIG_HOME", (data.folder() / "home" / ".config").string()};
  int teamType = 0;
  int opponent = 0;
  std::vector<std::string> aliases;
};

}  // namespace tlr::test
