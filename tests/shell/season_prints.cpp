// The season's reports printed from the program, to the plain text file
// and to the PDF printer, and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

// Prints three reports from the program running in tmux, the batting averages, a match card and
// the player register, and compares the printed text with the figures the test knows. Each print
// method runs its report twice, first to the text file and then to PDF, and hands the printer
// dialog to printTo, which fills the text or the pdf half of Printed. The check methods take one
// such string, whichever half it came from. On the way, printMatchCard and printPlayerRegister
// record the rows they saw in fixturesShown_ and registerShown_; checkPrintedRegister reads the
// latter, so the register must be printed first.
void SeasonScenario::printBattingAverages(test::TmuxSession& tlr, const std::string& name,
                                          Printed& printed) {
  // The averages must already be on screen. printTo comes back only once that screen stands again,
  // so the second pass can press F7 from the same place.
  for (const bool textFile : {true, false}) {
    ASSERT_TRUE(tlr.waitFor("BATTING AVERAGES:", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"F7"});
    ASSERT_TRUE(answer(tlr, "criteria details?", {"N"}));
    // A failed ASSERT inside printTo leaves only printTo; the wrapper stops this method too,
    // before more keys go to a screen in an unknown state.
    ASSERT_NO_FATAL_FAILURE(printTo(tlr, textFile, name, "Batting - averages",
                                    "BATTING AVERAGES:", textFile ? printed.text : printed.pdf));
  }
}

void SeasonScenario::checkPrintedBattingAverages(const std::string& printed,
                                                 const std::vector<Batting>& figures) {
  EXPECT_NE(printed.find("BATTING - AVERAGES"), std::string::npos) << printed;
  for (const Batting& batter : figures) {
    const std::string name = playerName(batter.player);
    // The figures are read by position after the name, so the row has to stay on one line of the
    // printed text.
    const std::vector<std::string> words = wordsAfter(lineWith(printed, name), name);
    ASSERT_GE(words.size(), 4u) << name << "\n" << printed;
    EXPECT_EQ(words[0], std::to_string(batter.played)) << printed;
    EXPECT_EQ(words[1], std::to_string(batter.innings)) << printed;
    // From here the columns shift: a batter with no not outs has no word there. With 3 played, 3
    // innings, 1 not out and 80 runs the words run 3 3 1 80; without the not out they run 3 3 80.
    std::size_t next = 2;
    if (batter.notOuts > 0) {
      EXPECT_EQ(words[next++], std::to_string(batter.notOuts)) << printed;
    }
    EXPECT_EQ(words[next++], std::to_string(batter.runs)) << printed;
    EXPECT_EQ(words[next++], std::to_string(batter.best)) << printed;
    if (batter.bestNotOut) {
      // The star of a not out best score is expected as a word of its own, not joined to the
      // score.
      ASSERT_LT(next, words.size()) << printed;
      EXPECT_EQ(words[next++], "*") << printed;
    }
    const std::string average = averageText(batter);
    // One word must be left after the best score and its star, or the last word compared below
    // would be one of those instead of the average.
    ASSERT_LT(next, words.size()) << printed;
    // An empty averageText stands for a batter with no average, printed as "Open".
    EXPECT_EQ(words.back(), average.empty() ? "Open" : average) << printed;
  }
}

namespace {

// The folder's PDF files.
std::set<fs::path> pdfFilesIn(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".pdf") files.insert(entry.path());
  }
  return files;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A newline at the very end gives no extra line, but blank lines inside the text are kept.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // Splitting on any white space also drops the form feed that pdftotext puts between pages, so it
  // never clings to a word.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool allDigits(const std::string& word) {
  // all_of is true for an empty range, hence the test for an empty word. The unsigned char keeps
  // isdigit defined for bytes above 127.
  return !word.empty() && std::all_of(word.begin(), word.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A club player's name as the card writes it ("A. ADAMS").
std::string cardName(int player) {
  const auto& [surname, forename] = kPlayers[static_cast<std::size_t>(player)];
  std::string name = std::string(1, forename[0]) + ". " + surname;
  std::transform(name.begin(), name.end(), name.begin(), ::toupper);
  return name;
}

// What follows the batter's name on his line of the batting card (the line
// reads: captain and keeper marks, the place in the order, the name), or
// nothing when no line names him.
std::optional<std::string> batterLine(const std::string& section, const std::string& name) {
  for (std::string line : linesOf(section)) {
    // The form feed is skipped with the marks because the first line of a new page can begin with
    // one.
    std::size_t at = line.find_first_not_of(" *+\f");
    // Headings and blank lines have no number in front and are passed over.
    if (at == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[at]))) continue;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    while (at < line.size() && line[at] == ' ') ++at;
    // The name must end at a space or at the line's end, so "A. ADAM" does not match the line of
    // "A. ADAMS".
    if (line.compare(at, name.size(), name) == 0 &&
        (at + name.size() == line.size() || line[at + name.size()] == ' ')) {
      // For "* 1 A. ADAMS  Bowled  25" this gives "  Bowled  25". A name with nothing after it
      // gives an empty string, which is still a find, unlike nullopt.
      return line.substr(at + name.size());
    }
  }
  return std::nullopt;
}

}  // namespace

