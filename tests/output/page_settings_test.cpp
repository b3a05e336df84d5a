// The page grid: pitch and line-spacing changes moving the print position,
// the page defaults, the grid table and its calling errors, and the printer
// lines of the technical screen.
#include "kit/page_settings.h"

#include <gtest/gtest.h>

#include "kit/print_device.h"
#include "platform/print/print_kit.h"
#include "platform/term/keys.h"
#include "tests/support/headless.h"
#include "tests/support/print_folder.h"

namespace tlr::output {
namespace {

using test::HeadlessConsole;
using test::PrintFolder;

// One case for either grid: the pitch or line spacing before and after the change, the column or
// row held before it, and the one expected after it.
struct PositionMove {
  int from;
  int to;
  int position;
  int expected;
};

// GoogleTest finds this overload through the namespace of PositionMove and uses it to name the
// case in a failure. Without it the struct would be shown as raw bytes.
void PrintTo(const PositionMove& c, std::ostream* os) {
  *os << c.position << " from " << c.from << " to " << c.to;
}

class SetCPIMovesTheColumn : public ::testing::TestWithParam<PositionMove> {};

TEST_P(SetCPIMovesTheColumn, IntoTheNewGrid) {
  const PositionMove& c = GetParam();
  PrintFolder folder;
  // The field is written directly, because setCPI() would also convert the position. The column is
  // then set in the old grid, and only the call under test moves it.
  kit::aPageSet().cpi = c.from;
  kit::ppCol(c.position);
  // The setter hands back the pitch that was in force before, so that a caller can restore it. The
  // new column is position * to / from: 40 at pitch 10 is 40 * 17 / 10 = 68 at pitch 17.
  EXPECT_EQ(kit::setCPI(c.to), c.from);
  EXPECT_EQ(kit::ppCol(), c.expected);
  EXPECT_EQ(kit::aPageSet().cpi, c.to);
}

// The fraction rounds up only above 0.27.
INSTANTIATE_TEST_SUITE_P(Cases, SetCPIMovesTheColumn,
                         ::testing::Values(PositionMove{10, 17, 40, 68},
                                           PositionMove{17, 10, 68, 40},
                                           PositionMove{10, 12, 3, 4},    // 3.6
                                           PositionMove{10, 12, 1, 1},    // 1.2
                                           PositionMove{17, 10, 7, 4},    // 4.12
                                           PositionMove{17, 10, 5, 3},    // 2.94
                                           PositionMove{12, 17, 11, 16},  // 15.58
                                           PositionMove{12, 5, 26, 11},   // 10.83
                                           PositionMove{10, 5, 0, 0}));

class SetLPIMovesTheRow : public ::testing::TestWithParam<PositionMove> {};

TEST_P(SetLPIMovesTheRow, IntoTheNewGrid) {
  const PositionMove& c = GetParam();
  PrintFolder folder;
  kit::aPageSet().lpi = c.from;
  kit::ppRow(c.position);
  // The same conversion as for columns but with a lower rounding limit: row 13 from 6 to 8 lines
  // is 17.33, and .33 is above 0.2, so it becomes 18. Row 3 from 8 to 6 is 2.25 and becomes 3,
  // where the column rule would give 2.
  EXPECT_EQ(kit::setLPI(c.to), c.from);
  EXPECT_EQ(kit::ppRow(), c.expected);
  EXPECT_EQ(kit::aPageSet().lpi, c.to);
  // Portrait holds 66 rows at 6 lines and 88 at 8, so the number of rows has to follow the spacing
  // together with the position.
  EXPECT_EQ(kit::aPageSet().rows, c.to == 8 ? 88 : 66);
}

// The fraction rounds up only above 0.2.
INSTANTIATE_TEST_SUITE_P(Cases, SetLPIMovesTheRow,
                         ::testing::Values(PositionMove{6, 8, 13, 18},  // 17.33
                                           PositionMove{6, 8, 30, 40}, PositionMove{8, 6, 40, 30},
                                           PositionMove{8, 6, 3, 3},  // 2.25
                                           PositionMove{8, 6, 1, 1},  // 0.75
                                           PositionMove{6, 8, 12, 16},
                                           PositionMove{8, 6, 9, 7}));  // 6.75

TEST(PageGrid, PitchChangesGiveTheColumnsAndMarginOfTheTable) {
  PrintFolder folder;
  // The columns are table values and cannot be replaced by a product. Portrait is eight times the
  // pitch for 5, 6, 10 and 12, but 17 gives 135 and not 136. Landscape is eleven times the pitch
  // except for 6, which gives 65 and not 66.
  struct Expected {
    int cpi, portrait, landscape, margin;
  };
  for (const Expected& e :
       {Expected{5, 40, 55, 3}, Expected{6, 48, 65, 3}, Expected{10, 80, 110, 5},
        Expected{12, 96, 132, 6}, Expected{17, 135, 187, 9}}) {
    for (const char orientation : {'P', 'L'}) {
      kit::aPageSet().orientation = orientation;
      // The second orientation calls setCPI() with the pitch already in force. It must still
      // rebuild the grid, rows included, or the portrait values would stay: at pitch 10, 80
      // columns and 66 rows instead of 110 and 48.
      kit::setCPI(e.cpi);
      EXPECT_EQ(kit::aPageSet().columns, orientation == 'L' ? e.landscape : e.portrait) << e.cpi;
      EXPECT_EQ(kit::aPageSet().margin, e.margin) << e.cpi;
      EXPECT_EQ(kit::aPageSet().rows, orientation == 'L' ? 48 : 66) << e.cpi;
    }
  }
  kit::aPageSet().orientation = 'L';
  kit::setLPI(8);
  // Landscape at 8 lines has 62 rows. Scaling the 48 rows of 6 lines would give 64, so this too
  // comes from the table.
  EXPECT_EQ(kit::aPageSet().rows, 62);
}

TEST(PageGrid, ATextFileKeepsItsGridWhateverThePitchOrSpacing) {
  PrintFolder folder;
  folder.textFileOutput("OUT.TXT");
  kit::ppRow(30);
  kit::ppCol(40);
  // On a text file the setters return the values in force and change neither those nor the
  // position. Column 40 would otherwise have become 68.
  EXPECT_EQ(kit::setCPI(17), 10);
  EXPECT_EQ(kit::setLPI(8), 6);
  kit::setPSPrintGrid();
  EXPECT_EQ(kit::aPageSet().cpi, 10);
  EXPECT_EQ(kit::aPageSet().lpi, 6);
  EXPECT_EQ(kit::aPageSet().columns, 80);
  EXPECT_EQ(kit::aPageSet().rows, 66);
  EXPECT_EQ(kit::aPageSet().margin, 0);
  EXPECT_EQ(kit::ppRow(), 30);
  EXPECT_EQ(kit::ppCol(), 40);
}

// One wrong call: the name that ends the test's title, the call itself, and the part of the
// message that must be seen on the screen.
struct CodingError {
  const char* name;
  std::function<void()> call;
  std::string message;
};

void PrintTo(const CodingError& c, std::ostream* os) {
  *os << c.name;
}

class CallingErrors : public ::testing::TestWithParam<CodingError> {};

TEST_P(CallingErrors, AreShownAndChangeNothing) {
  PrintFolder folder;
  HeadlessConsole screen;
  kit::ppRow(20);
  kit::ppCol(40);
  bool shown = false;
  // The message box waits for a key, and the scripted F9 runs this handler during that wait, while
  // the box is still on the screen. Enter then answers the box. Looking only after run() would be
  // too late to rely on the box being there.
  term::console().setHotKey(term::key::F9, [&](const term::WaitContext&) {
    shown = screen.contains(GetParam().message);
  });
  screen.press({term::key::F9, term::key::Enter});
  ASSERT_TRUE(screen.run(GetParam().call));
  EXPECT_TRUE(shown) << screen.dump();
  // These are the values from before the call. A rejected pitch, spacing or orientation must leave
  // the whole grid and the position alone.
  EXPECT_EQ(kit::aPageSet().cpi, 10);
  EXPECT_EQ(kit::aPageSet().lpi, 6);
  EXPECT_EQ(kit::aPageSet().columns, 80);
  EXPECT_EQ(kit::aPageSet().rows, 66);
  EXPECT_EQ(kit::ppRow(), 20);
  EXPECT_EQ(kit::ppCol(), 40);
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallingErrors,
    ::testing::Values(CodingError{"Pitch", [] { EXPECT_EQ(kit::setCPI(11), 10); },
                                  "CODING ERROR: Invalid <nCPI> parameter was passed to SetCPI()"},
                      CodingError{"Spacing", [] { EXPECT_EQ(kit::setLPI(7), 6); },
                                  "CODING ERROR: Invalid <nLPI> parameter was passed to SetLPI()"},
                      CodingError{"GridOrientation",
                                  [] {
                                    // setPSPrintGrid() takes no argument and reads the page
                                    // settings, so the wrong value has to be planted there. It is
                                    // put back afterwards so that the checks of the unchanged grid
                                    // apply to every case.
                                    kit::aPageSet().orientation = 'X';
                                    kit::setPSPrintGrid();
                                    kit::aPageSet().orientation = 'P';
                                  },
                                  // The long line is wrapped in the box.
                                  "CODING ERROR: Invalid Orientation"},
                      CodingError{
                          "GridPitch",
                          [] {
                            // As with the orientation, the wrong pitch is planted in the field.
                            // The check for pitch 10 after this case holds because of the
                            // restoring line; the columns and rows are what show that the grid was
                            // not rebuilt.
                            kit::aPageSet().cpi = 11;
                            kit::setPSPrintGrid();
                            kit::aPageSet().cpi = 10;
                          },
                          "CODING ERROR: Invalid CPI parameter was passed to SetPSPrintGrid()"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageDefaults, PortraitAndLandscapeWithAUsableKit) {
  PrintFolder folder;
  if (folder.startKit() != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  folder.makeControl("Anytown CC", 2);
  // Both output flags are set so that the test can see the defaults clear them.
  kit::aPageSet().textFile = true;
  kit::aPageSet().pdfPrinter = true;
  EXPECT_TRUE(kit::setPrnDefaults(true));
  // A reference to the one set of page settings, not a copy: the checks after the second
  // setPrnDefaults() read the portrait values through it.
  const kit::PageSettings& page = kit::aPageSet();
  EXPECT_EQ(page.cpi, 10);
  EXPECT_EQ(page.lpi, 6);
  EXPECT_EQ(page.rows, 48);
  EXPECT_EQ(page.columns, 110);
  EXPECT_EQ(page.margin, 5);
  EXPECT_EQ(page.orientation, 'L');
  EXPECT_FALSE(page.textFile);
  EXPECT_FALSE(page.pdfPrinter);
  // The printer type comes from the control table, which was made with 2 above.
  EXPECT_EQ(page.printerType, 2);
  // The kit has its own orientation, font, pitch and line spacing. They must agree with the page
  // settings, or text would be drawn on another grid than the one the positions are counted in.
  EXPECT_EQ(kit::printKit().psGetOrientation(), print::kLandscape);
  EXPECT_EQ(kit::printKit().psGetFontName(), "Courier New");
  EXPECT_EQ(kit::printKit().psGetCpi(), 10);
  EXPECT_EQ(kit::printKit().psGetLpi(), 6);

  EXPECT_TRUE(kit::setPrnDefaults(false));
  EXPECT_EQ(page.rows, 66);
  EXPECT_EQ(page.columns, 80);
  EXPECT_EQ(page.orientation, 'P');
  EXPECT_EQ(kit::printKit().psGetOrientation(), print::kPortrait);
}

TEST(PageDefaults, WithoutAUsableKitOnlyThePrintFileIsLeft) {
  PrintFolder folder;
  HeadlessConsole screen;
  bool shown = false;
  term::console().setHotKey(term::key::F9, [&](const term::WaitContext&) {
    shown = screen.contains("PRINTER ISSUE: Unable to initialise PAGE SCRIPT required for");
  });
  screen.press({term::key::F9, term::key::Enter});
  // Starts as true, so that a false afterwards can only come from the call. The kit is not started
  // in this test, which makes the defaults report the problem and return false.
  bool usable = true;
  ASSERT_TRUE(screen.run([&] { usable = kit::setPrnDefaults(false); }));
  EXPECT_FALSE(usable);
  EXPECT_TRUE(shown) << screen.dump();
  EXPECT_EQ(kit::aPageSet().printerType, 1);  // no control table: the installed type
  // The grid is filled in although the kit failed, since output to a file still needs the rows.
  EXPECT_EQ(kit::aPageSet().rows, 66);
}

TEST(PrinterSets, ListTheSettingsLinesInOrder) {
  PrintFolder folder;
  if (folder.startKit() != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  folder.makeControl("Anytown CC", 1);
  const std::vector<std::string> lines = kit::printerSets();  // sets the page defaults first
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0].rfind("Page Script  Ver: ", 0), 0u);
  EXPECT_EQ(lines[1], "Print Output To : Printer");
  EXPECT_EQ(lines[2], "Default Prn Type: Laser / Inkjet");
  EXPECT_EQ(lines[4], "PS() - Font Name: Courier New");
  EXPECT_EQ(lines[5], "PS() - Font Size: 12");
  EXPECT_EQ(lines[6], "PSGetUnit()     : " + kit::printKit().psGetUnit());
  EXPECT_EQ(lines[7], "PS() Orientation: Portrait");
  EXPECT_EQ(lines[8], "aPageSet  Orient: Portrait");
  EXPECT_EQ(lines[9], "aPageSet  Margin: 5");
  EXPECT_EQ(lines[10], "aPageSet  <rows>: 66");
  EXPECT_EQ(lines[11], "aPageSer  <cols>: 80");
  // The first figure is the page's pitch and the second the kit's, so the line shows at a glance
  // whether the two agree.
  EXPECT_EQ(lines[12], "aPageSet  C P I : 10     PS(): 10");
  EXPECT_EQ(lines[13], "aPageSet  L P I :  6     PS():  6");

  // setPrnDefaults() clears this flag, as the PageDefaults test shows, yet the line must name the
  // PDF file. The kind of output therefore has to be the one in force when printerSets() was
  // called.
  kit::aPageSet().pdfPrinter = true;
  EXPECT_EQ(kit::printerSets()[1], "Print Output To : PDF File");
  // Cleared before the text file is tried, so that the result does not depend on which flag would
  // win if both were set.
  kit::aPageSet().pdfPrinter = false;
  kit::aPageSet().textFile = true;
  EXPECT_EQ(kit::printerSets()[1], "Print Output To : Plain Text File");
}

// Kit output: a size draws the text on the grid of its pitch, and the
// position goes back into the page's own grid.
TEST(PrintPSThroughTheKit, ASizeUsesTheGridOfItsPitch) {
  PrintFolder folder;
  if (folder.startKit() != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  HeadlessConsole screen;
  ASSERT_TRUE(screen.run([] { kit::setPrnDefaults(false); }));
  // Centred at 24 points: column 20 of the 40-column 5-pitch grid; "ABCD"
  // ends at 24 there, 48 back on the 10-pitch grid.
  kit::printPS(1, 0, "ABCD", {.justify = print::kJustifyCentre, .size = 24});
  EXPECT_EQ(kit::ppCol(), 48);
  // The 5-pitch grid is used for this one text only; the page must be back at pitch 10 and 80
  // columns for the next.
  EXPECT_EQ(kit::aPageSet().cpi, 10);
  EXPECT_EQ(kit::aPageSet().columns, 80);
  // Right-justified on the 10-pitch portrait page: the kit ends it at 75.
  kit::printPS(2, 0, "xyz", {.justify = print::kJustifyRight});
  // The position is the column of the justification plus the length, 75 + 3 = 78, although the
  // text itself ends at 75. The centred text counts the same way: 20 + 4 = 24.
  EXPECT_EQ(kit::ppCol(), 78);
  // Without a size the column is as given.
  kit::printPS(3, 12, "Smith");
  EXPECT_EQ(kit::ppRow(), 3);
  EXPECT_EQ(kit::ppCol(), 17);
}

TEST(PrintPSThroughTheKit, TheKitDrawsOnTheGridOfEveryPitch) {
  PrintFolder folder;
  if (folder.startKit() != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  HeadlessConsole screen;
  ASSERT_TRUE(screen.run([] { kit::setPrnDefaults(false); }));
  // The widest pitches too: column 20 of the 5-pitch grid is the middle of
  // the page, not of its left half.
  for (const int pitch : {5, 6, 12, 17, 10}) {
    // setCPI() has to pass the pitch on to the kit as well. The steps go both up and down, and the
    // list begins with 5 so that the first call is already a change from the default of 10.
    kit::setCPI(pitch);
    EXPECT_EQ(kit::printKit().psGetCpi(), pitch);
  }
}

TEST(PrintPSThroughTheKit, AnUnknownSizeIsShownAndThePitchStays) {
  PrintFolder folder;
  if (folder.startKit() != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  HeadlessConsole screen;
  bool shown = false;
  term::console().setHotKey(term::key::F9, [&](const term::WaitContext&) {
    // Both parts must be visible at once: the message and the size that was sent.
    shown = screen.contains("CODING ERROR: Invalid Font Size passed to PrintPS()") &&
            screen.contains("You have sent 9");
  });
  screen.press({term::key::F9, term::key::Enter});
  ASSERT_TRUE(screen.run([] {
    kit::setPrnDefaults(false);
    kit::printPS(1, 4, "ABCD", {.size = 9});
  }));
  EXPECT_TRUE(shown) << screen.dump();
  EXPECT_EQ(kit::aPageSet().cpi, 10);
  // The text is still printed, in the pitch in force: column 4 plus four letters is 8.
  EXPECT_EQ(kit::ppCol(), 8);
}

}  // namespace
}  // namespace tlr::output
