// The record browser's operations that menu actions call by name.
#pragma once

namespace tlr::registers {

// Adds VariBrowse and the maintenance menu's ResetMemberships,
// MembershipCheck and MergePlayer to the program's operation registry,
// replacing the stand-ins registered before. Until the report entry and the player
// statistics card are built, F7 and F2 reach stand-ins (PRINT and
// DISPLAYPLAYER) that say so; they are added only where nothing has that
// name yet.
void registerBrowserOperations();

}  // namespace tlr::registers
