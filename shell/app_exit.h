// The normal way out of the program.
#pragma once

namespace tlr {

// Stamps the last-used date in the control record (under a record lock; no
// stamp when the lock is refused), packs the tables when more than ten
// deleting operations were counted and the data folder is not view-only,
// then ends through appEnd() with `status` (not 0 when the run was refused
// or failed at its start), or with 1 when the tables could not be opened
// again after the pack. Never returns.
[[noreturn]] void appExit(int status = 0);

// Closes every table, clears the screen in "w/n" and ends the process with
// that status (not 0 after a failure that stops the program).
[[noreturn]] void appEnd(int status = 0);

// The exit's pack rule: more than ten deleting operations since the last
// pack, never in a view-only folder.
bool packDueAtExit(bool viewOnly, double deleteCount);

}  // namespace tlr
