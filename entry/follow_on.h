// After the second innings of a two-innings match: whether the follow-on
// was enforced (and whether a fourth innings followed), or, in a match with
// a super over, which side batted first in it. Either way the answer decides
// whether the third and fourth innings change places.
#pragma once

#include <string>

#include "entry/match_fields.h"
#include "entry/result_asker.h"
#include "kit/network.h"

namespace tlr::entry {

struct FollowOnAnswer {
  bool followOn = false;
  bool askedFourthInnings = false;  // no4thInns holds the answer
  bool no4thInns = false;
};

// The lead needed to enforce the follow-on in a match of `days` days (after
// days lost without play): 200 for 5 days, 150 for 3 or 4, 100 for 2, 75
// otherwise.
int followOnThreshold(int days);

// The decision from the first two innings, asking the user what the figures
// cannot tell. `secondSide` is the name of the side that batted second.
FollowOnAnswer followOnAnswer(const MatchFields& match, const std::string& secondSide,
                              ResultAsker& asker);

// SETFOLLOWON on the match in work: sets MATCH's FOLLOWON and, when asked,
// NO4THINNS.
void setFollowOn(ResultAsker& asker, dbf::Workspace& tables = workspace());
void setFollowOn();

}  // namespace tlr::entry
