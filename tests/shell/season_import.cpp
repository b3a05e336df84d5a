// The matches imported from ball-by-ball files through "Import Match". The
// scorecards are the truth: each file's deliveries are laid out from them
// (who faced and bowled each ball, the runs off the bat, the extras and the
// wickets), and the deliveries are counted back the way a scorer reads a
// ball-by-ball sheet before the program ever sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/csvimport/ball_by_ball_file.h"
#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

namespace {

// A match as the scoring app exported it: the scorecard and what the file
// says beside it.
struct ImportFile {
  Match match;
  const char* matchType = "";
  const char* venue = "";
  const char* title = "";
  const char* tossWonBy = "";
  const char* firstBatTeam = "";
  const char* secondBatTeam = "";
  int theirKeeper = -1;  // a place in match.opponents
  // Club players the app spells otherwise than the register (place, name).
  std::map<int, std::string> spelling;
};

constexpr const char* kClub = "Little Snoring CC";

// A friendly away at Oldham Green: the club bats first, 152 for 6 in 35
// overs, and bowls them out for 140 in 33.2 overs.
ImportFile friendlyAtOldhamGreen() {
  ImportFile file;
  Match& match = file.match;
  match.date = "25062023";
  match.start = "14.00";
  match.teamType = 1;
  match.club = 1;
  match.home = false;
  match.opponents = {"Adam Ashworth", "Ben Bradshaw",  "Carl Crossley", "Dean Dyson",
                     "Eric Eccles",   "Fred Fielding", "Gary Grime",    "Hugh Hollins",
                     "Ivan Ingham",   "Jack Jagger",   "Ken Kershaw"};
  match.captain = 0;
  match.keeper = 3;
  file.theirKeeper = 3;

  Innings club;
  club.batting = {{0, Out::Caught, 34, 7, 2},
                  {1, Out::Bowled, 12, 8},
                  {2, Out::Lbw, 41, 9},
                  {3, Out::RunOut, 8, -1, 4},
                  {4, Out::NotOut, 30},
                  {5, Out::Stumped, 5, 8, 3},
                  {6, Out::Caught, 6, 7, 1},
                  {7, Out::NotOut, 2},
                  {8},
                  {9},
                  {11}};
  club.byes = 4;
  club.legByes = 3;
  club.wides = 5;
  club.noBalls = 2;
  club.bowling = {
      {7, 7, 0, 1, 32}, {8, 7, 0, 0, 30}, {9, 7, 0, 0, 29}, {10, 7, 0, 1, 24}, {6, 7, 0, 0, 30}};

  Innings theirs;
  theirs.clubBats = false;
  theirs.batting = {
      {0, Out::Caught, 22, 8, 3}, {1, Out::Bowled, 15, 9},     {2, Out::Caught, 31, 11, 0},
      {3, Out::Lbw, 4, 8},        {4, Out::RunOut, 18, -1, 5}, {5, Out::Stumped, 9, 4, 3},
      {6, Out::Caught, 12, 6, 1}, {7, Out::NotOut, 7},         {8, Out::Bowled, 3, 9},
      {9, Out::Caught, 0, 8, 2},  {10, Out::Bowled, 7, 6}};
  theirs.byes = 2;
  theirs.legByes = 1;
  theirs.wides = 6;
  theirs.noBalls = 3;
  theirs.bowling = {
      {8, 7, 0, 1, 30}, {9, 7, 0, 0, 33}, {11, 7, 0, 1, 25}, {4, 6, 0, 0, 27}, {6, 6, 2, 0, 22}};
  match.innings = {club, theirs};
  match.result = "Won by 12 runs";

  file.matchType = "Friendly";
  file.venue = "Green Lane";
  file.title = "Oldham Green CC v Little Snoring CC";
  file.tossWonBy = kClub;
  file.firstBatTeam = kClub;
  file.secondBatTeam = "Oldham Green CC";
  return file;
}

// A league game at home to Newby CC, who bring a player new to their side
// (Zak Young) and whose scorer spells Brian Baker "B Baker": they make 168
// for 8 in 40 overs, the club gets there at 169 for 6 in 38.4 overs.
ImportFile leagueAgainstNewby() {
  ImportFile file;
  Match& match = file.match;
  match.date = "08072023";
  match.start = "13.30";
  match.teamType = 0;
  match.club = 0;
  match.home = true;
  match.opponents = {"John Archer", "Peter Bell",  "Roy Cook",    "Steve Drake",
                     "Tom Ellis",   "Mark Foster", "Kevin Grant", "Len Hunt",
                     "Neil Ives",   "Dan James",   "Zak Young"};
  match.captain = 0;
  match.keeper = 10;
  file.theirKeeper = 6;
  file.spelling = {{1, "B Baker"}};

  Innings theirs;
  theirs.clubBats = false;
  theirs.batting = {{0, Out::Caught, 45, 8, 10},
                    {1, Out::Lbw, 11, 11},
                    {2, Out::Bowled, 28, 4},
                    {3, Out::Caught, 19, 6, 1},
                    {4, Out::RunOut, 6, -1, 0},
                    {5, Out::NotOut, 33},
                    {6, Out::Stumped, 2, 2, 10},
                    {7, Out::Caught, 9, 8, 5},
                    {8, Out::Bowled, 0, 11},
                    {9, Out::NotOut, 1},
                    {10}};
  theirs.byes = 5;
  theirs.legByes = 2;
  theirs.wides = 4;
  theirs.noBalls = 3;
  theirs.bowling = {
      {8, 8, 0, 1, 30}, {11, 8, 0, 0, 36}, {4, 8, 0, 0, 35}, {6, 8, 0, 0, 33}, {2, 8, 0, 0, 27}};

  Innings club;
  club.batting = {{0, Out::Caught, 52, 1, 6},
                  {1, Out::Bowled, 7, 2},
                  {2, Out::Caught, 23, 3, 10},
                  {3, Out::Lbw, 14, 1},
                  {4, Out::NotOut, 38},
                  {5, Out::RunOut, 4, -1, 7},
                  {6, Out::Bowled, 10, 4},
                  {7, Out::NotOut, 6},
                  {8},
                  {10},
                  {11}};
  club.byes = 6;
  club.legByes = 4;
  club.wides = 3;
  club.noBalls = 2;
  club.bowling = {
      {1, 8, 0, 1, 35}, {2, 8, 0, 0, 34}, {3, 8, 0, 0, 30}, {4, 8, 0, 0, 38}, {8, 6, 4, 0, 22}};
  match.innings = {theirs, club};
  match.result = "Won by 4 wickets";

  file.matchType = "League";
  file.venue = "The Park";
  file.title = "Little Snoring CC v Newby CC";
  file.tossWonBy = "Newby CC";
  file.firstBatTeam = "Newby CC";
  file.secondBatTeam = kClub;
  return file;
}

std::vector<ImportFile> importFiles() {
  return {friendlyAtOldhamGreen(), leagueAgainstNewby()};
}

// ---- Laying the deliveries out --------------------------------------------

// The export's name of a player of the batting or the fielding side.
std::string clubSpelling(const ImportFile& file, int player) {
  const auto spelt = file.spelling.find(player);
  return spelt != file.spelling.end() ? spelt->second : playerName(player);
}
std::string nameOf(const ImportFile& file, bool club, int player) {
  return club ? clubSpelling(file, player)
              : std::string(file.match.opponents[static_cast<std::size_t>(player)]);
}

const char* wicketText(Out how) {
  switch (how) {
    case Out::Bowled:
      return "Bowled";
    case Out::Caught:
      return "Caught";
    case Out::Lbw:
      return "LBW";
    case Out::Stumped:
      return "Stumped";
    case Out::RunOut:
      return "Run Out";
    default:
      return "";
  }
}

bool bowlerCredited(Out how) {
  return how == Out::Bowled || how == Out::Caught || how == Out::Lbw || how == Out::Stumped;
}

// One delivery being planned. Batters are places in the innings' batting
// lines, bowlers places in its bowling lines.
struct Slot {
  int over = 0;     // 1, 2, ...
  int bowler = -1;  // a bowling line
  bool legal = true;
  std::string extra;
  int extraRuns = 0;
  int bowlerExtr = 0;
  int striker = -1;
  int nonStriker = -1;
  int runs = 0;
  int out = -1;  // the batting line dismissed on this ball
  bool open = false;
  int fielder = -1;  // a player of the fielding side on the ball (the keeper on the first)
};

// The smallest of max-flows, for putting the runs off the bat where both
// the batters' and the bowlers' figures want them.
class Flow {
 public:
  explicit Flow(int nodes) : cap_(static_cast<std::size_t>(nodes), std::vector<int>(nodes, 0)) {}
  void add(int from, int to, int capacity) { cap_[at(from)][at(to)] += capacity; }
  int residual(int from, int to) const { return cap_[at(from)][at(to)]; }
  int run(int source, int sink) {
    int total = 0;
    for (;;) {
      std::vector<int> previous(cap_.size(), -1);
      std::vector<int> queue = {source};
      previous[at(source)] = source;
      for (std::size_t q = 0; q < queue.size() && previous[at(sink)] < 0; ++q) {
        for (int next = 0; next < static_cast<int>(cap_.size()); ++next) {
          if (previous[at(next)] < 0 && cap_[at(queue[q])][at(next)] > 0) {
            previous[at(next)] = queue[q];
            queue.push_back(next);
          }
        }
      }
      if (previous[at(sink)] < 0) return total;
      int push = 1 << 30;
      for (int v = sink; v != source; v = previous[at(v)]) {
        push = std::min(push, cap_[at(previous[at(v)])][at(v)]);
      }
      for (int v = sink; v != source; v = previous[at(v)]) {
        cap_[at(previous[at(v)])][at(v)] -= push;
        cap_[at(v)][at(previous[at(v)])] += push;
      }
      total += push;
    }
  }

