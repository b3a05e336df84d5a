// The checks of the fall-of-wickets grid. A refused cell keeps its previous
// figures: nothing is stored until a check accepts.
#include "entry/fow_checks.h"

#include <algorithm>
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

void addRetired(FowGrid& grid, int k, int batter) {
  if (grid.status.isRetired(batter)) return;
  grid.status.retired.push_back(batter);
  grid.retiredBy[static_cast<std::size_t>(k - 1)].push_back(batter);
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

  FowEntry& entry = grid.fall.entries[static_cast<std::size_t>(k - 1)];
  entry.batOut = batter;
  grid.acceptedOutOfTurn[static_cast<std::size_t>(k - 1)] = true;
  grid.pairs.resize(static_cast<std::size_t>(k));
  if (batter > in.a && batter > in.b) {
    // Both in were passed over: one of them, or both, retired not out.
    int retired = 0;
    while (retired == 0) {
      retired = kit::alertBox("Which Batter Retired (not out)?",
                              {std::to_string(in.a), std::to_string(in.b), "Both"});
    }
    if (retired == 1 || retired == 3) grid.pairs.push_back({in.b, batter + 1});
    if (retired == 2 || retired == 3) grid.pairs.push_back({in.a, batter + 1});
    if (retired != 2) addRetired(grid, k, in.a);
    if (retired != 1) addRetired(grid, k, in.b);
    entry.kind = "R";
  } else {
    grid.pairs.push_back(in);
    entry.kind = "N";
  }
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
// 2 open).
std::vector<CreasePair> storedPairs(const FowArray& fall, int wickets) {
  std::map<int, int> positionOfCode;  // 0: two batters share the code
  for (std::size_t i = 0; i < fall.entries.size(); ++i) {
    const std::optional<int> code = partnerCode(fall.entries[i].label);
    if (!code) continue;
    const auto [at, added] = positionOfCode.emplace(*code, static_cast<int>(i) + 1);
    if (!added) at->second = 0;
  }
  const auto position = [&positionOfCode](const std::string& text) {
    const std::optional<int> code = partnerCode(text);
    const auto found = code ? positionOfCode.find(*code) : positionOfCode.end();
    return found == positionOfCode.end() ? 0 : found->second;
  };

  std::vector<CreasePair> pairs;
  std::size_t named = 0;
  for (int k = 1; k <= wickets; ++k) {
    const FowEntry& entry = fall.entries[static_cast<std::size_t>(k - 1)];
    const CreasePair stored{position(entry.partnerA), position(entry.partnerB)};
    const bool holdsTheOutgoing =
        entry.batOut == stored.a || entry.batOut == stored.b || entry.kind == "R";
    if (stored.a > 0 && stored.b > 0 && stored.a != stored.b && holdsTheOutgoing) {
      pairs.push_back(stored);
      named = pairs.size();
    } else {
      pairs.push_back(pairs.empty()
                          ? CreasePair{1, 2}
                          : nextPair(pairs.back(), fall.entries[pairs.size() - 1].batOut));
    }
  }
  if (named == 0) return {{1, 2}};
  pairs.resize(named);
  return pairs;
}

}  // namespace

CreasePair nextPair(CreasePair pair, int out) {
  const int nextIn = std::max(pair.a, pair.b) + 1;
  if (out == pair.a) return {pair.b, nextIn};
  if (out == pair.b) return {pair.a, nextIn};
  return pair;
}

FowGrid::FowGrid(std::string_view alias, InningsStatus& innings)
    : fall(fillFow(alias)), status(innings), club(isClubSheet(alias)) {
  if (dbf::WorkArea* match = workspace().find(kMatchAlias)) {
    const std::uint32_t record = match->recordNumber();
    match->goTop();
    elevenToBat = !match->eof() && match->get("ELEVENBATS").asLogical() && status.players >= 11;
    match->goTo(record);
  }
  wickets = std::clamp(status.wickets, 0, static_cast<int>(fall.entries.size()));
  pairs = storedPairs(fall, wickets);
  retiredBy.resize(fall.entries.size());
  acceptedOutOfTurn.resize(fall.entries.size());
  for (const FowEntry& entry : fall.entries) stored.batOut.push_back(entry.batOut);
  if (wickets < static_cast<int>(fall.entries.size())) {
    const FowEntry& unbroken = fall.entries[static_cast<std::size_t>(wickets)];
    stored.unbrokenKind = unbroken.kind;
    stored.unbrokenCodes = {partnerCode(unbroken.partnerA).value_or(0),
                            partnerCode(unbroken.partnerB).value_or(0)};
  }
}

bool FowGrid::isLastWicketOfAllOut(int k) const {
  // A batter the card has "Not Out" whose retirement this grid was told of
  // came back: he is in at the end, and the innings summary will not count
  // him as retired.
  const auto stillRetired = std::count_if(
      status.retired.begin(), status.retired.end(),
      [this](int batter) { return batter != status.firstNotOut && batter != status.secondNotOut; });
  return k == wickets && status.allOut(elevenToBat, static_cast<int>(stillRetired));
}

