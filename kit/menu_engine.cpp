// The menu engine: the tree built from the menu table, the bar, the
// pull-downs and what follows every action.

#include "kit/menu_engine.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/ui/list_chooser.h"

namespace tlr::kit {

namespace {

namespace key = term::key;

// Whether the last pull-down had to be moved left to fit on the screen;
// sub-menus opened from it then open towards the left as well.
bool pullDownShifted = false;

// Strips blanks only, not tabs; a text of nothing but blanks becomes empty.
std::string rtrim(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

// Compares without regard to case or surrounding blanks, for menu codes as well as aliases: " menu
// " equals "MENU". The std::min turns "no non-blank found" into the text's length, because
// substr() throws on a start beyond the end.
bool sameAlias(std::string_view a, std::string_view b) {
  const std::string x = rtrim(a.substr(std::min(a.find_first_not_of(' '), a.size())));
  const std::string y = rtrim(b.substr(std::min(b.find_first_not_of(' '), b.size())));
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
    return std::toupper(static_cast<unsigned char>(p)) ==
           std::toupper(static_cast<unsigned char>(q));
  });
}

// The part of a saved region down to `lastRow`, so that a pull-down gives
// back less than it took.
term::SavedRegion cutToRow(const term::SavedRegion& region, int lastRow) {
  // The first rows of the saved cells are kept and the rest dropped. A region of rows 2 to 12 cut
  // to row 10 keeps 10 - 2 + 1 = 9 rows; a last row above the region keeps none.
  term::SavedRegion cut = region;
  cut.rows = std::clamp(lastRow - region.top + 1, 0, region.rows);
  cut.cells.resize(static_cast<std::size_t>(cut.rows) * static_cast<std::size_t>(cut.cols));
  return cut;
}

struct MenuRow {
  std::string option;
  bool active = true;
  std::string action;
};

// An empty pull-down still closes like any other: Esc, Left or Right.
int waitForClosingKey() {
  // Other keys are read and dropped. The closing key is returned because numenu() uses it to
  // choose the next option on the bar.
  auto& con = term::console();
  for (;;) {
    const int code = con.readKeyHonouringHotKeys({"NUMENUCHOICE", __LINE__, ""});
    if (code == key::Esc || code == key::Left || code == key::Right) return code;
  }
}

// Runs a leaf's action the way every menu action is run: on a saved screen,
// followed by the commit, the clock and the report of stray tables.
xbase::Value runStoredAction(const xbase::Expression& action,
                             const std::vector<std::string>& allowedAliases) {
  auto& con = term::console();
  const ScreenImage before = screenSave();
  const term::ColourString colour = con.colour();
  xbase::Value result = action.evaluate(workspace());
  con.setColour(colour);
  // The screen goes back before the clock and the list of open tables are drawn; the other way
  // round, restoring it would wipe them out.
  screenRest(before);
  workspace().commitAll();
  showTheTime(true, kTextColour);
  showSelect(allowedAliases);
  return result;
}

}  // namespace

// Seeks the first row of the code, reads on while CODE stays the same, then builds the options,
// calling itself for each sub-menu. The codes must therefore not lead back to a menu that is still
// being built.
MenuTree menuFill(std::string_view code, std::string_view alias) {
  TLR_OP("MENUFILL");
  const std::string wanted = rtrim(code);
  dbf::WorkArea* area = workspace().find(alias);
  if (area == nullptr || !area->seek(xbase::Value::text(wanted))) {
    errorBeep();
    alertBox("PROGRAMMING ERROR:  No menu code found for " + wanted, {"Close"});
    // The code below relies on this call not returning, since area may be null here.
    sysExit();
  }
  // All rows are collected before the first sub-menu is built: the recursive call seeks in the
  // same work area and moves its record, which would break off a loop still reading.
  std::vector<MenuRow> rows;
  while (!area->eof() && sameAlias(area->get("CODE").asText(), wanted)) {
    // Inactive rows are left out of the tree altogether, so they take no place in the pull-down
    // and do not count in its numbering.
    if (area->get("ACTIVE").asLogical()) {
      rows.push_back(
          {rtrim(area->get("OPTION").asText()), true, rtrim(area->get("ACTION").asText())});
    }
    area->skip(1);
  }

  std::size_t longest = 0;
  for (const MenuRow& row : rows) longest = std::max(longest, row.option.size());

  MenuTree tree;
  for (const MenuRow& row : rows) {
    std::string option = row.option;
    // With "Add" and "Delete" both texts become 7 characters long, and a sub-menu option grows to
    // 9 with the marker. numenu() relies on this layout when it cuts the marker off again.
    option.resize(longest + 1, ' ');
    MenuAction action;
    // The brace must be the very first character; with a blank before it the text would be looked
    // up as a menu code.
    if (row.action.empty() || row.action.front() != '{') {
      option += " \x10";  // " ►": the option opens a sub-menu
      const std::string subCode(
          row.action.substr(std::min(row.action.find_first_not_of(' '), row.action.size())));
      action = std::make_shared<const MenuTree>(menuFill(subCode, alias));
    } else {
      try {
        action = xbase::compileAction(row.action, operations());
      } catch (const xbase::ExpressionError&) {
        // Left without an action: choosing it sounds the error tone.
      }
    }
    tree.options.push_back(std::move(option));
    tree.active.push_back(row.active);
    tree.actions.push_back(std::move(action));
  }
  return tree;
}

