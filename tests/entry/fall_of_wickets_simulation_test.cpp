// Generated innings. A seeded simulation plays out who is at the crease:
// wickets, a batter (or both) retiring not out and another coming in,
// retired batters coming back when nobody else is left, a returner retiring
// again at the end, absent batters, sides of 11, 10 and 9, club and
// opponents' sheets. From each it derives the batting card and the grid a
// scorer would type, with the true answer to every question the grid asks,
// and the rows the grid must store: who was in at each wicket (the pair a
// stand began with when a retirement split it), the kinds, the stand
// unbroken at the end, and the retired batters the innings is left with.
// Each innings goes through every road: the new card typed cell by cell
// (each out-of-turn question answered "Re-enter" first on some wickets),
// Edit Match with F10, with Enter through every cell, and with the cursor
// taken down and back up before F10; the import's rows (which name the
// pair in when each wicket fell) confirmed with F10; and, where the last
// batter out can be made not out, an edit that takes the last wicket away
// and one that brings it back. Headless, the stored rows read with
// python3-dbf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "entry/fow_storage.h"
#include "platform/term/keys.h"
#include "tests/entry/fall_of_wickets_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;
using testing::kPeekKey;

// Which of the two in retired at an out-of-turn wicket: the first or the
// second of the pair as the grid names it, or both.
enum class Retired { None, First, Second, Both };

// One wicket as the simulation played it.
struct SimWicket {
  int score;
  int out;
  Retired retired;
  std::vector<int> startPair;  // the two in when the stand began
  std::vector<int> atWicket;   // the two in when the wicket fell
};

// A generated innings and what the grid must make of it.
struct SimInnings {
  std::uint32_t seed;
  const char* alias;
  int players;
  std::vector<std::string> howOuts;  // batting position k at [k - 1], up to the last who batted
  int total;
  std::vector<SimWicket> wickets;
  std::vector<int> retired;  // the card's "Retired (not out)", in batting order
  // The stand unbroken at the end, when two are not out: its kind.
  const char* unbrokenKind = "";
  // What happened in it, by name, so that the seeds can be seen to cover
  // every shape.
  std::set<std::string> shapes;
  std::string describe() const {
    std::ostringstream text;
    text << "seed " << seed << ", " << alias << ", " << players << " players;";
    for (std::size_t i = 0; i < howOuts.size(); ++i) text << " " << i + 1 << ":" << howOuts[i];
    text << "; wickets:";
    for (const SimWicket& w : wickets) {
      text << " " << w.score << "/" << w.out;
      if (w.retired != Retired::None) text << "(retired " << static_cast<int>(w.retired) << ")";
    }
    return text.str();
  }
};

std::vector<int> sorted(std::vector<int> batters) {
  std::sort(batters.begin(), batters.end());
  return batters;
}

class Simulation {
 public:
  explicit Simulation(std::uint32_t seed) : seed_(seed), random_(seed) {}

