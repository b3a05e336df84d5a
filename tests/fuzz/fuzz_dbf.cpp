// Fuzzes the table reader: header, field descriptors, records and memo
// pointers. Every input must either open and read, or be refused with a
// DbfError; nothing may crash, hang or read out of bounds.
//
// The first input byte picks how the rest is used: as the raw bytes of a
// table and its memo file, or as patches to a well-formed table written by
// the engine (so that mutations start deep inside a valid file).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dbf/table.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

using namespace tlr::dbf;
using tlr::fuzz::slurp;
using tlr::fuzz::spill;

struct Files {
  std::filesystem::path dir;
  std::string goodTable;
  std::string goodMemo;
};

const Files& files() {
  static const Files f = [] {
    Files made;
    made.dir = tlr::fuzz::scratchFolder("tlr-fuzz-dbf-");  // every run writes two files
    const auto path = made.dir / "GOOD.DBF";
    Table::create(path, {{"NAME", 'C', 8, 0},
                         {"RUNS", 'N', 5, 1},
                         {"WHEN", 'D', 8, 0},
                         {"FLAG", 'L', 1, 0},
                         {"NOTE", 'M', 10, 0}});
    {
      OpenOutcome t = Table::open(path, Sharing::Exclusive);
      for (int i = 0; i < 3; ++i) {
        t.table->appendBlank();
        t.table->set("NAME", tlr::xbase::Value::text("row" + std::to_string(i)));
        t.table->set("RUNS", tlr::xbase::Value::number(i * 1.5));
        t.table->set("WHEN", tlr::xbase::Value::date(tlr::xbase::Date::fromYmd(2020, 1, 1 + i)));
        t.table->set("FLAG", tlr::xbase::Value::logical(i % 2 == 0));
        t.table->set("NOTE", tlr::xbase::Value::memo(std::string(200 * (i + 1), 'm')));
      }
      t.table->goTo(2);
      t.table->deleteRecord();
    }
    made.goodTable = slurp(path);
    made.goodMemo = slurp(made.dir / "GOOD.DBT");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(made.dir / "GOOD.DBT", ec);
    return made;
  }();
  return f;
}

void readEverything(Table& table) {
  const std::uint32_t count = std::min<std::uint32_t>(table.recordCount(), 2000);
  for (std::uint32_t r = 0; r <= count + 1; ++r) {
    table.goTo(r);
    (void)table.isDeleted();
    for (int i = 0; i < static_cast<int>(table.fields().size()); ++i) {
      try {
        (void)table.fieldValue(i);
      } catch (const DbfError&) {
        // a damaged memo pointer: reported, and the other fields still read
      }
    }
    RecordView view(table, table.rawRecord());
    (void)view.fieldValue(0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Files& f = files();
  if (size < 1) return 0;
  std::string table, memo;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    // Patches: (offset low, offset high, byte) triples; the top bit of the
    // high offset byte sends the patch to the memo file.
    table = f.goodTable;
    memo = f.goodMemo;
    for (std::size_t i = 0; i + 2 < input.size(); i += 3) {
      const auto lo = static_cast<std::uint8_t>(input[i]);
      const auto hi = static_cast<std::uint8_t>(input[i + 1]);
      std::string& target = (hi & 0x80) ? memo : table;
      const std::size_t offset = (std::size_t(hi & 0x7F) << 8 | lo);
      if (offset < target.size())
        target[offset] = input[i + 2];
      else if (data[0] & 2)
        target.resize(offset % (target.size() + 64));  // cut or grow the file
    }
  } else {
    const std::size_t split = input.empty() ? 0 : static_cast<std::uint8_t>(input[0]) * 4;
    const std::string_view rest = input.empty() ? input : input.substr(1);
    table.assign(rest.substr(0, std::min(split, rest.size())));
    memo.assign(rest.substr(std::min(split, rest.size())));
  }
  const auto path = f.dir / "FUZZ.DBF";
  spill(path, table);
  spill(f.dir / "FUZZ.DBT", memo);
  OpenOutcome outcome =
      Table::open(path, (data[0] & 4) ? Sharing::Shared : Sharing::Exclusive, Access::ReadOnly);
  if (outcome.status == OpenStatus::Opened) {
    try {
      readEverything(*outcome.table);
    } catch (const DbfError&) {
    }
  }
  outcome.table.reset();
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::remove(f.dir / "FUZZ.DBT", ec);
  return 0;
}
