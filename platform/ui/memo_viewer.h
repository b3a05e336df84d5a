// The read-only memo viewer: a text word-wrapped into a screen rectangle,
// scrolled with Up, Down, PgUp, PgDn, Home and End, ended with Esc (or
// Ctrl-W). Hot keys are honoured while it waits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/term/console.h"

namespace tlr::ui {

// The text cut into lines of at most `width` characters: CR LF, LF and the
// soft line break of memo texts end a line, long lines break after the last
// blank that fits, and a word longer than the width is cut.
std::vector<std::string> wrapMemoText(std::string_view text, int width);

class MemoViewer {
 public:
  MemoViewer(int top, int left, int bottom, int right, std::string_view text);
  void setWaitContext(term::WaitContext context) { context_ = std::move(context); }

  // Shows the text and scrolls it until Esc or Ctrl-W; returns that key.
  int run();
  // Draws the window from its current first line.
  void draw() const;
  int firstLine() const { return firstLine_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int rows() const { return bottom_ - top_ + 1; }
  void scrollTo(int line);

  int top_, left_, bottom_, right_;
  std::vector<std::string> lines_;
  term::WaitContext context_;
  int firstLine_ = 0;
};

}  // namespace tlr::ui
