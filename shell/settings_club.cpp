#include "shell/settings_club.h"

#include <string>

#include "kit/dialogs.h"
#include "kit/entry_checks.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"

namespace tlr {

namespace {

constexpr std::size_t kClubNameWidth = 34;
// "C.C." after a stem this long would not fit the field; "CC" does.
constexpr std::size_t kLongestStemForDots = 30;
// "Cricket Club" in place of "C.C." still fits a name this long.
constexpr std::size_t kLongestNameForFullWords = 26;
constexpr std::string_view kAddedEnding = " C.C.";
constexpr std::string_view kClubNamePrompt = "Club name: ";

bool endsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::string replaceEnding(const std::string& text, std::size_t length, std::string_view by) {
  return text.substr(0, text.size() - length) + std::string(by);
}

bool askYes(std::string_view question) {
  return kit::alertBox(question, {"Yes", "No"}, kit::kDialogColour) == 1;
}

}  // namespace

std::string tidyName(std::string_view typed) {
  std::string name = kit::trimmed(typed);
  if (endsWith(name, "c.c.")) {
    name = replaceEnding(name, 4, "C.C.");
  } else if (endsWith(name, "c. c.")) {
    name = replaceEnding(name, 5, "C.C.");
  } else if (endsWith(name, "cc") || endsWith(name, "CC")) {
    // A long stem keeps the short form so that the name fits its field.
    const std::string stem = name.substr(0, name.size() - 2);
    name = stem + (stem.size() > kLongestStemForDots ? "CC" : "C.C.");
  } else if (endsWith(name, "C. C.")) {
    name = replaceEnding(name, 5, "C.C.");
  } else if (!endsWith(kit::upperCase(name), "CLUB") && !endsWith(kit::upperCase(name), "C.C.") &&
             name.size() + kAddedEnding.size() <= kClubNameWidth) {
    // A name that already says it is a club, or has no room left for the
    // ending, is not offered it.
    if (askYes("Did you want to add \"C.C.\" on the end?")) name += kAddedEnding;
  }
  if (endsWith(name, "C.C.") && name.size() <= kLongestNameForFullWords &&
      askYes(
          "There is space enough to show \"Cricket Club\" in full.;Would you like to do this?")) {
    name = replaceEnding(name, 4, "Cricket Club");
  }
  return name;
}

void setClubName() {
  TLR_OP("SETCLUBNAME");
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return;
  workspace().select(control);
  auto& con = term::console();

  kit::resetScreen(titleText());
  kit::centreTop("SET CLUB NAME", kit::kTextColour);
  kit::centreBot("Enter your club's name or press <Esc> to leave it unchanged", kit::kTextColour);
  const std::string line = std::string(kClubNamePrompt) + std::string(kClubNameWidth, ' ');
  const int row = kit::variMessage(line, kit::kDialogColour);
  const int col = kit::findCoords(static_cast<int>(line.size()), 1).left +
                  static_cast<int>(kClubNamePrompt.size());

  // The name a new installation stores is an invitation, not a name to edit.
  std::string current = control->get("CLUBNAME").asText();
  if (kit::trimmed(current) == kClubNamePlaceholder) current.clear();
  current.resize(kClubNameWidth, ' ');
  xbase::Value name = xbase::Value::text(current);
  ui::FormReader form;
  form.add({.name = "CLUBNAME",
            .row = row,
            .col = col,
            .picture = "@S34",
            .binding = ui::FieldBinding::variable(name),
            .exitCheck = [](ui::FieldCheck& check) {
              return kit::notEmpty(check.value, check.leftWithUp);
            }});
  const term::ColourString before = con.setColour("W+/N,W+/N");
  const term::CursorShape cursor = con.setCursorShape(term::CursorShape::Normal);
  const ui::ReadResult result = form.read({.operation = "SETCLUBNAME"});
  con.setCursorShape(cursor);
  con.setColour(before);
  if (result.escaped() || kit::trimmed(name.asText()).empty()) return;

  control->set("CLUBNAME", xbase::Value::text(tidyName(name.asText())));
  control->commit();
}

}  // namespace tlr
