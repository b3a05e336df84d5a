// The printer list (CUPS queues through lpstat, plus the PDF printer), the
// hand-over of a document to lp, the PDF printer's files and the kit's
// read-backs. lpstat and lp are stand-in scripts that record what they get.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/os/run_program.h"
#include "platform/print/print_kit.h"
#include "platform/print/printers.h"
#include "platform/term/cp437.h"
#include "tests/platform/os/temp_folder.h"

namespace tlr::print {
namespace {

using ::testing::ElementsAre;
using testing::TempFolder;

// Every printer list checked below ends with this entry. With no queues it is therefore number 1,
// as printer numbers start at 1.
const std::string kPdf(kPdfPrinterName);

// A stand-in lpstat answering "-e" and "-d" with the texts given.
void writeFakeLpstat(const std::filesystem::path& file, const std::string& queues,
                     const std::string& defaultLine, int exitCode = 0) {
  // Both texts go into a single-quoted printf format, so callers write \\n and the script's printf
  // makes the line break. A quote or a percent sign in them would change the script. The exit line
  // stands after the case, so the code applies to both options.
  testing::writeScript(file,
                       "case \"$1\" in\n"
                       "  -e) printf '" +
                           queues +
                           "';;\n"
                           "  -d) printf '" +
                           defaultLine +
                           "';;\n"
                           "esac\n"
                           "exit " +
                           std::to_string(exitCode) + "\n");
}

// Finished PDFs, spool files and both programs share one temporary folder. A test that writes no
// script thus has no such program, and one look at the folder shows any file the kit left behind.
PrintKitOptions optionsIn(const TempFolder& temp) {
  PrintKitOptions options;
  options.pdfFolder = temp.path();
  options.spoolFolder = temp.path();
  options.lpstatProgram = (temp / "lpstat").string();
  options.lpProgram = (temp / "lp").string();
  options.commandTimeout = test::kHangDeadline;
  // The clock stands still, so the documents of a test fall in the same minute. Their names can be
  // worked out beforehand, and two documents with one name are sure to clash.
  options.clock = [] { return std::time_t{1714570205}; };
  return options;
}

// A missing lpstat is no error: the kit is usable with the PDF printer as its only, default and
// selected entry. Number 2 is past the end of the list and gives an empty name.
TEST(PrinterList, WithoutCupsOnlyThePdfPrinter) {
  TempFolder temp;
  PrintKit kit(optionsIn(temp));  // no lpstat in the folder at all
  EXPECT_EQ(kit.psInit(), kInitUsable);
  EXPECT_THAT(kit.psGetPrinters(), ElementsAre(kPdf));
  EXPECT_EQ(kit.psGetDefaultPrinter(), 1);
  EXPECT_EQ(kit.psGetPrinter(), 1);
  EXPECT_EQ(kit.psGetPrinterNames(1), kPdf);
  EXPECT_EQ(kit.psGetPrinterNames(2), "");
  EXPECT_NE(kPdf.find("PDF"), std::string::npos);
}

// Here lpstat does start, but complains on standard error and exits with 1. The outcome must be
// the same as with no lpstat at all.
TEST(PrinterList, AFailingLpstatCountsAsNoQueues) {
  TempFolder temp;
  // What lpstat says when the print service is not running.
  testing::writeScript(temp / "lpstat", "echo 'lpstat: Bad file descriptor' >&2\nexit 1\n");
  PrintKit kit(optionsIn(temp));
  EXPECT_EQ(kit.psInit(), kInitUsable);
  EXPECT_THAT(kit.psGetPrinters(), ElementsAre(kPdf));
}

TEST(PrinterList, AHungLpstatDoesNotHangTheKit) {
  TempFolder temp;
  // exec puts sleep in the place of the shell, so ending the started process ends the sleep too.
  // Without it a child could live on and hold the output open.
  testing::writeScript(temp / "lpstat", "exec sleep 30\n");
  auto options = optionsIn(temp);
  options.commandTimeout = std::chrono::milliseconds(200);
  PrintKit kit(options);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(kit.psInit(), kInitUsable);
  EXPECT_THAT(kit.psGetPrinters(), ElementsAre(kPdf));
  // The bound leaves a slow machine plenty of room above the 200 ms limit, yet lies well below the
  // 30 s sleep. A kit that waited for the script to finish would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

TEST(PrinterList, CupsQueuesFromLpstatOnThePathWithTheDefaultMarked) {
  TempFolder temp;
  writeFakeLpstat(temp / "lpstat", "office\\nlabel_writer\\nB\xC3\xBCro\\n",
                  "system default destination: label_writer\\n");
  const char* oldPath = std::getenv("PATH");
  // The value is copied before setenv runs, because the pointer from getenv may no longer be valid
  // once the variable changes.
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (temp.path().string() + ":" + savedPath).c_str(), 1);
  PrintKitOptions options;  // plain "lpstat", found on the PATH
  options.pdfFolder = temp.path();
  PrintKit kit(options);
  // The kit is asked while the changed PATH is in force, and the answers are kept. The checks come
  // after the old PATH is back, so they and later tests run with the usual one.
  const int status = kit.psInit();
  const auto printers = kit.psGetPrinters();
  ::setenv("PATH", savedPath.c_str(), 1);

  EXPECT_EQ(status, kInitUsable);
  // Names come in the program's code page: "ü" is byte 0x81.
  EXPECT_THAT(printers, ElementsAre("office", "label_writer", "B\x81ro", kPdf));
  // label_writer is the second queue, so the default is 2, and the selected printer starts out as
  // the default.
  EXPECT_EQ(kit.psGetDefaultPrinter(), 2);
  EXPECT_EQ(kit.psGetPrinter(), 2);
  EXPECT_EQ(kit.psGetPrinterNames(kit.psGetDefaultPrinter()), "label_writer");
}

// The default names a queue that lpstat does not list. psInit answers with a status of its own,
// and the missing name still gets a place in the list, so the program can tell the user which
// printer is gone.
TEST(PrinterList, AMissingDefaultQueueIsReportedAndNamed) {
  TempFolder temp;
  writeFakeLpstat(temp / "lpstat", "office\\n", "system default destination: upstairs\\n");
  PrintKit kit(optionsIn(temp));
  EXPECT_EQ(kit.psInit(), kInitDefaultPrinterMissing);
  const auto printers = kit.psGetPrinters();
  // This has to be an ASSERT: the number less one is the index used next, and -1 for no default
  // would make at() throw.
  ASSERT_GE(kit.psGetDefaultPrinter(), 1);
  EXPECT_EQ(printers.at(kit.psGetDefaultPrinter() - 1), "upstairs");
  EXPECT_EQ(printers.back(), kPdf);
  // The missing queue cannot take a document; the others can.
  EXPECT_FALSE(kit.psBeginDoc(kit.psGetDefaultPrinter(), "Quillmere", kPortrait));
  // The PDF printer is last, so its number equals the size of the list.
  EXPECT_TRUE(kit.psBeginDoc(static_cast<int>(printers.size()), "Quillmere", kPortrait));
  EXPECT_TRUE(kit.psEndDoc());
}

// With no default destination the choice falls on the PDF printer, number 2 here, and not on the
// first queue.
TEST(PrinterList, ADefaultThatIsNotSetLeavesThePdfPrinterAsDefault) {
  TempFolder temp;
  writeFakeLpstat(temp / "lpstat", "office\\n", "no system default destination\\n");
  PrintKit kit(optionsIn(temp));
  EXPECT_EQ(kit.psInit(), kInitUsable);
  EXPECT_THAT(kit.psGetPrinters(), ElementsAre("office", kPdf));
  EXPECT_EQ(kit.psGetDefaultPrinter(), 2);
}

// Empty lines are dropped and a carriage return is cut off, while a slash stays part of the name.
// A default is only read from a line with the expected wording; other text or none gives an empty
// name.
TEST(LpstatOutput, IsParsed) {
  EXPECT_THAT(parseQueueList("office\n\nlabel_writer\r\nphoto/duplex\n"),
              ElementsAre("office", "label_writer", "photo/duplex"));
  EXPECT_EQ(parseDefaultQueue("system default destination: office\n"), "office");
  EXPECT_EQ(parseDefaultQueue("no system default destination\n"), "");
  EXPECT_EQ(parseDefaultQueue(""), "");
}

// A stand-in lp that records its arguments and keeps a copy of the document
// it was handed (the kit removes its spool file afterwards).
void writeFakeLp(const std::filesystem::path& file, int exitCode) {
  // Each argument is stored with a zero byte after it, so spaces, quotes and line breaks inside
  // one cannot be taken for its end. A line of dashes closes each call, and appending keeps
  // earlier calls. After the loop, last holds the final argument, the document, which is copied to
  // the script's own path plus .pdf.
  testing::writeScript(
      file,
      "for a in \"$@\"; do printf '%s\\0' \"$a\"; last=\"$a\"; done >> \"$0.args\"\n"
      "printf '\\n--\\n' >> \"$0.args\"\n"
      "cp \"$last\" \"$0.pdf\"\n"
      "exit " +
          std::to_string(exitCode) + "\n");
}

// The title and the folder name both hold characters that a shell would act on. Each must arrive
// at lp as one unchanged argument, which holds only if no shell reads the command on the way.
TEST(QueuePrinting, LpGetsTheDocumentWithHostileNamesUnchanged) {
  TempFolder temp(testing::kHostileName);
  writeFakeLpstat(temp / "lpstat", "office\\n", "system default destination: office\\n");
  writeFakeLp(temp / "lp", 0);
  PrintKit kit(optionsIn(temp));
  ASSERT_EQ(kit.psInit(), kInitUsable);
  const std::string title = "Club's \"A\" team; $(touch PWNED) & `id`";
  ASSERT_TRUE(kit.psBeginDoc(1, title, kLandscape, 2, 0, 1));
  kit.psTextOut(1, 5, "Team sheet");
  EXPECT_TRUE(kit.psEndDoc());

  const auto calls = testing::recordedCalls(temp / "lp");
  ASSERT_EQ(calls.size(), 1u);
  const auto& args = calls[0];
  // Nine arguments are four options with a value each, plus the path of the document at the end.
  // That path is compared apart from the others, as the test does not know the spool file's name
  // beforehand.
  ASSERT_EQ(args.size(), 9u);
  EXPECT_THAT(std::vector<std::string>(args.begin(), args.end() - 1),
              ElementsAre("-d", "office", "-t", title, "-n", "2", "-o", "sides=one-sided"));
  const std::filesystem::path spooled = args.back();
  EXPECT_EQ(spooled.parent_path(), temp.path());  // the hostile folder, unchanged
  EXPECT_EQ(spooled.extension(), ".pdf");
  EXPECT_FALSE(std::filesystem::exists(spooled));  // the spool file is cleaned up
  EXPECT_FALSE(std::filesystem::exists(temp / "PWNED"));
  // A document sent to a queue leaves no PDF for the user, so there is no last file to report.
  EXPECT_TRUE(kit.lastPdfFile().empty());

  // What lp got is a one-page landscape A4 PDF with the text on it.
  os::RunOptions capture;
  capture.output = os::RunOptions::Output::Capture;
  const std::string copy = (temp / "lp").string() + ".pdf";
  const auto info = os::runProgram("pdfinfo", {copy}, capture).output;
  EXPECT_THAT(info, ::testing::ContainsRegex("Pages: +1\n"));
  // A4 is 297 x 210 mm, and at 72 points to the inch 297 / 25.4 * 72 gives 841.89. The wider side
  // comes first, which shows that the page is landscape.
  EXPECT_THAT(info, ::testing::ContainsRegex("Page size: +841.89 x 595.276 pts \\(A4\\)"));
  EXPECT_THAT(os::runProgram("pdftotext", {copy, "-"}, capture).output,
              ::testing::HasSubstr("Team sheet"));
  EXPECT_EQ(kit.psGetPrinter(), 1);
}

// lp's exit code decides what psEndDoc returns. The spool file has to go on failure too, or every
// failed print would leave one behind. The recorded path shows where it was.
TEST(QueuePrinting, AFailingLpIsReportedAndLeavesNoFile) {
  TempFolder temp;
  writeFakeLpstat(temp / "lpstat", "office\\n", "");
  writeFakeLp(temp / "lp", 1);
  PrintKit kit(optionsIn(temp));
  ASSERT_EQ(kit.psInit(), kInitUsable);
  ASSERT_TRUE(kit.psBeginDoc(1, "Quillmere", kPortrait));
  EXPECT_FALSE(kit.psEndDoc());
  const auto calls = testing::recordedCalls(temp / "lp");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(calls[0].back()));
}

TEST(PdfPrinter, NeverOverwritesAFile) {
  TempFolder temp;
  PrintKit kit(optionsIn(temp));
  ASSERT_EQ(kit.psInit(), kInitUsable);
  // The name that the first document would take is already in use by a file the kit did not make.
  // The two documents must move on to numbers 2 and 3 and leave its content alone.
  const std::string first = pdfFileName("Quillmere", 1714570205, 1);
  testing::writeFile(temp / first, "somebody's own file");

  std::vector<std::filesystem::path> written;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(kit.psBeginDoc(1, "Quillmere", kPortrait));
    kit.psTextOut(0, 0, "Document " + std::to_string(i));
    ASSERT_TRUE(kit.psEndDoc());
    written.push_back(kit.lastPdfFile());
  }
  EXPECT_EQ(testing::readFile(temp / first), "somebody's own file");
  EXPECT_EQ(written[0], temp / pdfFileName("Quillmere", 1714570205, 2));
  EXPECT_EQ(written[1], temp / pdfFileName("Quillmere", 1714570205, 3));
  os::RunOptions capture;
  capture.output = os::RunOptions::Output::Capture;
  // Reading the text of the second file shows that it holds the second document and not another
  // copy of the first.
  EXPECT_THAT(os::runProgram("pdftotext", {written[1].string(), "-"}, capture).output,
              ::testing::HasSubstr("Document 1"));
}

