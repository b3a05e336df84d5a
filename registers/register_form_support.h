// What the entry forms of the three registers share: field widths and
// pictures taken from the table itself (so nothing typed is cut when it is
// stored), the framed box with labels, the screen and help topic they put
// back, and the short messages they show on leaving.
#pragma once

#include <string>
#include <string_view>

#include "kit/screen_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/xbase/value.h"

namespace tlr::registers {

std::string trimmed(std::string_view text);

// The width of a field of the area's table (0 when there is no such field).
int fieldWidth(const dbf::WorkArea& area, std::string_view name);
// A text blank-padded or cut to the field's width.
xbase::Value fieldText(const dbf::WorkArea& area, std::string_view name, std::string_view text);
// The field's current value as a text of its full width.
xbase::Value currentText(const dbf::WorkArea& area, std::string_view name);
// `prefix` followed by as many "X" as the field is wide: an entry field that
// takes exactly what the table can hold.
std::string widthPicture(const dbf::WorkArea& area, std::string_view name,
                         std::string_view prefix = {});

// Writes a text at (row, col) in the first pair of a colour string.
void sayIn(int row, int col, std::string_view text, std::string_view colour);

// The screen, colour and F1 topic of a form, put back when it ends.
class FormScope {
 public:
  explicit FormScope(std::string_view helpTopic);
  ~FormScope();
  FormScope(const FormScope&) = delete;
  FormScope& operator=(const FormScope&) = delete;

 private:
  kit::ScreenImage screen_;
  term::ColourString colour_;
  term::HotKeyAction help_;
};

// The standard frame with the form's heading and key legend (UTF-8 texts,
// shown in code page 437).
void drawFormFrame(std::string_view heading, std::string_view legend);
// The form's box in the text colour with a shadow.
void drawFormBox(int top, int left, int bottom, int right);

// A message in the dialog colour left on screen for `seconds`, then the
// screen as it was before it.
void flashMessage(std::string_view message, double seconds);

// The name a player is known by: "John Smith", or without a first name the
// initials (when they are at least two characters) and the surname.
std::string playerFullName(std::string_view firstName, std::string_view initials,
                           std::string_view surname);

// The name of a player in the player lists, from the area's row: a blank,
// the surname, then ", " and the first name, or a blank and the initials
// without a first name (" Smith, John", " Smith J."), padded or cut to the
// width; blanks for a row without any name.
std::string playerListName(const dbf::WorkArea& players, int width);

}  // namespace tlr::registers
