// Reading expression texts: the lexer and the recursive-descent parser.
//
// Precedence, loosest first: .OR.; .AND.; .NOT. and !; the comparisons
// = == != <> # < <= > >= $; + and -; * / and %; unary minus and plus.
#include <cstdlib>
#include <optional>

#include "platform/xbase/expr_nodes.h"

namespace tlr::xbase {
namespace {

using detail::BinaryOp;
using detail::NodePtr;

// Turns an expression text into a compiled expression in one pass from left to right, looking one
// token ahead. The Parser constructor reads the first token, and then parseCondition() or
// parseAction() runs once and moves the finished tree and the gathered reads out. Each grammar
// level calls the next tighter one for its operands and wraps them in nodes from the bottom up,
// tracking the depth of the tree. The first error throws an ExpressionError with the text and a
// position, and nothing is returned.
enum class Tok {
  End,
  Number,
  String,
  Name,
  LParen,
  RParen,
  Comma,
  Arrow,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Equal,
  ExactEqual,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Dollar,
  And,
  Or,
  Not,
  True,
  False,
  LBrace,
  RBrace,
  Bar,
};

// The text is a view into the source being parsed, so it must be copied before it goes into a
// node. The number and decimals are set for Number tokens only.
struct Token {
  Tok kind = Tok::End;
  std::size_t pos = 0;
  std::string_view text;  // the name, or a string literal's contents
  double number = 0;
  int decimals = 0;
};

// Plain ASCII ranges, so the result does not depend on the locale and accented letters cannot
// occur in names.
bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
  return isNameStart(c) || isDigit(c);
}

// Deeper nesting than this is refused, so that neither the parser nor the
// evaluation of a hostile text can exhaust the stack.
constexpr int kMaxNesting = 100;
// Limits chains that the nesting limit does not see: 1+1+1 is parsed in a loop, yet each + puts
// another level on the tree, which evaluation then descends recursively.
constexpr int kMaxTreeDepth = 200;

// A subtree with its height; a leaf counts as 1.
struct Parsed {
  NodePtr node;
  int depth = 1;
};

class Parser {
 public:
  // A null `operations` marks a plain condition, in which application operations are unknown. The
  // text is only viewed, so it must outlive the parser.
  Parser(std::string_view text, const OperationRegistry* operations)
      : text_(text), operations_(operations) {
    advance();
  }

  CompiledExpression parseCondition() {
    // A text of blanks alone also arrives here, since the lexer skips them before reporting the
    // end.
    if (current_.kind == Tok::End) error(0, "the expression is empty");
    Parsed root = parseOr();
    expectEnd();
    return detail::makeCompiled(std::string(text_), std::move(root.node), std::move(reads_));
  }

  // `{|| expression }` or a bare expression.
  CompiledExpression parseAction() {
    if (current_.kind == Tok::End) error(0, "the expression is empty");
    Parsed root;
    if (current_.kind == Tok::LBrace) {
      advance();
      expect(Tok::Bar, "'|' expected after '{'");
      // The lexer yields each bar as its own token, so blanks between the two are accepted. A
      // parameter, as in {|x| ...}, fails at this point.
      expect(Tok::Bar, "a code block takes no parameters: '||' expected");
      root = parseOr();
      expect(Tok::RBrace, "'}' expected at the end of the code block");
    } else {
      root = parseOr();
    }
    // Rejects anything after the closing brace, such as {|| A } + 1.
    expectEnd();
    return detail::makeCompiled(std::string(text_), std::move(root.node), std::move(reads_));
  }

 private:
  // ---------------------------------------------------------------- lexer

  [[noreturn]] void error(std::size_t pos, const std::string& reason) const {
    // The position is a zero-based byte offset into the text.
    throw ExpressionError(std::string(text_), pos, reason);
  }

  void advance() { current_ = lex(); }

  // Reads one token from pos_ and leaves pos_ just behind it. At the end of the text it gives End,
  // however often it is called.
  Token lex() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\n')) {
      ++pos_;
    }
    Token t;
    t.pos = pos_;
    if (pos_ >= text_.size()) return t;
    const char c = text_[pos_];
    const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';

