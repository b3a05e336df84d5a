/*
 * Draws the seasonal comparison as a boxed, scrolling table and handles its keys until Esc. The
 * text cells from seasonalComparison are copied into browse values once, before the loop, and the
 * columns read that copy by reference. Guards declared at the top give back the record and the
 * colour on leaving, and F7 prints over a saved screen image that is then put back.
 */
#include "screens/seasonal_browse.h"

#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/area_place.h"
#include "kit/browse_helpers.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "screens/seasonal_table.h"
#include "screens/stats_look.h"

namespace tlr::screens {

namespace {

namespace key = term::key;
using xbase::Value;

// Column `column` (0 the labels) of the table. Built here rather than by the
// kit's array columns, which stop at 50: every season must be reachable.
ui::BrowseColumn tableColumn(const kit::ArrayRows& data, const std::string& heading,
                             std::size_t column) {
  ui::BrowseColumn result;
  result.heading = heading;
  // Holds `data` by reference, so the rows must outlive the browse. Rows count from 1; a row
  // outside the data gives an empty Value, and a row with too few cells gives empty text.
  result.value = [&data, column]() -> Value {
    const int row = kit::arrayBrowseRow();
    if (row < 1 || row > static_cast<int>(data.size())) return {};
    const auto& cells = data[static_cast<std::size_t>(row - 1)];
    return column < cells.size() ? cells[column] : Value::text("");
  };
  result.colour = ui::numberColours;
  // The cargo counts columns from 1, so the first season, column 1, carries 2.
  result.cargo = static_cast<int>(column) + 1;
  return result;
}

}  // namespace

void statsBrowse(AnalysisParams& criteria) {
  TLR_OP("STATSBROWSE");
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs == nullptr) return;
  workspace().select(teamRecs);
  const kit::RecordKept keptRecord(*teamRecs);
  const kit::ColourGuard keptColour;
  auto& con = term::console();

  const SeasonalComparison table = seasonalComparison();
  kit::ArrayRows data;
  data.reserve(table.rows.size());
  for (const std::vector<std::string>& row : table.rows) {
    std::vector<Value>& cells = data.emplace_back();
    for (const std::string& cell : row) cells.push_back(Value::text(cell));
  }
  // The window is measured on a copy: the measuring trims the cells, and the
  // figures are to stay right-aligned in their columns.
  kit::ArrayRows measured = data;
  const kit::BrowseWindow window =
      kit::setBrowseMiddle(static_cast<int>(data.size()), measured, table.header);

  kit::resetScreen(titleText());
  kit::centreTop("SEASONAL COMPARISIONS", kit::kTextColour);
  kit::centreBot(term::cp437("Arrow keys, Pgup PgDn = MOVE ▐ <F7> = PRINT ▐ <Esc> = EXIT"),
                 kit::kTextColour);
  const term::ColourString boxColour(kit::kTextColour);
  con.box(window.top - 1, window.left - 1, window.bottom + 1, window.right + 1, term::kBoxFrame,
          boxColour);
  kit::shadow(window.top - 1, window.left - 1, window.bottom + 1, window.right + 1);

  // Only the label column is set up here, from the first heading; the loop below adds the rest.
  // `data` is declared earlier and so is destroyed after the browse that reads it.
  kit::BrowseObject browse = kit::setupBrowse(window.top, window.left, window.bottom, window.right,
                                              {.data = &data,
                                               .headings = {table.header.front()},
                                               .colours = std::string(kit::kBrowseColour),
                                               .kind = 'A',
                                               .headingSeparator = term::cp437("─"),
                                               .columnSeparator = " "});
  // With too few seasons to compare, the header has one entry and nothing is added.
  for (std::size_t column = 1; column < table.header.size(); ++column) {
    browse->addColumn(tableColumn(data, table.header[column], column));
  }
  browse->setFrozen(1);

  const kit::HelpTopicBound help("TEAM SEASONAL");
  for (;;) {
    // Brings the display up to date before the wait, after a movement as after a print.
    browse->stabilize();
    const int k = con.readKeyHonouringHotKeys({"STATSBROWSE", __LINE__, ""});
    if (k == key::Esc) break;
    if (k == key::F7) {
      const kit::ScreenImage screen = kit::screenSave();
      callForRequest("PRINT", criteria, {Value::text("TEAM SEASON")});
      kit::screenRest(screen);
      continue;
    }
    // The tone needs both: the browse took the key, and the move ran into the top or bottom.
    if (browse->applyKey(k) && (browse->hitTop() || browse->hitBottom())) endOfListTone();
  }
}

}  // namespace tlr::screens
