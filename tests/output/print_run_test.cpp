// Print runs end to end: the printer choice, the print file's name, a
// report body with its page furniture written to STATS.TXT or to the PDF
// printer, the overwrite question, and Esc during a run.
#include "output/print_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/error_handler.h"
#include "kit/error_screens.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/print_folder.h"
#include "output/page_furniture.h"
#include "platform/term/cp437.h"
#include "platform/term/keys.h"
#include "tests/support/headless.h"
#include "tests/support/print_folder.h"
#include "tests/support/utf8_file.h"

namespace tlr::output {
namespace {

using kit::ppCol;
using kit::ppRow;
using kit::printPS;
using term::key::Down;
using term::key::Enter;
using term::key::Esc;
using term::key::F9;
using test::HeadlessConsole;
using test::PrintFolder;
using test::readFile;
using test::splitAt;

// Two pages of a report: header, title, two rows, a second page with one
// row and the date footer.
void sampleReport() {
  pageHeader();
  sectionHeader("BATTING");
  reportRun().firstPage = false;
  printPS(ppRow() + 3, 10, "Smith");
  printPS(ppRow(), 40, "123");
  printPS(ppRow() + 1, 10, "Jones");
  printPS(ppRow(), 40, "45");
  checkAbort();
  pageHeader();
  printPS(ppRow() + 3, 10, "Brown");
  printPS(ppRow(), 40, "7");
  dateFooter();
}

std::string at(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column), ' ') + text;
}

// Records whether the screen shows a text when F9 is pressed (a hot key is
// honoured while a box waits).
class ScreenWitness {
 public:
  ScreenWitness(HeadlessConsole& screen, std::string text)
      : screen_(screen), text_(std::move(text)) {
    term::console().setHotKey(
        F9, [this](const term::WaitContext&) { seen_ = seen_ || screen_.contains(text_); });
  }
  bool seen() const { return seen_; }

 private:
  HeadlessConsole& screen_;
  std::string text_;
  bool seen_ = false;
};

class PrintRun : public ::testing::Test {
 protected:
  void SetUp() override {
    kitStatus_ = folder_.startKit();
    folder_.makeControl("Anytown CC");
  }

  // Keys of the choice of the text file "stats" (the list starts on the
  // kit's printer "PDF File", the text file is below it).
  void chooseTextFile(HeadlessConsole& screen) {
    screen.press({Down, Enter}).type("stats").press(Enter);
  }

  PrintFolder folder_;
  int kitStatus_ = -1;
};

TEST_F(PrintRun, ToTheTextFileWritesTheReportAndItsFurnitureAtTheirRows) {
  HeadlessConsole screen;
  chooseTextFile(screen);
  screen.press(Enter);                  // "Accept file name "STATS.TXT" ?" Yes
  screen.waitTicks(1000).press(Enter);  // the notice naming the file written
  bool completed = false;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport); }));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(inPrintRun());
  EXPECT_FALSE(kit::printDevice().isOpen());

  const std::string file = readFile(folder_.path() / "STATS.TXT");
  const std::vector<std::string> pages = splitAt(file, '\f');
  ASSERT_EQ(pages.size(), 2u) << file;
  const std::vector<std::string> first = splitAt(pages[0], '\n');
  ASSERT_EQ(first.size(), 13u) << pages[0];
  EXPECT_EQ(first[1], at(35, "ANYTOWN CC"));
  EXPECT_EQ(first[4], at(36, "BATTING"));
  EXPECT_EQ(first[7], at(10, "Smith") + at(25, "123"));
  EXPECT_EQ(first[8], at(10, "Jones") + at(25, "45"));
  EXPECT_EQ(first[12], "Continued ...");
  const std::vector<std::string> second = splitAt(pages[1], '\n');
  ASSERT_EQ(second.size(), 63u) << pages[1];
  EXPECT_EQ(second[1], at(35, "ANYTOWN CC"));
  EXPECT_EQ(second[3], at(73, "Page: 2"));
  EXPECT_EQ(second[6], at(10, "Brown") + at(25, "7"));
  EXPECT_EQ(second[62].rfind("Printed: ", 0), std::string::npos);  // right-justified
  EXPECT_EQ(second[62].size(), 80u);
  EXPECT_NE(second[62].find("Printed: "), std::string::npos);
  EXPECT_EQ(kit::aPageSet().printerType, 3);
  EXPECT_EQ(kit::aPageSet().margin, 0);

  // The completion tones.
  ASSERT_GE(screen.tones().size(), 3u);
  const auto& tones = screen.tones();
  EXPECT_EQ(tones[tones.size() - 3].frequencyHz, 300);
  EXPECT_EQ(tones[tones.size() - 2].frequencyHz, 400);
  EXPECT_EQ(tones[tones.size() - 1].frequencyHz, 500);
}

