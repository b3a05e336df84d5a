/*
 * Starts real child processes through runProgram and openDocument and checks what comes back: exit
 * code, captured output, start error and timeout flag. Scripts written into a temporary folder
 * stand in for the called programs. The argument recorder among them appends what it receives to a
 * file beside itself, which recordedCalls reads back for comparison.
 */
#include "platform/os/run_program.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/platform/os/temp_folder.h"

namespace tlr::os {
namespace {

using testing::recordedCalls;
using testing::TempFolder;
using testing::writeScript;

TEST(RunProgram, ReturnsTheExitCode) {
  TempFolder temp;
  writeScript(temp / "exits", "exit \"$1\"\n");
  // 255 is the largest exit code a process can hand back, as only the low eight bits survive.
  for (int code : {0, 1, 2, 255}) {
    const auto result = runProgram((temp / "exits").string(), {std::to_string(code)});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, code);
  }
}

// The backup archiver is called with folder and file names that may hold
// blanks and shell characters; the archiver must receive them untouched (no
// splitting, no substitution, no wildcard expansion by anybody but itself).
TEST(RunProgram, ArchiverGetsHostileNamesUnchanged) {
  TempFolder temp(testing::kHostileName);
  const auto archiver = temp / "7za";
  testing::writeArgumentRecorder(archiver);
  // An empty argument would vanish and one with a line break could split if the list were ever
  // joined into a command line. The recorder ends each with a NUL, so both are read back whole.
  const std::vector<std::string> args = {
      "a", "-sfx",       (temp / "Down loads" / "TLR-BACK.exe").string(), (temp / "*.db?").string(),
      "",  "line\nbreak"};

  RunOptions options;
  options.output = RunOptions::Output::Discard;
  const auto result = runProgram(archiver.string(), args, options);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 0);
  const auto calls = recordedCalls(archiver);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], args);
  // The folder's name holds $(touch PWNED). A shell that expanded it would create that file in its
  // current folder, so both likely places are checked.
  EXPECT_FALSE(std::filesystem::exists(temp / "PWNED"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "PWNED"));
}

TEST(RunProgram, FindsTheProgramOnThePathAndRunsInTheWorkingFolder) {
  TempFolder temp;
  std::filesystem::create_directories(temp / "work");
  RunOptions options;
  options.output = RunOptions::Output::Capture;
  options.workingFolder = temp / "work";
  const auto result = runProgram("pwd", {}, options);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, (temp / "work").string() + "\n");
}

TEST(RunProgram, CapturesOnlyStandardOutput) {
  TempFolder temp;
  // The exit code is not 0, so the test also shows that capturing output does not lose it.
  writeScript(temp / "talk", "echo out; echo err >&2; exit 3\n");
  RunOptions options;
  options.output = RunOptions::Output::Capture;
  const auto result = runProgram((temp / "talk").string(), {}, options);
  EXPECT_EQ(result.output, "out\n");
  EXPECT_EQ(result.exitCode, 3);
}

TEST(RunProgram, ExtraEnvironmentReachesTheProgram) {
  RunOptions options;
  options.output = RunOptions::Output::Capture;
  options.extraEnvironment = {"LC_ALL=C", "TLR_RUN_TEST=a b;c"};
  const auto result = runProgram("printenv", {"TLR_RUN_TEST"}, options);
  EXPECT_EQ(result.output, "a b;c\n");
  // The first entry of the list must arrive as well, whatever LC_ALL the test itself runs under.
  EXPECT_EQ(runProgram("printenv", {"LC_ALL"}, options).output, "C\n");
}

TEST(RunProgram, MissingProgramIsReportedNotRun) {
  const auto result = runProgram("tlr-no-such-program-anywhere", {"x"});
  EXPECT_FALSE(result.started);
  // `started` tells a program that could not be found from one that ran and failed.
  EXPECT_EQ(result.startError, ENOENT);
}

TEST(RunProgram, TimeoutEndsAHangingProgram) {
  TempFolder temp;
  // exec turns the shell itself into sleep. A sleep left as the shell's child could outlive the
  // kill and hold the output pipe open.
  writeScript(temp / "hang", "echo started; exec sleep 30\n");
  RunOptions options;
  options.output = RunOptions::Output::Capture;
  options.timeout = std::chrono::milliseconds(300);
  const auto began = std::chrono::steady_clock::now();
  const auto result = runProgram((temp / "hang").string(), {}, options);
  EXPECT_TRUE(result.timedOut);
  // 128 plus the signal number, as shells report it; 9 is SIGKILL, so 137.
  EXPECT_EQ(result.exitCode, 128 + 9);
  EXPECT_EQ(result.output, "started\n");
  // Far above the 300 ms limit to allow for a slow machine, yet well below the 30 s sleep, so
  // waiting the program out would fail.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

TEST(OpenDocument, HandsTheNameToTheOpenerAsOneArgument) {
  TempFolder temp(testing::kHostileName);
  const auto opener = temp / "opener";
  testing::writeArgumentRecorder(opener);
  const auto document = temp / "TLRUserGuide.pdf";
  ASSERT_TRUE(openDocument(document, opener.string()));
  // The opener runs as a process of its own and may not have written its record yet when
  // openDocument returns.
  ASSERT_TRUE(testing::waitForCall(opener));
  const auto calls = recordedCalls(opener);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::vector<std::string>{document.string()});
  EXPECT_FALSE(openDocument(document, "tlr-no-such-opener"));
}

}  // namespace
}  // namespace tlr::os
