/*
 * Turns a job and a report name into a boxed, scrollable table of player statistics. Constant
 * arrays define the columns; a definition names a field of the row or holds a function that
 * computes the cell from it. The layout table ties each array to a job, a report and two box
 * shifts. makeBrowse() finds the layout, picks the column order, has the box drawn and the browse
 * built inside it. The browse later calls back into the definitions and the work area for its
 * cells, so both must outlive it, and the area's order and filter decide which rows appear.
 */
#include "screens/make_browse.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "data/ages.h"
#include "data/overs.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/ui/picture.h"
#include "registers/register_form_support.h"

namespace tlr::screens {
namespace {

using dbf::WorkArea;
using xbase::Value;

constexpr std::string_view kBoxColour = "W+/B,N/BG,,,W+/B";
// The season label AVE keeps in POSTCODE is the first eight characters of
// the TEAMRECS label.
constexpr std::size_t kAveLabelWidth = 8;

double figure(const WorkArea& row, std::string_view field) {
  return row.get(field).asNumber();
}

// A division by zero gives 0.
double ratio(double over, double under) {
  // The zero test keeps infinities and NaN out of the percentage and average columns, for instance
  // for a season whose team total is still 0.
  return under == 0 ? 0 : over / under;
}

// Text values skip the column's picture in cellText() and are left-aligned, so the literals passed
// here carry their own leading blanks to line up with the numbers.
Value text(std::string_view shown) {
  return Value::text(std::string(shown));
}

// A player who never batted: no completed innings and no not-out.
bool neverBatted(const WorkArea& r) {
  return figure(r, "COMPINNS") == 0 && figure(r, "NOTOUTS") == 0;
}

// Guards the wicket-based columns: with no wickets an average or strike rate has no meaning, so
// they show a dash instead of the stored figure.
bool noWickets(const WorkArea& r) {
  return figure(r, "BOWLWKTS") == 0;
}

bool noBallsFaced(const WorkArea& r) {
  return figure(r, "BALLSFACED") == 0;
}

// A team figure of the row's season (CUMULATIVE in the cumulative jobs),
// read without moving TEAMRECS: its current row is the season the screens
// show.
double teamFigure(const WorkArea& ave, std::string_view field) {
  // Looks the season up by seek and then puts the record pointer back, because the screens depend
  // on the current TEAMRECS row. With the table closed or without an active order there is nothing
  // to seek in, and the figure is 0, which the callers turn into 0 per cent through ratio().
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs == nullptr || teamRecs->order() == 0) return 0;
  std::string label = ave.get("POSTCODE").asText();
  // Cuts or pads, so that the key is exactly eight characters long: "CUMULATIVE" becomes
  // "CUMULATI", and a four-character label gains four blanks.
  label.resize(kAveLabelWidth, ' ');
  // Both the end-of-file state and the record number must be read before the seek, which moves the
  // pointer.
  const bool atEnd = teamRecs->eof();
  const std::uint32_t here = teamRecs->recordNumber();
  const double value = teamRecs->seek(text(label)) ? figure(*teamRecs, field) : 0;
  if (atEnd) {
    // The end-of-file position is not a real record, so it is reached again by stepping one past
    // the last row rather than with goTo().
    teamRecs->goBottom();
    teamRecs->skip(1);
  } else {
    teamRecs->goTo(here);
  }
  return value;
}

// Only lengthens. A longer name comes back whole and is cut later by cellText() to the column
// width.
std::string padded(std::string shown, std::size_t width) {
  if (shown.size() < width) shown.resize(width, ' ');
  return shown;
}

std::string fullName(const WorkArea& r) {
  return registers::playerFullName(r.get("FIRSTNAME").asText(), r.get("INITIALS").asText(),
                                   r.get("SURNAME").asText());
}

// A missing birth date is caught here, before calcAge() is asked. The other date is the day of the
// performance, so the age shown is the player's age then, not today's.
Value ageOn(const WorkArea& r, std::string_view dateField) {
  const Value born = r.get("DOB");
  if (!born.isDate() || born.asDate().isEmpty()) return text("<no DoB>");
  return text(calcAge(born, r.get(dateField)));
}

// "OVERS ": with a ball part "9999.9", else "9999" and two blanks.
Value oversShown(const WorkArea& r) {
  // Both forms are six characters wide, so the units stay in line: 12.3 gives "  12.3" and 12
  // gives "  12  ".
  const Value overs = r.get("OVERS");
  if (oversHasDec(overs.asNumber())) return text(ui::transform(overs, "9999.9"));
  return text(ui::transform(overs, "9999") + "  ");
}

// The count stays a number, so cellText() right-aligns it. The dash is text and brings three
// blanks to stand in the same last place of the four-wide column.
Value wicketsShown(const WorkArea& r) {
  return noWickets(r) ? text("   -") : r.get("BOWLWKTS");
}

// The score style that puts wickets before runs.
bool australianScore() {
  // A CONTROL table that is not open counts as the normal style, so callers need no check of their
  // own.
  const dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && control->get("AUSSCORE").asLogical();
}

// "5 wickets for 23 runs", or with the Australian score style "23 runs for
// 5 wickets".
Value bestBowlingShown(const WorkArea& r) {
  // str() pads each number to ten places, hence the trimming before the words are joined. "5
  // wickets for 23 runs" takes 21 of the column's 22 places.
  const double wickets = figure(r, "BESTBWKTS");
  const double runs = figure(r, "BESTBRUNS");
  const std::string wicketWords =
      kit::trimmed(xbase::str(wickets, 10)) + " wicket" + kit::plural(wickets);
  const std::string runWords = kit::trimmed(xbase::str(runs, 10)) + " run" + kit::plural(runs);
  return text(australianScore() ? runWords + " for " + wicketWords
                                : wicketWords + " for " + runWords);
}

// Counts in "@Z" each after a blank ("  1   2 ...").
std::string countsShown(const WorkArea& r, std::span<const char* const> fields,
                        std::string_view between) {
  // The separator goes between counts and not after the last one. Zero counts become blanks under
  // "@Z" but keep their place, so later counts stay under their headings.
  std::string shown;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) shown += between;
    shown += ui::transform(r.get(fields[i]), "@Z");
  }
  return shown;
}

