// The page settings of the current print run and the page grid: every
// report is laid out on a grid of character cells whose rows and columns
// follow from the characters per inch, the lines per inch and the
// orientation of an A4 page (66 rows by 80 columns for a text file).
//
// Also the program's printing kit, the changes of pitch and line spacing
// that move the print position into the new grid, and the printer lines of
// the technical information screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/print_kit.h"

namespace tlr::kit {

// The page settings (one set for the whole program).
struct PageSettings {
  int cpi = 10;             // characters per inch: 5, 6, 10, 12 or 17
  int lpi = 6;              // lines per inch: 6 or 8
  int rows = 66;            // page rows of the grid
  int columns = 80;         // page columns of the grid
  int margin = 5;           // left margin in columns
  char orientation = 'P';   // 'P' portrait, 'L' landscape
  bool textFile = false;    // the output is a plain text file
  bool pdfPrinter = false;  // the chosen printer's name holds "PDF"
  int printerType = 1;      // 1 laser / inkjet, 2 dot matrix, 3 text file
  // The printing kit's start result: 0 usable, anything else not usable;
  // -1 until the kit has been started.
  int kitStatus = -1;
  // False until the page defaults are first set; the flags then count as
  // false whatever they hold.
  bool defaultsSet = false;
};

PageSettings& aPageSet();

// The program's printing kit. Tests put in one writing its PDF files into
// their own folder and seeing no printer queues.
print::PrintKit& printKit();
void setPrintKit(std::unique_ptr<print::PrintKit> kit);

// Starts the kit and keeps its status in the page settings (start-up).
int startPrintKit();

// True when the kit started and is usable.
bool kitUsable();
// True when texts go to the printing kit: a usable kit and no text file.
bool printingThroughKit();

// Sets the page defaults: 10 characters and 6 lines per inch, margin 5, no
// text file and no PDF printer, the printer type from the control record,
// landscape 48 x 110 or portrait 66 x 80, then the grid. With an unusable
// kit it says that only print to file is possible. True when the kit is
// usable.
bool setPrnDefaults(bool landscape = false);

// Changes the pitch (5, 6, 10, 12, 17) and moves the print column into the
// new grid; to a text file nothing changes. Returns the pitch before.
int setCPI(int charactersPerInch);

// Changes the line spacing (6 or 8) and moves the print row into the new
// grid; to a text file nothing changes. Returns the spacing before, as the
// kit reports it (the kept one when the kit is not usable).
int setLPI(int linesPerInch);

// Recomputes rows, columns and margin from the settings and gives the kit
// its grid; to a text file nothing happens.
void setPSPrintGrid();

// The printer lines of the technical information screen.
std::vector<std::string> printerSets();

// The grid of one pitch: the kit font size and the columns and margin of a
// portrait and a landscape page. Empty for a pitch outside the table.
struct PitchGrid {
  int cpi;
  int fontSize;
  int columnsPortrait;
  int columnsLandscape;
  int margin;
};
const PitchGrid* pitchGrid(int charactersPerInch);

// Page rows for a line spacing and orientation; 0 outside the table.
int pageRows(int linesPerInch, char orientation);

// The plain alert box of the print layer's calling errors ("CODING ERROR:
// ..."): the message with a single OK button, no help topic of its own.
void plainAlert(std::string_view message);

}  // namespace tlr::kit
