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

}  // namespace tlr::os
