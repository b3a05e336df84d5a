/*
 * Finds the operation in the registry anew on each call. With an AnalysisParams array the registry
 * is only asked whether the name exists, and callForRequest does the running.
 */
#include "store/named_calls.h"

#include "data/request_params.h"
#include "kit/operations.h"

namespace tlr::store {

void callNamed(std::string_view name, const std::vector<xbase::Value>& args) {
  if (const xbase::Operation* operation = kit::operations().find(name)) {
    (*operation)(args);
    return;
  }
  kit::unknownOperation(name);
}

void callNamed(std::string_view name, AnalysisParams& params,
               const std::vector<xbase::Value>& args) {
  if (kit::operations().find(name) != nullptr) {
    callForRequest(name, params, args);
    return;
  }
  kit::unknownOperation(name);
}

}  // namespace tlr::store
