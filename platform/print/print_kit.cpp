#include "platform/print/print_kit.h"

#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/os/run_program.h"
#include "platform/print/pdf_document.h"
#include "platform/term/cp437.h"

namespace tlr::print {
namespace {

// A4 in points (1/72 inch).
constexpr double kA4ShortSide = 210.0 / 25.4 * 72.0;
constexpr double kA4LongSide = 297.0 / 25.4 * 72.0;

enum class PrinterKind { Queue, MissingDefault, PdfFile };

struct Printer {
  std::string name;       // code page 437, as the program shows it
  std::string queueName;  // UTF-8, as lpstat and lp spell it
  PrinterKind kind = PrinterKind::Queue;
};

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

struct FontChoice {
  std::string family;
  bool monospace = false;
};

// The report font names and the metric twins drawn in their place; any other
// name is handed to fontconfig as it is.
FontChoice fontFor(std::string_view name) {
  if (sameNameIgnoringCase(name, "Courier New") || sameNameIgnoringCase(name, "Courier"))
    return {"Liberation Mono", true};
  if (sameNameIgnoringCase(name, "Times New Roman") || sameNameIgnoringCase(name, "Times"))
    return {"Liberation Serif", false};
  if (sameNameIgnoringCase(name, "Arial") || sameNameIgnoringCase(name, "Helvetica"))
    return {"Liberation Sans", false};
  return {std::string(name), false};
}

bool fontInstalled(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) return false;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  FcChar8* matched = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
    found = sameNameIgnoringCase(reinterpret_cast<const char*>(matched), family);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

void colourOf(int colour, TextLook& look) {
  if (colour == kColourRed) {
    look.red = 1.0;
    look.green = look.blue = 0.0;
  } else {
    look.red = look.green = look.blue = 0.0;
  }
}

}  // namespace

struct PrintKit::State {
  PrintKitOptions options;
  bool usable = false;
  std::vector<Printer> printers;
  int current = 0;  // 1-based; 0 none
  int defaultPrinter = 0;

  std::string fontName = "Courier New";
  int fontStyle = 0;
  int fontSize = 12;
  int foreground = kColourDefault;
  int justify = kJustifyLeft;
  int orientation = kPortrait;
  int cpi = 10;
  int lpi = 6;
  // The grid's extent and the coordinate system are kept as the program sets
  // them: a cell is always 1/cpi by 1/lpi inch from the grid's origin, which
  // is what makes the columns line up, and the program's grids fit A4.
  int rows = 66;
  int columns = 80;
  int unit = kUnitGrid;
  int coordinateSystem = 1;
  int pageSize = kPageSizeA4;

  // The document in progress.
  std::unique_ptr<PdfDocument> document;
  std::FILE* file = nullptr;
  std::filesystem::path documentPath;
  Printer documentPrinter;
  std::string documentTitle;  // UTF-8
  std::string fileName;       // UTF-8: the PDF printer's name for the file, before the moment
  std::time_t begunAt = 0;    // the moment the document was begun
  int copies = 1;
  int duplex = 1;
  std::filesystem::path lastPdfFile;
  std::filesystem::path namedPdfFolder;  // setPdfFolder()

  double pageWidth() const { return orientation == kLandscape ? kA4LongSide : kA4ShortSide; }
  double pageHeight() const { return orientation == kLandscape ? kA4ShortSide : kA4LongSide; }

  // The grid starts half the page's odd fraction of an inch in from the
  // edges, the same for every pitch, so texts of different pitches on one
  // page share a left edge.
  double gridLeft() const { return std::fmod(pageWidth(), 72.0) / 2; }
  double gridTop() const { return std::fmod(pageHeight(), 72.0) / 2; }