// The aggregate and the average column of the total MVP report both use this sum, which keeps the
// two in step.
double hybridTotal(const WorkArea& r) {
  return figure(r, "MVBAT") + figure(r, "MVBOWL") + figure(r, "MVFIELD");
}

double standardTotal(const WorkArea& r) {
  return figure(r, "MVPCBAT") + figure(r, "MVPCBOWL") + figure(r, "MVPCFIELD") +
         figure(r, "MVPCCAPT") + figure(r, "MVPCWIN");
}

// ---- Columns every layout shares ----

constexpr StatsColumn kPos{"POS", 3, "@Z 999", "POSITION"};
// The name is padded to 24, but the width of 22 decides what is shown: cellText() cuts the rest.
constexpr StatsColumn kName{
    "PLAYER'S NAME", 22, {}, {}, [](const WorkArea& r) { return text(padded(fullName(r), 24)); }};
constexpr StatsColumn kNameBowlAverages{
    "PLAYER'S NAME", 22, {}, {}, [](const WorkArea& r) { return text(padded(fullName(r), 19)); }};
constexpr StatsColumn kNameAppear{
    "PLAYER'S NAME", 24, {}, {}, [](const WorkArea& r) { return text(padded(fullName(r), 24)); }};

// ---- Batting ----

constexpr StatsColumn kPlayed{"PLYD", 4, {}, "PLAYED"};
// " DNB" replaces the innings figure for a player who never batted. The text is four characters,
// like the column.
constexpr StatsColumn kInnings{"INNS", 4, {}, {}, [](const WorkArea& r) {
                                 return neverBatted(r) ? text(" DNB") : r.get("INNINGS");
                               }};
// Blank rather than 0, so that a player who never batted is told apart from one who batted and
// scored nothing.
constexpr StatsColumn kRuns{" RUNS", 5, {}, {}, [](const WorkArea& r) {
                              return neverBatted(r) ? text("    ") : r.get("BATRUNS");
                            }};
constexpr StatsColumn kBallsFaced{"BALLS", 5, {}, {}, [](const WorkArea& r) {
                                    return noBallsFaced(r) ? text("    ") : r.get("BALLSFACED");
                                  }};

// Column widths and box shifts belong together. Here the widths add up to 48 and the six
// separators of three characters to 18, so 66 columns are needed; the box 4-73 leaves 6 to 71
// inside, exactly 66. The N/O cell is blank where CODE is 0 or less.
constexpr std::array kBatAverages{
    kPos,
    kName,
    kPlayed,
    kInnings,
    StatsColumn{
        "N/O",
        3,
        "@Z 999",
        {},
        [](const WorkArea& r) { return figure(r, "CODE") <= 0 ? text("   ") : r.get("NOTOUTS"); }},
    kRuns,
    StatsColumn{"AVERAGE",
                7,
                {},
                {},
                [](const WorkArea& r) {
                  // Tested before the average, so that a player who never batted gets a blank and
                  // not "Open".
                  if (neverBatted(r)) return text("       ");
                  // 999 in BATAVE marks a player without an average and is shown as "Open", never
                  // as a figure.
                  return figure(r, "BATAVE") == 999 ? text("  Open") : r.get("BATAVE");
                }},
};