  SimInnings play() {
    SimInnings innings;
    innings.seed = seed_;
    innings.alias = chance(2) ? "CLUB1" : "OPPS1";
    players_ = std::vector<int>{11, 11, 10, 9}[pick(4)];
    innings.players = players_;
    shapes_.insert(std::to_string(players_) + " players");
    shapes_.insert(innings.alias);
    word_.assign(static_cast<std::size_t>(players_) + 1, "");
    if (chance(5)) absent_ = 3 + pick(players_ - 2);

    int score = 100;
    // Who came in after the last wicket fell (the openers when none did).
    std::vector<int> inAfterLastWicket;
    while (true) {
      fill();
      inAfterLastWicket = in_;
      if (in_.size() < 2) break;
      // Declared, or the overs ran out: now and then before any wicket,
      // more often once the last batters are in.
      const bool lastBattersIn = newLeft() == 0;
      const bool returnerIn = std::find(in_.begin(), in_.end(), onlyChoice_) != in_.end();
      if (chance(innings.wickets.empty() ? 15 : returnerIn ? 2 : lastBattersIn ? 3 : 8)) break;
      const std::vector<int> start = in_;
      SimWicket wicket{score += 10, 0, Retired::None, start, {}};
      if (retirements_ < 2 && newLeft() >= 2 && chance(4)) {
        // One or both of the two in retire; the batter out is one who came
        // in for them, so the grid is told of it at this wicket.
        wicket.retired = std::vector{Retired::First, Retired::Second, Retired::Both}[pick(3)];
        shapes_.insert(
            std::vector<std::string>{"", "first retired", "second retired",
                                     "both retired"}[static_cast<std::size_t>(wicket.retired)]);
        if (wicket.retired != Retired::Second) retire(start[0]);
        if (wicket.retired != Retired::First) retire(start[1]);
        fill();
        wicket.out = in_.size() == 2 && wicket.retired == Retired::Both ? in_[pick(2)] : in_.back();
      } else {
        wicket.out = in_[pick(2)];
      }
      wicket.atWicket = in_;
      out(wicket.out);
      innings.wickets.push_back(wicket);
    }
    // What was left at the end: a retirement after the last wicket, with
    // the next batter in, or a returner retiring again.
    if (in_.size() == 2 && chance(3)) {
      const bool again = std::find(in_.begin(), in_.end(), onlyChoice_) != in_.end() && chance(2);
      const int batter = again ? onlyChoice_ : in_[pick(2)];
      if (batter == onlyChoice_ || (!returned_.contains(batter) && newLeft() > 0)) {
        shapes_.insert(batter == onlyChoice_ ? "a returner retired again"
                                             : "a retirement after the last wicket");
        std::erase(in_, batter);
        word_[static_cast<std::size_t>(batter)] = kRetired;
        if (newLeft() > 0) in_.push_back(nextNew());
      }
    }
    for (const int batter : in_) word_[static_cast<std::size_t>(batter)] = kNotOut;
    for (const Away& away : away_) word_[static_cast<std::size_t>(away.batter)] = kRetired;

    int lastBatted = 0;
    for (int p = 1; p <= players_; ++p) {
      if (!word_[static_cast<std::size_t>(p)].empty()) lastBatted = p;
    }
    // An absent batter after the last who batted is on the card when the
    // side was all out; an innings declared before his turn never reached
    // him.
    if (in_.size() < 2) lastBatted = std::max(lastBatted, absent_);
    for (int p = 1; p <= lastBatted; ++p) {
      std::string word = word_[static_cast<std::size_t>(p)];
      innings.howOuts.push_back(word.empty() ? kAbsent : word);
      if (word == kRetired) innings.retired.push_back(p);
    }
    const int absent =
        static_cast<int>(std::count(innings.howOuts.begin(), innings.howOuts.end(), kAbsent));
    const int gone = static_cast<int>(innings.wickets.size() + innings.retired.size()) + absent;
    // An innings all out ends at its last wicket's score.
    innings.total = gone >= players_ - 1 && !innings.wickets.empty() ? score : score + 7;
    if (in_.size() == 2) {
      // A retirement since the last wicket split the stand at the end; a
      // returner who came in at it started it like any batter.
      const bool split = sorted(in_) != sorted(inAfterLastWicket);
      innings.unbrokenKind = split ? "B" : "U";
      if (std::any_of(in_.begin(), in_.end(),
                      [this](int batter) { return returned_.contains(batter); })) {
        shapes_.insert("a returner not out at the end");
      }
      shapes_.insert(std::string("unbroken ") + innings.unbrokenKind);
    }
    if (absent > 0) shapes_.insert("absent");
    if (innings.wickets.empty()) shapes_.insert("no wicket");
    if (gone >= players_ - 1) shapes_.insert("all out");
    innings.shapes = shapes_;
    return innings;
  }

 private:
  struct Away {
    int batter;
    bool willReturn;
  };

