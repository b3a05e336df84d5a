/*
 * Checks that TLR_OP opens a named frame for the enclosing scope, that callTrace() lists the open
 * frames innermost first, and that an exception leaves behind the trace of its throw for
 * takeUnwoundTrace() to hand over once. Small helpers nest two operations, or throw from inside
 * them, and the tests look at what the caller or the handler can still see. RuntimeError rests on
 * the same frames: it carries the trace itself, whether thrown directly or converted from another
 * exception.
 */
#include "kit/operation_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/runtime_error.h"

namespace tlr::kit {
namespace {

int outerLine = 0;
int innerLine = 0;

std::vector<std::string> traceInsideTwoOperations() {
  TLR_OP("OUTER");
  // Must stay directly below its TLR_OP: __LINE__ - 1 is the line number the frame is expected to
  // record.
  outerLine = __LINE__ - 1;
  auto inner = [] {
    TLR_OP("INNER");
    innerLine = __LINE__ - 1;
    EXPECT_EQ(currentOperation().name, "INNER");
    EXPECT_EQ(currentOperation().line, innerLine);
    return callTrace();
  };
  return inner();
}

TEST(OperationFrameTest, TraceListsTheInnermostOperationFirst) {
  const std::vector<std::string> trace = traceInsideTwoOperations();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0], "INNER (" + std::to_string(innerLine) + ")");
  EXPECT_EQ(trace[1], "OUTER (" + std::to_string(outerLine) + ")");
}

TEST(OperationFrameTest, LeavingAnOperationPopsItsFrame) {
  EXPECT_TRUE(currentOperation().name.empty());
  {
    TLR_OP("SAVEMATCHDATA");
    EXPECT_EQ(currentOperation().name, "SAVEMATCHDATA");
    {
      TLR_OP("CUMULATE");
      EXPECT_EQ(currentOperation().name, "CUMULATE");
    }
    EXPECT_EQ(currentOperation().name, "SAVEMATCHDATA");
  }
  EXPECT_TRUE(currentOperation().name.empty());
  EXPECT_TRUE(callTrace().empty());
}

[[noreturn]] void failDeepInside() {
  TLR_OP("MVPCALC");
  throw std::logic_error("boom");
}

void callThatFails() {
  TLR_OP("SAVEMATCHDATA");
  failDeepInside();
}

TEST(OperationFrameTest, AnExceptionKeepsTheTraceOfWhereItArose) {
  TLR_OP("MENU");
  try {
    callThatFails();
  } catch (const std::exception& error) {
    const std::vector<std::string> trace = takeUnwoundTrace();
    // MENU is still open in this handler, yet it is listed: the trace covers every frame open at
    // the throw, not just those that were unwound.
    ASSERT_EQ(trace.size(), 3u);
    // rfind(text, 0) looks only at position 0, so this is a prefix test that leaves the line
    // number open.
    EXPECT_EQ(trace[0].rfind("MVPCALC (", 0), 0u);
    EXPECT_EQ(trace[1].rfind("SAVEMATCHDATA (", 0), 0u);
    EXPECT_EQ(trace[2].rfind("MENU (", 0), 0u);
  }
  EXPECT_TRUE(takeUnwoundTrace().empty());  // taking it clears it
  EXPECT_EQ(currentOperation().name, "MENU");
}

TEST(OperationFrameTest, ALaterExceptionReplacesAnEarlierTrace) {
  try {
    callThatFails();
  } catch (const std::exception&) {
  }
  // Not taken: the next failure, after new operations ran, must not be
  // reported with the old trace.
  try {
    TLR_OP("SECOND");
    throw std::runtime_error("again");
  } catch (const std::exception&) {
  }
  const std::vector<std::string> trace = takeUnwoundTrace();
  // The two frames of callThatFails() must be gone, not joined to SECOND.
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].rfind("SECOND (", 0), 0u);
}

TEST(RuntimeErrorTest, CarriesTheTraceOfItsThrowSite) {
  try {
    TLR_OP("PRINTCARD");
    ErrorRecord record;
    record.genCode = kGenWrite;
    record.description = "Write error";
    throw RuntimeError(record);
  } catch (const RuntimeError& error) {
    ASSERT_EQ(error.trace().size(), 1u);
    EXPECT_EQ(error.trace()[0].rfind("PRINTCARD (", 0), 0u);
    EXPECT_STREQ(error.what(), "Write error");
    EXPECT_EQ(error.record().genCode, kGenWrite);
  }
}

TEST(RuntimeErrorTest, OtherExceptionsBecomeRuntimeErrorsWithTheirTrace) {
  TLR_OP("MENU");
  try {
    callThatFails();
  } catch (const std::exception& error) {
    const RuntimeError converted = RuntimeError::fromException(error);
    EXPECT_EQ(converted.record().description, "boom");
    EXPECT_EQ(converted.record().genCode, kGenOther);
    ASSERT_EQ(converted.trace().size(), 3u);
    EXPECT_EQ(converted.trace()[0].rfind("MVPCALC (", 0), 0u);
  }
}

}  // namespace
}  // namespace tlr::kit
