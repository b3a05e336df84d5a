// Indexes that disagree with their table, as another tool that writes the
// table without its indexes leaves them: entries naming records past the
// table's end, or naming the wrong records. Such an index is damaged: the
// work area rebuilds it from the table, keeping what the user wrote, where
// trusting it would hide records or file a record twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbf/journal.h"
#include "platform/dbf/ntx.h"
#include "tests/platform/dbf/table_support.h"
#include "tests/platform/dbf/workarea_fixture.h"

namespace tlr::dbf {

namespace {

using testing::num;
using testing::padded;
using testing::txt;

constexpr std::size_t kNameWidth = 30;  // TEAMNAME

class IndexDisagreeingWithTable : public testing::WorkspaceFixture {
 protected:
  // Team types by record number (the first is record 1).
  const std::vector<std::string> names = {"Sunday XI", "1st XI", "Midweek XI", "2nd XI"};

  IndexDef byName() { return def("TLR062.NTX", "teamname"); }
  IndexDef byCode() { return def("TLR061.NTX", "code"); }

  // The team types table with its indexes as the engine makes them.
  void makeTable() {
    WorkArea& tt = create("TLR060.DBF", testing::teamtypeFields(), "TEAMTYPE");
    for (std::size_t i = 0; i < names.size(); ++i) {
      tt.appendBlank();
      tt.set("CODE", num(static_cast<double>(i + 1)));
      tt.set("TEAMNAME", txt(names[i]));
    }
    tt.createIndex(byCode());
    tt.createIndex(byName());
    ws.closeAll();
  }

  // The name index written over, each name filed under the record number
  // `recordOf` gives for its own. The file stays the same file, so that an
  // area that has it open reads the new bytes when it reads it afresh.
  void craftNameIndex(const std::function<std::uint32_t(std::uint32_t)>& recordOf) {
    NtxHeader h;
    h.keyText = "teamname";
    h.keySize = static_cast<int>(kNameWidth);
    NtxBuilder b(h);
    for (std::uint32_t r = 1; r <= names.size(); ++r)
      b.add(padded(names[r - 1], kNameWidth), recordOf(r));
    b.write(dir / "CRAFTED.NTX");
    table_test::writeFile(dir / "TLR062.NTX", table_test::readFile(dir / "CRAFTED.NTX"));
  }

  WorkArea& open(Access access = Access::ReadWrite) {
    auto out = ws.use(dir / "TLR060.DBF", "TEAMTYPE", Sharing::Exclusive, access);
    EXPECT_EQ(out.status, OpenStatus::Opened) << out.message;
    return *out.area;
  }

  // An entry as "key@record", its key's trailing blanks dropped.
  static std::string described(const NtxEntry& e) {
    return e.key.substr(0, e.key.find_last_not_of(' ') + 1) + "@" + std::to_string(e.recordNumber);
  }

  // The entries of a sound name index over `byRecord`: each name once, under
  // its own record, in name order.
  static std::vector<NtxEntry> soundNameEntries(const std::vector<std::string>& byRecord) {
    std::vector<NtxEntry> entries;
    for (std::uint32_t r = 1; r <= byRecord.size(); ++r)
      entries.push_back({padded(byRecord[r - 1], kNameWidth), r});
    std::sort(entries.begin(), entries.end(), [](const NtxEntry& a, const NtxEntry& b) {
      return a.key != b.key ? a.key < b.key : a.recordNumber < b.recordNumber;
    });
    return entries;
  }
  static std::vector<std::string> soundNameIndex(const std::vector<std::string>& byRecord) {
    std::vector<std::string> out;
    for (const NtxEntry& e : soundNameEntries(byRecord)) out.push_back(described(e));
    return out;
  }

  // An index file's entries in its order, as read from the disk.
  std::vector<std::string> onDisk(const std::string& file) {
    std::vector<std::string> out;
    for (const NtxEntry& e : NtxFile::open(dir / file)->entries()) out.push_back(described(e));
    return out;
  }

  // Record numbers in name order.
  static std::vector<std::uint32_t> nameOrder(const std::vector<std::string>& byRecord) {
    std::vector<std::uint32_t> records;
    for (const NtxEntry& e : soundNameEntries(byRecord)) records.push_back(e.recordNumber);
    return records;
  }
};

// Left by a table four records longer when the index was last written.
std::uint32_t pastTheEnd(std::uint32_t record) {
  return record + 4;
}

TEST_F(IndexDisagreeingWithTable, EntriesPastTheEndAreRebuiltAtOpen) {
  struct Case {
    const char* what;
    std::function<std::uint32_t(std::uint32_t)> recordOf;
  };
  const std::vector<Case> cases = {
      {"every entry past the end", pastTheEnd},
      {"one entry past the end", [](std::uint32_t r) { return r == 2 ? 9u : r; }},
  };
  makeTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    craftNameIndex(c.recordOf);
    WorkArea& tt = open();
    tt.openIndex(byName());
    EXPECT_EQ(walk(tt), nameOrder(names));
    EXPECT_EQ(tt.countVisible(), names.size());
    ws.closeAll();
    EXPECT_EQ(onDisk("TLR062.NTX"), soundNameIndex(names));
  }
}

TEST_F(IndexDisagreeingWithTable, EntriesPastTheEndFoundByAMoveAreRebuilt) {
  // Read afresh under the open area, as a unit rolled back reads it.
  struct Case {
    const char* move;
    std::function<void(WorkArea&)> make;
    std::uint32_t record;  // where the move lands
    std::function<std::uint32_t(std::uint32_t)> recordOf = pastTheEnd;
  };
  const std::vector<std::uint32_t> order = nameOrder(names);
  const std::vector<Case> cases = {
      {"to the top", [](WorkArea& a) { a.goTop(); }, order.front()},
      {"to the bottom", [](WorkArea& a) { a.goBottom(); }, order.back()},
      {"a seek", [](WorkArea& a) { EXPECT_TRUE(a.seek(txt("Midweek"))); }, 3},
      {"a step from a record",
       [&](WorkArea& a) {
         a.goTo(order[1]);
         a.skip(1);
       },
       order[2]},
      {"a step from the entry found, onto one past the end",
       [](WorkArea& a) {
         a.goTop();
         a.skip(1);
       },
       order[1], [&](std::uint32_t r) { return r == order[1] ? pastTheEnd(r) : r; }},
  };
  makeTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    WorkArea& tt = open();
    tt.openIndex(byName());
    craftNameIndex(c.recordOf);
    tt.reload();
    c.make(tt);
    EXPECT_FALSE(tt.eof());
    EXPECT_EQ(tt.recordNumber(), c.record);
    EXPECT_EQ(walk(tt), order);
    ws.closeAll();
    EXPECT_EQ(onDisk("TLR062.NTX"), soundNameIndex(names));
  }
}