// The screen as it stood each time F9 was pressed (a hot key is honoured
// while a box waits).
class ScreenShots {
 public:
  explicit ScreenShots(HeadlessConsole& screen) {
    term::console().setHotKey(
        F9, [this, &screen](const term::WaitContext&) { shots.push_back(screen.dump()); });
  }
  std::vector<std::string> shots;
};

// Whether `file` is the PDF printer's name for `report` at some minute:
// "Batting 2024-05-01 14-30.pdf".
bool pdfNamedAfter(const std::filesystem::path& file, const std::string& report) {
  const std::string name = file.filename().string();
  return name.starts_with(report + " 20") && name.ends_with(".pdf") &&
         name.size() == report.size() + std::string(" 2024-05-01 14-30.pdf").size();
}

TEST_F(PrintRun, AFinishedRunNamesTheFileItWroteInANoticeTheUserDismisses) {
  if (kitStatus_ != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  for (const bool textFile : {true, false}) {
    SCOPED_TRACE(textFile ? "text file" : "PDF printer");
    HeadlessConsole screen;
    ScreenShots shots(screen);
    if (textFile) {
      chooseTextFile(screen);
      screen.press(Enter);  // "Accept file name "STATS.TXT" ?" Yes
    } else {
      // "PDF File", one row above the text file the list offers after a
      // run to it.
      screen.press({term::key::Up, Enter});
    }
    // The report's Esc poll passes over the idle time; the notice waits.
    screen.waitTicks(1000).press({F9, Enter});
    bool completed = false;
    ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport, "Sample"); }))
        << screen.dump();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(screen.scriptFinished());
    const std::filesystem::path file =
        textFile ? folder_.path() / "STATS.TXT" : kit::printKit().lastPdfFile();
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    // The PDF printer names its file after the report's first section
    // title in sentence case, not after the run's own name or the title.
    if (!textFile) {
      EXPECT_TRUE(pdfNamedAfter(file, "Batting")) << file;
    }
    ASSERT_EQ(shots.shots.size(), 1u);
    const std::string& notice = shots.shots[0];
    EXPECT_NE(notice.find("Report written to:"), std::string::npos) << notice;
    EXPECT_NE(notice.find(file.filename().string()), std::string::npos) << notice;
  }
}

TEST_F(PrintRun, AReportWithoutASectionTitleNamesItsPdfAfterTheRun) {
  if (kitStatus_ != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  HeadlessConsole screen;
  screen.press(Enter).waitTicks(100).press(Enter);
  ASSERT_TRUE(screen.run([] {
    runPrintJob(
        false,
        [] {
          pageHeader();
          printPS(ppRow() + 3, 10, "Smith");
        },
        "Match card");
  })) << screen.dump();
  EXPECT_TRUE(pdfNamedAfter(kit::printKit().lastPdfFile(), "Match card"))
      << kit::printKit().lastPdfFile();
}

TEST_F(PrintRun, TheSameNameAgainAsksBeforeOverwriting) {
  {
    std::ofstream earlier(folder_.path() / "STATS.TXT");
    earlier << "an earlier run\n";
  }
  HeadlessConsole screen;
  ScreenWitness warning(screen, "WARNING:  File already exists with the same name!");
  chooseTextFile(screen);
  screen.press({F9, 'U'});              // "Use another name": the name is asked again
  screen.press(Enter);                  // the name typed before, kept
  screen.press({F9, 'O'});              // "Overwrite file"
  screen.waitTicks(1000).press(Enter);  // the notice naming the file written
  bool completed = false;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport); }));
  EXPECT_TRUE(warning.seen()) << screen.dump();
  EXPECT_TRUE(completed);
  const std::string file = readFile(folder_.path() / "STATS.TXT");
  EXPECT_EQ(file.find("an earlier run"), std::string::npos);
  EXPECT_NE(file.find("Continued ..."), std::string::npos);
}

