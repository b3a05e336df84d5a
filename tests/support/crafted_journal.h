// A rollback journal written byte by byte, as another tool (or anyone) could
// leave one in a data folder: the format of platform/dbf/journal.h, whole
// and with good checksums, so that only the file it names decides what
// recovery does with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// One file of a crafted journal: its name as the journal gives it, its old
// size, and `oldBytes` as its old contents at offset 0.
struct CraftedFile {
  std::string name;
  std::uint64_t oldSize = 0;
  std::string oldBytes;
};

// A complete journal of the files, in their order.
inline std::string craftedJournal(const std::vector<CraftedFile>& files) {
  using namespace crafted_journal_detail;
  std::string journal = "TLRJNL01";
  std::uint16_t number = 0;
  for (const CraftedFile& crafted : files) {
    ++number;
    std::string file;
    putLe(file, number, 2);
    putLe(file, crafted.oldSize, 8);
    file += crafted.name;
    putRecord(journal, 'F', file);
    std::string page;
    putLe(page, number, 2);
    putLe(page, 0, 8);
    page += crafted.oldBytes;
    putRecord(journal, 'P', page);
  }
  std::string end;
  putLe(end, 2 * files.size(), 4);
  putRecord(journal, 'E', end);
  return journal;
}

// A complete journal of one file named `name`.
inline std::string craftedJournal(std::string_view name, std::uint64_t oldSize,
                                  std::string_view oldBytes) {
  return craftedJournal({{std::string(name), oldSize, std::string(oldBytes)}});
}

}  // namespace tlr::test
