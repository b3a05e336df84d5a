// The real program in a real terminal, shared by the shell's tmux tests: tmux
// at 80 x 30, in an empty data folder holding only the delivered help files,
// with HOME pointing at a temporary folder so that nothing of the user's is
// touched; the first installation, the menus, and the waits and answers that
// send a key only once the screen has taken the one before.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/file_names.h"
#include "data/open_files.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/xbase/date.h"
#include "registers/player_codes.h"
#include "tests/support/deadline.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long a step waits for the screen it expects: only a hang reaches it.
inline constexpr auto kStepTimeout = test::kHangDeadline;
// How long a screen that clears the keys typed while it is drawn may stand
// unchanged after its key before the key is typed again, as swept away. No
// slow machine takes so long to take a key, so that a key typed again never
// reaches the screen after it.
inline constexpr auto kRetypeAfter = 15s;
// How long a screen that never stands still (a moving gauge) is waited for
// before it is read, or answered, as it is.
inline constexpr auto kSettleAtMost = 5s;

inline std::string buildDir() {
  const char* build = std::getenv("TLR_BUILD_DIR");
  return build != nullptr ? build : "build";
}

inline std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder, byte for byte.
inline std::map<std::string, std::string> folderFiles(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder))
    out[entry.path().filename().string()] = fileBytes(entry.path());
  return out;
}

// The control record, read and changed with the program's own table engine
// while the program is not running.
inline dbf::Value readControl(const fs::path& folder, std::string_view field) {
  auto opened = dbf::Table::open(folder / "TLR010.DBF", dbf::Sharing::Shared);
  if (!opened.table) return {};
  opened.table->goTo(1);
  return opened.table->get(field);
}
inline void writeControl(const fs::path& folder, std::string_view field, const dbf::Value& value) {
  auto opened = dbf::Table::open(folder / "TLR010.DBF", dbf::Sharing::Exclusive);
  ASSERT_TRUE(opened.table) << opened.message;
  opened.table->goTo(1);
  opened.table->set(field, value);
  opened.table->commit();
}

// Polls until the pane no longer shows `text`.
inline ::testing::AssertionResult waitForGone(test::TmuxSession& tlr, std::string_view text) {
  if (!tlr.waitUntil(
          [text](const std::string& pane) { return pane.find(text) == std::string::npos; })) {
    return ::testing::AssertionFailure() << text << " stays:\n" << tlr.capture();
  }
  return ::testing::AssertionSuccess();
}

// What `look` gives (the pane's text, or its snapshot()) once it has stood
// unchanged for `still`, looked at every few milliseconds: a screen still
// being drawn, or still taking the key before, has not settled. Given
// `enough`, a look showing it is taken at once. `settled` is false, with the
// last look, when the pane has not settled by `deadline`.
struct PaneLook {
  std::string seen;
  bool settled = false;
};
inline PaneLook lookUntilStill(const std::function<std::string()>& look,
                               std::chrono::milliseconds still,
                               std::chrono::steady_clock::time_point deadline,
                               std::string_view enough = {}) {
  const auto shows = [enough](const std::string& seen) {
    return !enough.empty() && seen.find(enough) != std::string::npos;
  };
  PaneLook last{look(), false};
  if (shows(last.seen)) return {std::move(last.seen), true};
  auto since = std::chrono::steady_clock::now();
  test::PollPause pause(20ms);
  while (std::chrono::steady_clock::now() < deadline) {
    pause();
    std::string now = look();
    if (shows(now)) return {std::move(now), true};
    if (now != last.seen) {
      last.seen = std::move(now);
      since = std::chrono::steady_clock::now();
      pause = test::PollPause(20ms);
    } else if (std::chrono::steady_clock::now() - since >= still) {
      last.settled = true;
      break;
    }
  }
  return last;
}

// The pane's text once it has settled (see lookUntilStill); empty when it
// has not by `deadline`.
inline std::optional<std::string> settledScreen(test::TmuxSession& tlr,
                                                std::chrono::milliseconds still,
                                                std::chrono::steady_clock::time_point deadline,
                                                std::string_view enough = {}) {
  PaneLook look = lookUntilStill([&tlr] { return tlr.capture(); }, still, deadline, enough);
  if (!look.settled) return std::nullopt;
  return std::move(look.seen);
}

