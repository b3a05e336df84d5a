// Shared by the record browser's tests: the seven tables open over a fresh
// data folder, registers filled with the program's own code, and grabs of
// the screen while the browser waits (F1, whose help operation is replaced
// by one that keeps the screen and the topic asked for) or while a box or
// form waits (F8).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "kit/network.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "registers/player_codes.h"
#include "registers/vari_browse.h"
#include "tests/registers/register_form_fixture.h"

namespace tlr::test {

inline std::string wholeScreen(HeadlessConsole& screen) {
  std::string shot;
  for (int r = 0; r < term::console().rows(); ++r) shot += screen.row(r) + "\n";
  return shot;
}

struct Shots {
  std::vector<std::string> taken;
  bool saw(std::string_view text) const {
    for (const auto& shot : taken) {
      if (shot.find(text) != std::string::npos) return true;
    }
    return false;
  }
  const std::string& last() const {
    static const std::string none;
    return taken.empty() ? none : taken.back();
  }
};

class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest() {
    kit::setHelpOperation([this](std::string_view topic, const term::WaitContext&) {
      paused.taken.push_back(wholeScreen(screen));
      helpTopics.emplace_back(topic);
    });
    term::console().setHotKey(term::key::F8, [this](const term::WaitContext&) {
      boxes.taken.push_back(wholeScreen(screen));
    });
  }

  ~BrowserTest() override { kit::setHelpOperation({}); }

  // F1 while the browser waits: its screen is kept.
  HeadlessConsole& look() { return screen.press(term::key::F1); }

  int browse(std::string_view mode, const registers::BrowseOptions& options = {}) {
    int result = -1;
    EXPECT_TRUE(screen.run([&] { result = registers::variBrowse(mode, options); }))
        << screen.dump();
    return result;
  }

  dbf::WorkArea& players() { return data.area("CUMULATE"); }
  dbf::WorkArea& control() { return data.area("CONTROL"); }

  std::string surname() {
    std::string s = players().get("SURNAME").asText();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  // Thirty players, none of them played, all current.
  void addThirtyPlayers() {
    static constexpr const char* kNames[] = {
        "Tom Adams", "Ann Allen",    "Bob Baker", "Carl Brown", "Dan Clark", "Eve Cole",
        "Fay Davis", "Guy Dean",     "Hal Ellis", "Ian Evans",  "Jim Fox",   "Kay Green",
        "Len Hill",  "Max Irwin",    "Ned Jones", "Oli King",   "Pat Lewis", "Ray Moore",
        "Sam Nash",  "Tim Owen",     "Uma Price", "Vic Quinn",  "Wes Reed",  "John Smith",
        "Al Taylor", "Bo Underwood", "Cy Vance",  "Di Walker",  "Ed Young",  "Flo Zane"};
    for (const char* name : kNames) ASSERT_TRUE(registers::addNewPlayer("IMPORT", name));
  }

  // Moves the register onto the player with that surname (by name order).
  void goToPlayer(std::string_view surname) {
    dbf::WorkArea& p = players();
    const int order = p.order();
    p.setOrder(2);
    ASSERT_TRUE(p.seek(xbase::Value::text(kit::upperCase(std::string(surname)))));
    p.setOrder(order);
  }

  HeadlessConsole screen;
  RegisterData data;
  Shots paused;  // the screen at each pause while the browser waits
  Shots boxes;   // the screen each time F8 was pressed in a box or form
  std::vector<std::string> helpTopics;
};

}  // namespace tlr::test
