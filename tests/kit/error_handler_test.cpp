/*
 * Feeds made-up errors to handleRuntimeError and checks the outcome it returns together with what
 * it leaves behind: tones, alerts, the network error flag and the log file. The fixture points the
 * handler at a log in a temporary folder and replaces its hooks with ones that write into the
 * fixture's members. Handler, hooks and flag outlive a single test, so they are set before each
 * one and put back after it. Errors that need a call trace are thrown inside named operations and
 * handled once caught.
 */
#include "kit/error_handler.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/operation_frame.h"
#include "platform/dbf/table.h"
#include "platform/term/cp437.h"
#include "tests/support/utf8_file.h"

namespace tlr::kit {
namespace {

namespace fs = std::filesystem;

// One call of the plainAlert hook. An empty button list means that the handler named no buttons
// itself.
struct ShownAlert {
  std::string message;
  std::vector<std::string> buttons;
};

// A fresh working folder for the log, the handler installed on it, and
// hooks that record what the user would have seen and heard.
class ErrorHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tlr-errorlog-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so pattern holds the real folder name
    // only after this call. A failure here ends SetUp, and the test body is then not run.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    log_ = folder_ / "ERROR.LOG";
    errorSys("APPLICATION", log_);
    setNetworkError(false);
    // These hooks capture this and write into the fixture's members, so they must not stay
    // installed after the fixture is gone.
    ErrorHandlerHooks hooks;
    hooks.tone = [this](int hertz, double ticks) { tones.emplace_back(hertz, ticks); };
    hooks.printerReady = [this] {
      ++printerWaits;
      return printerAnswersReady;
    };
    hooks.plainAlert = [this](std::string_view message, const std::vector<std::string>& buttons) {
      alerts.push_back({std::string(message), buttons});
    };
    // The first list is ignored here; the tests look at the trace and at the lines meant for the
    // printer.
    hooks.detailsScreen = [this](const std::vector<std::string>&,
                                 const std::vector<std::string>& trace,
                                 const std::vector<std::string>& printed) {
      detailsTrace = trace;
      printedReport = printed;
    };
    setErrorHandlerHooks(std::move(hooks));
  }
  void TearDown() override {
    // The hooks go first because they point into this fixture, which is destroyed soon after
    // TearDown.
    setErrorHandlerHooks({});
    errorSys();
    setNetworkError(false);
    // With an error code passed in, remove_all reports a failure there instead of throwing out of
    // the clean-up.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::string logText() const {
    // Binary mode keeps the CR LF pairs as they were written. A log that does not exist reads as
    // an empty text.
    std::ifstream in(log_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  fs::path log_;
  std::vector<std::pair<int, double>> tones;
  std::vector<ShownAlert> alerts;
  int printerWaits = 0;
  // Set by a test before it calls the handler; it is the answer the printerReady hook gives.
  bool printerAnswersReady = false;
  std::vector<std::string> detailsTrace;
  std::vector<std::string> printedReport;
};

// Fields not named here keep the defaults of ErrorRecord, so a test shows just the values its case
// depends on.
ErrorRecord record(int genCode, int osCode = 0, bool canDefault = false, bool canRetry = false,
                   std::string operation = {}) {
  ErrorRecord r;
  r.genCode = genCode;
  r.osCode = osCode;
  r.canDefault = canDefault;
  r.canRetry = canRetry;
  r.operation = std::move(operation);
  return r;
}

struct QuietCase {
  const char* name;
  ErrorRecord record;
  bool setsNetworkError;
};

// These errors let the program carry on with a default value. The refused open and the refused
// append lock also raise the network error flag, which tells the caller that the table was not
// available; a zero division leaves it alone.
TEST_F(ErrorHandlerTest, SettledErrorsAreQuietAndWriteNoLog) {
  const QuietCase cases[] = {
      {"division by zero", record(kGenZeroDivision, 0, false, false, "/"), false},
      {"modulus by zero", record(kGenZeroDivision, 0, false, false, "%"), false},
      {"refused shared open", record(kGenOpen, 32, true), true},
      {"refused append lock", record(kGenAppendLock, 0, true), true},
  };
  for (const QuietCase& c : cases) {
    // Without this reset the flag raised by the refused open would still be up for the append
    // lock, and that case would pass even if the handler did nothing.
    setNetworkError(false);
    EXPECT_EQ(handleRuntimeError(RuntimeError(c.record)), ErrorOutcome::UseDefault) << c.name;
    EXPECT_EQ(networkError(), c.setsNetworkError) << c.name;
  }
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(tones.empty());
  EXPECT_FALSE(fs::exists(log_));
}

// Each record is close to one that gets settled but misses a condition: the open with code 32 may
// not default, the next has code 5 instead of 32, the append lock may not default, and the print
// error may default but not retry.
TEST_F(ErrorHandlerTest, OpenAndAppendErrorsThatMayNotDefaultAreFatal) {
  const ErrorRecord cases[] = {
      record(kGenOpen, 32, false),
      record(kGenOpen, 5, true),
      record(kGenAppendLock, 0, false),
      record(kGenPrint, 0, true, false),
  };
  for (const ErrorRecord& fatalRecord : cases) {
    EXPECT_EQ(handleRuntimeError(RuntimeError(fatalRecord)), ErrorOutcome::Quit)
        << fatalRecord.genCode;
  }
  // The flag stays down even for code 32, since a fatal error is not handed back to the caller as
  // a network refusal.
  EXPECT_FALSE(networkError());
}

TEST_F(ErrorHandlerTest, PrinterReadyAgainRetriesTheWrite) {
  printerAnswersReady = true;
  EXPECT_EQ(handleRuntimeError(RuntimeError(record(kGenPrint, 0, false, true))),
            ErrorOutcome::Retry);
  // The printer is asked once, and its yes is enough to retry without any message.
  EXPECT_EQ(printerWaits, 1);
  EXPECT_TRUE(alerts.empty());
  EXPECT_FALSE(fs::exists(log_));
}

// Same record as in the retry test; only the printer's answer differs. Giving up ends the print
// request and not the program, so there is a warning but no log.
TEST_F(ErrorHandlerTest, PrinterAbandonedEndsThePrintRequest) {
  printerAnswersReady = false;
  EXPECT_EQ(handleRuntimeError(RuntimeError(record(kGenPrint, 0, false, true))),
            ErrorOutcome::Abandon);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "WARNING:  Print job not completed!;Print request aborted.");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"Cancel"});
  EXPECT_EQ(tones, (std::vector<std::pair<int, double>>{{300, 3}}));
  EXPECT_FALSE(fs::exists(log_));
}

