/*
 * Checks how an error becomes a report, stage by stage. errorDetails turns a record into labelled
 * texts, errorReportLines sets them beside the call trace under a block of system facts, and
 * appendErrorReport puts the lines into the log. The layout tests use fixed facts so that whole
 * lines can be compared, while others gather real facts or work on real files in a temporary
 * folder. Many checks address a line by its index, so adding or removing a heading line shifts
 * them all.
 */
#include "kit/error_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/term/cp437.h"
#include "platform/xbase/date.h"
#include "tests/platform/os/temp_folder.h"

namespace tlr::kit {
namespace {

using xbase::Date;
using xbase::Value;

ErrorLogFacts fixedFacts() {
  ErrorLogFacts facts;
  facts.date = "09/03/2026";
  facts.time = "14:05:09";
  facts.operatingSystem = "Debian GNU/Linux 12 (bookworm), Linux 6.1.0";
  facts.compiler = "GCC 12.2.0";
  facts.currentAlias = "INDIV";
  facts.freeDiskBytes = 1234567890;
  facts.location = "/opt/tlr";
  facts.environment = {{"PATH", "/usr/bin:/bin"},
                       {"COMSPEC", std::nullopt},
                       {"LANG", "en_GB.UTF-8"},
                       {"TEMP", std::nullopt},
                       {"TMP", "/tmp"}};
  facts.memory = {2048000, 1024000, 8192000, 512};
  return facts;
}

TEST(ErrorDetailsTest, NineteenLabelledTextsInOrder) {
  // The date style is shared by the whole program, so it is saved here and restored before the
  // comparison; a failing check then cannot leave the style changed for later tests.
  xbase::DateSettings saved = xbase::dateSettings();
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  ErrorRecord record;
  record.genCode = 21;
  record.osCode = 32;
  record.subSystem = "DBFNTX";
  record.subCode = 1001;
  record.severity = 2;
  record.description = "Open error";
  record.operation = "USE";
  record.fileName = "TLR030.DBF";
  // One argument of each of three kinds: they are joined by a comma and a space, and the date
  // follows the style set above, giving 09/03/2026 for 9 March.
  record.args = {Value::number(1), Value::text("AB"), Value::date(Date::fromYmd(2026, 3, 9))};
  record.tries = 1;
  record.canRetry = true;
  // The four numbers become the last four lines, in the same order. Labels are padded to 18
  // characters, and No is padded to the width of Yes.
  const std::vector<std::string> details = errorDetails(record, {100, 200, 300, 400});
  xbase::dateSettings() = saved;
  const std::vector<std::string> expected = {
      "arg count         3",          "args              1, AB, 09/03/2026",
      "canDefault        No ",        "canRetry          Yes",
      "canSubstitute     No ",        "description       Open error",
      "filename          TLR030.DBF", "genCode           21",
      "operation         USE",        "osCode            32: Sharing violation",
      "severity          2",          "subCode           1001",
      "subSystem         DBFNTX",     "tries             1",
      "----------------- ",           "Free memory   (0) 100",
      "Largest block (1) 200",        "Run Area      (2) 300",
      "VM            (3) 400",
  };
  EXPECT_EQ(details, expected);
}

// Code 0 stands for no system error and reads n/a, where any lookup of a text would be misleading;
// an empty argument list is named as such and not left blank.
TEST(ErrorDetailsTest, NoArgumentsAndNoOsCode) {
  const std::vector<std::string> details = errorDetails(ErrorRecord{}, {});
  EXPECT_EQ(details[0], "arg count         0");
  EXPECT_EQ(details[1], "args              <none>");
  EXPECT_EQ(details[9], "osCode            0: n/a");
}

TEST(ErrorDetailsTest, UndefinedOsCodeAndLongArgumentsAreCut) {
  ErrorRecord record;
  record.osCode = 183;
  record.args = {Value::text(std::string(30, 'x')), Value::text("yyyyyyyyyy")};
  const std::vector<std::string> details = errorDetails(record, {});
  EXPECT_EQ(details[9], "osCode            183: Undefined or reserved error code!");
  // The joined arguments are cut to 35 characters: 30 of x, 2 for the separator and 3 of the ten
  // y.
  EXPECT_EQ(details[1], "args              " + std::string(30, 'x') + ", yyy");

  record.osCode = 36;  // a text longer than 35 characters is cut
  EXPECT_EQ(errorDetails(record, {})[9], "osCode            36: Sharing buffer overflow");
  record.osCode = 19;
  // The limit of 35 applies to the text alone, not to the number and colon before it; the part
  // kept here is exactly 35 characters long.
  EXPECT_EQ(errorDetails(record, {})[9],
            "osCode            19: Attempt to write on write-protected");
}

TEST(ErrorReportLinesTest, LayoutOfTheLogCopy) {
  // Three operations against two details: the rows run on until the longer list is used up, so
  // MAIN gets an empty detail.
  const std::vector<std::string> trace = {"MVPCALC (120)", "SAVEMATCHDATA (45)", "MAIN (12)"};
  const std::vector<std::string> details = {"d1", "d2"};
  const std::vector<std::string> lines =
      errorReportLines("APPLICATION", trace, details, fixedFacts(), ReportCopy::LogFile);
  const std::vector<std::string> expected = {
      std::string(70, '='),
      "ErrorSaver:  This run-time error logged on 09/03/2026 at 14:05:09",
      "Application          = APPLICATION",
      "Operating system     = Debian GNU/Linux 12 (bookworm), Linux 6.1.0",
      "Compiler & Version   = GCC 12.2.0",
      "Network User ID      = Not available",
      "Avail. File Handles  = Not available",
      "Current DBF Alias    = INDIV",
      "Available diskspace  = 1,234,567,890",
      "Current location     = /opt/tlr",
      "(envrmt)    PATH     = /usr/bin:/bin",
      "(envrmt)    COMSPEC  = <none>",
      "(envrmt)    LANG     = en_GB.UTF-8",
      "(envrmt)    TEMP     = <none>",
      "(envrmt)    TMP      = /tmp",
      "Linker Version       = 7.00",
      "Free Dynamic Memory  = 20,480kb",
      "Execution Mode       = Protected",
      "DOS Extender Host    = ",
      std::string(74, '-'),
      "Traceback: Proc (Line)     Error Information",
      "~~~~~~~~~~~~~~~~~~~~~~~~   ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
      " MVPCALC (120)            d1",
      " SAVEMATCHDATA (45)       d2",
      " MAIN (12)                ",
      "",
      "   PROBLEM :-",
      "",
      "",
      "   FIX :-",
      "",
      "",
      "- END - END - END - END - END - END - END - END - END - END - END - END - END ",
      "\f",
  };
  EXPECT_EQ(lines, expected);
}

TEST(ErrorReportLinesTest, PrintedCopyHasNoReaderSectionNorFormFeed) {
  const std::vector<std::string> lines =
      errorReportLines("APPLICATION", {"A (1)"}, {"d1", "d2"}, fixedFacts(), ReportCopy::Printed);
  // Here the details are the longer list, so the second one has blanks where an operation would
  // stand.
  EXPECT_EQ(lines[22], " A (1)                    d1");
  EXPECT_EQ(lines[23], std::string(24, ' ') + "   d2");
  // 22 heading lines, 2 rows, a blank line and the END line make 26. The log copy would add the
  // PROBLEM and FIX section and a form feed.
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[24], "");
  EXPECT_EQ(lines[25].substr(0, 6), "- END ");
}

// Each copy is in the encoding of where it goes: the log file is UTF-8 text,
// the printed copy screen text (code page 437) for the print device. The
// program's own texts (the details, a name from a table) are code page 437,
// the system's (folders, environment) UTF-8.
TEST(ErrorReportLinesTest, EachCopyIsInTheEncodingOfWhereItGoes) {
  // The location arrives in UTF-8 and the detail in code page 437, so each copy has one of them to
  // convert and one to pass through. Converting everything, or nothing, would spoil one of the two
  // lines checked.
  ErrorLogFacts facts = fixedFacts();
  facts.location = "/srv/Club Data Ü";
  const std::vector<std::string> details = {"args              " + term::cp437("Ébury Vale")};
  struct Case {
    ReportCopy copy;
    std::string location;
    std::string args;
  };
  const Case cases[] = {
      {ReportCopy::LogFile, "/srv/Club Data Ü", "Ébury Vale"},
      {ReportCopy::Printed, "/srv/Club Data " + term::cp437("Ü"), term::cp437("Ébury Vale")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy == ReportCopy::LogFile ? "log file" : "printed");
    const auto lines = errorReportLines("APPLICATION", {"MAIN (1)"}, details, facts, c.copy);
    EXPECT_EQ(lines[9], "Current location     = " + c.location);
    EXPECT_EQ(lines[22], " MAIN (1)                 args              " + c.args);
  }
}

TEST(ErrorReportLinesTest, NoSelectedTableShowsNone) {
  ErrorLogFacts facts = fixedFacts();
  // An empty alias means that no table is selected. The trace and the details are empty too, which
  // must not disturb the heading lines.
  facts.currentAlias.clear();
  const auto lines = errorReportLines("APPLICATION", {}, {}, facts, ReportCopy::LogFile);
  EXPECT_EQ(lines[7], "Current DBF Alias    = <none>");
}

// Guards the list of logged variables: a name added to it later fails here if it looks like a
// secret. The second loop shows that the check itself works, for lower case as well as capitals
// and for PASSWD as well as PASSWORD.
TEST(ErrorLogEnvironmentTest, NoLoggedVariableSuggestsASecret) {
  for (const std::string& name : loggedEnvironmentNames()) {
    EXPECT_FALSE(looksLikeSecretName(name)) << name;
  }
  for (const char* name : {"API_TOKEN", "DB_PASSWORD", "client_secret", "AWS_ACCESS_KEY_ID",
                           "GIT_CREDENTIALS", "PASSWD"}) {
    EXPECT_TRUE(looksLikeSecretName(name)) << name;
  }
}

TEST(ErrorLogEnvironmentTest, GatheredFactsNameOnlyTheLoggedVariables) {
  const ErrorLogFacts facts = gatherErrorLogFacts();
  // The sizes must agree before the loop, which uses one index for both lists; the order has to
  // match too.
  ASSERT_EQ(facts.environment.size(), loggedEnvironmentNames().size());
  for (std::size_t i = 0; i < facts.environment.size(); ++i) {
    EXPECT_EQ(facts.environment[i].first, loggedEnvironmentNames()[i]);
  }
  // Eight characters, as in 14:05:09.
  EXPECT_EQ(facts.time.size(), 8u);
  EXPECT_FALSE(facts.location.empty());
}

// The log is the program's own file: a link or a second name under its name
// is replaced by a new log, never written through; a folder there is not
// written at all. What they lead to stays byte for byte as it was.
struct LogShape {
  const char* name;
  // Puts something at the log's path before the report is written; outside is a file that already
  // exists in another folder.
  std::function<void(const std::filesystem::path& log, const std::filesystem::path& outside)> make;
  // Both the result expected from appendErrorReport and the choice of checks made afterwards.
  bool written;
};

const LogShape kLogShapes[] = {
    {"LinkOutside", [](const auto& log, const auto& o) { std::filesystem::create_symlink(o, log); },
     true},
    {"SecondNameOfFileOutside",
     [](const auto& log, const auto& o) { std::filesystem::create_hard_link(o, log); }, true},
    {"Folder", [](const auto& log, const auto&) { std::filesystem::create_directory(log); }, false},
};

class ErrorLogShapes : public ::testing::TestWithParam<LogShape> {};

TEST_P(ErrorLogShapes, AreNeverAppendedThrough) {
  tlr::testing::TempFolder temp;
  std::filesystem::create_directories(temp / "data");
  const std::filesystem::path outside = temp / "precious.txt";
  tlr::testing::writeFile(outside, "precious bytes\n");
  const std::filesystem::path log = temp / "data" / "ERROR.LOG";
  // Must come after the outside file is written and the data folder created, since a hard link
  // needs an existing file and a folder to stand in.
  GetParam().make(log, outside);

  EXPECT_EQ(appendErrorReport(log, {"one", "two"}), GetParam().written);
  EXPECT_EQ(tlr::testing::readFile(outside), "precious bytes\n");
  struct stat info {};
  // lstat looks at the entry itself. stat would follow a link left in place and report the regular
  // file behind it.
  ASSERT_EQ(::lstat(log.c_str(), &info), 0);
  if (GetParam().written) {
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // A count of 1 shows that the log no longer shares its content with the outside file.
    EXPECT_EQ(info.st_nlink, 1u);
    // The new log holds the report and nothing of the outside file. The report opens with CR LF,
    // which also separates its lines, and none follows the last line.
    EXPECT_EQ(tlr::testing::readFile(log), "\r\none\r\ntwo");
  } else {
    EXPECT_TRUE(S_ISDIR(info.st_mode));
  }
}

// The shape's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(All, ErrorLogShapes, ::testing::ValuesIn(kLogShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tlr::kit
