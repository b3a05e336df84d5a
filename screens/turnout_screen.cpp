// SHOWTURNOUT: how many matches the club played with how many players, how
// many players played how many matches, and how many players it used.
#include <string>

#include "kit/operation_frame.h"
#include "platform/term/console.h"
#include "platform/ui/picture.h"
#include "platform/xbase/value.h"
#include "screens/played_stats.h"
#include "screens/summary_frame.h"
#include "screens/team_summary.h"

namespace tlr::screens {

namespace {

// One line of the upper list, for example 12 matches of 48 played with 11 players, ending in 25%.
// The share is worked out in floating point, because shareOf() takes doubles, and is 0 when
// allMatches is 0.
std::string teamSizeLine(const TeamSizeMatches& size, int allMatches, std::string_view picture) {
  std::string line = ui::transformFitting(xbase::Value::number(size.matches), picture);
  // Both endings are eight characters long, as are the three endings after the size, so the
  // columns line up from line to line.
  line += size.matches == 1 ? " match  " : " matches";
  line += " played with " + xbase::str(size.size, 2);
  // The sizes 6 and 15 are the open ends of the list and stand for everything below or above them
  // too.
  line += size.size == 6 ? " or less" : size.size == 15 ? " or more" : " players";
  line += "  " + ui::transformFitting(xbase::Value::number(shareOf(size.matches, allMatches) * 100),
                                      "999%");
  return line;
}

}  // namespace

void showTurnout(AnalysisParams& criteria) {
  TLR_OP("SHOWTURNOUT");
  const TurnoutStats stats = playedStats();
  auto& con = term::console();
  // The picture with the comma is two characters longer, so the box gains one column on each side.
  const bool wide = stats.matches > 999;
  const std::string matchPicture = wide ? "9,999" : "999";
  // The 6 covers two blank rows, the heading, another blank row, the closing line and the bottom
  // border. With 10 sizes and 6 bands the height is 22; the closing line then falls on top + 21,
  // just inside the border. A row added to the drawing below must be added here too.
  const int height =
      static_cast<int>(stats.sizes.size()) + static_cast<int>(stats.bands.size()) + 6;
  const int top = (con.lastRow() - height) / 2;
  const int left = con.lastCol() / 2 - 22 - (wide ? 1 : 0);
  const int right = con.lastCol() / 2 - 22 + 44 + (wide ? 1 : 0);
  const SummaryFrame frame{"TEAM TURNOUT", top,      left, top + height, right,
                           "TEAM TURNOUT", "TURNOUT"};
  runSummaryScreen(frame, criteria, [&] {
    const int col = left + 2;
    int row = top + 1;
    for (const TeamSizeMatches& size : stats.sizes) {
      sayFigure(row++, col, teamSizeLine(size, stats.sizedMatches, matchPicture));
    }
    row += 2;
    sayLabel(row++, col + 2, "MATCHES PLAYED by number of PLAYERS");
    for (const PlayedBand& band : stats.bands) {
      sayLabel(row, col + 6, band.label);
      sayNumber(row++, col + 6 + 19, band.players, "999");
    }
    ++row;
    // Fewer digits move the line right, so that it stays centred.
    const int indent =
        (stats.players < 10) + (stats.players < 100) + (stats.matches < 10) + (stats.matches < 100);
    // For 37 players in 8 matches the indent is 0 + 1 + 1 + 1 = 3.
    sayFigure(row, col + indent,
              std::to_string(stats.players) + " different players used in " +
                  std::to_string(stats.matches) + " match" + (stats.matches > 1 ? "es" : ""));
  });
}

}  // namespace tlr::screens
