/*
 * Formats values through picture strings and edits them in place. Picture::parse() splits a
 * picture into function flags and a mask, transform() turns a value into display text by its type,
 * and EditBuffer lays the same mask out as text_ with a parallel slots_ that says what each
 * position accepts. Keys change text_ through type(), deleteChar() and the other edit methods, and
 * value() reads the result back into a typed value. Numbers pass through fillNumberMask() in both
 * uses, where an empty result means the number does not fit.
 */
#include "platform/ui/picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tlr::ui {

namespace {

using xbase::Value;

bool isDigitSlot(char c) {
  return c == '9' || c == '#';
}

// Any other mask character is a literal: it is shown as it stands and cannot be typed over.
bool isTextSlot(char c) {
  switch (c) {
    case '9':
    case '#':
    case 'X':
    case '!':
    case 'A':
    case 'N':
    case 'L':
    case 'Y':
      return true;
    default:
      return false;
  }
}

char upperOf(char c) {
  // The cast to unsigned char is needed because toupper() is undefined for negative values, which
  // plain char can hold for bytes above 127.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The template a number is shown with when the picture has none: the shape
// of its STR() text, so a field shows at its own width and decimals.
std::string defaultNumberMask(const xbase::Number& number) {
  std::string mask = xbase::str(number);
  // Everything but the point becomes a digit place, the padding blanks and a minus sign of the
  // STR() text included, so the mask has room for the sign.
  for (char& c : mask) c = (c == '.') ? '.' : '9';
  return mask;
}

struct NumberLayout {
  int wholeSlots = 0;
  int decimals = 0;
  int point = -1;  // position of the decimal point in the mask
};

// Counts digit places on either side of the first point; commas and other characters are not
// counted. "9,999.99" gives 4 whole places, 2 decimals and the point at 5.
NumberLayout layoutOf(std::string_view mask) {
  NumberLayout layout;
  for (int i = 0; i < static_cast<int>(mask.size()); ++i) {
    const char c = mask[static_cast<std::size_t>(i)];
    if (c == '.' && layout.point < 0) {
      layout.point = i;
    } else if (isDigitSlot(c)) {
      if (layout.point < 0) {
        ++layout.wholeSlots;
      } else {
        ++layout.decimals;
      }
    }
  }
  return layout;
}

// Fills the mask's digit places with the number; empty when it does not fit.
// The sign goes into the free place just before the first digit; with
// brackets no sign is written and the caller adds them.
std::string fillNumberMask(double value, std::string_view mask, bool bracketNegative,
                           bool bracketTight, bool& negative) {
  const NumberLayout layout = layoutOf(mask);
  const double rounded = xbase::roundHalfAway(std::fabs(value), layout.decimals);
  // The sign is decided after rounding, so -0.004 at two decimals shows as plain zero without a
  // minus.
  negative = value < 0 && rounded != 0.0;

  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", layout.decimals, rounded);
  std::string digits(buffer);
  std::string whole = digits;
  std::string fraction;
  if (const auto dot = digits.find('.'); dot != std::string::npos) {
    whole = digits.substr(0, dot);
    fraction = digits.substr(dot + 1);
  }
  // A mask such as ".99" has no place for the leading zero of 0.50, so the zero is dropped rather
  // than counted as overflow.
  if (whole == "0" && layout.wholeSlots == 0) whole.clear();
  if (static_cast<int>(whole.size()) > layout.wholeSlots) return {};

  std::string out(mask);
  const int end = layout.point < 0 ? static_cast<int>(mask.size()) : layout.point;
  // Whole part, right to left.
  int next = static_cast<int>(whole.size()) - 1;
  int firstPrinted = -1;
  // Fills from the point leftwards and blanks the unused places. For -12.5 in "9,999.99" this
  // gives 12 at positions 3 and 4; the comma at 1 is blanked next, the decimals become 50, and the
  // sign goes to position 2: "  -12.50".
  for (int i = end - 1; i >= 0; --i) {
    char& cell = out[static_cast<std::size_t>(i)];
    if (!isDigitSlot(mask[static_cast<std::size_t>(i)])) continue;
    if (next >= 0) {
      cell = whole[static_cast<std::size_t>(next--)];
      firstPrinted = i;
    } else {
      cell = ' ';
    }
  }
  // Separators only between digits.
  for (int i = 0; i < end; ++i) {
    if (mask[static_cast<std::size_t>(i)] != ',') continue;
    if (firstPrinted < 0 || i < firstPrinted) out[static_cast<std::size_t>(i)] = ' ';
  }
  // Decimals, left to right.
  std::size_t f = 0;
  // Without a point, `end` is the mask's size and this loop does not run.
  for (std::size_t i = static_cast<std::size_t>(end) + 1; i < mask.size(); ++i) {
    if (isDigitSlot(mask[i])) out[i] = f < fraction.size() ? fraction[f++] : '0';
  }

  if (!negative) return out;
  // The place for the sign or the opening bracket: the nearest free number
  // place left of the first character of the number.
  const int start = firstPrinted >= 0 ? firstPrinted : end;
  int place = -1;
  // The loose bracket goes to the very first column, the tight one next to the number. With the
  // closing bracket added by transformNumber(), -12 in "9999" becomes "( 12)" or " (12)".
  if (bracketNegative && !bracketTight) {
    const char c = mask.empty() ? 0 : mask[0];
    if ((isDigitSlot(c) || c == ',') && out[0] == ' ' && start > 0) place = 0;
  } else {
    for (int i = start - 1; i >= 0; --i) {
      const char c = mask[static_cast<std::size_t>(i)];
      if (isDigitSlot(c) || c == ',') {
        place = i;
        break;
      }
    }
  }
  // A negative number with no room for its sign counts as not fitting, so -12 in "99" ends as
  // stars instead of losing the minus.
  if (place < 0) return {};
  out[static_cast<std::size_t>(place)] = bracketNegative ? '(' : '-';
  return out;
}

std::string transformNumber(const xbase::Number& number, const Picture& picture) {
  const std::string mask = picture.mask.empty() ? defaultNumberMask(number) : picture.mask;
  bool negative = false;
  std::string out =
      fillNumberMask(number.value, mask, picture.bracketNegative, picture.bracketTight, negative);
  const bool overflow = out.empty();
  if (overflow) out.assign(mask.size(), '*');

  const NumberLayout layout = layoutOf(mask);
  if (!overflow && picture.blankZero &&
      xbase::roundHalfAway(number.value, layout.decimals) == 0.0) {
    out.assign(mask.size(), ' ');
  }
  // With brackets the result is one column wider than the mask whatever the sign, so positive and
  // negative numbers line up in a column.
  if (picture.bracketNegative) out += (negative && !overflow) ? ')' : ' ';
  // Leading blanks move to the end, and the width stays the same.
  if (picture.leftJustify) {
    const auto first = out.find_first_not_of(' ');
    const std::size_t width = out.size();
    out = first == std::string::npos ? std::string() : out.substr(first);
    out.resize(width, ' ');
  }
  return out;
}

std::string transformText(const std::string& text, const Picture& picture) {
  std::string out;
  if (picture.mask.empty()) {
    out = text;
    if (picture.upper) {
      for (char& c : out) c = upperOf(c);
    }
  } else {
    std::size_t next = 0;
    for (const char c : picture.mask) {
      if (isTextSlot(c)) {
        // A text shorter than the mask is filled up with blanks.
        char ch = next < text.size() ? text[next] : ' ';
        ++next;
        if (c == '!' || picture.upper) ch = upperOf(ch);
        out += ch;
      } else {
        out += c;
        // Unless literals are inserted, a literal covers the text character at its position. With
        // mask "99-99", "12345" shows as "12-45"; with insertLiterals it shows as "12-34".
        if (!picture.insertLiterals) ++next;
      }
    }
  }
  return out;
}

std::string transformLogical(bool value, const Picture& picture) {
  const bool yesNo = !picture.mask.empty() && upperOf(picture.mask[0]) == 'Y';
  if (yesNo) return value ? "Y" : "N";
  return value ? "T" : "F";
}

}  // namespace

// A picture is either a bare mask or "@", function letters, one blank and an optional mask. "@Z
// 99.9" sets blankZero and leaves the mask "99.9"; "@S10" alone leaves the mask empty.
Picture Picture::parse(std::string_view text) {
  Picture picture;
  if (!text.empty() && text[0] == '@') {
    std::size_t i = 1;
    for (; i < text.size() && text[i] != ' '; ++i) {
      switch (upperOf(text[i])) {
        case 'Z':
          picture.blankZero = true;
          break;
        case 'B':
          picture.leftJustify = true;
          break;
        case '!':
          picture.upper = true;
          break;
        case 'R':
          picture.insertLiterals = true;
          break;
        case '(':
          picture.bracketNegative = true;
          break;
        case ')':
          picture.bracketNegative = true;
          picture.bracketTight = true;
          break;
        case 'D':
          picture.dateStyle = true;
          break;
        case 'K':
          picture.clearOnFirstKey = true;
          break;
        case 'S': {
          int width = 0;
          // Looks one character ahead, so that i rests on the last digit and the loop's own step
          // moves past it.
          while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            width = width * 10 + (text[++i] - '0');
          }
          picture.scrollWidth = width;
          break;
        }
        default:
          break;  // functions this program never uses are ignored
      }
    }
    if (i < text.size()) ++i;  // the blank that ends the function part
    picture.mask = std::string(text.substr(i));
  } else {
    picture.mask = std::string(text);
  }
  return picture;
}

