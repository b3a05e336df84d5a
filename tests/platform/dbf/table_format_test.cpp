// Tables the engine writes are read field for field by other tools
// (python3-dbf and python3-dbfread), and tables they write are read by the
// engine.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::runPython;
using table_test::TempDir;
using xbase::Date;

std::string dumpScript() {
  // Beside this source file; TLR_SOURCE_DIR names the tree when it is set.
  // The build names the tree otherwise: __FILE__ may be relative (a compiler
  // cache rewrites it), which the test's working folder cannot resolve.
  if (const char* source = std::getenv("TLR_SOURCE_DIR"))
    return std::string(source) + "/tests/platform/dbf/table_dump.py";
  return std::string(TLR_SOURCE_DIR_PATH) + "/tests/platform/dbf/table_dump.py";
}

// Trailing spaces are dropped first, so a padded field and a tool's stripped text give the same
// digits: "Smith" padded to 12 becomes 536d697468. Trailing spaces in a memo are therefore not
// compared by this function.
std::string hex(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::string out;
  char digits[3];
  // The bytes are taken as unsigned because a negative char would be widened to ffffff94, of which
  // the buffer keeps just "ff".
  for (unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

// A fixed count of decimals makes 42 and 42.0 the same text, "42.0000", whatever number type the
// other tool returns.
std::string fixed4(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

// The line table_dump.py prints for the current record, built from the
// engine's own reading of it.
std::string canonicalLine(const Table& t, const std::string& types) {
  // `types` holds one letter per field in field order. The deletion mark comes first, then each
  // value after a bar, so an empty value still keeps its place.
  std::string line = t.isDeleted() ? "*" : " ";
  for (std::size_t i = 0; i < types.size(); ++i) {
    const Value v = t.fieldValue(static_cast<int>(i));
    line += '|';
    switch (types[i]) {
      case 'C':
      case 'M':
        line += hex(v.asText());
        break;
      case 'N':
        line += fixed4(v.asNumber());
        break;
      case 'D':
        line += v.asDate().isEmpty() ? "" : v.asDate().dtos();
        break;
      case 'L': {
        // The raw byte is needed because asLogical() is used as a plain true or false, which
        // cannot show a value that was never set. The byte's place is the deletion flag plus the
        // widths before it: for CUR, 1 + 12 + 5 + 6 + 8 = 32.
        const char stored = t.rawRecord()[1 + [&] {
          int offset = 0;
          for (std::size_t j = 0; j < i; ++j) offset += t.fields()[j].width;
          return offset;
        }()];
        line += stored == ' ' || stored == '?' ? "?" : (v.asLogical() ? "T" : "F");
        break;
      }
    }
  }
  return line;
}

// A final newline adds no empty line: "a\nb\n" gives two entries. Text after the last newline is
// kept as a line of its own.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    out.push_back(text.substr(pos, end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

// One letter for each entry of formatFields(), in the same order; the two must change together.
const std::string kTypes = "CNNDLMN";

// The table made by kPythonWrites has to match this list too, since the test compares the fields
// the engine reads from it with these.
std::vector<FieldDef> formatFields() {
  return {{"NAME", 'C', 12, 0}, {"RUNS", 'N', 5, 0},   {"AVG", 'N', 6, 2},  {"BORN", 'D', 8, 0},
          {"CUR", 'L', 1, 0},   {"NOTES", 'M', 10, 0}, {"OVERS", 'N', 7, 1}};
}

void fillSample(Table& t) {
  struct Row {
    std::string name;
    double runs, avg;
    Date born;
    bool current;
    std::string notes;
    double overs;
  };
  // The rows cover a memo longer than one 512-byte block, negative numbers, empty values, bytes
  // above 0x7F, a name longer than its 12 characters, and numbers that fill their fields, such as
  // 999.99 in a width of 6.
  const std::vector<Row> rows = {
      {"Smith", 42, 37.5, Date::fromYmd(1990, 5, 17), true, "hello memo", 12.3},
      {"J\x94hn O'Neil", -3, -0.25, Date(), false, std::string(700, 'x') + "end", -0.5},
      {"", 0, 0, Date(), false, "", 0},
      {"Long name cut here", 99999, 999.99, Date::fromYmd(2024, 2, 29), true,
       "line one\r\nline two\r\n\x9c 5", 99999.9},
  };
  for (const Row& r : rows) {
    t.appendBlank();
    t.set("NAME", Value::text(r.name));
    t.set("RUNS", Value::number(r.runs));
    t.set("AVG", Value::number(r.avg));
    t.set("BORN", Value::date(r.born));
    t.set("CUR", Value::logical(r.current));
    t.set("NOTES", Value::memo(r.notes));
    t.set("OVERS", Value::number(r.overs));
  }
  // One record left blank as appended, one deleted, one memo rewritten in place.
  t.appendBlank();
  t.goTo(3);
  t.deleteRecord();
  t.goTo(1);
  t.set("NOTES", Value::memo("rewritten"));
}

TEST(TableFormat, OtherToolsReadWhatTheEngineWrites) {
  TempDir dir;
  const auto path = dir / "ENGINE.DBF";
  Table::create(path, formatFields());
  std::vector<std::string> live, deleted, all;
  {
    // The table is closed at the end of this block, before the Python tools open the file.
    auto t = openTable(path);
    fillSample(*t);
    for (std::uint32_t r = 1; r <= t->recordCount(); ++r) {
      t->goTo(r);
      const std::string line = canonicalLine(*t, kTypes);
      (t->isDeleted() ? deleted : live).push_back(line);
      all.push_back(line);
    }
  }
  // Four sample rows and the blank one; the deleted record still counts.
  ASSERT_EQ(all.size(), 5u);
  // Written out by hand, so the engine's reading is also held to a fixed answer and not just to
  // what the other tools say.
  EXPECT_EQ(all[0], " |536d697468|42.0000|37.5000|19900517|T|" + hex("rewritten") + "|12.3000");

  // Shifting sys.argv by one lets the dump script find its own path at argv[0], followed by the
  // tool's name, the table and the field types.
  const auto viaDbf = runPython(
      "import runpy, sys; sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], "
      "run_name='__main__')",
      {dumpScript(), "dbf", path.string(), kTypes});
  ASSERT_EQ(viaDbf.exitCode, 0) << viaDbf.output;
  EXPECT_EQ(lines(viaDbf.output), all);

  const auto viaDbfread = runPython(
      "import runpy, sys; sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], "
      "run_name='__main__')",
      {dumpScript(), "dbfread", path.string(), kTypes});
  ASSERT_EQ(viaDbfread.exitCode, 0) << viaDbfread.output;
  // The dbfread listing gives live records before deleted ones, so the expected order of records
  // is 1, 2, 4, 5, 3, while the dbf listing follows the file.
  std::vector<std::string> liveThenDeleted = live;
  liveThenDeleted.insert(liveThenDeleted.end(), deleted.begin(), deleted.end());
  EXPECT_EQ(lines(viaDbfread.output), liveThenDeleted);
}

const char* kPythonWrites = R"PY(
import datetime, sys, dbf
t = dbf.Table(sys.argv[1], 'name C(12); runs N(5,0); avg N(6,2); born D; cur L; notes M; overs N(7,1)',
              dbf_type='db3', codepage='cp437')
t.open(dbf.READ_WRITE)
t.append(('Smith', 42, 37.5, datetime.date(1990, 5, 17), True, 'hello memo', 12.3))
t.append(('J\u00f6hn', -3, -0.25, None, False, 'x' * 700 + 'end', -0.5))
t.append(('', 0, 0, None, None, '', 0))
t.append(('Last', 7, 1.25, datetime.date(2000, 1, 1), False, 'line one\r\nline two', 3.4))
dbf.delete(t[2])
t.close()
)PY";

TEST(TableFormat, EngineReadsWhatPythonDbfWrites) {
  TempDir dir;
  const auto path = dir / "pymade.dbf";
  const auto made = runPython(kPythonWrites, {path.string()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // Python made the file as pymade.dbf; opening it in capitals also tests that the name's case
  // does not matter.
  auto t = openTable(dir / "PYMADE.DBF", Sharing::Shared, Access::ReadOnly);
  ASSERT_EQ(t->fields(), formatFields());
  ASSERT_EQ(t->recordCount(), 4u);
  std::vector<std::string> got;
  for (std::uint32_t r = 1; r <= 4; ++r) {
    t->goTo(r);
    got.push_back(canonicalLine(*t, kTypes));
  }
  EXPECT_EQ(got[0], " |536d697468|42.0000|37.5000|19900517|T|68656c6c6f206d656d6f|12.3000");
  // The name's second byte is 94, the cp437 code of the o with two dots.
  EXPECT_EQ(got[1],
            " |4a94686e|-3.0000|-0.2500||F|" + hex(std::string(700, 'x') + "end") + "|-0.5000");
  // Record 3 was given None for its date and its logical field, so the date is empty and the
  // logical shows "?", unlike the stored F of record 2.
  EXPECT_EQ(got[2], "*||0.0000|0.0000||?||0.0000");
  EXPECT_EQ(got[3],
            " |4c617374|7.0000|1.2500|20000101|F|" + hex("line one\r\nline two") + "|3.4000");
  t->goTo(2);
  // Compares the exact text, which hex() would have trimmed. The 703 characters run over a block
  // boundary and must come back without padding or an end mark.
  EXPECT_EQ(t->get("NOTES").asText(), std::string(700, 'x') + "end");
}

// No field list is given here, so the layout comes from the table the engine wrote.
const char* kPythonAppends = R"PY(
import datetime, sys, dbf
t = dbf.Table(sys.argv[1], codepage='cp437')
t.open(dbf.READ_WRITE)
t.append(('Added', 5, 2.5, datetime.date(2021, 8, 9), True, 'memo from python', 1.0))
t.close()
)PY";

TEST(TableFormat, PythonDbfCanAppendToAnEngineTableAndTheEngineReadsBoth) {
  TempDir dir;
  const auto path = dir / "BOTH.DBF";
  Table::create(path, formatFields());
  {
    auto t = openTable(path);
    t->appendBlank();
    t->set("NAME", Value::text("Ours"));
    // 1500 characters take up three 512-byte blocks, so Python's memo must land after the third to
    // leave this one whole.
    t->set("NOTES", Value::memo(std::string(1500, 'o')));
  }
  const auto appended = runPython(kPythonAppends, {path.string()});
  ASSERT_EQ(appended.exitCode, 0) << appended.output;
  auto t = openTable(path);
  ASSERT_EQ(t->recordCount(), 2u);
  // No goTo is needed: a freshly opened table stands on record 1.
  EXPECT_EQ(t->get("NOTES").asText(), std::string(1500, 'o'));
  t->goTo(2);
  EXPECT_EQ(t->get("NAME").asText(), "Added       ");
  EXPECT_EQ(t->get("NOTES").asText(), "memo from python");
  // And the engine's next memo goes after python's, not over it.
  t->appendBlank();
  t->set("NOTES", Value::memo("third"));
  // Leaving record 3 and reading record 2 first shows that the new memo did not overwrite
  // Python's; coming back to 3 then reads the new one again.
  t->goTo(2);
  EXPECT_EQ(t->get("NOTES").asText(), "memo from python");
  t->goTo(3);
  EXPECT_EQ(t->get("NOTES").asText(), "third");
}

}  // namespace
}  // namespace tlr::dbf
