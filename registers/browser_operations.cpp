#include "registers/browser_operations.h"

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/operations.h"
#include "registers/memberships.h"
#include "registers/vari_browse.h"

namespace tlr::registers {

namespace {

using xbase::Value;

}  // namespace

void registerBrowserOperations() {
  xbase::OperationRegistry& registry = kit::operations();
  // VariBrowse( mode [, pick [, append row ]] ): a picker's code, otherwise
  // nothing, so that a menu action calling it never ends the menu.
  registry.add("VariBrowse", [](const std::vector<Value>& args) -> Value {
    const std::string mode = !args.empty() && args[0].isText() ? args[0].asText() : "";
    BrowseOptions options;
    options.pick = args.size() > 1 && args[1].isLogical() && args[1].asLogical();
    options.appendRow = args.size() > 2 && args[2].isLogical() && args[2].asLogical();
    const int code = variBrowse(mode, options);
    return options.pick ? Value::number(code, 4) : Value();
  });
  // The maintenance menu's membership actions.
  registry.add("ResetMemberships", [](const std::vector<Value>&) {
    resetMemberships();
    return Value();
  });
  registry.add("MembershipCheck", [](const std::vector<Value>&) {
    membershipCheck();
    return Value();
  });
}

}  // namespace tlr::registers
