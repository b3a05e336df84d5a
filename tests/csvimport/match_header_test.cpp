// The match details of an imported match: date, start time, umpires, home
// or away, toss and batting first, and the one-match check.
#include "csvimport/match_header.h"

#include <string>
#include <vector>

#include "platform/term/keys.h"
#include "tests/csvimport/import_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;
using testing::kPeekKey;

const std::string kMoreThanOneMatch =
    "IMPORT FILE ERROR:  The Import file contains data from more than one match!;Re-create new "
    "import file and try again.";
const std::string kHomeOrAway = "Please confirm if your team were the Home or Away side ...";

// Each import is a pair of calls: importHeader() leaves the tables open so that matchField() and
// the workspace can be checked, and endImport() clears them away. A test that imports more than
// once calls endImport() in between, also after a refusal, since the table is made before the
// header is read. Keys must be scripted before importHeader(), which runs the screen to its end.
class MatchHeaderTest : public ImportTest {
 protected:
  // Imports the file and its header with the keys scripted so far; the
  // result of importMatchData(), or false when the table was not made.
  bool importHeader(const ExportFile& file) {
    writeImport(file.text());
    aliases_ = createImport();
    if (aliases_.empty()) return false;
    bool imported = false;
    // run() reports on the key script, not on the import, so the import's own result comes out
    // through the captured variable.
    EXPECT_TRUE(screen.run([&] { imported = importMatchData(); }));
    return imported;
  }
  // As the driver ends an import, so that the next case starts afresh.
  void endImport() {
    // Tables are closed before their files are deleted, and the emptied list leaves no alias of a
    // closed table behind.
    closeDbf(aliases_);
    entry::deleteTempFiles("IMPORT");
    aliases_.clear();
  }
  // A test that does not call this keeps the fixture's club, "Anytown CC", which is in neither
  // side of the default title.
  static void setClub(const std::string& name) {
    EntryData::setControl("CLUBNAME", xbase::Value::text(name));
  }

 private:
  std::vector<std::string> aliases_;
};

TEST_F(MatchHeaderTest, TakesTheDetailsFromTheFirstDelivery) {
  setClub("Oldtown Cricket Club");
  ExportFile file;
  // The second umpire is the first name to differ from the opening one, here on the third ball;
  // the fourth ball's return to "U First" changes nothing.
  file.add({{kColMatchType, "Sunday Friendly"}, {kColUmpire, "U First"}})
      .add({{kColUmpire, "U First"}})
      .add({{kColUmpire, "U Second"}, {kColInnings, "2"}, {kColBatTeam, "Oldtown CC"}})
      .add({{kColUmpire, "U First"}, {kColInnings, "2"}, {kColBatTeam, "Oldtown CC"}});
  EXPECT_TRUE(importHeader(file));
  // No snapshot means no box: the club was found in the title, so the home-or-away question was
  // not put.
  EXPECT_TRUE(watch.snapshots.empty());
  EXPECT_EQ(matchField("MATCHDATE"), "20230610");
  EXPECT_EQ(matchField("HORA"), "H");
  EXPECT_EQ(matchField("TOSSWON"), "1");
  EXPECT_EQ(matchField("BATFIRST"), "F");
  EXPECT_EQ(matchField("STARTTIME"), "14.05");  // StartTime empty: from the TimeStamp
  EXPECT_EQ(matchField("MATCHTYPE"), "Sunday Friendly");
  EXPECT_EQ(matchField("VENUE"), "Oldtown Rec");
  EXPECT_EQ(matchField("UMPIRE1"), "U First");
  EXPECT_EQ(matchField("UMPIRE2"), "U Second");
  EXPECT_EQ(matchField("NO4THINNS"), "F");
  // IMPORT is left selected, on its first record.
  EXPECT_EQ(workspace().selected(), &EntryData::table("IMPORT"));
  EXPECT_EQ(EntryData::table("IMPORT").recordNumber(), 1u);
}

TEST_F(MatchHeaderTest, AnUncontestedTossIsCode4WhoeverIsNamed) {
  setClub("Oldtown Cricket Club");
  // The toss winner is left at the default, which would otherwise give code 1, so this shows that
  // the decision outranks the name.
  EXPECT_TRUE(importHeader(ExportFile().add({{kColTossDecisn, "uncontested"}})));
  EXPECT_EQ(matchField("TOSSWON"), "4");
}

