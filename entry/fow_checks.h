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

// What the grid works on while it is open. Who is out, not out and
// retired comes from the batting card as it now stands, on every road (a
// new card, an import, an edit); the grid adds only what the card cannot
// say: where a retirement happened (its "Accept" answers and the stored
// "R" rows) and so who came back in. Who was in at each wicket, and the
// kind of each wicket, come from the stored partner texts or from what the
// cells were told, and only a changed outgoing batter (or another answer
// about who retired) makes the grid work them out again from that wicket
// on. Moving the cursor changes none of it.
struct FowGrid {
  // Loads the sheet's figures (fillFow) for the innings of `status`;
  // `imported` when the card is an import's, not yet stored.
  FowGrid(std::string_view alias, InningsStatus& status, bool imported = false);

  FowArray fall;
  InningsStatus& status;
  bool imported = false;     // an import's card, not yet stored
  bool club = false;         // a club sheet: the longer wordings
  bool elevenToBat = false;  // only eleven of the listed players could bat
  int wickets = 0;           // wicket columns: the innings' wickets
  // The last batting position that may come in: 11 when only eleven may
  // bat, otherwise the sheet's last player. Past him the first batter who
  // retired not out comes back in.
  int lastToBat = 0;
  // pairs[k - 1]: the batters in when wicket k fell, known for the first
  // pairs.size() wickets (and one more: who was in after the last one
  // recorded). They start as the stored partner texts name them (batters 1
  // and 2 when none do) and grow as each outgoing batter is checked.
  std::vector<CreasePair> pairs{{1, 2}};
  // [k - 1]: wicket k's outgoing batter and kind agree with its pair, as
  // stored or as its cell's check left them. A wicket whose outgoing batter
  // was changed without that check (the cursor moved up out of it), or
  // whose pair was worked out again after an earlier wicket changed, is
  // checked as its cell would be when the grid is finished; so is a wicket
  // whose row was no wicket's when the card was stored (an edit of the
  // batting card added or brought it back), and a stored wicket whose
  // outgoing batter the card does not have out, with every wicket after it.
  std::vector<bool> settled;
  // The retired list as the batting card gave it.
  std::vector<int> cardRetired;
  // [k - 1]: the batters wicket k's "Accept" put on the retired list.
  std::vector<std::vector<int>> retiredBy;
  // [k - 1]: the retired batter who came back in after wicket k because
  // nobody else was left to come in (0 none); he left the retired list.
  std::vector<int> backInAfter;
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
  // The kind of the stand unbroken at the end, as the card and what the
  // grid was told of retirements now make it: "B" when a retirement split
  // it, "U" when two batters are not out, otherwise the kind it has. The
  // grid shows it and stores it alike. Only for a grid that has the stand
  // (hasUnbroken).
  std::string unbrokenKind() const;
  // Whether the batter at a batting position is out on the batting card.
  bool isOutOnCard(int position) const;
  // Gives every wicket without a kind the kind "N" once the grid holds a
  // wicket's kind (it was typed into, or stored from a grid that was), so
  // that its blank batter is out of sequence whichever road the card came
  // by. A grid nobody typed into, and an import's wickets the export did
  // not give, keep no kind.
  void giveWicketsTheirKind();
  // Whether wicket k is the last of an innings in which nobody is left to
  // bat (the innings summary's rule), so that it fell at the total.
  bool isLastWicketOfAllOut(int k) const;
  // Whether the unbroken stand keeps the kind "B" the sheet gives it: a
  // retired batter who resumed is "Not Out" on the card once his innings
  // was saved, so only the grid that was told of his retirement can find
  // the kind again. It stays while no outgoing batter has been changed or
  // accepted out of turn here and the same two batters are not out.
  bool keepsStoredResumedStand() const;
  // The pair in when wicket k fell. Pairs not yet recorded up to it follow
  // from the wickets before, each outgoing batter taken as in turn.
  CreasePair pairAt(int k);
  // Who is in after wicket k fell with `in` at the crease and `out` out:
  // the survivor and the next batter in (nextIn). A batter who was not in
  // leaves the pair as it was.
  CreasePair pairAfter(int k, CreasePair in, int out) const;
  // The batter who comes in after wicket k when `candidate` is next in the
  // order: he himself, or, when he would be past the last who may bat, the
  // first batter then still retired not out.
  int nextIn(int k, int candidate) const;
  // The highest batting position at the crease, or out, up to wicket k:
  // a batter above it has not batted yet.
  int highestSeen(int k) const;
  // Whether `batter`, in after wicket k fell with `in` at the crease, came
  // back in: he is on the retired list and had batted before. A batter's
  // first coming in tells nothing, even when the card has him retired
  // later.
  bool comesBackIn(int k, CreasePair in, int batter) const;
  // Whether `next` are the pairs already recorded after wicket k.
  bool recordedAfter(int k, const std::vector<CreasePair>& next) const;
  // Records `next` as the pairs after wicket k (two after a wicket at which
  // both batters retired) in place of those recorded, whose later pairs
  // are then worked out again. A retired batter who batted before and is
  // named in them came back in.
  void replacePairsAfter(int k, const std::vector<CreasePair>& next);
  // Forgets who was in after wicket k: the later pairs and the comebacks
  // they brought are worked out again, and the later wickets checked again.
  void dropPairsAfter(int k);
  // The retired list as it stood when wicket k fell: the card's, with the
  // retirements wickets 1 to k were told of and without the batters who
  // came back in after wickets 1 to k - 1.
  std::vector<int> retiredAt(int k) const;
  // Sets the innings' retired list to what the card and every wicket make
  // it.
  void syncRetired();
  // The partner text of the batter at a batting position ("" for none).
  std::string labelOf(int position) const;
  // How many batters on the retired list the card still has "Retired (not
  // out)": one the grid was told retired who is "Not Out" or out on the
  // card came back, and counts as the card has him.
  int stillRetired() const;
  // Takes off the retired list what wicket k's "Accept" put there.
  void undoRetirements(int k);
  // What the stored pairs show of retirements, as if the cells had been
  // told: at a wicket marked "R" whose pair and the next are both stored, a
  // batter in at it who was not out and is not in at the next retired
  // there; a batter then retired who batted before and is in at the next
  // wicket came back. `kept` says, wicket by wicket, which pairs are the
  // stored ones.
  void learnStoredRetirements(const std::vector<bool>& kept);
  // A stored wicket whose outgoing batter the card does not have out (an
  // edit made him not out, retired or not batting) is not the card's any
  // more: it and every wicket after it are worked out again from the card
  // and checked as their cells would be when the grid is finished.
  void unsettleWicketsTheCardTookBack();
};

