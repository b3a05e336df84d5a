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
// - A larger table, up to kKeptTableBytes, keeps every block its walks
//   read: the innings table is walked whole by statistics request after
//   request, and read again it would cost as much as the work itself.
//
// The blocks hold a copy of the file, so they are only as good as the file
// stays unchanged underneath them. The table (table_impl.h) decides when
// they may be used and keeps them in step with its own writes.
#pragma once

#include <cstdint>
#include <filesystem>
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
  // A table whose records take at most this many bytes keeps the blocks
  // its walks read.
  static constexpr std::size_t kKeptTableBytes = 64 * 1024 * 1024;

  // The bytes of record `number` from the blocks, reading its block first
  // when the table is small or the record continues a walk (the record
  // after or before the one asked for last) and is not held yet. Empty when
  // the blocks do not serve it: the caller then reads the one record itself,
  // so that a damaged file is reported for exactly the record asked for.
  std::string_view recordFor(std::uint32_t number, int fd, const TableLayout& layout,
                             const std::filesystem::path& file);

  // The table wrote record `number`: a copy held here takes the new bytes.
  void update(std::uint32_t number, std::string_view bytes);
  // Forgets what is held and the walk (after pack and zap, and when the
  // records may change under it).
  void clear();

 private:
  // Consecutive records as the file held them when read.
  struct Block {
    std::string bytes;
    std::uint32_t first = 0;  // record number of the first record held
    std::uint32_t count = 0;  // records held

    bool holds(std::uint32_t number) const { return number >= first && number - first < count; }
  };

  // Reads records first .. last into `block` (fewer when the file is cut
  // short); whether it then holds `number`.
  bool fill(Block& block, std::uint32_t first, std::uint32_t last, std::uint32_t number, int fd,
            const TableLayout& layout, const std::filesystem::path& file);
  // Reads the records after those `block` holds, up to `last`, onto its
  // end; whether it then holds `number`.
  bool extend(Block& block, std::uint32_t last, std::uint32_t number, int fd,
              const TableLayout& layout, const std::filesystem::path& file);
  std::string_view view(const Block& block, std::uint32_t number) const;

  std::size_t recordLength_ = 0;
  // The blocks kept of a table up to kKeptTableBytes, by number: block b
  // starts at record b * perBlock + 1.
  std::vector<Block> whole_;
  Block window_;      // a larger table's walk
  Block lastWindow_;  // and the window it moved on from
  std::uint32_t lastAsked_ = 0;
};

}  // namespace tlr::dbf
