/*
 * Draws text pages through cairo and streams the PDF to a file the caller opened. The surface and
 * context made at construction serve every later call, and bytes reach the file through a callback
 * that records a failed write. Finishing flushes the rest and releases cairo, so the file must
 * stay open until then and nothing may be drawn afterwards.
 */
#include "platform/print/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace tlr::print {

// Its address is handed to cairo as the write callback's closure, so it must stay put until the
// surface is finished; the unique_ptr keeps it there even if cairo writes late.
struct PdfDocument::Cairo {
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  std::FILE* out = nullptr;
  bool writeFailed = false;
  bool finished = false;
};

namespace {

// A monospaced font whose own advance is close to the grid pitch is put
// exactly on the grid (Liberation Mono at 7 points advances 4.2 points, the
// 17-pitch grid 4.24: without the snap a 187-column line drifts by a column
// and a half). A size far from the pitch keeps its own spacing instead of
// crowding its letters together.
double glyphSpacing(double naturalAdvance, double pitch) {
  if (pitch <= 0 || naturalAdvance <= 0) return naturalAdvance;
  // With pitch 4.24 the tolerance is 0.636: an advance of 4.2 snaps to 4.24, while 7.2 (the same
  // font at 12 points) is 2.96 away and stays 7.2.
  return std::fabs(naturalAdvance - pitch) <= 0.15 * pitch ? pitch : naturalAdvance;
}

}  // namespace

PdfDocument::PdfDocument(std::FILE* out, double widthPoints, double heightPoints,
                         std::string_view titleUtf8)
    : cairo_(std::make_unique<Cairo>()) {
  cairo_->out = out;
  // cairo streams the file out as it goes; a full disk shows up here.
  auto writeToFile = [](void* closure, const unsigned char* data,
                        unsigned int length) -> cairo_status_t {
    auto* state = static_cast<Cairo*>(closure);
    if (std::fwrite(data, 1, length, state->out) != length) {
      state->writeFailed = true;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_->surface =
      cairo_pdf_surface_create_for_stream(writeToFile, cairo_.get(), widthPoints, heightPoints);
  // cairo wants a terminated string, which a string_view does not promise.
  const std::string title(titleUtf8);
  cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_CREATOR, "TALLORA");
  cairo_->context = cairo_create(cairo_->surface);
}

PdfDocument::~PdfDocument() {
  // Finishing still writes to the file, so the document has to be destroyed before the file is
  // closed.
  if (!cairo_->finished) finish();
}

void PdfDocument::drawText(double x, double baselineY, std::string_view utf8, const TextLook& look,
                           Anchor anchor) {
  cairo_t* cr = cairo_->context;
  if (utf8.empty()) return;
  cairo_save(cr);
  cairo_select_font_face(cr, look.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         look.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, look.sizePoints);
  cairo_set_source_rgb(cr, look.red, look.green, look.blue);

  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  // Laid out from the origin first, because the anchor can only be applied once the width is
  // known.
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                       &glyphs, &glyphCount, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS ||
      glyphCount == 0) {
    cairo_restore(cr);
    return;
  }
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font, glyphs, glyphCount, &extents);
  double width = extents.x_advance;
  if (look.pitch > 0) {
    // The average advance per glyph stands for the font's own, which holds for monospaced fonts;
    // callers leave pitch at 0 for others.
    const double spacing = glyphSpacing(extents.x_advance / glyphCount, look.pitch);
    for (int i = 0; i < glyphCount; ++i) glyphs[i].x = i * spacing;
    width = spacing * glyphCount;
  }
  double start = x;
  // Ten glyphs at 4.24 are 42.4 wide, so End at x 100 starts at 57.6 and Centre at 78.8.
  if (anchor == Anchor::End) start = x - width;
  if (anchor == Anchor::Centre) start = x - width / 2;
  for (int i = 0; i < glyphCount; ++i) {
    glyphs[i].x += start;
    glyphs[i].y = baselineY;
  }
  cairo_show_glyphs(cr, glyphs, glyphCount);
  cairo_glyph_free(glyphs);

  // Uses the same start and width as the glyphs, so the line follows the anchor and any snapped
  // spacing.
  if (look.underline) {
    const double thickness = std::max(0.5, look.sizePoints * 0.06);
    const double y = baselineY + look.sizePoints * 0.15;
    cairo_set_line_width(cr, thickness);
    cairo_move_to(cr, start, y);
    cairo_line_to(cr, start + width, y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void PdfDocument::newPage(double widthPoints, double heightPoints) {
  // The page must be emitted before the resize, as cairo applies a new size to the current page
  // and expects it before any drawing there.
  cairo_show_page(cairo_->context);
  cairo_pdf_surface_set_size(cairo_->surface, widthPoints, heightPoints);
}

bool PdfDocument::finish() {
  if (cairo_->finished) return !cairo_->writeFailed;
  // Set first, so that the destructor does not release the cairo objects a second time.
  cairo_->finished = true;
  cairo_destroy(cairo_->context);
  cairo_surface_finish(cairo_->surface);
  // Read after finishing, which writes the remaining output, and before the surface is destroyed.
  const bool ok = cairo_surface_status(cairo_->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(cairo_->surface);
  return ok && !cairo_->writeFailed;
}

}  // namespace tlr::print
