// A memo pointer past the end of its memo file (a damaged or crafted data
// folder), met on a screen reached from the main menu: the screen names the
// memo file and the reason, a key brings the menu back, and the program goes
// on until it is quit. No error report is written: the damage is not the
// program's fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "help_test_support.h"
#include "kit/error_handler.h"
#include "kit/error_screens.h"
#include "registers/player_codes.h"
#include "shell/menu_table.h"

namespace tlr {
namespace {

using testing::InstalledFolder;
using testing::menuUntilEnd;
using testing::ScreenGrab;
namespace key = term::key;

// Makes the memo field of the first row of `alias` that `isIt` picks point
// far past the end of the memo file. The tables are closed while the bytes
// change and opened again as a full run opens them.
void pointMemoPastTheEnd(std::string_view alias, std::string_view memoField,
                         const std::function<bool(const dbf::WorkArea&)>& isIt) {
  dbf::WorkArea& area = *workspace().find(alias);
  area.goTop();
  while (!area.eof() && !isIt(area)) area.skip();
  ASSERT_FALSE(area.eof()) << "no row of " << alias << " to damage";
  const std::uint32_t record = area.recordNumber();
  const std::size_t field = area.table().fieldOffset(area.table().fieldIndex(memoField));
  const std::filesystem::path file = area.table().path();
  workspace().closeAll();

  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char header[12] = {};
  bytes.read(reinterpret_cast<char*>(header), sizeof header);
  const std::size_t headerLength = header[8] | header[9] << 8;
  const std::size_t recordLength = header[10] | header[11] << 8;
  bytes.seekp(static_cast<std::streamoff>(headerLength + (record - 1) * recordLength + field));
  bytes.write(" 999999999", 10);
  bytes.close();
  ASSERT_TRUE(bytes) << file;
  ASSERT_TRUE(initFiles("FUNC", false));
}

bool startsWith(const dbf::WorkArea& area, std::string_view field, std::string_view text) {
  return area.get(field).asText().starts_with(text);
}

struct DamagedMemoCase {
  const char* name;
  std::function<void()> damage;
  std::vector<int> keysToTheScreen;  // from the main menu as it opens
  const char* memoFile;
};

void PrintTo(const DamagedMemoCase& c, std::ostream* out) {
  *out << c.name;
}

// The error handler shows its boxes on the screen, as in the program.
class DamagedMemo : public InstalledFolder, public ::testing::WithParamInterface<DamagedMemoCase> {
 protected:
  void SetUp() override {
    InstalledFolder::SetUp();
    kit::installErrorScreens();
  }
  void TearDown() override {
    kit::setErrorHandlerHooks({});
    InstalledFolder::TearDown();
  }
};

TEST_P(DamagedMemo, TheScreenNamesTheFileAndTheReasonAndTheMenuComesBack) {
  const DamagedMemoCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(c.damage());

  // F8 takes a copy of the screen: the box of the damage, then the menu
  // after it, before Esc and Enter choose "Quit".
  ScreenGrab grab(screen_);
  for (int k : c.keysToTheScreen) screen_.press(k);
  screen_.press({key::F8, key::Enter, key::F8, key::Esc, key::Enter});
  std::optional<int> status;
  ASSERT_TRUE(screen_.run(menuUntilEnd(status))) << screen_.dump();

  ASSERT_EQ(grab.count(), 2) << screen_.dump();
  EXPECT_TRUE(grab.saw(c.memoFile)) << grab.shot(0);
  EXPECT_NE(grab.shot(0).find("is past the end of the memo"), std::string::npos) << grab.shot(0);
  EXPECT_EQ(grab.shot(0).find("SYSTEM ERROR"), std::string::npos) << grab.shot(0);
  EXPECT_NE(grab.shot(1).find("Add New Match"), std::string::npos) << grab.shot(1);
  EXPECT_EQ(status, 0) << "the program did not end through Quit";
  EXPECT_FALSE(folder_.has("ERROR.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DamagedMemo,
    ::testing::Values(
        // Data Files > Players, F2 on the player: his statistics card shows
        // his debut text.
        DamagedMemoCase{"DebutTextOnThePlayersCard",
                        [] {
                          ASSERT_TRUE(registers::addNewPlayer("IMPORT", "John Smith"));
                          pointMemoPastTheEnd("CUMULATE", "DEBUTDATA", [](const auto& area) {
                            return startsWith(area, "SURNAME", "Smith");
                          });
                        },
                        {key::Right, key::Right, key::Enter, key::F2},
                        "TLR070.DBT"},
        // F1 on the main menu shows its help topic.
        DamagedMemoCase{"HelpTopicOfTheMainMenu",
                        [] {
                          pointMemoPastTheEnd("HELP", "DETAILS", [](const auto& area) {
                            return startsWith(area, "TOPIC", "MAIN MENU");
                          });
                        },
                        {key::F1},
                        "TLR050.DBT"}),
    [](const ::testing::TestParamInfo<DamagedMemoCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace tlr
