// The form reader driven headless with scripted keys.
#include "platform/ui/form_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <map>
#include "tests/support/headless.h"

namespace tlr::ui {
namespace {

namespace key = term::key;
using xbase::Value;

constexpr const char* kEntryColours = "GR+/B,N/BG,,,GR+/B";

class FormReaderTest : public ::testing::Test {
 protected:
  // Insert mode is kept outside the form and outlives a read, so it is put back to overtyping
  // before each test; otherwise letters typed over a value would push it along instead.
  void SetUp() override {
    term::console().setColour(kEntryColours);
    setInsertMode(false);
  }
  test::HeadlessConsole screen;
};

TEST_F(FormReaderTest, RefusedExitCheckShowsTheFieldAgain) {
  Value name = Value::text("     ");
  Value age = Value::number(16, 2);
  Value town = Value::text("     ");
  std::vector<double> checked;
  std::string seenAfterRefusal;
  term::Attr attrAfterRefusal;

  FormReader form;
  form.add({.name = "cName", .row = 5, .col = 10, .binding = FieldBinding::variable(name)});
  form.add({.name = "nAge",
            .row = 6,
            .col = 10,
            .picture = "99",
            .binding = FieldBinding::variable(age),
            .exitCheck = [&](FieldCheck& c) {
              // Every value the check is asked about is recorded, so the list shows both how often
              // it ran and what it was given.
              checked.push_back(c.value.asNumber());
              return c.value.asNumber() >= 5 && c.value.asNumber() <= 18;
            }});
  form.add({.name = "cTown", .row = 7, .col = 10, .binding = FieldBinding::variable(town)});
  // F9 looks at the screen while the reader waits after the refusal.
  term::console().setHotKey(key::F9, [&](const term::WaitContext& context) {
    seenAfterRefusal = screen.text(6, 10, 2) + "|" + context.field;
    attrAfterRefusal = screen.attr(6, 10);
  });

  screen.type("Smith").press(key::Enter);  // fills the name, which waits for Enter
  screen.type("4").press(key::Enter);      // refused: 4 is too young
  screen.press(key::F9);
  screen.type("7").press(key::Enter);      // accepted
  screen.type("Leeds").press(key::Enter);  // Enter on the last field ends the read
  ReadResult result;
  ASSERT_TRUE(screen.run([&] { result = form.read(); }));

  EXPECT_EQ(checked, (std::vector<double>{4, 7}));
  // The number is shown right-aligned in its two places, and the refused 4 is still there, not the
  // 16 the field began with.
  EXPECT_EQ(seenAfterRefusal, " 4|nAge");
  EXPECT_EQ(attrAfterRefusal, term::attrFromPair("N/BG"));
  EXPECT_EQ(name.asText(), "Smith");
  EXPECT_EQ(age.asNumber(), 7);
  EXPECT_EQ(town.asText(), "Leeds");
  EXPECT_TRUE(result.updated);
  EXPECT_FALSE(result.escaped());
  // Fields not being edited show in the fifth pair.
  EXPECT_EQ(screen.text(6, 10, 2), " 7");
  EXPECT_EQ(screen.attr(6, 10), term::attrFromPair("GR+/B"));
}

TEST_F(FormReaderTest, UpPassesTheLeftWithUpFlagAndAnEmptyFieldMayGoBack) {
  Value first = Value::text("ab");
  Value second = Value::text("  ");
  std::vector<bool> flags;
  FormReader form;
  form.add({.name = "a", .row = 3, .col = 3, .binding = FieldBinding::variable(first)});
  form.add({.name = "b",
            .row = 4,
            .col = 3,
            .binding = FieldBinding::variable(second),
            .exitCheck = [&](FieldCheck& c) {
              // The check runs each time the second field is left. Going up it lets the empty
              // value pass, coming back with Enter it refuses it, and after xy it accepts: true,
              // false, false.
              flags.push_back(c.leftWithUp);
              // Empty is refused, except when going back up.
              return c.leftWithUp || c.value.asText() != "  ";
            }});
  screen.press({key::Enter, key::Up});     // empty, left upwards: let go
  screen.press({key::Enter, key::Enter});  // empty, left with Enter: refused
  screen.type("xy").press(key::Enter);     // accepted: ends
  ReadResult result;
  ASSERT_TRUE(screen.run([&] { result = form.read(); }));
  EXPECT_EQ(flags, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(second.asText(), "xy");
}

TEST_F(FormReaderTest, ExitKeysEndTheReadAndAreReported) {
  struct KeyCase {
    int key;
    int expected;
    bool f10Confirms;
  };
  // The first three keys are reported as they are. F10, with f10Confirms set, ends the read and is
  // reported as Ctrl-W, so a caller has one confirming key to test for.
  for (const KeyCase& c :
       {KeyCase{key::PgDn, key::PgDn, false}, KeyCase{key::PgUp, key::PgUp, false},
        KeyCase{key::CtrlW, key::CtrlW, false}, KeyCase{key::F10, key::CtrlW, true}}) {
    // Each case gets a console of its own, so keys left over from one case cannot reach the next;
    // the colours are set again for it.
    test::HeadlessConsole local;
    term::console().setColour(kEntryColours);
    Value a = Value::text("aaa");
    Value b = Value::text("bbb");
    FormReader form;
    form.add({.row = 1, .col = 1, .binding = FieldBinding::variable(a)});
    form.add({.row = 2, .col = 1, .binding = FieldBinding::variable(b)});
    local.type("x").press(c.key);
    ReadResult result;
    ASSERT_TRUE(local.run([&] { result = form.read({.f10Confirms = c.f10Confirms}); }));
    EXPECT_EQ(result.exitKey, c.expected) << key::name(c.key);
    EXPECT_EQ(form.exitKey(), c.expected);
    // The x overtypes the first letter, and the exit key stores the field being edited before the
    // read ends, though Enter was never pressed.
    EXPECT_EQ(a.asText(), "xaa");
    EXPECT_TRUE(result.updated);
  }
}

TEST_F(FormReaderTest, EscDropsTheFieldBeingEditedAndKeepsEarlierOnes) {
  Value a = Value::text("aaa");
  Value b = Value::text("bbb");
  FormReader form;
  form.add({.row = 1, .col = 1, .binding = FieldBinding::variable(a)});
  form.add({.row = 2, .col = 1, .binding = FieldBinding::variable(b)});
  screen.type("x").press(key::Enter).type("y").press(key::Esc);
  ReadResult result;
  ASSERT_TRUE(screen.run([&] { result = form.read(); }));
  EXPECT_TRUE(result.escaped());
  EXPECT_EQ(a.asText(), "xaa");
  // Enter had already stored the first field, so Esc leaves it changed. The y typed into the
  // second is dropped from the variable, and the screen shows the old value again.
  EXPECT_EQ(b.asText(), "bbb");
  EXPECT_EQ(screen.text(2, 1, 3), "bbb");
}

TEST_F(FormReaderTest, EscCanKeepWhatWasTypedInTheFieldBeingEdited) {
  Value a = Value::text("aaa");
  Value b = Value::text("bbb");
  bool checked = false;
  FormReader form;
  form.add({.row = 1, .col = 1, .binding = FieldBinding::variable(a)});
  form.add({.row = 2,
            .col = 1,
            .binding = FieldBinding::variable(b),
            .exitCheck = [&checked](FieldCheck&) { return checked = true; }});
  // The x is stored by Enter as usual. With escKeepsTyped the y is stored as well, giving ybb, yet
  // the read still counts as escaped.
  screen.type("x").press(key::Enter).type("y").press(key::Esc);
  ReadResult result;
  ASSERT_TRUE(screen.run([&] { result = form.read({.escKeepsTyped = true}); }));
  EXPECT_TRUE(result.escaped());
  EXPECT_TRUE(result.updated);
  EXPECT_EQ(a.asText(), "xaa");
  EXPECT_EQ(b.asText(), "ybb");
  EXPECT_FALSE(checked);  // Esc passes no exit check
}

// Every field waits for Enter when its last place is typed, whatever its
// kind: a key typed past its end sounds the error tone and is dropped, and
// the Enter after it moves to the next field, where the next keys land.
TEST_F(FormReaderTest, AFullFieldOfAnyKindWaitsForEnterAndRefusesAKeyPastItsEnd) {
  struct Case {
    const char* kind;
    std::string picture;
    Value start;
    std::string typed;  // one key more than the field's places
    std::string shown;
  };
  // The date style is a setting shared by the whole program, not part of the field, and the typed
  // digits are in day, month, year order.
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  // Each typed string has one key too many. 1304 in 999 leaves 130 and loses the 4; 16155 in 99.99
  // passes over the point by itself and leaves 16.15; the date's eight digits leave no place for
  // the final 7.
  const Case cases[] = {
      {"number", "999", Value::number(0, 3), "1304", "130"},
      {"time", "99.99", Value::number(0, 5, 2), "16155", "16.15"},
      {"date", "@D", Value::date(xbase::Date()), "010120267", "01/01/2026"},
      {"logical", "Y", Value::logical(false), "YN", "Y"},
      {"text", "XX", Value::text("  "), "abc", "ab"},
  };
  for (const Case& c : cases) {
    test::HeadlessConsole local;
    term::console().setColour(kEntryColours);
    // The field writes to its variable, so it is given a copy and the table of cases stays as it
    // is.
    Value full = c.start;
    Value next = Value::text("  ");
    std::string seenWhileFull;
    term::console().setHotKey(
        key::F9, [&](const term::WaitContext& context) { seenWhileFull = context.field; });
    FormReader form;
    form.add({.name = "full",
              .row = 1,
              .col = 1,
              .picture = c.picture,
              .binding = FieldBinding::variable(full)});
    form.add({.name = "next", .row = 2, .col = 1, .binding = FieldBinding::variable(next)});
    // F9 comes after the surplus key but before Enter, so its handler sees which field is current
    // at that moment. A field that moved on when full would report the other name.
    local.type(c.typed).press(key::F9).press(key::Enter);
    local.type("ok").press(key::Enter);
    ReadResult result;
    ASSERT_TRUE(local.run([&] { result = form.read(); })) << c.kind;
    // An unfinished script would mean that the read ended too early, with keys still waiting.
    EXPECT_TRUE(local.scriptFinished()) << c.kind;
    EXPECT_EQ(seenWhileFull, "full") << c.kind;
    EXPECT_EQ(local.text(1, 1, static_cast<int>(c.shown.size())), c.shown) << c.kind;
    EXPECT_EQ(next.asText(), "ok") << c.kind;
    // Exactly one tone sounds for the one surplus key; filling the last place and pressing Enter
    // are silent.
    EXPECT_EQ(local.tones(), (std::vector<term::ToneRecord>{{100, 4}})) << c.kind;
    EXPECT_EQ(result.exitKey, key::Enter) << c.kind;
  }
  // The empty handler takes F9 off again, as those set in the loop refer to variables that no
  // longer exist.
  term::console().setHotKey(key::F9, {});
}

// A refused value is typed afresh; the new value waits for Enter too.
TEST_F(FormReaderTest, AFullFieldRefusedByItsCheckIsTypedAgainAndWaits) {
  Value a = Value::number(0, 3);
  Value b = Value::number(0, 2);
  FormReader form;
  form.add({.row = 1,
            .col = 1,
            .picture = "999",
            .binding = FieldBinding::variable(a),
            .exitCheck = [](FieldCheck& c) { return c.value.asNumber() != 999; }});
  form.add({.row = 2, .col = 1, .picture = "99", .binding = FieldBinding::variable(b)});
  screen.type("999").press(key::Enter);
  // After the refusal the digits go in from the first place, so 150 replaces 999 entirely.
  screen.type("150").press(key::Enter).type("17").press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  // If the full field moved on by itself after the 0, the next Enter would end the read in the
  // second field, and the 17 would be left in the script.
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(a.asNumber(), 150);
  EXPECT_EQ(b.asNumber(), 17);
}

TEST_F(FormReaderTest, UnchangedFormIsNotUpdated) {
  Value a = Value::number(12, 3);
  FormReader form;
  form.add({.row = 1, .col = 1, .picture = "999", .binding = FieldBinding::variable(a)});
  screen.press({key::Right, key::Left, key::Enter});
  ReadResult result;
  ASSERT_TRUE(screen.run([&] { result = form.read(); }));
  // Moving the cursor and leaving with Enter is no change; only an altered value makes the form
  // updated.
  EXPECT_FALSE(result.updated);
  EXPECT_EQ(result.exitKey, key::Enter);
}

TEST_F(FormReaderTest, EntryCheckSkipsInTheDirectionOfTravel) {
  std::vector<Value> values = {Value::number(1, 1), Value::number(2, 1), Value::number(3, 1)};
  std::vector<int> arrivals;
  FormReader form;
  form.add({.row = 1, .col = 1, .picture = "9", .binding = FieldBinding::element(values, 0)});
  form.add({.row = 2,
            .col = 1,
            .picture = "9",
            .binding = FieldBinding::element(values, 1),
            .entryCheck = [&](FieldCheck& c) {
              // The key in the check is the one that brought the reader to this field, which is
              // how a check can tell the direction of travel.
              arrivals.push_back(c.key);
              // False passes the field by, so its value stays 2 and it never takes a key.
              return false;
            }});
  form.add({.row = 3, .col = 1, .picture = "9", .binding = FieldBinding::element(values, 2)});
  // Enter skips the second field; Up from the third skips it back to the first.
  screen.press({key::Enter, key::Up}).type("7").press(key::Enter).type("9").press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(values[0].asNumber(), 7);
  EXPECT_EQ(values[1].asNumber(), 2);
  EXPECT_EQ(values[2].asNumber(), 9);
  // The field is reached three times: by Enter from the first, by Up from the third, and by Enter
  // again once 7 is typed. The last Enter is pressed in the third field and ends the read.
  EXPECT_EQ(arrivals, (std::vector<int>{key::Enter, key::Up, key::Enter}));
}

TEST_F(FormReaderTest, EntryCheckMayChangeThePictureAndPresetTheValue) {
  Value initials = Value::text("      ");
  FormReader form;
  form.add({.row = 1,
            .col = 1,
            .picture = "@!",
            .binding = FieldBinding::variable(initials),
            .entryCheck = [](FieldCheck& c) {
              // The preset goes in through the binding, so the reader must take the value to edit
              // after this check has run, not before it.
              c.field.binding.set(Value::text("J.    "));
              return true;
            }});
  // Two steps right pass over the J and the point. The k goes in the third place, and the picture
  // makes it a capital.
  screen.press({key::Right, key::Right}).type("k").press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  EXPECT_EQ(initials.asText(), "J.K   ");
}

TEST_F(FormReaderTest, TableFieldBindingReadsAndWritesByName) {
  // Anything with get(name) and set(name, value), as a work area has.
  struct Record {
    std::map<std::string, Value> fields;
    // An unknown name makes at throw, whereas set adds the name, so SURNAME must be set before the
    // form reads it.
    Value get(const std::string& name) const { return fields.at(name); }
    void set(const std::string& name, const Value& v) { fields[name] = v; }
  } record;
  record.set("SURNAME", Value::text("Brown     "));
  FormReader form;
  form.add({.row = 1, .col = 1, .binding = FieldBinding::tableField(record, "SURNAME")});
  // End puts the cursor after the last letter and not after the trailing blanks, so Jr follows
  // Brown and the value keeps its ten places.
  screen.press(key::End).type(" Jr").press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  EXPECT_EQ(record.get("SURNAME").asText(), "Brown Jr  ");
}

TEST_F(FormReaderTest, InsertModeShiftsAndTogglesTheCursorShape) {
  Value text = Value::text("bcd  ");
  // Starting from a shape the test does not expect makes it fail if the hot key never runs.
  term::CursorShape shapeSeen = term::CursorShape::Hidden;
  term::console().setHotKey(
      key::F9, [&](const term::WaitContext&) { shapeSeen = screen.backend().cursorShape(); });
  FormReader form;
  form.add({.row = 1, .col = 1, .binding = FieldBinding::variable(text)});
  screen.press({key::Ins, key::F9}).type("a").press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  // The a pushes bcd one place right and a trailing blank falls off the end, so the length stays
  // five.
  EXPECT_EQ(text.asText(), "abcd ");
  EXPECT_EQ(shapeSeen, term::CursorShape::Insert);
  EXPECT_TRUE(insertMode());
}

TEST_F(FormReaderTest, ABadDateKeepsTheCursorInTheField) {
  Value when = Value::date(xbase::Date());
  FormReader form;
  form.add({.row = 1, .col = 1, .picture = "@D", .binding = FieldBinding::variable(when)});
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  screen.type("31042026").press(key::Enter);  // no 31 April: stays
  // The refused date stays in the field, so typing over the first two places is enough to turn
  // 31/04/2026 into 30/04/2026.
  screen.press(key::Home).type("30");         // overtype the day; Enter ends
  screen.press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  EXPECT_EQ(when.asDate(), xbase::Date::fromYmd(2026, 4, 30));
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);
}

TEST_F(FormReaderTest, AnImpossibleDateIsRefusedWithTheErrorToneInItsStyle) {
  struct Case {
    xbase::DateStyle style;
    const char* typed;
  };
  // The digits follow the order of each style: 31 April 2000 typed day first, and 29 February
  // 2001, not a leap year, typed year first.
  for (const Case& c : {Case{xbase::DateStyle::DayMonthYearDash, "31042000"},
                        Case{xbase::DateStyle::YearMonthDaySlash, "20010229"}}) {
    test::HeadlessConsole local;
    xbase::dateSettings().style = c.style;
    Value when = Value::date(xbase::Date());
    FormReader form;
    form.add({.row = 1, .col = 1, .picture = "@D", .binding = FieldBinding::variable(when)});
    // The refused date holds the reader in the field, so Esc is needed to end the read.
    local.type(c.typed).press(key::Enter).press(key::Esc);  // refused on Enter: still here
    ASSERT_TRUE(local.run([&] { form.read(); })) << c.typed;
    EXPECT_EQ(local.tones(), (std::vector<term::ToneRecord>{{100, 4}})) << c.typed;
  }
  // The style outlives this test, so the day-first one is put back for tests that do not set their
  // own.
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
}

// A field that says why an impossible date is refused does so in place of
// the error tone; the date stays as typed with the cursor on its first
// place, so Ctrl-Y clears it all.
TEST_F(FormReaderTest, AnImpossibleDateIsRefusedByTheFieldsOwnRefusalAndCtrlYClearsIt) {
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  // A real date to begin with shows that the empty one at the end comes from Ctrl-Y and not from
  // the start value.
  Value when = Value::date(xbase::Date::fromYmd(2026, 1, 1));
  int refusals = 0;
  std::string seen;
  FormReader form;
  form.add({.row = 1,
            .col = 1,
            .picture = "@D",
            .binding = FieldBinding::variable(when),
            .refuseUnrealDate = [&] { ++refusals; }});
  term::console().setHotKey(key::F9, [&](const term::WaitContext&) {
    seen = screen.text(1, 1, 10) + "|" + std::to_string(term::console().cursorCol());
  });
  screen.type("31042026").press(key::Enter).press(key::F9);  // refused on Enter
  screen.press(key::ctrl('Y')).press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(screen.tones().empty());
  // The field starts at column 1, so the cursor at 1 is on its first place.
  EXPECT_EQ(seen, "31/04/2026|1");
  // An empty date is no impossible one: the second Enter accepts it, and the refusal count stays
  // at one.
  EXPECT_TRUE(when.asDate().isEmpty());
}

TEST_F(FormReaderTest, DownOnTheLastFieldStaysUnlessUpDownExit) {
  Value a = Value::text("a");
  FormReader form;
  form.add({.row = 1, .col = 1, .binding = FieldBinding::variable(a)});
  // With a single field neither arrow has anywhere to go, so the read continues until Esc.
  screen.press({key::Down, key::Up, key::Esc});
  ReadResult result;
  ASSERT_TRUE(screen.run([&] { result = form.read(); }));
  EXPECT_EQ(result.exitKey, key::Esc);

  test::HeadlessConsole local;
  local.press(key::Down);
  // The same form is read a second time, now with upDownExit, and Down alone ends it and is
  // reported as the exit key.
  ASSERT_TRUE(local.run([&] { result = form.read({.upDownExit = true}); }));
  EXPECT_EQ(result.exitKey, key::Down);
}

TEST_F(FormReaderTest, ScrollingFieldShowsItsWindowOnly) {
  Value email = Value::text(std::string(50, ' '));
  FormReader form;
  form.add({.row = 2,
            .col = 0,
            .picture = "@S35 " + std::string(50, 'X'),
            .binding = FieldBinding::variable(email)});
  screen.type(std::string(40, 'a')).press(key::Enter);
  ASSERT_TRUE(screen.run([&] { form.read(); }));
  // Of the 40 letters typed the first 35 are on show, and the blank in column 35 proves that
  // nothing is drawn past the window.
  EXPECT_EQ(screen.text(2, 0, 36), std::string(35, 'a') + " ");
  // The variable holds all 50 places, whatever the window shows.
  EXPECT_EQ(email.asText(), std::string(40, 'a') + std::string(10, ' '));
}

}  // namespace
}  // namespace tlr::ui
