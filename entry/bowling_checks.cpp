/*
 * Works out and checks the figures of a bowling card, from a single typed cell up to the finished
 * innings. bowlingCardFacts() comes first, and its result is handed to nearly everything else; the
 * caller then fills in its runs. A record is read into a plain row, a typed value may be laid over
 * it, and the figures derived from that row are tested before calcStats() stores them. When the
 * card is finished, sumOvers() settles who bowled and totals the overs, and addExtras() then looks
 * for extras nobody was charged with. The checks put their own message on the screen, so callers
 * need only act on the result.
 */
#include "entry/bowling_checks.h"

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "data/overs.h"
#include "entry/player_lists.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr::entry {

namespace {

using xbase::Value;

// BATORDER values of the two rows that addExtras() looks up on the batting sheet.
constexpr int kWidesPosition = 98;
constexpr int kNoBallsPosition = 99;

// A figure can be stored while it fits its field: AVERAGE N 6.2,
// STRIKERATE N 5.1, ECONOMY N 5.2.
constexpr double kAverageLimit = 1000;
constexpr double kStrikeRateLimit = 1000;
constexpr double kEconomyLimit = 100;

// Makes the key for facts.names, without decimals: a code of 17 has to give "17", as a key written
// any other way would miss the name.
std::string codeText(double code) {
  return std::to_string(std::llround(code));
}

std::string wholeText(double value) {
  return std::to_string(std::llround(value));
}

// Returns false every time, so that a check can show its message and fail in one statement.
bool refuse(const std::string& message) {
  kit::errorBeep();
  kit::alertBox(message, {"Re-enter"});
  return false;
}

struct ColumnLabel {
  int column;
  std::string_view label;
};
constexpr std::array<ColumnLabel, 5> kOversLabels{{
    {4, "Maidens"},
    {5, "Runs"},
    {7, "No-Balls"},
    {8, "Wides"},
    {9, "Dot Balls Bowled"},
}};
constexpr std::array<ColumnLabel, 5> kHundredLabels{{
    {3, "balls bowled"},
    {4, "dot balls bowled"},
    {5, "runs"},
    {7, "no balls"},
    {8, "wides"},
}};

// A column outside the table gives an empty label. Overs have no entry because oversEntry() words
// its own messages.
std::string labelOf(bool hundredBall, int column) {
  for (const ColumnLabel& c : hundredBall ? kHundredLabels : kOversLabels) {
    if (c.column == column) return std::string(c.label);
  }
  return {};
}

// Keeps the decimal only for a part over, so a message reads 38.4 but 40, not 40.0.
std::string oversText(double overs) {
  return oversHasDec(overs) ? kit::trimmed(xbase::str(overs, 6, 1)) : wholeText(overs);
}

}  // namespace

BowlingCardFacts bowlingCardFacts(std::string_view battingAlias) {
  // facts.runs is not filled here. The caller must set it before otherBowlEntry() is used, which
  // measures a bowler's runs against the batting total.
  BowlingCardFacts facts;
  facts.battingAlias = std::string(battingAlias);
  facts.bowlingAlias = otherSideSheet(battingAlias);
  facts.clubBowling = isClubSheet(facts.bowlingAlias);
  dbf::WorkArea* match = workspace().find(kMatchAlias);
  facts.hundredBall =
      match != nullptr && kit::upperCase(kit::trimmed(match->get("PERIOD").asText())) == "B";
  facts.ballsPerOver = ballsPerOver();
  const BowlerList bowlers = bowlerArray(facts.bowlingAlias);
  // Bounded by both lists, so a name without a code is left out instead of reading past the end.
  for (std::size_t i = 0; i < bowlers.size() && i < bowlers.codes.size(); ++i) {
    facts.names[bowlers.codes[i]] = bowlers.names[i];
  }
  return facts;
}

