// Documents drawn by the kit, read back with the poppler tools: the texts in
// their rows and columns (pdftotext -layout), the pages and their sizes
// (pdfinfo), the fonts (pdffonts) and the red ink (pdftoppm).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/os/run_program.h"
#include "platform/print/print_kit.h"
#include "platform/term/cp437.h"
#include "tests/platform/os/temp_folder.h"

namespace tlr::print {
namespace {

using testing::TempFolder;

std::string runTool(const std::string& tool, const std::vector<std::string>& args) {
  os::RunOptions options;
  options.output = os::RunOptions::Output::Capture;
  options.timeout = test::kHangDeadline;
  options.extraEnvironment = {"LC_ALL=C"};
  const auto result = os::runProgram(tool, args, options);
  EXPECT_TRUE(result.started) << tool;
  EXPECT_EQ(result.exitCode, 0) << tool;
  return result.output;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The pages of `pdftotext -layout`, each as its lines.
std::vector<std::vector<std::string>> layoutPages(const std::filesystem::path& pdf) {
  const std::string text = runTool("pdftotext", {"-layout", pdf.string(), "-"});
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find('\f', start);
    if (end == std::string::npos) break;
    pages.push_back(splitLines(text.substr(start, end - start)));
    start = end + 1;
  }
  return pages;
}

// Where a text stands on a layout page: its line and its first and last
// character columns (in characters, counting a UTF-8 character once).
struct Found {
  int line = -1;
  int first = -1;
  int last = -1;
};

int characterColumn(const std::string& line, std::size_t byteOffset) {
  int column = 0;
  for (std::size_t i = 0; i < byteOffset; ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  return column;
}

Found find(const std::vector<std::string>& page, const std::string& text) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    const auto at = page[i].find(text);
    if (at != std::string::npos) {
      const int first = characterColumn(page[i], at);
      return {static_cast<int>(i), first, characterColumn(page[i], at + text.size()) - 1};
    }
  }
  ADD_FAILURE() << "\"" << text << "\" not on the page";
  return {};
}

// Word boxes of `pdftotext -bbox`, in points from the page's top left.
struct WordBox {
  int page = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

std::vector<WordBox> wordBoxes(const std::filesystem::path& pdf) {
  std::vector<WordBox> words;
  int page = -1;
  for (const auto& line : splitLines(runTool("pdftotext", {"-bbox", pdf.string(), "-"}))) {
    if (line.find("<page ") != std::string::npos) ++page;
    WordBox box;
    char text[2048] = {};
    if (std::sscanf(line.c_str(),
                    " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%2047[^<]",
                    &box.xMin, &box.yMin, &box.xMax, &box.yMax, text) == 5) {
      box.page = page;
      box.text = text;
      words.push_back(box);
    }
  }
  return words;
}

const WordBox& word(const std::vector<WordBox>& words, int page, const std::string& text) {
  static const WordBox none;
  for (const auto& w : words)
    if (w.page == page && w.text == text) return w;
  ADD_FAILURE() << "no word \"" << text << "\" on page " << page + 1;
  return none;
}

// A report page as report printing draws it: a centred heading in the
// heading font, underlined column headings and a rule, names from the left
// margin, right-justified numbers ending at the right margin, a red remark.
void drawReportPage(PrintKit& kit, int cpi, int columns, int margin, const std::string& tag) {
  // Headings are drawn at 5 characters per inch, centred on the middle column.
  kit.psSetCpi(5);
  kit.psTextOut(
      0, columns * 5 / cpi / 2, "BATTING AVERAGES " + tag,
      {.justify = kJustifyCentre, .font = "Times New Roman", .size = 24, .style = kStyleBold});
  kit.psSetCpi(cpi);
  kit.psTextOut(3, margin, "Player", {.style = kStyleUnderline});
  kit.psTextOut(3, columns - margin, "Runs", {.justify = kJustifyRight, .style = kStyleUnderline});
  kit.psTextOut(4, margin, std::string(static_cast<std::size_t>(columns - 2 * margin), '\xC4'));
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Abbott " + tag, "1234"}, {"Brown " + tag, "56"}, {"Carter " + tag, "7.50"}};
  int row = 5;
  for (const auto& [name, number] : rows) {
    kit.psTextOut(row, margin, name);
    kit.psTextOut(row, columns - margin, number, {.justify = kJustifyRight});
    ++row;
  }
  kit.psSetFontFColor(kColourRed);
  kit.psTextOut(row + 1, margin + 10, "Not out " + tag);
  kit.psSetFontFColor(kColourDefault);
}

class DocumentTest : public ::testing::Test {
 protected:
  DocumentTest() {
    PrintKitOptions options;
    options.pdfFolder = temp_.path();
    options.lpstatProgram = (temp_ / "no-lpstat").string();
    options.clock = [] { return std::time_t{1714570205}; };
    kit_ = std::make_unique<PrintKit>(options);
  }