  bool chance(int oneIn) { return random_() % static_cast<std::uint32_t>(oneIn) == 0; }
  int pick(int count) { return static_cast<int>(random_() % static_cast<std::uint32_t>(count)); }

  int newLeft() const {
    int left = 0;
    for (int p = next_; p <= players_; ++p) left += p != absent_;
    return left;
  }
  int nextNew() {
    while (next_ == absent_) ++next_;
    word_[static_cast<std::size_t>(next_)] = kOut;  // until the innings says otherwise
    return next_++;
  }
  // Brings batters in until two are in or nobody is left: the next in the
  // order, else the first who retired and will come back.
  void fill() {
    while (in_.size() < 2) {
      if (newLeft() > 0) {
        in_.push_back(nextNew());
        continue;
      }
      const auto back =
          std::find_if(away_.begin(), away_.end(), [](const Away& a) { return a.willReturn; });
      if (back == away_.end()) return;
      // Only a returner whom nothing else could have come back before may
      // retire again at the end: the card will have him retired, and the
      // grid brings him back only when no other can.
      const bool others = std::any_of(away_.begin(), away_.end(), [&](const Away& a) {
        return a.batter != back->batter && a.willReturn;
      });
      if (back == away_.begin() && !others) onlyChoice_ = back->batter;
      shapes_.insert(back == away_.begin() ? "a returner" : "a later retiree back first");
      returned_.insert(back->batter);
      word_[static_cast<std::size_t>(back->batter)] = kOut;
      in_.push_back(back->batter);
      away_.erase(back);
    }
  }
  void retire(int batter) {
    std::erase(in_, batter);
    away_.push_back({batter, chance(2)});
    ++retirements_;
  }
  void out(int batter) { std::erase(in_, batter); }

  std::uint32_t seed_;
  std::mt19937 random_;
  int players_ = 11;
  int absent_ = 0;
  int next_ = 1;
  int retirements_ = 0;
  int onlyChoice_ = 0;
  std::vector<int> in_;
  std::vector<Away> away_;
  std::set<int> returned_;
  std::vector<std::string> word_;  // [position]: the card's word, "" not come in
  std::set<std::string> shapes_;
};

std::string label(const SimInnings& innings, int position) {
  if (position == 0) return "";
  const bool notOut = innings.howOuts[static_cast<std::size_t>(position - 1)] == kNotOut;
  return entry::partnerText(position, position, notOut);
}

std::string joined(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) row += (i > 0 ? "|" : "") + fields[i];
  return row;
}

// The rows the grid must store: one a wicket, with the pair `pairOf` gives,
// and the stand unbroken at the end.
template <typename PairOf>
std::map<int, std::string> expectedRows(const SimInnings& innings, PairOf pairOf) {
  std::map<int, std::string> rows;
  int previous = 0;
  for (std::size_t i = 0; i < innings.wickets.size(); ++i) {
    const SimWicket& w = innings.wickets[i];
    const std::vector<int> pair = pairOf(w);
    rows[static_cast<int>(i) + 1] =
        joined({std::to_string(w.out), std::to_string(w.score - previous), "0",
                w.retired == Retired::None ? "N" : "R", label(innings, pair[0]),
                label(innings, pair.size() > 1 ? pair[1] : 0)});
    previous = w.score;
  }
  if (*innings.unbrokenKind != '\0') {
    std::vector<int> notOut;
    for (std::size_t p = 1; p <= innings.howOuts.size(); ++p) {
      if (innings.howOuts[p - 1] == kNotOut) notOut.push_back(static_cast<int>(p));
    }
    rows[static_cast<int>(innings.wickets.size()) + 1] =
        joined({"0", std::to_string(innings.total - previous), "0", innings.unbrokenKind,
                label(innings, notOut[0]), label(innings, notOut[1])});
  }
  return rows;
}

// The keys of each road over a generated innings' grid (no times).
class SimKeys {
 public:
  // "Were FOW times recorded?" is asked only when wickets fell.
  explicit SimKeys(const SimInnings& innings) : innings_(innings) {
    if (!innings.wickets.empty()) keys_.push_back('N');
  }