// The snapshot() of the pane once it has stood unchanged (text, colours and
// cursor) for `still`, or the last one taken when it has not within
// kSettleAtMost.
inline std::string stillSnapshot(test::TmuxSession& tlr, std::chrono::milliseconds still) {
  return lookUntilStill([&tlr] { return tlr.snapshot(); }, still,
                        std::chrono::steady_clock::now() + kSettleAtMost)
      .seen;
}

// The pane to be read once the screen is drawn: the text a test waits for
// may come before the rest of the screen (a table's rows come after its
// headings), so the screen is read once it has stood still a moment.
inline std::string settledCapture(test::TmuxSession& tlr) {
  const auto settled = settledScreen(tlr, 200ms, std::chrono::steady_clock::now() + kSettleAtMost);
  return settled ? *settled : tlr.capture();
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path program = fs::path(buildDir()) / "tlr";
    if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
    if (test::runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";
    program_ = program.string();
    data_ = fs::path(dataDir_.path());
    home_ = fs::path(homeDir_.path());
    for (const char* name : {"HELP.DBF", "HELP.DBT", "HELP.NTX"}) {
      ASSERT_TRUE(fs::exists(fs::path(buildDir()) / "delivered" / name)) << name;
      fs::copy_file(fs::path(buildDir()) / "delivered" / name, data_ / name);
    }
  }

  // The program started in the data folder with the command-line word.
  std::unique_ptr<test::TmuxSession> start(std::optional<std::string> word = std::nullopt) {
    return startWith({}, word);
  }

  // The same with more environment settings ("TERM=xterm-256color").
  std::unique_ptr<test::TmuxSession> startWith(const std::vector<std::string>& environment,
                                               std::optional<std::string> word = std::nullopt) {
    std::vector<std::string> command = {"env", "HOME=" + home_.string()};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(program_);
    if (word) command.push_back(*word);
    auto session = std::make_unique<test::TmuxSession>(command, 80, 30, data_.string());
    EXPECT_TRUE(session->started());
    return session;
  }

  // Answers every box shown before the first-installation question with Esc
  // (the delivered introduction, a printing-kit notice), then says "Yes".
  // A key is sent only once the screen has taken the one before, so that no
  // Esc can reach the question itself.
  ::testing::AssertionResult answerInstallation(test::TmuxSession& tlr) {
    const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
    std::string answered;
    auto answeredAt = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string screen = tlr.capture();
      if (screen.find("Proceed with new installation?") != std::string::npos) {
        tlr.sendKeys({"Y"});
        return ::testing::AssertionSuccess();
      }
      // A box that is new, or that has not taken its Esc for a long while
      // (a box clears keys typed before it was drawn), is answered.
      const bool stalled = std::chrono::steady_clock::now() - answeredAt > kRetypeAfter;
      if (screen.find("╒") != std::string::npos && (screen != answered || stalled)) {
        answered = screen;
        answeredAt = std::chrono::steady_clock::now();
        tlr.sendKeys({"Escape"});
      }
      std::this_thread::sleep_for(100ms);
    }
    return ::testing::AssertionFailure() << "no installation question:\n" << tlr.capture();
  }

  // From an empty folder to the main menu: installation, date style, club name.
  void installToMenu(test::TmuxSession& tlr) {
    ASSERT_TRUE(answerInstallation(tlr));
    ASSERT_TRUE(tlr.waitFor("SELECT FORMAT", kStepTimeout)) << tlr.capture();
    ASSERT_TRUE(tlr.waitFor("dd/mm/yyyy", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(tlr.waitFor("SET CLUB NAME", kStepTimeout)) << tlr.capture();
    ASSERT_TRUE(tlr.waitFor("Club name:", kStepTimeout)) << tlr.capture();
    tlr.sendText("Little Snoring cc");
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(tlr.waitFor("Would you like to do this?", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"Y"});
    waitForMenuBar(tlr);
  }

  void waitForMenuBar(test::TmuxSession& tlr) {
    ASSERT_TRUE(tlr.waitFor("Data Files", kStepTimeout)) << tlr.capture();
    const std::string screen = tlr.capture();
    for (const char* option : {"Matches", "Analysis", "Data Files", "Other"})
      EXPECT_NE(screen.find(option), std::string::npos) << option << "\n" << screen;
  }

  // Esc brings the menu to "Other", whose first option is "Quit".
  void quit(test::TmuxSession& tlr) {
    openOtherMenu(tlr);
    tlr.sendKeys({"Enter"});
    EXPECT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
  }

  std::string openOtherMenu(test::TmuxSession& tlr) {
    tlr.sendKeys({"Escape"});
    EXPECT_TRUE(tlr.waitFor("Quit", kStepTimeout)) << tlr.capture();
    EXPECT_TRUE(tlr.waitFor("About TLR", kStepTimeout)) << tlr.capture();
    return tlr.capture();
  }

  // The pull-down of "Data Files", from anywhere on the menu bar.
  std::string openDataFilesMenu(test::TmuxSession& tlr) {
    openOtherMenu(tlr);
    tlr.sendKeys({"Left"});  // from "Other" to "Data Files"
    EXPECT_TRUE(tlr.waitFor("Team-Types", kStepTimeout)) << tlr.capture();
    return tlr.capture();
  }

  // The "Maintenance" menu of "Data Files", from anywhere on the menu bar.
  std::string openMaintenanceMenu(test::TmuxSession& tlr) {
    openDataFilesMenu(tlr);
    tlr.sendKeys({"Down", "Down", "Down", "Enter"});  // "Maintenance"
    EXPECT_TRUE(tlr.waitFor("Cumulative Validation", kStepTimeout)) << tlr.capture();
    return tlr.capture();
  }

  // The pull-down of the first top option, "Matches".
  std::string openMatchesMenu(test::TmuxSession& tlr) {
    tlr.sendKeys({"Right"});  // from "Other" round to "Matches"
    EXPECT_TRUE(tlr.waitFor("View Match", kStepTimeout)) << tlr.capture();
    return tlr.capture();
  }

  // A folder installed and left by a first run.
  void installAndQuit() {
    auto tlr = start();
    installToMenu(*tlr);
    quit(*tlr);
  }

  test::TempDir dataDir_;
  test::TempDir homeDir_;
  // The data folder and HOME the program is started with: by default the
  // two temporary folders above.
  fs::path data_;
  fs::path home_;
  std::string program_;
};

// The colours of a pick list's bar: black on cyan in the program's lists,
// bright cyan on black in the menus drawn in the dialog colours.
inline constexpr std::string_view kListBar = "\x1b[30m\x1b[46m";
inline constexpr std::string_view kDialogBar = "\x1b[96m\x1b[40m";

// Whether the pick list's bar stands on the item, polled until it does or
// the step's time is up. The bar nearest before the item on its line
// counts, so a list drawn beside another screen's highlighted row is read
// right.
inline ::testing::AssertionResult waitForBar(test::TmuxSession& tlr, std::string_view item,
                                             std::string_view bar = kListBar) {
  const auto barOnItem = [item, bar](const std::string& pane) {
    for (std::size_t at = pane.find(item); at != std::string::npos; at = pane.find(item, at + 1)) {
      const std::size_t barAt = pane.rfind(bar, at);
      const std::size_t lineStart = pane.rfind('\n', at);
      if (barAt == std::string::npos || (lineStart != std::string::npos && barAt < lineStart)) {
        continue;
      }
      const std::string_view between(pane.data() + barAt + bar.size(), at - barAt - bar.size());
      if (between.find_first_not_of(' ') == std::string_view::npos) return true;
    }
    return false;
  };
  if (!tlr.waitUntil(barOnItem, true, kStepTimeout)) {
    return ::testing::AssertionFailure() << "no bar on " << item << ":\n" << tlr.capture();
  }
  return ::testing::AssertionSuccess();
}

// The item at `place` (from 1) of the menu in the dialog colours showing
// `title`, chosen once the bar stands on it. The bar goes to the top first,
// as a menu opens at the item chosen last; it may stand on the item
// already, so the keys are seen taken by the bar, not by a change of the
// screen.
inline ::testing::AssertionResult chooseFromMenu(test::TmuxSession& tlr, std::string_view title,
                                                 int place, std::string_view text) {
  std::vector<std::string> keys = {"Home"};
  for (int down = 1; down < place; ++down) keys.push_back("Down");
  if (!tlr.waitFor(title, kStepTimeout)) {
    return ::testing::AssertionFailure() << "no \"" << title << "\":\n" << tlr.capture();
  }
  tlr.sendKeys(keys);
  if (auto barred = waitForBar(tlr, text, kDialogBar); !barred) return barred;
  tlr.sendKeys({"Enter"});
  return ::testing::AssertionSuccess();
}

// Writes register rows into a data folder with the program's own code while
// the program is not running; the folder's tables are closed again at the
// end of the scope.
class RegisterSeeding {
 public:
  explicit RegisterSeeding(const fs::path& folder) {
    fs::current_path(folder);
    opened_ = initFiles("FUNC");
    EXPECT_TRUE(opened_) << folder;
  }
  ~RegisterSeeding() {
    workspace().closeAll();
    fs::current_path(previous_);
  }
  RegisterSeeding(const RegisterSeeding&) = delete;
  RegisterSeeding& operator=(const RegisterSeeding&) = delete;

  // A new row of the register `alias` (TEAMTYPE, OPPONENT) with its code.
  void add(std::string_view alias,
           std::initializer_list<std::pair<const char*, dbf::Value>> fields) {
    ASSERT_TRUE(opened_);
    workspace().select(alias);
    ASSERT_TRUE(registers::newCodeNumber());
    dbf::WorkArea& area = *workspace().selected();
    for (const auto& [name, value] : fields) area.set(name, value);
    area.commit();
  }
  // A player, as the import adds one ("Alan Adams").
  void addPlayer(const std::string& name) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(registers::addNewPlayer("IMPORT", name));
  }

 private:
  fs::path previous_ = fs::current_path();
  bool opened_ = false;
};

