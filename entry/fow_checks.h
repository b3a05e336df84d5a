// The checks of the fall-of-wickets grid: each cell as it is left (score,
// outgoing batter, time) and the whole grid when it is finished. They work
// on the grid's figures and on what the grid keeps while it is open: the
// batters at the crease when each wicket fell and what each accepted
// retirement put on the innings' retired list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "entry/fow_storage.h"
#include "entry/innings_status.h"

namespace tlr::entry {

// Two batting positions at the crease.
struct CreasePair {
  int a = 0;
  int b = 0;
  friend bool operator==(const CreasePair&, const CreasePair&) = default;
};

// The next pair after wicket `out` fell with `pair` in: the survivor and the
// next batter in (the larger of the two plus 1). A batter who was not in
// leaves the pair as it was.
CreasePair nextPair(CreasePair pair, int out);

// What the grid works on while it is open.
struct FowGrid {
  // Loads the sheet's figures (fillFow) for the innings of `status`.
  FowGrid(std::string_view alias, InningsStatus& status);

  FowArray fall;
  InningsStatus& status;
  bool club = false;         // a club sheet: the longer wordings
  bool elevenToBat = false;  // only eleven of the listed players could bat
  int wickets = 0;           // wicket columns: the innings' wickets
  // pairs[k - 1]: the batters in when wicket k fell. They start as the
  // stored partner texts name them (batters 1 and 2 when none do); a batter
  // cell left with another outgoing batter drops the pairs after it, which
  // are then recorded as the cells are left or worked out from the
  // outgoing batters.
  std::vector<CreasePair> pairs{{1, 2}};
  // [k - 1]: the batters wicket k's "Accept" put on the retired list.
  std::vector<std::vector<int>> retiredBy;
  // [k - 1]: wicket k's outgoing batter was accepted out of turn, so its
  // partnership shows "ERR".
  std::vector<bool> acceptedOutOfTurn;

  // What the sheet held when the grid opened: each wicket's outgoing
  // batter, and the kind and the two batters' codes of the stand after the
  // last wicket.
  struct Stored {
    std::vector<int> batOut;
    std::string unbrokenKind;
    CreasePair unbrokenCodes;
  } stored;

  // Whether the column after the last wicket holds a partnership still
  // unbroken at the end: no wicket fell, or two batters are not out.
  bool hasUnbroken() const;
  // Whether wicket k is the last of an innings in which nobody is left to
  // bat (the innings summary's rule), so that it fell at the total.
  bool isLastWicketOfAllOut(int k) const;
  // Whether the unbroken stand keeps the kind "B" the sheet gives it: a
  // retired batter who resumed is "Not Out" on the card once his innings
  // was saved, so only the grid that was told of his retirement can find
  // the kind again. It stays while no outgoing batter has been changed or
  // accepted out of turn here and the same two batters are not out.
  bool keepsStoredResumedStand() const;
  // The pair in when wicket k fell, recording the pairs up to it by
  // nextPair() where the cells have not recorded them.
  CreasePair pairAt(int k);
  // The partner text of the batter at a batting position ("" for none).
  std::string labelOf(int position) const;
  // Takes off the retired list what wicket k's "Accept" put there.
  void undoRetirements(int k);
};

// OKSCORE: the score at the fall of wicket k as the cell is left; moving up
// is always allowed. Stores the score (and the partnerships it changes)
// when it is accepted.
bool okScore(FowGrid& grid, int k, int score, bool movingUp);

// OKBATNO: the outgoing batter of wicket k as the cell is left. Moving up
// drops the pairs recorded after wicket k and takes back the retirement
// its "Accept" recorded. Stores the batter, the kind and the next pair when
// accepted; a batter other than the one stored drops the later pairs too,
// so that they follow from him.
bool okBatNo(FowGrid& grid, int k, int batter, bool movingUp);

// OKTIME: the time (hours * 100 + minutes) of the fall of wicket k, or of
// the end of the unbroken partnership; moving up is always allowed.
bool okTime(FowGrid& grid, int k, int time, bool movingUp);

// VALIDATEBATOUT: ";Batter <n> has been entered as the outgoing Batter for
// the <ordinal> wicket." for the first of the wickets before `before` whose
// outgoing batter (in `batters`, wicket 1 first) is `batter`, else "".
std::string validateBatOut(const std::vector<int>& batters, int batter, int before);

// OKFALLENTRY: the whole grid, wicket by wicket; sets the partner texts of
// every wicket and of the unbroken partnership. False sends the user back
// to the grid.
bool okFallEntry(FowGrid& grid);

}  // namespace tlr::entry