  // A new card typed cell by cell; every `reEnterEvery`-th out-of-turn
  // question is first answered "Re-enter" and the batter typed again.
  std::vector<int> typedCellByCell(int reEnterEvery) {
    int asked = 0;
    for (const SimWicket& w : innings_.wickets) {
      addNumber(keys_, w.score);
      keys_.push_back(key::Enter);
      addNumber(keys_, w.out);
      keys_.push_back(key::Enter);
      if (w.retired != Retired::None && reEnterEvery > 0 && ++asked % reEnterEvery == 0) {
        keys_.insert(keys_.end(), {kPeekKey, key::Enter});  // "Re-enter": the cell again
        addNumber(keys_, w.out);
        keys_.push_back(key::Enter);
      }
      answer(w);
    }
    return finished();
  }
  std::vector<int> finishedWithF10() {
    keys_.push_back(key::F10);
    return finished();
  }
  std::vector<int> enterThroughEveryCell() {
    for (const SimWicket& w : innings_.wickets) {
      keys_.insert(keys_.end(), {key::Enter, key::Enter});
      answer(w);
    }
    return finished();
  }
  // Down to the last cell, out of it upwards, up to the first, F10.
  std::vector<int> downAndUpThenF10() {
    const std::size_t last = innings_.wickets.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
      keys_.insert(keys_.end(), {key::Enter, key::Enter});
      answer(innings_.wickets[i]);
    }
    keys_.push_back(key::Enter);
    keys_.insert(keys_.end(), 2 * last + 1, key::Up);
    return finishedWithF10();
  }

  // F10 on a grid whose last wicket has no batter: "Re-enter" at its
  // question, Enter through every cell before it, and its score and batter
  // typed.
  std::vector<int> reEnteredAndTypedInTheLastCell() {
    keys_.insert(keys_.end(), {key::F10, kPeekKey, key::Enter});
    const std::size_t last = innings_.wickets.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
      keys_.insert(keys_.end(), {key::Enter, key::Enter});
      answer(innings_.wickets[i]);
    }
    addNumber(keys_, innings_.wickets[last].score);  // the stand's end was the total
    keys_.push_back(key::Enter);
    addNumber(keys_, innings_.wickets[last].out);
    keys_.push_back(key::Enter);
    answer(innings_.wickets[last]);
    return finished();
  }

 private:
  // The out-of-turn question ("Accept") and who retired: the options are
  // the first of the pair, the second, and "Both".
  void answer(const SimWicket& w) {
    if (w.retired == Retired::None) return;
    keys_.insert(keys_.end(), {kPeekKey, 'A', kPeekKey});
    switch (w.retired) {
      case Retired::First:
        keys_.push_back(key::Home);
        break;
      case Retired::Second:
        keys_.insert(keys_.end(), {key::Home, key::Right});
        break;
      default:
        keys_.push_back(key::End);
        break;
    }
    keys_.push_back(key::Enter);
  }
  std::vector<int> finished() { return keys_; }

  const SimInnings& innings_;
  std::vector<int> keys_;
};

