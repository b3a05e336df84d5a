#include "entry/result_asker.h"

#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/pick_list.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "platform/xbase/value.h"

namespace tlr::entry {
namespace {

// The margin field sits in the blanks that end the message's last line,
// four rows below the screen's middle row.
constexpr int kMarginFieldCol = 62;
constexpr int kMarginRowsBelowMiddle = 4;
constexpr int kMarginWidth = 3;

}  // namespace

int KitResultAsker::ask(const Question& question) {
  // An empty topic gives the box its own.
  return kit::alertBox(question.message, question.options, question.colour, 'C', 'C',
                       question.helpTopic);
}

int KitResultAsker::pickResult(const std::vector<std::string>& items) {
  std::vector<std::string> list = items;
  kit::PickListOptions options;
  options.title = "SELECT RESULT";
  options.colour = std::string(kQuestionColour);
  options.addQuit = false;
  options.helpTopic = "SELECT RESULT";
  return kit::dispArray(true, list, options);
}

std::optional<int> KitResultAsker::enterMargin(std::string_view message, int calculated) {
  // Each asking starts from the screen as it was before the first one.
  if (beforeMargin_) {
    kit::screenRest(*beforeMargin_);
  } else {
    beforeMargin_ = kit::screenSave();
  }
  kit::variMessage(message, kQuestionColour, 'C', 'C');

  auto& con = term::console();
  xbase::Value margin = xbase::Value::number(calculated, kMarginWidth);
  ui::FormReader form;
  form.add({.name = "SET DLS MARGIN",
            .row = con.lastRow() / 2 + kMarginRowsBelowMiddle,
            .col = kMarginFieldCol,
            .picture = "999",
            .binding = ui::FieldBinding::variable(margin),
            .exitCheck = [calculated](ui::FieldCheck& check) {
              const double value = check.value.asNumber();
              return value == calculated || (value >= kLeastMargin && value <= kGreatestMargin);
            }});
  kit::ColourAndCursorGuard guard;
  con.setColour("W+/N,W+/N");
  con.setCursorShape(term::CursorShape::Normal);
  const ui::ReadResult result = form.read({.operation = "GETADJRUNSMARGIN"});
  if (result.escaped()) return std::nullopt;
  return static_cast<int>(margin.asNumber());
}

void KitResultAsker::endMarginEntry() {
  if (beforeMargin_) kit::screenRest(*beforeMargin_);
  beforeMargin_.reset();
}

}  // namespace tlr::entry
