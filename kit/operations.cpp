/*
 * Builds the registry of operations callable by name, holding the kit's own from the first call
 * on.
 */
#include "kit/operations.h"

#include <string>

#include "kit/dialogs.h"
#include "kit/screen_frame.h"

namespace tlr::kit {

xbase::OperationRegistry& operations() {
  // Allocated once and never deleted, so references to it stay valid even during static
  // destruction at exit.
  static xbase::OperationRegistry* registry = [] {
    auto* made = new xbase::OperationRegistry;
    made->add("ShowTheTime", [](const std::vector<xbase::Value>&) {
      showTheTime();
      return xbase::Value();
    });
    made->add("ErrorBeep", [](const std::vector<xbase::Value>&) {
      errorBeep();
      return xbase::Value();
    });
    return made;
  }();
  return *registry;
}

xbase::Value unknownOperation(std::string_view name) {
  alertBox("CODING ERROR:  No operation named " + std::string(name) + "!", {}, kDialogColour);
  return xbase::Value();
}

}  // namespace tlr::kit
