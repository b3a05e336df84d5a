// The menu engine over a small menu table: the tree, the bar, pull-downs,
// sub-menus, Esc and the wrap of Left and Right, actions and what follows
// them, and the fatal missing code.

#include "kit/menu_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/colour_parts.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "tests/kit/browse_test_tables.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace key = term::key;
using xbase::Value;

struct ProgramEnded {
  int status;
};

// What the test operations did, in order.
std::vector<std::string>& actionsRun() {
  static std::vector<std::string> run;
  return run;
}
testing::TableFolder* currentFolder = nullptr;

void registerTestOperations() {
  static const bool once = [] {
    operations().add("MenuTestRecord", [](const std::vector<Value>& args) {
      actionsRun().push_back(args.empty() ? std::string() : args[0].asText());
      return Value();
    });
    operations().add("MenuTestQuit", [](const std::vector<Value>&) {
      actionsRun().push_back("QUIT");
      return Value::text("QUIT");
    });
    operations().add("MenuTestNumber", [](const std::vector<Value>& args) {
      actionsRun().push_back("NUMBER");
      return args.empty() ? Value() : args[0];
    });
    operations().add("MenuTestLeaveOpen", [](const std::vector<Value>&) {
      actionsRun().push_back("OPEN");
      currentFolder->create("SPARE", "TEMP", {{"NAME", 'C', 10, 0}});
      return Value();
    });
    return true;
  }();
  (void)once;
}

struct Row {
  std::string code, option;
  bool active;
  std::string action;
};

// Copies the screen whenever F9 is pressed while a widget waits.
struct ScreenGrab {
  std::vector<std::string> rows;
  explicit ScreenGrab(test::HeadlessConsole& screen) {
    term::console().setHotKey(key::F9, [this, &screen](const term::WaitContext&) {
      rows.clear();
      for (int r = 0; r < term::console().rows(); ++r) rows.push_back(screen.rowBytes(r));
    });
  }
};

class MenuEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestOperations();
    actionsRun().clear();
    currentFolder = &folder_;
    setExitHandler([](int status) { throw ProgramEnded{status}; });
  }
  void TearDown() override {
    setExitHandler({});
    currentFolder = nullptr;
  }

  // The menu table as the shell writes it, read through its index on CODE.
  void makeMenu(const std::vector<Row>& rows) {
    dbf::WorkArea& menu = folder_.create("MENU", "MENU",
                                         {{"CODE", 'C', 1, 0},
                                          {"OPTION", 'C', 21, 0},
                                          {"ACTIVE", 'L', 1, 0},
                                          {"ACTION", 'C', 38, 0}});
    for (const Row& row : rows) {
      menu.appendBlank();
      menu.set("CODE", Value::text(row.code));
      menu.set("OPTION", Value::text(row.option));
      menu.set("ACTIVE", Value::logical(row.active));
      menu.set("ACTION", Value::text(row.action));
    }
    menu.createIndex({folder_.path() / "MENU.NTX", "code", "", false, false});
  }

  void makeStandardMenu() {
    makeMenu({{"A", "Matches", true, "B"},
              {"A", "Analysis", true, "C"},
              {"A", "Other", true, "E"},
              {"B", "Add New Match", true, "{|| MenuTestRecord( \"ADD\" ) }"},
              {"B", "Hidden", false, "{|| MenuTestRecord( \"HIDDEN\" ) }"},
              {"B", "Deeper", true, "D"},
              {"C", "Individual", true, "{|| MenuTestRecord( \"IND\" ) }"},
              {"D", "Deep Action", true, "{|| MenuTestRecord( \"DEEP\" ) }"},
              {"E", "Quit", true, "{|| MenuTestQuit() }"},
              {"E", "Leave Open", true, "{|| MenuTestLeaveOpen() }"}});
  }

  Value runMenu(test::HeadlessConsole& screen) {
    Value result;
    const std::vector<std::string> allowed{"MENU"};
    EXPECT_TRUE(screen.run([&] {
      resetScreen("TITLE");
      const MenuTree tree = menuFill("A", "MENU");
      result = numenu(tree, "GR+/B,N/BG,,,GR+/B", screenSave(), 86400, allowed);
    })) << screen.dump();
    return result;
  }

  testing::TableFolder folder_;
};

TEST(ColourParts, AttributeBytesOfPairs) {
  struct Case {
    const char* pair;
    int expected;
  };
  const Case cases[] = {{"GR+/B", 30}, {"N/BG", 48},  {"w+/r", 79},  {"B/BG", 49},
                        {"R+/BG", 60}, {"W/N*", 135}, {"rb/gr", 101}};
  for (const Case& c : cases) EXPECT_EQ(attribValue(c.pair), c.expected) << c.pair;
}

TEST(ColourParts, SplitsIntoFiveTrimmedParts) {
  EXPECT_EQ(colSplit("GR+/B,N/BG,,,GR+/B"), (ColourParts{"GR+/B", "N/BG", "", "", "GR+/B"}));
  EXPECT_EQ(colSplit("GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG"),
            (ColourParts{"GR+/B", "N/BG", "B/B", "W+/B", "GR+/B"}));
  EXPECT_EQ(colSplit("W+/G"), (ColourParts{"W+/G", "", "", "", ""}));
}

