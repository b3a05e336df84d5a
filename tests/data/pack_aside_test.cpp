// Finishing a change made aside (the pack's, the upgrade's) at the next
// start, in a data folder handed over from elsewhere: its marker and its
// folder may say anything. Only the folder's own tables, memo files and
// indexes, and only real files, are ever brought in; a marker naming
// anything else, or a link in the way, is refused whole, named, and nothing
// changes, in the data folder or out of it.
#include "data/pack_aside.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/upgrade.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A data folder two folders down in a folder of the test's own, made the
// working folder: "../x" and "../../x" stay within the test's folder.
class HandedOverFolder {
 public:
  HandedOverFolder() {
    std::string pattern = (fs::temp_directory_path() / "tlr-handed-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    top_ = pattern;
    fs::create_directories(top_ / "mid" / "data");
    previous_ = fs::current_path();
    fs::current_path(top_ / "mid" / "data");
  }
  ~HandedOverFolder() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(top_, ignored);
  }
  HandedOverFolder(const HandedOverFolder&) = delete;
  HandedOverFolder& operator=(const HandedOverFolder&) = delete;

  // The test's folder, two above the data folder.
  const fs::path& top() const { return top_; }

  // Everything under the test's folder: each file's bytes, each link's
  // target, each folder; links are not followed.
  std::map<std::string, std::string> everything() const {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(top_); it != fs::recursive_directory_iterator();
         ++it) {
      const std::string name = it->path().lexically_relative(top_).string();
      const fs::file_status status = it->symlink_status();
      if (fs::is_symlink(status))
        out[name] = "link to " + fs::read_symlink(it->path()).string();
      else if (fs::is_directory(status))
        out[name] = "folder";
      else
        out[name] = readBytes(it->path());
    }
    return out;
  }

 private:
  fs::path top_;
  fs::path previous_;
};

// One kind of change made aside: its folder, its marker and how the start
// finishes it.
struct AsideKind {
  std::string_view folder;
  std::string_view marker;
  std::function<void(const fs::path&)> finish;
};

const AsideKind kAsideKinds[] = {
    {kPackFolder, kPackMarker, finishInterruptedPack},
    {kUpgradeFolder, kUpgradeMarker, finishInterruptedUpgrade},
};

// The data folder's tables and a file of the same name as one outside,
// with a decided change aside: a new control table.
void layOut(const HandedOverFolder& folder, const AsideKind& kind) {
  writeBytes("TLR010.DBF", "old control");
  writeBytes("TLR080.DBF", "old opponents");
  writeBytes("victim.txt", "the folder's victim.txt");
  writeBytes(folder.top() / "victim.txt", "the victim outside");
  writeBytes(folder.top() / "mid" / "victim.txt", "the victim just outside");
  fs::create_directory(kind.folder);
  writeBytes(fs::path(kind.folder) / "TLR010.DBF", "new control");
}

// Finishes the change, which must be refused with an error naming the
// marker and showing `shown`; then nothing anywhere may have changed.
void expectRefused(const HandedOverFolder& folder, const AsideKind& kind,
                   const std::string& shown) {
  const auto before = folder.everything();
  try {
    kind.finish({});
    ADD_FAILURE() << "not refused";
  } catch (const std::exception& refused) {
    const std::string what = refused.what();
    EXPECT_TRUE(what.starts_with(std::string(kind.marker) + ": ") ||
                what.starts_with(std::string(kind.folder) + ": "))
        << what;
    EXPECT_NE(what.find(shown), std::string::npos) << what;
  }
  EXPECT_EQ(folder.everything(), before);
}

TEST(FinishAside, AMarkerNamingAnythingButTheFoldersDataFilesIsRefusedWhole) {
  for (const AsideKind& kind : kAsideKinds) {
    // Each line, and how the refusal shows it: a control byte by its code,
    // so that nothing cuts the message short.
    const std::pair<std::string, std::string> lines[] = {
        {"../victim.txt", "\"../victim.txt\""},
        {"../../victim.txt", "\"../../victim.txt\""},
        {"../TLR080.DBF", "\"../TLR080.DBF\""},
        {"victim.txt", "\"victim.txt\""},
        {"NOTES.TXT", "\"NOTES.TXT\""},
        {"sub/TLR010.DBF", "\"sub/TLR010.DBF\""},
        {"TLR010.DBF/", "\"TLR010.DBF/\""},
        {"", "\"\""},
        {"TLR010", "\"TLR010\""},
        {"TLR010.DBF\r", "\"TLR010.DBF\\x0D\""},
        {std::string("TLR0\0.DBF\x1B", 10), "\"TLR0\\x00.DBF\\x1B\""},
    };
    for (const auto& [line, shown] : lines) {
      SCOPED_TRACE(std::string(kind.marker) + ": " + shown);
      HandedOverFolder folder;
      layOut(folder, kind);
      // The good line first: not even it is brought in.
      writeBytes(kind.marker, "TLR010.DBF\n" + line + "\nEND\n");
      expectRefused(folder, kind, shown);
    }
    HandedOverFolder folder;
    layOut(folder, kind);
    const std::string outside = (folder.top() / "victim.txt").string();
    writeBytes(kind.marker, "TLR010.DBF\n" + outside + "\nEND\n");
    expectRefused(folder, kind, "\"" + outside + "\"");
  }
}

