// Shared by the validator and settings tests: a new club's data folder,
// built by the program's own creation code and opened as the menu has it,
// with small writers of register and match rows; a watcher that copies the
// screen while a box waits, so a test can read boxes that are gone once the
// call returns; and the fixture that puts the three together.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/create.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "platform/xbase/date.h"
#include "tests/data/open_test_support.h"
#include "tests/support/headless.h"

namespace tlr::testing {

// The key the watcher listens to; no box of the checks uses it.
inline constexpr int kPeekKey = term::key::F9;

// Copies the screen each time kPeekKey is pressed while something waits.
class BoxWatcher {
 public:
  explicit BoxWatcher(test::HeadlessConsole& screen) {
    term::console().setHotKey(kPeekKey, [this, &screen](const term::WaitContext&) {
      std::string image;
      for (int r = 0; r < term::console().rows(); ++r) image += screen.row(r) + "\n";
      snapshots.push_back(image);
    });
  }
  ~BoxWatcher() { term::console().setHotKey(kPeekKey, {}); }

  // Whether every line of `message`, as a box lays it out, was on one
  // screen copy.
  bool showed(std::string_view message) const {
    for (const std::string& image : snapshots) {
      if (boxShownIn(image, message)) return true;
    }
    return false;
  }
  static bool boxShownIn(const std::string& image, std::string_view message) {
    for (const std::string& line : kit::messageLines(message, true)) {
      const auto first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      const std::string core = line.substr(first, line.find_last_not_of(' ') - first + 1);
      if (image.find(core) == std::string::npos) return false;
    }
    return true;
  }
  std::string all() const {
    std::string text;
    for (const std::string& image : snapshots) text += image + "----\n";
    return text;
  }

  std::vector<std::string> snapshots;
};

// A new installation, re-indexed and opened as at the start of the menu.
// The headless console comes first so that everything is drawn on it.
class ClubData {
 public:
  ClubData() {
    dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
    appBuild();
    if (reindexFiles() != ReindexResult::Completed || !initFiles("FUNC")) {
      ADD_FAILURE() << "the data folder could not be built";
    }
    xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  }
  ~ClubData() { xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash; }

  static dbf::WorkArea& table(std::string_view alias) { return *workspace().find(alias); }

  static void setControl(std::string_view field, const xbase::Value& value) {
    dbf::WorkArea& control = table("CONTROL");
    control.goTop();
    control.set(field, value);
    control.commit();
  }

  // Appends a row and gives its record number.
  static std::uint32_t addPlayer(int code, std::string_view surname, std::string_view firstName,
                                 std::string_view initials) {
    dbf::WorkArea& players = table("CUMULATE");
    players.appendBlank();
    players.set("CODE", xbase::Value::number(code, 4));
    players.set("SURNAME", xbase::Value::text(std::string(surname)));
    players.set("FIRSTNAME", xbase::Value::text(std::string(firstName)));
    players.set("INITIALS", xbase::Value::text(std::string(initials)));
    players.commit();
    return players.recordNumber();
  }
  static std::uint32_t addOpponent(int code, std::string_view name) {
    dbf::WorkArea& opponents = table("OPPONENT");
    opponents.appendBlank();
    opponents.set("CODE", xbase::Value::number(code, 3));
    opponents.set("TEAMNAME", xbase::Value::text(std::string(name)));
    opponents.commit();
    return opponents.recordNumber();
  }
  static std::uint32_t addTeamType(int code, std::string_view name) {
    dbf::WorkArea& teamTypes = table("TEAMTYPE");
    teamTypes.appendBlank();
    teamTypes.set("CODE", xbase::Value::number(code, 3));
    teamTypes.set("TEAMNAME", xbase::Value::text(std::string(name)));
    teamTypes.commit();
    return teamTypes.recordNumber();
  }
  static std::uint32_t addFixture(xbase::Date date, int teamType, double startTime, int opponent) {
    dbf::WorkArea& fixtures = table("FIXTURES");
    fixtures.appendBlank();
    fixtures.set("MATCHDATE", xbase::Value::date(date));
    fixtures.set("TEAMTYPE", xbase::Value::number(teamType, 3));
    fixtures.set("STARTTIME", xbase::Value::number(startTime, 5, 2));
    fixtures.set("OPPS", xbase::Value::number(opponent, 3));
    fixtures.commit();
    return fixtures.recordNumber();
  }

 private:
  DataFolder folder_;
  ScriptedStoreUi storeUi_;
};

// A new club's data on the headless screen, with the boxes watched.
class ClubDataTest : public ::testing::Test {
 protected:
  test::HeadlessConsole screen;
  ClubData data;
  BoxWatcher watch{screen};
};

}  // namespace tlr::testing
