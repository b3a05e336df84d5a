// Indexes that disagree with their table, as another tool that writes the
// table without its indexes leaves them: entries naming records past the
// table's end, or naming the wrong records, more entries than records or
// fewer where every record has one. Such an index is damaged: the
// work area rebuilds it from the table, keeping what the user wrote, where
// trusting it would hide records or file a record twice.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numeric>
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
  // Every team type but the first (code 1, record 1): an index that rightly
  // holds fewer entries than the table has records.
  IndexDef byNameAfterFirst() { return def("TLR064.NTX", "teamname", "code > 1"); }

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
    tt.createIndex(byNameAfterFirst());
    ws.closeAll();
  }

  // The name index written over, each name filed under the record number
  // `recordOf` gives for its own. The file stays the same file, so that an
  // area that has it open reads the new bytes when it reads it afresh.
  void craftNameIndex(const std::function<std::uint32_t(std::uint32_t)>& recordOf) {
    std::vector<NtxEntry> entries;
    for (std::uint32_t r = 1; r <= names.size(); ++r)
      entries.push_back({padded(names[r - 1], kNameWidth), recordOf(r)});
    craftNameIndex(entries);
  }
  void craftNameIndex(const std::vector<NtxEntry>& entries) { craftIndex(byName(), entries); }
  // Any of the name indexes written over so, its header made for `index`.
  void craftIndex(const IndexDef& index, const std::vector<NtxEntry>& entries) {
    NtxHeader h;
    h.keyText = index.key;
    h.conditionText = index.condition;
    h.keySize = static_cast<int>(kNameWidth);
    NtxBuilder b(h);
    for (const NtxEntry& e : entries) b.add(e.key, e.recordNumber);
    b.write(dir / "CRAFTED.NTX");
    table_test::writeFile(index.file, table_test::readFile(dir / "CRAFTED.NTX"));
  }

  // A record added to the table by a tool that knows nothing of its indexes.
  void appendWithoutIndexes(const std::string& name) {
    auto opened = Table::open(dir / "TLR060.DBF", Sharing::Exclusive);
    ASSERT_TRUE(opened.table) << opened.message;
    opened.table->appendBlank();
    opened.table->set("CODE", num(static_cast<double>(opened.table->recordCount())));
    opened.table->set("TEAMNAME", txt(name));
    opened.table->commit();
  }

  // The name index with the first team type's entry gone and its name
  // filed under the third team type as well: as many entries as records,
  // the third twice, as an edit written without the index can leave it.
  std::vector<NtxEntry> recordFiledUnderTwoNames() {
    std::vector<NtxEntry> entries = soundNameEntries(names);
    std::erase_if(entries, [](const NtxEntry& e) { return e.recordNumber == 1; });
    entries.push_back({padded(names[0], kNameWidth), 3});
    return entries;
  }

  // Which file a name stands for: a rebuilt index is a new file put in the
  // old one's place.
  ino_t identity(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::stat((dir / file).c_str(), &st), 0) << file;
    return st.st_ino;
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
  // its own record, in name order; from the record `from` on (the code of a
  // team type is its record number).
  static std::vector<NtxEntry> soundNameEntries(const std::vector<std::string>& byRecord,
                                                std::uint32_t from = 1) {
    std::vector<NtxEntry> entries;
    for (std::uint32_t r = from; r <= byRecord.size(); ++r)
      entries.push_back({padded(byRecord[r - 1], kNameWidth), r});
    std::sort(entries.begin(), entries.end(), [](const NtxEntry& a, const NtxEntry& b) {
      return a.key != b.key ? a.key < b.key : a.recordNumber < b.recordNumber;
    });
    return entries;
  }
  static std::vector<std::string> soundNameIndex(const std::vector<std::string>& byRecord,
                                                 std::uint32_t from = 1) {
    std::vector<std::string> out;
    for (const NtxEntry& e : soundNameEntries(byRecord, from)) out.push_back(described(e));
    return out;
  }

  // An index file's entries in its order, as read from the disk.
  std::vector<std::string> onDisk(const std::string& file) {
    std::vector<std::string> out;
    for (const NtxEntry& e : NtxFile::open(dir / file)->entries()) out.push_back(described(e));
    return out;
  }

  // Record numbers in name order.
  static std::vector<std::uint32_t> nameOrder(const std::vector<std::string>& byRecord,
                                              std::uint32_t from = 1) {
    std::vector<std::uint32_t> records;
    for (const NtxEntry& e : soundNameEntries(byRecord, from)) records.push_back(e.recordNumber);
    return records;
  }

  // The first record an index of the fixture's files: the one with a
  // condition leaves the first team type out.
  std::uint32_t firstFiled(const IndexDef& index) { return index.condition.empty() ? 1 : 2; }

  // Record numbers in the order a sound index of the fixture's lists them.
  std::vector<std::uint32_t> soundOrder(const IndexDef& index,
                                        const std::vector<std::string>& byRecord) {
    if (index.key != "code") return nameOrder(byRecord, firstFiled(index));
    std::vector<std::uint32_t> records(byRecord.size());
    std::iota(records.begin(), records.end(), 1u);
    return records;
  }
};