 private:
  static std::size_t at(int node) { return static_cast<std::size_t>(node); }
  std::vector<std::vector<int>> cap_;
};

// The deliveries of one innings laid out from its scorecard: the overs
// shared between the bowlers, the maidens, extras and wickets placed, the
// batters at the crease between the wickets, then the runs off the bat
// spread so that every batter and every bowler gets exactly his figures.
std::vector<Slot> layOut(const Innings& innings, std::string& problem) {
  const auto& lines = innings.batting;
  const auto& bowling = innings.bowling;
  const int bowlers = static_cast<int>(bowling.size());

  // The overs, no bowler twice running where it can be helped; an
  // unfinished over is the innings' last.
  std::vector<std::pair<int, int>> overs;  // bowling line, legal balls
  std::vector<int> left;
  int unfinished = -1;
  for (int b = 0; b < bowlers; ++b) {
    left.push_back(bowling[static_cast<std::size_t>(b)].overs);
    if (bowling[static_cast<std::size_t>(b)].balls > 0) unfinished = b;
  }
  for (int previous = -1;;) {
    int pick = -1;
    for (int b = 0; b < bowlers; ++b) {
      if (left[static_cast<std::size_t>(b)] == 0 || b == previous) continue;
      if (pick < 0 || left[static_cast<std::size_t>(b)] > left[static_cast<std::size_t>(pick)])
        pick = b;
    }
    if (pick < 0 && previous >= 0 && left[static_cast<std::size_t>(previous)] > 0) pick = previous;
    if (pick < 0) break;
    --left[static_cast<std::size_t>(pick)];
    overs.emplace_back(pick, 6);
    previous = pick;
  }
  if (unfinished >= 0) {
    overs.emplace_back(unfinished, bowling[static_cast<std::size_t>(unfinished)].balls);
  }
  const int overCount = static_cast<int>(overs.size());

  // Maidens: each bowler's second, third ... whole overs.
  std::vector<bool> maiden(overs.size(), false);
  {
    std::vector<int> seen(bowling.size(), 0);
    for (int o = 0; o < overCount; ++o) {
      const int b = overs[static_cast<std::size_t>(o)].first;
      const int nth = seen[static_cast<std::size_t>(b)]++;
      if (overs[static_cast<std::size_t>(o)].second == 6 && nth >= 1 &&
          nth <= bowling[static_cast<std::size_t>(b)].maidens) {
        maiden[static_cast<std::size_t>(o)] = true;
      }
    }
  }

  // The balls; wides and no-balls (a run each, charged to the bowler) as the
  // second delivery of overs spread through the innings that are no maidens.
  std::vector<std::vector<Slot>> perOver(overs.size());
  for (int o = 0; o < overCount; ++o) {
    for (int ball = 0; ball < overs[static_cast<std::size_t>(o)].second; ++ball) {
      Slot slot;
      slot.over = o + 1;
      slot.bowler = overs[static_cast<std::size_t>(o)].first;
      perOver[static_cast<std::size_t>(o)].push_back(slot);
    }
  }
  std::vector<int> chargedExtras(bowling.size(), 0);
  std::vector<bool> hasExtra(overs.size(), false);
  {
    int placed = 0;
    const int wanted = innings.wides + innings.noBalls;
    for (int step = 0; placed < wanted && step < 50 * overCount; ++step) {
      const int o = (step * 7 + 2) % overCount;
      if (maiden[static_cast<std::size_t>(o)]) continue;
      Slot slot;
      slot.over = o + 1;
      slot.bowler = overs[static_cast<std::size_t>(o)].first;
      slot.legal = false;
      slot.extra = placed < innings.wides ? "Wide" : "No Ball";
      slot.extraRuns = 1;
      slot.bowlerExtr = 1;
      auto& balls = perOver[static_cast<std::size_t>(o)];
      balls.insert(balls.begin() + std::min<std::ptrdiff_t>(1, std::ssize(balls)), slot);
      ++chargedExtras[static_cast<std::size_t>(slot.bowler)];
      hasExtra[static_cast<std::size_t>(o)] = true;
      ++placed;
    }
    if (placed < wanted) problem += "no room for the wides and no-balls; ";
  }
  // Byes and leg byes, four at most a ball, on the fourth ball of overs
  // spread the other way.
  {
    int step = 0;
    for (const auto& [kind, runs] : {std::pair<const char*, int>{"Bye", innings.byes},
                                     std::pair<const char*, int>{"Leg Bye", innings.legByes}}) {
      for (int due = runs; due > 0; ++step) {
        const int o = overCount - 1 - (step * 5 + 1) % overCount;
        auto& balls = perOver[static_cast<std::size_t>(o)];
        if (balls.size() < 4 || !balls[3].extra.empty() || !balls[3].legal) continue;
        balls[3].extra = kind;
        balls[3].extraRuns = std::min(due, 4);
        due -= balls[3].extraRuns;
      }
    }
  }
  std::vector<Slot> slots;
  for (const auto& balls : perOver) slots.insert(slots.end(), balls.begin(), balls.end());
  const int slotCount = static_cast<int>(slots.size());

  // The wickets in the order they fell: of the two batters in, the one
  // higher in the order who is out goes first; the next in the order who
  // batted comes in.
  struct Fall {
    int out;
    int partner;
    int incoming;  // -1: nobody left to come in
  };
  std::vector<Fall> falls;
  const auto batted = [&lines](int line) {
    return line < static_cast<int>(lines.size()) &&
           lines[static_cast<std::size_t>(line)].how != Out::DidNotBat;
  };
  const auto isOut = [&lines](int line) {
    return lines[static_cast<std::size_t>(line)].how != Out::NotOut;
  };
  int first = 0;
  int second = 1;
  int nextIn = 2;
  for (;;) {
    int out = -1;
    if (isOut(first) && (!isOut(second) || first < second))
      out = first;
    else if (isOut(second))
      out = second;
    if (out < 0) break;
    const int incoming = batted(nextIn) ? nextIn++ : -1;
    falls.push_back({out, out == first ? second : first, incoming});
    if (incoming < 0) break;
    (out == first ? first : second) = incoming;
  }
  const int wickets = static_cast<int>(falls.size());
  // A side bowled out loses its last wicket on the last ball; the other
  // wickets are spread evenly, each on a ball of the bowler credited with
  // it.
  const bool bowledOut = wickets > 0 && falls.back().incoming < 0;
  int lastBall = slotCount - 1;
  while (lastBall >= 0 && !slots[static_cast<std::size_t>(lastBall)].legal) --lastBall;
  std::vector<int> wicketAt;
  for (int w = 0; w < wickets; ++w) {
    const BatLine& line = lines[static_cast<std::size_t>(falls[static_cast<std::size_t>(w)].out)];
    int bowlerLine = -1;
    for (int b = 0; b < bowlers; ++b) {
      if (bowling[static_cast<std::size_t>(b)].bowler == line.bowler) bowlerLine = b;
    }
    if (bowlerCredited(line.how) && bowlerLine < 0) problem += "a wicket to no bowler; ";
    const auto fits = [&](int at) {
      const Slot& slot = slots[static_cast<std::size_t>(at)];
      return slot.legal && slot.extra.empty() &&
             (!bowlerCredited(line.how) || slot.bowler == bowlerLine);
    };
    const int earliest = wicketAt.empty() ? 0 : wicketAt.back() + 1;
    int at = -1;
    if (bowledOut && w == wickets - 1) {
      if (fits(lastBall)) at = lastBall;
    } else {
      const int target = std::max(earliest, (w + 1) * slotCount / (wickets + 1));
      for (int s = target; s < slotCount && at < 0; ++s) {
        if (fits(s) && !(bowledOut && s == lastBall)) at = s;
      }
      for (int s = earliest; s < target && at < 0; ++s) {
        if (fits(s)) at = s;
      }
    }
    if (at < 0) {
      problem += "no ball for wicket " + std::to_string(w + 1) + "; ";
      return slots;
    }
    wicketAt.push_back(at);
    slots[static_cast<std::size_t>(at)].out = falls[static_cast<std::size_t>(w)].out;
  }

  // Who is in: between wickets the pair takes the strike two balls each;
  // the batter out faces the ball he is out on.
  {
    int from = 0;
    int a = 0;
    int b = 1;
    for (int w = 0; w <= wickets && from < slotCount; ++w) {
      const int to = w < wickets ? wicketAt[static_cast<std::size_t>(w)] : slotCount - 1;
      if (w < wickets) {
        a = falls[static_cast<std::size_t>(w)].out;
        b = falls[static_cast<std::size_t>(w)].partner;
      }
      for (int s = from, k = 0; s <= to; ++s, ++k) {
        Slot& slot = slots[static_cast<std::size_t>(s)];
        slot.striker = slot.out >= 0 ? slot.out : (k / 2) % 2 == 0 ? a : b;
        slot.nonStriker = slot.striker == a ? b : a;
      }
      from = to + 1;
      if (w < wickets) {
        a = falls[static_cast<std::size_t>(w)].partner;
        b = falls[static_cast<std::size_t>(w)].incoming;
      }
    }
  }

  // The runs off the bat: batters to the overs they faced in, overs to
  // their bowlers; every over of a bowler that is no maiden and has no wide
  // or no-ball carries a run at least.
  for (Slot& slot : slots) {
    slot.open = slot.legal && slot.extra.empty() && slot.out < 0 &&
                !maiden[static_cast<std::size_t>(slot.over - 1)];
  }
  const int batterCount = static_cast<int>(lines.size());
  const int source = 0, sink = 1, superSource = 2, superSink = 3;
  const int batterNode = 4, overNode = batterNode + batterCount, bowlerNode = overNode + overCount;
  Flow flow(bowlerNode + bowlers);
  int required = 0;
  for (int line = 0; line < batterCount; ++line) {
    const int runs = lines[static_cast<std::size_t>(line)].runs;
    flow.add(superSource, batterNode + line, runs);
    flow.add(source, superSink, runs);
    required += runs;
  }
  for (int b = 0; b < bowlers; ++b) {
    const int runs =
        bowling[static_cast<std::size_t>(b)].runs - chargedExtras[static_cast<std::size_t>(b)];
    if (runs < 0) problem += "a bowler's runs below his extras; ";
    flow.add(superSource, sink, runs);
    flow.add(bowlerNode + b, superSink, runs);
    required += runs;
  }
  std::map<std::pair<int, int>, int> capacity;  // (batter, over) -> runs it may take
  for (const Slot& slot : slots) {
    if (slot.open) capacity[{slot.striker, slot.over - 1}] += 4;
  }
  for (const auto& [key, runs] : capacity)
    flow.add(batterNode + key.first, overNode + key.second, runs);
  for (int o = 0; o < overCount; ++o) {
    const int b = overs[static_cast<std::size_t>(o)].first;
    if (maiden[static_cast<std::size_t>(o)]) continue;
    flow.add(overNode + o, bowlerNode + b, 1 << 20);
    if (!hasExtra[static_cast<std::size_t>(o)]) {
      flow.add(superSource, bowlerNode + b, 1);
      flow.add(overNode + o, superSink, 1);
      ++required;
    }
  }
  flow.add(sink, source, 1 << 20);
  if (flow.run(superSource, superSink) != required) {
    problem += "the runs off the bat cannot be laid out; ";
    return slots;
  }
  for (const auto& [key, runs] : capacity) {
    int due = runs - flow.residual(batterNode + key.first, overNode + key.second);
    std::vector<Slot*> balls;
    for (Slot& slot : slots) {
      if (slot.open && slot.striker == key.first && slot.over - 1 == key.second)
        balls.push_back(&slot);
    }
    for (std::size_t k = 0; k < balls.size(); ++k) {
      const int share = std::min(
          4, (due + static_cast<int>(balls.size() - k) - 1) / static_cast<int>(balls.size() - k));
      balls[k]->runs = share;
      due -= share;
    }
  }

  return slots;
}

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The deliveries of the whole match as the export holds them.
test::BallByBallFile exportOf(const ImportFile& file, std::string& problem) {
  const Match& match = file.match;
  test::BallByBallFile out;
  const std::string date = std::string(match.date).substr(0, 2) + "/" +
                           std::string(match.date).substr(2, 2) + "/" +
                           std::string(match.date).substr(4);
  const std::string shortDate = date.substr(0, 6) + date.substr(8);
  std::string start = match.start;
  start[2] = ':';
  out.match.matchType = file.matchType;
  out.match.title = file.title;
  out.match.date = date;
  out.match.startTime = start;
  out.match.venue = file.venue;
  out.match.tossWonBy = file.tossWonBy;
  out.match.result = "";
  out.match.firstBatTeam = file.firstBatTeam;
  out.match.secondBatTeam = file.secondBatTeam;
  const int startMinutes = std::stoi(std::string(match.start).substr(0, 2)) * 60 +
                           std::stoi(std::string(match.start).substr(3, 2));
  int minutes = startMinutes;
  for (std::size_t i = 0; i < match.innings.size(); ++i) {
    const Innings& innings = match.innings[i];
    const std::vector<Slot> slots = layOut(innings, problem);
    if (!problem.empty()) return out;
    const bool clubBats = innings.clubBats;
    // Who fields: the keeper first, then every player of the side not
    // otherwise seen in this innings or the other.
    std::vector<int> fielders;
    const Innings* other = nullptr;
    for (const Innings& each : match.innings) {
      if (each.clubBats != clubBats) other = &each;
    }
    const int keeper = clubBats ? file.theirKeeper : match.keeper;
    fielders.push_back(keeper);
    if (other != nullptr) {
      for (const BatLine& line : other->batting) {
        if (line.batter == keeper) continue;
        bool bowls = false;
        for (const BowlLine& bowler : innings.bowling) bowls |= bowler.bowler == line.batter;
        if (!bowls) fielders.push_back(line.batter);
      }
    }
    std::size_t nextFielder = 0;
    for (const Slot& slot : slots) {
      const BatLine& striker = innings.batting[static_cast<std::size_t>(slot.striker)];
      const BatLine& nonStriker = innings.batting[static_cast<std::size_t>(slot.nonStriker)];
      test::Ball ball;
      ball.innings = static_cast<int>(i) + 1;
      ball.over = slot.over;
      ball.batter = nameOf(file, clubBats, striker.batter);
      ball.nonStriker = nameOf(file, clubBats, nonStriker.batter);
      ball.battingPos = slot.striker + 1;
      ball.bowler =
          nameOf(file, !clubBats, innings.bowling[static_cast<std::size_t>(slot.bowler)].bowler);
      ball.runs = slot.runs;
      ball.extraRuns = slot.extraRuns;
      ball.bowlerExtr = slot.bowlerExtr;
      ball.extra = slot.extra;
      ball.legal = slot.legal;
      if (slot.out >= 0) {
        const BatLine& line = innings.batting[static_cast<std::size_t>(slot.out)];
        ball.wicket = wicketText(line.how);
        if (line.fielder >= 0) {
          ball.fielder1 = nameOf(file, !clubBats, line.fielder);
          if (line.fielder == keeper) ball.field1Pos = "Wicketkeeper";
        }
      } else if (nextFielder < fielders.size() && slot.extra.empty()) {
        ball.fielder1 = nameOf(file, !clubBats, fielders[nextFielder]);
        if (nextFielder == 0) ball.field1Pos = "Wicketkeeper";
        ++nextFielder;
      }
      ball.timeStamp =
          shortDate + " " + twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60) + ":00";
      minutes += slot.legal ? 1 : 0;
      out.add(ball);
    }
    minutes += 20;
  }
  return out;
}

