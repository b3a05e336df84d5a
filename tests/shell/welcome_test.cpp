// The welcome screen: the block letters, the pauses a key cuts short, and
// the panel it ends on.
#include "shell/welcome.h"

#include <gtest/gtest.h>

#include <map>

#include "help_test_support.h"
#include "platform/term/cp437.h"

namespace tlr {
namespace {

std::vector<std::string> utf8Rows(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(term::cp437ToUtf8(row));
  return out;
}

TEST(BlockLetters, TheWReadsAsDrawn) {
  EXPECT_EQ(utf8Rows(blockLetter('W')),
            (std::vector<std::string>{"▒▒▄   ▒▒▄", "▒▒█▒▒▄▒▒█", "▒▒█▒▒█▒▒█", "▒▒█▒▒█▒▒█",
                                      "▒▒▒▒▒▒▒▒█", " ▀▀▀▀▀▀▀▀"}));
}

TEST(BlockLetters, EveryLetterHasSixRowsAndFitsItsPlace) {
  // WELCOME at columns 11, 21, 29, 37, 45, 53, 63 and TO at 30, 40: each
  // letter ends before the next begins.
  const std::string letters = "WELCOMET";
  const std::map<char, int> room = {{'W', 9}, {'E', 7}, {'L', 7}, {'C', 7},
                                    {'O', 7}, {'M', 9}, {'T', 9}};
  for (char letter : letters) {
    const auto rows = blockLetter(letter);
    ASSERT_EQ(rows.size(), 6u) << letter;
    for (const auto& row : rows) EXPECT_EQ(static_cast<int>(row.size()), room.at(letter)) << letter;
  }
  EXPECT_TRUE(blockLetter('X').empty());
  EXPECT_EQ(utf8Rows(blockLetter('E'))[1], "▒▒█▀▀▀▀");
}

class Welcome : public ::testing::Test {
 protected:
  // 7 short pauses after letters, 2 long ones after the words, the stripes'
  // pause and the panel's wait, each counted in whole clock ticks.
  static term::Ticks allPauses() {
    return 7 * term::ticksFromSeconds(0.35) + 2 * term::ticksFromSeconds(1.4) +
           term::ticksFromSeconds(0.5) + term::ticksFromSeconds(5);
  }
  test::HeadlessConsole screen_;
};

TEST_F(Welcome, EndsOnThePanelAfterItsPauses) {
  ASSERT_TRUE(screen_.run([] { appWelcome(); })) << screen_.dump();
  EXPECT_EQ(screen_.now(), allPauses());
  const auto panelText = [&](int row) { return screen_.text(row, 20, 40); };
  EXPECT_NE(panelText(17).find("TALLORA"), std::string::npos) << screen_.dump();
  EXPECT_NE(panelText(19).find("For Easy Averages & Statistics"), std::string::npos);
  EXPECT_EQ(panelText(24), "             Version: 4.30              ");
  EXPECT_NE(panelText(14).find("···"), std::string::npos);
  EXPECT_EQ(screen_.attr(24, 20), term::attrFromPair("w+/gr"));
  // The stripes over the rest of the screen, starting with the darker one.
  EXPECT_EQ(screen_.text(20, 0, 8), "████████");
  EXPECT_EQ(screen_.attr(20, 0), term::attrFromPair("g/g"));
  EXPECT_EQ(screen_.attr(20, 4), term::attrFromPair("g+/g"));
  EXPECT_EQ(screen_.text(6, 0, 3), "═══");  // the rule runs beyond the panel
}

TEST_F(Welcome, AKeyEndsOnlyThePauseItFallsIn) {
  // The key ends the pause after the first letter; all the others run.
  screen_.press('x');
  ASSERT_TRUE(screen_.run([] { appWelcome(); }));
  EXPECT_EQ(screen_.now(), allPauses() - term::ticksFromSeconds(0.35));
  EXPECT_NE(screen_.text(17, 20, 40).find("TALLORA"), std::string::npos);
}

TEST_F(Welcome, TheLettersAreDrawnBeforeTheStripes) {
  // Stopped in the pause after "TO" by a plain read of the screen: run the
  // greeting alone.
  ASSERT_TRUE(screen_.run([] { sayIt(); }));
  EXPECT_EQ(screen_.text(7, 11, 9), "▒▒▄   ▒▒▄");
  EXPECT_EQ(screen_.text(12, 11, 9), " ▀▀▀▀▀▀▀▀");
  EXPECT_EQ(screen_.attr(7, 11), term::attrFromPair("g/n"));
  EXPECT_EQ(screen_.text(15, 30, 9), "▒▒▒▒▒▒▒▒▄");  // the top of the T
}

}  // namespace
}  // namespace tlr
