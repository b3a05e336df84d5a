// The captaincy and toss request over a small club, run from the analysis
// entry as the menu runs it: the summary per captain and the toss list by
// match as the browses find them (a recording FIELDBROWSE reads the tables
// with python3-dbf while the menu has them open), the menu itself, and the
// four files gone when it is left.

#include "analysis/captain.h"

#include "analysis/averages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/criteria_box.h"
#include "analysis/request_tables.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

constexpr const char* kCaptainFiles[] = {"capt.dbf", "captcode.ntx", "captname.ntx", "toss.dbf"};

class Captaincy : public AnalysisTest {
 protected:
  // What the summary and detail browses were called with and found.
  struct Shown {
    std::string job;
    std::string selected;  // the table selected for the browse
    int order = 0;
    std::string rows;  // the table's rows as python3-dbf reads them
  };
  std::vector<Shown> shown;

  Captaincy() {
    data.startClub(3);
    replace("FIELDBROWSE", [this](const std::vector<Value>& args) {
      Shown seen;
      seen.job = args.at(0).asText();
      if (dbf::WorkArea* area = workspace().selected()) {
        seen.selected = area->alias();
        seen.order = area->order();
      }
      seen.rows = seen.job == "CAPTAIN"
                      ? StatsData::readTable(
                            "capt.dbf", {"CODE", "FIRSTNAME", "SURNAME", "CAPTAINED", "WON", "LOST",
                                         "DRAWN", "TIED", "ABANDONED", "TOSSWON", "TOSSLOST",
                                         "TOSSUN", "TOSSNR", "TOSSWONBAT"})
                      : StatsData::readTable("toss.dbf",
                                             {"MATCHDATE", "OPPS", "TEAMTYPE", "HORA", "FIRSTNAME",
                                              "SURNAME", "TOSS", "BATTED", "RESULT", "STARTTIME"});
      shown.push_back(seen);
      return Value();
    });
  }

  bool captainFilesLeft() const {
    for (const char* file : kCaptainFiles) {
      if (data.has(file)) return true;
    }
    return false;
  }

  // The criteria as offered (oldest to newest, all opponents, one team
  // type so not asked, both venues), then time for the walk.
  void criteriaAsOffered() {
    screen.press({key::Enter, key::Enter, key::Enter, key::Enter});
    screen.waitTicks(100000);
  }
};

TEST_F(Captaincy, SummaryAndDetailCountEachCaptainedMatchOnce) {
  // Alan Adams: an uncontested toss in a two-innings match he won, then a
  // toss won, batting first, and lost. Brian Baker: a toss lost, drawn
  // away; a toss not recorded, abandoned.
  data.storeCaptained(Date::fromYmd(2023, 5, 6), 1, 4, true, "Won by 10 runs", "H", true);
  data.storeCaptained(Date::fromYmd(2023, 6, 3), 1, 1, true, "Lost by 2 wickets");
  data.storeCaptained(Date::fromYmd(2023, 7, 1), 2, 2, false, "Drawn", "A");
  data.storeCaptained(Date::fromYmd(2023, 8, 5), 2, 3, false, "Abandoned");

  criteriaAsOffered();
  screen.press({kPeekKey, key::Enter});              // the menu; "1. Summary"
  screen.press({key::Down, key::Enter});             // "2. Detail"
  screen.press(key::Esc);                            // leaves the menu
  screen.press({kPeekKey, key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("CAPTAIN"); })) << screen.dump();
  EXPECT_TRUE(screen.scriptFinished());

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].job, "CAPTAIN");
  EXPECT_EQ(shown[0].selected, "CAPT");
  EXPECT_EQ(shown[0].order, analysis::kCaptNameOrder);
  // CODE|FIRSTNAME|SURNAME|CAPTAINED|WON|LOST|DRAWN|TIED|ABANDONED|TOSSWON|
  // TOSSLOST|TOSSUN|TOSSNR|TOSSWONBAT
  EXPECT_EQ(shown[0].rows,
            "1|Alan|Adams|2|1|1|0|0|0|1|0|1|0|1\n"
            "2|Brian|Baker|2|0|0|1|0|1|0|1|0|1|0\n");
  EXPECT_EQ(shown[1].job, "TOSS");
  EXPECT_EQ(shown[1].selected, "TOSS");
  EXPECT_EQ(shown[1].rows,
            "20230506|1|1|H|Alan|Adams|Un-C|1st|Won|13\n"
            "20230603|1|1|H|Alan|Adams|Won|1st|Lost|13\n"
            "20230701|1|1|A|Brian|Baker|Lost|2nd|Drawn|13\n"
            "20230805|1|1|H|Brian|Baker|N/R|2nd|Abandoned|13\n");

  // The menu, over the criteria box with the matches found.
  ASSERT_GE(watch.snapshots.size(), 2u);
  const std::string& menu = watch.snapshots[0];
  for (const char* text : {"CAPTAINCY AND TOSS MENU", "CHOOSE OPTION", "1. Summary", "2. Detail"}) {
    EXPECT_NE(menu.find(text), std::string::npos) << text << "\n" << menu;
  }
  const analysis::CriteriaBox& box = analysis::criteriaBox();
  std::istringstream rows(menu);
  std::string row;
  for (int r = 0; r <= box.matchesRow; ++r) std::getline(rows, row);
  EXPECT_NE(row.find("Matches Found: 4 "), std::string::npos) << menu;
  // Leaving the menu is no failure: the entry offers another search.
  EXPECT_FALSE(watch.showed("ERROR:  Criteria search failed!")) << watch.all();
  EXPECT_TRUE(watch.showed("Enter another search criteria?"));
  EXPECT_FALSE(captainFilesLeft());
}

