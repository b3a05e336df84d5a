/*
 * Builds a run-time error either at the throw site, with the call trace of that moment, or later
 * from another kind of exception, preferring the trace kept from its unwinding.
 */
#include "kit/runtime_error.h"

#include <utility>

#include "kit/operation_frame.h"
#include "platform/dbf/table.h"

namespace tlr::kit {

RuntimeError::RuntimeError(ErrorRecord record) : RuntimeError(std::move(record), callTrace()) {}

// The base class is initialised first, so it copies the description before the record is moved
// into record_.
RuntimeError::RuntimeError(ErrorRecord record, std::vector<std::string> trace)
    : std::runtime_error(record.description),
      record_(std::move(record)),
      trace_(std::move(trace)) {}

RuntimeError RuntimeError::fromException(const std::exception& error) {
  if (const auto* runtimeError = dynamic_cast<const RuntimeError*>(&error)) return *runtimeError;
  ErrorRecord record;
  record.description = error.what();
  if (const auto* damaged = dynamic_cast<const dbf::DamagedFile*>(&error)) {
    record.genCode = kGenCorruption;
    record.fileName = damaged->file().string();
  }
  std::vector<std::string> trace = takeUnwoundTrace();
  if (trace.empty()) trace = callTrace();
  return RuntimeError(std::move(record), std::move(trace));
}

}  // namespace tlr::kit
