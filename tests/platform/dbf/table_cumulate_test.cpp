// The widest table of the program, the player register (86 fields, three
// memos), filled with 10,000 rows, packed after deleting every third row and
// read back exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::cumulateFields;
using table_test::openTable;
using table_test::runProgram;
using table_test::TempDir;
using xbase::Date;

// The value row `row` holds in field `f`: every type, widths filled, some
// negative numbers, memos of many lengths (some empty, some several blocks).
Value valueFor(int row, std::size_t index, const FieldDef& f) {
  // The value depends on nothing but row and field index, so the read-back loop can compute each
  // expected value again instead of keeping 10,000 rows in memory.
  const long seed = row * 131L + static_cast<long>(index) * 17L;
  switch (f.type) {
    case 'C': {
      std::string text = f.name.substr(0, 3) + std::to_string(row);
      // The seed does not change in this loop, so a text is either filled to its full width or
      // left at the prefix and row number. The resize then pads with spaces or cuts, which gives
      // exactly the field's width.
      while (static_cast<int>(text.size()) < f.width && seed % 3 != 0)
        text += char('a' + seed % 26);
      text.resize(static_cast<std::size_t>(f.width), ' ');
      return Value::text(text);
    }
    case 'N': {
      const int integerDigits = f.width - (f.decimals ? f.decimals + 1 : 0);
      const long scale = static_cast<long>(std::pow(10, f.decimals));
      // One integer digit stays free for a minus sign. With width 6 and 2 decimals, integerDigits
      // is 3, scale 100 and limit 10000, so k runs up to 9999, which is 99.99.
      const long limit = static_cast<long>(std::pow(10, integerDigits - 1)) * scale;
      long k = seed % limit;
      // Negatives keep to a tenth of the limit, in that example down to -10.00, which still fits
      // in 6 characters. The + 1 keeps the divisor above zero when the limit is below 10.
      if (row % 5 == 0) k = -(k % (limit / 10 + 1));
      return Value::number(static_cast<double>(k) / static_cast<double>(scale));
    }
    case 'D':
      // The day stays within 1 to 28, so it exists in each month.
      return Value::date(
          seed % 4 == 0 ? Date() : Date::fromYmd(1950 + row % 70, 1 + row % 12, 1 + row % 28));
    case 'L':
      return Value::logical(seed % 2 == 0);
    default: {
      if (row % 4 == 0) return Value::memo("");
      std::string text = "Row " + std::to_string(row) + " " + f.name + ": ";
      text.resize(text.size() + static_cast<std::size_t>(seed % 1300), char('A' + row % 26));
      return Value::memo(text);
    }
  }
}

TEST(TableCumulate, TenThousandRowsWithMemosSurviveDeletionAndPack) {
  TempDir dir;
  const auto path = dir / "TLR070.DBF";
  const std::vector<FieldDef> fields = cumulateFields();
  ASSERT_EQ(fields.size(), 86u);
  Table::create(path, fields);
  constexpr int kRows = 10000;
  {
    auto t = openTable(path);
    ASSERT_EQ(t->fields(), fields);
    for (int row = 1; row <= kRows; ++row) {
      t->appendBlank();
      for (std::size_t i = 0; i < fields.size(); ++i)
        t->set(static_cast<int>(i), valueFor(row, i, fields[i]));
    }
    // Nothing has been packed yet, so record numbers still equal row numbers here.
    for (std::uint32_t r = 3; r <= kRows; r += 3) {
      t->goTo(r);
      t->deleteRecord();
    }
    t->pack();
  }
  // The table was created as TLR070.DBF, so this open also needs the name to be found whatever its
  // case.
  auto t = openTable(dir / "tlr070.dbf");
  ASSERT_EQ(t->recordCount(), static_cast<std::uint32_t>(kRows - kRows / 3));
  std::uint32_t record = 0;
  int mismatches = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (row % 3 == 0) continue;
    // Kept rows close up in their old order: rows 1, 2, 4, 5 are now records 1, 2, 3, 4.
    t->goTo(++record);
    ASSERT_FALSE(t->isDeleted());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Value expected = valueFor(row, i, fields[i]);
      const Value got = t->fieldValue(static_cast<int>(i));
      // The count goes on past the ninth mismatch, but no more are printed.
      if (!(got == expected) && ++mismatches < 10)
        ADD_FAILURE() << "row " << row << " field " << fields[i].name << ": got '" << got.asText()
                      << got.asNumber() << "' expected '" << expected.asText()
                      << expected.asNumber() << "'";
    }
  }
  EXPECT_EQ(mismatches, 0);

  // Another reader agrees on the rows and on the memos of the last row but one.
  const auto check = runProgram({"/usr/bin/python3", "-c",
                                 "import sys, dbfread\n"
                                 "t = dbfread.DBF(sys.argv[1], encoding='cp437')\n"
                                 "rows = list(t)\n"
                                 "print(len(rows), len(t.deleted), len(rows[-2]['DEBUTDATA'] or "
                                 "''), len(rows[-2]['BESTBOWL'] or ''))\n",
                                 path.string()});
  // Row 9999 was deleted, so the last two rows are 9998 and 10000. Row 10000 has empty memos
  // (divisible by 4), hence the look at 9998, whose filler is 995 and 477 characters long.
  const Value debut = valueFor(kRows - 2, 21, fields[21]);
  const Value best = valueFor(kRows - 2, 67, fields[67]);
  EXPECT_EQ(check.output, std::to_string(kRows - kRows / 3) + " 0 " +
                              std::to_string(debut.asText().size()) + " " +
                              std::to_string(best.asText().size()) + "\n");
}

}  // namespace
}  // namespace tlr::dbf
