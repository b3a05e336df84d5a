#include "kit/print_folder.h"

#include <unistd.h>

#include "platform/os/downloads.h"

namespace tlr::kit {
namespace {

std::filesystem::path& dataFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Whether this user may make a file in `folder` (a folder missing, or a
// name that is not a folder, cannot take one).
bool canWriteInto(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

void setPrintFolder(const std::filesystem::path& folder) {
  dataFolder() = folder;
}

std::optional<std::filesystem::path> printOutputFolder() {
  std::error_code ec;
  const std::filesystem::path data =
      dataFolder().empty() ? std::filesystem::current_path(ec) : dataFolder();
  for (const std::filesystem::path& folder : {data, os::downloadsFolder(), os::homeFolder()}) {
    if (!folder.empty() && canWriteInto(folder)) return std::filesystem::absolute(folder, ec);
  }
  return std::nullopt;
}

}  // namespace tlr::kit