class GeneratedInningsTest : public FallOfWicketsTest,
                             public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  struct Outcome {
    std::map<int, std::string> rows;
    std::vector<int> retired;
  };

  // Whether a road may ask questions of the whole grid (out of sequence).
  enum class Questions { None, Asked };

  Outcome road(const SimInnings& innings, const std::vector<std::string>& howOuts,
               std::string_view mode, const std::vector<int>& keys,
               Questions questions = Questions::None) {
    watch.snapshots.clear();
    InningsStatus status =
        FallOfWicketsTest::innings(innings.alias, howOuts, innings.total, innings.players);
    for (const int code : keys) screen.press(code);
    EXPECT_EQ(run(innings.alias, status, mode), NextStep::kInningsFinished);
    Outcome outcome{storedFall(file(innings)), status.retired};
    std::sort(outcome.retired.begin(), outcome.retired.end());
    checkInvariants(outcome.rows, howOuts, questions);
    return outcome;
  }

  static std::string file(const SimInnings& innings) {
    return entry::isClubSheet(innings.alias) ? "club1.dbf" : "opps1.dbf";
  }

  // What no road may ever store: a wicket with the unbroken stand's kind,
  // an unbroken stand with an outgoing batter, a wicket, stand or partner
  // on the row of a batter who did not bat, a partner who is absent or did
  // not bat, and a box that refused a batter the simulation had out.
  void checkInvariants(const std::map<int, std::string>& rows,
                       const std::vector<std::string>& howOuts, Questions questions) {
    const int wickets =
        static_cast<int>(std::count_if(howOuts.begin(), howOuts.end(), [](const std::string& word) {
          return word != kNotOut && word != kRetired && word != kAbsent;
        }));
    for (const auto& [position, row] : rows) {
      const std::vector<std::string> fields = fieldsOf(row);
      const std::string& kind = fields[3];
      if (position <= wickets) {
        EXPECT_TRUE(kind == "N" || kind == "R") << "row " << position << ": " << row;
      } else if (kind == "U" || kind == "B") {
        EXPECT_EQ(fields[0], "0") << "row " << position << ": " << row;
      }
      if (position > static_cast<int>(howOuts.size())) {
        EXPECT_TRUE(fields[0] == "0" || fields[0].empty()) << "row " << position << ": " << row;
        EXPECT_TRUE(kind.empty() && fields[4].empty() && fields[5].empty())
            << "row " << position << ": " << row;
      }
      for (const std::string& partner : {fields[4], fields[5]}) {
        const std::optional<int> code = entry::partnerCode(partner);
        if (!code) continue;
        EXPECT_TRUE(*code <= static_cast<int>(howOuts.size()) &&
                    howOuts[static_cast<std::size_t>(*code - 1)] != kAbsent)
            << "row " << position << ": " << row;
      }
    }
    EXPECT_FALSE(watch.showed("has been recorded as")) << watch.all();
    EXPECT_FALSE(watch.showed("penalty runs")) << watch.all();
    if (questions == Questions::None) {
      EXPECT_FALSE(watch.showed("out of sequence")) << watch.all();
    }
  }
};

TEST_P(GeneratedInningsTest, EveryRoadStoresWhatTheSimulationPlayed) {
  const SimInnings innings = Simulation(GetParam()).play();
  SCOPED_TRACE(innings.describe());
  const std::map<int, std::string> expected =
      expectedRows(innings, [](const SimWicket& w) { return w.startPair; });

  const Outcome typed = road(innings, innings.howOuts, "NEW", SimKeys(innings).typedCellByCell(2));
  for (const auto& [position, row] : expected) {
    EXPECT_EQ(typed.rows.at(position), row) << "row " << position << "\n" << watch.all();
  }
  EXPECT_EQ(typed.retired, innings.retired);

  if (!innings.wickets.empty()) {
    const std::pair<const char*, std::vector<int>> roads[] = {
        {"F10", SimKeys(innings).finishedWithF10()},
        {"Enter through every cell", SimKeys(innings).enterThroughEveryCell()},
        {"down, up and F10", SimKeys(innings).downAndUpThenF10()},
    };
    for (const auto& [name, keys] : roads) {
      SCOPED_TRACE(name);
      storeFall(innings.alias, typed.rows);
      const Outcome edited = road(innings, innings.howOuts, "EDIT", keys);
      EXPECT_EQ(edited.rows, typed.rows);
      EXPECT_EQ(edited.retired, typed.retired);
    }
  }
}

