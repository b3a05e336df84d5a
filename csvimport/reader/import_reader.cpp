// Reading the export file: lines, values, their checks and their
// conversion to code page 437.
#include "csvimport/reader/import_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "csvimport/reader/import_columns.h"
#include "platform/term/cp437.h"

namespace tlr::csvimport {
namespace {

// The header text column 101 must begin with (the field holds 6 characters).
constexpr std::string_view kHeaderMark = "PitchX";

ImportFileProblem refused(std::size_t line, int column, std::string problem) {
  return {ImportFileProblem::Kind::Refused, line, column, std::move(problem)};
}

bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string hexByte(unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
  return buffer;
}

// ---- Splitting a line into its values --------------------------------

struct SplitLine {
  std::vector<std::string> values;  // raw bytes of each value
  std::optional<ImportFileProblem> problem;
};

// Values are separated by commas. A value whose first character other than
// blanks is a double quote runs to the closing quote (a doubled quote inside
// stands for one) and may hold commas; only blanks may follow the closing
// quote. Any other value runs to the next comma as it stands.
SplitLine splitLine(std::string_view line, std::size_t lineNumber) {
  SplitLine out;
  std::size_t i = 0;
  while (true) {
    const int column = static_cast<int>(out.values.size()) + 1;
    std::string value;
    std::size_t start = i;
    while (start < line.size() && line[start] == ' ') ++start;
    if (start < line.size() && line[start] == '"') {
      i = start + 1;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            value += '"';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        value += line[i++];
      }
      if (!closed) {
        out.problem = refused(lineNumber, column,
                              "a quoted value is not closed on its line (a line break inside "
                              "quotes, or a missing quote)");
        return out;
      }
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] != ',') {
        out.problem = refused(lineNumber, column, "text after the closing quote");
        return out;
      }
    } else {
      const std::size_t comma = line.find(',', i);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      value.assign(line.substr(i, end - i));
      i = end;
    }
    out.values.push_back(std::move(value));
    if (i >= line.size()) return out;
    ++i;  // the comma
  }
}

// The column a byte offset of a line falls in, reading quotes as
// splitLine() does (used when a line is too long to be split whole).
int columnAt(std::string_view line, std::size_t offset) {
  int column = 1;
  bool quoted = false;
  bool atValueStart = true;
  for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') quoted = false;  // a doubled quote reopens at once below
      continue;
    }
    if (c == ',') {
      ++column;
      atValueStart = true;
    } else if (c == '"' && atValueStart) {
      quoted = true;
    } else if (c != ' ') {
      atValueStart = false;
    }
  }
  return column;
}

// ---- Text: UTF-8 in, code page 437 out --------------------------------

// One strictly formed UTF-8 character at `pos` (shortest form, no
// surrogates, at most U+10FFFF), advancing `pos`; nullopt when malformed.
std::optional<char32_t> decodeStrict(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (s.size() - pos <= static_cast<std::size_t>(extra)) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// The value as code page 437 text, or the problem with it. A character the
// code page lacks becomes "?"; so does one the code page shows with a
// control byte's place ("☺" is byte 1), so that no control byte reaches a
// table.
std::optional<std::string> toCp437(std::string_view value, std::string& problem) {
  std::string out;
  out.reserve(value.size());
  std::size_t pos = 0;
  while (pos < value.size()) {
    const auto byte = static_cast<unsigned char>(value[pos]);
    if (byte < 0x20 || byte == 0x7F) {
      problem = "a control character (" + hexByte(byte) + ")";
      return std::nullopt;
    }
    const std::optional<char32_t> cp = decodeStrict(value, pos);
    if (!cp) {
      problem = "bytes that are not UTF-8 text";
      return std::nullopt;
    }
    const std::optional<unsigned char> mapped = term::unicodeToCp437(*cp);
    if (!mapped || *mapped < 0x20 || *mapped == 0x7F) {
      out += '?';
    } else {
      out += static_cast<char>(*mapped);
    }
  }
  return out;
}

// ---- Numbers ---------------------------------------------------------

// A whole number of a column the import reads: digits only (a ".0" tail
// allowed), no sign, at most `width` significant digits. Empty text gives
// an empty value; `problem` is set when the text is refused.
std::string wholeNumber(std::string_view text, int width, std::string& problem) {
  text = trimmed(text);
  if (text.empty()) return {};
  std::string_view digits = text;
  if (const auto dot = text.find('.'); dot != std::string_view::npos) {
    digits = text.substr(0, dot);
    const std::string_view tail = text.substr(dot + 1);
    if (tail.find_first_not_of('0') != std::string_view::npos) {
      problem = "not a whole number";
      return {};
    }
  }
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    problem = "not a whole number";
    return {};
  }
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (negative && digits != "0") {
    problem = "a number below 0";
    return {};
  }
  if (digits.size() > static_cast<std::size_t>(width)) {
    problem =
        "a number of more than " + std::to_string(width) + (width == 1 ? " digit" : " digits");
    return {};
  }
  return std::string(digits);
}

