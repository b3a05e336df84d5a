// The individual records of a TEAMRECS row, as data: which AVE figure each
// ranks, whether the highest or the lowest wins and from which start
// value, which players may hold it, and how a holder is written. The
// computation (team_records.cpp), the "ALL SEASONS" row (all_seasons.cpp)
// and the summary text (summary_memo.cpp) read the same table.
#pragma once

#include <array>
#include <string_view>

namespace tlr::stats {

enum class Best { Highest, Lowest };

// Who may hold a record: an AVE row of the season with PLAYED and CODE
// above 0, and further
enum class Candidates {
  Everyone,
  Batters,           // INNINGS above 0
  BattingThreshold,  // meets the batting threshold
  BowlingThreshold,  // took wickets and meets the bowling threshold
  WicketTakers,      // took wickets
  Bowlers,           // bowled overs or conceded runs
};

// How a holder's line reads after his name.
enum class HolderText {
  Name,
  Innings,      // "  (12 Inns)"
  BestScore,    // " (n/o) on 04-May-2024" or " on 04-May-2024"
  WicketShare,  // his share of the opposition's wickets, "   25.0%"
  StrikeRate,   // "  (12 in 30.2 overs)"
  OversShare,   // his share of the club's overs
  Economy,      // "  (120 off 30.2 overs)"
};

struct IndividualRecord {
  std::string_view field;    // the record's value in TEAMRECS
  std::string_view holders;  // its holders' lines, a memo
  std::string_view figure;   // the AVE field it ranks
  Best best;
  double start;
  Candidates candidates;
  HolderText text;
};

inline constexpr std::array<IndividualRecord, 18> kIndividualRecords{{
    {"PLAYED", "PLAYEDDET", "PLAYED", Best::Highest, 0, Candidates::Everyone, HolderText::Name},
    {"CATCH", "CATCHDET", "CATCHES", Best::Highest, 0, Candidates::Everyone, HolderText::Name},
    {"STUMP", "STUMPDET", "STUMPINGS", Best::Highest, 0, Candidates::Everyone, HolderText::Name},
    {"FIELDRO", "FIELDRODET", "FLDRUNOUTS", Best::Highest, 0, Candidates::Everyone,
     HolderText::Name},
    {"BATBEST", "BATBESTDET", "BESTSCORE", Best::Highest, 0, Candidates::Batters,
     HolderText::BestScore},
    {"BATAVE", "BATAVEDET", "BATAVE", Best::Highest, 0, Candidates::BattingThreshold,
     HolderText::Name},
    {"BATCUM", "BATCUMDET", "BATRUNS", Best::Highest, 0, Candidates::Batters, HolderText::Innings},
    {"MOST100", "MOST100DET", "HUNDREDS", Best::Highest, 0, Candidates::Batters, HolderText::Name},
    {"MOST50", "MOST50DET", "FIFTIES", Best::Highest, 0, Candidates::Batters, HolderText::Name},
    {"MOST0", "MOST0DET", "DUCKS", Best::Highest, 0, Candidates::Batters, HolderText::Name},
    {"MOSTNO", "MOSTNODET", "NOTOUTS", Best::Highest, 0, Candidates::Batters, HolderText::Name},
    {"BOWLAVE", "BOWLAVEDET", "BOWLAVE", Best::Lowest, 999, Candidates::BowlingThreshold,
     HolderText::Name},
    {"BOWLWKT", "BOWLWKTDET", "BOWLWKTS", Best::Highest, 0, Candidates::BowlingThreshold,
     HolderText::WicketShare},
    {"BOWLOVER", "BOWLOVERDE", "OVERS", Best::Highest, 0, Candidates::Bowlers,
     HolderText::OversShare},
    {"BOWLSR", "BOWLSRDET", "STRIKERATE", Best::Lowest, 999, Candidates::BowlingThreshold,
     HolderText::StrikeRate},
    {"BOWLRO", "BOWLRODET", "RUNSOVER", Best::Lowest, 99, Candidates::Bowlers, HolderText::Economy},
    {"FIVEWKT", "FIVEWKTDET", "FIVEWKTS", Best::Highest, 0, Candidates::WicketTakers,
     HolderText::Name},
    {"TENWKT", "TENWKTDET", "TENWKTS", Best::Highest, 0, Candidates::WicketTakers,
     HolderText::Name},
}};

// The best bowling: most wickets, then fewest runs; the figures as "5 for
// 23" in BOWLBESTD1, the holders in BOWLBESTDE. Held by bowlers who meet
// the bowling threshold.
inline constexpr double kBestBowlingStartRuns = 999;

// Whether `value` beats the record held; an equal value joins it. A
// counting record (the highest wins) is not joined at 0.
inline bool beats(Best best, double value, double held) {
  return best == Best::Highest ? value > held : value < held;
}
inline bool joins(Best best, double value, double held) {
  return value == held && (best == Best::Lowest || value > 0);
}

}  // namespace tlr::stats
