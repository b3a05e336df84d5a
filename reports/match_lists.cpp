// The lists of the selected matches, one row per TEAMRES row under its
// filter (the season chosen), oldest first: the results with the scores,
// the club batters' innings by runs scored, and the players' ages.
#include <array>
#include <string>
#include <string_view>

#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "reports/ranked_report.h"
#include "reports/team_reports.h"
#include "stats/record_texts.h"
#include "store/score_texts.h"

namespace tlr::reports {
namespace {

using output::kHeadingFont;

using dbf::WorkArea;

// The walk below takes TEAMRES in the order already set on it, so this line holds only while that
// order is by date.
constexpr const char* kOrderedByDate = "Ordered by: Match Date (oldest first)";

// The text of a field cut or padded to `width`.
std::string fitted(std::string text, std::size_t width) {
  // Resizing cuts as well as pads, which keeps the columns to the right in place: "Lords" comes
  // out as "Lor" at width 3 and with two blanks added at width 7.
  text.resize(width, ' ');
  return text;
}

// The match's opponent, through TEAMRES's relation to the register.
std::string opponentName(std::size_t width) {
  // With no register open, or no related record, the name stays empty and still goes out as
  // `width` blanks, so the row keeps its shape.
  std::string name;
  if (const WorkArea* opponents = workspace().find("OPPONENT"); opponents && !opponents->eof()) {
    name = opponents->get("TEAMNAME").asText();
  }
  return fitted(name, width);
}

xbase::Date matchDate(const WorkArea& match) {
  return match.get("MATCHDATE").asDate();
}

// Walks TEAMRES from its first row under its filter, calling `row` for each
// with the row begun on the page; TEAMRES is left on the record it was on.
// False when there was no row.
template <typename Row>
bool eachMatch(RankedReport& report, Row row) {
  WorkArea* teamRes = workspace().find("TEAMRES");
  if (teamRes == nullptr) return false;
  const kit::RecordKept kept(*teamRes);
  bool any = false;
  for (teamRes->goTop(); !teamRes->eof();) {
    report.nextRow();
    row(*teamRes);
    any = true;
    teamRes->skip();
    output::checkAbort();
  }
  return any;
}

// The pitch of 17 repeats the one each list gives its RankedReport; a change of pitch has to be
// made in both places.
ReportLook listLook(std::string_view title, std::string heading, int column, int headingCpi) {
  ReportLook look;
  look.title = std::string(title);
  look.subTitle = kOrderedByDate;
  look.headings = {std::move(heading)};
  look.column = column;
  look.cpi = 17;
  look.headingCpi = headingCpi;
  return look;
}

// ---- Runs-scored ranges ----

constexpr std::array<const char*, 10> kRanges{"SCOREDNB",  "SCORE0",   "SCOREU10", "SCOREU20",
                                              "SCOREU30",  "SCOREU40", "SCOREU50", "SCOREU75",
                                              "SCOREU100", "SCOREO100"};
// Where the first range's count starts, from the margin, and how far each
// count and share pair stands from the next.
constexpr int kFirstCount = 38;
// Nine cells hold a three-digit count, a blank, a four-cell share and the blank before the next
// count. Range i starts at 38 + 9 * i: 38 for SCOREDNB, 119 for SCOREO100.
constexpr int kRangeStride = 9;

}  // namespace

void printResults() {
  TLR_OP("PRINTRESULTS");
  RankedReport report(17);
  const kit::PageSettings& page = kit::aPageSet();
  const int m = page.margin;
  std::string heading;
  // On a printer the heading goes at 12 characters an inch over rows at 17, so its columns are
  // packed closer: CLUB, in column 68 of the PDF heading, stands over about column 96 of a row (68
  // * 17 / 12).
  if (page.textFile) {
    heading =
        "     MATCH DATE      OPPONENTS                      VENUE RESULT & MARGIN                 "
        "  "
        "      CLUB   OPPS";
  } else if (page.pdfPrinter) {
    heading = " MATCH DATE   OPPONENT            VENUE RESULT & MARGIN             CLUB  OPPS ";
  } else {
    heading = " MATCH DATE  OPPONENT            VENUE RESULT & MARGIN            CLUB  OPPS ";
  }
  report.setLook(listLook("MATCH RESULTS", heading, m, 12));
  const bool any = eachMatch(report, [m](const WorkArea& match) {
    const xbase::Date date = matchDate(match);
    sayAt(m + 3, std::string(kit::dayName(date).substr(0, 3)));
    sayAfter(1, kit::shortDate(date));
    sayAfter(3, opponentName(30));
    sayAfter(3, fitted(match.get("HORA").asText(), 1));
    sayAfter(3, fitted(match.get("RESULT").asText(), 35));
    // The column is taken once, after the result, so that the second line of scores stands exactly
    // under the first.
    const int scores = kit::ppCol() + 3;
    sayAt(scores, store::showScores(match, false, true));
    if (match.get("OVERS3RD").asNumber() + match.get("OVERS4TH").asNumber() > 0) {
      moveDown(1);
      sayAt(scores, store::showScores(match, false, true, true));
    }
  });
  if (any) kit::printPS(kit::ppRow() + 2, m + 79, "First to bat marked with *");
}

// Two passes over the ranges are needed for each match: a share can't be printed until all ten
// counts are added up. With 11 in all and 2 in a range, the share is 2 / 11, or 18%.
void printRunScores() {
  TLR_OP("PRINTRUNSCORES");
  RankedReport report(17);
  const int m = kit::aPageSet().margin;
  report.setLook(listLook("MATCH - PLAYER RUNS SCORED RANGES",
                          " MATCH DATE   OPPONENTS                 DNB      ZERO     1-9     10-19"
                          "    20-29    30-39    40-49    50-74    75-99    100+",
                          m, 0));
  std::array<double, kRanges.size()> sums{};
  const bool any = eachMatch(report, [&](const WorkArea& match) {
    double all = 0;
    for (const char* range : kRanges) all += field(match, range);
    sayAt(m + 1, kit::shortDate(matchDate(match)));
    sayAfter(2, opponentName(23));
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
      const xbase::Value count = match.get(kRanges[i]);
      sums[i] += count.asNumber();
      sayAfter(1, pictured(count, "@Z"));
      sayAfter(1, pictured(ratio(count.asNumber(), all) * 100, "@Z 999%"));
    }
  });
  if (!any) return;

