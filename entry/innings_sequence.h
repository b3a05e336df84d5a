// The innings sequence: the team sheets in the order their sides batted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr::entry {

// INNINGSSEQUENCE from the match record (who batted first, follow-on):
// two sheet aliases with one innings a side, four with two. In "EDIT" a
// last innings with no overs stored is left out.
std::vector<std::string> inningsSequence(int inningsPerSide, std::string_view mode);

}  // namespace tlr::entry