std::string transform(const Value& value, std::string_view picture) {
  return transform(value, Picture::parse(picture));
}

// Trades a decimal place for a whole one at the same total width: "999.99" becomes "9999.9", and
// "999.9" becomes "99999" because the point goes too. A mask with no decimal to give up comes back
// unchanged, which transformFitting() takes as its signal to stop.
std::string oneDecimalFewer(std::string_view mask) {
  const std::size_t point = mask.find('.');
  if (point == std::string_view::npos) return std::string(mask);
  std::size_t decimals = 0;
  while (point + 1 + decimals < mask.size() && isDigitSlot(mask[point + 1 + decimals])) {
    ++decimals;
  }
  if (decimals == 0) return std::string(mask);
  std::string out(mask);
  // The last decimal place goes; with it the point when it was the only one.
  const std::size_t gone = decimals == 1 ? 2 : 1;
  out.erase(decimals == 1 ? point : point + decimals, gone);
  std::size_t first = 0;
  while (first < out.size() && !isDigitSlot(out[first])) ++first;
  out.insert(first, gone, '9');
  return out;
}

// Gives up decimals until the number fits. 12345.67 in "999.99" fails, fails again in "9999.9",
// and shows as 12346 in "99999". If even the mask without decimals is too narrow, the final
// transform() still shows stars.
std::string transformFitting(const Value& value, std::string_view picture) {
  if (value.type() != xbase::Type::Number) return transform(value, picture);
  Picture parsed = Picture::parse(picture);
  const double number = value.asNumber();
  while (parsed.mask.find('.') != std::string::npos) {
    bool negative = false;
    if (!fillNumberMask(number, parsed.mask, parsed.bracketNegative, parsed.bracketTight, negative)
             .empty()) {
      break;
    }
    const std::string fewer = oneDecimalFewer(parsed.mask);
    if (fewer == parsed.mask) break;
    parsed.mask = fewer;
  }
  return transform(value, parsed);
}