// Draws the bar once, then opens the pull-down of the current option again and again. A closing
// key only moves along the bar; the loop ends when a pull-down hands back a value. An empty tree
// returns an empty value at once, with the colour put back.
xbase::Value numenu(const MenuTree& tree, std::string_view colours, const ScreenImage& screen,
                    double timeout, const std::vector<std::string>& allowedAliases) {
  TLR_OP("NUMENU");
  auto& con = term::console();
  screenRest(screen);
  const term::ColourString colourBefore = con.setColour(colours);
  const ColourParts parts = colSplit(colours);
  const term::Attr standard{static_cast<std::uint8_t>(attribValue(parts[0]))};
  const term::Attr highlight{static_cast<std::uint8_t>(attribValue(parts[1]))};
  const int lastCol = con.lastCol();

  std::vector<std::string> texts;
  int total = 0;
  for (const std::string& option : tree.options) {
    // The last character is either the padding blank or the sub-menu marker; with it gone,
    // trimming leaves the bare option name.
    texts.push_back(
        rtrim(std::string_view(option).substr(0, option.empty() ? 0 : option.size() - 1)));
    total += static_cast<int>(texts.back().size());
  }
  const int count = static_cast<int>(texts.size());
  if (count == 0) {
    con.setColour(colourBefore);
    return {};
  }
  // This only warns: the bar is still drawn afterwards, with the gap held at 0 or more.
  if (total + count > lastCol) {
    errorBeep();
    alertBox(
        "ERROR:  Menu top line over-load, too many options, or options to long to display, "
        "de-design top line menu structure!");
  }

  // With lastCol 79 and options of 4, 6 and 5 characters the gap is (78 - 15) / 3 = 21, and the
  // options start at columns 1, 26 and 53.
  const int gap = std::max((lastCol - 1 - total) / count, 0);
  std::vector<int> starts;
  std::string bar;
  for (int i = 0; i < count; ++i) {
    starts.push_back(1 + static_cast<int>(bar.size()));
    bar += texts[static_cast<std::size_t>(i)];
    if (i + 1 < count) {
      bar.append(static_cast<std::size_t>(gap), ' ');
    } else if (1 + static_cast<int>(bar.size()) <= lastCol) {
      bar.resize(static_cast<std::size_t>(lastCol), ' ');  // the last gap fills the line
    }
  }
  // One start more than there are options, so that the last option also has a "next" column to
  // measure its highlight by.
  starts.push_back(1 + static_cast<int>(bar.size()));
  con.say(1, 1, bar, standard);

  const MenuTree noOptions;
  int current = 0;
  for (;;) {
    const int start = starts[static_cast<std::size_t>(current)];
    const int next = starts[static_cast<std::size_t>(current) + 1];
    // The highlight stops two columns before the next start, which leaves one plain column between
    // neighbours: for starts 1 and 26 it covers 1 to 24.
    con.recolour(1, start, 1, next - 2, highlight);
    // On the bar only sub-menus open with content. An option holding a compiled action gets the
    // empty tree, and its action is not run from here.
    const MenuAction& action = tree.actions[static_cast<std::size_t>(current)];
    const auto* sub = std::get_if<std::shared_ptr<const MenuTree>>(&action);
    const MenuOutcome outcome = numenuChoice(2, start, 0, sub != nullptr ? **sub : noOptions, parts,
                                             timeout, allowedAliases);
    con.recolour(1, start, 1, next, standard);
    switch (outcome.kind) {
      case MenuOutcome::Kind::Nothing:
        break;
      case MenuOutcome::Kind::Closed:
        if (outcome.key == key::Esc) {
          // Esc does not leave the menu; it moves to the last option of the bar and opens that
          // one.
          current = count - 1;
        } else if (outcome.key == key::Right) {
          current = (current + 1) % count;
        } else if (outcome.key == key::Left) {
          // Adding count keeps the remainder from going negative: with 5 options, Left from 0
          // gives (0 + 5 - 1) % 5 = 4.
          current = (current + count - 1) % count;
        }
        break;
      case MenuOutcome::Kind::Value:
        con.setColour(colourBefore);
        return outcome.value;
    }
  }
}

