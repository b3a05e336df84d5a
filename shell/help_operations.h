// The operations of the welcome screen, help, about screen and backup, by
// the names the start-up, the menu rows and F1 call them.
#pragma once

namespace tlr {

// Registers "APPWELCOME", "HELP", "ABOUT" and "BACKUPTLR", replacing any
// stand-ins registered under those names before. Called at program start,
// after the shell's own operations.
void registerHelpAndBackupOperations();

}  // namespace tlr
