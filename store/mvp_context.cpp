// The rows and innings context the MVP points are worked from.
#include "store/mvp_context.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "data/overs.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "platform/xbase/value.h"
#include "store/stored_match.h"

namespace tlr::store {
namespace {

// Strips spaces only, at both ends, so a field holding nothing but padding comes back as an empty
// string.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The cast to unsigned char matters because toupper is undefined for negative values, which
// accented letters can give where char is signed.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

double number(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

// The fields a row's figures come from, found once for all the rows of an
// area; a missing field is told as reading it by name tells it.
class MvpFields {
 public:
  // The positions found here belong to this area's layout, so read() must be given the same area.
  // A negative position marks a field that was not found.
  explicit MvpFields(const dbf::WorkArea& area) {
    for (std::size_t i = 0; i < kNames.size(); ++i) index_[i] = area.fieldIndex(kNames[i]);
  }

  MvpRow read(const dbf::WorkArea& area) const {
    MvpRow row;
    row.clubPlayer = value(area, kClubPlayer).asLogical();
    // The whole-number fields are rounded, not cut off, so a value held as 2.9999 still reads as 3
    // and a code of -3 stays -3.
    row.code = static_cast<int>(std::lround(number(area, kCode)));
    row.innings = static_cast<int>(std::lround(number(area, kInnings)));
    row.batOrder = static_cast<int>(std::lround(number(area, kBatOrder)));
    // battingPoints compares this text with "NOT OUT", "DID NOT BAT" and "ABSENT" exactly, so
    // padding or small letters left in would make those tests miss.
    row.howOut = upper(trimmed(value(area, kHowOut).asText()));
    row.fielder = trimmed(value(area, kFielder).asText());
    row.bowler = trimmed(value(area, kBowler).asText());
    row.captain = trimmed(value(area, kCaptain).asText());
    row.score = number(area, kScore);
    row.ballsFaced = number(area, kBallsFaced);
    row.fours = number(area, kFours);
    row.sixes = number(area, kSixes);
    row.bowlOrder = number(area, kBowlOrder);
    row.overs = number(area, kOvers);
    row.maidens = number(area, kMaidens);
    row.runs = number(area, kRuns);
    row.wickets = number(area, kWickets);
    row.economy = number(area, kEconomy);
    row.dotBallsBowled = number(area, kDotBallsBowled);
    row.hundBalls = number(area, kHundBalls);
    row.catches = number(area, kCatches);
    row.stumpings = number(area, kStumpings);
    row.fieldRunOuts = number(area, kFieldRunOuts);
    return row;
  }

 private:
  // Each value is the position of its name in kNames, so the two lists must change together and in
  // the same order. A name left out of kNames would still compile and leave an empty name at the
  // end.
  enum Field : std::size_t {
    kClubPlayer,
    kCode,
    kInnings,
    kBatOrder,
    kHowOut,
    kFielder,
    kBowler,
    kCaptain,
    kScore,
    kBallsFaced,
    kFours,
    kSixes,
    kBowlOrder,
    kOvers,
    kMaidens,
    kRuns,
    kWickets,
    kEconomy,
    kDotBallsBowled,
    kHundBalls,
    kCatches,
    kStumpings,
    kFieldRunOuts,
    kFieldCount
  };
  static constexpr std::array<std::string_view, kFieldCount> kNames{
      "CLUBPLAYER", "CODE",      "INNINGS", "BATORDER",   "HOWOUT",    "FIELDER",
      "BOWLER",     "CAPTAIN",   "SCORE",   "BALLSFACED", "FOURS",     "SIXES",
      "BOWLORDER",  "OVERS",     "MAIDENS", "RUNS",       "WICKETS",   "ECONOMY",
      "DOTBALLSBO", "HUNDBALLS", "CATCHES", "STUMPINGS",  "FLDRUNOUTS"};

  xbase::Value value(const dbf::WorkArea& area, Field field) const {
    const int index = index_[field];
    return index < 0 ? area.get(kNames[field]) : area.fieldValue(index);
  }
  double number(const dbf::WorkArea& area, Field field) const {
    const int index = index_[field];
    return index < 0 ? area.get(kNames[field]).asNumber() : area.number(index);
  }

  std::array<int, kFieldCount> index_{};
};

}  // namespace

// Looks up every field name afresh for a single row; readMvpRows does that once for a whole area.
MvpRow readMvpRow(const dbf::WorkArea& area) {
  return MvpFields(area).read(area);
}

std::vector<MvpRow> readMvpRows(dbf::WorkArea& area,
                                const std::function<bool(const dbf::WorkArea&)>& keep) {
  // Declared before the pause, so it is undone after it: the relations work again by the time the
  // area returns to its old record, and they follow that move.
  kit::OrderAndRecordKept kept(area);
  // Reading the rows moves no other area: the relations follow only the
  // row the area goes back to.
  kit::RelationsPaused paused(area);
  area.setOrder(0);
  const MvpFields fields(area);
  std::vector<MvpRow> rows;
  for (area.goTop(); !area.eof(); area.skip())
    if (!keep || keep(area)) rows.push_back(fields.read(area));
  return rows;
}

SideTotals sideTotals(const std::vector<MvpRow>& clubRows) {
  SideTotals side;
  double maidens = 0;
  for (const MvpRow& row : clubRows) {
    // Extras rows carry codes below zero, so batters with 40 and 30 beside a wides row of 5 give
    // 70, the figure a batter's strike rate is set against.
    if (row.code > 0) side.runs += row.score;
    side.ballsFaced += row.ballsFaced;
    side.dotBallsBowled += row.dotBallsBowled;
    maidens += row.maidens;
  }
  if (side.dotBallsBowled == 0) side.maidens = maidens;
  return side;
}

MvpMatch readMvpMatch(const dbf::WorkArea& matchRecord) {
  MvpMatch match;
  static constexpr std::array<std::string_view, 4> kTotals{"TOTAL1ST", "TOTAL2ND", "TOTAL3RD",
                                                           "TOTAL4TH"};
  static constexpr std::array<std::string_view, 4> kOvers{"OVERS1ST", "OVERS2ND", "OVERS3RD",
                                                          "OVERS4TH"};
  for (std::size_t i = 0; i < 4; ++i) {
    match.totals[i] = number(matchRecord, kTotals[i]);
    match.overs[i] = number(matchRecord, kOvers[i]);
  }
  match.period = upper(trimmed(matchRecord.get("PERIOD").asText()));
  match.duration = number(matchRecord, "DURATION");
  // Kept in its stored case, unlike the period: fieldingPoints looks for "Won" in exactly that
  // form at the start of the text.
  match.result = matchRecord.get("RESULT").asText();

  // The balls per over and the junior shares are the match's team type's.
  if (dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE")) {
    const int order = teamTypes->order();
    // The order is switched for the seek alone. Putting the old one back leaves the area on the
    // record found, which the two reads below depend on.
    teamTypes->setOrder(1);  // code
    const bool found = teamTypes->seek(matchRecord.get("TEAMTYPE"));
    teamTypes->setOrder(order);
    match.ballsPerOver = ballsPerOver();
    // Testing `found` first keeps a failed seek from reading the flag off whatever record the area
    // stands on.
    match.junior = found && teamTypes->get("JUNIORTEAM").asLogical();
  }
  return match;
}

MvpContext inningsContext(const MvpMatch& match, int innings, const SideTotals& side,
                          bool firstPair) {
  MvpContext context;
  context.side = side;
  context.ballsPerOver = match.ballsPerOver;
  context.junior = match.junior;
  context.firstPair = firstPair;
  context.result = match.result;

  // The opponents' innings is the other one of the pair: 1 <-> 2, 3 <-> 4.
  if (innings >= 1 && innings <= 4) {
    const int club = innings - 1;
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3, which works only because the innings
    // was made zero-based: innings 4 becomes 3 and its opponents 2.
    const int opponents = club ^ 1;
    context.clubTotal = match.totals[static_cast<std::size_t>(club)];
    context.oppTotal = match.totals[static_cast<std::size_t>(opponents)];
    context.oppLength = match.overs[static_cast<std::size_t>(opponents)];
  } else {
    kit::alertBox("CODING ERROR: ");
  }

  if (match.period == "B") {
    // A hundred-ball innings is held in balls; five of them make its "over".
    context.hundredBall = true;
    context.matchLength = 16.67;
    // The length still holds balls here and must be copied before the next line turns it into
    // fives. With 147 runs off 98 balls, the length becomes 19.6 and the run rate 7.5, per five
    // balls like the economy bowlingPoints works out for this format.
    context.oppBalls = context.oppLength;
    context.oppLength = xbase::roundHalfAway(context.oppBalls / 5, 2);
    context.oppRunRate = divideOrZero(context.oppTotal, context.oppLength);
  } else {
    if (match.period == "O") {
      context.matchLength = match.duration;
    } else if (match.period == "D") {
      context.matchLength = 50;
    } else {
      kit::alertBox("CODING ERROR !!");
    }
    // Overs notation counts balls after the point, so it cannot be divided by directly: 19.3 with
    // six-ball overs is 117 balls, or 19.5 overs, and 156 runs make a rate of 8. The length itself
    // stays in notation because bowlingPoints converts it again.
    const double overs = static_cast<double>(oversToBalls(context.oppLength, match.ballsPerOver)) /
                         match.ballsPerOver;
    context.oppRunRate = divideOrZero(context.oppTotal, overs);
  }
  return context;
}

}  // namespace tlr::store
