// SHOWBATTING and SHOWBOWLING: the analysis page of the player card, the
// batting in the left half and the bowling in the right.
#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include "data/overs.h"
#include "kit/dialogs.h"
#include "platform/term/console.h"
#include "platform/ui/picture.h"
#include "screens/card_pages.h"
#include "screens/stats_look.h"

namespace tlr::screens {

namespace {

using xbase::Value;

// Bright red on blue in the standard, enhanced and unselected places of the colour string. The two
// empty places between them leave the border and background unset.
constexpr std::string_view kIncompleteColour = "R+/B,R+/B,,,R+/B";
// The border column the two halves share: the batting heading is centred from 0 to 40, the bowling
// heading from 40 to the last column, and the bowling labels start at 41.
constexpr int kMiddle = 40;

void label(int row, int col, std::string_view text) {
  term::console().say(row, col, text, term::ColourString(kit::kTextColour));
}

// The flag belongs to one figure, not to the page: callers pass it just for figures that rest on
// incomplete counts, and the rest keep the main colour.
void value(int row, int col, std::string_view text, bool incomplete = false) {
  term::console().say(row, col, text,
                      term::ColourString(incomplete ? kIncompleteColour : kit::kMainColour));
}

double number(const dbf::WorkArea& row, std::string_view field) {
  return row.get(field).asNumber();
}

// A zero divisor gives 0 instead of a division by zero, so callers need no guard of their own: 3
// of 12 gives 0.25, 3 of 0 gives 0, which an "@Z" picture then blanks.
double ratio(double value, double divisor) {
  return divisor == 0 ? 0 : value / divisor;
}

std::string shown(double number, std::string_view picture) {
  return ui::transformFitting(Value::number(number), picture);
}

// A field as stored (its own width) with a picture's functions only, or
// `dash` in its place when it is 0.
std::string field(const dbf::WorkArea& row, std::string_view name, std::string_view picture = {},
                  std::string_view dash = {}) {
  // The stored value goes to the formatter unchanged, so it keeps its width; shown() starts from a
  // bare number and depends on a full picture instead.
  const Value figure = row.get(name);
  // An empty `dash` switches the replacement off, and a zero then goes through the picture like
  // any other figure.
  if (!dash.empty() && figure.asNumber() == 0) return std::string(dash);
  return ui::transformFitting(figure, picture);
}

// A count with its percentage of the innings batted (or of `of`).
struct CountRow {
  std::string_view label;
  std::string_view field;
};

// The order here is the order on the screen, one row each. The percentage beside each count is
// taken of the innings batted.
constexpr std::array<CountRow, 7> kBattingOuts{{{"          Caught: ", "BATCAUGHT"},
                                                {"          Bowled: ", "BATBOWLED"},
                                                {"          L.B.W.: ", "BATLBW"},
                                                {"         Run Out: ", "RUNOUT"},
                                                {"         Stumped: ", "BATSTUMPED"},
                                                {"      Hit Wicket: ", "BATHITWKT"},
                                                {"      Other Outs: ", "BATOTHER"}}};

// Run outs have no row because the game does not credit them to a bowler. These shares are of the
// wickets taken, not of innings. BOWLSTUMPE fills the ten characters a DBF field name may have.
constexpr std::array<CountRow, 5> kBowlingOuts{{{"          Caught: ", "BOWLCAUGHT"},
                                                {"          Bowled: ", "BOWLBOWLED"},
                                                {"          L.B.W.: ", "BOWLLBW"},
                                                {"         Stumped: ", "BOWLSTUMPE"},
                                                {"      Hit Wicket: ", "BOWLHITWKT"}}};

}  // namespace

// One innings lacking any of the three figures is enough. The bowling count is included because
// the batting half writes the warning for both halves of the page.
bool hasIncompleteData(const dbf::WorkArea& row) {
  return number(row, "MISBATBALL") > 0 || number(row, "MISBATDOTS") > 0 ||
         number(row, "MISBOWLDOT") > 0;
}

void showBatting(const dbf::WorkArea& row, int top, int bottom) {
  // Labels at the half's left column, values 18 columns right of them (and
  // a few more for narrower figures), percentages 26 right.
  constexpr int kLabel = 1;
  // With the labels at column 1, values start at column 19 and percentages at column 27.
  constexpr int kValue = kLabel + 18;
  constexpr int kPercent = kLabel + 26;
  sayInBorder(top, 0, kMiddle, "BATTING ANALYSIS");
  const double innings = number(row, "INNINGS");
  // Without innings the half holds just its heading and this text; the early return also keeps the
  // rows below from filling with zeros and dashes.
  if (innings == 0) {
    value(top + 1, kValue + 4, "<none>");
    return;
  }
  const double runs = number(row, "BATRUNS");
  const double balls = number(row, "BALLSFACED");
  const bool ballsMissing = number(row, "MISBATBALL") > 0;
  const bool dotsMissing = number(row, "MISBATDOTS") > 0;
  // A whole percentage, blank when it is 0: 3 of 12 shows 25%, while a zero count or a zero base
  // shows nothing.
  const auto percentOf = [](double count, double of) {
    return shown(ratio(count, of) * 100, "@Z 999%");
  };
  // `r` is the row being written. The last output of a row moves it on with r++, so a new item on
  // an existing row must go before that one and use plain `r`.
  int r = top + 1;
  label(r, kLabel, "  Innings Batted: ");
  value(r++, kValue, shown(innings, "99,999"));
  label(r, kLabel, "     Did Not Bat: ");
  value(r, kValue + 3, field(row, "DIDNOTBAT", "@Z"));
  // Measured against matches played, since innings batted leave these matches out.
  value(r++, kPercent, percentOf(number(row, "DIDNOTBAT"), number(row, "PLAYED")));
  label(r, kLabel, "            Runs: ");
  value(r++, kValue, shown(runs, "99,999"));
  label(r, kLabel, "         Average: ");
  const double average = number(row, "BATAVE");
  // A stored average of exactly 999 marks one that has no finite value, so it is replaced by a
  // text and never printed as a number.
  value(r++, kValue, average == 999 ? "  <open>" : shown(average, "99,999.99"));
  for (const auto& [text, name] :
       {CountRow{"           Ducks: ", "DUCKS"}, CountRow{"         Fifties: ", "FIFTIES"},
        CountRow{"        Hundreds: ", "HUNDREDS"}}) {
    label(r, kLabel, text);
    value(r, kValue + 3, field(row, name, {}, "  -"));
    value(r++, kPercent, percentOf(number(row, name), innings));
  }
  label(r, kLabel, "     Balls Faced: ");
  value(r, kValue, shown(balls, "99,999"), ballsMissing);
  // Runs per 100 balls: 50 runs off 40 balls shows 125.0 S/R. The row is moved on separately
  // below, because this output is skipped when no balls are recorded.
  if (balls > 0) value(r, kPercent, shown(runs / balls * 100, "999.9") + " S/R", ballsMissing);
  ++r;
  label(r, kLabel, "       Dot Balls: ");
  const double dots = number(row, "DOTBALLSFA");
  value(r, kValue, shown(dots, "@Z 99,999"), dotsMissing);
  // Rounded to a whole number before formatting, so the picture has no fraction left to treat: 30
  // dots in 80 balls is 37.5 and shows 38%. With no balls, ratio() gives 0.
  value(r++, kPercent, shown(xbase::roundHalfAway(ratio(dots, balls) * 100, 0), "999%"),
        dotsMissing);
  // The share of the runs that came in fours and in sixes.
  for (const auto& [text, name, worth] : {std::tuple{"           Fours: ", "FOURS", 4},
                                          std::tuple{"           Sixes: ", "SIXES", 6}}) {
    label(r, kLabel, text);
    value(r, kValue + 2, field(row, name, {}, "   -"));
    // The count is turned into runs first: 10 fours are 40 runs, which is 50% of a total of 80.
    value(r++, kPercent, percentOf(number(row, name) * worth, runs));
  }
  label(r, kLabel, "        Not Outs: ");
  value(r, kValue + 3, field(row, "NOTOUTS", "@Z 999"));
  value(r++, kPercent, percentOf(number(row, "NOTOUTS"), innings));
  for (const CountRow& out : kBattingOuts) {
    label(r, kLabel, out.label);
    value(r, kValue + 3, field(row, out.field, "@Z"));
    value(r++, kPercent, percentOf(number(row, out.field), innings));
  }
  label(r, kLabel, "  Completed Inns: ");
  value(r, kValue + 2, field(row, "COMPINNS", {}, "<none>"));

  // Written last and over the bottom border, in the same red as the flagged figures, so the colour
  // explains itself.
  if (hasIncompleteData(row)) {
    value(bottom, 13, " WARNING: Numbers in RED indicate incomplete data! ", true);
  }
}

void showBowling(const dbf::WorkArea& row, int top) {
  // Labels at the half's left column, values 18 columns right of them (and
  // a few more for narrower figures), percentages 28 right.
  constexpr int kLabel = kMiddle + 1;
  // With the labels at column 41, values start at column 59 and percentages at column 69.
  constexpr int kValue = kLabel + 18;
  constexpr int kPercent = kLabel + 28;
  sayInBorder(top, kMiddle, term::console().lastCol(), "BOWLING ANALYSIS");
  const double innings = number(row, "MATCHESBLD");
  // A player who never bowled gets one text. Past this point overs, balls or wickets may still be
  // 0, so the rows below go through ratio() or test for it.
  if (innings == 0) {
    value(top + 1, kValue + 3, "<none>");
    return;
  }
  const double overs = number(row, "OVERS");
  const double runs = number(row, "BOWLRUNS");
  const double wickets = number(row, "BOWLWKTS");
  const double balls = number(row, "BALLS");
  const bool dotsMissing = number(row, "MISBOWLDOT") > 0;
  // The dash text is padded to the width of its picture, as "    -" is for "9,999", so the dash
  // falls under the last digit.
  const auto orDash = [](double figure, std::string_view picture, std::string_view dash) {
    return figure == 0 ? std::string(dash) : shown(figure, picture);
  };
  int r = top + 1;
  label(r, kLabel, "  Innings Bowled: ");
  value(r++, kValue + 2, shown(innings, "9,999"));
  label(r, kLabel, "           Overs: ");
  // The decimal place appears just when the overs need it. Both pictures start at the same column,
  // so the whole overs line up either way.
  value(r++, kValue + 2, shown(overs, oversHasDec(overs) ? "9,999.9" : "9,999"));
  label(r, kLabel, "         Maidens: ");
  const double maidens = number(row, "MAIDENS");
  value(r, kValue + 2, orDash(maidens, "9,999", "    -"));
  // The offset counts the maidens' start, their five characters and three blanks, which lands on
  // kPercent. 30 maidens in 240 overs show 12.5%.
  value(r++, kValue + 2 + 5 + 3,
        shown(xbase::roundHalfAway(ratio(maidens, overs) * 100, 1), "999.9%"));
  label(r, kLabel, "            Runs: ");
  value(r++, kValue + 1, orDash(runs, "99,999", "     -"));
  label(r, kLabel, "         Wickets: ");
  value(r++, kValue + 2, orDash(wickets, "9,999", "    -"));
  for (const auto& [text, name] :
       {CountRow{"        No Balls: ", "NOBALLS"}, CountRow{"           Wides: ", "WIDES"}}) {
    label(r, kLabel, text);
    value(r, kValue + 4, orDash(number(row, name), "@Z 999", "  -"));
    // Extras are shares of all balls bowled: 6 in 1,200 show 0.5%. This picture is one character
    // shorter than the maidens' one, so it starts one column further right and the percent signs
    // align.
    value(r++, kValue + 4 + 3 + 4, shown(ratio(number(row, name), balls) * 100, "99.9%"));
  }
  label(r, kLabel, "   HUNDRED Balls: ");
  value(r++, kValue, shown(number(row, "HUNDBALLS"), "@Z 999,999"));
  label(r, kLabel, " Total Balls Bld: ");
  value(r++, kValue, shown(balls, "999,999"));
  label(r, kLabel, "       Dot Balls: ");
  const double dots = number(row, "DOTBALLSBO");
  value(r, kValue + 1, shown(dots, "99,999"), dotsMissing);
  value(r++, kPercent + 1, shown(xbase::roundHalfAway(ratio(dots, balls) * 100, 0), "@Z 99.9%"),
        dotsMissing);
  label(r, kLabel, "         Average: ");
  // Wickets without runs and runs without wickets get texts. All else uses the stored average,
  // including a bowler with neither runs nor wickets.
  if (wickets > 0 && runs == 0) {
    value(r++, kValue, "    <open>");
  } else if (runs > 0 && wickets == 0) {
    value(r++, kValue, "    <none>");
  } else {
    value(r++, kValue + 4, shown(number(row, "BOWLAVE"), "999.99"));
  }
  label(r, kLabel, "    Economy Rate: ");
  value(r++, kValue + 5, shown(number(row, "RUNSOVER"), "99.99"));
  label(r, kLabel, "     Strike Rate: ");
  // The rate counts balls per wicket, so it has no meaning until a wicket has been taken.
  if (wickets > 0) {
    value(r++, kValue + 4, shown(number(row, "STRIKERATE"), "999.99"));
  } else {
    value(r++, kValue, "<no wickets>");
  }
  for (const CountRow& out : kBowlingOuts) {
    label(r, kLabel, out.label);
    // Three blanks are not an empty `dash`: they still replace a zero, so the count disappears
    // instead of printing as 0.
    value(r, kValue + 4, field(row, out.field, {}, "   "));
    value(r++, kPercent, shown(ratio(number(row, out.field), wickets) * 100, "@Z 999%"));
  }
  for (const auto& [text, name] :
       {CountRow{"   Five Wkt Inns: ", "FIVEWKTS"}, CountRow{"    Ten Wkt Inns: ", "TENWKTS"}}) {
    label(r, kLabel, text);
    value(r++, kValue + 4, field(row, name, {}, "  -"));
  }
}

}  // namespace tlr::screens
