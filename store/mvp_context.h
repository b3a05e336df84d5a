// What the MVP points of a club row are worked from: the figures of the
// innings rows involved and the context of the row's innings (team runs,
// balls and dots, the match's totals and lengths, the format). Kept apart
// from the tables, so that the save (team sheets and MATCH) and the
// recalculation of a stored match (INDIV and FIXTURES) share every rule.
//
// Throughout, a division by zero gives 0.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbf/workarea.h"

namespace tlr::store {

// The figures of one innings row that the points read.
struct MvpRow {
  bool clubPlayer = false;
  int code = 0;
  int innings = 0;
  int batOrder = 0;
  std::string howOut;   // trimmed, in capitals
  std::string fielder;  // trimmed: on an opponents' row the club fielder's code
  std::string bowler;   // trimmed: on an opponents' row the club bowler's code
  std::string captain;  // "*" for the captain
  double score = 0;
  double ballsFaced = 0;
  double fours = 0;
  double sixes = 0;
  double bowlOrder = 0;
  double overs = 0;  // overs notation
  double maidens = 0;
  double runs = 0;
  double wickets = 0;
  double economy = 0;
  double dotBallsBowled = 0;
  double hundBalls = 0;
  double catches = 0;
  double stumpings = 0;
  double fieldRunOuts = 0;
};

MvpRow readMvpRow(const dbf::WorkArea& area);

// Every row of an area (deleted ones aside) in record order, or those
// `keep` takes; its order and record kept.
std::vector<MvpRow> readMvpRows(dbf::WorkArea& area,
                                const std::function<bool(const dbf::WorkArea&)>& keep = {});

// What the club's rows of one innings add up to.
struct SideTotals {
  double runs = 0;            // R: SCORE of the players (CODE > 0), extras left out
  double ballsFaced = 0;      // F: every row
  double dotBallsBowled = 0;  // D: every row
  double maidens = 0;         // M: every row, counted only while D is 0
};
SideTotals sideTotals(const std::vector<MvpRow>& clubRows);

// The match record's figures and its team type's, as the points need them.
struct MvpMatch {
  std::array<double, 4> totals{};  // TOTAL1ST .. TOTAL4TH
  std::array<double, 4> overs{};   // OVERS1ST .. OVERS4TH (balls in format "B")
  std::string period;              // "B", "O" or "D"
  double duration = 0;
  std::string result;
  int ballsPerOver = 6;
  bool junior = false;
};

// Reads the match record (MATCH or a FIXTURES record) and puts TEAMTYPE on
// its team type for the balls per over and the junior flag.
MvpMatch readMvpMatch(const dbf::WorkArea& matchRecord);

// The context of one innings of the club.
struct MvpContext {
  SideTotals side;
  double clubTotal = 0;      // T
  double oppTotal = 0;       // O
  double oppLength = 0;      // V: overs notation, or balls / 5 in format "B"
  double oppBalls = 0;       // B0: the balls of the opponents' innings in format "B"
  double matchLength = 0;    // L, in overs
  double oppRunRate = 0;     // Q
  bool hundredBall = false;  // format "B"
  int ballsPerOver = 6;
  bool junior = false;
  bool firstPair = false;  // win and captaincy count only here
  std::string result;
};

// The context of the club's innings `innings` (1 to 4). An innings outside
// that range shows "CODING ERROR: " and leaves T, O and V 0; a format other
// than "B", "O" or "D" shows "CODING ERROR !!" and leaves L 0.
MvpContext inningsContext(const MvpMatch& match, int innings, const SideTotals& side,
                          bool firstPair);

// PARSCORE: the share of the team total expected of a batting position
// (positions above 11 take the 11th share), rounded to 3 decimals.
double parScore(double teamTotal, int batOrder, bool junior);

// PARSCOREBONUS and STRIKERATEBONUS: the factors for a length in overs.
double parScoreBonus(double overs);
double strikeRateBonus(double overs);

// a / b, or 0 when b is 0.
inline double divideOrZero(double a, double b) {
  return b == 0 ? 0 : a / b;
}

}  // namespace tlr::store
