// The form reader: entry fields on the screen, each bound to where its
// value lives, read modally one after the other.
//
//   Value age = Value::number(16, 2);
//   FormReader form;
//   form.add({.name = "nAge", .row = 14, .col = 56, .picture = "99",
//             .binding = FieldBinding::variable(age),
//             .exitCheck = [](FieldCheck& c) { return c.value.asNumber() >= 5; }});
//   const ReadResult result = form.read();
//   if (result.exitKey != term::key::Esc && result.updated) ...
//
// Keys while a field is edited: printable keys type (insert or overtype,
// Ins toggles); Left, Right, Home, End, Backspace, Del and Ctrl-Y edit;
// Enter and Down go to the next field (Enter on the last one ends the read);
// Up goes back; PgUp, PgDn and Ctrl-W end the read; Esc ends it without
// keeping the field being edited (unless the read is told to keep it).
// A field never ends by itself: one whose last place is typed, of any kind,
// waits for Enter or a move key, and a further printable key sounds the
// error tone and is dropped, so nothing typed spills into the next field or
// answers what follows the form. Leaving a field by any key but Esc
// runs its exit check, which may refuse the value and keep the cursor in the
// field; a refused field is edited afresh from its first place (so Ctrl-Y
// clears it all), and so is a date that names no real day. Hot keys (help,
// the technical screen, Alt-C) are honoured while the reader waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/term/console.h"
#include "platform/xbase/value.h"

namespace tlr::ui {

// Where a field's value is read from and written to.
class FieldBinding {
 public:
  using Getter = std::function<xbase::Value()>;
  using Setter = std::function<void(const xbase::Value&)>;

  FieldBinding() = default;
  FieldBinding(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}

  // A variable of the caller's.
  static FieldBinding variable(xbase::Value& variable);
  // One element of an array of the caller's.
  static FieldBinding element(std::vector<xbase::Value>& array, std::size_t index);
  // A field of the current record of a table (anything with get(name) and
  // set(name, value), such as a work area), read and written by name.
  template <typename Record>
  static FieldBinding tableField(Record& record, std::string name) {
    return FieldBinding([&record, name] { return record.get(name); },
                        [&record, name](const xbase::Value& v) { record.set(name, v); });
  }

  xbase::Value get() const { return get_ ? get_() : xbase::Value(); }
  void set(const xbase::Value& value) const {
    if (set_) set_(value);
  }

 private:
  Getter get_;
  Setter set_;
};

struct FormField;

// What an entry or exit check is told. A check may change the field (its
// picture, position) and write its value through the field's binding; the
// reader shows the field again from the binding afterwards.
struct FieldCheck {
  FormField& field;
  xbase::Value value;       // the field's value (exit: as just typed)
  int key = 0;              // exit: the key leaving the field; entry: the key that came here
  bool leftWithUp = false;  // exit: the field is being left upwards
};

// Entry check: false skips the field (in the direction of travel).
// Exit check: false refuses the value; the cursor stays in the field.
using FieldCheckFunction = std::function<bool(FieldCheck&)>;

struct FormField {
  std::string name{};  // the help key while the field is edited
  int row = 0;
  int col = 0;
  std::string picture{};
  FieldBinding binding{};
  FieldCheckFunction entryCheck{};
  FieldCheckFunction exitCheck{};
  // Tells the user why a typed date that names no real day is refused (an
  // error box); without it the error tone alone refuses it.
  std::function<void()> refuseUnrealDate{};
};

struct ReadOptions {
  // Up on the first field and Down on the last end the read (the in-place
  // cell edit of a browse, which then moves on itself).
  bool upDownExit = false;
  // F10 ends the read like Ctrl-W, whose code it then reports.
  bool f10Confirms = false;
  // The field to start on (0-based).
  int startField = 0;
  // Esc keeps what was typed in the field being edited (written without
  // its exit check) instead of dropping it.
  bool escKeepsTyped = false;
  // The waiting operation and its line, told to hot keys with the field name.
  std::string operation{};
  int line = 0;
};

struct ReadResult {
  int exitKey = 0;       // the key that ended the read
  bool updated = false;  // some field's value was changed
  bool escaped() const { return exitKey == term::key::Esc; }
};

class FormReader {
 public:
  FormField& add(FormField field);
  std::vector<FormField>& fields() { return fields_; }
  void clear() { fields_.clear(); }

  // Shows every field in the colour of fields not being edited.
  void display() const;
  ReadResult read(const ReadOptions& options = {});

  int exitKey() const { return result_.exitKey; }
  bool updated() const { return result_.updated; }

 private:
  enum class Leave { Next, Previous, End, Escape, Stay };
  Leave editField(FormField& field, const ReadOptions& options, bool lastField, int& key);

  std::vector<FormField> fields_;
  ReadResult result_;
};

// Shows one field's value in its picture (what the form shows for a field
// that is not being edited).
void displayField(const FormField& field);

// Insert or overtype, shared by every field editor of the program.
bool insertMode();
void setInsertMode(bool on);

}  // namespace tlr::ui