constexpr std::array kBatAggregate{
    kPos,
    kName,
    kPlayed,
    kInnings,
    kRuns,
    StatsColumn{"CONTRIB",
                6,
                "999.99%",
                {},
                [](const WorkArea& r) {
                  // Returning here also saves the TEAMRECS lookup for a player who has nothing to
                  // contribute.
                  if (neverBatted(r)) return text("      ");
                  // The player's share of the team's runs in the row's season: 450 of 1800 gives
                  // 25.00%.
                  return Value::number(ratio(figure(r, "BATRUNS"), teamFigure(r, "CBATRUNS")) *
                                       100);
                }},
};

constexpr std::array kBatBest{
    kPos,
    kName,
    kPlayed,
    kInnings,
    StatsColumn{"BEST",
                5,
                {},
                {},
                [](const WorkArea& r) {
                  // Three digits plus two characters fill the five places, so scores line up with
                  // or without the star: "104 *" and " 57  ".
                  if (neverBatted(r)) return text("     ");
                  return text(ui::transform(r.get("BESTSCORE"), "999") +
                              (r.get("BESTNO").asLogical() ? " *" : "  "));
                }},
    StatsColumn{"AGE", 15, {}, {}, [](const WorkArea& r) { return ageOn(r, "BESTBATDT"); }},
};

// This layout has no position column; the name comes first and the freed room goes to the ways of
// getting out.
constexpr std::array kBatDismissals{
    kName,
    StatsColumn{"INNS", 4, "9999", "INNINGS"},
    StatsColumn{"N/O", 3, "@Z 999", "NOTOUTS"},
    StatsColumn{"CT.", 3, "@Z", "BATCAUGHT"},
    StatsColumn{"BLD", 3, "@Z", "BATBOWLED"},
    StatsColumn{"LBW", 3, "@Z", "BATLBW"},
    StatsColumn{"R/O", 3, "@Z", "RUNOUT"},
    StatsColumn{"ST.", 3, "@Z", "BATSTUMPED"},
    StatsColumn{"HW", 2, "@Z 99", "BATHITWKT"},
    StatsColumn{"OTH", 3, "@Z 99", "BATOTHER"},
};

// The bands' counts in one text under one heading. The text ends in a
// blank that the box has no room for: the column keeps to the box.
constexpr std::array kBatRanges{
    kName,
    StatsColumn{"DNB  0s <10 <20 <30 <40 <50 <75 <100 100+",
                42,
                {},
                {},
                [](const WorkArea& r) {
                  static constexpr std::array<const char*, 8> kLow{
                      "SCOREDNB", "SCORE0",   "SCOREU10", "SCOREU20",
                      "SCOREU30", "SCOREU40", "SCOREU50", "SCOREU75"};
                  // The two top bands have four-character headings, so their counts are led by two
                  // blanks where the lower bands are followed by one.
                  static constexpr std::array<const char*, 2> kHigh{"SCOREU100", "SCOREO100"};
                  std::string shown;
                  for (const char* band : kLow) shown += ui::transform(r.get(band), "@Z") + " ";
                  for (const char* band : kHigh) shown += "  " + ui::transform(r.get(band), "@Z");
                  return text(shown + " ");
                }},
};

constexpr std::array kBatStrikeRate{
    kPos,
    kName,
    kPlayed,
    kInnings,
    kRuns,
    kBallsFaced,
    StatsColumn{" S/R ",
                6,
                {},
                {},
                [](const WorkArea& r) {
                  // Leaves the cell blank where ratio() would otherwise give a strike rate of
                  // 0.00.
                  if (noBallsFaced(r)) return text("    ");
                  // The column has no picture, so the number carries its own width and decimals:
                  // 45 runs off 60 balls give 75.00.
                  return Value::number(ratio(figure(r, "BATRUNS"), figure(r, "BALLSFACED")) * 100,
                                       6, 2);
                }},
};

constexpr std::array kBatDots{
    kPos,
    kName,
    kPlayed,
    kInnings,
    kBallsFaced,
    StatsColumn{
        " DOTS",
        5,
        {},
        {},
        [](const WorkArea& r) { return noBallsFaced(r) ? text("    ") : r.get("DOTBALLSFA"); }},
    StatsColumn{"  %  ",
                5,
                {},
                {},
                [](const WorkArea& r) {
                  if (noBallsFaced(r)) return text("    ");
                  // The share of balls faced that were dots, with one decimal: 30 of 120 gives
                  // 25.0.
                  return Value::number(
                      ratio(figure(r, "DOTBALLSFA"), figure(r, "BALLSFACED")) * 100, 5, 1);
                }},
};

// ---- Bowling ----

