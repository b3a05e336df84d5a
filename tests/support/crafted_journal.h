// A rollback journal written byte by byte, as another tool (or anyone) could
// leave one in a data folder: the format of platform/dbf/journal.h, whole
// and with good checksums, so that only the file it names decides what
// recovery does with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tlr::test {

namespace crafted_journal_detail {

inline void putLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// CRC-32 of zlib and PNG, one bit at a time.
inline std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

inline void putRecord(std::string& journal, char type, const std::string& payload) {
  journal += type;
  putLe(journal, payload.size(), 4);
  putLe(journal, crc32(std::string(1, type) + payload), 4);
  journal += payload;
}

}  // namespace crafted_journal_detail

// A complete journal of one file named `name`: its old size `oldSize`, and
// `oldBytes` as its old contents at offset 0.
inline std::string craftedJournal(std::string_view name, std::uint64_t oldSize,
                                  std::string_view oldBytes) {
  using namespace crafted_journal_detail;
  std::string journal = "TLRJNL01";
  std::string file;
  putLe(file, 1, 2);
  putLe(file, oldSize, 8);
  file += name;
  putRecord(journal, 'F', file);
  std::string page;
  putLe(page, 1, 2);
  putLe(page, 0, 8);
  page += oldBytes;
  putRecord(journal, 'P', page);
  std::string end;
  putLe(end, 2, 4);
  putRecord(journal, 'E', end);
  return journal;
}

}  // namespace tlr::test
