// The files the table engine makes by itself in a data folder (a created
// table and its memo file, a unit's journal, an index build's file, a memo
// file rebuilt by a pack) are never written through a link or a second name
// that a folder handed over from elsewhere holds under their names: what
// those lead to stays byte for byte as it was. A folder under such a name
// is refused, and the refusal names it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/dbf/journal.h"
#include "platform/dbf/ntx_temporary.h"
#include "tests/platform/dbf/table_support.h"
#include "tests/platform/dbf/workarea_fixture.h"

namespace tlr::dbf {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using table_test::readFile;
using table_test::writeFile;

const std::vector<FieldDef> kNotes = {{"N", 'N', 3, 0}, {"M", 'M', 10, 0}};

// One writer: the name it writes in the folder, and the run that writes it.
struct Writer {
  const char* name;
  std::function<fs::path(const fs::path& folder)> fileName;
  std::function<void(const fs::path& folder, Workspace& ws)> run;
};

// A table with memos and rows, some deleted, open in `ws` as NOTES.
WorkArea& notes(const fs::path& folder, Workspace& ws) {
  auto out = ws.use(folder / "NOTES.DBF", "NOTES", Sharing::Exclusive);
  EXPECT_EQ(out.status, OpenStatus::Opened) << out.message;
  return *out.area;
}

void prepareNotes(const fs::path& folder) {
  Table::create(folder / "NOTES.DBF", kNotes);
  Workspace ws;
  WorkArea& area = notes(folder, ws);
  for (int n = 1; n <= 4; ++n) {
    area.appendBlank();
    area.set("N", Value::number(n, 3));
    area.set("M", Value::memo(std::string(600, static_cast<char>('a' + n))));
  }
  area.goTo(2);
  area.deleteRecord();
  area.commit();
}

const Writer kWriters[] = {
    {"created table", [](const fs::path& f) { return f / "MENU.DBF"; },
     [](const fs::path& f, Workspace&) { Table::create(f / "MENU.DBF", kNotes); }},
    {"created table's memo file", [](const fs::path& f) { return f / "MENU.DBT"; },
     [](const fs::path& f, Workspace&) { Table::create(f / "MENU.DBF", kNotes); }},
    {"journal", [](const fs::path& f) { return f / "UNIT.JNL"; },
     [](const fs::path& f, Workspace& ws) {
       WorkArea& area = notes(f, ws);
       Journal unit(f / "UNIT.JNL", {&area});
       area.goTo(1);
       area.set("N", Value::number(99, 3));
       unit.commit();
     }},
    {"index build",
     [](const fs::path& f) { return indexBuildTemporary(f / "NOTES.NTX", ::getpid()); },
     [](const fs::path& f, Workspace& ws) {
       IndexDef def;
       def.file = f / "NOTES.NTX";
       def.key = "N";
       notes(f, ws).createIndex(def);
     }},
    {"memo file rebuilt by a pack", [](const fs::path& f) { return f / "NOTES.DBT.pack"; },
     [](const fs::path& f, Workspace& ws) { notes(f, ws).table().pack(); }},
};

// What stands under the writer's name beforehand.
enum class Shape { LinkOutside, SecondNameOfFileOutside, Folder };

struct Case {
  Writer writer;
  Shape shape;
};

class OwnFiles : public ::testing::TestWithParam<Case> {};

TEST_P(OwnFiles, AreNeverWrittenThroughWhatStandsUnderTheirName) {
  const Case& c = GetParam();
  table_test::TempDir temp;
  const fs::path folder = temp / "data";
  fs::create_directories(folder);
  fs::create_directories(temp / "outside");
  const fs::path outside = temp / "outside" / "precious.bin";
  const std::string precious = "precious bytes\n" + std::string(3000, 'p');
  writeFile(outside, precious);
  prepareNotes(folder);
  const fs::path name = c.writer.fileName(folder);
  switch (c.shape) {
    case Shape::LinkOutside:
      fs::create_symlink(outside, name);
      break;
    case Shape::SecondNameOfFileOutside:
      fs::create_hard_link(outside, name);
      break;
    case Shape::Folder:
      fs::create_directory(name);
      break;
  }

  Workspace ws;
  if (c.shape == Shape::Folder) {
    try {
      c.writer.run(folder, ws);
      ADD_FAILURE() << "a folder under the name was not refused";
    } catch (const DbfError& refused) {
      EXPECT_NE(std::string(refused.what()).find(name.filename().string()), std::string::npos)
          << refused.what();
      EXPECT_NE(std::string(refused.what()).find("is a folder, not a file"), std::string::npos)
          << refused.what();
    }
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(name)));
  } else {
    ASSERT_NO_THROW(c.writer.run(folder, ws));
    // Whatever the name holds now (the journal and the pack's file are gone
    // once done), it is no link and no second name of the file outside.
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0) {
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_nlink, 1u);
    }
  }
  EXPECT_EQ(readFile(outside), precious);
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Writer& writer : kWriters)
    for (Shape shape : {Shape::LinkOutside, Shape::SecondNameOfFileOutside, Shape::Folder})
      cases.push_back({writer, shape});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(All, OwnFiles, ::testing::ValuesIn(allCases()), [](const auto& info) {
  std::string name = info.param.writer.name;
  name += info.param.shape == Shape::LinkOutside               ? " link outside"
          : info.param.shape == Shape::SecondNameOfFileOutside ? " second name"
                                                               : " folder";
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace tlr::dbf