TEST_F(PrintRun, EscAnsweredYesEndsTheRunAsAbortedWithTheFileClosed) {
  HeadlessConsole screen;
  ScreenWitness question(screen, "Do you want to abort printing?");
  chooseTextFile(screen);
  screen.press(Enter).waitSeconds(1).press({Esc, F9, 'Y', Enter});
  int rowsPrinted = 0;
  bool completed = true;
  const auto body = [&] {
    pageHeader();
    for (int row = 3; row < 60; ++row) {
      printPS(row, 0, "row " + std::to_string(row));
      ++rowsPrinted;
      checkAbort();
    }
  };
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, body); }));
  EXPECT_TRUE(question.seen());
  EXPECT_FALSE(completed);
  EXPECT_LT(rowsPrinted, 57);
  EXPECT_FALSE(inPrintRun());
  EXPECT_FALSE(kit::printDevice().isOpen());
  const std::string file = readFile(folder_.path() / "STATS.TXT");
  EXPECT_NE(file.find("row " + std::to_string(rowsPrinted + 2) + "\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("row 59"), std::string::npos);
}

TEST_F(PrintRun, TheAbortEndsWithItsMessage) {
  HeadlessConsole screen;
  ScreenWitness message(screen, "Print aborted by operator.");
  chooseTextFile(screen);
  screen.press(Enter).waitSeconds(1).press({Esc, 'Y', F9, Enter});
  ASSERT_TRUE(screen.run([&] {
    runPrintJob(false, [] {
      for (int row = 0; row < 50; ++row) checkAbort();
    });
  }));
  EXPECT_TRUE(message.seen()) << screen.dump();
  EXPECT_TRUE(screen.scriptFinished());
}

TEST_F(PrintRun, EscAnsweredNoTwiceLetsTheRunFinish) {
  HeadlessConsole screen;
  chooseTextFile(screen);
  screen.press(Enter).waitSeconds(1).press({Esc, 'N'}).waitTicks(3).press({Esc, Enter});
  screen.waitTicks(1000).press(Enter);  // the notice naming the file written
  bool completed = false;
  ASSERT_TRUE(screen.run([&] {
    completed = runPrintJob(false, [] {
      pageHeader();
      for (int row = 3; row < 60; ++row) {
        printPS(row, 0, "row " + std::to_string(row));
        checkAbort();
      }
    });
  }));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(screen.scriptFinished());
  const std::string file = readFile(folder_.path() / "STATS.TXT");
  // Every row is in the file, none of the paused boxes.
  EXPECT_NE(file.find("row 3\nrow 4\n"), std::string::npos);
  EXPECT_NE(file.find("row 59\n"), std::string::npos);
  EXPECT_EQ(file.find("abort"), std::string::npos);
}

TEST_F(PrintRun, LeavingTheChoiceEndsTheRunAsAborted) {
  HeadlessConsole screen;
  ScreenWitness message(screen, "Print aborted by operator.");
  screen.press({Esc, F9, Enter});
  bool bodyRan = false;
  bool completed = true;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, [&] { bodyRan = true; }); }));
  EXPECT_FALSE(completed);
  EXPECT_FALSE(bodyRan);
  EXPECT_TRUE(message.seen());
}

TEST_F(PrintRun, EscAtTheFileNameLeavesTheChoiceWithoutAFile) {
  HeadlessConsole screen;
  screen.press({Down, Enter}).type("abc").press(Esc);
  int choice = -1;
  ASSERT_TRUE(screen.run([&] { choice = selectPrinter(false); }));
  EXPECT_EQ(choice, 0);
  EXPECT_FALSE(kit::printDevice().isOpen());
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "ABC.TXT"));
}

TEST_F(PrintRun, ThePrintFileNameIsAskedWhereTheMessageLeavesRoom) {
  HeadlessConsole screen;
  bool fieldShown = false;
  term::console().setHotKey(F9, [&](const term::WaitContext&) {
    const int row = 15;
    fieldShown =
        screen.text(row, 25, 21) == "Enter TXT file name: " && screen.text(row, 46, 3) == "QRS";
  });
  screen.type("qrs").press({F9, Enter, Enter});
  std::string name;
  ASSERT_TRUE(screen.run([&] { name = getPrintFile("TXT"); }));
  EXPECT_TRUE(fieldShown) << screen.dump();
  EXPECT_EQ(name, "QRS.TXT");
}

