#include "shell/help_operations.h"

#include <vector>

#include "kit/operations.h"
#include "shell/about.h"
#include "shell/backup.h"
#include "shell/help.h"
#include "shell/welcome.h"

namespace tlr {

namespace {

using xbase::Value;

// HELP( topic, line, field ): a screen passes its topic; F1 passes the
// waiting operation, its line and the form field being edited.
HelpRequest helpRequestFrom(const std::vector<Value>& args) {
  HelpRequest request;
  if (!args.empty() && args[0].isText()) request.topic = args[0].asText();
  if (args.size() > 1 && args[1].isNumber()) request.line = static_cast<int>(args[1].asNumber());
  if (args.size() > 2 && args[2].isText()) request.field = args[2].asText();
  return request;
}

}  // namespace

void registerHelpAndBackupOperations() {
  xbase::OperationRegistry& registry = kit::operations();
  registry.add("APPWELCOME", [](const std::vector<Value>&) {
    appWelcome();
    return Value();
  });
  registry.add("HELP", [](const std::vector<Value>& args) {
    help(helpRequestFrom(args));
    return Value();
  });
  registry.add("ABOUT", [](const std::vector<Value>&) {
    about();
    return Value();
  });
  registry.add("BACKUPTLR", [](const std::vector<Value>& args) {
    backupTlr(!args.empty() && args[0].isLogical() && args[0].asLogical());
    return Value();
  });
}

}  // namespace tlr