TEST_F(MenuEngineTest, BuildsTheTreeWithPaddedTextsAndSubMenuMarks) {
  test::HeadlessConsole screen;
  makeStandardMenu();
  MenuTree tree;
  EXPECT_TRUE(screen.run([&] { tree = menuFill("B", "MENU"); }));
  // The inactive row is left out; texts padded to the longest (13) plus one.
  ASSERT_EQ(tree.options.size(), 2u);
  EXPECT_EQ(tree.options[0], "Add New Match ");
  EXPECT_EQ(tree.options[1], "Deeper         \x10");
  EXPECT_EQ(tree.active, (std::vector<bool>{true, true}));
  EXPECT_TRUE(std::holds_alternative<xbase::CompiledExpression>(tree.actions[0]));
  const auto* sub = std::get_if<std::shared_ptr<const MenuTree>>(&tree.actions[1]);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ((*sub)->options, (std::vector<std::string>{"Deep Action "}));
}

TEST_F(MenuEngineTest, AMenuWithOnlyInactiveRowsHasNoOptions) {
  test::HeadlessConsole screen;
  makeMenu({{"A", "Sleeping", false, "{|| MenuTestRecord( \"X\" ) }"}});
  MenuTree tree;
  EXPECT_TRUE(screen.run([&] { tree = menuFill("A", "MENU"); }));
  EXPECT_TRUE(tree.options.empty());
}

