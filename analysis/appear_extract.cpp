/*
 * Turns the selected INDIV rows of a player into display rows of AVE. appearExtract() sets AVE up
 * and starts the walk, which calls addAppearance() for each kept row; that copies the FIXTURES
 * fields and adds three texts laid out in fixed columns. The work goes through the workspace's
 * shared tables, so the record positions and the selected area left behind are part of the result.
 * Success is reported only when the walk was not aborted and left at least one row.
 */
#include "analysis/appear_extract.h"

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/indiv_walk.h"
#include "analysis/request_tables.h"
#include "data/overs.h"
#include "data/request_params.h"
#include "entry/dismissals.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "platform/ui/picture.h"
#include "stats/table_fields.h"
#include "store/dismissal_code.h"

namespace tlr::analysis {
namespace {

using stats::num;
using xbase::Date;
using xbase::str;
using xbase::Value;

// In the order of the dismissal list.
constexpr std::array<std::string_view, 15> kAbbreviations{"n/o", "Ct ", "Bld", "LBW", "r/o",
                                                          "St ", "HW ", "HtB", "HBT", "T/O",
                                                          "OtF", "Ret", "Ret", "Abs", "DNB"};
// Abbreviations are found by position, so a dismissal added to the list without one here has to
// stop the build.
static_assert(kAbbreviations.size() == entry::kDismissals.size());

// Codes count from 1: code 2 reads entry 1, "Ct ". A code outside the list gives three blanks, so
// the column keeps its width.
std::string abbreviation(int dismissal) {
  if (dismissal < 1 || dismissal > static_cast<int>(kAbbreviations.size())) {
    return std::string(3, ' ');
  }
  return std::string(kAbbreviations[static_cast<std::size_t>(dismissal - 1)]);
}

// A zero still takes its full width, so the columns after it stay aligned.
std::string blankWhenZero(double value, int width) {
  return value == 0 ? std::string(static_cast<std::size_t>(width), ' ') : str(value, width);
}
// The dash stands at the right edge of the column: a zero in width 2 gives " -".
std::string dashWhenZero(double value, int width) {
  return value == 0 ? std::string(static_cast<std::size_t>(width - 1), ' ') + "-"
                    : str(value, width);
}

// Without a CONTROL table the runs come before the wickets.
bool wicketsFirstStyle() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && control->get("AUSSCORE").asLogical();
}

// One kept row into AVE.
void addAppearance(dbf::WorkArea& ave, const dbf::WorkArea& indiv, const dbf::WorkArea& fixtures,
                   bool secondPairMarked, bool wicketsFirst) {
  ave.appendBlank();
  const int matchFields = static_cast<int>(fixtures.table().fields().size());
  // The copy goes by field position, so AVE has to begin with the fields of FIXTURES in the same
  // order.
  for (int field = 0; field < matchFields; ++field) ave.set(field, fixtures.fieldValue(field));
  // This has to follow the copy, which supplies the team type: for job A, a row of innings 3 or
  // later with team type 2 becomes 2.5.
  if (secondPairMarked && num(indiv, "INNINGS") >= 3) {
    stats::put(ave, "TEAMTYPE", num(ave, "TEAMTYPE") + 0.5);
  }
  stats::putText(ave, "BATTING", battingText(indiv));
  // A row without a bowling position keeps the BOWLING text blank, as appendBlank() left it.
  if (num(indiv, "BOWLORDER") > 0) {
    stats::putText(ave, "BOWLING", bowlingText(indiv, wicketsFirst, ballsPerOver()));
  }
  stats::putText(ave, "FIELDING", fieldingText(indiv));
}

// Emptying is enough only when AVE is already open in the appearances layout; in any other case
// the file is made anew, and false means that this failed.
bool setUpTable() {
  if (appearancesOpen()) {
    workspace().find("AVE")->zap();
    return true;
  }
  return makeAppearancesFile();
}

// A missing argument reads as an empty text here, and as an empty date in dateArg().
std::string textArg(const std::vector<Value>& args, std::size_t i) {
  return i < args.size() ? args[i].asText() : std::string();
}
Date dateArg(const std::vector<Value>& args, std::size_t i) {
  return i < args.size() ? args[i].asDate() : Date();
}

}  // namespace

std::string battingText(const dbf::WorkArea& row) {
  const int dismissal = store::storedDismissalCode(row.get("HOWOUT").asText());
  if (dismissal == entry::kDidNotBat || dismissal == entry::kAbsent) {
    // All three layouts come to 34 characters, here 3 + 28 + 3, so the abbreviation stands in the
    // same last three columns in each.
    return " - " + std::string(28, ' ') + abbreviation(dismissal);
  }
  const std::string position = str(num(row, "BATORDER"), 2);
  if (dismissal == entry::kTimedOut)
    return position + std::string(29, ' ') + abbreviation(dismissal);
  const double score = num(row, "SCORE");
  const double balls = num(row, "BALLSFACED");
  // The strike rate is runs per 100 balls: 45 off 60 gives 75.0. With no balls recorded it stays
  // blank, which also avoids dividing by zero.
  return position + str(score, 5) + blankWhenZero(balls, 4) +
         blankWhenZero(num(row, "DOTBALLSFA"), 4) + blankWhenZero(num(row, "FOURS"), 4) +
         blankWhenZero(num(row, "SIXES"), 4) +
         (balls > 0 ? str(score / balls * 100, 6, 1) : std::string(6, ' ')) + "  " +
         abbreviation(dismissal);
}

