// The public face of the expression compiler: errors, the operation
// registry, compiled expressions and literal quoting.
#include "platform/xbase/expr.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/xbase/expr_nodes.h"

namespace tlr::xbase {

std::uint64_t FieldSource::newLayoutId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

ExpressionError::ExpressionError(std::string text, std::size_t position, const std::string& reason)
    : std::runtime_error("Error in expression \"" + text + "\" at character " +
                         std::to_string(position + 1) + ": " + reason),
      text_(std::move(text)),
      position_(position) {}

void OperationRegistry::add(std::string name, Operation operation) {
  for (auto& entry : operations_) {
    if (detail::equalsIgnoreCase(entry.first, name)) {
      entry.second = std::move(operation);
      return;
    }
  }
  operations_.emplace_back(std::move(name), std::move(operation));
}

const Operation* OperationRegistry::find(std::string_view name) const {
  for (const auto& entry : operations_) {
    if (detail::equalsIgnoreCase(entry.first, name)) return &entry.second;
  }
  return nullptr;
}

namespace {

// Joins literal pieces as a balanced sum, so that a text with many quotes
// stays well inside the compiler's nesting limit.
std::string balancedSum(const std::vector<std::string>& pieces, std::size_t from, std::size_t to) {
  if (to - from == 1) return pieces[from];
  const std::size_t middle = from + (to - from) / 2;
  return "(" + balancedSum(pieces, from, middle) + " + " + balancedSum(pieces, middle, to) + ")";
}

}  // namespace

// A typed text becomes a literal in single quotes, or double quotes when it
// holds a single quote. A text holding both kinds is written as a sum of
// literals, each run of single quotes in a double-quoted literal:
// it's "x"  ->  ('it' + ("'" + 's "x"')). Nothing in the text can end a
// literal early, so it can never add operators or calls to the expression.
std::string quoteLiteral(std::string_view text) {
  if (text.find('\'') == std::string_view::npos) return "'" + std::string(text) + "'";
  if (text.find('"') == std::string_view::npos) return "\"" + std::string(text) + "\"";
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    if (text[start] == '\'') {
      std::size_t end = start;
      while (end < text.size() && text[end] == '\'') ++end;
      pieces.push_back("\"" + std::string(text.substr(start, end - start)) + "\"");
      start = end;
    } else {
      const std::size_t end = std::min(text.find('\'', start), text.size());
      pieces.push_back("'" + std::string(text.substr(start, end - start)) + "'");
      start = end;
    }
  }
  return balancedSum(pieces, 0, pieces.size());
}

namespace detail {
namespace {

class CompiledText final : public Expression {
 public:
  CompiledText(std::string source, NodePtr root, ExpressionReads reads)
      : source_(std::move(source)), root_(std::move(root)), reads_(std::move(reads)) {}
  const std::string& source() const override { return source_; }
  const ExpressionReads& reads() const override { return reads_; }
  Value evaluate(EvalContext& context) const override {
    try {
      return root_->eval(context);
    } catch (const EvalFailure& failure) {
      throw EvaluationError("Error evaluating \"" + source_ + "\": " + failure.reason);
    }
  }
  bool appendText(EvalContext& context, std::string& out, Value& other) const override {
    const std::size_t start = out.size();
    try {
      return root_->appendText(context, out, other);
    } catch (const EvalFailure& failure) {
      out.resize(start);
      throw EvaluationError("Error evaluating \"" + source_ + "\": " + failure.reason);
    }
  }

 private:
  std::string source_;
  NodePtr root_;
  ExpressionReads reads_;
};

}  // namespace

CompiledExpression makeCompiled(std::string source, NodePtr root, ExpressionReads reads) {
  return std::make_shared<CompiledText>(std::move(source), std::move(root), std::move(reads));
}

}  // namespace detail
}  // namespace tlr::xbase
