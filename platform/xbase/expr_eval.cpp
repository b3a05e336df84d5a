// Evaluating compiled expression trees: fields, operators and calls.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/xbase/expr_nodes.h"

namespace tlr::xbase::detail {

// Evaluates compiled expression trees: each node type works out its operands through eval() and
// combines the results, while appendText() lets text results be written straight into the caller's
// buffer. The node classes are private here, and the make functions at the end hand them out as
// owning NodePtr values. A bad type, a missing table or field, or an over-long text throws
// EvalFailure through fail(), which unwinds the whole evaluation. Nodes keep no state between
// evaluations except the field position cached in FieldReader, so one tree can be run over many
// records.
void fail(std::string reason) {
  throw EvalFailure{std::move(reason)};
}

// Folds only the ASCII letters a to z, independent of locale; other bytes must match exactly.
// Lengths are compared first, so a prefix never counts as equal.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The names go into failure messages. The switch has no default, and a value outside the
// enumeration falls through to "unknown".
const char* typeName(Type type) {
  switch (type) {
    case Type::Nil:
      return "nil";
    case Type::Text:
      return "text";
    case Type::Number:
      return "number";
    case Type::Date:
      return "date";
    case Type::Logical:
      return "logical";
    case Type::Memo:
      return "memo";
  }
  return "unknown";
}

namespace {

// The cap matters most for products, whose decimals add up: factors with 10 decimals each would
// ask for 20 and get 15.
constexpr int kMaxDecimals = 15;

// Only the display format is limited here; the value itself is passed on unrounded.
Value computed(double value, int decimals) {
  return Value::number(value, 0, std::min(decimals, kMaxDecimals));
}

}  // namespace

// The finer operand sets the decimals: 1.5 + 2.25 gives 3.75 with 2 decimals.
Value addNumbers(const Number& a, const Number& b) {
  return computed(a.value + b.value, std::max(a.decimals, b.decimals));
}
Value subtractNumbers(const Number& a, const Number& b) {
  return computed(a.value - b.value, std::max(a.decimals, b.decimals));
}
// Decimals add up as in written multiplication: 1.5 * 0.25 has 1 + 2 = 3 decimals and gives 0.375.
Value multiplyNumbers(const Number& a, const Number& b) {
  return computed(a.value * b.value, a.decimals + b.decimals);
}
// A quotient shows at least 2 decimals, so 1 / 4 gives 0.25 although both operands are whole.
Value divideNumbers(const Number& a, const Number& b) {
  const int decimals = std::max({2, a.decimals, b.decimals});
  // Dividing by zero yields 0 rather than a failure or an infinity, with the same decimals as any
  // other quotient of these operands.
  if (b.value == 0.0) return computed(0.0, decimals);
  return computed(a.value / b.value, decimals);
}
// std::fmod gives the result the sign of the left operand: -7 % 3 is -1. A zero divisor yields 0,
// as in division.
Value modulusNumbers(const Number& a, const Number& b) {
  const int decimals = std::max(a.decimals, b.decimals);
  if (b.value == 0.0) return computed(0.0, decimals);
  return computed(std::fmod(a.value, b.value), decimals);
}

namespace {

// ---------------------------------------------------------------- leaves

class LiteralNode final : public Node {
 public:
  explicit LiteralNode(Value value) : value_(std::move(value)) {}
  Value eval(EvalContext&) const override { return value_; }
  // The literal is returned or appended as a copy, so the node stays unchanged for the next
  // evaluation.
  bool appendText(EvalContext&, std::string& out, Value& other) const override {
    if (!value_.isText()) {
      other = value_;
      return false;
    }
    out += value_.asText();
    return true;
  }

 private:
  Value value_;
};

// Looks a field up by name once per field source; later records of the same
// source reuse the position.
class FieldReader {
 public:
  explicit FieldReader(std::string name) : name_(std::move(name)) {}

  Value read(const FieldSource& source) const { return source.fieldValue(index(source)); }
  // Lets the source write the field's bytes itself where it can. When it declines, the value is
  // fetched instead: a text is appended, anything else goes to the caller in `other`.
  bool appendText(const FieldSource& source, std::string& out, Value& other) const {
    const int at = index(source);
    // The fallback below appends the whole value, so it relies on a declined call having left
    // `out` as it was.
    if (source.appendFieldText(at, out)) return true;
    other = source.fieldValue(at);
    if (!other.isText()) return false;
    out += other.asText();
    return true;
  }
  const std::string& name() const { return name_; }