// A file found damaged while it was read is shown, naming the file and the
// reason, and only what asked for it is given up; a file that could not be
// written stays fatal, since the tables may be half changed.
TEST_F(ErrorHandlerTest, AFileFoundDamagedOnReadingIsShownAndGivenUpWithoutALog) {
  const dbf::DamagedFile damaged("TLR070.DBT",
                                 "the memo pointer 9999 is past the end of the memo file");
  // The conversion must keep both the file name and the kind of failure, because the handler
  // chooses between giving up and quitting from the converted error alone.
  const RuntimeError settled = RuntimeError::fromException(damaged);
  EXPECT_EQ(settled.record().fileName, "TLR070.DBT");
  EXPECT_EQ(handleRuntimeError(settled), ErrorOutcome::Abandon);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message,
            "ERROR:  TLR070.DBT: the memo pointer 9999 is past the end of the memo file");
  EXPECT_TRUE(alerts[0].buttons.empty());
  EXPECT_EQ(tones, (std::vector<std::pair<int, double>>{{100, 4}}));
  EXPECT_FALSE(fs::exists(log_));

  // This one is a plain DbfError, not a DamagedFile, and that difference turns the outcome from
  // Abandon into Quit and brings the log into being.
  const dbf::DbfError unwritten("TLR070.DBF", "cannot write: No space left on device");
  EXPECT_EQ(handleRuntimeError(RuntimeError::fromException(unwritten)), ErrorOutcome::Quit);
  EXPECT_TRUE(fs::exists(log_));
}

