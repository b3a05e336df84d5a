// Shared by the shell's screen tests: a fresh working folder (the program
// works in its working folder), the delivered help files, a folder taken
// through the first installation, and an exit that returns to the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/network.h"
#include "kit/startup.h"
#include "platform/dbf/table.h"
#include "platform/term/keys.h"
#include "shell/app_main.h"
#include "shell/menu_table.h"
#include "shell/shell_operations.h"
#include "shell/startup_checks.h"
#include "tests/support/headless.h"

namespace tlr::testing {

// Thrown by the test's exit handler where the program would end.
struct ProgramEnded {
  int status = 0;
};

class ShellFolder {
 public:
  ShellFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tlr-shell-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    registerShellOperations();
    kit::setExitHandler([](int status) { throw ProgramEnded{status}; });
  }
  ~ShellFolder() {
    workspace().closeAll();
    kit::setExitHandler({});
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ShellFolder(const ShellFolder&) = delete;
  ShellFolder& operator=(const ShellFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool has(std::string_view name) const {
    return std::filesystem::exists(path_ / std::string(name));
  }

  // The help table as it is delivered with the program.
  void addDeliveredHelp() const {
    const char* build = std::getenv("TLR_BUILD_DIR");
    const std::filesystem::path delivered =
        std::filesystem::path(build != nullptr ? build : "build") / "delivered";
    for (const char* name : {"HELP.DBF", "HELP.DBT", "HELP.NTX"})
      std::filesystem::copy_file(delivered / name, path_ / name);
  }

  // Takes the folder through the first installation: the introduction is
  // closed with Esc and the question answered "Yes".
  void install(test::HeadlessConsole& screen) const {
    addDeliveredHelp();
    screen.press({term::key::Esc, 'Y'});
    StartupCheck result;
    ASSERT_TRUE(screen.run([&] { result = checkBeforeStart(std::nullopt); })) << screen.dump();
    ASSERT_TRUE(result.goOn) << screen.dump();
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Keeps what the screen showed each time F1 was pressed: the test presses
// F1 in a box to see the box, which is gone from the screen once answered.
class ScreenWatcher {
 public:
  explicit ScreenWatcher(test::HeadlessConsole& screen) {
    kit::setHelpOperation(
        [this, &screen](std::string_view, const term::WaitContext&) { seen_ += screen.dump(); });
  }
  ~ScreenWatcher() { kit::setHelpOperation({}); }
  ScreenWatcher(const ScreenWatcher&) = delete;
  ScreenWatcher& operator=(const ScreenWatcher&) = delete;
  bool saw(std::string_view utf8) const { return seen_.find(utf8) != std::string::npos; }
  const std::string& seen() const { return seen_; }

 private:
  std::string seen_;
};

// The control record, read and changed with the table engine while the
// program has the table closed.
inline dbf::Value controlField(std::string_view field) {
  auto opened = dbf::Table::open("TLR010.DBF", dbf::Sharing::Shared);
  if (!opened.table) return {};
  opened.table->goTo(1);
  return opened.table->get(field);
}
inline void setControlField(std::string_view field, const dbf::Value& value) {
  auto opened = dbf::Table::open("TLR010.DBF", dbf::Sharing::Exclusive);
  ASSERT_TRUE(opened.table) << opened.message;
  opened.table->goTo(1);
  opened.table->set(field, value);
  opened.table->commit();
}

// `body` as a run for the screen: `status` takes the status the program
// ends with, and stays empty while the program goes on.
inline std::function<void()> untilEnd(std::function<void()> body, std::optional<int>& status) {
  return [body = std::move(body), &status] {
    try {
      body();
    } catch (const ProgramEnded& ended) {
      status = ended.status;
    }
  };
}

// The menu from its top, until the program ends.
inline std::function<void()> menuUntilEnd(std::optional<int>& status) {
  return untilEnd([] { menu("A"); }, status);
}

// The program's whole run for the command-line word, from its start-up
// checks, until it ends.
inline std::function<void()> programUntilEnd(std::optional<std::string> word,
                                             std::optional<int>& status) {
  return untilEnd([word = std::move(word)] { appMain(word); }, status);
}

// Runs /usr/bin/python3 (which has the dbf readers) on a script in the
// working folder and gives back what it printed.
std::string python(const std::string& script);

}  // namespace tlr::testing