// Whether the last tones heard were the three of a completed run.
bool endedWithCompletionTones(const HeadlessConsole& screen) {
  const auto& tones = screen.tones();
  return tones.size() >= 3 && tones[tones.size() - 3].frequencyHz == 300 &&
         tones[tones.size() - 2].frequencyHz == 400 && tones[tones.size() - 1].frequencyHz == 500;
}

TEST_F(PrintRun, AFileThatCannotBeWrittenIsToldInsteadOfTheTones) {
  // STATS.TXT stands for a disk with no room left: it opens, but no byte
  // written to it is kept.
  std::filesystem::create_symlink("/dev/full", folder_.path() / "STATS.TXT");
  HeadlessConsole screen;
  ScreenWitness message(screen, "FILE WRITE ERROR:");
  chooseTextFile(screen);
  screen.press('O').waitSeconds(1);  // the file "exists": overwrite it
  screen.press({F9, Enter});         // the write error
  bool completed = true;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport); })) << screen.dump();
  EXPECT_FALSE(completed);
  EXPECT_TRUE(message.seen()) << screen.dump();
  EXPECT_FALSE(endedWithCompletionTones(screen));
  EXPECT_FALSE(kit::printDevice().isOpen());
}

TEST(PrintToARefusingPrinter, AbandonsTheRequestInsteadOfPrintingNothing) {
  PrintFolder folder;
  folder.makeControl("Anytown CC");
  // The PDF printer's folder is missing, so it cannot take a document.
  print::PrintKitOptions options;
  options.pdfFolder = folder.path() / "missing";
  options.lpstatProgram = (folder.path() / "no-lpstat").string();
  options.lpProgram = (folder.path() / "no-lp").string();
  kit::setPrintKit(std::make_unique<print::PrintKit>(options));
  ASSERT_EQ(kit::startPrintKit(), print::kInitUsable);
  kit::installErrorScreens();
  HeadlessConsole screen;
  std::vector<std::string> messages;
  term::console().setHotKey(F9, [&](const term::WaitContext&) {
    for (const char* text : {"Print job not completed!", "Print aborted by operator."}) {
      if (screen.contains(text)) messages.emplace_back(text);
    }
  });
  screen.press(Enter).waitSeconds(1);  // "PDF File", the kit's only printer
  screen.press({F9, Enter});           // the printer failure
  screen.press({F9, Enter});           // the run ends as aborted
  bool bodyRan = false;
  bool completed = true;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, [&] { bodyRan = true; }); }))
      << screen.dump();
  kit::setErrorHandlerHooks({});
  EXPECT_FALSE(completed);
  EXPECT_FALSE(bodyRan);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Print job not completed!", "Print aborted by operator."}));
  EXPECT_FALSE(inPrintRun());
  EXPECT_FALSE(endedWithCompletionTones(screen));
}

TEST(PrintWithMissingDefaultPrinter, OffersOnlyTheTextFile) {
  PrintFolder folder;
  folder.makeControl("Anytown CC");
  ASSERT_EQ(folder.startKit(), print::kInitUsable);
  // The kit's start result when the default printer is not available: the
  // kit lists printers, but only print to file is possible.
  kit::aPageSet().kitStatus = print::kInitDefaultPrinterMissing;
  HeadlessConsole screen;
  bool noPrinters = false;
  bool pdfOffered = false;
  term::console().setHotKey(F9, [&](const term::WaitContext&) {
    noPrinters = noPrinters || screen.contains("PRINTER ERROR:  No installed printers found!");
    pdfOffered = pdfOffered || screen.contains("PDF File");
  });
  screen.press({F9, Enter, Enter});                               // the two printer messages
  screen.press({F9, Enter}).type("stats").press({Enter, Enter});  // the first item
  screen.waitTicks(1000).press(Enter);  // the notice naming the file written
  bool completed = false;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport); })) << screen.dump();
  EXPECT_TRUE(noPrinters);
  EXPECT_FALSE(pdfOffered);
  EXPECT_TRUE(completed);
  EXPECT_NE(readFile(folder.path() / "STATS.TXT").find("Continued ..."), std::string::npos);
}

