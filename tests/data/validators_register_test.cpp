// The register checks: unique player, opponent and team-type names, and the
// date of birth with its age note.

#include <gtest/gtest.h>

#include "data/validators_register.h"
#include "tests/data/validators_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;

// A refusal opens a box that waits for a key, so those tests queue the answer first and make the
// call inside screen.run. Checks that should pass are called directly, with no key queued.
class RegisterChecks : public ClubDataTest {
 protected:
  // Answers one refusal box after a look at it.
  void expectRefusal() { screen.press({kPeekKey, key::Enter}); }
};

TEST_F(RegisterChecks, NewPlayerWithTheNameOfAnotherIsRefused) {
  ClubData::addPlayer(1, "Smith", "John", "J");
  expectRefusal();
  // Starts as the opposite of the expected answer, so a call that never assigned it would fail the
  // test.
  bool unique = true;
  ASSERT_TRUE(screen.run([&] { unique = uniquePlayer("Smith", "John", "J", "ADD"); }));
  EXPECT_FALSE(unique);
  // The text joins initials, first name in brackets and surname. Without a first name the brackets
  // go too, as in "J SMITH" in the next test.
  EXPECT_TRUE(watch.showed("ERROR:  Player \"J (John) Smith\" already exists!")) << watch.all();
  // Both queued keys must have been used, so the check did stop for an answer.
  EXPECT_TRUE(screen.scriptFinished());
  ASSERT_FALSE(screen.tones().empty());
}

TEST_F(RegisterChecks, PaddedFormValuesAndOtherCaseAreTheSameName) {
  ClubData::addPlayer(1, "Smith", "", "J");
  expectRefusal();
  bool unique = true;
  // Form fields arrive filled with blanks to their width. The ten blanks must equal the stored
  // empty first name, and the message shows the typed capitals without the padding.
  ASSERT_TRUE(screen.run(
      [&] { unique = uniquePlayer("SMITH               ", "          ", "J       ", "ADD"); }));
  EXPECT_FALSE(unique);
  EXPECT_TRUE(watch.showed("ERROR:  Player \"J SMITH\" already exists!")) << watch.all();
}

TEST_F(RegisterChecks, EditingAPlayerKeepsHisOwnNameInEveryOrder) {
  ClubData::addPlayer(1, "Adams", "Tom", "T");
  // Smith gets a neighbour on either side, by number and by surname.
  const std::uint32_t smith = ClubData::addPlayer(2, "Smith", "John", "J");
  ClubData::addPlayer(3, "Young", "Ann", "A");
  dbf::WorkArea& players = ClubData::table("CUMULATE");
  for (int order : {1, 2, 5, 14}) {
    players.setOrder(order);
    players.goTo(smith);
    // With "EDIT" the current record is the one being edited, so finding the name there is no
    // clash. The check must also give back the order and record it found, since the caller is
    // still working on that record.
    EXPECT_TRUE(uniquePlayer("Smith", "John", "J", "EDIT")) << "order " << order;
    EXPECT_EQ(players.order(), order);
    EXPECT_EQ(players.recordNumber(), smith);
  }
  // The same surname and initials with another first name is a different player.
  EXPECT_TRUE(uniquePlayer("Smith", "Jack", "J", "ADD"));
  EXPECT_TRUE(watch.snapshots.empty());
}

TEST_F(RegisterChecks, EditingAnotherPlayerIntoAnExistingNameIsRefused) {
  ClubData::addPlayer(1, "Smith", "John", "J");
  const std::uint32_t jones = ClubData::addPlayer(2, "Jones", "John", "J");
  // The current record tells the check who is being edited. Standing on Jones makes the match on
  // Smith's record a clash, even under "EDIT".
  ClubData::table("CUMULATE").goTo(jones);
  expectRefusal();
  bool unique = true;
  ASSERT_TRUE(screen.run([&] { unique = uniquePlayer("smith", "JOHN", "J", "EDIT"); }));
  EXPECT_FALSE(unique);
  EXPECT_EQ(ClubData::table("CUMULATE").recordNumber(), jones);
}

