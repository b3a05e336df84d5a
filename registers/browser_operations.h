// The record browser's operations that menu actions call by name.
#pragma once

namespace tlr::registers {

// Adds VariBrowse to the program's operation registry, replacing the
// stand-in registered before. Until the report entry is built, F7 reaches a
// stand-in PRINT that says so; it is added only where nothing has that name
// yet. F2 calls the player card, DISPLAYPLAYER, which the statistics
// screens register.
void registerBrowserOperations();

}  // namespace tlr::registers
