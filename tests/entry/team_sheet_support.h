// Shared by the team sheet, sheet preparation and bowler selection tests:
// a club of 30 registered players (surnames in alphabetical order, so the
// register picker lists them in code order), a team type, an opponent and
// the work tables of a new match.
#pragma once

#include <string>
#include <vector>

#include "entry/team_sheets.h"
#include "platform/term/keys.h"
#include "platform/xbase/date.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::test {

inline constexpr int kPeek = testing::kPeekKey;

class TeamSheetTest : public EntryTest {
 protected:
  TeamSheetTest() {
    entry::clearHowManyBattersAsked();
    codes = data.addPlayers(22);
    for (const char* surname :
         {"Walsh", "Ward", "Watson", "Webb", "West", "White", "Wood", "Wright"}) {
      codes.push_back(data.addPlayer(surname, "", "W.X."));
    }
    teamType = data.addTeamType();
    opponent = data.addOpponent("Otherton CC");
  }

  // The work tables of a new match against the opponent; `superOver` with
  // two innings a side makes the second pair a super over.
  void newMatch(int inningsPerSide, bool superOver = false, bool clubFirst = true) {
    data.createWorkTables(inningsPerSide);
    data.startMatch(teamType, opponent, xbase::Date::fromYmd(2023, 6, 10), 13.3);
    data.setMatch({{"SUPEROVER", xbase::Value::logical(superOver)},
                   {"BATFIRST", xbase::Value::logical(clubFirst)}});
  }

  std::string match(std::string_view field) {
    EntryData::table("MATCH").goTop();
    return shownValue(EntryData::table("MATCH").get(field));
  }

  // Runs the body on the scripted screen; fails the test when it waited
  // for keys beyond the script.
  template <typename Body>
  void play(Body body) {
    EXPECT_TRUE(screen.run(body)) << watch.all();
  }

  std::vector<int> codes;
  int teamType = 0;
  int opponent = 0;
};

}  // namespace tlr::test
