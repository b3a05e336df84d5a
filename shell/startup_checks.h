// The checks the program runs before it opens its data: the printing kit,
// files of the former prefix, the console setting, the control record with
// its version and view-only flag, the first installation, and the presence
// of all 32 data files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tlr {

struct StartupCheck {
  bool goOn = false;      // false: the user has been told why; the program ends as a failure
  bool viewOnly = false;  // the run's view-only flag, read once here
  // The data folder cannot be written (read-only media, a shared folder
  // without write rights): the run is view-only, its tables are opened
  // read-only through a private folder of links, where the work tables go.
  bool readOnly = false;
};

// Runs the checks in order for the command-line word (none, "RO", "FULL" or
// another). On success every file carries its numbered name, every index
// exists and no table is left open.
StartupCheck checkBeforeStart(const std::optional<std::string>& word);

// True when it has just changed the console registry settings and the
// program must stop. There are no such settings on this system.
bool regDefaultConsole();

// How a stored data version compares with this program's. A text that does
// not begin with a number (blank, "x?") is no version at all.
enum class DataVersion { Current, Newer, Older, NotANumber };
DataVersion compareDataVersion(std::string_view storedVersion);

// The command-line word's effect on the view-only flag: true for "RO", false
// for "FULL" (any case), nothing for any other word.
std::optional<bool> viewOnlySwitch(const std::optional<std::string>& word);

// True for a word that asks for the re-index utility: any word that does not
// begin with "RO" or "FULL" (any case).
bool asksForReindex(const std::optional<std::string>& word);

// The result of looking for the 32 data files.
enum class Presence { Complete, IndexMissing, FileMissing };
struct PresenceCheck {
  Presence presence = Presence::Complete;
  std::string missing;  // the first missing file, as listed
};
// Walks the list in order and stops at the first missing file.
PresenceCheck checkPresence(const std::vector<std::string>& names);

}  // namespace tlr
