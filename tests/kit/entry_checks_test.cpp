// The parts of the text helpers that talk to the user: the blank-entry
// check, the "Is this correct?" question, the file-error message and the
// faulty calls of the ordinal and age helpers, on the headless screen.
#include "kit/entry_checks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "data/ages.h"
#include "kit/date_text.h"
#include "kit/file_error_check.h"
#include "kit/operation_frame.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace key = term::key;

// Presses F9 while a box waits to copy the screen as it is shown, then goes
// on with the rest of the script.
class BoxWatcher {
 public:
  BoxWatcher() {
    term::console().setHotKey(key::F9,
                              [this](const term::WaitContext&) { shown_ = screen_.dump(); });
  }
  test::HeadlessConsole& screen() { return screen_; }
  const std::string& shown() const { return shown_; }

 private:
  test::HeadlessConsole screen_;
  std::string shown_;
};

const term::ToneRecord kErrorTone{100, 4};

TEST(NotEmptyTest, RefusesAnEmptyFieldWithTheBlankEntryMessage) {
  BoxWatcher watcher;
  watcher.screen().press({key::F9, key::Enter});
  bool accepted = true;
  EXPECT_TRUE(watcher.screen().run([&] { accepted = notEmpty(xbase::Value::text("   "), false); }));
  EXPECT_FALSE(accepted);
  EXPECT_NE(watcher.shown().find("ERROR:  Entry cannot be blank!"), std::string::npos)
      << watcher.shown();
  EXPECT_NE(watcher.shown().find("Re-enter"), std::string::npos);
  ASSERT_FALSE(watcher.screen().tones().empty());
  EXPECT_EQ(watcher.screen().tones().front(), kErrorTone);
}

TEST(NotEmptyTest, LeavingUpwardsOrAFilledFieldPasses) {
  test::HeadlessConsole screen;
  bool upwards = false;
  bool filled = false;
  EXPECT_TRUE(screen.run([&] {
    upwards = notEmpty(xbase::Value::text(""), true);
    filled = notEmpty(xbase::Value::text("Smith"), false);
  }));
  EXPECT_TRUE(upwards);
  EXPECT_TRUE(filled);
  EXPECT_TRUE(screen.tones().empty());
}

TEST(YnaTest, AnswersYesNoAbortOrEsc) {
  const std::pair<std::vector<int>, int> cases[] = {
      {{key::Enter}, 1},
      {{key::Right, key::Enter}, 2},
      {{key::Right, key::Right, key::Enter}, 3},
      {{key::Esc}, 0},
  };
  for (const auto& [keys, expected] : cases) {
    BoxWatcher watcher;
    watcher.screen().press(key::F9);
    for (int code : keys) watcher.screen().press(code);
    int answer = -1;
    EXPECT_TRUE(watcher.screen().run([&] { answer = yna(); }));
    EXPECT_EQ(answer, expected);
    EXPECT_NE(watcher.shown().find("Is this correct?"), std::string::npos);
    EXPECT_NE(watcher.shown().find("Abort"), std::string::npos);
  }
}

TEST(OrdinalNumberTest, AFractionIsAFaultyCall) {
  BoxWatcher watcher;
  watcher.screen().press({key::F9, key::Enter});
  std::string result;
  EXPECT_TRUE(watcher.screen().run([&] { result = ordinalNumber(2.5); }));
  EXPECT_EQ(result, "ERROR");
  EXPECT_NE(watcher.shown().find("Only integer values may be converted to ordinal numbers!"),
            std::string::npos)
      << watcher.shown();
}

TEST(CalcAgeTest, ArgumentsThatAreNotDatesGiveAnEmptyText) {
  BoxWatcher watcher;
  watcher.screen().press({key::F9, key::Enter});
  std::string age = "unset";
  EXPECT_TRUE(watcher.screen().run([&] {
    age = calcAge(xbase::Value::text("13/12/2010"), xbase::Value::date(xbase::Date::today()));
  }));
  EXPECT_EQ(age, "");
  EXPECT_NE(watcher.shown().find("Parameters passed to CalcAge() are not Dates!"),
            std::string::npos)
      << watcher.shown();
}

TEST(FileErrorCheckTest, NothingShownAfterASuccess) {
  test::HeadlessConsole screen;
  recordFileResult(0);
  bool failed = true;
  EXPECT_TRUE(screen.run([&] { failed = fileErrorCheck(kFileOpen); }));
  EXPECT_FALSE(failed);
  EXPECT_TRUE(screen.tones().empty());
}

TEST(FileErrorCheckTest, NamesTheActionTheErrorAndTheOperation) {
  BoxWatcher watcher;
  watcher.screen().press({key::F9, key::Enter});
  bool failed = false;
  int failedLine = 0;
  // Written outside the assertion macro, whose expansion would give every
  // line inside it the macro's line.
  const auto printFileName = [&] {
    TLR_OP("PRINTFILENAME");
    recordFileResult(EWOULDBLOCK);  // the open refused: another program holds the file
    failed = fileErrorCheck(kFileOpen);
    failedLine = __LINE__ - 2;  // the failed operation, the line before the check
  };
  EXPECT_TRUE(watcher.screen().run(printFileName));
  recordFileResult(0);
  EXPECT_TRUE(failed);
  const std::string& shown = watcher.shown();
  EXPECT_NE(shown.find("FILE OPEN ERROR:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("DOS Error 32: Sharing violation"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Occurred in function PRINTFILENAME on line " + std::to_string(failedLine)),
            std::string::npos)
      << shown;
  ASSERT_FALSE(watcher.screen().tones().empty());
  EXPECT_EQ(watcher.screen().tones().front(), kErrorTone);
}

}  // namespace
}  // namespace tlr::kit
