// The registers' tests on a small saved club: the statistics fixture's club
// (tests/stats/stats_fixture.h: registers, matches stored as the save
// stores them, the averages extraction), the screen kept at each F1 while
// a list waits and at each F8 while a box waits, the register's and the
// innings rows as python3-dbf reads them with their deletion marks, and
// operations of other parts replaced by recorders while a test runs.
//
//   class MyTest : public tlr::test::SavedClubTest {};
//   TEST_F(MyTest, ...) {
//     data.startClub(2);
//     data.saveMatch(m);
//     auto& calls = record("PRINT");
//     look().press(key::F7).press(key::Esc);
//     ...
//   }
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/request_params.h"
#include "kit/operations.h"
#include "kit/startup.h"
#include "tests/registers/browser_fixture.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {

// One call of a recorded operation.
struct NamedCall {
  std::vector<std::string> args;  // as shownValue() gives them
  AnalysisParams* params = nullptr;
  const kit::ScreenImage* criteriaScreen = nullptr;
  std::string note;  // what the test asked to note at the call
};

class SavedClubTest : public StatsTest {
 protected:
  SavedClubTest() {
    kit::setHelpOperation([this](std::string_view topic, const term::WaitContext&) {
      paused.taken.push_back(wholeScreen(screen));
      helpTopics.emplace_back(topic);
    });
    term::console().setHotKey(term::key::F8, [this](const term::WaitContext&) {
      boxes.taken.push_back(wholeScreen(screen));
    });
  }
  ~SavedClubTest() override {
    kit::setHelpOperation({});
    for (auto& [name, operation] : replaced_) kit::operations().add(name, operation);
  }

  // F1 while a list waits: its screen is kept.
  HeadlessConsole& look() { return screen.press(term::key::F1); }

  // Replaces the operation by one that records its calls (with `note()` as
  // it reads at the call) until the test ends; the one before, or the
  // coding-error answer of a name nothing answered, is put back after.
  std::vector<NamedCall>& record(std::string_view name, std::function<std::string()> note = {}) {
    const xbase::Operation* before = kit::operations().find(name);
    replaced_.emplace_back(
        std::string(name), before != nullptr
                               ? *before
                               : [unknown = std::string(name)](const std::vector<xbase::Value>&) {
                                   return kit::unknownOperation(unknown);
                                 });
    std::vector<NamedCall>& calls = calls_.emplace_back();
    kit::operations().add(std::string(name), [&calls, note](const std::vector<xbase::Value>& args) {
      NamedCall call{{}, requestParams(), requestScreen(), note ? note() : std::string()};
      for (const xbase::Value& arg : args) call.args.push_back(shownValue(arg));
      calls.push_back(std::move(call));
      return xbase::Value();
    });
    return calls;
  }

  // Every record of a table file as python3-dbf reads it, one line each:
  // "*" for a deleted record, " " for a live one, then the fields asked
  // for, "|" between.
  static std::string rowsWithMarks(std::string_view file,
                                   std::initializer_list<std::string_view> fields) {
    return EntryData::readTable(file, fields, EntryData::Records::Marked);
  }
  static std::string registerRows(std::initializer_list<std::string_view> fields) {
    return rowsWithMarks("TLR070.DBF", fields);
  }
  static std::string indivRows(std::initializer_list<std::string_view> fields) {
    return rowsWithMarks(kIndivFile, fields);
  }

  Shots paused;  // the screen at each F1 while a list waits
  Shots boxes;   // the screen at each F8 while a box waits
  std::vector<std::string> helpTopics;

 private:
  std::vector<std::pair<std::string, xbase::Operation>> replaced_;
  std::deque<std::vector<NamedCall>> calls_;
};

}  // namespace tlr::test
