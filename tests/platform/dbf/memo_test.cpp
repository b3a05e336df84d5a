// The .DBT memo file: block reuse, growth, packing and long texts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::readFile;
using table_test::TempDir;

std::uint32_t nextFreeBlock(const std::filesystem::path& dbt) {
  const std::string bytes = readFile(dbt);
  return std::uint32_t(static_cast<unsigned char>(bytes[0])) |
         std::uint32_t(static_cast<unsigned char>(bytes[1])) << 8 |
         std::uint32_t(static_cast<unsigned char>(bytes[2])) << 16;
}

std::string pointerOf(const Table& t) {
  return std::string(t.rawRecord().substr(1, 10));
}

class MemoFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Table::create(dir / "NOTES.DBF", {{"M", 'M', 10, 0}, {"N", 'N', 3, 0}});
    table = openTable(dir / "NOTES.DBF");
  }
  void append(int n, const std::string& text) {
    table->appendBlank();
    table->set("N", Value::number(n));
    table->set("M", Value::memo(text));
  }
  std::string memoOf(std::uint32_t record) {
    table->goTo(record);
    return table->get("M").asText();
  }
  TempDir dir;
  std::unique_ptr<Table> table;
};

TEST_F(MemoFileTest, PointersAreRightAlignedBlockNumbersAndTextsEndWithTwoMarks) {
  append(1, "first");
  append(2, std::string(600, 'b'));
  append(3, "");
  table->goTo(1);
  EXPECT_EQ(pointerOf(*table), "         1");
  table->goTo(2);
  EXPECT_EQ(pointerOf(*table), "         2");
  table->goTo(3);
  EXPECT_EQ(pointerOf(*table), "          ");
  table->commit();
  const std::string dbt = readFile(dir / "NOTES.DBT");
  EXPECT_EQ(dbt.substr(512, 7), "first\x1A\x1A");
  EXPECT_EQ(dbt.substr(1024 + 600, 2), "\x1A\x1A");
  EXPECT_EQ(nextFreeBlock(dir / "NOTES.DBT"), 4u);
}

TEST_F(MemoFileTest, BlockBoundaryCountsTheTerminator) {
  append(1, std::string(510, 'a'));  // 510 + 2 fills one block exactly
  append(2, std::string(511, 'b'));  // one more byte takes a second block
  append(3, "c");
  table->goTo(3);
  EXPECT_EQ(pointerOf(*table), "         4");
  EXPECT_EQ(memoOf(1), std::string(510, 'a'));
  EXPECT_EQ(memoOf(2), std::string(511, 'b'));
}

TEST_F(MemoFileTest, RewriteThatFitsReusesItsBlocksAndLongerOneMovesToTheEnd) {
  append(1, std::string(900, 'a'));  // blocks 1-2
  append(2, "second");               // block 3
  table->goTo(1);
  table->set("M", Value::memo(std::string(1000, 'A')));  // still two blocks
  EXPECT_EQ(pointerOf(*table), "         1");
  table->set("M", Value::memo(std::string(1100, 'Z')));  // three blocks: moves
  EXPECT_EQ(pointerOf(*table), "         4");
  EXPECT_EQ(memoOf(2), "second");
  EXPECT_EQ(memoOf(1), std::string(1100, 'Z'));
  table->goTo(2);
  table->set("M", Value::memo("2nd"));
  EXPECT_EQ(pointerOf(*table), "         3");
  EXPECT_EQ(memoOf(1), std::string(1100, 'Z'));
  EXPECT_EQ(memoOf(2), "2nd");
  table->goTo(2);
  table->set("M", Value::memo(""));
  EXPECT_EQ(pointerOf(*table), "          ");
  EXPECT_EQ(memoOf(2), "");
}

