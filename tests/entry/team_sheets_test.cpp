// The names screen of a team sheet: picking and typing players, the
// questions of finishing, duplicate names, adding rows and the batting
// order of a second sheet; and the innings sequence.

#include "entry/team_sheets.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "entry/innings_sequence.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/title.h"
#include "platform/term/cp437.h"
#include "tests/entry/team_sheet_support.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using test::EntryData;
using test::kPeek;
using xbase::Value;
using Column = std::vector<std::string>;

// Plays scripted keys into the batting names screen and checks what it returned, which boxes it
// showed and which rows it left in the work tables. A test makes the tables with newMatch, may
// fill a sheet beforehand, queues its keys and then calls names(), which runs the screen under
// play(); the keys have to be queued before that call. A kPeek in the script keeps a copy of the
// screen for the checks afterwards. The how-many-may-bat answer outlives a single sheet, so the
// fixture clears it for each test. The last tests call the box arithmetic and the innings sequence
// directly.
class NamesScreen : public test::TeamSheetTest {
 protected:
  // The result starts as false, so a test that expects true passes only when enterBatNames itself
  // returned true. Where false is expected, the check inside play() tells a real abort from a
  // script that ran out of keys.
  bool names(std::string_view alias, std::string_view mode) {
    bool result = false;
    play([&] { result = enterBatNames(alias, mode, true); });
    return result;
  }

  // The screen copy taken while a box or list with this text waited.
  std::string shotWith(std::string_view text) const {
    for (const std::string& shot : watch.snapshots) {
      if (shot.find(text) != std::string::npos) return shot;
    }
    return {};
  }

  // The sheet's rows as python3-dbf reads them: position, code, name,
  // captain and keeper marks.
  static std::string expectedClubRows(int players, int captain, int keeper) {
    // The position doubles as the register code, which holds only for players picked in code order
    // from 1. With (9, 9, 9) the last player's line starts "9|9|" and ends "|*|+"; an extras line
    // ends in two bars because those rows carry no marks.
    std::string rows;
    for (int p = 1; p <= players; ++p) {
      rows += std::to_string(p) + "|" + std::to_string(p) + "|" + EntryData::registerName(p) + "|" +
              (p == captain ? "*" : "") + "|" + (p == keeper ? "+" : "") + "\n";
    }
    for (const ExtrasRow& extras : kExtrasRows) {
      rows += std::to_string(extras.batOrder) + "|" + std::to_string(extras.code) + "|" +
              std::string(extras.name) + "||\n";
    }
    return rows;
  }
};

TEST_F(NamesScreen, NineClubPlayersAcceptedTheEmptyRowsGoAndTheLastCanCaptainAndKeep) {
  newMatch(1);
  // Each pick takes the first of the Recent Players, who then leaves that
  // list: the players come in code order. The tenth pick ends with F10.
  for (int pick = 0; pick < 9; ++pick) screen.press(key::Enter);
  // The first Y accepts the number of players, the second the batting order. A new sheet has
  // eleven rows, so two were never filled and must be missing from the table read below.
  screen.press({key::F10, kPeek, 'Y', kPeek, 'Y'});
  screen.press({kPeek});
  // From the first name, eight Downs reach the ninth. The keeper's list starts again at its first
  // name and takes the same eight, so both marks fall on player 9.
  for (int down = 0; down < 8; ++down) screen.press(key::Down);
  screen.press(key::Enter);
  for (int down = 0; down < 8; ++down) screen.press(key::Down);
  screen.press(key::Enter);

  EXPECT_TRUE(names("CLUB1", "NEW"));
  EXPECT_TRUE(watch.showed("<F10> Pressed!  Do you want to accept 9 players?"));
  EXPECT_TRUE(watch.showed("ONLY INNINGS:;Is this batting order correct?"));
  EXPECT_EQ(EntryData::readTable("club1.dbf", {"BATORDER", "CODE", "NAME", "CAPTAIN", "WKEEPER"}),
            expectedClubRows(9, 9, 9));
  EXPECT_EQ(match("ELEVENBATS"), "F");

  const std::string captainList = shotWith("WHO WAS CAPTAIN?");
  ASSERT_FALSE(captainList.empty()) << watch.all();
  // The list is built from the sheet and not from the register: the nine picked players are on it,
  // the tenth registered one is not.
  for (int code = 1; code <= 9; ++code) {
    EXPECT_NE(captainList.find(EntryData::registerName(code)), std::string::npos) << code;
  }
  EXPECT_NE(captainList.find("Not known"), std::string::npos);
  EXPECT_EQ(captainList.find(EntryData::registerName(10)), std::string::npos);
  EXPECT_NE(captainList.find("Only INNINGS for ANYTOWN CC"), std::string::npos);
}

