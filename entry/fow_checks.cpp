// The checks of the fall-of-wickets grid. A refused cell keeps its previous
// figures: nothing is stored until a check accepts.
#include "entry/fow_checks.h"

#include <algorithm>
#include <cassert>
#include <climits>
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

// Wicket k's outgoing batter is not one of the two in: the user may still
// accept him when a batter retired not out. Only a batter who came in at
// all can be: one absent or not batting gets only "Re-enter", as does one
// already out at an earlier wicket.
bool acceptOutOfTurn(FowGrid& grid, int k, int batter, CreasePair in) {
  std::vector<int> outgoing;
  for (const FowEntry& entry : grid.fall.entries) outgoing.push_back(entry.batOut);
  std::string message = "ERROR:  Invalid entry!;Batter out must be either " + quoted(in.a) +
                        " or " + quoted(in.b) + ".";
  const std::string earlier = validateBatOut(outgoing, batter, k);
  const std::optional<CardWord> word = grid.cardWord(batter);
  std::vector<std::string> options = kReEnter;
  if (!earlier.empty()) {
    message += earlier;
  } else if (batter > 0 && word == CardWord::Out) {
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

  WicketAnswers& told = grid.told[slot(k)];
  told.retired.clear();
  if (batter > in.a && batter > in.b) {
    // Both in were passed over: one of them, or both, retired not out.
    int retired = 0;
    while (retired == 0) {
      retired = kit::alertBox("Which Batter Retired (not out)?",
                              {std::to_string(in.a), std::to_string(in.b), "Both"});
    }
    if (retired != 2) told.retired.push_back(in.a);
    if (retired != 1) told.retired.push_back(in.b);
  }
  // Otherwise he had come back in after retiring earlier, or the one he
  // replaced did: the stand his wicket ended is not the pair's own either.
  told.outOfTurn = true;
  told.acceptedAgainst = in;
  grid.fall.entries[slot(k)].batOut = batter;
  grid.fall.entries[slot(k)].kind = "R";
  return true;
}

// What the batting card says of the batter of a row.
CardWord wordOf(const FowEntry& entry) {
  if (entry.outOnCard) return CardWord::Out;
  if (entry.retiredNotOut) return CardWord::Retired;
  return entry.absent ? CardWord::Absent : CardWord::NotOut;
}

// The batting position of the batter a partner text names: the code it
// begins with, when exactly one batter of the card has it (0 otherwise).
int namedPosition(const FowArray& fall, const std::string& text) {
  const std::optional<int> code = partnerCode(text);
  if (!code) return 0;
  int found = 0;
  for (std::size_t i = 0; i < fall.entries.size(); ++i) {
    if (partnerCode(fall.entries[i].label) != code) continue;
    if (found != 0) return 0;  // two batters share the code
    found = static_cast<int>(i) + 1;
  }
  return found;
}

// The two batters a row's partner texts name (an imported card took them
// from the deliveries, a grid confirmed before from its replay), or no pair
// when they do not name two batters of the card.
CreasePair namedPair(const FowArray& fall, const FowEntry& row) {
  const CreasePair named{namedPosition(fall, row.partnerA), namedPosition(fall, row.partnerB)};
  return named.a == 0 || named.b == 0 || named.a == named.b ? CreasePair{} : named;
}

}  // namespace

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
  // The retired list the innings is left with is the card's: whoever the
  // grid learns retired on the way and the card shows batting again came
  // back, and counts as the card has him.
  status.retired.clear();
  for (std::size_t i = 0; i < fall.entries.size(); ++i) {
    if (fall.entries[i].retiredNotOut) status.retired.push_back(static_cast<int>(i) + 1);
  }
  // The stand unbroken at the end has no outgoing batter, whatever the row
  // held when it was a wicket's (as an earlier edit could leave it).
  if (hasUnbroken()) fall.entries[slot(wickets + 1)].batOut = 0;
  told.resize(static_cast<std::size_t>(wickets));
  learnStoredAnswers();
  // A wicket column that was no wicket's when the card was stored is one
  // an edit of the batting card added or brought back: the row of the
  // stand unbroken at the end ("U", "B"), or, on a card whose fall of
  // wickets was recorded, a row with no kind. It gets a wicket's kind, so
  // that it is never stored with the unbroken stand's and a blank batter
  // in it is out of sequence.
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

CreaseSide FowGrid::side() const {
  CreaseSide side;
  side.lastToBat = lastToBat;
  for (const FowEntry& entry : fall.entries) side.card.push_back(wordOf(entry));
  return side;
}

std::vector<WicketAnswers> FowGrid::answers(int count) const {
  std::vector<WicketAnswers> wicketsTold(told.begin(), told.begin() + count);
  for (int k = 1; k <= count; ++k) wicketsTold[slot(k)].out = fall.entries[slot(k)].batOut;
  return wicketsTold;
}

Replay FowGrid::replay() const {
  CreasePair namedAtEnd;
  if (hasUnbroken()) {
    namedAtEnd = namedPair(fall, fall.entries[slot(wickets + 1)]);
  }
  return replayInnings(side(), answers(wickets), namedAtEnd);
}

