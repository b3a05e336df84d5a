// The match entry driver, headless, with every screen typed: the innings
// question, the details form, both names screens with their captain and
// keeper, the bowlers, the batting and bowling cards, the fall of wickets,
// the summaries and the last question. The store's save is replaced by one
// that records the job it was given.

#include "entry/match_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/date_text.h"
#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using test::EntryData;
using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

const Date kMatchDay = Date::fromYmd(2023, 6, 10);

// A batter as the card is typed: dismissal by its place in the dismissal
// list (3 "Bowled"), and runs.
struct Batter {
  int dismissal = 3;
  int runs = 0;
};

class MatchEntryTest : public test::EntryTest {
 protected:
  MatchEntryTest() {
    data.addPlayers(22);
    teamType = data.addTeamType();
    opponent = data.addOpponent("Newby CC");
    setMatchSave([this](std::string_view mode) {
      saves.emplace_back(mode);
      return saveAnswer;
    });
  }
  ~MatchEntryTest() override { setMatchSave({}); }

  void peek() { screen.press(kPeekKey); }

  // Keys choosing item `n` of a pick list.
  void pick(int n) {
    screen.press(key::Home);
    for (int i = 1; i < n; ++i) screen.press(key::Down);
    screen.press(key::Enter);
  }

  // The details form of a new match: the team type, its duration, the
  // date, 13.30, the opponent, home, the club won the toss and batted (or
  // bowled), the venue, confirmed.
  void typeDetails(bool clubBatsFirst = true) {
    screen.press(key::Enter);
    screen.press({key::Enter, key::Enter});
    std::string digits;
    for (char c : xbase::dtoc(kMatchDay)) {
      if (c >= '0' && c <= '9') digits += c;
    }
    screen.type(digits);
    screen.type("13.30");
    screen.press(key::Enter);
    screen.press({'H', 'Y', clubBatsFirst ? 'Y' : 'N'});
    screen.type("The Park").press(key::Enter);
    for (int field = 0; field < 6; ++field) screen.press(key::Enter);
    screen.press('Y');
  }

  // The club's names screen: the first `players` of the recent players in
  // code order, captain the first, keeper the last.
  void typeClubNames(int players = 11) {
    for (int i = 0; i < players; ++i) screen.press(key::Enter);
    screen.press(key::F10);
    if (players != 11) screen.press('Y');
    screen.press('Y');
    pick(1);
    pick(players);
  }

  void typeOppositionNames(int players = 11) {
    for (int i = 0; i < players; ++i) {
      screen.type(std::string(EntryData::kOppositionNames[static_cast<std::size_t>(i % 11)]));
      screen.press(key::Enter);
    }
    screen.press(key::F10);
    if (players != 11) screen.press('Y');
    screen.press('Y');
    pick(1);
    pick(players);
  }

  // The first `count` players bowled, in turn.
  void typeBowlers(int count) {
    for (int i = 0; i < count; ++i) screen.press(key::Enter);
    screen.press(key::Esc);
    if (count >= 2) screen.press('Y');
  }

  // The batting card: every dismissal from the top (a bowled batter by
  // the first bowler), then every batter's runs, then the byes, and F10.
  void typeBattingCard(const std::vector<Batter>& batters, int byes) {
    for (std::size_t i = 0; i < batters.size(); ++i) {
      if (i > 0) screen.press(key::Down);
      screen.press(key::Enter);
      pick(batters[i].dismissal);
      if (batters[i].dismissal == 3) pick(1);
    }
    for (std::size_t i = 1; i < batters.size(); ++i) screen.press(key::Up);
    screen.press({key::Right, key::Right});
    for (const Batter& batter : batters) {
      if (batter.runs > 0) screen.type(std::to_string(batter.runs)).press(key::Enter);
      screen.press(key::Down);
    }
    screen.press(key::Down);
    if (byes > 0) screen.type(std::to_string(byes)).press(key::Enter);
    screen.press({key::F10, 'N', key::Enter});
  }

  // The bowling card: each bowler's overs and runs, in bowling order, then
  // F10. The first move to the right brings the card's tip.
  struct Bowler {
    std::string overs;
    int runs = 0;
  };
  void typeBowlingCard(const std::vector<Bowler>& bowlers, bool clubBowls = false) {
    for (std::size_t i = 0; i < bowlers.size(); ++i) {
      if (i > 0) screen.press(key::Down);
      // A typed decimal fills the field, which then moves on by itself.
      screen.type(bowlers[i].overs);
      if (bowlers[i].overs.find('.') == std::string::npos) screen.press(key::Enter);
      screen.press(key::Right);
      if (i == 0) screen.press({key::Enter, key::Right});
      screen.press(key::Right);
      screen.type(std::to_string(bowlers[i].runs)).press(key::Enter);
      screen.press({key::Left, key::Left});
    }
    screen.press(key::F10);
    // The club's bowlers' dot balls are asked for: not entered.
    if (clubBowls) screen.press({'N', key::Enter});
  }

  // The fall-of-wickets grid: no times, then the score at each wicket and
  // the outgoing batter (batter k out at wicket k).
  void typeFallOfWickets(const std::vector<int>& scores) {
    screen.press('N');
    for (std::size_t k = 0; k < scores.size(); ++k) {
      const std::string score = std::to_string(scores[k]);
      screen.type(score);
      if (score.size() < 3) screen.press(key::Enter);
      const std::string batter = std::to_string(k + 1);
      screen.type(batter);
      if (batter.size() < 2) screen.press(key::Enter);
    }
  }

  std::vector<std::string> saves;
  bool saveAnswer = true;
  int teamType = 0;
  int opponent = 0;
};

TEST_F(MatchEntryTest, Explore) {
  screen.press(key::Enter);
  typeDetails();
  typeClubNames();
  typeBowlers(4);
  typeOppositionNames();
  typeBowlers(4);
  std::vector<Batter> club(10, Batter{3, 0});
  club[0].runs = 100;
  club[1].runs = 30;
  club.push_back({1, 0});
  typeBattingCard(club, 13);
  typeBowlingCard({{"10", 40}, {"10", 30}, {"10", 30}, {"8.4", 30}});
  screen.press('Y');
  typeFallOfWickets({20, 60, 100, 110, 115, 120, 125, 130, 135, 143});
  peek();
  screen.press('Y');
  std::vector<Batter> opps(10, Batter{3, 0});
  opps[0].runs = 90;
  opps[1].runs = 20;
  opps.push_back({1, 0});
  typeBattingCard(opps, 15);
  typeBowlingCard({{"10", 40}, {"10", 30}, {"10", 20}, {"5", 20}}, true);
  screen.press('N');
  peek();
  screen.press('Y');
  peek();
  screen.press('Y');
  EXPECT_TRUE(screen.run([] { enterAnalysis("NEW"); })) << watch.all();
  ADD_FAILURE() << watch.all();
}

}  // namespace
}  // namespace tlr::entry
