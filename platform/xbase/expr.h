// Expression texts: index keys and conditions, record filters, relation keys
// and menu action texts, compiled once and evaluated many times.
//
// Safety rule: texts that come from files or from the user are compiled with
// the pure built-in functions only. Application operations (code blocks such
// as {|| EnterAnalysis("NEW") }) are reachable only through compileAction(),
// which the menu engine calls on action texts built into the program.
//
// The language:
// - Field names (any case) and alias->field; literals 'x' and "x", numbers
//   (12, 14.30, .5; the digits after the point are the literal's decimals),
//   .T. .F. (.Y. .N.), parentheses.
// - Precedence, loosest first: .OR.; .AND.; .NOT. and !; = == != <> # < <= >
//   >= $; + -; * / %; unary - and +. .AND. and .OR. skip their right side
//   when the left decides.
// - Texts: + joins; - joins with the left text's trailing blanks moved to the
//   end. = and the orderings compare only as far as the right-hand text
//   reaches ("SMITHSON" = "SMITH" is true, "SMI" = "SMITH" false, anything =
//   "" true); == is exact. a $ b: a occurs in b (false for an empty a).
// - Numbers: a division or modulus by zero gives 0. The widths and decimals
//   results carry are described in value.h.
// - Dates: date + n, n + date, date - n, date - date (days); an empty date
//   stays empty and orders before every other date.
// - Built-in functions: ABS ALLTRIM ASC AT CHR CTOD DATE DAY DELETED DESCEND
//   DTOC DTOS EMPTY IIF/IF INT LEFT LEN LOWER LTRIM MAX MIN MONTH PADC PADL
//   PADR RECNO REPLICATE RIGHT ROUND RTRIM SPACE STR STRZERO SUBSTR TRIM UPPER
//   VAL YEAR. UPPER and LOWER change the letters a-z only, so keys do not
//   depend on a national table. DESCEND: a text by byte complement
//   (descendText in value.h), a number negated, a date as its negated day
//   number, a logical inverted: each sorts in reverse. IIF evaluates only
//   the branch it takes. No text may grow beyond 65535 characters.
// - Nesting deeper than the compiler's limit (about a hundred levels) is a
//   syntax error, so no text can exhaust the stack.
// Compiled expressions cache field positions and are meant for one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace tlr::xbase {

// Something with named fields that an expression reads: the current record
// of a work area, or an in-memory record in tests.
//
// Compiled expressions remember the position of each field they read, keyed
// on layoutId(), so that an index build does not look names up for every
// record. An object whose fields can change while it lives (a work area that
// opens another table) must call fieldsChanged() when they do.
class FieldSource {
 public:
  FieldSource() : layoutId_(newLayoutId()) {}
  FieldSource(const FieldSource&) = default;
  FieldSource& operator=(const FieldSource&) = default;
  virtual ~FieldSource() = default;
  // Position of a field, names compared case-insensitively; -1 when absent.
  virtual int fieldIndex(std::string_view name) const = 0;
  // Numbers come with their field's width and decimals, so that STR() of a
  // field uses them.
  virtual Value fieldValue(int index) const = 0;
  virtual std::uint32_t recordNumber() const { return 0; }
  virtual bool isDeleted() const { return false; }
  // Appends the text of a field that holds plain text, as fieldValue()
  // would give it, and says so; false, nothing appended, for any other
  // field. Spares an index build a copy of every key's text fields.
  virtual bool appendFieldText(int /*index*/, std::string& /*out*/) const { return false; }

  // Unique among all field sources that ever existed; changes on fieldsChanged().
  std::uint64_t layoutId() const { return layoutId_; }

 protected:
  void fieldsChanged() { layoutId_ = newLayoutId(); }

 private:
  static std::uint64_t newLayoutId();
  std::uint64_t layoutId_;
};

// Where a running expression finds its fields: unaliased names in the current
// area, `alias->field` in the area open under that alias.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual FieldSource* currentArea() = 0;
  // nullptr when no area is open under that alias (names case-insensitive).
  virtual FieldSource* areaByAlias(std::string_view alias) = 0;
};

// An EvalContext over a single record, for keys and conditions evaluated
// against one table, and for tests.
class SingleAreaContext : public EvalContext {
 public:
  explicit SingleAreaContext(FieldSource& area) : area_(area) {}
  FieldSource* currentArea() override { return &area_; }
  FieldSource* areaByAlias(std::string_view) override { return nullptr; }

 private:
  FieldSource& area_;
};

// A syntax error in an expression text: names the text and the position
// (0-based byte offset) where it went wrong.
class ExpressionError : public std::runtime_error {
 public:
  ExpressionError(std::string text, std::size_t position, const std::string& reason);
  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }

 private:
  std::string text_;
  std::size_t position_;
};

// A failure while evaluating (unknown field, unknown alias, wrong argument
// types): carries the expression text for the error log.
class EvaluationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An application operation callable from a menu action's code block.
using Operation = std::function<Value(const std::vector<Value>& args)>;

// The registry of application operations. Names compare case-insensitively.
class OperationRegistry {
 public:
  void add(std::string name, Operation operation);
  // nullptr when no operation has that name.
  const Operation* find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Operation>> operations_;
};

// What an expression reads when it is evaluated.
struct ExpressionReads {
  // The fields it names without an alias, each once, as first written.
  std::vector<std::string> fields;
  // It reads something else too: another area's field (`alias->field`),
  // the record number or the deleted flag, or it calls an operation.
  bool more = false;
};

class Expression {
 public:
  virtual ~Expression() = default;
  // The text the expression was compiled from, exactly as given.
  virtual const std::string& source() const = 0;
  virtual Value evaluate(EvalContext& context) const = 0;
  // The same evaluation for a text wanted as bytes (an index key): a text
  // (or memo) value is appended to `out` and the answer is true; a value of
  // another type is put in `other`, `out` left as it was, and the answer is
  // false. The same failures as evaluate().
  virtual bool appendText(EvalContext& context, std::string& out, Value& other) const {
    other = evaluate(context);
    if (!other.isText()) return false;
    out += other.asText();
    return true;
  }
  virtual const ExpressionReads& reads() const = 0;
};

using CompiledExpression = std::shared_ptr<const Expression>;

// Compiles a key, condition, filter or relation text with the pure built-in
// functions only. Throws ExpressionError on a syntax error or an unknown
// function.
CompiledExpression compile(std::string_view text);

// Compiles a menu action text: a code block `{|| Name( args ) }` (or a bare
// call) whose functions may also be the registry's operations. Throws
// ExpressionError as compile() does.
CompiledExpression compileAction(std::string_view text, const OperationRegistry& operations);

// Quotes a typed text as an expression literal, so that a filter can include
// it without the text changing what the filter does: 'text', or "text" when
// it holds a single quote; a text holding both kinds becomes a parenthesised
// sum of such literals. The result always compiles and gives the text back.
std::string quoteLiteral(std::string_view text);

}  // namespace tlr::xbase