TEST(PrintWithoutKit, StillGoesToATextFileAfterTheTwoPrinterMessages) {
  PrintFolder folder;  // the kit is never started: not usable
  folder.makeControl("Anytown CC");
  HeadlessConsole screen;
  ScreenWitness noPrinters(screen, "PRINTER ERROR:  No installed printers found!");
  screen.press({F9, Enter, Enter});                         // the two messages
  screen.press(Enter).type("stats").press({Enter, Enter});  // "Plain Text File" comes first
  screen.waitTicks(1000).press(Enter);                      // the notice naming the file written
  bool completed = false;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport); }));
  EXPECT_TRUE(noPrinters.seen());
  EXPECT_TRUE(completed);
  EXPECT_NE(readFile(folder.path() / "STATS.TXT").find("Continued ..."), std::string::npos);
}

// The text file is UTF-8 text as the screen shows it: the club's name in
// the heading keeps its letters, and box characters are the screen's, each
// in its own column.
TEST(PrintToTheTextFile, WritesTheLettersAndBoxesAsTheScreenShowsThemInUtf8) {
  PrintFolder folder;
  folder.makeControl(term::cp437("Ébury Vale"));
  HeadlessConsole screen;
  screen.press({F9, Enter, Enter});                         // the two printer messages
  screen.press(Enter).type("stats").press({Enter, Enter});  // "Plain Text File"
  screen.waitTicks(1000).press(Enter);                      // the notice naming the file written
  ASSERT_TRUE(screen.run([&] {
    runPrintJob(false, [] {
      pageHeader();
      sectionHeader("BATTING");
      printPS(ppRow() + 3, 10, term::cp437("╡ Smith ╞"));
      printPS(ppRow(), 40, "123");
    });
  })) << screen.dump();
  const std::filesystem::path file = folder.path() / "STATS.TXT";
  const std::vector<std::string> lines = splitAt(readFile(file), '\n');
  ASSERT_GE(lines.size(), 8u) << readFile(file);
  EXPECT_EQ(lines[1], at(35, "ÉBURY VALE"));
  EXPECT_EQ(lines[7], at(10, "╡ Smith ╞") + at(21, "123"));
  EXPECT_TRUE(test::iconvReadsUtf8(file));
}

TEST(PrintFileName, IsOneToEightLettersOrDigits) {
  EXPECT_TRUE(validPrintFileName("STATS   "));
  EXPECT_TRUE(validPrintFileName("A"));
  EXPECT_TRUE(validPrintFileName("ABCD1234"));
  EXPECT_FALSE(validPrintFileName("        "));
  EXPECT_FALSE(validPrintFileName(""));
  EXPECT_FALSE(validPrintFileName("AB CD"));
  EXPECT_FALSE(validPrintFileName("ABCDE1234"));
  EXPECT_FALSE(validPrintFileName("../X"));
  EXPECT_FALSE(validPrintFileName("A.B"));
  EXPECT_FALSE(validPrintFileName("\x82TE"));
}

TEST(CheckAbort, OutsideAPrintRunAsksWhetherToAbortTheProcess) {
  PrintFolder folder;
  HeadlessConsole screen;
  ScreenWitness question(screen, "Do you want to abort this process?");
  screen.press({'x', Esc, F9, 'Y', Esc, 'N'});
  std::vector<bool> answers;
  ASSERT_TRUE(screen.run([&] {
    answers.push_back(checkAbort());  // 'x' is dropped
    answers.push_back(checkAbort());  // Esc, "Yes"
    answers.push_back(checkAbort());  // Esc, "No"
    answers.push_back(checkAbort());  // nothing typed
  }));
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(question.seen());
}

// The pages of the PDF as `pdftotext -layout` shows them, each as its
// lines; one column a cell of the 10-pitch grid (7.2 points).
std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf) {
  const test::ProgramResult result =
      test::runProgram({"pdftotext", "-layout", "-fixed", "7.2", pdf.string(), "-"});
  EXPECT_EQ(result.exitCode, 0);
  std::vector<std::vector<std::string>> pages;
  for (const std::string& page : splitAt(result.output, '\f')) pages.push_back(splitAt(page, '\n'));
  return pages;
}

