// The dismissal list: the 15 ways a batter's innings is recorded, in their
// fixed order. The position (1 to 15) is the dismissal code the whole
// program uses; sheets and INDIV store the text.
#pragma once

#include <array>
#include <string_view>

namespace tlr::entry {

struct Dismissal {
  std::string_view text;
  bool wicket;         // counts as a wicket of the innings
  bool bowlerChosen;   // credited to a bowler, who is picked
  bool fielderChosen;  // names a fielder, who is picked
};

inline constexpr std::array<Dismissal, 15> kDismissals{{
    {"Not Out", false, false, false},
    {"Caught", true, true, true},
    {"Bowled", true, true, false},
    {"L.B.W.", true, true, false},
    {"Run Out", true, false, true},
    {"Stumped", true, true, true},
    {"Hit Wicket", true, true, false},
    {"Handled the Ball", true, false, false},
    {"Hit Ball Twice", true, false, false},
    {"Timed Out", true, false, false},
    {"Obstructing the Field", true, false, false},
    {"Retired Out", true, false, false},
    {"Retired (not out)", false, false, false},
    {"Absent", false, false, false},
    {"Did Not Bat", false, false, false},
}};

enum DismissalCode : int {
  kNotOut = 1,
  kCaught = 2,
  kBowled = 3,
  kLbw = 4,
  kRunOut = 5,
  kStumped = 6,
  kHitWicket = 7,
  kHandledBall = 8,
  kHitBallTwice = 9,
  kTimedOut = 10,
  kObstructing = 11,
  kRetiredOut = 12,
  kRetiredNotOut = 13,
  kAbsent = 14,
  kDidNotBat = 15,
};

// The code of a stored dismissal text (trailing blanks ignored, exact case);
// 0 for an empty or unknown text such as the import's "UNIDENTIFIED!".
constexpr int dismissalCode(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  for (std::size_t i = 0; i < kDismissals.size(); ++i) {
    if (kDismissals[i].text == text) return static_cast<int>(i) + 1;
  }
  return 0;
}

constexpr std::string_view dismissalText(int code) {
  return code >= 1 && code <= static_cast<int>(kDismissals.size()) ? kDismissals[code - 1].text
                                                                   : std::string_view{};
}

constexpr bool isWicket(int code) {
  return code >= 1 && code <= static_cast<int>(kDismissals.size()) && kDismissals[code - 1].wicket;
}

}  // namespace tlr::entry