std::string transform(const Value& value, const Picture& picture) {
  std::string out;
  switch (value.type()) {
    case xbase::Type::Nil:
      return {};
    case xbase::Type::Number:
      out = transformNumber(value.asNumberWithFormat(), picture);
      break;
    case xbase::Type::Date:
      out = xbase::dtoc(value.asDate());
      break;
    case xbase::Type::Logical:
      out = transformLogical(value.asLogical(), picture);
      break;
    case xbase::Type::Text:
    case xbase::Type::Memo:
      out = transformText(value.asText(), picture);
      break;
  }
  // The scroll width sets the final width for all types but Nil, which has already returned:
  // longer text is cut and shorter text padded.
  if (picture.scrollWidth > 0) out.resize(static_cast<std::size_t>(picture.scrollWidth), ' ');
  return out;
}

// ---------------------------------------------------------------------------
// EditBuffer

EditBuffer::EditBuffer(const Value& value, std::string_view picture)
    : EditBuffer(value, Picture::parse(picture)) {}

EditBuffer::EditBuffer(const Value& value, const Picture& picture) : picture_(picture) {
  build(value);
  cursor_ = firstEditable();
  if (cursor_ < 0) cursor_ = 0;
  // Going through moveTo() also sets the scroll window, so the first editable place is visible
  // even behind a long literal prefix.
  moveTo(cursor_);
}

