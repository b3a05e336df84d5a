// Reading records ahead of a walk in record order: an index build, a
// re-index after pack, a natural-order skip through a table. Each step of
// such a walk would otherwise cost one system call for a few dozen bytes;
// with the window it costs one read per window of records.
//
// The window holds a copy of the file, so it is only as good as the file
// stays unchanged underneath it. The table (table_impl.h) decides when it may
// be used and keeps it in step with its own writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dbf/header.h"

namespace tlr::dbf {

class RecordWindow {
 public:
  // Bytes read at once when a walk in order is seen.
  static constexpr std::size_t kWindowBytes = 64 * 1024;

  // The bytes of record `number` from the window, filling the window first
  // when the record continues a walk (the record after or before the one
  // asked for last) and is not held yet. Empty when the window does not
  // serve it: the caller then reads the one record itself, so that a
  // damaged file is reported for exactly the record asked for.
  std::string_view recordFor(std::uint32_t number, int fd, const TableLayout& layout,
                             const std::filesystem::path& file);

  // The table wrote record `number`: a copy held here takes the new bytes.
  void update(std::uint32_t number, std::string_view bytes);
  // Forgets what is held and the walk (after appends, pack, zap, and when
  // the records may change under it).
  void clear();

  bool holds(std::uint32_t number) const { return number >= first_ && number - first_ < count_; }

 private:
  bool fill(std::uint32_t number, bool forward, int fd, const TableLayout& layout,
            const std::filesystem::path& file);

  std::string bytes_;
  std::size_t recordLength_ = 0;
  std::uint32_t first_ = 0;  // record number of the first record held
  std::uint32_t count_ = 0;  // records held
  std::uint32_t lastAsked_ = 0;
};

}  // namespace tlr::dbf
