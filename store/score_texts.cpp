// The match record's innings are numbered in batting order; which side
// batted which is decided by who batted first and whether the second pair
// changed places (the sheet table the save uses), so the texts here never
// guess a side from an innings number.
#include "store/score_texts.h"

#include <cmath>

#include "data/overs.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/text_layout.h"
#include "platform/ui/picture.h"
#include "store/match_sheets.h"

namespace tlr::store {

namespace {

using xbase::Value;

// These four tables run in parallel: index 0 to 3 stands for innings 1 to 4, so one index picks
// the runs, wickets, overs and all-out flag of the same innings.
constexpr const char* kTotals[] = {"TOTAL1ST", "TOTAL2ND", "TOTAL3RD", "TOTAL4TH"};
constexpr const char* kWickets[] = {"WKTS1ST", "WKTS2ND", "WKTS3RD", "WKTS4TH"};
constexpr const char* kOvers[] = {"OVERS1ST", "OVERS2ND", "OVERS3RD", "OVERS4TH"};
constexpr const char* kAllOut[] = {"ALLOUT1ST", "ALLOUT2ND", "ALLOUT3RD", "ALLOUT4TH"};

// Rounds to the nearest integer; a bare cast would cut 149.9999 down to 149.
int whole(double value) {
  return static_cast<int>(std::lround(value));
}

// Pads but never cuts: a text already wider than the column comes back whole and pushes what
// follows to the right.
std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Runs first is the fallback when CONTROL is not open; otherwise the call leaves CONTROL on its
// first record.
bool wicketsFirstStyle() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return false;
  control->goTop();
  return control->get("AUSSCORE").asLogical();
}

// The number of innings played: the last one with overs.
int inningsPlayed(const dbf::WorkArea& match) {
  // Counting down lets a later innings with overs win over a gap: overs of 20, 0, 15, 0 give 3.
  // With no overs in innings 2 to 4 the answer is 1, even if the first has none.
  for (int innings = 4; innings > 1; --innings) {
    if (match.get(kOvers[innings - 1]).asNumber() > 0) return innings;
  }
  return 1;
}

std::string picture(double value, std::string_view pictureText) {
  return ui::transform(Value::number(value), pictureText);
}

}  // namespace

std::string scoreText(const InningsScore& score, bool wicketsFirst) {
  const std::string runs = std::to_string(score.runs);
  const std::string star = score.firstOfMatch ? "*" : "";
  std::string text;
  if (wicketsFirst) {
    // The two blanks stand in for the wickets and dash, so runs stay in line for single-figure
    // wickets: in the first innings 150 for 6 gives " *6-150", and 123 all out gives "   *123".
    text = score.allOut ? "  " + star + runs : star + std::to_string(score.wickets) + "-" + runs;
  } else {
    text = star + runs + (score.allOut ? "  " : "-" + std::to_string(score.wickets));
  }
  return rightAligned(std::move(text), 7);
}

std::string didNotBatText(bool wicketsFirst) {
  return wicketsFirst ? "    DNB  " : "  DNB  ";
}

InningsScores inningsScores(const dbf::WorkArea& match) {
  const bool wicketsFirst = wicketsFirstStyle();
  const bool batFirst = match.get("BATFIRST").asLogical();
  const bool followOn = match.get("FOLLOWON").asLogical();
  const int played = inningsPlayed(match);

  InningsScores scores;
  for (int innings = 1; innings <= played; ++innings) {
    const std::string_view sheet = sheetOfInnings(innings, batFirst, followOn);
    const std::size_t i = static_cast<std::size_t>(innings - 1);
    const InningsScore score{whole(match.get(kTotals[i]).asNumber()),
                             whole(match.get(kWickets[i]).asNumber()),
                             match.get(kAllOut[i]).asLogical(), innings == 1};
    std::array<std::string, 2>& side = entry::isClubSheet(sheet) ? scores.club : scores.opps;
    // The sheet decides both side and slot, pair 1 or 2 becoming index 0 or 1. An innings up to
    // `played` gets a score text even when it has no overs itself.
    side[static_cast<std::size_t>(entry::sheetPair(sheet) - 1)] = scoreText(score, wicketsFirst);
  }
  const std::string notBatted = didNotBatText(wicketsFirst);
  for (std::array<std::string, 2>* side : {&scores.club, &scores.opps}) {
    // A score text is at least 7 characters, so an empty slot means that no innings reached it.
    // The second slot is filled only after a third innings; showScores relies on it staying empty
    // otherwise.
    if ((*side)[0].empty()) (*side)[0] = notBatted;
    if (played > 2 && (*side)[1].empty()) (*side)[1] = notBatted;
  }
  return scores;
}

