/*
 * Shows a text read-only in a screen rectangle. The constructor wraps the text once into lines_,
 * and from then on run() only moves firstLine_ through scrollTo() and has draw() repaint the
 * window. Scroll requests may overshoot either end, because scrollTo() clamps them.
 */
#include "platform/ui/memo_viewer.h"

#include <algorithm>

namespace tlr::ui {

namespace {
namespace key = term::key;

// Soft line break left in memo texts by earlier editors: byte 141 before LF.
constexpr char kSoftReturn = static_cast<char>(0x8D);

void wrapParagraph(std::string_view paragraph, int width, std::vector<std::string>& out) {
  std::string line(paragraph);
  // A tab becomes a single blank, so that one character stays one screen column.
  for (char& c : line) {
    if (c == '\t') c = ' ';
  }
  while (static_cast<int>(line.size()) > width) {
    // The search includes position `width`, so a word ending exactly at the edge still fits: at
    // width 5, "hello world" has its blank at 5 and gives "hello" and "world". The blank cut at is
    // dropped.
    const auto cut = line.rfind(' ', static_cast<std::size_t>(width));
    if (cut == std::string::npos || cut == 0) {
      out.push_back(line.substr(0, static_cast<std::size_t>(width)));
      line.erase(0, static_cast<std::size_t>(width));
    } else {
      out.push_back(line.substr(0, cut));
      line.erase(0, cut + 1);
    }
  }
  // An empty paragraph is pushed too, which keeps blank lines in the text.
  out.push_back(line);
}
}  // namespace

std::vector<std::string> wrapMemoText(std::string_view text, int width) {
  std::vector<std::string> lines;
  // wrapParagraph() needs a positive width; at 0 its loop would never shorten the line.
  if (width <= 0) return lines;
  std::string paragraph;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kSoftReturn && i + 1 < text.size() && text[i + 1] == '\n') {
      // A soft break only wrapped the line; the words join again.
      ++i;
      if (!paragraph.empty() && paragraph.back() != ' ') paragraph += ' ';
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      wrapParagraph(paragraph, width, lines);
      paragraph.clear();
    } else if (c == '\n') {
      wrapParagraph(paragraph, width, lines);
      paragraph.clear();
    } else if (c != '\r' && c != '\x1A') {
      paragraph += c;
    }
  }
  // A text that ends in a line break gets no extra empty line.
  if (!paragraph.empty()) wrapParagraph(paragraph, width, lines);
  return lines;
}

MemoViewer::MemoViewer(int top, int left, int bottom, int right, std::string_view text)
    : top_(top),
      left_(left),
      bottom_(std::max(top, bottom)),
      right_(right),
      lines_(wrapMemoText(text, right - left + 1)) {}

void MemoViewer::draw() const {
  auto& con = term::console();
  term::Console::Batch batch;
  const auto width = static_cast<std::size_t>(std::max(right_ - left_ + 1, 0));
  for (int r = 0; r < rows(); ++r) {
    const int line = firstLine_ + r;
    std::string text = line < static_cast<int>(lines_.size())
                           ? lines_[static_cast<std::size_t>(line)]
                           : std::string();
    text.resize(width, ' ');
    con.say(top_ + r, left_, text);
  }
}

void MemoViewer::scrollTo(int line) {
  const int last = std::max(0, static_cast<int>(lines_.size()) - rows());
  firstLine_ = std::clamp(line, 0, last);
}

int MemoViewer::run() {
  auto& con = term::console();
  const term::CursorShape shapeBefore = con.setCursorShape(term::CursorShape::Hidden);
  firstLine_ = 0;
  while (true) {
    draw();
    const int code = con.readKeyHonouringHotKeys(context_);
    switch (code) {
      case key::Esc:
      case key::CtrlW:
        con.setCursorShape(shapeBefore);
        return code;
      case key::Up:
        scrollTo(firstLine_ - 1);
        break;
      case key::Down:
        scrollTo(firstLine_ + 1);
        break;
      case key::PgUp:
        scrollTo(firstLine_ - rows());
        break;
      case key::PgDn:
        scrollTo(firstLine_ + rows());
        break;
      case key::Home:
        scrollTo(0);
        break;
      case key::End:
        scrollTo(static_cast<int>(lines_.size()));
        break;
      default:
        break;
    }
  }
}

}  // namespace tlr::ui
