// SHOWGENERAL: the general page of the player card.
#include <string>
#include <string_view>

#include "data/ages.h"
#include "kit/console_state.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "platform/term/console.h"
#include "platform/ui/memo_viewer.h"
#include "screens/card_pages.h"
#include "screens/duck_run_info.h"
#include "screens/stats_look.h"

namespace tlr::screens {

namespace {

// Labels stand inside the frame; each value 16 columns right of its label,
// the second pair of a row 30 and 42 columns right.
constexpr int kLabel = 1;
// Values start at column 17; the second label and value of a row are at columns 31 and 43.
constexpr int kValue = kLabel + 16;
constexpr int kSecondLabel = kLabel + 30;
constexpr int kSecondValue = kLabel + 42;
// The narratives wrap up to two columns before the right border.
constexpr int kNarrativeRight = 77;

void label(int row, int col, std::string_view text) {
  term::console().say(row, col, text, term::ColourString(kit::kTextColour));
}

void value(int row, int col, std::string_view text) {
  term::console().say(row, col, text, term::ColourString(kit::kMainColour));
}

// The number is wrapped afresh, so the text is built from the figure alone and not from the field
// as stored.
std::string count(const dbf::WorkArea& row, std::string_view field) {
  return kit::xtos(xbase::Value::number(row.get(field).asNumber()));
}

std::string countOrDash(const dbf::WorkArea& row, std::string_view field) {
  return row.get(field).asNumber() == 0 ? "-" : count(row, field);
}

// "On Monday 9 March 2026 aged 30 yrs 12 days."
std::string lastPlayedText(const dbf::WorkArea& row) {
  const xbase::Date last = row.get("LASTPLAYED").asDate();
  // Must come first: the day and month names below need a real date.
  if (last.isEmpty()) return "<not yet played>";
  std::string text = "On " + std::string(kit::dayName(last)) + " " + std::to_string(last.day()) +
                     " " + std::string(kit::monthName(last)) + " " + std::to_string(last.year());
  // The stored age serves just as a switch. When it is 0 the sentence ends after the date;
  // otherwise the age is worked out again from the date of birth.
  if (row.get("LASTPLDAGE").asNumber() == 0) return text + ".";
  return text + " aged " + calcAge(row.get("DOB").asDate(), last) + ".";
}

// A narrative shown read-only, word-wrapped from its row down to `lastRow`.
void narrative(int row, int lastRow, std::string_view text) {
  // The viewer takes no colour of its own, so the console's colour is changed for the drawing; the
  // guard is created first to hold the colour from before.
  const kit::ColourGuard colour;
  term::console().setColour(kit::kMainColour);
  ui::MemoViewer(row, kValue, lastRow, kNarrativeRight, text).draw();
}

}  // namespace

void showGeneral(const dbf::WorkArea& row, int top) {
  sayInBorder(top, 0, term::console().lastCol(), "GENERAL INFORMATION");
  label(top + 1, kLabel, "  Total Played: ");
  value(top + 1, kValue, count(row, "PLAYED"));
  label(top + 1, kSecondLabel, "Captained: ");
  value(top + 1, kSecondValue, countOrDash(row, "CAPTAINED"));
  label(top + 2, kLabel, "       Catches: ");
  value(top + 2, kValue, countOrDash(row, "CATCHES"));
  label(top + 2, kSecondLabel, " Run-Outs: ");
  value(top + 2, kSecondValue, countOrDash(row, "FLDRUNOUTS"));

  // A keeper's row moves every later row one down.
  const double kept = row.get("KEPTWKT").asNumber();
  // The sum is compared, not the stumpings alone: either matches kept or stumpings bring the row
  // in.
  const int shift = kept + row.get("STUMPINGS").asNumber() > 0 ? 1 : 0;
  if (shift != 0) {
    label(top + 3, kLabel, "   Kept Wicket: ");
    // Stumpings without a recorded match as keeper leave this value empty, while a missing count
    // elsewhere on the page shows a dash.
    value(top + 3, kValue, kept == 0 ? "" : count(row, "KEPTWKT"));
    label(top + 3, kSecondLabel, "Stumpings: ");
    value(top + 3, kSecondValue, countOrDash(row, "STUMPINGS"));
  }
  const DuckRunLines ducks = duckRunInfo(row);
  // Without the keeper's row, top + 3 stays blank and these lines start at top + 4. With it they
  // start at top + 5, so one blank row remains above them.
  label(top + 4 + shift, kLabel, " Duck-Free Run: ");
  value(top + 4 + shift, kValue, ducks.current);
  label(top + 5 + shift, kLabel, "  Best D-F Run: ");
  value(top + 5 + shift, kValue, ducks.best);
  label(top + 7 + shift, kLabel, "   Last Played: ");
  value(top + 7 + shift, kValue, lastPlayedText(row));
  label(top + 8 + shift, kLabel, "         Debut: ");
  // The last row does not move with `shift`, so the narrative loses a line instead of running into
  // the next: five rows normally, four for a keeper. The two narratives below go from four rows to
  // three in the same way.
  narrative(top + 8 + shift, top + 12, row.get("DEBUTDATA").asText());
  label(top + 13 + shift, kLabel, "  Best Batting: ");
  narrative(top + 13 + shift, top + 16, row.get("BSDETAILS").asText());
  label(top + 17 + shift, kLabel, "  Best Bowling: ");
  narrative(top + 17 + shift, top + 20, row.get("BESTBOWL").asText());
}

}  // namespace tlr::screens
