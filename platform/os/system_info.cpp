/*
 * Collects facts about the system from os-release and /proc texts, uname, and macros set when the
 * program is built. osReleaseName and parseMemInfo only interpret text given to them;
 * operatingSystem and memoryFigures do the reading around them. No state is kept between calls,
 * and a source that cannot be read shows up as an empty string or path, or as nullopt.
 */
#include "platform/os/system_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace tlr::os {
namespace {

// A file that cannot be opened gives an empty string, which the callers take as "not there".
// Reading runs to the end of the stream because files under /proc report a size of 0.
std::string readWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// An os-release value: KEY="text" or KEY=text; quotes and backslash escapes
// removed.
std::string osReleaseValue(std::string_view text, std::string_view key) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    // The length test guarantees that a character follows the key, and requiring '=' there keeps
    // NAME from matching "NAME_X=1". The first matching line wins.
    if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 ||
        line[key.size()] != '=')
      continue;
    std::string_view value = std::string_view(line).substr(key.size() + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
      // The character after a backslash is taken as it is, so \" becomes a plain quote; a
      // backslash at the very end is kept.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      out.push_back(value[i]);
    }
    return out;
  }
  return {};
}

}  // namespace

std::string osReleaseName(std::string_view osReleaseText) {
  std::string name = osReleaseValue(osReleaseText, "PRETTY_NAME");
  if (!name.empty()) return name;
  name = osReleaseValue(osReleaseText, "NAME");
  const std::string version = osReleaseValue(osReleaseText, "VERSION");
  // NAME "Debian GNU/Linux" and VERSION "12 (bookworm)" are joined by a blank; VERSION without
  // NAME gives an empty result.
  if (!name.empty() && !version.empty()) name += " " + version;
  return name;
}

std::string operatingSystem() {
  std::string text = readWholeFile("/etc/os-release");
  if (text.empty()) text = readWholeFile("/usr/lib/os-release");
  std::string name = osReleaseName(text);
  struct utsname kernel {};
  if (::uname(&kernel) == 0) {
    if (!name.empty()) name += ", ";
    name += std::string(kernel.sysname) + " " + kernel.release;
  }
  return name;
}

// Clang defines __GNUC__ too, so it has to be tested first.
std::string compilerVersion() {
#if defined(__clang__)
  return "Clang " __clang_version__;
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#else
  return "C++ compiler";
#endif
}

std::string linkerVersion() {
#if defined(TLR_LINKER_VERSION)
  return TLR_LINKER_VERSION;
#else
  return "n/a";
#endif
}

MemoryFigures parseMemInfo(std::string_view memInfoText) {
  MemoryFigures figures;
  std::istringstream lines{std::string(memInfoText)};
  std::string key;
  std::uint64_t value = 0;
  std::string unit;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    // "MemTotal: 16384 kB" gives the key "MemTotal:", colon included, and 16384; the unit is not
    // read. A line without a number in second place is skipped.
    if (!(fields >> key >> value)) continue;
    if (key == "MemTotal:")
      figures.totalKb = value;
    else if (key == "MemFree:")
      figures.freeKb = value;
    else if (key == "MemAvailable:")
      figures.availableKb = value;
    else if (key == "SwapTotal:")
      figures.swapTotalKb = value;
    else if (key == "SwapFree:")
      figures.swapFreeKb = value;
  }
  return figures;
}

std::optional<MemoryFigures> memoryFigures() {
  const std::string text = readWholeFile("/proc/meminfo");
  if (text.empty()) return std::nullopt;
  return parseMemInfo(text);
}

std::filesystem::path programFile() {
  std::error_code ec;
  // Linux adds " (deleted)" to this link's target once the running file has been removed, so the
  // path need not exist.
  auto file = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : file;
}

std::filesystem::path currentFolder() {
  std::error_code ec;
  auto folder = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path() : folder;
}

bool nameSuggestsSecret(std::string_view name) {
  // PASS covers PASSWORD, PASSWD and PASSPHRASE.
  static constexpr std::array<std::string_view, 7> kSecretWords = {
      "TOKEN", "PASS", "SECRET", "KEY", "CREDENTIAL", "AUTH", "PRIVATE"};
  const std::string upper = upperCase(name);
  // The words match anywhere in the name, so XAUTHORITY is held back just like API_TOKEN.
  return std::any_of(kSecretWords.begin(), kSecretWords.end(),
                     [&](std::string_view word) { return upper.find(word) != upper.npos; });
}

std::optional<std::string> environmentValue(std::string_view name) {
  if (name.empty() || nameSuggestsSecret(name)) return std::nullopt;
  // getenv needs a terminated string, which a string_view does not promise, so the name is copied
  // first.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace tlr::os
