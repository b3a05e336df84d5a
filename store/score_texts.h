// The score texts of a match that the list of recorded matches, the match
// card and the reports share: each side's innings as a 7-character score
// ("*150-6", "  123  ", "  DNB  "), the one-line scores and result of a
// match, and the totals of one innings as the card's totals row shows them.
#pragma once

#include <array>
#include <string>

#include "platform/dbf/workarea.h"

namespace tlr::store {

// One innings as its score text shows it.
struct InningsScore {
  int runs = 0;
  int wickets = 0;
  bool allOut = false;
  bool firstOfMatch = false;  // the first innings of the side batting first: "*"
};

// The score text, right-aligned in 7 characters (longer only when the
// figures are). Runs first: runs, then "-" and wickets, or two blanks when
// all out; wickets first (`wicketsFirst`): wickets and "-", or two blanks
// when all out, then runs. The "*" stands directly before the figures.
std::string scoreText(const InningsScore& score, bool wicketsFirst);

// The text of an innings not batted: "  DNB  ", with two more blanks in
// front in the wickets-first style.
std::string didNotBatText(bool wicketsFirst);

// INNINGSSCORES: each side's first and second innings texts of the match
// record `match` (FIXTURES, MATCH, or a row of the layout of FIXTURES), in
// the score style of the control record. A side's first innings is never
// empty ("DNB" when it did not bat); second innings texts exist only when
// more than two innings were played.
struct InningsScores {
  std::array<std::string, 2> club;
  std::array<std::string, 2> opps;
};
InningsScores inningsScores(const dbf::WorkArea& match);

// SHOWSCORES over the match record. By default " SCORES: Club *150-6  Opps
// 125 " (each side's texts trimmed, a second innings after " & "), with
// `withResult` led by " RESULT: " and the trimmed RESULT; with
// `oneInnings` the two sides' untrimmed texts of the first (or, with
// `second`, the second) innings side by side and a blank.
std::string showScores(const dbf::WorkArea& match, bool withResult = false, bool oneInnings = false,
                       bool second = false);

// SUMMARYLINES: the figures of the innings of the sheet's current row
// (its INNINGS), read from the match in work (MATCH).
struct InningsTotals {
  int runs = 0;
  int wickets = 0;
  double overs = 0;  // overs notation, or balls in a hundred-ball match
  bool allOut = false;
  bool hundredBalls = false;
};
InningsTotals summaryLines(const dbf::WorkArea& sheet);

// The running figures of a batting card and the two texts its totals row
// shows.
struct CardTotals {
  int runs = 0;
  int balls = 0;
  int dots = 0;
  int fours = 0;
  int sixes = 0;
  std::string totalText;  // " TOTAL: 6 wickets in  40 overs"
  std::string figures;    // runs, balls, dots, fours, sixes in their cells
  // Adds a batting row's runs, balls faced, dots, fours and sixes.
  void add(const dbf::WorkArea& row);
};

// SUMMARYLINES in its totals-row form: fills the two texts of `totals`
// for the innings of the sheet's current row.
void summaryLines(const dbf::WorkArea& sheet, CardTotals& totals);

// The two texts over plain figures.
std::string totalText(const InningsTotals& innings);
std::string figuresRow(const CardTotals& totals);

}  // namespace tlr::store
