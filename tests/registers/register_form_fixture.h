// A fresh data folder with the seven permanent tables open as the program
// opens them, for the register forms' and the performance texts' tests; a
// grab of the screen while a box waits, so a test can read a message that
// is gone by the time the call returns; and the frame every form test shares.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/create.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "kit/network.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/xbase/value.h"
#include "tests/data/open_test_support.h"
#include "tests/support/headless.h"

namespace tlr::test {

// A character field's text without the padding the table stores after it.
inline std::string trimmedText(const xbase::Value& value) {
  std::string t = value.asText();
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

class RegisterData {
 public:
  RegisterData() {
    dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
    appBuild();
    EXPECT_EQ(reindexFiles(), ReindexResult::Completed);
    EXPECT_TRUE(initFiles("FUNC"));
  }
  ~RegisterData() { workspace().closeAll(); }

  dbf::WorkArea& area(std::string_view alias) {
    dbf::WorkArea* found = workspace().find(alias);
    if (found == nullptr) throw std::runtime_error("not open: " + std::string(alias));
    return *found;
  }

  // Appends a row to a table and sets the given fields.
  std::uint32_t append(std::string_view alias,
                       std::initializer_list<std::pair<std::string_view, xbase::Value>> fields) {
    dbf::WorkArea& table = area(alias);
    table.appendBlank();
    for (const auto& [name, value] : fields) table.set(name, value);
    table.commit();
    return table.recordNumber();
  }

 private:
  testing::DataFolder folder_;  // first: the working folder outlives the tables
  testing::ScriptedStoreUi storeUi_;
};

// Binds F9 so that pressing it while a box or form waits copies the screen.
struct ScreenGrab {
  std::vector<std::string> shots;
  explicit ScreenGrab(HeadlessConsole& screen) {
    term::console().setHotKey(term::key::F9, [this, &screen](const term::WaitContext&) {
      std::string shot;
      for (int r = 0; r < term::console().rows(); ++r) shot += screen.row(r) + "\n";
      shots.push_back(shot);
    });
  }
  bool saw(std::string_view text) const {
    for (const auto& shot : shots) {
      if (shot.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// One register form driven headless: the scripted screen, a grab on F9 and a
// fresh data folder; run() opens the form in a mode and gives its result.
template <int (*form)(std::string_view mode)>
class RegisterFormTest : public ::testing::Test {
 protected:
  int run(std::string_view mode) {
    int result = -1;
    EXPECT_TRUE(screen.run([&] { result = form(mode); }));
    return result;
  }

  HeadlessConsole screen;
  ScreenGrab grab{screen};
  RegisterData data;
};

}  // namespace tlr::test