TEST_F(MatchHeaderTest, AFileOfMoreThanOneMatchIsRefused) {
  setClub("Oldtown Cricket Club");
  struct Case {
    const char* what;
    ColumnValues last;
  };
  // Each case changes a single column of the second delivery: one differing value is enough to
  // refuse the file.
  const std::vector<Case> cases = {
      {"another start time", {{kColStartTime, "15:00"}}},
      {"another title", {{kColMatch, "Oldtown CC v Elsewhere CC"}}},
      {"another date", {{kColDate, "11/06/2023"}}},
  };
  for (const Case& c : cases) {
    // Without this, a box from the case before could satisfy showed().
    watch.snapshots.clear();
    screen.press({kPeekKey, key::Enter});
    EXPECT_FALSE(importHeader(ExportFile().add().add(c.last))) << c.what;
    EXPECT_TRUE(watch.showed(kMoreThanOneMatch)) << c.what << "\n" << watch.all();
    EXPECT_NE(watch.all().find("Abort Import"), std::string::npos);
    EXPECT_NE(watch.all().find("Import Help"), std::string::npos);
    endImport();
  }

  // The same title padded with blanks is the same match.
  EXPECT_TRUE(importHeader(ExportFile().add().add({{kColMatch, " Oldtown CC v Newby CC "}})));
  endImport();

  std::string topic;
  kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) { topic = asked; });
  // Right moves from "Abort Import" to "Import Help"; asking for help also ends the import with
  // false.
  screen.press({key::Right, key::Enter});
  EXPECT_FALSE(importHeader(ExportFile().add().add({{kColStartTime, "15:00"}})));
  EXPECT_EQ(topic, "IMPORT FILE");
}

// How the club is found in the title, and what follows from it.
struct HeaderCase {
  const char* what;
  std::string club;
  // Columns that replace the defaults of the file's only delivery.
  ColumnValues first;
  int answer;  // to the home-or-away question: 1 Home, 2 Away, 0 not asked
  const char* hora;
  // 1 the club's side, 2 the other side, 3 no winner named, 4 uncontested. The comparison ignores
  // outer blanks but not capitals: "oldtown cc" against "Oldtown CC" gives 2.
  const char* toss;
  // "T" when the side taken as the club's is the one batting in the first innings.
  const char* batFirst;
  // Hours and minutes as one decimal number, so a trailing zero is lost: 9:30 is 9.30 and reads
  // "9.3". Seconds are dropped, and an impossible time such as 25:00 gives way to the TimeStamp's
  // 14.05.
  const char* startTime;
};

TEST_F(MatchHeaderTest, FindsTheClubInTheTitleAndReadsTossAndBattingFromIt) {
  // The title is split at a "v" standing between blanks, so the one inside "Riverside" does not
  // divide it. The home side wins a tie: "town" is in both Oldtown and Newtown and gives "H". When
  // the club is not found, the answer picks the side, and toss and batting are then compared with
  // that side's name: Away makes it "Newby CC", hence toss 1 and batting first "T".
  const std::vector<HeaderCase> cases = {
      {"away side", "Newby CC", {{kColStartTime, "9:30"}}, 0, "A", "2", "T", "9.3"},
      {"a leading Cricket is passed over",
       "Cricket Club Newby",
       {{kColMatch, "Oldtown CC v Newby Club"}, {kColTossWonBy, "Newby Club"}},
       0,
       "A",
       "1",
       "F",
       "14.05"},
      {"a v inside a name",
       "Riverside",
       {{kColMatch, "Riverside CC v Newby CC"}, {kColTossWonBy, "Riverside CC"}},
       0,
       "H",
       "1",
       "F",
       "14.05"},
      {"found on both sides: home",
       "town",
       {{kColMatch, "Oldtown CC v Newtown CC"}},
       0,
       "H",
       "1",
       "F",
       "14.05"},
      {"a toss winner spelt otherwise",
       "Oldtown",
       {{kColTossWonBy, "oldtown cc"}},
       0,
       "H",
       "2",
       "F",
       "14.05"},
      {"a toss winner padded with blanks",
       "Oldtown",
       {{kColTossWonBy, " Oldtown CC "}},
       0,
       "H",
       "1",
       "F",
       "14.05"},
      {"a home side padded with blanks",
       "Oldtown",
       {{kColMatch, " Oldtown CC  v Newby CC"}},
       0,
       "H",
       "1",
       "F",
       "14.05"},
      {"no toss winner", "Oldtown", {{kColTossWonBy, ""}}, 0, "H", "3", "F", "14.05"},
      {"start time with seconds",
       "Oldtown",
       {{kColStartTime, "13:45:10"}},
       0,
       "H",
       "1",
       "F",
       "13.45"},
      {"start time not a time", "Oldtown", {{kColStartTime, "25:00"}}, 0, "H", "1", "F", "14.05"},
      {"not found: the user says Away",
       "Anytown CC",
       {{kColTossWonBy, "Newby CC"}},
       2,
       "A",
       "1",
       "T",
       "14.05"},
      {"not found: the user says Home", "Anytown CC", {}, 1, "H", "1", "F", "14.05"},
      {"a title without sides keeps the club key",
       "Oldtown Cricket Club",
       {{kColMatch, "Oldtown CC against Newby CC"}, {kColTossWonBy, "The Oldtown CC"}},
       2,
       "A",
       "1",
       "F",
       "14.05"},
  };
  for (const HeaderCase& c : cases) {
    setClub(c.club);
    watch.snapshots.clear();
    // Keys are scripted only where the question is expected.
    if (c.answer == 1) screen.press({kPeekKey, key::Enter});
    if (c.answer == 2) screen.press({kPeekKey, key::Right, key::Enter});
    EXPECT_TRUE(importHeader(ExportFile().add(c.first))) << c.what;
    // Checked both ways, so a question put needlessly fails as well as a missing one.
    EXPECT_EQ(watch.showed(kHomeOrAway), c.answer != 0) << c.what;
    EXPECT_EQ(matchField("HORA"), c.hora) << c.what;
    EXPECT_EQ(matchField("TOSSWON"), c.toss) << c.what;
    EXPECT_EQ(matchField("BATFIRST"), c.batFirst) << c.what;
    EXPECT_EQ(matchField("STARTTIME"), c.startTime) << c.what;
    endImport();
  }
}

