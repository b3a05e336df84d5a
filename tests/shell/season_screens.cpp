// The statistics screens of the season, read from the pane and checked
// against the figures worked out from the scorecards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

namespace {

// The screen's lines.
std::vector<std::string> linesOf(const std::string& screen) {
  // An empty screen gives one empty line, and text ending in a newline gives a last empty one,
  // because the loop still runs when `at` equals the size. For "a\nb" it takes "a" from 0 to 1,
  // then "b" from 2 to 3, and stops at 4. The `min` turns the npos of a last line without a
  // newline into the screen's size.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= screen.size()) {
    const std::size_t end = std::min(screen.find('\n', at), screen.size());
    lines.push_back(screen.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// A browse row's cells by their headings: the heading line is the one
// holding "PLAYER'S NAME".
std::map<std::string, std::string> rowOf(const std::string& screen, std::string_view name) {
  const std::vector<std::string> headings = cellsOf(lineWith(screen, "PLAYER'S NAME"));
  const std::vector<std::string> cells = cellsOf(lineWith(screen, name));
  std::map<std::string, std::string> row;
  // Headings and cells are paired by position and the shorter list ends the pairing, so the map is
  // empty when either line gives no cells. Callers read it with `row[...]`, which yields an empty
  // string for a heading that got no cell.
  for (std::size_t at = 0; at < headings.size() && at < cells.size(); ++at) {
    row[headings[at]] = cells[at];
  }
  return row;
}

// A count as the screens' "@Z" pictures show it: blank for none.
std::string countText(int count) {
  return count == 0 ? std::string() : std::to_string(count);
}

// The item of the statistics menu at place `item` (1 to 18).
::testing::AssertionResult chooseStatsItem(test::TmuxSession& tlr, int item,
                                           std::string_view text) {
  return chooseFromMenu(tlr, "AVES & STATS MENU", item, text);
}

// One report of a batting, bowling or MVP report menu, by its place.
::testing::AssertionResult chooseReport(test::TmuxSession& tlr, std::string_view question, int row,
                                        std::string_view text) {
  return chooseFromMenu(tlr, question, row, text);
}

// Esc on a statistics screen: back to the statistics menu.
::testing::AssertionResult backToStatsMenu(test::TmuxSession& tlr, std::string_view screen) {
  // The first step that fails is returned with its message. After the menu appears, the old
  // screen's text must also go, so that a later wait for a title is not answered by what is still
  // on the pane.
  if (auto shown = answer(tlr, screen, {"Escape"}); !shown) return shown;
  if (!tlr.waitFor("AVES & STATS MENU", kStepTimeout)) {
    return ::testing::AssertionFailure() << "no statistics menu:\n" << tlr.capture();
  }
  return waitForGone(tlr, screen);
}

// Compares one capture both ways: every bowler in `figures` must have a row that matches, and
// every other player must have no line. The caller waits for the screen's title first.
void checkBowlingAverages(test::TmuxSession& tlr, const std::vector<Bowling>& figures) {
  const std::string shown = settledCapture(tlr);
  for (const Bowling& bowler : figures) {
    const std::string name = playerName(bowler.player);
    std::map<std::string, std::string> row = rowOf(shown, name);
    // A fatal failure returns from this function only, which is why the callers wrap these checks
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(row.empty()) << name << "\n" << shown;
    EXPECT_EQ(row["INNS"], std::to_string(bowler.innings)) << name << "\n" << shown;
    EXPECT_EQ(row["OVERS"], oversText(bowler.balls)) << name << "\n" << shown;
    EXPECT_EQ(row["M"], countText(bowler.maidens)) << name << "\n" << shown;
    EXPECT_EQ(row["RUNS"], countText(bowler.runs)) << name << "\n" << shown;
    // No wickets show as a dash, not as the blank used for maidens and runs. The average follows
    // the same rule when its text is empty.
    EXPECT_EQ(row["WKTS"], bowler.wickets == 0 ? "-" : std::to_string(bowler.wickets))
        << name << "\n"
        << shown;
    const std::string average = bowlingAverageText(bowler);
    EXPECT_EQ(row["AVE"], average.empty() ? "-" : average) << name << "\n" << shown;
  }
  // Only those who bowled are listed.
  for (int player = 0; player < static_cast<int>(std::size(kPlayers)); ++player) {
    // A player's number is his index in kPlayers, so each index is looked for among the bowlers,
    // and one that is not there must not be on the screen.
    bool bowled = false;
    for (const Bowling& bowler : figures) bowled = bowled || bowler.player == player;
    if (!bowled) {
      EXPECT_EQ(lineWith(shown, playerName(player)), "") << shown;
    }
  }
}

void checkBestBowling(test::TmuxSession& tlr, const std::vector<Bowling>& figures) {
  const std::string shown = settledCapture(tlr);
  for (const Bowling& bowler : figures) {
    const std::string name = playerName(bowler.player);
    std::map<std::string, std::string> row = rowOf(shown, name);
    // Only a count of 1 is singular: 3 wickets for 1 run reads "3 wickets for 1 run", and none
    // reads "0 wickets". This text is never empty, so a bowler without a row fails the comparison
    // below without a check of his own.
    const auto plural = [](int count, const char* noun) {
      return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
    };
    EXPECT_EQ(row["BEST BOWLING FIGURES"],
              plural(bowler.bestWickets, "wicket") + " for " + plural(bowler.bestRuns, "run"))
        << name << "\n"
        << shown;
  }
}

// The players with a dismissal in the field, the others left out; or the
// error when nobody made one.
void checkFielding(test::TmuxSession& tlr, const std::vector<Fielding>& figures) {
  bool anyone = false;
  for (const Fielding& fielder : figures) {
    anyone = anyone || fielder.catches + fielder.stumpings + fielder.runOuts > 0;
  }
  // The error box stands in place of the report, so Enter closes it and there is no screen to
  // leave with Esc. When the report does open, this function goes back to the menu itself, so its
  // caller must not call backToStatsMenu as it does after the other checks.
  if (!anyone) {
    ASSERT_TRUE(answer(tlr, "ERROR:  Nothing to display!", {"Enter"}));
    ASSERT_TRUE(waitForGone(tlr, "Nothing to display!"));
    return;
  }
  ASSERT_TRUE(tlr.waitFor("INDIVIDUAL DISMISSALS", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("PLAYER'S NAME", kStepTimeout)) << tlr.capture();
  const std::string shown = settledCapture(tlr);
  for (const Fielding& fielder : figures) {
    const std::string name = playerName(fielder.player);
    // The figures may hold players who made no dismissal; for them the check is turned round, and
    // any line with the name is a failure.
    if (fielder.catches + fielder.stumpings + fielder.runOuts == 0) {
      EXPECT_EQ(lineWith(shown, name), "") << name << "\n" << shown;
      continue;
    }
    std::map<std::string, std::string> row = rowOf(shown, name);
    ASSERT_FALSE(row.empty()) << name << "\n" << shown;
    EXPECT_EQ(row["PLAYED"], countText(fielder.played)) << name << "\n" << shown;
    // Catches made as keeper follow in brackets: 5 catches with 2 as keeper are expected as "5
    // (2)". With none as keeper the brackets are left out.
    std::string catches = countText(fielder.catches);
    if (fielder.keeperCatches > 0) catches += " (" + std::to_string(fielder.keeperCatches) + ")";
    EXPECT_EQ(row["CATCHES"], catches) << name << "\n" << shown;
    EXPECT_EQ(row["STUMPINGS"], countText(fielder.stumpings)) << name << "\n" << shown;
    EXPECT_EQ(row["RUN OUTS"], countText(fielder.runOuts)) << name << "\n" << shown;
  }
  ASSERT_TRUE(backToStatsMenu(tlr, "INDIVIDUAL DISMISSALS"));
}

void checkMvp(test::TmuxSession& tlr, const std::vector<MvpPoints>& figures) {
  const std::string shown = settledCapture(tlr);
  for (const MvpPoints& points : figures) {
    const std::string name = playerName(points.player);
    std::map<std::string, std::string> row = rowOf(shown, name);
    ASSERT_FALSE(row.empty()) << name << "\n" << shown;
    // The total is written even when it is 0, while the parts that make it up are blank for none.
    EXPECT_EQ(row["TOTAL"], std::to_string(points.total())) << name << "\n" << shown;
    EXPECT_EQ(row["BAT"], countText(points.bat)) << name << "\n" << shown;
    EXPECT_EQ(row["BOWL"], countText(points.bowl)) << name << "\n" << shown;
    EXPECT_EQ(row["FIELD"], countText(points.field)) << name << "\n" << shown;
    EXPECT_EQ(row["CAPT"], countText(points.captain)) << name << "\n" << shown;
    EXPECT_EQ(row["WIN"], countText(points.win)) << name << "\n" << shown;
  }
}

// Finds the rows by their labels and compares each as a map from heading to figure, so a number
// standing under the wrong heading fails as surely as a wrong number.
void checkPerformance(test::TmuxSession& tlr, const TeamResults& results) {
  const std::string shown = settledCapture(tlr);
  const std::vector<std::string> lines = linesOf(shown);
  const std::string header = lineWith(shown, "PLAYED");
  // Counts of zero are left out of the map, as the screen leaves them blank. Played 3, won 2, lost
  // 1 gives just PLAYED, WON and LOST, and a figure showing under DRAWN would make the maps
  // differ.
  const auto expected = [](const Results& slot) {
    std::map<std::string, std::string> figures;
    const std::pair<const char*, int> counts[] = {
        {"PLAYED", slot.played}, {"WON", slot.won},   {"LOST", slot.lost},
        {"DRAWN", slot.drawn},   {"TIED", slot.tied}, {"ABANDN.", slot.abandoned}};
    for (const auto& [heading, count] : counts) {
      if (count > 0) figures[heading] = std::to_string(count);
    }
    return figures;
  };
  // Zero stands for "not found", which works because the labels are expected below the first line
  // of the screen.
  std::size_t first = 0;
  std::size_t second = 0;
  std::size_t totals = 0;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (lines[at].find("Batting 1st") != std::string::npos) first = at;
    if (lines[at].find("Batting 2nd") != std::string::npos) second = at;
    if (lines[at].find("TOTALS") != std::string::npos) totals = at;
  }
  // The three labels must be found, and in this order, before the rows are read by their distance
  // from them.
  ASSERT_TRUE(first > 0 && second > first && totals > second) << shown;
  // Under each batting label the home row comes first and the away row second; the totals stand on
  // their label's own line.
  EXPECT_EQ(figuresUnder(header, lines[first + 1]), expected(results.homeFirst)) << shown;
  EXPECT_EQ(figuresUnder(header, lines[first + 2]), expected(results.awayFirst)) << shown;
  EXPECT_EQ(figuresUnder(header, lines[second + 1]), expected(results.homeSecond)) << shown;
  EXPECT_EQ(figuresUnder(header, lines[second + 2]), expected(results.awaySecond)) << shown;
  EXPECT_EQ(figuresUnder(header, lines[totals]), expected(results.total())) << shown;
}

// The records viewer: the best score and its holder, the best bowling, the
// club's highest innings.
void checkRecords(test::TmuxSession& tlr, const Records& records) {
  // The records run over more than one page of the viewer: its pages one
  // after the other.
  std::string shown = settledCapture(tlr);
  // Stops as soon as the best bowling has been read, and after six further pages at the latest, so
  // a missing label cannot keep it paging for ever.
  for (int page = 0; page < 6 && shown.find("Best Bowling:") == std::string::npos; ++page) {
    // The snapshot is taken before the key is sent, so that waitForChange compares with the page
    // as it was before the move.
    const std::string before = tlr.snapshot();
    tlr.sendKeys({"NPage"});
    ASSERT_TRUE(tlr.waitForChange(before, kStepTimeout)) << "no next page:\n" << tlr.capture();
    // Pages are added to the text already read, so the searches below cover them all; the newline
    // keeps the last line of one page apart from the first of the next.
    shown += "\n" + settledCapture(tlr);
  }
  const std::vector<std::string> best = wordsAfter(lineWith(shown, "Best Score:"), "Best Score:");
  // The score is the first word and the holder's name the next two, so three words are needed
  // before they are indexed.
  ASSERT_GE(best.size(), 3u) << shown;
  EXPECT_EQ(best[0], std::to_string(records.bestScore)) << shown;
  const std::string holder = best[1] + " " + best[2];
  // Several batters may share the best score while the line is read for one name, so any one of
  // them will do. The best bowling is treated in the same way.
  bool known = false;
  for (int batter : records.bestScorers) known = known || holder == playerName(batter);
  EXPECT_TRUE(known) << holder << "\n" << shown;

  // When nobody took a wicket there are no best figures to compare, and the bowling line is not
  // looked at.
  if (records.bestWickets > 0) {
    const std::string bowling = lineWith(shown, "Best Bowling:");
    EXPECT_NE(bowling.find(std::to_string(records.bestWickets) + " for " +
                           std::to_string(records.bestBowlingRuns)),
              std::string::npos)
        << shown;
    bool holds = false;
    for (int bowler : records.bestBowlers) {
      holds = holds || bowling.find(playerName(bowler)) != std::string::npos;
    }
    EXPECT_TRUE(holds) << shown;
  }

  const std::vector<std::string> lines = linesOf(shown);
  // The score stands on the line below its label. If the label is missing the search ends at the
  // size of `lines`, and the assertion after it fails before anything is indexed.
  std::size_t label = 0;
  while (label < lines.size() && lines[label].find("Highest Score For:") == std::string::npos) {
    ++label;
  }
  ASSERT_LT(label + 1, lines.size()) << shown;
  // Ten wickets down is written as all out: 143 for 10 becomes "143 all out", while 143 for 6
  // stays "143 for 6".
  const std::string score = records.highestTotalWickets == 10
                                ? std::to_string(records.highestTotal) + " all out"
                                : std::to_string(records.highestTotal) + " for " +
                                      std::to_string(records.highestTotalWickets);
  EXPECT_NE(lines[label + 1].find(score), std::string::npos) << score << "\n" << shown;
}

}  // namespace

void SeasonScenario::openStatsMenu(test::TmuxSession& tlr) {
  tlr.sendKeys({"Escape"});
  // The menu must be up before the arrows are sent, or they would go to whatever had the keyboard
  // before it.
  ASSERT_TRUE(tlr.waitFor("About TLR", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Left", "Left"});  // from "Other" to "Analysis"
  ASSERT_TRUE(openTeamCumulativeStats(tlr));
}

// Unwinds what openStatsMenu went through, one level at a time: the statistics menu, the question
// about another search, then the record selection. It must start from the statistics menu, with no
// report open.
void SeasonScenario::leaveStatsMenu(test::TmuxSession& tlr) {
  ASSERT_TRUE(answer(tlr, "AVES & STATS MENU", {"Escape"}));
  ASSERT_TRUE(tlr.waitFor("Enter another search criteria?", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Right", "Enter"});  // "No"
  ASSERT_TRUE(tlr.waitFor("All Records", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(tlr, "All Records"));
}

// Leaves the averages on the screen for the caller, who goes on with leaveAverages to close
// everything or with backToStatsMenu to open another report.
void SeasonScenario::openBattingAverages(test::TmuxSession& tlr) {
  ASSERT_NO_FATAL_FAILURE(openStatsMenu(tlr));
  ASSERT_TRUE(chooseStatsItem(tlr, 3, "3. Batting"));
  ASSERT_TRUE(chooseReport(tlr, "Select BATTING data to view?", 1, "Averages"));
  ASSERT_TRUE(tlr.waitFor("BATTING AVERAGES:", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::leaveAverages(test::TmuxSession& tlr) {
  tlr.sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(leaveStatsMenu(tlr));
}

// Walks through the reports in one visit to the statistics menu. Each block starts from that menu
// and has to end there, since the next one chooses its item straight away. The expected figures
// are worked out from the same matches throughout.
void SeasonScenario::checkSeasonScreens(test::TmuxSession& tlr, const std::vector<Match>& matches) {
  ASSERT_NO_FATAL_FAILURE(openBattingAverages(tlr));
  ASSERT_NO_FATAL_FAILURE(checkBattingAveragesOnScreen(tlr, battingFigures(matches)));
  ASSERT_TRUE(backToStatsMenu(tlr, "BATTING AVERAGES:"));

  // Worked out once, as both the averages and the best figures below are checked against it.
  const std::vector<Bowling> bowling = bowlingFigures(matches);
  ASSERT_TRUE(chooseStatsItem(tlr, 4, "4. Bowling"));
  ASSERT_TRUE(chooseReport(tlr, "Select BOWLING data to view?", 1, "Averages"));
  ASSERT_TRUE(tlr.waitFor("BOWLING AVERAGES:", kStepTimeout)) << tlr.capture();
  ASSERT_NO_FATAL_FAILURE(checkBowlingAverages(tlr, bowling));
  ASSERT_TRUE(backToStatsMenu(tlr, "BOWLING AVERAGES:"));
  ASSERT_TRUE(chooseStatsItem(tlr, 4, "4. Bowling"));
  ASSERT_TRUE(chooseReport(tlr, "Select BOWLING data to view?", 3, "Best Bowling"));
  ASSERT_TRUE(tlr.waitFor("BEST BOWLING FIGURES", kStepTimeout)) << tlr.capture();
  ASSERT_NO_FATAL_FAILURE(checkBestBowling(tlr, bowling));
  ASSERT_TRUE(backToStatsMenu(tlr, "BEST BOWLING FIGURES"));

  ASSERT_TRUE(chooseStatsItem(tlr, 15, "15. Individual Dismissals"));
  ASSERT_NO_FATAL_FAILURE(checkFielding(tlr, fieldingFigures(matches)));

  ASSERT_TRUE(chooseStatsItem(tlr, 2, "2. Rankings (MVP)"));
  ASSERT_TRUE(chooseReport(tlr, "Select MVP data to view?", 9, "Play-Cricket MVP"));
  ASSERT_TRUE(tlr.waitFor("Ordered by: PLAY-CRICKET MVP", kStepTimeout)) << tlr.capture();
  ASSERT_NO_FATAL_FAILURE(checkMvp(tlr, mvpPoints(matches)));
  ASSERT_TRUE(backToStatsMenu(tlr, "Ordered by: PLAY-CRICKET MVP"));

  ASSERT_TRUE(chooseStatsItem(tlr, 5, "5. Team Performance"));
  ASSERT_TRUE(tlr.waitFor("ABANDN.", kStepTimeout)) << tlr.capture();
  ASSERT_NO_FATAL_FAILURE(checkPerformance(tlr, teamResults(matches)));
  ASSERT_TRUE(backToStatsMenu(tlr, "ABANDN."));

  ASSERT_TRUE(chooseStatsItem(tlr, 17, "17. Records"));
  ASSERT_TRUE(tlr.waitFor("Highest Score For:", kStepTimeout)) << tlr.capture();
  ASSERT_NO_FATAL_FAILURE(checkRecords(tlr, seasonRecords(matches)));
  // The viewer is recognised by its key line here, since checkRecords may have paged on from the
  // heading that was waited for when it opened.
  ASSERT_TRUE(backToStatsMenu(tlr, "PgUp PgDn = MOVE   ▐   <F7> = PRINT"));
  ASSERT_NO_FATAL_FAILURE(leaveStatsMenu(tlr));

  // The player's card is reached from the main menus, so the statistics menu has to be closed
  // before this.
  ASSERT_NO_FATAL_FAILURE(checkTopScorersCard(tlr, matches));
}

// Reads a row as the words after the name, not by headings, so the place of a figure depends on
// whether the not outs are shown.
void SeasonScenario::checkBattingAveragesOnScreen(test::TmuxSession& tlr,
                                                  const std::vector<Batting>& figures) {
  const std::string shown = settledCapture(tlr);
  for (const Batting& batter : figures) {
    // Played, innings, not outs (blank for none), runs, the average or
    // "Open" for a batter never out.
    const std::string name = playerName(batter.player);
    const std::vector<std::string> words = wordsAfter(lineWith(shown, name), name);
    ASSERT_GE(words.size(), 4u) << name << "\n" << shown;
    EXPECT_EQ(words[0], std::to_string(batter.played)) << shown;
    EXPECT_EQ(words[1], std::to_string(batter.innings)) << shown;
    // With 1 not out the runs are word 3 and the average word 4; with none they move up to 2 and
    // 3. The size check above covers four words, so the average's place is checked again before it
    // is read.
    std::size_t next = 2;
    if (batter.notOuts > 0) {
      EXPECT_EQ(words[next++], std::to_string(batter.notOuts)) << shown;
    }
    EXPECT_EQ(words[next++], std::to_string(batter.runs)) << shown;
    const std::string average = averageText(batter);
    ASSERT_LT(next, words.size()) << shown;
    EXPECT_EQ(words[next], average.empty() ? "Open" : average) << shown;
  }
}

void SeasonScenario::checkTopScorersCard(test::TmuxSession& tlr,
                                         const std::vector<Match>& matches) {
  const std::vector<Batting> batting = battingFigures(matches);
  ASSERT_FALSE(batting.empty());
  // Only a higher score replaces the leader, so of two batters level on runs the first in the
  // figures is taken.
  Batting top = batting.front();
  for (const Batting& batter : batting) {
    if (batter.runs > top.runs) top = batter;
  }
  const std::string name = playerName(top.player);
  const std::string surname = kPlayers[static_cast<std::size_t>(top.player)].first;

  // Data Files > Players, the top scorer sought by his surname, F2.
  openOtherMenu(tlr);
  ASSERT_TRUE(answer(tlr, "About TLR", {"Left"}));
  ASSERT_TRUE(tlr.waitFor("Team-Types", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(waitForBar(tlr, "Players"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "F2=STATS", {"F4"}));
  ASSERT_TRUE(typeText(tlr, "Enter Players' surname (or part of):", surname));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(waitForGone(tlr, "Enter Players' surname"));
  // F2 acts on the row under the bar, so the bar has to reach the surname first, or the card of
  // another player would open.
  ASSERT_TRUE(waitForBar(tlr, surname)) << surname;
  tlr.sendKeys({"F2"});
  ASSERT_TRUE(tlr.waitFor("INDIVIDUAL CUMULATIVE STATISTICS for: " + name, kStepTimeout))
      << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("Best Batting:", kStepTimeout)) << tlr.capture();

  // The general page: his matches, his best score.
  std::string shown = settledCapture(tlr);
  const std::vector<std::string> played =
      wordsAfter(lineWith(shown, "Total Played:"), "Total Played:");
  ASSERT_FALSE(played.empty()) << shown;
  EXPECT_EQ(played[0], std::to_string(top.played)) << shown;
  // The best batting narrative, word-wrapped down to the best bowling.
  std::string narrative;
  // The narrative runs from the line with "Best Batting:" up to the one with "Best Bowling:". Its
  // words are joined by single spaces, so that a phrase such as "for 57 runs" is found even when
  // it wraps from one line to the next.
  bool inside = false;
  for (const std::string& line : linesOf(shown)) {
    if (line.find("Best Bowling:") != std::string::npos) break;
    inside = inside || line.find("Best Batting:") != std::string::npos;
    if (!inside) continue;
    for (const std::string& word : wordsAfter(line, "│")) {
      if (word != "Best" && word != "Batting:") narrative += word + " ";
    }
  }
  // A best of 57 not out gives "Not Out for 57 runs", 1 and out gives "for 1 run", and 0 and out
  // gives "for a duck". A 0 not out is no duck and stays "Not Out for 0 runs".
  std::string bestText = top.bestNotOut ? "Not Out for " : "for ";
  if (top.best == 0 && !top.bestNotOut) {
    bestText += "a duck";
  } else {
    bestText += std::to_string(top.best) + (top.best == 1 ? " run" : " runs");
  }
  EXPECT_NE(narrative.find(bestText), std::string::npos) << bestText << "\n" << shown;

  // The analysis page: his innings, runs, average and not-outs.
  ASSERT_TRUE(answer(tlr, "Best Batting:", {"Space"}));
  ASSERT_TRUE(tlr.waitFor("BATTING ANALYSIS", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("Completed Inns:", kStepTimeout)) << tlr.capture();
  shown = settledCapture(tlr);
  // Holds `shown` by reference and so reads the analysis page captured just above. A label that is
  // missing gives an empty string, which fails the comparison instead of indexing an empty list.
  const auto valueOf = [&shown](std::string_view label) {
    const std::vector<std::string> words = wordsAfter(lineWith(shown, label), label);
    return words.empty() ? std::string() : words.front();
  };
  EXPECT_EQ(valueOf("Innings Batted:"), std::to_string(top.innings)) << shown;
  EXPECT_EQ(valueOf("Runs:"), std::to_string(top.runs)) << shown;
  const std::string average = averageText(top);
  // The card writes "<open>" for a batter without an average, where the averages screen writes
  // "Open".
  EXPECT_EQ(valueOf("Average:"), average.empty() ? "<open>" : average) << shown;
  if (top.notOuts > 0) {
    EXPECT_EQ(valueOf("Not Outs:"), std::to_string(top.notOuts)) << shown;
  }

  // Closes the card and then the list of players, and ends only when the menu bar is back, so the
  // caller can open another menu.
  ASSERT_TRUE(answer(tlr, "Completed Inns:", {"Escape"}));
  ASSERT_TRUE(tlr.waitFor("F2=STATS", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(tlr, "F2=STATS"));
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(tlr));
}

}  // namespace tlr::season