constexpr StatsColumn kOvers{"OVERS ", 6, {}, {}, oversShown};
constexpr StatsColumn kWickets{"WKTS", 4, {}, {}, wicketsShown};
constexpr StatsColumn kBowlRuns{" RUNS", 5, "@Z", "BOWLRUNS"};
constexpr StatsColumn kBowlInnings{"INNS", 4, {}, "MATCHESBLD"};
constexpr StatsColumn kMaidens{"  M", 4, "@Z 9999", "MAIDENS"};
// The dash is text, so the stored BOWLAVE of a bowler without wickets is never put on the screen.
constexpr StatsColumn kBowlAverage{"  AVE", 6, {}, {}, [](const WorkArea& r) {
                                     return noWickets(r) ? text("  -") : r.get("BOWLAVE");
                                   }};

constexpr std::array kBowlAverages{
    kPos, kNameBowlAverages, kBowlInnings, kOvers, kMaidens, kBowlRuns, kWickets, kBowlAverage,
};
// The same columns as kBowlAverages with wickets and runs exchanged. The widths must stay the same
// in both, because one layout, and so one box, serves them.
constexpr std::array kBowlAveragesWicketsFirst{
    kPos, kNameBowlAverages, kBowlInnings, kOvers, kMaidens, kWickets, kBowlRuns, kBowlAverage,
};

constexpr std::array kBowlWickets{
    kPos,
    kName,
    kOvers,
    kWickets,
    StatsColumn{"  % ",
                6,
                "999.9%",
                {},
                [](const WorkArea& r) {
                  if (noWickets(r)) return text("   -");
                  // The bowler's share of the team's wickets in the season: 12 of 80 gives 15.0%.
                  return Value::number(ratio(figure(r, "BOWLWKTS"), teamFigure(r, "OTOTWKTS")) *
                                       100);
                }},
    StatsColumn{"5-fer", 5, "@Z", "FIVEWKTS"},
    StatsColumn{"10-fer", 6, "@Z", "TENWKTS"},
};

constexpr std::array kBowlBest{
    kPos,
    kName,
    StatsColumn{"BEST BOWLING FIGURES  ", 22, {}, {}, bestBowlingShown},
    StatsColumn{"AGE", 15, {}, {}, [](const WorkArea& r) { return ageOn(r, "BESTBOWLDT"); }},
};

constexpr std::array kBowlWorkload{
    kPos,
    kName,
    kOvers,
    StatsColumn{"  % ",
                6,
                "@Z 999.9%",
                {},
                [](const WorkArea& r) {
                  // Follows the same path as the wickets share, through teamFigure(), but against
                  // the team's overs; a season not found in TEAMRECS gives 0.
                  return Value::number(ratio(figure(r, "OVERS"), teamFigure(r, "COVERS")) * 100);
                }},
    StatsColumn{" nb", 3, "@Z", "NOBALLS"},
    StatsColumn{" wi", 3, "@Z", "WIDES"},
};

constexpr std::array kBowlDismissals{
    kPos,
    kName,
    StatsColumn{"TOTAL",
                5,
                {},
                {},
                [](const WorkArea& r) { return noWickets(r) ? text("   - ") : r.get("BOWLWKTS"); }},
    StatsColumn{" CT", 3, "@Z", "BOWLCAUGHT"},
    StatsColumn{"BLD", 3, "@Z", "BOWLBOWLED"},
    StatsColumn{"LBW", 3, "@Z", "BOWLLBW"},
    StatsColumn{" ST", 3, "@Z", "BOWLSTUMPE"},
    StatsColumn{" HW", 3, "@Z", "BOWLHITWKT"},
};

// The semicolon starts a second heading line, which is why the layout using this array asks for a
// higher box. The column is 43 wide: eleven counts of three places and ten blanks between them.
constexpr std::array kBowlBatterOut{
    kName,
    StatsColumn{" < < <  WHICH BATTERS WERE DISMISSED  > > >;  1   2   3   4   5   6   7   8   9  "
                "10  11",
                43,
                {},
                {},
                [](const WorkArea& r) {
                  static constexpr std::array<const char*, 11> kOut{"OUT1", "OUT2",  "OUT3", "OUT4",
                                                                    "OUT5", "OUT6",  "OUT7", "OUT8",
                                                                    "OUT9", "OUT10", "OUT11"};
                  return text(countsShown(r, kOut, " "));
                }},
};

constexpr std::array kBowlEconomy{
    kPos, kName, kOvers, kBowlRuns, StatsColumn{" ECON", 5, {}, "RUNSOVER"},
};

constexpr std::array kBowlStrikeRate{
    kPos,
    kName,
    kOvers,
    kWickets,
    StatsColumn{" S/R",
                5,
                {},
                {},
                [](const WorkArea& r) { return noWickets(r) ? text("  -") : r.get("STRIKERATE"); }},
};

