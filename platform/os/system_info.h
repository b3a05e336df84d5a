// Facts about the machine and the running program, shown on the technical
// information screen and written into the error log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tlr::os {

// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64": the distribution's
// name from /etc/os-release and the kernel's release.
std::string operatingSystem();
// The distribution name held in an os-release text (PRETTY_NAME, else NAME
// and VERSION); empty when it names none.
std::string osReleaseName(std::string_view osReleaseText);

// The compiler and its version that built the program, e.g. "GCC 12.2.0".
std::string compilerVersion();
// The linker that linked the program, as its version line reads ("GNU ld
// (GNU Binutils for Debian) 2.40"); "n/a" when the build could not tell.
std::string linkerVersion();

// Memory figures of the system in kilobytes (1,024 bytes).
struct MemoryFigures {
  std::uint64_t totalKb = 0;
  std::uint64_t freeKb = 0;
  std::uint64_t availableKb = 0;  // free plus what the system can reclaim at once
  std::uint64_t swapTotalKb = 0;
  std::uint64_t swapFreeKb = 0;
};
std::optional<MemoryFigures> memoryFigures();
// The figures held in a /proc/meminfo text; missing lines stay 0.
MemoryFigures parseMemInfo(std::string_view memInfoText);

// The running program's file (its full path) and the current folder.
std::filesystem::path programFile();
std::filesystem::path currentFolder();

// The value of an environment variable, or nothing when it is unset or its
// name suggests a secret (holding TOKEN, PASS, SECRET, KEY, CREDENTIAL, AUTH
// or PRIVATE in any case): such values are never shown or logged.
std::optional<std::string> environmentValue(std::string_view name);
bool nameSuggestsSecret(std::string_view name);

}  // namespace tlr::os
