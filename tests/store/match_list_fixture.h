// What the tests of the list of recorded matches and the match card share,
// on top of the save's fixture: matches stored through the real save, and
// copies of the screen taken while the program waits for a key.
//
// A copy is taken when the user presses F1 (peek()): the screens here,
// their boxes and pick lists all answer F1 with help on their topic, and
// the help operation is the test's, which copies the screen and notes the
// topic. A message that any key ends answers no F1; the user idling there
// for a tick (idle()) copies it through the periodic action, which
// runScreen() arms (a question box disarms it when it closes).
//
//   class MyTest : public tlr::test::MatchListTest {};
//   TEST_F(MyTest, ...) {
//     storeMatch({.date = Date::fromYmd(2023, 5, 6)});
//     peek();
//     screen.press(key::Esc);
//     runScreen([] { matches::selectFixture("VIEW"); });
//     EXPECT_TRUE(shotWith("VIEW MATCH FIXTURES"));
//   }
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/term/keys.h"
#include "store/save_match.h"
#include "tests/store/save_fixture.h"

namespace tlr::test {

// One copy of the screen: its cells, and its rows as UTF-8.
struct Shot {
  term::Screen screen;
  std::vector<std::string> rows;
  std::string topic;  // the help topic asked for; empty for an idle copy

  bool has(std::string_view utf8) const { return rowOf(utf8) >= 0; }
  // The first row holding the text, -1 when none does.
  int rowOf(std::string_view utf8) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].find(utf8) != std::string::npos) return static_cast<int>(r);
    }
    return -1;
  }
  // The column (in cells) where the text starts on that row.
  int colOf(int row, std::string_view utf8) const {
    const std::string bytes = term::cp437(utf8);
    const std::size_t at = screen.text(row).find(bytes);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }
  term::Attr attr(int row, int col) const { return screen.at(row, col).attr; }
  std::string dump() const { return screen.dump(); }
};

class MatchListTest : public SaveTest {
 protected:
  MatchListTest() {
    // The data's boxes bound F9 to a copy of their own; here F9 deletes.
    term::console().setHotKey(term::key::F9, {});
    kit::setHelpOperation(
        [this](std::string_view topic, const term::WaitContext&) { take(std::string(topic)); });
  }
  ~MatchListTest() override {
    kit::setHelpOperation({});
    term::console().clearPeriodicAction();
  }

  // F1: the screen is copied with the help topic asked for.
  void peek() { screen.press(term::key::F1); }
  // The user idles for a tick: the screen is copied.
  void idle() { screen.waitTicks(1); }

  // Runs a screen with the idle copies armed; fails with every copy taken.
  void runScreen(const std::function<void()>& body) {
    term::console().setPeriodicAction([this] { take({}); }, 1);
    EXPECT_TRUE(screen.run(body)) << allShots();
    term::console().clearPeriodicAction();
  }

  void take(std::string topic) {
    Shot shot{term::console().screen(), {}, std::move(topic)};
    for (int r = 0; r < shot.screen.rows(); ++r) {
      shot.rows.push_back(term::cp437GlyphsToUtf8(shot.screen.text(r)));
    }
    shots.push_back(std::move(shot));
  }

  // The last copy holding the text; nullptr when none does.
  const Shot* shotWith(std::string_view utf8) const {
    for (auto it = shots.rbegin(); it != shots.rend(); ++it) {
      if (it->has(utf8)) return &*it;
    }
    return nullptr;
  }
  std::string allShots() const {
    std::string text;
    for (const Shot& shot : shots) text += shot.dump() + "----\n";
    return text;
  }

