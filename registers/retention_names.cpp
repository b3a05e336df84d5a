/*
 * Shows the player names behind one cell of the retention table in a framed, scrollable box. The
 * text comes from one of the fields MEMO1 to MEMO5 of the TEAMRECS row the caller stands on, so
 * row and column are checked before anything is read. A case without names ends in an alert before
 * the screen is saved; past that point screen and colour are put back once the viewer returns.
 */
#include "registers/retention_names.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/memo_viewer.h"
#include "registers/register_form_support.h"

namespace tlr::registers {

void displayPrNames(int column) {
  TLR_OP("DISPLAYPRNAMES");
  dbf::WorkArea* retention = workspace().find("TEAMRECS");
  if (retention == nullptr || retention->eof()) return;
  // The first two rows count appearances, not players.
  const std::uint32_t row = retention->recordNumber();
  if (row == 1 || row == 2) {
    kit::errorBeep();
    kit::alertBox(row == 1 ? "Cannot display names of all selected \"SENIORS\""
                           : "Cannot display names of all selected \"JUNIORS\"",
                  {}, kit::kDialogColour);
    return;
  }
  if (column < 1 || column > 5) return;

  const std::string names = retention->get("MEMO" + std::to_string(column)).asText();
  // Wrapped here just to test for an empty text and to measure the box; the viewer is given the
  // unwrapped text.
  const std::vector<std::string> lines = ui::wrapMemoText(names, 79);
  if (lines.empty()) {
    kit::errorBeep();
    kit::alertBox(
        "WARNING: No names to display!!;Probable cause is that these are JUNIOR players without "
        "a DoB.;These players are assumed to be SENIOR.");
    return;
  }

  auto& con = term::console();
  const kit::ScreenImage before = kit::screenSave();
  const term::ColourString colour{kit::kDialogColour};
  std::size_t longest = 11;
  for (const std::string& line : lines) longest = std::max(longest, trimmed(line).size());
  const int top = 3;
  // The box grows with the lines up to a limit set by the screen: with a last row of 24, three
  // lines give bottom 7 and rows 4 to 6 inside, while 30 lines are held to 18 and give bottom 22.
  const int bottom = top + std::min(con.lastRow() - 6, static_cast<int>(lines.size())) + 1;
  const int right = con.lastCol() - 2;
  const int left = right - (static_cast<int>(longest) + 3);
  con.box(top, left, bottom, right, term::kBoxFrame, colour, true);
  kit::shadow(top, left, bottom, right);
  const std::string title = term::cp437("╡ NAMES   (PLD) ╞");
  const int titleCol = left + (right - left + 1 - static_cast<int>(title.size())) / 2;
  con.say(top, titleCol, title, colour);
  const term::ColourString entryColour = con.colour();
  con.setColour(colour);
  ui::MemoViewer viewer(top + 1, left + 2, bottom - 1, right - 1, names);
  viewer.run();
  con.setColour(entryColour);
  kit::screenRest(before);
}

}  // namespace tlr::registers
