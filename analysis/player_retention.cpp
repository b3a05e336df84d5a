// The player retention: one pass over the baseline season and the seasons
// after it counts each player's appearances and junior flag per season;
// then each analysed season is compared with the one before it, player by
// player in name order, into the ten category rows.
#include <array>
#include <cstdlib>
#include <string>

#include "analysis/squad_analyses.h"
#include "analysis/squad_tables.h"
#include "analysis/squad_walk.h"
#include "analysis/work_table_setup.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/season_label.h"
#include "registers/register_form_support.h"
#include "stats/ave_rows.h"
#include "stats/table_fields.h"
#include "store/stored_match.h"

namespace tlr::analysis {
namespace {

using stats::add;
using stats::num;
using xbase::Date;
using xbase::Value;

constexpr std::string_view kNotReached = "n/a";

// The category rows, by their place in kRetentionRows.
enum Row {
  kSeniorSelections,
  kJuniorSelections,
  kSeniorPlayers,
  kJuniorPlayers,
  kReturning,
  kJuniorToSenior,
  kNewSeniors,
  kNewJuniors,
  kLostSeniors,
  kLostJuniors,
};

constexpr int kColumns = kRetentionSeasons - 1;

// Counts and names of the category rows per analysed season (column 0 is
// season 2).
struct Categories {
  std::array<std::array<int, kColumns>, kRetentionRows.size()> counts{};
  std::array<std::array<std::string, kColumns>, kRetentionRows.size()> names{};

  void count(Row row, int season, int amount = 1) {
    counts[static_cast<std::size_t>(row)][static_cast<std::size_t>(season - 2)] += amount;
  }
  void name(Row row, int season, const std::string& line) {
    count(row, season);
    names[static_cast<std::size_t>(row)][static_cast<std::size_t>(season - 2)] += line;
  }
};

std::string pldField(int season) {
  return "Y" + std::to_string(season) + "PLD";
}
std::string juniorField(int season) {
  return "Y" + std::to_string(season) + "JNR";
}

// One player's part in season `season` against the season before it.
void comparePlayer(const dbf::WorkArea& ave, int season, int firstYear, Categories& rows) {
  const std::string name = registers::playerFullName(
      ave.get("FIRSTNAME").asText(), ave.get("INITIALS").asText(), ave.get("SURNAME").asText());
  const auto line = [&name](double appearances) {
    return name + " (" + std::to_string(static_cast<int>(appearances)) + ")\r\n";
  };
  const double played = num(ave, pldField(season));
  const double playedBefore = num(ave, pldField(season - 1));
  const bool junior = ave.get(juniorField(season)).asLogical();
  const bool juniorBefore = ave.get(juniorField(season - 1)).asLogical();

  if (played > 0) {
    if (junior) {
      rows.name(kJuniorPlayers, season, line(played));
      rows.count(kJuniorSelections, season, static_cast<int>(played));
    } else {
      rows.name(kSeniorPlayers, season, line(played));
      rows.count(kSeniorSelections, season, static_cast<int>(played));
      if (juniorBefore) rows.name(kJuniorToSenior, season, line(played));
    }
    if (playedBefore == 0) {
      if (ave.get("DEBUT").asDate().year() == firstYear) {
        rows.name(junior ? kNewJuniors : kNewSeniors, season, line(played));
      } else {
        rows.name(kReturning, season, line(played));
      }
    }
  } else if (playedBefore > 0) {
    rows.name(juniorBefore ? kLostJuniors : kLostSeniors, season, line(playedBefore));
  }
}

void writeCategories(dbf::WorkArea& teamRecs, const Categories& rows) {
  for (std::size_t row = 0; row < kRetentionRows.size(); ++row) {
    teamRecs.appendBlank();
    stats::putText(teamRecs, "DESCRIPT", kRetentionRows[row]);
    for (int column = 0; column < kColumns; ++column) {
      const auto at = static_cast<std::size_t>(column);
      const std::string suffix = std::to_string(column + 1);
      stats::put(teamRecs, "YEAR" + suffix, rows.counts[row][at]);
      if (!rows.names[row][at].empty()) {
        teamRecs.set("MEMO" + suffix, Value::text(rows.names[row][at]));
      }
    }
  }
  teamRecs.commit();
}

}  // namespace

bool playerRetention(std::string_view /*job*/, std::string_view filter, AnalysisParams& params,
                     bool wholeHistory, Date baseline, Date end) {
  TLR_OP("PLAYERRETENTION");
  params.success = false;
  SquadGauge gauge(wholeHistory, baseline, end);
  if (!createRetentionTables()) return false;
  for (int slot = 7; slot <= 11; ++slot) {
    params.selection.slot(slot) = Value::text(std::string(kNotReached));
  }

  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& ave = *tables.find("AVE");
  ave.setOrder(kRetentionCodeOrder);

  // The label of each season reached, from the baseline (season 1) on.
  std::array<std::string, kRetentionSeasons + 1> labels;
  int season = 1;
  labels[1] = seasonOf(baseline);
  std::string lastMatch;
  const SquadWalkEnd walked = walkSquadRows(filter, baseline, end, gauge, [&] {
    // The season is settled once per match, at its first row taken.
    const std::string match = store::matchKey(indiv);
    if (match != lastMatch) {
      lastMatch = match;
      const std::string label = seasonOf(indiv.get("MATCHDATE").asDate());
      if (label != labels[static_cast<std::size_t>(season)]) {
        if (season == kRetentionSeasons) return false;  // a seventh season
        ++season;
        labels[static_cast<std::size_t>(season)] = label;
        // Slots 7 to 11 label the analysed seasons 2 to 6.
        params.selection.slot(5 + season) = Value::text(stats::trimmed(label));
      }
    }
    if (!ave.seek(Value::number(num(indiv, "CODE")))) {
      stats::insertAveRec("PR");
      zeroNumericFields(ave);
      stats::put(ave, "CODE", num(indiv, "CODE"));
      for (int each = 1; each <= kRetentionSeasons; ++each) {
        ave.set(juniorField(each), Value::logical(false));
      }
    }
    if (num(ave, pldField(season)) == 0) {
      const bool junior = isJunior(ave.get("DOB").asDate(), indiv.get("MATCHDATE").asDate());
      ave.set(juniorField(season), Value::logical(junior));
    }
    add(ave, pldField(season), 1);
    return true;
  });
  ave.commit();
  if (walked == SquadWalkEnd::Aborted) return false;

  ave.setOrder(kRetentionNameOrder);
  tables.select(&ave);
  ave.goTop();
  if (ave.eof()) return false;
  params.success = true;

  // Only the seasons the walk reached are compared: a season it never came
  // to has no matches, and its players are not lost.
  Categories rows;
  for (int compared = 2; compared <= season; ++compared) {
    const int firstYear =
        std::atoi(labels[static_cast<std::size_t>(compared)].substr(0, 4).c_str());
    for (ave.goTop(); !ave.eof(); ave.skip()) comparePlayer(ave, compared, firstYear, rows);
  }
  writeCategories(*tables.find("TEAMRECS"), rows);
  ave.goTop();
  return true;
}

}  // namespace tlr::analysis
