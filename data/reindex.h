// Rebuilding every index of the permanent tables, and packing them.
#pragma once

#include <string_view>

namespace tlr {

enum class ReindexResult {
  Completed,
  // The start-up utility found the players table missing or of an older
  // layout: nothing was rebuilt.
  Stopped,
  // The tables could not all be opened: nothing was rebuilt.
  OpenFailed,
  // "FUNC" or "PACK" did their work but the tables could not be opened
  // again; the user has been told, and the caller must end the program
  // through its normal exit, as a failure, instead of running on without
  // tables.
  ReopenFailed,
  // The pack or the re-index could not be made; the user has been told, and
  // the tables hold what they held and are open again.
  Failed,
};

// Modes: "" (the start-up utility: no table open before or after), "FUNC"
// (re-index from the menu) and "PACK" (remove deleted records; menu and exit)
// with the tables open before and after, and "UPGRADE" (inside the upgrade:
// no tones, the screen left as it is). Every file still under a legacy name
// takes its numbered name first. Any other mode counts as "".
ReindexResult reindexFiles(std::string_view mode = "");

// Erases what index builds of killed runs left in the working folder: an
// index's name (a permanent table's under either naming, the menu's, a work
// table's) followed by ".tmp" and the process id of the run that was
// building it, when that run has ended; regular files only, never a link.
// Call it only while this run holds the control table exclusively, so that
// no other run can be building an index there.
void removeLeftOverIndexBuilds();

}  // namespace tlr