double battingSheetRuns(const BowlingCardFacts& facts, int position) {
  dbf::WorkArea* batting = workspace().find(facts.battingAlias);
  if (batting == nullptr) return 0;
  // The batting sheet may be in use elsewhere, so its order and record are put back on each way
  // out of the walk.
  const kit::OrderAndRecordKept place(*batting);
  batting->setOrder(kOrderCard);
  for (batting->goTop(); !batting->eof(); batting->skip(1)) {
    if (std::llround(batting->get("BATORDER").asNumber()) == position) {
      return batting->get("SCORE").asNumber();
    }
  }
  // A missing row and a missing sheet both count as no runs, so callers cannot tell them from a
  // real 0.
  return 0;
}

std::string bowlerName(const BowlingCardFacts& facts, const dbf::WorkArea& sheet) {
  const auto found = facts.names.find(codeText(sheet.get("CODE").asNumber()));
  // The list's name is preferred; the NAME stored on the sheet serves for a code that the list
  // does not hold.
  if (found != facts.names.end()) return found->second;
  return kit::trimmed(sheet.get("NAME").asText());
}

BowlerRow readBowlerRow(const dbf::WorkArea& sheet) {
  BowlerRow row;
  row.overs = sheet.get("OVERS").asNumber();
  row.balls = sheet.get("HUNDBALLS").asNumber();
  row.maidens = sheet.get("MAIDENS").asNumber();
  row.runs = sheet.get("RUNS").asNumber();
  row.wickets = sheet.get("WICKETS").asNumber();
  row.noBalls = sheet.get("NOBALLS").asNumber();
  row.wides = sheet.get("WIDES").asNumber();
  row.dots = sheet.get("DOTBALLSBO").asNumber();
  return row;
}

// Works on its own copy, so the record is not touched. A field that is not among these eight
// leaves the row as it was.
BowlerRow withField(BowlerRow row, std::string_view field, double value) {
  const std::string name = kit::upperCase(kit::trimmed(field));
  if (name == "OVERS") row.overs = value;
  if (name == "HUNDBALLS") row.balls = value;
  if (name == "MAIDENS") row.maidens = value;
  if (name == "RUNS") row.runs = value;
  if (name == "WICKETS") row.wickets = value;
  if (name == "NOBALLS") row.noBalls = value;
  if (name == "WIDES") row.wides = value;
  if (name == "DOTBALLSBO") row.dots = value;
  return row;
}

long long ballsBowled(const BowlingCardFacts& facts, const BowlerRow& row) {
  if (facts.hundredBall) return std::llround(row.balls);
  // With six balls to the over, 3.4 overs are 3 * 6 + 4 = 22 balls.
  return oversToBalls(row.overs, facts.ballsPerOver);
}

BowlerFigures bowlerFigures(const BowlingCardFacts& facts, const BowlerRow& row) {
  BowlerFigures figures;
  const long long balls = ballsBowled(facts, row);
  if (facts.hundredBall) {
    figures.overs = ballsToOvers(balls, kBallsPerSet);
    // Economy here is runs per ball: 30 runs off 20 balls give 1.50. With no balls it is 0, which
    // avoids a division by zero.
    figures.economy =
        balls > 0 ? xbase::roundHalfAway(row.runs / static_cast<double>(balls), 2) : 0;
  } else {
    figures.overs = row.overs;
    figures.economy = calcBallsBowled(false, row.overs, row.runs, facts.ballsPerOver);
  }
  // With no wickets there is nothing to divide by, so both figures are left alone. For 30 runs, 20
  // balls and 2 wickets the average is 15.00 and the strike rate 10.0.
  if (row.wickets != 0) {
    figures.average = xbase::roundHalfAway(row.runs / row.wickets, 2);
    figures.strikeRate = xbase::roundHalfAway(static_cast<double>(balls) / row.wickets, 1);
  }
  return figures;
}

// Tests in a fixed order and names only the first figure that is too large; an empty result means
// that all three fit.
std::string_view unrealisticFigure(const BowlerFigures& figures) {
  if (figures.average >= kAverageLimit) return "AVERAGE";
  if (figures.strikeRate >= kStrikeRateLimit) return "STRIKE RATE";
  if (figures.economy >= kEconomyLimit) return "ECONOMY";
  return {};
}