constexpr std::array kBowlDots{
    kPos,
    kName,
    StatsColumn{" BALLS", 6, "@Z", "BALLS"},
    StatsColumn{" DOTS", 5, "@Z", "DOTBALLSBO"},
    StatsColumn{"   %  ",
                6,
                "999.9%",
                {},
                [](const WorkArea& r) {
                  // No dot balls gives a dash. For the others 30 dots in 120 balls give 25.0%.
                  if (figure(r, "DOTBALLSBO") == 0) return text("   -");
                  return Value::number(ratio(figure(r, "DOTBALLSBO"), figure(r, "BALLS")) * 100);
                }},
};

// ---- Wicket keeping, dismissals in the field, appearances ----

constexpr StatsColumn kKept{"INNS;KEPT", 4, "999", "KEPTWKT"};
// The empty part before the semicolon pushes the word to the second heading line, level with
// "KEPT" beside it.
constexpr StatsColumn kKeptByes{";BYES", 4, "9999", "WKBYES"};
constexpr StatsColumn kKeptCatches{"; CT", 3, "@Z 999", "WKCATCH"};
constexpr StatsColumn kKeptStumpings{"; ST", 3, "@Z 999", "WKSTUMP"};

constexpr std::array kKeeperAverage{
    kPos,
    kName,
    kKept,
    kKeptByes,
    kKeptCatches,
    kKeptStumpings,
    StatsColumn{"BYES PER;DISMISSAL",
                9,
                "999.99",
                {},
                [](const WorkArea& r) {
                  // 999 in WKAVE stands for no average, as it does in BATAVE, and shows as a dash.
                  return figure(r, "WKAVE") == 999 ? text("   -") : r.get("WKAVE");
                }},
};

// Differs from kKeeperAverage only in the last column, so switching the keepers' report leaves the
// other columns in place.
constexpr std::array kKeeperByes{
    kPos,
    kName,
    kKept,
    kKeptByes,
    kKeptCatches,
    kKeptStumpings,
    StatsColumn{"BYES PER;100 BALLS",
                9,
                "999.99",
                {},
                [](const WorkArea& r) {
                  // Computed from the row rather than read from a field: 24 byes in 960 balls give
                  // 2.50, and no balls give 0.
                  return Value::number(ratio(figure(r, "WKBYES"), figure(r, "WKBALLS")) * 100);
                }},
};

constexpr std::array kCatches{
    kPos,
    kName,
    StatsColumn{"PLAYED", 6, "@Z 9999", "PLAYED"},
    StatsColumn{"  CATCHES ",
                10,
                {},
                {},
                [](const WorkArea& r) {
                  // Catches taken as keeper follow in brackets, as in "  12 (3)". Without them six
                  // blanks fill the cell, so the four-digit count and the rest make up the ten
                  // places.
                  const double keeping = figure(r, "WKCATCH");
                  return text(ui::transform(r.get("CATCHES"), "@Z 9999") +
                              (keeping > 0 ? " (" + kit::trimmed(xbase::str(keeping, 10)) + ")"
                                           : std::string(6, ' ')));
                }},
    StatsColumn{"STUMPINGS", 9, "@Z 99999", "STUMPINGS"},
    StatsColumn{"RUN OUTS", 8, "@Z 99999", "FLDRUNOUTS"},
};

constexpr std::array kAppearances{
    kPos,
    kNameAppear,
    StatsColumn{"PLAYED", 6, "@Z 9999", "PLAYED"},
};

// ---- MVP ----

constexpr std::array kMvpStandard{
    kPos,
    kName,
    StatsColumn{
        "TOTAL", 5, "9999", {}, [](const WorkArea& r) { return Value::number(standardTotal(r)); }},
    StatsColumn{"BAT ", 4, "@Z 999", "MVPCBAT"},
    StatsColumn{"BOWL", 4, "@Z 9999", "MVPCBOWL"},
    StatsColumn{"FIELD", 5, "@Z 9999", "MVPCFIELD"},
    StatsColumn{"CAPT", 4, "@Z 999", "MVPCCAPT"},
    StatsColumn{"WIN", 3, "@Z 999", "MVPCWIN"},
};

constexpr std::array kMvpBattingImpact{
    kPos,
    kName,
    StatsColumn{"INNINGS; BATTED", 7, "99999", "INNINGS"},
    StatsColumn{"BATTING; IMPACT", 7, "9999.99", "ACSBTL"},
};

constexpr std::array kMvpBowlingImpact{
    kPos,
    kName,
    StatsColumn{"MATCHES; BOWLED", 7, "99999", "MATCHESBLD"},
    StatsColumn{"BOWLING; IMPACT", 7, "9999.99", "ACSBWL"},
};

constexpr std::array kMvpAllRounderAverage{
    kPos,
    kName,
    StatsColumn{"  BAT;  AVE", 6, "999.99", "BATAVE"},
    StatsColumn{" BOWL;  AVE", 6, "999.99", "BOWLAVE"},
    StatsColumn{"  ALL-;ROUNDER", 7, "9999.99", "ALLROUNDAV"},
};

