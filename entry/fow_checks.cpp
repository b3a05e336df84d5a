// The checks of the fall-of-wickets grid. A refused cell keeps its previous
// figures: nothing is stored until a check accepts.
#include "entry/fow_checks.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <map>
#include <optional>

#include "entry/work_tables.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"

namespace tlr::entry {
namespace {

const std::vector<std::string> kReEnter{"Re-enter"};
const std::vector<std::string> kReEnterOrAccept{"Re-enter", "Accept"};

// The error boxes of the grid: the error tone, then white on red.
int errorBox(const std::string& message, const std::vector<std::string>& options = kReEnter) {
  kit::errorBeep();
  return kit::alertBox(message, options);
}

bool accepted(const std::string& message) {
  return errorBox(message, kReEnterOrAccept) == 2;
}

std::string quoted(int number) {
  return "\"" + std::to_string(number) + "\"";
}

std::string greaterThanTotal(int total) {
  return "ERROR:  The score entered for the fall of the last wicket is greater than the Total "
         "score which is " +
         quoted(total) + ".";
}

std::string notBetween(int previous, int total) {
  return "ERROR:  Score at fall of wicket must be between " + quoted(previous) + " and " +
         quoted(total) + ".";
}

// Where wicket k (or the batter at position k) is kept in the per-wicket
// vectors.
std::size_t slot(int k) {
  return static_cast<std::size_t>(k - 1);
}

void addRetired(FowGrid& grid, int k, int batter) {
  if (grid.status.isRetired(batter)) return;
  grid.retiredBy[slot(k)].push_back(batter);
  grid.syncRetired();
}

// Wicket k's outgoing batter is not one of the two in: the user may still
// accept him when a batter retired not out.
bool acceptOutOfTurn(FowGrid& grid, int k, int batter, CreasePair in) {
  std::vector<int> outgoing;
  for (const FowEntry& entry : grid.fall.entries) outgoing.push_back(entry.batOut);
  std::string message = "ERROR:  Invalid entry!;Batter out must be either " + quoted(in.a) +
                        " or " + quoted(in.b) + ".";
  const std::string earlier = validateBatOut(outgoing, batter, k);
  std::vector<std::string> options = kReEnter;
  if (!earlier.empty()) {
    message += earlier;
  } else if (batter > 0) {
    message += ";However, if a batter has \"Retired (not out)\"";
    if (grid.club) {
      message +=
          ";this can create distorted batting partnership records.;Accordingly, partnerships "
          "involving Retired (not out) ;Batters will be recorded as minus one (-1).";
    }
    message += ";Press [Accept] to accept batter " + std::to_string(batter) +
               " as the outgoing batter at the fall of the " + kit::ordinalNumber(k) + " wicket.";
    options = kReEnterOrAccept;
  }
  if (errorBox(message, options) != 2 || options.size() < 2) return false;

  FowEntry& entry = grid.fall.entries[slot(k)];
  const bool batterChanged = entry.batOut != batter;
  entry.batOut = batter;
  grid.acceptedOutOfTurn[slot(k)] = true;
  grid.settled[slot(k)] = true;
  std::vector<CreasePair> next;
  if (batter > in.a && batter > in.b) {
    // Both in were passed over: one of them, or both, retired not out.
    int retired = 0;
    while (retired == 0) {
      retired = kit::alertBox("Which Batter Retired (not out)?",
                              {std::to_string(in.a), std::to_string(in.b), "Both"});
    }
    if (retired != 2) addRetired(grid, k, in.a);
    if (retired != 1) addRetired(grid, k, in.b);
    const int nextIn = grid.nextIn(k, batter + 1);
    if (retired == 1 || retired == 3) next.push_back({in.b, nextIn});
    if (retired == 2 || retired == 3) next.push_back({in.a, nextIn});
    entry.kind = "R";
  } else {
    // He had come back in after retiring earlier, or the one he replaced
    // did: the stand his wicket ended is not the pair's own either.
    next.push_back(in);
    entry.kind = "R";
  }
  // The same batter accepted again with the same answer leaves who came in
  // after him, and every later pair, as they were.
  if (batterChanged || !grid.recordedAfter(k, next)) grid.replacePairsAfter(k, next);
  return true;
}

// The batters at the crease at each wicket as the stored partner texts name
// them. An imported card took them from the deliveries, and a grid
// confirmed before set them knowing of the retirements its cells were
// told of; after a retirement neither can be worked out again from the
// outgoing batters. A pair is taken only when it names two batters of the
// card and holds the wicket's outgoing batter (a batter accepted out of
// turn is not in the pair he left, so a wicket marked "R" need not). A
// wicket without one gets the pair that follows from the wicket before,
// and the pairs end with the last wicket that has one (none: batters 1 and
// 2 open). A wicket is settled when its pair holds its outgoing batter or
// is the stored one; the others are checked when the grid is finished.
struct StoredPairs {
  std::vector<CreasePair> pairs;
  std::vector<bool> settled;  // one per wicket
  std::vector<bool> kept;     // one per wicket: its pair is the stored one
};

StoredPairs storedPairs(const FowArray& fall, int wickets) {
  std::map<int, int> positionOfCode;  // 0: two batters share the code
  for (std::size_t i = 0; i < fall.entries.size(); ++i) {
    const std::optional<int> code = partnerCode(fall.entries[i].label);
    if (!code) continue;
    const auto [found, added] = positionOfCode.emplace(*code, static_cast<int>(i) + 1);
    if (!added) found->second = 0;
  }
  const auto position = [&positionOfCode](const std::string& text) {
    const std::optional<int> code = partnerCode(text);
    const auto found = code ? positionOfCode.find(*code) : positionOfCode.end();
    return found == positionOfCode.end() ? 0 : found->second;
  };

  StoredPairs stored;
  stored.settled.assign(static_cast<std::size_t>(wickets), false);
  stored.kept.assign(static_cast<std::size_t>(wickets), false);
  std::vector<CreasePair>& pairs = stored.pairs;
  std::size_t named = 0;
  for (int k = 1; k <= wickets; ++k) {
    const FowEntry& entry = fall.entries[slot(k)];
    // The unbroken stand's row names who was in at the end, not at a wicket.
    const CreasePair kept = isUnbrokenKind(entry.kind)
                                ? CreasePair{}
                                : CreasePair{position(entry.partnerA), position(entry.partnerB)};
    const bool holdsTheOutgoing =
        entry.batOut == kept.a || entry.batOut == kept.b || entry.kind == "R";
    if (kept.a > 0 && kept.b > 0 && kept.a != kept.b && holdsTheOutgoing) {
      pairs.push_back(kept);
      named = pairs.size();
      stored.kept[slot(k)] = true;
    } else {
      pairs.push_back(pairs.empty()
                          ? CreasePair{1, 2}
                          : nextPair(pairs.back(), fall.entries[pairs.size() - 1].batOut));
    }
    const CreasePair in = pairs.back();
    // A row without a wicket's kind ("N", "R") is checked when finished.
    const bool wicketKind = entry.kind == "N" || entry.kind == "R";
    stored.settled[slot(k)] = entry.batOut > 0 && wicketKind &&
                              (in == kept || in.a == entry.batOut || in.b == entry.batOut);
  }
  if (named == 0) pairs = {{1, 2}};
  pairs.resize(std::max<std::size_t>(named, 1));
  for (std::size_t i = named; i < stored.settled.size(); ++i) stored.settled[i] = false;
  return stored;
}

}  // namespace

CreasePair nextPair(CreasePair pair, int out) {
  const int nextIn = std::max(pair.a, pair.b) + 1;
  if (out == pair.a) return {pair.b, nextIn};
  if (out == pair.b) return {pair.a, nextIn};
  return pair;
}

FowGrid::FowGrid(std::string_view alias, InningsStatus& innings, bool importedCard)
    : fall(fillFow(alias)), status(innings), imported(importedCard), club(isClubSheet(alias)) {
  if (dbf::WorkArea* match = workspace().find(kMatchAlias)) {
    const std::uint32_t record = match->recordNumber();
    match->goTop();
    elevenToBat = !match->eof() && match->get("ELEVENBATS").asLogical() && status.players >= 11;
    match->goTo(record);
  }
  // A sheet whose size is unknown sets no last batter.
  lastToBat = elevenToBat ? 11 : status.players > 0 ? status.players : INT_MAX;
  wickets = std::clamp(status.wickets, 0, static_cast<int>(fall.entries.size()));
  // The stand unbroken at the end has no outgoing batter, whatever the row
  // held when it was a wicket's (as an earlier edit could leave it).
  if (hasUnbroken()) fall.entries[slot(wickets + 1)].batOut = 0;
  StoredPairs fromTheCard = storedPairs(fall, wickets);
  pairs = std::move(fromTheCard.pairs);
  settled = std::move(fromTheCard.settled);
  cardRetired = status.retired;
  retiredBy.resize(fall.entries.size());
  backInAfter.resize(fall.entries.size());
  acceptedOutOfTurn.resize(fall.entries.size());
  learnStoredRetirements(fromTheCard.kept);
  unsettleWicketsTheCardTookBack();
  // A wicket column that was no wicket's when the card was stored is one
  // an edit of the batting card added or brought back: the row of the
  // stand unbroken at the end ("U", "B"), or, on a card whose fall of
  // wickets was recorded, a row with no kind. It gets a wicket's kind, so
  // that it is never stored with the unbroken stand's and a blank batter
  // in it is out of sequence; storedPairs left it to be checked as its
  // cell would be when the grid is finished.
  for (int k = 1; k <= wickets; ++k) {
    std::string& kind = fall.entries[slot(k)].kind;
    if (isUnbrokenKind(kind)) kind = "N";
  }
  giveWicketsTheirKind();
  for (const FowEntry& entry : fall.entries) stored.batOut.push_back(entry.batOut);
  if (wickets < static_cast<int>(fall.entries.size())) {
    const FowEntry& unbroken = fall.entries[static_cast<std::size_t>(wickets)];
    stored.unbrokenKind = unbroken.kind;
    stored.unbrokenCodes = {partnerCode(unbroken.partnerA).value_or(0),
                            partnerCode(unbroken.partnerB).value_or(0)};
  }
}

bool FowGrid::isLastWicketOfAllOut(int k) const {
  return k == wickets && status.allOut(elevenToBat, stillRetired());
}

int FowGrid::stillRetired() const {
  return static_cast<int>(
      std::count_if(status.retired.begin(), status.retired.end(), [this](int batter) {
        return batter >= 1 && batter <= static_cast<int>(fall.entries.size()) &&
               fall.entries[slot(batter)].retiredNotOut;
      }));
}

bool FowGrid::keepsStoredResumedStand() const {
  if (stored.unbrokenKind != "B" || !hasUnbroken()) return false;
  for (int k = 1; k <= wickets; ++k) {
    if (fall.entries[slot(k)].batOut != stored.batOut[slot(k)] || acceptedOutOfTurn[slot(k)]) {
      return false;
    }
  }
  // The same two batters are still the ones not out.
  const std::optional<int> a = partnerCode(labelOf(status.firstNotOut));
  const std::optional<int> b = partnerCode(labelOf(status.secondNotOut));
  return a && b &&
         ((*a == stored.unbrokenCodes.a && *b == stored.unbrokenCodes.b) ||
          (*a == stored.unbrokenCodes.b && *b == stored.unbrokenCodes.a));
}

bool FowGrid::hasUnbroken() const {
  return (wickets == 0 || fall.notOuts == 2) && wickets < static_cast<int>(fall.entries.size());
}

std::string FowGrid::unbrokenKind() const {
  assert(hasUnbroken());
  if (fall.notOuts == 2) {
    // A batter the grid was told retired who is not out at the end came
    // back after the last wicket.
    const bool resumed =
        status.isRetired(status.firstNotOut) || status.isRetired(status.secondNotOut);
    // With no wicket, a third batter came in only at a retirement: the
    // stand at the end holds his runs as well as the two not-outs'.
    const bool splitWithoutAWicket = wickets == 0 && !status.retired.empty();
    return resumed || splitWithoutAWicket || keepsStoredResumedStand() ? "B" : "U";
  }
  // No wicket fell and the two at the end are not both "Not Out".
  if (!status.retired.empty() || keepsStoredResumedStand()) return "B";
  return fall.entries[slot(wickets + 1)].kind;
}

bool FowGrid::isOutOnCard(int position) const {
  return position >= 1 && position <= static_cast<int>(fall.entries.size()) &&
         fall.entries[slot(position)].outOnCard;
}

void FowGrid::giveWicketsTheirKind() {
  // An import's wickets without a kind are those the export did not give:
  // its grid offers no cell for them.
  if (imported) return;
  const auto first = fall.entries.begin();
  const auto last = first + std::min<std::ptrdiff_t>(wickets, std::ssize(fall.entries));
  const bool recorded =
      std::any_of(first, last, [](const FowEntry& entry) { return !entry.kind.empty(); });
  if (!recorded) return;
  std::for_each(first, last, [](FowEntry& entry) {
    if (entry.kind.empty()) entry.kind = "N";
  });
}

void FowGrid::unsettleWicketsTheCardTookBack() {
  for (int k = 1; k <= wickets; ++k) {
    const int out = fall.entries[slot(k)].batOut;
    if (out == 0 || isOutOnCard(out)) continue;
    settled[slot(k)] = false;
    dropPairsAfter(k);
    return;
  }
}

CreasePair FowGrid::pairAt(int k) {
  while (static_cast<int>(pairs.size()) < k) {
    const int last = static_cast<int>(pairs.size());
    const int out =
        last <= static_cast<int>(fall.entries.size()) ? fall.entries[slot(last)].batOut : 0;
    replacePairsAfter(last, {pairAfter(last, pairs.back(), out)});
  }
  return pairs[slot(k)];
}

CreasePair FowGrid::pairAfter(int k, CreasePair in, int out) const {
  CreasePair next = nextPair(in, out);
  if (next != in) next.b = nextIn(k, next.b);
  return next;
}

int FowGrid::nextIn(int k, int candidate) const {
  if (candidate <= lastToBat) return candidate;
  // Nobody is left to come in: a batter who retired not out resumes.
  const std::vector<int> retired = retiredAt(k);
  return retired.empty() ? candidate : retired.front();
}

int FowGrid::highestSeen(int k) const {
  int highest = 0;
  for (int wicket = 1; wicket <= k; ++wicket) {
    if (wicket <= static_cast<int>(pairs.size())) {
      highest = std::max({highest, pairs[slot(wicket)].a, pairs[slot(wicket)].b});
    }
    if (wicket <= static_cast<int>(fall.entries.size())) {
      highest = std::max(highest, fall.entries[slot(wicket)].batOut);
    }
  }
  return highest;
}

bool FowGrid::comesBackIn(int k, CreasePair in, int batter) const {
  if (batter == in.a || batter == in.b || batter > highestSeen(k)) return false;
  const std::vector<int> retired = retiredAt(k);
  return std::find(retired.begin(), retired.end(), batter) != retired.end();
}

bool FowGrid::recordedAfter(int k, const std::vector<CreasePair>& next) const {
  if (pairs.size() < static_cast<std::size_t>(k) + next.size()) return false;
  return std::equal(next.begin(), next.end(), pairs.begin() + k);
}

void FowGrid::replacePairsAfter(int k, const std::vector<CreasePair>& next) {
  dropPairsAfter(k);
  const CreasePair in =
      k >= 1 && pairs.size() >= static_cast<std::size_t>(k) ? pairs[slot(k)] : CreasePair{};
  pairs.insert(pairs.end(), next.begin(), next.end());
  // A retired batter who came back in leaves the retired list, but only a
  // wicket after this one shows that he did: after the last one he is
  // still "Retired (not out)" on the card, and still counts towards the
  // side being all out.
  for (const CreasePair& pair : next) {
    if (k < wickets && comesBackIn(k, in, pair.b)) backInAfter[slot(k)] = pair.b;
  }
  syncRetired();
}

void FowGrid::dropPairsAfter(int k) {
  if (pairs.size() > static_cast<std::size_t>(k)) pairs.resize(static_cast<std::size_t>(k));
  for (std::size_t i = slot(k); i < backInAfter.size(); ++i) backInAfter[i] = 0;
  for (std::size_t i = static_cast<std::size_t>(k); i < settled.size(); ++i) settled[i] = false;
  syncRetired();
}

std::vector<int> FowGrid::retiredAt(int k) const {
  std::vector<int> retired = cardRetired;
  for (int wicket = 1; wicket <= k && wicket <= static_cast<int>(retiredBy.size()); ++wicket) {
    for (int batter : retiredBy[slot(wicket)]) {
      if (std::find(retired.begin(), retired.end(), batter) == retired.end()) {
        retired.push_back(batter);
      }
    }
    if (wicket < k) std::erase(retired, backInAfter[slot(wicket)]);
  }
  return retired;
}

void FowGrid::syncRetired() {
  status.retired = retiredAt(static_cast<int>(retiredBy.size()) + 1);
}

std::string FowGrid::labelOf(int position) const {
  if (position < 1 || position > static_cast<int>(fall.entries.size())) return "";
  return fall.entries[slot(position)].label;
}

void FowGrid::undoRetirements(int k) {
  retiredBy[slot(k)].clear();
  syncRetired();
}

void FowGrid::learnStoredRetirements(const std::vector<bool>& kept) {
  const auto isIn = [](CreasePair pair, int batter) {
    return batter == pair.a || batter == pair.b;
  };
  for (int k = 1; k < wickets; ++k) {
    if (!kept[slot(k)] || !kept[slot(k + 1)]) continue;
    const CreasePair in = pairs[slot(k)];
    const CreasePair next = pairs[slot(k + 1)];
    // A batter in at a wicket marked "R", not its outgoing batter, and not
    // in at the next one left without being out.
    if (fall.entries[slot(k)].kind == "R") {
      for (int batter : {in.a, in.b}) {
        const std::vector<int> retired = retiredAt(k);
        if (batter != fall.entries[slot(k)].batOut && !isIn(next, batter) &&
            std::find(retired.begin(), retired.end(), batter) == retired.end()) {
          retiredBy[slot(k)].push_back(batter);
        }
      }
    }
    // A retired batter who batted before and comes in at the next came
    // back in. (One the card has retired may have retired at any time, so
    // his first coming in tells nothing.)
    for (int batter : {next.a, next.b}) {
      if (comesBackIn(k, in, batter)) backInAfter[slot(k)] = batter;
    }
  }
  syncRetired();
}

bool okScore(FowGrid& grid, int k, int score, bool movingUp) {
  TLR_OP("OKSCORE");
  std::vector<FowEntry>& entries = grid.fall.entries;
  const std::size_t at = static_cast<std::size_t>(k - 1);
  const int previous = k > 1 ? entries[at - 1].score : 0;
  const int total = grid.status.total;
  const auto store = [&] {
    entries[at].score = score;
    entries[at].stand = score - previous;
  };
  if (movingUp) {
    store();
    return true;
  }

  if (grid.isLastWicketOfAllOut(k) && score != total) {
    // The last wicket of an all-out innings falls at the total, unless
    // penalty runs came after the innings closed.
    if (score > total) {
      errorBox(greaterThanTotal(total));
      return false;
    }
    if (score < previous) {
      errorBox(notBetween(previous, total));
      return false;
    }
    if (!accepted("WARNING:  The score entered for the fall of the last wicket to fall does not "
                  "match the Total score which is " +
                  quoted(total) +
                  ".;;This may be correct if penalty runs were awarded after the innings "
                  "closed?")) {
      return false;
    }
    store();
    return true;
  }

  if (score < previous || score > total) {
    errorBox(notBetween(previous, total));
    return false;
  }
  store();
  // The next partnership follows when its end is already known.
  if (at + 1 < entries.size() &&
      (entries[at + 1].batOut > 0 || (grid.fall.notOuts == 2 && k == grid.wickets))) {
    entries[at + 1].stand = entries[at + 1].score - score;
  }
  return true;
}

bool okBatNo(FowGrid& grid, int k, int batter, bool movingUp) {
  TLR_OP("OKBATNO");
  FowEntry& entry = grid.fall.entries[slot(k)];
  if (movingUp) {
    // Moving the cursor changes nothing the card holds. Another batter
    // typed on the way is kept unchecked: the retirement this wicket was
    // told of goes, who came in after it is worked out again, and the
    // wicket is checked when the grid is finished.
    if (batter != entry.batOut) {
      entry.batOut = batter;
      if (!entry.kind.empty()) entry.kind = "N";
      grid.acceptedOutOfTurn[slot(k)] = false;
      grid.retiredBy[slot(k)].clear();
      grid.dropPairsAfter(k);
      grid.settled[slot(k)] = false;
    }
    return true;
  }

  // What this wicket's own earlier "Accept" put on the retired list does
  // not count against its new batter; it is put back if he is refused.
  const std::vector<int> ownRetired = grid.retiredBy[slot(k)];
  grid.undoRetirements(k);
  const auto refuse = [&] {
    grid.retiredBy[slot(k)] = ownRetired;
    grid.syncRetired();
    return false;
  };

  const CreasePair in = grid.pairAt(k);
  if (batter != in.a && batter != in.b) {
    return acceptOutOfTurn(grid, k, batter, in) || refuse();
  }
  if (batter == grid.status.firstNotOut || batter == grid.status.secondNotOut) {
    errorBox("ERROR:  Invalid entry!;Batter " + quoted(batter) + " has been recorded as not out.");
    return refuse();
  }
  const std::vector<int> retired = grid.retiredAt(k);
  if (std::find(retired.begin(), retired.end(), batter) != retired.end()) {
    errorBox("ERROR:  Invalid entry!;Batter " + quoted(batter) +
             " has been recorded as \"Retired (not out)\".");
    return refuse();
  }

  // A stand the card already marks as split by a retirement (the import
  // knows of them from the deliveries) stays so while its outgoing batter
  // does; a batter accepted out of turn here took his retirement back above.
  const bool batterChanged = entry.batOut != batter;
  const bool splitByRetirement =
      entry.kind == "R" && !batterChanged && !grid.acceptedOutOfTurn[slot(k)];
  entry.batOut = batter;
  entry.kind = splitByRetirement ? "R" : "N";
  grid.acceptedOutOfTurn[slot(k)] = false;
  grid.settled[slot(k)] = true;
  // The pairs after an unchanged batter stay as they are, whoever the
  // card says came in; a corrected one changes who was in at every later
  // wicket, and their pairs are worked out again from this one.
  if (batterChanged || static_cast<int>(grid.pairs.size()) == k) {
    grid.replacePairsAfter(k, {grid.pairAfter(k, in, batter)});
  }
  return true;
}

bool okTime(FowGrid& grid, int k, int time, bool movingUp) {
  TLR_OP("OKTIME");
  std::vector<FowEntry>& entries = grid.fall.entries;
  const std::size_t at = static_cast<std::size_t>(k - 1);
  if (!movingUp) {
    if (time % 100 > 59) {
      errorBox("ERROR:  Invalid minutes entry!;Please use decimals as minutes.");
      return false;
    }
    if (time < 1000) {
      errorBox("ERROR:  Unacceptable \"Hours\" entry!;Please enter times using 24 hour clock.");
      return false;
    }
    if (time > 2400) {
      errorBox("ERROR:  Unacceptable hours entry!;There are only 24 hours in a day!");
      return false;
    }
    if (at > 0 && time < entries[at - 1].time &&
        kit::alertBox("WARNING:  Time entry is earlier than fall of previous wicket!;Accept this "
                      "entry?",
                      {"No", "Yes"}, kit::kDialogColour) != 2) {
      return false;
    }
  }
  entries[at].time = time;
  return true;
}

std::string validateBatOut(const std::vector<int>& batters, int batter, int before) {
  const int last = std::min(before - 1, static_cast<int>(batters.size()));
  for (int wicket = 1; wicket <= last; ++wicket) {
    if (batters[static_cast<std::size_t>(wicket - 1)] == batter) {
      return ";Batter " + std::to_string(batter) +
             " has been entered as the outgoing Batter for the " + kit::ordinalNumber(wicket) +
             " wicket.";
    }
  }
  return "";
}

bool okFallEntry(FowGrid& grid) {
  TLR_OP("OKFALLENTRY");
  std::vector<FowEntry>& entries = grid.fall.entries;
  const int total = grid.status.total;
  const std::string wording = grid.club ? "  " : "   ";
  const std::string recordsWarning =
      grid.club ? ";Such errors will lead to inaccurate Partnership Records." : "";
  grid.giveWicketsTheirKind();
  for (int k = 1; k <= grid.wickets; ++k) {
    FowEntry& entry = entries[slot(k)];
    const FowEntry* previous = k > 1 ? &entries[slot(k - 1)] : nullptr;

    if (grid.isLastWicketOfAllOut(k) && entry.score != total) {
      if (entry.score > total) {
        errorBox(greaterThanTotal(total));
        return false;
      }
      if (!accepted("WARNING:  The score-entered for the fall of the last wicket does not match "
                    "the Total score which is " +
                    std::to_string(total) +
                    "\".;This may be correct if penalty runs were awarded after the innings "
                    "closed?")) {
        return false;
      }
    }
    if (previous != nullptr && entry.score < previous->score) {
      errorBox("ERROR:" + wording + "Score at fall of wicket " + quoted(k) +
               " is less than the score recorded at the fall of the previous wicket!" +
               recordsWarning);
      return false;
    }
    // An outgoing batter typed and left upwards, or one whose pair was
    // worked out again after an earlier wicket changed, is checked as his
    // cell checks him: one out of turn brings the cell's question, never a
    // pair without him.
    if (!grid.settled[slot(k)] && entry.batOut > 0 && !okBatNo(grid, k, entry.batOut, false)) {
      return false;
    }
    if (!entry.kind.empty() && (entry.batOut == 0 || entry.batOut > grid.fall.highestOut) &&
        !accepted("WARNING:" + wording + "Outgoing Batter at fall of wicket " + std::to_string(k) +
                  " is out of sequence!" + recordsWarning)) {
      return false;
    }
    // An innings that runs into a second day has a later wicket at an
    // earlier clock time, so the user may let it stand.
    if (previous != nullptr && entry.time < previous->time &&
        !accepted("ERROR:   Time at fall of wicket " + quoted(k) +
                  " is earlier than the time recorded at the fall of the previous wicket!")) {
      return false;
    }

    const CreasePair in = grid.pairAt(k);
    entry.partnerA = grid.labelOf(in.a);
    entry.partnerB = grid.labelOf(in.b);
  }

  if (grid.fall.notOuts == 2 && grid.wickets < static_cast<int>(entries.size())) {
    FowEntry& unbroken = entries[static_cast<std::size_t>(grid.wickets)];
    unbroken.kind = grid.unbrokenKind();
    unbroken.partnerA = grid.labelOf(grid.status.firstNotOut);
    unbroken.partnerB = grid.labelOf(grid.status.secondNotOut);
  }
  return true;
}

}  // namespace tlr::entry
