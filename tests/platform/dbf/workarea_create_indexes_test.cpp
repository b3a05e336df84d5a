// Several indexes built from one read of the table leave the files and the
// area as building them one after another does, failures included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/dbf/workarea.h"
#include "platform/xbase/expr.h"
#include "tests/platform/dbf/ntx_support.h"

namespace tlr::dbf {
namespace {

using testing::TempDir;
using xbase::Value;

// The rows below fit these widths: codes run from -5 to 95, and runs reach at most 999.99, the
// largest value a 6, 2 field holds.
const std::vector<FieldDef> kFields = {
    {"CODE", 'N', 4, 0}, {"NAME", 'C', 10, 0}, {"RUNS", 'N', 6, 2}};

// Holds bare file names because each build has a folder of its own; `build` joins the two.
struct Def {
  std::string file, key, condition;
  bool unique = false;
};

// What a build left: the error it ended with, the area's orders and place,
// each order's records from the top, and every file's bytes.
struct Outcome {
  // Empty when nothing was thrown; otherwise the message with the folder's path replaced by DIR.
  std::string error;
  int orderCount = 0;
  int order = 0;
  std::vector<std::string> keys;
  std::uint32_t record = 0;
  bool eof = false;
  bool bof = false;
  // Indexed by order number: the first walk is order 0, the table's own record order.
  std::vector<std::vector<std::uint32_t>> walks;
  // By file name. A symbolic link is kept as its target's name, not as the bytes it leads to.
  std::map<std::string, std::string> files;