// Left by a table four records longer when the index was last written.
std::uint32_t pastTheEnd(std::uint32_t record) {
  return record + 4;
}

// Records 1 and 2 filed under each other's names: the old key of a record
// changed is not found where its record number says.
std::uint32_t firstTwoSwapped(std::uint32_t record) {
  return record == 1 ? 2 : record == 2 ? 1 : record;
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

TEST_F(IndexDisagreeingWithTable, MoreOrFewerEntriesThanRecordsAreRebuiltAtOpen) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> records;  // the table's names after it
  };
  std::vector<NtxEntry> secondName = soundNameEntries(names);
  secondName.push_back({padded("Veterans XI", kNameWidth), 2});
  std::vector<NtxEntry> oneMissing = soundNameEntries(names);
  oneMissing.erase(oneMissing.begin() + 1);
  std::vector<std::string> appended = names;
  appended.push_back("Under-15s");
  const std::vector<Case> cases = {
      {"a record filed under a second name too", [&] { craftNameIndex(secondName); }, names},
      {"one record without its entry", [&] { craftNameIndex(oneMissing); }, names},
      {"a record appended without the index", [&] { appendWithoutIndexes("Under-15s"); }, appended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeTable();
    c.spoil();
    WorkArea& tt = open();
    tt.openIndex(byName());
    EXPECT_EQ(walk(tt), nameOrder(c.records));
    EXPECT_EQ(tt.countVisible(), c.records.size());
    ws.closeAll();
    EXPECT_EQ(onDisk("TLR062.NTX"), soundNameIndex(c.records));
  }
}