std::string showScores(const dbf::WorkArea& match, bool withResult, bool oneInnings, bool second) {
  const InningsScores scores = inningsScores(match);
  // This form ignores `withResult`; asking for the second innings of a two-innings match gives
  // just one blank.
  if (oneInnings) {
    const std::size_t i = second ? 1 : 0;
    return scores.club[i] + scores.opps[i] + " ";
  }
  const auto side = [](const std::array<std::string, 2>& texts) {
    std::string text = kit::trimmed(texts[0]);
    if (!texts[1].empty()) text += " & " + kit::trimmed(texts[1]);
    return text;
  };
  std::string text;
  if (withResult) text = " RESULT: " + kit::trimmed(match.get("RESULT").asText()) + " ";
  return text + " SCORES: Club " + side(scores.club) + "  Opps " + side(scores.opps) + " ";
}

InningsTotals summaryLines(const dbf::WorkArea& sheet) {
  InningsTotals totals;
  dbf::WorkArea* match = workspace().find(entry::kMatchAlias);
  const int innings = whole(sheet.get("INNINGS").asNumber());
  // Also guards the table index below: a row whose INNINGS is outside 1 to 4 yields zero totals,
  // as does having no match in work.
  if (match == nullptr || innings < 1 || innings > 4) return totals;
  match->goTop();
  const std::size_t i = static_cast<std::size_t>(innings - 1);
  totals.runs = whole(match->get(kTotals[i]).asNumber());
  totals.wickets = whole(match->get(kWickets[i]).asNumber());
  totals.overs = match->get(kOvers[i]).asNumber();
  totals.allOut = match->get(kAllOut[i]).asLogical();
  totals.hundredBalls = kit::trimmed(match->get("PERIOD").asText()) == "B";
  return totals;
}

// Only the figures grow here; the two texts stay as they were until summaryLines is called after
// the last row.
void CardTotals::add(const dbf::WorkArea& row) {
  runs += whole(row.get("SCORE").asNumber());
  balls += whole(row.get("BALLSFACED").asNumber());
  dots += whole(row.get("DOTBALLSFA").asNumber());
  fours += whole(row.get("FOURS").asNumber());
  sixes += whole(row.get("SIXES").asNumber());
}

std::string totalText(const InningsTotals& innings) {
  std::string text = " TOTAL: ";
  if (innings.allOut) {
    text += "All out";
    // Ten wickets is the normal all out and needs no count; a side all out for 8 shows "All out
    // (8)".
    if (innings.wickets != 10) text += " (" + std::to_string(innings.wickets) + ")";
  } else {
    text += std::to_string(innings.wickets) + " wicket" + (innings.wickets == 1 ? "" : "s");
  }
  // In a hundred-ball match `overs` already holds balls, so it is printed without conversion or a
  // decimal.
  if (innings.hundredBalls) return text + " from " + picture(innings.overs, "999") + " balls";
  text += " in " + picture(innings.overs, oversHasDec(innings.overs) ? "999.9" : "999");
  return text + " over" + (innings.overs == 1 ? "" : "s");
}

std::string figuresRow(const CardTotals& totals) {
  const auto cell = [](int value, std::size_t width) {
    return rightAligned(std::to_string(value), width);
  };
  // For example 150, 240, 98, 12 and 3 give "150  240  98  12   3 ".
  return cell(totals.runs, 3) + "  " + cell(totals.balls, 3) + " " + cell(totals.dots, 3) + "  " +
         cell(totals.fours, 2) + "  " + cell(totals.sixes, 2) + " ";
}

// The runs shown are the sum of the added rows, while wickets and overs come from MATCH; the
// innings total recorded there appears in neither text.
void summaryLines(const dbf::WorkArea& sheet, CardTotals& totals) {
  totals.totalText = totalText(summaryLines(sheet));
  totals.figures = figuresRow(totals);
}

}  // namespace tlr::store
