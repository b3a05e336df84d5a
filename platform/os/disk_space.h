// Size figures of the file system that holds a folder, for the technical
// information screen and the start-up's free-space check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tlr::os {

struct DiskSpace {
  std::uint64_t totalBytes = 0;
  std::uint64_t usedBytes = 0;
  std::uint64_t freeBytes = 0;  // what this user may still write
};

// Empty when the folder cannot be examined.
std::optional<DiskSpace> diskSpace(const std::filesystem::path& folder);

// The folder where the file system holding `path` is mounted ("/" when it
// is the root's); empty when the path cannot be examined.
std::filesystem::path mountPoint(const std::filesystem::path& path);

}  // namespace tlr::os
