// The help table and the user guide as they are delivered: read by other
// tools, holding the topics the screens ask for, found by the prefix seek
// the help uses, and the guide telling what the program does now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help_test_support.h"
#include "kit/network.h"
#include "tests/support/process.h"

namespace tlr::testing {
namespace {

namespace fs = std::filesystem;
namespace key = term::key;

fs::path delivered() {
  const char* build = std::getenv("TLR_BUILD_DIR");
  return fs::path(build != nullptr ? build : TLR_BUILD_DIR_PATH) / "delivered";
}

std::set<std::string> deliveredTopics() {
  const auto run = test::runProgram({"/usr/bin/python3", "-c",
                                     "import sys, dbfread\n"
                                     "t = dbfread.DBF(sys.argv[1], encoding='cp437')\n"
                                     "for r in t:\n"
                                     "    assert r['DETAILS'].strip(), r['TOPIC']\n"
                                     "    print(r['TOPIC'].rstrip())\n",
                                     (delivered() / "HELP.DBF").string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::set<std::string> topics;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) topics.insert(line);
  return topics;
}

TEST(DeliveredHelp, HoldsTheTopicsTheScreensAskForEachWithText) {
  const std::set<std::string> topics = deliveredTopics();
  // Topics set by the screens and questions built so far, and by the boxes
  // and lists every screen uses.
  for (const char* topic : {"DECISION BOX",
                            "SELECTION SCREEN",
                            "MAIN MENU",
                            "MAIDEN VOYAGE",
                            "CLUBNAME",
                            "DATE FORMAT",
                            "SCORE FORMAT",
                            "SET JUNIOR AGE",
                            "SEASON BREAK",
                            "SPLIT MONTH",
                            "SPLIT DAY",
                            "BACKUP",
                            "SELECT PRINTER",
                            "PRINT FILE",
                            "CHECK FOR UPDATES",
                            "PLAYER DETAILS",
                            "OPPONENTS DETAILS",
                            "TEAM TYPE DETAILS",
                            "OPEN AGE CRICKET",
                            "DRAWN RESULT",
                            "LEAGUE POINTS",
                            "SEARCH",
                            "CLUB PLAYER MAINTENANCE",
                            "OPPONENT MAINTENANCE",
                            "TEAM TYPE MAINTENANCE",
                            "MATCH VIEW",
                            "IMPORT FILE",
                            "BATTING ANALYSIS",
                            "BOWLING ANALYSIS",
                            "FALL OF WICKETS",
                            "STATISTICS MENU",
                            "RECORDS",
                            "RECORD WICKET PARTNERSHIPS",
                            "CAPTAIN & TOSS",
                            "4TH INNINGS"}) {
    EXPECT_TRUE(topics.count(topic)) << topic;
  }
  EXPECT_GE(topics.size(), 100u);
}

class DeliveredHelpSeek : public InstalledFolder {};

TEST_F(DeliveredHelpSeek, ATopicThatBeginsAnotherFindsItsOwnText) {
  // "MATCH VIEW" begins "MATCH VIEW OPTIONS" and "MATCH VIEW SELECT", and
  // "PLAYER FORM" begins "PLAYER FORM DETAILS": each finds itself first.
  struct Case {
    const char* topic;
    const char* text;
  };
  for (const Case c : {Case{"MATCH VIEW", "The scorecard of the match"},
                       Case{"MATCH VIEW OPTIONS", "Choose what to do with the match"},
                       Case{"PLAYER FORM", "Each player's batting and bowling"},
                       Case{"RECORDS", "The team and individual records"}}) {
    ScreenGrab grab(screen_);
    screen_.press({key::F8, key::Esc});
    ASSERT_TRUE(screen_.run([&] { callOperation("HELP", {xbase::Value::text(c.topic)}); }));
    ASSERT_EQ(grab.count(), 1) << c.topic;
    EXPECT_NE(grab.shot(0).find(std::string("Subject: ") + c.topic), std::string::npos);
    EXPECT_NE(grab.shot(0).find(c.text), std::string::npos) << grab.shot(0);
  }
}

TEST(DeliveredUserGuide, IsAPdfThatTellsWhatWorksNow) {
  const fs::path guide = delivered() / "TLRUserGuide.pdf";
  ASSERT_TRUE(fs::is_regular_file(guide)) << guide;
  const auto run = test::runProgram({"pdftotext", guide.string(), "-"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // pdftotext breaks lines where the guide does: compare with every run of
  // blanks and line ends as one blank.
  const auto squeezed = [](std::string_view text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') c = ' ';
      if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    }
    return out;
  };
  const std::string guideText = squeezed(run.output);
  for (const char* text :
       {"TALLORA User Guide", "Getting started", "The main menu", "Data Backup", "TLR-BACK.exe",
        "Matches: Add New Match, Import Match, Edit Match, View Match.",
        "Other: Quit, Set Junior Age, Date Format, Score Format, Season Break, User Guide, About "
        "TLR.",
        "AVES & STATS MENU", "Plain Text File", "Cumulative Validation",
        "A season, step by step"}) {
    EXPECT_NE(guideText.find(squeezed(text)), std::string::npos) << text;
  }
}

// The guide's season, one recipe a line, as the guide's source writes it.
std::vector<std::string> seasonRecipes() {
  std::ifstream in(fs::path(TLR_SOURCE_DIR_PATH) / "help" / "user_guide.md");
  std::vector<std::string> recipes;
  bool inSeason = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("## ")) inSeason = line == "## A season, step by step";
    if (inSeason && line.starts_with("- ")) recipes.push_back(line);
  }
  return recipes;
}

TEST(DeliveredUserGuide, TheSeasonsRecipesWorkInAClubsFirstSeason) {
  const std::vector<std::string> recipes = seasonRecipes();
  ASSERT_FALSE(recipes.empty());
  // The roads that compare seasons answer "Not enough match data to enable
  // seasonal comparison!" until two seasons are stored: a recipe that sends
  // the statistician there says so.
  for (const std::string& recipe : recipes) {
    for (const char* road : {"Team, Seasonal", "Individual, Seasonal", "Player Retention"}) {
      if (recipe.find(road) == std::string::npos) continue;
      EXPECT_NE(recipe.find("two seasons"), std::string::npos) << road << " in: " << recipe;
    }
  }
  // The season's averages are reached by the road that works with one.
  const auto during = std::find_if(recipes.begin(), recipes.end(), [](const std::string& recipe) {
    return recipe.starts_with("- During the season:");
  });
  ASSERT_NE(during, recipes.end());
  EXPECT_NE(during->find("Analysis, Team, Cumulative"), std::string::npos) << *during;
}

}  // namespace
}  // namespace tlr::testing