TEST_F(NamesScreen, ThirteenPlayersAskHowManyMayBatOncePerMatch) {
  newMatch(1);
  for (int pick = 0; pick < 11; ++pick) screen.press(key::Enter);
  // A new sheet has eleven rows, so each further player needs Ins to add a row before Enter can
  // pick him.
  screen.press({key::Ins, key::Enter, key::Ins, key::Enter});
  // The answers have to come in this order: Y for 13 players, O for only eleven batting, Y for the
  // batting order, then one Esc to leave the captain's list and one for the keeper's.
  screen.press({key::F10, kPeek, 'Y', kPeek, 'O', 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("CLUB1", "NEW"));
  EXPECT_TRUE(watch.showed("<F10> Pressed!  Do you want to accept 13 players?"));
  EXPECT_TRUE(
      watch.showed("More than 11 Players were entered!;Please confirm how many players were "
                   "permitted to bat?;Note: This will be set the same for all innings."));
  EXPECT_EQ(match("ELEVENBATS"), "T");
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "CODE"),
            (Column{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}));
  EXPECT_TRUE(howManyBattersAsked());

  // The other side also has 13: the question is not asked again.
  EntryData::nameSheet("OPPS1", 11);
  EntryData::setRow("OPPS1", 12, {{"CODE", Value::number(12, 4)}, {"NAME", Value::text("A ONE")}});
  EntryData::setRow("OPPS1", 13, {{"CODE", Value::number(13, 4)}, {"NAME", Value::text("B TWO")}});
  // The first sheet's copies must go, or the count of four below would take them in.
  watch.snapshots.clear();
  screen.press({key::F10, kPeek, 'Y', kPeek, 'Y', kPeek, key::Esc, kPeek, key::Esc});
  EXPECT_TRUE(names("OPPS1", "NEW"));
  EXPECT_TRUE(watch.showed("<F10> Pressed!  Do you want to accept 13 players?"));
  EXPECT_FALSE(watch.showed("More than 11 Players were entered!"));
  // One copy for each kPeek: number of players, batting order, captain and keeper. A how-many box
  // would have used up one of the answers and put the script out of step.
  EXPECT_EQ(watch.snapshots.size(), 4u);
  EXPECT_EQ(match("ELEVENBATS"), "T");
}