  void refreshPrinters();
  bool openFile(const Printer& printer);
  // The PDF printer's file, written under a temporary name while the
  // document is drawn, takes its name (fileName, else the title, and the
  // moment) once finished; false when no name could be taken.
  bool nameFinishedFile();
  void closeDocument();
};

void PrintKit::State::refreshPrinters() {
  const std::string currentName = current >= 1 && current <= static_cast<int>(printers.size())
                                      ? printers[current - 1].name
                                      : "";
  const CupsQueues cups = readCupsQueues(options.lpstatProgram, options.commandTimeout);
  printers.clear();
  defaultPrinter = 0;
  for (const auto& queue : cups.queues) {
    printers.push_back({term::utf8ToCp437(queue), queue, PrinterKind::Queue});
    if (queue == cups.defaultQueue) defaultPrinter = static_cast<int>(printers.size());
  }
  if (!cups.defaultQueue.empty() && defaultPrinter == 0) {
    printers.push_back(
        {term::utf8ToCp437(cups.defaultQueue), cups.defaultQueue, PrinterKind::MissingDefault});
    defaultPrinter = static_cast<int>(printers.size());
  }
  printers.push_back({std::string(kPdfPrinterName), {}, PrinterKind::PdfFile});
  if (defaultPrinter == 0) defaultPrinter = static_cast<int>(printers.size());

  current = defaultPrinter;
  for (std::size_t i = 0; i < printers.size(); ++i)
    if (!currentName.empty() && printers[i].name == currentName) current = static_cast<int>(i + 1);
}

bool PrintKit::State::openFile(const Printer& printer) {
  if (printer.kind == PrinterKind::PdfFile) {
    // Drawn into a hidden file of the folder, so that a document that fails
    // half way never stands under a report's name.
    std::filesystem::path folder = options.pdfFolder;
    if (folder.empty()) folder = namedPdfFolder;
    if (folder.empty()) folder = std::filesystem::current_path();
    begunAt = options.clock ? options.clock() : std::time(nullptr);
    std::string path = (folder / ".tlr-print-XXXXXX.pdf").string();
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) return false;
    // The user's file, readable as any file they make (a temporary file is
    // made for its owner alone).
    const ::mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file = ::fdopen(fd, "wb");
    if (file == nullptr) {
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    documentPath = path;
    return true;
  }
  const std::filesystem::path folder =
      options.spoolFolder.empty() ? std::filesystem::temp_directory_path() : options.spoolFolder;
  std::string path = (folder / "tlr-print-XXXXXX.pdf").string();
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) return false;
  file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(path.c_str());
    return false;
  }
  documentPath = path;
  return true;
}

