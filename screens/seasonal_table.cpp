/*
 * Turns the rows of TEAMRECS into a table of text cells: a label column, one column per season and
 * a last column of averages and totals. The table kRows drives it: a row's Kind picks the formula
 * and layout, in seasonCellText for a season and in averageCell for the last column. The code
 * relies on the order of TEAMRECS, whose last row stands for all seasons. Header and cells are
 * built by separate walks with the same limits, so a change to one must be made in the other or
 * the columns no longer match.
 */
#include "screens/seasonal_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/text_layout.h"
#include "platform/ui/picture.h"

namespace tlr::screens {

namespace {

using xbase::Value;

// A new kind needs a case in both seasonCellText and averageCell, and in largestTotal too if it
// shows a total; without one its cells come out empty.
enum class Kind {
  Blank,       // a label or a spacer, no cells
  Played,      // matches played: the four venue-and-order counts
  Result,      // a result's four counts, share of played
  Count,       // innings
  Ratio,       // field / of
  Share,       // runs or wickets, share of the side's total
  Rule,        // "_" under the shares
  Total,       // the side's total
  AgeHeading,  // "Yrs Days"
  Age,         // the side's average age
};

struct StatRow {
  std::string_view label;
  Kind kind = Kind::Blank;
  std::string_view field{};  // a result's name, or the field shown
  std::string_view of{};     // the divisor of a ratio, the total of a share
};

// Fifteen blanks, as wide as the labels; it also serves as the heading of the label column.
constexpr std::string_view kGap = "               ";

// The statistic rows in order: the club's side is "C", the opponents' "O".
constexpr std::array<StatRow, kSeasonalRows> kRows{{
    {"  Played       ", Kind::Played},
    {"  Won          ", Kind::Result, "WON"},
    {"  Lost         ", Kind::Result, "LOST"},
    {"  Drawn        ", Kind::Result, "DRAWN"},
    {"  Tied         ", Kind::Result, "TIED"},
    {"  Abandoned    ", Kind::Result, "ABAND"},
    {kGap},
    {"BATTING:       "},
    {"  Innings      ", Kind::Count, "CINNINGS"},
    {"  Runs per Inns", Kind::Ratio, "CTOTRUNS", "CINNINGS"},
    {"  Wkts per Inns", Kind::Ratio, "CTOTWKTS", "CINNINGS"},
    {"  Runs per Wkt ", Kind::Ratio, "CTOTRUNS", "CTOTWKTS"},
    {"  Batter's Ave ", Kind::Ratio, "CBATRUNS", "CTOTWKTS"},
    {kGap},
    {"FIELDING:      "},
    {"  Innings      ", Kind::Count, "OINNINGS"},
    {"  Runs per Inns", Kind::Ratio, "OTOTRUNS", "OINNINGS"},
    {"  Wkts per Inns", Kind::Ratio, "OTOTWKTS", "OINNINGS"},
    {"  Runs per Wkt ", Kind::Ratio, "OTOTRUNS", "OTOTWKTS"},
    {"  Batter's Ave ", Kind::Ratio, "OBATRUNS", "OTOTWKTS"},
    {kGap},
    {"SCORES FOR:    "},
    {"  Batter's     ", Kind::Share, "CBATRUNS", "CTOTRUNS"},
    {"  Byes         ", Kind::Share, "CBYES", "CTOTRUNS"},
    {"  Leg Byes     ", Kind::Share, "CLEGBYES", "CTOTRUNS"},
    {"  Wides        ", Kind::Share, "CWIDES", "CTOTRUNS"},
    {"  No Balls     ", Kind::Share, "CNOBALLS", "CTOTRUNS"},
    {kGap, Kind::Rule},
    {"  TOTAL        ", Kind::Total, "CTOTRUNS"},
    {kGap},
    {"SCORES AGAINST:"},
    {"  Batter's     ", Kind::Share, "OBATRUNS", "OTOTRUNS"},
    {"  Byes         ", Kind::Share, "OBYES", "OTOTRUNS"},
    {"  Leg Byes     ", Kind::Share, "OLEGBYES", "OTOTRUNS"},
    {"  Wides        ", Kind::Share, "OWIDES", "OTOTRUNS"},
    {"  No Balls     ", Kind::Share, "ONOBALLS", "OTOTRUNS"},
    {kGap, Kind::Rule},
    {"  TOTAL        ", Kind::Total, "OTOTRUNS"},
    {kGap},
    {"WICKETS LOST:  "},
    {"  Caught       ", Kind::Share, "CCAUGHT", "CTOTWKTS"},
    {"  Bowled       ", Kind::Share, "CBOWLED", "CTOTWKTS"},
    {"  L.B.W.       ", Kind::Share, "CLBW", "CTOTWKTS"},
    {"  Run Out      ", Kind::Share, "CRUNOUT", "CTOTWKTS"},
    {"  Stumped      ", Kind::Share, "CSTUMPED", "CTOTWKTS"},
    {"  Hit Wicket   ", Kind::Share, "CHITWKT", "CTOTWKTS"},
    {"  Other Out    ", Kind::Share, "COTHEROUT", "CTOTWKTS"},
    {kGap, Kind::Rule},
    {"  TOTAL        ", Kind::Total, "CTOTWKTS"},
    {kGap},
    {"WICKETS TAKEN: "},
    {"  Caught       ", Kind::Share, "OCAUGHT", "OTOTWKTS"},
    {"  Bowled       ", Kind::Share, "OBOWLED", "OTOTWKTS"},
    {"  L.B.W.       ", Kind::Share, "OLBW", "OTOTWKTS"},
    {"  Run Out      ", Kind::Share, "ORUNOUT", "OTOTWKTS"},
    {"  Stumped      ", Kind::Share, "OSTUMPED", "OTOTWKTS"},
    {"  Hit Wicket   ", Kind::Share, "OHITWKT", "OTOTWKTS"},
    {"  Other Out    ", Kind::Share, "OOTHEROUT", "OTOTWKTS"},
    {kGap, Kind::Rule},
    {"  TOTAL        ", Kind::Total, "OTOTWKTS"},
    {kGap},
    {"TEAM AVE AGE:  ", Kind::AgeHeading},
    {kGap, Kind::Age},
}};

double field(const dbf::WorkArea& row, std::string_view name) {
  return row.get(name).asNumber();
}

// A result's count over home and away, batting first and second.
double resultCount(const dbf::WorkArea& row, std::string_view result) {
  // For "WON" this adds H1WON, H2WON, A1WON and A2WON.
  double sum = 0;
  for (const char* slot : {"H1", "H2", "A1", "A2"}) sum += field(row, slot + std::string(result));
  return sum;
}

double played(const dbf::WorkArea& row) {
  return resultCount(row, "PLAYED");
}

// A zero divisor gives 0, so a season without matches or wickets shows zeros and nothing is
// divided by zero.
double ratio(double value, double divisor) {
  return divisor == 0 ? 0 : value / divisor;
}

std::string shown(double value, std::string_view picture) {
  return ui::transformFitting(Value::number(value), picture);
}

// A share as a percentage; the narrow picture holds 100 without its
// decimal ("  100%"), its blank before it kept.
std::string shareText(double share, std::string_view picture) {
  return shown(share, picture);
}

// Right-aligned in the cell; a longer text keeps its first 12 characters.
std::string seasonCell(std::string text) {
  const auto width = static_cast<std::size_t>(kSeasonCellWidth);
  // Text of exactly the cell width passes through unchanged.
  if (text.size() >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

std::string seasonCellText(const StatRow& stat, const dbf::WorkArea& row) {
  switch (stat.kind) {
    case Kind::Blank:
      return {};
    case Kind::Played:
      // The seven blanks stand where a result has its seven-character share, so the played count
      // lines up with the results below it.
      return seasonCell(shown(played(row), "9,999") + "       ");
    case Kind::Result: {
      // With 12 won of 20 played, the ratio is 0.6 and the cell shows 12 and 60.0%.
      const double count = resultCount(row, stat.field);
      return seasonCell(shown(count, "9,999") +
                        shareText(ratio(count, played(row)) * 100, " 999.9%"));
    }
    case Kind::Count:
      // Two blanks take the place of the ".9" in the ratio rows below, which keeps the units
      // digits in one column.
      return seasonCell(shown(field(row, stat.field), "999") + "  ");
    case Kind::Ratio:
      return seasonCell(shown(ratio(field(row, stat.field), field(row, stat.of)), "999.9"));
    case Kind::Share: {
      const double count = field(row, stat.field);
      return seasonCell(shown(count, "99,999") +
                        shareText(ratio(count, field(row, stat.of)) * 100, " 99.9%"));
    }
    case Kind::Rule:
      return std::string(kSeasonCellWidth, '_');
    case Kind::Total:
      // With a six-character count this makes 13 characters, and seasonCell cuts the last blank;
      // the six left match the width of a share, so the total stands under the counts.
      return seasonCell(shown(field(row, stat.field), "99,999") + "       ");
    case Kind::AgeHeading:
      return seasonCell("Yrs Days");
    case Kind::Age:
      return seasonCell(row.get("TEAMAGEDAT").asText());
  }
  return {};
}

// The display picture of SETPICTURE without its "@Sn " size prefix.
std::string pictureMask(double number) {
  // What follows the first blank is the mask; a picture without a blank is returned whole.
  const std::string picture = kit::setPicture(number);
  const std::size_t blank = picture.find(' ');
  return blank == std::string::npos ? picture : picture.substr(blank + 1);
}

// The pictures of the average-and-total cell, sized to the larger side's
// runs: the average with one decimal and a digit to spare, the total whole.
struct AveragePictures {
  std::string average;
  std::string total;
  // The 6 is the width of the share that follows the two figures, "999.9%" or " 99.9%".
  std::size_t width() const { return average.size() + total.size() + 6; }
};

// The largest total the column shows: the runs, or a count where no runs
// were recorded (the played matches, the results, the wickets).
double largestTotal(const dbf::WorkArea& all) {
  double most = std::max(field(all, "CTOTRUNS"), field(all, "OTOTRUNS"));
  // Ratios are passed over because averageCell shows no total for them; rules, blanks and the age
  // rows have no figure to measure.
  for (const StatRow& stat : kRows) {
    switch (stat.kind) {
      case Kind::Played:
        most = std::max(most, played(all));
        break;
      case Kind::Result:
        most = std::max(most, resultCount(all, stat.field));
        break;
      case Kind::Count:
      case Kind::Total:
      case Kind::Share:
        most = std::max(most, field(all, stat.field));
        break;
      default:
        break;
    }
  }
  return most;
}

AveragePictures averagePictures(const dbf::WorkArea& all, double seasons) {
  const double most = largestTotal(all);
  // Sizing for ten times the largest average gives the spare digit: 5,000 runs over 4 seasons
  // average 1,250, so the mask is asked for 12,500.
  std::string average = pictureMask(ratio(most, seasons) * 10);
  // Relies on the mask ending in two decimals, of which one is dropped.
  average.pop_back();  // one decimal place
  std::string total = pictureMask(most);
  // Relies on the mask having a decimal point; the point and all after it are cut.
  total.erase(total.find('.'));
  // The blanks that part the figures belong to the pictures, so width() counts them.
  return {average + "  ", total + " "};
}

std::string averageCell(const StatRow& stat, const dbf::WorkArea& all, double seasons,
                        const AveragePictures& pictures) {
  // A total of 300 over 4 seasons gives 75.0 followed by 300.
  const auto averageAndTotal = [&](double value) {
    return shown(ratio(value, seasons), pictures.average) + shown(value, pictures.total);
  };
  switch (stat.kind) {
    case Kind::Blank:
      return {};
    case Kind::Played: {
      std::string cell = averageAndTotal(played(all));
      // Played has no share, so the cell is filled with blanks to the width of the cells that do.
      cell.resize(std::max(cell.size(), pictures.width()), ' ');
      return cell;
    }
    case Kind::Result: {
      const double count = resultCount(all, stat.field);
      return averageAndTotal(count) + shareText(ratio(count, played(all)) * 100, "999.9%");
    }
    case Kind::Count:
    case Kind::Total:
      return averageAndTotal(field(all, stat.field));
    case Kind::Ratio:
      // The ratio is taken between the all-seasons figures, not averaged over the seasons: 1,000
      // runs for 50 wickets and 200 for 20 give 1,200 / 70 = 17.1, where the mean of 20 and 10
      // would be 15.
      return shown(ratio(field(all, stat.field), field(all, stat.of)), pictures.average);
    case Kind::Share: {
      const double count = field(all, stat.field);
      return averageAndTotal(count) + shareText(ratio(count, field(all, stat.of)) * 100, " 99.9%");
    }
    case Kind::Rule:
      return std::string(pictures.width(), '_');
    // Cells of this column do not go through seasonCell, so their leading blanks are written out.
    case Kind::AgeHeading:
      return "         Yrs Days";
    case Kind::Age:
      return "          " + all.get("TEAMAGEDAT").asText();
  }
  return {};
}

dbf::WorkArea* teamRecords() {
  return workspace().find("TEAMRECS");
}

// The rows of TEAMRECS in its order: the seasons, then all seasons.
int teamRecordRows(dbf::WorkArea& teamRecs) {
  // Counts by walking, which leaves the area at end of file: callers must move to a row before
  // reading, and hold a RecordKept if the old position matters.
  int rows = 0;
  for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) ++rows;
  return rows;
}

}  // namespace

std::vector<std::string> makeStatsHeader() {
  std::vector<std::string> header{std::string(kGap)};
  dbf::WorkArea* teamRecs = teamRecords();
  if (teamRecs == nullptr) return header;
  const kit::RecordKept kept(*teamRecs);
  const int rows = teamRecordRows(*teamRecs);
  // One season and the all-seasons row leave nothing to compare, so the label heading stands
  // alone. makeStats makes the same test.
  if (rows <= 2) return header;
  teamRecs->goTop();
  // Stops before the last row, which is all seasons. Five rows give four season headings, and with
  // the label and average headings six entries.
  for (int season = 1; season < rows; ++season, teamRecs->skip()) {
    header.push_back(
        kit::padCentre(kit::trimmed(teamRecs->get("SEASON").asText()), kSeasonCellWidth));
  }
  header.emplace_back("   AVERAGE / TOTAL  % ");
  return header;
}

// Gives each statistic its label and then one cell per season; the average column is left for
// cumAveStats. Without TEAMRECS, or with two rows or fewer, the rows hold their labels alone.
StatsRows makeStats() {
  StatsRows table;
  table.reserve(kRows.size());
  for (const StatRow& stat : kRows) table.push_back({std::string(stat.label)});
  dbf::WorkArea* teamRecs = teamRecords();
  if (teamRecs == nullptr) return table;
  const kit::RecordKept kept(*teamRecs);
  const int rows = teamRecordRows(*teamRecs);
  if (rows <= 2) return table;
  teamRecs->goTop();
  for (int season = 1; season < rows; ++season, teamRecs->skip()) {
    // One TEAMRECS row fills one column, so table[i] must stay in step with kRows[i].
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      table[i].push_back(seasonCellText(kRows[i], *teamRecs));
    }
  }
  return table;
}

// Writes the average-and-total cell of each statistic into `column`, replacing what is there. It
// leaves TEAMRECS on its last row, so a caller that needs the old position must keep it, as
// seasonalComparison does.
void cumAveStats(StatsRows& rows, std::size_t column) {
  dbf::WorkArea* teamRecs = teamRecords();
  if (teamRecs == nullptr) return;
  const int count = teamRecordRows(*teamRecs);
  teamRecs->goBottom();
  if (teamRecs->eof()) return;
  // The all-seasons row is not a season: five rows count as four. With that row alone this is 0,
  // and ratio turns the averages into 0.
  const double seasons = count - 1;
  const AveragePictures pictures = averagePictures(*teamRecs, seasons);
  for (std::size_t i = 0; i < rows.size() && i < kRows.size(); ++i) {
    // A row that ends before the column is first filled up with empty cells.
    if (rows[i].size() <= column) rows[i].resize(column + 1);
    rows[i][column] = averageCell(kRows[i], *teamRecs, seasons, pictures);
  }
}

SeasonalComparison seasonalComparison() {
  SeasonalComparison table{makeStatsHeader(), makeStats()};
  dbf::WorkArea* teamRecs = teamRecords();
  // A header this short means there were too few seasons, so there is no average column to fill.
  if (teamRecs == nullptr || table.header.size() < 3) return table;
  const kit::RecordKept kept(*teamRecs);
  // The last heading has no cells yet: makeStats gave each row one cell fewer than the header has
  // entries, and this call adds the missing one.
  cumAveStats(table.rows, table.header.size() - 1);
  return table;
}

}  // namespace tlr::screens
