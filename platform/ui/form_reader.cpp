#include "platform/ui/form_reader.h"

#include <algorithm>

#include "platform/ui/picture.h"

namespace tlr::ui {

namespace {

namespace key = term::key;

bool& insertFlag() {
  static bool on = false;
  return on;
}

bool isTypingKey(int code) {
  return code >= 32 && code <= 255 && code != 127;
}

// The error tone: a refused key or value.
void errorTone() {
  term::console().tone(100, 4);
}

// The keys that move the cursor in a field or change it in place.
void applyEditKey(EditBuffer& buffer, int code) {
  switch (code) {
    case key::Left:
      buffer.left();
      break;
    case key::Right:
      buffer.right();
      break;
    case key::Home:
      buffer.home();
      break;
    case key::End:
      buffer.end();
      break;
    case key::Backspace:
      buffer.backspace();
      break;
    case key::Del:
      buffer.deleteChar();
      break;
    case key::ctrl('Y'):
      buffer.clearToEnd();
      break;
    default:
      break;
  }
}

term::CursorShape shapeForMode() {
  return insertMode() ? term::CursorShape::Insert : term::CursorShape::Normal;
}

void showBuffer(const FormField& field, const EditBuffer& buffer) {
  auto& con = term::console();
  con.say(field.row, field.col, buffer.visibleText(), term::Slot::Enhanced);
  con.setCursorPos(field.row, field.col + buffer.cursor() - buffer.windowStart());
}

}  // namespace

bool insertMode() {
  return insertFlag();
}
void setInsertMode(bool on) {
  insertFlag() = on;
}

FieldBinding FieldBinding::variable(xbase::Value& variable) {
  return FieldBinding([&variable] { return variable; },
                      [&variable](const xbase::Value& v) { variable = v; });
}

FieldBinding FieldBinding::element(std::vector<xbase::Value>& array, std::size_t index) {
  return FieldBinding(
      [&array, index] { return index < array.size() ? array[index] : xbase::Value(); },
      [&array, index](const xbase::Value& v) {
        if (index < array.size()) array[index] = v;
      });
}

void displayField(const FormField& field) {
  const xbase::Value value = field.binding.get();
  const Picture picture = Picture::parse(field.picture);
  std::string shown = transform(value, picture);
  // A text without a template shows at the width it is edited at.
  const EditBuffer layout(value, picture);
  if (static_cast<int>(shown.size()) > layout.windowWidth()) {
    shown.resize(static_cast<std::size_t>(layout.windowWidth()));
  }
  term::console().say(field.row, field.col, shown, term::Slot::Unselected);
}

FormField& FormReader::add(FormField field) {
  fields_.push_back(std::move(field));
  return fields_.back();
}

void FormReader::display() const {
  term::Console::Batch batch;
  for (const FormField& field : fields_) displayField(field);
}

ReadResult FormReader::read(const ReadOptions& options) {
  auto& con = term::console();
  result_ = ReadResult{};
  const int count = static_cast<int>(fields_.size());
  if (count == 0) return result_;
  display();
  const term::CursorShape shapeBefore = con.cursorShape();

  int pos = std::clamp(options.startField, 0, count - 1);
  int direction = 1;
  int arrivalKey = 0;
  int skippedInARow = 0;
  while (pos >= 0 && pos < count) {
    FormField& field = fields_[static_cast<std::size_t>(pos)];
    if (field.entryCheck) {
      FieldCheck check{field, field.binding.get(), arrivalKey, arrivalKey == key::Up};
      const bool enter = field.entryCheck(check);
      displayField(field);
      if (!enter) {
        if (++skippedInARow > count) break;  // nothing can be edited
        pos += direction;
        if (pos < 0) {  // skipped upwards past the first field: go down instead
          direction = 1;
          pos = 0;
        }
        continue;
      }
    }
    skippedInARow = 0;
    int exitKey = 0;
    const Leave leave = editField(field, options, pos == count - 1, exitKey);
    arrivalKey = exitKey;
    result_.exitKey = exitKey;
    if (leave == Leave::Escape || leave == Leave::End) break;
    if (leave == Leave::Previous) {
      if (pos == 0) {
        if (options.upDownExit) break;
        direction = 1;  // stays on the first field
        continue;
      }
      direction = -1;
      --pos;
    } else if (leave == Leave::Next) {
      direction = 1;
      ++pos;
    } else {  // Stay: Down on the last field
      direction = 1;
    }
  }
  con.setCursorShape(shapeBefore);
  return result_;
}

FormReader::Leave FormReader::editField(FormField& field, const ReadOptions& options,
                                        bool lastField, int& exitKey) {
  auto& con = term::console();
  EditBuffer buffer(field.binding.get(), field.picture);
  con.setCursorShape(shapeForMode());
  showBuffer(field, buffer);

  // A field whose last place has just been typed waits for Enter or another
  // exit key, whatever its kind: the key the user presses to end it must
  // not be taken by the field, list or question after it, and a key typed
  // past its end is meant for this field, so it is refused rather than
  // carried on.
  bool full = false;
  while (true) {
    int code =
        con.readKeyHonouringHotKeys(term::WaitContext{options.operation, options.line, field.name});
    if (code == key::F10 && options.f10Confirms) {
      code = key::CtrlW;
      con.setLastKey(code);
    }
    Leave leave = Leave::Stay;
    bool leaving = true;
    switch (code) {
      case key::Enter:
        leave = lastField ? Leave::End : Leave::Next;
        break;
      case key::Down:
      case key::Tab:
        leave = lastField ? (options.upDownExit ? Leave::End : Leave::Stay) : Leave::Next;
        break;
      case key::Up:
        leave = Leave::Previous;
        break;
      case key::PgUp:
      case key::PgDn:
      case key::CtrlW:
        leave = Leave::End;
        break;
      case key::Esc:
        if (options.escKeepsTyped && buffer.changed() && buffer.isValid()) {
          field.binding.set(buffer.value());
          result_.updated = true;
        }
        exitKey = code;
        displayField(field);
        return Leave::Escape;
      case key::Left:
      case key::Right:
      case key::Home:
      case key::End:
      case key::Backspace:
      case key::Del:
      case key::ctrl('Y'):
        applyEditKey(buffer, code);
        full = false;
        leaving = false;
        break;
      case key::Ins:
        setInsertMode(!insertMode());
        con.setCursorShape(shapeForMode());
        leaving = false;
        break;
      default:
        leaving = false;
        if (!isTypingKey(code)) break;
        if (full) {
          errorTone();
          break;
        }
        if (buffer.type(static_cast<char>(code), insertMode()) && buffer.filledLast()) {
          full = true;
        }
        break;
    }
    // The field as typed, before any check's message box covers the screen.
    showBuffer(field, buffer);
    if (!leaving) continue;

    if (!buffer.isValid()) {  // a date that names no real day
      if (field.refuseUnrealDate) {
        field.refuseUnrealDate();
      } else {
        errorTone();
      }
      // Kept as typed, to be corrected from the first place like any
      // refused value.
      buffer.home();
      full = false;
      con.setCursorShape(shapeForMode());
      showBuffer(field, buffer);
      continue;
    }
    const xbase::Value before = field.binding.get();
    const xbase::Value typed = buffer.value();
    if (buffer.changed() && !(typed == before && typed.type() == before.type())) {
      field.binding.set(typed);
      result_.updated = true;
    }
    if (field.exitCheck) {
      FieldCheck check{field, field.binding.get(), code, code == key::Up};
      if (!field.exitCheck(check)) {
        // Refused: the field is shown again from its value and edited anew.
        buffer = EditBuffer(field.binding.get(), field.picture);
        full = false;
        con.setCursorShape(shapeForMode());
        showBuffer(field, buffer);
        continue;
      }
    }
    exitKey = code;
    displayField(field);
    return leave;
  }
}

}  // namespace tlr::ui
