// The print device writing a plain-text print file, and printPS() placing
// texts on the text file's 80-column grid.
#include "kit/print_device.h"

#include <gtest/gtest.h>

#include "kit/dos_error.h"

#include "kit/page_settings.h"
#include "platform/print/print_kit.h"
#include "platform/term/cp437.h"
#include "tests/support/print_folder.h"
#include "tests/support/utf8_file.h"

namespace tlr::kit {
namespace {

using test::PrintFolder;
using test::readFile;

TEST(PrintDevice, LaterRowsGetLineEndsAndColumnsGetBlanks) {
  PrintFolder folder;
  PrintDevice device;
  ASSERT_TRUE(device.open(folder.path() / "OUT.TXT"));
  device.setOn(true);
  device.say(1, 3, "abc");
  device.say(1, 8, "de");
  device.say(4, 0, "x");
  device.close();
  // Row 1 needs one line end and column 3 three blanks. "abc" ends before column 6, so "de" at 8
  // gets two blanks. Going from row 1 to 4 takes three line ends, and close() ends the last line.
  EXPECT_EQ(readFile(folder.path() / "OUT.TXT"), "\n   abc  de\n\n\nx\n");
}

TEST(PrintDevice, ClosingAFileThatCouldNotBeWrittenFails) {
  PrintDevice device;
  // A device on which every write fails as on a full disk.
  ASSERT_TRUE(device.open("/dev/full"));
  device.setOn(true);
  device.say(0, 0, "lost");
  // A caller learns of the lost text from the result of close(), so that result has to be checked.
  EXPECT_FALSE(device.close());
  EXPECT_EQ(lastFileError(), 29);  // "Write fault"

  PrintFolder folder;
  // The same device is used again: the earlier failure must not stick to it.
  ASSERT_TRUE(device.open(folder.path() / "OUT.TXT"));
  device.setOn(true);
  device.say(0, 0, "kept");
  EXPECT_TRUE(device.close());
}

TEST(PrintDevice, AnEarlierRowStartsANewPageWithAFormFeed) {
  PrintFolder folder;
  PrintDevice device;
  ASSERT_TRUE(device.open(folder.path() / "OUT.TXT"));
  device.setOn(true);
  device.say(2, 0, "first");
  device.say(1, 2, "second");
  // The position is that of the new page: row 1, and column 2 plus the 6 letters of "second",
  // which is 8.
  EXPECT_EQ(device.row(), 1);
  EXPECT_EQ(device.column(), 8);
  device.close();
  EXPECT_EQ(readFile(folder.path() / "OUT.TXT"), "\n\nfirst\n\f\n  second\n");
}

TEST(PrintDevice, ATextLeftOfTheLastOneOnTheSameRowLandsInItsCells) {
  PrintFolder folder;
  PrintDevice device;
  ASSERT_TRUE(device.open(folder.path() / "OUT.TXT"));
  device.setOn(true);
  device.say(0, 10, "Runs");
  device.say(0, 2, "Name");
  device.say(0, 11, "X");
  device.close();
  // "Name" fills columns 2 to 5 in front of "Runs" at 10 to 13, and "X" at 11 replaces the "u". No
  // form feed appears, since moving left on a row does not start a page.
  EXPECT_EQ(readFile(folder.path() / "OUT.TXT"), "  Name    RXns\n");
}

TEST(PrintDevice, SwitchedOffItOnlyMovesThePosition) {
  PrintFolder folder;
  PrintDevice device;
  ASSERT_TRUE(device.open(folder.path() / "OUT.TXT"));
  device.setOn(true);
  device.say(0, 0, "kept");
  device.setOn(false);
  device.say(0, 5, "screen");
  // 5 plus the 6 letters of "screen", although none of them reaches the file.
  EXPECT_EQ(device.column(), 11);
  device.setOn(true);
  device.say(1, 0, "file");
  device.close();
  EXPECT_EQ(readFile(folder.path() / "OUT.TXT"), "kept\nfile\n");
  // close() also switches the device off, as the last setting before it was on.
  EXPECT_FALSE(device.on());
}

// The print file is text for people to read on this system: the letters and
// box characters the screen shows, in UTF-8, each still one column wide.
TEST(PrintDevice, TextsAreWrittenInUtf8AsTheScreenShowsThem) {
  PrintFolder folder;
  PrintDevice device;
  ASSERT_TRUE(device.open(folder.path() / "OUT.TXT"));
  device.setOn(true);
  device.say(0, 2, term::cp437("╒═════════════╕"));
  device.say(1, 2, term::cp437("│ ÉBURY VALE  │"));
  // The line above is 15 characters wide from column 2 and ends before column 17, so three blanks
  // follow. Counting UTF-8 bytes would go wrong here, because "É" and the box characters take more
  // than one byte each.
  device.say(1, 20, "ok");
  device.say(2, 2, term::cp437("╘═════════════╛"));
  device.close();
  EXPECT_EQ(readFile(folder.path() / "OUT.TXT"),
            "  ╒═════════════╕\n"
            "  │ ÉBURY VALE  │   ok\n"
            "  ╘═════════════╛\n");
  EXPECT_TRUE(test::iconvReadsUtf8(folder.path() / "OUT.TXT"));
}

TEST(PrintDevice, OpeningReplacesTheFileAndReportsAFolderThatIsNotThere) {
  PrintFolder folder;
  {
    // The inner block closes this stream, so the old contents are in the file before the device
    // opens it.
    std::ofstream old(folder.path() / "OUT.TXT");
    old << "old contents that must go\n";
  }
  PrintDevice device;
  ASSERT_TRUE(device.open(folder.path() / "OUT.TXT"));
  device.close();
  EXPECT_EQ(readFile(folder.path() / "OUT.TXT"), "");
  // open() does not create a missing folder; it returns false and leaves an error number.
  EXPECT_FALSE(device.open(folder.path() / "missing" / "OUT.TXT"));
  EXPECT_NE(lastFileError(), 0);
}

TEST(PrintPosition, EachReturnsTheKeptValueAndReplacesIt) {
  PrintFolder folder;
  // With an argument the call stores the new value and returns the old one; without an argument it
  // only reads.
  EXPECT_EQ(ppRow(12), 0);
  EXPECT_EQ(ppCol(30), 0);
  EXPECT_EQ(ppRow(), 12);
  EXPECT_EQ(ppCol(), 30);
  // Both functions work on the position of the shared printDevice(), so a change made through them
  // moves the device too.
  EXPECT_EQ(printDevice().row(), 12);
  EXPECT_EQ(printDevice().column(), 30);
}

// One printPS() call and the column where its text must begin. The column and the justification
// may each be left out, and the name becomes part of the test's name.
struct TextFilePlacement {
  const char* name;
  std::optional<int> column;
  std::string text;
  std::optional<int> justify;
  int expectedColumn;
};

class PrintPSOnTextFile : public ::testing::TestWithParam<TextFilePlacement> {};

TEST_P(PrintPSOnTextFile, PlacesTheTextOnThe80ColumnGrid) {
  const TextFilePlacement& c = GetParam();
  PrintFolder folder;
  folder.textFileOutput("OUT.TXT");
  // A case without a column must start here, at 7; the others must not be affected by it.
  ppCol(7);
  printPS(0, c.column, c.text, {.justify = c.justify, .size = 24});
  EXPECT_EQ(ppRow(), 0);
  EXPECT_EQ(ppCol(), c.expectedColumn + static_cast<int>(c.text.size()));
  // The shared device has to be closed before reading, so that the last line is complete in the
  // file.
  printDevice().close();
  EXPECT_EQ(readFile(folder.path() / "OUT.TXT"),
            std::string(static_cast<std::size_t>(c.expectedColumn), ' ') + c.text + "\n");
  // A size changes nothing on a text file.
  EXPECT_EQ(kit::aPageSet().cpi, 10);
}

// The expected columns follow from the 80-column line. Centred: (80 - 10) / 2 = 35, and (80 - 3) /
// 2 = 38 after rounding down. Right: 80 - 7 = 73. For 85 characters the centre would be negative,
// so the text starts at 0, and it is written whole, past the last column.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPSOnTextFile,
    ::testing::Values(
        TextFilePlacement{"AsGiven", 12, "abc", std::nullopt, 12},
        TextFilePlacement{"LeftAtTheColumn", 12, "abc", print::kJustifyLeft, 12},
        TextFilePlacement{"LeftWithoutColumnAtThePrintColumn", std::nullopt, "abc",
                          print::kJustifyLeft, 7},
        TextFilePlacement{"CentredInTheLine", 0, "ANYTOWN CC", print::kJustifyCentre, 35},
        TextFilePlacement{"CentredOddRoundsDown", 0, "abc", print::kJustifyCentre, 38},
        TextFilePlacement{"RightEndsAtTheLastColumn", 0, "Page: 2", print::kJustifyRight, 73},
        TextFilePlacement{"NegativeColumnStartsAt0", -1, "m-1", std::nullopt, 0},
        TextFilePlacement{"CentredLongerThanThePageStartsAt0", 0, std::string(85, 'x'),
                          print::kJustifyCentre, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tlr::kit
