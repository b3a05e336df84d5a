// The record browser's operations that menu actions call by name.
#pragma once

namespace tlr::registers {

// Adds VariBrowse and the maintenance menu's ResetMemberships,
// MembershipCheck and MergePlayer to the program's operation registry,
// replacing the stand-ins registered before. F2 and the player lists' Enter
// call the player card, DISPLAYPLAYER, which the statistics screens
// register; the seasonal list's Enter reaches a stand-in SEASONALBROWSE
// that says it is not there yet, added only where nothing has that name.
void registerBrowserOperations();

}  // namespace tlr::registers