  std::filesystem::path printTwoPages() {
    EXPECT_EQ(kit_->psInit(), kInitUsable);
    const int pdfPrinter = kit_->psGetDefaultPrinter();
    kit_->psSetFont("Courier New", 0, 12);
    kit_->psSetOrientation(kPortrait);
    kit_->psSetLpi(6);
    kit_->psSetCpi(10);
    kit_->psSetRowCol(66, 80);
    EXPECT_TRUE(kit_->psBeginDoc(pdfPrinter, "Quillmere", kPortrait, 1, 0, 1));
    kit_->psSetCoorSystem(1);
    kit_->psSetPageSize(kPageSizeA4);
    kit_->psSetUnit(kUnitGrid);
    kit_->psSetJustify(kJustifyLeft);
    drawReportPage(*kit_, 10, 80, 5, "P1");

    kit_->psSetOrientation(kLandscape);
    kit_->psNewPage();
    kit_->psSetLpi(8);
    kit_->psSetCpi(17);
    kit_->psSetFontSize(7);
    kit_->psSetRowCol(62, 187);
    drawReportPage(*kit_, 17, 187, 9, "P2");
    EXPECT_TRUE(kit_->psEndDoc());
    return kit_->lastPdfFile();
  }

  TempFolder temp_;
  std::unique_ptr<PrintKit> kit_;
};

TEST_F(DocumentTest, TextsKeepTheirRowsAndColumnsOnBothGrids) {
  const auto pdf = printTwoPages();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const auto pages = layoutPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto& page = pages[p];
    const std::string tag = p == 0 ? "P1" : "P2";
    const Found heading = find(page, "BATTING AVERAGES " + tag);
    const Found player = find(page, "Player");
    const Found runs = find(page, "Runs");
    const Found rule = find(page, "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500");
    const Found abbott = find(page, "Abbott " + tag);
    const Found brown = find(page, "Brown " + tag);
    const Found carter = find(page, "Carter " + tag);
    const Found n1 = find(page, "1234");
    const Found n2 = find(page, "56");
    const Found n3 = find(page, "7.50");
    const Found red = find(page, "Not out " + tag);

    // Rows in order, each text on its own row's line.
    EXPECT_LT(heading.line, player.line);
    EXPECT_EQ(player.line, runs.line);
    EXPECT_EQ(rule.line, player.line + 1);
    EXPECT_EQ(abbott.line, rule.line + 1);
    EXPECT_EQ(brown.line, abbott.line + 1);
    EXPECT_EQ(carter.line, brown.line + 1);
    EXPECT_EQ(n1.line, abbott.line);
    EXPECT_EQ(n2.line, brown.line);
    EXPECT_EQ(n3.line, carter.line);
    EXPECT_GT(red.line, carter.line);

    // Columns: names share the left margin, numbers end together at the
    // right margin, which is where the rule ends; the remark sits 10 in.
    EXPECT_EQ(player.first, rule.first);
    EXPECT_EQ(abbott.first, rule.first);
    EXPECT_EQ(brown.first, rule.first);
    EXPECT_EQ(carter.first, rule.first);
    EXPECT_EQ(runs.last, n1.last);
    EXPECT_EQ(n2.last, n1.last);
    EXPECT_EQ(n3.last, n1.last);
    const int ruleLength = characterColumn(page[rule.line], page[rule.line].size()) - rule.first;
    EXPECT_EQ(ruleLength, p == 0 ? 70 : 169);
    EXPECT_EQ(n1.last, rule.first + ruleLength - 1);
    // Layout text rounds positions to whole characters; the points are
    // checked exactly below.
    EXPECT_NEAR(red.first, rule.first + 10, 1);
  }
}

// The same page measured in points: the grid cells are 1/cpi inch wide, the
// margins are whole cells, the heading is centred on the page.
TEST_F(DocumentTest, CellsArePitchWideAndTheHeadingIsCentred) {
  const auto words = wordBoxes(printTwoPages());
  struct PageGrid {
    double pageWidth;
    int cpi;
    int columns;
    int margin;
  };
  const PageGrid grids[] = {{595.276, 10, 80, 5}, {841.89, 17, 187, 9}};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto& g = grids[p];
    const std::string tag = p == 0 ? "P1" : "P2";
    const double cell = 72.0 / g.cpi;
    const double left = word(words, p, "Player").xMin;
    const double right = word(words, p, "1234").xMax;
    EXPECT_NEAR(right - left, (g.columns - 2 * g.margin) * cell, 0.5);
    EXPECT_NEAR(word(words, p, "56").xMax, right, 0.5);
    EXPECT_NEAR(word(words, p, "Not").xMin, left + 10 * cell, 0.5);
    // The grid sits in the middle of the page.
    const double gridLeft = left - g.margin * cell;
    EXPECT_NEAR(gridLeft, g.pageWidth - (right + g.margin * cell), 2.0);
    // The heading is centred on its cell of the 5-pitch grid.
    const double headingMiddle = (word(words, p, "BATTING").xMin + word(words, p, tag).xMax) / 2;
    EXPECT_NEAR(headingMiddle, gridLeft + (g.columns * 5 / g.cpi / 2) * 72.0 / 5, 1.0);
    // Bigger letters for the heading than for the rows.
    EXPECT_GT(word(words, p, "BATTING").yMax - word(words, p, "BATTING").yMin,
              1.5 * (word(words, p, "Player").yMax - word(words, p, "Player").yMin));
  }
  // Eight lines to the inch on the landscape page, six on the portrait one.
  EXPECT_NEAR(word(words, 0, "Brown").yMin - word(words, 0, "Abbott").yMin, 12.0, 0.1);
  EXPECT_NEAR(word(words, 1, "Brown").yMin - word(words, 1, "Abbott").yMin, 9.0, 0.1);
}

