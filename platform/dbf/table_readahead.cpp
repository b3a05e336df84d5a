#include "platform/dbf/table_readahead.h"

#include <algorithm>
#include <cstring>

#include "platform/dbf/file_io.h"

namespace tlr::dbf {

std::string_view RecordWindow::recordFor(std::uint32_t number, int fd, const TableLayout& layout,
                                         const std::filesystem::path& file) {
  const std::uint32_t previous = lastAsked_;
  lastAsked_ = number;
  if (!holds(number)) {
    // Only a step to a neighbour starts a read-ahead: a seek that lands
    // anywhere would waste a whole window on one record.
    const bool forward = previous != 0 && number == previous + 1;
    const bool backward = previous != 0 && number + 1 == previous;
    if (!(forward || backward) || !fill(number, forward, fd, layout, file)) return {};
  }
  return std::string_view(bytes_).substr(std::size_t(number - first_) * recordLength_,
                                         recordLength_);
}

bool RecordWindow::fill(std::uint32_t number, bool forward, int fd, const TableLayout& layout,
                        const std::filesystem::path& file) {
  count_ = 0;
  if (number == 0 || number > layout.recordCount || layout.recordLength == 0) return false;
  recordLength_ = layout.recordLength;
  const std::uint32_t perWindow =
      static_cast<std::uint32_t>(std::max<std::size_t>(1, kWindowBytes / recordLength_));
  std::uint32_t first = number;
  std::uint32_t last = number;
  if (forward)
    last = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(layout.recordCount, std::uint64_t(number) + perWindow - 1));
  else
    first = number > perWindow ? number - perWindow + 1 : 1;
  bytes_.resize(std::size_t(last - first + 1) * recordLength_);
  const std::size_t got =
      readUpTo(fd, layout.recordOffset(first), bytes_.data(), bytes_.size(), file);
  // A file cut short keeps only its whole records; the caller reads a record
  // missing here itself and reports the damage.
  first_ = first;
  count_ = static_cast<std::uint32_t>(got / recordLength_);
  return holds(number);
}

void RecordWindow::update(std::uint32_t number, std::string_view bytes) {
  if (holds(number) && bytes.size() == recordLength_)
    std::memcpy(bytes_.data() + std::size_t(number - first_) * recordLength_, bytes.data(),
                recordLength_);
}

void RecordWindow::clear() {
  count_ = 0;
  lastAsked_ = 0;
}

}  // namespace tlr::dbf
