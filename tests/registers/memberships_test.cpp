// The membership flags: the season's start, the reset of every player's
// flag, and the check that lists who played this season.

#include <gtest/gtest.h>

#include <string>

#include "registers/memberships.h"
#include "tests/registers/saved_club_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using test::StatsData;
using test::StoredMatch;
using xbase::Date;

// Checks the season's start over a table of fixed dates, then drives the flag reset and the
// membership check against a club of four players made anew for each test. Keys are queued first,
// because screen.run takes the code through its boxes and lists to the end without stopping. The
// assertions then read what is left: register rows, recorded boxes and help topics, the screen and
// the files on disk. Matches have to be stored, and a season break set where the test needs one,
// before membershipCheck is called with a fixed date in place of today's.
TEST(MembershipSeasonStart, FollowsTheSeasonBreakOrTheCalendarYear) {
  // split decides whether month and day count. With split false they are ignored: a break of 1
  // October and a break of 0/0 both give 1 January.
  struct Case {
    Date today;
    bool split;
    int month, day;
    Date expected;
  };
  // The day of the break already belongs to the new season: 1 October 2025 gives itself, while 15
  // September 2025 still gives 1 October 2024.
  const Case cases[] = {
      {Date::fromYmd(2025, 9, 15), true, 10, 1, Date::fromYmd(2024, 10, 1)},
      {Date::fromYmd(2025, 10, 1), true, 10, 1, Date::fromYmd(2025, 10, 1)},
      {Date::fromYmd(2025, 12, 31), true, 10, 1, Date::fromYmd(2025, 10, 1)},
      {Date::fromYmd(2025, 9, 15), false, 10, 1, Date::fromYmd(2025, 1, 1)},
      {Date::fromYmd(2025, 1, 1), false, 0, 0, Date::fromYmd(2025, 1, 1)},
      // A break on 29 February falls on the 28th in other years.
      {Date::fromYmd(2025, 3, 1), true, 2, 29, Date::fromYmd(2025, 2, 28)},
      {Date::fromYmd(2024, 2, 28), true, 2, 29, Date::fromYmd(2023, 2, 28)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(membershipSeasonStart(c.today, c.split, c.month, c.day).dtos(), c.expected.dtos())
        << c.today.dtos();
  }
}

class Memberships : public test::SavedClubTest {
 protected:
  // Codes follow the order of adding: Adams 1, Smith 2, Brown 3, Taylor 4. The expected texts
  // below spell these numbers out, so a player added in between would break them. Smith's flag is
  // cleared so that the check has a No to show beside the Yes of the others.
  void SetUp() override {
    data.addTeamType();
    data.addOpponent("Little Snoring");
    adams = StatsData::addPlayer("Adams", "Alan", "A.J.");
    smith = StatsData::addPlayer("Smith", "John", "J.");
    brown = StatsData::addPlayer("Brown", "", "B.K.");
    taylor = StatsData::addPlayer("Taylor", "Tom", "T.");
    StatsData::setPlayer(smith, {{"MEMBER", test::yes(false)}});
  }

  // A match of club rows (innings 1, or the given one) and two opposition
  // rows whose codes are batting positions.
  static void store(Date date, std::vector<std::pair<int, int>> codesAndInnings) {
    StoredMatch m = StatsData::match(date);
    for (const auto& [code, innings] : codesAndInnings) {
      m.club.push_back(StatsData::batter(code, 1, "Bowled", 10, {{"INNINGS", test::num(innings)}}));
    }
    // Codes 1 and 2 are also the codes of Adams and Smith, so a code alone does not tell a club
    // player from an opponent.
    m.opposition.push_back(StatsData::batter(1, 1, "Bowled", 5));
    m.opposition.push_back(StatsData::batter(2, 2, "Bowled", 5));
    StatsData::store(m);
  }

  int adams = 0, smith = 0, brown = 0, taylor = 0;
};

// The three answers run one after another over the same register. Yes must stay last, since the
// two refusals are compared with the rows as they stood before the first run.
TEST_F(Memberships, ResetClearsEveryRealPlayersFlagOnlyWhenAnsweredYes) {
  // The blank record (code 0) is no player.
  dbf::WorkArea& players = StatsData::playerRow(0);
  // A flag on code 0 makes it visible whether the reset passes that row by: it must still be T at
  // the end.
  players.set("MEMBER", test::yes());
  players.commit();
  const std::string before = registerRows({"CODE", "MEMBER"});
  const struct {
    const char* name;
    std::vector<int> keys;
    bool cleared;
  } cases[] = {
      {"Esc", {key::Esc}, false},
      {"No", {key::Enter}, false},
      {"Yes", {key::Right, key::Enter, key::F8, key::Enter}, true},
  };
  for (const auto& c : cases) {
    // Emptied for each answer, so that a box recorded in an earlier round cannot satisfy the check
    // of this one.
    boxes.taken.clear();
    for (int k : c.keys) screen.press(k);
    ASSERT_TRUE(screen.run([] { resetMemberships(); })) << c.name << "\n" << screen.dump();
    EXPECT_EQ(boxes.saw("All done"), c.cleared) << c.name;
    if (!c.cleared) {
      EXPECT_EQ(registerRows({"CODE", "MEMBER"}), before) << c.name;
      continue;
    }
    // The rows below 0 keep an empty flag and do not gain an F; codes 1 to 4 end as F.
    EXPECT_EQ(registerRows({"CODE", "MEMBER"}),
              " -7|\n -6|\n -5|\n -4|\n -3|\n -2|\n -1|\n 0|T\n 1|F\n 2|F\n 3|F\n 4|F\n");
  }
  EXPECT_EQ(StatsData::table("CUMULATE").order(), 1);
  EXPECT_FALSE(screen.contains("RESET MEMBERSHIPS"));
}

TEST_F(Memberships, CheckListsTheSeasonsPlayersOnceAMatchAndErasesItsTable) {
  // With the break on 1 October and the check dated 15 September 2025, the season starts on 1
  // October 2024. Taylor's one match, on 28 September, falls three days before it.
  StatsData::setSeasonBreak(10, 1);
  store(Date::fromYmd(2024, 9, 28), {{adams, 1}, {taylor, 1}});  // the season before
  store(Date::fromYmd(2024, 10, 5), {{adams, 1}, {smith, 1}, {brown, 1}});
  // Two innings a side: Adams and Smith bat in both pairs.
  store(Date::fromYmd(2025, 5, 3), {{adams, 1}, {smith, 1}, {adams, 3}, {smith, 3}});

  std::string workTable;
  // The check erases member.dbf before it returns, so the table has to be read while the list is
  // still up. The help operation runs at that moment and takes the screen as well.
  kit::setHelpOperation([&](std::string_view topic, const term::WaitContext&) {
    paused.taken.push_back(test::wholeScreen(screen));
    helpTopics.emplace_back(topic);
    workTable = StatsData::readTable("member.dbf", {"CODE", "NAME", "MEMBER", "PLAYED"});
  });
  look().press(key::Esc);
  ASSERT_TRUE(screen.run([] { membershipCheck(Date::fromYmd(2025, 9, 15)); })) << screen.dump();

  // Adams has three batting rows in the season, one in October and two in May, but PLAYED is 2, as
  // two innings in one match count once.
  EXPECT_EQ(workTable, "1| Adams, Alan|T|2\n2| Smith, John|F|2\n3| Brown B.K.|T|1\n");
  EXPECT_EQ(helpTopics, std::vector<std::string>{"MEMBERSHIP"});
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("MEMBERSHIP PAID ANALYSIS"), std::string::npos) << shot;
  EXPECT_NE(shot.find("↑↓ PgUp PgDn Home End = MOVE   ▐   <F7> = PRINT   ▐   <Esc> = EXIT"),
            std::string::npos);
  EXPECT_NE(shot.find("╡ 3 Players Listed ╞"), std::string::npos) << shot;
  EXPECT_NE(shot.find(" PLAYER'S NAME            │ MEMBER │ PLAYED"), std::string::npos) << shot;
  // By name, with the flag in words and the matches played.
  const std::size_t adamsRow = shot.find(" Adams, Alan");
  const std::size_t brownRow = shot.find(" Brown B.K.");
  const std::size_t smithRow = shot.find(" Smith, John");
  // Asserted, not just expected: lineAt passes the position to substr, which throws when given
  // npos.
  ASSERT_NE(adamsRow, std::string::npos) << shot;
  EXPECT_LT(adamsRow, brownRow);
  EXPECT_LT(brownRow, smithRow);
  // Cuts from the name to the end of its line, so that a Yes or No in another player's row is not
  // taken for his.
  const auto lineAt = [&shot](std::size_t at) { return shot.substr(at, shot.find('\n', at) - at); };
  EXPECT_NE(lineAt(adamsRow).find(" Yes "), std::string::npos) << lineAt(adamsRow);
  EXPECT_NE(lineAt(smithRow).find(" No  "), std::string::npos) << lineAt(smithRow);
  EXPECT_EQ(shot.find("Taylor"), std::string::npos);

  // The table and both its indexes must be gone from the folder, and the alias closed in the
  // workspace.
  for (const char* file : {"member.dbf", "member.ntx", "member1.ntx"}) {
    EXPECT_FALSE(data.has(file)) << file;
  }
  EXPECT_EQ(workspace().find("MEMBER"), nullptr);
  EXPECT_FALSE(screen.contains("MEMBERSHIP"));
}

