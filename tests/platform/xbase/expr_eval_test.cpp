// Operators and built-in functions, as a table of texts and the values they
// give on one sample record.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/xbase/expr.h"
#include "tests/support/memory_record.h"

namespace tlr::xbase {
namespace {

using tlr::testing::MemoryContext;
using tlr::testing::MemoryRecord;

// A value written so that a test table can state it: C:text, N:value/width/
// decimals, D:yyyymmdd, L:T or L:F, NIL.
std::string describe(const Value& v) {
  // Text and memo both become C:, so a table cannot tell them apart. Numbers use the stream's
  // default six significant digits, which hides binary rounding: 14.3 * 2 shows as 28.6.
  std::ostringstream out;
  switch (v.type()) {
    case Type::Nil:
      return "NIL";
    case Type::Text:
    case Type::Memo:
      return "C:" + v.asText();
    case Type::Number: {
      const Number& n = v.asNumberWithFormat();
      out << "N:" << n.value << "/" << n.width << "/" << n.decimals;
      return out.str();
    }
    case Type::Date:
      // A date without a value gives eight blanks here, which is why the tables expect D: followed
      // by blanks.
      return "D:" + v.asDate().dtos();
    case Type::Logical:
      return v.asLogical() ? "L:T" : "L:F";
  }
  return "?";
}

// The date style is shared state outside the test. The guard keeps a copy of the whole settings
// and puts it back when the scope ends, also when an assertion or exception leaves early, so one
// test's style does not reach the next.
class DateStyleGuard {
 public:
  // The copy is taken in the initializer list, before the body overwrites the style; the other way
  // round, the new style would be what gets restored.
  explicit DateStyleGuard(DateStyle style) : saved_(dateSettings()) {
    dateSettings().style = style;
  }
  ~DateStyleGuard() { dateSettings() = saved_; }

