#include "store/named_calls.h"

#include "kit/operations.h"

namespace tlr::store {

void callNamed(std::string_view name, const std::vector<xbase::Value>& args) {
  if (const xbase::Operation* operation = kit::operations().find(name)) {
    (*operation)(args);
    return;
  }
  kit::notAvailableYet();
}

}  // namespace tlr::store
