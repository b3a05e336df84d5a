// Records read ahead while a table is walked in record order: every read must
// give what the file holds, whatever this table or another open of it wrote
// since the window was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/dbf/table_readahead.h"
#include "platform/dbf/workarea.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::TempDir;
using xbase::Value;

// Records of 257 bytes: a window of 64 KiB holds 255 of them, so a few
// hundred records span several windows.
const std::vector<FieldDef> kFields = {{"N", 'N', 6, 0}, {"PAD", 'C', 250, 0}};
constexpr std::uint64_t kRecordLength = 1 + 6 + 250;

// Records of 5,007 bytes: 13,500 of them take more than a table may keep.
std::vector<FieldDef> wideFields() {
  std::vector<FieldDef> fields{{"N", 'N', 6, 0}};
  for (int pad = 1; pad <= 20; ++pad) fields.push_back({"PAD" + std::to_string(pad), 'C', 250, 0});
  return fields;
}
constexpr std::uint64_t kWideRecordLength = 1 + 6 + 20 * 250;

// A table of `count` records whose N is the record number.
void makeNumbered(const std::filesystem::path& path, int count,
                  const std::vector<FieldDef>& fields = kFields) {
  Table::create(path, fields);
  auto t = openTable(path);
  for (int i = 1; i <= count; ++i) {
    t->appendBlank();
    t->set(0, Value::number(i));
  }
  t->commit();
}

double numberAt(Table& t, std::uint32_t record) {
  t.goTo(record);
  return t.fieldValue(0).asNumber();
}

// Walks from `first` to `last` (either way) one record at a time, as a skip
// does, and gives the N of each record.
std::vector<double> walk(Table& t, std::uint32_t first, std::uint32_t last) {
  std::vector<double> seen;
  for (std::uint32_t r = first;; r = first <= last ? r + 1 : r - 1) {
    seen.push_back(numberAt(t, r));
    if (r == last) break;
  }
  return seen;
}

std::vector<double> numbers(std::uint32_t first, std::uint32_t last) {
  std::vector<double> out;
  for (std::uint32_t r = first;; r = first <= last ? r + 1 : r - 1) {
    out.push_back(r);
    if (r == last) break;
  }
  return out;
}

TEST(TableReadAhead, WalksGiveEveryRecordInBothDirections) {
  TempDir dir;
  makeNumbered(dir / "T.DBF", 700);
  auto t = openTable(dir / "T.DBF");
  EXPECT_EQ(walk(*t, 1, 700), numbers(1, 700));
  EXPECT_EQ(walk(*t, 700, 1), numbers(700, 1));
  EXPECT_EQ(walk(*t, 300, 520), numbers(300, 520));  // starts inside a window
  t->goTo(701);
  EXPECT_TRUE(t->atPhantom());
  EXPECT_EQ(t->fieldValue(0).asNumber(), 0);
}

TEST(TableReadAhead, AWriteToARecordHeldAheadIsReadBack) {
  TempDir dir;
  makeNumbered(dir / "T.DBF", 600);
  auto t = openTable(dir / "T.DBF");
  walk(*t, 1, 10);  // records 2 onwards are now held ahead
  t->set(0, Value::number(-10));
  t->deleteRecord();
  t->goTo(11);  // writes record 10
  t->goTo(10);  // the neighbour: served from the window
  EXPECT_EQ(t->fieldValue(0).asNumber(), -10);
  EXPECT_TRUE(t->isDeleted());
  t->recall();
  t->set(0, Value::number(1010));
  t->goTo(9);  // backwards: record 10 is written while held
  t->goTo(10);
  EXPECT_EQ(t->fieldValue(0).asNumber(), 1010);
  EXPECT_FALSE(t->isDeleted());
  t.reset();
  auto again = openTable(dir / "T.DBF", Sharing::Shared, Access::ReadOnly);
  EXPECT_EQ(numberAt(*again, 10), 1010);
}

// Rewriting every record while walking in order, then building an index over
// them: the walk, the writes and the build's own read-ahead must all agree.
TEST(TableReadAhead, ReplacingEveryRecordInAWalkThenIndexingSeesTheNewValues) {
  TempDir dir;
  makeNumbered(dir / "T.DBF", 900);
  Workspace ws;
  WorkArea* area = ws.use(dir / "T.DBF", "T", Sharing::Exclusive).area;
  ASSERT_NE(area, nullptr);
  for (area->goTop(); !area->eof(); area->skip(1))
    area->set("N", Value::number(1000 - area->get("N").asNumber()));
  IndexDef byNumber;
  byNumber.file = dir / "T.NTX";
  byNumber.key = "N";
  area->createIndex(byNumber);
  std::vector<std::uint32_t> order;
  for (area->goTop(); !area->eof(); area->skip(1)) order.push_back(area->recordNumber());
  ASSERT_EQ(order.size(), 900u);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], 900 - i) << i;
}

