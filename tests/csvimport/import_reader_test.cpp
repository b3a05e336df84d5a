// The strict reader of the export file on its own: what it gives for good
// files, the rules it refuses lines by, its limits and the export's date
// form.
#include "csvimport/reader/import_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/csvimport/import_fixture.h"

namespace tlr::test {
namespace {

// Columns count from 1, as in the export and in refusal messages, while the row counts from 0:
// column 9 is read from index 8. The bounds-checked at() makes a short row, or column 0, throw
// instead of reading outside it.
std::string value(const ImportRow& row, int column) {
  return row.at(static_cast<std::size_t>(column - 1));
}

// Three deliveries cover text conversion, field widths and number forms, read from a file whose
// layout is also made awkward. Values that don't fit an unread numeric column come back empty
// instead of having the file refused.
TEST(ImportReaderTest, GivesEveryDeliveryInFileOrderAsCodePage437CutToItsWidth) {
  ExportFile file;
  file.add({{kColBatter, "José Müller"}, {kColBowler, "Price € ☺"}, {kColBattingPos, "1"}})
      .add({{kColBatter, "Smith, \"JJ\""},
            {kColResult, std::string(120, 'r')},
            {kColBattingPos, "2"},
            {kColRuns, "3.0"},
            {kColOver, ""}})
      .add({{kColInnings, "2"},
            {kColBattingPos, "1"},
            {34, "abc"},          // FieldX, never read: not a number
            {35, "12345"},        // FieldY, never read: too wide for 3
            {36, "0.123456789"},  // ArrivalX, 12 with 8 decimals
            {97, " 4.5 "}});      // RRatStart, 5 with 2 decimals
  // A byte-order mark, a blank line and a last line without its line break.
  std::string text = "\xEF\xBB\xBF" + file.text();
  // The first \r\n found is the header's, so the two blank lines land between the header and the
  // first delivery. One is empty and ends in \r\n, the other holds three blanks and ends in a bare
  // \n; neither may count as a delivery.
  text.insert(text.find("\r\n") + 2, "\r\n   \n");
  text.resize(text.size() - 2);

  const ImportFileContents contents = readImportText(text);
  // The text after << is evaluated only when the assertion fails, so the problem is dereferenced
  // only when there is one. The other checks of this form rely on the same.
  ASSERT_FALSE(contents.problem) << describeProblem(*contents.problem);
  ASSERT_EQ(contents.deliveries.size(), 3u);
  const ImportRow& first = contents.deliveries[0];
  const ImportRow& second = contents.deliveries[1];
  const ImportRow& third = contents.deliveries[2];
  EXPECT_EQ(first.size(), kImportColumnCount);
  // In code page 437 é is the byte 0x82 and ü is 0x81, so each two-byte UTF-8 letter becomes one
  // byte.
  EXPECT_EQ(value(first, kColBatter), "Jos\x82 M\x81ller");
  EXPECT_EQ(value(first, kColBowler), "Price ? ?");  // no euro sign; no control byte for "☺"
  EXPECT_EQ(value(second, kColBatter), "Smith, \"JJ\"");
  // The 120 letters are cut to the 90 the column holds; text that is too long is no reason to
  // refuse the line.
  EXPECT_EQ(value(second, kColResult), std::string(90, 'r'));
  // A fraction of zero still counts as a whole number: "3.0" is stored as "3", while "3.5" in a
  // whole-number column is refused.
  EXPECT_EQ(value(second, kColRuns), "3");
  EXPECT_EQ(value(second, kColOver), "");
  EXPECT_EQ(value(third, kColInnings), "2");
  EXPECT_EQ(value(third, 34), "");
  EXPECT_EQ(value(third, 35), "");
  // Decimals beyond the column's are rounded, not cut: 0.123456789 at 8 decimals ends in 79, where
  // cutting would give 78.
  EXPECT_EQ(value(third, 36), "0.12345679");
  // The blanks around the number are dropped and the decimals filled up to two, so " 4.5 " becomes
  // "4.50".
  EXPECT_EQ(value(third, 97), "4.50");
}

// The same file with each kind of line end, with and without a byte-order
// mark, gives the same deliveries; a refusal names the same line.
TEST(ImportReaderTest, TakesCrLfAndCrLfLineEndsAlike) {
  ExportFile file;
  file.add({{kColBatter, "A Smith"}}).add({{kColBatter, "B Jones"}, {kColBattingPos, "2"}});
  const std::string crLf = file.text();
  // Rewrites each \r\n as the given line end. The text must end in \r\n: with no break found, brk
  // would be npos, brk + 2 would wrap round to 1, and the loop would start over near the
  // beginning.
  const auto withEnds = [](std::string text, const std::string& end) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t brk = text.find("\r\n", at);
      out += text.substr(at, brk - at) + end;
      at = brk + 2;
    }
    return out;
  };
  // The elements are spelled as std::string because a braced list of plain literals would give
  // const char* items, and the references would then bind to temporaries converted on each pass.
  for (const std::string& end : {std::string("\r\n"), std::string("\n"), std::string("\r")}) {
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
      const std::string text = mark + withEnds(crLf, end);
      const ImportFileContents contents = readImportText(text);
      ASSERT_FALSE(contents.problem) << describeProblem(*contents.problem);
      ASSERT_EQ(contents.deliveries.size(), 2u);
      EXPECT_EQ(value(contents.deliveries[1], kColBatter), "B Jones");
      // Without the last line break too.
      EXPECT_EQ(readImportText(text.substr(0, text.size() - end.size())).deliveries.size(), 2u);
    }
    ExportFile broken = file;
    broken.raw(3, kColRuns, "x");
    const ImportFileContents refused = readImportText(withEnds(broken.text(), end));
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(describeProblem(*refused.problem), "Line 3, column 13 (Runs): not a whole number");
  }
}

