/*
 * Shared helpers of the register entry forms: they fit texts and pictures to the width of a
 * register field, draw the frame and box, and build a player's name for display. A form holds a
 * FormScope while it runs, draws the frame first and the box and labels over it. The text helpers
 * take the width from the table itself, so a form follows its field sizes.
 */
#include "registers/register_form_support.h"

#include "kit/dialogs.h"
#include "kit/startup.h"
#include "kit/title.h"
#include "platform/term/cp437.h"

namespace tlr::registers {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// An unknown field has width 0: fieldText then gives empty text and widthPicture its bare prefix.
int fieldWidth(const dbf::WorkArea& area, std::string_view name) {
  const int index = area.fieldIndex(name);
  if (index < 0) return 0;
  return area.table().fields()[static_cast<std::size_t>(index)].width;
}

// Cuts text that is too long and fills up short text: "J." in a field of six becomes "J." and four
// blanks.
xbase::Value fieldText(const dbf::WorkArea& area, std::string_view name, std::string_view text) {
  std::string padded(text.substr(0, std::min<std::size_t>(text.size(), fieldWidth(area, name))));
  padded.resize(static_cast<std::size_t>(fieldWidth(area, name)), ' ');
  return xbase::Value::text(std::move(padded));
}

xbase::Value currentText(const dbf::WorkArea& area, std::string_view name) {
  return fieldText(area, name, area.get(name).asText());
}

std::string widthPicture(const dbf::WorkArea& area, std::string_view name,
                         std::string_view prefix) {
  return std::string(prefix) + std::string(static_cast<std::size_t>(fieldWidth(area, name)), 'X');
}

void sayIn(int row, int col, std::string_view text, std::string_view colour) {
  term::console().say(row, col, text, term::ColourString(colour));
}

FormScope::FormScope(std::string_view helpTopic)
    : screen_(kit::screenSave()),
      colour_(term::console().colour()),
      help_(kit::setHelp(helpTopic)) {}

// Undoes the constructor in reverse order, on whichever path the form's block is left.
FormScope::~FormScope() {
  kit::restoreHelp(help_);
  term::console().setColour(colour_);
  kit::screenRest(screen_);
}

void drawFormFrame(std::string_view heading, std::string_view legend) {
  kit::resetScreen(titleText());
  kit::centreTop(term::cp437(heading), kit::kTextColour);
  kit::centreBot(term::cp437(legend), kit::kTextColour);
}

void drawFormBox(int top, int left, int bottom, int right) {
  term::console().box(top, left, bottom, right, term::kBoxFrame,
                      term::ColourString(kit::kTextColour), true);
  kit::shadow(top, left, bottom, right);
}

void flashMessage(std::string_view message, double seconds) {
  const kit::ScreenImage before = kit::screenSave();
  kit::variMessage(message, kit::kDialogColour);
  term::console().sleep(seconds);
  kit::screenRest(before);
}

// Initials stand in for a missing first name, as in "J. Smith", unless they are a single
// character: the lone "." of a player imported without a first name gives just "Smith".
std::string playerFullName(std::string_view firstName, std::string_view initials,
                           std::string_view surname) {
  const std::string first = trimmed(firstName);
  if (!first.empty()) return first + " " + trimmed(surname);
  const std::string shortName = trimmed(initials);
  return (shortName.size() < 2 ? std::string() : shortName + " ") + trimmed(surname);
}

std::string playerListName(const dbf::WorkArea& players, int width) {
  std::string text;
  const std::string surname = trimmed(players.get("SURNAME").asText());
  const std::string first = trimmed(players.get("FIRSTNAME").asText());
  const std::string initials = trimmed(players.get("INITIALS").asText());
  if (!surname.empty() || !first.empty() || !initials.empty()) {
    text = " " + surname;
    if (!first.empty()) {
      text += ", " + first;
    } else if (!initials.empty()) {
      text += " " + initials;
    }
  }
  // Cuts or pads to exactly `width`: " Smith, John" has 12 characters, so a width of 15 adds three
  // blanks and a width of 6 leaves " Smith".
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

}  // namespace tlr::registers
