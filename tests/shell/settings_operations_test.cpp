// The settings rows of the "Other" menu reach the settings screens through
// their action texts.

#include <gtest/gtest.h>

#include <ostream>

#include "kit/operations.h"
#include "shell/menu_table.h"
#include "shell/settings_operations.h"
#include "tests/shell/settings_fixture.h"

namespace tlr {
namespace {

namespace key = term::key;
using testing::ClubData;

// Follows a settings row from the menu table to its screen. The row is found by code "E" and its
// option text, its action text is compiled against the registered operations, and the result is
// evaluated while the headless screen plays the queued keys. A case passes when its heading is on
// the screen and the whole script has been used.
struct RowCase {
  std::string_view option;
  std::string_view heading;
  std::vector<int> keysToLeave;
  double pause;  // the closing message's wait, in seconds
  friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.option; }
};

class OtherMenuRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(OtherMenuRows, ActionOpensTheSetting) {
  test::HeadlessConsole screen;
  ClubData data;
  ClubData::setControl("DATEFORMAT", xbase::Value::number(1, 1));
  // Has to precede compileAction, which is given the operations to compile the action text
  // against.
  registerSettingsOperations();
  const RowCase& c = GetParam();
  std::string_view action;
  for (const MenuRow& row : menuRows()) {
    if (row.code == "E" && row.option == c.option) action = row.action;
  }
  // An option text that matches no row leaves the action empty, and the test ends here instead of
  // compiling nothing.
  ASSERT_FALSE(action.empty()) << c.option;
  const xbase::CompiledExpression call = xbase::compileAction(action, kit::operations());
  for (int code : c.keysToLeave) screen.press(code);
  // Queued after the keys because the closing message follows them; a pause of 0 queues no wait.
  if (c.pause > 0) screen.waitSeconds(c.pause);
  ASSERT_TRUE(screen.run([&] { call->evaluate(workspace()); }));
  EXPECT_TRUE(screen.contains(c.heading)) << screen.dump();
  EXPECT_TRUE(screen.scriptFinished());
}

// Every case leaves with Esc; the junior age and score rows then wait 2 seconds.
INSTANTIATE_TEST_SUITE_P(
    Settings, OtherMenuRows,
    ::testing::Values(RowCase{"Set Junior Age", "SET JUNIOR AGE DEFINITION", {key::Esc}, 2},
                      RowCase{"Date Format", "SET DATE DISPLAY FORMAT STYLE", {key::Esc}, 0},
                      RowCase{"Score Format", "SET SCORE DISPLAY FORMAT STYLE", {key::Esc}, 2},
                      RowCase{"Season Break", "SET CLOSED SEASON BREAK POINT", {key::Esc}, 0}));

}  // namespace
}  // namespace tlr
