// Inside the expression compiler: the tree a text compiles into, and the
// table of pure built-in functions. Not for use outside platform/xbase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/expr.h"

namespace tlr::xbase::detail {

// Thrown by nodes and built-in functions; the compiled expression turns it
// into an EvaluationError that names its source text.
struct EvalFailure {
  std::string reason;
};

[[noreturn]] void fail(std::string reason);

// The longest text an expression may build (as the 64 KB string limit of
// xBase run-times): keeps a hostile text from filling memory.
constexpr std::size_t kMaxTextLength = 65535;

class Node {
 public:
  virtual ~Node() = default;
  virtual Value eval(EvalContext& context) const = 0;
  // Expression::appendText for the node: its value appended to `out` when
  // it is a text, else put in `other` with `out` as it was. Nodes that
  // build texts (joins, STR, DESCEND, UPPER, IIF, text fields) append their
  // bytes in place, without the copies their value would take up the tree.
  virtual bool appendText(EvalContext& context, std::string& out, Value& other) const {
    other = eval(context);
    if (!other.isText()) return false;
    out += other.asText();
    return true;
  }
};
using NodePtr = std::unique_ptr<Node>;

enum class BinaryOp {
  Add,
  Subtract,
  Multiply,
  Divide,
  Modulus,
  Equal,       // =  (texts: up to the right-hand text's length)
  ExactEqual,  // ==
  NotEqual,    // != <> #
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Contains,  // $
};

NodePtr makeLiteral(Value value);
NodePtr makeField(std::string name);
NodePtr makeAliasField(std::string alias, std::string name);
NodePtr makeNegate(NodePtr operand);
NodePtr makeNot(NodePtr operand);
NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right);
NodePtr makeAnd(NodePtr left, NodePtr right);
NodePtr makeOr(NodePtr left, NodePtr right);
NodePtr makeIif(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse);

// A pure built-in function: reads only its arguments (and, for RECNO and
// DELETED, the current record), changes nothing.
using BuiltinFunction = Value (*)(const Value* args, int count, EvalContext& context);
struct Builtin {
  std::string_view name;
  int minArgs;
  int maxArgs;  // at most kMaxBuiltinArgs
  BuiltinFunction function;
};
constexpr int kMaxBuiltinArgs = 3;

// Case-insensitive; nullptr when no built-in has that name.
const Builtin* findBuiltin(std::string_view name);
NodePtr makeBuiltinCall(const Builtin& builtin, std::vector<NodePtr> args);
NodePtr makeOperationCall(Operation operation, std::vector<NodePtr> args);

bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Arithmetic on numbers carrying their display format (see value.h).
Value addNumbers(const Number& a, const Number& b);
Value subtractNumbers(const Number& a, const Number& b);
Value multiplyNumbers(const Number& a, const Number& b);
Value divideNumbers(const Number& a, const Number& b);
Value modulusNumbers(const Number& a, const Number& b);

const char* typeName(Type type);

}  // namespace tlr::xbase::detail

namespace tlr::xbase::detail {

// Wraps a tree with its source text; evaluation failures become
// EvaluationErrors naming that text.
CompiledExpression makeCompiled(std::string source, NodePtr root, ExpressionReads reads);

}  // namespace tlr::xbase::detail