TEST_F(NamesScreen, AllPlayersMayBatClearsElevenToBat) {
  newMatch(1);
  // The flag is set beforehand so that the F at the end can only come from the answer A. It also
  // shows that a stored T does not suppress the question while it has not been asked in this
  // match.
  data.setMatch({{"ELEVENBATS", Value::logical(true)}});
  EntryData::nameSheet("OPPS1", 11);
  EntryData::setRow("OPPS1", 12, {{"CODE", Value::number(12, 4)}, {"NAME", Value::text("A ONE")}});
  screen.press({key::F10, 'Y', 'A', 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("OPPS1", "NEW"));
  EXPECT_EQ(match("ELEVENBATS"), "F");
}

TEST_F(NamesScreen, ASmallerSideDoesNotUndoTheHowManyMayBatAnswer) {
  newMatch(1);
  EntryData::nameSheet("CLUB1", 13);
  screen.press({key::F10, 'Y', 'O', 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("CLUB1", "NEW"));
  EXPECT_EQ(match("ELEVENBATS"), "T");
  // Nine opponents named: the screen waits on the first row.
  EntryData::nameSheet("OPPS1", 9);
  // Nine is not above eleven, so no how-many question comes: the first Y accepts the number, the
  // second the order. Both sides share the one MATCH record, so an F written for this small side
  // would wipe out the answer given for the club.
  screen.press({key::F10, kPeek, 'Y', 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("OPPS1", "NEW"));
  EXPECT_TRUE(watch.showed("<F10> Pressed!  Do you want to accept 9 players?"));
  EXPECT_EQ(match("ELEVENBATS"), "T");
}

TEST_F(NamesScreen, AnEditAsksBeforeChangingElevenToBat) {
  newMatch(1);
  data.setMatch({{"ELEVENBATS", Value::logical(true)}});
  // howManyBatters returns 1 for eleven only and 2 for all players; 3, further down, is Abort. N
  // keeps the stored answer after one question, while Y leads on to the how-many question, where A
  // picks all.
  const struct {
    std::vector<int> keys;
    int answer;
    const char* elevenBats;
  } cases[] = {
      {{kPeek, 'N'}, 1, "T"},
      {{'Y', 'A'}, 2, "F"},
  };
  // The order of the cases matters: the second relies on the first having left T in ELEVENBATS, so
  // that there is an eleven-only match to change.
  for (const auto& c : cases) {
    for (int k : c.keys) screen.press(k);
    int answer = 0;
    play([&] { answer = howManyBatters("EDIT"); });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(match("ELEVENBATS"), c.elevenBats);
  }
  EXPECT_TRUE(
      watch.showed("ATTENTION:  This match was initially entered as only 11 permitted to "
                   "bat!;;Do you wish to change this?"));
  // Outside an edit, once answered in the match, eleven to bat stands.
  data.setMatch({{"ELEVENBATS", Value::logical(true)}});
  // No keys and no play() here: the call has to answer from ELEVENBATS without waiting at a box.
  EXPECT_EQ(howManyBatters("NEW"), 1);
  // Forgetting that the question was asked brings it back, although ELEVENBATS is still T. End
  // moves to the last choice and Enter takes it, which gives 3.
  clearHowManyBattersAsked();
  screen.press({key::End, key::Enter});  // "Abort"
  play([] { EXPECT_EQ(howManyBatters("NEW"), 3); });
}

TEST_F(NamesScreen, AnAddedRowLeftWithoutAPlayerGoesAgain) {
  newMatch(1);
  EntryData::nameSheet("CLUB1", 11);
  // The first Esc leaves the picker that Ins opened, and the empty twelfth row must go with it.
  // The second Esc asks about leaving, and A aborts.
  screen.press({key::Ins, key::Esc, kPeek, key::Esc, 'A'});
  EXPECT_FALSE(names("CLUB1", "NEW"));
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "CODE").size(), 11u);
  // Fourteen is the height for eleven rows, from 5 to 19 as the NamesBox test has it; a twelfth
  // row left in the box would make it fifteen.
  EXPECT_EQ(namesBox().bottom - namesBox().top, 14);
}

TEST_F(NamesScreen, ATwentyThirdPlayerIsRefused) {
  newMatch(1);
  EntryData::nameSheet("CLUB1", 22);
  screen.press({key::Ins, kPeek, key::Enter, key::Esc, 'A'});
  EXPECT_FALSE(names("CLUB1", "NEW"));
  EXPECT_TRUE(watch.showed("CODER ERROR:  We can't fit anymore batters on the page!!"));
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "CODE").size(), 22u);
  EXPECT_FALSE(screen.tones().empty());
}

TEST_F(NamesScreen, ATypedNameTwiceIsRefused) {
  newMatch(1);
  screen.type("j smith").press(key::Enter);
  // Nothing of the refused name may remain in row 2: NAME stays blank and CODE 0, while row 1
  // keeps both. Enter closes the message, the first Esc gives up the row, the second asks about
  // leaving and A aborts.
  screen.type("j smith").press({key::Enter, kPeek, key::Enter, key::Esc, key::Esc, 'A'});
  EXPECT_FALSE(names("OPPS1", "NEW"));
  EXPECT_TRUE(
      watch.showed("ERROR:  Player \"J SMITH\" has already been entered for Batter 1;Player's "
                   "names must be unique."));
  EXPECT_EQ(EntryData::field("OPPS1", 1, "NAME"), "J SMITH");
  EXPECT_EQ(EntryData::field("OPPS1", 1, "CODE"), "1");
  EXPECT_EQ(EntryData::field("OPPS1", 2, "NAME"), "");
  EXPECT_EQ(EntryData::field("OPPS1", 2, "CODE"), "0");
}