// A held header is written when the hold ends, on flush and on close; the
// file then holds what writing it at every memo would have left, and a
// write made meanwhile never takes blocks already handed out.
TEST_F(MemoFileTest, AHeldHeaderEndsAsTheHeaderWrittenAtEveryMemo) {
  struct Case {
    const char* name;
    std::function<void(Table&)> end;
  };
  const std::vector<Case> cases{
      {"release", [](Table& t) { t.holdMemoHeader(false); }},
      {"flush", [](Table& t) { t.flush(); }},
      {"commit", [](Table& t) { t.commit(); }},
  };
  append(1, "first");
  table->commit();
  const std::filesystem::path dbt = dir / "NOTES.DBT";
  std::size_t moved = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t before = nextFreeBlock(dbt);
    table->holdMemoHeader(true);
    append(2, std::string(600, 'h'));
    append(3, "third");
    table->goTo(1);
    moved += 512;  // a block more each time: it moves to the end
    table->set("M", Value::memo(std::string(moved, 'r')));
    table->flushRecord();
    EXPECT_EQ(nextFreeBlock(dbt), before);  // not yet written
    c.end(*table);
    EXPECT_EQ(nextFreeBlock(dbt), before + 3 + (moved + 2 + 511) / 512);
    table->holdMemoHeader(false);
    EXPECT_EQ(memoOf(table->recordCount() - 1), std::string(600, 'h'));
    EXPECT_EQ(memoOf(1), std::string(moved, 'r'));
  }
  // A close writes what is held.
  table->holdMemoHeader(true);
  append(9, "last");
  const std::uint32_t before = nextFreeBlock(dbt);
  table.reset();
  EXPECT_EQ(nextFreeBlock(dbt), before + 1);
  EXPECT_EQ(std::filesystem::file_size(dbt), (before + 1) * 512ull);
}

TEST_F(MemoFileTest, LongTextsAndEveryByteButTheMarkSurvive) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += static_cast<char>(i % 25 == 0 ? '\n' : 32 + i % 200);
  append(1, text);
  append(2, "tail");
  table.reset();
  table = openTable(dir / "notes.dbf");
  EXPECT_EQ(memoOf(1), text);
  EXPECT_EQ(memoOf(2), "tail");
}

TEST_F(MemoFileTest, PackWritesTheLiveMemosCompactly) {
  for (int i = 1; i <= 9; ++i)
    append(i, std::string(static_cast<std::size_t>(i) * 300, char('a' + i)));
  table->goTo(5);
  table->set("M", Value::memo(std::string(5000, 'Q')));  // leaves its old blocks unused
  for (std::uint32_t n : {2u, 4u, 6u, 8u}) {
    table->goTo(n);
    table->deleteRecord();
  }
  table->pack();
  ASSERT_EQ(table->recordCount(), 5u);
  const std::vector<int> kept = {1, 3, 5, 7, 9};
  std::uint32_t blocks = 0;
  for (std::uint32_t r = 1; r <= 5; ++r) {
    const int n = kept[r - 1];
    const std::string expected =
        n == 5 ? std::string(5000, 'Q')
               : std::string(static_cast<std::size_t>(n) * 300, char('a' + n));
    EXPECT_EQ(memoOf(r), expected) << r;
    EXPECT_EQ(table->get("N").asNumber(), n);
    blocks += static_cast<std::uint32_t>((expected.size() + 2 + 511) / 512);
  }
  table.reset();
  EXPECT_EQ(readFile(dir / "NOTES.DBT").size(), 512u * (1 + blocks));
  EXPECT_EQ(nextFreeBlock(dir / "NOTES.DBT"), 1 + blocks);
  EXPECT_FALSE(std::filesystem::exists(dir / "NOTES.DBT.pack"));
}

TEST_F(MemoFileTest, TwoSharedOpensNeverShareBlocks) {
  table.reset();
  auto a = openTable(dir / "NOTES.DBF", Sharing::Shared);
  auto b = openTable(dir / "NOTES.DBF", Sharing::Shared);
  for (int i = 0; i < 20; ++i) {
    Table& t = i % 2 ? *a : *b;
    t.appendBlank();
    t.set("N", Value::number(i));
    t.set("M", Value::memo(std::string(static_cast<std::size_t>(100 + i * 97), char('a' + i))));
  }
  a->commit();
  b->commit();
  for (std::uint32_t r = 1; r <= 20; ++r) {
    a->goTo(r);
    const int i = static_cast<int>(a->get("N").asNumber());
    EXPECT_EQ(a->get("M").asText(),
              std::string(static_cast<std::size_t>(100 + i * 97), char('a' + i)));
  }
}

