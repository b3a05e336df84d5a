/*
 * Translates between the bytes of a table header and a TableLayout, and refuses headers or field
 * lists that break the format's rules. Reading goes through headerLengthFromPrologue, which tells
 * a caller how much to fetch, and then parseHeader, which checks the whole header against the
 * file's size. Creating runs the other way: normalisedFields checks the list, layoutFor computes
 * offsets and lengths from it, and buildHeader writes the bytes. Both directions share
 * fieldProblem, so a field accepted for creation also meets the field rules when read back.
 */
#include "platform/dbf/header.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/dbf/file_io.h"

namespace tlr::dbf {

namespace {

// Code page 437 in the language-driver byte, so other tools decode the texts.
constexpr char kLanguageDriverCp437 = 0x01;
constexpr int kMaxFieldNameLength = 10;

// The text takes four characters and a closing zero, such as 0x30, so it fits the buffer.
std::string hexByte(std::uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

bool validType(char type) {
  return type == 'C' || type == 'N' || type == 'F' || type == 'D' || type == 'L' || type == 'M';
}

// The rules a field must follow to be read and written as its type.
std::string fieldProblem(const FieldDef& f) {
  // The first broken rule is reported and an empty text means the field is sound. The name is
  // tested first because the later messages quote it.
  if (f.name.empty()) return "a field has no name";
  if (!validType(f.type)) return "field " + f.name + " has the unknown type '" + f.type + "'";
  if (f.width < 1 || f.width > 254)
    return "field " + f.name + " has the width " + std::to_string(f.width);
  if (f.type == 'D' && f.width != 8) return "date field " + f.name + " is not 8 wide";
  if (f.type == 'L' && f.width != 1) return "logical field " + f.name + " is not 1 wide";
  if (f.type == 'M' && f.width != 10) return "memo field " + f.name + " is not 10 wide";
  // Decimals must leave room for at least one more character, so width 5 takes up to 4 decimals.
  // The test for decimals above 0 lets a width of 1 with no decimals pass.
  if (f.decimals < 0 || (f.decimals > 0 && (f.type != 'N' && f.type != 'F')) ||
      (f.decimals > 0 && f.decimals >= f.width))
    return "field " + f.name + " has " + std::to_string(f.decimals) + " decimals in width " +
           std::to_string(f.width);
  return {};
}

}  // namespace

bool TableLayout::hasMemo() const {
  return std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return f.type == 'M'; });
}

std::uint16_t headerLengthFromPrologue(std::string_view prologue, std::uint64_t fileSize,
                                       const std::filesystem::path& file) {
  if (prologue.size() < kPrologueSize || fileSize < kPrologueSize)
    throw DbfError(file, "the header is short (" + std::to_string(fileSize) + " bytes)");
  const auto version = static_cast<std::uint8_t>(prologue[0]);
  // Only the low three bits are compared, so the memo flag does not matter: 0x03 and 0x83 both
  // give 3, while 0x30 gives 0 and is refused.
  if ((version & 0x07) != 0x03)
    throw DbfError(file, "is not a dBase III table (version byte " + hexByte(version) + ")");
  const std::uint16_t headerLength = readLe16(prologue.data() + 8);
  // The smallest header holds the prologue, one descriptor and the terminator: 32 + 32 + 1 = 65
  // bytes.
  if (headerLength < kPrologueSize + kDescriptorSize + 1)
    throw DbfError(file, "the header length " + std::to_string(headerLength) + " is too small");
  // This check also lets parseHeader subtract the header length from the file size without
  // wrapping below zero.
  if (headerLength > fileSize)
    throw DbfError(file, "the header is short: it should hold " + std::to_string(headerLength) +
                             " bytes, the file holds " + std::to_string(fileSize));
  return headerLength;
}

TableLayout parseHeader(std::string_view header, std::uint64_t fileSize,
                        const std::filesystem::path& file) {
  TableLayout layout;
  layout.headerLength = headerLengthFromPrologue(header, fileSize, file);
  // The stored length was checked against the file; this checks it against the bytes actually
  // passed in, since the loop below indexes up to that length.
  if (header.size() < layout.headerLength)
    throw DbfError(file, "the header is short (" + std::to_string(header.size()) + " bytes)");
  layout.version = static_cast<std::uint8_t>(header[0]);
  layout.recordCount = readLe32(header.data() + 4);
  layout.recordLength = readLe16(header.data() + 10);

  std::size_t pos = kPrologueSize;
  bool terminated = false;
  while (pos < layout.headerLength) {
    if (header[pos] == kHeaderTerminator) {
      terminated = true;
      break;
    }
    // A full descriptor must fit before any of it is read, because the fixed positions up to d[17]
    // are taken without further checks.
    if (pos + kDescriptorSize > layout.headerLength)
      throw DbfError(file, "the field descriptors run past the header length");
    const char* d = header.data() + pos;
    FieldDef f;
    // The name ends at the first zero byte, or fills all 11 bytes when there is none; whatever
    // follows the zero is ignored.
    const auto nameEnd = std::find(d, d + 11, '\0');
    f.name.assign(d, nameEnd);
    std::transform(f.name.begin(), f.name.end(), f.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(d[11])));
    f.width = static_cast<unsigned char>(d[16]);
    f.decimals = static_cast<unsigned char>(d[17]);
    // Other types have no use for the decimals byte, so a stray value there is dropped rather than
    // failing fieldProblem.
    if (f.type != 'N' && f.type != 'F') f.decimals = 0;
    if (const std::string problem = fieldProblem(f); !problem.empty())
      throw DbfError(file, "field " + std::to_string(layout.fields.size() + 1) + ": " + problem);
    layout.fields.push_back(std::move(f));
    pos += kDescriptorSize;
  }
  (void)terminated;  // a header filled exactly by its descriptors is accepted too
  if (layout.fields.empty()) throw DbfError(file, "the header declares no fields");

  // Offsets start at 1 because byte 0 of a record is the deleted flag. With widths 10 and 8 the
  // offsets are 1 and 11, and the record length must be 19.
  int offset = 1;
  for (const FieldDef& f : layout.fields) {
    layout.offsets.push_back(offset);
    offset += f.width;
  }
  if (offset != layout.recordLength)
    throw DbfError(file, "the record length " + std::to_string(layout.recordLength) +
                             " does not match the fields (" + std::to_string(offset) + ")");
  // Multiplied in 64 bits, since a 32-bit count times the record length can exceed 32 bits. Bytes
  // beyond the needed size are accepted.
  const std::uint64_t needed =
      layout.headerLength + std::uint64_t(layout.recordCount) * layout.recordLength;
  if (needed > fileSize) {
    // Whole records present: a 97-byte header, 20-byte records and a 250-byte file give 153 / 20 =
    // 7. The division cannot be by zero, as the record length has just matched a sum that starts
    // at 1.
    const std::uint64_t held = (fileSize - layout.headerLength) / layout.recordLength;
    throw DbfError(file, "the data is truncated: the header counts " +
                             std::to_string(layout.recordCount) + " records, the file holds " +
                             std::to_string(held));
  }
  return layout;
}

