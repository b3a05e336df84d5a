// The strict reader of the ball-by-ball export: bytes in, the deliveries as
// checked rows out, or the place and reason of the first thing refused.
//
// The file comes from outside the program, so nothing of it is trusted:
// every line is read and checked before the caller appends anything, the
// work a file can cause is bounded (a line's length, the number of
// deliveries), and what reaches the tables is plain code page 437 text with
// no control characters, cut to its field's width, or a number that fits
// its field. No text of the file is ever compiled or used as a file name.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"

namespace tlr::csvimport {

// A line longer than this (without its line break) is refused: the export's
// lines are a few hundred bytes, and the reader holds at most one line of
// this size in memory.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
// More deliveries than any match can have (a two-innings match of four
// full days is under 3,000).
inline constexpr std::size_t kMaxDeliveries = 10000;

// What the reader refused, and where.
struct ImportFileProblem {
  // NotTheExport: the header line does not name column 101 "PitchX" (also
  // an empty file): the file is not the expected export at all, and the
  // caller shows its own message for that. Refused: a line or value broke
  // a rule; `line`, `column` and `problem` say which and why.
  enum class Kind { NotTheExport, Refused };
  Kind kind = Kind::Refused;
  std::size_t line = 0;  // 1-based, counting every line of the file; 1 is the header
  int column = 0;        // 1-based, as the columns are numbered in the export
  std::string problem;   // plain ASCII; never holds text of the file
};

// "Line 5, column 13 (Runs): not a whole number". A column past the last
// is named after the last column.
std::string describeProblem(const ImportFileProblem& problem);

// One delivery: the 156 values in column order, in code page 437. Texts
// are cut to their column's width. A number column holds plain decimal
// text that fits its width and decimals ("12", "-0.5"), or nothing.
using ImportRow = std::vector<std::string>;

struct ImportFileContents {
  std::vector<ImportRow> deliveries;  // in file order; empty when refused
  std::vector<std::size_t> lines;     // the file's line number of each delivery
  std::optional<ImportFileProblem> problem;
};

// Reads a whole export. Lines end with LF, CR LF or CR alone (the first
// line break says which: in a file of LF or CR LF line ends a lone CR is a
// control character in a value); blank lines are
// skipped; a UTF-8 byte-order mark at the start is skipped. The first line
// that is not blank is the header; only its column 101 is compared.
ImportFileContents readImportFile(std::istream& in);
ImportFileContents readImportText(std::string_view bytes);

// The export's Date form, day/month/year: day and month of one or two
// digits, a year of two or four (two-digit years fall in the program's
// epoch window), separated by "/" or "-". The empty date for anything else
// and for days that do not exist.
xbase::Date readExportDate(std::string_view text);

}  // namespace tlr::csvimport
