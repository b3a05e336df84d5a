// VIEWMATCHCARD and SETLINEMODE: one innings of the loaded match on
// screen. The card is drawn from the two sheets of the innings' pair and
// the match record, and never writes to them.
//
// The layouts below are column positions on an 80-column screen: the
// batting rows under the batting headings, the bowling figures right-
// aligned under their headings, and the fall-of-wickets grid drawn from
// literal rows, wicket n in the cells from column 20 + 6 (n - 1).
#include <algorithm>
#include <cmath>
#include <string>

#include "data/innings.h"
#include "data/overs.h"
#include "entry/match_fields.h"
#include "entry/player_lists.h"
#include "entry/show_how_out.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/picture.h"
#include "store/match_card.h"
#include "store/mvp_points.h"
#include "store/named_calls.h"
#include "store/score_texts.h"

namespace tlr::store {

namespace {

namespace key = term::key;
using xbase::Value;

// The two-page card is shown in this many rows, and viewMatchCard returns the console to it on
// leaving.
constexpr int kDefaultRows = 30;

// A card of more lines than this needs 50 rows to be seen on one page.
constexpr int kLinesFor43Rows = 16;
// The rows every one-page card takes besides its batters and bowlers.
constexpr int kFixedLines = 26;

// The colour is built at the first call and the same object is handed out by reference after that.
const term::ColourString& cardColour() {
  static const term::ColourString colour{kit::kMainColour};
  return colour;
}
const term::ColourString& headingColour() {
  static const term::ColourString colour{kit::kTextColour};
  return colour;
}

// Numeric fields arrive as doubles, so they are rounded to the nearest integer; a plain cast would
// turn 2.9999 into 2.
int whole(double value) {
  return static_cast<int>(std::lround(value));
}

std::string pictured(double value, std::string_view picture) {
  return ui::transformFitting(Value::number(value), picture);
}

// Text already as wide as the column or wider comes back unchanged, so nothing is lost here;
// figure() relies on that for wide figures.
std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// The card form of a club player or reserved register row by code:
// "J.R. JONES" for a player, "Byes", "Sub" as the register spells them.
std::string cardName(int code) {
  if (code == 0) return {};
  const entry::RegisterName names = entry::registerName(code);
  // The sign of the code picks the spelling: a positive code takes the name form, a negative one
  // the surname alone.
  return code > 0 ? names.nameForm : names.surname;
}

// Reads a code stored as text. Blank, non-numeric or out-of-range text gives 0, which cardName
// turns into an empty name, so a bad field leaves a blank cell instead of stopping the card.
int codeOf(std::string_view text) {
  const std::string trimmed = kit::trimmed(text);
  if (trimmed.empty()) return 0;
  try {
    return std::stoi(trimmed);
  } catch (...) {
    return 0;
  }
}

// The figures of one bowling column: its heading, where the heading
// starts, and the width of the figure, which ends where the heading does.
struct BowlingColumn {
  std::string_view heading;
  int col;
  int width;
  // The last cell of the heading: "OVERS" at 25 has five letters and ends at 29.
  int end() const { return col + static_cast<int>(heading.size()) - 1; }
};
// These values index BowlingLayout::columns, so their order must match the rows of both layouts.
// kBalls holds overs or balls and kMaidensOrDots maidens or dot balls, depending on the layout;
// kDots has a real column in the overs layout only.
enum BowlingField {
  kName,
  kBalls,
  kMaidensOrDots,
  kRuns,
  kWickets,
  kNoBalls,
  kWides,
  kEcon,
  kAverage,
  kStrikeRate,
  kDots
};

// One arrangement of the bowling block: the columns in BowlingField order, and the underline drawn
// above the totals with its starting column.
struct BowlingLayout {
  BowlingColumn columns[11];
  std::string_view underscores;
  int underscoresCol;
};
// Overs: BOWLERS, OVERS, M, RUNS, WKTS, nb, wd, ECON, AVE, S/R, 0's.
constexpr BowlingLayout kOversLayout{{{"BOWLERS", 6, 18},
                                      {"OVERS", 25, 4},
                                      {" M", 32, 2},
                                      {"RUNS", 36, 3},
                                      {"WKTS", 41, 2},
                                      {"nb", 48, 2},
                                      {"wd", 53, 2},
                                      {"ECON", 62, 5},
                                      {"  AVE", 67, 6},
                                      {" S/R", 74, 5},
                                      {"0's", 56, 3}},
                                     "_____  __   ___  __    __   __ ___  _____",
                                     25};
// Hundred balls: BOWLERS, BALLS, DOTS, RUNS, WKTS, nb, wd, ECON, AVE, S/R.
constexpr BowlingLayout kBallsLayout{{{"BOWLERS", 6, 18},
                                      {"BALLS", 25, 3},
                                      {"DOTS", 32, 3},
                                      {"RUNS", 39, 3},
                                      {"WKTS", 45, 2},
                                      {"nb", 51, 2},
                                      {"wd", 56, 2},
                                      {"ECON", 61, 5},
                                      {"  AVE", 66, 6},
                                      {" S/R", 73, 5},
                                      {"", 0, 0}},
                                     "___    __    ___    __   __   __   ____",
                                     27};

// The wickets column of the overs layout sits under the underscores
// ("__" at 42), one cell left of the heading's end.
int figureCol(const BowlingLayout& layout, BowlingField field) {
  const BowlingColumn& column = layout.columns[field];
  // The layout is recognised by its address, so callers must pass the constant itself by
  // reference; a copy would miss this case and get column 43.
  if (&layout == &kOversLayout && field == kWickets) return 42;
  // Counts back from the heading's end: "ECON" at 62 ends at 65, so its five-cell figure starts at
  // 61.
  return column.end() - column.width + 1;
}

// The fall-of-wickets grid, drawn literally.
constexpr std::string_view kFallNumbers =
    "│                     1     2     3     4     5     6     7     8     9    10  │";
// The column rules stand at 19, 25, 31 and so on, which leaves five cells for each wicket.
// fallCol() depends on this spacing, so the literals and its formula must change together.
constexpr std::string_view kFallRule =
    "├──────────────────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┤";
constexpr std::string_view kFallScore =
    "│ Score at Fall    │     │     │     │     │     │     │     │     │     │     │";
constexpr std::string_view kFallBatter =
    "│ Outgoing Batter  │     │     │     │     │     │     │     │     │     │     │";
constexpr std::string_view kFallStand =
    "│ Partnership      │     │     │     │     │     │     │     │     │     │     │";
constexpr std::string_view kFallTime =
    "│ Time of Wicket   │     │     │     │     │     │     │     │     │     │     │";
constexpr std::string_view kFallEnd =
    "╘══════════════════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╛";
constexpr int kFallColumns = 10;

// Wicket 1 starts at column 20 and wicket 10 at 74. A "99.99" time fills all five cells up to the
// next rule.
int fallCol(int wicket) {
  return 20 + 6 * (wicket - 1);
}

// One innings' card: the two sheets, the match's facts and the layout.
class Card {
 public:
  // The three tables are dereferenced without a test, so they must be open before a Card is made;
  // viewMatchCard checks that first.
  Card(std::string_view bat, std::string_view bowl, const LineMode& mode)
      : bat_(*workspace().find(bat)), bowl_(*workspace().find(bowl)), mode_(mode) {
    dbf::WorkArea& match = *workspace().find(entry::kMatchAlias);
    match.goTop();
    const entry::MatchFields fields = entry::readMatchFields(match);
    // Called for its effect on the shared team-type state, so it has to come before ballsPerOver()
    // is read.
    entry::matchTeamType(fields, workspace());  // for the balls per over
    ballsPerOver_ = tlr::ballsPerOver();
    matchDate_ = fields.matchDate;
    // A PERIOD of "B" selects the hundred-ball layout, in which drawBowling reads HUNDBALLS in
    // place of OVERS and MAIDENS.
    hundredBalls_ = kit::trimmed(match.get("PERIOD").asText()) == "B";
    label_ = whichInnings(bat);
    // The heading names the batting side: the club's own name from CONTROL for a club sheet,
    // otherwise the opponent from the match record. Without a CONTROL table the club's name stays
    // empty.
    if (entry::isClubSheet(bat)) {
      dbf::WorkArea* control = workspace().find("CONTROL");
      if (control != nullptr) {
        control->goTop();
        side_ = kit::upperCase(kit::trimmed(control->get("CLUBNAME").asText()));
      }
    } else {
      side_ = entry::matchSideNames(fields, workspace()).opponent;
    }
    clubBatting_ = entry::isClubSheet(bat);
    // The list comes from the bowling sheet because the fielders belong to the other side;
    // showHowOut is given it for each batting row.
    fielders_ = entry::playerArray(bowl, true);
    bat_.setOrder(entry::kOrderCard);
    bat_.goTop();
    innings_ = summaryLines(bat_);
    // The first row of the card decides for the whole grid whether a time row is drawn.
    // setLineMode makes the same test when it counts lines, so the two must stay in step.
    firstHasTime_ = !bat_.eof() && bat_.get("TIME").asNumber() > 0;
    for (bat_.goTop(); !bat_.eof(); bat_.skip()) {
      // A sum of zero is taken to mean that balls were not recorded, and the ball and dot columns
      // then show blanks instead of zeros.
      ballsFaced_ += whole(bat_.get("BALLSFACED").asNumber());
      // Extras rows are left out of the count. drawFall shows an unbroken stand only when exactly
      // two batters are not out.
      if (bat_.get("BATORDER").asNumber() < entry::kExtrasFromPosition &&
          kit::trimmed(bat_.get("HOWOUT").asText()) == "Not Out") {
        ++notOuts_;
      }
    }
  }

