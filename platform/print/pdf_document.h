// A PDF document drawn with cairo: pages of a given size in points, texts
// placed at a point with a font, a style and a colour. It knows nothing of
// grids or code pages; the kit (print_kit.h) works those out.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tlr::print {

struct TextLook {
  std::string family;  // a fontconfig family ("Liberation Mono")
  double sizePoints = 12;
  bool bold = false;
  bool underline = false;
  double red = 0, green = 0, blue = 0;
  // Monospaced texts are laid out one character per `pitch` points, so that
  // columns line up with the grid exactly; 0 keeps the font's own spacing.
  double pitch = 0;
};

enum class Anchor { Start, End, Centre };

class PdfDocument {
 public:
  // Writes the document to `out`, which stays the caller's to close after
  // finish(). The first page has the given size.
  PdfDocument(std::FILE* out, double widthPoints, double heightPoints, std::string_view titleUtf8);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Draws `utf8` with its baseline at y; x is where the text starts, ends or
  // has its middle, by `anchor`.
  void drawText(double x, double baselineY, std::string_view utf8, const TextLook& look,
                Anchor anchor);
  // Ends the page; the next one gets the given size.
  void newPage(double widthPoints, double heightPoints);
  // Completes the file; false when cairo or the file reported an error.
  bool finish();

 private:
  struct Cairo;
  std::unique_ptr<Cairo> cairo_;
};

}  // namespace tlr::print