// The refusal names the marker and shows the line as it stands.
TEST(FinishAside, TheRefusalNamesTheMarkerAndShowsTheLine) {
  HandedOverFolder folder;
  layOut(folder, kAsideKinds[0]);
  writeBytes(kPackMarker, "../victim.txt\n../../victim.txt\nEND\n");
  try {
    finishInterruptedPack({});
    ADD_FAILURE() << "not refused";
  } catch (const std::exception& refused) {
    EXPECT_STREQ(refused.what(),
                 "TLRPACK.JNL: nothing has been finished: it names a file that is not a table, "
                 "memo file or index of the data folder: \"../victim.txt\"");
  }
}

// A name cut short keeps its closing quote, and never cuts a control
// byte's code in two.
TEST(FinishAside, ALongLineIsShownCutShortWithItsClosingQuote) {
  HandedOverFolder folder;
  layOut(folder, kAsideKinds[0]);
  writeBytes(kPackMarker, std::string(58, 'A') + std::string("\0\0.DBF", 6) + "\nEND\n");
  try {
    finishInterruptedPack({});
    ADD_FAILURE() << "not refused";
  } catch (const std::exception& refused) {
    EXPECT_STREQ(refused.what(),
                 ("TLRPACK.JNL: nothing has been finished: it names a file that is not a table, "
                  "memo file or index of the data folder: \"" +
                  std::string(58, 'A') + "...\"")
                     .c_str());
  }
}

// Links, where the change would write, rename or remove: the folder aside
// (with or without a marker), a file in it, the file it replaces, and the
// marker itself. Each is refused, named, and nothing changes.
TEST(FinishAside, ALinkInTheWayIsRefusedAndNothingChanges) {
  struct Case {
    const char* what;
    std::function<std::string(const HandedOverFolder&, const AsideKind&)> make;  // -> shown
  };
  const Case cases[] = {
      {"the folder aside is a link out of the data folder",
       [](const HandedOverFolder& folder, const AsideKind& kind) {
         fs::remove_all(kind.folder);
         fs::create_directory(folder.top() / "elsewhere");
         writeBytes(folder.top() / "elsewhere" / "TLR010.DBF", "a control table outside");
         fs::create_directory_symlink(folder.top() / "elsewhere", kind.folder);
         writeBytes(kind.marker, "TLR010.DBF\nEND\n");
         return "\"" + std::string(kind.folder) + "\"";
       }},
      {"the folder aside is a link, and there is no marker",
       [](const HandedOverFolder& folder, const AsideKind& kind) {
         fs::remove_all(kind.folder);
         fs::create_directory(folder.top() / "elsewhere");
         fs::create_directory_symlink(folder.top() / "elsewhere", kind.folder);
         return std::string(kind.folder) + ": ";
       }},
      {"a file aside is a link out of the data folder",
       [](const HandedOverFolder& folder, const AsideKind& kind) {
         fs::create_symlink(folder.top() / "victim.txt", fs::path(kind.folder) / "TLR080.DBF");
         writeBytes(kind.marker, "TLR010.DBF\nTLR080.DBF\nEND\n");
         return "\"" + (fs::path(kind.folder) / "TLR080.DBF").string() + "\"";
       }},
      {"the table it replaces is a link out of the data folder",
       [](const HandedOverFolder& folder, const AsideKind& kind) {
         fs::remove("TLR080.DBF");
         fs::create_symlink(folder.top() / "victim.txt", "TLR080.DBF");
         writeBytes(fs::path(kind.folder) / "TLR080.DBF", "new opponents");
         writeBytes(kind.marker, "TLR010.DBF\nTLR080.DBF\nEND\n");
         return std::string("\"TLR080.DBF\"");
       }},
      {"the table it replaces is a folder",
       [](const HandedOverFolder&, const AsideKind& kind) {
         fs::remove("TLR080.DBF");
         fs::create_directory("TLR080.DBF");
         writeBytes(fs::path(kind.folder) / "TLR080.DBF", "new opponents");
         writeBytes(kind.marker, "TLR010.DBF\nTLR080.DBF\nEND\n");
         return std::string("\"TLR080.DBF\"");
       }},
      {"the marker is a link",
       [](const HandedOverFolder& folder, const AsideKind& kind) {
         writeBytes(folder.top() / "marker", "TLR010.DBF\nEND\n");
         fs::create_symlink(folder.top() / "marker", kind.marker);
         return std::string(kind.marker) + ": ";
       }},
  };
  for (const AsideKind& kind : kAsideKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.marker) + ": " + c.what);
      HandedOverFolder folder;
      layOut(folder, kind);
      const std::string shown = c.make(folder, kind);
      expectRefused(folder, kind, shown);
      EXPECT_EQ(readBytes(folder.top() / "victim.txt"), "the victim outside");
    }
  }
}

