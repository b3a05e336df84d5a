#include "store/match_rows.h"

namespace tlr::store {
namespace {

// A field's number; a field the table lacks is reported as reading it by
// name reports it.
int fieldNumber(const dbf::WorkArea& area, std::string_view name) {
  const int number = area.fieldIndex(name);
  if (number < 0) area.get(name);  // throws, naming the field
  return number;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

MatchRowReader::MatchRowReader(const dbf::WorkArea& indiv)
    : date_(fieldNumber(indiv, "MATCHDATE")),
      teamType_(fieldNumber(indiv, "TEAMTYPE")),
      startTime_(fieldNumber(indiv, "STARTTIME")),
      club_(fieldNumber(indiv, "CLUBPLAYER")),
      code_(fieldNumber(indiv, "CODE")),
      innings_(fieldNumber(indiv, "INNINGS")),
      score_(fieldNumber(indiv, "SCORE")),
      batOrder_(fieldNumber(indiv, "BATORDER")),
      howOut_(fieldNumber(indiv, "HOWOUT")),
      bowler_(fieldNumber(indiv, "BOWLER")),
      keeper_(fieldNumber(indiv, "WKEEPER")) {}

xbase::Date MatchRowReader::date(const dbf::WorkArea& indiv) const {
  return indiv.fieldValue(date_).asDate();
}
double MatchRowReader::teamType(const dbf::WorkArea& indiv) const {
  return indiv.number(teamType_);
}
double MatchRowReader::startTime(const dbf::WorkArea& indiv) const {
  return indiv.number(startTime_);
}

MatchRow MatchRowReader::read(const dbf::WorkArea& indiv) const {
  MatchRow row;
  row.record = indiv.recordNumber();
  row.club = indiv.fieldValue(club_).asLogical();
  row.code = indiv.number(code_);
  row.innings = indiv.number(innings_);
  row.score = indiv.number(score_);
  row.batOrder = indiv.number(batOrder_);
  row.howOut = indiv.fieldValue(howOut_).asText();
  row.bowler = trimmed(indiv.fieldValue(bowler_).asText());
  row.keeper = !trimmed(indiv.fieldValue(keeper_).asText()).empty();
  return row;
}

}  // namespace tlr::store
