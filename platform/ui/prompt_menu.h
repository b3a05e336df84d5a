// The prompt menu: options written at screen positions, one highlighted;
// the arrows move between them (wrapping around when asked), Enter chooses
// the highlighted one, the first letter of an option chooses it at once and
// Esc gives 0. PgUp and PgDn leave without a choice too (0, the key read
// back with lastKey()): a page key meant for the screen underneath must not
// answer a question. Hot keys are honoured while it waits.
#pragma once

#include <string>
#include <vector>

#include "platform/term/console.h"

namespace tlr::ui {

struct PromptOption {
  int row = 0;
  int col = 0;
  std::string text;
};

class PromptMenu {
 public:
  void add(int row, int col, std::string text) { options_.push_back({row, col, std::move(text)}); }
  const std::vector<PromptOption>& options() const { return options_; }
  void setWrap(bool wrap) { wrap_ = wrap; }
  void setWaitContext(term::WaitContext context) { context_ = std::move(context); }

  // The chosen option (1-based), 0 for Esc, PgUp, PgDn or when there are no
  // options.
  int run(int startOption = 1);
  int lastKey() const { return lastKey_; }

 private:
  void draw(int current) const;

  std::vector<PromptOption> options_;
  bool wrap_ = true;
  term::WaitContext context_;
  int lastKey_ = 0;
};

}  // namespace tlr::ui