  // Redraws the whole screen from the sheets. battingPage matters only in the two-page mode; on
  // one page both blocks and the grid are drawn whatever it says.
  void draw(bool battingPage) {
    auto& con = term::console();
    const term::Console::Batch batch;
    kit::resetScreen(titleText());
    const std::string page = !mode_.twoPages ? "" : battingPage ? " - BATTING" : " - BOWLING";
    kit::centreTop(kit::headingWithName(label_ + " INNINGS of ", side_, page, con.cols()),
                   kit::kTextColour);
    const std::string legend =
        !mode_.twoPages ? "<F2> = PARTNERSHIPS   ▐   <F7> = PRINT   ▐   <Esc> = EXIT"
                        : std::string("<space> = ") + (battingPage ? "BOWLING" : "BATTING") +
                              "  ▐  <F2> = PARTNERSHIPS  ▐  <F7> = PRINT  ▐  <Esc> = EXIT";
    kit::centreBot(term::cp437(legend), kit::kTextColour);
    // The frame goes down before the blocks, because rule() and the grid rows write their own
    // junctions over its sides.
    con.box(2, 0, con.lastRow() - 1, con.lastCol(), term::kBoxFrame, cardColour(), true);

    if (!mode_.twoPages) {
      const int end = drawBatting(3);
      // The extra 2 leaves one blank row even when the gap is 0: with batting ending at row 20 and
      // a gap of 3, the bowling headings go on row 25.
      drawBowling(end + 2 + mode_.gap);
      drawFall();
    } else if (battingPage) {
      drawBatting(3);
    } else {
      const int end = drawBowling(3);
      drawFall();
      // Starting at row 3, the bowling block ends at row 7 plus the number of bowlers, so the note
      // appears with up to five bowlers and lies no lower than row 14, clear of the grid.
      if (end <= 12 && matchDate_ < xbase::Date::fromYmd(1985, 1, 1)) {
        con.say(end + 2, 2,
                "NOTE:-  Pre 1985 no-balls and wides were NOT attributed against the bowler.",
                cardColour());
      }
    }
  }

