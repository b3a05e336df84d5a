// The stack of running operations: each operation marks its frame with
// TLR_OP("NAME") so that the error log can list the call trace, F1 help can
// find the running operation's topic and the file-error message can name
// the operation in which a file action failed.
//
// The program is single-threaded; the stack is one per process.
//
// Namespace tlr::kit.
#pragma once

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

class OperationFrame {
 public:
  // The name must outlive the frame: a string literal.
  OperationFrame(std::string_view name, int line);
  ~OperationFrame();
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