bool figuresAcceptable(const BowlingCardFacts& facts, const BowlerRow& row,
                       std::string_view bowler) {
  const std::string_view figure = unrealisticFigure(bowlerFigures(facts, row));
  if (figure.empty()) return true;
  kit::errorBeep();
  kit::alertBox("CALCULATION ERROR:;;Value for \"" + std::string(figure) +
                    "\" unrealastic.;Check input values for Bowler \"" + std::string(bowler) +
                    "\".",
                {"Re-enter"});
  return false;
}

bool calcStats(const BowlingCardFacts& facts, dbf::WorkArea& sheet) {
  TLR_OP("CALCSTATS");
  const BowlerRow row = readBowlerRow(sheet);
  // A refused row is left wholly as it was, with none of its derived figures written. The caller
  // does the commit, so that a walk over the bowlers commits once.
  if (!figuresAcceptable(facts, row, bowlerName(facts, sheet))) return false;
  const BowlerFigures figures = bowlerFigures(facts, row);
  sheet.set("AVERAGE", Value::number(figures.average, 6, 2));
  sheet.set("ECONOMY", Value::number(figures.economy, 5, 2));
  sheet.set("STRIKERATE", Value::number(figures.strikeRate, 5, 1));
  // In a hundred-ball match OVERS follows from the balls; in the other formats it is what the user
  // typed and must not be overwritten.
  if (facts.hundredBall) sheet.set("OVERS", Value::number(figures.overs, 4, 1));
  return true;
}

int calcStatsAll(const BowlingCardFacts& facts, dbf::WorkArea& sheet) {
  sheet.setOrder(kOrderBowlers);
  int bowlers = 0;
  for (sheet.goTop(); !sheet.eof(); sheet.skip(1)) {
    calcStats(facts, sheet);
    // Counts the bowler even if his figures were refused, since the result is the number of rows
    // in the order. The sheet is left in that order at its top, not where the caller had it.
    ++bowlers;
  }
  sheet.commit();
  sheet.goTop();
  return bowlers;
}

bool oversEntry(const BowlingCardFacts& facts, double overs, const BowlerRow& row) {
  TLR_OP("OVERSENTRY");
  if (overs < 0) return refuse("ERROR:  Negative value is not permitted!");
  // The digit after the point counts balls and must stay below a full over: with six balls 3.5
  // passes, while 3.6 gives 36 % 10 = 6 and is refused. Rounding first guards against a product
  // such as 35.999.
  if (std::llround(overs * 10) % 10 >= facts.ballsPerOver) {
    return refuse("ERROR:  The selected Team-Type has been set for \"" +
                  std::to_string(facts.ballsPerOver) + "\" balls per over!");
  }
  // Typing 2 overs of six for a bowler with 14 dot balls is refused, as 12 balls cannot hold them.
  if (static_cast<double>(oversToBalls(overs, facts.ballsPerOver)) < row.dots) {
    return refuse("ERROR:  Entry for \"Overs\" cannot be less than dot balls bowled!");
  }
  return true;
}

