#include "platform/os/downloads.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace tlr::os {
namespace {

// The XDG_DOWNLOAD_DIR value, with "$HOME" expanded (the only variable the
// file format allows); empty when the text sets none.
std::string downloadDirValue(const std::filesystem::path& home, std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  std::string value;
  const std::string key = "XDG_DOWNLOAD_DIR=";
  while (std::getline(lines, line)) {
    const auto start = line.find_first_not_of(" \t");
    if (start == line.npos || line.compare(start, key.size(), key) != 0) continue;
    std::string raw = line.substr(start + key.size());
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t'))
      raw.pop_back();
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
      raw = raw.substr(1, raw.size() - 2);
    if (raw.rfind("$HOME", 0) == 0)
      raw = home.string() + raw.substr(5);
    else if (raw.empty() || raw.front() != '/')
      continue;   // not a form the file may hold: ignore it
    value = raw;  // a later line overrides an earlier one
  }
  return value;
}

}  // namespace

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return "/";
}

std::filesystem::path downloadsFolderFrom(const std::filesystem::path& home,
                                          std::string_view userDirsText) {
  const std::string value = downloadDirValue(home, userDirsText);
  // Set to the home folder itself means "no Downloads folder" to the XDG
  // tools; the program still needs one, so it takes the usual place.
  if (value.empty() ||
      std::filesystem::path(value).lexically_normal() == (home / "").lexically_normal() ||
      std::filesystem::path(value).lexically_normal() == home.lexically_normal())
    return home / "Downloads";
  return std::filesystem::path(value).lexically_normal();
}

std::filesystem::path downloadsFolder() {
  const std::filesystem::path home = homeFolder();
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
    config = xdg;
  else
    config = home / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return downloadsFolderFrom(home, text);
}

std::string shownPathFrom(const std::filesystem::path& home, const std::filesystem::path& path) {
  const std::filesystem::path base = home.lexically_normal();
  const std::filesystem::path full = path.lexically_normal();
  if (base.empty() || base == "/" || !full.is_absolute()) return full.string();
  const std::filesystem::path below = full.lexically_relative(base);
  if (below.empty() || below == "." || *below.begin() == "..") return full.string();
  return (std::filesystem::path("~") / below).string();
}

std::string shownPath(const std::filesystem::path& path) {
  return shownPathFrom(homeFolder(), path);
}

}  // namespace tlr::os