// A number of a column the import never reads: plain decimal text that
// fits the column, as its field would hold it; anything else is left
// blank rather than refused, since nothing depends on it.
std::string looseNumber(std::string_view text, int width, int decimals) {
  text = trimmed(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0 || i != text.size() || digits > 40) return {};
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  if (!std::isfinite(value)) return {};
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  if (length <= 0 || length > width) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

// ---- Dates -----------------------------------------------------------

struct DayMonthYear {
  int day = 0;
  int month = 0;
  int year = 0;
};

// The day, month and year of a text in the export's date form (see
// readExportDate), whether or not that day exists; nothing for any other
// form.
std::optional<DayMonthYear> exportDateParts(std::string_view text) {
  text = trimmed(text);
  int parts[3] = {0, 0, 0};
  std::size_t lengths[3] = {0, 0, 0};
  char separator = 0;
  int part = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (++lengths[part] > 4) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
    } else if ((c == '/' || c == '-') && part < 2 && lengths[part] > 0 &&
               (separator == 0 || separator == c)) {
      separator = c;
      ++part;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || lengths[0] > 2 || lengths[1] > 2 || (lengths[2] != 2 && lengths[2] != 4)) {
    return std::nullopt;
  }
  int year = parts[2];
  if (lengths[2] == 2) {
    const int epoch = xbase::dateSettings().epochYear;
    year += (epoch / 100) * 100;
    if (year < epoch) year += 100;
  }
  return DayMonthYear{parts[0], parts[1], year};
}

// The date of those parts; the empty date when that day does not exist.
xbase::Date dateOf(const DayMonthYear& parts) {
  return xbase::Date::fromYmd(parts.year, parts.month, parts.day);
}

// ---- Lines -----------------------------------------------------------

class Reader {
 public:
  // False once a problem has been found: the caller stops reading.
  bool line(std::string_view text, bool tooLong) {
    ++lineNumber_;
    if (tooLong || text.size() > kMaxLineBytes) {
      fail(refused(lineNumber_, columnAt(text, kMaxLineBytes),
                   "a line longer than " + std::to_string(kMaxLineBytes) + " bytes"));
      return false;
    }
    if (isBlankLine(text)) return true;
    return headerSeen_ ? delivery(text) : header(text);
  }

  ImportFileContents finish() {
    if (!contents_.problem && !headerSeen_) {
      contents_.problem = ImportFileProblem{ImportFileProblem::Kind::NotTheExport, 0, 0, ""};
    }
    if (contents_.problem) {
      contents_.deliveries.clear();
      contents_.lines.clear();
    }
    return std::move(contents_);
  }

 private:
  void fail(ImportFileProblem problem) { contents_.problem = std::move(problem); }