TEST(PdfPrinter, FileNamesComeFromTheNameAndTheMinute) {
  const std::time_t when = 1714570205;
  // The expected stamp is made from local time, as the file name is, so the test passes in any
  // time zone.
  std::tm local{};
  ::localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M", &local);
  const std::string s(stamp);
  // The first number adds nothing to the name, and later ones add it in brackets. An apostrophe
  // vanishes, while slashes, semicolons and runs of blanks become one space. "../a/b  c;d" thus
  // turns into "a b c d", with no folder part left, and an empty name becomes "Document".
  EXPECT_EQ(pdfFileName("Batting averages", when, 1), "Batting averages " + s + ".pdf");
  EXPECT_EQ(pdfFileName("Batting averages", when, 2), "Batting averages " + s + " (2).pdf");
  EXPECT_EQ(pdfFileName("Player's details", when, 1), "Players details " + s + ".pdf");
  EXPECT_EQ(pdfFileName("../a/b  c;d", when, 1), "a b c d " + s + ".pdf");
  EXPECT_EQ(pdfFileName("", when, 1), "Document " + s + ".pdf");
}

TEST(PdfPrinter, TheFileTakesTheNameGivenAndThePdfKeepsItsTitle) {
  TempFolder temp;
  // File permissions depend on the mask of the whole process, so it is set to a known value here
  // and put back at the end. With 022 a new file is expected to have 0644.
  const ::mode_t mask = ::umask(022);
  PrintKit kit(optionsIn(temp));
  ASSERT_EQ(kit.psInit(), kInitUsable);
  ASSERT_TRUE(kit.psBeginDoc(1, "Quillmere", kPortrait));
  kit.psTextOut(0, 0, "Averages");
  // Named once the report knows what it is, before the document ends.
  kit.setFileName("Batting averages");
  ASSERT_TRUE(kit.psEndDoc());
  EXPECT_EQ(kit.lastPdfFile(), temp / pdfFileName("Batting averages", 1714570205, 1));
  // The listing must show one PDF only. A second would mean that the document was also left under
  // its title or a working name.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
    if (entry.path().extension() == ".pdf") files.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(files, ElementsAre(pdfFileName("Batting averages", 1714570205, 1)));
  // Readable by others as any file the user makes.
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(kit.lastPdfFile()).permissions() & perms::all,
            perms::all & ~(perms::group_write | perms::others_write | perms::owner_exec |
                           perms::group_exec | perms::others_exec));
  os::RunOptions capture;
  capture.output = os::RunOptions::Output::Capture;
  EXPECT_THAT(os::runProgram("pdfinfo", {kit.lastPdfFile().string()}, capture).output,
              ::testing::ContainsRegex("Title: +Quillmere\n"));

  // The next document without a name of its own is named after its title.
  ASSERT_TRUE(kit.psBeginDoc(1, "Quillmere", kPortrait));
  ASSERT_TRUE(kit.psEndDoc());
  EXPECT_EQ(kit.lastPdfFile(), temp / pdfFileName("Quillmere", 1714570205, 1));
  ::umask(mask);
}

