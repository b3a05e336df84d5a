// The stack of running operations: each operation marks its frame with
// TLR_OP("NAME") so that the error log can list the call trace, F1 help can
// find the running operation's topic and the file-error message can name
// the operation in which a file action failed.
//
// The program is single-threaded; the stack is one per process.
//
// Namespace tlr::kit.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::kit {

// One running operation: its name (help topics are keyed by it) and the
// source line of its TLR_OP mark.
struct OperationInfo {
  std::string_view name;
  int line = 0;
};

// The running frames, innermost last, and the trace kept when an exception
// unwinds them. A mark is made for every row some walks take, so making and
// leaving a frame is a few stores, inline; only an unwinding exception calls
// out.
namespace operation_frame_detail {
struct FrameStack {
  std::vector<OperationInfo> frames;
  // Set by the first frame an exception unwinds, cleared when a new frame
  // starts: an outer frame unwound by the same exception keeps the trace.
  bool unwinding = false;
  std::vector<std::string> unwoundTrace;
};
inline FrameStack stack;
// An exception is unwinding the innermost frame: its trace is kept.
void noteUnwinding();
}  // namespace operation_frame_detail

class OperationFrame {
 public:
  // The name must outlive the frame: a string literal.
  OperationFrame(std::string_view name, int line) : uncaughtAtEntry_(std::uncaught_exceptions()) {
    operation_frame_detail::FrameStack& s = operation_frame_detail::stack;
    s.unwinding = false;
    s.frames.push_back({name, line});
  }
  ~OperationFrame() {
    operation_frame_detail::FrameStack& s = operation_frame_detail::stack;
    if (std::uncaught_exceptions() > uncaughtAtEntry_ && !s.unwinding) [[unlikely]] {
      operation_frame_detail::noteUnwinding();
    }
    s.frames.pop_back();
  }
  OperationFrame(const OperationFrame&) = delete;
  OperationFrame& operator=(const OperationFrame&) = delete;

 private:
  int uncaughtAtEntry_;
};

// The innermost running operation; an empty name outside every operation.
OperationInfo currentOperation();

// The call trace, innermost first, each entry "NAME (line)".
std::vector<std::string> callTrace();

// The call trace as it stood where the last exception started to unwind the
// operation frames (innermost first), or empty when none has since. Taking
// it clears it. This gives an exception caught far out, at the menu loop,
// the trace of the place where it arose.
std::vector<std::string> takeUnwoundTrace();

}  // namespace tlr::kit

#define TLR_OP_CONCAT_INNER(a, b) a##b
#define TLR_OP_CONCAT(a, b) TLR_OP_CONCAT_INNER(a, b)
// Marks the enclosing scope as the operation `name` (a string literal).
#define TLR_OP(name) \
  const ::tlr::kit::OperationFrame TLR_OP_CONCAT(tlrOperationFrame_, __LINE__)(name, __LINE__)
