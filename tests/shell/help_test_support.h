// Shared by the tests of the welcome screen, help, about screen and backup:
// an installed data folder with its tables open and this part's operations
// registered, F1 wired to the help as the program wires it, and a grab of
// the screen while a box or viewer waits.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/open_files.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "shell/help_operations.h"
#include "shell/shell_operations.h"
#include "shell_test_support.h"

namespace tlr::testing {

// Keeps what the screen showed each time `key` was pressed while a box,
// menu or viewer waited (they honour hot keys), then lets the wait go on.
class ScreenGrab {
 public:
  explicit ScreenGrab(test::HeadlessConsole& screen, int key = term::key::F8) : key_(key) {
    previous_ = term::console().setHotKey(
        key, [this, &screen](const term::WaitContext&) { seen_.push_back(screen.dump()); });
  }
  ~ScreenGrab() { term::console().setHotKey(key_, previous_); }
  ScreenGrab(const ScreenGrab&) = delete;
  ScreenGrab& operator=(const ScreenGrab&) = delete;

  int count() const { return static_cast<int>(seen_.size()); }
  const std::string& shot(int i) const { return seen_.at(static_cast<std::size_t>(i)); }
  bool saw(std::string_view utf8) const {
    for (const auto& shot : seen_)
      if (shot.find(utf8) != std::string::npos) return true;
    return false;
  }

 private:
  int key_;
  term::HotKeyAction previous_;
  std::vector<std::string> seen_;
};

// F1 calls the registered "HELP" as the program's entry point wires it.
inline void wireHelpLikeTheProgram() {
  kit::setHelpOperation([](std::string_view topic, const term::WaitContext& context) {
    if (!topic.empty()) {
      callOperation("HELP", {xbase::Value::text(std::string(topic))});
    } else {
      callOperation("HELP",
                    {xbase::Value::text(context.operation), xbase::Value::number(context.line),
                     xbase::Value::text(context.field)});
    }
  });
  kit::setHelp();
}

// A data folder through its first installation, with the permanent tables
// open as in a full run.
class InstalledFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    registerHelpAndBackupOperations();
    ASSERT_NO_FATAL_FAILURE(folder_.install(screen_));
    ASSERT_TRUE(initFiles("FUNC", false)) << screen_.dump();
    wireHelpLikeTheProgram();
  }
  void TearDown() override {
    kit::setHelpOperation({});
    // The next test starts from the shell's registrations alone.
    registerShellOperations();
  }

  ShellFolder folder_;
  test::HeadlessConsole screen_;
};

}  // namespace tlr::testing