  // The closing shares divide by the counts of all matches together, so a match with more players
  // weighs more; they are not averages of the shares above.
  double all = 0;
  for (const double sum : sums) all += sum;
  const bool textFile = kit::aPageSet().textFile;
  const std::string rule =
      "-------- --------  -------  -------  -------  -------  -------  -------  -------  -------";
  if (textFile) {
    kit::printPS(kit::ppRow() + 1, m + 37, rule);
  } else {
    kit::setLPI(8);
    kit::printPS(kit::ppRow() + 1, m + 37, rule, {.style = print::kStyleBold});
    // Six lines an inch must be set again here, or the totals and all below them would be spaced
    // at eight.
    kit::setLPI(6);
  }
  kit::printPS(kit::ppRow() + 1, m + 14, "TOTALS:", {.style = print::kStyleBold});
  // Each sum and share ends under the column of counts and shares above it.
  for (std::size_t i = 0; i < sums.size(); ++i) {
    // The last three ranges (i of 7 and up) get three digits at the column itself, the others four
    // digits from one cell further left, so both end in the same cell: the first sum fills 37 to
    // 40, under counts in 38 to 40.
    const int count = m + kFirstCount + kRangeStride * static_cast<int>(i);
    const bool narrow = i >= sums.size() - 3;
    sayAt(narrow ? count : count - 1, pictured(sums[i], narrow ? "@Z 999" : "@Z 9999"));
    sayAt(count + 4, pictured(ratio(sums[i], all) * 100, "@Z 999%"));  // 100% too
  }
  kit::setCPI(10);
  // SCOREDNB, the first sum, is in the shares but is not an innings, so it comes off here: 110
  // counted with 20 of them in SCOREDNB gives 90.
  kit::printPS(kit::ppRow() + 2, 0,
               "Total number of Batters' Innings: " + pictured(all - sums[0], "@B 99,999"),
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = 12,
                .style = print::kStyleBold});
}

void printAgeAnalysis() {
  TLR_OP("PRINTAGEANALYSIS");
  RankedReport report(17);
  const int m = kit::aPageSet().margin;
  report.setLook(listLook("MATCH - PLAYER AGE ANALYSIS",
                          " MATCH DATE  OPPONENTS              VENUE TEAM AVERAGE AGE    YOUNGEST "
                          "PLAYER IN THE TEAM         OLDEST PLAYER IN THE TEAM          ",
                          m, 0));
  // Ages and heads are summed apart so that the closing average is per player: 330 over 11 and 180
  // over 9 give 510 / 20 = 25.5, where the mean of the two team averages would be 25.
  double ages = 0;
  double players = 0;
  bool missing = false;
  const bool any = eachMatch(report, [&](const WorkArea& match) {
    const xbase::Date date = matchDate(match);
    const bool incomplete = match.get("AGEMISSING").asLogical();
    const double combined = field(match, "COMBAGE");
    const double fielded = field(match, "PLAYERS");
    ages += combined;
    players += fielded;
    missing = missing || incomplete;
    // The age is the one on the day of the match, in days from birth. The star of an incomplete
    // match takes two of the 35 cells, so a long name loses its end sooner.
    const auto player = [&](const char* name, const char* born) {
      const xbase::Date birth = match.get(born).asDate();
      return fitted((incomplete ? "* " : "") + kit::trimmed(match.get(name).asText()) + ": " +
                        stats::ageDetail(static_cast<double>(date.daysSince(birth)), false),
                    35);
    };
    sayAt(m, kit::shortDate(date));
    sayAfter(2, opponentName(25));
    sayAfter(1, fitted(match.get("HORA").asText(), 1));
    // The text is exactly 19 characters, the width of the column. Only the row's average is
    // replaced: the match's ages are already in the sums, and `missing` brings the warning at the
    // end.
    sayAfter(2, fitted(incomplete ? "Incomplete DOB data"
                                  : stats::ageDetail(ratio(combined, fielded), false),
                       19));
    sayAfter(1, player("YOUNGNAME", "YOUNGEST"));
    sayAfter(1, player("OLDNAME", "OLDEST"));
  });
  if (!any) return;

  const kit::PrintSettings note{.justify = print::kJustifyCentre,
                                .font = kHeadingFont,
                                .size = 12,
                                .style = print::kStyleBold};
  // Whichever closing line comes first stands three rows below the list; the warning drops to two
  // only when the average was printed above it.
  int gap = 3;
  if (ages > 0) {
    kit::printPS(kit::ppRow() + gap, 0,
                 "Combined Average Age for the matches listed is " +
                     stats::ageDetail(ratio(ages, players), false),
                 note);
    gap = 2;
  }
  if (missing) {
    kit::PrintSettings warning = note;
    warning.foreground = print::kColourRed;
    kit::printPS(kit::ppRow() + gap, 0,
                 "WARNING: Player DOB data incomplete so Age Analysis is unreliable.", warning);
  }
}

}  // namespace tlr::reports