constexpr std::array kMvpAllRounderImpact{
    kPos,
    kName,
    StatsColumn{"   BAT;IMPACT", 6, "999.99", "ACSBTL"},
    StatsColumn{"  BOWL;IMPACT", 6, "999.99", "ACSBWL"},
    StatsColumn{"  ALL-;ROUNDER", 7, "9999.99", "ALLROUNDIM"},
};

// Serves both the aggregate and the average report: the columns are the same, and the order of the
// work area makes the difference.
constexpr std::array kMvpTotal{
    kPos,
    kName,
    StatsColumn{"PLD", 3, "999", "PLAYED"},
    StatsColumn{"  TOTAL",
                8,
                "99999.99",
                {},
                [](const WorkArea& r) { return Value::number(hybridTotal(r)); }},
    StatsColumn{"AVERAGE",
                7,
                "999.99",
                {},
                [](const WorkArea& r) {
                  // Total points per match played: 240 points in 12 matches give 20.00.
                  return Value::number(ratio(hybridTotal(r), figure(r, "PLAYED")));
                }},
};

constexpr std::array kMvpBatting{
    kPos,
    kName,
    StatsColumn{"INNS", 4, "999", "INNINGS"},
    StatsColumn{"  BAT", 7, "9999.99", "MVBAT"},
    StatsColumn{"AVERAGE",
                7,
                "999.99",
                {},
                [](const WorkArea& r) {
                  // Divided by innings and not by matches, so matches without batting do not lower
                  // the average.
                  return Value::number(ratio(figure(r, "MVBAT"), figure(r, "INNINGS")));
                }},
};

constexpr std::array kMvpBowling{
    kPos,
    kName,
    StatsColumn{"BLD", 3, "999", "MATCHESBLD"},
    StatsColumn{" BOWL ", 7, "9999.99", "MVBOWL"},
    StatsColumn{"AVERAGE",
                7,
                "999.99",
                {},
                [](const WorkArea& r) {
                  // Divided by the matches in which the player bowled, the figure shown in the BLD
                  // column.
                  return Value::number(ratio(figure(r, "MVBOWL"), figure(r, "MATCHESBLD")));
                }},
};

constexpr std::array kMvpFielding{
    kPos,
    kName,
    StatsColumn{"PLD", 3, "999", "PLAYED"},
    StatsColumn{" FIELD", 7, "9999.99", "MVFIELD"},
    StatsColumn{"AVERAGE",
                7,
                "999.99",
                {},
                [](const WorkArea& r) {
                  // Divided by matches played, unlike the batting and bowling averages, which use
                  // their own counts.
                  return Value::number(ratio(figure(r, "MVFIELD"), figure(r, "PLAYED")));
                }},
};

constexpr BoxRowRule kTwoLineHeading{.oneHigher = true};
constexpr BoxRowRule kFootRow{.oneLower = true};

