// The title every screen of the program carries: the club's name in
// capitals, then the program's name and version.
#pragma once

#include <string>
#include <string_view>

namespace tlr {

// The program's name and version as the title bar and the data show them.
inline constexpr std::string_view kProgramName = "TALLORA";
inline constexpr std::string_view kProgramVersion = "4.30";

// The name a new installation stores until the club gives its own.
inline constexpr std::string_view kClubNamePlaceholder = "[Your club name will appear here]";

// Where users are told to write when something is badly wrong.
inline constexpr std::string_view kSupportEmail = "support@tallora.example";

// The title for a club name: "LITTLE SNORING C.C. ▐ TALLORA Ver: 4.30"
// (code page 437 bytes).
std::string titleFor(std::string_view clubName);

// The title for the club name in the open control record (no club name
// while it is closed).
std::string titleText();

}  // namespace tlr