bool otherBowlEntry(const BowlingCardFacts& facts, double value, int column, const BowlerRow& row) {
  TLR_OP("OTHERBOWLENTRY");
  // The column numbers are those of the card's layout tables, and the same number can mean another
  // field in the other format: 4 is dots here and maidens there.
  const std::string label = labelOf(facts.hundredBall, column);
  if (value < 0) return refuse("ERROR:  Negative value for \"" + label + "\" not permitted!");
  if (facts.hundredBall) {
    switch (column) {
      case 3:
        if (value > kMaxBallsPerBowler) {
          return refuse(
              "ERROR:  Bowlers are not permitted to bowl more than;      20 deliveries in the "
              "\"HUNDRED\" format matches!");
        }
        break;
      case 4:
        // Compares with the balls already on the row, so these have to be typed before the dots.
        if (value > row.balls) {
          return refuse(
              "ERROR:  Entry for \"Dot Balls Bowled\" cannot;      be greater than total balls "
              "bowled!");
        }
        break;
      case 5:
        if (value > facts.runs.batting) {
          return refuse("ERROR:  Entry for \"Runs\" cannot be greater than total runs scored!");
        }
        break;
      case 7:
      case 8:
        // Wides and no-balls are measured against the bowler's own runs; while those are still 0,
        // any number above 0 is refused.
        if (value > row.runs) {
          return refuse("ERROR:  \"" + label + "\" entered cannot be greater than runs!");
        }
        break;
      default:
        break;
    }
    return true;
  }
  const double balls = static_cast<double>(oversToBalls(row.overs, facts.ballsPerOver));
  switch (column) {
    case 4:
      // Compared in balls so that a part over does not count as a whole one: 3.4 overs of six are
      // 22 balls, which allow 3 maidens (18) but not 4 (24).
      if (value * facts.ballsPerOver > balls) {
        return refuse("ERROR:  Entry for \"Maidens\" cannot be greater than \"Overs\" !");
      }
      break;
    case 5:
      if (value > facts.runs.batting) {
        return refuse("ERROR:  Entry for \"Runs\" cannot be greater than total \"Runs\" scored!");
      }
      break;
    case 7:
    case 8:
      if (value > row.runs) {
        return refuse("ERROR:  \"" + label + "\" entered cannot be greater than \"Runs\" !");
      }
      break;
    case 9:
      if (value > balls) {
        return refuse(
            "ERROR:  Entry for \"Dot Balls Bowled\" cannot;      be greater than total \"Balls "
            "Bowled\" !");
      }
      break;
    default:
      break;
  }
  return true;
}

double sumOvers(const BowlingCardFacts& facts, dbf::WorkArea& sheet) {
  TLR_OP("SUMOVERS");
  const kit::OrderAndRecordKept place(sheet);
  sheet.setOrder(kOrderBowlers);

  // Bowlers already answered for keep their answer while the count starts
  // again after one is dropped.
  std::set<std::uint32_t> answered;
  std::vector<std::uint32_t> bowlers;
  bool restart = true;
  while (restart) {
    restart = false;
    bowlers.clear();
    for (sheet.goTop(); !sheet.eof(); sheet.skip(1)) {
      const std::uint32_t record = sheet.recordNumber();
      const BowlerRow row = readBowlerRow(sheet);
      if (row.overs == 0 && !answered.contains(record)) {
        kit::errorBeep();
        const std::string name = bowlerName(facts, sheet);
        // A bowler without overs but with other figures is probably a slip, so only a plain Yes
        // goes on. One with nothing entered may simply not have bowled, and is asked about below.
        if (row.maidens != 0 || row.runs != 0 || row.wickets != 0) {
          if (kit::alertBox("WARNING:  No \"Overs\" have been entered for bowler \"" + name +
                                "\".;;Is this correct?",
                            {"No", "Yes"}, kit::kDialogColour) != 2) {
            return 0;
          }
        } else if (kit::alertBox("Did bowler " + name + " bowl?", {"Yes", "No"}) == 2) {
          // Takes the bowler out of the bowling order. That changes the very order being walked,
          // so the loop starts again from the top instead of skipping on from this record.
          sheet.set("BOWLORDER", Value::number(0, 2));
          sheet.commit();
          restart = true;
          break;
        }
        // Reached when the bowler stays without overs; without this the same question would come
        // back after each restart.
        answered.insert(record);
      }
      bowlers.push_back(record);
    }
  }

  long long balls = 0;
  int position = 0;
  // Goes by the record numbers collected above, because renumbering while walking the order could
  // move records under the loop. If the third of five was dropped, 1, 2, 4, 5 become 1, 2, 3, 4
  // and only the last two are written.
  for (const std::uint32_t record : bowlers) {
    sheet.goTo(record);
    ++position;
    if (std::llround(sheet.get("BOWLORDER").asNumber()) != position) {
      sheet.set("BOWLORDER", Value::number(position, 2));
    }
    // Summed as balls and turned into overs once at the end: 10.2 and 9.5 are 62 + 59 = 121 balls,
    // or 20.1 overs.
    balls += oversToBalls(sheet.get("OVERS").asNumber(), facts.ballsPerOver);
  }
  sheet.commit();

  if (balls == 0) {
    kit::errorBeep();
    kit::alertBox(
        "ERROR:  This analysis has not been sufficiently entered! ;        At least one ball must "
        "have been bowled to constitute an innings.",
        {"Re-enter"});
    return 0;
  }
  const double overs = ballsToOvers(balls, facts.ballsPerOver);

  dbf::WorkArea* teamType = workspace().find("TEAMTYPE");
  dbf::WorkArea* match = workspace().find(kMatchAlias);
  // Relies on TEAMTYPE already standing on the record for this match; at end of file the limit is
  // not checked.
  const bool limitedOvers = teamType != nullptr && !teamType->eof() &&
                            kit::upperCase(kit::trimmed(teamType->get("PERIOD").asText())) == "O";
  if (limitedOvers && match != nullptr) {
    const double duration = match->get("DURATION").asNumber();
    // A match of 40 overs allows 240 balls, so 40.1 overs, 241 balls, brings up the question.
    // Anything but Accept returns 0 and keeps the card open.
    if (static_cast<double>(balls) > duration * facts.ballsPerOver) {
      kit::errorBeep();
      if (kit::alertBox("WARNING:  This match has been set as \"" + wholeText(duration) +
                            "\" overs but you have;     recorded \"" + oversText(overs) +
                            "\" overs in the bowling analysis!",
                        {"Re-enter", "Accept"}) != 2) {
        return 0;
      }
    }
  }
  return overs;
}

