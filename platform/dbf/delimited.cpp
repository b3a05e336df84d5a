// Appending records from a comma-delimited text with double-quoted values.
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/dbf/field_codec.h"
#include "platform/dbf/table.h"

namespace tlr::dbf {

namespace {

// One line split into its values, or the reason it cannot be split.
struct SplitLine {
  std::vector<std::string> values;
  std::string problem;
};

// Values are separated by commas. A value that starts with a double quote
// runs to the matching closing quote (a doubled quote inside stands for one
// quote) and may hold commas; only blanks may follow it before the next comma.
SplitLine splitLine(std::string_view line) {
  SplitLine out;
  std::size_t i = 0;
  while (true) {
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
        out.problem =
            "a quoted value starting at column " + std::to_string(start + 1) + " is not closed";
        return out;
      }
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] != ',') {
        out.problem = "unexpected text after a quoted value at column " + std::to_string(i + 1);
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

}  // namespace

void appendFromDelimited(Table& table, const std::filesystem::path& textFile) {
  std::ifstream in(textFile, std::ios::binary);
  if (!in) throw DbfError(textFile, "cannot be read");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A DOS end-of-file mark ends the text.
  if (const auto eof = text.find('\x1A'); eof != std::string::npos) text.resize(eof);

  // Every line is checked before the first record is appended, so a
  // malformed line leaves the table as it was.
  std::vector<std::vector<std::string>> rows;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    SplitLine split = splitLine(line);
    if (!split.problem.empty())
      throw DbfError(textFile, "line " + std::to_string(lineNumber) + ": " + split.problem);
    rows.push_back(std::move(split.values));
  }

  const std::size_t fieldCount = table.fields().size();
  for (const std::vector<std::string>& row : rows) {
    table.appendBlank();
    const std::size_t count = std::min(fieldCount, row.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (row[i].empty()) continue;
      table.set(static_cast<int>(i), Value::text(row[i]));
    }
  }
  table.flushRecord();
}

}  // namespace tlr::dbf