TEST_F(Memberships, CheckWithoutAMatchThisSeasonOnlySaysSo) {
  StatsData::setSeasonBreak(10, 1);
  store(Date::fromYmd(2024, 9, 28), {{adams, 1}});
  screen.press({key::F8, key::Enter});
  ASSERT_TRUE(screen.run([] { membershipCheck(Date::fromYmd(2025, 9, 15)); })) << screen.dump();
  EXPECT_TRUE(boxes.saw("No matches have been recorded for the current season!"));
  // Leaving early must not leave a work table behind either.
  EXPECT_FALSE(data.has("member.dbf"));
}

TEST_F(Memberships, F7PrintsTheMembershipJobAndTheListChangesNothing) {
  // 3 May 2025 is in the season whether that starts in January or at an autumn break, so no break
  // is set here.
  store(Date::fromYmd(2025, 5, 3), {{adams, 1}, {smith, 1}});
  std::vector<test::NamedCall>& prints = record("PRINT");
  const std::string before = registerRows({"CODE", "MEMBER", "PLAYED"});
  // F9, Ins and F10 do nothing; F4 has no search here.
  screen.press({key::F9, key::Ins, key::F10, key::F4, key::F8, key::Enter, key::F7, key::Esc});
  ASSERT_TRUE(screen.run([] { membershipCheck(Date::fromYmd(2025, 9, 15)); })) << screen.dump();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args, std::vector<std::string>{"MEMBERSHIP"});
  // A single box, the one for F4, also shows that F9, Ins and F10 raised none.
  ASSERT_EQ(boxes.taken.size(), 1u);
  EXPECT_NE(boxes.last().find("SORRY:  No Search facility available."), std::string::npos);
  EXPECT_EQ(registerRows({"CODE", "MEMBER", "PLAYED"}), before);
  EXPECT_EQ(StatsData::table("CONTROL").get("DELCOUNT").asNumber(), 0);
}

}  // namespace
}  // namespace tlr::registers