    // Has to be tested before the dot words, so that .5 is a number while .T. is not.
    if (isDigit(c) || (c == '.' && isDigit(next))) return lexNumber();
    if (c == '.') return lexDotWord();
    if (isNameStart(c)) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
      // There are no reserved names: AND without its points is an ordinary name.
      t.kind = Tok::Name;
      t.text = text_.substr(start, pos_ - start);
      return t;
    }
    if (c == '\'' || c == '"') {
      // Only the quote that opened the literal closes it, so "it's" works. There is no escape, and
      // a literal cannot contain its own quote character.
      const std::size_t close = text_.find(c, pos_ + 1);
      if (close == std::string_view::npos) error(pos_, "the text literal is not closed");
      t.kind = Tok::String;
      t.text = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      return t;
    }

    auto single = [&](Tok kind) {
      pos_ += 1;
      t.kind = kind;
      return t;
    };
    auto pair = [&](Tok kind) {
      pos_ += 2;
      t.kind = kind;
      return t;
    };
    switch (c) {
      case '(':
        return single(Tok::LParen);
      case ')':
        return single(Tok::RParen);
      case ',':
        return single(Tok::Comma);
      case '+':
        return single(Tok::Plus);
      case '-':
        // An arrow needs both characters side by side; with a blank between them they are a minus
        // and a greater-than.
        return next == '>' ? pair(Tok::Arrow) : single(Tok::Minus);
      case '*':
        return single(Tok::Star);
      case '/':
        return single(Tok::Slash);
      case '%':
        return single(Tok::Percent);
      case '$':
        return single(Tok::Dollar);
      case '#':
        return single(Tok::NotEqual);
      case '=':
        return next == '=' ? pair(Tok::ExactEqual) : single(Tok::Equal);
      case '!':
        // A lone ! gives the same token as .NOT. and so binds as loosely: !A = B means !(A = B).
        return next == '=' ? pair(Tok::NotEqual) : single(Tok::Not);
      case '<':
        if (next == '=') return pair(Tok::LessEqual);
        if (next == '>') return pair(Tok::NotEqual);
        return single(Tok::Less);
      case '>':
        return next == '=' ? pair(Tok::GreaterEqual) : single(Tok::Greater);
      case '{':
        return single(Tok::LBrace);
      case '}':
        return single(Tok::RBrace);
      case '|':
        return single(Tok::Bar);
      default:
        break;
    }
    // Printable ASCII is quoted in the message; control characters and bytes from 127 up are
    // reported by their code instead.
    if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) {
      error(pos_, std::string("unexpected character '") + c + "'");
    }
    error(pos_,
          "unexpected character (code " + std::to_string(static_cast<unsigned char>(c)) + ")");
  }

  // Either side may be missing its digits only before the point: .5 is accepted, but in "5." the
  // point is left for the next token.
  Token lexNumber() {
    Token t;
    t.kind = Tok::Number;
    t.pos = pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
    // A point belongs to the number only when a digit follows, so that
    // "1.AND." reads as 1 .AND.
    if (pos_ + 1 < text_.size() && text_[pos_] == '.' && isDigit(text_[pos_ + 1])) {
      ++pos_;
      const std::size_t fractionStart = pos_;
      while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
      // Remembers how many decimals were written, so 1.50 keeps 2. Beyond 15 only this count is
      // capped; all the digits still go into the value.
      t.decimals = static_cast<int>(std::min<std::size_t>(pos_ - fractionStart, 15));
    }
    // Refuses 12AB and also exponent forms such as 1E5, because E starts a name.
    if (pos_ < text_.size() && isNameStart(text_[pos_])) {
      error(pos_, "a number must not run into a name");
    }
    // strtod() needs a terminated string, which a view into the middle of the text is not.
    const std::string digits(text_.substr(start, pos_ - start));
    t.number = std::strtod(digits.c_str(), nullptr);
    return t;
  }

  // .AND. .OR. .NOT. .T. .F. .Y. .N., any case.
  Token lexDotWord() {
    // Each word includes its closing point, so none is a prefix of another and their order does
    // not matter. It also means .TRUE. does not match T.
    static constexpr struct {
      std::string_view word;
      Tok kind;
    } kWords[] = {{"AND.", Tok::And}, {"OR.", Tok::Or},  {"NOT.", Tok::Not}, {"T.", Tok::True},
                  {"F.", Tok::False}, {"Y.", Tok::True}, {"N.", Tok::False}};
    Token t;
    t.pos = pos_;
    const std::string_view rest = text_.substr(pos_ + 1);
    for (const auto& w : kWords) {
      if (rest.size() >= w.word.size() &&
          detail::equalsIgnoreCase(rest.substr(0, w.word.size()), w.word)) {
        // The extra 1 is the opening point, which is not part of the table's word.
        pos_ += 1 + w.word.size();
        t.kind = w.kind;
        return t;
      }
    }
    error(pos_, "unknown word after '.' (expected .AND., .OR., .NOT., .T. or .F.)");
  }

  // Errors point at the token found in place of the expected one.
  void expect(Tok kind, const char* reason) {
    if (current_.kind != kind) error(current_.pos, reason);
    advance();
  }

  // A stray closing parenthesis gets its own message; any other leftover, as in A B, means an
  // operator is missing.
  void expectEnd() {
    if (current_.kind == Tok::RParen) error(current_.pos, "')' without a matching '('");
    if (current_.kind != Tok::End) error(current_.pos, "an operator or the end was expected");
  }

  // ---------------------------------------------------------------- parser

  class NestingGuard {
   public:
    explicit NestingGuard(Parser& parser) : parser_(parser) {
      // The outermost parseOr() uses one level and each pair of parentheses another, so 99 pairs
      // fit and the hundredth is refused.
      if (++parser_.nesting_ > kMaxNesting) {
        parser_.error(parser_.current_.pos, "the expression is nested too deeply");
      }
    }
    ~NestingGuard() { --parser_.nesting_; }
    // A copy would count the same level down twice.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    Parser& parser_;
  };

  // Every node with operands passes through here, with the height of its tallest operand. The
  // position is that of the operator or function name, where the error is to point.
  Parsed combine(std::size_t pos, NodePtr node, int childDepth) const {
    // A chain of 199 additions reaches height 200 and is accepted; one more is refused.
    if (childDepth + 1 > kMaxTreeDepth)
      error(pos, "the expression is too long or nested too deeply");
    return Parsed{std::move(node), childDepth + 1};
  }

  // Conditions, actions, parentheses and call arguments all enter here, so the guard at this point
  // counts their nesting.
  Parsed parseOr() {
    NestingGuard guard(*this);
    Parsed left = parseAnd();
    // Looping instead of recursing groups operators of one level from the left and uses no stack
    // for long chains.
    while (current_.kind == Tok::Or) {
      const std::size_t pos = current_.pos;
      advance();
      Parsed right = parseAnd();
      const int depth = std::max(left.depth, right.depth);
      left = combine(pos, detail::makeOr(std::move(left.node), std::move(right.node)), depth);
    }
    return left;
  }

  // Sits below .OR., so A .OR. B .AND. C reads as A .OR. (B .AND. C).
  Parsed parseAnd() {
    Parsed left = parseNot();
    while (current_.kind == Tok::And) {
      const std::size_t pos = current_.pos;
      advance();
      Parsed right = parseNot();
      const int depth = std::max(left.depth, right.depth);
      left = combine(pos, detail::makeAnd(std::move(left.node), std::move(right.node)), depth);
    }
    return left;
  }

  Parsed parseNot() {
    if (current_.kind != Tok::Not) return parseComparison();
    NestingGuard guard(*this);
    const std::size_t pos = current_.pos;
    advance();
    // Calling itself allows .NOT. .NOT. A, and the guard above bounds that recursion. The operand
    // takes in a whole comparison.
    Parsed operand = parseNot();
    return combine(pos, detail::makeNot(std::move(operand.node)), operand.depth);
  }

  // An empty result ends the loop in parseComparison(), leaving the token to the looser levels.
  static std::optional<BinaryOp> comparisonOf(Tok kind) {
    switch (kind) {
      case Tok::Equal:
        return BinaryOp::Equal;
      case Tok::ExactEqual:
        return BinaryOp::ExactEqual;
      case Tok::NotEqual:
        return BinaryOp::NotEqual;
      case Tok::Less:
        return BinaryOp::Less;
      case Tok::LessEqual:
        return BinaryOp::LessEqual;
      case Tok::Greater:
        return BinaryOp::Greater;
      case Tok::GreaterEqual:
        return BinaryOp::GreaterEqual;
      case Tok::Dollar:
        return BinaryOp::Contains;
      default:
        return std::nullopt;
    }
  }

  // Comparisons chain from the left: 1 < 2 = .T. reads as (1 < 2) = .T. The right side is an
  // additive expression, so A = .NOT. B is refused unless the .NOT. stands in parentheses.
  Parsed parseComparison() {
    Parsed left = parseAdditive();
    while (auto op = comparisonOf(current_.kind)) {
      const std::size_t pos = current_.pos;
      advance();
      Parsed right = parseAdditive();
      const int depth = std::max(left.depth, right.depth);
      left =
          combine(pos, detail::makeBinary(*op, std::move(left.node), std::move(right.node)), depth);
    }
    return left;
  }

  Parsed parseAdditive() {
    Parsed left = parseMultiplicative();
    // Both operators share one level and group from the left: 10 - 3 - 2 is (10 - 3) - 2 = 5.
    while (current_.kind == Tok::Plus || current_.kind == Tok::Minus) {
      const BinaryOp op = current_.kind == Tok::Plus ? BinaryOp::Add : BinaryOp::Subtract;
      const std::size_t pos = current_.pos;
      advance();
      Parsed right = parseMultiplicative();
      const int depth = std::max(left.depth, right.depth);
      left =
          combine(pos, detail::makeBinary(op, std::move(left.node), std::move(right.node)), depth);
    }
    return left;
  }

  // The three operators rank equally and group from the left, so 7 / 2 * 3 is 3.5 * 3 = 10.5.
  Parsed parseMultiplicative() {
    Parsed left = parseUnary();
    for (;;) {
      BinaryOp op;
      if (current_.kind == Tok::Star)
        op = BinaryOp::Multiply;
      else if (current_.kind == Tok::Slash)
        op = BinaryOp::Divide;
      else if (current_.kind == Tok::Percent)
        op = BinaryOp::Modulus;
      else
        return left;
      const std::size_t pos = current_.pos;
      advance();
      Parsed right = parseUnary();
      const int depth = std::max(left.depth, right.depth);
      left =
          combine(pos, detail::makeBinary(op, std::move(left.node), std::move(right.node)), depth);
    }
  }

  // Binds tighter than multiplication: -2 * 3 is (-2) * 3. Signs may repeat, each one taking a
  // nesting level.
  Parsed parseUnary() {
    if (current_.kind != Tok::Minus && current_.kind != Tok::Plus) return parsePrimary();
    NestingGuard guard(*this);
    const bool negate = current_.kind == Tok::Minus;
    const std::size_t pos = current_.pos;
    advance();
    Parsed operand = parseUnary();
    // A plus leaves no node behind, so it does not check that its operand is a number.
    if (!negate) return operand;
    return combine(pos, detail::makeNegate(std::move(operand.node)), operand.depth);
  }

  Parsed parsePrimary() {
    // Copied, because advance() overwrites current_ while the token's contents are still needed.
    const Token t = current_;
    switch (t.kind) {
      case Tok::Number:
        advance();
        return Parsed{detail::makeLiteral(Value::number(t.number, 0, t.decimals))};
      case Tok::String:
        advance();
        return Parsed{detail::makeLiteral(Value::text(std::string(t.text)))};
      case Tok::True:
      case Tok::False:
        advance();
        return Parsed{detail::makeLiteral(Value::logical(t.kind == Tok::True))};
      case Tok::LParen: {
        advance();
        Parsed inner = parseOr();
        expect(Tok::RParen, "')' expected");
        // Parentheses add no node and no height; they only steer the grouping.
        return inner;
      }
      case Tok::Name:
        return parseName();
      case Tok::LBrace:
        // The block's proper place is handled in parseAction(), so a brace met here is either in a
        // condition or inside a larger expression.
        error(t.pos, operations_ == nullptr ? "a code block is not allowed in this expression"
                                            : "a code block must be the whole text");
      case Tok::End:
        error(t.pos, "the expression ends too early");
      default:
        error(t.pos, "a value was expected");
    }
  }

  // The token after the name decides: an arrow makes it an alias, a parenthesis a function, and
  // anything else a field of the current area.
  Parsed parseName() {
    const Token name = current_;
    advance();
    if (current_.kind == Tok::Arrow) {
      advance();
      if (current_.kind != Tok::Name) error(current_.pos, "a field name was expected after '->'");
      const Token field = current_;
      advance();
      // The list of fields holds bare names only; a read through an alias is recorded by this flag
      // instead.
      reads_.more = true;
      return Parsed{detail::makeAliasField(std::string(name.text), std::string(field.text))};
    }
    if (current_.kind != Tok::LParen) {
      // Lists each field once, ignoring case and keeping the first spelling, while every mention
      // still gets a node of its own.
      bool named = false;
      for (const std::string& field : reads_.fields)
        named = named || detail::equalsIgnoreCase(field, name.text);
      if (!named) reads_.fields.emplace_back(name.text);
      return Parsed{detail::makeField(std::string(name.text))};
    }
    return parseCall(name);
  }

  Parsed parseCall(const Token& name) {
    NestingGuard guard(*this);
    advance();  // the '('
    std::vector<NodePtr> args;
    // Stays 0 for a call without arguments, which combine() then counts as height 1, like a leaf.
    int depth = 0;
    if (current_.kind != Tok::RParen) {
      for (;;) {
        // After a comma another argument must follow, so F(1,) fails with "a value was expected".
        Parsed arg = parseOr();
        depth = std::max(depth, arg.depth);
        args.push_back(std::move(arg.node));
        if (current_.kind != Tok::Comma) break;
        advance();
      }
    }
    expect(Tok::RParen, "')' or ',' expected in the argument list");
    const int count = static_cast<int>(args.size());

    // Application operations first, and only when compiling a menu action.
    if (operations_ != nullptr) {
      // Looked up first, an operation hides a built-in of the same name, IIF included. The number
      // of arguments is not checked here.
      if (const Operation* operation = operations_->find(name.text)) {
        reads_.more = true;
        return combine(name.pos, detail::makeOperationCall(*operation, std::move(args)), depth);
      }
    }
    // IIF has a node of its own because a built-in call evaluates all its arguments, while this
    // one must evaluate only the chosen branch.
    if (detail::equalsIgnoreCase(name.text, "IIF") || detail::equalsIgnoreCase(name.text, "IF")) {
      if (count != 3) error(name.pos, std::string(name.text) + "() takes 3 arguments");
      return combine(name.pos,
                     detail::makeIif(std::move(args[0]), std::move(args[1]), std::move(args[2])),
                     depth);
    }
    const detail::Builtin* builtin = detail::findBuiltin(name.text);
    if (builtin == nullptr) error(name.pos, "unknown function " + std::string(name.text) + "()");
    // Keeps the argument array in the call node within bounds. A function taking 1 to 3 arguments
    // and given 4 reports "takes 1 to 3 arguments, not 4".
    if (count < builtin->minArgs || count > builtin->maxArgs) {
      std::string expected = std::to_string(builtin->minArgs);
      if (builtin->maxArgs != builtin->minArgs) {
        expected += " to " + std::to_string(builtin->maxArgs);
      }
      error(name.pos, std::string(builtin->name) + "() takes " + expected + " argument" +
                          (builtin->maxArgs == 1 ? "" : "s") + ", not " + std::to_string(count));
    }
    // The record number and the deleted flag are not fields.
    if (detail::equalsIgnoreCase(builtin->name, "RECNO") ||
        detail::equalsIgnoreCase(builtin->name, "DELETED"))
      reads_.more = true;
    return combine(name.pos, detail::makeBuiltinCall(*builtin, std::move(args)), depth);
  }

  std::string_view text_;
  const OperationRegistry* operations_;
  ExpressionReads reads_;  // gathered as the names are parsed
  std::size_t pos_ = 0;
  // The one token of lookahead: read, but not yet used by the grammar.
  Token current_;
  // Levels currently open, raised and lowered by NestingGuard alone.
  int nesting_ = 0;
};

}  // namespace

// Without a registry, names of operations are unknown functions and code blocks are refused.
CompiledExpression compile(std::string_view text) {
  return Parser(text, nullptr).parseCondition();
}

// The registry is needed only during parsing, since each operation found is copied into its node.
CompiledExpression compileAction(std::string_view text, const OperationRegistry& operations) {
  return Parser(text, &operations).parseAction();
}

}  // namespace tlr::xbase
