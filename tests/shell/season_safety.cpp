// What keeps the season's data safe: the cumulative validation, and the
// tables read back with other tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

void SeasonScenario::validate(test::TmuxSession& tlr) {
  openOtherMenu(tlr);
  tlr.sendKeys({"Left"});  // from "Other" to "Data Files"
  ASSERT_TRUE(tlr.waitFor("Team-Types", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Down", "Down", "Enter"});  // "Maintenance"
  ASSERT_TRUE(tlr.waitFor("Cumulative Validation", kStepTimeout)) << tlr.capture();
  for (int row = 0; row < 6; ++row) tlr.sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(tlr, "Cumulative Validation"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(tlr.waitFor("No discrepancies found.", 60s)) << tlr.capture();
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(waitForGone(tlr, "No discrepancies found."));
  tlr.sendKeys({"Escape"});  // out of "Maintenance"
  ASSERT_TRUE(waitForGone(tlr, "Data Backup"));
}

void SeasonScenario::checkTables(const std::vector<Match>& matches,
                                 const std::vector<Batting>& figures) {
  std::vector<std::string> results;
  for (const Match& match : matches) results.emplace_back(match.result);
  std::sort(results.begin(), results.end());
  // The tables agree: two fixtures, and each batter's innings, not outs
  // and runs summed from the club's INDIV rows.
  const test::ProgramResult tables = test::runProgram(
      {"/usr/bin/python3", "-c",
       "import sys, dbf\n"
       "f = dbf.Table(sys.argv[1], codepage='cp437')\n"
       "f.open(dbf.READ_ONLY)\n"
       "print(len(f), sorted(r['result'].strip() for r in f))\n"
       "p = dbf.Table(sys.argv[3], codepage='cp437')\n"
       "p.open(dbf.READ_ONLY)\n"
       "names = {r['code']: r['surname'].strip() for r in p}\n"
       "i = dbf.Table(sys.argv[2], codepage='cp437')\n"
       "i.open(dbf.READ_ONLY)\n"
       "out = {}\n"
       "for r in i:\n"
       "  if not r['clubplayer'] or r['howout'].strip() in ('Did Not Bat', 'Absent', ''): "
       "continue\n"
       "  n = names.get(r['code'], '?')\n"
       "  s = out.setdefault(n, [0, 0, 0])\n"
       "  s[0] += 1; s[1] += r['howout'].strip() == 'Not Out'; s[2] += int(r['score'])\n"
       "for n in sorted(out): print(n, *out[n])\n",
       (data_ / "TLR090.DBF").string(), (data_ / "TLR030.DBF").string(),
       (data_ / "TLR070.DBF").string()});
  std::string expected = std::to_string(matches.size()) + " [";
  for (std::size_t m = 0; m < results.size(); ++m) {
    expected += (m > 0 ? ", '" : "'") + results[m] + "'";
  }
  expected += "]\n";
  for (const Batting& batter : figures) {
    const std::string name = playerName(batter.player);
    expected += name.substr(name.find(' ') + 1) + " " + std::to_string(batter.innings) + " " +
                std::to_string(batter.notOuts) + " " + std::to_string(batter.runs) + "\n";
  }
  EXPECT_EQ(tables.output, expected) << tables.exitCode;
}

}  // namespace tlr::season
