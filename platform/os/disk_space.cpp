#include "platform/os/disk_space.h"

#include <sys/statvfs.h>

namespace tlr::os {

std::optional<DiskSpace> diskSpace(const std::filesystem::path& folder) {
  struct statvfs info {};
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  if (::statvfs(where.c_str(), &info) != 0) return std::nullopt;
  const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  DiskSpace space;
  space.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * unit;
  space.usedBytes = static_cast<std::uint64_t>(info.f_blocks - info.f_bfree) * unit;
  space.freeBytes = static_cast<std::uint64_t>(info.f_bavail) * unit;
  return space;
}

}  // namespace tlr::os