std::vector<FieldDef> normalisedFields(const std::vector<FieldDef>& fields,
                                       const std::filesystem::path& file) {
  if (fields.empty()) throw DbfError(file, "a table needs at least one field");
  std::vector<FieldDef> out;
  int recordLength = 1;
  // Each field is taken by copy, so the caller's list stays unchanged. Fixed widths are set before
  // fieldProblem runs, so a date field given with any width passes as 8.
  for (FieldDef f : fields) {
    std::transform(f.name.begin(), f.name.end(), f.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(f.type)));
    if (f.type == 'D') f.width = 8;
    if (f.type == 'L') f.width = 1;
    if (f.type == 'M') f.width = 10;
    if (f.type != 'N' && f.type != 'F') f.decimals = 0;
    // Ten characters leave the last of the descriptor's 11 name bytes as the closing zero.
    if (f.name.size() > kMaxFieldNameLength)
      throw DbfError(file, "the field name " + f.name + " is longer than 10 characters");
    if (const std::string problem = fieldProblem(f); !problem.empty())
      throw DbfError(file, problem);
    recordLength += f.width;
    out.push_back(std::move(f));
  }
  // Both lengths are stored in 16 bits, and these two limits are what make the casts in layoutFor
  // lossless. The header limit allows 2046 fields: 33 + 2046 * 32 = 65505, and one more would give
  // 65537.
  if (recordLength > 0xFFFF) throw DbfError(file, "the records would be too long");
  if (kPrologueSize + out.size() * kDescriptorSize + 1 > 0xFFFF)
    throw DbfError(file, "too many fields");
  return out;
}

// Expects fields from normalisedFields and checks nothing itself. The record count stays 0, as for
// a table without records.
TableLayout layoutFor(const std::vector<FieldDef>& fields) {
  TableLayout layout;
  layout.fields = fields;
  int offset = 1;
  for (const FieldDef& f : fields) {
    layout.offsets.push_back(offset);
    offset += f.width;
  }
  layout.recordLength = static_cast<std::uint16_t>(offset);
  layout.headerLength =
      static_cast<std::uint16_t>(kPrologueSize + fields.size() * kDescriptorSize + 1);
  layout.version = layout.hasMemo() ? kVersionWithMemo : kVersionPlain;
  return layout;
}

// Three date bytes and a four-byte count, seven in all. The year counts from 1900, so 2024 is
// stored as 124, and years outside 1900 to 2155 are clamped to the nearest end. An empty date
// leaves its three bytes zero.
std::string updateStamp(xbase::Date lastUpdate, std::uint32_t recordCount) {
  std::string stamp(7, '\0');
  if (!lastUpdate.isEmpty()) {
    stamp[0] = static_cast<char>(std::clamp(lastUpdate.year() - 1900, 0, 255));
    stamp[1] = static_cast<char>(lastUpdate.month());
    stamp[2] = static_cast<char>(lastUpdate.day());
  }
  writeLe32(stamp.data() + 3, recordCount);
  return stamp;
}

std::string buildHeader(const TableLayout& layout, xbase::Date lastUpdate) {
  // Filling with zeros first supplies the padding after short names and the bytes that are not set
  // below.
  std::string header(layout.headerLength, '\0');
  header[0] = static_cast<char>(layout.version);
  const std::string stamp = updateStamp(lastUpdate, layout.recordCount);
  std::copy(stamp.begin(), stamp.end(), header.begin() + kUpdateStampOffset);
  writeLe16(header.data() + 8, layout.headerLength);
  writeLe16(header.data() + 10, layout.recordLength);
  header[29] = kLanguageDriverCp437;
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    char* d = header.data() + kPrologueSize + i * kDescriptorSize;
    const FieldDef& f = layout.fields[i];
    std::copy(f.name.begin(), f.name.end(), d);
    d[11] = f.type;
    // Some readers take the field's place from the descriptor rather than
    // adding up widths, so it is written even though dBase III leaves it 0.
    writeLe32(d + 12, static_cast<std::uint32_t>(layout.offsets[i]));
    d[16] = static_cast<char>(f.width);
    d[17] = static_cast<char>(f.decimals);
  }
  // The terminator goes in the last header byte, directly after the descriptors when the length
  // comes from layoutFor.
  header[layout.headerLength - 1] = kHeaderTerminator;
  return header;
}

}  // namespace tlr::dbf