CreasePair FowGrid::pairAt(int k) const {
  return replayInnings(side(), answers(k)).pairs[slot(k)];
}

std::optional<CardWord> FowGrid::cardWord(int position) const {
  if (position < 1 || position > static_cast<int>(fall.entries.size())) return std::nullopt;
  return wordOf(fall.entries[slot(position)]);
}

bool FowGrid::standsAsTold(int k) const {
  const int out = fall.entries[slot(k)].batOut;
  if (!isOutOnCard(out)) return false;
  const CreasePair in = pairAt(k);
  const WicketAnswers& answers = told[slot(k)];
  return in.holds(out) || (answers.outOfTurn && in == answers.acceptedAgainst);
}

void FowGrid::forgetAnswers(int k) {
  const CreasePair storedPair = told[slot(k)].storedPair;
  told[slot(k)] = WicketAnswers{};
  // Who the row names still says who came back, whoever was out there.
  told[slot(k)].storedPair = storedPair;
}

void FowGrid::settleKinds() {
  const Replay crease = replay();
  for (int k = 1; k <= wickets; ++k) {
    std::string& kind = fall.entries[slot(k)].kind;
    if (!kind.empty()) kind = crease.split[slot(k)] ? "R" : "N";
  }
}

void FowGrid::learnStoredAnswers() {
  // The unbroken stand's row names who was in at the end, not at a wicket.
  std::vector<CreasePair> named;
  for (int k = 1; k <= wickets; ++k) {
    const FowEntry& row = fall.entries[slot(k)];
    named.push_back(isUnbrokenKind(row.kind) ? CreasePair{} : namedPair(fall, row));
    told[slot(k)].storedPair = named.back();
  }
  // Which of the two in retired is the answer under which the replay gives
  // the pair a row names (wicket k's, or after the last wicket the
  // unbroken stand's); none when no answer does.
  const auto whoRetired = [this](std::vector<int>& retired, CreasePair in, int k) {
    if (in.a == 0 || in.b == 0) return;
    const auto replayed = [this, k] { return k <= wickets ? pairAt(k) : replay().atEnd; };
    const CreasePair named =
        k <= wickets ? told[slot(k)].storedPair : namedPair(fall, fall.entries[slot(k)]);
    const std::vector<int> answers[] = {{in.a}, {in.b}, {in.a, in.b}};
    for (const std::vector<int>& answer : answers) {
      retired = answer;
      if (replayed().sameBatters(named)) return;
    }
    retired.clear();
  };
  for (int k = 1; k <= wickets; ++k) {
    const FowEntry& entry = fall.entries[slot(k)];
    if (entry.kind != "R" || entry.batOut == 0) continue;
    WicketAnswers& answers = told[slot(k)];
    // An imported row names the pair in when the wicket fell: a batter the
    // replay has in who is not in it retired before.
    const CreasePair replayed = pairAt(k);
    if (answers.storedPair != CreasePair{} && !replayed.sameBatters(answers.storedPair)) {
      whoRetired(answers.retiredBefore, replayed, k);
    }
    const CreasePair in = pairAt(k);
    if (in.holds(entry.batOut)) {
      answers.storedSplit = true;
      continue;
    }
    answers.outOfTurn = true;
    answers.acceptedAgainst = in;
    // A grid confirmed before names the pair the stand began with, and
    // the next wicket's pair (after the last, the two not out at the end)
    // says who retired in it.
    const bool nextNamed =
        k < wickets ? named[slot(k + 1)] != CreasePair{} : fall.notOuts == 2 && hasUnbroken();
    if (nextNamed && entry.batOut > in.a && entry.batOut > in.b) {
      whoRetired(answers.retired, in, k + 1);
    }
  }
}

bool FowGrid::isLastWicketOfAllOut(int k) const {
  return k == wickets && status.allOut(elevenToBat, stillRetired());
}

int FowGrid::stillRetired() const {
  return static_cast<int>(std::count_if(fall.entries.begin(), fall.entries.end(),
                                        [](const FowEntry& entry) { return entry.retiredNotOut; }));
}

bool FowGrid::keepsStoredResumedStand() const {
  if (stored.unbrokenKind != "B" || !hasUnbroken()) return false;
  for (int k = 1; k <= wickets; ++k) {
    if (fall.entries[slot(k)].batOut != stored.batOut[slot(k)]) return false;
  }
  // The same two batters are still the ones not out.
  const std::optional<int> a = partnerCode(labelOf(status.firstNotOut));
  const std::optional<int> b = partnerCode(labelOf(status.secondNotOut));
  return a && b && stored.unbrokenCodes.sameBatters({*a, *b});
}

bool FowGrid::hasUnbroken() const {
  return (wickets == 0 || fall.notOuts == 2) && wickets < static_cast<int>(fall.entries.size());
}