// One refused file: `what` only labels a failing case in the test output, and `message` is the
// full text describeProblem must give, place included.
struct BadLine {
  const char* what;
  std::string text;  // the whole file
  std::string message;
};

// Builds a file of a header and two good deliveries, then lets `change` break it.
template <typename Change>
std::string brokenFile(Change change) {
  ExportFile file;
  file.add().add({{kColBattingPos, "2"}});
  change(file);
  return file.text();
}

TEST(ImportReaderTest, RefusesABrokenLineWithItsPlaceAndReason) {
  const std::vector<BadLine> cases = {
      {"text after the closing quote",
       brokenFile([](ExportFile& f) { f.raw(2, kColBatter, "\"Smith\" J"); }),
       "Line 2, column 9 (Batter): text after the closing quote"},
      {"a tab", brokenFile([](ExportFile& f) { f.raw(3, kColBowler, "B\tBowler"); }),
       "Line 3, column 11 (Bowler): a control character (0x09)"},
      {"a lone CR", brokenFile([](ExportFile& f) { f.raw(2, kColVenue, "Old\rtown"); }),
       "Line 2, column 76 (Venue): a control character (0x0D)"},
      {"an overlong UTF-8 form",
       brokenFile([](ExportFile& f) { f.raw(2, kColBatter, "\xC0\xAF"); }),
       "Line 2, column 9 (Batter): bytes that are not UTF-8 text"},
      {"a UTF-8 surrogate", brokenFile([](ExportFile& f) { f.raw(3, kColBatter, "\xED\xA0\x80"); }),
       "Line 3, column 9 (Batter): bytes that are not UTF-8 text"},
      {"too many values", brokenFile([](ExportFile& f) { f.raw(3, 156, "x,y"); }),
       "Line 3, column 157 (after PSfield9Y): 157 values where the export has 156"},
      {"a header of the wrong length", brokenFile([](ExportFile& f) { f.keep(1, 150); }),
       "Line 1, column 151 (PSfield7X): 150 values where the export has 156"},
      {"a negative number", brokenFile([](ExportFile& f) { f.raw(2, kColRuns, "-1"); }),
       "Line 2, column 13 (Runs): a number below 0"},
      {"too many digits", brokenFile([](ExportFile& f) { f.raw(2, kColTeamRuns, "1000"); }),
       "Line 2, column 63 (TeamRuns): a number of more than 3 digits"},
      {"a fraction", brokenFile([](ExportFile& f) { f.raw(2, kColOver, "3.5"); }),
       "Line 2, column 6 (Over): not a whole number"},
      {"innings going back", brokenFile([](ExportFile& f) { f.raw(2, kColInnings, "2"); }),
       "Line 3, column 5 (Innings): an innings number lower than on the line before"},
      {"no innings", brokenFile([](ExportFile& f) { f.raw(3, kColInnings, ""); }),
       "Line 3, column 5 (Innings): an innings number other than 1 to 4"},
      {"batting position 90", brokenFile([](ExportFile& f) { f.raw(3, kColBattingPos, "90"); }),
       "Line 3, column 65 (BattingPos): a batting position other than 1 to 89"},
      {"a date in another form",
       brokenFile([](ExportFile& f) { f.raw(2, kColDate, "2023-06-10"); }),
       "Line 2, column 3 (Date): not a date in the form day/month/year"},
      {"a day that does not exist",
       brokenFile([](ExportFile& f) { f.raw(3, kColDate, "31/06/2023"); }),
       "Line 3, column 3 (Date): a day that does not exist"},
  };
  for (const BadLine& c : cases) {
    const ImportFileContents contents = readImportText(c.text);
    ASSERT_TRUE(contents.problem) << c.what;
    EXPECT_EQ(contents.problem->kind, ImportFileProblem::Kind::Refused) << c.what;
    EXPECT_EQ(describeProblem(*contents.problem), c.message) << c.what;
    EXPECT_TRUE(contents.deliveries.empty()) << c.what;
  }
}