// Every layout. The shifts give these boxes on the 80-column screen with
// the base columns the screens hand in (1 and 76 for batting and bowling, 1
// and 79 for the batting dismissals, 3 and 76 for the others).
const std::array kLayouts{
    BrowseLayout{"BAT", "AVERAGES", 3, -3, {}, true, kBatAverages},           // 4-73
    BrowseLayout{"BAT", "AGGREGATE RUNS", 6, -6, {}, true, kBatAggregate},    // 7-70
    BrowseLayout{"BAT", "BEST INDIVIDUAL SCORE", 2, -2, {}, true, kBatBest},  // 3-74
    BrowseLayout{"BAT", "DISMISSALS", -1, 0, {}, false, kBatDismissals},      // 0-79
    BrowseLayout{"BAT", "RUN-SCORE RANGES", 2, -3, {}, true, kBatRanges},     // 3-73
    BrowseLayout{"BAT", "STRIKE RATE", 3, -2, {}, true, kBatStrikeRate},      // 4-74
    BrowseLayout{"BAT", "DOTS CHEWED", 2, -2, {}, true, kBatDots},            // 3-74
    BrowseLayout{
        "BOWL", "AVERAGES", -1, 2, {}, true, kBowlAverages, kBowlAveragesWicketsFirst},  // 0-78
    BrowseLayout{"BOWL", "AGGREGATE WICKETS", 1, -1, {}, true, kBowlWickets},            // 2-75
    BrowseLayout{"BOWL", "BEST BOWLING", 1, 0, {}, true, kBowlBest},                     // 2-76
    BrowseLayout{"BOWL", "WORKLOAD (OVERS)", 7, -7, {}, true, kBowlWorkload},            // 8-69
    // Wide enough for its position column and all six counts (4-73).
    BrowseLayout{"BOWL", "DISMISSALS", 3, -3, {}, true, kBowlDismissals},
    // Its heading has two lines: the box gets the row for the second.
    BrowseLayout{"BOWL", "BATTER OUT", 2, -2, kTwoLineHeading, true, kBowlBatterOut},  // 3-74
    BrowseLayout{"BOWL", "ECONOMY RATE", 10, -9, {}, true, kBowlEconomy},              // 11-67
    BrowseLayout{"BOWL", "STRIKE RATE", 10, -10, {}, true, kBowlStrikeRate},           // 11-66
    BrowseLayout{"BOWL", "DOT BALLS", 9, -9, {}, true, kBowlDots},                     // 10-67
    BrowseLayout{"WKEEPER", "AVERAGE", 2, -2, kTwoLineHeading, true, kKeeperAverage},  // 5-74
    BrowseLayout{"WKEEPER", "BYES", 2, -2, kTwoLineHeading, true, kKeeperByes},        // 5-74
    BrowseLayout{"CATCH", {}, -2, 1, {}, true, kCatches},                              // 1-77
    BrowseLayout{"APPEAR", {}, 14, -15, {}, true, kAppearances},                       // 17-61
    BrowseLayout{"MVP", "TOTAL MVP - AGGREGATE", 7, -8, {}, true, kMvpTotal},          // 10-68
    BrowseLayout{"MVP", "TOTAL MVP - AVERAGE", 7, -8, {}, true, kMvpTotal},
    BrowseLayout{"MVP", "BATTING MVP - AGGREGATE", 7, -8, {}, true, kMvpBatting},
    BrowseLayout{"MVP", "BATTING MVP - AVERAGE", 7, -8, {}, true, kMvpBatting},
    BrowseLayout{"MVP", "BOWLING MVP - AGGREGATE", 8, -8, {}, true, kMvpBowling},  // 11-68
    BrowseLayout{"MVP", "BOWLING MVP - AVERAGE", 8, -8, {}, true, kMvpBowling},
    BrowseLayout{"MVP", "FIELDING MVP - AGGREGATE", 8, -8, {}, true, kMvpFielding},
    BrowseLayout{"MVP", "FIELDING MVP - AVERAGE", 8, -8, {}, true, kMvpFielding},
    BrowseLayout{"MVP", "PLAY-CRICKET MVP", -1, 0, {}, true, kMvpStandard},             // 2-76
    BrowseLayout{"MVP", "BATTING IMPACT", 11, -11, kFootRow, true, kMvpBattingImpact},  // 14-65
    BrowseLayout{"MVP", "BOWLING IMPACT", 11, -11, kFootRow, true, kMvpBowlingImpact},
    BrowseLayout{"MVP", "ALL-ROUNDER (Average)", 7, -7, kTwoLineHeading, true,
                 kMvpAllRounderAverage},  // 10-69
    BrowseLayout{"MVP", "ALL-ROUNDER (Impact)", 6, -6, kTwoLineHeading, true,
                 kMvpAllRounderImpact},  // 9-70
};

// A formatted negative number shows in the browse's negative colours.
ui::CellColours cellColours(const Value& shown) {
  // The cell is already formatted text here, so the sign has to be found in it. A digit must
  // follow the minus; otherwise the lone dash that stands for "no figure" would be coloured as
  // negative. The two numbers in each result are positions in the browse's colour list.
  const std::string& cell = shown.asText();
  const std::size_t first = cell.find_first_not_of(' ');
  const bool negative = first != std::string::npos && cell[first] == '-' &&
                        first + 1 < cell.size() &&
                        std::isdigit(static_cast<unsigned char>(cell[first + 1]));
  return negative ? ui::CellColours{7, 8} : ui::CellColours{1, 2};
}

}  // namespace

// The returned column keeps references to the definition and the work area, not copies. Both must
// live as long as the browse; passing a temporary definition would leave the cell function with a
// dangling reference.
ui::BrowseColumn statsColumn(const StatsColumn& def, const WorkArea& area) {
  ui::BrowseColumn column;
  column.heading = std::string(def.heading);
  column.width = def.width;
  // The field is looked up once, when the column is built, instead of for each cell drawn. A
  // definition with its own function needs no index.
  const int field = def.value == nullptr ? area.fieldIndex(def.field) : -1;
  column.value = [&def, &area, field]() {
    // A function takes precedence over a field name. If the index is negative the cell gets an
    // empty value instead of a read from the table.
    const Value value = def.value != nullptr ? def.value(area)
                        : field >= 0         ? area.fieldValue(field)
                                             : Value();
    return Value::text(cellText(def, value));
  };
  column.colour = cellColours;
  return column;
}