// What the program itself sets aside comes in, whatever the letter case of
// the names: the tables, memo files and indexes, and the upgrade's report
// of orphaned rows.
TEST(FinishAside, TheFoldersOwnFilesComeInInAnyLetterCase) {
  for (const AsideKind& kind : kAsideKinds) {
    SCOPED_TRACE(std::string(kind.marker));
    HandedOverFolder folder;
    layOut(folder, kind);
    const fs::path aside(kind.folder);
    writeBytes(aside / "tlr070.dbt", "new memos");
    writeBytes(aside / "TLR079a.NTX", "new index");
    writeBytes(aside / "ORPHANS.TXT", "orphans");
    writeBytes(kind.marker, "TLR010.DBF\ntlr070.dbt\nTLR079a.NTX\nORPHANS.TXT\nEND\n");
    kind.finish({});
    EXPECT_EQ(readBytes("TLR010.DBF"), "new control");
    EXPECT_EQ(readBytes("tlr070.dbt"), "new memos");
    EXPECT_EQ(readBytes("TLR079a.NTX"), "new index");
    EXPECT_EQ(readBytes("ORPHANS.TXT"), "orphans");
    EXPECT_FALSE(fs::exists(kind.marker));
    EXPECT_FALSE(fs::exists(kind.folder));
  }
}

// A listed file replaces the file of its name the program opens, however
// either is spelt, and never stands beside it as a second table; a name the
// data folder holds in two spellings is refused, since which of them is
// opened is not known.
TEST(FinishAside, AFileReplacesItsNamesakeInWhateverLetterCaseItIsSpelt) {
  for (const AsideKind& kind : kAsideKinds) {
    SCOPED_TRACE(std::string(kind.marker));
    {
      HandedOverFolder folder;
      layOut(folder, kind);
      writeBytes(fs::path(kind.folder) / "tlr080.dbf", "new opponents");
      writeBytes(fs::path(kind.folder) / "TLR080A.NTX", "new index");
      writeBytes("tlr080a.ntx", "old index");
      writeBytes(kind.marker, "TLR010.DBF\ntlr080.dbf\ntlr080a.ntx\nEND\n");
      kind.finish({});
      EXPECT_EQ(readBytes("TLR010.DBF"), "new control");
      EXPECT_EQ(readBytes("TLR080.DBF"), "new opponents");
      EXPECT_EQ(readBytes("tlr080a.ntx"), "new index");
      // One file of each name: no second opponents table beside the first.
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, (std::vector<std::string>{"TLR010.DBF", "TLR080.DBF", "tlr080a.ntx",
                                                 "victim.txt"}));
    }
    HandedOverFolder folder;
    layOut(folder, kind);
    writeBytes("tlr080.dbf", "another opponents table");
    writeBytes(fs::path(kind.folder) / "TLR080.DBF", "new opponents");
    writeBytes(kind.marker, "TLR010.DBF\nTLR080.DBF\nEND\n");
    expectRefused(folder, kind, "\"TLR080.DBF\" and \"tlr080.dbf\"");
  }
}

// The marker of a change made aside is made a file of the program's own:
// a link under its name is taken away, never written through, and a file
// set aside that is not a regular file is refused before any marker says
// the change is decided.
TEST(WriteAsideMarker, NeverWritesThroughALink) {
  for (const AsideKind& kind : kAsideKinds) {
    SCOPED_TRACE(std::string(kind.marker));
    {
      HandedOverFolder folder;
      layOut(folder, kind);
      writeBytes(folder.top() / "marker", "TLR010.DBF\n");
      fs::create_symlink(folder.top() / "marker", kind.marker);
      writeAsideMarker(kind.folder, kind.marker, {"TLR010.DBF"});
      EXPECT_EQ(readBytes(folder.top() / "marker"), "TLR010.DBF\n");
      EXPECT_FALSE(fs::is_symlink(kind.marker));
      EXPECT_EQ(readBytes(kind.marker), "TLR010.DBF\nEND\n");
    }
    HandedOverFolder folder;
    layOut(folder, kind);
    fs::create_symlink(folder.top() / "victim.txt", fs::path(kind.folder) / "TLR080.DBF");
    const auto before = folder.everything();
    try {
      writeAsideMarker(kind.folder, kind.marker, {"TLR010.DBF", "TLR080.DBF"});
      ADD_FAILURE() << "not refused";
    } catch (const std::exception& refused) {
      EXPECT_EQ(std::string(refused.what()),
                (fs::path(kind.folder) / "TLR080.DBF").string() + ": is a link, not a file");
    }
    EXPECT_EQ(folder.everything(), before);
  }
}

}  // namespace
}  // namespace tlr