 private:
  void rule(int row) const {
    auto& con = term::console();
    con.say(row, 0,
            term::cp437("├") + std::string(static_cast<std::size_t>(con.cols() - 2), '\xC4') +
                term::cp437("┤"),
            cardColour());
  }

  // The batting rows from `top`; gives the last row used.
  int drawBatting(int top) {
    auto& con = term::console();
    for (const auto& [col, text] : {std::pair{7, "BATTERS"},
                                    {25, "HOW OUT"},
                                    {43, "BOWLER"},
                                    {57, "RUNS"},
                                    {63, "B's"},
                                    {67, "0's"},
                                    {71, "4's"},
                                    {75, "6's"}}) {
      con.say(top, col, text, headingColour());
    }
    rule(top + 1);
    // "@Z" blanks a zero. When some balls were recorded, a batter's 0 is a real figure and is
    // printed.
    const std::string_view ballsPicture = ballsFaced_ == 0 ? "@Z 999" : "999";
    CardTotals totals;
    // Puts the sheet's order and record back when the method returns, so the other methods are not
    // affected by this walk.
    const kit::OrderAndRecordKept keep(bat_);
    bat_.setOrder(entry::kOrderCard);
    int row = top + 2;
    for (bat_.goTop(); !bat_.eof(); bat_.skip(), ++row) {
      const int position = whole(bat_.get("BATORDER").asNumber());
      // Rows from kExtrasFromPosition on are extras: they show a name and a score but no batting
      // number, balls, dots or boundaries.
      const bool batter = position < entry::kExtrasFromPosition;
      const int code = whole(bat_.get("CODE").asNumber());
      con.say(row, 1, bat_.get("CAPTAIN").asText() + bat_.get("WKEEPER").asText(), cardColour());
      if (batter) con.say(row, 3, pictured(position, "99"), cardColour());
      // Club players are looked up in the register by CODE, while opponents have their names in
      // the sheet itself.
      const std::string name =
          clubBatting_ ? cardName(code) : kit::trimmed(bat_.get("NAME").asText());
      con.say(row, 7, cut(name, 18), cardColour());
      con.say(row, 25, cut(entry::showHowOut(bat_, fielders_), 18), cardColour());
      // The reverse of the name rule above: when the club bats, BOWLER holds an opponent's name as
      // text, but when the opponents bat it holds the code of a club player, so "12" is looked up
      // as code 12.
      const std::string bowler = clubBatting_ ? kit::trimmed(bat_.get("BOWLER").asText())
                                              : cardName(codeOf(bat_.get("BOWLER").asText()));
      con.say(row, 43, cut(bowler, 14), cardColour());
      // A batter who did not bat gets blank cells, so the row cannot be mistaken for a score of 0.
      if (kit::trimmed(bat_.get("HOWOUT").asText()) != "Did Not Bat") {
        con.say(row, 58, pictured(bat_.get("SCORE").asNumber(), "999"), cardColour());
        if (batter) {
          con.say(row, 63, pictured(bat_.get("BALLSFACED").asNumber(), ballsPicture), cardColour());
          con.say(row, 67, pictured(bat_.get("DOTBALLSFA").asNumber(), ballsPicture), cardColour());
          con.say(row, 72, pictured(bat_.get("FOURS").asNumber(), "@Z 99"), cardColour());
          con.say(row, 76, pictured(bat_.get("SIXES").asNumber(), "@Z 99"), cardColour());
        }
      }
      totals.add(bat_);
    }
    // The loop leaves the sheet past its last row, so it is put back at the top before the summary
    // is worked out. The call fills totalText and figures, which are printed below.
    bat_.goTop();
    summaryLines(bat_, totals);
    con.say(row, 2, "* Captain", cardColour());
    con.say(row, 58, "___  ___  __  __  __", cardColour());
    ++row;
    con.say(row, 2, "+ Wicketkeeper", cardColour());
    std::string total = totals.totalText;
    // Padding or cutting to 36 cells makes the text run from column 22 to 57, right up to the
    // figures at 58.
    total.resize(36, ' ');
    con.say(row, 22, total, cardColour());
    con.say(row, 58, totals.figures, cardColour());
    return row;
  }

