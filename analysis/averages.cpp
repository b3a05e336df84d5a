/*
 * Takes an analysis job from its questions to its result. averages() checks that there are matches
 * enough, then repeats: enterCriteria() fills a Request, runJob() passes it to the job's operation
 * and showResult() opens the list that fits. The answers go two ways, as texts for the box in
 * params.selection and as conditions in a FilterChoice, which becomes the record filter once the
 * questions are done. The period has to be settled before the opponent is asked, as his dates can
 * narrow it.
 */
#include "analysis/averages.h"

#include <optional>
#include <vector>

#include "analysis/control_lock.h"
#include "analysis/criteria_box.h"
#include "analysis/period_entry.h"
#include "analysis/stats_menu.h"
#include "analysis/team_type_choice.h"
#include "data/request_params.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "registers/player_codes.h"
#include "registers/register_form_support.h"
#include "registers/vari_browse.h"
#include "stats/ave_extract.h"
#include "stats/delete_ave_files.h"

namespace tlr::analysis {
namespace {

using xbase::Date;
using xbase::Value;

// The current flags of the players picker: four matches of every team type.
constexpr int kEveryTeamType = 100;

// An empty Value is returned when CONTROL is not open.
Value control(std::string_view field) {
  dbf::WorkArea* area = workspace().find("CONTROL");
  return area != nullptr ? area->get(field) : Value();
}

// The work tables go whichever way the entry is left.
class WorkTablesErased {
 public:
  WorkTablesErased() = default;
  ~WorkTablesErased() { stats::deleteAveFiles(); }
  // A copy would erase the work tables at the end of its own scope, while the entry might still be
  // using them.
  WorkTablesErased(const WorkTablesErased&) = delete;
  WorkTablesErased& operator=(const WorkTablesErased&) = delete;
};

void errorNotice(std::string_view message) {
  kit::errorBeep();
  kit::alertBox(message, {}, kit::kErrorColour);
}

bool anyStoredMatch() {
  dbf::WorkArea* fixtures = workspace().find("FIXTURES");
  if (fixtures == nullptr) return false;
  // The check moves FIXTURES to its top, so the caller's record is kept and put back.
  const kit::RecordKept kept(*fixtures);
  fixtures->goTop();
  return !fixtures->eof();
}

// The seasonal jobs need the stored matches to span two seasons.
bool spansTwoSeasons() {
  // Only calendar years are compared. With SPLITYEAR set one season can touch two of them, so the
  // difference must be 2: matches from 2001 to 2002 give 1 and are refused, though without the
  // flag they are enough.
  const int years = control("NEWESTFIX").asDate().year() - control("OLDESTFIX").asDate().year();
  return years >= (control("SPLITYEAR").asLogical() ? 2 : 1);
}

// A question of the criteria entry at the bottom of the screen; 0 for Esc.
int ask(std::string_view question, const std::vector<std::string>& options,
        std::string_view helpTopic = {}) {
  // Answers count from 1 in the order of the options, so reordering a list changes what its
  // callers' tests mean.
  return kit::alertBox(question, options, {}, 'B', 'C', helpTopic);
}

// The bounds of the period: the slot texts and the filter's date parts,
// which a bound at the oldest or newest stored match (job "A": the player's
// debut or last game) does without.
void settleBounds(const AnalysisJob& job, Request& request, FilterChoice& choice, Date debut,
                  Date lastGame) {
  SelectionTexts& slots = request.params.selection;
  const bool player = job.code == "A";
  const Date first = player ? debut : control("OLDESTFIX").asDate();
  const Date last = player ? lastGame : control("NEWESTFIX").asDate();
  // A start on or before the first match leaves choice.from unset, so the filter gets no lower
  // date. The slot then names the bound instead of the date chosen.
  if (request.start <= first) {
    slots.periodFrom = boundText(player ? BoundLabel::Debut : BoundLabel::OldestMatch, first);
  } else {
    slots.periodFrom = boundText(BoundLabel::None, request.start);
    choice.from = request.start;
  }
  // The retention compares each season with the one before: its rows run
  // from the baseline season, the season before the first one shown.
  if (job.period == PeriodEntry::FiveSeasons) {
    // This has to come after the start's own case, whose date it replaces. A baseline on or before
    // the first match needs no lower date at all.
    choice.from.reset();
    if (request.baseline > first) choice.from = request.baseline;
  }
  if (request.end >= last) {
    // The form's period ends on its effective date, which the slot keeps.
    const bool effective = job.period == PeriodEntry::EffectiveDate && request.end != last;
    // If the last match was on 10 June and the effective date is 20 June, the slot shows 20 June
    // while choice.to stays unset, as no later match is stored.
    slots.periodTo = effective
                         ? boundText(BoundLabel::None, request.end)
                         : boundText(player ? BoundLabel::LastGame : BoundLabel::LatestMatch, last);
  } else {
    slots.periodTo = boundText(BoundLabel::None, request.end);
    choice.to = request.end;
  }
}

// One opponent: the period moves to the matches against him.
bool chooseOpponent(Request& request, FilterChoice& choice) {
  SelectionTexts& slots = request.params.selection;
  slots.opponents = "All";
  const int answer = ask("Against which opponents do you require averages for?",
                         {"All Opponents", "Select One Opponent"}, "OPPONENT CRITERIA SELECT");
  if (answer == 0) return false;
  if (answer == 1) return true;
  // Code 0 means that nothing was picked, which ends the entry just as Esc at the question does.
  const int code = registers::variBrowse("OPPONENTS", {.pick = true});
  if (code == 0) return false;
  dbf::WorkArea* opponents = workspace().find("OPPONENT");
  if (opponents == nullptr) return false;
  choice.opponentCode = code;
  // No seek is made: the code counts on the pick having left OPPONENT on the chosen row.
  slots.opponents = kit::trimmed(opponents->get("TEAMNAME").asText());
  // The opponent's dates can only narrow the period. If he was first played on 1 May 2000, a start
  // of 1 January 2000 moves to that day, while a start in 2003 stays. An empty date leaves its
  // bound alone.
  const Date firstPlayed = opponents->get("FIRSTPLAY").asDate();
  const Date lastPlayed = opponents->get("LASTPLAY").asDate();
  // The filter bounds the period the box shows.
  if (!firstPlayed.isEmpty() && request.start < firstPlayed) {
    request.start = firstPlayed;
    slots.periodFrom = boundText(BoundLabel::FirstPlayed, firstPlayed);
    choice.from = firstPlayed;
  }
  if (!lastPlayed.isEmpty() && request.end > lastPlayed) {
    request.end = lastPlayed;
    slots.periodTo = boundText(BoundLabel::LastPlayed, lastPlayed);
    choice.to = lastPlayed;
  }
  return true;
}

// False when the user left with Esc.
bool chooseTeamTypes(const AnalysisJob& job, Request& request, FilterChoice& choice) {
  std::vector<std::string>& slot = request.params.selection.teamTypes;
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  // With one visible team type or none there is nothing to ask; teamTypeCodes stays empty, which
  // enterCriteria() treats as no restriction.
  if (teamTypes == nullptr || teamTypes->countVisible() <= 1) {
    slot = {"All (only one exists)"};
    return true;
  }
  slot = {"All"};
  // All never asks, Ask lets the user take all or go on to the list, and any other setting goes
  // straight to the list.
  if (job.teamTypes == TeamTypeQuestion::All) return true;
  if (job.teamTypes == TeamTypeQuestion::Ask) {
    const int answer = ask("Which Team-Type(s) do you require averages for?",
                           {"All Team-Types", "Select Team-Type(s)"}, "TEAM TYPE CRITERIA SELECT");
    if (answer == 0) return false;
    if (answer == 1) return true;
  }
  choice.teamTypeCodes = selectTeamTypes(request.params);
  return true;
}

bool chooseVenue(const AnalysisJob& job, Request& request, FilterChoice& choice) {
  choice.venue = Venue::Both;
  if (job.asksVenue) {
    const int answer =
        ask("Which fixtures venue do you require averages for?", {"Both", "Home", "Away"});
    if (answer == 0) return false;
    // Home is answer 2 and Away answer 3. A job that does not ask keeps Both, and its text is
    // still filled in below.
    choice.venue = answer == 2 ? Venue::Home : answer == 3 ? Venue::Away : Venue::Both;
  }
  request.params.selection.venue = std::string(venueText(choice.venue));
  return true;
}

// The period chosen is the next request's default.
void rememberPeriod(const Period& period) {
  ControlRecordLock lock;
  // If the lock is not obtained, the stored period stays as it was and the search goes on.
  if (dbf::WorkArea* record = lock.held()) {
    record->set("STARTCRIT", Value::date(period.start));
    record->set("ENDCRIT", Value::date(period.end));
  }
}

// Runs the job; true when its extraction succeeded.
bool runJob(std::string_view job, Request& request) {
  AnalysisParams& params = request.params;
  const Value filter = Value::text(request.filter);
  const Value whole = Value::logical(request.wholeHistory);
  const Value start = Value::date(request.start);
  const Value end = Value::date(request.end);
  const Value code = Value::text(std::string(job));
  // The operations read their arguments by position and differ in the order: CAPTAIN takes the
  // whole-history flag before the dates, APPEAREXTRACT after them. The outcome comes back through
  // the shared parameters, not through the call's result.
  if (job == "CAPTAIN") {
    callForRequest("CAPTAIN", params, {filter, whole, start, end});
  } else if (job == "A") {
    callForRequest("APPEAREXTRACT", params, {filter, start, end, whole, code});
  } else if (job == "FORM") {
    callForRequest("PLAYERFORM", params, {code, filter, whole, start, end});
  } else if (job == "PS") {
    callForRequest("PLAYERSELECTION", params, {code, filter, whole, start, end});
  } else if (job == "PR") {
    // The baseline takes the place of the start, in step with the filter, whose lower date
    // settleBounds() sets from the baseline too.
    callForRequest("PLAYERRETENTION", params,
                   {code, filter, whole, Value::date(request.baseline), end});
  } else {
    stats::aveExtract(job, request.filter, params, request.wholeHistory, request.start,
                      request.end);
  }
  return params.success;
}

// CAPTAIN has no branch here because its operation shows its own menu while it runs; by now its
// tables are gone.
void showResult(std::string_view job, Request& request) {
  AnalysisParams& params = request.params;
  const auto list = [&params](std::string_view mode) {
    registers::variBrowse(mode, {.criteria = &params});
  };
  if (job == "CI") {
    list("CUMULATIVE");
  } else if (job == "SI") {
    list("SEASONAL");
  } else if (job == "T" || job == "ST" || job == "E") {
    displayAveOpt(params, job);
  } else if (job == "A") {
    callForRequest("SelectFixture", params, {Value::text("SELECT")});
  } else if (job == "FORM") {
    list("FORM");
  } else if (job == "PS") {
    list("PLAYSEL");
  } else if (job == "PR") {
    list("PLAYRET");
  }
}

}  // namespace

CriteriaOutcome enterCriteria(const AnalysisJob& job, const kit::ScreenImage& requestScreen,
                              Request& request) {
  kit::screenRest(requestScreen);
  // Each round starts empty, so nothing from an earlier search or from an abandoned period entry
  // reaches the new filter.
  request = Request{};
  forgetChosenTeamTypes();
  SelectionTexts& slots = request.params.selection;
  slots.player = "All Players";
  showCriteria(job.code, request.params);

  FilterChoice choice;
  Date debut;
  Date lastGame;
  if (job.code == "A") {
    registers::makeCurrent(kEveryTeamType);
    const int code = registers::variBrowse("PLAYERS", {.pick = true, .appearanceAnalysis = true});
    if (code == 0) return CriteriaOutcome::Left;
    dbf::WorkArea* players = workspace().find("CUMULATE");
    if (players == nullptr) return CriteriaOutcome::Left;
    choice.playerCode = code;
    // The name and the two dates below come from the row on which the pick left CUMULATE. The
    // dates then serve as the outer bounds of the period in settleBounds().
    slots.player = registers::playerFullName(players->get("FIRSTNAME").asText(),
                                             players->get("INITIALS").asText(),
                                             players->get("SURNAME").asText());
    debut = players->get("DEBUT").asDate();
    lastGame = players->get("LASTPLAYED").asDate();
  }
  showSelectionTexts(slots);

  Period period;
  switch (enterPeriod(job, period)) {
    case PeriodOutcome::Left:
      return CriteriaOutcome::Left;
    // The caller starts the criteria afresh, with a new Request and the player asked again where
    // the job needs one.
    case PeriodOutcome::Again:
      return CriteriaOutcome::Again;
    case PeriodOutcome::Chosen:
      break;
  }
  request.start = period.start;
  request.end = period.end;
  request.baseline = period.baseline;
  // Has to run before chooseOpponent(), which compares with the request's dates and may overwrite
  // the slots and bounds set here.
  settleBounds(job, request, choice, debut, lastGame);
  showSelectionTexts(slots);

  slots.opponents = "All";
  if (job.asksOpponent && !chooseOpponent(request, choice)) return CriteriaOutcome::Left;
  showSelectionTexts(slots);

  if (!chooseTeamTypes(job, request, choice)) return CriteriaOutcome::Left;
  // The box grows to a row per team type.
  kit::screenRest(requestScreen);
  showCriteria(job.code, request.params);
  showSelectionTexts(slots);

  if (!chooseVenue(job, request, choice)) return CriteriaOutcome::Left;
  if (job.period != PeriodEntry::EffectiveDate) {
    showSelectionTexts(slots);
    // What is stored is the period as entered; a narrowing to the opponent's dates changed only
    // the request.
    rememberPeriod(period);
  }

  // Read from the first letters of the slot texts, so it must follow chooseOpponent(), which can
  // replace them. Rewording the texts of boundText() can change this test.
  request.wholeHistory = slots.periodFrom.starts_with("O") && slots.periodTo.starts_with("L");
  // One narrowed criterion is enough to let the search through, for example Home matches only over
  // the whole period.
  if (job.code == "CI" && request.wholeHistory && choice.opponentCode == 0 &&
      choice.teamTypeCodes.empty() && choice.venue == Venue::Both) {
    kit::errorBeep();
    kit::alertBox(
        "Search not Necessary:;;Individual Cumulative details requested can be viewed from the "
        "\"Players\" section of \"Data Files\".");
    return CriteriaOutcome::Left;
  }
  // Built last, because the opponent, team type and venue questions all still change the choice.
  request.filter = recordFilter(job, choice);
  return CriteriaOutcome::Chosen;
}

void averages(std::string_view jobCode) {
  TLR_OP("Averages");
  const AnalysisJob* job = findJob(jobCode);
  if (job == nullptr) return;
  // Created only for a known job, so a call with an unknown code leaves the work tables as they
  // are. From here on each return erases them.
  const WorkTablesErased erased;
  kit::resetScreen(titleText());
  kit::centreTop(job->heading, kit::kTextColour);
  // Saved with the heading but before a criteria box is drawn, so that each round can begin on a
  // clear screen.
  const kit::ScreenImage requestScreen = kit::screenSave();

  if (!anyStoredMatch()) {
    errorNotice("ERROR:  No recorded fixtures found!");
    return;
  }
  if (job->needsTwoSeasons && !spansTwoSeasons()) {
    errorNotice("ERROR:  Not enough match data to enable seasonal comparison!");
    return;
  }

  while (true) {
    Request request;
    const CriteriaOutcome outcome = enterCriteria(*job, requestScreen, request);
    if (outcome == CriteriaOutcome::Left) return;
    // Goes straight back to the questions, without running the job or offering another search.
    if (outcome == CriteriaOutcome::Again) continue;

    if (runJob(job->code, request)) {
      showResult(job->code, request);
    } else {
      errorNotice("ERROR:  Criteria search failed!");
    }
    // Job E ends after one search, whether it succeeded or not.
    if (job->code == "E") return;
    const int again = ask("Enter another search criteria?", {"Yes", "No"});
    clearCriteriaValues();
    // Esc answers 0 and so ends the entry like "No".
    if (again != 1) return;
  }
}

}  // namespace tlr::analysis