TEST_F(Captaincy, LeavingTheMenuErasesItsFilesAndAnotherSearchBuildsThemAgain) {
  data.storeCaptained(Date::fromYmd(2023, 5, 6), 1, 4, true, "Won by 10 runs");
  data.storeCaptained(Date::fromYmd(2024, 6, 1), 2, 1, true, "Won by 3 runs");

  bool filesAtFirstExit = true;
  criteriaAsOffered();
  screen.press(key::Esc);                // leaves the menu at once
  screen.press({kPeekKey, key::Enter});  // another search: "Yes"
  // The second search: from 01/01/2024.
  screen.type("01012024").press(key::Enter);
  screen.press({key::Enter, key::Enter, key::Enter});
  screen.waitTicks(100000);
  screen.press({key::Enter, key::Esc});              // the summary, then leave
  screen.press({kPeekKey, key::Right, key::Enter});  // no other search
  // The repeat question's copy of the screen is taken after the first menu.
  watch.snapshots.clear();
  term::console().setHotKey(kPeekKey, [&](const term::WaitContext&) {
    if (filesAtFirstExit) filesAtFirstExit = captainFilesLeft();
  });
  ASSERT_TRUE(screen.run([] { analysis::averages("CAPTAIN"); })) << screen.dump();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_FALSE(filesAtFirstExit);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rows, "2|Brian|Baker|1|1|0|0|0|0|1|0|0|0|1\n");
  EXPECT_FALSE(captainFilesLeft());
}

TEST_F(Captaincy, EscDuringTheWalkStillLeadsToTheMenu) {
  data.storeCaptained(Date::fromYmd(2023, 5, 6), 1, 4, true, "Won by 10 runs");
  data.storeCaptained(Date::fromYmd(2023, 6, 3), 2, 1, true, "Won by 3 runs");
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter});
  screen.press(key::Esc);                            // at the first match
  screen.press({kPeekKey, key::Right, key::Enter});  // "Yes": abort
  screen.press({key::Enter, key::Esc});              // the summary, then leave
  screen.press({key::Right, key::Enter});            // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("CAPTAIN"); })) << screen.dump();
  EXPECT_TRUE(
      watch.showed("<Esc> key pressed!;;Processing paused...;Do you want to abort "
                   "this process?"))
      << watch.all();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rows, "");  // aborted before the first captain was read
  EXPECT_FALSE(captainFilesLeft());
}

TEST_F(Captaincy, TheTablesLayoutsAreWhatOtherToolsRead) {
  ASSERT_TRUE(screen.run([] { EXPECT_TRUE(analysis::makeCaptain()); }));
  EXPECT_EQ(StatsData::tableShape("capt.dbf"), "15 0");
  EXPECT_EQ(StatsData::tableShape("toss.dbf"), "11 0");
  EXPECT_EQ(StatsData::table("CAPT").orderKey(2),
            "UPPER( surname ) + UPPER( firstname ) + initials");
  analysis::eraseCaptainTables();
  EXPECT_FALSE(captainFilesLeft());
  EXPECT_FALSE(data.isOpen("CAPT"));
}

}  // namespace
}  // namespace tlr::test
