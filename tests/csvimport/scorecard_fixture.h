// Shared by the tests of the players, team sheets and scorecards import: the
// import fixture (club "Anytown CC", registers, work tables, headless
// screen, a Downloads folder of its own) with a team type of six-ball overs
// and the opponents "Newby CC"; a ball-by-ball file is written there and
// loaded by the import's own first steps (CREATEIMPORTDBF and
// IMPORTMATCHDATA), and MATCH is completed as the details form would.
//
//   class MyTest : public tlr::test::ScorecardImportTest {};
//   TEST_F(MyTest, ...) {
//     BallByBallFile file;
//     file.add({.batter = "Alan Adams", ...});
//     load(file);
//     confirmNames(...);
//     EXPECT_FALSE(importPlayers());
//   }
#pragma once

#include <string>
#include <vector>

#include "csvimport/import_players.h"
#include "csvimport/import_table.h"
#include "csvimport/match_header.h"
#include "entry/innings_sequence.h"
#include "entry/team_sheets.h"
#include "platform/term/keys.h"
#include "tests/csvimport/ball_by_ball_file.h"
#include "tests/csvimport/import_fixture.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::test {

// A one-innings match of three overs a side. Anytown CC bat first: Alan
// Adams (1), Zak Zephyr (2, not in the register), Colin Clarke (3), David
// Davies (4); Peter Bell bowls overs 1 and 3 with a wide, a no-ball hit for
// four and two byes off a legal ball in his first, Roy Cook over 2; Zephyr
// is caught by the keeper Kevin Grant at 11 (13:36), Adams run out by Mark
// Foster at the bowler's end at 18 (13:41); Clarke and Davies are in at
// the end, 27 for 2 (13:48). Newby CC reply with Neil Ives (1), Dan James
// (2), Will Knight (3) and Mark Foster (4) against Edward Evans (overs 1 and
// 3) and Frank Fletcher (over 2): James out "LBW" at 1 (14:20), Knight
// caught by Alan Adams at 6 (14:25); 15 for 2 (14:40). Anytown win by 12.
inline BallByBallFile threeOverMatch() {
  const auto ball = [](int innings, int over, const char* striker, int position,
                       const char* nonStriker, const char* bowler, int runs = 0) {
    return Ball{.innings = innings,
                .over = over,
                .batter = striker,
                .nonStriker = nonStriker,
                .battingPos = position,
                .bowler = bowler,
                .runs = runs,
                .timeStamp = innings == 1 ? "10/06/23 13:30:00" : "10/06/23 14:10:00"};
  };
  const auto with = [](Ball b, const auto& change) {
    change(b);
    return b;
  };
  constexpr const char* adams = "Alan Adams";
  constexpr const char* zephyr = "Zak Zephyr";
  constexpr const char* clarke = "Colin Clarke";
  constexpr const char* davies = "David Davies";
  constexpr const char* ives = "Neil Ives";
  constexpr const char* james = "Dan James";
  constexpr const char* knight = "Will Knight";
  constexpr const char* foster = "Mark Foster";
  constexpr const char* bell = "Peter Bell";
  constexpr const char* cook = "Roy Cook";
  constexpr const char* evans = "Edward Evans";
  constexpr const char* fletcher = "Frank Fletcher";

  BallByBallFile file;
  file.add(ball(1, 1, adams, 1, zephyr, bell, 1));
  file.add(ball(1, 1, zephyr, 2, adams, bell));
  file.add(with(ball(1, 1, zephyr, 2, adams, bell), [](Ball& b) {
    b.extra = "Wide";
    b.extraRuns = 1;
    b.bowlerExtr = 1;
  }));
  file.add(with(ball(1, 1, zephyr, 2, adams, bell, 4), [](Ball& b) {
    b.extra = "No Ball";
    b.extraRuns = 1;
    b.bowlerExtr = 1;
  }));
  file.add(with(ball(1, 1, zephyr, 2, adams, bell), [](Ball& b) {
    b.extra = "Bye";
    b.extraRuns = 2;
  }));
  file.add(ball(1, 1, zephyr, 2, adams, bell, 2));
  file.add(with(ball(1, 1, zephyr, 2, adams, bell), [](Ball& b) {
    b.wicket = "Caught";
    b.fielder1 = "Kevin Grant";
    b.field1Pos = "Wicketkeeper";
    b.timeStamp = "10/06/23 13:36:10";
  }));
  file.add(ball(1, 1, clarke, 3, adams, bell, 1));
  file.add(ball(1, 2, adams, 1, clarke, cook));
  file.add(ball(1, 2, adams, 1, clarke, cook, 6));
  file.add(with(ball(1, 2, clarke, 3, adams, cook), [](Ball& b) {
    b.wicket = "Run Out";
    b.dismissBat = "Alan Adams";
    b.fielder1 = "Mark Foster";
    b.timeStamp = "10/06/23 13:41:30";
  }));
  file.add(ball(1, 2, davies, 4, clarke, cook, 1));
  file.add(ball(1, 2, clarke, 3, davies, cook, 4));
  file.add(ball(1, 2, clarke, 3, davies, cook));
  file.add(ball(1, 3, davies, 4, clarke, bell));
  file.add(ball(1, 3, davies, 4, clarke, bell, 1));
  file.add(ball(1, 3, clarke, 3, davies, bell));
  file.add(ball(1, 3, clarke, 3, davies, bell));
  file.add(ball(1, 3, clarke, 3, davies, bell, 1));
  file.add(with(ball(1, 3, davies, 4, clarke, bell, 2),
                [](Ball& b) { b.timeStamp = "10/06/23 13:48:00"; }));

  file.add(ball(2, 1, ives, 1, james, evans));
  file.add(ball(2, 1, ives, 1, james, evans, 1));
  file.add(ball(2, 1, james, 2, ives, evans));
  file.add(with(ball(2, 1, james, 2, ives, evans), [](Ball& b) {
    b.wicket = "LBW";
    b.timeStamp = "10/06/23 14:20:00";
  }));
  file.add(ball(2, 1, knight, 3, ives, evans, 1));
  file.add(ball(2, 1, ives, 1, knight, evans));
  file.add(ball(2, 2, knight, 3, ives, fletcher, 4));
  file.add(ball(2, 2, knight, 3, ives, fletcher));
  file.add(with(ball(2, 2, knight, 3, ives, fletcher), [](Ball& b) {
    b.wicket = "Caught";
    b.fielder1 = "Alan Adams";
    b.timeStamp = "10/06/23 14:25:00";
  }));
  file.add(ball(2, 2, foster, 4, ives, fletcher, 2));
  file.add(ball(2, 2, foster, 4, ives, fletcher, 1));
  file.add(ball(2, 2, ives, 1, foster, fletcher));
  file.add(ball(2, 3, foster, 4, ives, evans, 1));
  file.add(ball(2, 3, ives, 1, foster, evans));
  file.add(ball(2, 3, ives, 1, foster, evans, 2));
  file.add(ball(2, 3, ives, 1, foster, evans));
  file.add(ball(2, 3, ives, 1, foster, evans, 1));
  file.add(with(ball(2, 3, foster, 4, ives, evans, 2),
                [](Ball& b) { b.timeStamp = "10/06/23 14:40:00"; }));
  return file;
}

