// Golden files of the report tests: a printed text compared with the
// expected text kept beside the test (tests/<folder>/golden/<name>.txt),
// and a PDF read back as text with `pdftotext -layout`.
//
// A report whose expected output has changed on purpose is written anew by
// running its test with TLR_UPDATE_GOLDEN=1 in the environment; the
// difference then shows in the commit, where it is reviewed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace tlr::test {

// The expected-output file `name` of the test folder `folder` ("reports").
inline std::filesystem::path goldenPath(const std::string& folder, const std::string& name) {
  return std::filesystem::path(TLR_SOURCE_DIR_PATH) / "tests" / folder / "golden" / name;
}

// Expects `actual` to equal the golden file, naming the first line that
// differs; with TLR_UPDATE_GOLDEN set, writes it instead.
inline void expectGolden(const std::string& actual, const std::string& folder,
                         const std::string& name) {
  const std::filesystem::path file = goldenPath(folder, name);
  if (std::getenv("TLR_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << file << " (run with TLR_UPDATE_GOLDEN=1 to write it)";
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (actual == expected) return;
  std::size_t line = 1;
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
    if (actual[at] == '\n') ++line;
    ++at;
  }
  ADD_FAILURE() << file.filename() << " differs from line " << line
                << "\nexpected: " << expected.substr(at - std::min<std::size_t>(at, 40), 120)
                << "\nactual:   " << actual.substr(at - std::min<std::size_t>(at, 40), 120);
}

// The pages of a PDF as `pdftotext -layout` gives them, each as its lines.
inline std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf) {
  const ProgramResult result = runProgram({"pdftotext", "-layout", pdf.string(), "-"});
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (char c : result.output) {
    if (c == '\f') {
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
      pages.emplace_back();
    } else if (c == '\n') {
      pages.back().push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace tlr::test