// Opens two nested operations so that the trace has a known order, CUMULATE inside SAVEMATCHDATA.
// The error is handled after this function has been left, so it has to carry its trace with it.
void failInsideSave() {
  TLR_OP("SAVEMATCHDATA");
  TLR_OP("CUMULATE");
  ErrorRecord error = record(1, 0, false, false, "+");
  error.subSystem = "BASE";
  error.subCode = 1081;
  error.description = "Argument error";
  error.args = {xbase::Value::number(1), xbase::Value::text("AB")};
  throw RuntimeError(error);
}

RuntimeError caughtFromSave() {
  try {
    failInsideSave();
  } catch (const RuntimeError& error) {
    return error;
  }
  // Reached only if nothing was thrown; it makes the test fail instead of going on without an
  // error.
  throw std::logic_error("no error was raised");
}

// The report's lines as written: each report starts with a line break and
// its lines are separated by CR LF.
std::vector<std::string> splitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    // At the last line end is npos, so the count is huge and substr stops at the end of the text.
    // For "ab\r\ncd" the first round takes "ab" and moves start to 4, and the second takes "cd". A
    // text that ends in CR LF gives an empty last line.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

TEST_F(ErrorHandlerTest, FatalErrorAppendsOneReportAndTellsTheUser) {
  EXPECT_EQ(handleRuntimeError(caughtFromSave()), ErrorOutcome::Quit);

  const std::string text = logText();
  ASSERT_EQ(text.substr(0, 2), "\r\n");
  // The first two characters are the line break that opens the report. They are skipped so that
  // index 0 is the rule of equals signs and the indexes below match the report's layout.
  const std::vector<std::string> lines = splitCrLf(text.substr(2));
  EXPECT_EQ(lines.front(), std::string(70, '='));
  EXPECT_EQ(lines[1].rfind("ErrorSaver:  This run-time error logged on ", 0), 0u);
  EXPECT_EQ(lines[2], "Application          = APPLICATION");
  EXPECT_EQ(lines[20], "Traceback: Proc (Line)     Error Information");
  // The traceback and the details run side by side from index 22, innermost operation first. The
  // line number inside the brackets moves with this source file, so the checks step around it.
  EXPECT_EQ(lines[22].substr(0, 11), " CUMULATE (");
  EXPECT_EQ(lines[22].substr(23), "   arg count         2");
  EXPECT_EQ(lines[23].substr(0, 16), " SAVEMATCHDATA (");
  EXPECT_EQ(lines[23].substr(23), "   args              1, AB");
  // The trace has two entries, so the third detail stands beside a blank left column. Its text
  // starts at offset 27, one further right than the 26 of rows that name an operation.
  EXPECT_EQ(lines[24], std::string(24, ' ') + "   canDefault        No ");
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(lines[lines.size() - 2],
            "- END - END - END - END - END - END - END - END - END - END - END - END - END ");
  // One report only.
  EXPECT_EQ(text.find(std::string(70, '='), 3), std::string::npos);

  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message,
            "WARNING:;;A SYSTEM ERROR HAS OCCURED;;IN THE APPLICATION APPLICATION.;;PLEASE "
            "CONTACT CUSTOMER SUPPORT;(see manual for details).;;WITH \"ERROR.LOG\" FILE "
            "CONTENTS!");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"Quit"});
  EXPECT_EQ(tones, (std::vector<std::pair<int, double>>{{400, 2}, {200, 6}}));
  ASSERT_EQ(detailsTrace.size(), 2u);
  EXPECT_EQ(detailsTrace[0].rfind("CUMULATE (", 0), 0u);
  // The printed copy ends with the END line, while the log has a form feed after it.
  EXPECT_EQ(printedReport.back().substr(0, 6), "- END ");
}

