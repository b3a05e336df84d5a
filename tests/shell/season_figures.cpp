// The season's figures worked out from the scorecards the test typed and
// imported, the way a statistician would add them up by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

// The player number is an index into kPlayers, used unchecked, so it must lie within that table.
// Entries hold the surname first, and the result turns them round to forename, space, surname.
std::string playerName(int player) {
  const auto& [surname, forename] = kPlayers[static_cast<std::size_t>(player)];
  return std::string(forename) + " " + surname;
}

// Typed matches come first and imported ones follow in their own order. The order shows in the
// results: the sharers of a best score are listed as their innings are met.
std::vector<Match> seasonMatches() {
  std::vector<Match> matches = typedMatches();
  for (Match& match : importedMatches()) matches.push_back(std::move(match));
  return matches;
}

// One slot for each entry of kPlayers is filled by index and the slots without an innings are
// dropped at the end, so the result is in player order but its positions are not player numbers.
// In the hand-worked matches player 0 makes 62, 4 and 100 not out: three innings, one not out, 166
// runs.
std::vector<Batting> battingFigures(const std::vector<Match>& matches) {
  std::vector<Batting> all(std::size(kPlayers));
  for (std::size_t player = 0; player < all.size(); ++player) {
    all[player].player = static_cast<int>(player);
  }
  for (const Match& match : matches) {
    // Kept for each match and added up after its innings, so that a player listed in both club
    // innings of a two-innings match has played one match, not two.
    std::vector<bool> played(all.size(), false);
    for (const Innings& innings : match.innings) {
      if (!innings.clubBats) continue;
      for (const BatLine& line : innings.batting) {
        Batting& batter = all[static_cast<std::size_t>(line.batter)];
        played[static_cast<std::size_t>(line.batter)] = true;
        // Comes after the player is marked as having played: being on the sheet counts as a match,
        // but not as an innings.
        if (line.how == Out::DidNotBat) continue;
        const bool notOut = line.how == Out::NotOut;
        ++batter.innings;
        batter.notOuts += notOut ? 1 : 0;
        batter.runs += line.runs;
        // Of two equal scores the not-out one is the better, so 50 not out replaces 50, while a
        // later 50 out leaves 50 not out standing.
        if (line.runs > batter.best || (line.runs == batter.best && notOut)) {
          batter.best = line.runs;
          batter.bestNotOut = notOut;
        }
      }
    }
    for (std::size_t player = 0; player < all.size(); ++player) {
      all[player].played += played[player] ? 1 : 0;
    }
  }
  std::vector<Batting> batted;
  for (const Batting& batter : all) {
    // Someone who played but never batted is left out here, whatever his count of matches.
    if (batter.innings > 0) batted.push_back(batter);
  }
  return batted;
}

// Runs are divided by dismissals, not innings: 166 runs in three innings with one not out give 166
// / 2, "83.00". A batter who was never out has no average and gets an empty text, which also
// avoids dividing by zero.
std::string averageText(const Batting& batter) {
  if (batter.innings == batter.notOuts) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%.2f",
                static_cast<double>(batter.runs) / (batter.innings - batter.notOuts));
  return text;
}

