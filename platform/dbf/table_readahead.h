// Records read in blocks instead of one at a time. Each read of a record
// would otherwise cost one system call for a few hundred bytes:
//
// - A walk in record order (an index build, a re-index after pack, a
//   natural-order skip through a table) reads a window of records ahead,
//   and keeps the window before it.
// - A small table (its records in at most kWholeTableBytes) is kept whole,
//   block by block as its records are first asked for, whatever the order:
//   the registers and the fixtures are read all over by seeks, a few
//   records at a time, row after row of a walk elsewhere.
//
// The blocks hold a copy of the file, so they are only as good as the file
// stays unchanged underneath them. The table (table_impl.h) decides when
// they may be used and keeps them in step with its own writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/header.h"

namespace tlr::dbf {

class RecordWindow {
 public:
  // Bytes read at once.
  static constexpr std::size_t kWindowBytes = 64 * 1024;
  // A table whose records take at most this many bytes is kept whole.
  static constexpr std::size_t kWholeTableBytes = 4 * 1024 * 1024;

  // The bytes of record `number` from the blocks, reading its block first
  // when the table is small or the record continues a walk (the record
  // after or before the one asked for last) and is not held yet. Empty when
  // the blocks do not serve it: the caller then reads the one record itself,
  // so that a damaged file is reported for exactly the record asked for.
  std::string_view recordFor(std::uint32_t number, int fd, const TableLayout& layout,
                             const std::filesystem::path& file);

  // The bytes of record `number` when the window of a walk through a large
  // table holds them, as recordFor() gives them then, without its other
  // checks; empty otherwise. A walk asks for record after record here.
  std::string_view inWindow(std::uint32_t number, const TableLayout& layout) {
    if (!window_.holds(number) || recordLength_ != layout.recordLength ||
        number > layout.recordCount ||
        std::uint64_t(layout.recordCount) * recordLength_ <= kWholeTableBytes) {
      return {};
    }
    lastAsked_ = number;
    return {window_.bytes.get() + std::size_t(number - window_.first) * recordLength_,
            recordLength_};
  }

  // The table wrote record `number`: a copy held here takes the new bytes.
  void update(std::uint32_t number, std::string_view bytes);
  // Forgets what is held and the walk (after pack and zap, and when the
  // records may change under it).
  void clear();

 private:
  // Consecutive records as the file held them when read.
  struct Block {
    // Storage the reads fill, kept from read to read: never cleared
    // first, as every byte used is read into it.
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::uint32_t first = 0;  // record number of the first record held
    std::uint32_t count = 0;  // records held

    bool holds(std::uint32_t number) const { return number >= first && number - first < count; }
  };

  // Reads records first .. last into `block` (fewer when the file is cut
  // short); whether it then holds `number`.
  bool fill(Block& block, std::uint32_t first, std::uint32_t last, std::uint32_t number, int fd,
            const TableLayout& layout, const std::filesystem::path& file);
  std::string_view view(const Block& block, std::uint32_t number) const;

  std::size_t recordLength_ = 0;
  std::vector<Block>
      whole_;         // a small table's blocks by number: block b starts at b * perBlock + 1
  Block window_;      // a large table's walk
  Block lastWindow_;  // and the window it moved on from
  std::uint32_t lastAsked_ = 0;
};

}  // namespace tlr::dbf