// Takes over once the caller has asked for a print and returns when the text in back shows again.
// Only the text file is named by the caller; a PDF is found by what is new in the folder.
void SeasonScenario::printTo(test::TmuxSession& tlr, bool textFile, const std::string& name,
                             std::string_view pdfName, std::string_view back,
                             std::string& printed) {
  const std::set<fs::path> before = pdfFilesIn(data_);
  const fs::path file = data_ / (name + ".TXT");
  // A file left from an earlier print would satisfy the exists check below even if nothing had
  // been written now.
  fs::remove(file);
  // A machine without printer queues says so before the list.
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  test::PollPause pause;
  // Polls until the list is up, dismissing the notice if it comes first; the deadline covers both
  // together.
  for (std::string shown = settledCapture(tlr); shown.find("Select Printer") == std::string::npos;
       shown = tlr.capture()) {
    if (shown.find("No installed printers found!") != std::string::npos) {
      ASSERT_TRUE(answer(tlr, "No installed printers found!", {"Enter"}));
    }
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no printer list:\n" << shown;
    pause();
  }
  // The list offers the printer used last first: the bar is moved, and
  // seen on the wanted one, before it is taken.
  tlr.sendKeys({"Home"});
  // Home puts the bar on "PDF File", the first entry, and the text file is one below it.
  if (textFile) tlr.sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(tlr, textFile ? "Plain Text File" : "PDF File"));
  tlr.sendKeys({"Enter"});
  if (textFile) {
    ASSERT_TRUE(typeText(tlr, "Enter TXT file name:", name));
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(answer(tlr, "Accept file name \"" + name + ".TXT\"", {"Y"}));
  }
  // Done once the notice naming the file shows; dismissed, the screen it was
  // printed from stands again.
  ASSERT_TRUE(tlr.waitFor("Report written to:", kStepTimeout)) << tlr.capture();
  // Kept before Enter dismisses it, because the file's name is looked for in it further down.
  const std::string notice = settledCapture(tlr);
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(waitForGone(tlr, "Report written to:"));
  ASSERT_TRUE(tlr.waitFor(back, kStepTimeout)) << tlr.capture();
  fs::path written = file;
  if (!textFile) {
    std::vector<fs::path> made;
    for (const fs::path& pdf : pdfFilesIn(data_)) {
      if (before.count(pdf) == 0) made.push_back(pdf);
    }
    // None new means nothing was written under a fresh name; more than one would leave it unclear
    // which to read.
    ASSERT_EQ(made.size(), 1u) << "the PDF printer wrote no one file";
    written = made.front();
    // Named after the report and the moment ("Batting - averages
    // 2026-12-15 03-19.pdf").
    const std::string named = written.filename().string();
    // rfind from position 0 is a test of the beginning: the report's name, a space and the first
    // two digits of the year.
    EXPECT_EQ(named.rfind(std::string(pdfName) + " 20", 0), 0u) << named;
    // Only the length of the date and time is checked: "Batting - averages" has 18 characters and
    // the rest 21, so 39 in all.
    EXPECT_EQ(named.size(), pdfName.size() + std::string(" yyyy-mm-dd hh-mm.pdf").size()) << named;
  }
  // The notice names the file, on a line of its own under its folder.
  EXPECT_NE(notice.find(written.filename().string()), std::string::npos) << written << "\n"
                                                                         << notice;
  if (textFile) {
    ASSERT_TRUE(fs::exists(file)) << tlr.capture();
    printed = fileBytes(file);
    return;
  }
  // The layout option keeps a row's columns on one line, which the checks by line rely on; the
  // lone dash sends the text to standard output.
  const test::ProgramResult read =
      test::runProgram({"pdftotext", "-layout", written.string(), "-"});
  ASSERT_EQ(read.exitCode, 0) << written;
  printed = read.output;
  // The document's title stays inside the PDF.
  const test::ProgramResult info = test::runProgram({"pdfinfo", written.string()});
  EXPECT_NE(info.output.find("Title:"), std::string::npos) << info.output;
}

