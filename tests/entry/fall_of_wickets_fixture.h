// The fall-of-wickets grid's test fixture: batting sheets filled as the
// batting card would leave them, the keys of the grid's cells, the grid run
// headless, and the stored figures read back with python3-dbf.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "entry/dismissals.h"
#include "entry/fall_of_wickets.h"
#include "entry/innings_status.h"
#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::test {

// Grid rows without times (the grid ends on row 28, above the legend row).
inline constexpr int kScoreRow = 25;
inline constexpr int kBatterRow = 26;
inline constexpr int kPartnershipRow = 27;
// With times the grid is one row taller.
inline constexpr int kTimedScoreRow = 24;
inline constexpr int kTimedTimeRow = 27;

// Pressed while a cell waits, runs the test's probe.
inline constexpr int kProbeKey = term::key::F8;

// Where wicket column k (1 to 10 on its page) shows its figures.
inline int columnOf(int k) {
  return 21 + 6 * (k - 1);
}

// The fall-of-wickets fields of every player row, by batting position, as
// python3-dbf reads them: "BATOUT|STAND|TIME|FOWTYPE|PARTNERA|PARTNERB".
inline std::map<int, std::string> storedFall(std::string_view file) {
  std::istringstream lines(EntryData::readTable(
      file, {"BATORDER", "BATOUT", "STAND", "TIME", "FOWTYPE", "PARTNERA", "PARTNERB"}));
  std::map<int, std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    const auto bar = line.find('|');
    const int position = std::stoi(line.substr(0, bar));
    if (position < entry::kExtrasFromPosition) rows[position] = line.substr(bar + 1);
  }
  return rows;
}

// The dismissals the fall-of-wickets tests give their cards.
inline const std::string kOut = "Bowled";
inline const std::string kNotOut = "Not Out";
inline const std::string kRetired = "Retired (not out)";
inline const std::string kAbsent = "Absent";

// Appends the digit keys of a figure typed into a cell.
inline void addNumber(std::vector<int>& keys, int number) {
  for (const char digit : std::to_string(number)) keys.push_back(digit);
}

// One wicket as it is typed: the score, the outgoing batter and, when he is
// out of turn, the key that answers who retired (0: not out of turn).
struct Typed {
  int score;
  int batter;
  int retired = 0;
};

// The key that answers "Both" when both batters in retired.
inline constexpr int kBothRetired = 'B';

// Eleven, 85 all out: batters 3 and 6 retired (5 and 7 accepted out of
// turn) and came back when nobody else was left, 3 out as the ninth wicket
// and 6 as the tenth with 11.
inline const std::vector<Typed> kTwoReturners{{10, 1}, {20, 2}, {30, 5, '3'}, {40, 7, '6'},
                                              {50, 4}, {60, 8}, {70, 9},      {80, 10},
                                              {83, 3}, {85, 6}};

// The fields of a stored row "BATOUT|STAND|TIME|FOWTYPE|PARTNERA|PARTNERB".
inline std::vector<std::string> fieldsOf(const std::string& row) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (std::string::size_type bar; (bar = row.find('|', start)) != std::string::npos;
       start = bar + 1) {
    fields.push_back(row.substr(start, bar - start));
  }
  fields.push_back(row.substr(start));
  return fields;
}

// Writes rows as storedFall() read them back onto the sheet `alias`; a row
// of a shorter side, never written, stays as it is.
inline void storeFall(std::string_view alias, const std::map<int, std::string>& rows) {
  for (const auto& [position, row] : rows) {
    const std::vector<std::string> fields = fieldsOf(row);
    if (fields[0].empty()) continue;
    EntryData::setRow(alias, position,
                      {{"BATOUT", xbase::Value::number(std::stoi(fields[0]), 2)},
                       {"STAND", xbase::Value::number(std::stoi(fields[1]), 3)},
                       {"TIME", xbase::Value::number(std::stod(fields[2]), 5, 2)},
                       {"FOWTYPE", xbase::Value::text(fields[3])},
                       {"PARTNERA", xbase::Value::text(fields[4])},
                       {"PARTNERB", xbase::Value::text(fields[5])}});
  }
}

// One row of a screen copy the box watcher kept.
inline std::string snapshotRow(const std::string& image, int row) {
  std::istringstream lines(image);
  std::string line;
  for (int r = 0; r <= row && std::getline(lines, line); ++r) {
  }
  return line;
}