// Sets up text_ and slots_ with one slot for each character; slot 0 marks a literal. A Memo is
// edited as Text, so value() gives back a Text for it.
void EditBuffer::build(const Value& value) {
  type_ = value.type() == xbase::Type::Memo ? xbase::Type::Text : value.type();
  switch (type_) {
    case xbase::Type::Number:
      buildNumber(value.asNumberWithFormat());
      return;
    case xbase::Type::Date: {
      text_ = xbase::dtoc(value.asDate());
      const std::string mask = xbase::emptyDateMask(xbase::dateSettings().style);
      for (std::size_t i = 0; i < text_.size(); ++i) {
        // The blanks of the empty date mask are the digit places; its separators become literals.
        slots_.push_back(i < mask.size() && mask[i] == ' ' ? '9' : 0);
      }
      return;
    }
    case xbase::Type::Logical: {
      const bool yesNo = !picture_.mask.empty() && upperOf(picture_.mask[0]) == 'Y';
      text_ = transformLogical(value.asLogical(), picture_);
      slots_.push_back(yesNo ? 'Y' : 'L');
      return;
    }
    case xbase::Type::Nil:
      type_ = xbase::Type::Text;
      [[fallthrough]];
    case xbase::Type::Text:
    case xbase::Type::Memo: {
      const std::string& source = value.asText();
      // Remembered so that value() can pad the edited text back to at least this length.
      originalLength_ = static_cast<int>(source.size());
      text_ = transformText(source, picture_);
      if (picture_.mask.empty()) {
        slots_.assign(text_.size(), picture_.upper ? '!' : 'X');
      } else {
        for (const char c : picture_.mask) slots_.push_back(isTextSlot(c) ? c : 0);
      }
      return;
    }
  }
}

void EditBuffer::buildNumber(const xbase::Number& number) {
  numberFormat_ = number;
  const std::string mask = picture_.mask.empty() ? defaultNumberMask(number) : picture_.mask;
  bool negative = false;
  // Brackets are left out while editing, so a negative number is shown with a minus sign, the form
  // accept() takes from the keyboard.
  text_ = fillNumberMask(number.value, mask, false, false, negative);
  if (text_.empty()) text_.assign(mask.size(), '*');
  const NumberLayout layout = layoutOf(mask);
  decimalPoint_ = layout.point;
  const bool zero = xbase::roundHalfAway(number.value, layout.decimals) == 0.0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // A comma keeps a slot of its own: templateAt() reports it as not editable, yet clear() and
    // the blank-zero step can still blank it, which they do not do to the point.
    slots_.push_back(isDigitSlot(mask[i]) ? '9' : (mask[i] == ',' ? ',' : 0));
    if (picture_.blankZero && zero && slots_.back() != 0) text_[i] = ' ';
  }
}

// Gives 0 for positions outside the field as well, so callers may pass a cursor or neighbour
// position unchecked.
char EditBuffer::templateAt(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(slots_.size())) return 0;
  const char slot = slots_[static_cast<std::size_t>(pos)];
  return slot == ',' ? 0 : slot;
}

bool EditBuffer::isEditable(int pos) const {
  return templateAt(pos) != 0;
}

