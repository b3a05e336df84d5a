// A scripted stand-in for the user of the result rules: answers the
// question boxes by option text ("Yes", "First" ...; "Esc" for Esc), the
// result list by item and the margin entry by value, in turn, and records
// every question asked. Running out of answers throws, so a rule that asks
// again forever fails instead of hanging.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry/result_asker.h"

namespace tlr::test {

class ScriptedAsker : public entry::ResultAsker {
 public:
  ScriptedAsker() = default;
  explicit ScriptedAsker(std::vector<std::string> answers)
      : answers(answers.begin(), answers.end()) {}

  struct Asked {
    std::string message;
    std::vector<std::string> options;
    std::string colour;
    std::string helpTopic;
  };

  int ask(const entry::Question& question) override {
    asked.push_back({question.message, question.options, std::string(question.colour),
                     std::string(question.helpTopic)});
    return choose(question.options, "question \"" + question.message + "\"");
  }

  int pickResult(const std::vector<std::string>& items) override {
    asked.push_back({"SELECT RESULT", items, {}, {}});
    return choose(items, "the result list");
  }

  std::optional<int> enterMargin(std::string_view message, int calculated) override {
    marginMessages.emplace_back(message);
    marginStarts.push_back(calculated);
    if (margins.empty()) throw std::runtime_error("no margin left to enter");
    const std::optional<int> value = margins.front();
    margins.pop_front();
    return value;
  }
  void endMarginEntry() override { ++marginEntriesEnded; }

  // The messages asked, in order (the result list as "SELECT RESULT").
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const Asked& question : asked) texts.push_back(question.message);
    return texts;
  }

  std::deque<std::string> answers;
  std::deque<std::optional<int>> margins;  // nullopt: Esc
  std::vector<Asked> asked;
  std::vector<std::string> marginMessages;
  std::vector<int> marginStarts;
  int marginEntriesEnded = 0;

 private:
  int choose(const std::vector<std::string>& options, const std::string& what) {
    if (answers.empty()) throw std::runtime_error("no answer left for " + what);
    const std::string answer = answers.front();
    answers.pop_front();
    if (answer == "Esc") return 0;
    const auto found = std::find(options.begin(), options.end(), answer);
    if (found == options.end())
      throw std::runtime_error("\"" + answer + "\" is no option of " + what);
    return static_cast<int>(found - options.begin()) + 1;
  }
};

}  // namespace tlr::test