// A column's text in a row of a screen copy (UTF-8; the grid's figures are
// plain ASCII).
inline std::string snapshotText(const std::string& image, int row, int col, int length) {
  const std::string line = snapshotRow(image, row);
  // Box characters before the column take three bytes each.
  std::size_t byte = 0;
  for (int c = 0; c < col && byte < line.size(); ++c) {
    const auto lead = static_cast<unsigned char>(line[byte]);
    byte += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  return line.substr(byte, static_cast<std::size_t>(length));
}

class FallOfWicketsTest : public EntryTest {
 protected:
  using InningsStatus = entry::InningsStatus;
  using NextStep = entry::NextStep;
  using Value = xbase::Value;
  void SetUp() override {
    EntryData::addPlayers(13);
    data.createWorkTables(1);
  }

  // Fills a batting sheet: batter k has dismissal howOuts[k - 1] and k runs,
  // the players after them "Did Not Bat", byes make up the total. Gives the
  // status the batting card leaves for it.
  static InningsStatus innings(std::string_view alias, const std::vector<std::string>& howOuts,
                               int total, int players = 11) {
    EntryData::nameSheet(alias, players);
    InningsStatus status;
    status.players = players;
    status.total = total;
    status.next = NextStep::kFallOfWickets;
    int runs = 0;
    for (int k = 1; k <= players; ++k) {
      const bool batted = k <= static_cast<int>(howOuts.size());
      const std::string howOut =
          batted ? howOuts[static_cast<std::size_t>(k - 1)] : std::string("Did Not Bat");
      EntryData::setRow(
          alias, k, {{"HOWOUT", Value::text(howOut)}, {"SCORE", Value::number(batted ? k : 0, 3)}});
      if (!batted) continue;
      runs += k;
      status.lastBatter = k;
      switch (entry::dismissalCode(howOut)) {
        case entry::kNotOut:
          (status.firstNotOut == 0 ? status.firstNotOut : status.secondNotOut) = k;
          if (status.secondNotOut != 0) status.laterNotOut = status.secondNotOut;
          break;
        case entry::kRetiredNotOut:
          status.retired.push_back(k);
          break;
        case entry::kAbsent:
          ++status.absent;
          break;
        default:
          ++status.wickets;
      }
    }
    EntryData::setExtras(alias, "Byes", total - runs);
    return status;
  }

  // Every batter up to `batted` caught, except the not-out ones listed.
  static std::vector<std::string> caughtExcept(int batted, std::vector<int> notOut) {
    std::vector<std::string> howOuts;
    for (int k = 1; k <= batted; ++k) {
      const bool in = std::find(notOut.begin(), notOut.end(), k) != notOut.end();
      howOuts.emplace_back(in ? "Not Out" : "Caught");
    }
    return howOuts;
  }

  // Types a figure into the cell being read and ends it with Enter, as
  // every cell takes, full or not.
  void cell(std::string_view figure) { screen.type(figure).press(term::key::Enter); }
  void scoreCell(int score) { cell(std::to_string(score)); }
  void batterCell(int batter) { cell(std::to_string(batter)); }

  // Twelve listed, eleven may bat: the first eight wickets of an innings in
  // which batter 5 retired not out while 6 and 7 were in (the fifth wicket,
  // batter 7's, is accepted out of turn), and 8, 9 and 10 were out next with
  // 6 in.
  void typeEightWicketsWithFiveRetired() {
    EntryData::setMatch({{"ELEVENBATS", Value::logical(true)}});
    screen.press('N');
    for (int k = 1; k <= 4; ++k) {
      scoreCell(10 * k);
      batterCell(k);
    }
    scoreCell(50);
    batterCell(7);
    answer('A');
    answer('5');
    for (int k = 6; k <= 8; ++k) {
      scoreCell(10 * k);
      batterCell(k + 2);
    }
  }

  // No times; batters 1 and 2 out at 10 and 20, then batter 5 at 30 with 3
  // and 4 in, accepted out of turn: `retired` (the key '3' or '4') retired.
  void typeThreeWicketsTheThirdFiveOutOfTurn(int retired) {
    screen.press('N');
    scoreCell(10);
    batterCell(1);
    scoreCell(20);
    batterCell(2);
    scoreCell(30);
    batterCell(5);
    answer('A');
    answer(retired);
  }

  // Answers a box after keeping a copy of the screen.
  void answer(int letter) { screen.press({testing::kPeekKey, letter}); }

  NextStep run(std::string_view alias, InningsStatus& status, std::string_view mode = "NEW") {
    NextStep next = NextStep::kAbandon;
    EXPECT_TRUE(screen.run([&] { next = entry::fallOfWkts(alias, status, mode); }));
    EXPECT_TRUE(screen.scriptFinished()) << screen.dump();
    return next;
  }
};

}  // namespace tlr::test