// The line holding `text` and the column it starts at.
std::pair<int, int> findText(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto column = lines[i].find(text);
    if (column != std::string::npos) return {static_cast<int>(i), static_cast<int>(column)};
  }
  return {-1, -1};
}

TEST_F(PrintRun, ToThePdfPrinterGivesTheSameTextsInTheSameColumns) {
  if (kitStatus_ != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  HeadlessConsole screen;
  screen.press(Enter);                  // "PDF File", where the list starts
  screen.waitTicks(1000).press(Enter);  // the notice naming the file written
  bool completed = false;
  ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport); }));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(kit::aPageSet().pdfPrinter);
  const std::filesystem::path pdf = kit::printKit().lastPdfFile();
  ASSERT_FALSE(pdf.empty());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(pdf.parent_path(), folder_.path());

  const auto pages = pdfPages(pdf);
  ASSERT_GE(pages.size(), 2u);
  std::string dump;
  for (const auto& line : pages[0]) dump += line + "\n";
  for (const char* text : {"ANYTOWN CC", "BATTING", "Smith", "Jones", "Continued ..."}) {
    EXPECT_NE(findText(pages[0], text).first, -1) << text << "\n" << dump;
  }
  for (const char* text : {"ANYTOWN CC", "Page: 2", "Brown", "Printed: "}) {
    EXPECT_NE(findText(pages[1], text).first, -1) << text;
  }
  // The body's texts stand in the columns the text file gives them, all
  // moved by the same offset (the layout's own left edge).
  struct Placed {
    int page;
    const char* text;
    int column;
  };
  const Placed body[] = {{0, "Smith", 10}, {0, "123", 40},   {0, "Jones", 10},
                         {0, "45", 40},    {1, "Brown", 10}, {1, "7", 40}};
  const int offset = findText(pages[0], "Smith").second - 10;
  EXPECT_GE(offset, 0);
  EXPECT_LE(offset, 1);
  for (const Placed& placed : body) {
    EXPECT_EQ(findText(pages[static_cast<std::size_t>(placed.page)], placed.text).second,
              placed.column + offset)
        << placed.text << "\n"
        << dump;
  }
  // Rows in their order; the foot line below the rows, at the margin.
  const auto smith = findText(pages[0], "Smith");
  const auto jones = findText(pages[0], "Jones");
  const auto foot = findText(pages[0], "Continued ...");
  EXPECT_EQ(jones.first, smith.first + 1);
  EXPECT_GT(foot.first, jones.first);
  EXPECT_EQ(foot.second, 5 + offset);
  EXPECT_LT(findText(pages[0], "ANYTOWN CC").first, findText(pages[0], "BATTING").first);
  EXPECT_GT(findText(pages[1], "Printed: ").first, findText(pages[1], "Brown").first);
}

// Gives an environment variable a value for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// The program's own kit, which names no folder of its own for the PDF
// printer, seeing no printer queues. Returns its status.
int startKitOfTheProgram(const std::filesystem::path& spool) {
  print::PrintKitOptions options;
  options.spoolFolder = spool;
  options.lpstatProgram = (spool / "no-lpstat").string();
  options.lpProgram = (spool / "no-lp").string();
  kit::setPrintKit(std::make_unique<print::PrintKit>(options));
  return kit::startPrintKit();
}

// The files of a folder whose names end in one of the printouts' endings.
std::vector<std::string> printoutsIn(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".TXT") || name.ends_with(".pdf")) found.push_back(name);
  }
  return found;
}

