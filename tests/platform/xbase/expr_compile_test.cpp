// Compiling: syntax errors with their positions, the two registries of
// callable names, menu action code blocks and safe literals.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/xbase/expr.h"
#include "tests/support/memory_record.h"

namespace tlr::xbase {
namespace {

using tlr::testing::MemoryRecord;

// One refused text: where the error must point and a fragment its message must contain.
struct SyntaxCase {
  const char* text;
  // Zero-based offset into text; the message counts from one, so offset 6 is announced as
  // "character 7".
  std::size_t position;
  const char* reasonPart;
};

class SyntaxErrorTest : public ::testing::TestWithParam<SyntaxCase> {};

// The exception is caught by hand rather than with EXPECT_THROW because its text, position and
// message are all inspected. Another exception type escapes the handler and fails the test too.
TEST_P(SyntaxErrorTest, NamesTheTextAndThePosition) {
  const SyntaxCase& c = GetParam();
  try {
    compile(c.text);
    FAIL() << "compiled: " << c.text;
  } catch (const ExpressionError& e) {
    EXPECT_EQ(e.text(), c.text);
    EXPECT_EQ(e.position(), c.position) << e.what();
    const std::string message = e.what();
    EXPECT_NE(message.find(std::string("\"") + c.text + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("character " + std::to_string(c.position + 1)), std::string::npos)
        << message;
    EXPECT_NE(message.find(c.reasonPart), std::string::npos) << message;
  }
}

// A text that stops too soon is reported at its length: "DTOS( matchdate" has 15 characters and
// fails at 15, just past the last one. A wrong argument count points back at the function name,
// hence 0 for STR(). A control character is named by its number, since printing it would show
// nothing useful.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyntaxErrorTest,
    ::testing::Values(
        SyntaxCase{"", 0, "empty"}, SyntaxCase{"   ", 0, "empty"},
        SyntaxCase{"DTOS( matchdate", 15, "')'"}, SyntaxCase{"code >", 6, "ends too early"},
        SyntaxCase{"code > 0 )", 9, "without a matching"}, SyntaxCase{"'abc", 0, "not closed"},
        SyntaxCase{"code .AMD. 1", 5, "unknown word"},
        SyntaxCase{"code = 1 2", 9, "operator or the end"},
        SyntaxCase{"NOSUCH( code )", 0, "unknown function NOSUCH"},
        SyntaxCase{"STR()", 0, "STR() takes 1 to 3 arguments, not 0"},
        SyntaxCase{"IIF( .T., 1 )", 0, "takes 3 arguments"},
        SyntaxCase{"DATE( 1 )", 0, "takes 0 arguments"},
        SyntaxCase{"code @ 1", 5, "unexpected character '@'"},
        SyntaxCase{"code = \x01", 7, "code 1"}, SyntaxCase{"fixtures->", 10, "field name"},
        SyntaxCase{"12abc", 2, "number"}, SyntaxCase{"{|| code }", 0, "code block is not allowed"},
        SyntaxCase{"code > 0 .AND. {|| Quit() }", 15, "code block"},
        SyntaxCase{"a,b", 1, "operator or the end"}));

// Each text nests or chains 5000 deep in a different way: brackets, two prefix operators, a flat
// sum and function calls. Each must end in an ordinary ExpressionError, because exhausting the
// stack would kill the whole process.
TEST(SyntaxErrorTest, DeepNestingIsRefusedNotOverflowed) {
  const std::string parens = std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_THROW(compile(parens), ExpressionError);
  EXPECT_THROW(compile(std::string(5000, '!') + ".T."), ExpressionError);
  EXPECT_THROW(compile(std::string(5000, '-') + "1"), ExpressionError);
  // The sum has no brackets at all, so a check that counted only open brackets would let it
  // through.
  std::string chain = "1";
  for (int i = 0; i < 5000; ++i) chain += "+1";
  EXPECT_THROW(compile(chain), ExpressionError);
  std::string calls;
  for (int i = 0; i < 5000; ++i) calls += "UPPER(";
  EXPECT_THROW(compile(calls + "'a'" + std::string(5000, ')')), ExpressionError);
}

// The counterpart of the refusals above: whatever limits the compiler sets must leave room for 40
// brackets and a sum of 151 terms. Lowering them below that breaks this test.
TEST(SyntaxErrorTest, ModerateNestingCompiles) {
  const std::string parens = std::string(40, '(') + "1" + std::string(40, ')');
  MemoryRecord r;
  SingleAreaContext context(r);
  EXPECT_EQ(compile(parens)->evaluate(context).asNumber(), 1);
  std::string chain = "0";
  for (int i = 0; i < 150; ++i) chain += "+1";
  EXPECT_EQ(compile(chain)->evaluate(context).asNumber(), 150);
}

// Compiling has no record at hand, so it cannot tell whether a field exists. The name is resolved
// at evaluation, and the failure then has a different type, EvaluationError.
TEST(CompileTest, UnknownFieldsCompileAndFailOnlyWhenEvaluated) {
  const CompiledExpression e = compile("nosuchfield > 0");
  MemoryRecord r;
  SingleAreaContext context(r);
  EXPECT_THROW(e->evaluate(context), EvaluationError);
}

// What a compiled text reads: the fields it names (each once), and whether
// it reads anything besides them.
struct ReadsCase {
  const char* text;
  std::vector<std::string> fields;
  bool more;
};

// The field lists are compared in order, so names must come out as they first appear in the text.
// Spellings that differ only in case count as one field. An aliased field such as cumulate->played
// stays out of the list and sets more instead, as do RECNO() and DELETED().
TEST(CompileTest, AnExpressionKnowsWhatItReads) {
  const std::vector<ReadsCase> cases{
      {"UPPER(surname) + UPPER(firstname) + initials", {"surname", "firstname", "initials"}, false},
      {"DTOS(matchdate) + STR(teamtype, 3) + IIF(clubplayer, 'T', 'F')",
       {"matchdate", "teamtype", "clubplayer"},
       false},
      {"code > 0 .AND. CODE < 99 .AND. Code # 5", {"code"}, false},
      {"'text' + STR(12)", {}, false},
      {"played > 0 .AND. cumulate->played > 0", {"played"}, true},
      {"STR(RECNO(), 8)", {}, true},
      {"DELETED() .OR. code = 1", {"code"}, true},
  };
  for (const ReadsCase& c : cases) {
    const CompiledExpression e = compile(c.text);
    EXPECT_EQ(e->reads().fields, c.fields) << c.text;
    EXPECT_EQ(e->reads().more, c.more) << c.text;
  }
  // A registered operation can read whatever it likes, so an action that calls one must report
  // more even though its argument is a plain field.
  OperationRegistry operations;
  operations.add("Go", [](const std::vector<Value>&) { return Value(); });
  EXPECT_TRUE(compileAction("{|| Go( code ) }", operations)->reads().more);
}

// The dot after the 1 could be a decimal point or the start of .AND., and here it must go to the
// word. In the second text a leading dot does start a number; the sum takes the larger count of
// decimals, 2 from 1.25.
TEST(CompileTest, NumbersAndDotWordsDoNotRunTogether) {
  MemoryRecord r;
  r.number("code", 1, 4);
  SingleAreaContext context(r);
  EXPECT_TRUE(compile("code = 1.AND.code < 2")->evaluate(context).asLogical());
  EXPECT_EQ(compile(".5 + 1.25")->evaluate(context).asNumberWithFormat().decimals, 2);
}

// ---------------------------------------------------------------- actions

struct Recorder {
  std::vector<std::string> calls;
  OperationRegistry registry;
  // Both callbacks capture this, so a Recorder must stay where it was built: a copy's registry
  // would still write into the first object's calls.
  Recorder() {
    // Arguments are joined with bars into one line per call. Numbers go through std::to_string,
    // which prints six decimals, so 2 + 3 is logged as 5.000000.
    registry.add("EnterAnalysis", [this](const std::vector<Value>& args) {
      std::string call = "EnterAnalysis";
      for (const Value& a : args)
        call += "|" + (a.isText() ? a.asText() : std::to_string(a.asNumber()));
      calls.push_back(call);
      return Value();
    });
    registry.add("QuitProgram", [this](const std::vector<Value>&) {
      calls.push_back("QuitProgram");
      return Value::number(-1);
    });
  }
};

// The name matches in any case, arguments are evaluated before the call, and a bare call without
// the {|| } wrapper is accepted as an action as well.
TEST(ActionTest, CodeBlockCallsTheRegisteredOperationWithItsArguments) {
  Recorder recorder;
  MemoryRecord r;
  SingleAreaContext context(r);
  compileAction("{||EnterAnalysis(\"NEW\") }", recorder.registry)->evaluate(context);
  compileAction("{|| enteranalysis( 'EDIT', 2 + 3 ) }", recorder.registry)->evaluate(context);
  compileAction("ENTERANALYSIS()", recorder.registry)->evaluate(context);
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"EnterAnalysis|NEW", "EnterAnalysis|EDIT|5.000000",
                                      "EnterAnalysis"}));
}