namespace {

// A run-out is a wicket to the side but not to the bowler, so isOut takes it and this does not. In
// the hand-worked win six opponents are out, yet the bowlers share five wickets.
bool creditedToBowler(Out how) {
  return how == Out::Bowled || how == Out::Caught || how == Out::Lbw || how == Out::Stumped;
}

bool isOut(Out how) {
  return how != Out::NotOut && how != Out::DidNotBat;
}

// The club players on a match's team sheet: those in any of its club
// innings' batting lists.
std::vector<bool> onTheSheet(const Match& match) {
  // Those who did not bat are marked too, since they are in the batting list. The opponents' lists
  // are skipped because their batter numbers do not refer to kPlayers.
  std::vector<bool> played(std::size(kPlayers), false);
  for (const Innings& innings : match.innings) {
    if (!innings.clubBats) continue;
    for (const BatLine& line : innings.batting)
      played[static_cast<std::size_t>(line.batter)] = true;
  }
  return played;
}

// The club fielder a dismissal in the opponents' innings counts for: the
// catcher (the bowler for a caught-and-bowled), the keeper who stumped, the
// fielder who ran the batter out; -1 for none.
int clubFielder(const BatLine& line) {
  switch (line.how) {
    case Out::Caught:
      // A catch with no fielder given (a negative number) is the bowler's own.
      return line.fielder >= 0 ? line.fielder : line.bowler;
    case Out::Stumped:
    case Out::RunOut:
      // May itself be negative when no fielder is named, so callers test the result rather than
      // the kind of dismissal.
      return line.fielder;
    default:
      return -1;
  }
}

std::string twoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

// Batters' runs plus the four kinds of extras: in the hand-worked win 62 + 30 from the bat, 5 byes
// and 3 wides make 100.
int inningsTotal(const Innings& innings) {
  int total = innings.byes + innings.legByes + innings.wides + innings.noBalls;
  for (const BatLine& line : innings.batting) total += line.runs;
  return total;
}

// Run-outs count here, so this can exceed the sum of the bowlers' wickets for the same innings.
int inningsWickets(const Innings& innings) {
  int wickets = 0;
  for (const BatLine& line : innings.batting) wickets += isOut(line.how) ? 1 : 0;
  return wickets;
}

// Only the opponents' innings are read. Wickets are not stored with a spell but counted from the
// batting list, so a bowler may have just one bowling line in an innings: a second line would
// count the same wickets again.
std::vector<Bowling> bowlingFigures(const std::vector<Match>& matches) {
  std::vector<Bowling> all(std::size(kPlayers));
  for (std::size_t player = 0; player < all.size(); ++player) {
    all[player].player = static_cast<int>(player);
  }
  for (const Match& match : matches) {
    for (const Innings& innings : match.innings) {
      if (innings.clubBats) continue;
      for (const BowlLine& spell : innings.bowling) {
        Bowling& bowler = all[static_cast<std::size_t>(spell.bowler)];
        int wickets = 0;
        for (const BatLine& line : innings.batting) {
          wickets += creditedToBowler(line.how) && line.bowler == spell.bowler ? 1 : 0;
        }
        // The first spell is the best so far even without a wicket; later
        // ones beat it with more wickets or as many for fewer runs, and any
        // spell beats a best of none for none, which stands for no best.
        const bool noneForNone = bowler.bestWickets == 0 && bowler.bestRuns == 0;
        // With 3 for 20 and then 1 for 60 the best stays 3 for 20. After 0 for 0 a spell of 0 for
        // 15 does replace it, although it cost more runs.
        if (bowler.innings == 0 || wickets > bowler.bestWickets || noneForNone ||
            (wickets == bowler.bestWickets && spell.runs < bowler.bestRuns)) {
          bowler.bestWickets = wickets;
          bowler.bestRuns = spell.runs;
        }
        ++bowler.innings;
        // Spells are added as balls so that part overs carry: 7.2 and 20 overs become 27.2, and
        // with six balls to the over 7.4 and 3.5 would become 11.3, which adding the written
        // figures would not give.
        bowler.balls += spell.overs * kBallsPerOver + spell.balls;
        bowler.maidens += spell.maidens;
        bowler.runs += spell.runs;
        bowler.wickets += wickets;
      }
    }
  }
  std::vector<Bowling> bowled;
  for (const Bowling& bowler : all) {
    if (bowler.innings > 0) bowled.push_back(bowler);
  }
  return bowled;
}

// The digit after the point is a number of balls, not a decimal fraction: "27.2" is 27 overs and 2
// balls. Whole overs are written without a point.
std::string oversText(int balls) {
  const int overs = balls / kBallsPerOver;
  const int part = balls % kBallsPerOver;
  return part == 0 ? std::to_string(overs) : std::to_string(overs) + "." + std::to_string(part);
}

// Runs for each wicket, so 80 runs for 4 wickets give "20.00". Without a wicket there is no
// average and the text is empty.
std::string bowlingAverageText(const Bowling& bowler) {
  if (bowler.wickets == 0) return {};
  return twoDecimals(static_cast<double>(bowler.runs) / bowler.wickets);
}

// Matches played come from the club's batting lists and dismissals from the opponents' innings.
// The result holds those who played, including players with no dismissal to their name, in player
// order.
std::vector<Fielding> fieldingFigures(const std::vector<Match>& matches) {
  std::vector<Fielding> all(std::size(kPlayers));
  for (std::size_t player = 0; player < all.size(); ++player) {
    all[player].player = static_cast<int>(player);
  }
  for (const Match& match : matches) {
    const std::vector<bool> played = onTheSheet(match);
    for (std::size_t player = 0; player < all.size(); ++player) {
      all[player].played += played[player] ? 1 : 0;
    }
    for (const Innings& innings : match.innings) {
      if (innings.clubBats) continue;
      for (const BatLine& line : innings.batting) {
        const int fielder = clubFielder(line);
        if (fielder < 0) continue;
        Fielding& figures = all[static_cast<std::size_t>(fielder)];
        if (line.how == Out::Caught) {
          ++figures.catches;
          // A keeper's catch is counted in both fields, so keeperCatches is a part of catches and
          // must not be added to it. The keeper is taken from the match, so the same player can
          // catch as keeper in one match and as fielder in another.
          figures.keeperCatches += fielder == match.keeper ? 1 : 0;
        } else if (line.how == Out::Stumped) {
          ++figures.stumpings;
        } else {
          // Only a run-out is left here, as clubFielder names nobody for the other kinds of
          // dismissal.
          ++figures.runOuts;
        }
      }
    }
  }
  std::vector<Fielding> players;
  for (const Fielding& figures : all) {
    // Dismissals credited to someone missing from the batting lists are dropped with his slot.
    if (figures.played > 0) players.push_back(figures);
  }
  return players;
}

// Batting, bowling and fielding points are worked out innings by innings, so bonuses do not build
// up across a match. The win and captain points are given once for a match.
std::vector<MvpPoints> mvpPoints(const std::vector<Match>& matches) {
  std::vector<MvpPoints> all(std::size(kPlayers));
  std::vector<bool> playedAny(all.size(), false);
  for (std::size_t player = 0; player < all.size(); ++player) {
    all[player].player = static_cast<int>(player);
  }
  for (const Match& match : matches) {
    const std::vector<bool> played = onTheSheet(match);
    for (std::size_t player = 0; player < all.size(); ++player) {
      if (played[player]) playedAny[player] = true;
    }
    // The innings pairs: the first two innings played, then the next two.
    for (std::size_t first = 0; first < match.innings.size(); first += 2) {
      const bool firstPair = first == 0;
      // The upper bound is cut to the innings actually played, so a match that ends after an odd
      // number of them is not read past its end.
      for (std::size_t at = first; at < std::min(first + 2, match.innings.size()); ++at) {
        const Innings& innings = match.innings[at];
        if (innings.clubBats) {
          const int total = inningsTotal(innings);
          for (const BatLine& line : innings.batting) {
            if (line.how == Out::DidNotBat) continue;
            MvpPoints& points = all[static_cast<std::size_t>(line.batter)];
            // A hundred earns both milestone points, and whole twenties are counted by integer
            // division: 62 gives 1 + 0 + 3 = 4, and 100 gives 1 + 1 + 5 = 7.
            points.bat += (line.runs >= 50 ? 1 : 0) + (line.runs >= 100 ? 1 : 0) + line.runs / 20;
            // A point for more than a fifth of the total, extras included, compared in whole
            // numbers to avoid rounding. Exactly a fifth is not enough: 20 of 100 gives 100 > 100,
            // which is false.
            points.bat += total > 0 && line.runs * 5 > total ? 1 : 0;
            // Fours and sixes are added together, so five fours and three sixes reach the eight.
            points.bat += line.fours + line.sixes >= 8 ? 1 : 0;
          }
          continue;
        }
        for (const BowlLine& spell : innings.bowling) {
          MvpPoints& points = all[static_cast<std::size_t>(spell.bowler)];
          int wickets = 0;
          for (const BatLine& line : innings.batting) {
            wickets += creditedToBowler(line.how) && line.bowler == spell.bowler ? 1 : 0;
          }
          // A single wicket earns nothing. From two on each counts, with a bonus at three and
          // another at five: 2 give 2, 3 give 4 and 5 give 7.
          if (wickets > 1) {
            points.bowl += wickets + (wickets >= 3 ? 1 : 0) + (wickets >= 5 ? 1 : 0);
          }
          // Pairs are counted within one spell, and an odd maiden is lost rather than carried to
          // the next innings.
          points.bowl += spell.maidens / 2;
          // The economy as stored: runs an over to two decimals.
          const int balls = spell.overs * kBallsPerOver + spell.balls;
          // The test on balls keeps a spell without a ball from dividing by zero. Multiplying by
          // 100 before rounding and dividing after it keeps two decimals: 40 runs off 44 balls at
          // six to the over are 5.45.
          const double economy =
              balls > 0 ? std::round(spell.runs * 100.0 * kBallsPerOver / balls) / 100 : 0;
          // The limit itself earns the point: 60 runs off 20 overs are 3.00.
          points.bowl += economy <= 3.0 ? 1 : 0;
        }
        // Starts afresh for each innings, so the bonus needs three dismissals in one innings:
        // three give 4 points, but two in each of two innings give 4 with no bonus.
        std::vector<int> dismissals(all.size(), 0);
        for (const BatLine& line : innings.batting) {
          const int fielder = clubFielder(line);
          if (fielder >= 0) ++dismissals[static_cast<std::size_t>(fielder)];
        }
        for (std::size_t player = 0; player < all.size(); ++player) {
          const int made = dismissals[player];
          all[player].field += made + (made >= 3 ? 1 : 0);
        }
      }
      // The result belongs to the match, so it is scored with the first pair only; otherwise a
      // two-innings win would count twice.
      if (firstPair && std::string_view(match.result).substr(0, 3) == "Won") {
        for (std::size_t player = 0; player < all.size(); ++player) {
          if (!played[player]) continue;
          ++all[player].win;
          // The captain's point comes on top of the win point, and only if he is on the sheet of
          // the match that was won.
          all[player].captain += static_cast<int>(player) == match.captain ? 1 : 0;
        }
      }
    }
  }
  std::vector<MvpPoints> players;
  for (const MvpPoints& points : all) {
    // Playing, not scoring, decides who is listed, so a player with no points at all still has an
    // entry.
    if (playedAny[static_cast<std::size_t>(points.player)]) players.push_back(points);
  }
  return players;
}

// Adds the four slots of home or away and batting first or second. The fields are named one by
// one, so a new kind of result has to be added here as well.
Results TeamResults::total() const {
  Results sum;
  for (const Results* slot : {&homeFirst, &awayFirst, &homeSecond, &awaySecond}) {
    sum.played += slot->played;
    sum.won += slot->won;
    sum.lost += slot->lost;
    sum.drawn += slot->drawn;
    sum.tied += slot->tied;
    sum.abandoned += slot->abandoned;
  }
  return sum;
}

TeamResults teamResults(const std::vector<Match>& matches) {
  TeamResults results;
  for (const Match& match : matches) {
    // Decided by whose innings comes first in the list. A match without innings counts as not
    // having batted first.
    const bool battedFirst = !match.innings.empty() && match.innings.front().clubBats;
    // A reference, so the counts below go straight into the chosen slot of the results.
    Results& slot = match.home ? (battedFirst ? results.homeFirst : results.homeSecond)
                               : (battedFirst ? results.awayFirst : results.awaySecond);
    ++slot.played;
    // The first letter is enough, as the text may go on with details: "Drawn  (30 runs short,
    // 80%)" counts as drawn. Another letter adds to the matches played alone, so the outcomes need
    // not add up to that number.
    switch (match.result[0]) {
      case 'W':
        ++slot.won;
        break;
      case 'L':
        ++slot.lost;
        break;
      case 'D':
        ++slot.drawn;
        break;
      case 'T':
        ++slot.tied;
        break;
      case 'A':
        ++slot.abandoned;
        break;
      default:
        break;
    }
  }
  return results;
}

// Totals and scores are taken from the club's innings, the best bowling from bowlingFigures. The
// three records are independent and may come from different matches.
Records seasonRecords(const std::vector<Match>& matches) {
  Records records;
  for (const Match& match : matches) {
    for (const Innings& innings : match.innings) {
      if (innings.clubBats) {
        const int total = inningsTotal(innings);
        const int wickets = inningsWickets(innings);
        // For equal totals the one with fewer wickets down is the better: 150 for 1 beats 150 for
        // 9.
        if (total > records.highestTotal ||
            (total == records.highestTotal && wickets < records.highestTotalWickets)) {
          records.highestTotal = total;
          records.highestTotalWickets = wickets;
        }
        for (const BatLine& line : innings.batting) {
          if (line.how == Out::DidNotBat) continue;
          if (line.runs > records.bestScore) {
            records.bestScore = line.runs;
            records.bestScoreNotOut = line.how == Out::NotOut;
            // A higher score starts the list anew, dropping those who shared the old record.
            records.bestScorers = {line.batter};
          } else if (line.runs == records.bestScore) {
            // Stays true only while each innings sharing the record was not out: 100 not out
            // joined by 100 out makes it false. A batter who reaches the score twice is listed
            // twice.
            records.bestScoreNotOut = records.bestScoreNotOut && line.how == Out::NotOut;
            records.bestScorers.push_back(line.batter);
          }
        }
      }
    }
  }
  // Each bowler brings only his own best spell, so he is listed at most once even if he repeated
  // the figures. More wickets win, then fewer runs, and equal figures share the record.
  for (const Bowling& bowler : bowlingFigures(matches)) {
    if (bowler.bestWickets > records.bestWickets ||
        (bowler.bestWickets == records.bestWickets && bowler.bestRuns < records.bestBowlingRuns)) {
      records.bestWickets = bowler.bestWickets;
      records.bestBowlingRuns = bowler.bestRuns;
      records.bestBowlers = {bowler.player};
    } else if (bowler.bestWickets == records.bestWickets &&
               bowler.bestRuns == records.bestBowlingRuns) {
      records.bestBowlers.push_back(bowler.player);
    }
  }
  return records;
}

// Gives the line holding the first occurrence of the name, without its line break, or an empty
// text if the name is not there. In "a\nKing 2\nb" the name "King" gives "King 2".
std::string lineWith(const std::string& text, std::string_view name) {
  const std::size_t at = text.find(name);
  if (at == std::string::npos) return {};
  const std::size_t begin = text.rfind('\n', at);
  const std::size_t end = text.find('\n', at);
  // On the first line begin is npos, and the unsigned arithmetic then wraps so that end - begin -
  // 1 is just end, the right length from position 0.
  return text.substr(begin == std::string::npos ? 0 : begin + 1,
                     end == std::string::npos ? std::string::npos : end - begin - 1);
}

// Splits at spaces what follows the first occurrence of the name: "ADAMS │ 3 │ 62" after "ADAMS"
// gives "3" and "62". The name need not be a whole word, so after "Adams" the text "Adamson 5"
// gives "on" and "5". A missing name gives no words.
std::vector<std::string> wordsAfter(const std::string& line, std::string_view name) {
  std::vector<std::string> words;
  std::size_t at = line.find(name);
  if (at == std::string::npos) return words;
  at += name.size();
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ') ++end;
    // The screen's column rules are no figures.
    if (end > at && line.substr(at, end - at) != "│") words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

namespace {

// The line as screen columns: one text per character, whatever its width in
// bytes.
std::vector<std::string> columnsOf(const std::string& line) {
  // In UTF-8 the bytes after a character's first have 10 as their top two bits, which the mask
  // 0xC0 picks out. The rule "│" takes three bytes but becomes one entry, so positions match the
  // screen for characters one cell wide.
  std::vector<std::string> columns;
  for (std::size_t at = 0; at < line.size();) {
    std::size_t end = at + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    columns.push_back(line.substr(at, end - at));
    at = end;
  }
  return columns;
}

// The words of a line with the column of each one's last character.
std::vector<std::pair<std::string, std::size_t>> wordsWithEnds(const std::string& line) {
  const std::vector<std::string> columns = columnsOf(line);
  std::vector<std::pair<std::string, std::size_t>> words;
  std::string word;
  // Runs one step past the last column, and that step counts as blank, so a word reaching the end
  // of the line is stored too. "ab 12" gives "ab" ending at column 1 and "12" at column 4.
  for (std::size_t column = 0; column <= columns.size(); ++column) {
    const bool blank = column == columns.size() || columns[column] == " " || columns[column] == "│";
    if (!blank) {
      word += columns[column];
    } else if (!word.empty()) {
      words.emplace_back(word, column - 1);
      word.clear();
    }
  }
  return words;
}

// Takes off spaces at both ends, keeping those inside. The early return covers text that is empty
// or all spaces, where there is no first character to start from.
std::string trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

// "│ Adams │  │ 62 │" gives "Adams", an empty text and "62": blank cells are kept so that
// positions still match the columns. A line without a rule comes back as a single cell.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t at = 0;
  for (std::size_t rule = line.find("│"); rule != std::string::npos; rule = line.find("│", at)) {
    cells.push_back(trimmed(line.substr(at, rule - at)));
    // Steps over the rule's full length in bytes; a step of one would leave part of the character
    // in the next cell.
    at = rule + std::string_view("│").size();
  }
  cells.push_back(trimmed(line.substr(at)));
  // The box's borders: what lies outside them is no cell.
  if (cells.size() >= 2) {
    cells.erase(cells.begin());
    cells.pop_back();
  }
  return cells;
}

// Pairs each figure with the heading whose last character is nearest to its own last column, which
// suits columns aligned on the right. With headings ending at columns 12 and 18, a figure ending
// at 17 goes to the second. Words not starting with a digit are left out, so a blank column simply
// has no entry in the map.
std::map<std::string, std::string> figuresUnder(const std::string& header,
                                                const std::string& line) {
  const auto headings = wordsWithEnds(header);
  std::map<std::string, std::string> figures;
  // The search below starts from the first heading, so there must be one.
  if (headings.empty()) return figures;
  for (const auto& [figure, end] : wordsWithEnds(line)) {
    // The row's own label is no figure.
    if (std::isdigit(static_cast<unsigned char>(figure[0])) == 0) continue;
    std::size_t nearest = 0;
    for (std::size_t heading = 1; heading < headings.size(); ++heading) {
      const auto distance = [end](std::size_t column) {
        // Columns are unsigned, so the smaller is taken from the larger to keep the difference
        // from wrapping round.
        return column > end ? column - end : end - column;
      };
      // At equal distance the heading further left is kept.
      if (distance(headings[heading].second) < distance(headings[nearest].second)) {
        nearest = heading;
      }
    }
    // A later figure that falls to the same heading replaces the earlier one, as do figures under
    // two headings with the same word.
    figures[headings[nearest].first] = figure;
  }
  return figures;
}

namespace {

// Two scorecards worked by hand: a home win batting first with every kind of
// dismissal in the field, and an away two-day draw in which the club
// follows on.
std::vector<Match> handWorkedMatches() {
  Match win;
  win.result = "Won by 40 runs";
  win.captain = 0;
  win.keeper = 10;
  Innings club;
  club.batting = {{0, Out::Caught, 62, 1, 2}, {1, Out::NotOut, 30}, {2}, {3}, {10}};
  club.byes = 5;
  club.wides = 3;  // 100 all told
  Innings theirs;
  theirs.clubBats = false;
  // Batter numbers here are places in the opponents' order, while bowler and fielder are club
  // players. In the club's innings it is the other way round.
  theirs.batting = {{0, Out::Caught, 10, 3, 2},   // c Clarke b Davies
                    {1, Out::Stumped, 5, 4, 10},  // st King b Evans
                    {2, Out::RunOut, 20, -1, 1},  // run out (Baker)
                    {3, Out::Caught, 0, 3},       // c & b Davies
                    {4, Out::Bowled, 2, 3},       // b Davies
                    {5, Out::Lbw, 7, 4},          // lbw b Evans
                    {6, Out::NotOut, 11}};
  theirs.byes = 5;
  theirs.bowling = {{3, 8, 0, 2, 20}, {4, 7, 2, 0, 40}};
  win.innings = {club, theirs};

  Match draw;
  draw.home = false;
  draw.inningsPerSide = 2;
  draw.result = "Drawn  (30 runs short, 80%)";
  draw.captain = 1;
  draw.keeper = 10;
  Innings first;
  first.clubBats = false;
  first.batting = {{0, Out::Caught, 150, 3, 10}, {1, Out::NotOut, 50}};  // c King b Davies
  first.bowling = {{3, 20, 0, 4, 60}, {4, 20, 0, 0, 140}};
  Innings second;
  // The total is 25, so a fifth is 5: the 12 and the 9 earn the share point in mvpPoints and the 4
  // does not.
  second.batting = {{0, Out::Bowled, 4, 0},
                    {1, Out::Lbw, 12, 1},
                    {2, Out::Stumped, 0, 1, 0},
                    {3, Out::NotOut, 9},
                    {10, Out::DidNotBat}};
  Innings followOn;
  followOn.batting = {{0, Out::NotOut, 100}, {1, Out::Caught, 41, 0, 1}, {2}, {3}, {10}};
  followOn.legByes = 9;  // 150 for 1
  Innings fourth;
  fourth.clubBats = false;
  fourth.batting = {{0, Out::NotOut, 3}};
  fourth.bowling = {{2, 1, 0, 1, 0}};
  // Kept in the order played, as the figures depend on it: the opponents' first innings makes this
  // a match batting second, and the follow-on leaves the two club innings side by side, one in
  // each pair.
  draw.innings = {first, second, followOn, fourth};
  return {win, draw};
}

TEST(SeasonFigures, AddUpEveryKindOfDismissalOverOneAndTwoInningsMatches) {
  const std::vector<Match> matches = handWorkedMatches();

  const std::vector<Bowling> bowling = bowlingFigures(matches);
  // Stops the test if the size is wrong, as the lines below index the list. Players 2, 3 and 4
  // bowled, so position 0 is player 2.
  ASSERT_EQ(bowling.size(), 3u);
  EXPECT_EQ(bowling[0].player, 2);  // one maiden over in the follow-on match
  EXPECT_EQ(bowling[0].wickets, 0);
  EXPECT_EQ(bowlingAverageText(bowling[0]), "");
  const Bowling& davies = bowling[1];
  EXPECT_EQ(davies.innings, 2);
  EXPECT_EQ(oversText(davies.balls), "28");
  EXPECT_EQ(davies.maidens, 6);
  EXPECT_EQ(davies.runs, 80);
  EXPECT_EQ(davies.wickets, 4);  // caught, caught and bowled, bowled, caught; no run-out
  EXPECT_EQ(bowlingAverageText(davies), "20.00");
  EXPECT_EQ(davies.bestWickets, 3);
  EXPECT_EQ(davies.bestRuns, 20);
  EXPECT_EQ(oversText(bowling[2].balls), "27.2");
  EXPECT_EQ(bowling[2].wickets, 2);

  const std::vector<Fielding> fielding = fieldingFigures(matches);
  // Follows the team sheets: players 0, 1, 2, 3 and 10 are listed, so King, player 10, is at
  // position 4. Evans bowled but is in no batting list and is missing here.
  ASSERT_EQ(fielding.size(), 5u);  // Adams, Baker, Clarke, Davies, King
  EXPECT_EQ(fielding[1].runOuts, 1);
  EXPECT_EQ(fielding[2].catches, 1);
  EXPECT_EQ(fielding[3].catches, 1);  // his own caught and bowled
  EXPECT_EQ(fielding[4].player, 10);
  EXPECT_EQ(fielding[4].played, 2);
  EXPECT_EQ(fielding[4].stumpings, 1);
  EXPECT_EQ(fielding[4].catches, 1);
  EXPECT_EQ(fielding[4].keeperCatches, 1);

  const std::vector<MvpPoints> mvp = mvpPoints(matches);
  ASSERT_EQ(mvp.size(), 5u);
  // Adams: 62 of 100 (fifty, three twenties, a fifth), then 100* of 150
  // (fifty, hundred, five twenties, a fifth); the win and his captaincy.
  EXPECT_EQ(mvp[0].bat, 5 + 8);
  EXPECT_EQ(mvp[0].win, 1);
  EXPECT_EQ(mvp[0].captain, 1);
  // 13 for batting, 1 for the win and 1 as captain, which leaves nothing for bowling or fielding.
  EXPECT_EQ(mvp[0].total(), 15);
  // Baker: 30* of 100 (a twenty, a fifth), 12 of 25 (a fifth), 41 of 150
  // (two twenties, a fifth); a run-out.
  EXPECT_EQ(mvp[1].bat, 2 + 1 + 3);
  EXPECT_EQ(mvp[1].field, 1);
  EXPECT_EQ(mvp[1].captain, 0);  // captain of the draw only
  // Clarke: one maiden for none (economy 0), no pair of maidens.
  EXPECT_EQ(mvp[2].bowl, 1);
  EXPECT_EQ(mvp[2].field, 1);
  EXPECT_EQ(mvp[3].bat, 1);  // 9* of 25
  // Davies: three wickets and a bonus, one for a pair of maidens, economy
  // 2.50; then one wicket (no point), two pairs of maidens, economy 3.00.
  EXPECT_EQ(mvp[3].bowl, (3 + 1) + 1 + 1 + 0 + 2 + 1);
  EXPECT_EQ(mvp[3].field, 1);
  EXPECT_EQ(mvp[4].field, 1 + 1);  // a stumping in one match, a catch in the other
  EXPECT_EQ(mvp[4].win, 1);

  const TeamResults results = teamResults(matches);
  EXPECT_EQ(results.homeFirst.played, 1);
  EXPECT_EQ(results.homeFirst.won, 1);
  // The opponents batted first in the away match, so the draw falls in this slot.
  EXPECT_EQ(results.awaySecond.drawn, 1);
  EXPECT_EQ(results.total().played, 2);
  EXPECT_EQ(results.total().lost, 0);

  const Records records = seasonRecords(matches);
  // The opponents' 150 does not count, as only club innings are looked at.
  EXPECT_EQ(records.bestScore, 100);
  EXPECT_TRUE(records.bestScoreNotOut);
  EXPECT_EQ(records.bestScorers, std::vector<int>{0});
  EXPECT_EQ(records.bestWickets, 3);
  EXPECT_EQ(records.bestBowlingRuns, 20);
  EXPECT_EQ(records.bestBowlers, std::vector<int>{3});
  // The follow-on innings: 100 + 41 from the bat and 9 leg byes, with one batter out.
  EXPECT_EQ(records.highestTotal, 150);
  EXPECT_EQ(records.highestTotalWickets, 1);
}

}  // namespace

}  // namespace tlr::season