TEST(TableReadAhead, AnAppendAfterBufferingIsSeen) {
  TempDir dir;
  makeNumbered(dir / "T.DBF", 400);
  auto t = openTable(dir / "T.DBF");
  EXPECT_EQ(walk(*t, 390, 400), numbers(390, 400));  // the window reaches the last record
  t->appendBlank();
  t->set(0, Value::number(401));
  t->goTo(400);
  t->goTo(401);
  EXPECT_FALSE(t->atPhantom());
  EXPECT_EQ(t->fieldValue(0).asNumber(), 401);
  t->goTo(402);
  EXPECT_TRUE(t->atPhantom());
  EXPECT_EQ(walk(*t, 401, 1), numbers(401, 1));
  // Rows appended one after another behind a block read before them.
  for (int n = 402; n <= 405; ++n) {
    t->appendBlank();
    t->set(0, Value::number(n));
  }
  t->goTo(1);
  EXPECT_EQ(walk(*t, 395, 405), numbers(395, 405));
}

TEST(TableReadAhead, PackAndZapLeaveNothingStaleBehind) {
  TempDir dir;
  makeNumbered(dir / "T.DBF", 600);
  auto t = openTable(dir / "T.DBF");
  for (std::uint32_t r = 1; r <= 600; ++r) {
    t->goTo(r);
    if (r % 3 == 0) t->deleteRecord();
  }
  walk(*t, 300, 1);  // the window now holds records 1 to 44
  t->pack();
  ASSERT_EQ(t->recordCount(), 400u);
  std::vector<double> expected;
  for (int n = 1; n <= 600; ++n)
    if (n % 3 != 0) expected.push_back(n);
  EXPECT_EQ(walk(*t, 1, 400), expected);
  t->zap();
  t->appendBlank();
  t->set(0, Value::number(5));
  t->goTo(0);
  EXPECT_EQ(numberAt(*t, 1), 5);
  t->goTo(2);
  EXPECT_TRUE(t->atPhantom());
}

// A file cut short under an exclusive open: the records that are whole are
// read, and the first cut record is reported by its own number.
TEST(TableReadAhead, ACutFileIsReportedAtTheCutRecord) {
  TempDir dir;
  const auto path = dir / "CUT.DBF";
  makeNumbered(path, 10);
  const std::uint64_t header = std::filesystem::file_size(path) - 1 - 10 * kRecordLength;
  auto t = openTable(path);
  std::filesystem::resize_file(path, header + 6 * kRecordLength + 3);
  EXPECT_EQ(walk(*t, 1, 6), numbers(1, 6));
  try {
    t->goTo(7);
    FAIL() << "a cut record was read";
  } catch (const DbfError& e) {
    EXPECT_NE(std::string(e.what()).find("record 7"), std::string::npos) << e.what();
    EXPECT_EQ(e.file(), path);
  }
}

// Two shared opens in one process lock each other out as two processes do.
// Without the file lock every read goes to the file; under it the window is
// used and nobody else can change a record or append.
TEST(TableReadAhead, ASharedOpenSeesAnotherOpensChangesAndAppends) {
  TempDir dir;
  makeNumbered(dir / "T.DBF", 500);
  auto a = openTable(dir / "T.DBF", Sharing::Shared);
  auto b = openTable(dir / "T.DBF", Sharing::Shared);

  walk(*a, 1, 300);
  ASSERT_TRUE(b->lockRecord(5));
  b->goTo(5);
  b->set(0, Value::number(-5));
  b->unlockRecord(5);  // writes it
  EXPECT_EQ(walk(*a, 3, 6), (std::vector<double>{3, 4, -5, 6}));

  b->appendBlank();
  b->set(0, Value::number(501));
  b->unlockAll();
  EXPECT_EQ(walk(*a, 498, 501), numbers(498, 501));
  EXPECT_EQ(a->recordCount(), 501u);

  ASSERT_TRUE(a->lockFile());
  EXPECT_FALSE(b->lockRecord(7));
  EXPECT_FALSE(b->lockFile());
  EXPECT_THROW(b->appendBlank(), LockRefused);
  std::vector<double> expected = numbers(501, 1);
  expected[501 - 5] = -5;
  EXPECT_EQ(walk(*a, 501, 1), expected);  // the window now holds the first records

  // Once `a` lets go, what it read ahead may change; under its next lock it
  // reads afresh.
  a->unlockAll();
  ASSERT_TRUE(b->lockRecord(7));
  b->goTo(7);
  b->set(0, Value::number(-7));
  b->unlockRecord(7);
  ASSERT_TRUE(a->lockFile());
  EXPECT_EQ(walk(*a, 6, 8), (std::vector<double>{6, -7, 8}));
  a->unlockAll();
  EXPECT_EQ(walk(*a, 8, 6), (std::vector<double>{8, -7, 6}));

  // Appended while `a` held no lock: taking the file lock reads the count.
  b->appendBlank();
  b->set(0, Value::number(502));
  b->unlockAll();
  a->goTo(3);
  ASSERT_TRUE(a->lockFile());
  EXPECT_EQ(a->recordCount(), 502u);
  EXPECT_EQ(walk(*a, 500, 502), numbers(500, 502));
  a->unlockAll();
}

