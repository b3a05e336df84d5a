// CRC-32 with the polynomial of zlib and PNG, for the checksums the program
// writes beside data it must later trust: the save journal's records and the
// upgrade copy's list of files.
#pragma once

#include <cstdint>
#include <string_view>

namespace tlr::os {

// A running sum: add the bytes in as many parts as they come, read value().
class Crc32 {
 public:
  void add(std::string_view bytes);
  std::uint32_t value() const { return state_ ^ 0xFFFFFFFFu; }

 private:
  std::uint32_t state_ = 0xFFFFFFFFu;
};

}  // namespace tlr::os