 private:
  DateSettings saved_;
};

// The tables depend on these widths as much as on the values: name is padded to ten characters, n3
// is three wide and price five wide with two decimals. Changing one alters expected results such
// as STR(n3) or LEN(name).
MemoryRecord sampleRow() {
  MemoryRecord r;
  r.text("name", "Smith     ")
      .text("empty", "   ")
      .number("n3", 7, 3)
      .number("price", 14.3, 5, 2)
      .number("zero", 0, 3)
      .number("neg", -12, 4)
      .date("day", Date::fromYmd(2026, 5, 9))
      .date("nodate", Date())
      .logical("yes", true)
      .logical("no", false);
  r.setRecordNumber(42);
  return r;
}

struct EvalCase {
  const char* text;
  const char* expected;
};

class EvalTest : public ::testing::TestWithParam<EvalCase> {};

// The style is pinned because CTOD and DTOC in the tables read and write dates day first.
TEST_P(EvalTest, GivesTheExpectedValue) {
  DateStyleGuard style(DateStyle::DayMonthYearSlash);
  MemoryRecord r = sampleRow();
  SingleAreaContext context(r);
  const EvalCase& c = GetParam();
  EXPECT_EQ(describe(compile(c.text)->evaluate(context)), c.expected) << c.text;
}

// Numbers carry a format with them. A bare field keeps its width, also behind a sign, while
// calculated results have width 0. Sums take the larger count of decimals, so price + 1.125 has 3,
// and division gives at least 2, which 2 * 3 - 4 / 2 passes on. Dividing by zero yields 0 instead
// of failing. On texts, minus moves the left side's trailing blanks to the end: "Smith     " - 'J'
// is "SmithJ     ". Adding days to an empty date leaves it empty.
INSTANTIATE_TEST_SUITE_P(
    Operators, EvalTest,
    ::testing::Values(
        // arithmetic and the formats it carries
        EvalCase{"1 + 2 * 3", "N:7/0/0"}, EvalCase{"(1 + 2) * 3", "N:9/0/0"},
        EvalCase{"7 - 2 - 1", "N:4/0/0"}, EvalCase{"10 / 4", "N:2.5/0/2"},
        EvalCase{"10 / 0", "N:0/0/2"}, EvalCase{"10 % 0", "N:0/0/0"},
        EvalCase{"n3 / zero", "N:0/0/2"}, EvalCase{"7 % 3", "N:1/0/0"}, EvalCase{"-n3", "N:-7/3/0"},
        EvalCase{"- -n3", "N:7/3/0"}, EvalCase{"+n3", "N:7/3/0"},
        EvalCase{"price * 2", "N:28.6/0/2"}, EvalCase{"price + 1.125", "N:15.425/0/3"},
        EvalCase{"2 * 3 - 4 / 2", "N:4/0/2"},
        // texts
        EvalCase{"'a' + \"b\"", "C:ab"}, EvalCase{"name + '!'", "C:Smith     !"},
        EvalCase{"name - 'J'", "C:SmithJ     "}, EvalCase{"'ab ' - 'cd '", "C:abcd  "},
        EvalCase{"'' - ''", "C:"},
        // comparisons; = on texts looks only as far as the right-hand text
        EvalCase{"name = 'Smi'", "L:T"}, EvalCase{"name = 'Smith     '", "L:T"},
        EvalCase{"name = ''", "L:T"}, EvalCase{"'Smi' = 'Smith'", "L:F"},
        EvalCase{"name == 'Smith'", "L:F"}, EvalCase{"name == 'Smith     '", "L:T"},
        EvalCase{"name != 'Smi'", "L:F"}, EvalCase{"name <> 'Jones'", "L:T"},
        EvalCase{"name # 'Jones'", "L:T"}, EvalCase{"'abc' < 'abd'", "L:T"},
        EvalCase{"'abc' >= 'ab'", "L:T"}, EvalCase{"'ab' < 'abc'", "L:T"},
        EvalCase{"'B' > 'a'", "L:F"}, EvalCase{"n3 >= 7", "L:T"}, EvalCase{"n3 > 7", "L:F"},
        EvalCase{"n3 = 7.0", "L:T"}, EvalCase{"n3 == 7", "L:T"}, EvalCase{"neg < 0", "L:T"},
        EvalCase{"'mit' $ name", "L:T"}, EvalCase{"'x' $ name", "L:F"},
        EvalCase{"'' $ name", "L:F"}, EvalCase{"yes = .T.", "L:T"}, EvalCase{"day > nodate", "L:T"},
        EvalCase{"day = CTOD('09/05/2026')", "L:T"},
        // logic
        EvalCase{".T. .AND. .F.", "L:F"}, EvalCase{".t. .or. .f.", "L:T"},
        EvalCase{".NOT. yes", "L:F"}, EvalCase{"!no", "L:T"}, EvalCase{"!!yes", "L:T"},
        EvalCase{"! n3 = 7", "L:F"}, EvalCase{".Y. .AND. !.N.", "L:T"},
        EvalCase{"no .AND. UNKNOWNFIELD", "L:F"},  // short-circuit: never read
        EvalCase{"yes .OR. UNKNOWNFIELD", "L:T"},
        EvalCase{".F. .AND. .F. .OR. .T.", "L:T"},  // .AND. binds tighter
        // dates
        EvalCase{"day + 1", "D:20260510"}, EvalCase{"1 + day", "D:20260510"},
        EvalCase{"day - 730", "D:20240509"}, EvalCase{"day - CTOD('01/05/2026')", "N:8/0/0"},
        EvalCase{"nodate + 3", "D:        "},
        // fields are case-insensitive
        EvalCase{"NAME", "C:Smith     "}, EvalCase{"Price", "N:14.3/5/2"}));

// STR without a width uses the field's own, so STR(n3) is three characters; a width of 0, as in
// STR(7) or STR(n3 + 1), becomes ten. A number that does not fit turns into asterisks. Halves
// round away from zero: 2.5 gives 3 and -2.5 gives -3. SUBSTR counts a negative start from the end
// and treats 0 as 1. PADC puts the odd filler on the right. MIN and MAX hand back the chosen
// argument with its format, hence N:7/3/0. CHR wraps at 256, so 321 is 65, the letter A.
INSTANTIATE_TEST_SUITE_P(
    Functions, EvalTest,
    ::testing::Values(
        EvalCase{"DTOS(day)", "C:20260509"}, EvalCase{"DTOS(nodate)", "C:        "},
        EvalCase{"DTOC(day)", "C:09/05/2026"}, EvalCase{"DTOC(nodate)", "C:  /  /    "},
        EvalCase{"CTOD('31/12/2025')", "D:20251231"}, EvalCase{"CTOD('')", "D:        "},
        EvalCase{"YEAR(day)", "N:2026/0/0"}, EvalCase{"MONTH(day)", "N:5/0/0"},
        EvalCase{"DAY(day)", "N:9/0/0"}, EvalCase{"YEAR(nodate)", "N:0/0/0"},
        EvalCase{"STR(n3)", "C:  7"}, EvalCase{"STR(price)", "C:14.30"},
        EvalCase{"STR(7)", "C:         7"}, EvalCase{"STR(n3 + 1)", "C:         8"},
        EvalCase{"STR(n3, 1)", "C:7"}, EvalCase{"STR(price, 6, 1)", "C:  14.3"},
        EvalCase{"STR(1234, 3)", "C:***"}, EvalCase{"STR(2.5, 1)", "C:3"},
        EvalCase{"STR(-2.5, 2)", "C:-3"}, EvalCase{"STRZERO(n3, 5)", "C:00007"},
        EvalCase{"STRZERO(neg, 5)", "C:-0012"}, EvalCase{"STRZERO(price)", "C:14.30"},
        EvalCase{"VAL('  12.50xyz')", "N:12.5/0/2"}, EvalCase{"VAL('-7')", "N:-7/0/0"},
        EvalCase{"VAL('abc')", "N:0/0/0"}, EvalCase{"UPPER('aBc1é')", "C:ABC1é"},
        EvalCase{"LOWER('AbC')", "C:abc"}, EvalCase{"ALLTRIM('  a b  ')", "C:a b"},
        EvalCase{"TRIM('  a  ')", "C:  a"}, EvalCase{"RTRIM('  a  ')", "C:  a"},
        EvalCase{"LTRIM('  a  ')", "C:a  "}, EvalCase{"PADR('ab', 4)", "C:ab  "},
        EvalCase{"PADR('abcdef', 3)", "C:abc"}, EvalCase{"PADL('ab', 4)", "C:  ab"},
        EvalCase{"PADC('ab', 5, '*')", "C:*ab**"}, EvalCase{"PADR(n3, 4)", "C:7   "},
        EvalCase{"PADL(day, 12)", "C:  09/05/2026"}, EvalCase{"PADR('x', -1)", "C:"},
        EvalCase{"SUBSTR('abcdef', 2, 3)", "C:bcd"}, EvalCase{"SUBSTR('abcdef', 4)", "C:def"},
        EvalCase{"SUBSTR('abcdef', -2)", "C:ef"}, EvalCase{"SUBSTR('abcdef', 0, 2)", "C:ab"},
        EvalCase{"SUBSTR('abc', 9)", "C:"}, EvalCase{"SUBSTR('abc', 2, -1)", "C:"},
        EvalCase{"LEFT('abc', 2)", "C:ab"}, EvalCase{"LEFT('abc', 9)", "C:abc"},
        EvalCase{"RIGHT('abc', 2)", "C:bc"}, EvalCase{"RIGHT('abc', 0)", "C:"},
        EvalCase{"IIF(yes, 'A', 'B')", "C:A"}, EvalCase{"IF(no, 'A', 'B')", "C:B"},
        EvalCase{"IIF(yes, 1, UNKNOWNFIELD)", "N:1/0/0"},  // only the chosen branch runs
        EvalCase{"EMPTY(empty)", "L:T"}, EvalCase{"EMPTY(name)", "L:F"},
        EvalCase{"EMPTY(zero)", "L:T"}, EvalCase{"EMPTY(nodate)", "L:T"},
        EvalCase{"EMPTY(no)", "L:T"}, EvalCase{"DESCEND(n3)", "N:-7/3/0"},
        EvalCase{"DESCEND(DESCEND('ab'))", "C:ab"}, EvalCase{"DESCEND(yes)", "L:F"},
        EvalCase{"DESCEND(day) < DESCEND(day - 1)", "L:T"}, EvalCase{"INT(-7.9)", "N:-7/0/0"},
        EvalCase{"INT(price)", "N:14/0/0"}, EvalCase{"ROUND(2.345, 2)", "N:2.35/0/2"},
        EvalCase{"ROUND(-2.5, 0)", "N:-3/0/0"}, EvalCase{"ROUND(1250, -2)", "N:1300/0/0"},
        EvalCase{"ABS(neg)", "N:12/4/0"}, EvalCase{"LEN(name)", "N:10/0/0"},
        EvalCase{"LEN('')", "N:0/0/0"}, EvalCase{"SPACE(3)", "C:   "}, EvalCase{"SPACE(-3)", "C:"},
        EvalCase{"REPLICATE('ab', 3)", "C:ababab"}, EvalCase{"AT('th', name)", "N:4/0/0"},
        EvalCase{"AT('z', name)", "N:0/0/0"}, EvalCase{"AT('', name)", "N:0/0/0"},
        EvalCase{"RECNO()", "N:42/0/0"}, EvalCase{"DELETED()", "L:F"},
        EvalCase{"MAX(n3, 9)", "N:9/0/0"}, EvalCase{"MIN(n3, 9)", "N:7/3/0"},
        EvalCase{"MAX(day, nodate)", "D:20260509"}, EvalCase{"CHR(65) + CHR(321)", "C:AA"},
        EvalCase{"ASC('a')", "N:97/0/0"}, EvalCase{"ASC('')", "N:0/0/0"},
        EvalCase{"upper(substr(Name, 1, 3))", "C:SMI"}));

// A plain TEST only shares the suite name with the class above: it gets neither the fixture nor a
// parameter, so it builds its own record.
TEST(EvalTest, DateReturnsToday) {
  MemoryRecord r = sampleRow();
  SingleAreaContext context(r);
  EXPECT_EQ(compile("DATE()")->evaluate(context).asDate(), Date::today());
}

// The table covers the record that is not deleted; this one sets the mark before evaluating.
TEST(EvalTest, DeletedReadsTheCurrentRecord) {
  MemoryRecord r = sampleRow();
  r.setDeleted(true);
  SingleAreaContext context(r);
  EXPECT_TRUE(compile("DELETED()")->evaluate(context).asLogical());
}

// Each block ends its guard before the next style begins. '05/09/2026' is 9 May when the month
// comes first, and would be 5 September with the day first, so the expected value proves which
// style was used.
TEST(EvalTest, CtodAndDtocFollowTheCurrentStyle) {
  MemoryRecord r = sampleRow();
  SingleAreaContext context(r);
  {
    DateStyleGuard style(DateStyle::MonthDayYearSlash);
    EXPECT_EQ(describe(compile("CTOD('05/09/2026')")->evaluate(context)), "D:20260509");
    EXPECT_EQ(describe(compile("DTOC(day)")->evaluate(context)), "C:05/09/2026");
  }
  {
    DateStyleGuard style(DateStyle::YearMonthDayDot);
    EXPECT_EQ(describe(compile("DTOC(day)")->evaluate(context)), "C:2026.05.09");
  }
}

// ---------------------------------------------------------------- failures

class EvalFailureTest : public ::testing::TestWithParam<const char*> {};

// Every text here is well formed and fails only once it meets a record. The message must quote the
// whole expression, so that a reader can see which one failed.
TEST_P(EvalFailureTest, ThrowsEvaluationErrorNamingTheText) {
  MemoryRecord r = sampleRow();
  SingleAreaContext context(r);
  const std::string text = GetParam();
  // Compiled outside the try block, so a syntax error is not mistaken for the expected failure.
  const CompiledExpression compiled = compile(text);
  try {
    compiled->evaluate(context);
    FAIL() << "no error for " << text;
  } catch (const EvaluationError& e) {
    EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
  }
}

// Besides unknown names and mismatched types, the long texts check a size limit. REPLICATE('x',
// 40000) is accepted on its own, as later cases show, but joining two makes 80000 characters and
// must fail; so must SPACE(70000). The limit therefore applies to joined results as well as to
// single functions.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvalFailureTest,
    ::testing::Values("nosuchfield", "other->name", "name + 1", "1 + name", "name * 2",
                      "n3 .AND. .T.", ".NOT. name", "IIF(n3, 1, 2)", "-name", "day + day",
                      "name = 1", "yes < 1", "'a' $ 1", "UPPER(n3)", "DTOS(name)", "STR('7')",
                      "MAX(1, 'a')", "SUBSTR(1, 1)", "REPLICATE('ab', 40000)", "SPACE(70000)",
                      "PADR('a', 100000)", "REPLICATE('x', 40000) + REPLICATE('x', 40000)"));

// With no area open, reading a field must throw rather than follow the null pointer, whereas
// RECNO() answers 0.
TEST(EvalErrorTest, NoCurrentAreaIsAnEvaluationError) {
  struct NoArea : EvalContext {
    FieldSource* currentArea() override { return nullptr; }
    FieldSource* areaByAlias(std::string_view) override { return nullptr; }
  } context;
  EXPECT_THROW(compile("name")->evaluate(context), EvaluationError);
  EXPECT_EQ(describe(compile("RECNO()")->evaluate(context)), "N:0/0/0");
}

// ---------------------------------------------------------------- field lookups

class CountingRecord : public MemoryRecord {
 public:
  // Counts the calls and then leaves the lookup to the base class, so results stay the same. The
  // counter is mutable because this method is const.
  int fieldIndex(std::string_view name) const override {
    ++lookups;
    return MemoryRecord::fieldIndex(name);
  }
  mutable int lookups = 0;
};

TEST(FieldLookupTest, NamesAreLookedUpOncePerSource) {
  CountingRecord r;
  r.number("a", 1, 3).number("b", 2, 3);
  SingleAreaContext context(r);
  const CompiledExpression e = compile("STR(a) + STR(b) + STR(a)");
  // Reset after the setup, so that only lookups made while evaluating are counted.
  r.lookups = 0;
  // STR(a) + STR(b) + STR(a) has three field nodes, and each remembers its position separately, so
  // a is looked up twice. Without that memory, 100 rounds would take 300 lookups.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(e->evaluate(context).asText(), "  1  2  1");
  EXPECT_EQ(r.lookups, 3) << "each field node looks its name up once";
}

// A remembered position is valid only for the layout it was found in. After the clear, b sits at 0
// instead of 1, and the old position would read the number a. The same compiled expression then
// moves to another record and back, so it must also notice that the source has changed.
TEST(FieldLookupTest, ChangedFieldsAreLookedUpAgain) {
  MemoryRecord r;
  r.number("a", 1, 3).text("b", "x");
  SingleAreaContext context(r);
  const CompiledExpression e = compile("b");
  EXPECT_EQ(e->evaluate(context).asText(), "x");
  r.clear();
  r.text("b", "y").number("a", 1, 3);  // b moved to position 0
  EXPECT_EQ(e->evaluate(context).asText(), "y");
  MemoryRecord other;
  other.text("z", "").text("b", "w");
  SingleAreaContext otherContext(other);
  EXPECT_EQ(e->evaluate(otherContext).asText(), "w");
  EXPECT_EQ(e->evaluate(context).asText(), "y");
}

// Aliases and field names match in any case: Control is registered, and CONTROL and control both
// find it. Names without an alias go to the row given to the context. A missing alias and a
// missing field both show up only at evaluation.
TEST(AliasTest, AliasFieldsReadTheNamedArea) {
  MemoryRecord row = sampleRow();
  MemoryRecord control;
  control.number("playedcrit", 5, 3);
  MemoryContext context(row);
  context.alias("Control", control);
  EXPECT_EQ(describe(compile("CONTROL->PlayedCrit")->evaluate(context)), "N:5/3/0");
  EXPECT_EQ(describe(compile("n3 >= control->playedcrit")->evaluate(context)), "L:T");
  EXPECT_THROW(compile("control->nosuch")->evaluate(context), EvaluationError);
  EXPECT_THROW(compile("missing->n3")->evaluate(context), EvaluationError);
}

// ---------------------------------------------------------------- texts in place

// A record that hands its plain text fields over as bytes, as a table does.
class BytesRecord : public MemoryRecord {
 public:
  // Takes a finished record and moves it into the base, so any existing row can be given this
  // behaviour.
  explicit BytesRecord(MemoryRecord record) : MemoryRecord(std::move(record)) {}
  bool appendFieldText(int index, std::string& out) const override {
    const Value v = fieldValue(index);
    // Memos are turned down along with numbers, dates and logicals. Returning false before
    // touching out tells the caller to fetch the value the usual way.
    if (v.type() != Type::Text) return false;
    out += v.asText();
    return true;
  }
};

// What evaluate() gives, or the message it fails with.
std::string outcomeOf(const Expression& e, EvalContext& context) {
  // Turning a failure into text lets one comparison cover values and error messages alike.
  try {
    return describe(e.evaluate(context));
  } catch (const EvaluationError& error) {
    return std::string("error: ") + error.what();
  }
}

// The same through appendText() after a prefix: a text appended behind the
// prefix, any other value given back with the prefix as it was.
std::string appendedOutcomeOf(const Expression& e, EvalContext& context) {
  // A prefix that is not empty shows whether appendText() treats the buffer as its own, for
  // instance by clearing it or by moving blanks or changing case in front of its starting point.
  const std::string prefix = "prefix";
  std::string out = prefix;
  Value other;
  try {
    // True means that a text was added to out; false means that the value is in other and out must
    // be unchanged.
    const bool appended = e.appendText(context, out, other);
    if (out.compare(0, prefix.size(), prefix) != 0) return "prefix lost: " + out;
    if (appended) return "C:" + out.substr(prefix.size());
    if (out != prefix) return "appended to a " + describe(other) + ": " + out;
    return describe(other);
  } catch (const EvaluationError& error) {
    // A join may already have added its left side when the right side fails, as in name +
    // nosuchfield. The buffer must be back at its old length by the time the exception arrives.
    if (out.size() != prefix.size()) return "left behind: " + out;
    return std::string("error: ") + error.what();
  }
}

class AppendTextTest : public ::testing::TestWithParam<const char*> {};

// evaluate() sets the expected outcome, and appendText() must match it twice: on the plain record
// and on one that supplies its texts as bytes. The same compiled expression serves all three runs,
// so a new case needs only its text and no expected value.
TEST_P(AppendTextTest, GivesWhatEvaluateGives) {
  DateStyleGuard style(DateStyle::DayMonthYearSlash);
  MemoryRecord row = sampleRow();
  // The shared sample row has no memo, so one is added here; its trailing blanks matter to the
  // joins with minus.
  row.set("memo", Value::memo("a memo  "));
  const CompiledExpression e = compile(GetParam());
  SingleAreaContext byValue(row);
  const std::string expected = outcomeOf(*e, byValue);
  EXPECT_EQ(appendedOutcomeOf(*e, byValue), expected) << GetParam();
  BytesRecord bytes(row);
  SingleAreaContext byBytes(bytes);
  EXPECT_EQ(appendedOutcomeOf(*e, byBytes), expected) << GetParam();
}

// The nested forms matter most, because there an inner result is built behind text already in the
// buffer: DESCEND over a join must change only its own part, and minus must move only its own left
// side's blanks. The long REPLICATE cases fail late, with thousands of characters possibly written
// that have to be removed again.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendTextTest,
    ::testing::Values(
        // joins, and - moving the left text's trailing blanks behind
        "name", "empty", "'x'", "name + '!'", "name - 'J'", "'ab ' - 'cd '", "'' - ''",
        "empty - name", "name - empty - name", "name - (empty + 'x ') + empty", "'a' + ('b' - 'c')",
        "memo", "memo + name", "name - memo",
        // STR, DESCEND and UPPER in place, and what they give otherwise
        "STR(neg)", "STR(price)", "STR(zero)", "STR(n3 / 3)", "STR(-0.001)",
        "STR(n3 * 100000000000000000000)", "STR(n3, 6, 2)", "DESCEND(name)",
        "DESCEND(STR(neg) + STR(price)) + name", "DESCEND(DESCEND(name - 'x'))", "DESCEND(memo)",
        "DESCEND(empty)", "DESCEND(n3)", "DESCEND(neg + price)", "DESCEND(day)", "DESCEND(nodate)",
        "DESCEND(yes)", "UPPER(name) + UPPER('x y')", "UPPER(memo)", "LOWER(name)",
        "DTOS(nodate) + name", "DTOS(day) + STR(n3)",
        // IIF takes one branch, of either type
        "IIF(yes, name, 'no')", "IIF(no, 1, 'x')", "IIF(yes, 1, 'x')", "IIF(no, name, STR(neg))",
        // values of other types
        "n3 + 1", "price - neg", "day + 1", "day - day", "yes", "n3 > 1", "RECNO()",
        // failures, with the same messages
        "name + 1", "1 + name", "name - 1", "day + name", "STR('7')", "UPPER(n3)",
        "DESCEND(UPPER(n3))", "nosuchfield + name", "name + nosuchfield", "DESCEND(nosuchfield)",
        "IIF(n3, 'a', 'b')", "REPLICATE('x', 40000) + REPLICATE('x', 40000)",
        "REPLICATE('x', 40000) - REPLICATE('x ', 20000)", "STR(REPLICATE('x', 40000) + 'y')"));

}  // namespace
}  // namespace tlr::xbase
