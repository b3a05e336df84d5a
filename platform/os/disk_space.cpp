#include "platform/os/disk_space.h"

#include <sys/stat.h>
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

std::filesystem::path mountPoint(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path here = std::filesystem::canonical(path.empty() ? "." : path, ec);
  struct stat info {};
  if (ec || ::stat(here.c_str(), &info) != 0) return {};
  // Up the folders while the parent lies on the same device: the last one
  // on it is where the file system is mounted.
  for (;;) {
    const std::filesystem::path parent = here.parent_path();
    struct stat above {};
    if (parent == here || ::stat(parent.c_str(), &above) != 0 || above.st_dev != info.st_dev)
      return here;
    here = parent;
  }
}

}  // namespace tlr::os
