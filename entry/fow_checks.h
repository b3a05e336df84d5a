// The checks of the fall-of-wickets grid: each cell as it is left (score,
// outgoing batter, time) and the whole grid when it is finished. They work
// on the grid's figures, the batting card, and what the grid was told while
// it is open: the answers to its questions, from which the crease at each
// wicket is replayed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/fow_crease.h"
#include "entry/fow_storage.h"
#include "entry/innings_status.h"

namespace tlr::entry {

// What the grid works on while it is open. Who is out, not out, retired
// and absent comes from the batting card as it now stands, on every road
// (a new card, an import, an edit); the retired list the innings is left
// with is the card's. Who was in at each wicket, and so the kind of each
// wicket and its partner texts, comes from one replay of the innings
// (fow_crease.h) from the card and what the grid was told: each wicket's
// outgoing batter and the answers to its questions, and what the stored
// rows show of retirements. Moving the cursor changes none of it.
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
  // bat, otherwise the sheet's last player. Past him a batter who retired
  // not out comes back in.
  int lastToBat = 0;
  // [k - 1]: what the grid was told of wicket k besides its figures, and
  // what its stored row shows (the outgoing batter itself is the figure in
  // `fall`).
  std::vector<WicketAnswers> told;

  // What the sheet held when the grid opened: each wicket's outgoing
  // batter, and the kind and the two batters' codes of the stand after the
  // last wicket.
  struct Stored {
    std::vector<int> batOut;
    std::string unbrokenKind;
    CreasePair unbrokenCodes;
  } stored;

  // The crease at every wicket, as the card and the answers now make it.
  Replay replay() const;
  // The pair in when wicket k fell.
  CreasePair pairAt(int k) const;
  // What the batting card says of a batting position; a position past the
  // rows (the batter did not bat) has no word.
  std::optional<CardWord> cardWord(int position) const;
  // Whether wicket k's outgoing batter stands as he is: out on the card,
  // and one of the two in or accepted out of turn against the pair now in.
  bool standsAsTold(int k) const;
  // Forgets what wicket k was told besides its outgoing batter: a batter
  // changed there is no longer the one those answers were about.
  void forgetAnswers(int k);
  // Sets the kind of every wicket that has one from the replay: "R" for a
  // stand a retirement or an out-of-turn batter split, otherwise "N".
  void settleKinds();

  // Whether the column after the last wicket holds a partnership still
  // unbroken at the end: no wicket fell, or two batters are not out.
  bool hasUnbroken() const;
  // The kind of the stand unbroken at the end, as the card and what the
  // grid was told of retirements now make it: "B" when a retirement split
  // it (the two not out are not the two the replay has in after the last
  // wicket, or none fell and a batter retired), "U" when two batters are
  // not out, otherwise the kind it has; no kind when wickets fell and none
  // was recorded, so that no record counts a stand nobody typed. The grid
  // shows it and stores it alike. Only for a grid that has the stand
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
  // Whether any wicket column holds a kind.
  bool anyWicketKind() const;
  // Whether wicket k is the last of an innings in which nobody is left to
  // bat (the innings summary's rule), so that it fell at the total.
  bool isLastWicketOfAllOut(int k) const;
  // Whether the unbroken stand keeps the kind "B" the sheet gives it: a
  // retired batter who resumed is "Not Out" on the card once his innings
  // was saved, so only the grid that was told of his retirement can find
  // the kind again. It stays while no outgoing batter has been changed and
  // the same two batters are not out.
  bool keepsStoredResumedStand() const;
  // The partner text of the batter at a batting position ("" for none).
  std::string labelOf(int position) const;
  // How many batters the card has "Retired (not out)".
  int stillRetired() const;

 private:
  CreaseSide side() const;
  std::vector<WicketAnswers> answers(int count) const;
  // What the stored rows show of retirements and of batters accepted out
  // of turn, as if the cells had been told, wicket by wicket.
  void learnStoredAnswers();
};

// OKSCORE: the score at the fall of wicket k as the cell is left; moving up
// is always allowed. Stores the score (and the partnerships it changes)
// when it is accepted.
bool okScore(FowGrid& grid, int k, int score, bool movingUp);

// OKBATNO: the outgoing batter of wicket k as the cell is left. Moving up
// accepts; a batter other than the one there is then checked when the grid
// is finished, and takes back what this wicket's "Accept" was told.
// Leaving otherwise checks the batter: one the card has not out, retired,
// absent or not batting is refused before anything else; one not in the
// pair may be accepted out of turn. The later pairs follow from him.
bool okBatNo(FowGrid& grid, int k, int batter, bool movingUp);

// OKTIME: the time (hours * 100 + minutes) of the fall of wicket k, or of
// the end of the unbroken partnership; moving up is always allowed.
bool okTime(FowGrid& grid, int k, int time, bool movingUp);

// VALIDATEBATOUT: ";Batter <n> has been entered as the outgoing Batter for
// the <ordinal> wicket." for the first of the wickets before `before` whose
// outgoing batter (in `batters`, wicket 1 first) is `batter`, else "".
std::string validateBatOut(const std::vector<int>& batters, int batter, int before);

// OKFALLENTRY: the whole grid, wicket by wicket; checks as its cell would
// the outgoing batter of every wicket who does not stand as told (an edit
// of the card, or of an earlier wicket, changed what he was checked
// against), and sets the kinds and the partner texts of every wicket and of
// the unbroken partnership. False sends the user back to the grid.
bool okFallEntry(FowGrid& grid);

}  // namespace tlr::entry
