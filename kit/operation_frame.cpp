/*
 * Turns the shared frame stack into readable traces and keeps the one from the start of an
 * unwinding until it is taken.
 */
#include "kit/operation_frame.h"

#include <utility>

namespace tlr::kit {
namespace {

using operation_frame_detail::stack;

std::string traceEntry(const OperationInfo& frame) {
  return std::string(frame.name) + " (" + std::to_string(frame.line) + ")";
}

}  // namespace

void operation_frame_detail::noteUnwinding() {
  stack.unwinding = true;
  // Copied while the failing frame is still on the stack; its destructor pops it right afterwards.
  stack.unwoundTrace = callTrace();
}

OperationInfo currentOperation() {
  return stack.frames.empty() ? OperationInfo{} : stack.frames.back();
}

std::vector<std::string> callTrace() {
  std::vector<std::string> trace;
  trace.reserve(stack.frames.size());
  for (auto it = stack.frames.rbegin(); it != stack.frames.rend(); ++it) {
    trace.push_back(traceEntry(*it));
  }
  return trace;
}

std::vector<std::string> takeUnwoundTrace() {
  stack.unwinding = false;
  // Leaves an empty trace behind.
  return std::exchange(stack.unwoundTrace, {});
}

}  // namespace tlr::kit