// Registers a team type, an opponent and eleven players with the program's
// own code while the program is not running.
inline void seedRegisters(const fs::path& folder) {
  RegisterSeeding seeding(folder);
  seeding.add("TEAMTYPE", {{"TEAMNAME", dbf::Value::text("Saturday League")},
                           {"PERIOD", dbf::Value::text("O")},
                           {"DURATION", dbf::Value::number(40, 3)},
                           {"BALLSOVER", dbf::Value::number(6, 1)},
                           {"DRAW", dbf::Value::logical(true)}});
  seeding.add("OPPONENT", {{"TEAMNAME", dbf::Value::text("Newby CC")}});
  for (const char* name : {"Alan Adams", "Brian Baker", "Colin Clarke", "David Davies",
                           "Edward Evans", "Frank Fletcher", "George Green", "Henry Harris",
                           "Ian Irving", "James Jones", "Keith King"}) {
    seeding.addPlayer(name);
  }
}

// Waits for a text, sends the keys, and waits for the screen to take them.
inline ::testing::AssertionResult answer(test::TmuxSession& tlr, std::string_view text,
                                         const std::vector<std::string>& keys) {
  if (!tlr.waitFor(text, kStepTimeout)) {
    return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << tlr.capture();
  }
  if (keys.empty()) return ::testing::AssertionSuccess();
  // A question clears the keys typed before it waits for one, and the text
  // may show while the screen is still being made: the keys go to a screen
  // that has stood still a moment.
  const std::string before = stillSnapshot(tlr, 100ms);
  tlr.sendKeys(keys);
  if (!tlr.waitForChange(before, kStepTimeout)) {
    return ::testing::AssertionFailure() << "\"" << text << "\" did not take the keys:\n"
                                         << tlr.capture();
  }
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult typeText(test::TmuxSession& tlr, std::string_view text,
                                           std::string_view literal) {
  if (!tlr.waitFor(text, kStepTimeout)) {
    return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << tlr.capture();
  }
  tlr.sendText(literal);
  return ::testing::AssertionSuccess();
}

// The eleven names of the opponents, as typed.
inline constexpr const char* kOpponents[] = {"J ARCHER", "P BELL",   "R COOK",  "S DRAKE",
                                             "T ELLIS",  "M FOSTER", "K GRANT", "L HUNT",
                                             "N IVES",   "D JAMES",  "W KNIGHT"};

// Waits until the pane shows `wanted`, pressing Enter to take each
// question's offered answer on the way and "Continue" on the records'
// warnings about thresholds nobody met. A key is sent only to a screen that
// has stood still for a moment, and the next only once the screen has taken
// it, so none lands on the screen that follows.
inline bool answerUntil(test::TmuxSession& tlr, std::string_view wanted) {
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<std::string> settled = settledScreen(tlr, 300ms, deadline, wanted);
    if (!settled) return false;
    if (settled->find(wanted) != std::string::npos) return true;
    if (settled->find("ANALYSING MATCH DATA") != std::string::npos) continue;
    const std::string before = tlr.snapshot();
    tlr.sendKeys(settled->find("Criteria set!") != std::string::npos
                     ? std::vector<std::string>{"Right", "Enter"}
                     : std::vector<std::string>{"Enter"});
    // The next key only once this one is taken: a slow machine may take
    // longer than the moment above to answer it.
    if (!tlr.waitForChange(before, kStepTimeout)) return false;
  }
  return false;
}