// Takes the date as ddmmyyyy, and ends on the matches menu with "Add New Match" showing. The
// fixture has to be among the rows visible when the list opens, as the list is not scrolled to
// look for it.
void SeasonScenario::printMatchCard(test::TmuxSession& tlr, const char* date,
                                    const std::string& name, Printed& printed) {
  const std::string typed(date);
  // "05072026" becomes "05/07/2026", the way the list writes it.
  const std::string shownDate =
      typed.substr(0, 2) + "/" + typed.substr(2, 2) + "/" + typed.substr(4);
  openOtherMenu(tlr);
  openMatchesMenu(tlr);
  tlr.sendKeys({"Down", "Down", "Down"});
  ASSERT_TRUE(waitForBar(tlr, "View Match"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(tlr.waitFor("FIXTURES FOUND:", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor(shownDate, kStepTimeout)) << tlr.capture();
  // The dates the list shows, top to bottom.
  fixturesShown_.clear();
  for (const std::string& line : linesOf(settledCapture(tlr))) {
    const std::size_t at = line.find("│");
    if (at != 0) continue;
    // The frame character takes several bytes in UTF-8, so its size is measured instead of counted
    // as one.
    const std::string cell = line.substr(std::string("│").size(), 10);
    // The two slashes tell a date from the headings and empty rows in the same column.
    if (cell.size() == 10 && cell[2] == '/' && cell[5] == '/') fixturesShown_.push_back(cell);
  }
  const auto place = std::find(fixturesShown_.begin(), fixturesShown_.end(), shownDate);
  ASSERT_NE(place, fixturesShown_.end()) << tlr.capture();
  tlr.sendKeys({"Home"});
  // One Down for each date above the wanted one: the third date takes two. If two fixtures share a
  // date, the upper one is taken.
  for (auto row = fixturesShown_.begin(); row != place; ++row) tlr.sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(tlr, shownDate));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "MATCH SUMMARY", {"Enter"}));  // "Continue"
  for (const bool textFile : {true, false}) {
    ASSERT_TRUE(tlr.waitFor("VIEW OPTIONS", kStepTimeout)) << tlr.capture();
    // The entry is reached from the bottom of the options, one above the last.
    tlr.sendKeys({"End", "Up"});
    ASSERT_TRUE(waitForBar(tlr, "Print Card + MVP", kDialogBar));
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(answer(tlr, "Which version of MVP do you want?", {"Enter"}));
    ASSERT_NO_FATAL_FAILURE(printTo(tlr, textFile, name, "Match card", "VIEW OPTIONS",
                                    textFile ? printed.text : printed.pdf));
  }
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(tlr, "VIEW OPTIONS"));
  ASSERT_TRUE(answer(tlr, "VIEW MATCH FIXTURES", {"Escape"}));
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::printPlayerRegister(test::TmuxSession& tlr, const std::string& name,
                                         Printed& printed) {
  openDataFilesMenu(tlr);
  ASSERT_TRUE(waitForBar(tlr, "Players"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(tlr.waitFor("PLAYERS FOUND:", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("All Players", kStepTimeout)) << tlr.capture();
  // The names the register shows, top to bottom ("Adams, Alan").
  registerShown_.clear();
  for (const std::string& line : linesOf(settledCapture(tlr))) {
    const std::size_t open = line.find("│ ");
    if (open == std::string::npos) continue;
    const std::size_t begin = open + std::string("│ ").size();
    // A cell ends at the next frame character, or at the line's end if there is none.
    const std::size_t end = line.find("│", begin);
    std::string cell =
        line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    while (!cell.empty() && cell.back() == ' ') cell.pop_back();
    const std::size_t comma = cell.find(", ");
    if (comma == std::string::npos) continue;
    // Turned round to "Alan Adams", the form playerName gives and the printed register is searched
    // for.
    registerShown_.push_back(cell.substr(comma + 2) + " " + cell.substr(0, comma));
  }
  // With no names recorded, the loop in checkPrintedRegister would pass without checking anything.
  ASSERT_FALSE(registerShown_.empty()) << tlr.capture();
  for (const bool textFile : {true, false}) {
    ASSERT_TRUE(tlr.waitFor("PLAYERS FOUND:", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"F7"});
    ASSERT_TRUE(answer(tlr, "What data do you require?", {"Right", "Enter"}));  // "Contact Details"
    ASSERT_NO_FATAL_FAILURE(printTo(tlr, textFile, name, "Players details",
                                    "PLAYERS FOUND:", textFile ? printed.text : printed.pdf));
  }
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(tlr, "PLAYERS FOUND:"));
}

// Adds up runs and wickets from the scorecard's own lines and expects the card to print the same
// sums, besides checking each batter's line.
void SeasonScenario::checkPrintedMatchCard(const std::string& printed, const Match& match) {
  // A page per innings, in the order played, each headed "... INNINGS OF".
  std::vector<std::size_t> starts;
  for (std::size_t at = printed.find("INNINGS OF"); at != std::string::npos;
       at = printed.find("INNINGS OF", at + 1)) {
    starts.push_back(at);
  }
  ASSERT_EQ(starts.size(), match.innings.size()) << printed;
  // Closes the last innings where the "MOST VALUED PLAYER" part begins. If that heading is absent,
  // find gives npos, the largest value, and min falls back to the end of the text.
  starts.push_back(std::min(printed.size(), printed.find("MOST VALUED PLAYER")));
  for (std::size_t i = 0; i < match.innings.size(); ++i) {
    const Innings& innings = match.innings[i];
    const std::string section = printed.substr(starts[i], starts[i + 1] - starts[i]);
    // Extras belong to the total though no batter scored them, so the sum starts from them.
    int runs = innings.byes + innings.legByes + innings.wides + innings.noBalls;
    int wickets = 0;
    for (const BatLine& line : innings.batting) {
      // The batter's number points into kPlayers when the club bats and into the match's opponents
      // otherwise.
      const std::string name = innings.clubBats
                                   ? cardName(line.batter)
                                   : match.opponents[static_cast<std::size_t>(line.batter)];
      const std::optional<std::string> rest = batterLine(section, name);
      ASSERT_TRUE(rest) << name << "\n" << section;
      if (line.how == Out::DidNotBat) {
        EXPECT_NE(rest->find("Did Not Bat"), std::string::npos) << name << "\n" << section;
        // Such a batter adds neither runs nor a wicket and has no score to read.
        continue;
      }
      runs += line.runs;
      // Any way out but NotOut counts as a wicket, including those whose wording is not checked
      // below.
      wickets += line.how == Out::NotOut ? 0 : 1;
      if (line.how == Out::NotOut) {
        EXPECT_NE(rest->find("Not Out"), std::string::npos) << name << "\n" << section;
      }
      if (line.how == Out::Bowled) {
        EXPECT_NE(rest->find("Bowled"), std::string::npos) << name << "\n" << section;
      }
      const std::vector<std::string> words = wordsOf(*rest);
      // The first word made only of digits is taken as the runs, so in "Bowled 25 40" it is 25.
      const auto scored = std::find_if(words.begin(), words.end(), allDigits);
      ASSERT_NE(scored, words.end()) << name << "\n" << section;
      EXPECT_EQ(*scored, std::to_string(line.runs)) << name << "\n" << section;
    }
    // The extras, then the total: its wickets on the line, its runs under it.
    const std::vector<std::string> lines = linesOf(section);
    const auto extras = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      const std::vector<std::string> words = wordsOf(line);
      return !words.empty() && words.front() == "EXTRAS";
    });
    ASSERT_NE(extras, lines.end()) << section;
    EXPECT_EQ(wordsOf(*extras).back(),
              std::to_string(innings.byes + innings.legByes + innings.wides + innings.noBalls))
        << *extras;
    // The search goes on from the extras, so a "TOTAL" higher up cannot be taken.
    const auto total = std::find_if(extras, lines.end(), [](const std::string& line) {
      const std::vector<std::string> words = wordsOf(line);
      return !words.empty() && words.front() == "TOTAL";
    });
    ASSERT_NE(total, lines.end()) << section;
    ASSERT_GE(wordsOf(*total).size(), 2u) << *total;
    EXPECT_EQ(wordsOf(*total)[1], std::to_string(wickets)) << *total;
    // The runs are on the next line, which must exist before it is read.
    ASSERT_NE(total + 1, lines.end()) << section;
    ASSERT_FALSE(wordsOf(*(total + 1)).empty()) << section;
    EXPECT_EQ(wordsOf(*(total + 1)).front(), std::to_string(runs)) << section;
  }
  const std::string result = lineWith(printed, "Match Result:");
  EXPECT_NE(result.find(match.result), std::string::npos) << printed;
}

void SeasonScenario::checkPrintedRegister(const std::string& printed) {
  // The heading, however the PDF reader spaces its words.
  std::string words;
  // Joined with single spaces, so neither column gaps nor line breaks in the heading matter.
  for (const std::string& word : wordsOf(printed)) words += word + " ";
  EXPECT_NE(words.find("PLAYER'S DETAILS Contact Details - All Players"), std::string::npos)
      << printed;
  // Each player the register showed, by his name, in the register's order;
  // and those are the players the club typed.
  std::set<std::string> typed;
  for (std::size_t player = 0; player < std::size(kPlayers); ++player) {
    typed.insert(playerName(static_cast<int>(player)));
  }
  std::size_t last = 0;
  for (const std::string& name : registerShown_) {
    EXPECT_EQ(typed.count(name), 1u) << name;
    const std::size_t at = printed.find(name);
    ASSERT_NE(at, std::string::npos) << name << "\n" << printed;
    // Positions may not go backwards, which proves the order. Players printed beyond those seen on
    // the screen are not looked at.
    EXPECT_GE(at, last) << name << "\n" << printed;
    last = at;
  }
}

}  // namespace tlr::season