class ScorecardImportTest : public ImportTest {
 protected:
  ScorecardImportTest() {
    entry::clearHowManyBattersAsked();
    teamType = data.addTeamType();
    opponent = data.addOpponent("Newby CC");
  }

  // Writes the file, runs the import's first steps and fills in MATCH what
  // the details form would: the team type with its format, the opponents.
  // `period` "B" makes the match one counted in balls.
  void load(const BallByBallFile& file, char period = 'O') {
    writeImport(file.text());
    aliases = csvimport::createImportDbf();
    ASSERT_FALSE(aliases.empty()) << watch.all();
    ASSERT_TRUE(csvimport::importMatchData()) << watch.all();
    EntryData::setMatch({{"TEAMTYPE", xbase::Value::number(teamType, 3)},
                         {"OPPS", xbase::Value::number(opponent, 3)},
                         {"OPPSNAME", xbase::Value::text("Newby CC")},
                         {"PERIOD", xbase::Value::text(std::string(1, period))},
                         {"DURATION", xbase::Value::number(period == 'B' ? 100 : 40, 3)}});
  }

  int inningsPerSide() const { return aliases.size() > 3 ? 2 : 1; }
  std::vector<std::string> sequence() const {
    return entry::inningsSequence(inningsPerSide(), "IMPORT");
  }

  // The keys that confirm a first sheet on the names screen as the import
  // left it: F10, "Yes" to a count other than 11 (the sheet's last batting
  // position), "Yes" to the order, nobody as captain, and nobody as keeper
  // when one is asked for.
  void confirmNames(bool keeperAsked, int positions = 11) {
    screen.press(term::key::F10);
    if (positions != 11) screen.press('Y');
    screen.press({'Y', term::key::Esc});
    if (keeperAsked) screen.press(term::key::Esc);
  }

  // IMPORTPLAYERDATA over the innings sequence on the scripted screen;
  // fails the test when it waited for keys beyond the script.
  bool importPlayers() {
    bool abandoned = true;
    EXPECT_TRUE(screen.run([&] { abandoned = csvimport::importPlayerData(sequence()); }))
        << watch.all();
    return abandoned;
  }

  // A field of the sheet row carrying that import name.
  static std::string rowField(std::string_view alias, std::string_view importName,
                              std::string_view field) {
    dbf::WorkArea& sheet = EntryData::table(alias);
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      if (shownValue(sheet.get("IMPORTNAME")) == importName) return shownValue(sheet.get(field));
    }
    return "<no row>";
  }

  std::string shotWith(std::string_view text) const {
    for (const std::string& shot : watch.snapshots) {
      if (shot.find(text) != std::string::npos) return shot;
    }
    return {};
  }

  int teamType = 0;
  int opponent = 0;
  std::vector<std::string> aliases;
};

}  // namespace tlr::test
