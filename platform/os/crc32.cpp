/*
 * Folds bytes into the running CRC-32 in state_, eight at a time through tables and the remainder
 * singly, so how the input is split between calls does not change the sum.
 */
#include "platform/os/crc32.h"

#include <array>
#include <cstddef>

namespace tlr::os {

// Eight bytes a step: a save's commit sums every journalled page, and the
// upgrade sums every data file twice.
void Crc32::add(std::string_view bytes) {
  static const std::array<std::array<std::uint32_t, 256>, 8> tables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    // t[n][i] is byte i's effect after n further zero bytes.
    for (std::size_t n = 1; n < 8; ++n)
      for (std::uint32_t i = 0; i < 256; ++i)
        t[n][i] = t[0][t[n - 1][i] & 0xFF] ^ (t[n - 1][i] >> 8);
    return t;
  }();
  std::uint32_t c = state_;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    // Built low byte first, whatever the machine's byte order. p[0] has seven bytes after it in
    // the step, hence tables[7].
    const std::uint32_t low = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                   std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    c = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
        tables[4][low >> 24] ^ tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^
        tables[0][p[7]];
  }
  for (; n > 0; --n, ++p) c = tables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  state_ = c;
}

}  // namespace tlr::os
