// The .DBF header: the 32-byte table prologue, one 32-byte descriptor per
// field, the 0x0D terminator; records follow at the stored header length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/xbase/date.h"

namespace tlr::dbf {

inline constexpr std::uint8_t kVersionPlain = 0x03;
inline constexpr std::uint8_t kVersionWithMemo = 0x83;
inline constexpr char kHeaderTerminator = 0x0D;
inline constexpr char kEndOfFile = 0x1A;
inline constexpr char kDeletedFlag = '*';
inline constexpr char kLiveFlag = ' ';
inline constexpr std::size_t kPrologueSize = 32;
inline constexpr std::size_t kDescriptorSize = 32;

struct TableLayout {
  std::uint8_t version = kVersionPlain;
  std::vector<FieldDef> fields;
  std::vector<int> offsets;  // of each field inside a record (the deleted flag is byte 0)
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  std::uint32_t recordCount = 0;

  bool hasMemo() const;
  std::uint64_t recordOffset(std::uint32_t recordNumber) const {
    return headerLength + std::uint64_t(recordNumber - 1) * recordLength;
  }
};

// The stored header length from the prologue, so a caller knows how much to
// read; throws when the prologue itself is short or not a dBase III table.
std::uint16_t headerLengthFromPrologue(std::string_view prologue, std::uint64_t fileSize,
                                       const std::filesystem::path& file);

// Parses and checks a whole header (at least the stored header length of
// bytes) against the file's size. Every inconsistency throws DbfError naming
// `file`: short header, unknown field type, record length that does not add
// up, records that run past the end of the file.
TableLayout parseHeader(std::string_view header, std::uint64_t fileSize,
                        const std::filesystem::path& file);

// Checks a field list for creation and returns it normalised (names in
// capitals, fixed widths for D, L and M); throws DbfError naming `file`.
std::vector<FieldDef> normalisedFields(const std::vector<FieldDef>& fields,
                                       const std::filesystem::path& file);

// The layout a new table with these (normalised) fields gets.
TableLayout layoutFor(const std::vector<FieldDef>& fields);

// The complete header bytes of a layout, stamped with `lastUpdate`.
std::string buildHeader(const TableLayout& layout, xbase::Date lastUpdate);

// The eight bytes at offset 1 that change as records are written: the date
// of the last update (YY MM DD) and the record count.
std::string updateStamp(xbase::Date lastUpdate, std::uint32_t recordCount);
inline constexpr std::uint64_t kUpdateStampOffset = 1;

}  // namespace tlr::dbf
