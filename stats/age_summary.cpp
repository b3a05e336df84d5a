/*
 * Folds the match rows of TEAMRES into the season rows of TEAMRECS. The first pass finds each
 * match's season row and updates its missing names, player ages and team ages; the second works
 * out the average age from the sums gathered on the way. Ages are held in days. The season rows
 * must come in with their start values, 99999 for the youngest ages and 0 for the oldest ages and
 * sums, because the first pass compares with and adds to what is there.
 */
#include "stats/age_summary.h"

#include <set>
#include <string>

#include "kit/area_place.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"
#include "stats/record_texts.h"

namespace tlr::stats {
namespace {

using xbase::Date;
using xbase::Value;

// Start values of the youngest ages: nobody counted yet.
constexpr double kNoYoungest = 99999;
constexpr std::string_view kNoBirthDates = "No DoB data found!";

double figure(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}

// The match's players without a date of birth into the season's list,
// each once.
void listMissingBirthDates(const dbf::WorkArea& match, dbf::WorkArea& season) {
  // The flag is only ever raised here: one match with a missing date marks the season, and later
  // complete matches leave it so.
  if (match.get("AGEMISSING").asLogical()) season.set("AGEMISSING", Value::logical(true));
  std::string listed = season.get("AGEMISSNAM").asText();
  std::set<std::string> known;
  for (const std::string& line : memoLines(listed)) known.insert(kit::trimmed(line));
  // The set grows only when a new name turns up, so comparing its size tells whether the memo has
  // to be written again.
  const std::size_t before = known.size();
  for (const std::string& line : memoLines(match.get("AGEMISSNAM").asText())) {
    const std::string name = kit::trimmed(line);
    if (known.insert(name).second) listed += name + std::string(kCrLf);
  }
  if (known.size() != before) season.set("AGEMISSNAM", Value::text(listed));
}

// The youngest (the latest date of birth) or oldest player of the match against the
// season's.
void comparePlayer(const dbf::WorkArea& match, dbf::WorkArea& season, bool youngest) {
  // The same field name holds a date of birth in TEAMRES but an age in days in TEAMRECS.
  const Date birth = match.get(youngest ? "YOUNGEST" : "OLDEST").asDate();
  const std::string_view ageField = youngest ? "YOUNGEST" : "OLDEST";
  const std::string_view textField = youngest ? "YOUNGESTDA" : "OLDESTDATA";
  const double held = figure(season, ageField);
  if (birth.isEmpty()) {
    // The notice goes in only while the start value stands, so a match without dates cannot
    // replace a record already found.
    if (held == (youngest ? kNoYoungest : 0))
      season.set(textField, Value::text(std::string(kNoBirthDates)));
    return;
  }
  // Age on the day of the match: born 1 January 2000 and playing on 1 January 2001 gives 366 days.
  // The comparison below is strict, so on equal ages the earlier row keeps the record.
  const double age = static_cast<double>(match.get("MATCHDATE").asDate().daysSince(birth));
  if (youngest ? age < held : age > held) {
    const std::string name = kit::trimmed(match.get(youngest ? "YOUNGNAME" : "OLDNAME").asText());
    season.set(ageField, Value::number(age));
    season.set(textField, Value::text(ageDetail(age, true, name + ": ")));
  }
}

void compareTeam(const dbf::WorkArea& match, dbf::WorkArea& season) {
  const double players = figure(match, "PLAYERS");
  if (players == 0) {
    if (figure(season, "YOUNGEST") == kNoYoungest) {
      season.set("TEAMYOUNGD", Value::text(std::string(kNoBirthDates)));
    }
    if (figure(season, "OLDEST") == 0)
      season.set("TEAMOLDDAT", Value::text(std::string(kNoBirthDates)));
    // Leaving here also keeps the division below from a zero divisor.
    return;
  }
  // An incomplete match stays out of the sums as well as the records, since its combined age would
  // not cover all its players.
  if (match.get("AGEMISSING").asLogical()) return;
  const double combinedAge = figure(match, "COMBAGE");
  season.set("COMBAGE", Value::number(figure(season, "COMBAGE") + combinedAge));
  season.set("PLAYERS", Value::number(figure(season, "PLAYERS") + players));
  // 11 players with 110,000 days together average 10,000. Against the start values 99999 and 0
  // that sets both records, so a season's first counted match is its youngest and oldest team at
  // once.
  const double average = combinedAge / players;
  if (average < figure(season, "TEAMYOUNGE")) {
    season.set("TEAMYOUNGE", Value::number(average));
    season.set("TEAMYOUNGD", Value::text(ageDetail(average, true)));
  }
  if (average > figure(season, "TEAMOLDEST")) {
    season.set("TEAMOLDEST", Value::number(average));
    season.set("TEAMOLDDAT", Value::text(ageDetail(average, true)));
  }
}

}  // namespace

void dobSummary() {
  TLR_OP("DOBSUMMARY");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* matches = tables.find("TEAMRES");
  dbf::WorkArea* season = tables.find("TEAMRECS");
  if (matches == nullptr || season == nullptr) return;
  dbf::WorkArea* selectedBefore = tables.selected();
  {
    // The age texts name the match of the selected row; its relation puts
    // OPPONENT on the match's opponent.
    tables.select(matches);
    const kit::RecordKept keepMatch(*matches);
    for (matches->goTop(); !matches->eof(); matches->skip()) {
      // A match whose season has no row in TEAMRECS is passed over; no row is created for it.
      if (!season->seek(Value::text(matches->get("SEASON").asText()))) continue;
      listMissingBirthDates(*matches, *season);
      comparePlayer(*matches, *season, true);
      comparePlayer(*matches, *season, false);
      compareTeam(*matches, *season);
    }
  }
  // Runs after all matches are in, because the average needs the season's complete sums. A season
  // without counted players gets 0.
  for (season->goTop(); !season->eof(); season->skip()) {
    const double players = figure(*season, "PLAYERS");
    const double average = players == 0 ? 0 : figure(*season, "COMBAGE") / players;
    season->set("TEAMAGEDAT", Value::text(ageDetail(average, false, {}, true)));
  }
  tables.select(selectedBefore);
}

}  // namespace tlr::stats
