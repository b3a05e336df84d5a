/*
 * Keeps the page settings (pitch, line spacing, orientation, rows, columns, margin) in step with
 * the print kit and the current print position. setCPI and setLPI validate the request, move the
 * position into the new grid, store the value and then call setPSPrintGrid, which derives rows,
 * columns and margin again and passes the grid to the kit. All of them share the one PageSettings
 * object and the one kit instance. While output goes to a text file, these three leave the
 * settings and the kit's grid alone.
 */
#include "kit/page_settings.h"

#include <array>
#include <cstdio>

#include "kit/control_fields.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/print_device.h"

namespace tlr::kit {
namespace {

// One row per pitch: pitch, font size, columns in portrait, columns in landscape, margin. The
// 10-pitch row has to agree with setPrnDefaults, which writes its 80, 110 and 5 directly.
constexpr std::array<PitchGrid, 5> kPitchGrids{{
    {5, 24, 40, 55, 3},
    {6, 20, 48, 65, 3},
    {10, 12, 80, 110, 5},
    {12, 10, 96, 132, 6},
    {17, 7, 135, 187, 9},
}};

std::unique_ptr<print::PrintKit>& kitHolder() {
  static std::unique_ptr<print::PrintKit> kit;
  return kit;
}

// A position moved into another grid: value / from × to, rounded up when
// the fraction exceeds `thresholdPercent` hundredths and down otherwise.
// Worked in whole numbers so that 40 / 10 × 17 is exactly 68.
int rescale(int value, int from, int to, int thresholdPercent) {
  // Zero and negative positions stay put, and a pitch not yet set cannot cause a division by zero.
  if (from <= 0 || value <= 0) return value;
  const long product = static_cast<long>(value) * to;
  const long whole = product / from;
  const long remainder = product % from;
  // From 10 to 12 with threshold 27, column 41 gives 492 / 10 = 49 remainder 2; 200 is not above
  // 270, so 49. Column 43 gives 51 remainder 6; 600 is above 270, so 52.
  return static_cast<int>(remainder * 100 > static_cast<long>(thresholdPercent) * from ? whole + 1
                                                                                       : whole);
}

// STR( n, 2 ): right-aligned in two characters, "**" when it does not fit.
std::string inTwo(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%2d", number);
  std::string text(buffer);
  return text.size() > 2 ? "**" : text;
}

bool textFileOutput() {
  const PageSettings& s = aPageSet();
  // The textFile flag counts only once defaults have been set.
  return s.defaultsSet && s.textFile;
}

}  // namespace

PageSettings& aPageSet() {
  static PageSettings settings;
  return settings;
}

print::PrintKit& printKit() {
  auto& kit = kitHolder();
  // Made on first use, and again after setPrintKit was given a null pointer.
  if (!kit) kit = std::make_unique<print::PrintKit>();
  return *kit;
}

void setPrintKit(std::unique_ptr<print::PrintKit> kit) {
  // Destroys the kit held before, so references obtained from printKit() must not be kept across
  // this call.
  kitHolder() = std::move(kit);
}

int startPrintKit() {
  const int status = printKit().psInit();
  // kitUsable() reads this stored status and does not ask the kit. After a change of kit it
  // describes the earlier one until startPrintKit runs again.
  aPageSet().kitStatus = status;
  return status;
}

bool kitUsable() {
  return aPageSet().kitStatus == print::kInitUsable;
}

bool printingThroughKit() {
  return kitUsable() && !textFileOutput();
}

const PitchGrid* pitchGrid(int charactersPerInch) {
  for (const PitchGrid& grid : kPitchGrids) {
    // Only exact pitches match. The pointer refers to the constant table, so it stays valid;
    // callers must check for null.
    if (grid.cpi == charactersPerInch) return &grid;
  }
  return nullptr;
}

// Gives 0 for an unknown spacing or orientation, which setLPI treats as invalid.
int pageRows(int linesPerInch, char orientation) {
  if (orientation != 'P' && orientation != 'L') return 0;
  const bool landscape = orientation == 'L';
  if (linesPerInch == 6) return landscape ? 48 : 66;
  if (linesPerInch == 8) return landscape ? 62 : 88;
  return 0;
}

void plainAlert(std::string_view message) {
  kit::alertBox(message, {"Ok"});
}

bool setPrnDefaults(bool landscape) {
  TLR_OP("SETPRNDEFAULTS");
  const bool usable = kitUsable();
  if (usable) {
    print::PrintKit& printing = printKit();
    printing.psSetFont("Courier New", 0, 12);
    printing.psSetOrientation(landscape ? print::kLandscape : print::kPortrait);
    printing.psSetLpi(6);
    printing.psSetCpi(10);
  }
  PageSettings& s = aPageSet();
  s.cpi = 10;
  s.lpi = 6;
  s.margin = 5;
  // Cleared before setPSPrintGrid is called below, because that function returns at once while
  // text output is on.
  s.textFile = false;
  s.pdfPrinter = false;
  s.printerType = controlPrinterType();
  s.orientation = landscape ? 'L' : 'P';
  s.rows = landscape ? 48 : 66;
  s.columns = landscape ? 110 : 80;
  s.defaultsSet = true;
  setPSPrintGrid();
  if (!usable) {
    kit::errorBeep();
    kit::alertBox(
        "PRINTER ISSUE: Unable to initialise PAGE SCRIPT required for printing;Only Print To "
        "File will be available.");
  }
  return usable;
}

int setCPI(int charactersPerInch) {
  TLR_OP("SetCPI");
  PageSettings& s = aPageSet();
  const int previous = s.cpi;
  // The caller gets the unchanged pitch back, so its later call to restore it has no effect
  // either.
  if (textFileOutput()) return previous;
  const PitchGrid* grid = pitchGrid(charactersPerInch);
  if (grid == nullptr) {
    kit::errorBeep();
    plainAlert("CODING ERROR: Invalid <nCPI> parameter was passed to SetCPI()");
    return previous;
  }
  print::PrintKit& printing = printKit();
  printing.psSetFontSize(grid->fontSize);
  s.columns = s.orientation == 'L' ? grid->columnsLandscape : grid->columnsPortrait;
  kit::ppCol(rescale(kit::ppCol(), previous, charactersPerInch, 27));
  // Stored before setPSPrintGrid, which works out columns and margin from this field.
  s.cpi = charactersPerInch;
  // The kit places texts on cells of 1/cpi inch, so it is told every pitch,
  // the two widest too: a 24-point heading centred on column 20 of the
  // 5-pitch grid stands in the middle of the page.
  printing.psSetCpi(charactersPerInch);
  setPSPrintGrid();
  return previous;
}

int setLPI(int linesPerInch) {
  TLR_OP("SetLPI");
  PageSettings& s = aPageSet();
  // An unusable kit reports -1, which no caller could hand back; the kept
  // spacing is what it stands for.
  const int previous = kitUsable() ? printKit().psGetLpi() : s.lpi;
  if (textFileOutput()) return previous;
  const int rows = pageRows(linesPerInch, s.orientation);
  // An unknown orientation also gives 0 rows, so it ends in this same message. Nothing has been
  // changed at this point.
  if (rows == 0 || (linesPerInch != 6 && linesPerInch != 8)) {
    kit::errorBeep();
    plainAlert("CODING ERROR: Invalid <nLPI> parameter was passed to SetLPI()");
    return previous;
  }
  s.rows = rows;
  // Must run before s.lpi is overwritten, since that is the old spacing. Row 10 going from 6 to 8
  // lines gives 80 / 6 = 13 remainder 2; 200 is above 20 × 6 = 120, so row 14.
  kit::ppRow(rescale(kit::ppRow(), s.lpi, linesPerInch, 20));
  s.lpi = linesPerInch;
  printKit().psSetLpi(linesPerInch);
  setPSPrintGrid();
  return previous;
}

void setPSPrintGrid() {
  TLR_OP("SETPSPRINTGRID");
  PageSettings& s = aPageSet();
  if (textFileOutput()) return;
  const char* invalid = nullptr;
  const PitchGrid* grid = pitchGrid(s.cpi);
  if (s.lpi != 6 && s.lpi != 8) {
    invalid = "LPI";
  } else if (grid == nullptr) {
    invalid = "CPI";
  } else if (s.orientation != 'P' && s.orientation != 'L') {
    invalid = "Orientation";
  }
  // Only the first bad setting is named, and the kit and the stored grid stay as they were.
  if (invalid != nullptr) {
    kit::errorBeep();
    plainAlert(std::string("CODING ERROR: Invalid ") + invalid +
               " parameter was passed to SetPSPrintGrid()");
    return;
  }
  const int rows = pageRows(s.lpi, s.orientation);
  const int columns = s.orientation == 'L' ? grid->columnsLandscape : grid->columnsPortrait;
  printKit().psSetRowCol(rows, columns);
  s.rows = rows;
  s.columns = columns;
  s.margin = grid->margin;
}

std::vector<std::string> printerSets() {
  TLR_OP("PRINTERSETS");
  // Can put up the printer warning box before the list is built, as setting the defaults reports
  // an unusable kit.
  if (!aPageSet().defaultsSet) setPrnDefaults();
  const PageSettings& s = aPageSet();
  print::PrintKit& printing = printKit();
  const std::string output = s.pdfPrinter ? "PDF File" : s.textFile ? "Plain Text File" : "Printer";
  // Stored settings and the kit's own values are listed together, so a disagreement between them
  // shows, as in the two pitch figures on one line.
  return {
      "Page Script  Ver: " + printing.psVersion(),
      "Print Output To : " + output,
      std::string("Default Prn Type: ") +
          (controlPrinterType() == 2 ? "Dot Matrix" : "Laser / Inkjet"),
      "Default Prn Name: " + printing.psGetPrinterNames(printing.psGetPrinter()),
      "PS() - Font Name: " + printing.psGetFontName(),
      "PS() - Font Size: " + std::to_string(printing.psGetFontSize()),
      "PSGetUnit()     : " + printing.psGetUnit(),
      std::string("PS() Orientation: ") +
          (printing.psGetOrientation() == print::kLandscape ? "Landscape" : "Portrait"),
      std::string("aPageSet  Orient: ") + (s.orientation == 'L' ? "Landscape" : "Portrait"),
      "aPageSet  Margin: " + std::to_string(s.margin),
      "aPageSet  <rows>: " + std::to_string(s.rows),
      "aPageSer  <cols>: " + std::to_string(s.columns),
      "aPageSet  C P I : " + inTwo(s.cpi) + "     PS(): " + inTwo(printing.psGetCpi()),
      "aPageSet  L P I : " + inTwo(s.lpi) + "     PS(): " + inTwo(printing.psGetLpi()),
  };
}

}  // namespace tlr::kit