bool FowGrid::keepsStoredResumedStand() const {
  if (stored.unbrokenKind != "B" || !hasUnbroken() || wickets == 0) return false;
  for (int k = 1; k <= wickets; ++k) {
    const std::size_t at = static_cast<std::size_t>(k - 1);
    if (fall.entries[at].batOut != stored.batOut[at] || acceptedOutOfTurn[at]) return false;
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

CreasePair FowGrid::pairAt(int k) {
  while (static_cast<int>(pairs.size()) < k) {
    const std::size_t before = pairs.size() - 1;
    const int out = before < fall.entries.size() ? fall.entries[before].batOut : 0;
    pairs.push_back(nextPair(pairs.back(), out));
  }
  return pairs[static_cast<std::size_t>(k - 1)];
}

std::string FowGrid::labelOf(int position) const {
  if (position < 1 || position > static_cast<int>(fall.entries.size())) return "";
  return fall.entries[static_cast<std::size_t>(position - 1)].label;
}

void FowGrid::undoRetirements(int k) {
  std::vector<int>& added = retiredBy[static_cast<std::size_t>(k - 1)];
  for (int batter : added) status.removeRetired(batter);
  added.clear();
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
  FowEntry& entry = grid.fall.entries[static_cast<std::size_t>(k - 1)];
  if (movingUp) {
    entry.batOut = batter;
    if (static_cast<int>(grid.pairs.size()) > k) grid.pairs.resize(static_cast<std::size_t>(k));
    grid.undoRetirements(k);
    return true;
  }

  // What this wicket's own earlier "Accept" put on the retired list does
  // not count against its new batter; it is put back if he is refused.
  const std::vector<int> ownRetired = grid.retiredBy[static_cast<std::size_t>(k - 1)];
  grid.undoRetirements(k);
  const auto refuse = [&] {
    for (int retired : ownRetired) addRetired(grid, k, retired);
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
  if (grid.status.isRetired(batter)) {
    errorBox("ERROR:  Invalid entry!;Batter " + quoted(batter) +
             " has been recorded as \"Retired (not out)\".");
    return refuse();
  }

  // A corrected outgoing batter changes who was in at every later wicket:
  // their pairs are worked out again from this one.
  if (entry.batOut != batter && static_cast<int>(grid.pairs.size()) > k) {
    grid.pairs.resize(static_cast<std::size_t>(k));
  }
  // A stand the card already marks as split by a retirement (the import
  // knows of them from the deliveries) stays so while its outgoing batter
  // does; a batter accepted out of turn here took his retirement back above.
  const bool splitByRetirement = entry.kind == "R" && entry.batOut == batter &&
                                 !grid.acceptedOutOfTurn[static_cast<std::size_t>(k - 1)];
  entry.batOut = batter;
  entry.kind = splitByRetirement ? "R" : "N";
  grid.acceptedOutOfTurn[static_cast<std::size_t>(k - 1)] = false;
  if (static_cast<int>(grid.pairs.size()) == k) {  // who comes in next
    CreasePair next = nextPair(in, batter);
    if (next.b >= 12 && grid.elevenToBat && !grid.status.retired.empty()) {
      // Nobody is left to come in: a batter who retired not out resumes.
      // Only a wicket after this one shows that he did; after the last
      // one he is still "Retired (not out)" on the card, and still counts
      // towards the side being all out.
      next.b = grid.status.retired.front();
      if (k < grid.wickets) grid.status.removeRetired(next.b);
    }
    grid.pairs.push_back(next);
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
  CreasePair following{1, 2};
  for (int k = 1; k <= grid.wickets; ++k) {
    FowEntry& entry = entries[static_cast<std::size_t>(k - 1)];
    const FowEntry* previous = k > 1 ? &entries[static_cast<std::size_t>(k - 2)] : nullptr;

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

    // The pairs the cells recorded know of retirements; beyond them the
    // survivor stays and the next batter comes in.
    const CreasePair in = static_cast<std::size_t>(k - 1) < grid.pairs.size()
                              ? grid.pairs[static_cast<std::size_t>(k - 1)]
                              : following;
    entry.partnerA = grid.labelOf(in.a);
    entry.partnerB = grid.labelOf(in.b);
    following = nextPair(in, entry.batOut);
  }

  if (grid.fall.notOuts == 2 && grid.wickets < static_cast<int>(entries.size())) {
    FowEntry& unbroken = entries[static_cast<std::size_t>(grid.wickets)];
    const int first = grid.status.firstNotOut;
    const int second = grid.status.secondNotOut;
    const bool resumed = grid.status.isRetired(first) || grid.status.isRetired(second);
    unbroken.kind = resumed || grid.keepsStoredResumedStand() ? "B" : "U";
    unbroken.partnerA = grid.labelOf(first);
    unbroken.partnerB = grid.labelOf(second);
  }
  return true;
}

}  // namespace tlr::entry