// Returns the character to store, which may differ from the one typed, or 0 to refuse it. In a
// logical field with slot 'Y', a typed "t" is stored as "Y"; with slot 'L', a typed "y" is stored
// as "T".
char EditBuffer::accept(int pos, char ch) const {
  const char slot = templateAt(pos);
  const auto u = static_cast<unsigned char>(ch);
  if (slot == 0 || u < 32 || u == 127) return 0;
  const bool digit = std::isdigit(u) != 0;
  const bool letter = std::isalpha(u) != 0;
  switch (type_) {
    case xbase::Type::Number: {
      if (digit || ch == ' ') return ch;
      // A minus is taken in any whole place, since value() looks for it anywhere, but not among
      // the decimals. The decimal point does not come this far, as type() handles it.
      const bool wholePart = decimalPoint_ < 0 || pos < decimalPoint_;
      if (ch == '-' && wholePart) return ch;
      return 0;
    }
    case xbase::Type::Date:
      return (digit || ch == ' ') ? ch : 0;
    case xbase::Type::Logical: {
      const char up = upperOf(ch);
      const bool yes = up == 'Y' || up == 'T';
      const bool no = up == 'N' || up == 'F';
      if (!yes && !no) return 0;
      if (slot == 'Y') return yes ? 'Y' : 'N';
      return yes ? 'T' : 'F';
    }
    default:
      break;
  }
  char out = (slot == '!' || picture_.upper) ? upperOf(ch) : ch;
  switch (slot) {
    case '9':
      return digit ? out : 0;
    case '#':
      return (digit || ch == ' ' || ch == '+' || ch == '-') ? out : 0;
    case 'A':
      return (letter || ch == ' ') ? out : 0;
    case 'N':
      return (letter || digit || ch == ' ') ? out : 0;
    case 'L': {
      const char up = upperOf(ch);
      if (up == 'T' || up == 'Y') return 'T';
      if (up == 'F' || up == 'N') return 'F';
      return 0;
    }
    case 'Y': {
      const char up = upperOf(ch);
      return (up == 'Y' || up == 'N') ? up : 0;
    }
    default:
      return out;
  }
}

int EditBuffer::firstEditable() const {
  return nextEditable(-1) < size() ? nextEditable(-1) : -1;
}

int EditBuffer::lastEditable() const {
  return prevEditable(size());
}

// Gives size() when no editable place follows, while prevEditable() gives -1; callers test for
// these ends.
int EditBuffer::nextEditable(int pos) const {
  for (int i = pos + 1; i < size(); ++i) {
    if (isEditable(i)) return i;
  }
  return size();
}

int EditBuffer::prevEditable(int pos) const {
  for (int i = pos - 1; i >= 0; --i) {
    if (isEditable(i)) return i;
  }
  return -1;
}

int EditBuffer::windowWidth() const {
  if (picture_.scrollWidth > 0 && picture_.scrollWidth < size()) return picture_.scrollWidth;
  return size();
}

std::string EditBuffer::visibleText() const {
  return text_.substr(static_cast<std::size_t>(windowStart_),
                      static_cast<std::size_t>(windowWidth()));
}

// Sets the cursor and scrolls the window as little as possible to keep it in view. In a
// 30-character text with a window of 10 at the start, moving to 15 makes the window begin at 6.
void EditBuffer::moveTo(int pos) {
  cursor_ = pos;
  const int width = windowWidth();
  if (cursor_ < windowStart_) windowStart_ = cursor_;
  if (cursor_ >= windowStart_ + width) windowStart_ = cursor_ - width + 1;
  if (windowStart_ < 0) windowStart_ = 0;
  if (windowStart_ > size() - width) windowStart_ = std::max(0, size() - width);
}

bool EditBuffer::atFirst() const {
  return cursor_ <= firstEditable();
}

bool EditBuffer::atLast() const {
  return cursor_ >= lastEditable();
}

void EditBuffer::clear() {
  for (int i = 0; i < size(); ++i) {
    const char slot = slots_[static_cast<std::size_t>(i)];
    if (slot != 0) text_[static_cast<std::size_t>(i)] = ' ';
  }
  // A logical field has no blank state, so clearing it stores the false letter.
  if (type_ == xbase::Type::Logical) text_.assign(1, slots_[0] == 'Y' ? 'N' : 'F');
  changed_ = true;
  moveTo(std::max(0, firstEditable()));
}