// OKSCORE: the score at the fall of wicket k as the cell is left; moving up
// is always allowed. Stores the score (and the partnerships it changes)
// when it is accepted.
bool okScore(FowGrid& grid, int k, int score, bool movingUp);

// OKBATNO: the outgoing batter of wicket k as the cell is left. Moving up
// accepts; a batter other than the one there is then checked when the grid
// is finished, and takes back the retirement this wicket's "Accept"
// recorded. Leaving otherwise checks the batter and stores him, the kind
// and the next pair when accepted; a batter other than the one there drops
// the later pairs, so that they follow from him.
bool okBatNo(FowGrid& grid, int k, int batter, bool movingUp);

// OKTIME: the time (hours * 100 + minutes) of the fall of wicket k, or of
// the end of the unbroken partnership; moving up is always allowed.
bool okTime(FowGrid& grid, int k, int time, bool movingUp);

// VALIDATEBATOUT: ";Batter <n> has been entered as the outgoing Batter for
// the <ordinal> wicket." for the first of the wickets before `before` whose
// outgoing batter (in `batters`, wicket 1 first) is `batter`, else "".
std::string validateBatOut(const std::vector<int>& batters, int batter, int before);

// OKFALLENTRY: the whole grid, wicket by wicket; checks the outgoing
// batter of every wicket not yet settled as its cell would, and sets the
// partner texts of every wicket and of the unbroken partnership. False
// sends the user back to the grid.
bool okFallEntry(FowGrid& grid);

}  // namespace tlr::entry
