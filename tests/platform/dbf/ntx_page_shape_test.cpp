// Index files whose pages the tree cannot use: each shape is refused at open
// as a damaged file naming the file, so that a work area rebuilds the index
// instead of letting an insertion or removal step outside a page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dbf/ntx.h"
#include "platform/dbf/ntx_internal.h"
#include "platform/dbf/table.h"
#include "tests/platform/dbf/ntx_support.h"
#include "tests/platform/dbf/workarea_fixture.h"

namespace tlr::dbf {
namespace {

using namespace ntx_internal;
using testing::TempDir;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An index file's bytes, changed page by page as damage would change them.
class IndexBytes {
 public:
  explicit IndexBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }

  std::uint32_t root() const { return get32(bytes_.data() + kRootOffset) / kPageSize; }
  void setRoot(std::uint32_t page) { put32(&bytes_[kRootOffset], page * kPageSize); }
  std::uint32_t pageCount() const { return static_cast<std::uint32_t>(bytes_.size() / kPageSize); }
  int maxItems() const { return get16(bytes_.data() + kMaxItemsOffset); }

  std::size_t count(std::uint32_t page) const { return get16(at(page)); }
  void setCount(std::uint32_t page, std::size_t count) {
    put16(at(page), static_cast<std::uint32_t>(count));
  }
  // Where item `i` of the page lies in it (the last child's item at count).
  std::size_t slot(std::uint32_t page, std::size_t i) const { return get16(at(page) + 2 + 2 * i); }
  void setSlot(std::uint32_t page, std::size_t i, std::size_t offset) {
    put16(at(page) + 2 + 2 * i, static_cast<std::uint32_t>(offset));
  }
  std::uint32_t child(std::uint32_t page, std::size_t i) const {
    return get32(at(page) + slot(page, i)) / kPageSize;
  }
  // The raw byte offset a child pointer holds (a page number times the page
  // size when sound).
  void setChildOffset(std::uint32_t page, std::size_t i, std::uint32_t offset) {
    put32(at(page) + slot(page, i), offset);
  }

  // Item `from`'s record number and key over item `to`'s, in one page.
  void copyItem(std::uint32_t page, std::size_t from, std::size_t to) {
    const std::size_t itemSize =
        static_cast<std::size_t>(get16(bytes_.data() + kKeySizeOffset)) + 8;
    std::memcpy(at(page) + slot(page, to) + 4, at(page) + slot(page, from) + 4, itemSize - 4);
  }

  // A copy of page `like` at the end of the file; its number.
  std::uint32_t appendCopyOf(std::uint32_t like) {
    const std::string copy = bytes_.substr(static_cast<std::size_t>(like) * kPageSize, kPageSize);
    bytes_ += copy;
    return pageCount() - 1;
  }

