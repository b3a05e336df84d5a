// Builds the user guide delivered with the program, TLRUserGuide.pdf, from
// its text source with the program's own PDF document.
//
//   make_user_guide SOURCE.md OUTPUT.pdf
//
// The source is UTF-8 in a small part of the Markdown style: "# " starts the
// title, "## " a section heading, "- " a list item; paragraphs are separated
// by blank lines. The text is set in a fixed-pitch font so that lines can be
// broken by counting characters.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/pdf_document.h"

namespace {

using tlr::print::Anchor;
using tlr::print::PdfDocument;
using tlr::print::TextLook;

// A4 in points, with margins of about two centimetres.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 56.7;
constexpr double kBodySize = 10;
constexpr double kBodyPitch = kBodySize * 0.6;  // the fixed-pitch font's advance
constexpr double kBodyLeading = 14;
constexpr double kHeadingSize = 14;
constexpr double kTitleSize = 22;
constexpr std::string_view kBullet = "\u2022 ";

enum class Kind { Title, Heading, Paragraph, Item };

struct Block {
  Kind kind;
  std::string text;
};

std::vector<Block> readBlocks(std::istream& in) {
  std::vector<Block> blocks;
  std::string line;
  bool inParagraph = false;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) {
      inParagraph = false;
    } else if (line.rfind("# ", 0) == 0) {
      blocks.push_back({Kind::Title, line.substr(2)});
      inParagraph = false;
    } else if (line.rfind("## ", 0) == 0) {
      blocks.push_back({Kind::Heading, line.substr(3)});
      inParagraph = false;
    } else if (line.rfind("- ", 0) == 0) {
      blocks.push_back({Kind::Item, line.substr(2)});
      inParagraph = true;  // a following line continues the item
    } else if (inParagraph) {
      blocks.back().text += " " + line;
    } else {
      blocks.push_back({Kind::Paragraph, line});
      inParagraph = true;
    }
  }
  return blocks;
}

// Characters, not bytes: the fixed pitch applies to each character.
std::size_t characters(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && characters(line) + 1 + characters(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

class Layout {
 public:
  explicit Layout(std::FILE* out) : document_(out, kPageWidth, kPageHeight, "TALLORA User Guide") {}

  void add(const Block& block) {
    addBlock(block);
    previous_ = block.kind;
  }

  bool finish() {
    footer();
    return document_.finish();
  }

 private:
  void addBlock(const Block& block) {
    switch (block.kind) {
      case Kind::Title:
        line(block.text, heading(kTitleSize), kTitleSize * 1.6, 0);
        space(kBodyLeading);
        break;
      case Kind::Heading:
        if (y_ + 3 * kBodyLeading > bottom()) newPage();  // no heading alone at a foot
        space(kBodyLeading * 0.6);
        line(block.text, heading(kHeadingSize), kHeadingSize * 1.5, 0);
        break;
      case Kind::Paragraph:
        if (previous_ == Kind::Item) space(kBodyLeading * 0.5);
        lines(wrap(block.text, columns()), 0);
        space(kBodyLeading * 0.5);
        break;
      case Kind::Item: {
        const auto wrapped = wrap(block.text, columns() - characters(kBullet));
        lines(wrapped, kBodyPitch * static_cast<double>(characters(kBullet)));
        space(kBodyLeading * 0.25);
        break;
      }
    }
  }

  static TextLook heading(double size) {
    return {.family = "Liberation Sans", .sizePoints = size, .bold = true};
  }
  static TextLook body() {
    return {.family = "Liberation Mono", .sizePoints = kBodySize, .pitch = kBodyPitch};
  }
  static std::size_t columns() {
    return static_cast<std::size_t>((kPageWidth - 2 * kMargin) / kBodyPitch);
  }
  static double bottom() { return kPageHeight - kMargin; }

  // Body lines; with an indent, the first carries the bullet in front.
  void lines(const std::vector<std::string>& texts, double indent) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (y_ + kBodyLeading > bottom()) newPage();
      y_ += kBodyLeading;
      if (indent > 0 && i == 0) document_.drawText(kMargin, y_, kBullet, body(), Anchor::Start);
      document_.drawText(kMargin + indent, y_, texts[i], body(), Anchor::Start);
    }
  }

  void line(const std::string& text, const TextLook& look, double height, double indent) {
    if (y_ + height > bottom()) newPage();
    y_ += height;
    document_.drawText(kMargin + indent, y_, text, look, Anchor::Start);
  }

  void space(double points) { y_ += points; }

  void footer() {
    document_.drawText(kPageWidth / 2, kPageHeight - kMargin / 2, "Page " + std::to_string(page_),
                       body(), Anchor::Centre);
  }

  void newPage() {
    footer();
    document_.newPage(kPageWidth, kPageHeight);
    ++page_;
    y_ = kMargin;
  }

  PdfDocument document_;
  double y_ = kMargin;
  int page_ = 1;
  Kind previous_ = Kind::Title;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_user_guide SOURCE.md OUTPUT.pdf\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_user_guide: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::vector<Block> blocks = readBlocks(in);
  // Written under another name first, so that a failed build leaves no
  // half-written guide behind.
  const std::string partial = std::string(argv[2]) + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "wb");
  if (out == nullptr) {
    std::cerr << "make_user_guide: cannot write " << partial << '\n';
    return 1;
  }
  bool ok = false;
  {
    Layout layout(out);
    for (const Block& block : blocks) layout.add(block);
    ok = layout.finish();
  }
  ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(partial.c_str(), argv[2]) != 0) {
    std::remove(partial.c_str());
    std::cerr << "make_user_guide: could not write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