// Builds the browse without drawing a box. Its movements act directly on the work area, so they
// follow the area's current order and filter, and scrolling moves the area's record pointer.
kit::BrowseObject statsBrowse(WorkArea& area, int top, int left, int bottom, int right,
                              std::span<const StatsColumn> columns) {
  kit::BrowseObject view;
  view.top = top;
  view.bottom = bottom;
  view.left = left;
  view.right = right;
  view.kind = 'D';
  view.area = &area;
  ui::BrowseSource source;
  source.goTop = [&area] { area.goTop(); };
  source.goBottom = [&area] { area.goBottom(); };
  source.skip = [&area](long step) { return kit::skipper(step, false, &area); };
  // If no row passes the filter, going to the top leaves the area at end of file, which is what
  // this test relies on.
  source.isEmpty = [&area] { return area.eof(); };
  view.browse = std::make_unique<ui::Browse>(top, left, bottom, right, std::move(source));
  // The browse lives on the heap, owned by the view, so this reference and the browse's callbacks
  // stay valid when the view is returned.
  ui::Browse& browse = *view.browse;
  browse.setColours(kit::kBrowseColour);
  browse.setSeparators("\xC4\xC2\xC4", " \xB3 ");  // "─┬─", " │ "
  browse.setAutoHighlight(false);
  // The loop variable must stay a reference: statsColumn() keeps its address, and a copy would be
  // gone after each pass.
  for (const StatsColumn& def : columns) browse.addColumn(statsColumn(def, area));
  return view;
}

// The first match wins. A layout with an empty report, as for "CATCH" and "APPEAR", fits whatever
// report is passed. The pointer leads into the constant table, so callers may keep it; an unknown
// pair gives null.
const BrowseLayout* browseLayout(std::string_view job, std::string_view report) {
  for (const BrowseLayout& layout : kLayouts) {
    if (layout.job == job && (layout.report.empty() || layout.report == report)) return &layout;
  }
  return nullptr;
}

std::span<const BrowseLayout> browseLayouts() {
  return kLayouts;
}

// Makes each cell exactly as wide as its column, whatever the value, so that the separators stay
// in line. A negative width counts as 0.
std::string cellText(const StatsColumn& column, const Value& value) {
  const auto width = static_cast<std::size_t>(std::max(column.width, 0));
  std::string shown;
  if (value.isNumber()) {
    // The picture applies to numbers only. Blanks are put in front, so 7 formatted as "7" in a
    // column of four becomes "   7".
    shown = ui::transformFitting(value, column.picture);
    if (shown.size() < width) shown.insert(0, width - shown.size(), ' ');
  } else {
    shown = ui::transform(value, "");
  }
  // Pads short text on the right and cuts whatever is too long, which also drops the end of a long
  // name.
  shown.resize(width, ' ');
  return shown;
}

// Draws the frame first and then builds the browse for the space inside it. The columns are held
// by reference, so the span must point to definitions that outlive the result.
StatsBrowse boxedStatsBrowse(dbf::WorkArea& area, BoxRows rows, int left, int right,
                             std::string_view title, std::span<const StatsColumn> columns,
                             bool withShadow) {
  auto& con = term::console();
  StatsBrowse shown;
  shown.top = rows.top;
  shown.bottom = rows.bottom;
  shown.left = left;
  shown.right = right;
  const term::ColourString boxColour(kBoxColour);
  {
    term::Console::Batch batch;
    con.box(shown.top, shown.left, shown.bottom, shown.right, term::kBoxFrame, boxColour, true);
    if (withShadow) con.shadow(shown.top, shown.left, shown.bottom, shown.right);
    sayInBorder(shown.top, shown.left, shown.right, title, kBoxColour);
  }
  // One row is left free at top and bottom and two columns at each side: a box from 4 to 73 gives
  // a browse from 6 to 71.
  shown.view =
      statsBrowse(area, shown.top + 1, shown.left + 2, shown.bottom - 1, shown.right - 2, columns);
  return shown;
}

// Nothing has been drawn when this returns empty. The count is taken as given: it sizes the box
// and fills the title but is not checked against the table.
std::optional<StatsBrowse> makeBrowse(std::string_view job, std::string_view report, int left,
                                      int right, int count) {
  TLR_OP("MAKEBROWSE");
  const BrowseLayout* layout = browseLayout(job, report);
  dbf::WorkArea* ave = workspace().find("AVE");
  if (layout == nullptr || ave == nullptr) return std::nullopt;
  // A layout without a second column set keeps its normal one under the Australian style too; of
  // the layouts here only the bowling averages have one.
  const std::span<const StatsColumn> columns =
      australianScore() && !layout->wicketsFirst.empty() ? layout->wicketsFirst : layout->columns;
  // The caller's base columns are moved by the layout's shifts: 1 and 76 with shifts of 3 and -3
  // give a box from 4 to 73.
  StatsBrowse shown =
      boxedStatsBrowse(*ave, statsBoxRows(count, term::console().lastRow(), layout->rows),
                       left + layout->leftShift, right + layout->rightShift,
                       std::to_string(count) + " PLAYERS ARE INCLUDED", columns, layout->shadow);
  shown.layout = layout;
  return shown;
}

}  // namespace tlr::screens
