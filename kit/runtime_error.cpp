#include "kit/runtime_error.h"

#include <utility>

#include "kit/operation_frame.h"

namespace tlr::kit {

RuntimeError::RuntimeError(ErrorRecord record) : RuntimeError(std::move(record), callTrace()) {}

RuntimeError::RuntimeError(ErrorRecord record, std::vector<std::string> trace)
    : std::runtime_error(record.description),
      record_(std::move(record)),
      trace_(std::move(trace)) {}

RuntimeError RuntimeError::fromException(const std::exception& error) {
  if (const auto* runtimeError = dynamic_cast<const RuntimeError*>(&error)) return *runtimeError;
  ErrorRecord record;
  record.description = error.what();
  std::vector<std::string> trace = takeUnwoundTrace();
  if (trace.empty()) trace = callTrace();
  return RuntimeError(std::move(record), std::move(trace));
}

}  // namespace tlr::kit