  void figure(int row, const BowlingLayout& layout, BowlingField field,
              const std::string& text) const {
    // A figure wider than its column (the overs of a long innings) starts
    // earlier and still ends under its heading.
    const BowlingColumn& column = layout.columns[field];
    // "123.4" in the four-cell OVERS column takes five cells, so it starts at 25 instead of 26 and
    // still ends at 29.
    const int width = std::max(column.width, static_cast<int>(text.size()));
    term::console().say(row, figureCol(layout, field) - (width - column.width),
                        rightAligned(text, static_cast<std::size_t>(width)), cardColour());
  }

  // "99.9" with a balls part, else the whole overs and two blanks; an
  // innings of a hundred overs or more takes one more cell in front.
  std::string oversText(double overs) const {
    // The two blanks stand in for the point and the balls digit, so whole overs line up: 23.4
    // gives "23.4" and 23 gives "23" with two blanks after it.
    const bool hundreds = overs >= 100;
    if (oversHasDec(overs)) return pictured(overs, hundreds ? "999.9" : "99.9");
    return pictured(overs, hundreds ? "999" : "99") + "  ";
  }

  // A stored zero is shown as a dash, not as 0.00. The dash text may be narrower than its column,
  // as figure() aligns it to the right.
  static std::string rateText(double value, int width, int decimals) {
    return value == 0 ? "   -" : xbase::str(value, width, decimals);
  }

