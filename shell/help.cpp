#include "shell/help.h"

#include <filesystem>
#include <vector>

#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/os/files.h"
#include "platform/os/run_program.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/memo_viewer.h"
#include "platform/ui/picture.h"

namespace tlr {

namespace {

using xbase::Value;

// Read as the last key after the help, so that the Esc which closed it does
// not also end the caller's screen.
constexpr int kNeutralKey = 127;

constexpr std::string_view kHelpColour = "w+/g";
constexpr std::string_view kUserGuideTopic = "USERGUIDE";
constexpr int kHeadingCol = 33;
constexpr int kTextTop = 4;

std::string& documentOpener() {
  static std::string opener = "xdg-open";
  return opener;
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

void openUserGuide() {
  const std::filesystem::path guide = os::findExisting(std::string(kUserGuideFile));
  if (guide.empty()) {
    kit::errorBeep();
    kit::alertBox("ERROR:;File \"TLRUserGuide.pdf\" not found!");
    return;
  }
  // The viewer is left running on its own; only an opener that cannot be
  // started at all is worth telling the user about.
  if (!os::openDocument(std::filesystem::absolute(guide), documentOpener())) {
    kit::errorBeep();
    kit::alertBox("ERROR:;File \"TLRUserGuide.pdf\" could not be opened!");
  }
}

// The help screen: a box over all but the title bar, the subject, and the
// text in the read-only viewer until Esc.
void showHelpScreen(const std::string& topic, const std::string& details, int line) {
  auto& con = term::console();
  const int lastRow = con.lastRow();
  const int lastCol = con.lastCol();
  ui::MemoViewer viewer(kTextTop, 2, lastRow - 2, lastCol - 2, details);
  const int viewerRows = lastRow - 2 - kTextTop + 1;
  const bool scrolls = static_cast<int>(viewer.lines().size()) > viewerRows;
  {
    term::Console::Batch batch;
    con.box(1, 0, lastRow, lastCol, term::kBoxFrame, term::Slot::Standard, true);
    const std::string legend =
        scrolls ? term::cp437("╡  ↑↓ <PgUp> <PgDn> = SCROLL  ▐  <Esc> = RETURN  ╞")
                : term::cp437("╡  <Esc> = RETURN  ╞");
    con.say(lastRow, 1, kit::padCentre(legend, con.cols() - 2, '\xCD'));  // "═"
    con.say(1, kHeadingCol, " HELP SCREEN ");
    con.say(2, 2, "Subject: " + topic);
  }
  // F1 inside the help screen asks for help on the help itself, which
  // shows nothing more.
  const term::HotKeyAction callerHelp = con.hotKey(term::key::F1);
  kit::setHelp();
  viewer.setWaitContext({"HELP", line, {}});
  viewer.run();
  kit::restoreHelp(callerHelp);
}

void tellNoHelp(const std::string& topic, const HelpRequest& request) {
  const std::string line = ui::transform(Value::number(request.line.value_or(0)), "@B 9,999");
  kit::variMessage("FUNC-TION: " + topic + ";LINE: " + line +
                       ";GET NAME: " + request.field.value_or("<Not passed>"),
                   kit::kDialogColour, 'B');
  kit::alertBox("SORRY:  No on-line help available for this topic.", {}, kit::kDialogColour);
}

void showTopic(const std::string& topic, const HelpRequest& request) {
  dbf::WorkArea* table = workspace().find("HELP");
  if (table == nullptr) {
    kit::alertBox("CODER ERROR: There is no active \"HELP.DBF\" in the Workspace!!");
    return;
  }
  if (table->order() == 0 && table->orderCount() > 0) table->setOrder(1);
  // The first key that begins with the topic: the index seek matches a
  // shorter text as a prefix, with the case as given.
  if (topic.size() > 1 && table->seek(Value::text(topic))) {
    showHelpScreen(topic, table->get("DETAILS").asText(), request.line.value_or(0));
  } else {
    tellNoHelp(topic, request);
  }
}

}  // namespace

std::string helpTopicFor(const HelpRequest& request) {
  const std::string asked =
      request.topic.empty() ? kit::upperCase(kit::currentOperation().name) : request.topic;
  const bool fieldWaits = request.field.has_value() && !request.field->empty();
  if (fieldWaits || kit::upperCase(asked) == "READ")
    return kit::upperCase(request.field.value_or(std::string()));
  if (startsWith(kit::upperCase(asked), "NUMENUCHOI")) return "MAIN MENU";
  return asked;
}

void help(const HelpRequest& request) {
  // Worked out before this operation marks its own frame, so that a request
  // without a topic names the operation that asked.
  const std::string topic = helpTopicFor(request);
  TLR_OP("HELP");
  auto& con = term::console();
  const kit::ScreenImage screen = kit::screenSave();
  {
    kit::ColourAndCursorGuard guard;
    con.setColour(kHelpColour);
    con.setCursorShape(term::CursorShape::Hidden);
    if (topic.empty() || startsWith(topic, "HELP")) {
      // Nothing: help asked for from within the help screen.
    } else if (topic == kUserGuideTopic) {
      openUserGuide();
    } else {
      showTopic(topic, request);
    }
  }
  con.setLastKey(kNeutralKey);
  kit::screenRest(screen);
}

void setDocumentOpener(std::string program) {
  documentOpener() = std::move(program);
}

}  // namespace tlr