TEST_F(IndexDisagreeingWithTable, ARecordFiledUnderTwoKeysIsRebuiltAtOpenAndListedOnce) {
  // No more entries than records, and a condition where there is one: only
  // the record named twice tells the index is damaged.
  struct Case {
    const char* what;
    IndexDef index;
    std::vector<NtxEntry> entries;
  };
  std::vector<NtxEntry> conditional = soundNameEntries(names, 2);
  conditional.push_back({padded("Veterans XI", kNameWidth), 3});
  const std::vector<Case> cases = {
      {"with a condition, a record under a second name too", byNameAfterFirst(), conditional},
      {"without a condition, a record under another's name", byName(), recordFiledUnderTwoNames()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeTable();
    craftIndex(c.index, c.entries);
    WorkArea& tt = open();
    tt.openIndex(c.index);
    EXPECT_EQ(walk(tt), nameOrder(names, firstFiled(c.index)));
    EXPECT_EQ(tt.countVisible(), names.size() + 1 - firstFiled(c.index));
    ws.closeAll();
    EXPECT_EQ(onDisk(c.index.file.filename()), soundNameIndex(names, firstFiled(c.index)));
  }
}

TEST_F(IndexDisagreeingWithTable, ADamagedIndexHasEveryIndexOfTheTableRebuiltWithIt) {
  // What left one index damaged wrote the table behind all of them: the
  // index by name of the team types after the first may hold fewer entries
  // than records by right, and the one by name may file the right records
  // under the wrong names, and neither shows it.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<IndexDef> opened;  // in this order, the damaged one among them
    std::vector<std::string> records;
  };
  std::vector<std::string> appended = names;
  appended.push_back("Under-15s");
  std::vector<NtxEntry> conditional = soundNameEntries(names, 2);
  conditional.push_back({padded("Veterans XI", kNameWidth), 3});
  const auto addedBehind = [&] { appendWithoutIndexes("Under-15s"); };
  const std::vector<Case> cases = {
      {"a record appended, the index found short opened first",
       addedBehind,
       {byCode(), byNameAfterFirst()},
       appended},
      {"a record appended, the index found short opened second",
       addedBehind,
       {byNameAfterFirst(), byCode()},
       appended},
      {"a record filed twice, opened between a stale index and a sound one",
       [&] {
         craftNameIndex(firstTwoSwapped);
         craftIndex(byNameAfterFirst(), conditional);
       },
       {byName(), byNameAfterFirst(), byCode()},
       names},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeTable();
    c.spoil();
    WorkArea& tt = open();
    for (const IndexDef& index : c.opened) tt.openIndex(index);
    for (std::size_t i = 0; i < c.opened.size(); ++i) {
      SCOPED_TRACE(c.opened[i].file.filename().string());
      tt.setOrder(static_cast<int>(i + 1));
      EXPECT_EQ(walk(tt), soundOrder(c.opened[i], c.records));
    }
    ws.closeAll();
    for (const IndexDef& index : c.opened) {
      if (index.key == "code") continue;
      EXPECT_EQ(onDisk(index.file.filename()), soundNameIndex(c.records, firstFiled(index)))
          << index.file.filename();
    }
  }
}

