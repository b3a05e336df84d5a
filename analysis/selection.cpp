/*
 * Holds the constant table of analysis jobs and turns a job with its checked answers into xBase
 * condition text and screen labels. A job found by findJob goes with a FilterChoice to
 * recordFilter, which starts from the job's base condition and appends a part for each answer that
 * restricts the rows. Nothing is kept between calls, so the same input gives the same text while
 * the date style stays the same.
 */
#include "analysis/selection.h"

#include <array>

#include "platform/xbase/expr.h"

namespace tlr::analysis {
namespace {

constexpr std::string_view kClubPlayer = "clubplayer";
// True for any row. The team jobs need it because the later parts begin with " .AND. " and must
// have a condition to follow.
constexpr std::string_view kTeam = "(.T.)";

// The values are positional and follow the field order of AnalysisJob, so a new field there must
// be added at the same place in these rows. The last three flags of "SI" (true, false, false) mean
// two seasons needed, no team figures, reserved rows kept.
constexpr std::array<AnalysisJob, 10> kJobs = {{
    {"CI", "CALCULATE INDIVIDUAL AVERAGES AND PERFORMANCES CUMULATIVELY", kClubPlayer,
     PeriodEntry::Dates, true, TeamTypeQuestion::Ask, true, false, false, false},
    {"SI", "CALCULATE INDIVIDUAL AVERAGES AND PERFORMANCES BY SEASON", kClubPlayer,
     PeriodEntry::Years, true, TeamTypeQuestion::Ask, true, true, false, false},
    {"T", "CALCULATE TEAM AVERAGES AND PERFORMANCES", kTeam, PeriodEntry::Dates, true,
     TeamTypeQuestion::Ask, true, false, true, false},
    {"ST", "CALCULATE TEAM AVERAGES AND PERFORMANCES BY SEASON", kTeam, PeriodEntry::Years, true,
     TeamTypeQuestion::Ask, true, true, true, false},
    {"E", "CALCULATE TEAM AVERAGES AND PERFORMANCES FOR ALL", kTeam, PeriodEntry::AllMatches, false,
     TeamTypeQuestion::All, false, false, true, false},
    {"CAPTAIN", "CAPTANCY AND TOSS", "clubplayer .AND. !EMPTY(captain) .AND. innings < 3",
     PeriodEntry::Dates, true, TeamTypeQuestion::Ask, true, false, false, false},
    {"A", "VIEW INDIVIDUAL APPERANCES", kClubPlayer, PeriodEntry::Dates, true,
     TeamTypeQuestion::Ask, true, false, false, false},
    {"FORM", "PLAYER RECENT FORM DATA", kClubPlayer, PeriodEntry::EffectiveDate, false,
     TeamTypeQuestion::All, false, false, false, true},
    {"PS", "PLAYER SELECTION", kClubPlayer, PeriodEntry::OneSeason, false, TeamTypeQuestion::Choose,
     false, false, false, true},
    {"PR", "PLAYER RETENTION", kClubPlayer, PeriodEntry::FiveSeasons, false, TeamTypeQuestion::All,
     false, true, false, true},
}};

// CTOD reads the text in the date style in force, the one dtoc wrote it in, so the filter must be
// compiled before that style changes.
std::string dateLiteral(xbase::Date date) {
  return "CTOD(" + xbase::quoteLiteral(xbase::dtoc(date)) + ")";
}

}  // namespace

const AnalysisJob* findJob(std::string_view code) {
  for (const AnalysisJob& job : kJobs) {
    // Points into the constant table, so the caller may keep the pointer and must not free it.
    if (job.code == code) return &job;
  }
  return nullptr;
}

std::string teamTypeFilter(const std::vector<int>& codes) {
  if (codes.empty()) return {};
  // The brackets are needed because .AND. binds tighter than .OR.; without them a row of the
  // second team type would pass whatever its date or opponent.
  std::string part = " .AND. (";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) part += " .OR. ";
    part += "teamtype = " + std::to_string(codes[i]);
  }
  return part + ")";
}

std::string recordFilter(const AnalysisJob& job, const FilterChoice& choice) {
  // Job "T" against opponent 12 at home gives "(.T.) .AND. fixtures->opps = 12 .AND.
  // fixtures->hora == 'H'".
  std::string filter(job.baseFilter);
  if (job.code == "A") filter += " .AND. code = " + std::to_string(choice.playerCode);
  if (choice.from) filter += " .AND. matchdate >= " + dateLiteral(*choice.from);
  if (choice.to) filter += " .AND. matchdate <= " + dateLiteral(*choice.to);
  if (choice.opponentCode != 0) {
    filter += " .AND. fixtures->opps = " + std::to_string(choice.opponentCode);
  }
  filter += teamTypeFilter(choice.teamTypeCodes);
  if (choice.venue == Venue::Home) filter += " .AND. fixtures->hora == 'H'";
  if (choice.venue == Venue::Away) filter += " .AND. fixtures->hora == 'A'";
  if (job.realPlayersOnly) filter += " .AND. code > 0";
  return filter;
}

std::string boundText(BoundLabel label, xbase::Date date) {
  const std::string shown = xbase::dtoc(date);
  // Each label is padded to 13 characters before the bracket ("Last Game" takes four blanks), so
  // the dates start in the same column.
  switch (label) {
    case BoundLabel::OldestMatch:
      return "Oldest Match (" + shown + ")";
    case BoundLabel::Debut:
      return "Debut Game   (" + shown + ")";
    case BoundLabel::FirstPlayed:
      return "First Played (" + shown + ")";
    case BoundLabel::LatestMatch:
      return "Latest Match (" + shown + ")";
    case BoundLabel::LastGame:
      return "Last Game    (" + shown + ")";
    case BoundLabel::LastPlayed:
      return "Last Played  (" + shown + ")";
    case BoundLabel::None:
      break;
  }
  return shown + std::string(16, ' ');
}

std::string_view venueText(Venue venue) {
  switch (venue) {
    case Venue::Home:
      return "Home";
    case Venue::Away:
      return "Away";
    case Venue::Both:
      break;
  }
  return "Both";
}

}  // namespace tlr::analysis