std::string FowGrid::unbrokenKind() const {
  assert(hasUnbroken());
  // Wickets fell and none was recorded: the stand would be the whole
  // total, which no scorer typed.
  if (wickets > 0 && !anyWicketKind()) return "";
  if (fall.notOuts == 2) {
    // The stand is the two not-outs' own when they are the two the replay
    // has in after the last wicket fell (a retired batter who came back
    // then, nobody else being left, started it like any other). Otherwise
    // a retirement since split it, and it holds a third batter's runs.
    // A wicket without its outgoing batter (an export that did not give
    // it) leaves who came in after it unknown: nothing shows a split.
    const CreasePair notOut{status.firstNotOut, status.secondNotOut};
    const auto first = fall.entries.begin();
    const bool everyBatterKnown =
        std::all_of(first, first + wickets, [](const FowEntry& entry) { return entry.batOut > 0; });
    const bool split = everyBatterKnown && !replay().atEnd.sameBatters(notOut);
    return split || keepsStoredResumedStand() ? "B" : "U";
  }
  // No wicket fell and the two at the end are not both "Not Out".
  if (stillRetired() > 0 || keepsStoredResumedStand()) return "B";
  return fall.entries[slot(wickets + 1)].kind;
}

bool FowGrid::isOutOnCard(int position) const {
  return cardWord(position) == CardWord::Out;
}

bool FowGrid::anyWicketKind() const {
  const auto first = fall.entries.begin();
  const auto last = first + std::min<std::ptrdiff_t>(wickets, std::ssize(fall.entries));
  return std::any_of(first, last, [](const FowEntry& entry) { return !entry.kind.empty(); });
}

void FowGrid::giveWicketsTheirKind() {
  // An import's wickets without a kind are those the export did not give:
  // its grid offers no cell for them.
  if (imported || !anyWicketKind()) return;
  for (int k = 1; k <= wickets; ++k) {
    std::string& kind = fall.entries[slot(k)].kind;
    if (kind.empty()) kind = "N";
  }
}

std::string FowGrid::labelOf(int position) const {
  if (position < 1 || position > static_cast<int>(fall.entries.size())) return "";
  return fall.entries[slot(position)].label;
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
    // typed on the way is kept unchecked: what this wicket was told goes,
    // and the wicket is checked when the grid is finished.
    if (batter != entry.batOut) {
      entry.batOut = batter;
      if (!entry.kind.empty()) entry.kind = "N";
      grid.forgetAnswers(k);
      grid.settleKinds();
    }
    return true;
  }

  // The questions are asked again; of what the stored row showed, only a
  // retirement before the pair it names stays, and only for the batter it
  // named. It is all put back if he is refused.
  WicketAnswers& told = grid.told[slot(k)];
  const WicketAnswers before = told;
  if (batter != entry.batOut) {
    grid.forgetAnswers(k);
  } else {
    told.retired.clear();
    told.outOfTurn = false;
  }
  const auto refuse = [&grid, k, &before] {
    grid.told[slot(k)] = before;
    return false;
  };

  // What the card says of him comes first: a batter not out or retired is
  // never a wicket's, in turn or not.
  const std::optional<CardWord> word = grid.cardWord(batter);
  if (word == CardWord::NotOut) {
    errorBox("ERROR:  Invalid entry!;Batter " + quoted(batter) + " has been recorded as not out.");
    return refuse();
  }
  if (word == CardWord::Retired) {
    errorBox("ERROR:  Invalid entry!;Batter " + quoted(batter) +
             " has been recorded as \"Retired (not out)\".");
    return refuse();
  }
  const CreasePair in = grid.pairAt(k);
  if (!in.holds(batter)) {
    if (!acceptOutOfTurn(grid, k, batter, in)) return refuse();
  } else {
    entry.batOut = batter;
    entry.kind = "N";
  }
  grid.settleKinds();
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
    // An outgoing batter typed and left upwards, one an edit of the card
    // made not out, or one whose pair changed after an earlier wicket did,
    // is checked as his cell checks him: one out of turn brings the cell's
    // question, never a pair without him.
    if (entry.batOut > 0 && !grid.standsAsTold(k) && !okBatNo(grid, k, entry.batOut, false)) {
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
  }

  grid.settleKinds();
  const Replay crease = grid.replay();
  for (int k = 1; k <= grid.wickets; ++k) {
    FowEntry& entry = entries[slot(k)];
    CreasePair in = crease.pairs[slot(k)];
    // The same two as the row named keep the order it named them in.
    const CreasePair named = grid.told[slot(k)].storedPair;
    if (in.sameBatters(named)) in = named;
    entry.partnerA = grid.labelOf(in.a);
    entry.partnerB = grid.labelOf(in.b);
  }
  if (grid.fall.notOuts == 2 && grid.wickets < static_cast<int>(entries.size())) {
    FowEntry& unbroken = entries[static_cast<std::size_t>(grid.wickets)];
    unbroken.kind = grid.unbrokenKind();
    // The earlier in the batting order first, however the card came to
    // have the two not out.
    const auto [first, second] = std::minmax(grid.status.firstNotOut, grid.status.secondNotOut);
    unbroken.partnerA = grid.labelOf(first);
    unbroken.partnerB = grid.labelOf(second);
  }
  return true;
}

}  // namespace tlr::entry