 private:
  // Compares layout ids instead of names on each read. A source with another layout id causes a
  // new lookup, so reading alternately from two layouts looks the name up every time.
  int index(const FieldSource& source) const {
    if (source.layoutId() != cachedLayout_) {
      const int index = source.fieldIndex(name_);
      // Failing before the cache is touched keeps the earlier position and layout id together as a
      // valid pair.
      if (index < 0) fail("unknown field " + name_);
      cachedIndex_ = index;
      cachedLayout_ = source.layoutId();
    }
    return cachedIndex_;
  }

  std::string name_;
  mutable std::uint64_t cachedLayout_ = 0;  // layout ids start at 1
  // Meaningful only while cachedLayout_ matches the source. Both are mutable because reading is
  // const for the caller.
  mutable int cachedIndex_ = -1;
};

// Reads from whatever area is current at the moment of evaluation, so the same tree follows a
// change of area without being compiled again.
class FieldNode final : public Node {
 public:
  explicit FieldNode(std::string name) : reader_(std::move(name)) {}
  Value eval(EvalContext& context) const override {
    const FieldSource* area = context.currentArea();
    if (area == nullptr) fail("no table open for field " + reader_.name());
    return reader_.read(*area);
  }
  bool appendText(EvalContext& context, std::string& out, Value& other) const override {
    const FieldSource* area = context.currentArea();
    if (area == nullptr) fail("no table open for field " + reader_.name());
    return reader_.appendText(*area, out, other);
  }

 private:
  FieldReader reader_;
};

// The alias is resolved on each evaluation and no area pointer is kept. Text fields take the
// generic appendText() of Node here, which goes through eval().
class AliasFieldNode final : public Node {
 public:
  AliasFieldNode(std::string alias, std::string name)
      : alias_(std::move(alias)), reader_(std::move(name)) {}
  Value eval(EvalContext& context) const override {
    const FieldSource* area = context.areaByAlias(alias_);
    if (area == nullptr) fail("no table open under the alias " + alias_);
    return reader_.read(*area);
  }

 private:
  std::string alias_;
  FieldReader reader_;
};

// ---------------------------------------------------------------- unary

class NegateNode final : public Node {
 public:
  explicit NegateNode(NodePtr operand) : operand_(std::move(operand)) {}
  Value eval(EvalContext& context) const override {
    const Value v = operand_->eval(context);
    if (!v.isNumber()) fail(std::string("cannot negate a ") + typeName(v.type()));
    const Number& n = v.asNumberWithFormat();
    // Zero is handled apart because negating 0.0 gives a negative zero in floating point. Width
    // and decimals carry over from the operand.
    return Value::number(n.value == 0.0 ? 0.0 : -n.value, n.width, n.decimals);
  }

 private:
  NodePtr operand_;
};

// There is no conversion to logical: a number or text is refused, with a message such as ".NOT.
// needs a logical, not a number".
bool requireLogical(const Value& v, const char* what) {
  if (!v.isLogical()) fail(std::string(what) + " needs a logical, not a " + typeName(v.type()));
  return v.asLogical();
}

class NotNode final : public Node {
 public:
  explicit NotNode(NodePtr operand) : operand_(std::move(operand)) {}
  Value eval(EvalContext& context) const override {
    return Value::logical(!requireLogical(operand_->eval(context), ".NOT."));
  }

 private:
  NodePtr operand_;
};

// ---------------------------------------------------------------- logic

class AndNode final : public Node {
 public:
  AndNode(NodePtr left, NodePtr right) : left_(std::move(left)), right_(std::move(right)) {}
  Value eval(EvalContext& context) const override {
    // A false left side decides the result, so the right side is not evaluated and a failure in it
    // does not surface. That allows a guard on the left to protect the right.
    if (!requireLogical(left_->eval(context), ".AND.")) return Value::logical(false);
    return Value::logical(requireLogical(right_->eval(context), ".AND."));
  }