  // The bowling rows from `top`; gives the last row used.
  int drawBowling(int top) {
    auto& con = term::console();
    const BowlingLayout& layout = hundredBalls_ ? kBallsLayout : kOversLayout;
    for (const BowlingColumn& column : layout.columns) {
      // The last slot of the hundred-ball layout has an empty heading and is only a filler, so it
      // is passed over.
      if (!column.heading.empty()) con.say(top, column.col, column.heading, headingColour());
    }
    rule(top + 1);
    const std::string_view dotsPicture = ballsFaced_ == 0 ? "@Z 999" : "999";
    double overs = 0;
    int balls = 0, maidens = 0, runs = 0, wickets = 0, noBalls = 0, wides = 0, dots = 0;
    const kit::OrderAndRecordKept keep(bowl_);
    bowl_.setOrder(entry::kOrderBowlers);
    int row = top + 2;
    for (bowl_.goTop(); !bowl_.eof(); bowl_.skip(), ++row) {
      const int code = whole(bowl_.get("CODE").asNumber());
      // The same split as for batters: register names for a club bowling sheet, the stored NAME
      // for an opposing one.
      const std::string name = entry::isClubSheet(bowl_.alias())
                                   ? cardName(code)
                                   : kit::trimmed(bowl_.get("NAME").asText());
      con.say(row, 2, pictured(bowl_.get("BOWLORDER").asNumber(), "99"), cardColour());
      con.say(row, 6, cut(name, 18), cardColour());
      const double bowled = bowl_.get("OVERS").asNumber();
      const int hundBalls = whole(bowl_.get("HUNDBALLS").asNumber());
      const int bowlerDots = whole(bowl_.get("DOTBALLSBO").asNumber());
      if (hundredBalls_) {
        figure(row, layout, kBalls, pictured(hundBalls, "999"));
        figure(row, layout, kMaidensOrDots, pictured(bowlerDots, dotsPicture));
      } else {
        figure(row, layout, kBalls, oversText(bowled));
        figure(row, layout, kMaidensOrDots, pictured(bowl_.get("MAIDENS").asNumber(), "@Z 99"));
        // Drawn in this branch only, because the hundred-ball layout has no kDots column and shows
        // its dots under kMaidensOrDots.
        figure(row, layout, kDots, pictured(bowlerDots, dotsPicture));
      }
      figure(row, layout, kRuns, pictured(bowl_.get("RUNS").asNumber(), "999"));
      figure(row, layout, kWickets, pictured(bowl_.get("WICKETS").asNumber(), "@Z 99"));
      figure(row, layout, kNoBalls, pictured(bowl_.get("NOBALLS").asNumber(), "@Z 99"));
      figure(row, layout, kWides, pictured(bowl_.get("WIDES").asNumber(), "@Z 99"));
      figure(row, layout, kEcon, pictured(bowl_.get("ECONOMY").asNumber(), "99.99"));
      figure(row, layout, kAverage, rateText(bowl_.get("AVERAGE").asNumber(), 6, 2));
      figure(row, layout, kStrikeRate, rateText(bowl_.get("STRIKERATE").asNumber(), 5, 1));

      // The digit after the point counts balls, so overs cannot be added as decimals: with six
      // balls to the over, 3.4 and 2.5 are 22 and 17 balls, together 39, which is 6.3 and not 5.9.
      overs = combineTwoOvers(overs, bowled, ballsPerOver_);
      balls += hundBalls;
      maidens += whole(bowl_.get("MAIDENS").asNumber());
      runs += whole(bowl_.get("RUNS").asNumber());
      wickets += whole(bowl_.get("WICKETS").asNumber());
      noBalls += whole(bowl_.get("NOBALLS").asNumber());
      wides += whole(bowl_.get("WIDES").asNumber());
      dots += bowlerDots;
    }

    const std::string extras = wicketsFirstStyle() ? "SUNDRIES:" : "EXTRAS:";
    con.say(row, 10, extras, cardColour());
    // Extras are what the bowlers were not charged with: an innings of 250 with 238 against the
    // bowlers shows 12. The column therefore adds up to the innings total below it.
    figure(row, layout, kRuns, pictured(innings_.runs - runs, "999"));
    // Wickets not credited to a bowler, such as run outs, are found by the same subtraction; the
    // cell is blank when there are none.
    figure(row, layout, kWickets, pictured(innings_.wickets - wickets, "@Z 99"));
    ++row;
    con.say(row, layout.underscoresCol, layout.underscores, cardColour());
    ++row;
    double economy = 0;
    if (hundredBalls_) {
      figure(row, layout, kBalls, pictured(balls, "999"));
      figure(row, layout, kMaidensOrDots, pictured(dots, dotsPicture));
      // Here the economy is runs per ball, so 150 runs off 100 balls show as 1.50. No balls bowled
      // gives 0 and avoids the division.
      economy = balls > 0 ? static_cast<double>(innings_.runs) / balls : 0;
    } else {
      figure(row, layout, kBalls, oversText(overs));
      figure(row, layout, kMaidensOrDots, pictured(maidens, "@Z 99"));
      figure(row, layout, kDots, pictured(dots, dotsPicture));
      // Here the economy is runs per over, worked from balls: 37.3 overs of six are 225 balls, and
      // 150 runs give 150 * 6 / 225 = 4.00. All the innings' runs count, extras included.
      const long long bowledBalls = oversToBalls(overs, ballsPerOver_);
      // A zero over length counts as six here, so that the economy does not come out as 0.
      const int perOver = ballsPerOver_ == 0 ? 6 : ballsPerOver_;
      economy = bowledBalls > 0 ? innings_.runs * static_cast<double>(perOver) / bowledBalls : 0;
    }
    figure(row, layout, kRuns, pictured(innings_.runs, "999"));
    figure(row, layout, kWickets, pictured(innings_.wickets, "@Z 99"));
    figure(row, layout, kNoBalls, pictured(noBalls, "@Z 99"));
    figure(row, layout, kWides, pictured(wides, "@Z 99"));
    figure(row, layout, kEcon, pictured(economy, "99.99"));
    return row;
  }