// The log is text for people to read on this system: a detail the screen
// shows in its code page (a name read from a table) is written in UTF-8,
// while the printed copy stays screen text for the print device.
TEST_F(ErrorHandlerTest, TheLogHoldsTheLettersOfTheDetailsInUtf8) {
  ErrorRecord error = record(1);
  error.description = "Argument error";
  error.args = {xbase::Value::text(term::cp437("Ébury Vale"))};
  // The same name is one byte for its first letter in code page 437 and two in UTF-8, so the two
  // searches below cannot both succeed on unconverted text.
  EXPECT_EQ(handleRuntimeError(RuntimeError(error)), ErrorOutcome::Quit);
  const std::string text = logText();
  EXPECT_NE(text.find("args              Ébury Vale\r\n"), std::string::npos) << text;
  EXPECT_TRUE(test::iconvReadsUtf8(log_));
  const std::string printed = "args              " + term::cp437("Ébury Vale");
  // The detail shares its row with the traceback column, so the comparison is with the end of the
  // line.
  EXPECT_TRUE(std::any_of(printedReport.begin(), printedReport.end(),
                          [&](const std::string& line) { return line.ends_with(printed); }));
}

// A log that cannot be written (here its folder is missing, which stops
// root as well) has no contents to send: the notice does not ask for them.
TEST_F(ErrorHandlerTest, AnUnwritableLogIsNotAskedFor) {
  // Replaces the log path set in SetUp. The folder "gone" is not created, so opening the log must
  // fail, yet the outcome stays Quit and the user is still told.
  errorSys("APPLICATION", folder_ / "gone" / "ERROR.LOG");
  EXPECT_EQ(handleRuntimeError(caughtFromSave()), ErrorOutcome::Quit);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message,
            "WARNING:;;A SYSTEM ERROR HAS OCCURED;;IN THE APPLICATION APPLICATION.;;PLEASE "
            "CONTACT CUSTOMER SUPPORT;(see manual for details).;;\"ERROR.LOG\" COULD NOT BE "
            "WRITTEN.");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"Quit"});
}

TEST_F(ErrorHandlerTest, ASecondFatalErrorAppendsAfterTheFirst) {
  {
    // The block closes the stream, so these bytes are in the file before the handler appends. The
    // text has no line end of its own; the line break that opens a report separates the two.
    std::ofstream earlier(log_, std::ios::binary);
    earlier << "report of an earlier run";
  }
  handleRuntimeError(caughtFromSave());
  const std::string once = logText();
  ErrorRecord second;
  second.description = "Second";
  handleRuntimeError(RuntimeError(second));
  const std::string twice = logText();

  EXPECT_EQ(once.rfind("report of an earlier run\r\n" + std::string(70, '='), 0), 0u);
  // The second report may add to the log but must leave what is already there unchanged, byte for
  // byte.
  ASSERT_EQ(twice.substr(0, once.size()), once);
  const std::string secondReport = twice.substr(once.size());
  EXPECT_EQ(secondReport.rfind("\r\n" + std::string(70, '=') + "\r\n", 0), 0u);
  EXPECT_NE(secondReport.find("description       Second"), std::string::npos);
  // Nothing from the first error may leak into the report of the second.
  EXPECT_EQ(secondReport.find("description       Argument error"), std::string::npos);
}

TEST(FatalNoticeTextTest, NamesTheApplicationInCapitals) {
  EXPECT_NE(fatalNoticeText("tallora").find(";;IN THE TALLORA APPLICATION.;;"), std::string::npos);
}

// A zero divisor gives 0 instead of raising an error or returning infinity, also for a negative
// dividend. 7 by 2 gives 3.5, so the quotient is not cut to a whole number.
TEST(ZeroDivisionTest, ZeroDivisorGivesZero) {
  EXPECT_EQ(divide(7, 0), 0);
  EXPECT_EQ(divide(7, 2), 3.5);
  EXPECT_EQ(modulo(7, 0), 0);
  EXPECT_EQ(modulo(7, 4), 3);
  EXPECT_EQ(divide(-7, 0), 0);
}

}  // namespace
}  // namespace tlr::kit
