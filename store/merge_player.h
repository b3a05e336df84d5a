// Two register rows of one person made one: the figures of the row merged
// (the source) are added into the row kept (the target), the source is
// deleted, and every stored innings row that names the source names the
// target instead. The remedy for a player entered twice, typically once by
// hand and once by a match import under another form of his name.
#pragma once

namespace tlr::store {

// MergePlayer: the two picks, the choice of the row kept, the confirmation
// and the merge. The merge changes the register and the innings rows as
// one unit: every change is stored or none is.
void mergePlayer();

}  // namespace tlr::store