TEST_F(IndexDisagreeingWithTable, SoundIndexesKeepTheirBytesBesideOneMissingOrMadeForAnotherKey) {
  // A missing index, or one made for another key, says nothing of the
  // table: it is built, and the sound ones beside it, one with a condition
  // that leaves records out and one with a deleted record's entry, are
  // kept as they are, opened once or again.
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const std::vector<Case> cases = {
      {"every index sound", [] {}},
      {"the name index missing", [&] { std::filesystem::remove(dir / "TLR062.NTX"); }},
      {"the name index made for another key",
       [&] { craftIndex(def("TLR062.NTX", "UPPER( teamname )"), soundNameEntries(names)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeTable();
    {
      WorkArea& tt = open();
      tt.goTo(3);
      tt.deleteRecord();
      ws.closeAll();
    }
    c.spoil();
    const std::vector<std::string> kept = {"TLR061.NTX", "TLR064.NTX"};
    std::vector<std::string> bytes;
    std::vector<ino_t> files;
    for (const std::string& file : kept) {
      bytes.push_back(table_test::readFile(dir / file));
      files.push_back(identity(file));
    }
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      WorkArea& tt = open();
      for (const IndexDef& index : {byCode(), byName(), byNameAfterFirst()}) tt.openIndex(index);
      ws.closeAll();
      for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(identity(kept[i]), files[i]) << kept[i] << " rebuilt";
        EXPECT_EQ(table_test::readFile(dir / kept[i]), bytes[i]) << kept[i];
      }
      EXPECT_EQ(onDisk("TLR062.NTX"), soundNameIndex(names));
    }
  }
}

TEST_F(IndexDisagreeingWithTable, IndexesThatHoldFewerEntriesByRightAreTrusted) {
  struct Case {
    const char* what;
    std::function<void(WorkArea&)> prepare;
    IndexDef index;
    std::size_t entries;
  };
  const std::vector<Case> cases = {
      {"a condition leaving records out", [](WorkArea&) {},
       def("TLR063.NTX", "teamname", "code > 2"), 2},
      {"a unique key repeated",
       [](WorkArea& tt) {
         tt.appendBlank();
         tt.set("CODE", num(5));
         tt.set("TEAMNAME", txt("1st XI"));
       },
       [&] {
         IndexDef d = def("TLR063.NTX", "teamname");
         d.unique = true;
         return d;
       }(),
       4},
      {"a deleted record, which keeps its entry",
       [](WorkArea& tt) {
         tt.goTo(3);
         tt.deleteRecord();
       },
       def("TLR063.NTX", "teamname"), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeTable();
    {
      WorkArea& tt = open();
      c.prepare(tt);
      tt.createIndex(c.index);
      ws.closeAll();
    }
    EXPECT_EQ(onDisk("TLR063.NTX").size(), c.entries);
    const std::string made = table_test::readFile(dir / "TLR063.NTX");
    const ino_t file = identity("TLR063.NTX");
    WorkArea& tt = open();
    tt.openIndex(c.index);
    EXPECT_EQ(identity("TLR063.NTX"), file) << "rebuilt";
    ws.closeAll();
    EXPECT_EQ(table_test::readFile(dir / "TLR063.NTX"), made);
  }
}

TEST_F(IndexDisagreeingWithTable, AnIndexOpenedWhileARecordIsBeingAppendedIsTrusted) {
  // An area without indexes writes the record it appends only when it is
  // done with it, and until then the table counts it: in that area, and in
  // the file another shared open reads.
  enum class Open { InTheAppendingArea, InASharedArea };
  for (const Open where : {Open::InTheAppendingArea, Open::InASharedArea}) {
    SCOPED_TRACE(where == Open::InTheAppendingArea ? "in the appending area" : "in a shared area");
    makeTable();
    const ino_t file = identity("TLR062.NTX");
    const Sharing sharing = where == Open::InASharedArea ? Sharing::Shared : Sharing::Exclusive;
    auto appending = ws.use(dir / "TLR060.DBF", "A", sharing);
    ASSERT_EQ(appending.status, OpenStatus::Opened) << appending.message;
    WorkArea& a = *appending.area;
    a.appendBlank();
    a.set("CODE", num(5));
    a.set("TEAMNAME", txt("Under-15s"));
    WorkArea* reader = &a;
    if (where == Open::InASharedArea) {
      auto other = ws.use(dir / "TLR060.DBF", "B", Sharing::Shared);
      ASSERT_EQ(other.status, OpenStatus::Opened) << other.message;
      reader = other.area;
    }
    reader->openIndex(byName());
    EXPECT_EQ(identity("TLR062.NTX"), file) << "rebuilt";
    // The appending area writes the record; the name index files it once.
    std::vector<std::string> appended = names;
    appended.push_back("Under-15s");
    if (where == Open::InASharedArea) a.openIndex(byName());
    a.table().flushRecord();
    EXPECT_EQ(walk(a), nameOrder(appended));
    ws.closeAll();
    EXPECT_EQ(onDisk("TLR062.NTX"), soundNameIndex(appended));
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
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* told;
  };
  std::vector<NtxEntry> secondName = soundNameEntries(names);
  secondName.push_back({padded("Veterans XI", kNameWidth), 2});
  const std::vector<NtxEntry> filedUnderTwoNames = recordFiledUnderTwoNames();
  const std::vector<Case> cases = {
      {"entries past the end", [&] { craftNameIndex(pastTheEnd); }, "past the end of the table"},
      {"a record filed twice", [&] { craftNameIndex(secondName); },
       "more entries than the table has records"},
      {"a record appended without the index", [&] { appendWithoutIndexes("Under-15s"); },
       "fewer entries than the table has records"},
      {"a record filed under another's name instead of its own",
       [&] { craftNameIndex(filedUnderTwoNames); }, "a record with two entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeTable();
    c.spoil();
    const std::string before = table_test::readFile(dir / "TLR062.NTX");
    WorkArea& tt = open(Access::ReadOnly);
    try {
      tt.openIndex(byName());
      ADD_FAILURE() << "an index disagreeing with its table was trusted";
    } catch (const DbfError& e) {
      EXPECT_EQ(e.file(), dir / "TLR062.NTX");
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
    }
    ws.closeAll();
    EXPECT_EQ(table_test::readFile(dir / "TLR062.NTX"), before);
  }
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
