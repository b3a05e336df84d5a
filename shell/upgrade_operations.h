// The start-up's version steps: the upgrade of older data and the heading of
// the check for a newer program.
#pragma once

#include "data/upgrade.h"

namespace tlr {

// The upgrade's calls into the match entry (the rain rule), the store (MVP
// points) and the statistics (the validation).
UpgradeHooks upgradeHooks();

// CHECKFORAPPUPDATE: the heading, shown and taken away at once.
void checkForAppUpdate();

// Registers "UPGRADEAPP" (ending the program when the upgrade failed) and
// "CHECKFORAPPUPDATE".
void registerUpgradeOperations();

}  // namespace tlr