// ---- Counting the deliveries back ----------------------------------------

// What a scorer makes of one innings' deliveries, in the scorecard's words.
std::string countBack(const ImportFile& file, const Innings& innings, int number,
                      const std::vector<test::Ball>& balls) {
  const bool clubBats = innings.clubBats;
  std::string differences;
  const auto differ = [&differences](const std::string& what, int counted, int card) {
    if (counted != card) {
      differences +=
          what + ": counted " + std::to_string(counted) + ", card " + std::to_string(card) + "\n";
    }
  };
  std::map<std::string, int> runs, faced;
  std::map<std::string, std::string> howOut, takenBy, caughtBy;
  int byes = 0, legByes = 0, wides = 0, noBalls = 0, total = 0, wickets = 0;
  for (const test::Ball& ball : balls) {
    if (ball.innings != number) continue;
    runs[ball.batter] += ball.runs;
    if (ball.extra != "Wide") ++faced[ball.batter];
    if (ball.extra == "Bye") byes += ball.extraRuns;
    if (ball.extra == "Leg Bye") legByes += ball.extraRuns;
    if (ball.extra == "Wide") wides += ball.extraRuns;
    if (ball.extra == "No Ball") noBalls += ball.extraRuns;
    total += ball.runs + ball.extraRuns;
    if (!ball.wicket.empty()) {
      ++wickets;
      howOut[ball.batter] = ball.wicket;
      takenBy[ball.batter] = ball.wicket == "Run Out" ? "" : ball.bowler;
      caughtBy[ball.batter] = ball.fielder1;
    }
    differ("running total", ball.teamRuns, total);
  }
  int cardTotal = innings.byes + innings.legByes + innings.wides + innings.noBalls;
  int cardWickets = 0;
  std::vector<std::string> atTheEnd;
  if (!balls.empty()) {
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) {
      if (it->innings == number) {
        atTheEnd = {it->batter, it->nonStriker};
        break;
      }
    }
  }
  for (const BatLine& line : innings.batting) {
    const std::string name = nameOf(file, clubBats, line.batter);
    cardTotal += line.runs;
    differ(name + " runs", runs[name], line.runs);
    const bool in = faced[name] > 0;
    differ(name + " batted", in ? 1 : 0, line.how == Out::DidNotBat ? 0 : 1);
    if (line.how == Out::NotOut) {
      differ(name + " not out at the end",
             std::count(atTheEnd.begin(), atTheEnd.end(), name) > 0 ? 1 : 0, 1);
      differ(name + " out", howOut.count(name) > 0 ? 1 : 0, 0);
    } else if (line.how != Out::DidNotBat) {
      ++cardWickets;
      if (howOut[name] != wicketText(line.how)) differences += name + " how out\n";
      const std::string bowler =
          bowlerCredited(line.how) ? nameOf(file, !clubBats, line.bowler) : "";
      if (takenBy[name] != bowler) differences += name + " bowler\n";
      const std::string fielder = line.fielder >= 0 ? nameOf(file, !clubBats, line.fielder) : "";
      if (caughtBy[name] != fielder) differences += name + " fielder\n";
    }
  }
  differ("byes", byes, innings.byes);
  differ("leg byes", legByes, innings.legByes);
  differ("wides", wides, innings.wides);
  differ("no-balls", noBalls, innings.noBalls);
  differ("total", total, cardTotal);
  differ("wickets", wickets, cardWickets);
  for (const BowlLine& line : innings.bowling) {
    const std::string name = nameOf(file, !clubBats, line.bowler);
    std::map<int, std::pair<int, int>> overs;  // over -> legal balls, runs charged
    for (const test::Ball& ball : balls) {
      if (ball.innings != number || ball.bowler != name) continue;
      auto& over = overs[ball.over];
      over.first += ball.legal ? 1 : 0;
      over.second += ball.runs + ball.bowlerExtr;
    }
    int legal = 0, maidens = 0, charged = 0;
    for (const auto& [over, figures] : overs) {
      legal += figures.first;
      charged += figures.second;
      maidens += figures.first == 6 && figures.second == 0 ? 1 : 0;
    }
    differ(name + " overs", legal / 6, line.overs);
    differ(name + " balls", legal % 6, line.balls);
    differ(name + " maidens", maidens, line.maidens);
    differ(name + " runs conceded", charged, line.runs);
  }
  return differences;
}

}  // namespace

