/*
 * Detects a record number added twice: low numbers set bits, those past the bound are listed and
 * sorted on asking.
 */
#include "platform/dbf/ntx_records_seen.h"

#include <algorithm>

namespace tlr::dbf::ntx_internal {

RecordsSeen::RecordsSeen(std::uint64_t fileBytes, std::uint64_t likely)
    : maxWords_(fileBytes / 8), bits_(std::min(likely / 64 + 1, maxWords_)) {}

bool RecordsSeen::anyTwice() {
  if (twice_) return true;
  std::sort(far_.begin(), far_.end());
  return std::adjacent_find(far_.begin(), far_.end()) != far_.end();
}

void RecordsSeen::addBeyond(std::uint32_t record) {
  const std::size_t word = record / 64;
  if (word >= maxWords_) {
    far_.push_back(record);
    return;
  }
  // At least doubling keeps regrowth rare; word is below maxWords_ here, so add() then finds its
  // bit.
  bits_.resize(static_cast<std::size_t>(
      std::min<std::uint64_t>(std::max<std::uint64_t>(word + 1, 2 * bits_.size()), maxWords_)));
  add(record);
}

}  // namespace tlr::dbf::ntx_internal