  // Each value of the line as code page 437 text, or nothing when refused.
  std::optional<std::vector<std::string>> values(std::string_view text) {
    SplitLine split = splitLine(text, lineNumber_);
    if (split.problem) {
      fail(std::move(*split.problem));
      return std::nullopt;
    }
    for (std::size_t i = 0; i < split.values.size(); ++i) {
      std::string problem;
      std::optional<std::string> converted = toCp437(split.values[i], problem);
      if (!converted) {
        fail(refused(lineNumber_, static_cast<int>(i) + 1, problem));
        return std::nullopt;
      }
      split.values[i] = std::move(*converted);
    }
    return std::move(split.values);
  }

  bool valueCountIsRight(const std::vector<std::string>& row) {
    if (row.size() == kImportColumnCount) return true;
    const int column = static_cast<int>(std::min(row.size(), kImportColumnCount)) + 1;
    fail(refused(lineNumber_, column,
                 std::to_string(row.size()) + " values where the export has " +
                     std::to_string(kImportColumnCount)));
    return false;
  }

  bool header(std::string_view text) {
    std::optional<std::vector<std::string>> row = values(text);
    if (!row) return false;
    headerSeen_ = true;
    // The table's field holds the first six characters, read with the
    // trailing blanks trimmed: the value must begin with the mark.
    if (row->size() < static_cast<std::size_t>(kColPitchX) ||
        !std::string_view((*row)[kColPitchX - 1]).starts_with(kHeaderMark)) {
      fail(ImportFileProblem{ImportFileProblem::Kind::NotTheExport, lineNumber_, kColPitchX, ""});
      return false;
    }
    return valueCountIsRight(*row);
  }

  bool delivery(std::string_view text) {
    if (contents_.deliveries.size() >= kMaxDeliveries) {
      fail(refused(lineNumber_, 1,
                   "more than " + std::to_string(kMaxDeliveries) + " deliveries in the file"));
      return false;
    }
    std::optional<std::vector<std::string>> row = values(text);
    if (!row || !valueCountIsRight(*row)) return false;
    for (std::size_t i = 0; i < kImportColumnCount; ++i) {
      const ImportColumn& column = kImportColumns[i];
      const int number = static_cast<int>(i) + 1;
      std::string& value = (*row)[i];
      std::string problem;
      if (column.type == 'N') {
        value = column.read ? wholeNumber(value, column.width, problem)
                            : looseNumber(value, column.width, column.decimals);
        if (problem.empty()) problem = rangeProblem(number, value);
      } else {
        if (number == kColDate) problem = dateProblem(value);
        if (value.size() > static_cast<std::size_t>(column.width)) {
          value.resize(static_cast<std::size_t>(column.width));
        }
      }
      if (!problem.empty()) {
        fail(refused(lineNumber_, number, problem));
        return false;
      }
    }
    contents_.deliveries.push_back(std::move(*row));
    contents_.lines.push_back(lineNumber_);
    return true;
  }

  // The ranges the import relies on: innings in playing order 1 to 4, a
  // batting position 1 to 89 (90 on are the sheets' extras rows).
  std::string rangeProblem(int column, const std::string& value) {
    if (column == kColInnings) {
      const int innings = value.empty() ? 0 : std::atoi(value.c_str());
      if (innings < 1 || innings > 4) return "an innings number other than 1 to 4";
      if (innings < lastInnings_) return "an innings number lower than on the line before";
      lastInnings_ = innings;
    } else if (column == kColBattingPos) {
      const int position = value.empty() ? 0 : std::atoi(value.c_str());
      if (position < 1 || position > 89) return "a batting position other than 1 to 89";
    }
    return {};
  }

  static std::string dateProblem(const std::string& value) {
    if (trimmed(value).empty()) return "an empty date";
    const std::optional<DayMonthYear> parts = exportDateParts(value);
    if (!parts) return "not a date in the form day/month/year";
    if (dateOf(*parts).isEmpty()) return "a day that does not exist";
    return {};
  }