TEST_F(MenuEngineTest, AMissingMenuCodeEndsTheProgram) {
  test::HeadlessConsole screen;
  makeMenu({{"A", "Matches", true, "Q"}});
  ScreenGrab grab(screen);
  screen.press({key::F9, key::Enter});
  bool ended = false;
  EXPECT_TRUE(screen.run([&] {
    try {
      menuFill("A", "MENU");
    } catch (const ProgramEnded&) {
      ended = true;
    }
  }));
  EXPECT_TRUE(ended);
  bool shown = false;
  for (const auto& row : grab.rows) {
    shown = shown || row.find("PROGRAMMING ERROR:  No menu code found for Q") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(workspace().areas().empty());  // the emergency exit closes every table
}

TEST_F(MenuEngineTest, RunsActionsOpensSubMenusAndEscGoesToTheLastOption) {
  test::HeadlessConsole screen;
  makeStandardMenu();
  ScreenGrab grab(screen);
  screen
      .press(key::Enter)               // "Add New Match"
      .press({key::Down, key::Enter})  // "Deeper" opens its sub-menu
      .press(key::F9)
      .press(key::Enter)  // "Deep Action"
      .press(key::Esc)    // back to the Matches pull-down, on "Deeper"
      .press(key::Enter)  // so Enter opens the sub-menu again
      .press(key::Enter)  // "Deep Action" once more
      .press(key::Esc)
      .press(key::Esc)     // Esc in the first pull-down: the last option, "Other"
      .press(key::Enter);  // "Quit" hands back a value
  const Value result = runMenu(screen);
  EXPECT_EQ(actionsRun(), (std::vector<std::string>{"ADD", "DEEP", "DEEP", "QUIT"}));
  EXPECT_EQ(result.asText(), "QUIT");
  ASSERT_FALSE(grab.rows.empty());
  // The bar on row 1, the Matches pull-down under it (box from row 2) and the
  // sub-menu one row below "Deeper" (item 2 on row 4, so the box starts on 5).
  EXPECT_EQ(grab.rows[1].substr(1, 7), "Matches");
  EXPECT_NE(grab.rows[4].find("Deeper"), std::string::npos);
  EXPECT_NE(grab.rows[6].find("Deep Action"), std::string::npos);
}

TEST_F(MenuEngineTest, LeftAndRightWrapAroundTheBar) {
  test::HeadlessConsole screen;
  makeStandardMenu();
  screen
      .press(key::Right)   // Analysis
      .press(key::Enter)   // "Individual"
      .press(key::Left)    // back to Matches
      .press(key::Left)    // wraps to Other
      .press(key::Right)   // wraps to Matches
      .press(key::Enter)   // "Add New Match"
      .press(key::Left)    // Other
      .press(key::Enter);  // Quit
  const Value result = runMenu(screen);
  EXPECT_EQ(actionsRun(), (std::vector<std::string>{"IND", "ADD", "QUIT"}));
  EXPECT_EQ(result.asText(), "QUIT");
}

TEST_F(MenuEngineTest, TheBarHighlightsTheCurrentOption) {
  test::HeadlessConsole screen;
  makeStandardMenu();
  ScreenGrab grab(screen);
  term::Attr matches{}, analysis{};
  term::console().setHotKey(key::F8, [&](const term::WaitContext&) {
    matches = screen.attr(1, 1);
    analysis = screen.attr(1, 30);
  });
  screen.press(key::Right).press(key::F8).press(key::Esc).press(key::Enter);
  runMenu(screen);
  // Three options of 7, 8 and 5 characters: gaps of (78 - 20) / 3 = 19.
  EXPECT_EQ(analysis, term::attrFromPair("N/BG"));
  EXPECT_EQ(matches, term::attrFromPair("GR+/B"));
}

TEST_F(MenuEngineTest, ATableLeftOpenIsReported) {
  test::HeadlessConsole screen;
  makeStandardMenu();
  ScreenGrab grab(screen);
  screen
      .press(key::Esc)                 // to Other
      .press({key::Down, key::Enter})  // "Leave Open"
      .press(key::F9)
      .press(key::Up)
      .press(key::Enter);  // Quit
  runMenu(screen);
  ASSERT_GT(grab.rows.size(), 27u);
  EXPECT_EQ(grab.rows[27].substr(1, 21), "DBF not closed - TEMP");
  // The permanent list excuses MENU; nothing else is reported.
  EXPECT_EQ(grab.rows[26].find("DBF not closed"), std::string::npos);
}

TEST_F(MenuEngineTest, ShowSelectStrikesEachAllowedAliasOnce) {
  test::HeadlessConsole screen;
  folder_.create("ONE", "ALPHA", {{"NAME", 'C', 5, 0}});
  folder_.create("TWO", "beta", {{"NAME", 'C', 5, 0}});
  folder_.create("THREE", "GAMMA", {{"NAME", 'C', 5, 0}});
  showSelect({"alpha", "GAMMA"});
  EXPECT_EQ(screen.text(27, 1, 21), "DBF not closed - BETA");
  EXPECT_EQ(screen.text(26, 1, 14), std::string(14, ' '));
}

TEST_F(MenuEngineTest, TheClockIsRedrawnWhileAPullDownWaits) {
  test::HeadlessConsole screen;
  makeStandardMenu();
  std::string lastRow;
  term::console().setHotKey(key::F8, [&](const term::WaitContext&) { lastRow = screen.row(29); });
  screen
      .press(key::Enter)  // an action: the clock is drawn after it
      .press(key::F8);
  screen.press(key::Esc).press(key::Enter);
  runMenu(screen);
  EXPECT_NE(lastRow.find("System Time: "), std::string::npos);

  test::HeadlessConsole idle;
  std::string afterWait;
  term::console().setHotKey(key::F8, [&](const term::WaitContext&) { afterWait = idle.row(29); });
  idle.press(key::F8).waitSeconds(61).press(key::F8).press(key::Esc).press(key::Enter);
  Value result;
  const std::vector<std::string> allowed{"MENU"};
  EXPECT_TRUE(idle.run([&] {
    term::console().clear();
    const MenuTree tree = menuFill("A", "MENU");
    result = numenu(tree, "GR+/B,N/BG,,,GR+/B", screenSave(), 86400, allowed);
  }));
  EXPECT_NE(afterWait.find("System Time: "), std::string::npos);
}

TEST_F(MenuEngineTest, OnlyMinusOneFromASubMenuEndsTheMenu) {
  test::HeadlessConsole screen;
  makeMenu({{"A", "Main", true, "B"},
            {"B", "Sub", true, "C"},
            {"C", "Five", true, "{|| MenuTestNumber( 5 ) }"},
            {"C", "Minus one", true, "{|| MenuTestNumber( -1 ) }"}});
  // Five closes the sub-menu only; its parent goes on (Enter opens Sub again).
  screen.press(key::Enter).press(key::Enter).press(key::Enter).press({key::Down, key::Enter});
  const Value result = runMenu(screen);
  EXPECT_EQ(actionsRun(), (std::vector<std::string>{"NUMBER", "NUMBER"}));
  EXPECT_EQ(result.asNumber(), -1);
}

TEST_F(MenuEngineTest, APullDownTooFarRightIsMovedLeft) {
  test::HeadlessConsole screen;
  // Four options of 15 characters in all: gaps of 15, "Last" starts on 57.
  makeMenu({{"A", "One", true, "B"},
            {"A", "Two", true, "B"},
            {"A", "Three", true, "B"},
            {"A", "Last", true, "C"},
            {"B", "One", true, "{|| MenuTestRecord( \"ONE\" ) }"},
            {"C", "A rather long option", true, "{|| MenuTestQuit() }"}});
  ScreenGrab grab(screen);
  screen.press(key::Left).press(key::F9).press(key::Enter);
  runMenu(screen);
  ASSERT_FALSE(grab.rows.empty());
  // w = 20: left = 79 - 20 - 5 = 54, right = 54 + 20 + 3 = 77.
  EXPECT_EQ(grab.rows[2].substr(54, 1), "\xD5");  // "╒"
  EXPECT_EQ(grab.rows[2].substr(77, 1), "\xB8");  // "╕"
  EXPECT_NE(grab.rows[3].find("A rather long option"), std::string::npos);
}

}  // namespace
}  // namespace tlr::kit