bool PrintKit::State::nameFinishedFile() {
  // Never overwrite: a name already taken gets the next number.
  const std::string name = fileName.empty() ? documentTitle : fileName;
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::filesystem::path path =
        documentPath.parent_path() / pdfFileName(name, begunAt, attempt);
    if (::renameat2(AT_FDCWD, documentPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) ==
        0) {
      documentPath = path;
      return true;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link is as safe.
    if (::link(documentPath.c_str(), path.c_str()) == 0) {
      ::unlink(documentPath.c_str());
      documentPath = path;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void PrintKit::State::closeDocument() {
  document.reset();
  if (file != nullptr) std::fclose(file);
  file = nullptr;
}

PrintKit::PrintKit(PrintKitOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

PrintKit::~PrintKit() {
  // A document never ended is not printed; its file is not left behind.
  if (state_->document) {
    state_->closeDocument();
    std::error_code ec;
    std::filesystem::remove(state_->documentPath, ec);
  }
}

int PrintKit::psInit() {
  for (const char* family : {"Liberation Mono", "Liberation Serif", "Liberation Sans"}) {
    if (!fontInstalled(family)) {
      state_->usable = false;
      return kInitFontsMissing;
    }
  }
  state_->usable = true;
  state_->refreshPrinters();
  const Printer& byDefault = state_->printers[state_->defaultPrinter - 1];
  return byDefault.kind == PrinterKind::MissingDefault ? kInitDefaultPrinterMissing : kInitUsable;
}

bool PrintKit::usable() const {
  return state_->usable;
}

std::vector<std::string> PrintKit::psGetPrinters() {
  if (!state_->usable) return {};
  state_->refreshPrinters();
  std::vector<std::string> names;
  for (const auto& printer : state_->printers) names.push_back(printer.name);
  return names;
}

int PrintKit::psGetPrinter() const {
  return state_->usable ? state_->current : -1;
}
int PrintKit::psGetDefaultPrinter() const {
  return state_->usable ? state_->defaultPrinter : -1;
}

std::string PrintKit::psGetPrinterNames(int number) const {
  if (!state_->usable || number < 1 || number > static_cast<int>(state_->printers.size()))
    return {};
  return state_->printers[number - 1].name;
}

void PrintKit::psSetFont(std::string_view name, int style, int size) {
  if (!state_->usable) return;
  state_->fontName = std::string(name);
  state_->fontStyle = style;
  state_->fontSize = size;
}

void PrintKit::psSetOrientation(int orientation) {
  if (!state_->usable || (orientation != kPortrait && orientation != kLandscape)) return;
  // Inside a document the new orientation takes effect from the next page.
  state_->orientation = orientation;
}

void PrintKit::psSetLpi(int linesPerInch) {
  if (state_->usable && linesPerInch > 0) state_->lpi = linesPerInch;
}

void PrintKit::psSetCpi(int charactersPerInch) {
  if (state_->usable && charactersPerInch > 0) state_->cpi = charactersPerInch;
}

void PrintKit::psSetFontSize(int size) {
  if (state_->usable && size > 0) state_->fontSize = size;
}

void PrintKit::psSetRowCol(int rows, int columns) {
  if (!state_->usable || rows <= 0 || columns <= 0) return;
  state_->rows = rows;
  state_->columns = columns;
}

bool PrintKit::psBeginDoc(int printer, std::string_view title, int orientation, int copies,
                          int pageSize, int duplex) {
  State& s = *state_;
  if (!s.usable || s.document || printer < 1 || printer > static_cast<int>(s.printers.size()))
    return false;
  const Printer& chosen = s.printers[printer - 1];
  if (chosen.kind == PrinterKind::MissingDefault) return false;
  if (orientation == kPortrait || orientation == kLandscape) s.orientation = orientation;
  if (pageSize != 0) s.pageSize = pageSize;
  s.copies = std::max(1, copies);
  s.duplex = duplex;
  s.documentTitle = term::cp437ToUtf8(title);
  s.fileName.clear();
  s.documentPrinter = chosen;
  if (!s.openFile(chosen)) return false;
  s.current = printer;
  s.document =
      std::make_unique<PdfDocument>(s.file, s.pageWidth(), s.pageHeight(), s.documentTitle);
  return true;
}

void PrintKit::psSetCoorSystem(int system) {
  if (state_->usable) state_->coordinateSystem = system;
}

void PrintKit::psSetPageSize(int pageSize) {
  // Every page is A4; the number is kept so that it reads back as set.
  if (state_->usable) state_->pageSize = pageSize;
}

void PrintKit::psSetUnit(int unit) {
  if (state_->usable) state_->unit = unit;
}

int PrintKit::psSetUnit() const {
  return state_->usable ? state_->unit : -1;
}

void PrintKit::psSetJustify(int justify) {
  if (state_->usable && justify >= kJustifyLeft && justify <= kJustifyCentre)
    state_->justify = justify;
}

void PrintKit::psSetFontStyle(int style) {
  if (state_->usable) state_->fontStyle = style;
}

void PrintKit::psSetFontFColor(int colour) {
  if (state_->usable) state_->foreground = colour;
}

void PrintKit::psTextOut(int row, int column, std::string_view text, const TextSettings& settings) {
  State& s = *state_;
  if (!s.usable || !s.document) return;
  const FontChoice font = fontFor(settings.font.value_or(s.fontName));
  const int style = settings.style.value_or(s.fontStyle);
  TextLook look;
  look.family = font.family;
  look.sizePoints = settings.size.value_or(s.fontSize);
  look.bold = (style & kStyleBold) != 0;
  look.underline = (style & kStyleUnderline) != 0;
  colourOf(settings.foreground.value_or(s.foreground), look);
  const double cellWidth = 72.0 / s.cpi;
  const double cellHeight = 72.0 / s.lpi;
  if (font.monospace) look.pitch = cellWidth;

  const double x = s.gridLeft() + column * cellWidth;
  // The baseline sits low in the cell, leaving the descenders inside it.
  const double baseline = s.gridTop() + row * cellHeight + cellHeight * 0.8;
  Anchor anchor = Anchor::Start;
  switch (settings.justify.value_or(s.justify)) {
    case kJustifyRight:
      anchor = Anchor::End;
      break;
    case kJustifyCentre:
      anchor = Anchor::Centre;
      break;
    default:
      break;
  }
  s.document->drawText(x, baseline, term::cp437GlyphsToUtf8(text), look, anchor);
}

void PrintKit::psNewPage() {
  if (state_->usable && state_->document)
    state_->document->newPage(state_->pageWidth(), state_->pageHeight());
}

bool PrintKit::psEndDoc() {
  State& s = *state_;
  if (!s.usable || !s.document) return false;
  const bool written = s.document->finish() && std::fflush(s.file) == 0;
  s.closeDocument();
  std::error_code ec;
  if (!written) {
    std::filesystem::remove(s.documentPath, ec);
    return false;
  }
  if (s.documentPrinter.kind == PrinterKind::PdfFile) {
    if (!s.nameFinishedFile()) {
      std::filesystem::remove(s.documentPath, ec);
      s.lastPdfFile.clear();
      return false;
    }
    s.lastPdfFile = s.documentPath;
    return true;
  }
  s.lastPdfFile.clear();
  static constexpr const char* kSides[] = {"one-sided", "two-sided-long-edge",
                                           "two-sided-short-edge"};
  std::vector<std::string> args = {"-d", s.documentPrinter.queueName, "-t", s.documentTitle,
                                   "-n", std::to_string(s.copies)};
  if (s.duplex >= 1 && s.duplex <= 3) {
    args.push_back("-o");
    args.push_back(std::string("sides=") + kSides[s.duplex - 1]);
  }
  args.push_back(s.documentPath.string());  // absolute, so never taken for an option
  os::RunOptions options;
  options.output = os::RunOptions::Output::Discard;
  options.timeout = s.options.commandTimeout;
  const auto result = os::runProgram(s.options.lpProgram, args, options);
  std::filesystem::remove(s.documentPath, ec);
  return result.started && !result.timedOut && result.exitCode == 0;
}

std::string PrintKit::psVersion() const {
  if (!state_->usable) return {};
  return std::string("1.00 (cairo ") + cairo_version_string() + ")";
}

std::string PrintKit::psGetFontName() const {
  return state_->usable ? state_->fontName : "";
}
int PrintKit::psGetFontSize() const {
  return state_->usable ? state_->fontSize : -1;
}
int PrintKit::psGetOrientation() const {
  return state_->usable ? state_->orientation : -1;
}
int PrintKit::psGetCpi() const {
  return state_->usable ? state_->cpi : -1;
}
int PrintKit::psGetLpi() const {
  return state_->usable ? state_->lpi : -1;
}

std::string PrintKit::psGetUnit() const {
  if (!state_->usable) return {};
  return state_->unit == kUnitGrid ? "Grid cells" : "Unit " + std::to_string(state_->unit);
}

void PrintKit::setFileName(std::string_view name) {
  state_->fileName = term::cp437ToUtf8(name);
}

void PrintKit::setPdfFolder(const std::filesystem::path& folder) {
  state_->namedPdfFolder = folder;
}

const std::filesystem::path& PrintKit::lastPdfFile() const {
  return state_->lastPdfFile;
}

}  // namespace tlr::print
