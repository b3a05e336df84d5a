// The team figures of one selected match: its row in TEAMRES, and in its
// season's TEAMRECS row the results by venue and batting order, the innings
// counts, the first and latest match, and the highest and lowest team
// scores with their texts.
//
// The caller positions the match: FIXTURES on its record (OPPONENT and
// TEAMTYPE follow it), INDIV on the match's first kept row.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"
#include "store/held_rows.h"

namespace tlr::stats {

// Which innings (1 to 4) of a match were the club's and which the
// opposition's, first pair then second pair: the club's are the 1st, then
// the 3rd (the 4th after a follow-on) when it batted first; the 2nd, then
// the 4th (the 3rd after a follow-on) when it batted second.
struct InningsSides {
  std::array<int, 2> club;
  std::array<int, 2> opposition;
};
InningsSides inningsSides(bool clubBattedFirst, bool followOn);

// INSERTTEAMREC: appends the season row of `label` with its start values;
// the match is its oldest.
void insertTeamRec(std::string_view label, xbase::Date matchDate);

// TEAMRECS's season rows as the averages walk records its matches: the
// row of each label found once, and each row's latest match (written for
// every match, and only the season's last one stays) held in memory until
// write().
class SeasonRows {
 public:
  // TEAMRES, which gets a row for every match walked, holds its appended
  // rows back meanwhile (dbf::Table::holdAppends) until write() or the end
  // of the walk.
  explicit SeasonRows(dbf::WorkArea& teamRecs);
  ~SeasonRows();
  SeasonRows(const SeasonRows&) = delete;
  SeasonRows& operator=(const SeasonRows&) = delete;

  // TEAMRECS on the row of the label; false when there is none.
  bool seek(std::string_view label);
  // The row just appended for the label, which TEAMRECS stands on.
  void added(std::string_view label);
  // The held row of the record TEAMRECS stands on.
  store::HeldRow& latest();
  // The areas a match is recorded from and into, found once for the walk.
  dbf::WorkArea& teamRecs() { return teamRecs_; }
  dbf::WorkArea& fixtures() { return found(fixturesArea_, "FIXTURES"); }
  dbf::WorkArea& teamResults() { return found(teamResArea_, "TEAMRES"); }
  dbf::WorkArea& indiv() { return found(indivArea_, "INDIV"); }
  // The match FIXTURES stands on as the latest of the row TEAMRECS stands
  // on: its text is worked out now for the row's first match, and for a
  // later one only when write() comes, if it is still the row's latest.
  void latestMatch(dbf::WorkArea& fixtures);
  void write();

 private:
  void endTeamResHold();
  void writeLatestMatches();
  static dbf::WorkArea& found(dbf::WorkArea*& area, std::string_view alias);

  dbf::WorkArea& teamRecs_;
  std::unordered_map<std::string, std::uint32_t> rows_;
  store::HeldRows latest_;
  dbf::Table* teamRes_ = nullptr;  // while it holds its appends
  // Whether every latest match's text fits the memo block its first took,
  // so that the texts between the first and last change no block (-1
  // until worked out).
  int textsFitOneBlock_ = -1;
  // Each row's FIXTURES record of its latest match, once it has its first.
  std::unordered_map<std::uint32_t, std::uint32_t> latestMatches_;
  dbf::WorkArea* fixtures_ = nullptr;
  dbf::WorkArea* fixturesArea_ = nullptr;
  dbf::WorkArea* teamResArea_ = nullptr;
  dbf::WorkArea* indivArea_ = nullptr;
};

// FIXTUREDATA: records the match in TEAMRES and in its season row (added
// when missing), the season's latest match in the row `seasons` holds.
// INDIV is selected afterwards.
void fixtureData(std::string_view label, xbase::Date matchDate, SeasonRows& seasons);

// MATCHSUMMARYDATA: the season row's highest and lowest scores from the
// match. INDIV is selected afterwards.
void matchSummaryData();

// TEXTPERFORMANCE: "All out (9) for 85 by Little Snoring at ..." or
// "85 all out (9) against ...", by the score style. A lowest score also
// notes whether it came in a match won by the side that made it.
std::string textPerformance(bool highest, double runs, double wickets, bool allOut, int innings);

}  // namespace tlr::stats
