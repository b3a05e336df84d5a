#include "store/named_calls.h"

#include "kit/dialogs.h"
#include "kit/operations.h"

namespace tlr::store {

void callNamed(std::string_view name, const std::vector<xbase::Value>& args) {
  if (const xbase::Operation* operation = kit::operations().find(name)) {
    (*operation)(args);
    return;
  }
  kit::alertBox("SORRY:  This function is not available yet.", {}, kit::kDialogColour);
}

}  // namespace tlr::store
