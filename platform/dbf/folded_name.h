// A short name (a field name, an alias) folded to capitals into two words,
// so that names given in any (ASCII) case compare at once, with no copy of
// the name and no string hashed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tlr::dbf {

struct FoldedName {
  std::uint64_t low = 0;
  std::uint64_t high = 0;  // its last byte is the name's length
  bool operator==(const FoldedName&) const = default;

  std::size_t hash() const {
    const std::uint64_t mixed = (low ^ (high * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(mixed >> 32);
  }

  // Up to 15 bytes of name and its length; a longer name has no folding.
  static std::optional<FoldedName> of(std::string_view name) {
    if (name.size() > 15) return std::nullopt;
    unsigned char bytes[16] = {};
    for (std::size_t i = 0; i < name.size(); ++i) {
      const auto c = static_cast<unsigned char>(name[i]);
      bytes[i] = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
    }
    bytes[15] = static_cast<unsigned char>(name.size());
    FoldedName folded;
    std::memcpy(&folded.low, bytes, 8);
    std::memcpy(&folded.high, bytes + 8, 8);
    return folded;
  }
};

}  // namespace tlr::dbf
