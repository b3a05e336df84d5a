#include "platform/dbf/table_readahead.h"

#include <algorithm>
#include <cstring>

#include "platform/dbf/file_io.h"

namespace tlr::dbf {

std::string_view RecordWindow::recordFor(std::uint32_t number, int fd, const TableLayout& layout,
                                         const std::filesystem::path& file) {
  const std::uint32_t previous = lastAsked_;
  lastAsked_ = number;
  if (number == 0 || number > layout.recordCount || layout.recordLength == 0) return {};
  if (recordLength_ != layout.recordLength) {
    clear();
    lastAsked_ = number;
    recordLength_ = layout.recordLength;
  }
  const std::uint32_t perBlock =
      static_cast<std::uint32_t>(std::max<std::size_t>(1, kWindowBytes / recordLength_));

  // Only a step to a neighbour starts a read-ahead in a large table: a seek
  // that lands anywhere in it would waste a whole window on one record.
  const bool forward = previous != 0 && number == previous + 1;
  const bool backward = previous != 0 && number + 1 == previous;
  const std::uint64_t tableBytes = std::uint64_t(layout.recordCount) * recordLength_;
  if (tableBytes <= kKeptTableBytes) {
    const std::uint32_t b = (number - 1) / perBlock;
    if (whole_.size() <= b) whole_.resize(b + 1);
    Block& block = whole_[b];
    if (!block.holds(number)) {
      if (tableBytes > kWholeTableBytes && !(forward || backward)) return {};
      const std::uint32_t first = b * perBlock + 1;
      const auto last = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(layout.recordCount, std::uint64_t(first) + perBlock - 1));
      // A block read before the table grew lacks the records appended
      // since: only they are read (a table filled row by row is read back
      // row by row too).
      const bool grew = block.count != 0 && block.first == first && number >= first + block.count;
      if (!(grew ? extend(block, last, number, fd, layout, file)
                 : fill(block, first, last, number, fd, layout, file)))
        return {};
    }
    return view(block, number);
  }

  // The table outgrew the blocks kept whole.
  whole_.clear();
  // A walk may go back to the records just behind the window it has moved
  // on to (the rows of a group read ahead of their work): the window
  // before is kept too.
  if (!window_.holds(number) && lastWindow_.holds(number)) return view(lastWindow_, number);
  if (!window_.holds(number)) {
    if (!(forward || backward)) return {};
    std::uint32_t first = number;
    std::uint32_t last = number;
    if (forward)
      last = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(layout.recordCount, std::uint64_t(number) + perBlock - 1));
    else
      first = number > perBlock ? number - perBlock + 1 : 1;
    std::swap(lastWindow_, window_);
    if (!fill(window_, first, last, number, fd, layout, file)) return {};
  }
  return view(window_, number);
}

bool RecordWindow::fill(Block& block, std::uint32_t first, std::uint32_t last, std::uint32_t number,
                        int fd, const TableLayout& layout, const std::filesystem::path& file) {
  block.bytes.resize(std::size_t(last - first + 1) * recordLength_);
  const std::size_t got =
      readUpTo(fd, layout.recordOffset(first), block.bytes.data(), block.bytes.size(), file);
  // A file cut short keeps only its whole records; the caller reads a record
  // missing here itself and reports the damage.
  block.first = first;
  block.count = static_cast<std::uint32_t>(got / recordLength_);
  return block.holds(number);
}

bool RecordWindow::extend(Block& block, std::uint32_t last, std::uint32_t number, int fd,
                          const TableLayout& layout, const std::filesystem::path& file) {
  const std::uint32_t from = block.first + block.count;
  const std::size_t held = std::size_t(block.count) * recordLength_;
  block.bytes.resize(held + std::size_t(last - from + 1) * recordLength_);
  const std::size_t got = readUpTo(fd, layout.recordOffset(from), block.bytes.data() + held,
                                   block.bytes.size() - held, file);
  block.count += static_cast<std::uint32_t>(got / recordLength_);
  return block.holds(number);
}

std::string_view RecordWindow::view(const Block& block, std::uint32_t number) const {
  return std::string_view(block.bytes)
      .substr(std::size_t(number - block.first) * recordLength_, recordLength_);
}

void RecordWindow::update(std::uint32_t number, std::string_view bytes) {
  if (bytes.size() != recordLength_ || number == 0) return;
  const auto copyInto = [&](Block& block) {
    if (!block.holds(number)) return;
    std::memcpy(block.bytes.data() + std::size_t(number - block.first) * recordLength_,
                bytes.data(), recordLength_);
  };
  copyInto(window_);
  copyInto(lastWindow_);
  const std::uint32_t perBlock =
      static_cast<std::uint32_t>(std::max<std::size_t>(1, kWindowBytes / recordLength_));
  if (const std::uint32_t b = (number - 1) / perBlock; b < whole_.size()) copyInto(whole_[b]);
}

void RecordWindow::clear() {
  whole_.clear();
  window_.count = 0;
  lastWindow_.count = 0;
  lastAsked_ = 0;
}

}  // namespace tlr::dbf
