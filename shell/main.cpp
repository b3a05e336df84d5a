// The program's entry: puts the console on the terminal, installs the error
// handler and the exit that gives the terminal back, and runs the program.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "kit/error_handler.h"
#include "kit/error_log.h"
#include "kit/error_screens.h"
#include "kit/network.h"
#include "kit/runtime_error.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/headless.h"
#include "platform/term/screen.h"
#include "platform/term/terminal.h"
#include "shell/app_main.h"
#include "shell/shell_operations.h"

namespace {

using tlr::xbase::Value;

// An error that reached the entry point has no screen to go back to: the
// handler reports it and the program ends.
[[noreturn]] void endAfterError(const tlr::kit::RuntimeError& error) {
  tlr::kit::handleRuntimeError(error);
  tlr::workspace().closeAll();
  tlr::kit::endProgram(1);
}

}  // namespace

int main(int argc, char** argv) {
  // Started from a script or with its input or output redirected, the
  // program has nowhere to draw and no keys to wait for: it says so and
  // ends before it touches anything, whatever the command-line word.
  if (!tlr::term::terminalAttached()) {
    std::fprintf(stderr, "tlr needs an %d x %d terminal: its input or output is not a terminal\n",
                 tlr::term::kColumns, tlr::term::kDefaultRows);
    return EXIT_FAILURE;
  }

  // Every operation is registered before anything can call one by name.
  tlr::registerShellOperations();
  tlr::kit::errorSys();

  auto& console = tlr::term::console();
  console.setBackend(tlr::term::makeTerminalBackend());
  tlr::kit::installErrorScreens();
  tlr::kit::setCurrentAliasProvider([] {
    const tlr::dbf::WorkArea* selected = tlr::workspace().selected();
    return selected != nullptr ? selected->alias() : std::string();
  });
  tlr::kit::setExitHandler([](int status) {
    // Dropping the terminal back end gives the terminal back to the shell.
    tlr::term::console().setBackend(std::make_unique<tlr::term::HeadlessBackend>());
    std::exit(status);
  });
  tlr::kit::setHelpOperation([](std::string_view topic, const tlr::term::WaitContext& context) {
    if (!topic.empty()) {
      tlr::callOperation("HELP", {Value::text(std::string(topic))});
    } else {
      tlr::callOperation("HELP", {Value::text(context.operation), Value::number(context.line),
                                  Value::text(context.field)});
    }
  });

  std::optional<std::string> word;
  if (argc > 1) word = argv[1];
  try {
    tlr::appMain(word);
  } catch (const tlr::kit::RuntimeError& error) {
    endAfterError(error);
  } catch (const std::exception& error) {
    endAfterError(tlr::kit::RuntimeError::fromException(error));
  }
}