TEST_F(MatchHeaderTest, EscAtTheHomeOrAwayQuestionEndsTheImport) {
  // Esc is neither Home nor Away: no side is assumed and importMatchData() returns false.
  screen.press({kPeekKey, key::Esc});
  EXPECT_FALSE(importHeader(ExportFile().add()));  // "Anytown CC" is in neither side
  EXPECT_TRUE(watch.showed(kHomeOrAway));
}

TEST_F(MatchHeaderTest, UmpiresAndTheSecondInningsComeFromTheWholeFile) {
  setClub("Oldtown Cricket Club");
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> deliveries;  // umpire, innings
    const char* umpire1;
    const char* umpire2;
    // Follows the last innings number in the file: odd (1 or 3) gives "T", even (2 or 4) gives
    // "F".
    const char* no4thInns;
  };
  // The first delivery alone decides UMPIRE1. If it names nobody, UMPIRE2 stays empty too, even
  // though "U Two" stands on a later ball. Names are compared without outer blanks, so " U One" is
  // not taken for a second umpire.
  const std::vector<Case> cases = {
      {"one umpire, one innings", {{"U One", "1"}, {"U One", "1"}}, "U One", "", "T"},
      {"alternating ends", {{"U One", "1"}, {"U Two", "1"}, {"U One", "2"}}, "U One", "U Two", "F"},
      {"one umpire, his name padded on one ball",
       {{"U One", "1"}, {" U One", "1"}, {"U Two", "2"}},
       "U One",
       "U Two",
       "F"},
      {"no umpire named", {{"", "1"}, {"U Two", "2"}}, "", "", "F"},
      {"two innings a side, the file ending in the third",
       {{"U One", "1"}, {"U One", "2"}, {"U One", "3"}},
       "U One",
       "",
       "T"},
      {"two innings a side, all four played",
       {{"U One", "1"}, {"U One", "2"}, {"U One", "3"}, {"U One", "4"}},
       "U One",
       "",
       "F"},
  };
  for (const Case& c : cases) {
    ExportFile file;
    for (const auto& [umpire, innings] : c.deliveries) {
      file.add({{kColUmpire, umpire}, {kColInnings, innings}});
    }
    EXPECT_TRUE(importHeader(file)) << c.what;
    EXPECT_EQ(matchField("UMPIRE1"), c.umpire1) << c.what;
    EXPECT_EQ(matchField("UMPIRE2"), c.umpire2) << c.what;
    EXPECT_EQ(matchField("NO4THINNS"), c.no4thInns) << c.what;
    endImport();
  }
}

}  // namespace
}  // namespace tlr::test