// A view-only run of a data folder this user cannot write works in a folder
// of its own (here the test's working folder) that goes when the run ends.
// Its printouts go to the Downloads folder, else the home folder, and the
// notice names the place; with nowhere to write the user is told and
// nothing is written. Root writes into any folder whatever its mode, but no
// one makes a file below a plain file: the folders that cannot be written
// lie below one.
TEST(PrintsOfAReadOnlyDataFolder, GoWhereTheyOutliveTheRunAndTheNoticeNamesThePlace) {
  struct Case {
    const char* name;
    bool homeWritable;
    bool downloads;  // the home folder holds a Downloads folder
    bool written;
  };
  const Case cases[] = {
      {"a Downloads folder", true, true, true},
      {"no Downloads folder", true, false, true},
      {"nowhere to write", false, false, false},
  };
  for (const Case& c : cases) {
    for (const bool textFile : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (textFile ? ", text file" : ", PDF printer"));
      test::TempDir root;
      const std::filesystem::path plainFile = std::filesystem::path(root.path()) / "media";
      std::ofstream(plainFile) << "not a folder";
      const std::filesystem::path home =
          c.homeWritable ? std::filesystem::path(root.path()) / "home" : plainFile / "home";
      if (c.homeWritable) std::filesystem::create_directories(home);
      if (c.downloads) std::filesystem::create_directories(home / "Downloads");
      const std::filesystem::path expectedFolder = c.downloads ? home / "Downloads" : home;
      // The notice's folder line: below the home folder with "~" for it.
      const std::string shownFolder = c.downloads ? "~/Downloads/" : home.string() + "/";
      ScopedEnvironment homeVariable("HOME", home.string());
      ScopedEnvironment configVariable("XDG_CONFIG_HOME", root.path() + "/config");

      PrintFolder working;
      working.makeControl("Anytown CC");
      if (startKitOfTheProgram(working.path()) != print::kInitUsable && !textFile) continue;
      kit::setPrintFolder(plainFile / "club");

      HeadlessConsole screen;
      ScreenShots shots(screen);
      if (textFile) {
        screen.press({Down, Enter});  // "Plain Text File"
        if (c.written) screen.type("stats").press({Enter, Enter});
      } else {
        screen.press(Enter);  // "PDF File", where the list starts
      }
      if (c.written) {
        screen.waitTicks(1000).press({F9, Enter});  // the notice naming the file written
      } else {
        screen.press({F9, Enter, Enter});  // nowhere to write; the run ends as aborted
      }
      bool completed = false;
      ASSERT_TRUE(screen.run([&] { completed = runPrintJob(false, sampleReport, "Sample"); }))
          << screen.dump();
      EXPECT_TRUE(screen.scriptFinished());
      ASSERT_EQ(shots.shots.size(), 1u);
      const std::string& shown = shots.shots[0];
      EXPECT_TRUE(printoutsIn(working.path()).empty());

      if (!c.written) {
        EXPECT_FALSE(completed);
        EXPECT_NE(shown.find("The report cannot be written!"), std::string::npos) << shown;
        EXPECT_FALSE(std::filesystem::exists(home));
        EXPECT_TRUE(kit::printKit().lastPdfFile().empty());
        continue;
      }
      EXPECT_TRUE(completed);
      const std::filesystem::path file =
          textFile ? expectedFolder / "STATS.TXT" : kit::printKit().lastPdfFile();
      EXPECT_EQ(file.parent_path(), expectedFolder);
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      EXPECT_NE(shown.find("Report written to:"), std::string::npos) << shown;
      EXPECT_NE(shown.find(shownFolder), std::string::npos) << shown;
      EXPECT_NE(shown.find(file.filename().string()), std::string::npos) << shown;
    }
  }
}

// Folder and file names are the file system's (UTF-8): the notice shows
// them as they were typed, whatever the code page of the screen.
TEST(ReportWrittenNotice, ShowsTheFoldersLettersAsTyped) {
  PrintFolder folder;
  folder.makeControl("Anytown CC");
  const bool kitUsable = startKitOfTheProgram(folder.path()) == print::kInitUsable;
  // The data folder, where the printouts go.
  const std::filesystem::path data = folder.path() / "Club Data Ü" / "ñame";
  std::filesystem::create_directories(data);
  std::filesystem::current_path(data);
  for (const bool textFile : {true, false}) {
    if (!textFile && !kitUsable) continue;
    SCOPED_TRACE(textFile ? "text file" : "PDF printer");
    HeadlessConsole screen;
    ScreenShots shots(screen);
    if (textFile) {
      screen.press({Down, Enter}).type("stats").press({Enter, Enter});
    } else {
      screen.press({term::key::Up, Enter});  // "PDF File", above the text file used last
    }
    screen.waitTicks(1000).press({F9, Enter});
    ASSERT_TRUE(screen.run([&] { runPrintJob(false, sampleReport, "Sample"); })) << screen.dump();
    ASSERT_EQ(shots.shots.size(), 1u);
    EXPECT_NE(shots.shots[0].find("Club Data Ü/ñame/"), std::string::npos) << shots.shots[0];
  }
}
}  // namespace
}  // namespace tlr::output