// A shared open keeps nothing of the memo file between reads and writes:
// another open's texts, the file's growth and a rewrite in place all show.
TEST_F(MemoFileTest, ASharedOpenSeesWhatAnotherOpenWrote) {
  table.reset();
  auto a = openTable(dir / "NOTES.DBF", Sharing::Shared);
  auto b = openTable(dir / "NOTES.DBF", Sharing::Shared);
  const auto put = [](Table& t, const std::string& text) {
    t.set("M", Value::memo(text));
    t.commit();
  };
  const auto read = [](Table& t, std::uint32_t record) {
    t.goTo(record);
    return t.get("M").asText();
  };
  a->appendBlank();
  put(*a, std::string(900, 'a'));  // blocks 1-2
  EXPECT_EQ(read(*b, 1), std::string(900, 'a'));
  b->goTo(1);
  put(*b, "short");  // rewritten in place, one block used
  a->appendBlank();
  put(*a, std::string(3000, 'c'));  // the file grows past what b has seen
  EXPECT_EQ(read(*b, 2), std::string(3000, 'c'));
  a->goTo(1);
  // Block 1 holds one block's text now, whatever a wrote there: two blocks
  // move to the end (blocks 3-8 hold record 2).
  put(*a, std::string(1000, 'd'));
  EXPECT_EQ(pointerOf(*a), "         9");
  b->goTo(1);
  put(*b, std::string(800, 'e'));  // fits the two blocks a took
  EXPECT_EQ(pointerOf(*b), "         9");
  EXPECT_EQ(read(*a, 1), std::string(800, 'e'));
  EXPECT_EQ(read(*a, 2), std::string(3000, 'c'));
}

// The same steps on two tables, one holding its memo header (and so the
// memos it appends): the memo files are the same at every point where the
// memos are read, the hold ends, or the table is flushed, committed or
// closed.
TEST(MemoHold, MemosHeldBackGiveTheSameFilesAsMemosWrittenAtOnce) {
  TempDir dir;
  using Step = std::function<void(Table&)>;
  const auto append = [](int n, std::size_t length) {
    return Step([n, length](Table& t) {
      t.appendBlank();
      t.set("N", Value::number(n));
      t.set("M", Value::memo(std::string(length, static_cast<char>('a' + n % 26))));
    });
  };
  const auto rewrite = [](std::uint32_t record, std::size_t length) {
    return Step([record, length](Table& t) {
      t.goTo(record);
      t.set("M", Value::memo(std::string(length, 'r')));
      t.flushRecord();
    });
  };
  const auto read = [](std::uint32_t record) {
    return Step([record](Table& t) {
      t.goTo(record);
      EXPECT_FALSE(t.get("M").asText().empty());
    });
  };
  const Step flush = [](Table& t) { t.flush(); };
  const Step zap = [](Table& t) { t.zap(); };
  const Step release = [](Table& t) { t.holdMemoHeader(false); };
  const std::vector<std::vector<Step>> runs{
      {append(1, 10), append(2, 600), append(3, 5)},
      // (record 1 holds the memo written before the hold)
      {append(1, 10), append(2, 600), rewrite(3, 20), append(3, 1100), rewrite(4, 1500)},
      {append(1, 10), append(2, 1100), append(3, 5), rewrite(3, 600), rewrite(2, 5)},
      {append(1, 10), append(2, 600), read(1), append(3, 5), rewrite(1, 3)},
      {append(1, 10), rewrite(1, 2000), append(2, 7), flush, append(3, 9), rewrite(2, 700)},
      {append(1, 10), append(2, 20), zap, append(3, 30)},
      {append(1, 10), release, append(2, 20), rewrite(1, 600)},
      {append(1, 510), append(2, 509), rewrite(1, 1020), append(3, 1)},
      // More than is held back at once (64 KB): written a stretch at a time.
      {Step([&append](Table& t) {
         for (int n = 1; n <= 300; ++n) append(n, 300 + n % 700)(t);
       }),
       rewrite(150, 5), rewrite(299, 2000), append(301, 3)},
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    for (const bool hold : {false, true}) {
      const std::string name = hold ? "HELD" : "ATONCE";
      Table::create(dir / (name + ".DBF"), {{"M", 'M', 10, 0}, {"N", 'N', 3, 0}});
      auto table = openTable(dir / (name + ".DBF"));
      table->appendBlank();  // a memo written before the hold
      table->set("M", Value::memo("before"));
      table->commit();
      if (hold) table->holdMemoHeader(true);
      for (const Step& step : runs[r]) step(*table);
      if (hold) {
        table->flush();
        EXPECT_EQ(readFile(dir / "HELD.DBT"), readFile(dir / "ATONCE.DBT")) << "run " << r;
      }
      table.reset();
    }
    EXPECT_EQ(readFile(dir / "HELD.DBT"), readFile(dir / "ATONCE.DBT")) << "run " << r;
    EXPECT_EQ(readFile(dir / "HELD.DBF"), readFile(dir / "ATONCE.DBF")) << "run " << r;
  }
}

}  // namespace
}  // namespace tlr::dbf
