// The record browser's operations that menu actions call by name.
#pragma once

namespace tlr::registers {

// Adds VariBrowse and the maintenance menu's ResetMemberships,
// MembershipCheck and MergePlayer to the program's operation registry,
// replacing the stand-ins registered before. F2 and the player lists' Enter
// call the player card, DISPLAYPLAYER, which the statistics screens
// register; the seasonal and form lists' Enter reach stand-ins
// (SEASONALBROWSE, SHOWRECENTFORM) that say they are not there yet, added
// only where nothing has those names.
void registerBrowserOperations();

}  // namespace tlr::registers
