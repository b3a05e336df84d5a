// The record browser's operations that menu actions call by name.
#pragma once

namespace tlr::registers {

// Adds VariBrowse and the maintenance menu's ResetMemberships,
// MembershipCheck and MergePlayer to the program's operation registry,
// replacing the stand-ins registered before. Until the player statistics
// card is built, F2 and the player lists' Enter reach a stand-in
// (DISPLAYPLAYER) that says so; it is added only where nothing has that
// name yet.
void registerBrowserOperations();

}  // namespace tlr::registers
