/*
 * Lists a player's latest matches in a box, four screen rows each, and offers a print.
 * showRecentForm filters TEAMRECS to the code of the current AVE row, starts at the last row and
 * steps backwards, calling showMatch for each match shown. showMatch gathers the match's names and
 * totals and leaves the wording to the form...Line functions, which work from their arguments
 * alone. On the way out the filter, colour, screen and selected table are seen to in one place, so
 * the key loop must keep its single exit. registerShowRecentForm makes the screen callable by
 * name.
 */
#include "screens/recent_form.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "analysis/player_form.h"
#include "data/innings.h"
#include "data/overs.h"
#include "data/request_params.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "platform/ui/picture.h"
#include "registers/register_form_support.h"
#include "screens/stats_look.h"
#include "store/stored_match.h"

namespace tlr::screens {
namespace {

namespace key = term::key;
using dbf::WorkArea;
using xbase::Value;

constexpr std::string_view kLabelColour = "W+/B,N/BG,,,W+/B";
constexpr std::string_view kValueColour = "GR+/B,N/BG,,,GR+/B";
constexpr std::string_view kBowlingColour = "BG+/B";
constexpr std::string_view kBowlingHeadingColour = "W/B";

constexpr std::string_view kLegend = "<F7> = PRINT   \xDE   <Esc> = EXIT";
// formBattingLine spaces its figures to stand under these words, and formBowlingLine does so for
// the heading below; change a heading and its function together.
constexpr std::string_view kBattingHeading = "ORD  HOW OUT           RUNS   %4s+6s   S/R";
constexpr std::string_view kBowlingHeading = "ORD  OVERS    M   RUNS     WKTS   ECON";

// The matches shown: the latest five of the period.
constexpr int kMatchesShown = 5;
// Where the lines of a match begin, and where its batting and bowling do.
constexpr int kLineColumn = 2;
// This is where the text after a name begins: column 2, four cells of label, thirty of name and
// one blank make 37.
constexpr int kFiguresColumn = 37;
// A name as the register holds it: the lines line up behind it.
constexpr std::size_t kNameWidth = 30;

double figure(const WorkArea& row, std::string_view field) {
  return row.get(field).asNumber();
}

// A share in per cent; nothing of nothing is 0.
double percentOf(double part, double whole) {
  return whole == 0 ? 0 : part / whole * 100;
}

// A value through a picture; the field as stored without one.
std::string shown(const Value& value, std::string_view picture = {}) {
  return ui::transformFitting(value, picture);
}

std::string wholePercent(double part, double whole, std::string_view picture) {
  // Rounded before the picture is applied, so 57.8 goes in as 58.
  return shown(Value::number(std::round(percentOf(part, whole))), picture);
}

// A share in its three cells ("99%"); the whole of it, "100%", takes a
// fourth.
std::string shareOf(double percent) {
  // The picture gives four cells. Dropping one leading blank turns " 45%" into "45%" and "  5%"
  // into " 5%", while "100%" has none to lose.
  std::string text = shown(Value::number(percent), "999%");
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

// A share and the blanks after it: a four-cell share takes one of them, so
// the figure after it keeps its column.
std::string shareThen(const std::string& share, std::string_view blanks) {
  // "45%" with two blanks stays "45%  ", and "100%" becomes "100% ". The min matters when there
  // are fewer blanks than extra cells, as substr throws on a start past the end.
  const std::size_t over = share.size() > 3 ? share.size() - 3 : 0;
  return share + std::string(blanks.substr(std::min(over, blanks.size())));
}

// The bowling line's shares are kept to two decimals before they are
// shown whole.
std::string bowlingPercent(double part, double whole) {
  // 49.4962 goes on as 49.5, not as 49.
  return shareOf(std::round(percentOf(part, whole) * 100) / 100);
}

std::string fitted(std::string text, std::size_t width) {
  // resize cuts a longer text as well as padding a shorter one, so what follows starts in the same
  // column either way.
  text.resize(width, ' ');
  return text;
}

std::string withCount(const Value& count, double n, std::string_view one, std::string_view many,
                      std::string_view none) {
  // `n` only picks the wording; the number printed is `count` at its field's own width.
  if (n == 0) return std::string(none);
  return shown(count) + std::string(n == 1 ? one : many);
}

// The period's last date from its selection text: a date, or a date in
// brackets after its label ("Latest Match (14/06/2024)").
xbase::Date periodEnd(const std::string& periodTo) {
  std::string text = periodTo;
  const std::size_t open = text.find('(');
  const std::size_t close = text.find(')');
  // Both brackets must be there and in order, or the whole text is read as the date. In "Latest
  // Match (14/06/2024)" they stand at 13 and 24, which leaves the ten characters between them.
  if (open != std::string::npos && close != std::string::npos && close > open) {
    text = text.substr(open + 1, close - open - 1);
  }
  return xbase::ctod(kit::trimmed(text));
}

std::string nameOf(std::string_view alias) {
  const WorkArea* area = workspace().find(alias);
  // A missing table or one at its end gives an empty name, which showMatch pads to blanks so that
  // the rest of the line keeps its place.
  return area != nullptr && !area->eof() ? area->get("TEAMNAME").asText() : std::string();
}

int boxTop(int matches) {
  // Each match adds four rows, two above the middle and two below: one match starts the box at row
  // 10, four at row 4, and from five on it stays at 2.
  return matches >= kMatchesShown ? 2 : 12 - 2 * matches;
}

// One match's four rows from `row` on: TEAMRECS stands on the match's row,
// FIXTURES (and its team type and opponent) on the match.
void showMatch(WorkArea& teamRecs, int row, xbase::Date end) {
  auto& con = term::console();
  const term::ColourString label(kLabelColour);
  const term::ColourString value(kValueColour);
  const term::ColourString bowling(kBowlingColour);
  workspace().select(&teamRecs);
  const xbase::Date played = teamRecs.get("MATCHDATE").asDate();

  con.say(row, kLineColumn, "For ", label);
  // A say without a position goes on where the last one stopped, so the order of these calls sets
  // the layout.
  con.say(fitted(nameOf("TEAMTYPE"), kNameWidth) + " ", value);
  con.say(kBattingHeading, label);

  con.say(row + 1, kLineColumn, "Vs. ", label);
  con.say(fitted(nameOf("OPPONENT"), kNameWidth), value);
  // The side's own total, unweighted: the weight of a match on its own day is 1.
  con.say(formBattingLine(teamRecs, analysis::inningsTotal(played, "BatScore")), value);

  con.say(row + 2, kLineColumn, "on  ", label);
  // Counted from the end of the period, not from today: a match on 10 June in a period ending 14
  // June was 4 days ago.
  con.say(kit::shortDate(played) + "  (" + std::to_string(end.daysSince(played)) + " days ago)",
          value);

  // Bowling is asked first, so a player who bowled and also kept wicket is shown as a bowler.
  if (figure(teamRecs, "BOWLORDER") > 0) {
    const dbf::WorkArea* fixtures = workspace().find("FIXTURES");
    // Without FIXTURES the match counts as one measured in overs.
    const bool hundredBall =
        fixtures != nullptr && kit::trimmed(fixtures->get("PERIOD").asText()) == "B";
    const std::string figures = formBowlingLine(teamRecs, analysis::inningsTotal(played, "Overs"),
                                                analysis::inningsTotal(played, "BowlScore"),
                                                analysis::bowlRankScore(played), hundredBall);
    con.say(row + 2, kFiguresColumn, kBowlingHeading, term::ColourString(kBowlingHeadingColour));
    con.say(row + 3, kFiguresColumn, figures, bowling);
  } else if (kit::trimmed(teamRecs.get("WKEEPER").asText()).empty()) {
    con.say(row + 2, kFiguresColumn, "     <did not bowl or keep wicket>", bowling);
  } else {
    // showRecentForm steps on with skip(-1) from this row, so TEAMRECS must be back on it when
    // showMatch ends.
    const std::uint32_t here = teamRecs.recordNumber();
    const double byes =
        findByes(store::matchKey(teamRecs), static_cast<int>(figure(teamRecs, "INNINGS")));
    // The search moved INDIV and with it FIXTURES: the row's match again.
    teamRecs.goTo(here);
    con.say(row + 2, kFiguresColumn, formKeeperLine(byes, teamRecs), bowling);
  }
}

void printForm(AnalysisParams& params, WorkArea& ave, const std::string& player) {
  const int answer =
      kit::alertBox("What would you like to print?",
                    {player + " only", "All " + std::to_string(ave.recordCount()) + " players"},
                    kit::kDialogColour);
  // Any other answer, Esc too, prints every player.
  params.selection.slot(11) = Value::logical(answer == 1);
  workspace().select(&ave);
  callForRequest("PRINT", params, {Value::text("FORM"), Value(), Value::logical(false)});
  // Put back so that a later request with the same parameters does not find this player's choice
  // still set.
  params.selection.slot(11) = Value::logical(false);
}

}  // namespace

std::string formBattingLine(const WorkArea& row, double inningsTotal) {
  const std::string howOut = kit::trimmed(row.get("HOWOUT").asText());
  // These two have no figures to show; the trimmed text is compared because the field may carry
  // blanks.
  if (howOut == "Did Not Bat" || howOut == "Absent") return "      " + howOut;
  std::string line =
      " " + shown(row.get("BATORDER")) + "   " + fitted(row.get("HOWOUT").asText(), 14);
  const double score = figure(row, "SCORE");
  // Leaving here for a score of 0 also keeps the divisions below away from a zero score.
  if (score <= 0) return line + "  " + "    0       -     0.0";
  line += "  " + shown(row.get("SCORE")) + " " +
          shareThen(shareOf(std::round(percentOf(score, inningsTotal))), "   ");
  // Five fours and a six make 26; out of a score of 45 that is 57.8, shown as " 58%". The dash
  // used without boundaries is four cells wide as well.
  const double boundaries = figure(row, "FOURS") * 4 + figure(row, "SIXES") * 6;
  line += boundaries > 0 ? wholePercent(boundaries, score, "999%") : std::string("  - ");
  const double balls = figure(row, "BALLSFACED");
  // 45 off 60 balls is 750 after the rounding, then 75.0. Both branches add seven cells, so "n/a"
  // ends where the rate would.
  line += balls > 0 ? "  " + xbase::str(std::round(score / balls * 1000) / 10, 5, 1)
                    : std::string("   ") + " n/a";
  return line;
}

std::string formBowlingLine(const WorkArea& row, double oversTotal, double runsTotal,
                            double wicketsFell, bool hundredBall) {
  const Value overs = row.get("OVERS");
  const double bowled = overs.asNumber();
  std::string oversText;
  // Whole overs take three cells (" 8 "), as does 4.3, but 12.3 takes four. The share after them
  // then gets one blank fewer, which keeps the maidens in place.
  if (!oversHasDec(bowled)) {
    oversText = shown(overs, "99") + " ";
  } else {
    oversText = shown(overs, bowled > 10 ? "99.9" : "9.9");
  }
  // Only the share depends on hundredBall; the overs printed are still the row's OVERS.
  // `oversTotal` has to be in the unit chosen here.
  const double share = hundredBall ? figure(row, "HUNDBALLS") : bowled;
  std::string line =
      shown(row.get("BOWLORDER")) + "  " + oversText + " " +
      shareThen(bowlingPercent(share, oversTotal), oversText.size() == 4 ? " " : "  ") +
      shown(row.get("MAIDENS"), "@Z");
  const double runs = figure(row, "RUNS");
  line += "  " + shown(row.get("RUNS")) + " " + shareThen(bowlingPercent(runs, runsTotal), "  ");
  const double wickets = figure(row, "WICKETS");
  std::string economy = shown(row.get("ECONOMY"));
  if (wickets > 0) {
    // All the wickets that fell give "100%", which uses up the single blank behind it. The line
    // then ends in '%', and an economy filling its field would touch it without the blank put in
    // below.
    line += shown(row.get("WICKETS")) + " " + shareThen(bowlingPercent(wickets, wicketsFell), " ");
    // The last figure may move a cell rather than touch the whole share.
    if (line.back() == '%' && economy.front() != ' ') economy.insert(0, 1, ' ');
  } else {
    line += std::string("   -  ") + " ";
  }
  return line + economy;
}

std::string formKeeperLine(double byes, const WorkArea& row) {
  std::string line = "W/K: ";
  // Each of the three wordings is eight cells long, so the catches start in the same column;
  // "catch" and "stumping" are spaced with the same care where text follows.
  if (byes == 0) {
    line += "no byes ";
  } else if (byes == 1) {
    line += " 1 bye  ";
  } else {
    line += xbase::str(byes, 2) + " byes ";
  }
  line += withCount(row.get("CATCHES"), figure(row, "CATCHES"), " catch   ", " catches ",
                    "no catches ");
  line += withCount(row.get("STUMPINGS"), figure(row, "STUMPINGS"), " stumping", " stumpings",
                    "no stumpings");
  return line;
}

std::string formCountText(int matches) {
  // Exactly five matches still read "FOUND: 5 matches"; six give "1 other older match". The 28
  // days are fixed wording, not worked out from the period.
  if (matches > kMatchesShown) {
    const int older = matches - kMatchesShown;
    return "Not showing " + std::to_string(older) + " other older match" + (older > 1 ? "es" : "") +
           " found in this 28 day period - Use <F7>";
  }
  return "FOUND: " + std::to_string(matches) + " match" + (matches > 1 ? "es" : "");
}

void showRecentForm(AnalysisParams& params) {
  TLR_OP("SHOWRECENTFORM");
  dbf::Workspace& tables = workspace();
  WorkArea* ave = tables.find("AVE");
  WorkArea* teamRecs = tables.find("TEAMRECS");
  // Returning here leaves everything as it was, since no filter, colour or screen has been touched
  // yet.
  if (ave == nullptr || teamRecs == nullptr) return;
  auto& con = term::console();
  const kit::ScreenImage before = kit::screenSave();
  const term::ColourString colourBefore = con.colour();

  // The player's rows of the period; the last in code order is his latest.
  const int code = static_cast<int>(figure(*ave, "CODE"));
  tables.select(teamRecs);
  // The filter is an expression held as text, for code 57 "code = 57 .AND. clubplayer", and it
  // limits the count and the moves that follow.
  teamRecs->setFilter("code = " + std::to_string(code) + " .AND. clubplayer");
  teamRecs->goTop();
  const int matches = static_cast<int>(teamRecs->countVisible());
  // Counting comes first, as the loop below needs to start on the last row.
  teamRecs->goBottom();

  const std::string player = registers::playerFullName(
      ave->get("FIRSTNAME").asText(), ave->get("INITIALS").asText(), ave->get("SURNAME").asText());
  const SelectionTexts& slots = params.selection;
  kit::resetScreen(titleText());
  kit::centreTop("RECENT FORM - Between " + kit::trimmed(slots.periodFrom) + " and " +
                     kit::trimmed(slots.periodTo),
                 kit::kTextColour);
  kit::centreBot(kLegend, kit::kTextColour);

  // Five matches give top 2 and bottom 23. Seven would need row 31, so on a screen whose last row
  // is 24 the bottom is held at 23.
  const int top = boxTop(matches);
  // The bottom follows every match found, as far as the screen allows.
  const int bottom = std::min(top + 4 * matches + 1, con.lastRow() - 1);
  const int right = con.lastCol();
  const term::ColourString boxColour(kLabelColour);
  con.box(top, 0, bottom, right, term::kBoxFrame, boxColour, true);
  // From column 2 this reaches right - 2, which leaves a cell of plain border beside either
  // corner.
  const int borderWidth = right - 3;
  con.say(top, kLineColumn, borderText("PLAYER: " + player, borderWidth), boxColour);
  con.say(bottom, kLineColumn, borderText(formCountText(matches), borderWidth), boxColour);

  const xbase::Date end = periodEnd(slots.periodTo);
  const int shownMatches = std::min(matches, kMatchesShown);
  // The bof and eof tests end the loop if the rows run out before the count does.
  for (int i = 0; i < shownMatches && !teamRecs->bof() && !teamRecs->eof(); ++i) {
    // Five matches begin on rows 3, 7, 11, 15 and 19; the last one ends on 22, just above the
    // bottom border.
    showMatch(*teamRecs, top + 1 + 4 * i, end);
    teamRecs->skip(-1);
  }

  {
    const kit::HelpTopicBound help("PLAYER FORM DETAILS");
    const kit::ScreenImage drawn = kit::screenSave();
    while (true) {
      const int pressed = con.readKeyHonouringHotKeys({"SHOWRECENTFORM", __LINE__, ""});
      if (pressed == key::Esc) break;
      if (pressed == key::F7) {
        printForm(params, *ave, player);
        // The question box and the print may have drawn over the matches, so the finished screen
        // is put back instead of being worked out again.
        kit::screenRest(drawn);
      }
    }
  }

  // Done on the only way out of the loop, so the filter does not stay behind on TEAMRECS for
  // whoever uses it next.
  teamRecs->setFilter("");
  con.setColour(colourBefore);
  kit::screenRest(before);
  tables.select(ave);
}

void registerShowRecentForm() {
  kit::operations().add("SHOWRECENTFORM", [](const std::vector<Value>&) {
    // Outside a request there are no parameters, and a fresh set takes their place: the period
    // texts are then the defaults, and changes to them end with the call.
    AnalysisParams* params = requestParams();
    AnalysisParams standIn;
    showRecentForm(params != nullptr ? *params : standIn);
    return Value();
  });
}

}  // namespace tlr::screens
