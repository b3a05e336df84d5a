// The season's figures worked out from the scorecards the test typed and
// imported, the way a statistician would add them up by hand.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

std::string playerName(int player) {
  const auto& [surname, forename] = kPlayers[static_cast<std::size_t>(player)];
  return std::string(forename) + " " + surname;
}

std::vector<Match> seasonMatches() {
  std::vector<Match> matches = typedMatches();
  for (Match& match : importedMatches()) matches.push_back(std::move(match));
  return matches;
}

std::vector<Batting> battingFigures(const std::vector<Match>& matches) {
  std::vector<Batting> all(std::size(kPlayers));
  for (std::size_t player = 0; player < all.size(); ++player) {
    all[player].player = static_cast<int>(player);
  }
  for (const Match& match : matches) {
    std::vector<bool> played(all.size(), false);
    for (const Innings& innings : match.innings) {
      if (!innings.clubBats) continue;
      for (const BatLine& line : innings.batting) {
        Batting& batter = all[static_cast<std::size_t>(line.batter)];
        played[static_cast<std::size_t>(line.batter)] = true;
        if (line.how == Out::DidNotBat) continue;
        const bool notOut = line.how == Out::NotOut;
        ++batter.innings;
        batter.notOuts += notOut ? 1 : 0;
        batter.runs += line.runs;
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
    if (batter.innings > 0) batted.push_back(batter);
  }
  return batted;
}

std::string averageText(const Batting& batter) {
  if (batter.innings == batter.notOuts) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%.2f",
                static_cast<double>(batter.runs) / (batter.innings - batter.notOuts));
  return text;
}

std::string lineWith(const std::string& text, std::string_view name) {
  const std::size_t at = text.find(name);
  if (at == std::string::npos) return {};
  const std::size_t begin = text.rfind('\n', at);
  const std::size_t end = text.find('\n', at);
  return text.substr(begin == std::string::npos ? 0 : begin + 1,
                     end == std::string::npos ? std::string::npos : end - begin - 1);
}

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

}  // namespace tlr::season
