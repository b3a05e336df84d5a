/*
 * Generates a club's cricket records from a seed and writes them into the program's tables as data
 * for the benchmarks. SyntheticClub::build makes and opens the tables, fills the control, team
 * type, opponent and player rows, then passes the result of match to store for the number of
 * matches asked for. match works in memory: it picks the sides, plays two innings, and has
 * sideRows turn them into table rows, with a side's wickets and catches counted from the other
 * side's batting card so that the two agree. The random draws are taken in sequence from one
 * generator per match, so adding, removing or moving a draw changes what follows it. store finds
 * its tables by alias and throws if they are not open.
 */
#include "bench/synthetic_club.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "data/create.h"
#include "data/open_files.h"
#include "data/overs.h"
#include "data/reindex.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"

namespace tlr::bench {
namespace {

using xbase::Date;
using xbase::Value;

// splitmix64: the same numbers on every platform and library, unlike the
// standard distributions.
class Random {
 public:
  // Generators given equal seeds return equal sequences, which is how match can make a given match
  // again.
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Returns 0 to n - 1. n must be positive: zero would divide by zero, and a negative n would turn
  // into a huge unsigned divisor.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Takes one draw whatever the percentage, so changing a percentage leaves the later draws in
  // place. 0 is never true and 100 is always true.
  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

// First names and surnames are drawn independently, so two players can share a full name; the
// register code is what tells them apart.
constexpr std::array<std::string_view, 20> kSurnames{
    {"Abbott", "Baxter", "Carver", "Dunn",  "Ellison", "Fowler", "Gough",
     "Hale",   "Ingram", "Jarvis", "Kemp",  "Lowe",    "Marsh",  "Noble",
     "Oakes",  "Pryce",  "Quill",  "Reeve", "Sutton",  "Thorpe"}};
constexpr std::array<std::string_view, 15> kFirstNames{{"Adam", "Ben", "Carl", "Dan", "Eric",
                                                        "Fred", "Gary", "Hugh", "Ivan", "Jack",
                                                        "Kyle", "Liam", "Mark", "Nick", "Owen"}};
// Twelve names for a side of eleven: match takes a consecutive run, wrapping at the end, and a run
// of eleven out of twelve repeats nobody.
constexpr std::array<std::string_view, 12> kOppositionNames{
    {"J ARCHER", "P BELL", "R COOK", "S DRAKE", "T ELLIS", "M FOSTER", "K GRANT", "L HUNT",
     "N IVES", "D JAMES", "W KNIGHT", "A LAMB"}};

struct TeamTypeRow {
  std::string_view name;
  int overs;
};
// A row's index plus one is its TEAMTYPE code, both in build and in match. The overs must stay
// above 25, because playInnings draws from maxOvers - 25 when a side is all out.
constexpr std::array<TeamTypeRow, 3> kTeamTypes{
    {{"1st XI", 45}, {"2nd XI", 40}, {"Sunday XI", 35}}};

// A season's squad, from which each match's eleven is picked.
constexpr int kSquad = 60;

// The extras rows of every side, in batting order.
struct ExtrasRow {
  std::string_view name;
  int code;
  // Values above the batters' positions, so that in BATORDER order the extras follow the players.
  int batOrder;
};
// The order is shared with Innings::extras, whose entries playInnings and sideRows reach by index:
// 1 byes, 2 leg byes, 3 wides, 4 no balls. Reordering these rows alone would put scores under the
// wrong names. The negative codes keep the extras out of statistics that select code > 0, as the
// SQLite extraction does.
constexpr std::array<ExtrasRow, 5> kExtras{{{"Penalty Runs", -7, 95},
                                            {"Byes", -1, 96},
                                            {"Leg Byes", -2, 97},
                                            {"Wides", -3, 98},
                                            {"No Balls", -4, 99}}};

// The players a side fields: their batting position (1-11), and how the
// card names them (register code as text for the club, the name otherwise).
struct Fielder {
  int position;
  std::string reference;
};

// The bowler and fielder are positions in the fielding side, not in the batter's own. Positions
// count from 1, which leaves 0 free for none and means 1 is taken off before indexing.
struct Batting {
  std::string howOut;
  int score = 0;
  int balls = 0;
  int bowler = 0;   // batting position of the bowler credited, 0: none
  int fielder = 0;  // batting position of the fielder named, 0: none
};

// One side's innings: the batting card, then the figures the other side's
// bowlers and fielders take from it.
struct Innings {
  std::array<Batting, kPlayersASide> batting;
  // Penalty runs, the first entry, stay at zero: playInnings draws the other four.
  int extras[5] = {0, 0, 0, 0, 0};  // in kExtras order
  int total = 0;
  int wickets = 0;
  double overs = 0;
};

// The dismissed batters are the first ones in the order. With 3 wickets, positions 1 to 3 are out,
// 4 and 5 are not out and the rest did not bat; with 10 wickets the eleventh is the one left not
// out. The howOut texts are matched exactly by sideRows and by the SQLite queries, so a changed
// spelling here would change the counts there.
Innings playInnings(Random& rng, int maxOvers, const std::array<int, 5>& bowlers, int keeper) {
  Innings innings;
  // From 3 to 10 wickets.
  innings.wickets = 3 + rng.below(8);
  // Two batters are in at a time, hence wickets plus two; the minimum matters at ten wickets,
  // where that sum would be twelve.
  const int batted = std::min(kPlayersASide, innings.wickets + 2);
  for (int i = 0; i < kPlayersASide; ++i) {
    Batting& b = innings.batting[static_cast<std::size_t>(i)];
    if (i >= batted) {
      b.howOut = "Did Not Bat";
      continue;
    }
    b.score = rng.below(40) * (rng.chance(30) ? 2 : 1) + (rng.chance(3) ? 60 : 0);
    // More balls than runs, and at least one, so a batter who went in has always faced a ball.
    b.balls = b.score + 1 + rng.below(20);
    if (i >= innings.wickets) {
      b.howOut = "Not Out";
      continue;
    }
    // One draw from 0 to 99 picks the dismissal through rising bounds: 45 in 100 are caught, 20
    // bowled, 12 leg before, 10 run out, 6 stumped and the last 7 hit wicket.
    const int kind = rng.below(100);
    b.bowler = bowlers[static_cast<std::size_t>(rng.below(5))];
    if (kind < 45) {
      b.howOut = "Caught";
      // The fielder may be the bowler himself, which gives a caught and bowled.
      b.fielder = 1 + rng.below(kPlayersASide);
    } else if (kind < 65) {
      b.howOut = "Bowled";
    } else if (kind < 77) {
      b.howOut = "L.B.W.";
    } else if (kind < 87) {
      b.howOut = "Run Out";
      // A run out is credited to no bowler, so the one drawn above is taken back. Leaving him
      // would add a wicket to his figures that none of his dismissal counts explain.
      b.bowler = 0;
      b.fielder = 1 + rng.below(kPlayersASide);
    } else if (kind < 93) {
      b.howOut = "Stumped";
      b.fielder = keeper;
    } else {
      b.howOut = "Hit Wicket";
    }
  }
  innings.extras[1] = rng.below(9);
  innings.extras[2] = rng.below(7);
  innings.extras[3] = rng.below(8);
  innings.extras[4] = rng.below(4);
  innings.total = 0;
  // The total is the sum of the card and the extras, so the fixture's total always agrees with the
  // individual rows.
  for (const Batting& b : innings.batting) innings.total += b.score;
  for (int extra : innings.extras) innings.total += extra;
  // A side that is all out stops early, after 25 to maxOvers - 1 overs; otherwise it bats out its
  // full allowance.
  innings.overs = innings.wickets == 10 ? 25 + rng.below(maxOvers - 25) : maxOvers;
  return innings;
}

// Rows of the side that batted `own` and bowled at `other`.
std::vector<FieldValues> sideRows(Random& rng, const SyntheticMatch& m, bool club, int ownInnings,
                                  const Innings& own, const Innings& other,
                                  const std::array<int, kPlayersASide>& codes,
                                  const std::array<std::string, kPlayersASide>& names,
                                  const std::array<Fielder, kPlayersASide>& otherSide,
                                  const std::array<int, 5>& bowlers, int captain, int keeper) {
  // Eleven player rows come first, then the five extras rows. A player's row holds his batting
  // from `own` and his bowling and fielding from `other`, since he fielded while the other side
  // batted.
  std::vector<FieldValues> rows;
  // The other side's overs shared among this side's five bowlers.
  const long long innBalls = oversToBalls(other.overs, 6);
  for (int i = 0; i < kPlayersASide; ++i) {
    const int position = i + 1;
    const Batting& b = own.batting[static_cast<std::size_t>(i)];
    // The date, team type and start time repeat the fixture's values, which ties these rows to
    // their match. Fours and sixes are estimated by integer division and stay within the score: 75
    // gives 8 fours and 2 sixes, 44 runs in boundaries.
    FieldValues row{
        {"MATCHDATE", Value::date(m.date)},
        {"TEAMTYPE", Value::number(m.teamType)},
        {"STARTTIME", Value::number(m.startTime)},
        {"INNINGS", Value::number(ownInnings)},
        {"CLUBPLAYER", Value::logical(club)},
        {"CODE", Value::number(codes[static_cast<std::size_t>(i)])},
        {"NAME", Value::text(names[static_cast<std::size_t>(i)])},
        {"CAPTAIN", Value::text(position == captain ? "*" : " ")},
        {"WKEEPER", Value::text(position == keeper ? "+" : " ")},
        {"BATORDER", Value::number(position)},
        {"HOWOUT", Value::text(b.howOut)},
        {"SCORE", Value::number(b.score)},
        {"BALLSFACED", Value::number(b.balls)},
        {"DOTBALLSFA", Value::number(b.balls / 2)},
        {"FOURS", Value::number(b.score / 9)},
        {"SIXES", Value::number(b.score / 35)},
        {"MVBAT", Value::number(b.score / 10.0)},
        {"MVPCBAT", Value::number(b.score / 5)},
    };
    // Where nobody is credited the field is not written and keeps the blank value of the appended
    // row.
    if (b.bowler > 0) row.emplace_back("BOWLER", Value::text(otherSide[b.bowler - 1].reference));
    if (b.fielder > 0) {
      row.emplace_back("FIELDER", Value::text(otherSide[b.fielder - 1].reference));
    }
    // Wickets fall in batting order, so a dismissed batter's position is also the number of the
    // wicket. The stand is an even share of the total, 200 for 8 giving 25 each, and not a
    // partnership worked out from scores.
    if (position <= own.wickets) {
      row.emplace_back("BATOUT", Value::number(position));
      row.emplace_back("STAND", Value::number(own.total / std::max(1, own.wickets)));
      row.emplace_back("FOWTYPE", Value::text("N"));
    }

    // Bowling and fielding in the other innings of the pair.
    int caught = 0, bowled = 0, lbw = 0, stumped = 0, hitWicket = 0, wickets = 0;
    int catches = 0, stumpings = 0, runOuts = 0;
    // Compares positions: the card of the other innings names its bowlers and fielders by their
    // position in this side. A credited dismissal is one of the five kinds counted here, so the
    // five counts add up to wickets.
    for (const Batting& victim : other.batting) {
      if (victim.bowler == position) {
        ++wickets;
        if (victim.howOut == "Caught") ++caught;
        if (victim.howOut == "Bowled") ++bowled;
        if (victim.howOut == "L.B.W.") ++lbw;
        if (victim.howOut == "Stumped") ++stumped;
        if (victim.howOut == "Hit Wicket") ++hitWicket;
      }
      if (victim.fielder == position) {
        if (victim.howOut == "Caught") ++catches;
        if (victim.howOut == "Stumped") ++stumpings;
        if (victim.howOut == "Run Out") ++runOuts;
      }
    }
    // Matches at most once, as the bowlers' positions are distinct. Players who did not bowl get
    // no bowling fields, though their catches and run outs are still written below.
    for (std::size_t k = 0; k < bowlers.size(); ++k) {
      if (bowlers[k] != position) continue;
      // The last bowler takes the remainder, so the shares add up to the innings: 264 balls give
      // four bowlers 52 and the fifth 56.
      const long long share = innBalls / 5 + (k == 4 ? innBalls % 5 : 0);
      // Byes and leg byes are not charged to bowlers. The 0 to 5 runs added vary the figures, so
      // the five bowlers' runs come near the innings total without having to match it.
      const int runs = (other.total - other.extras[1] - other.extras[2]) / 5 + rng.below(6);
      row.emplace_back("BOWLORDER", Value::number(static_cast<double>(k + 1)));
      row.emplace_back("OVERS", Value::number(ballsToOvers(share, 6)));
      row.emplace_back("RUNS", Value::number(runs));
      row.emplace_back("MAIDENS", Value::number(rng.below(3)));
      // The innings' wides all go to the first bowler and its no balls to the second, which keeps
      // their sums equal to the extras rows.
      row.emplace_back("WIDES", Value::number(k == 0 ? other.extras[3] : 0));
      row.emplace_back("NOBALLS", Value::number(k == 1 ? other.extras[4] : 0));
      row.emplace_back("DOTBALLSBO", Value::number(static_cast<double>(share / 2)));
      row.emplace_back("WICKETS", Value::number(wickets));
      row.emplace_back("MVBOWL", Value::number(wickets * 2.5));
      row.emplace_back("MVPCBOWL", Value::number(wickets * 10));
    }
    row.emplace_back("CAUGHT", Value::number(caught));
    row.emplace_back("BOWLED", Value::number(bowled));
    row.emplace_back("LBW", Value::number(lbw));
    row.emplace_back("STUMPED", Value::number(stumped));
    row.emplace_back("HITWKT", Value::number(hitWicket));
    row.emplace_back("CATCHES", Value::number(catches));
    row.emplace_back("STUMPINGS", Value::number(stumpings));
    row.emplace_back("FLDRUNOUTS", Value::number(runOuts));
    row.emplace_back("MVFIELD", Value::number(catches + stumpings + runOuts));
    rows.push_back(std::move(row));
  }
  for (std::size_t k = 0; k < kExtras.size(); ++k) {
    rows.push_back({{"MATCHDATE", Value::date(m.date)},
                    {"TEAMTYPE", Value::number(m.teamType)},
                    {"STARTTIME", Value::number(m.startTime)},
                    {"INNINGS", Value::number(ownInnings)},
                    {"CLUBPLAYER", Value::logical(club)},
                    {"CODE", Value::number(kExtras[k].code)},
                    {"NAME", Value::text(std::string(kExtras[k].name))},
                    {"BATORDER", Value::number(kExtras[k].batOrder)},
                    {"SCORE", Value::number(own.extras[k])}});
  }
  return rows;
}

// Joins the stem and the ordinal, so innings 1 with "TOTAL" gives "TOTAL1ST". The innings must be
// 1 to 4, as it indexes the table unchecked.
std::string inningsField(int innings, std::string_view stem) {
  static constexpr std::array<std::string_view, 4> kSuffix{{"1ST", "2ND", "3RD", "4TH"}};
  return std::string(stem) + std::string(kSuffix[static_cast<std::size_t>(innings - 1)]);
}

// Fields not named keep their blank values. Committing is left to the caller, who can then write
// many rows first.
void write(dbf::WorkArea& area, const FieldValues& fields) {
  area.appendBlank();
  for (const auto& [name, value] : fields) area.set(name, value);
}

dbf::WorkArea& open(std::string_view alias) {
  dbf::WorkArea* area = workspace().find(alias);
  if (area == nullptr) throw std::runtime_error("not open: " + std::string(alias));
  return *area;
}

}  // namespace

SyntheticClub::SyntheticClub(SyntheticClubSize size) : size_(size) {}

// Depends on n and the sizes alone, not on earlier calls, so matches can be made in any order.
// With 100 matches a season, n = 205 is the sixth match of the third season: seven days after 1
// May 1996, for team type 3.
SyntheticMatch SyntheticClub::match(int n) const {
  // With n in place of n + 1, match 0 would be seeded with the plain seed and repeat the sequence
  // that build uses for the player register.
  Random rng(size_.seed ^ (0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(n + 1)));
  const int season = n / size_.matchesPerSeason;
  const int inSeason = n % size_.matchesPerSeason;
  SyntheticMatch m;
  // Two matches every three days from 1 May: each on a day of its own.
  m.date = Date::fromYmd(1994 + season, 5, 1).plusDays(inSeason * 3 / 2);
  m.teamType = 1 + inSeason % static_cast<int>(kTeamTypes.size());
  m.startTime = m.teamType == 3 ? 14.0 : 13.0;
  m.opponent = 1 + rng.below(size_.opponents);
  const int maxOvers = kTeamTypes[static_cast<std::size_t>(m.teamType - 1)].overs;

  // The club's eleven from the season's squad of sixty: careers run about
  // seven seasons, and the register is used up over the thirty.
  const int squadStart = season * (size_.players - kSquad) / std::max(1, size_.seasons - 1);
  std::array<int, kSquad> squad;
  for (int k = 0; k < kSquad; ++k) {
    // The modulo wraps to the start of the register when a season lies past the last one, keeping
    // the codes within 1 to size_.players. The register needs at least kSquad players, or a squad
    // would hold someone twice.
    squad[static_cast<std::size_t>(k)] = 1 + (squadStart + k) % size_.players;
  }
  std::array<int, kPlayersASide> clubCodes;
  for (int k = 0; k < kPlayersASide; ++k) {
    // The first eleven steps of a shuffle: a pick comes from the places not yet settled, so no
    // player is chosen twice.
    const int pick = k + rng.below(kSquad - k);
    std::swap(squad[static_cast<std::size_t>(k)], squad[static_cast<std::size_t>(pick)]);
    clubCodes[static_cast<std::size_t>(k)] = squad[static_cast<std::size_t>(k)];
  }
  std::array<int, kPlayersASide> oppositionCodes;
  std::array<std::string, kPlayersASide> clubNames, oppositionNames;
  std::array<Fielder, kPlayersASide> clubSide, oppositionSide;
  for (int k = 0; k < kPlayersASide; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // These codes overlap the club's own register codes, so a code identifies a club player only
    // together with CLUBPLAYER.
    oppositionCodes[i] = k + 1;
    oppositionNames[i] = std::string(
        kOppositionNames[(i + static_cast<std::size_t>(m.opponent)) % kOppositionNames.size()]);
    clubNames[i] = "PLAYER " + std::to_string(clubCodes[i]);
    clubSide[i] = {k + 1, std::to_string(clubCodes[i])};
    oppositionSide[i] = {k + 1, oppositionNames[i]};
  }
  // Positions in the order, used for both sides. The keeper is not among the bowlers, so he can be
  // credited with a stumping but never bowls.
  const std::array<int, 5> bowlers{7, 8, 9, 10, 11};
  const int captain = 1;
  const int keeper = 2;

  const bool batFirst = rng.chance(50);
  const bool home = rng.chance(50);
  const Innings clubInnings = playInnings(rng, maxOvers, bowlers, keeper);
  const Innings oppositionInnings = playInnings(rng, maxOvers, bowlers, keeper);
  const int clubNumber = batFirst ? 1 : 2;
  const int oppositionNumber = batFirst ? 2 : 1;

  std::string result;
  // The result is worded from the club's point of view, whichever side batted first: a margin of
  // 25 after batting first reads "Won by 25 runs".
  const int margin = clubInnings.total - oppositionInnings.total;
  if (margin > 0) {
    result = batFirst ? "Won by " + std::to_string(margin) + " runs"
                      : "Won by " + std::to_string(10 - clubInnings.wickets) + " wickets";
  } else if (margin < 0) {
    result = batFirst ? "Lost by " + std::to_string(10 - oppositionInnings.wickets) + " wickets"
                      : "Lost by " + std::to_string(-margin) + " runs";
  } else {
    result = "Tied";
  }
  const std::string opponentName = "Opponents " + std::to_string(m.opponent) + " CC";
  // A braced list is evaluated from left to right, so the toss is drawn before the two dot ball
  // flags. The toss is independent of who batted first.
  m.details = {{"MATCHDATE", Value::date(m.date)},
               {"OPPS", Value::number(m.opponent)},
               {"TEAMTYPE", Value::number(m.teamType)},
               {"MATCHTYPE", Value::text("League")},
               {"HORA", Value::text(home ? "H" : "A")},
               {"VENUE", Value::text(home ? "Club Ground" : opponentName + " Ground")},
               {"TOSSWON", Value::number(1 + rng.below(2))},
               {"BATFIRST", Value::logical(batFirst)},
               {"RESULT", Value::text(result)},
               {"OPPSNAME", Value::text(opponentName)},
               {"COMPLETE", Value::logical(true)},
               {"DURATION", Value::number(maxOvers)},
               {"PERIOD", Value::text("O")},
               {"STARTTIME", Value::number(m.startTime)},
               {"BATBALLS", Value::logical(true)},
               {"BATDOTS", Value::logical(rng.chance(80))},
               {"BOWLDOTS", Value::logical(rng.chance(80))}};
  // Totals are filed by batting order, not by side: a club that bats second has its score in
  // TOTAL2ND.
  for (const auto& [number, innings] :
       {std::pair{clubNumber, &clubInnings}, std::pair{oppositionNumber, &oppositionInnings}}) {
    m.details.emplace_back(inningsField(number, "TOTAL"), Value::number(innings->total));
    m.details.emplace_back(inningsField(number, "WKTS"), Value::number(innings->wickets));
    m.details.emplace_back(inningsField(number, "OVERS"), Value::number(innings->overs));
    m.details.emplace_back(inningsField(number, "ALLOUT"), Value::logical(innings->wickets == 10));
  }

  // The two calls mirror each other, with innings and sides exchanged. They share the generator,
  // so the club's rows must be made first to keep the same bowling figures.
  m.club = sideRows(rng, m, true, clubNumber, clubInnings, oppositionInnings, clubCodes, clubNames,
                    oppositionSide, bowlers, captain, keeper);
  m.opposition = sideRows(rng, m, false, oppositionNumber, oppositionInnings, clubInnings,
                          oppositionCodes, oppositionNames, clubSide, bowlers, captain, keeper);
  return m;
}

void SyntheticClub::build(int storedMatches) const {
  dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
  appBuild();
  // The tables must be open before the lookups below, which go by alias. initFiles is not
  // attempted unless the reindex completed.
  if (reindexFiles() != ReindexResult::Completed || !initFiles("FUNC")) {
    throw std::runtime_error("the synthetic club's tables could not be made");
  }

  dbf::WorkArea& control = open("CONTROL");
  control.goTop();
  control.set("CLUBNAME", Value::text("Synthetic CC"));
  control.commit();

  dbf::WorkArea& teamTypes = open("TEAMTYPE");
  for (std::size_t k = 0; k < kTeamTypes.size(); ++k) {
    // The code has to be the index plus one, since match uses it both ways.
    write(teamTypes, {{"CODE", Value::number(static_cast<double>(k + 1))},
                      {"TEAMNAME", Value::text(std::string(kTeamTypes[k].name))},
                      {"BALLSOVER", Value::number(6)},
                      {"DURATION", Value::number(kTeamTypes[k].overs)},
                      {"PERIOD", Value::text("O")},
                      {"DRAW", Value::logical(false)}});
  }
  teamTypes.commit();
  dbf::WorkArea& opponents = open("OPPONENT");
  for (int k = 1; k <= size_.opponents; ++k) {
    // The codes and the names follow the same pattern as the opponent and OPPSNAME in match;
    // change them together.
    write(opponents, {{"CODE", Value::number(k)},
                      {"TEAMNAME", Value::text("Opponents " + std::to_string(k) + " CC")}});
  }
  opponents.commit();

  Random rng(size_.seed);
  dbf::WorkArea& players = open("CUMULATE");
  for (int code = 1; code <= size_.players; ++code) {
    FieldValues row{
        {"CODE", Value::number(code)},
        {"SURNAME",
         Value::text(std::string(
             kSurnames[static_cast<std::size_t>(rng.below(static_cast<int>(kSurnames.size())))]))},
        {"FIRSTNAME", Value::text(std::string(kFirstNames[static_cast<std::size_t>(
                          rng.below(static_cast<int>(kFirstNames.size())))]))},
        {"INITIALS", Value::text(std::string(1, static_cast<char>('A' + rng.below(26))))},
        {"CURRENT", Value::logical(code > size_.players - kSquad)},
        {"MEMBER", Value::logical(rng.chance(70))},
        {"POSTLIST", Value::logical(rng.chance(30))},
        {"TELLIST", Value::logical(rng.chance(30))},
        {"DEBUTDATA", Value::text("<not yet played>")},
        {"BSDETAILS", Value::text("<not batted>")},
        {"BESTBOWL", Value::text("<not bowled>")},
        {"BOWLAVE", Value::number(999)},
        {"DEBUTAGE", Value::number(99999)}};
    // Most players have a date of birth; the first of their season's squad
    // plays at about twenty.
    if (rng.chance(85)) {
      // Roughly the reverse of squadStart in match: the season whose squad begins near this code,
      // less six for the seasons already played. With 300 players and 30 seasons, code 150 gives
      // 149 * 29 / 240 = 18, so season 12. The outer maximum holds the earliest players at season
      // 0.
      const int firstSeason = std::max(
          0, (code - 1) * std::max(1, size_.seasons - 1) / std::max(1, size_.players - kSquad) - 6);
      // Days stop at 28 so that the date exists in every month.
      row.emplace_back("DOB", Value::date(Date::fromYmd(1994 + firstSeason - 20 + rng.below(15),
                                                        1 + rng.below(12), 1 + rng.below(28))));
    }
    write(players, row);
  }
  players.commit();

  // A negative count stores the full set, and zero leaves the register without matches. Matches
  // left out can still be made with match and added through store.
  const int count = storedMatches < 0 ? size_.matches() : storedMatches;
  for (int n = 0; n < count; ++n) store(match(n));
  workspace().commitAll();
}

// Appends without looking for an existing copy, so storing the same match twice doubles its rows.
// The fixture is committed before its individual rows are written.
void SyntheticClub::store(const SyntheticMatch& m) const {
  dbf::WorkArea& fixtures = open("FIXTURES");
  write(fixtures, m.details);
  fixtures.commit();
  dbf::WorkArea& indiv = open("INDIV");
  for (const FieldValues& row : m.club) write(indiv, row);
  for (const FieldValues& row : m.opposition) write(indiv, row);
  indiv.commit();
}

}  // namespace tlr::bench
