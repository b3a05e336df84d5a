// A ball-by-ball export written the way the scoring app writes it: a header
// line naming the 156 columns, then one line per delivery. Where the import
// fixture's ExportFile sets columns one by one (to test the reader), this
// one speaks in deliveries of a whole match, for the tests of the sheets
// and scorecards and for the import benchmark.
// TeamRuns, TeamWkts, ActualBall and BatTeam follow from the balls unless a
// ball gives them.
//
//   test::BallByBallFile file;
//   file.add({.batter = "John Smith", .nonStriker = "Bob Jones", .bowler = "P Bell",
//             .runs = 4});
//   file.write(downloads / "import.csv");
//
// No GoogleTest in here: the benchmark uses it too.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "csvimport/reader/import_columns.h"

namespace tlr::test {

// What every delivery of the match repeats.
struct MatchColumns {
  std::string matchType = "League";
  std::string title = "Anytown CC v Newby CC";
  std::string date = "10/06/2023";
  std::string startTime = "13:30";
  std::string venue = "The Park";
  std::string umpire = "A Umpire";
  std::string tossWonBy = "Anytown CC";
  std::string tossDecision = "Bat";
  std::string result = "Anytown CC won by 12 runs";
  std::string firstBatTeam = "Anytown CC";  // innings 1 and 3
  std::string secondBatTeam = "Newby CC";   // innings 2 and 4
};

// One delivery; what is left out stays empty (numbers 0).
struct Ball {
  int innings = 1;
  int over = 1;
  std::string batter{};
  std::string nonStriker{};
  int battingPos = 1;
  std::string bowler{};
  int runs = 0;
  int extraRuns = 0;
  int bowlerExtr = 0;
  std::string extra{};       // "Wide", "No Ball", "Bye", "Leg Bye", "No Ball,Bye"
  bool legal = true;         // LegalBall "Yes"; a wide or no-ball is made "No" regardless
  std::string wicket{};      // "Caught", "LBW", "Retired - Not Out" ...
  std::string dismissBat{};  // empty with a wicket: the striker
  std::string fielder1{};
  std::string field1Pos{};  // "Wicketkeeper"
  std::string penalty{};
  int penaltyRun = 0;
  std::string runsAward{};
  std::string timeStamp{};  // empty: "10/06/23 14:00:00"
  int actualBall = 0;       // 0: counted within the over
  int teamRuns = -1;        // -1: the running total
  int teamWkts = -1;        // -1: the running wickets (not counting retirements not out)
  std::string batTeam{};    // empty: from the match columns by innings
};

class BallByBallFile {
 public:
  MatchColumns match;

  BallByBallFile& add(Ball ball) {
    const bool wideOrNoBall = ball.extra.starts_with("Wide") || ball.extra.starts_with("No Ball");
    if (wideOrNoBall) ball.legal = false;
    Running& running = running_[ball.innings];
    if (ball.over != running.over) {
      running.over = ball.over;
      running.ball = 0;
    }
    ++running.ball;
    if (ball.actualBall == 0) ball.actualBall = running.ball;
    running.runs += ball.runs + ball.extraRuns + ball.penaltyRun;
    if (!ball.wicket.empty() && ball.wicket != "Retired - Not Out") ++running.wickets;
    if (ball.teamRuns < 0) ball.teamRuns = running.runs;
    if (ball.teamWkts < 0) ball.teamWkts = running.wickets;
    if (ball.timeStamp.empty()) ball.timeStamp = "10/06/23 14:00:00";
    if (ball.batTeam.empty()) {
      ball.batTeam = ball.innings % 2 == 1 ? match.firstBatTeam : match.secondBatTeam;
    }
    balls_.push_back(std::move(ball));
    return *this;
  }

  const std::vector<Ball>& balls() const { return balls_; }

  // The file's text: the header line, then one line per ball.
  std::string text() const {
    std::string out;
    for (std::size_t c = 0; c < csvimport::kImportColumnCount; ++c) {
      if (c > 0) out += ',';
      out += std::string(csvimport::kImportColumns[c].name);
    }
    out += "\r\n";
    for (const Ball& ball : balls_) out += line(ball);
    return out;
  }

  void write(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text();
  }

 private:
  struct Running {
    int over = -1;
    int ball = 0;
    int runs = 0;
    int wickets = 0;
  };

  static std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  }

  std::string line(const Ball& ball) const {
    std::array<std::string, csvimport::kImportColumnCount> values;
    const auto set = [&values](int column, const std::string& value) {
      values[static_cast<std::size_t>(column - 1)] = value;
    };
    const auto number = [&set](int column, int value) { set(column, std::to_string(value)); };
    set(1, quoted(match.matchType));
    set(2, quoted(match.title));
    set(3, match.date);
    set(4, match.startTime);
    number(5, ball.innings);
    number(6, ball.over);
    number(7, ball.actualBall);
    set(9, quoted(ball.batter));
    set(11, quoted(ball.bowler));
    number(13, ball.runs);
    number(14, ball.extraRuns);
    number(15, ball.bowlerExtr);
    set(16, quoted(ball.extra));
    number(17, ball.penaltyRun);
    set(18, quoted(ball.runsAward));
    set(19, quoted(ball.penalty));
    set(32, quoted(ball.wicket));
    set(33,
        quoted(ball.dismissBat.empty() && !ball.wicket.empty() ? ball.batter : ball.dismissBat));
    set(42, quoted(ball.fielder1));
    set(44, quoted(ball.field1Pos));
    set(56, ball.timeStamp);
    set(58, quoted(match.tossWonBy));
    set(59, quoted(match.tossDecision));
    set(61, quoted(ball.nonStriker));
    number(63, ball.teamRuns);
    number(64, ball.teamWkts);
    number(65, ball.battingPos);
    set(70, quoted(match.umpire));
    set(71, quoted(match.result));
    set(74, quoted(ball.batTeam));
    set(76, quoted(match.venue));
    set(88, ball.legal ? "Yes" : "No");
    number(89, ball.actualBall);
    set(101, "0.1");
    std::string out;
    for (std::size_t c = 0; c < values.size(); ++c) {
      if (c > 0) out += ',';
      out += values[c];
    }
    return out + "\r\n";
  }

  std::map<int, Running> running_;
  std::vector<Ball> balls_;
};

}  // namespace tlr::test