char addExtras(const BowlingCardFacts& facts, dbf::WorkArea& sheet) {
  TLR_OP("ADDEXTRAS");
  double bowlersWides = 0;
  double bowlersNoBalls = 0;
  double bowlersDots = 0;
  {
    const kit::OrderAndRecordKept place(sheet);
    sheet.setOrder(kOrderBowlers);
    for (sheet.goTop(); !sheet.eof(); sheet.skip(1)) {
      bowlersWides += sheet.get("WIDES").asNumber();
      bowlersNoBalls += sheet.get("NOBALLS").asNumber();
      bowlersDots += sheet.get("DOTBALLSBO").asNumber();
    }
  }
  const double wides = battingSheetRuns(facts, kWidesPosition);
  const double noBalls = battingSheetRuns(facts, kNoBallsPosition);

  char letter = 'X';
  std::string what;
  // Only a complete absence counts: 5 wides on the batting sheet and 1 against a bowler pass. When
  // both kinds are missing one question covers them, and the answer leads to the wides first.
  if (wides > 0 && noBalls > 0 && bowlersWides == 0 && bowlersNoBalls == 0) {
    letter = 'W';
    what = "\"Wides\" or \"No Balls\"";
  } else if (wides > 0 && bowlersWides == 0) {
    letter = 'W';
    what = "\"Wides\"";
  } else if (noBalls > 0 && bowlersNoBalls == 0) {
    letter = 'N';
    what = "\"No Balls\"";
  } else if (facts.clubBowling && bowlersDots == 0) {
    letter = 'D';
    what = "\"Dot Balls Bowled\"";
  }
  if (letter == 'X') return letter;

  kit::errorBeep();
  // Only an explicit No lets the card finish with the gap; Yes and Esc both return the letter,
  // which sends the user to that column.
  if (kit::alertBox("WARNING:  No " + what +
                        " have been attributed against Bowlers!;;Do you wish to enter this data?",
                    {"Yes", "No"}) == 2) {
    if (facts.clubBowling) {
      kit::alertBox(
          "WARNING: This missing Data is used for Statistical;and Analysis purposes within "
          "TLR.;;Not entering this data will impact some;of the Averages and Statistics reports!");
    }
    return 'X';
  }
  return letter;
}

}  // namespace tlr::entry