TEST_F(DocumentTest, PagesAreA4PortraitThenLandscape) {
  const auto pdf = printTwoPages();
  const std::string info = runTool("pdfinfo", {"-f", "1", "-l", "2", pdf.string()});
  EXPECT_THAT(info, ::testing::ContainsRegex("Pages: +2\n"));
  EXPECT_THAT(info, ::testing::ContainsRegex("Page +1 size: +595.276 x 841.89 pts \\(A4\\)"));
  EXPECT_THAT(info, ::testing::ContainsRegex("Page +2 size: +841.89 x 595.276 pts \\(A4\\)"));
  EXPECT_THAT(info, ::testing::ContainsRegex("Title: +Quillmere\n"));
}

TEST_F(DocumentTest, FontsAreTheLiberationTwins) {
  const auto pdf = printTwoPages();
  const std::string fonts = runTool("pdffonts", {pdf.string()});
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSerif-Bold"), std::string::npos) << fonts;
}

// One page rendered by pdftoppm at `dpi` dots per inch.
struct Raster {
  int width = 0;
  int height = 0;
  double dotsPerPoint = 1;
  std::string rgb;  // three bytes a pixel, rows from the top

  // Pixels in the rectangle (in points) that satisfy `test(r, g, b)`.
  template <typename Test>
  int count(double x0, double y0, double x1, double y1, Test test) const {
    int found = 0;
    const int xa = std::max(0, static_cast<int>(x0 * dotsPerPoint));
    const int xb = std::min(width, static_cast<int>(x1 * dotsPerPoint) + 1);
    const int ya = std::max(0, static_cast<int>(y0 * dotsPerPoint));
    const int yb = std::min(height, static_cast<int>(y1 * dotsPerPoint) + 1);
    for (int y = ya; y < yb; ++y)
      for (int x = xa; x < xb; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        if (test(static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
                 static_cast<unsigned char>(rgb[at + 2])))
          ++found;
      }
    return found;
  }
};

