// The club name setting and the tidying of a typed name.

#include <gtest/gtest.h>

#include <ostream>

#include "kit/text_layout.h"
#include "shell/settings_club.h"
#include "tests/shell/settings_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;
using xbase::Value;

constexpr std::string_view kAddEnding = "Did you want to add \"C.C.\" on the end?";
constexpr std::string_view kInFull =
    "There is space enough to show \"Cricket Club\" in full.;Would you like to do this?";

enum Answer { Yes, No };

// One name as typed, the questions it should raise with the answers to give, and the name that
// should come out. An empty list of questions means that none may be asked.
struct TidyCase {
  std::string typed;
  std::vector<std::pair<std::string_view, Answer>> questions;  // in the order asked
  std::string tidied;
  // GoogleTest finds this by argument lookup and names a failing case by its typed text instead of
  // dumping the bytes of the struct.
  friend void PrintTo(const TidyCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }
};

class TidyName : public ::testing::TestWithParam<TidyCase> {};

TEST_P(TidyName, EndingsAndQuestions) {
  test::HeadlessConsole screen;
  BoxWatcher watch(screen);
  const TidyCase& c = GetParam();
  // The keys are queued before tidyName runs. For each question the peek key has the box recorded,
  // Right moves from Yes to No when that is wanted, and Enter answers.
  for (const auto& [question, answer] : c.questions) {
    screen.press(kPeekKey);
    if (answer == No) screen.press(key::Right);
    screen.press(key::Enter);
  }
  std::string tidied;
  ASSERT_TRUE(screen.run([&] { tidied = tidyName(c.typed); }));
  EXPECT_EQ(tidied, c.tidied);
  EXPECT_LE(tidied.size(), 34u);
  // Keys left over mean that a question was not asked, as its answer was never read.
  EXPECT_TRUE(screen.scriptFinished()) << "fewer questions than expected";
  // There must be one snapshot for each question, in the same order, before the loop pairs them by
  // index.
  ASSERT_EQ(watch.snapshots.size(), c.questions.size());
  for (std::size_t i = 0; i < c.questions.size(); ++i) {
    EXPECT_TRUE(BoxWatcher::boxShownIn(watch.snapshots[i], c.questions[i].first))
        << i << "\n"
        << watch.snapshots[i];
  }
}

const std::string k30(30, 'a');
const std::string k31(31, 'b');

// The boundary cases turn on the limit of 34. A stem of 30 with "C.C." makes 34 and fits, while 31
// would make 35 and gets "CC". A stem of 22 with "Cricket Club" makes 34, so the question is
// asked; 23 would make 35, so it is not. Adding " C.C." takes 29 to 34, but 30 to 35.
INSTANTIATE_TEST_SUITE_P(
    Table, TidyName,
    ::testing::Values(
        TidyCase{"Little Snoring cc", {{kInFull, Yes}}, "Little Snoring Cricket Club"},
        TidyCase{"Little Snoring cc", {{kInFull, No}}, "Little Snoring C.C."},
        TidyCase{"  Barnes c. c.  ", {{kInFull, No}}, "Barnes C.C."},
        TidyCase{"Barnes c.c.", {{kInFull, No}}, "Barnes C.C."},
        TidyCase{"Barnes C. C.", {{kInFull, No}}, "Barnes C.C."},
        TidyCase{"Old Boys Club", {}, "Old Boys Club"},
        TidyCase{"Barnes", {{kAddEnding, Yes}, {kInFull, No}}, "Barnes C.C."},
        TidyCase{"Barnes", {{kAddEnding, Yes}, {kInFull, Yes}}, "Barnes Cricket Club"},
        TidyCase{"Barnes", {{kAddEnding, No}}, "Barnes"},
        // A name that already ends in the dotted form is not offered it again.
        TidyCase{"Barnes C.C.", {{kInFull, No}}, "Barnes C.C."},
        // The stem decides between "CC" and "C.C." so that the name fits.
        TidyCase{k31 + "cc", {}, k31 + "CC"}, TidyCase{k30 + "CC", {}, k30 + "C.C."},
        // "Cricket Club" is offered up to 26 characters (30 once written out).
        TidyCase{
            std::string(22, 'c') + "C.C.", {{kInFull, Yes}}, std::string(22, 'c') + "Cricket Club"},
        TidyCase{std::string(23, 'c') + "C.C.", {}, std::string(23, 'c') + "C.C."},
        // " C.C." is only offered while the name stays within 34 characters.
        TidyCase{std::string(29, 'd'), {{kAddEnding, Yes}}, std::string(29, 'd') + " C.C."},
        TidyCase{std::string(30, 'd'), {}, std::string(30, 'd')}));

class ClubNameSetting : public ClubDataTest {};

TEST_F(ClubNameSetting, TypedNameIsTidiedAndStored) {
  screen.type("Little Snoring cc").press(key::Enter);
  screen.press(key::Enter);  // "Cricket Club" in full: Yes
  ASSERT_TRUE(screen.run([] { setClubName(); }));
  // The stored field keeps its full width of 34: the tidied name has 27 characters, so 7 spaces
  // follow it.
  EXPECT_EQ(controlValue("CLUBNAME").asText(),
            "Little Snoring Cricket Club" + std::string(34 - 27, ' '));
  EXPECT_TRUE(screen.scriptFinished());
}

TEST_F(ClubNameSetting, EscKeepsTheName) {
  ClubData::setControl("CLUBNAME", Value::text("Barnes C.C."));
  // Something is typed before Esc, so the test shows that the entry is dropped and not merely left
  // untouched.
  screen.type("Other").press(key::Esc);
  ASSERT_TRUE(screen.run([] { setClubName(); }));
  // The stored text is padded to the field's width, so it is trimmed before comparing.
  EXPECT_EQ(kit::trimmed(controlValue("CLUBNAME").asText()), "Barnes C.C.");
}

}  // namespace
}  // namespace tlr::testing
