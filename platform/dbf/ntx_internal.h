// What the two halves of the index files share: the layout of the header
// page, the byte order of the numbers in a page, and the writing of a page
// through file_io. Only ntx.cpp (an open file) and ntx_build.cpp (a new
// file built from sorted entries) include it; it holds no tree logic.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dbf/file_io.h"
#include "platform/dbf/ntx.h"

namespace tlr::dbf::ntx_internal {

// Header layout. The page size is fixed; a file's first page is its header.
constexpr int kSignatureOffset = 0;
constexpr int kVersionOffset = 2;
constexpr int kRootOffset = 4;
constexpr int kFreeOffset = 8;
constexpr int kItemSizeOffset = 12;
constexpr int kKeySizeOffset = 14;
constexpr int kDecimalsOffset = 16;
constexpr int kMaxItemsOffset = 18;
constexpr int kHalfPageOffset = 20;
constexpr int kKeyTextOffset = 22;
constexpr int kUniqueOffset = 278;
constexpr int kDescendingOffset = 280;
constexpr int kConditionOffset = 282;
constexpr int kTextAreaSize = 256;
constexpr std::uint16_t kSignature = 6;

constexpr int kPageSize = NtxFile::kPageSize;

inline std::uint16_t get16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                    (static_cast<unsigned char>(p[1]) << 8));
}
inline std::uint32_t get32(const char* p) {
  return static_cast<std::uint32_t>(get16(p)) | (static_cast<std::uint32_t>(get16(p + 2)) << 16);
}
inline void put16(char* p, std::uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(char* p, std::uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

// Items a page holds: the item count, one 2-byte slot offset per item plus
// one for the page's last child pointer, and the items (child, record, key).
inline int maxItemsFor(int keySize) {
  return (kPageSize - 4) / (keySize + 10) - 1;
}
inline int firstItemOffset(int maxItems) {
  return 2 + 2 * (maxItems + 1);
}

inline std::string errnoText() {
  return std::strerror(errno);
}

// Through file_io, so that a journal unit holds index pages back with the
// rest of its files.
inline void writeAll(int fd, const char* data, std::size_t size, off_t offset,
                     const std::filesystem::path& file) {
  writeAt(fd, static_cast<std::uint64_t>(offset), std::string_view(data, size), file);
}

// `maxItems` is the page capacity the file's pages are written for: that of
// the key size for a new file, the one its header gave for a file opened.
inline void headerBytes(const NtxHeader& h, std::uint32_t rootPage, std::uint16_t version,
                        int maxItems, char* out) {
  std::memset(out, 0, kPageSize);
  put16(out + kSignatureOffset, kSignature);
  put16(out + kVersionOffset, version);
  put32(out + kRootOffset, rootPage * kPageSize);
  put32(out + kFreeOffset, 0);
  put16(out + kItemSizeOffset, static_cast<std::uint32_t>(h.keySize + 8));
  put16(out + kKeySizeOffset, static_cast<std::uint32_t>(h.keySize));
  put16(out + kDecimalsOffset, static_cast<std::uint32_t>(h.decimals));
  put16(out + kMaxItemsOffset, static_cast<std::uint32_t>(maxItems));
  put16(out + kHalfPageOffset, static_cast<std::uint32_t>(maxItems / 2));
  std::memcpy(out + kKeyTextOffset, h.keyText.data(),
              std::min<std::size_t>(h.keyText.size(), kTextAreaSize - 1));
  out[kUniqueOffset] = h.unique ? 1 : 0;
  out[kDescendingOffset] = h.descending ? 1 : 0;
  std::memcpy(out + kConditionOffset, h.conditionText.data(),
              std::min<std::size_t>(h.conditionText.size(), kTextAreaSize - 1));
}

}  // namespace tlr::dbf::ntx_internal