TEST_F(NamesScreen, OppositionNamesAreTypedInCapitalsWithTheirPositionAsCode) {
  newMatch(1);
  for (const char* name : {"a able", "b baker", "c cole"}) screen.type(name).press(key::Enter);
  // F10 is pressed on the fourth row, which is open for typing but empty. The eight rows without a
  // name are dropped on acceptance, so the columns below hold three values and not eleven.
  screen.press({key::F10, 'Y', 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("OPPS1", "NEW"));
  EXPECT_EQ(EntryData::column("OPPS1", kOrderBatters, "NAME"),
            (Column{"A ABLE", "B BAKER", "C COLE"}));
  EXPECT_EQ(EntryData::column("OPPS1", kOrderBatters, "CODE"), (Column{"1", "2", "3"}));
}

// What is typed goes to the row the user is on: Up from the row being
// entered moves up, a row with a name waits to be opened with Enter, and
// Enter opens that row with its name, not the one below.
TEST_F(NamesScreen, EnterOpensTheNamedRowTheUserMovedUpToWithItsName) {
  newMatch(1);
  for (const char* name : {"a able", "b bakre", "c chamb"}) screen.type(name).press(key::Enter);
  screen.press({key::Up, key::Up});  // from the fourth row, being entered, to the second
  screen.press(key::Enter);
  // Five Rights put the cursor behind "B BAK". Typing replaces what is there, so "er" takes the
  // place of "RE" and gives "B BAKER"; if it inserted, the name would become "B BAKERRE".
  for (int right = 0; right < 5; ++right) screen.press(key::Right);
  screen.type("er").press(key::Enter);  // "B BAKRE" corrected in place
  screen.press(key::Down);              // the third row waits; the fourth opens by itself
  screen.type("d dean").press(key::Enter);
  screen.press({key::F10, 'Y', 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("OPPS1", "NEW"));
  const std::string rows = EntryData::readTable("opps1.dbf", {"BATORDER", "CODE", "NAME"});
  // The players' rows, before the extras rows (from position 95).
  EXPECT_EQ(rows.substr(0, rows.find("\n9")), "1|1|A ABLE\n2|2|B BAKER\n3|3|C CHAMB\n4|4|D DEAN");
}

TEST_F(NamesScreen, TwoRowsOfOneNameAreRefusedAtF10) {
  newMatch(1);
  EntryData::nameSheet("OPPS1", 11);
  // This has to equal a name that nameSheet gives to another row; if the names it deals out
  // change, this one must follow.
  EntryData::setRow("OPPS1", 5, {{"NAME", Value::text("J ARCHER")}});
  // Eleven players bring no question about their number, so the first box after F10 is the
  // duplicate message, and the sheet does not get as far as the batting order question.
  screen.press({key::F10, kPeek, key::Enter, key::Esc, 'A'});
  EXPECT_FALSE(names("OPPS1", "NEW"));
  EXPECT_TRUE(watch.showed("ERROR: Duplicate name found!;Please make name unique."));
  EXPECT_FALSE(watch.showed("Is this batting order correct?"));
}

TEST_F(NamesScreen, ImportedPlayersOfOneCardNameTakeTheirFullNames) {
  newMatch(1);
  EntryData::nameSheet("OPPS1", 11);
  EntryData::setRow("OPPS1", 1,
                    {{"NAME", Value::text("J.SMITH")}, {"IMPORTNAME", Value::text("John Smith")}});
  EntryData::setRow("OPPS1", 2,
                    {{"NAME", Value::text("J.SMITH")}, {"IMPORTNAME", Value::text("Jack Smith")}});
  // In an import the clash is settled without a message: both rows take IMPORTNAME in capitals and
  // are marked in DUPNAME. The single Y is for the batting order, and the two Esc leave the
  // captain's and keeper's lists.
  screen.press({key::F10, 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("OPPS1", "IMPORT"));
  // Each expected line has 13 characters with its line end, so 26 covers exactly the first two
  // rows.
  EXPECT_EQ(EntryData::readTable("opps1.dbf", {"NAME", "DUPNAME"}).substr(0, 26),
            "JOHN SMITH|T\nJACK SMITH|T\n");
  EXPECT_EQ(EntryData::field("OPPS1", 3, "DUPNAME"), "F");
}

TEST_F(NamesScreen, ASecondSheetTakesOnlyItsBattingOrder) {
  newMatch(2);
  EntryData::nameSheet("CLUB2", 11);
  // "R" on the first batter and "L" on the last change nothing; "L" on
  // batter 3 puts him fourth.
  screen.press({'R', key::Down, key::Down, 'L'});
  // The highlight moves with the lowered batter to row 4, and seven Downs from there reach row 11.
  // Had it stayed on row 3, they would end on row 10 and the "l" would swap the last two.
  for (int down = 0; down < 7; ++down) screen.press(key::Down);
  // Esc does not leave a second sheet, so F10 still finishes it. After the Y no captain or keeper
  // list follows, as it would on a first sheet.
  screen.press({'l', key::Esc, key::F10, kPeek, 'Y'});
  EXPECT_TRUE(names("CLUB2", {}));
  EXPECT_EQ(EntryData::column("CLUB2", kOrderBatters, "CODE"),
            (Column{"1", "2", "4", "3", "5", "6", "7", "8", "9", "10", "11"}));
  EXPECT_TRUE(watch.showed("SECOND INNINGS:;Is this batting order correct?"));
  const std::string shot = shotWith("SECOND INNINGS:");
  EXPECT_NE(shot.find("SET BATTING ORDER for 2nd INNINGS for ANYTOWN CC"), std::string::npos);
  EXPECT_NE(shot.find("Set the batting order for the 2nd innings."), std::string::npos);
  EXPECT_NE(shot.find("↑↓ = MOVE TO HIGHLIGHT NAME   ▐   <F10> = FINISH"), std::string::npos);
}

TEST_F(NamesScreen, ImportedOrderIsCorrectedWithRaiseAndLower) {
  newMatch(1);
  EntryData::nameSheet("OPPS1", 11);
  // The highlight follows the moved batter: "r" takes batter 2 to row 1, two Downs lead to row 3,
  // and "L" puts batter 3 fourth. Small and capital letters work alike. The result is 2, 1, 4, 3
  // and the rest unchanged.
  screen.press(
      {key::Down, 'r', key::Down, key::Down, 'L', key::F10, kPeek, 'Y', key::Esc, key::Esc});
  EXPECT_TRUE(names("OPPS1", "IMPORT"));
  EXPECT_EQ(EntryData::column("OPPS1", kOrderBatters, "CODE"),
            (Column{"2", "1", "4", "3", "5", "6", "7", "8", "9", "10", "11"}));
  EXPECT_NE(shotWith("ONLY INNINGS").find("Very ocasionally IMPORT might get the batting order"),
            std::string::npos);
}

// A sheet whose fall of wickets was typed before its batting order is
// changed: the fourth batter raised above the third (or the third lowered)
// on a second sheet entered again and on an import's first sheet.
struct OrderChangeCase {
  const char* name;
  const char* alias;
  const char* file;
  const char* mode;
  int inningsPerSide;
  std::vector<int> keys;
};

// GoogleTest finds this function by its name and uses it to show the parameter in messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const OrderChangeCase& c, std::ostream* out) {
  *out << c.name;
}

class OrderChangeWithFall : public NamesScreen,
                            public ::testing::WithParamInterface<OrderChangeCase> {
 protected:
  // The player rows as python3-dbf reads them, by batting position:
  // "CODE|BATOUT|STAND|TIME|FOWTYPE|PARTNERA|PARTNERB".
  static std::map<int, std::string> playerRows(std::string_view file) {
    std::istringstream lines(EntryData::readTable(
        file, {"BATORDER", "CODE", "BATOUT", "STAND", "TIME", "FOWTYPE", "PARTNERA", "PARTNERB"}));
    std::map<int, std::string> rows;
    for (std::string line; std::getline(lines, line);) {
      // The text before the first bar becomes the key and the rest stays whole.
      // "3|4|2|5|14.5|N|..." is stored under 3 as "4|2|5|14.5|N|...", with the leading spaces of
      // the partner texts kept.
      const auto bar = line.find('|');
      const int position = std::stoi(line.substr(0, bar));
      if (position < kExtrasFromPosition) rows[position] = line.substr(bar + 1);
    }
    return rows;
  }
};

TEST_P(OrderChangeWithFall, WicketsStayWithTheirPositionsAndOutgoingBattersFollowThePlayers) {
  const OrderChangeCase& c = GetParam();
  newMatch(c.inningsPerSide);
  EntryData::nameSheet(c.alias, 11);
  // Wicket 2 is batter 4's, out while 3 was retired; wicket 4 is batter 3's.
  struct Wicket {
    int batOut, stand;
    double time;
    const char* kind;
    const char* partnerA;
    const char* partnerB;
  };
  // Entry k - 1 is wicket k and goes to the row at position k. batOut is the outgoing batter's
  // place in the order, not the number of the wicket.
  const Wicket typed[] = {{1, 10, 14.05, "N", "   1 4", "   2 6"},
                          {4, 15, 14.35, "R", "   2 9", "   4 7"},
                          {2, 5, 14.5, "N", "   2 11", "   3 5 (n/o)"},
                          {3, 30, 15.1, "N", "   3 20", "   5 8"},
                          {5, 12, 15.25, "N", "   5 12", "   6 3"}};
  for (int k = 1; k <= 5; ++k) {
    const Wicket& w = typed[k - 1];
    EntryData::setRow(c.alias, k,
                      {{"BATOUT", Value::number(w.batOut, 2)},
                       {"STAND", Value::number(w.stand, 3)},
                       {"TIME", Value::number(w.time, 5, 2)},
                       {"FOWTYPE", Value::text(w.kind)},
                       {"PARTNERA", Value::text(w.partnerA)},
                       {"PARTNERB", Value::text(w.partnerB)}});
  }
  for (const int k : c.keys) screen.press(k);
  EXPECT_TRUE(names(c.alias, c.mode));

  // Players 3 and 4 change places; each row keeps its wicket, and the
  // outgoing batters 3 and 4 are renumbered with them.
  std::map<int, std::string> expected{{1, "1|1|10|14.05|N|   1 4|   2 6"},
                                      {2, "2|3|15|14.35|R|   2 9|   4 7"},
                                      {3, "4|2|5|14.5|N|   2 11|   3 5 (n/o)"},
                                      {4, "3|4|30|15.1|N|   3 20|   5 8"},
                                      {5, "5|5|12|15.25|N|   5 12|   6 3"}};
  // Rows 6 to 11 had no wicket, so their code is followed by six empty fields. Above them, codes 3
  // and 4 have changed rows, and with them BATOUT 4 in row 2 became 3 and BATOUT 3 in row 4 became
  // 4. Stand, time, kind and partner texts are as typed.
  for (int k = 6; k <= 11; ++k) expected[k] = std::to_string(k) + "||||||";
  EXPECT_EQ(playerRows(c.file), expected);
}

// The keys: to batter 4 and "R"aise him, or to batter 3 and "L"ower him;
// then F10 and the answers that confirm the sheet.
const std::vector<int> kRaiseFourthOnASecondSheet{key::Down, key::Down, key::Down, 'R',
                                                  key::F10,  kPeek,     'Y'};
// Two more Esc than for the second sheet, because a first sheet goes on to ask for captain and
// keeper.
const std::vector<int> kLowerThirdOnAFirstSheet{key::Down, key::Down, 'L',      key::F10,
                                                kPeek,     'Y',       key::Esc, key::Esc};

// Both routes must give the same rows, so one expected map serves them. The lambda turns the case
// name into part of the test name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    NamesScreen, OrderChangeWithFall,
    ::testing::Values(OrderChangeCase{"RaiseOnASecondSheet", "CLUB2", "club2.dbf", "", 2,
                                      kRaiseFourthOnASecondSheet},
                      OrderChangeCase{"LowerOnAnImportsFirstSheet", "OPPS1", "opps1.dbf", "IMPORT",
                                      1, kLowerThirdOnAFirstSheet}),
    [](const ::testing::TestParamInfo<OrderChangeCase>& info) { return info.param.name; });

TEST_F(NamesScreen, HeadingsAndLegendsOfAFirstSheet) {
  newMatch(2, true);
  EntryData::nameSheet("OPPS1", 11);
  // The first Esc turns down the batting order question and returns to the names, the second asks
  // about leaving, and A aborts.
  screen.press({key::F10, kPeek, key::Esc, key::Esc, 'A'});
  EXPECT_FALSE(names("OPPS1", "NEW")) << watch.all();
  ASSERT_FALSE(watch.snapshots.empty());
  const std::string& shot = watch.snapshots.front();
  EXPECT_NE(shot.find("ENTER PLAYERS' NAMES IN BATTING ORDER for OTHERTON CC PRIMARY INNINGS"),
            std::string::npos)
      << shot;
  EXPECT_NE(shot.find("↑↓=MOVE ▐ <Ins> =ADD PLAYER ▐ <Enter> =ENTER NAME ▐ <F10> =FINISH ▐ "
                      "<Esc> =ABORT"),
            std::string::npos)
      << shot;
  EXPECT_NE(shot.find("BATTER'S NAME"), std::string::npos);
}

// A long club name is shortened in the heading so that its innings words
// stay whole within the 80 columns.
TEST_F(NamesScreen, ALongClubNameIsShortenedInTheHeadingAndTheInningsWordsStay) {
  EntryData::setControl("CLUBNAME", Value::text("Much Wittering Cricket Club"));
  newMatch(1);
  screen.press({key::Esc, key::F10, kPeek, 'A'});  // the picker left, no players
  EXPECT_FALSE(names("CLUB1", "NEW"));
  ASSERT_FALSE(watch.snapshots.empty());
  const std::string& shot = watch.snapshots.front();
  EXPECT_NE(shot.find("ENTER PLAYERS' NAMES IN BATTING ORDER for MUCH WITTERING C.C. ONLY INNINGS"),
            std::string::npos)
      << shot;
}

// The club's name is table text: the player picker's heading shows its
// letters as the title does, as they were typed.
TEST_F(NamesScreen, ThePickersHeadingShowsTheClubsNameAsTheTitleDoes) {
  struct Case {
    const char* typed;
    const char* shown;  // in capitals
  };
  const Case cases[] = {{"Ébury Vale", "ÉBURY VALE"}, {"Çelik Ünited", "ÇELIK ÜNITED"}};
  // F1 in the picker keeps its screen.
  std::vector<std::string> pickerScreens;
  // F1 serves as the camera here: the help operation is replaced by one that copies all rows of
  // the console while the picker is open.
  kit::setHelpOperation([&](std::string_view, const term::WaitContext&) {
    std::string image;
    for (int r = 0; r < term::console().rows(); ++r) image += screen.row(r) + "\n";
    pickerScreens.push_back(image);
  });
  newMatch(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EntryData::setControl("CLUBNAME", Value::text(term::cp437(c.typed)));
    pickerScreens.clear();
    screen.press({key::F1, key::Esc, key::F10, kPeek, 'A'});  // the picker looked at and left
    play([] {
      // The frame is drawn inside the run, after CLUBNAME has changed, so that the title carries
      // this case's name and can be compared with the picker's heading.
      kit::resetScreen(titleText());  // the match entry's frame
      enterBatNames("CLUB1", "NEW", true);
    });
    ASSERT_EQ(pickerScreens.size(), 1u) << watch.all();
    const std::string& picker = pickerScreens.front();
    EXPECT_NE(picker.find(std::string("SELECT PLAYERS' NAMES IN BATTING ORDER for ") + c.shown),
              std::string::npos)
        << picker;
    EXPECT_NE(picker.find(std::string(c.shown) + " ▐ TALLORA"), std::string::npos) << picker;
  }
  kit::setHelpOperation({});
}

TEST_F(NamesScreen, NoPlayersAtF10OffersToEnterNames) {
  newMatch(1);
  screen.press({key::Esc, key::F10, kPeek, 'A'});
  EXPECT_FALSE(names("OPPS1", "NEW"));
  EXPECT_TRUE(watch.showed("<F10> Pressed!;But no Players have been selected?"));
}

TEST_F(NamesScreen, StartAgainEmptiesTheSheet) {
  newMatch(1);
  EntryData::nameSheet("CLUB1", 12);
  screen.press({key::Esc, 'S', key::Esc, key::Esc, 'A'});
  EXPECT_FALSE(names("CLUB1", "NEW"));
  // Twelve rows were filled, but starting again gives the eleven empty ones of a new sheet.
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "NAME"), Column(11, ""));
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "CODE"), Column(11, "0"));
}

