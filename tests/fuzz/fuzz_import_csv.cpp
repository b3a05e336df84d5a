// Fuzzes the reader of the match import's file. Every input must either
// give checked deliveries or a problem with its place; nothing may crash,
// hang or read out of bounds, and whatever is given must keep the promises
// the table loader relies on (156 values, no control bytes, texts within
// their width, numbers that fit, innings 1 to 4 in order, batting
// positions 1 to 89, a real date).
//
// The batters of each innings who never faced a ball, as the import finds
// them in an accepted file, keep their promises too (each listed once,
// none a striker, each named by the innings, each stranger a lone
// dismissed batter nobody else names).
//
// The first input byte picks how the rest is used: as the raw bytes of the
// file, or as patches to a well-formed export (so that mutations start
// inside a file that passes every check); its other bits choose the line
// ends (CR LF, LF or CR) and whether the deliveries are kept at all (a
// header alone: a match without a date).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "csvimport/reader/import_columns.h"
#include "csvimport/reader/import_reader.h"
#include "csvimport/reader/unfaced_batters.h"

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

std::string joined(const std::vector<std::vector<std::string>>& lines,
                   std::string_view end = "\r\n") {
  std::string text;
  for (const auto& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) text += (i ? "," : "") + line[i];
    text += end;
  }
  return text;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The unfaced batters of one innings against the names its deliveries give.
void checkUnfaced(const std::vector<DeliveryNames>& innings) {
  const UnfacedBatters found = unfacedBatters(innings);
  const auto names = [&innings](auto pick) {
    std::vector<std::string_view> all;
    for (const DeliveryNames& d : innings) all.push_back(pick(d));
    return all;
  };
  const std::vector<std::string_view> strikers = names([](const auto& d) { return d.batter; });
  const std::vector<std::string_view> nonStrikers =
      names([](const auto& d) { return d.nonStriker; });
  const auto has = [](const std::vector<std::string_view>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (std::size_t i = 0; i < found.names.size(); ++i) {
    const std::string& name = found.names[i];
    check(!name.empty());
    check(std::find(found.names.begin() + static_cast<std::ptrdiff_t>(i) + 1, found.names.end(),
                    name) == found.names.end());
    check(!has(strikers, name));
    bool named = has(nonStrikers, name);
    for (const DeliveryNames& d : innings) {
      named = named || (!d.wicket.empty() && d.dismissBat == name);
    }
    check(named);
  }
  for (const UnfacedBatters::Stranger& stranger : found.strangers) {
    check(stranger.delivery < innings.size());
    check(innings[stranger.delivery].dismissBat == stranger.name);
    check(!has(nonStrikers, stranger.name));
    check(std::find(found.names.begin(), found.names.end(), stranger.name) != found.names.end());
  }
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
  // Each delivery's line in the file: after the header, in file order.
  check(contents.lines.size() == contents.deliveries.size());
  for (std::size_t i = 0; i < contents.lines.size(); ++i) {
    check(contents.lines[i] >= 2 && (i == 0 || contents.lines[i] > contents.lines[i - 1]));
  }
  // A file of a header alone gives the match no date.
  if (contents.deliveries.empty()) check(readExportDate("").isEmpty());
  std::vector<DeliveryNames> innings;
  for (std::size_t i = 0; i < contents.deliveries.size(); ++i) {
    const ImportRow& row = contents.deliveries[i];
    innings.push_back({trimmed(row[kColBatter - 1]), trimmed(row[kColNonStriker - 1]),
                       trimmed(row[kColWicket - 1]), trimmed(row[kColDismissBat - 1])});
    const bool last = i + 1 == contents.deliveries.size() ||
                      contents.deliveries[i + 1][kColInnings - 1] != row[kColInnings - 1];
    if (last) {
      checkUnfaced(innings);
      innings.clear();
    }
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
    if (data[0] & 4) lines.resize(1);  // the header alone
    const std::string_view ends[] = {"\r\n", "\n", "\r", "\r\n"};
    text = joined(lines, ends[(data[0] >> 3) & 3]);
  } else {
    text.assign(input);
  }
  checkPromises(readImportText(text));
  return 0;
}
