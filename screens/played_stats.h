// PLAYEDSTATS: the turnout statistics of the season the team records stand
// on, for the turnout screen and the printed turnout report: how many
// players played how many matches (in bands scaled to the most matches
// played), the matches by the number of players the club fielded, and the
// players and matches of the season. Figures only; nothing is drawn.
#pragma once

#include <string>
#include <vector>

namespace tlr::screens {

struct PlayedBand {
  std::string label;  // "  8-9  ", " 15-19 ", " >  500", "   1   "
  int players = 0;
};

struct TeamSizeMatches {
  int size = 0;  // 6 (or fewer) to 15 (or more)
  int matches = 0;
};

struct TurnoutStats {
  std::vector<PlayedBand> bands;       // highest band first, "   1   " last
  std::vector<TeamSizeMatches> sizes;  // the sizes fielded in at least one match
  int sizedMatches = 0;                // the matches of those sizes together
  // The different players and the matches of the season: in the
  // all-seasons view a player counts once however many seasons he played,
  // and his matches of every season are added up for the bands.
  int players = 0;
  int matches = 0;
};

// The statistics of the current TEAMRECS row's season ("CUMULATIVE", a
// season label or "ALL SEASONS") from AVE, TEAMRES and that row. AVE keeps
// its order, filter and record; TEAMRECS is selected, on the same row.
TurnoutStats playedStats();

// The band limits for the most matches anyone played, highest first.
std::vector<int> playedBandLimits(int highest);

}  // namespace tlr::screens
