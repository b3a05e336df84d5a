/*
 * Runs a team summary screen from heading to exit, and supplies the small helpers its contents are
 * written with. The caller describes the box in a SummaryFrame and passes a callback that fills
 * it; the callback typically reads figures with teamField(), turns them into ratios with shareOf()
 * and writes them with the say functions. Missing rows and zero divisors both come out as 0, so an
 * empty season still draws.
 */
#include "screens/summary_frame.h"

#include "data/request_params.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/picture.h"
#include "stats/record_texts.h"

namespace tlr::screens {

namespace key = term::key;

// The title, help topic and print job are views, so their text must outlive the whole call: the
// print job is read at each F7, long after drawing.
void runSummaryScreen(const SummaryFrame& frame, AnalysisParams& criteria,
                      const std::function<void()>& draw) {
  auto& con = term::console();
  const kit::ColourGuard colour;
  kit::centreTop(stats::seasonSelected(false) + std::string(frame.title), kit::kTextColour);
  kit::centreBot(term::cp437("<F7> = PRINT   ▐   <Esc> = EXIT"), kit::kTextColour);
  const term::ColourString boxColour(kit::kTextColour);
  con.box(frame.top, frame.left, frame.bottom, frame.right, term::kBoxFrame, boxColour);
  kit::shadow(frame.top, frame.left, frame.bottom, frame.right);
  draw();
  const kit::HelpTopicBound help(frame.helpTopic);
  for (;;) {
    const int k =
        con.readKeyHonouringHotKeys({std::string(kit::currentOperation().name), __LINE__, ""});
    if (k == key::Esc) break;
    if (k != key::F7) continue;
    // The saved image brings the screen back after the print request, because draw() runs only
    // once, before the key loop.
    const kit::ScreenImage screen = kit::screenSave();
    callForRequest("PRINT", criteria, {xbase::Value::text(std::string(frame.printJob))});
    kit::screenRest(screen);
  }
  // Looked up afresh on the way out, since the print request may have left another table selected.
  if (dbf::WorkArea* teamRecs = workspace().find("TEAMRECS")) workspace().select(teamRecs);
}

void sayLabel(int row, int col, std::string_view text) {
  term::console().say(row, col, text, term::ColourString(kit::kTextColour));
}

void sayFigure(int row, int col, std::string_view text) {
  term::console().say(row, col, text, term::ColourString(kit::kMainColour));
}

void sayNumber(int row, int col, double value, std::string_view picture) {
  sayFigure(row, col, ui::transformFitting(xbase::Value::number(value), picture));
}

double teamField(std::string_view name) {
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  // Standing past the last row counts as no figure, just like a table that is not open.
  if (teamRecs == nullptr || teamRecs->eof()) return 0;
  return teamRecs->get(name).asNumber();
}

double shareOf(double value, double divisor) {
  return divisor == 0 ? 0 : value / divisor;
}

}  // namespace tlr::screens