TEST(ActionTest, ActionHandsBackTheOperationsValue) {
  Recorder recorder;
  MemoryRecord r;
  SingleAreaContext context(r);
  const CompiledExpression quit = compileAction("{|| QuitProgram() }", recorder.registry);
  EXPECT_EQ(quit->source(), "{|| QuitProgram() }");
  EXPECT_EQ(quit->evaluate(context).asNumber(), -1);
  // Exactly one call shows that compiling alone did not run the operation.
  EXPECT_TRUE(recorder.calls.size() == 1);
}

TEST(ActionTest, ActionIsCompiledOnceAndRunEachTime) {
  Recorder recorder;
  MemoryRecord r;
  SingleAreaContext context(r);
  const CompiledExpression action = compileAction("{||EnterAnalysis(\"NEW\")}", recorder.registry);
  for (int i = 0; i < 3; ++i) action->evaluate(context);
  EXPECT_EQ(recorder.calls.size(), 3u);
}

// The four refusals happen while compiling: an unregistered name, a block with parameters, a
// missing closing brace and text after the block.
TEST(ActionTest, BuiltInsAreAvailableInActionsAndUnknownNamesAreNot) {
  Recorder recorder;
  MemoryRecord r;
  SingleAreaContext context(r);
  EXPECT_EQ(compileAction("{|| UPPER('x') }", recorder.registry)->evaluate(context).asText(), "X");
  EXPECT_THROW(compileAction("{|| Missing() }", recorder.registry), ExpressionError);
  EXPECT_THROW(compileAction("{| x | EnterAnalysis(x) }", recorder.registry), ExpressionError);
  EXPECT_THROW(compileAction("{|| EnterAnalysis('NEW') ", recorder.registry), ExpressionError);
  EXPECT_THROW(compileAction("{|| EnterAnalysis('NEW') } x", recorder.registry), ExpressionError);
}

