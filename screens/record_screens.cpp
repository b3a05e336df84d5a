/*
 * Shows one of two long record texts from the current TEAMRECS row in a memo viewer. Both entry
 * points pass a constant RecordText to viewRecordText, which selects the area, draws the title,
 * legend and frame, copies the memo and runs the viewer. A ViewerKeys object binds the print and
 * chart keys around that run, so their work happens inside the viewer's wait for a key.
 */
#include "screens/record_screens.h"

#include <string>
#include <string_view>

#include "data/request_params.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/ui/memo_viewer.h"
#include "screens/partnership_chart.h"
#include "stats/record_texts.h"

namespace tlr::screens {
namespace {

namespace key = term::key;
using xbase::Value;

// What differs between the two screens. The views point at string literals and the two constants
// have static storage, so a hot-key handler can hold a reference to one.
struct RecordText {
  std::string_view heading;
  std::string_view legend;
  std::string_view helpTopic;
  std::string_view memo;
  std::string_view printJob;
  bool chart;  // F2 shows the record stands
};

constexpr RecordText kRecords{
    "RECORDS", "\x18\x19 PgUp PgDn = MOVE   \xDE   <F7> = PRINT   \xDE   <Esc> = EXIT",
    "RECORDS", "ALL",
    "RECORDS", false};
constexpr RecordText kPartnerships{"RECORD WICKET PARTNERSHIPS",
                                   "\x18\x19 PgUp PgDn = MOVE  \xDE  <F2> = GRAPHIC  \xDE  <F7> = "
                                   "PRINT  \xDE  <Esc> = EXIT",
                                   "RECORD WICKET PARTNERSHIPS",
                                   "PARTNERALL",
                                   "STAND",
                                   true};

// F2 and F7 bound while the viewer runs, and cleared however it ends.
class ViewerKeys {
 public:
  ViewerKeys(const RecordText& shown, AnalysisParams& params) {
    auto& con = term::console();
    // The handler keeps references, so `shown` and `params` must outlive this object.
    con.setHotKey(key::F7, [&shown, &params](const term::WaitContext&) {
      const kit::ScreenImage screen = kit::screenSave();
      const kit::ColourGuard colour;
      callForRequest("PRINT", params,
                     {Value::text(std::string(shown.printJob)), Value(), Value::logical(false)});
      // The print may end with another area current, so TEAMRECS is selected again before the
      // viewer goes on.
      if (dbf::WorkArea* teamRecs = workspace().find("TEAMRECS")) workspace().select(teamRecs);
      kit::screenRest(screen);
    });
    if (shown.chart) {
      con.setHotKey(key::F2, [](const term::WaitContext&) {
        const kit::ColourGuard colour;
        showGraphicPartner("STATS", term::console().rows());
      });
    }
  }
  // Both keys are cleared, F2 even where it was not bound; handlers set before the viewer are not
  // put back.
  ~ViewerKeys() {
    auto& con = term::console();
    con.setHotKey(key::F7, {});
    con.setHotKey(key::F2, {});
  }
  ViewerKeys(const ViewerKeys&) = delete;
  ViewerKeys& operator=(const ViewerKeys&) = delete;
};

void viewRecordText(const RecordText& shown, AnalysisParams& params) {
  auto& con = term::console();
  const kit::ColourGuard colour;
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs != nullptr) workspace().select(teamRecs);

  kit::resetScreen(titleText());
  kit::centreTop(stats::seasonSelected(false) + std::string(shown.heading), kit::kTextColour);
  kit::centreBot(shown.legend, kit::kTextColour);
  con.setColour(kit::kTextColour);
  con.box(2, 0, con.lastRow() - 1, con.lastCol());

  // Without TEAMRECS, or past its last row, the viewer still opens, on an empty text.
  const std::string text =
      teamRecs != nullptr && !teamRecs->eof() ? teamRecs->get(shown.memo).asText() : std::string();
  const kit::HelpTopicBound help(shown.helpTopic);
  // Declared before the viewer and so destroyed after it: the keys stay bound for the viewer's
  // whole life.
  const ViewerKeys keys(shown, params);
  ui::MemoViewer viewer(3, 2, con.lastRow() - 2, con.lastCol() - 1, text);
  viewer.setWaitContext({shown.chart ? "SHOWPARTNERSHIPS" : "SHOWRECORDS", __LINE__, ""});
  viewer.run();
  if (teamRecs != nullptr) workspace().select(teamRecs);
}

}  // namespace

void showRecords(AnalysisParams& params) {
  TLR_OP("SHOWRECORDS");
  viewRecordText(kRecords, params);
}

void showPartnerships(AnalysisParams& params) {
  TLR_OP("SHOWPARTNERSHIPS");
  viewRecordText(kPartnerships, params);
}

}  // namespace tlr::screens
