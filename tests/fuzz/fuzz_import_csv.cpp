// Fuzzes the reader of the match import's file. Every input must either
// give checked deliveries or a problem with its place; nothing may crash,
// hang or read out of bounds, and whatever is given must keep the promises
// the table loader relies on (156 values, no control bytes, texts within
// their width, numbers that fit, innings 1 to 4 in order, batting
// positions 1 to 89, a real date).
//
// The first input byte picks how the rest is used: as the raw bytes of the
// file, or as patches to a well-formed export (so that mutations start
// inside a file that passes every check).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "csvimport/reader/import_columns.h"
#include "csvimport/reader/import_reader.h"

namespace {

using namespace tlr::csvimport;

void check(bool promise) {
  if (!promise) std::abort();
}

// A value each column takes in a delivery that passes every check.
std::string goodValue(std::size_t column, int delivery) {
  const int number = static_cast<int>(column) + 1;
  switch (number) {
    case kColMatch:
      return "\"Oldtown CC v Newby CC\"";
    case kColDate:
      return "10/06/2023";
    case kColStartTime:
      return "14:00";
    case kColInnings:
      return std::to_string(1 + delivery / 2);
    case kColBattingPos:
      return std::to_string(1 + delivery);
    case kColBatter:
      return "\"Smith, J\"";
    case kColTimeStamp:
      return "10/06/23 14:05:33";
    default:
      break;
  }
  if (kImportColumns[column].type == 'N') return std::to_string(delivery % 7);
  return "v" + std::to_string(number);
}

std::vector<std::vector<std::string>> goodFile() {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> header;
  for (const ImportColumn& column : kImportColumns) header.emplace_back(column.name);
  lines.push_back(header);
  for (int delivery = 0; delivery < 4; ++delivery) {
    std::vector<std::string> values;
    for (std::size_t c = 0; c < kImportColumnCount; ++c) values.push_back(goodValue(c, delivery));
    lines.push_back(values);
  }
  return lines;
}

std::string joined(const std::vector<std::vector<std::string>>& lines) {
  std::string text;
  for (const auto& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) text += (i ? "," : "") + line[i];
    text += "\r\n";
  }
  return text;
}

// The patched inputs start from a file the reader accepts whole.
const std::vector<std::vector<std::string>>& acceptedFile() {
  static const std::vector<std::vector<std::string>> lines = [] {
    std::vector<std::vector<std::string>> made = goodFile();
    const ImportFileContents contents = readImportText(joined(made));
    check(!contents.problem && contents.deliveries.size() == made.size() - 1);
    return made;
  }();
  return lines;
}

void checkPromises(const ImportFileContents& contents) {
  if (contents.problem) {
    check(contents.deliveries.empty());
    if (contents.problem->kind == ImportFileProblem::Kind::Refused) {
      check(contents.problem->line >= 1 && contents.problem->column >= 1);
      check(!describeProblem(*contents.problem).empty());
    }
    return;
  }
  check(contents.deliveries.size() <= kMaxDeliveries);
  int lastInnings = 0;
  for (const ImportRow& row : contents.deliveries) {
    check(row.size() == kImportColumnCount);
    for (std::size_t c = 0; c < kImportColumnCount; ++c) {
      const ImportColumn& column = kImportColumns[c];
      const std::string& value = row[c];
      check(value.size() <= static_cast<std::size_t>(column.width));
      for (const char ch : value) {
        const auto b = static_cast<unsigned char>(ch);
        check(b >= 0x20 && b != 0x7F);
      }
      if (column.type == 'N' && !value.empty()) {
        char* end = nullptr;
        (void)std::strtod(value.c_str(), &end);
        check(end != nullptr && *end == '\0');
      }
    }
    const int innings = std::atoi(row[kColInnings - 1].c_str());
    check(innings >= 1 && innings <= 4 && innings >= lastInnings);
    lastInnings = innings;
    const int position = std::atoi(row[kColBattingPos - 1].c_str());
    check(position >= 1 && position <= 89);
    check(!readExportDate(row[kColDate - 1]).isEmpty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  if (data[0] & 1) {
    // Patches: (line, column, length) then `length` bytes that replace the
    // value as it stands in the file, quotes and commas included.
    std::vector<std::vector<std::string>> lines = acceptedFile();
    std::size_t i = 0;
    while (i + 3 <= input.size()) {
      const std::size_t line = static_cast<std::uint8_t>(input[i]) % lines.size();
      const std::size_t column = static_cast<std::uint8_t>(input[i + 1]) % kImportColumnCount;
      const std::size_t length = static_cast<std::uint8_t>(input[i + 2]) % 32;
      i += 3;
      const std::string_view bytes = input.substr(i, std::min(length, input.size() - i));
      i += bytes.size();
      if (column < lines[line].size()) lines[line][column] = std::string(bytes);
      if (data[0] & 2) lines[line].resize(column + 1);  // drop the values after it
    }
    text = joined(lines);
  } else {
    text.assign(input);
  }
  checkPromises(readImportText(text));
  return 0;
}