std::string bowlingText(const dbf::WorkArea& row, bool wicketsFirst, int ballsPerOver) {
  const double overs = num(row, "OVERS");
  const double runs = num(row, "RUNS");
  // Both forms take four places: one decimal when the overs have a part over, otherwise two digits
  // and two blanks. Without the padding the later columns would shift.
  const std::string oversText = oversHasDec(overs) ? str(overs, 4, 1) : str(overs, 2) + "  ";
  const std::string runsText = str(runs, 3);
  const std::string wickets = dashWhenZero(num(row, "WICKETS"), 2);
  const double average = num(row, "AVERAGE");
  return str(num(row, "BOWLORDER"), 2) + "  " + oversText + " " +
         dashWhenZero(num(row, "MAIDENS"), 2) + " " +
         (wicketsFirst ? wickets + " " + runsText : runsText + " " + wickets) + " " +
         blankWhenZero(num(row, "DOTBALLSBO"), 3) + " " +
         (average == 0 ? std::string("   - ") : str(average, 5, 1)) + " " +
         str(calcBallsBowled(false, overs, runs, ballsPerOver), 5, 2);
}

std::string fieldingText(const dbf::WorkArea& row) {
  // An empty field still gives one blank, which holds the place of the mark.
  const auto mark = [&row](std::string_view field) {
    const std::string text = row.get(field).asText();
    return text.empty() ? std::string(" ") : text.substr(0, 1);
  };
  return blankWhenZero(num(row, "FLDRUNOUTS"), 3) +
         ui::transform(row.get("CATCHES"), "@Z 999,999") +
         ui::transform(row.get("STUMPINGS"), "@Z 999,999") + std::string(7, ' ') + mark("WKEEPER") +
         std::string(6, ' ') + mark("CAPTAIN");
}

bool appearExtract(std::string_view filter, AnalysisParams& params, Date start, Date end,
                   bool wholeHistory, std::string_view job) {
  TLR_OP("APPEAREXTRACT");
  // Cleared first, so that every early return below reports failure to a caller that looks only at
  // the parameters.
  params.success = false;
  dbf::Workspace& tables = workspace();
  const kit::ScreenImage screen = kit::screenSave();
  const std::string colour = storeUi().setColour(kit::kDialogColour);
  storeUi().drawGauge("SCANNING FILES");
  const int total = matchesToScan(wholeHistory, start, end);
  if (!setUpTable()) {
    storeUi().setColour(colour);
    kit::screenRest(screen);
    return false;
  }

  dbf::WorkArea& ave = *tables.find("AVE");
  const bool secondPairMarked = job == "A";
  const bool wicketsFirst = wicketsFirstStyle();
  // Noted during the walk, because INDIV has to be put back on this row once the walk is over.
  std::uint32_t lastKept = 0;
  const WalkEnd walked = walkSelectedRows(
      filter, start, end, total, [&](dbf::WorkArea& indiv, dbf::WorkArea& fixtures) {
        addAppearance(ave, indiv, fixtures, secondPairMarked, wicketsFirst);
        lastKept = indiv.recordNumber();
      });
  storeUi().setColour(colour);
  ave.commit();
  ave.setOrder(kAppearancesDateOrder);
  ave.goTop();
  kit::screenRest(screen);
  // After an abort AVE still holds the rows read so far, but the answer is false and no message is
  // shown. Screen and colour have been restored by then.
  if (walked == WalkEnd::Aborted) return false;
  // Being at the end straight after goTop() means that the walk kept no row.
  if (ave.eof()) {
    kit::errorBeep();
    kit::alertBox("ERROR:  No matching records found for criteria selected!", {},
                  kit::kErrorColour);
    return false;
  }
  // The relations, back after the walk, bring the player's register row.
  tables.find("INDIV")->goTo(lastKept);
  tables.select(&ave);
  params.success = true;
  return true;
}

void registerAppearExtract() {
  kit::operations().add("APPEAREXTRACT", [](const std::vector<Value>& args) {
    AnalysisParams fresh;
    // With no request's array on hand a local one takes the outcome, and the caller learns it from
    // the returned logical alone.
    AnalysisParams& params = requestParams() != nullptr ? *requestParams() : fresh;
    appearExtract(textArg(args, 0), params, dateArg(args, 1), dateArg(args, 2),
                  args.size() > 3 && args[3].asLogical(), textArg(args, 4));
    return Value::logical(params.success);
  });
}

}  // namespace tlr::analysis