TEST_F(RegisterChecks, OpponentNamesIgnoreCaseAndTheOrderIsPutBack) {
  const std::uint32_t barnes = ClubData::addOpponent(1, "Barnes");
  ClubData::addOpponent(2, "Acton");
  dbf::WorkArea& opponents = ClubData::table("OPPONENT");
  const int order = opponents.order();
  opponents.goTo(barnes);
  EXPECT_TRUE(uniqueOpponent("Barnes", "EDIT"));
  expectRefusal();
  bool unique = true;
  ASSERT_TRUE(screen.run([&] { unique = uniqueOpponent("BARNES ", "ADD"); }));
  EXPECT_FALSE(unique);
  EXPECT_TRUE(watch.showed("ERROR:  Opponent \"BARNES\" already exists!")) << watch.all();
  EXPECT_EQ(opponents.order(), order);
  EXPECT_EQ(opponents.recordNumber(), barnes);
  // A longer name that begins with a stored one is no duplicate: the whole name is compared.
  EXPECT_TRUE(uniqueOpponent("Barnes Common", "ADD"));
}

TEST_F(RegisterChecks, TeamTypeNameDiffersOnlyInCaseIsRefused) {
  ClubData::addTeamType(1, "1st XI");
  const std::uint32_t under15 = ClubData::addTeamType(2, "Under 15s");
  dbf::WorkArea& teamTypes = ClubData::table("TEAMTYPE");
  // Stands on a record other than the one that will match, so a search that failed to return would
  // show in the record number below.
  teamTypes.goTo(1);
  expectRefusal();
  bool unique = true;
  ASSERT_TRUE(screen.run([&] { unique = uniqueTeamType("under 15s", "ADD"); }));
  EXPECT_FALSE(unique);
  EXPECT_TRUE(watch.showed("ERROR:  Team-Type \"UNDER 15S\" already exists!")) << watch.all();
  EXPECT_EQ(teamTypes.recordNumber(), 1u);

  teamTypes.goTo(under15);
  EXPECT_TRUE(uniqueTeamType("UNDER 15S", "EDIT"));
  EXPECT_EQ(teamTypes.recordNumber(), under15);
  // The other way round from the opponents' test: here the new name is the beginning of a stored
  // one, and it still passes.
  EXPECT_TRUE(uniqueTeamType("Under 15", "ADD"));
}

TEST_F(RegisterChecks, DateOfBirthTodayIsNoYearsAndNoMonths) {
  EXPECT_TRUE(goodDob(xbase::Date::today(), 3, 34));
  EXPECT_EQ(screen.text(3, 34, 15), "0 yrs 0 mths   ");
}

TEST_F(RegisterChecks, AgeCountsWholeMonthsAndYears) {
  const xbase::Date today = xbase::Date::today();
  // Day 28 exists in every month, so the date is valid 23 years back even when today is 29
  // February. On the 31st the birthday is three days past, which adds no month.
  const int day = std::min(today.day(), 28);
  // Born on this day-of-month 23 years ago (or earlier in the month).
  EXPECT_TRUE(goodDob(xbase::Date::fromYmd(today.year() - 23, today.month(), day), 3, 34));
  EXPECT_EQ(screen.text(3, 34, 15), "23 yrs 0 mths  ");
  // One day short of a year ago: eleven whole months (a day that exists in
  // every month is needed to say so).
  if (today.day() <= 27) {
    EXPECT_TRUE(
        goodDob(xbase::Date::fromYmd(today.year() - 1, today.month(), today.day() + 1), 3, 34));
    // On 10 June the birth date is 11 June last year: the twelfth month is complete only tomorrow,
    // so eleven are counted.
    EXPECT_EQ(screen.text(3, 34, 15), "0 yrs 11 mths  ");
  }
}

TEST_F(RegisterChecks, EmptyDatePassesAndFutureDateIsRefused) {
  EXPECT_TRUE(goodDob(xbase::Date(), 3, 34));
  screen.press({kPeekKey, key::Enter});
  bool good = true;
  ASSERT_TRUE(screen.run([&] { good = goodDob(xbase::Date::today().plusDays(1), 3, 34); }));
  EXPECT_FALSE(good);
  EXPECT_TRUE(watch.showed("ERROR:  \"Date-of-Birth\" cannot be in the future!")) << watch.all();
  // A refused date leaves no age beside the field: the 15 cells of the note are blank.
  EXPECT_EQ(screen.text(3, 34, 15), std::string(15, ' '));
}

}  // namespace
}  // namespace tlr::testing