TEST(ActionTest, OperationsAreUnreachableFromOrdinaryExpressions) {
  Recorder recorder;  // registered, but compile() never sees the registry
  EXPECT_THROW(compile("EnterAnalysis('NEW')"), ExpressionError);
  EXPECT_THROW(compile("{||EnterAnalysis(\"NEW\") }"), ExpressionError);
  EXPECT_THROW(compile("code = 1 .OR. QuitProgram()"), ExpressionError);
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(ActionTest, RegistryNamesAreCaseInsensitiveAndLaterAddsReplace) {
  OperationRegistry registry;
  int which = 0;
  registry.add("Averages", [&](const std::vector<Value>&) {
    which = 1;
    return Value();
  });
  registry.add("AVERAGES", [&](const std::vector<Value>&) {
    which = 2;
    return Value();
  });
  // ASSERT rather than EXPECT, since the next statement dereferences the pointer and a null one
  // would crash the test program.
  ASSERT_NE(registry.find("averages"), nullptr);
  (*registry.find("aVeRaGeS"))({});
  EXPECT_EQ(which, 2);
  // A name must match in full; the beginning of a registered one finds nothing.
  EXPECT_EQ(registry.find("Average"), nullptr);
}

// ---------------------------------------------------------------- literals

std::string roundTrip(const std::string& typed) {
  // The record stays empty because a proper literal reads no field. If part of the typed text
  // leaked out as code, compiling or evaluating would fail or give a different text.
  MemoryRecord r;
  SingleAreaContext context(r);
  return compile(quoteLiteral(typed))->evaluate(context).asText();
}

TEST(QuoteLiteralTest, TypedTextComesBackUnchanged) {
  const std::vector<std::string> texts = {"",
                                          "Smith",
                                          "O'Neill",
                                          "say \"hi\"",
                                          "it's \"x\"",
                                          "'",
                                          "\"",
                                          "''\"\"'",
                                          "a' .OR. .T. .OR. '",
                                          "') .OR. DELETED() .OR. ('",
                                          "{||}",
                                          "x\" + QUIT() + \"",
                                          "'\"'\"'\"",
                                          "\xB0\xDB\x01 end"};
  for (const std::string& t : texts) EXPECT_EQ(roundTrip(t), t) << quoteLiteral(t);
}

// Pasted between plain single quotes, this text would close the literal early and add .OR. .T.,
// letting every season through. Quoted properly it is one long text that does not match "2023".
TEST(QuoteLiteralTest, TypedTextCannotChangeWhatAFilterDoes) {
  MemoryRecord r;
  r.text("season", "2023     ");
  SingleAreaContext context(r);
  const std::string hostile = "x' .OR. .T. .OR. 'x";
  const CompiledExpression filter = compile("season = " + quoteLiteral(hostile));
  EXPECT_FALSE(filter->evaluate(context).asLogical());
}

// The text repeats ' then " then x, so the kind of quote changes some two thousand times. A
// literal joined from one piece per change in a flat chain could hit the limit that refuses long
// sums.
TEST(QuoteLiteralTest, ManyQuotesStayWithinTheNestingLimit) {
  std::string t;
  for (int i = 0; i < 3000; ++i) t += (i % 3 == 0) ? "'" : (i % 3 == 1 ? "\"" : "x");
  EXPECT_EQ(roundTrip(t), t);
}

TEST(QuoteLiteralTest, RandomTextsRoundTrip) {
  // The fixed seed makes a failure repeatable. The standard defines this generator's output
  // exactly, and taking remainders avoids the library distributions, whose results may differ
  // between platforms.
  std::mt19937 random(20260509);
  const std::string alphabet = "ab '\"+.-(){}|!\\";
  for (int i = 0; i < 500; ++i) {
    std::string t;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) t += alphabet[random() % alphabet.size()];
    ASSERT_EQ(roundTrip(t), t) << quoteLiteral(t);
  }
}

}  // namespace
}  // namespace tlr::xbase
