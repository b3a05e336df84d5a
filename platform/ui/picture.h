// Pictures: the one way a value is turned into display or print text, and
// the editing template an entry field follows.
//
// A picture is an optional function part ("@" and letters, ended by a
// blank) followed by an optional template:
//   @Z  a zero number shows as blanks     @B  numbers left-justified
//   @!  texts in capitals                 @R  template literals are inserted
//   @S<n> show n characters, scrolling    @(  negatives in brackets
//   @)  negatives in brackets, the "(" right before the digits
//   @D  dates in the current date style   @K  the first typed key clears
// Template characters: 9 and # digit places (numbers also take their sign
// there), "." and "," the decimal point and thousands separator of numbers,
// X any character, ! any character in capitals, A letters, N letters and
// digits, Y a logical as Y/N, L a logical as T/F; anything else is a literal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace tlr::ui {

struct Picture {
  bool blankZero = false;        // @Z
  bool leftJustify = false;      // @B
  bool upper = false;            // @!
  bool insertLiterals = false;   // @R
  bool bracketNegative = false;  // @( or @)
  bool bracketTight = false;     // @): the "(" stands right before the digits
  bool dateStyle = false;        // @D
  bool clearOnFirstKey = false;  // @K
  int scrollWidth = 0;           // @S<n>; 0 when absent
  std::string mask;              // the template; empty when none

  static Picture parse(std::string_view text);
};

// The value as shown on screen or printed with the picture. Numbers are
// rounded half away from zero at the picture's decimals; a number that does
// not fit shows as asterisks over the picture's width. With "@(" or "@)" the
// text is one character wider than the template so that a closing bracket
// fits: negatives end in ")", others in a blank, and columns stay aligned.
std::string transform(const xbase::Value& value, std::string_view picture);
std::string transform(const xbase::Value& value, const Picture& picture);

// As transform(), but a number too wide for the picture keeps the
// picture's width by giving up decimals, one place at a time: 100.0 in
// "99.9" shows as " 100", 125.00 in "99.99" as "125.0". Asterisks only
// when no decimal is left to give. Columns after the figure stay in place.
std::string transformFitting(const xbase::Value& value, std::string_view picture);

// The mask with one decimal place fewer and one more whole place in front,
// the same width ("99.99" -> "999.9", "99.9%" -> "9999%"); the mask itself
// when it has no decimals.
std::string oneDecimalFewer(std::string_view mask);

// The text a field editor works on: the value laid out by its picture, with
// the positions the user may type into and what each accepts. The form
// reader and the browse cell editor drive it with keys; it turns the text
// back into a value of the field's type.
class EditBuffer {
 public:
  EditBuffer(const xbase::Value& value, std::string_view picture);
  EditBuffer(const xbase::Value& value, const Picture& picture);

  const std::string& text() const { return text_; }
  int size() const { return static_cast<int>(text_.size()); }
  int cursor() const { return cursor_; }
  // Characters shown at once: the @S width, else the whole text.
  int windowWidth() const;
  // First text position shown, so that the cursor stays inside the window.
  int windowStart() const { return windowStart_; }
  std::string visibleText() const;

  bool isEditable(int pos) const;
  // The character to store when `ch` is typed at `pos`, or 0 when refused.
  char accept(int pos, char ch) const;

  // Editing; each returns false when it changed nothing.
  bool type(char ch, bool insert);
  bool backspace();
  bool deleteChar();
  bool clearToEnd();
  void clear();  // every editable position blank, cursor on the first
  void home();
  void end();  // after the last non-blank editable character
  bool left();
  bool right();
  // Whether the cursor is on the first or the last editable position: the
  // reader's Left and Right do nothing further there.
  bool atFirst() const;
  bool atLast() const;

  // Whether the last type() wrote the last editable position: the field is
  // full, and the reader refuses a further key until the field is edited.
  bool filledLast() const { return lastTypedFilled_; }

  // Whether the user typed anything that changed the text.
  bool changed() const { return changed_; }
  // Whether the text can be turned into a value: a date that is not blank
  // and names no real day cannot.
  bool isValid() const;
  // The text as a value of the original type (numbers keep their width and
  // decimals, texts their length).
  xbase::Value value() const;

  // Numbers: the decimal point key right-aligns the whole part and moves to
  // the decimals; the first key typed into a number that was not yet
  // touched starts it afresh (so typing "5" over 12 gives 5, not 52).
  bool isNumber() const { return type_ == xbase::Type::Number; }
  bool isText() const { return type_ == xbase::Type::Text; }

 private:
  void build(const xbase::Value& value);
  void buildNumber(const xbase::Number& number);
  int firstEditable() const;
  int lastEditable() const;
  int nextEditable(int pos) const;  // size() when none
  int prevEditable(int pos) const;  // -1 when none
  void moveTo(int pos);
  void alignWholePart();
  char templateAt(int pos) const;

  Picture picture_;
  xbase::Type type_ = xbase::Type::Text;
  xbase::Number numberFormat_;
  std::string text_;
  std::vector<char> slots_;  // template character per position; 0 for a literal
  int cursor_ = 0;
  int windowStart_ = 0;
  bool changed_ = false;
  bool touched_ = false;  // any key typed yet
  bool lastTypedFilled_ = false;
  int decimalPoint_ = -1;   // numbers: position of "." or -1
  int originalLength_ = 0;  // texts: the length of the value edited
};

}  // namespace tlr::ui
