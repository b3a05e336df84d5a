// The opponents' names screen in the real program at 80 x 30: a name
// corrected on a row moved up to lands on that row, and the row below keeps
// its own; python3-dbf reads the sheet while the screen is still open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/end_to_end_fixture.h"

namespace tlr::e2e {
namespace {

TEST_F(EndToEnd, EnterOnAnOpponentsRowMovedUpToOpensThatRowWithItsName) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  // The opponents won the toss and batted: their names are asked first.
  ASSERT_TRUE(enterNewMatchDetails(*tlr, /*wonToss=*/false, /*battedFirst=*/false));

  ASSERT_TRUE(tlr->waitFor("BATTING ORDER for NEWBY CC", kStepTimeout)) << tlr->capture();
  for (const char* name : {"A ABLE", "B BAKRE", "C CHAMB"}) {
    tlr->sendText(name);
    tlr->sendKeys({"Enter"});
    ASSERT_TRUE(tlr->waitFor(name, kStepTimeout)) << name << "\n" << tlr->capture();
  }
  // From the fourth row, being entered, up to the second; Enter opens it
  // with its name, and the last two letters are typed over.
  ASSERT_TRUE(answer(*tlr, "C CHAMB", {"Up"}));
  ASSERT_TRUE(answer(*tlr, "C CHAMB", {"Up"}));
  ASSERT_TRUE(answer(*tlr, "B BAKRE", {"Enter"}));
  tlr->sendKeys({"Right", "Right", "Right", "Right", "Right"});
  tlr->sendText("ER");
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("B BAKER", kStepTimeout)) << tlr->capture();
  const std::string screen = tlr->capture();
  EXPECT_NE(screen.find("C CHAMB"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ER CHAMB"), std::string::npos) << screen;

  const test::ProgramResult sheet =
      test::runProgram({"/usr/bin/python3", "-c",
                        "import sys, dbf\n"
                        "t = dbf.Table(sys.argv[1], codepage='cp437')\n"
                        "t.open(dbf.READ_ONLY)\n"
                        "for r in t:\n"
                        "  if 0 < r['batorder'] < 5: print(r['batorder'], r['name'].strip())\n",
                        (data_ / "opps1.dbf").string()});
  EXPECT_EQ(sheet.output, "1 A ABLE\n2 B BAKER\n3 C CHAMB\n4 \n");

  // Abandoned: the work tables go.
  ASSERT_TRUE(answer(*tlr, "B BAKER", {"Escape"}));
  ASSERT_TRUE(answer(*tlr, "Do you want to ...", {"A"}));
  ASSERT_TRUE(tlr->waitFor("New match entry aborted!", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(waitForGone(*tlr, "New match entry aborted!"));
  quit(*tlr);
  EXPECT_FALSE(fs::exists(data_ / "opps1.dbf"));
}

}  // namespace
}  // namespace tlr::e2e
