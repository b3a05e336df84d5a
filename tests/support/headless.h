// The headless screen driver of the screen tests: a fresh 30 x 80 console
// on the headless back end, a script of keys for it, and readers of the
// screen's text and colours.
//
//   test::HeadlessConsole screen;
//   screen.type("Smith").press(term::key::Enter).waitSeconds(61).press(term::key::Esc);
//   EXPECT_TRUE(screen.run([] { enterPlayer(); }));
//   EXPECT_EQ(screen.text(4, 10, 5), "Smith");
//   EXPECT_EQ(screen.attr(4, 10), term::attrFromPair("N/BG"));
//
// Keys are typed as the program asks for them; waitTicks()/waitSeconds()
// make the user idle for that long (virtual time: timed reads time out and
// the periodic action runs, with no real sleeping). When the program waits
// for a key after the script has ended, the wait throws and run() fails the
// test with the screen as it was; outside run() the exception fails the
// test with the same message.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/console.h"
#include "platform/term/headless.h"

namespace tlr::test {

class HeadlessConsole {
 public:
  // Puts the console on a new headless back end (everything reset), then
  // switches to `rows` rows when asked for 43 or 50.
  explicit HeadlessConsole(int rows = term::kDefaultRows);
  // Leaves the console on an empty headless back end, reset.
  ~HeadlessConsole();
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  // ---- The key script ----
  HeadlessConsole& press(int code);
  HeadlessConsole& press(std::initializer_list<int> codes);
  // Types UTF-8 text, one key per character (converted to code page 437).
  HeadlessConsole& type(std::string_view utf8);
  HeadlessConsole& waitTicks(term::Ticks ticks);
  HeadlessConsole& waitSeconds(double seconds);
  bool scriptFinished() const { return backend_->scriptEmpty(); }

  // Runs `body`; fails (with the screen) when it waited for a key beyond the
  // script, even if something inside caught that. Other exceptions pass.
  ::testing::AssertionResult run(const std::function<void()>& body);

  // ---- The screen ----
  // Text as UTF-8, so tests compare with ordinary literals ("░", "╒").
  std::string row(int row) const;
  std::string text(int row, int col, int length) const;
  // The same as code page 437 bytes.
  std::string rowBytes(int row) const;
  bool contains(std::string_view utf8) const;
  term::Attr attr(int row, int col) const;
  std::vector<term::Attr> rowAttrs(int row, int col = 0, int length = -1) const;
  // Numbered UTF-8 rows, for failure messages: << screen.dump().
  std::string dump() const;

  // ---- Everything else the back end saw ----
  const std::vector<term::ToneRecord>& tones() const { return backend_->tones(); }
  term::Ticks now() const { return backend_->now(); }
  term::HeadlessBackend& backend() { return *backend_; }

 private:
  term::HeadlessBackend* backend_;  // owned by the console
};

}  // namespace tlr::test
