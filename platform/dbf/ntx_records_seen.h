// The check an index's walk makes that no record is named by two of its
// entries, kept apart from the walk itself (ntx.cpp) so that the memory it
// takes can be read on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tlr::dbf::ntx_internal {

// The record numbers of an index's entries, told apart as its pages are
// read: a record has one key, so one entry at most in an index, whatever
// its condition, and a record named by two entries (under two keys; the
// walk's order check finds the same key twice) is a removal of its old key
// that never happened, which would list the record twice. The numbers come
// from the file, so the memory for them is bounded by the file's size: a
// bit for each record number up to eight times the file's bytes, as in any
// index of a table's records; the numbers past that kept and sorted.
class RecordsSeen {
 public:
  // `likely`: the record numbers an index of the file's size holds at most
  // when they are those of its table's records, whose bits are made at once.
  RecordsSeen(std::uint64_t fileBytes, std::uint64_t likely);

  // Called for every entry as the walk reads it, so kept inline.
  void add(std::uint32_t record) {
    const std::size_t word = record / 64;
    if (word >= bits_.size()) {
      addBeyond(record);
      return;
    }
    std::uint64_t& bits = bits_[word];
    const std::uint64_t bit = std::uint64_t{1} << (record % 64);
    twice_ |= (bits & bit) != 0;
    bits |= bit;
  }

  bool anyTwice();

 private:
  // A number past the bits made so far: more bits, up to the bound, or
  // kept aside. Which of the two a number takes depends on it alone.
  void addBeyond(std::uint32_t record);

  std::uint64_t maxWords_;
  std::vector<std::uint64_t> bits_;
  std::vector<std::uint32_t> far_;
  bool twice_ = false;
};

}  // namespace tlr::dbf::ntx_internal
