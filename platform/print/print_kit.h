// The printing kit: documents drawn on a character grid of an A4 page and
// sent to a printer. The operations are the ones report printing calls, in
// the order a print run calls them:
//
//   psInit, psGetPrinters / psGetPrinter / psGetDefaultPrinter,
//   psSetFont, psSetOrientation, psSetLpi, psSetCpi, psSetRowCol,
//   psBeginDoc, psSetCoorSystem, psSetPageSize, psSetUnit, psSetJustify,
//   psSetFontStyle / psSetFontFColor / psSetFontSize, psTextOut, psNewPage,
//   psEndDoc, and the read-backs psVersion, psGetFontName, psGetFontSize,
//   psGetOrientation, psGetCpi, psGetLpi, psGetUnit.
//
// The page is a grid of cells 1/cpi inch wide and 1/lpi inch high; a text
// goes to a cell by row and column, both from 0. Documents are rendered to
// PDF with cairo, with the Liberation fonts standing in for the font names
// reports ask for ("Courier New", "Times New Roman", "Arial"), which have the
// same letter widths.
//
// Printers are the CUPS queues (read with lpstat, printed with lp) and one
// PDF printer, always present, that writes the document into a PDF file.
// Until psInit succeeds the kit is not usable: every operation does nothing
// and every read gives -1, an empty text or an empty list.
//
// Texts are code page 437 bytes, as everywhere in the program.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/printers.h"

namespace tlr::print {

// psInit's results.
inline constexpr int kInitUsable = 0;
inline constexpr int kInitDefaultPrinterMissing = 1;
inline constexpr int kInitFontsMissing = 3;

inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;

// Justification: the text starts at the cell, ends at it, or is centred on it.
inline constexpr int kJustifyLeft = 0;
inline constexpr int kJustifyRight = 1;
inline constexpr int kJustifyCentre = 2;

// Style bits.
inline constexpr int kStyleBold = 1;
inline constexpr int kStyleUnderline = 4;

// Colours.
inline constexpr int kColourDefault = -1;
inline constexpr int kColourRed = -5;

inline constexpr int kPageSizeA4 = 9;
inline constexpr int kUnitGrid = 8;

struct PrintKitOptions {
  // Where the PDF printer writes its files, whatever folder the program
  // names (a test's own folder); empty: the folder named with
  // setPdfFolder(), else the current folder.
  std::filesystem::path pdfFolder;
  // Where a document for a CUPS queue is rendered before lp takes it;
  // empty: the system's temporary folder.
  std::filesystem::path spoolFolder;
  std::string lpstatProgram = "lpstat";
  std::string lpProgram = "lp";
  // The longest wait for lpstat and lp, so a hung print server cannot hang
  // the program.
  std::chrono::milliseconds commandTimeout{5000};
  // The time stamped into PDF file names; empty: the clock.
  std::function<std::time_t()> clock;
};

// Settings of one psTextOut call; those left empty take the kit's current
// ones, which the call does not change.
struct TextSettings {
  std::optional<int> justify = {};
  std::optional<std::string> font = {};
  std::optional<int> size = {};
  std::optional<int> style = {};
  std::optional<int> foreground = {};
};

class PrintKit {
 public:
  explicit PrintKit(PrintKitOptions options = {});
  ~PrintKit();
  PrintKit(const PrintKit&) = delete;
  PrintKit& operator=(const PrintKit&) = delete;

  // Starts the kit: kInitUsable; kInitDefaultPrinterMissing when CUPS names
  // a default queue that it does not list (the kit stays usable, and the
  // printer list then holds that queue's name at the default's place so the
  // program can name it); kInitFontsMissing when the Liberation fonts are
  // not installed (the kit is not usable).
  int psInit();
  bool usable() const;

  // Printer names (code page 437), numbered from 1; read afresh at each call.
  std::vector<std::string> psGetPrinters();
  int psGetPrinter() const;
  int psGetDefaultPrinter() const;
  std::string psGetPrinterNames(int number) const;

  void psSetFont(std::string_view name, int style, int size);
  void psSetOrientation(int orientation);
  void psSetLpi(int linesPerInch);
  void psSetCpi(int charactersPerInch);
  void psSetFontSize(int size);
  void psSetRowCol(int rows, int columns);

  // Opens a document on printer `printer`; `pageSize` 0 keeps A4 and
  // `duplex` is 1 one-sided, 2 and 3 two-sided on the long and short edge.
  // The printer becomes the current printer. False when it cannot be opened.
  bool psBeginDoc(int printer, std::string_view title, int orientation, int copies = 1,
                  int pageSize = 0, int duplex = 1);
  void psSetCoorSystem(int system);
  void psSetPageSize(int pageSize);
  void psSetUnit(int unit);
  int psSetUnit() const;
  void psSetJustify(int justify);
  void psSetFontStyle(int style);
  void psSetFontFColor(int colour);

  void psTextOut(int row, int column, std::string_view text, const TextSettings& settings = {});
  void psNewPage();
  // Finishes the document and prints it: the PDF printer writes its file,
  // a CUPS queue gets it through lp. True when that worked.
  bool psEndDoc();

  std::string psVersion() const;
  std::string psGetFontName() const;
  int psGetFontSize() const;
  int psGetOrientation() const;
  int psGetCpi() const;
  int psGetLpi() const;
  // The name of the current unit ("Grid cells").
  std::string psGetUnit() const;

  // The name the PDF printer gives the file of the document in progress,
  // before the moment it was begun ("Batting averages" gives "Batting
  // averages 2026-12-15 03-19.pdf"); may be set at any time up to
  // psEndDoc. Without one, the file is named after the document's title,
  // which stays the title inside the PDF either way.
  void setFileName(std::string_view name);

  // The folder the PDF printer writes its next documents into, unless the
  // options fix one; empty: the current folder.
  void setPdfFolder(const std::filesystem::path& folder);

  // The file the PDF printer wrote for the last document; empty otherwise.
  const std::filesystem::path& lastPdfFile() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tlr::print