TEST(NamesBox, GrowsDownUntilTheLineLimitThenUpUntilRowThreeThenDown) {
  test::HeadlessConsole screen;
  const struct {
    const char* mode;
    int bottomAt16;  // after five players more
  } modes[] = {{"NEW", 24}, {"IMPORT", 22}};
  for (const auto& m : modes) {
    const int limit = setLineLimit(m.mode);
    NamesBox box = setNamesBox(11);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.bottom, 19);
    // Each added player makes the box one row taller. Under NEW all five rows go below, 19 + 5 =
    // 24; under IMPORT, whose limit is lower, three go below, 19 + 3 = 22, and two above.
    for (int position = 12; position <= 16; ++position) box = resizeBox(true, position, limit);
    EXPECT_EQ(box.bottom, m.bottomAt16) << m.mode;
    // Both modes end alike at 22 players: two rows above, 5 - 2 = 3, and nine below, 19 + 9 = 28.
    // The limit decides the order of growth, not the final size.
    for (int position = 17; position <= 22; ++position) box = resizeBox(true, position, limit);
    EXPECT_EQ(box.top, 3) << m.mode;
    EXPECT_EQ(box.bottom, 28) << m.mode;
    // Taking rows back undoes each growth.
    for (int position = 22; position >= 12; --position) box = resizeBox(false, position, limit);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.bottom, 19);
  }
  EXPECT_EQ(setLineLimit("NEW"), 17);
  EXPECT_EQ(setLineLimit(""), 17);
  EXPECT_EQ(setLineLimit("IMPORT"), 14);
  EXPECT_EQ(setNamesBox(22).top, 3);
}