  ImportFileContents contents_;
  std::size_t lineNumber_ = 0;
  bool headerSeen_ = false;
  int lastInnings_ = 0;
};

// How the file's lines end, settled by its first line break: LF or CR LF
// (a CR elsewhere is a control character in a value), or CR alone, as an
// export saved with old Mac line ends has them (then LF and CR LF end lines
// too).
enum class LineEnds { Unknown, LineFeed, CarriageReturn };

// Feeds the reader line by line from a stream, holding at most one line
// (cut a little past the limit) in memory.
class LineSplitter {
 public:
  // False once the reader has stopped.
  bool feed(std::string_view chunk) {
    while (!chunk.empty()) {
      if (crPending_) {
        crPending_ = false;
        if (chunk.front() == '\n') {
          chunk.remove_prefix(1);
          settle(LineEnds::LineFeed);
          if (!endLine()) return false;
          continue;
        }
        settle(LineEnds::CarriageReturn);
        if (ends_ == LineEnds::CarriageReturn) {
          if (!endLine()) return false;
        } else {
          append("\r");
        }
      }
      const std::size_t at = chunk.find_first_of("\r\n");
      append(chunk.substr(0, at));
      if (at == std::string_view::npos) break;
      const char brk = chunk[at];
      chunk.remove_prefix(at + 1);
      if (brk == '\r') {
        // A CR's meaning waits for the byte after it, which may be in the
        // next chunk.
        crPending_ = true;
      } else {
        settle(LineEnds::LineFeed);
        if (!endLine()) return false;
      }
    }
    return true;
  }

  ImportFileContents finish() {
    // A CR that ends the file ends its last line, whatever the file's line
    // ends.
    if (!stopped_ && (crPending_ || !line_.empty() || tooLong_)) endLine();
    return reader_.finish();
  }

 private:
  void settle(LineEnds ends) {
    if (ends_ == LineEnds::Unknown) ends_ = ends;
  }

  void append(std::string_view piece) {
    const std::size_t room = kMaxLineBytes + 1 - std::min(line_.size(), kMaxLineBytes + 1);
    if (piece.size() > room) tooLong_ = true;
    line_.append(piece.substr(0, std::min(piece.size(), room)));
  }

  bool endLine() {
    crPending_ = false;
    stopped_ = !reader_.line(line_, tooLong_);
    line_.clear();
    tooLong_ = false;
    return !stopped_;
  }

  Reader reader_;
  std::string line_;
  bool tooLong_ = false;
  bool crPending_ = false;
  bool stopped_ = false;
  LineEnds ends_ = LineEnds::Unknown;
};

ImportFileContents readLines(std::istream& in) {
  LineSplitter lines;
  bool atStart = true;
  std::string buffer(64 * 1024, '\0');
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (chunk.empty()) break;
    if (atStart) {
      atStart = false;
      if (chunk.starts_with("\xEF\xBB\xBF")) chunk.remove_prefix(3);
    }
    if (!lines.feed(chunk)) break;
  }
  return lines.finish();
}

}  // namespace

std::string describeProblem(const ImportFileProblem& problem) {
  const int count = static_cast<int>(kImportColumnCount);
  const std::string name = problem.column > count
                               ? "after " + std::string(importColumn(count).name)
                               : std::string(importColumn(std::max(1, problem.column)).name);
  return "Line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) +
         " (" + name + "): " + problem.problem;
}

ImportFileContents readImportFile(std::istream& in) {
  return readLines(in);
}

ImportFileContents readImportText(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  return readLines(in);
}

xbase::Date readExportDate(std::string_view text) {
  const std::optional<DayMonthYear> parts = exportDateParts(text);
  return parts ? dateOf(*parts) : xbase::Date();
}

}  // namespace tlr::csvimport
