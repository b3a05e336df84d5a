// The rows and innings context the MVP points are worked from.
#include "store/mvp_context.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/overs.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "platform/xbase/value.h"
#include "store/stored_match.h"

namespace tlr::store {
namespace {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

double number(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

int whole(const dbf::WorkArea& area, std::string_view field) {
  return static_cast<int>(std::lround(number(area, field)));
}

}  // namespace

MvpRow readMvpRow(const dbf::WorkArea& area) {
  MvpRow row;
  row.clubPlayer = area.get("CLUBPLAYER").asLogical();
  row.code = whole(area, "CODE");
  row.innings = whole(area, "INNINGS");
  row.batOrder = whole(area, "BATORDER");
  row.howOut = upper(trimmed(area.get("HOWOUT").asText()));
  row.fielder = trimmed(area.get("FIELDER").asText());
  row.bowler = trimmed(area.get("BOWLER").asText());
  row.captain = trimmed(area.get("CAPTAIN").asText());
  row.score = number(area, "SCORE");
  row.ballsFaced = number(area, "BALLSFACED");
  row.fours = number(area, "FOURS");
  row.sixes = number(area, "SIXES");
  row.bowlOrder = number(area, "BOWLORDER");
  row.overs = number(area, "OVERS");
  row.maidens = number(area, "MAIDENS");
  row.runs = number(area, "RUNS");
  row.wickets = number(area, "WICKETS");
  row.economy = number(area, "ECONOMY");
  row.dotBallsBowled = number(area, "DOTBALLSBO");
  row.hundBalls = number(area, "HUNDBALLS");
  row.catches = number(area, "CATCHES");
  row.stumpings = number(area, "STUMPINGS");
  row.fieldRunOuts = number(area, "FLDRUNOUTS");
  return row;
}

std::vector<MvpRow> readMvpRows(dbf::WorkArea& area) {
  kit::OrderAndRecordKept keep(area);
  area.setOrder(0);
  std::vector<MvpRow> rows;
  for (area.goTop(); !area.eof(); area.skip()) rows.push_back(readMvpRow(area));
  return rows;
}

SideTotals sideTotals(const std::vector<MvpRow>& clubRows) {
  SideTotals side;
  double maidens = 0;
  for (const MvpRow& row : clubRows) {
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
  match.result = matchRecord.get("RESULT").asText();

  // The balls per over and the junior shares are the match's team type's.
  if (dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE")) {
    const int order = teamTypes->order();
    teamTypes->setOrder(1);  // code
    const bool found = teamTypes->seek(matchRecord.get("TEAMTYPE"));
    teamTypes->setOrder(order);
    match.ballsPerOver = ballsPerOver();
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
    const double overs = static_cast<double>(oversToBalls(context.oppLength, match.ballsPerOver)) /
                         match.ballsPerOver;
    context.oppRunRate = divideOrZero(context.oppTotal, overs);
  }
  return context;
}

}  // namespace tlr::store