// Digits are typed from the left, so "12" in "999.99" stands as "12 ." until the point is typed.
// Rebuilding the buffer from its own value gives " 12.", and that whole part is copied back.
void EditBuffer::alignWholePart() {
  if (type_ != xbase::Type::Number) return;
  const Value current = value();
  Picture plain = picture_;
  // With blankZero left on, a typed zero before the point would be blanked by the rebuild.
  plain.blankZero = false;
  EditBuffer redone(current, plain);
  // Keep what was typed after the point; only the whole part moves.
  for (int i = 0; i < size() && (decimalPoint_ < 0 || i < decimalPoint_); ++i) {
    text_[static_cast<std::size_t>(i)] = redone.text_[static_cast<std::size_t>(i)];
  }
}

bool EditBuffer::type(char ch, bool insert) {
  lastTypedFilled_ = false;
  const bool firstKey = !touched_;
  touched_ = true;
  // The first key on an untouched number replaces the old value instead of overtyping its first
  // digit. Any cursor move or edit sets touched_ and so keeps the value.
  if (firstKey && (picture_.clearOnFirstKey || type_ == xbase::Type::Number) &&
      cursor_ == std::max(0, firstEditable())) {
    // A key that cannot belong to a number must not wipe the old value.
    const bool numberKey =
        std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '.' || ch == ' ';
    if (type_ != xbase::Type::Number || numberKey) clear();
  }
  if (type_ == xbase::Type::Number && ch == '.') {
    if (decimalPoint_ < 0) return false;
    alignWholePart();
    changed_ = true;
    // Goes to the first decimal place, or stays within the text when the mask ends at the point.
    moveTo(std::min(nextEditable(decimalPoint_), size() - 1));
    return true;
  }
  if (!isEditable(cursor_)) return false;
  const char stored = accept(cursor_, ch);
  if (stored == 0) return false;
  if (insert && type_ == xbase::Type::Text) {
    // Shift the run of editable places from the cursor one to the right.
    int runEnd = cursor_;
    while (runEnd + 1 < size() && isEditable(runEnd + 1)) ++runEnd;
    // The run ends at the next literal, and its last character falls off: typing X at position 1
    // of "ABCD" gives "AXBC". Other types overtype even in insert mode, because their places have
    // fixed meanings.
    for (int i = runEnd; i > cursor_; --i) {
      text_[static_cast<std::size_t>(i)] = text_[static_cast<std::size_t>(i - 1)];
    }
  }
  text_[static_cast<std::size_t>(cursor_)] = stored;
  changed_ = true;
  const int next = nextEditable(cursor_);
  if (next < size()) moveTo(next);
  // On the last place the cursor stays put and this flag is set instead, since the cursor position
  // alone cannot tell a filled last place from one just reached.
  lastTypedFilled_ = next >= size();
  return true;
}

bool EditBuffer::backspace() {
  touched_ = true;
  const int prev = prevEditable(cursor_);
  if (prev < 0) return false;
  moveTo(prev);
  return deleteChar();
}

bool EditBuffer::deleteChar() {
  touched_ = true;
  if (!isEditable(cursor_)) return false;
  if (type_ == xbase::Type::Text) {
    int runEnd = cursor_;
    while (runEnd + 1 < size() && isEditable(runEnd + 1)) ++runEnd;
    // Text closes the gap within its run, so deleting at position 0 of "12-34" gives "2 -34".
    // Numbers and dates just get a blank, which keeps the other digits in their places.
    for (int i = cursor_; i < runEnd; ++i) {
      text_[static_cast<std::size_t>(i)] = text_[static_cast<std::size_t>(i + 1)];
    }
    text_[static_cast<std::size_t>(runEnd)] = ' ';
  } else if (type_ != xbase::Type::Logical) {
    text_[static_cast<std::size_t>(cursor_)] = ' ';
  } else {
    return false;
  }
  changed_ = true;
  return true;
}

