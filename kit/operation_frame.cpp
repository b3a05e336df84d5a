#include "kit/operation_frame.h"

#include <exception>
#include <utility>

namespace tlr::kit {
namespace {

struct FrameStack {
  std::vector<OperationInfo> frames;
  // Set by the first frame an exception unwinds, cleared when a new frame
  // starts: an outer frame unwound by the same exception keeps the trace.
  bool unwinding = false;
  std::vector<std::string> unwoundTrace;
};

FrameStack& stack() {
  static FrameStack instance;
  return instance;
}

std::string traceEntry(const OperationInfo& frame) {
  return std::string(frame.name) + " (" + std::to_string(frame.line) + ")";
}

}  // namespace

OperationFrame::OperationFrame(std::string_view name, int line)
    : uncaughtAtEntry_(std::uncaught_exceptions()) {
  FrameStack& s = stack();
  s.unwinding = false;
  s.frames.push_back({name, line});
}

OperationFrame::~OperationFrame() {
  FrameStack& s = stack();
  if (std::uncaught_exceptions() > uncaughtAtEntry_ && !s.unwinding) {
    s.unwinding = true;
    s.unwoundTrace = callTrace();
  }
  s.frames.pop_back();
}

OperationInfo currentOperation() {
  const FrameStack& s = stack();
  return s.frames.empty() ? OperationInfo{} : s.frames.back();
}

std::vector<std::string> callTrace() {
  const FrameStack& s = stack();
  std::vector<std::string> trace;
  trace.reserve(s.frames.size());
  for (auto it = s.frames.rbegin(); it != s.frames.rend(); ++it) trace.push_back(traceEntry(*it));
  return trace;
}

std::vector<std::string> takeUnwoundTrace() {
  FrameStack& s = stack();
  s.unwinding = false;
  return std::exchange(s.unwoundTrace, {});
}

}  // namespace tlr::kit