// Seeded random walks, jumps, writes, deletes, appends and packs over a
// table of `records` records, checked against a plain copy of what the
// records should hold.
void checkRandomUseAgainstAModel(int records, const std::vector<FieldDef>& fields = kFields,
                                 bool packs = true) {
  TempDir dir;
  makeNumbered(dir / "T.DBF", records, fields);
  auto t = openTable(dir / "T.DBF");
  struct Row {
    double n;
    bool deleted;
  };
  std::vector<Row> model;
  for (int i = 1; i <= records; ++i) model.push_back({double(i), false});
  std::mt19937 rng(20240611);
  std::uint32_t pos = 1;
  t->goTo(pos);
  auto check = [&](int step) {
    ASSERT_FALSE(t->atPhantom()) << "step " << step;
    ASSERT_EQ(t->recordNumber(), pos) << "step " << step;
    ASSERT_EQ(t->fieldValue(0).asNumber(), model[pos - 1].n)
        << "step " << step << " record " << pos;
    ASSERT_EQ(t->isDeleted(), model[pos - 1].deleted) << "step " << step << " record " << pos;
  };
  for (int step = 0; step < 4000; ++step) {
    const auto count = static_cast<std::uint32_t>(model.size());
    const unsigned op = rng() % 100;
    if (op < 50) {  // a step or a short run to a neighbour
      const bool forward = rng() % 3 != 0;
      for (unsigned run = 1 + rng() % 40; run > 0; --run) {
        if (forward ? pos == count : pos == 1) break;
        pos = forward ? pos + 1 : pos - 1;
        t->goTo(pos);
        check(step);
      }
    } else if (op < 60) {
      pos = 1 + static_cast<std::uint32_t>(rng() % count);
      t->goTo(pos);
    } else if (op < 85) {
      const double n = static_cast<double>(rng() % 100000);
      t->set(0, Value::number(n));
      model[pos - 1].n = n;
    } else if (op < 93) {
      const bool del = rng() % 2 == 0;
      del ? t->deleteRecord() : t->recall();
      model[pos - 1].deleted = del;
    } else if (op < 99 || !packs) {
      t->appendBlank();
      const double n = static_cast<double>(rng() % 100000);
      t->set(0, Value::number(n));
      model.push_back({n, false});
      pos = static_cast<std::uint32_t>(model.size());
    } else {
      t->pack();
      std::erase_if(model, [](const Row& r) { return r.deleted; });
      pos = 1;
      if (model.empty()) {
        t->appendBlank();
        model.push_back({0, false});
      }
      t->goTo(pos);
    }
    check(step);
  }
  t.reset();
  auto disk = openTable(dir / "T.DBF", Sharing::Shared, Access::ReadOnly);
  ASSERT_EQ(disk->recordCount(), model.size());
  for (std::uint32_t r = 1; r <= model.size(); r += 1 + r % 7) {
    disk->goTo(r);
    EXPECT_EQ(disk->fieldValue(0).asNumber(), model[r - 1].n) << r;
    EXPECT_EQ(disk->isDeleted(), model[r - 1].deleted) << r;
  }
}

TEST(TableReadAhead, RandomUseAgreesWithAModelOfTheRecords) {
  checkRandomUseAgainstAModel(800);
}

// A table too large to be kept whole: it keeps the blocks its walks read.
TEST(TableReadAhead, RandomUseOfALargeTableAgreesWithAModelOfTheRecords) {
  static_assert(17000 * kRecordLength > RecordWindow::kWholeTableBytes);
  checkRandomUseAgainstAModel(17000);
}

// A table too large to keep what its walks read: they read a window ahead.
// (Packing a table this size thousands of times over would only be slow.)
TEST(TableReadAhead, RandomUseOfATableTooLargeToKeepAgreesWithAModelOfTheRecords) {
  static_assert(13500 * kWideRecordLength > RecordWindow::kKeptTableBytes);
  checkRandomUseAgainstAModel(13500, wideFields(), false);
}

}  // namespace
}  // namespace tlr::dbf
