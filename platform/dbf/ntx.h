// Single-key index files (.NTX): 1024-byte pages holding a B-tree of
// fixed-size key byte strings with the record number of each key.
//
// The layer knows nothing of expressions: it orders byte strings (plain
// unsigned byte order, reversed for a descending file, then by record number)
// and keeps the key and condition texts in the header as texts only. The work
// area compiles its own definitions and turns values into key bytes
// (index_key.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/file_io.h"

namespace tlr::dbf {

// What the header of a file says about its index.
struct NtxHeader {
  std::string keyText;
  std::string conditionText;  // empty for none
  int keySize = 0;            // 1 .. kMaxKeySize bytes
  int decimals = 0;           // of a numeric key
  bool unique = false;
  bool descending = false;
};

struct NtxEntry {
  std::string key;  // keySize bytes
  std::uint32_t recordNumber = 0;

  bool operator==(const NtxEntry&) const = default;
};

class NtxFile;

// Collects the keys of an index being created and writes the whole file in
// one pass: the keys are sorted once and the pages filled bottom-up, which is
// far faster than inserting them one by one.
class NtxBuilder {
 public:
  explicit NtxBuilder(NtxHeader header);
  void reserve(std::size_t entries);
  // `key` must be exactly keySize bytes.
  void add(std::string_view key, std::uint32_t recordNumber);
  // Writes the file, replacing any file of that name only once the new one
  // is complete, and (when `durable`) once it is on the disk, in one step.
  // When not durable the old file is removed just before the new one takes
  // its name: a crash between the two leaves no index there, never half of
  // one. Throws DbfError naming the file when it cannot be written.
  void write(const std::filesystem::path& file, bool durable = true);
  // The same, and the new file open as NtxFile::open would give it (not
  // read-only), made from the bytes written instead of read back.
  std::unique_ptr<NtxFile> writeAndOpen(const std::filesystem::path& file, bool durable = true);
  // Writes the entries over an open index file, in place of all it held,
  // through the same file: where a journal unit holds the file's writes,
  // it holds these too, while a new file put under its name would be no
  // file of the unit. Not atomic on its own.
  void writeOver(NtxFile& file);

 private:
  // Writes the file; when `opened` is given, opens it there from the bytes.
  void writeFile(const std::filesystem::path& file, bool durable, std::unique_ptr<NtxFile>* opened);

  NtxHeader header_;
  std::string keys_;
  std::vector<std::uint32_t> recordNumbers_;
};

// An open index file. Every page reachable from the root is read and checked
// at open; changes are written through to the file page by page as they are
// made, so the file is always a complete index.
class NtxFile {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxKeySize = 250;

  ~NtxFile();
  NtxFile(const NtxFile&) = delete;
  NtxFile& operator=(const NtxFile&) = delete;

  // Opens and checks a file; throws DbfError naming the file when it is
  // missing, unreadable or damaged (bad header, bad page, keys out of order,
  // a record named by two entries: no record has two keys). Given a count
  // of its table's records, asked for once the open has walked the entries
  // (so that records appended meanwhile count), an entry naming a record
  // past it is damage too, and so are more entries than records. A reload
  // checks the file as the open does, the count aside.
  static std::unique_ptr<NtxFile> open(const std::filesystem::path& file, bool readOnly = false,
                                       const std::function<std::uint32_t()>& tableRecords = {});

  const std::filesystem::path& path() const;
  const NtxHeader& header() const;
  OpenFile openFile() const;
  // While held, the changes are kept in memory, each page as it would
  // have been written and the header with the version its writes would
  // have given it, and written to the file when the hold ends, when the
  // file is asked for (openFile) or at close, where a failure goes
  // unheard: for an index rebuilt for each use, written by many inserts
  // one after another. The file ends up with the same bytes.
  void holdWrites(bool hold);
  // Reads every page afresh from the file, dropping what is held in memory
  // (a journal unit was rolled back under it).
  void reload();
  std::size_t size() const;  // entries in the index
  // A number that changes whenever an entry is inserted or removed or the
  // file is read again (reload), and that no other state of any open index
  // file shares: whoever keeps an entry found here can tell whether the
  // tree still holds it where it was.
  std::uint64_t stamp() const;

  // Adds an entry; for a unique index a key already present is not added
  // (the first record with a key keeps it). Returns whether it was added.
  bool insert(std::string_view key, std::uint32_t recordNumber);
  // Removes an entry; false when it was not in the index.
  bool remove(std::string_view key, std::uint32_t recordNumber);
  bool contains(std::string_view key, std::uint32_t recordNumber) const;

  // Movement in index order; nullopt past either end.
  std::optional<NtxEntry> first() const;
  std::optional<NtxEntry> last() const;
  // The entry following / preceding the position (key, record number), which
  // need not itself be in the index.
  std::optional<NtxEntry> after(std::string_view key, std::uint32_t recordNumber) const;
  std::optional<NtxEntry> before(std::string_view key, std::uint32_t recordNumber) const;
  // The same in place: `entry` becomes the entry following (`forward`) or
  // preceding its position, its storage used again; false (and `entry`
  // unchanged) when there is none. A walk steps so from entry to entry.
  bool step(NtxEntry& entry, bool forward) const;
  // The first entry whose key, cut to the length of `prefix`, is not before
  // `prefix` in index order (a prefix longer than the key is cut to it).
  std::optional<NtxEntry> lowerBound(std::string_view prefix) const;
  // Whether the key begins with `prefix` (cut to the key size).
  bool keyMatches(std::string_view key, std::string_view prefix) const;
  // Adds to `records` the record numbers of the entries from lowerBound(from)
  // on, in index order, up to the last whose key, cut to the length of
  // `through` (or `through` cut to the key), is not after `through`: what
  // stepping from lowerBound(from) finds, read off the pages in one pass.
  void recordsInRange(std::string_view from, std::string_view through,
                      std::vector<std::uint32_t>& records) const;

  // Every entry in index order (tests and checks).
  std::vector<NtxEntry> entries() const;

 private:
  friend class NtxBuilder;
  // A file just written whole: its descriptor (taken over, open for reading
  // and writing) and its bytes.
  static std::unique_ptr<NtxFile> openWritten(const std::filesystem::path& file, int fd,
                                              std::string_view bytes);
  // A whole new file's bytes, header first, written over this one (see
  // NtxBuilder::writeOver) and read into its tree.
  void replaceWith(std::string& bytes);

  struct Impl;
  explicit NtxFile(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tlr::dbf
