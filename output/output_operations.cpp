/*
 * Registers SETPRNDEFAULTS, where a call without arguments means not landscape, then has the print
 * entry add PRINT to the same registry.
 */
#include "output/output_operations.h"

#include "kit/operations.h"
#include "kit/page_settings.h"
#include "output/print_entry.h"

namespace tlr::output {

void registerOutputOperations() {
  kit::operations().add("SETPRNDEFAULTS", [](const std::vector<xbase::Value>& args) {
    const bool landscape = !args.empty() && args[0].asLogical();
    return xbase::Value::logical(kit::setPrnDefaults(landscape));
  });
  registerPrintEntry();
}

}  // namespace tlr::output
