/*
 * Shows the visible rows of AVE in a browse that scrolls sideways, and runs its keys. The column
 * table decides what a cell says: a plain column names a field and a picture, the others work out
 * their value and put blanks, a dash or a word where a figure would mean nothing. seasonalBrowse
 * draws the frame, hands the table to statsBrowse and loops over stabilize and a key. F2 and F7 go
 * through callAside, which brings back the record, the selected table and the picture before the
 * loop goes on.
 */
#include "screens/player_seasons_browse.h"

#include <array>
#include <cmath>
#include <string>

#include "data/request_params.h"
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
#include "platform/ui/picture.h"
#include "registers/register_form_support.h"

namespace tlr::screens {
namespace {

namespace key = term::key;
using dbf::WorkArea;
using xbase::Value;

constexpr std::string_view kBoxColour = "W+/B,N/BG,,,W+/B";
// The bars are code page bytes already, so this text needs no conversion. The blank after \xDE
// also ends the escape: a hex digit there would be read as part of it.
constexpr std::string_view kLegend =
    "Arrow keys, Pgup PgDn = MOVE \xDE <F2> = STATS \xDE <F7> = PRINT \xDE <Esc> = EXIT";

double figure(const WorkArea& r, std::string_view field) {
  return r.get(field).asNumber();
}

// Never batted: no completed innings and no not-out.
bool neverBatted(const WorkArea& r) {
  // Not-outs count too, since an unbeaten innings is not a completed one: COMPINNS 0 with NOTOUTS
  // 1 means he has batted.
  return figure(r, "COMPINNS") == 0 && figure(r, "NOTOUTS") == 0;
}
// The bowling columns ask this before noWickets, so that a player without overs gets blanks and
// the dash is left for one who bowled and took nothing.
bool neverBowled(const WorkArea& r) {
  return figure(r, "OVERS") == 0;
}
bool noWickets(const WorkArea& r) {
  return figure(r, "BOWLWKTS") == 0;
}

// A text standing at the right of its cells, where the column's numbers
// end.
Value rightIn(std::string_view shown, std::size_t width) {
  std::string text(shown);
  // Pads but never cuts: "   - " in 6 cells gets one blank in front, and a text already wide
  // enough stays as it is.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return Value::text(text);
}

Value blanks(std::size_t width) {
  return Value::text(std::string(width, ' '));
}

// A column of one field shown through "@Z".
constexpr StatsColumn counted(std::string_view heading, int width, std::string_view field) {
  // "@Z" shows a zero as blanks, so an empty count leaves its cell bare.
  return StatsColumn{heading, width, "@Z", field, nullptr};
}

// A column has either a field name or a function that works out its value. The functions capture
// nothing, which lets them sit in a table built at compile time. Order matters: the first two
// entries are the ones kFrozenColumns holds still.
constexpr std::array kColumns{
    StatsColumn{"SEASON",
                8,
                {},
                {},
                [](const WorkArea& r) {
                  std::string season = r.get("POSTCODE").asText();
                  // For a season that is all blanks find_last_not_of gives npos, and npos + 1
                  // wraps to 0, so the whole text is erased.
                  season.erase(season.find_last_not_of(' ') + 1);
                  return Value::text(season);
                }},
    counted(" PLD", 4, "PLAYED"),
    counted("CAPT", 4, "CAPTAINED"),
    counted("DNB", 3, "DIDNOTBAT"),
    StatsColumn{
        "INNS; BAT",
        4,
        "@Z",
        {},
        [](const WorkArea& r) { return neverBatted(r) ? Value::text(" DNB") : r.get("INNINGS"); }},
    counted(" NOT;OUTS", 4, "NOTOUTS"),
    StatsColumn{"  RUNS;SCORED",
                6,
                "@Z",
                {},
                [](const WorkArea& r) { return neverBatted(r) ? blanks(5) : r.get("BATRUNS"); }},
    StatsColumn{" BEST;SCORE",
                5,
                {},
                {},
                [](const WorkArea& r) {
                  if (neverBatted(r) || figure(r, "CODE") <= 0) return blanks(5);
                  // The mark takes two cells with or without the star, which keeps the digits in
                  // line: " 45 *" for 45 not out, " 45  " otherwise.
                  return Value::text(ui::transformFitting(r.get("BESTSCORE"), "999") +
                                     (r.get("BESTNO").asLogical() ? " *" : "  "));
                }},
    StatsColumn{"    AVE",
                7,
                "@Z",
                {},
                [](const WorkArea& r) {
                  if (neverBatted(r)) return blanks(6);
                  // A BATAVE of 999 is a marker, not an average, and is shown as the word "Open".
                  return figure(r, "BATAVE") == 999 ? rightIn("  Open", 7) : r.get("BATAVE");
                }},
    StatsColumn{"STRIKE;  RATE",
                6,
                "@Z 9999.9",
                {},
                [](const WorkArea& r) {
                  const double balls = figure(r, "BALLSFACED");
                  // 45 runs off 60 balls give 75.0. Without recorded balls the result is 0, which
                  // avoids the division and which "@Z" then leaves blank.
                  return Value::number(balls == 0 ? 0 : figure(r, "BATRUNS") / balls * 100, 6, 1);
                }},
    counted("BALLS;FACED", 5, "BALLSFACED"),
    counted(" 0's", 5, "DOTBALLSFA"),
    counted(" 4's", 4, "FOURS"),
    counted(" 6's", 4, "SIXES"),
    counted("DUCKS", 5, "DUCKS"),
    counted("50s", 3, "FIFTIES"),
    counted("100s", 4, "HUNDREDS"),
    counted(" CT", 3, "BATCAUGHT"),
    counted("BLD", 3, "BATBOWLED"),
    counted("LBW", 3, "BATLBW"),
    counted("RUN;OUT", 3, "RUNOUT"),
    counted(" ST", 3, "BATSTUMPED"),
    counted("HIT;WKT", 3, "BATHITWKT"),
    counted("OTH;OUT", 3, "BATOTHER"),
    counted("TOTAL; OUTS", 5, "COMPINNS"),
    counted("INNS; BLD", 4, "MATCHESBLD"),
    StatsColumn{"OVERS",
                5,
                {},
                {},
                [](const WorkArea& r) {
                  if (neverBowled(r)) return blanks(7);
                  const Value overs = r.get("OVERS");
                  // Whole overs get two blanks where the point and its digit would stand, so the
                  // units line up: " 12  " above " 12.3".
                  if (overs.asNumber() == std::floor(overs.asNumber())) {
                    return Value::text(ui::transformFitting(overs, "999") + "  ");
                  }
                  return Value::text(ui::transformFitting(overs, "999.9"));
                }},
    counted("MDNS", 4, "MAIDENS"),
    counted(" RUNS", 5, "BOWLRUNS"),
    StatsColumn{"WKTS",
                4,
                "@Z",
                {},
                [](const WorkArea& r) {
                  if (neverBowled(r)) return blanks(4);
                  return noWickets(r) ? Value::text("   -") : r.get("BOWLWKTS");
                }},
    StatsColumn{"  AVE",
                6,
                "@Z",
                {},
                [](const WorkArea& r) {
                  if (neverBowled(r)) return blanks(6);
                  // With no wickets there is nothing to divide the runs by, so a dash stands for
                  // the average.
                  return noWickets(r) ? Value::text("   -  ") : r.get("BOWLAVE");
                }},
    StatsColumn{" ECON; RATE",
                5,
                "@Z",
                {},
                [](const WorkArea& r) { return neverBowled(r) ? blanks(4) : r.get("RUNSOVER"); }},
    StatsColumn{"STRIKE;  RATE",
                6,
                "@Z",
                {},
                [](const WorkArea& r) {
                  if (neverBowled(r)) return blanks(5);
                  return noWickets(r) ? rightIn("   - ", 6) : r.get("STRIKERATE");
                }},
    StatsColumn{" BEST;BOWLING",
                7,
                {},
                {},
                [](const WorkArea& r) {
                  if (neverBowled(r)) return blanks(6);
                  // The wickets keep their two cells and the runs are trimmed, so the hyphens line
                  // up and the runs follow directly: " 5-23".
                  return Value::text(ui::transformFitting(r.get("BESTBWKTS"), "99") + "-" +
                                     kit::trimmed(ui::transformFitting(r.get("BESTBRUNS"), "999")));
                }},
    StatsColumn{"  BALLS; BOWLED", 7, "@Z 999,999", "BALLS", nullptr},
    counted("  DOT;BALLS", 5, "DOTBALLSBO"),
    counted("WIDES", 5, "WIDES"),
    counted(" NO;BALLS", 5, "NOBALLS"),
    counted(" CT", 3, "BOWLCAUGHT"),
    counted("BLD", 3, "BOWLBOWLED"),
    counted("LBW", 3, "BOWLLBW"),
    counted(" ST", 3, "BOWLSTUMPE"),
    counted("HIT;WKT", 3, "BOWLHITWKT"),
    counted("ROs", 3, "FLDRUNOUTS"),
    counted("CTs", 3, "CATCHES"),
    counted("KEPT; WKT", 4, "KEPTWKT"),
    StatsColumn{"STs",
                3,
                "@Z",
                {},
                [](const WorkArea& r) {
                  // Blanks mean he never kept wicket; the dash below means he kept and stumped
                  // nobody.
                  if (figure(r, "KEPTWKT") == 0) return blanks(3);
                  return figure(r, "STUMPINGS") == 0 ? Value::text("  -") : r.get("STUMPINGS");
                }},
};
// Adding or dropping a column stops the build here until the count is changed too; the header
// names the same number.
static_assert(kColumns.size() == 47);

// The season and games played stay while the others move sideways.
constexpr int kFrozenColumns = 2;

}  // namespace

// The span refers to a constant table that lasts as long as the program, so callers may keep it.
std::span<const StatsColumn> seasonalColumns() {
  return kColumns;
}

void seasonalBrowse(AnalysisParams& params) {
  TLR_OP("SEASONALBROWSE");
  auto& con = term::console();
  const kit::ColourGuard colour;
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  // DISPLAYPLAYER takes its row from the selected table, so AVE has to be selected before F2 can
  // call it.
  workspace().select(ave);
  const int count = static_cast<int>(ave->countVisible());
  // The name is read from the first visible row, as all rows are the same player's. With no
  // visible row eof is true and the name stays empty.
  ave->goTop();

  const std::string name = ave->eof() ? std::string()
                                      : registers::playerFullName(ave->get("FIRSTNAME").asText(),
                                                                  ave->get("INITIALS").asText(),
                                                                  ave->get("SURNAME").asText());
  const BoxRows rows = statsBoxRows(count, con.lastRow(), {.oneLower = true});
  const int right = con.lastCol();
  {
    term::Console::Batch batch;
    kit::resetScreen(titleText());
    kit::centreTop("SEASONAL ANALYSIS for:  " + name, kit::kTextColour);
    kit::centreBot(kLegend, kit::kTextColour);
    con.box(rows.top, 0, rows.bottom, right, term::kBoxFrame, term::ColourString(kBoxColour), true);
    // Starting in column 1 with right - 1 cells, the rule fills the border between the corners:
    // columns 1 to 78 when right is 79.
    con.say(
        rows.top, 1,
        centredInRule(" \xB5" + std::to_string(count) + " SEASONS ARE INCLUDED \xC6", right - 1),
        term::ColourString(kBoxColour));
  }
  kit::BrowseObject view = statsBrowse(*ave, rows.top + 1, 2, rows.bottom - 1, right - 2, kColumns);
  ui::Browse& browse = *view.browse;
  browse.setFrozen(kFrozenColumns);
  browse.setAutoHighlight(true);  // the current cell, not the row
  // Taken before the loop's first stabilize, so callAside cannot rely on it for the rows and has
  // them drawn anew.
  const kit::ScreenImage drawn = kit::screenSave();
  const kit::HelpTopicBound help("PLAYERS SEASONAL");

  // What F2 and F7 call leaves the screen as it was and the browse on its
  // row.
  const auto callAside = [&](std::string_view name, const std::vector<Value>& args) {
    {
      // The inner block ends `kept` before the browse is refreshed, so the rows are read again
      // from the record the cursor was on.
      const kit::RecordKept kept(*ave);
      callForRequest(name, params, args);
    }
    workspace().select(ave);
    kit::screenRest(drawn);
    // These two only mark the browse as out of date; the stabilize at the head of the loop does
    // the drawing.
    browse.refreshAll();
    browse.invalidate();
  };

  for (;;) {
    browse.stabilize();
    // Asked after stabilize, which carries out the move and so finds out whether it ran past
    // either end.
    if (browse.hitTop() || browse.hitBottom()) endOfListTone();
    const int pressed = con.readKeyHonouringHotKeys({"SEASONALBROWSE", __LINE__, ""});
    if (pressed == key::Esc) break;
    switch (pressed) {
      case key::Up:
      case key::Down:
      case key::PgUp:
      case key::PgDn:
      case key::Home:
      case key::End:
      case key::Left:
      case key::Right:
        browse.applyKey(pressed);
        break;
      case key::F2:
        if (!ave->eof()) callAside("DISPLAYPLAYER", {Value::text("SEASONAL")});
        break;
      case key::F7:
        if (!ave->eof()) {
          // The player's CODE reaches the print through slot 11, so it must be set before the
          // call. The slot's meaning depends on the report: recent_form.cpp puts a logical in it.
          params.selection.slot(11) = Value::number(figure(*ave, "CODE"), 4);
          callAside("PRINT", {Value::text("INDIV SEASON"), Value(), Value::logical(false)});
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace tlr::screens
