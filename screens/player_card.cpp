/*
 * Draws one record as a boxed card of two pages and runs the keys that turn, print and leave it.
 * displayPlayer saves the screen, places the box by the screen's depth and then loops: draw the
 * page, read a key, act on it. The card reads straight from the selected work area and keeps no
 * copy, so the area is selected again after a call made from the loop. registerCardCriteria only
 * fills in parameters for a print.
 */
#include "screens/player_card.h"

#include <string>

#include "data/request_params.h"
#include "kit/console_state.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "registers/register_form_support.h"
#include "screens/card_pages.h"

namespace tlr::screens {

namespace {

namespace key = term::key;
using xbase::Value;

// The card's box is 21 rows deep, centred on the screen, the whole width;
// the analysis page divides it at the middle column.
constexpr int kCardDepth = 21;
constexpr int kMiddle = 40;

// Any mode but "ALL" and "SEASONAL" gets the plain heading, "AVE" included. The season's label is
// read from POSTCODE.
std::string heading(std::string_view mode, const dbf::WorkArea& row) {
  const std::string name = registers::playerFullName(
      row.get("FIRSTNAME").asText(), row.get("INITIALS").asText(), row.get("SURNAME").asText());
  if (mode == "ALL") return "INDIVIDUAL CUMULATIVE STATISTICS for: " + name;
  if (mode == "SEASONAL") {
    return kit::trimmed(row.get("POSTCODE").asText()) +
           " SEASON INDIVIDUAL STATISTICS for: " + name;
  }
  return "INDIVIDUAL STATISTICS for: " + name;
}

// The bars are UTF-8 in these texts; draw passes them through term::cp437 before they reach the
// screen.
std::string legend(bool aveMode, int page) {
  if (aveMode) {
    return page == 1
               ? "<F2> =CRITERIA ▐ <F7> =PRINT ▐ <Space> =BATTING/BOWLING ANALYSIS ▐ <Esc> =EXIT"
               : "<F2> = CRITERIA ▐ <F7> = PRINT ▐ <Space> = GENERAL INFORMATION ▐ <Esc> = EXIT";
  }
  return page == 1 ? "<F2>=SPECIAL MATCHES ▐ <F7>=PRINT ▐ <Space>=BAT/BOWL ANALYSIS ▐ <Esc>=EXIT"
                   : "<F7> = PRINT  ▐  <Space> = GENERAL INFORMATION  ▐  <Esc> = EXIT";
}

// Holds a reference to the row, so the work area must outlive the card, and a draw shows the
// record the area stands on by then.
struct Card {
  const dbf::WorkArea& row;
  bool aveMode;
  int top;
  int bottom;
  int right;

  void drawBox() const {
    term::console().box(top, 0, bottom, right, term::kBoxFrame,
                        term::ColourString(kit::kTextColour));
  }

  void draw(int page) const {
    auto& con = term::console();
    drawBox();
    kit::centreBot(term::cp437(legend(aveMode, page)), kit::kTextColour);
    if (page == 1) {
      showGeneral(row, top);
      return;
    }
    const term::ColourString frame(kit::kTextColour);
    // The tees go over the border drawBox has just laid, so the box must come first.
    con.say(top, kMiddle, term::cp437("╤"), frame);
    for (int r = top + 1; r < bottom; ++r) con.say(r, kMiddle, term::cp437("│"), frame);
    con.say(bottom, kMiddle, term::cp437("╧"), frame);
    showBatting(row, top, bottom);
    showBowling(row, top);
  }
};

// The analysis criteria (or the screen the card was opened over) until a
// key, then the card again.
void showCriteria(const kit::ScreenImage& criteria) {
  const kit::ScreenImage card = kit::screenSave();
  kit::screenRest(criteria);
  kit::centreBot("Press any key to continue", kit::kTextColour);
  term::console().readKeyHonouringHotKeys({"DISPLAYPLAYER", __LINE__, ""});
  kit::screenRest(card);
}

}  // namespace

void displayPlayer(std::string_view mode, const kit::ScreenImage* criteriaScreen,
                   AnalysisParams& criteria) {
  TLR_OP("DISPLAYPLAYER");
  auto& con = term::console();
  dbf::WorkArea* row = workspace().selected();
  if (row == nullptr) return;
  // Taken before the screen is cleared: it is put back at the end and stands in for F2 when the
  // caller gave no criteria screen.
  const kit::ScreenImage found = kit::screenSave();
  const kit::ColourGuard colour;
  con.setColour(kit::kTextColour);
  kit::resetScreen(titleText());
  kit::centreTop(heading(mode, *row), kit::kTextColour);

  // With a last row of 24 this is 3.1 / 2 = 1.55, rounded to 2, and the bottom falls on row 23.
  const int top = static_cast<int>(xbase::roundHalfAway((con.lastRow() - kCardDepth + 0.1) / 2, 0));
  const Card card{*row, mode == "AVE", top, top + kCardDepth, con.lastCol()};
  card.drawBox();
  kit::shadow(card.top, 0, card.bottom, card.right);

  const kit::HelpTopicBound help("PLAYER STATS");
  int page = 1;
  for (;;) {
    card.draw(page);
    const int k = con.readKeyHonouringHotKeys({"DISPLAYPLAYER", __LINE__, ""});
    if (k == key::Esc) break;
    if (k == key::F2) {
      // The special matches belong to the register's card: a season's row
      // carries that season's own best performances.
      if (card.aveMode) {
        showCriteria(criteriaScreen != nullptr ? *criteriaScreen : found);
      } else if (mode == "ALL" && page == 1) {
        selectSpecialMatch();
        workspace().select(row);
      }
      // F2 ends here even where it opened nothing; otherwise it would go on to the page turn
      // below.
      continue;
    }
    if (k == key::F7) {
      const kit::ScreenImage screen = kit::screenSave();
      callForRequest("PRINT", criteria, {Value::text("INDIV")});
      kit::screenRest(screen);
      workspace().select(row);
      continue;
    }
    // A key not taken above turns the page, not just the Space of the legend.
    page = page == 1 ? 2 : 1;
  }
  workspace().select(row);
  kit::screenRest(found);
}

AnalysisParams registerCardCriteria() {
  AnalysisParams criteria;
  criteria.success = false;
  // Without a CONTROL table the period keeps the texts AnalysisParams starts with; otherwise the
  // dates come from its first record.
  if (dbf::WorkArea* control = workspace().find("CONTROL")) {
    control->goTop();
    criteria.selection.periodFrom = xbase::dtoc(control->get("OLDESTFIX").asDate());
    criteria.selection.periodTo = xbase::dtoc(control->get("NEWESTFIX").asDate());
  }
  criteria.selection.opponents = "All";
  criteria.selection.teamTypes = {"All"};
  criteria.selection.venue = "Both";
  criteria.innings = 0;
  criteria.ballsFacedRecorded = true;
  criteria.dotBallsFacedRecorded = true;
  criteria.dotBallsBowledRecorded = true;
  return criteria;
}

}  // namespace tlr::screens