  static bool wicketsFirstStyle() {
    // The setting is read from the first CONTROL record each time the bowling is drawn; with no
    // such table open the label is "EXTRAS:".
    dbf::WorkArea* control = workspace().find("CONTROL");
    if (control == nullptr) return false;
    control->goTop();
    return control->get("AUSSCORE").asLogical();
  }

  // The grid ends three rows above the screen's last; wickets 1 to 10, and
  // an unbroken stand of two not-out batters in the next column when one
  // is free.
  void drawFall() {
    auto& con = term::console();
    // Placed from the bottom of the screen: with 30 rows the last is 29, so the title goes on row
    // 20, or 19 with a time row, and the grid ends on row 26 in both cases.
    const int top = con.lastRow() - (firstHasTime_ ? 10 : 9);
    con.say(top, 1, kit::padCentre("F A L L   O F   W I C K E T S", con.cols() - 2),
            headingColour());
    int row = top + 1;
    // These offsets follow the order in which the literal rows are drawn below: numbers, rule,
    // score, batter, stand, time. A timeRow of 0 means there is no such row.
    const int scoreRow = row + 2, batterRow = row + 3, standRow = row + 4;
    const int timeRow = firstHasTime_ ? row + 5 : 0;
    for (std::string_view line : {kFallNumbers, kFallRule, kFallScore, kFallBatter, kFallStand}) {
      con.say(row++, 0, term::cp437(line), cardColour());
    }
    if (firstHasTime_) con.say(row++, 0, term::cp437(kFallTime), cardColour());
    con.say(row, 0, term::cp437(kFallEnd), cardColour());

    const kit::OrderAndRecordKept keep(bat_);
    bat_.setOrder(entry::kOrderCard);
    // The grid has ten columns, so later wickets are not shown.
    const int wickets = std::min(innings_.wickets, kFallColumns);
    int score = 0;
    for (int n = 1; n <= wickets; ++n) {
      // Row n of the card order also carries the facts of the nth wicket to fall, which need not
      // be that of the batter on the row; BATOUT says who was out. A missing row ends the grid
      // early and leaves the other cells blank.
      if (!bat_.seek(Value::number(n, 2))) break;
      const int stand = whole(bat_.get("STAND").asNumber());
      const std::string kind = kit::trimmed(bat_.get("FOWTYPE").asText());
      // The score at a fall is the running sum of the stands: stands of 34 and 12 give 34 and then
      // 46. The stand is added even where its own cell shows "ERR".
      score += stand;
      con.say(scoreRow, fallCol(n), pictured(score, "999"), cardColour());
      con.say(batterRow, fallCol(n), pictured(bat_.get("BATOUT").asNumber(), "999"), cardColour());
      con.say(standRow, fallCol(n),
              kind == "R" || kind == "B" ? std::string("ERR") : pictured(stand, "999"),
              cardColour());
      if (timeRow > 0) con.say(timeRow, fallCol(n), timeText(), cardColour());
    }
    // With three wickets down and two batters not out, the current stand goes in column 4 as
    // "u/b". After ten wickets no column is left and nothing is drawn.
    const int unbroken = wickets + 1;
    if (notOuts_ == 2 && unbroken <= kFallColumns && bat_.seek(Value::number(unbroken, 2))) {
      const std::string kind = kit::trimmed(bat_.get("FOWTYPE").asText());
      con.say(batterRow, fallCol(unbroken), "u/b", cardColour());
      con.say(standRow, fallCol(unbroken),
              kind == "B" ? std::string("ERR") : pictured(bat_.get("STAND").asNumber(), "999"),
              cardColour());
      if (timeRow > 0) con.say(timeRow, fallCol(unbroken), timeText(), cardColour());
    }
  }