// From the "Matches" pull-down: "Add New Match", one innings a side, the
// first team type and opponents offered, played at home at "The Park" on
// 10/06/2023 at 13.30, the toss and the first innings as asked, the other
// details left, to the confirmed form.
inline ::testing::AssertionResult enterNewMatchDetails(test::TmuxSession& tlr, bool wonToss,
                                                       bool battedFirst) {
  ::testing::AssertionResult done = ::testing::AssertionSuccess();
  if (!(done = answer(tlr, "Add New Match", {"Enter"}))) return done;
  if (!(done = answer(tlr, "How many innings per side was this match?", {"Enter"}))) return done;
  if (!(done = answer(tlr, "SELECT TEAM-TYPE FOR THIS FIXTURE", {"Enter"}))) return done;
  if (!(done = answer(tlr, "Match Duration: 40", {"Enter", "Enter"}))) return done;
  if (!(done = typeText(tlr, "Match Date:", "10062023"))) return done;
  tlr.sendKeys({"Enter"});
  tlr.sendText("13.30");
  tlr.sendKeys({"Enter"});
  if (!(done = answer(tlr, "SELECT OPPONENTS", {"Enter"}))) return done;
  if (!(done = answer(tlr, "Where was match played?", {"H"}))) return done;
  if (!(done = answer(tlr, "win the toss?", {wonToss ? "Y" : "N"}))) return done;
  if (!(done = answer(tlr, "bat first?", {battedFirst ? "Y" : "N"}))) return done;
  if (!(done = typeText(tlr, "Toss Decision: Elected to Bat", "The Park"))) return done;
  tlr.sendKeys({"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"});
  return answer(tlr, "Are all the above details correct?", {"Y"});
}

// From the "Analysis" pull-down: "Team", "Cumulative", the criteria as
// offered, to the statistics menu.
inline ::testing::AssertionResult openTeamCumulativeStats(test::TmuxSession& tlr) {
  if (!tlr.waitFor("Individual", kStepTimeout)) {
    return ::testing::AssertionFailure() << "no Analysis menu:\n" << tlr.capture();
  }
  tlr.sendKeys({"Down", "Enter"});  // "Team"
  if (!tlr.waitFor("All Records", kStepTimeout)) {
    return ::testing::AssertionFailure() << "no Team menu:\n" << tlr.capture();
  }
  tlr.sendKeys({"Enter"});  // "Cumulative"
  if (!tlr.waitFor("SELECTION CRITERIA", kStepTimeout) || !answerUntil(tlr, "AVES & STATS MENU")) {
    return ::testing::AssertionFailure() << "no statistics menu:\n" << tlr.capture();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tlr::e2e