class InningsSequence : public test::TeamSheetTest {};

TEST_F(InningsSequence, ByWhoBattedFirstAndTheFollowOn) {
  newMatch(2);
  const struct {
    int perSide;
    bool clubFirst;
    bool followOn;
    Column order;
  } cases[] = {
      {1, true, false, {"CLUB1", "OPPS1"}},
      {1, false, false, {"OPPS1", "CLUB1"}},
      {1, true, true, {"CLUB1", "OPPS1"}},
      {2, true, false, {"CLUB1", "OPPS1", "CLUB2", "OPPS2"}},
      {2, true, true, {"CLUB1", "OPPS1", "OPPS2", "CLUB2"}},
      {2, false, false, {"OPPS1", "CLUB1", "OPPS2", "CLUB2"}},
      {2, false, true, {"OPPS1", "CLUB1", "CLUB2", "OPPS2"}},
  };
  for (const auto& c : cases) {
    data.setMatch(
        {{"BATFIRST", Value::logical(c.clubFirst)}, {"FOLLOWON", Value::logical(c.followOn)}});
    // The sequence takes its length from perSide and not from the tables that are open. A
    // follow-on swaps the second pair only, so with one innings a side the flag changes nothing.
    EXPECT_EQ(inningsSequence(c.perSide, "NEW"), c.order) << c.perSide << c.clubFirst << c.followOn;
  }
}

TEST_F(InningsSequence, AnEditLeavesOutALastInningsWithoutOvers) {
  newMatch(2);
  data.setMatch({{"BATFIRST", Value::logical(false)}});
  // The club bats second here, so its innings is the last one; OVERS2ND is still blank, and an
  // edit leaves CLUB1 out. PRINT lists it in the same state.
  EXPECT_EQ(inningsSequence(1, "EDIT"), Column{"OPPS1"});
  EXPECT_EQ(inningsSequence(1, "PRINT"), (Column{"OPPS1", "CLUB1"}));
  data.setMatch({{"OVERS2ND", Value::number(12.3, 5, 1)}});
  EXPECT_EQ(inningsSequence(1, "EDIT"), (Column{"OPPS1", "CLUB1"}));
  // With two innings a side the last innings is the fourth, and OVERS2ND no longer decides: three
  // sheets are listed until OVERS4TH holds a number, then four.
  EXPECT_EQ(inningsSequence(2, "EDIT").size(), 3u);
  data.setMatch({{"OVERS4TH", Value::number(3, 5, 1)}});
  EXPECT_EQ(inningsSequence(2, "EDIT").size(), 4u);
}

}  // namespace
}  // namespace tlr::entry
