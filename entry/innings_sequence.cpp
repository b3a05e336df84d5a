// The innings sequence is read from the match record at every call: the
// follow-on is decided only after the second innings, and an edit may
// change who batted first.

#include "entry/innings_sequence.h"

#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/operation_frame.h"

namespace tlr::entry {

std::vector<std::string> inningsSequence(int inningsPerSide, std::string_view mode) {
  TLR_OP("INNINGSSEQUENCE");
  const dbf::WorkArea* match = workspace().find(kMatchAlias);
  const bool clubFirst = match != nullptr && match->get("BATFIRST").asLogical();
  const bool followOn = match != nullptr && match->get("FOLLOWON").asLogical();
  const std::string club1(kClub1), opps1(kOpps1), club2(kClub2), opps2(kOpps2);

  std::vector<std::string> sequence;
  if (inningsPerSide < 2) {
    sequence = clubFirst ? std::vector{club1, opps1} : std::vector{opps1, club1};
  } else if (clubFirst) {
    sequence = followOn ? std::vector{club1, opps1, opps2, club2}
                        : std::vector{club1, opps1, club2, opps2};
  } else {
    sequence = followOn ? std::vector{opps1, club1, club2, opps2}
                        : std::vector{opps1, club1, opps2, club2};
  }
  if (mode == "EDIT" && match != nullptr) {
    const char* lastOvers = inningsPerSide < 2 ? "OVERS2ND" : "OVERS4TH";
    if (match->get(lastOvers).asNumber() == 0) sequence.pop_back();
  }
  return sequence;
}

}  // namespace tlr::entry