  bool operator==(const Outcome&) const = default;
};

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both ways start from the same folder contents, since the seed and the steps before the builds
// are the same. Only `together` can make two outcomes differ.
Outcome build(const std::vector<Def>& defs, bool together) {
  TempDir dir;
  Outcome out;
  {
    // The workspace ends with this block, before the folder is read, so the bytes compared are
    // those left once the area is gone.
    Workspace ws;
    Table::create(dir / "T.DBF", kFields);
    WorkArea& a = *ws.use(dir / "T.DBF", "T", Sharing::Exclusive).area;
    // The standard fixes this generator's sequence for a given seed, so the rows are the same in
    // each run.
    std::mt19937 rng(7);
    const char* names[] = {"Smith", "jones", "Ali", "Brown", "", "Patel"};
    for (int i = 0; i < 300; ++i) {
      a.appendBlank();
      // 37 and 101 share no factor, so the first 101 rows take each code from -5 to 95 once and
      // later rows repeat them. Row 0 gets -5, row 3 gets 111 % 101 - 5 = 5.
      a.set("code", Value::number((i * 37) % 101 - 5));
      a.set("name", Value::text(names[rng() % 6]));
      a.set("runs", Value::number(static_cast<double>(rng() % 100000) / 100));
    }
    // An old file is under a name the builds take, an order is open, and a
    // change to a row is still to be written when they start.
    IndexDef old;
    old.file = dir / "r2.ntx";
    old.key = "name";
    a.createIndex(old);
    a.closeIndexes();
    // This order stays open while the builds run; the one before was closed and only its file
    // remains.
    IndexDef first;
    first.file = dir / "R1.NTX";
    first.key = "code";
    a.createIndex(first);
    // Other names for the open order's file and for one the builds make.
    std::filesystem::create_symlink("R1.NTX", dir / "P.NTX");
    // R3.NTX does not exist yet, so this link leads nowhere until a build makes it.
    std::filesystem::create_symlink("R3.NTX", dir / "S.NTX");
    // Record 17 was filled with 16 * 37 % 101 - 5 = 82. An index built without the pending change
    // would file it under 82 instead of 42.
    a.goTo(17);
    a.set("code", Value::number(42));

    std::vector<IndexDef> wanted;
    for (const Def& d : defs) {
      IndexDef def;
      def.file = dir / d.file;
      def.key = d.key;
      def.condition = d.condition;
      def.unique = d.unique;
      def.durable = false;
      wanted.push_back(def);
    }
    try {
      if (together) {
        a.createIndexes(wanted);
      } else {
        for (const IndexDef& def : wanted) a.createIndex(def);
      }
    } catch (const std::exception& e) {
      out.error = e.what();
      const std::string folder = dir.path().string();
      // The two builds run in different temporary folders, so messages naming a path would never
      // match without this.
      for (std::size_t at; (at = out.error.find(folder)) != std::string::npos;)
        out.error.replace(at, folder.size(), "DIR");
    }
    // Taken before the walks below, which change both the order and the record.
    out.orderCount = a.orderCount();
    out.order = a.order();
    for (int o = 1; o <= a.orderCount(); ++o) out.keys.push_back(a.orderKey(o));
    out.record = a.recordNumber();
    out.eof = a.eof();
    out.bof = a.bof();
    for (int o = 0; o <= a.orderCount(); ++o) {
      a.setOrder(o);
      std::vector<std::uint32_t> walk;
      for (a.goTop(); !a.eof(); a.skip(1)) walk.push_back(a.recordNumber());
      out.walks.push_back(walk);
    }
  }
  // Lists whatever is in the folder, so a working file left behind by one way shows as a
  // difference too.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    out.files[entry.path().filename().string()] =
        entry.is_symlink() ? "link to " + std::filesystem::read_symlink(entry.path()).string()
                           : fileBytes(entry.path());
  return out;
}

TEST(WorkAreaCreateIndexes, LeaveWhatBuildingOneAfterAnotherLeaves) {
  const Def byName{"r2.ntx", "UPPER( name ) + STR( runs )", "code > 0"};
  const Def byRuns{"R3.NTX", "DESCEND( STR( runs ) ) + name", ""};
  // With six names to draw from, this unique index holds at most six of the 300 records.
  const Def names{"R4.NTX", "name", "", true};
  const Def code{"R5.NTX", "code", "code >= 0 .AND. runs > 100"};
  struct Case {
    const char* what;
    std::vector<Def> defs;
    const char* error;  // part of the message the builds end with
  };
  // Each failing definition stands between good ones, so what was built before it and what was not
  // built after it are both compared. The key with IIF fails partway: codes run -5, 32, 69, so
  // record 3 is the first to add a number to a name.
  const std::vector<Case> cases = {
      {"new orders, one over an old file", {byName, byRuns, names, code}, ""},
      {"one", {byRuns}, ""},
      {"none", {}, ""},
      {"the open order's file", {byName, {"R1.NTX", "name", ""}, code}, ""},
      {"a name twice in two cases", {byRuns, {"r3.ntx", "code", ""}, names}, ""},
      {"another name for one built before", {byRuns, names, {"S.NTX", "code", ""}, code}, ""},
      {"another name for the open order's file", {byRuns, {"P.NTX", "code", ""}, names}, ""},
      {"a key that does not compile",
       {byName, byRuns, {"R6.NTX", "code +", ""}, names},
       "ends too early"},
      {"a key that fails on some records",
       {byName, {"R6.NTX", "name + IIF( code > 50, 1, 'x' )", ""}, names},
       "+"},
      {"a key too long", {byName, {"R6.NTX", "SPACE( 300 )", ""}, names}, "R6.NTX"},
      {"a folder in the way", {byName, {"SUB/R6.NTX", "name", ""}, names}, "R6.NTX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome alone = build(c.defs, false);
    const Outcome together = build(c.defs, true);
    EXPECT_EQ(together.error, alone.error);
    // An empty text is found in any message, so the next check is what tells a case expected to
    // succeed from one expected to fail.
    EXPECT_NE(alone.error.find(c.error), std::string::npos) << alone.error;
    EXPECT_EQ(together.error.empty(), std::string(c.error).empty()) << together.error;
    EXPECT_EQ(together.orderCount, alone.orderCount);
    EXPECT_EQ(together.order, alone.order);
    EXPECT_EQ(together.keys, alone.keys);
    EXPECT_EQ(together.record, alone.record);
    EXPECT_EQ(together.eof, alone.eof);
    EXPECT_EQ(together.bof, alone.bof);
    EXPECT_EQ(together.walks, alone.walks);
    // Compared as a plain truth value, so a mismatch does not print whole binary files here.
    EXPECT_TRUE(together.files == alone.files);
    // Also covers any field added to Outcome without a check of its own above.
    EXPECT_EQ(together, alone);
  }
}

}  // namespace
}  // namespace tlr::dbf
