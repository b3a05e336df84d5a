// Feeds arbitrary texts to the expression compiler and evaluates whatever
// compiles against a sample record: every outcome must be a value, an
// ExpressionError or an EvaluationError, never a crash. Also checks that
// any text quoted as a literal reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/xbase/expr.h"
#include "tests/support/memory_record.h"

namespace {

using namespace tlr::xbase;
using tlr::testing::MemoryContext;
using tlr::testing::MemoryRecord;

struct Records {
  MemoryRecord row;
  MemoryRecord control;
  MemoryContext context{row};
  OperationRegistry operations;

  Records() {
    row.number("code", 12, 4)
        .text("surname", "Smith               ")
        .text("firstname", "John      ")
        .date("matchdate", Date::fromYmd(2026, 5, 9))
        .date("nodate", Date())
        .number("starttime", 14.3, 5, 2)
        .number("zero", 0, 3)
        .logical("clubplayer", true);
    control.number("playedcrit", 5, 3).date("newestfix", Date::fromYmd(2026, 5, 9));
    context.alias("control", control).alias("fixtures", row);
    operations.add("EnterAnalysis", [](const std::vector<Value>& args) {
      return Value::number(static_cast<double>(args.size()));
    });
  }
};

void tryEvaluate(const CompiledExpression& e, EvalContext& context) {
  try {
    const Value v = e->evaluate(context);
    (void)keyText(v);
  } catch (const EvaluationError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Records records;
  const std::string text(reinterpret_cast<const char*>(data), size);

  try {
    tryEvaluate(compile(text), records.context);
  } catch (const ExpressionError&) {
  }
  try {
    tryEvaluate(compileAction(text, records.operations), records.context);
  } catch (const ExpressionError&) {
  }

  const CompiledExpression literal = compile(quoteLiteral(text));
  if (literal->evaluate(records.context).asText() != text) std::abort();
  return 0;
}
