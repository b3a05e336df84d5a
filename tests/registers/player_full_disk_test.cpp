// A player added or changed on a full disk: whichever write of the form's
// save fails, the register is left exactly as it was (no blank row), the
// user is told which file could not be written, and the form comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/dbf/engine_hook.h"
#include "registers/player_form.h"
#include "tests/registers/register_form_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;

struct FailOneWrite : dbf::EngineHook {
  FailOneWrite() { dbf::setEngineHook(this); }
  ~FailOneWrite() override { dbf::setEngineHook(nullptr); }
  int failAt = 0;
  std::vector<std::string> files;  // the file of each write
  bool allowWrite(const std::filesystem::path& file) override {
    files.push_back(file.filename().string());
    return static_cast<int>(files.size()) != failAt;
  }
};

class PlayerFullDisk : public test::RegisterFormTest<maintPlayers> {
 protected:
  // The register's files, byte for byte.
  static std::map<std::string, std::string> registerFiles() {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("TLR07")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      out[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }
  void putBack(const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) {
      std::ofstream out(name, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    data.area("CUMULATE").reload();
  }
  void typeNewPlayer() {
    screen.type("Newman").press(key::Enter).type("Neil").press({key::Enter, key::CtrlW});
  }
};

TEST_F(PlayerFullDisk, AFailedWriteOfANewPlayerLeavesNoRowAndNamesTheFile) {
  data.append("CUMULATE", {{"CODE", xbase::Value::number(1, 4)},
                           {"SURNAME", xbase::Value::text("Adams")},
                           {"FIRSTNAME", xbase::Value::text("Alan")}});
  const auto before = registerFiles();
  const std::uint32_t rows = data.area("CUMULATE").recordCount();
  std::vector<std::string> written;
  {
    FailOneWrite count;
    typeNewPlayer();
    ASSERT_EQ(run("ADD"), 2);
    written = count.files;
  }
  ASSERT_GE(written.size(), 3u) << "the add writes the table, its memos and its indexes";
  putBack(before);

  for (int n = 1; n <= static_cast<int>(written.size()); ++n) {
    FailOneWrite fail;
    fail.failAt = n;
    typeNewPlayer();
    screen.press({key::F9, key::Enter});  // the message, kept
    grab.shots.clear();
    EXPECT_EQ(run("ADD"), 0) << "write " << n << " to " << written[n - 1];
    EXPECT_TRUE(grab.saw("ERROR:  The player could not be saved!")) << "write " << n;
    EXPECT_TRUE(grab.saw(written[n - 1])) << "write " << n << " to " << written[n - 1];
    EXPECT_TRUE(grab.saw("Nothing has been changed.")) << "write " << n;
    EXPECT_EQ(registerFiles(), before) << "write " << n << " to " << written[n - 1];
    EXPECT_EQ(data.area("CUMULATE").recordCount(), rows);
  }
  // The disk has room again: the same add succeeds.
  typeNewPlayer();
  EXPECT_EQ(run("ADD"), 2);
  EXPECT_EQ(data.area("CUMULATE").recordCount(), rows + 1);
}

}  // namespace
}  // namespace tlr::registers
