// The settings as operations the "Other" menu rows call by name.
#pragma once

namespace tlr {

// Registers "SetDateFormat", "SETSCOREFORMAT", "SETJUNIORAGE",
// "SetSplitYear" and "SETCLUBNAME" in the program's operation registry,
// replacing any stand-in of the same name.
void registerSettingsOperations();

}  // namespace tlr