std::vector<Match> importedMatches() {
  std::vector<Match> matches;
  for (const ImportFile& file : importFiles()) {
    Match match = file.match;
    // The boundaries are where the deliveries put them: counted from the
    // strokes the file holds.
    for (Innings& innings : match.innings) {
      std::string problem;
      for (const Slot& slot : layOut(innings, problem)) {
        BatLine& striker = innings.batting[static_cast<std::size_t>(slot.striker)];
        striker.fours += slot.runs == 4 ? 1 : 0;
        striker.sixes += slot.runs == 6 ? 1 : 0;
      }
    }
    matches.push_back(std::move(match));
  }
  return matches;
}

void SeasonScenario::importMatch(test::TmuxSession& tlr, std::size_t which) {
  const ImportFile file = importFiles()[which];
  const Match& match = file.match;
  std::string problem;
  // Saved where the scoring app's export is looked for.
  exportOf(file, problem).write(home_ / "Downloads" / "import.csv");
  ASSERT_EQ(problem, "");

  openOtherMenu(tlr);
  openMatchesMenu(tlr);
  tlr.sendKeys({"Home", "Down"});
  ASSERT_TRUE(waitForBar(tlr, "Import Match"));
  tlr.sendKeys({"Enter"});
  // The details the file cannot give: the team type and the opponents,
  // each list starting on its first row.
  ASSERT_TRUE(tlr.waitFor("SELECT TEAM-TYPE FOR THIS FIXTURE", kStepTimeout)) << tlr.capture();
  for (int row = 0; row < match.teamType; ++row) tlr.sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(tlr, kTeamTypes[match.teamType].name));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(tlr.waitFor("SELECT OPPONENTS", kStepTimeout)) << tlr.capture();
  for (int row = 0; row < match.club; ++row) tlr.sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(tlr, kOpponentClubs[match.club]));
  tlr.sendKeys({"Enter"});
  // The rest came from the file: weather, pitch, the second umpire and the
  // scorers are left unrecorded.
  ASSERT_TRUE(tlr.waitFor("IMPORTING PLAY-CRICKET MATCH DATA", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("Weather conditions:", kStepTimeout)) << tlr.capture();
  const std::string details = settledCapture(tlr);
  EXPECT_NE(details.find(std::string("Home or Away: ") + (match.home ? "Home" : "Away")),
            std::string::npos)
      << details;
  EXPECT_NE(details.find(std::string("Venue: ") + file.venue), std::string::npos) << details;
  EXPECT_NE(details.find(std::string("Start Time: ") + match.start), std::string::npos) << details;
  tlr.sendKeys({"Enter", "Enter", "Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(answer(tlr, "Are all the above details correct?", {"Y"}));

  // The club player the scorer spelt his own way is the register's man.
  for (const auto& [player, spelt] : file.spelling) {
    ASSERT_TRUE(tlr.waitFor("Exact match for \"" + spelt + "\" not found!", kStepTimeout))
        << tlr.capture();
    const std::string asked = settledCapture(tlr);
    EXPECT_NE(asked.find("Nearest match found is \"" + playerName(player) + "\"."),
              std::string::npos)
        << asked;
    ASSERT_TRUE(answer(tlr, "Use Nearest Match", {"U"}));
  }

  // The team sheets as the file gives them, each side's first name its
  // captain; both keepers are known from the file.
  for (const Innings& innings : match.innings) {
    const char* side = innings.clubBats ? "LITTLE SNORING" : kOpponentClubs[match.club];
    std::string heading = side;
    for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_TRUE(tlr.waitFor("IN BATTING ORDER for " + heading, kStepTimeout)) << tlr.capture();
    ASSERT_TRUE(tlr.waitFor("<F10> = FINISH", kStepTimeout)) << tlr.capture();
    const std::string sheet = settledCapture(tlr);
    for (const BatLine& line : innings.batting) {
      const std::string name =
          innings.clubBats ? playerName(line.batter)
                           : std::string(match.opponents[static_cast<std::size_t>(line.batter)]);
      const std::string card = innings.clubBats
                                   ? name.substr(0, 1) + ". " + name.substr(name.find(' ') + 1)
                                   : name.substr(0, 1) + "." + name.substr(name.find(' ') + 1);
      std::string upper = card;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_NE(sheet.find(upper), std::string::npos) << upper << "\n" << sheet;
    }
    tlr.sendKeys({"F10"});
    ASSERT_TRUE(answer(tlr, "Is this batting order correct?", {"Y"}));
    ASSERT_TRUE(answer(tlr, "WHO WAS CAPTAIN?", {"Enter"}));
    ASSERT_TRUE(waitForGone(tlr, "WHO WAS CAPTAIN?"));
  }

  // The cards as the deliveries made them, each innings as the scorecard
  // has it.
  for (const Innings& innings : match.innings) {
    int total = innings.byes + innings.legByes + innings.wides + innings.noBalls;
    int wickets = 0;
    for (const BatLine& line : innings.batting) {
      total += line.runs;
      wickets += line.how != Out::NotOut && line.how != Out::DidNotBat ? 1 : 0;
    }
    int balls = 0;
    for (const BowlLine& line : innings.bowling) balls += line.overs * 6 + line.balls;
    const std::string score =
        std::to_string(total) + (wickets == 10 ? " all out" : " for " + std::to_string(wickets));
    ASSERT_TRUE(answer(tlr, "TOTAL " + score, {"F10"}));
    ASSERT_TRUE(answer(tlr, "Batting runs and Bowling runs are balanced", {"F10"}));
    ASSERT_TRUE(answer(tlr, "Score at Fall", {"F10"}));
    const std::string overs =
        std::to_string(balls / 6) + (balls % 6 > 0 ? "." + std::to_string(balls % 6) : "");
    ASSERT_TRUE(tlr.waitFor(score + " in " + overs + " overs", kStepTimeout)) << tlr.capture();
    ASSERT_TRUE(answer(tlr, "Is this correct?", {"Y"}));
  }
  if (kTeamTypes[match.teamType].points) {
    ASSERT_TRUE(answer(tlr, "PLEASE ENTER LEAGUE POINTS.", {"Enter", "Enter"}));
  }
  ASSERT_TRUE(tlr.waitFor("Is this the correct result?", kStepTimeout)) << tlr.capture();
  const std::string result = settledCapture(tlr);
  EXPECT_NE(result.find(std::string("RESULT: ") + match.result), std::string::npos) << result;
  ASSERT_TRUE(answer(tlr, "Is this the correct result?", {"Y"}));
  // Nobody was added to the register: back on the main menu, the
  // "Matches" pull-down showing.
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::checkImportFiles() {
  for (const ImportFile& file : importFiles()) {
    std::string problem;
    const test::BallByBallFile exported = exportOf(file, problem);
    ASSERT_EQ(problem, "") << file.title;
    for (std::size_t i = 0; i < file.match.innings.size(); ++i) {
      EXPECT_EQ(countBack(file, file.match.innings[i], static_cast<int>(i) + 1, exported.balls()),
                "")
          << file.title << ", innings " << i + 1;
    }
  }
}

}  // namespace tlr::season
