// The index file alone, over synthetic keys: bulk build, the B-tree's insert
// and delete against a sorted model, reading back by an independent reader,
// and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <set>

#include "platform/dbf/ntx.h"
#include "platform/dbf/table.h"
#include "tests/platform/dbf/ntx_support.h"

namespace tlr::dbf {
namespace {

using testing::readWithPerl;
using testing::TempDir;

using Model = std::set<std::pair<std::string, std::uint32_t>>;

NtxHeader headerFor(int keySize, bool unique = false, bool descending = false) {
  NtxHeader h;
  h.keyText = "name";
  h.conditionText = "code > 0";
  h.keySize = keySize;
  h.unique = unique;
  h.descending = descending;
  return h;
}

std::string randomKey(std::mt19937& rng, int size, int alphabet) {
  std::string k(static_cast<std::size_t>(size), ' ');
  std::uniform_int_distribution<int> letter(0, alphabet - 1);
  for (char& c : k) c = static_cast<char>('A' + letter(rng));
  return k;
}

std::vector<NtxEntry> modelEntries(const Model& m) {
  std::vector<NtxEntry> out;
  for (const auto& [k, r] : m) out.push_back({k, r});
  return out;
}

TEST(NtxFile, BulkBuildGivesKeysInOrderWithEqualKeysByRecordNumber) {
  TempDir dir;
  NtxBuilder b(headerFor(3));
  b.add("BBB", 5);
  b.add("AAA", 9);
  b.add("BBB", 2);
  b.add("A", 1);  // padded with blanks: "A  " sorts before "AAA"
  b.write(dir / "T.NTX");
  auto f = NtxFile::open(dir / "T.NTX");
  std::vector<NtxEntry> want = {{"A  ", 1}, {"AAA", 9}, {"BBB", 2}, {"BBB", 5}};
  EXPECT_EQ(f->entries(), want);
  EXPECT_EQ(f->header().keyText, "name");
  EXPECT_EQ(f->header().conditionText, "code > 0");
  EXPECT_EQ(f->header().keySize, 3);
}

TEST(NtxFile, UniqueKeepsTheFirstRecordOfEachKeyAndDescendingReverses) {
  TempDir dir;
  NtxBuilder u(headerFor(2, true));
  u.add("XX", 7);
  u.add("XX", 3);
  u.add("AA", 4);
  u.write(dir / "U.NTX");
  auto fu = NtxFile::open(dir / "U.NTX");
  EXPECT_EQ(fu->entries(), (std::vector<NtxEntry>{{"AA", 4}, {"XX", 3}}));
  EXPECT_FALSE(fu->insert("XX", 1));
  EXPECT_TRUE(fu->header().unique);

  NtxBuilder d(headerFor(2, false, true));
  d.add("AA", 1);
  d.add("CC", 2);
  d.add("BB", 3);
  d.write(dir / "D.NTX");
  auto fd = NtxFile::open(dir / "D.NTX");
  EXPECT_EQ(fd->entries(), (std::vector<NtxEntry>{{"CC", 2}, {"BB", 3}, {"AA", 1}}));
  EXPECT_TRUE(fd->header().descending);
  ASSERT_TRUE(fd->lowerBound("B"));
  EXPECT_EQ(fd->lowerBound("B")->recordNumber, 3u);
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes held back leave the file with the same bytes as writes made page
// by page as each change is made: pages split, freed and used again, the
// header's root and version, whether the hold ends, the file is asked for
// in the middle, or the index is closed while it holds.
TEST(NtxFile, HeldWritesLeaveTheSameBytesAsWritesMadeAtOnce) {
  enum class End { Release, Close };
  struct Case {
    const char* name;
    int keySize;
    bool unique;
    int steps;
    int removeTenths;  // of the steps, those that remove an entry
    bool fileAskedFor;
    End end;
  };
  const Case cases[] = {
      {"a few inserts", 4, false, 5, 0, false, End::Release},
      {"inserts that split pages", 100, false, 400, 0, false, End::Release},
      {"inserts and removes", 100, false, 1500, 4, false, End::Release},
      {"unique keys refused", 3, true, 600, 2, false, End::Release},
      {"file asked for midway", 100, false, 900, 3, true, End::Release},
      {"closed while held", 100, false, 900, 3, false, End::Close},
      {"nothing changed", 4, false, 0, 0, false, End::Release},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    NtxBuilder b(headerFor(c.keySize, c.unique));
    b.add(std::string(static_cast<std::size_t>(c.keySize), 'M'), 1);
    b.write(dir / "AT.NTX");
    b.write(dir / "HELD.NTX");
    auto atOnce = NtxFile::open(dir / "AT.NTX");
    auto held = NtxFile::open(dir / "HELD.NTX");
    held->holdWrites(true);
    std::mt19937 rng(99);
    Model model{{std::string(static_cast<std::size_t>(c.keySize), 'M'), 1}};
    std::uint32_t next = 2;
    for (int step = 0; step < c.steps; ++step) {
      if (std::uniform_int_distribution<int>(0, 9)(rng) < c.removeTenths && !model.empty()) {
        auto it = model.begin();
        std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
        ASSERT_EQ(atOnce->remove(it->first, it->second), held->remove(it->first, it->second));
        model.erase(it);
      } else {
        const std::string k = randomKey(rng, c.keySize, 5);
        const std::uint32_t r = next++;
        const bool added = atOnce->insert(k, r);
        ASSERT_EQ(added, held->insert(k, r));
        if (added) model.insert({k, r});
      }
      if (c.fileAskedFor && step == c.steps / 2) {
        held->openFile();
        EXPECT_EQ(fileBytes(dir / "HELD.NTX"), fileBytes(dir / "AT.NTX"));
      }
    }
    EXPECT_EQ(held->entries(), modelEntries(model));
    if (c.end == End::Release) {
      held->holdWrites(false);
      EXPECT_EQ(fileBytes(dir / "HELD.NTX"), fileBytes(dir / "AT.NTX"));
    }
    held.reset();
    atOnce.reset();
    EXPECT_EQ(fileBytes(dir / "HELD.NTX"), fileBytes(dir / "AT.NTX"));
  }
}

// A file whose header allows a page one item more than the engine gives
// that key size (the most that fits the page) keeps that capacity when it
// is written, so that its full pages still open.
TEST(NtxFile, AWrittenFileKeepsThePageCapacityItsHeaderGave) {
  TempDir dir;
  NtxBuilder b(headerFor(4));
  b.add("0000", 1);
  b.write(dir / "T.NTX");
  {
    std::fstream io(dir / "T.NTX", std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(18);  // the items a page holds, and half of them
    io.write("\x48\x00\x24\x00", 4);
  }
  auto f = NtxFile::open(dir / "T.NTX");
  for (std::uint32_t r = 2; r <= 72; ++r) ASSERT_TRUE(f->insert(std::to_string(1000 + r), r));
  f.reset();
  EXPECT_EQ(NtxFile::open(dir / "T.NTX")->size(), 72u) << "one full page";
}

// A reload drops held changes; an entry found before it is stepped from by
// the tree read from the file, even when the leaf that held it is now a
// free page of that file.
TEST(NtxFile, AStepAfterAReloadGoesFromTheTreeInTheFile) {
  TempDir dir;
  NtxBuilder b(headerFor(100));
  const auto key = [](int i) {
    std::string k = std::to_string(1000 + i);
    k.resize(100, ' ');
    return k;
  };
  for (int i = 1; i <= 400; ++i) b.add(key(i), static_cast<std::uint32_t>(i));
  b.write(dir / "T.NTX");
  auto f = NtxFile::open(dir / "T.NTX");
  // Merges free pages of the file; the splits below take them again.
  for (int i = 1; i <= 200; ++i) ASSERT_TRUE(f->remove(key(i), static_cast<std::uint32_t>(i)));
  f->holdWrites(true);
  for (int i = 401; i <= 430; ++i) f->insert(key(i), static_cast<std::uint32_t>(i));
  NtxEntry found = *f->lowerBound(key(430));
  ASSERT_EQ(found.recordNumber, 430u);
  f->reload();
  ASSERT_EQ(f->size(), 200u);
  ASSERT_TRUE(f->step(found, false));
  EXPECT_EQ(found, (NtxEntry{key(400), 400}));
}

// Sizes chosen for shallow trees with many items per page (4-byte keys) and
// deep trees with 8 items per page (100-byte keys), where splits, borrowing
// and merging happen at every level.
class NtxRandomised : public ::testing::TestWithParam<int> {};

TEST_P(NtxRandomised, InsertsAndDeletesMatchASortedModel) {
  const int keySize = GetParam();
  TempDir dir;
  std::mt19937 rng(1234 + static_cast<unsigned>(keySize));
  Model model;
  NtxBuilder b(headerFor(keySize));
  for (std::uint32_t r = 1; r <= 700; ++r) {
    std::string k = randomKey(rng, keySize, 6);
    b.add(k, r);
    model.insert({k, r});
  }
  b.write(dir / "R.NTX");
  auto f = NtxFile::open(dir / "R.NTX");
  ASSERT_EQ(f->entries(), modelEntries(model));

  std::uint32_t nextRecord = 701;
  std::uniform_int_distribution<int> op(0, 9);
  for (int step = 0; step < 6000; ++step) {
    int o = op(rng);
    if (o < 5 || model.empty()) {
      std::string k = randomKey(rng, keySize, 6);
      std::uint32_t r = nextRecord++;
      ASSERT_TRUE(f->insert(k, r));
      model.insert({k, r});
    } else if (o < 9) {
      auto it = model.begin();
      std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
      ASSERT_TRUE(f->remove(it->first, it->second)) << "step " << step;
      model.erase(it);
    } else {
      EXPECT_FALSE(f->remove(randomKey(rng, keySize, 6), 999999));
    }
    if (step % 500 == 0) {
      ASSERT_EQ(f->entries(), modelEntries(model)) << "step " << step;
      // Navigation around a random position agrees with the model.
      std::string probe = randomKey(rng, keySize, 6).substr(0, 2);
      auto lb = model.lower_bound({probe, 0});
      auto got = f->lowerBound(probe);
      ASSERT_EQ(got.has_value(), lb != model.end());
      if (got) {
        EXPECT_EQ(got->recordNumber, lb->second);
        auto next = std::next(lb);
        auto gotNext = f->after(got->key, got->recordNumber);
        ASSERT_EQ(gotNext.has_value(), next != model.end());
        if (gotNext) {
          EXPECT_EQ(gotNext->recordNumber, next->second);
        }
        auto gotPrev = f->before(got->key, got->recordNumber);
        ASSERT_EQ(gotPrev.has_value(), lb != model.begin());
        if (gotPrev) {
          EXPECT_EQ(gotPrev->recordNumber, std::prev(lb)->second);
        }
      }
    }
  }
  // The file on disk is the same index: reopened, checked and read again.
  f.reset();
  auto again = NtxFile::open(dir / "R.NTX");
  EXPECT_EQ(again->entries(), modelEntries(model));
  EXPECT_EQ(again->size(), model.size());
  if (!model.empty()) {
    EXPECT_EQ(again->first()->recordNumber, model.begin()->second);
    EXPECT_EQ(again->last()->recordNumber, model.rbegin()->second);
  }

  // Removing everything leaves an empty, valid index.
  for (const auto& [k, r] : model) ASSERT_TRUE(again->remove(k, r));
  EXPECT_FALSE(again->first());
  again.reset();
  EXPECT_TRUE(NtxFile::open(dir / "R.NTX")->entries().empty());
}

INSTANTIATE_TEST_SUITE_P(KeySizes, NtxRandomised, ::testing::Values(4, 100));

// The records of a key range read off the pages in one pass are those a
// walk stepping from the lower bound finds: trees a level or several deep
// (100-byte keys, 8 items a page), pages left part full by removals, equal
// keys across pages, both directions, bounds cut short, empty, past either
// end, crossed, and longer than the key.
TEST(NtxFile, RecordsOfARangeAreThoseSteppingFindsFromTheLowerBound) {
  for (const int keySize : {4, 100}) {
    for (const bool descending : {false, true}) {
      SCOPED_TRACE(std::to_string(keySize) + (descending ? " descending" : " ascending"));
      TempDir dir;
      std::mt19937 rng(7 + static_cast<unsigned>(keySize));
      NtxBuilder b(headerFor(keySize, false, descending));
      for (std::uint32_t r = 1; r <= 900; ++r) b.add(randomKey(rng, keySize, 4), r);
      b.write(dir / "R.NTX");
      auto f = NtxFile::open(dir / "R.NTX");
      std::vector<NtxEntry> all = f->entries();
      for (std::size_t i = 0; i < all.size(); i += 3)
        ASSERT_TRUE(f->remove(all[i].key, all[i].recordNumber));
      const std::string longer(static_cast<std::size_t>(keySize) + 5, 'C');
      const std::vector<std::pair<std::string, std::string>> ranges = {
          {"", "D"},        {"", ""},       {"A", "A"},       {"B", "C"},      {"BC", "BC"},
          {"C", "B"},       {"D", "A"},     {"AB", "DC"},     {"E", "E"},      {"", "Z"},
          {longer, longer}, {"CCA", "CDD"}, {"DDDD", "DDDD"}, {"AAAA", "AAAA"}};
      for (const auto& [from, through] : ranges) {
        SCOPED_TRACE(from + " .. " + through);
        std::vector<std::uint32_t> stepped;
        std::optional<NtxEntry> e = f->lowerBound(from);
        const std::string high = through.substr(0, static_cast<std::size_t>(keySize));
        for (; e; e = f->after(e->key, e->recordNumber)) {
          const int c = std::memcmp(e->key.data(), high.data(), high.size());
          if ((descending ? -c : c) > 0) break;
          stepped.push_back(e->recordNumber);
        }
        std::vector<std::uint32_t> read = {77};  // added to, not replaced
        f->recordsInRange(from, through, read);
        stepped.insert(stepped.begin(), 77);
        EXPECT_EQ(read, stepped);
      }
    }
  }
}

// The bulk build's order against a plain sort: key sizes on both sides of the
// eight bytes the build compares first, few distinct bytes (one above 0x7F)
// so that keys tie in their first bytes, their rest or wholly, and records
// added out of order; keys whose first bytes are alike in every entry, up to
// all of them.
struct BuildCase {
  int keySize;
  bool unique;
  bool descending;
  int shared = 0;  // leading bytes that are blank in every key
};

class NtxBulkOrder : public ::testing::TestWithParam<BuildCase> {};

TEST_P(NtxBulkOrder, MatchesASortOfTheSameEntries) {
  const BuildCase c = GetParam();
  TempDir dir;
  std::mt19937 rng(99 + static_cast<unsigned>(c.keySize));
  const char bytes[] = {'A', 'B', '\xE9'};
  std::vector<NtxEntry> added;
  std::vector<std::uint32_t> records(3000);
  std::iota(records.begin(), records.end(), 1u);
  std::shuffle(records.begin(), records.end(), rng);
  NtxBuilder b(headerFor(c.keySize, c.unique, c.descending));
  for (std::uint32_t r : records) {
    std::string k(static_cast<std::size_t>(c.keySize), ' ');
    for (char& ch : k) ch = bytes[rng() % (rng() % 4 == 0 ? 3 : 2)];
    std::fill_n(k.begin(), c.shared, ' ');
    b.add(k, r);
    added.push_back({k, r});
  }
  b.write(dir / "B.NTX");
  std::sort(added.begin(), added.end(), [&](const NtxEntry& x, const NtxEntry& y) {
    int cmp = std::memcmp(x.key.data(), y.key.data(), x.key.size());
    if (c.descending) cmp = -cmp;
    return cmp != 0 ? cmp < 0 : x.recordNumber < y.recordNumber;
  });
  if (c.unique)
    added.erase(std::unique(added.begin(), added.end(),
                            [](const NtxEntry& x, const NtxEntry& y) { return x.key == y.key; }),
                added.end());
  EXPECT_EQ(NtxFile::open(dir / "B.NTX")->entries(), added);
}

INSTANTIATE_TEST_SUITE_P(SizesAndOptions, NtxBulkOrder,
                         ::testing::Values(BuildCase{1, false, false}, BuildCase{3, true, false},
                                           BuildCase{8, false, true}, BuildCase{9, false, false},
                                           BuildCase{9, true, true}, BuildCase{20, false, true},
                                           BuildCase{20, true, false}, BuildCase{12, false, false},
                                           BuildCase{12, false, false, 5},
                                           BuildCase{20, true, true, 15},
                                           BuildCase{30, false, true, 26},
                                           BuildCase{9, false, false, 9},
                                           BuildCase{9, true, true, 9}));

TEST(NtxFile, PerlReadsBuiltAndUpdatedFilesWithTheSameKeysAndRecords) {
  TempDir dir;
  std::mt19937 rng(99);
  Model model;
  NtxBuilder b(headerFor(12));
  for (std::uint32_t r = 1; r <= 3000; ++r) {
    std::string k = randomKey(rng, 12, 20);
    b.add(k, r);
    model.insert({k, r});
  }
  b.write(dir / "P.NTX");
  auto check = [&] {
    auto perl = readWithPerl(dir, dir / "P.NTX", "C");
    ASSERT_EQ(perl.size(), model.size());
    std::size_t i = 0;
    for (const auto& [k, r] : model) {
      ASSERT_EQ(perl[i].key, k) << i;
      ASSERT_EQ(perl[i].recordNumber, r) << i;
      ++i;
    }
  };
  check();
  {
    auto f = NtxFile::open(dir / "P.NTX");
    for (std::uint32_t r = 3001; r <= 4000; ++r) {
      std::string k = randomKey(rng, 12, 20);
      f->insert(k, r);
      model.insert({k, r});
    }
    for (int i = 0; i < 1500; ++i) {
      auto it = model.begin();
      std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
      f->remove(it->first, it->second);
      model.erase(it);
    }
  }
  check();
}

void corruptAndExpectError(const std::filesystem::path& file, std::size_t offset,
                           const std::string& bytes) {
  {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(static_cast<std::streamoff>(offset));
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  try {
    NtxFile::open(file);
    FAIL() << "damage at " << offset << " not noticed";
  } catch (const DbfError& e) {
    EXPECT_EQ(e.file(), file);
    EXPECT_NE(std::string(e.what()).find("T.NTX"), std::string::npos) << e.what();
  }
}

// A build replaces the file of that name with the same bytes whether or not
// it waits for the disk, and leaves nothing beside it; a name it cannot take
// is told with the file and the reason, and what held the name stays.
TEST(NtxFile, RebuildOverAnOldFileGivesTheSameBytesDurableOrNot) {
  TempDir dir;
  auto build = [&](const std::string& name, bool durable, int entries) {
    NtxBuilder b(headerFor(10));
    for (int r = 1; r <= entries; ++r)
      b.add(std::string(10, static_cast<char>('A' + r * 7 % 26)), static_cast<std::uint32_t>(r));
    b.write(dir / name, durable);
  };
  build("FRESH.NTX", true, 300);
  for (const bool durable : {true, false}) {
    SCOPED_TRACE(durable ? "durable" : "not durable");
    build("T.NTX", durable, 5000);  // an old, larger file first
    build("T.NTX", durable, 300);
    EXPECT_EQ(fileBytes(dir / "T.NTX"), fileBytes(dir / "FRESH.NTX"));
    // A folder holds the name: one with a file in it, and an empty one.
    std::filesystem::create_directory(dir / "TAKEN.NTX");
    std::ofstream(dir / "TAKEN.NTX" / "inside") << "x";
    std::filesystem::create_directory(dir / "EMPTY.NTX");
    for (const char* name : {"TAKEN.NTX", "EMPTY.NTX"}) {
      try {
        build(name, durable, 300);
        ADD_FAILURE() << name << " was replaced";
      } catch (const DbfError& e) {
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot replace the index: Is a directory"),
                  std::string::npos)
            << e.what();
      }
      EXPECT_TRUE(std::filesystem::is_directory(dir / name)) << name;
    }
    std::filesystem::remove_all(dir / "TAKEN.NTX");
    std::filesystem::remove_all(dir / "EMPTY.NTX");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FRESH.NTX", "T.NTX"}));
  }
}

// A file opened from the bytes its build wrote is the file opened by name:
// the same entries, and changes made to both leave the same bytes. A build
// that cannot take the name leaves no file open behind it.
TEST(NtxFile, ABuildOpenedFromItsBytesActsAsTheFileReadBack) {
  TempDir dir;
  std::mt19937 rng(5);
  auto builder = [&] {
    NtxBuilder b(headerFor(12, false, true));
    std::mt19937 keys(11);
    for (std::uint32_t r = 1; r <= 400; ++r) b.add(randomKey(keys, 12, 5), r);
    return b;
  };
  for (const bool durable : {true, false}) {
    SCOPED_TRACE(durable ? "durable" : "not durable");
    NtxBuilder{headerFor(3)}.write(dir / "B.NTX");  // an old file to replace
    builder().write(dir / "A.NTX", durable);
    auto read = NtxFile::open(dir / "A.NTX");
    auto made = builder().writeAndOpen(dir / "B.NTX", durable);
    EXPECT_EQ(made->path(), dir / "B.NTX");
    EXPECT_EQ(made->openFile().path, dir / "B.NTX");
    EXPECT_EQ(made->header().keyText, read->header().keyText);
    EXPECT_EQ(made->size(), read->size());
    EXPECT_EQ(made->entries(), read->entries());
    for (int i = 0; i < 300; ++i) {
      const std::string key = randomKey(rng, 12, 5);
      const std::uint32_t record = 401 + static_cast<std::uint32_t>(i);
      EXPECT_EQ(made->insert(key, record), read->insert(key, record));
      if (i % 3 == 0) {
        const auto first = read->first();
        ASSERT_TRUE(first);
        EXPECT_EQ(made->remove(first->key, first->recordNumber),
                  read->remove(first->key, first->recordNumber));
      }
    }
    made.reset();
    read.reset();
    EXPECT_EQ(fileBytes(dir / "B.NTX"), fileBytes(dir / "A.NTX"));
  }
  auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  std::filesystem::create_directory(dir / "TAKEN.NTX");
  const auto before = openFiles();
  for (const bool durable : {true, false})
    EXPECT_THROW(builder().writeAndOpen(dir / "TAKEN.NTX", durable), DbfError);
  EXPECT_EQ(openFiles(), before);
}

TEST(NtxFile, DamagedFilesGiveAnErrorNamingTheFile) {
  TempDir dir;
  auto fresh = [&] {
    NtxBuilder b(headerFor(100));
    for (std::uint32_t r = 1; r <= 200; ++r)
      b.add(std::string(100, static_cast<char>('A' + r % 26)), r);
    b.write(dir / "T.NTX");
  };
  const std::string zero4(4, '\0');
  struct Case {
    std::size_t offset;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {0, std::string("\x09\x00", 2)},          // unknown signature
      {4, std::string("\x00\x00\x10\x00", 4)},  // root far past the end
      {4, std::string("\x01\x00\x00\x00", 4)},  // misaligned root
      {14, std::string("\x00\x00", 2)},         // key size 0
      {1024, std::string("\xff\x00", 2)},       // item count past the page's capacity
  };
  for (const Case& c : cases) {
    fresh();
    corruptAndExpectError(dir / "T.NTX", c.offset, c.bytes);
  }
  // A branch pointing back at the root (a loop), and keys out of order.
  fresh();
  {
    auto f = NtxFile::open(dir / "T.NTX");
    ASSERT_GT(f->size(), 8u);  // more than one page: the root is a branch
  }
  std::ifstream in(dir / "T.NTX", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  std::uint32_t root;
  std::memcpy(&root, all.data() + 4, 4);
  std::uint16_t firstSlot;
  std::memcpy(&firstSlot, all.data() + root + 2, 2);
  corruptAndExpectError(dir / "T.NTX", root + firstSlot, all.substr(4, 4));
  fresh();
  std::uint32_t firstChild;
  std::memcpy(&firstChild, all.data() + root + firstSlot, 4);
  std::uint16_t leafSlot;
  std::memcpy(&leafSlot, all.data() + firstChild + 2, 2);
  corruptAndExpectError(dir / "T.NTX", firstChild + leafSlot + 8, std::string(100, 'z'));
  // A truncated file.
  fresh();
  std::filesystem::resize_file(dir / "T.NTX", 1500);
  EXPECT_THROW(NtxFile::open(dir / "T.NTX"), DbfError);
  EXPECT_THROW(NtxFile::open(dir / "MISSING.NTX"), DbfError);
}

TEST(NtxFile, ARecordNamedByTwoEntriesIsDamageAtOpenAndAtAReload) {
  // A record has one key in an index, whatever its number: the file's
  // numbers are not trusted to be near its entry count.
  constexpr std::uint32_t kFar = 4'000'000'000u;
  struct Case {
    const char* what;
    std::vector<std::uint32_t> records;  // of the keys A, B, C ... in turn
    bool damaged;
  };
  const std::vector<Case> cases = {
      {"each record once", {3, 1, 2}, false},
      {"a record under two keys", {3, 1, 3}, true},
      {"a record under two keys a page apart", {7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 7}, true},
      {"a record number well past the entry count once", {1, 10'000, 2}, false},
      {"a record number well past the entry count twice", {1, 10'000, 2, 10'000}, true},
      {"a far record number once", {1, kFar, 2}, false},
      {"a far record number under two keys", {1, kFar, 2, kFar}, true},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NtxBuilder b(headerFor(100));
    for (std::size_t i = 0; i < c.records.size(); ++i)
      b.add(std::string(100, static_cast<char>('A' + i)), c.records[i]);
    b.write(dir / "CRAFTED.NTX");
    // Opened, and read again under an index opened sound.
    NtxBuilder sound(headerFor(100));
    sound.add(std::string(100, 'A'), 1);
    sound.write(dir / "T.NTX");
    auto opened = NtxFile::open(dir / "T.NTX");
    {
      // Over the same file, which the open index reads again.
      std::ifstream in(dir / "CRAFTED.NTX", std::ios::binary);
      std::ofstream out(dir / "T.NTX", std::ios::binary | std::ios::trunc);
      out << in.rdbuf();
    }
    if (c.damaged) {
      EXPECT_THROW(NtxFile::open(dir / "CRAFTED.NTX"), DbfError);
      EXPECT_THROW(opened->reload(), DbfError);
    } else {
      EXPECT_EQ(NtxFile::open(dir / "CRAFTED.NTX")->size(), c.records.size());
      opened->reload();
      EXPECT_EQ(opened->size(), c.records.size());
    }
  }
}

TEST(NtxFile, RandomByteDamageNeverCrashes) {
  TempDir dir;
  NtxBuilder b(headerFor(6));
  std::mt19937 rng(7);
  for (std::uint32_t r = 1; r <= 1000; ++r) b.add(randomKey(rng, 6, 26), r);
  b.write(dir / "T.NTX");
  std::ifstream in(dir / "T.NTX", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), {});
  for (int round = 0; round < 300; ++round) {
    std::string bad = good;
    int hits = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int i = 0; i < hits; ++i)
      bad[std::uniform_int_distribution<std::size_t>(0, bad.size() - 1)(rng)] =
          static_cast<char>(rng());
    {
      std::ofstream out(dir / "T.NTX", std::ios::binary | std::ios::trunc);
      out.write(bad.data(), static_cast<std::streamsize>(bad.size()));
    }
    try {
      auto f = NtxFile::open(dir / "T.NTX");
      // Whatever opened is a sound tree: it can be read and changed.
      f->entries();
      f->insert(std::string(static_cast<std::size_t>(f->header().keySize), 'Q'), 5000);
      f->lowerBound("M");
    } catch (const DbfError&) {
    }
  }
}

}  // namespace
}  // namespace tlr::dbf
