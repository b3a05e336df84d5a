/*
 * Fills the program's operation registry and calls its entries by name, so that a caller needs
 * only the name and a list of values. The shell adds its own two operations first and then has
 * each subsystem add its own.
 */
#include "shell/shell_operations.h"

#include <cstdlib>
#include <string>

#include "analysis/analysis_operations.h"
#include "data/reindex.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operations.h"
#include "matches/matches_operations.h"
#include "output/output_operations.h"
#include "registers/browser_operations.h"
#include "reports/report_operations.h"
#include "screens/screen_operations.h"
#include "shell/app_exit.h"
#include "shell/help_operations.h"
#include "shell/settings_operations.h"
#include "shell/upgrade_operations.h"
#include "stats/stats_operations.h"
#include "store/store_operations.h"

namespace tlr {

namespace {

using xbase::Value;

// An index past the end or a value that is not text gives an empty string, so an operation may be
// called with fewer arguments than it reads.
std::string textArgument(const std::vector<Value>& args, std::size_t index) {
  return index < args.size() && args[index].isText() ? args[index].asText() : std::string();
}

}  // namespace

Value callOperation(std::string_view name, const std::vector<Value>& args) {
  // Looked up at each call, so a later registration under the same name takes effect at once. An
  // unknown name gives nil without a message, which the caller cannot tell from an operation that
  // answers nil.
  const xbase::Operation* operation = kit::operations().find(name);
  return operation != nullptr ? (*operation)(args) : Value();
}

void registerShellOperations() {
  xbase::OperationRegistry& registry = kit::operations();
  // The lambda promises a Value but returns none, so it depends on appExit() not coming back.
  registry.add("APPEXIT", [](const std::vector<Value>&) -> Value { appExit(); });
  registry.add("ReindexFiles", [](const std::vector<Value>& args) {
    // Without its tables the program cannot go on; the user has been told,
    // and the run ends as a failure.
    if (reindexFiles(textArgument(args, 0)) == ReindexResult::ReopenFailed) appExit(EXIT_FAILURE);
    return Value();
  });
  // The real operations of each subsystem replace the stand-ins above.
  registerSettingsOperations();
  output::registerOutputOperations();
  registers::registerBrowserOperations();
  matches::registerMatchesOperations();
  store::registerStoreOperations();
  registerHelpAndBackupOperations();
  stats::registerStatsOperations();
  registerUpgradeOperations();
  analysis::registerAnalysisOperations();
  screens::registerScreenOperations();
  reports::registerReportPrinters();
}

}  // namespace tlr
