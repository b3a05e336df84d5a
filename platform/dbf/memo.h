// The .DBT memo file of a table: 512-byte blocks; block 0 is the header
// whose first four bytes give the next free block; each memo starts at a
// block boundary and ends with 0x1A 0x1A.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dbf/file_io.h"

namespace tlr::dbf {

inline constexpr std::uint32_t kMemoBlockSize = 512;

class MemoFile {
 public:
  // Opens an existing memo file; throws DbfError when it is damaged.
  // `shared` makes block allocation coordinate with other processes.
  MemoFile(const std::filesystem::path& path, bool readOnly, bool shared);
  // Writes a header still held back (see holdHeader); a close cannot report
  // a failure.
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // Writes an empty memo file (header only), replacing any content of `fd`.
  static void initialise(int fd, const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }
  int descriptor() const { return fd_.get(); }

  // The text of the memo starting at `block`; empty for block 0. A block
  // past the end of the file throws DamagedFile naming the file.
  std::string read(std::uint32_t block) const;

  // Stores `text` and returns its first block (0 for an empty text). When
  // the memo at `oldBlock` has room for it, its blocks are reused; otherwise
  // new blocks are taken at the end, so other memos are never overwritten.
  std::uint32_t write(std::string_view text, std::uint32_t oldBlock);

  // Empties the memo file.
  void reset();
  // Reads the file afresh from now on: a journal unit was rolled back under
  // it.
  void forget();
  void sync();
  // While held, a memo file open exclusively keeps its header's next free
  // block in memory and writes the header when the hold ends, when the file
  // is synced or flushed, instead of on every memo it appends: a work table
  // appending thousands of memos writes it once. The file ends with the
  // same bytes. A shared file writes its header at once regardless.
  // The memos appended meanwhile are held back too, and written together
  // (with the header) at the same points, or before the file is read or
  // written elsewhere.
  void holdHeader(bool hold);
  // Writes the memos and the header held back, if any.
  void writeHeldHeader();
  // Writes the memos held back, if any (a journal unit is to take the file).
  void writeHeldBlocks() const;
  // Replaces the file under this memo with `replacement` (already written
  // in full), as pack does when it writes the memos compactly.
  void replaceWith(const std::filesystem::path& replacement);

  // Appends memos one after another to a fresh memo file being built (pack).
  class Builder {
   public:
    Builder(int fd, const std::filesystem::path& path);
    std::uint32_t add(std::string_view text);
    void finish();

   private:
    int fd_;
    std::filesystem::path path_;
    std::uint32_t nextBlock_ = 1;
  };

 private:
  // The number of blocks the memo at `block` occupies with its terminator.
  std::uint32_t blocksUsedBy(std::uint32_t block) const;
  // The text at `block` and how many bytes it occupies with its terminator.
  std::string readWithExtent(std::uint32_t block, std::uint64_t& extent) const;
  std::uint32_t allocate(std::uint32_t blocks);

  // The file's size, from what is known of it or asked of the file.
  std::uint64_t size() const;
  std::uint32_t writeText(std::string_view text, std::uint32_t oldBlock);

  std::filesystem::path path_;
  UniqueFd fd_;
  bool readOnly_;
  bool shared_;
  // What this memo file wrote last, kept while no other process can write
  // it (open exclusively): its size, the header's next free block, and the
  // blocks each text written here takes. Forgotten on forget(), reset()
  // and replaceWith().
  mutable std::optional<std::uint64_t> knownSize_;
  std::optional<std::uint32_t> knownNextFree_;
  mutable std::unordered_map<std::uint32_t, std::uint32_t> knownBlocks_;
  bool holdHeader_ = false;
  // The header's next free block is knownNextFree_, not yet written.
  bool headerHeld_ = false;
  // While the header is held, the blocks from heldBlock_ on as they are to
  // be written: memos appended side by side at the end of the file.
  mutable std::uint32_t heldBlock_ = 0;  // 0: none
  mutable std::string heldBlocks_;
  // Takes `bytes` for `block` into the blocks held back when it can: it
  // follows them or lies within them. False when it must be written now.
  bool holdBlocks(std::uint32_t block, const std::string& bytes);
};

// The bytes a memo occupies on disk: the text, the terminator, padding to
// whole blocks.
std::string memoBlocks(std::string_view text);

}  // namespace tlr::dbf
