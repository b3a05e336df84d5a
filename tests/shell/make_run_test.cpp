// `make run` builds the program and what it delivers, and nothing of the
// tests or benchmarks: a newcomer who only wants to run it does not wait for
// them. Read from what make would do (make -n) and what the build would run
// for it (ninja -t commands).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace tlr::testing {
namespace {

namespace fs = std::filesystem;

fs::path buildFolder() {
  const char* build = std::getenv("TLR_BUILD_DIR");
  return fs::absolute(build != nullptr ? build : TLR_BUILD_DIR_PATH);
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The targets a "cmake --build" line asks for; none: the build's default,
// everything.
std::vector<std::string> targetsOf(const std::vector<std::string>& words) {
  std::vector<std::string> targets;
  bool inTargets = false;
  for (const std::string& word : words) {
    if (word == "--target" || word == "-t") {
      inTargets = true;
    } else if (word.starts_with("-")) {
      inTargets = false;
    } else if (inTargets) {
      targets.push_back(word);
    }
  }
  return targets;
}

TEST(MakeRun, BuildsNoTestAndNoBenchmark) {
  const fs::path source = TLR_SOURCE_DIR_PATH;
  const fs::path build = buildFolder();
  if (!fs::exists(build / "build.ninja")) GTEST_SKIP() << "not a Ninja build: " << build;
  const test::ProgramResult planned =
      test::runProgram({"make", "-n", "-C", source.string(), "run", "BUILD=" + build.string()});
  ASSERT_EQ(planned.exitCode, 0) << planned.output;

  // Every build make would start, and what each would run.
  std::istringstream lines(planned.output);
  int builds = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.size() < 2 || words[0] != "cmake" || words[1] != "--build") continue;
    ++builds;
    std::vector<std::string> query = {"ninja", "-C", build.string(), "-t", "commands"};
    for (const std::string& target : targetsOf(words)) query.push_back(target);
    const test::ProgramResult commands = test::runProgram(query);
    ASSERT_EQ(commands.exitCode, 0) << line;
    ASSERT_NE(commands.output.find("shell/main.cpp"), std::string::npos) << line;
    for (const char* folder : {"/tests/", "/bench/"}) {
      const std::string sources = source.string() + folder;
      int found = 0;
      std::string first;
      std::istringstream each(commands.output);
      for (std::string command; std::getline(each, command);) {
        if (command.find(sources) == std::string::npos) continue;
        if (found++ == 0) first = command.substr(0, 300);
      }
      EXPECT_EQ(found, 0) << line << "\nbuilds " << found << " times from " << folder
                          << ", first: " << first;
    }
  }
  EXPECT_GE(builds, 1) << planned.output;
}

}  // namespace
}  // namespace tlr::testing
