// The record browser's operations that menu actions call by name.
#pragma once

namespace tlr::registers {

// Adds VariBrowse and the maintenance menu's ResetMemberships and
// MembershipCheck to the program's operation registry. F2 and the player
// lists' Enter call the player card, DISPLAYPLAYER, which the statistics
// screens register.
void registerBrowserOperations();

}  // namespace tlr::registers