TEST(PdfPrinter, ADocumentNeverEndedLeavesNoFile) {
  TempFolder temp;
  {
    // The inner block destroys the kit while its document is still open, so the folder is checked
    // after the destructor has run.
    PrintKit kit(optionsIn(temp));
    ASSERT_EQ(kit.psInit(), kInitUsable);
    ASSERT_TRUE(kit.psBeginDoc(1, "Quillmere", kPortrait));
    kit.psTextOut(0, 0, "Aborted");
    EXPECT_FALSE(kit.psBeginDoc(1, "Second", kPortrait));  // one document at a time
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

// Before psInit, numbers read as -1 and texts as empty, and a document can be neither begun nor
// ended. None of these calls may leave a file.
TEST(KitState, NothingWorksBeforeInit) {
  TempFolder temp;
  PrintKit kit(optionsIn(temp));
  EXPECT_FALSE(kit.usable());
  EXPECT_TRUE(kit.psGetPrinters().empty());
  EXPECT_EQ(kit.psGetPrinter(), -1);
  EXPECT_EQ(kit.psGetDefaultPrinter(), -1);
  EXPECT_EQ(kit.psGetCpi(), -1);
  EXPECT_EQ(kit.psGetLpi(), -1);
  EXPECT_EQ(kit.psGetFontSize(), -1);
  EXPECT_EQ(kit.psGetOrientation(), -1);
  EXPECT_EQ(kit.psSetUnit(), -1);
  EXPECT_EQ(kit.psVersion(), "");
  EXPECT_EQ(kit.psGetFontName(), "");
  EXPECT_FALSE(kit.psBeginDoc(1, "Quillmere", kPortrait));
  EXPECT_FALSE(kit.psEndDoc());
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST(KitState, ReadBacksGiveWhatWasSet) {
  TempFolder temp;
  PrintKit kit(optionsIn(temp));
  ASSERT_EQ(kit.psInit(), kInitUsable);
  EXPECT_FALSE(kit.psVersion().empty());
  // The font comes first, so the size set on its own afterwards, 7, is the one that reads back.
  kit.psSetFont("Courier New", 0, 12);
  kit.psSetOrientation(kLandscape);
  kit.psSetLpi(8);
  kit.psSetCpi(17);
  kit.psSetFontSize(7);
  kit.psSetUnit(kUnitGrid);
  EXPECT_EQ(kit.psGetFontName(), "Courier New");
  EXPECT_EQ(kit.psGetFontSize(), 7);
  EXPECT_EQ(kit.psGetOrientation(), kLandscape);
  EXPECT_EQ(kit.psGetCpi(), 17);
  EXPECT_EQ(kit.psGetLpi(), 8);
  // Without an argument psSetUnit changes nothing and returns the current unit, while psGetUnit
  // gives the same unit as text.
  EXPECT_EQ(kit.psSetUnit(), kUnitGrid);
  EXPECT_EQ(kit.psGetUnit(), "Grid cells");
  kit.psSetOrientation(7);  // not an orientation: ignored
  EXPECT_EQ(kit.psGetOrientation(), kLandscape);
}

}  // namespace
}  // namespace tlr::print
