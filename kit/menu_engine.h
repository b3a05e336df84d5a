// The menu engine: a tree of menus built from the rows of a menu table, run
// as a bar of options on the heading line with pull-downs under it.
//
// A row's action is either the code of a sub-menu or an action text
// ("{|| EnterAnalysis( "NEW" ) }") compiled once, when the tree is built,
// into a call of an operation registered in operations(). After every
// action the engine puts the screen back, commits all tables, redraws the
// clock and reports the tables the action left open.
//
//   MenuTree tree = menuFill("A", "MENU");
//   numenu(tree, "GR+/B,N/BG,,,GR+/B", screenSave(), 86400, kPermanentAliases);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/colour_parts.h"
#include "kit/screen_frame.h"
#include "platform/xbase/expr.h"
#include "platform/xbase/value.h"

namespace tlr::kit {

struct MenuTree;

// What a menu option does: open a sub-menu or run a compiled action. An
// empty action (an action text that did not compile) only sounds the error
// tone when chosen.
using MenuAction =
    std::variant<std::monostate, std::shared_ptr<const MenuTree>, xbase::CompiledExpression>;

// One menu: three lists of equal length. Option texts are padded to the
// longest option of the menu plus one blank; a sub-menu option ends in " ►".
struct MenuTree {
  std::vector<std::string> options;
  std::vector<bool> active;
  std::vector<MenuAction> actions;
};

// Builds the tree of `code` (and of every sub-menu it names) from the table
// open under `alias`, read through its index on CODE. A code without rows
// ends the program (after "PROGRAMMING ERROR:  No menu code found for ...").
MenuTree menuFill(std::string_view code, std::string_view alias);

// Runs the bar menu over `screen` until an action hands back a value, and
// returns that value. The time-out is accepted and has no effect;
// `allowedAliases` are the tables that may stay open after an action.
xbase::Value numenu(const MenuTree& tree, std::string_view colours, const ScreenImage& screen,
                    double timeout, const std::vector<std::string>& allowedAliases);

// How one pull-down ended: an action (or a sub-menu) handed back a value, or
// the pull-down was closed by a key (Esc, Left or Right).
struct MenuOutcome {
  enum class Kind { Nothing, Closed, Value };
  Kind kind = Kind::Nothing;
  int key = 0;
  xbase::Value value{};

  static MenuOutcome closed(int key) { return {Kind::Closed, key, {}}; }
  static MenuOutcome handedBack(xbase::Value value) { return {Kind::Value, 0, std::move(value)}; }
};

// One pull-down at (top, left) with its sub-menus and actions. `parentRight`
// is the right column of the pull-down that opened it (a sub-menu opens
// from it).
MenuOutcome numenuChoice(int top, int left, int parentRight, const MenuTree& tree,
                         const ColourParts& colours, double timeout,
                         const std::vector<std::string>& allowedAliases);

// Writes "DBF not closed - " and the alias of every open table that the
// list does not allow, from row last - 2 upwards. Each allowed alias
// excuses one table.
void showSelect(std::vector<std::string> allowedAliases);

}  // namespace tlr::kit
