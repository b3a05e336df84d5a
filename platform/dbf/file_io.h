// Positioned reads and writes on file descriptors for the table engine. Every
// failure is turned into a DbfError naming the file, so a short read of a
// damaged table is reported like any other damage.
//
// Every read, write, size and sync of the engine's open files goes through
// here, so that a journal unit (journal.h) can hold a file's writes back in
// memory (held_writes.h) and the test hook (engine_hook.h) sees them all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tlr::dbf {

// Owns one descriptor and closes it once.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// An open file of the engine: a table, its memo file or an index.
struct OpenFile {
  int fd = -1;
  std::filesystem::path path;
};

// Opens with O_CLOEXEC; -1 with errno set on failure.
int openFile(const std::filesystem::path& path, int flags, int mode = 0666);

std::uint64_t fileSize(int fd, const std::filesystem::path& file);

// Reads up to `length` bytes at `offset`; fewer only at the end of the file.
std::string readAt(int fd, std::uint64_t offset, std::size_t length,
                   const std::filesystem::path& file);
// The same into `out`, without allocating; returns the bytes read.
std::size_t readUpTo(int fd, std::uint64_t offset, char* out, std::size_t length,
                     const std::filesystem::path& file);
// Reads exactly `length` bytes at `offset` into `out`, or throws naming the
// file with `what` (e.g. "record 12") as the thing that was cut short.
void readExactlyAt(int fd, std::uint64_t offset, char* out, std::size_t length,
                   const std::filesystem::path& file, std::string_view what);
void writeAt(int fd, std::uint64_t offset, std::string_view bytes,
             const std::filesystem::path& file);
void truncateTo(int fd, std::uint64_t size, const std::filesystem::path& file);
void syncData(int fd, const std::filesystem::path& file);

// The reason text of the current errno, for messages.
std::string systemReason(int error);

// Little-endian fields of the headers.
inline std::uint32_t readLe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
         std::uint32_t(u[3]) << 24;
}
inline std::uint16_t readLe16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(u[0] | u[1] << 8);
}
inline void writeLe32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void writeLe16(char* p, std::uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}

}  // namespace tlr::dbf