// Runs one pull-down and calls itself for sub-menus. It returns the closing key when the user
// leaves it, or a value when an action yields one; after anything else the list is offered again.
MenuOutcome numenuChoice(int top, int left, int parentRight, const MenuTree& tree,
                         const ColourParts& colours, double timeout,
                         const std::vector<std::string>& allowedAliases) {
  TLR_OP("NUMENUCHOICE");
  auto& con = term::console();
  const int lastCol = con.lastCol();
  int width = 0;
  for (const std::string& option : tree.options) {
    width = std::max(width, static_cast<int>(rtrim(option).size()));
  }
  const int count = static_cast<int>(tree.options.size());

  // Row 2 means opened from the bar, and only there is the shift flag worked out afresh. With
  // lastCol 79, left 60 and width 20, 80 is past 74, so left becomes 54 and the frame ends at
  // column 77.
  if (top <= 2) {
    pullDownShifted = left + width > lastCol - 5;
    if (pullDownShifted) left = lastCol - width - 5;
  } else {
    // Here left is still the parent's left column. Once set, the flag holds for all deeper
    // sub-menus until the next pull-down opens from the bar.
    if (left + width > lastCol - 9) pullDownShifted = true;
    // The frame is width + 4 columns wide, so the sub-menu is centred on its parent's right edge,
    // or on the left edge when shifted. With width 14 it starts 9 columns before that edge.
    left = pullDownShifted ? left - (width + 4) / 2 : parentRight - (width + 4) / 2;
  }
  left = std::max(left, 0);
  const int bottom = top + count + 2;
  const int right = left + width + 3;
  // Taken before anything is drawn, and larger than the frame so that the shadow is covered too.
  const term::SavedRegion saved = con.saveRegion(top, left, bottom + 5, right + 5);
  auto close = [&](int closingKey) {
    con.restore(cutToRow(saved, bottom + 3));
    return MenuOutcome::closed(closingKey);
  };

  int lastChosen = 1;
  for (;;) {
    // Drawn anew on each pass, since a sub-menu or an action may have run since the last one.
    con.box(top, left, bottom, right, term::kBoxFrame, term::Slot::Standard, true);
    con.shadow(top, left, bottom, right);
    if (count == 0) return close(waitForClosingKey());

    // The clock ticks only while the list waits for a choice; it is switched off below before an
    // action or sub-menu starts.
    znOnTick2(60, "ShowTheTime");
    ui::ListChooser chooser(top + 1, left + 2, bottom - 1, right - 2, tree.options);
    chooser.setSelectable(tree.active);
    chooser.setStartItem(lastChosen);
    chooser.setWrap(false);
    chooser.setWaitContext({"NUMENUCHOICE", __LINE__, ""});
    const int chosen = chooser.run();
    znOnTick2(0);
    if (chosen == 0) return close(chooser.lastKey());
    // Remembered so that the list opens again on the option just used.
    lastChosen = chosen;

    const MenuAction& action = tree.actions[static_cast<std::size_t>(chosen - 1)];
    if (const auto* sub = std::get_if<std::shared_ptr<const MenuTree>>(&action)) {
      // The option stays marked while its sub-menu is open.
      std::string text = tree.options[static_cast<std::size_t>(chosen - 1)];
      text.resize(static_cast<std::size_t>(width), ' ');
      con.say(top + chosen, left + 2, text, term::Slot::Enhanced);
      MenuOutcome outcome =
          numenuChoice(top + chosen + 1, left, right, **sub, colours, timeout, allowedAliases);
      // Only the number -1 passes up through the levels. Any other value from a sub-menu, like a
      // closing key, ends there and returns the user to this list; a value from this pull-down's
      // own actions goes to the caller whatever it is.
      if (outcome.kind == MenuOutcome::Kind::Value && outcome.value.isNumber() &&
          outcome.value.asNumber() == -1) {
        return outcome;
      }
    } else if (const auto* compiled = std::get_if<xbase::CompiledExpression>(&action);
               compiled != nullptr && *compiled) {
      xbase::Value result = runStoredAction(**compiled, allowedAliases);
      // An action that yields nil leaves the pull-down open for another choice.
      if (!result.isNil()) return MenuOutcome::handedBack(std::move(result));
    } else {
      errorBeep();
    }
  }
}

void showSelect(std::vector<std::string> allowedAliases) {
  auto& con = term::console();
  // With lastRow 24 the first table is named on row 22, the next on row 21.
  int row = con.lastRow() - 2;
  for (dbf::WorkArea* area : workspace().areas()) {
    const std::string& alias = area->alias();
    // The first area without an alias ends the scan; areas after it are not looked at.
    if (alias.empty()) break;
    const auto allowed = std::find_if(allowedAliases.begin(), allowedAliases.end(),
                                      [&](const std::string& a) { return sameAlias(a, alias); });
    if (allowed != allowedAliases.end()) {
      // The list is a copy, so using up an entry does not touch the caller's. If "A" is allowed
      // once and two areas carry it, the second is reported.
      allowedAliases.erase(allowed);
      continue;
    }
    con.say(row, 1, "DBF not closed - " + alias);
    --row;
  }
}

}  // namespace tlr::kit
