#include "analysis/request_calls.h"

#include <string>

#include "kit/dialogs.h"
#include "kit/operations.h"

namespace tlr::analysis {
namespace {

using xbase::Value;

// The operations a request calls that other parts of the program provide.
constexpr std::string_view kCalledByName[] = {
    // the appearances' matches list
    "SelectFixture"};

}  // namespace

void registerRequestStandIns() {
  xbase::OperationRegistry& registry = kit::operations();
  for (std::string_view name : kCalledByName) {
    if (registry.find(name) != nullptr) continue;
    registry.add(std::string(name),
                 [](const std::vector<Value>&) { return kit::notAvailableYet(); });
  }
}

}  // namespace tlr::analysis