 private:
  NodePtr left_, right_;
};

class OrNode final : public Node {
 public:
  OrNode(NodePtr left, NodePtr right) : left_(std::move(left)), right_(std::move(right)) {}
  Value eval(EvalContext& context) const override {
    // A true left side decides the result and the right side is skipped; otherwise the right side
    // must be a logical too.
    if (requireLogical(left_->eval(context), ".OR.")) return Value::logical(true);
    return Value::logical(requireLogical(right_->eval(context), ".OR."));
  }

 private:
  NodePtr left_, right_;
};

// Only the chosen branch is evaluated, so the other may contain something that would fail for this
// record. The two branches need not have the same type.
class IifNode final : public Node {
 public:
  IifNode(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse)
      : condition_(std::move(condition)),
        whenTrue_(std::move(whenTrue)),
        whenFalse_(std::move(whenFalse)) {}
  Value eval(EvalContext& context) const override {
    if (requireLogical(condition_->eval(context), "IIF()")) return whenTrue_->eval(context);
    return whenFalse_->eval(context);
  }
  // Passes the request on to the chosen branch, so that a join inside it still writes directly
  // into `out`.
  bool appendText(EvalContext& context, std::string& out, Value& other) const override {
    if (requireLogical(condition_->eval(context), "IIF()"))
      return whenTrue_->appendText(context, out, other);
    return whenFalse_->appendText(context, out, other);
  }

 private:
  NodePtr condition_, whenTrue_, whenFalse_;
};

// ---------------------------------------------------------------- binary

const char* opText(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add:
      return "+";
    case BinaryOp::Subtract:
      return "-";
    case BinaryOp::Multiply:
      return "*";
    case BinaryOp::Divide:
      return "/";
    case BinaryOp::Modulus:
      return "%";
    case BinaryOp::Equal:
      return "=";
    case BinaryOp::ExactEqual:
      return "==";
    case BinaryOp::NotEqual:
      return "!=";
    case BinaryOp::Less:
      return "<";
    case BinaryOp::LessEqual:
      return "<=";
    case BinaryOp::Greater:
      return ">";
    case BinaryOp::GreaterEqual:
      return ">=";
    case BinaryOp::Contains:
      return "$";
  }
  return "?";
}

// The operands are named in source order, as in "cannot apply + to a text and a number". Being
// noreturn, it may end functions that must return a value.
[[noreturn]] void mismatch(BinaryOp op, const Value& a, const Value& b) {
  fail(std::string("cannot apply ") + opText(op) + " to a " + typeName(a.type()) + " and a " +
       typeName(b.type()));
}

// A text of exactly 65535 bytes still passes. The message spells the limit out, so it has to
// change together with kMaxTextLength, here and in BinaryNode::appendText().
Value checkedText(std::string text) {
  if (text.size() > kMaxTextLength) fail("text longer than 65535 characters");
  return Value::text(std::move(text));
}

Value concatenate(const std::string& a, const std::string& b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out += a;
  out += b;
  return checkedText(std::move(out));
}

// Text minus text: the left text's trailing blanks move to the end of the
// result, so "SMITH     " - "J " gives "SMITHJ      ".
Value concatenateMovingBlanks(const std::string& a, const std::string& b) {
  const std::size_t kept = a.find_last_not_of(' ') + 1;  // npos + 1 == 0
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a, 0, kept);
  out += b;
  // Putting back as many blanks as were cut keeps the length at the sum of both: "AB  " - "C"
  // keeps 2 characters and gives "ABC  ". An all-blank left text ends up entirely behind the right
  // one.
  out.append(a.size() - kept, ' ');
  return checkedText(std::move(out));
}