// A date in the export's form whose day is not in the calendar is told
// apart from one in another form; both keep the line and column.
TEST(ImportReaderTest, TellsADayThatDoesNotExistFromADateInAnotherForm) {
  struct Case {
    const char* date;
    const char* problem;  // empty: accepted
  };
  // Form is judged before the calendar: "01/13/2023" has the right form and fails only because
  // there is no month 13, which also shows that the day comes first. The two 29 February cases
  // differ only in the year, 2024 being a leap year.
  const std::vector<Case> cases = {
      {"31/02/2023", "a day that does not exist"},
      {"29/02/2023", "a day that does not exist"},  // not a leap year
      {"29/02/2024", ""},
      {"32/01/2023", "a day that does not exist"},
      {"00/01/2023", "a day that does not exist"},
      {"01/13/2023", "a day that does not exist"},
      {"2023-02-01", "not a date in the form day/month/year"},
  };
  for (const Case& c : cases) {
    const ImportFileContents contents =
        readImportText(brokenFile([&c](ExportFile& f) { f.raw(3, kColDate, c.date); }));
    // An accepted date has no problem to describe, so the loop goes on before the checks below
    // dereference it.
    if (std::string(c.problem).empty()) {
      EXPECT_FALSE(contents.problem) << c.date << ": " << describeProblem(*contents.problem);
      continue;
    }
    ASSERT_TRUE(contents.problem) << c.date;
    EXPECT_EQ(describeProblem(*contents.problem),
              std::string("Line 3, column 3 (Date): ") + c.problem)
        << c.date;
  }
}

// The name is compared after cutting to six characters, so "PitchXYZ" passes, but a leading blank
// takes up one of the six and fails. A header cut to 40 values has no column 101 and is not the
// export, whereas one of 150 values still names PitchX and is refused for its length instead.
TEST(ImportReaderTest, OnlyAHeaderNamingColumn101PitchXIsTheExport) {
  struct Case {
    std::string text;
    bool isExport;
  };
  const std::vector<Case> cases = {
      {ExportFile().raw(1, kColPitchX, "PitchXYZ").add().text(), true},
      {ExportFile().raw(1, kColPitchX, "PitchX ").text(), true},  // no deliveries
      {ExportFile().raw(1, kColPitchX, "PitchY").add().text(), false},
      {ExportFile().raw(1, kColPitchX, " PitchX").add().text(), false},
      {ExportFile().keep(1, 40).text(), false},  // another export
      {"", false},
      {"\r\n  \r\n", false},
  };
  for (const Case& c : cases) {
    const ImportFileContents contents = readImportText(c.text);
    if (c.isExport) {
      EXPECT_FALSE(contents.problem) << c.text.substr(0, 60);
    } else {
      ASSERT_TRUE(contents.problem) << c.text.substr(0, 60);
      EXPECT_EQ(contents.problem->kind, ImportFileProblem::Kind::NotTheExport);
    }
  }
}