bool EditBuffer::clearToEnd() {
  touched_ = true;
  if (type_ == xbase::Type::Logical) return false;
  bool any = false;
  for (int i = cursor_; i < size(); ++i) {
    if (isEditable(i) && text_[static_cast<std::size_t>(i)] != ' ') {
      text_[static_cast<std::size_t>(i)] = ' ';
      any = true;
    }
  }
  // Clearing places that are already blank does not count as a change.
  changed_ = changed_ || any;
  return any;
}

void EditBuffer::home() {
  touched_ = true;
  moveTo(std::max(0, firstEditable()));
}

// Goes to the place after the last non-blank one, ready to append: position 2 in "AB   ". A full
// field gives its last place, a blank one its first.
void EditBuffer::end() {
  touched_ = true;
  int target = -1;
  for (int i = size() - 1; i >= 0; --i) {
    if (isEditable(i) && text_[static_cast<std::size_t>(i)] != ' ') {
      target = nextEditable(i);
      break;
    }
  }
  if (target < 0) target = firstEditable();
  if (target >= size()) target = lastEditable();
  moveTo(std::max(0, target));
}

bool EditBuffer::left() {
  touched_ = true;
  const int prev = prevEditable(cursor_);
  if (prev < 0) return false;
  moveTo(prev);
  return true;
}

bool EditBuffer::right() {
  touched_ = true;
  const int next = nextEditable(cursor_);
  if (next >= size()) return false;
  moveTo(next);
  return true;
}

bool EditBuffer::isValid() const {
  if (type_ != xbase::Type::Date) return true;
  // A date without digits is valid and stands for the empty date; otherwise an empty result from
  // ctod() means that no real day was typed.
  const bool blank = text_.find_first_of("0123456789") == std::string::npos;
  return blank || !xbase::ctod(text_).isEmpty();
}

Value EditBuffer::value() const {
  switch (type_) {
    case xbase::Type::Number: {
      std::string digits;
      bool negative = false;
      for (int i = 0; i < size(); ++i) {
        const char c = text_[static_cast<std::size_t>(i)];
        if (i == decimalPoint_) {
          digits += '.';
          continue;
        }
        if (!isEditable(i)) continue;
        if (c == '-' || c == '(') negative = true;
        const bool decimalPlace = decimalPoint_ >= 0 && i > decimalPoint_;
        if (std::isdigit(static_cast<unsigned char>(c))) {
          digits += c;
        } else if (decimalPlace) {
          // A blank decimal counts as zero so that later digits keep their weight: "1. 5" reads as
          // 1.05. Blanks in the whole part are skipped, so "1 2" reads as 12.
          digits += '0';
        }
      }
      double number = digits.empty() ? 0.0 : std::strtod(digits.c_str(), nullptr);
      if (negative) number = -number;
      const NumberLayout layout =
          layoutOf(picture_.mask.empty() ? defaultNumberMask(numberFormat_) : picture_.mask);
      number = xbase::roundHalfAway(number, layout.decimals);
      // Negative zero compares equal to 0.0, so this assignment replaces it with the positive one.
      if (number == 0.0) number = 0.0;  // no negative zero
      // The width and decimals are those of the number loaded, not of the mask, so editing does
      // not change its format.
      return Value::number(number, numberFormat_.width, numberFormat_.decimals);
    }
    case xbase::Type::Date:
      return Value::date(xbase::ctod(text_));
    case xbase::Type::Logical:
      return Value::logical(text_ == "Y" || text_ == "T");
    default:
      break;
  }
  std::string out;
  if (picture_.insertLiterals) {
    for (int i = 0; i < size(); ++i) {
      // Literals that transformText() inserted for display are taken out again and do not become
      // part of the value.
      if (slots_[static_cast<std::size_t>(i)] != 0) out += text_[static_cast<std::size_t>(i)];
    }
  } else {
    out = text_;
  }
  // A mask shorter than the loaded text would shorten the value; the blanks keep it at least as
  // long as it was.
  if (static_cast<int>(out.size()) < originalLength_)
    out.resize(static_cast<std::size_t>(originalLength_), ' ');
  return Value::text(out);
}

}  // namespace tlr::ui