TEST_F(IndexDisagreeingWithTable, AKeyRangeNamingRecordsPastTheEndIsTakenFromTheRebuiltIndex) {
  makeTable();
  WorkArea& tt = open();
  tt.openIndex(byName());
  craftNameIndex(pastTheEnd);
  tt.reload();
  EXPECT_EQ(tt.recordsInKeyRange(txt("1"), txt("2")), (std::vector<std::uint32_t>{2, 4}));
}

TEST_F(IndexDisagreeingWithTable, AReadOnlyTableToldOfItsDamagedIndex) {
  makeTable();
  craftNameIndex(pastTheEnd);
  const std::string before = table_test::readFile(dir / "TLR062.NTX");
  WorkArea& tt = open(Access::ReadOnly);
  try {
    tt.openIndex(byName());
    ADD_FAILURE() << "an index naming records past the end was trusted";
  } catch (const DbfError& e) {
    EXPECT_EQ(e.file(), dir / "TLR062.NTX");
    EXPECT_NE(std::string(e.what()).find("past the end of the table"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(table_test::readFile(dir / "TLR062.NTX"), before);
}

// Records 1 and 2 filed under each other's names: the old key of a record
// changed is not found where its record number says.
std::uint32_t firstTwoSwapped(std::uint32_t record) {
  return record == 1 ? 2 : record == 2 ? 1 : record;
}

TEST_F(IndexDisagreeingWithTable, AnEditWhoseOldKeyIsNotFoundRebuildsTheIndexAndIsKept) {
  enum class Write { Alone, InAUnit };
  for (const Write write : {Write::Alone, Write::InAUnit}) {
    SCOPED_TRACE(write == Write::Alone ? "written alone" : "written in a journal unit");
    makeTable();
    craftNameIndex(firstTwoSwapped);
    const std::vector<std::string> codes = onDisk("TLR061.NTX");
    const std::string stale = table_test::readFile(dir / "TLR062.NTX");
    {
      WorkArea& tt = open();
      tt.openIndex(byName());
      tt.openIndex(byCode());
      const auto edit = [&] {
        tt.goTo(1);
        tt.set("TEAMNAME", txt("Veterans XI"));
        tt.goTop();
      };
      if (write == Write::InAUnit) {
        Journal unit(dir / "UNIT.JNL", {&tt});
        edit();
        // The rebuilt index is the unit's: nothing reaches the disk before
        // its commit.
        EXPECT_EQ(table_test::readFile(dir / "TLR062.NTX"), stale);
        unit.commit();
      } else {
        edit();
      }
      EXPECT_EQ(tt.recordNumber(), 2u) << "the top of the name order is 1st XI";
      ws.closeAll();
    }
    std::vector<std::string> edited = names;
    edited[0] = "Veterans XI";
    EXPECT_EQ(onDisk("TLR062.NTX"), soundNameIndex(edited));
    EXPECT_EQ(onDisk("TLR061.NTX"), codes);
    WorkArea& tt = open();
    tt.openIndex(byName());
    EXPECT_EQ(walk(tt), nameOrder(edited));
    ASSERT_TRUE(tt.seek(txt("Veterans XI")));
    EXPECT_EQ(tt.recordNumber(), 1u);
    ws.closeAll();
  }
}

TEST_F(IndexDisagreeingWithTable, AUnitRolledBackLeavesTheIndexAsItWas) {
  makeTable();
  craftNameIndex(firstTwoSwapped);
  const std::string stale = table_test::readFile(dir / "TLR062.NTX");
  const std::string table = table_test::readFile(dir / "TLR060.DBF");
  WorkArea& tt = open();
  tt.openIndex(byName());
  {
    Journal unit(dir / "UNIT.JNL", {&tt});
    tt.goTo(1);
    tt.set("TEAMNAME", txt("Veterans XI"));
    tt.goTop();
  }
  EXPECT_EQ(walk(tt).size(), names.size());
  ws.closeAll();
  EXPECT_EQ(table_test::readFile(dir / "TLR062.NTX"), stale);
  EXPECT_EQ(table_test::readFile(dir / "TLR060.DBF"), table);
}

}  // namespace
}  // namespace tlr::dbf