// Texts compare byte by byte; the relational operators other than == look
// only as far as the right-hand text reaches, so "SMITHSON" = "SMITH".
int compareTextsUpToRight(const std::string& a, const std::string& b) {
  // Only the left text is clipped. "SMI" against "SMITH" therefore stays shorter and orders before
  // it, while an empty right-hand text equals every left-hand one.
  const std::string_view left(a.data(), std::min(a.size(), b.size()));
  const int c = left.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Serves numbers, day numbers and logicals alike; logicals convert to 0 and 1, so false orders
// before true.
int threeWay(double a, double b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// -1, 0, 1 for the ordering operators; mismatched types fail.
int orderOf(BinaryOp op, const Value& a, const Value& b) {
  if (a.isText() && b.isText()) return compareTextsUpToRight(a.asText(), b.asText());
  if (a.isNumber() && b.isNumber()) return threeWay(a.asNumber(), b.asNumber());
  if (a.isDate() && b.isDate()) return threeWay(a.asDate().dayNumber(), b.asDate().dayNumber());
  if (a.isLogical() && b.isLogical()) return threeWay(a.asLogical(), b.asLogical());
  if (a.isNil() && b.isNil()) return 0;
  mismatch(op, a, b);
}

// Texts must agree over their full length here, unlike with =, so "SMITHSON" == "SMITH" is false.
// Values of different types fail instead of comparing unequal.
bool exactEqual(const Value& a, const Value& b) {
  if (a.isText() && b.isText()) return a.asText() == b.asText();
  if (a.type() != b.type()) mismatch(BinaryOp::ExactEqual, a, b);
  return a == b;
}

class BinaryNode final : public Node {
 public:
  BinaryNode(BinaryOp op, NodePtr left, NodePtr right)
      : op_(op), left_(std::move(left)), right_(std::move(right)) {}

  // Both sides are evaluated, left first, before the operator looks at their types.
  Value eval(EvalContext& context) const override {
    const Value a = left_->eval(context);
    const Value b = right_->eval(context);
    return apply(a, b);
  }

  // A join of two texts is made in `out` itself: the left text, then the
  // right one after it (its trailing blanks moved behind the right one for
  // -). Anything else is worked out as eval() does.
  bool appendText(EvalContext& context, std::string& out, Value& other) const override {
    // Only + and - can yield a text; the other operators give numbers or logicals and gain nothing
    // from writing in place.
    if (op_ != BinaryOp::Add && op_ != BinaryOp::Subtract)
      return Node::appendText(context, out, other);
    const std::size_t start = out.size();
    Value left;
    // On false the left operand has left `out` alone and put its value in `left`, so it need not
    // be evaluated again.
    if (!left_->appendText(context, out, left)) {
      other = apply(left, right_->eval(context));
      if (!other.isText()) return false;
      out += other.asText();
      return true;
    }
    const std::size_t middle = out.size();
    Value right;
    if (!right_->appendText(context, out, right)) {
      // A text and something else: what eval() says of them (a failure).
      out.resize(start);
      // With the left text removed again, eval() works through both operands afresh and raises the
      // mismatch, so the message is the same on either path.
      return Node::appendText(context, out, other);
    }
    if (op_ == BinaryOp::Subtract) {
      // The scan stops at `start`, so blanks that were in `out` before this join are not moved.
      std::size_t kept = middle;
      while (kept > start && out[kept - 1] == ' ') --kept;
      // Rotating swaps the blanks with the right text without a temporary: "AB  C" with kept 2 and
      // middle 4 becomes "ABC  ".
      std::rotate(out.begin() + static_cast<std::ptrdiff_t>(kept),
                  out.begin() + static_cast<std::ptrdiff_t>(middle), out.end());
    }
    // Counts only what this join added; text that the caller already had in `out` does not use up
    // the limit.
    if (out.size() - start > kMaxTextLength) fail("text longer than 65535 characters");
    return true;
  }

 private:
  Value apply(const Value& a, const Value& b) const {
    switch (op_) {
      case BinaryOp::Add:
        return add(a, b);
      case BinaryOp::Subtract:
        return subtract(a, b);
      case BinaryOp::Multiply:
        if (!a.isNumber() || !b.isNumber()) mismatch(op_, a, b);
        return multiplyNumbers(a.asNumberWithFormat(), b.asNumberWithFormat());
      case BinaryOp::Divide:
        if (!a.isNumber() || !b.isNumber()) mismatch(op_, a, b);
        return divideNumbers(a.asNumberWithFormat(), b.asNumberWithFormat());
      case BinaryOp::Modulus:
        if (!a.isNumber() || !b.isNumber()) mismatch(op_, a, b);
        return modulusNumbers(a.asNumberWithFormat(), b.asNumberWithFormat());
      case BinaryOp::Equal:
        return Value::logical(orderOf(op_, a, b) == 0);
      case BinaryOp::ExactEqual:
        return Value::logical(exactEqual(a, b));
      case BinaryOp::NotEqual:
        return Value::logical(orderOf(op_, a, b) != 0);
      case BinaryOp::Less:
        return Value::logical(orderOf(op_, a, b) < 0);
      case BinaryOp::LessEqual:
        return Value::logical(orderOf(op_, a, b) <= 0);
      case BinaryOp::Greater:
        return Value::logical(orderOf(op_, a, b) > 0);
      case BinaryOp::GreaterEqual:
        return Value::logical(orderOf(op_, a, b) >= 0);
      case BinaryOp::Contains:
        if (!a.isText() || !b.isText()) mismatch(op_, a, b);
        // The left text is sought inside the right one: "MIT" $ "SMITH" is true. An empty left
        // text is found nowhere, although find() alone would report it at position 0.
        return Value::logical(!a.asText().empty() &&
                              b.asText().find(a.asText()) != std::string::npos);
    }
    mismatch(op_, a, b);
  }

  // A date and a number may be added in either order; two dates cannot be added.
  Value add(const Value& a, const Value& b) const {
    if (a.isText() && b.isText()) return concatenate(a.asText(), b.asText());
    if (a.isNumber() && b.isNumber()) {
      return addNumbers(a.asNumberWithFormat(), b.asNumberWithFormat());
    }
    if (a.isDate() && b.isNumber()) return Value::date(plusDays(a.asDate(), b.asNumber()));
    if (a.isNumber() && b.isDate()) return Value::date(plusDays(b.asDate(), a.asNumber()));
    mismatch(op_, a, b);
  }

  // Unlike addition, this is not symmetric: date minus number gives a date, date minus date gives
  // a number of days, and number minus date fails.
  Value subtract(const Value& a, const Value& b) const {
    if (a.isText() && b.isText()) return concatenateMovingBlanks(a.asText(), b.asText());
    if (a.isNumber() && b.isNumber()) {
      return subtractNumbers(a.asNumberWithFormat(), b.asNumberWithFormat());
    }
    if (a.isDate() && b.isNumber()) return Value::date(plusDays(a.asDate(), -b.asNumber()));
    if (a.isDate() && b.isDate()) {
      return Value::number(static_cast<double>(a.asDate().daysSince(b.asDate())));
    }
    mismatch(op_, a, b);
  }

  // Fractions of a day are cut toward zero, so 2.9 adds 2 days and -2.9 takes off 2.
  static Date plusDays(Date date, double days) {
    // Must come before the cast, because converting a NaN, an infinity or a value too large for
    // the integer type is undefined. Such counts give a default-constructed Date.
    if (!std::isfinite(days) || std::fabs(days) > 1e7) return Date();
    return date.plusDays(static_cast<std::int64_t>(std::trunc(days)));
  }

  BinaryOp op_;
  NodePtr left_, right_;
};

// ---------------------------------------------------------------- calls

class BuiltinCallNode final : public Node {
 public:
  BuiltinCallNode(const Builtin& builtin, std::vector<NodePtr> args)
      : builtin_(builtin), args_(std::move(args)), inPlace_(inPlaceFor(builtin, args_.size())) {}
  Value eval(EvalContext& context) const override {
    // A fixed array avoids an allocation per call. It holds because the parser checks the argument
    // count against maxArgs, which may not exceed kMaxBuiltinArgs.
    std::array<Value, kMaxBuiltinArgs> values;
    const int count = static_cast<int>(args_.size());
    for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = args_[i]->eval(context);
    return builtin_.function(values.data(), count, context);
  }

  // STR of a number, and DESCEND and UPPER of a text, are written in
  // `out` itself: what the function gives, without the copies. Any other
  // argument goes to the function, which says what is wrong with it.
  bool appendText(EvalContext& context, std::string& out, Value& other) const override {
    if (inPlace_ == InPlace::None) return Node::appendText(context, out, other);
    const std::size_t start = out.size();
    Value argument;
    if (inPlace_ == InPlace::Str) {
      // The argument is a number in the normal case, so it is evaluated as a value and not
      // appended as text.
      argument = args_[0]->eval(context);
      if (argument.isNumber()) {
        out += str(argument.asNumberWithFormat());
        return true;
      }
    } else if (args_[0]->appendText(context, out, argument)) {
      // The argument's bytes already stand at the end of `out`; starting at `start` leaves earlier
      // text unconverted.
      for (std::size_t i = start; i < out.size(); ++i) {
        char& c = out[i];
        if (inPlace_ == InPlace::Descend) {
          // Maps each byte to 256 minus itself, which reverses the order of bytes 1 to 255: 65
          // becomes 191 and 66 becomes 190. Byte 0 gives 256, which the mask turns back into 0.
          c = static_cast<char>((256 - static_cast<unsigned char>(c)) & 0xFF);
        } else if (c >= 'a' && c <= 'z') {
          c = static_cast<char>(c - 32);
        }
      }
      return true;
    }
    // Reached only when the argument was of the wrong kind for the shortcut. It has been evaluated
    // already, so the function is called on that value directly.
    other = builtin_.function(&argument, 1, context);
    if (!other.isText()) return false;
    out += other.asText();
    return true;
  }

 private:
  enum class InPlace { None, Str, Descend, Upper };
  static InPlace inPlaceFor(const Builtin& builtin, std::size_t args) {
    // STR with further arguments takes the ordinary route through its function.
    if (args != 1) return InPlace::None;
    if (builtin.name == "STR") return InPlace::Str;
    if (builtin.name == "DESCEND") return InPlace::Descend;
    if (builtin.name == "UPPER") return InPlace::Upper;
    return InPlace::None;
  }

  // Held by reference, so the table entry must outlive the tree.
  const Builtin& builtin_;
  // Must stay declared before inPlace_: members are initialized in declaration order, and inPlace_
  // is worked out from args_.size() after the arguments have moved in.
  std::vector<NodePtr> args_;
  InPlace inPlace_;
};

// Takes any number of arguments, evaluated left to right, and leaves it to the operation to judge
// their count and types. The operation runs on every evaluation.
class OperationCallNode final : public Node {
 public:
  OperationCallNode(Operation operation, std::vector<NodePtr> args)
      : operation_(std::move(operation)), args_(std::move(args)) {}
  Value eval(EvalContext& context) const override {
    std::vector<Value> values;
    values.reserve(args_.size());
    for (const NodePtr& arg : args_) values.push_back(arg->eval(context));
    return operation_(values);
  }

 private:
  Operation operation_;
  std::vector<NodePtr> args_;
};

}  // namespace

// The make functions are how the parser builds nodes without knowing their classes. Each takes
// over the operands it is given.
NodePtr makeLiteral(Value value) {
  return std::make_unique<LiteralNode>(std::move(value));
}
NodePtr makeField(std::string name) {
  return std::make_unique<FieldNode>(std::move(name));
}
NodePtr makeAliasField(std::string alias, std::string name) {
  return std::make_unique<AliasFieldNode>(std::move(alias), std::move(name));
}
NodePtr makeNegate(NodePtr operand) {
  return std::make_unique<NegateNode>(std::move(operand));
}
NodePtr makeNot(NodePtr operand) {
  return std::make_unique<NotNode>(std::move(operand));
}
NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right) {
  return std::make_unique<BinaryNode>(op, std::move(left), std::move(right));
}
NodePtr makeAnd(NodePtr left, NodePtr right) {
  return std::make_unique<AndNode>(std::move(left), std::move(right));
}
NodePtr makeOr(NodePtr left, NodePtr right) {
  return std::make_unique<OrNode>(std::move(left), std::move(right));
}
NodePtr makeIif(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse) {
  return std::make_unique<IifNode>(std::move(condition), std::move(whenTrue), std::move(whenFalse));
}
// The caller has to check the argument count beforehand; the node does not test it against the
// table entry.
NodePtr makeBuiltinCall(const Builtin& builtin, std::vector<NodePtr> args) {
  return std::make_unique<BuiltinCallNode>(builtin, std::move(args));
}
NodePtr makeOperationCall(Operation operation, std::vector<NodePtr> args) {
  return std::make_unique<OperationCallNode>(std::move(operation), std::move(args));
}

}  // namespace tlr::xbase::detail
