// What the follow-on and result rules ask the user, behind one interface:
// the question box, the "SELECT RESULT" list and the entry of a rain-rule
// margin. The program answers through the kit's boxes (KitResultAsker);
// tests put a script in its place, so the rules stay plain functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen_frame.h"

namespace tlr::entry {

// The colours of the rules' questions, and of the two that warn.
inline constexpr std::string_view kQuestionColour = "B/BG,BG+/N,,,B/BG";
inline constexpr std::string_view kWarningColour = "w+/r,w+/b";

struct Question {
  std::string message;
  std::vector<std::string> options;
  std::string_view colour = kQuestionColour;
  std::string_view helpTopic = {};  // empty: the question box's own topic
};

class ResultAsker {
 public:
  virtual ~ResultAsker() = default;
  // The chosen option (1 for the first), 0 for Esc.
  virtual int ask(const Question& question) = 0;
  // The "SELECT RESULT" list of `items`, without a quit row: the chosen
  // item's number, 0 for Esc.
  virtual int pickResult(const std::vector<std::string>& items) = 0;
  // Shows `message` and reads a margin starting at `calculated`; a changed
  // value outside 1 to 500 is refused in the field. Nothing for Esc. The
  // message stays on screen until endMarginEntry().
  virtual std::optional<int> enterMargin(std::string_view message, int calculated) = 0;
  virtual void endMarginEntry() {}
};

// The kit's boxes, pick list and form reader.
class KitResultAsker : public ResultAsker {
 public:
  int ask(const Question& question) override;
  int pickResult(const std::vector<std::string>& items) override;
  std::optional<int> enterMargin(std::string_view message, int calculated) override;
  void endMarginEntry() override;

 private:
  std::optional<kit::ScreenImage> beforeMargin_;
};

// The least and greatest margin a user may type in place of the calculated
// one.
inline constexpr int kLeastMargin = 1;
inline constexpr int kGreatestMargin = 500;

}  // namespace tlr::entry