Raster render(const std::filesystem::path& pdf, int page, int dpi) {
  const std::string ppm =
      runTool("pdftoppm", {"-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                           std::to_string(page), pdf.string()});
  // Binary PPM: "P6\n<w> <h>\n255\n" then the pixels.
  std::istringstream header(ppm);
  std::string magic;
  int maxValue = 0;
  Raster raster;
  header >> magic >> raster.width >> raster.height >> maxValue;
  raster.rgb = ppm.substr(static_cast<std::size_t>(header.tellg()) + 1);
  raster.dotsPerPoint = dpi / 72.0;
  EXPECT_EQ(raster.rgb.size(), static_cast<std::size_t>(raster.width) * raster.height * 3);
  return raster;
}

bool isRed(unsigned char r, unsigned char g, unsigned char b) {
  return r > 180 && g < 120 && b < 120;
}
bool isDark(unsigned char r, unsigned char g, unsigned char b) {
  return r < 128 && g < 128 && b < 128;
}

int redPixels(const std::filesystem::path& pdf, int page) {
  const Raster raster = render(pdf, page, 100);
  return raster.count(0, 0, raster.width, raster.height, isRed);
}

TEST_F(DocumentTest, UnderlinedTextsHaveALineBelowThem) {
  const auto pdf = printTwoPages();
  const auto words = wordBoxes(pdf);
  const Raster raster = render(pdf, 1, 150);
  // Just under the baseline of the underlined "Runs", and of the plain
  // "1234" below it (neither has descenders); bbox yMax lies a font descent
  // (0.3 em at 12 points) under the baseline.
  auto darkUnder = [&](const WordBox& w) {
    const double baseline = w.yMax - 3.6;
    return raster.count(w.xMin + 1, baseline + 1.0, w.xMax - 1, baseline + 2.6, isDark);
  };
  const WordBox& runs = word(words, 0, "Runs");
  EXPECT_GT(darkUnder(runs), (runs.xMax - runs.xMin - 2) * raster.dotsPerPoint * 0.8);
  EXPECT_EQ(darkUnder(word(words, 0, "1234")), 0);
}

TEST_F(DocumentTest, RemarksAreInRedAndTheRestIsNot) {
  const auto pdf = printTwoPages();
  EXPECT_GT(redPixels(pdf, 1), 0);
  EXPECT_GT(redPixels(pdf, 2), 0);

  // A page without the red remark has no red at all: the colour does not
  // leak into the texts drawn after it.
  PrintKitOptions options;
  options.pdfFolder = temp_.path();
  options.lpstatProgram = (temp_ / "no-lpstat").string();
  PrintKit plain(options);
  ASSERT_EQ(plain.psInit(), kInitUsable);
  ASSERT_TRUE(plain.psBeginDoc(plain.psGetDefaultPrinter(), "Plain", kPortrait));
  plain.psSetFontFColor(kColourRed);
  plain.psSetFontFColor(kColourDefault);
  plain.psTextOut(5, 5, "Black text only");
  ASSERT_TRUE(plain.psEndDoc());
  EXPECT_EQ(redPixels(plain.lastPdfFile(), 1), 0);
}

}  // namespace
}  // namespace tlr::print