 private:
  char* at(std::uint32_t page) {
    return bytes_.data() + static_cast<std::size_t>(page) * kPageSize;
  }
  const char* at(std::uint32_t page) const {
    return bytes_.data() + static_cast<std::size_t>(page) * kPageSize;
  }
  std::string bytes_;
};

NtxHeader nameHeader(int keySize) {
  NtxHeader h;
  h.keyText = "teamname";
  h.keySize = keySize;
  return h;
}

std::string nameKey(int i, int keySize) {
  std::string key = "TEAM " + std::to_string(1000 + i);
  key.resize(static_cast<std::size_t>(keySize), ' ');
  return key;
}

// The bytes of an index of `entries` names built by the engine: a single
// leaf for a few, a tree three pages deep for a few hundred of 100 bytes.
IndexBytes built(const TempDir& dir, int entries, int keySize) {
  NtxBuilder b(nameHeader(keySize));
  for (int i = 1; i <= entries; ++i) b.add(nameKey(i, keySize), static_cast<std::uint32_t>(i));
  b.write(dir / "BUILT.NTX");
  return IndexBytes(readFile(dir / "BUILT.NTX"));
}

// The root of the single-leaf index becomes the only child of a new, empty
// root: a branch with no keys, which the tree cannot remove from.
void emptyBranchAboveTheRoot(IndexBytes& f) {
  const std::uint32_t oldRoot = f.root();
  const std::uint32_t added = f.appendCopyOf(oldRoot);
  f.setCount(added, 0);
  f.setChildOffset(added, 0, oldRoot * kPageSize);
  f.setRoot(added);
}

struct ShapeCase {
  const char* shape;
  bool deepTree;  // three levels of pages, else one leaf
  std::function<void(IndexBytes&)> damage;
  const char* reason;  // in the error's text
};

TEST(NtxPageShape, PagesTheTreeCannotUseAreRefusedAsDamagedNamingTheFile) {
  // The first page below the root and the first below that: a branch and a
  // leaf of the deep tree.
  const auto branch = [](const IndexBytes& f) { return f.child(f.root(), 0); };
  const auto leaf = [&](const IndexBytes& f) { return f.child(branch(f), 0); };
  const std::vector<ShapeCase> cases = {
      {"an empty branch as the root", false, emptyBranchAboveTheRoot, "an empty page"},
      {"an empty branch below the root", true, [&](IndexBytes& f) { f.setCount(branch(f), 0); },
       "an empty page"},
      {"an empty leaf below the root", true, [&](IndexBytes& f) { f.setCount(leaf(f), 0); },
       "an empty page"},
      {"a leaf with more keys than a page holds", true,
       [&](IndexBytes& f) { f.setCount(leaf(f), static_cast<std::size_t>(f.maxItems()) + 1); },
       "too many items on a page"},
      {"a root with more keys than a page holds", false,
       [](IndexBytes& f) { f.setCount(f.root(), 0xFFFF); }, "too many items on a page"},
      {"a child past the end of the file", true,
       [](IndexBytes& f) { f.setChildOffset(f.root(), 0, f.pageCount() * kPageSize); },
       "a page pointer outside the file"},
      {"a child far past the end of the file", true,
       [](IndexBytes& f) { f.setChildOffset(f.root(), 1, 0xFFFFFC00u); },
       "a page pointer outside the file"},
      {"a child between two pages", true,
       [](IndexBytes& f) { f.setChildOffset(f.root(), 0, kPageSize + 10); },
       "a misaligned page pointer"},
      {"a root that is its own child", true,
       [](IndexBytes& f) { f.setChildOffset(f.root(), 0, f.root() * kPageSize); },
       "a page reached twice"},
      {"a branch whose child is the root", true,
       [&](IndexBytes& f) { f.setChildOffset(branch(f), 1, f.root() * kPageSize); },
       "a page reached twice"},
      {"two branches sharing a child", true,
       [&](IndexBytes& f) { f.setChildOffset(f.root(), 1, branch(f) * kPageSize); },
       "a page reached twice"},
      {"a leaf with a child", true,
       [&](IndexBytes& f) { f.setChildOffset(leaf(f), 1, branch(f) * kPageSize); },
       "a page mixing leaf and branch items"},
      {"a key running past the end of its page", true,
       [&](IndexBytes& f) { f.setSlot(leaf(f), 0, kPageSize - 50); }, "an item outside its page"},
      {"the last child's item past the end of its page", true,
       [](IndexBytes& f) { f.setSlot(f.root(), f.count(f.root()), kPageSize - 2); },
       "an item outside its page"},
      {"an item laid over the page's item count", false,
       [](IndexBytes& f) { f.setSlot(f.root(), 0, 0); }, "an item outside its page"},
      {"the root in the header page", false, [](IndexBytes& f) { f.setRoot(0); }, "bad root page"},
      {"the same entry twice", false, [](IndexBytes& f) { f.copyItem(f.root(), 0, 1); },
       "an entry twice"},
  };
  TempDir dir;
  const IndexBytes leafOnly = built(dir, 5, 30);
  const IndexBytes deep = built(dir, 400, 100);
  ASSERT_NE(deep.child(deep.child(deep.root(), 0), 0), 0u) << "the tree is three levels deep";
  const auto file = dir / "TLR062.NTX";
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.shape);
    IndexBytes damaged = c.deepTree ? deep : leafOnly;
    c.damage(damaged);
    writeFile(file, damaged.bytes());
    try {
      auto opened = NtxFile::open(file);
      ADD_FAILURE() << "opened a page the tree cannot use";
    } catch (const DbfError& e) {
      EXPECT_EQ(e.file(), file);
      const std::string text = e.what();
      EXPECT_NE(text.find("TLR062.NTX"), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
  }
}

// An empty index is a single empty leaf, which stays usable.
TEST(NtxPageShape, AnEmptyLeafIsTheOneEmptyRoot) {
  TempDir dir;
  writeFile(dir / "EMPTY.NTX", built(dir, 0, 30).bytes());
  auto f = NtxFile::open(dir / "EMPTY.NTX");
  EXPECT_EQ(f->size(), 0u);
  EXPECT_TRUE(f->insert(nameKey(1, 30), 1));
  EXPECT_TRUE(f->remove(nameKey(1, 30), 1));
  EXPECT_FALSE(f->first());
}

class DamagedIndexRoad : public testing::WorkspaceFixture {};

// Through a work area, the refused index is rebuilt from the table, and an
// edit that moves a key is kept in it.
TEST_F(DamagedIndexRoad, AnIndexWithAnEmptyBranchRootIsRebuiltAndTheEditKept) {
  using testing::txt;
  const std::vector<std::string> names = {"1st XI", "2nd XI", "Sunday XI"};
  {
    WorkArea& tt = create("TLR060.DBF", testing::teamtypeFields(), "TEAMTYPE");
    for (std::size_t i = 0; i < names.size(); ++i) {
      tt.appendBlank();
      tt.set("CODE", testing::num(static_cast<double>(i + 1)));
      tt.set("TEAMNAME", txt(names[i]));
    }
    tt.createIndex(def("TLR062.NTX", "teamname"));
    ws.closeAll();
  }
  IndexBytes crafted(readFile(dir / "TLR062.NTX"));
  ASSERT_EQ(crafted.pageCount(), 2u) << "a header and a single leaf";
  emptyBranchAboveTheRoot(crafted);
  writeFile(dir / "TLR062.NTX", crafted.bytes());

  auto out = ws.use(dir / "TLR060.DBF", "TEAMTYPE", Sharing::Exclusive);
  ASSERT_EQ(out.status, OpenStatus::Opened) << out.message;
  WorkArea& tt = *out.area;
  tt.openIndex(def("TLR062.NTX", "teamname"));
  EXPECT_EQ(std::filesystem::file_size(dir / "TLR062.NTX"), 2u * kPageSize)
      << "the damaged index was rebuilt";
  ASSERT_TRUE(tt.seek(txt("2nd XI")));
  tt.set("TEAMNAME", txt("Midweek XI"));
  tt.commit();
  EXPECT_FALSE(tt.seek(txt("2nd XI")));
  ASSERT_TRUE(tt.seek(txt("Midweek XI")));
  EXPECT_EQ(tt.recordNumber(), 2u);
  EXPECT_EQ(walk(tt), (std::vector<std::uint32_t>{1, 2, 3}));  // 1st, Midweek, Sunday
  ws.closeAll();
  EXPECT_EQ(NtxFile::open(dir / "TLR062.NTX")->size(), names.size());
}

}  // namespace
}  // namespace tlr::dbf
