// The print device and the one text-output operation of every report.
//
// The print device writes a plain-text print file: a move to a later row
// writes line ends, a move to the right on the same row writes blanks, and a
// move back to an earlier row starts a new page with a form feed. Texts are
// screen text (code page 437), placed one byte a column; the file gets the
// characters the screen shows for them, in UTF-8. Control characters in a
// text are written as blanks. It keeps the current print position (row and
// column from 0) whatever the output, so that report printers read one
// position whether they print through the printing kit or into a file.
//
// printPS() writes one text at a cell of the page grid: through the printing
// kit while a printer is the output, else through the print device. Its
// column may be computed by justification on the page grid of the current
// page settings (kit/page_settings.h).
//
// Namespace tlr::kit.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tlr::kit {

class PrintDevice {
 public:
  PrintDevice() = default;
  ~PrintDevice();
  PrintDevice(const PrintDevice&) = delete;
  PrintDevice& operator=(const PrintDevice&) = delete;

  // Directs the device to a file, replacing its contents; a file open before
  // is closed first. The position becomes 0, 0. False (the low-level file
  // result recorded for the file-error message) when it cannot be created.
  bool open(const std::filesystem::path& file);
  // Ends the last line and closes the file; the device is switched off.
  // False when any write to the file failed (a full disk): the low-level
  // file result is recorded for the file-error message. True without a file.
  bool close();
  bool isOpen() const { return file_ != nullptr; }
  const std::filesystem::path& fileName() const { return fileName_; }

  // Switched on, texts go into the file; switched off (output back on the
  // screen) texts only move the position. A device without a file writes
  // nothing either way.
  void setOn(bool on) { on_ = on; }
  bool on() const { return on_; }

  // Moves the print position without writing anything (the next output is
  // made relative to it).
  void setPosition(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }

  // Moves to (row, column) as the file needs it, then writes the text; the
  // position ends just after it. Negative columns count as 0.
  void say(int row, int column, std::string_view text);

 private:
  // Line ends down to `row`, or a form feed first when it lies above.
  void moveToRow(int row);
  void endLine();
  void writeBytes(std::string_view bytes);

  std::FILE* file_ = nullptr;
  std::filesystem::path fileName_;
  bool on_ = false;
  int row_ = 0;
  int column_ = 0;
  // The row being written: kept until the device leaves it, so that a text
  // placed left of the last one on the same row lands in its cells instead
  // of being lost.
  std::string line_;
  bool lineStarted_ = false;
  // The errno of the first failed write since the file was opened; a print
  // run must not report a file it could not write as printed.
  int writeError_ = 0;
};

// The program's print device.
PrintDevice& printDevice();

// The optional settings of one printPS() call; those left empty keep the
// printing kit's current ones. They matter to printer output only: a text
// file gets the same texts at the same cells.
struct PrintSettings {
  // 0 left, 1 right, 2 centre (tlr::print::kJustify*); when empty the column
  // is used as given.
  std::optional<int> justify = {};
  std::optional<std::string> font = {};
  // 7, 10, 12, 20 or 24 points; the text is placed on the grid of the pitch
  // that goes with the size.
  std::optional<int> size = {};
  // Bits: 1 bold, 4 underline.
  std::optional<int> style = {};
  // -1 the default colour, -5 red.
  std::optional<int> foreground = {};
};

// Writes one text at a cell of the page grid. Without a column, a left
// justified text starts at the current print column. The print position
// becomes (row, column + length of the text). A column worked out below 0
// (a layout's margin arithmetic on a text file, a centred text longer than
// the page) starts the text at column 0.
void printPS(int row, std::optional<int> column, std::string_view text,
             const PrintSettings& settings = {});

// The print position: each returns the value kept before and, when given a
// value, replaces it (and moves the print device's position with it).
int ppRow(std::optional<int> row = std::nullopt);
int ppCol(std::optional<int> column = std::nullopt);

}  // namespace tlr::kit
