/*
 * Records one match at a time into TEAMRES and into its season's TEAMRECS row. fixtureData copies
 * the match, finds or adds the season row, weighs the scores against the season's records and
 * counts results and innings. SeasonRows lives through the whole walk: it remembers where each
 * season's row is and holds back the latest-match figures, so write() must be called once the last
 * match is recorded. The texts are built from the record FIXTURES stands on, so that area must not
 * move while a match is being recorded. No dates are compared, so the matches must come oldest
 * first for the first and latest match to be right.
 */
#include "stats/team_figures.h"

#include <cassert>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/memo.h"
#include "platform/dbf/table.h"
#include "stats/table_fields.h"
#include "stats/work_tables.h"
#include "store/performance_texts.h"

namespace tlr::stats {
namespace {

using xbase::Date;
using xbase::Value;

// Start values of the records that look for the lowest score.
constexpr double kNoLowScoreRuns = 999;
constexpr double kNoLowScoreWickets = 99;
constexpr double kNoAge = 99999;
// A season row has the text fields PART1DET to PART15DET, one for each wicket number.
constexpr int kRecordWickets = 15;

// The area must be open under this alias, for the result of the search is used without a test.
dbf::WorkArea& area(std::string_view alias) {
  return *workspace().find(alias);
}

// The first character of a text field; a blank for an empty one.
char firstLetter(const dbf::WorkArea& area, const FieldOf& field) {
  const xbase::Value value = area.fieldValue(field(area));
  const std::string& text = value.asText();
  return text.empty() ? ' ' : text.front();
}

// Adds one to a number field given by its number counted from 1, as
// add() does by name.
void addOne(dbf::WorkArea& area, int number) {
  // Field numbers count from 1 and area indexes from 0, so number 5 is index 4.
  const int index = number - 1;
  area.setNumber(index, area.number(index) + 1);
}

std::string whole(double number) {
  return std::to_string(std::llround(number));
}

// "Vs " and the match's opponents, venue and date.
std::string matchDetail() {
  // The full opponents text begins " against ", nine characters.
  return "Vs " + store::textOpponents(true, "FULL").substr(9);
}

// Whether every match's text fits one memo block, as the widths of the
// fields it is made of bound it: "Vs ", the opponents, " at ", the venue,
// " on ", the date and ".", and the memo's end mark.
bool matchTextsFitOneBlock(const dbf::WorkArea& fixtures) {
  // A missing area or field adds nothing to the sum. A field that is not of character type has no
  // width that bounds its text, so it counts as a whole block and makes the answer false.
  const auto width = [](const dbf::WorkArea* area, std::string_view name) {
    const int field = area == nullptr ? -1 : area->fieldIndex(name);
    if (field < 0) return 0;
    const dbf::FieldDef& def = area->table().fields()[static_cast<std::size_t>(field)];
    return def.type == 'C' ? def.width : static_cast<int>(dbf::kMemoBlockSize);
  };
  constexpr int kLongestDate = 16;
  // The fixed parts come to 30 characters, so the opponents' name and the venue together may take
  // up to the block size less 30.
  const int longest = 3 + width(workspace().find("OPPONENT"), "TEAMNAME") + 4 +
                      width(&fixtures, "VENUE") + 4 + kLongestDate + 1 + 2;
  return longest <= static_cast<int>(dbf::kMemoBlockSize);
}

struct InningsScore {
  double runs;
  double wickets;
  bool allOut;
};

InningsScore scoreOf(const dbf::WorkArea& fixtures, int innings) {
  static const FieldOf kTotal[] = {FieldOf("TOTAL1ST"), FieldOf("TOTAL2ND"), FieldOf("TOTAL3RD"),
                                   FieldOf("TOTAL4TH")};
  static const FieldOf kWickets[] = {FieldOf("WKTS1ST"), FieldOf("WKTS2ND"), FieldOf("WKTS3RD"),
                                     FieldOf("WKTS4TH")};
  static const FieldOf kAllOut[] = {FieldOf("ALLOUT1ST"), FieldOf("ALLOUT2ND"),
                                    FieldOf("ALLOUT3RD"), FieldOf("ALLOUT4TH")};
  // The innings must be 1 to 4; it is not checked before it picks from the arrays.
  const auto at = static_cast<std::size_t>(innings - 1);
  return {num(fixtures, kTotal[at]), num(fixtures, kWickets[at]), logical(fixtures, kAllOut[at])};
}

// The fields of a score record: the runs, the wickets and the text.
struct ScoreRecord {
  const char* text;
  FieldOf runs;
  FieldOf wickets;
};

// A record of the highest (or lowest) score, its fields named by a stem:
// BESTBAT -> BESTBATR, BESTBATW and the text BESTBAT.
void weighScore(dbf::WorkArea& teamRecs, const ScoreRecord& record, bool highest,
                const InningsScore& score, int innings) {
  const double recordRuns = num(teamRecs, record.runs);
  const double recordWickets = num(teamRecs, record.wickets);
  // On equal runs the wickets decide. A highest score of 250 for 6 gives way to 250 for 4, and a
  // lowest of 85 for 9 to 85 for 10. A score equal in both leaves the earlier record standing.
  const bool better =
      highest
          ? score.runs > recordRuns || (score.runs == recordRuns && score.wickets < recordWickets)
          : score.runs < recordRuns || (score.runs == recordRuns && score.wickets > recordWickets);
  if (!better) return;
  teamRecs.set(record.runs(teamRecs), Value::number(score.runs));
  teamRecs.set(record.wickets(teamRecs), Value::number(score.wickets));
  // textPerformance also sets the won flags of a lowest score, so it may be called only once the
  // record is known to be beaten.
  putText(teamRecs, record.text,
          textPerformance(highest, score.runs, score.wickets, score.allOut, innings));
}

// MATCHSUMMARYDATA over the areas given.
void summariseMatch(const dbf::WorkArea& fixtures, dbf::WorkArea& teamRecs);

}  // namespace

// The side following on bats twice running. A club that batted second and followed on has innings
// 2 and 3, and the opposition 1 and 4.
InningsSides inningsSides(bool clubBattedFirst, bool followOn) {
  if (clubBattedFirst) return {{1, followOn ? 4 : 3}, {2, followOn ? 3 : 4}};
  return {{2, followOn ? 3 : 4}, {1, followOn ? 4 : 3}};
}

void insertTeamRec(std::string_view label, Date matchDate) {
  TLR_OP("INSERTTEAMREC");
  dbf::WorkArea& teamRecs = area("TEAMRECS");
  // TEAMRECS is left standing on the new row, which SeasonRows::added() and the rest of
  // fixtureData count on.
  teamRecs.appendBlank();
  putText(teamRecs, "SEASON", label);
  teamRecs.set("OLDESTFIX", Value::date(matchDate));
  putText(teamRecs, "OLDESTDET", matchDetail());
  // The start values lie far above an ordinary innings, so the first one weighed becomes the
  // lowest: 180 is below 999. Left at zero, the record could not be beaten by any score with runs
  // in it.
  put(teamRecs, "BADBATR", kNoLowScoreRuns);
  put(teamRecs, "BADBATW", kNoLowScoreWickets);
  put(teamRecs, "BESTFIELDR", kNoLowScoreRuns);
  put(teamRecs, "BESTFIELDW", kNoLowScoreWickets);
  for (int wicket = 1; wicket <= kRecordWickets; ++wicket) {
    putText(teamRecs, "PART" + std::to_string(wicket) + "DET", "<None>");
  }
  put(teamRecs, "YOUNGEST", kNoAge);
  put(teamRecs, "TEAMYOUNGE", kNoAge);
}

SeasonRows::SeasonRows(dbf::WorkArea& teamRecs) : teamRecs_(teamRecs), latest_(teamRecs) {
  // TEAMRES may be absent here; teamRes_ then stays null and there is no hold to end.
  if (dbf::WorkArea* teamRes = workspace().find("TEAMRES")) {
    teamRes_ = &teamRes->table();
    teamRes_->holdAppends(true);
  }
}

SeasonRows::~SeasonRows() {
  // An exception leaving a destructor would end the program, so a failed write is caught here.
  // write() ends the hold too, and lets the same failure reach its caller.
  try {
    endTeamResHold();
  } catch (const dbf::DbfError&) {
    // The rows still held are written by the table's next read, commit or
    // close, where a failure is heard.
  }
}

void SeasonRows::endTeamResHold() {
  if (teamRes_ == nullptr) return;
  dbf::Table* teamRes = teamRes_;
  // Cleared before the call, so that if ending the hold throws, the destructor does not try it a
  // second time.
  teamRes_ = nullptr;
  teamRes->holdAppends(false);
}

// A label met before goes straight to its record without an index search, and TEAMRECS is not
// moved if it stands there already. A label not found is not remembered, so the caller can append
// its row and report it through added().
bool SeasonRows::seek(std::string_view label) {
  if (const auto known = rows_.find(std::string(label)); known != rows_.end()) {
    if (teamRecs_.eof() || teamRecs_.recordNumber() != known->second) teamRecs_.goTo(known->second);
    return true;
  }
  if (!teamRecs_.seek(Value::text(std::string(label)))) return false;
  rows_.emplace(std::string(label), teamRecs_.recordNumber());
  return true;
}

void SeasonRows::added(std::string_view label) {
  rows_.emplace(std::string(label), teamRecs_.recordNumber());
}

dbf::WorkArea& SeasonRows::found(dbf::WorkArea*& area, std::string_view alias) {
  // The alias is looked up on first use only, so an area must stay open, and be the same one, for
  // as long as this object is used.
  if (area == nullptr) area = workspace().find(alias);
  return *area;
}

store::HeldRow& SeasonRows::latest() {
  return latest_.row(teamRecs_.recordNumber());
}

void SeasonRows::latestMatch(dbf::WorkArea& fixtures) {
  const std::uint32_t row = teamRecs_.recordNumber();
  // Worked out once, at the first match, from field widths that stay the same through the walk.
  if (textsFitOneBlock_ < 0) textsFitOneBlock_ = matchTextsFitOneBlock(fixtures) ? 1 : 0;
  if (textsFitOneBlock_ == 1) {
    // With matches at records 10, 11 and 12 in one season, the text of 10 is made at once, then 11
    // and after it 12 are merely noted, and write() makes the text of 12 alone. If the texts might
    // not fit one block, this is passed over and every match's text is made as it comes.
    if (const auto known = latestMatches_.find(row); known != latestMatches_.end()) {
      known->second = fixtures.recordNumber();
      return;
    }
    fixtures_ = &fixtures;
    latestMatches_.emplace(row, 0);  // 0: the row holds its latest match's text
  }
  latest().set("NEWESTDET", Value::text(matchDetail()));
}

// The text of each row's latest match, FIXTURES (and the areas it leads)
// gone to that match for it and put back after.
void SeasonRows::writeLatestMatches() {
  if (fixtures_ == nullptr) return;
  dbf::WorkArea& fixtures = *fixtures_;
  fixtures_ = nullptr;
  bool any = false;
  // Seasons with a single match already have their text, so without a later match noted no area
  // needs to be moved.
  for (const auto& [row, match] : latestMatches_) any = any || match != 0;
  if (!any) return;
  // Moving FIXTURES also moves the areas related to it, so the place of each open one is kept as
  // well.
  std::vector<std::unique_ptr<kit::RecordKept>> related;
  for (const dbf::WorkArea::RelationText& relation : fixtures.relations()) {
    if (dbf::WorkArea* child = workspace().find(relation.childAlias)) {
      related.push_back(std::make_unique<kit::RecordKept>(*child));
    }
  }
  // Declared after `related`, so it is undone first: FIXTURES goes back and drags its related
  // areas along, and only then do these return to their own records. The other way round they
  // could end up on the wrong ones.
  const kit::RecordKept keep(fixtures);
  for (auto& [row, match] : latestMatches_) {
    if (match == 0) continue;
    // matchDetail() reads the match FIXTURES stands on, so the move has to come before the text is
    // made.
    fixtures.goTo(match);
    latest_.row(row).set("NEWESTDET", Value::text(matchDetail()));
    match = 0;
  }
}

void SeasonRows::write() {
  // The deferred texts go into the held rows, so they must be made before latest_ is written.
  // TEAMRES lets go of its rows last.
  writeLatestMatches();
  latest_.write();
  endTeamResHold();
}

void fixtureData(std::string_view label, Date matchDate, SeasonRows& seasons) {
  TLR_OP("FIXTUREDATA");
  dbf::WorkArea& fixtures = seasons.fixtures();
  dbf::WorkArea& teamRes = seasons.teamResults();
  dbf::WorkArea& teamRecs = seasons.teamRecs();
  dbf::WorkArea& indiv = seasons.indiv();

  static const FieldOf kSeason("SEASON");
  teamRes.appendBlank();
  // Fields are copied by place and not by name, so the two tables' layouts must agree. SEASON is
  // set afterwards, where the copy can no longer overwrite it.
  dbf::copyRecordByPosition(fixtures.table(), teamRes.table());
  teamRes.set(kSeason(teamRes), Value::text(std::string(label)));
  // The blank row moved OPPONENT and TEAMTYPE off the match; its own
  // opponent and team type put them back.
  if (!teamRes.relations().empty()) teamRes.goTo(teamRes.recordNumber());

  // The first match of a label creates its season row and becomes its oldest match, which nothing
  // in this function changes later.
  if (!seasons.seek(label)) {
    insertTeamRec(label, matchDate);
    seasons.added(label);
  }
  {
    TLR_OP("MATCHSUMMARYDATA");
    summariseMatch(fixtures, teamRecs);
    workspace().select(&indiv);
  }
  // Each match simply overwrites the date before it, so the last one recorded stays.
  seasons.latest().set("NEWESTFIX", Value::date(matchDate));
  seasons.latestMatch(fixtures);

  static const FieldOf kBatFirst("BATFIRST"), kFollowOn("FOLLOWON"), kInnings("INNINGS"),
      kHomeOrAway("HORA"), kResult("RESULT"), kClubInnings("CINNINGS"), kOppsInnings("OINNINGS");
  const bool battedFirst = logical(fixtures, kBatFirst);
  if (num(indiv, kInnings) < 3) {
    const bool home = trimmed(fixtures.fieldValue(kHomeOrAway(fixtures)).asText()) == "H";
    // The slots are 0 for home batting first, 1 for home batting second, 2 for away batting first
    // and 3 for away batting second.
    const int slot = (home ? 0 : 2) + (battedFirst ? 0 : 1);
    const int playedField = kFirstPlayedField + slot;
    addOne(teamRecs, playedField);
    static constexpr std::string_view kResults = "WLDTA";  // result numbers 1 to 5
    const auto resultNumber = kResults.find(firstLetter(fixtures, kResult));
    // The match has already been counted as played. After the message the rest of the recording
    // goes on, with no result counted.
    if (resultNumber == std::string_view::npos) {
      storeUi().errorBeep();
      storeUi().alertBox("DATA ERROR:  Match result not identified!", {"Panic"}, kit::kErrorColour);
    } else {
      // An away match with the club batting second that was lost has slot 3 and result number 2,
      // so it counts in kFirstPlayedField + 3 + 2 * kResultStride.
      const int resultField = playedField + kResultStride * (static_cast<int>(resultNumber) + 1);
      assert(resultField <= kFirstPlayedField + 4 * 6 - 1);  // within the results grid
      addOne(teamRecs, resultField);
    }
  }

  const InningsSides sides = inningsSides(battedFirst, logical(fixtures, kFollowOn));
  static const FieldOf kOvers[] = {FieldOf("OVERS1ST"), FieldOf("OVERS2ND"), FieldOf("OVERS3RD"),
                                   FieldOf("OVERS4TH")};
  for (int pair = 0; pair < 2; ++pair) {
    // An innings counts only if overs were bowled in it, so a match adds between none and two to
    // each side. The field objects give an index from 0, hence the one added for addOne().
    if (num(fixtures, kOvers[sides.club[pair] - 1]) > 0)
      addOne(teamRecs, kClubInnings(teamRecs) + 1);
    if (num(fixtures, kOvers[sides.opposition[pair] - 1]) > 0)
      addOne(teamRecs, kOppsInnings(teamRecs) + 1);
  }
  workspace().select(&indiv);
}

// Weighs the scores alone, for a caller that has already put FIXTURES on the match and TEAMRECS on
// its season row.
void matchSummaryData() {
  TLR_OP("MATCHSUMMARYDATA");
  summariseMatch(area("FIXTURES"), area("TEAMRECS"));
  workspace().select("INDIV");
}

namespace {

void summariseMatch(const dbf::WorkArea& fixtures, dbf::WorkArea& teamRecs) {
  // The BAT records are the club's innings and the FIELD records the opposition's: BESTBAT and
  // BADFIELD keep the highest scores, BADBAT and BESTFIELD the lowest.
  static const ScoreRecord kBestBat{"BESTBAT", FieldOf("BESTBATR"), FieldOf("BESTBATW")};
  static const ScoreRecord kBadField{"BADFIELD", FieldOf("BADFIELDR"), FieldOf("BADFIELDW")};
  static const ScoreRecord kBadBat{"BADBAT", FieldOf("BADBATR"), FieldOf("BADBATW")};
  static const ScoreRecord kBestField{"BESTFIELD", FieldOf("BESTFIELDR"), FieldOf("BESTFIELDW")};
  static const FieldOf kBatFirst("BATFIRST"), kFollowOn("FOLLOWON"), kTotal3rd("TOTAL3RD"),
      kTotal4th("TOTAL4TH"), kNo4th("NO4THINNS");
  const InningsSides sides =
      inningsSides(logical(fixtures, kBatFirst), logical(fixtures, kFollowOn));
  // The second pair is weighed only if the 3rd or 4th innings has runs. Otherwise the zeros of
  // innings that were not played would become the lowest scores.
  const int pairs = num(fixtures, kTotal3rd) + num(fixtures, kTotal4th) > 0 ? 2 : 1;

  for (int pair = 0; pair < pairs; ++pair) {
    weighScore(teamRecs, kBestBat, true, scoreOf(fixtures, sides.club[pair]), sides.club[pair]);
    weighScore(teamRecs, kBadField, true, scoreOf(fixtures, sides.opposition[pair]),
               sides.opposition[pair]);
  }
  // An abandoned match says nothing about how low a side can be bowled out.
  static const FieldOf kResult("RESULT");
  if (firstLetter(fixtures, kResult) != 'A') {
    const bool no4th = logical(fixtures, kNo4th);
    for (int pair = 0; pair < pairs; ++pair) {
      const int club = sides.club[pair];
      const int opposition = sides.opposition[pair];
      // With NO4THINNS set, the empty 4th innings must not pass for a score of 0, whichever side
      // it would have belonged to. The 3rd innings of the same pair is still weighed.
      if (!(pair == 1 && no4th && club == 4)) {
        weighScore(teamRecs, kBadBat, false, scoreOf(fixtures, club), club);
      }
      if (!(pair == 1 && no4th && opposition == 4)) {
        weighScore(teamRecs, kBestField, false, scoreOf(fixtures, opposition), opposition);
      }
    }
  }
}

}  // namespace

// Works on the current records of FIXTURES and TEAMRECS, so both must stand on the match and its
// season row. Besides returning the text it changes TEAMRECS when `highest` is false.
std::string textPerformance(bool highest, double runs, double wickets, bool allOut, int innings) {
  TLR_OP("TEXTPERFORMANCE");
  const dbf::WorkArea& fixtures = area("FIXTURES");
  dbf::WorkArea& teamRecs = area("TEAMRECS");
  const InningsSides sides =
      inningsSides(fixtures.get("BATFIRST").asLogical(), fixtures.get("FOLLOWON").asLogical());
  const bool clubInnings = innings == sides.club[0] || innings == sides.club[1];

  dbf::WorkArea* control = workspace().find("CONTROL");
  // Without a CONTROL table the runs come first.
  const bool wicketsFirst = control != nullptr && control->get("AUSSCORE").asLogical();
  // A side bowled out by ten wickets needs no count of them.
  const std::string fallen = wickets == 10 ? std::string() : " (" + whole(wickets) + ")";
  // For 85 runs, nine wickets and all out this gives "85 all out (9)", or "All out (9) for 85"
  // with the wickets first. With ten wickets the bracket goes, and a side not all out has "85 for
  // 9" or "9 for 85".
  std::string score;
  if (wicketsFirst) {
    score = (allOut ? "All out" + fallen : whole(wickets)) + " for " + whole(runs);
  } else {
    score = whole(runs) + (allOut ? " all out" + fallen : " for " + whole(wickets));
  }
  const std::string text =
      store::textOpponents(true, "RECORDS", score, !clubInnings, true, innings);

  if (!highest) {
    static const FieldOf kResult("RESULT");
    const char result = firstLetter(fixtures, kResult);
    // RESULT is told from the club's side, so the opposition won when it is 'L'. The flags always
    // belong to the latest lowest score, since this runs only when one is replaced.
    if (clubInnings) {
      teamRecs.set("CLUBWIN", Value::logical(result == 'W'));
    } else {
      teamRecs.set("OPPSWIN", Value::logical(result == 'L'));
    }
  }
  return text;
}

}  // namespace tlr::stats
