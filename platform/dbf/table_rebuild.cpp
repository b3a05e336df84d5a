// Pack and zap: the operations that rewrite a whole table.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dbf/field_codec.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_impl.h"
#include "platform/os/own_file.h"

namespace tlr::dbf {

namespace {

constexpr std::size_t kPackChunkBytes = 1 << 20;

// Walks the records of a table in large sequential reads.
class RecordReader {
 public:
  RecordReader(const TableLayout& layout, int fd, const std::filesystem::path& path)
      : layout_(layout),
        fd_(fd),
        path_(path),
        perChunk_(std::max<std::size_t>(1, kPackChunkBytes / layout.recordLength)) {}

  // Calls visit(recordNumber, bytes) for each record in order.
  template <typename Visit>
  void forEach(Visit visit) {
    std::string chunk;
    for (std::uint32_t first = 1; first <= layout_.recordCount;) {
      const std::uint32_t count = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(perChunk_, layout_.recordCount - first + 1));
      chunk.resize(std::size_t(count) * layout_.recordLength);
      readExactlyAt(fd_, layout_.recordOffset(first), chunk.data(), chunk.size(), path_,
                    "record " + std::to_string(first));
      for (std::uint32_t i = 0; i < count; ++i)
        visit(first + i, std::string_view(chunk).substr(std::size_t(i) * layout_.recordLength,
                                                        layout_.recordLength));
      first += count;
    }
  }

 private:
  const TableLayout& layout_;
  int fd_;
  const std::filesystem::path& path_;
  std::size_t perChunk_;
};

std::vector<int> memoFieldIndexes(const TableLayout& layout) {
  std::vector<int> memoFields;
  for (std::size_t i = 0; i < layout.fields.size(); ++i)
    if (layout.fields[i].type == 'M') memoFields.push_back(static_cast<int>(i));
  return memoFields;
}

}  // namespace

void Table::pack() {
  Impl& t = *impl_;
  t.requireWritable();
  t.requireExclusive("pack");
  t.writeHeldFiles();
  t.requireNotHeld("pack");
  flushRecord();
  t.writeHeldAppends();
  t.window.clear();  // records move and disappear
  const std::vector<int> memoFields = memoFieldIndexes(t.layout);

  // First the live memos are written compactly to a new memo file beside
  // the old one. Nothing of the table changes until every record and memo
  // has been read, so a damaged memo stops the pack with the table intact.
  std::vector<std::uint32_t> newBlocks;
  std::filesystem::path newMemoPath;
  if (t.memo && !memoFields.empty()) {
    newMemoPath = t.memo->path();
    newMemoPath += ".pack";
    os::OwnFileOpening made = os::openOwnFile(newMemoPath, os::OwnFileWrite::Replace, O_RDWR);
    if (!made) throw DbfError(newMemoPath, made.reason);
    UniqueFd memoFd(made.fd);
    try {
      MemoFile::Builder builder(memoFd.get(), newMemoPath);
      RecordReader(t.layout, t.fd.get(), t.path)
          .forEach([&](std::uint32_t, std::string_view record) {
            if (record[0] == kDeletedFlag) return;
            for (int index : memoFields)
              newBlocks.push_back(
                  builder.add(t.memo->read(memoBlockOf(t.fieldBytes(record, index)))));
          });
      builder.finish();
      syncData(memoFd.get(), newMemoPath);
    } catch (...) {
      ::unlink(newMemoPath.c_str());
      throw;
    }
  }

  // Then the live records move down in place, with their new memo pointers.
  std::uint32_t kept = 0;
  std::size_t nextBlock = 0;
  std::string out;
  auto writeOut = [&](std::uint32_t firstNumber) {
    if (out.empty()) return;
    writeAt(t.fd.get(), t.layout.recordOffset(firstNumber), out, t.path);
    out.clear();
  };
  std::uint32_t outFirst = 1;
  RecordReader(t.layout, t.fd.get(), t.path).forEach([&](std::uint32_t, std::string_view record) {
    if (record[0] == kDeletedFlag) return;
    std::string copy(record);
    for (int index : memoFields) {
      const std::string pointer = memoPointerText(newBlocks[nextBlock++]);
      std::copy(pointer.begin(), pointer.end(),
                copy.begin() + t.layout.offsets[static_cast<std::size_t>(index)]);
    }
    out += copy;
    ++kept;
    if (out.size() >= kPackChunkBytes) {
      writeOut(outFirst);
      outFirst = kept + 1;
    }
  });
  writeOut(outFirst);
  t.layout.recordCount = kept;
  writeAt(t.fd.get(), t.layout.recordOffset(kept + 1), std::string(1, kEndOfFile), t.path);
  truncateTo(t.fd.get(), t.layout.recordOffset(kept + 1) + 1, t.path);
  t.headerChanged = true;
  t.writeUpdateStamp();
  if (!newMemoPath.empty()) t.memo->replaceWith(newMemoPath);

  goTo(1);
  if (t.observer) t.observer->tableRebuilt(*this);
}

void Table::zap() {
  Impl& t = *impl_;
  t.requireWritable();
  t.requireExclusive("zap");
  t.writeHeldFiles();
  t.requireNotHeld("zap");
  // Appends held back would be cut off with the rest.
  t.heldFirst = 0;
  t.heldRecords.clear();
  t.window.clear();
  t.dirty = false;
  t.appended = false;
  t.layout.recordCount = 0;
  truncateTo(t.fd.get(), t.layout.headerLength, t.path);
  writeAt(t.fd.get(), t.layout.headerLength, std::string(1, kEndOfFile), t.path);
  t.headerChanged = true;
  t.writeUpdateStamp();
  if (t.memo) t.memo->reset();
  t.positionOnPhantom();
  if (t.observer) t.observer->tableRebuilt(*this);
}

}  // namespace tlr::dbf