// The import's rows name the two in when each wicket fell (the earlier in
// the batting order first) and mark a stand a retirement split "R":
// confirmed, the grid keeps them as they are.
TEST_P(GeneratedInningsTest, TheImportsRowsAreKeptWhenConfirmed) {
  const SimInnings innings = Simulation(GetParam()).play();
  SCOPED_TRACE(innings.describe());
  if (innings.wickets.empty()) GTEST_SKIP() << "no wicket to import";
  std::map<int, std::string> imported =
      expectedRows(innings, [](const SimWicket& w) { return sorted(w.atWicket); });
  // The import marks the stand at the end as split when a retirement
  // after the last wicket broke it; the grid's word on it is tested above.
  imported.erase(static_cast<int>(innings.wickets.size()) + 1);
  storeFall(innings.alias, imported);
  const Outcome confirmed = road(innings, innings.howOuts, "IMPORT", {'N', key::F10});
  for (const auto& [position, row] : imported) {
    EXPECT_EQ(confirmed.rows.at(position), row) << "row " << position << "\n" << watch.all();
  }
  EXPECT_EQ(confirmed.retired, innings.retired);
}

// The last batter out made "Not Out" by an edit takes his wicket away: the
// row becomes the stand unbroken at the end, with no outgoing batter. Made
// out again, the wicket comes back with no batter: the grid finds it out of
// sequence when finished. "Accept" lets the blank batter stand, as a
// wicket, never with the unbroken kind; "Re-enter" and the batter typed in
// his cell give back the rows first typed.
TEST_P(GeneratedInningsTest, ALastWicketAnEditTakesAwayAndBringsBackIsAWicketAgain) {
  const SimInnings innings = Simulation(GetParam()).play();
  SCOPED_TRACE(innings.describe());
  const int notOuts =
      static_cast<int>(std::count(innings.howOuts.begin(), innings.howOuts.end(), kNotOut));
  if (innings.wickets.empty() || notOuts != 1) GTEST_SKIP() << "no last wicket to take away";
  const int k = static_cast<int>(innings.wickets.size());

  const Outcome typed = road(innings, innings.howOuts, "NEW", SimKeys(innings).typedCellByCell(0));
  std::vector<std::string> withoutIt = innings.howOuts;
  withoutIt[static_cast<std::size_t>(innings.wickets.back().out - 1)] = kNotOut;
  const Outcome takenAway = road(innings, withoutIt, "EDIT", {'N', key::F10});
  EXPECT_EQ(fieldsOf(takenAway.rows.at(k))[0], "0");

  storeFall(innings.alias, takenAway.rows);
  const Outcome accepted =
      road(innings, innings.howOuts, "EDIT", {'N', key::F10, kPeekKey, 'A'}, Questions::Asked);
  EXPECT_TRUE(watch.showed("is out of sequence!")) << watch.all();
  const std::vector<std::string> back = fieldsOf(accepted.rows.at(k));
  EXPECT_EQ(back[0], "0");
  EXPECT_EQ(back[3], "N");

  storeFall(innings.alias, takenAway.rows);
  const Outcome retyped = road(innings, innings.howOuts, "EDIT",
                               SimKeys(innings).reEnteredAndTypedInTheLastCell(), Questions::Asked);
  EXPECT_EQ(retyped.rows, typed.rows);
}

std::vector<std::uint32_t> seeds() {
  std::vector<std::uint32_t> all;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) all.push_back(seed);
  return all;
}

// The seeds play every shape the simulation knows: a change to it that
// stopped playing one would otherwise go unnoticed.
TEST(GeneratedInnings, TheSeedsPlayEveryShape) {
  std::set<std::string> played;
  for (const std::uint32_t seed : seeds()) {
    const std::set<std::string> shapes = Simulation(seed).play().shapes;
    played.insert(shapes.begin(), shapes.end());
  }
  EXPECT_EQ(played, (std::set<std::string>{
                        "11 players", "10 players", "9 players", "CLUB1", "OPPS1", "first retired",
                        "second retired", "both retired", "a returner",
                        "a later retiree back first", "a returner retired again",
                        "a returner not out at the end", "a retirement after the last wicket",
                        "unbroken U", "unbroken B", "absent", "no wicket", "all out"}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedInningsTest, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace tlr::test