  // A match stored through the real save, as SaveTest::typeMatch types it
  // (the club 150 batting first, the opponents 125 all out), with the
  // changes asked for.
  struct MatchToStore {
    xbase::Date date;
    double startTime = 14.0;
    std::string result = "Won by 25 runs";
    int toss = 1;      // 3: the toss winner is not known, which is incomplete
    int teamType = 0;  // 0: the fixture's team type
  };
  std::string storeMatch(const MatchToStore& wanted) {
    typeMatch(wanted.date, wanted.startTime);
    EntryData::setMatch({{"RESULT", text(wanted.result.c_str())},
                         {"TOSSWON", num(wanted.toss, 1)},
                         {"ALLOUT2ND", xbase::Value::logical(true)},
                         {"TEAMTYPE", num(wanted.teamType != 0 ? wanted.teamType : teamType, 3)}});
    // An incomplete card is recorded as incomplete.
    const bool saved = wanted.toss == 3 ? save("NEW", {'I'}) : save("NEW");
    EXPECT_TRUE(saved);
    const std::string key = store::matchKey(EntryData::table(entry::kMatchAlias));
    closeWorkTables("NEW");
    return key;
  }

  // The card's match, typed in fresh work tables: the club batted first
  // and made 150 for 6 (batters 1 to 8 batted, 7 and 8 not out, 10 byes),
  // the third wicket's stand distorted by a retirement, the seventh row
  // holding the unbroken stand; the opponents' bowlers 1 and 2 bowled 4.4
  // and 2.4 overs; the opponents were all out for 125. Won by 25 runs.
  void typeCardMatch(xbase::Date date) {
    typeMatch(date);
    EntryData::setMatch({{"WKTS1ST", num(6, 2)}, {"ALLOUT2ND", xbase::Value::logical(true)}});
    struct Batter {
      int score;
      const char* howOut;
      int stand;
      int batOut;
      const char* kind;
    };
    constexpr Batter kBatters[11] = {
        {40, "Caught", 20, 2, "N"},   {10, "Bowled", 30, 1, "N"},  {25, "L.B.W.", 25, 4, "R"},
        {5, "Caught", 15, 3, "N"},    {30, "Run Out", 20, 6, "N"}, {12, "Bowled", 25, 5, "N"},
        {15, "Not Out", 15, 0, "U"},  {3, "Not Out", 0, 0, ""},    {0, "Did Not Bat", 0, 0, ""},
        {0, "Did Not Bat", 0, 0, ""}, {0, "Did Not Bat", 0, 0, ""}};
    for (int p = 1; p <= 11; ++p) {
      const Batter& b = kBatters[p - 1];
      EntryData::setRow(entry::kClub1, p,
                        {{"SCORE", num(b.score, 3)},
                         {"HOWOUT", text(b.howOut)},
                         {"FOURS", num(b.score / 10, 2)},
                         {"BALLSFACED", num(b.score > 0 ? b.score + 6 : 0, 3)},
                         {"STAND", num(b.stand, 3)},
                         {"BATOUT", num(b.batOut, 2)},
                         {"FOWTYPE", text(b.kind)}});
    }
    EntryData::setExtras(entry::kClub1, "Byes", 10);
    EntryData::setRow(entry::kOpps1, 1,
                      {{"BOWLORDER", num(1, 2)},
                       {"OVERS", num(4.4, 4, 1)},
                       {"RUNS", num(80, 3)},
                       {"WICKETS", num(4, 2)}});
    EntryData::setRow(entry::kOpps1, 2,
                      {{"BOWLORDER", num(2, 2)},
                       {"OVERS", num(2.4, 4, 1)},
                       {"RUNS", num(60, 3)},
                       {"WICKETS", num(1, 2)}});
  }

  // The card's match stored through the real save; its key.
  std::string storeCardMatch(xbase::Date date) {
    typeCardMatch(date);
    EXPECT_TRUE(save("NEW"));
    const std::string key = store::matchKey(EntryData::table(entry::kMatchAlias));
    closeWorkTables("NEW");
    return key;
  }

  // The files of the data folder that are not the permanent tables' or the
  // help table's: the work tables a list or card left behind.
  std::set<std::string> workFilesLeft() const {
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data.folder())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("TLR0", 0) == 0 || name.rfind("HELP", 0) == 0) continue;
      left.insert(name);
    }
    return left;
  }

  std::vector<Shot> shots;
};

}  // namespace tlr::test