TEST(ImportReaderTest, ALineMayHold64KiBAndTheFile10000Deliveries) {
  // A line of exactly the limit passes; one byte more is refused, and the
  // column where the limit falls is named.
  ExportFile file;
  file.add();
  // The bytes of one default delivery: a file with one, less a file with the header alone, less 2
  // for the \r\n, which does not count towards the limit.
  const std::size_t lineLength = file.text().size() - ExportFile().text().size() - 2;
  // Put into column 20, this fills a default delivery up to exactly kMaxLineBytes.
  const std::string filler(kMaxLineBytes - lineLength, 'x');
  EXPECT_FALSE(readImportText(ExportFile().add({{20, filler}}).text()).problem);
  // With a single byte too many the limit falls near the end of the line, beyond the filler, so
  // only the refusal is checked here. The next file is 500 bytes over, which moves the limit back
  // into column 20 and lets the message name it.
  const ImportFileContents byOne = readImportText(ExportFile().add({{20, filler + "x"}}).text());
  ASSERT_TRUE(byOne.problem);
  const ImportFileContents tooLong =
      readImportText(ExportFile().add().add({{20, filler + std::string(500, 'x')}}).text());
  ASSERT_TRUE(tooLong.problem);
  EXPECT_EQ(describeProblem(*tooLong.problem),
            "Line 3, column 20 (BallOutcom): a line longer than 65536 bytes");

  ExportFile full;
  // The deliveries are all alike, so this also shows that repeating an innings and batting
  // position is allowed.
  for (std::size_t i = 0; i < kMaxDeliveries; ++i) full.add();
  const ImportFileContents most = readImportText(full.text());
  ASSERT_FALSE(most.problem);
  EXPECT_EQ(most.deliveries.size(), kMaxDeliveries);
  const ImportFileContents over = readImportText(full.add().text());
  ASSERT_TRUE(over.problem);
  EXPECT_EQ(describeProblem(*over.problem),
            "Line 10002, column 1 (MatchType): more than 10000 deliveries in the file");
}

// Two-digit years depend on a setting shared by the whole program, so it is fixed for the test and
// put back at the end. With 1950 as the epoch, 23 becomes 2023 and 51 becomes 1951.
TEST(ImportReaderTest, ReadsTheExportsDateFormDayMonthYear) {
  const int epoch = xbase::dateSettings().epochYear;
  xbase::dateSettings().epochYear = 1950;
  struct Case {
    const char* text;
    const char* ymd;  // empty: refused
  };
  // Either separator will do, but not both in one date, and the year must have two or four digits.
  // Single-digit days and months and surrounding blanks are accepted.
  const std::vector<Case> cases = {
      {"10/06/2023", "20230610"}, {"10-06-2023", "20230610"}, {"1/6/2023", "20230601"},
      {"10/06/23", "20230610"},   {"10/06/51", "19510610"},   {" 10/06/2023 ", "20230610"},
      {"29/02/2023", ""},         {"2023/06/10", ""},         {"10/06-2023", ""},
      {"10/06/023", ""},          {"10.06.2023", ""},         {"", ""},
      {"10//2023", ""},
  };
  for (const Case& c : cases) {
    // A refused date comes back as the empty date, which dtos() writes as eight blanks. Unlike
    // readImportText, this does not tell a day missing from the calendar from a wrong form. EXPECT
    // is used so that a mismatch does not skip restoring the epoch below.
    EXPECT_EQ(readExportDate(c.text).dtos(), std::string(c.ymd).empty() ? "        " : c.ymd)
        << c.text;
  }
  xbase::dateSettings().epochYear = epoch;
}

}  // namespace
}  // namespace tlr::test