  // Reads the row the sheet stands on, so the caller must have found the wicket's row first. A
  // wicket without a time leaves its cell empty.
  std::string timeText() const {
    const double time = bat_.get("TIME").asNumber();
    return time > 0 ? pictured(time, "99.99") : std::string();
  }

  // The sheets belong to the workspace and are only referred to here, so they must stay open as
  // long as the card lives.
  dbf::WorkArea& bat_;
  dbf::WorkArea& bowl_;
  LineMode mode_;
  int ballsPerOver_ = 6;
  xbase::Date matchDate_{};
  bool hundredBalls_ = false;
  std::string label_;
  std::string side_;
  bool clubBatting_ = false;
  entry::PlayerList fielders_;
  InningsTotals innings_;
  bool firstHasTime_ = false;
  int ballsFaced_ = 0;
  int notOuts_ = 0;
};

// The highest value of a numeric field over a sheet's rows in an order.
int lastInOrder(dbf::WorkArea& sheet, int order, std::string_view field) {
  const kit::OrderAndRecordKept keep(sheet);
  sheet.setOrder(order);
  // The last row holds the highest value only if the order sorts on that field, so the two
  // arguments must belong together. A sheet with no rows gives 0.
  sheet.goBottom();
  return sheet.eof() ? 0 : whole(sheet.get(field).asNumber());
}

// A switch that failed leaves the console as it was, so the notice shows
// over the screen the card was asked from (a switch back to 30 rows would
// clear it).
void hardwareNotice(std::string_view message) {
  if (term::console().rows() != kDefaultRows) term::console().setRows(kDefaultRows);
  kit::errorBeep();
  kit::alertBox(message, {}, kit::kErrorColour);
}

}  // namespace

LineMode setLineMode(std::string_view bat, std::string_view bowl) {
  TLR_OP("SETLINEMODE");
  auto& con = term::console();
  const int answer = kit::alertBox("How would you like to display the score card?",
                                   {"One page", "Two pages"}, kit::kDialogColour);
  // Only the second choice returns here; every other answer goes on to the one-page layout.
  if (answer == 2) return {true, 0, kDefaultRows};

  dbf::WorkArea* batting = workspace().find(bat);
  dbf::WorkArea* bowling = workspace().find(bowl);
  int lines = 1;
  if (batting != nullptr) {
    const kit::OrderAndRecordKept keep(*batting);
    batting->setOrder(entry::kOrderCard);
    batting->goTop();
    // Allows for the time row that drawFall adds to the grid on the same test.
    if (!batting->eof() && batting->get("TIME").asNumber() > 0) ++lines;
    lines += lastInOrder(*batting, entry::kOrderBatters, "BATORDER");
  }
  if (bowling != nullptr) lines += lastInOrder(*bowling, entry::kOrderBowlers, "BOWLORDER");

  // With 16 lines the card needs 16 + 26 = 42 rows, which fits in 43 with one to spare.
  if (lines > kLinesFor43Rows) {
    if (!con.setRows(50)) {
      hardwareNotice(
          "SORRY:  Your hardware does not support 50 line mode display!;The score card card can "
          "still be viewed over two pages.");
      return {true, 0, kDefaultRows};
    }
  } else if (!con.setRows(43) && !con.setRows(50)) {
    // The partnership chart is told the rows the console is back in.
    hardwareNotice(
        "SORRY:  Your hardware does not support 43 or 50 line mode display!;The score card card "
        "can still be viewed over two pages.");
    return {true, 0, kDefaultRows};
  }
  // The rows are read after the switch, so a console that refused 43 and took 50 is measured
  // correctly. Half the spare rows go to the gap: 11 batters and 6 bowlers without times make 18
  // lines, 50 - 18 - 26 leaves 6, and the gap is 3. A shortage gives 0.
  int gap = con.rows() - lines - kFixedLines;
  if (gap % 2 != 0) gap -= 1;
  return {false, std::max(0, gap / 2), con.rows()};
}

void viewMatchCard(std::string_view bat, std::string_view bowl) {
  TLR_OP("VIEWMATCHCARD");
  auto& con = term::console();
  // Returns before the console is touched if a table is not open, which is what the Card
  // constructor depends on.
  if (workspace().find(bat) == nullptr || workspace().find(bowl) == nullptr ||
      workspace().find(entry::kMatchAlias) == nullptr) {
    return;
  }
  const kit::ColourAndCursorGuard colours;
  con.setCursorShape(term::CursorShape::Hidden);
  // The console must have its final row count before the first draw, because the frame and the
  // grid are placed from the last row.
  const LineMode mode = setLineMode(bat, bowl);
  const kit::HelpTopicBound help("MATCH VIEW");
  Card card(bat, bowl, mode);
  bool battingPage = true;
  for (;;) {
    // Drawing at the head of the loop restores the card after help, the partnership chart or a
    // print has used the screen.
    card.draw(battingPage);
    const int k = con.waitKey();
    if (k == key::Esc) break;
    switch (k) {
      case key::F1:
        // No action may be bound to F1, so it is tested before it is called.
        if (term::HotKeyAction topic = con.hotKey(key::F1)) topic({"VIEWMATCHCARD", 0, ""});
        break;
      case key::F2:
        // The sheet is not among the arguments of the call, so it is made the selected table
        // first.
        workspace().select(bat);
        callNamed("SHOWGRAPHICPARTNER", {Value::text("VIEW"), Value::number(mode.screenRows)});
        break;
      case key::F7:
        // A method of 0 means no print is made, and the card is simply drawn again.
        if (const int method = whichMvpRequired(); method != 0) {
          callNamed("PRINT", {Value::text("CARD"), Value::number(method)});
        }
        break;
      default:
        // On two pages any key not handled above turns the page, not just the space bar named in
        // the legend.
        if (mode.twoPages) battingPage = !battingPage;
        break;
    }
  }
  // Esc is the one way out of the loop, so the rows set by setLineMode are undone here.
  con.setRows(kDefaultRows);
  con.clear();
}

}  // namespace tlr::store
