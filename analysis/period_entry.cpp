/*
 * Asks for the bounds of an analysis period in a box at the bottom of the screen and turns the
 * answer into dates. enterPeriod picks an entry form by the job's period kind. Each form draws its
 * box, places its fields by offsets into the box's first line and binds them to local values.
 * Where a form is read, the period is filled only after the reading ends without Esc. The exit
 * checks are given rows of the criteria box, so that box has to be laid out first.
 */
#include "analysis/period_entry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/criteria_box.h"
#include "analysis/season_dates.h"
#include "data/validators_date.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/entry_checks.h"
#include "kit/network.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "platform/xbase/value.h"

namespace tlr::analysis {
namespace {

using xbase::Date;
using xbase::Value;

// The form period of a player: the days up to the effective date.
constexpr int kFormDays = 28;
// The retention analysis covers a season and the four after it.
constexpr int kRetentionYears = 4;

// Gives a default Value when CONTROL is not open, so the forms need no check of their own for the
// table.
Value control(std::string_view field) {
  dbf::WorkArea* area = workspace().find("CONTROL");
  return area != nullptr ? area->get(field) : Value();
}

// The entry box's first line on the screen: its row and the column where
// the line's text starts.
struct EntryLine {
  int row = 0;
  int col = 0;
};

// Draws the message box at the bottom of the screen, its lines centred, and
// gives where its first line is.
EntryLine drawEntryBox(std::string_view message) {
  // A semicolon parts two lines. Text without one gives a single line, so the list has at least
  // one entry and lines[0] below can be read.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = message.find(';', start);
    lines.emplace_back(message.substr(start, cut == std::string_view::npos ? cut : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  int width = 0;
  // The longest line sets the width asked for; shorter ones are centred in it.
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
  const kit::TextArea area = kit::findCoords(width, static_cast<int>(lines.size()), 'B', 'C');
  kit::displayBox(area, true, kit::kDialogColour);
  auto& con = term::console();
  const int areaWidth = area.right - area.left + 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    con.say(area.top + static_cast<int>(i), area.left, kit::padCentre(lines[i], areaWidth),
            term::ColourString(kit::kDialogColour));
  }
  // Works out as a number where the centred first line begins, since the fields' offsets count
  // from there. In an area 52 columns wide, a first line of 31 characters starts (52 - 31) / 2 =
  // 10 columns in. The trailing blanks in a message count towards its length, so trimming them
  // would shift the fields.
  return {area.top, area.left + (areaWidth - static_cast<int>(lines[0].size())) / 2};
}

// Reads the fields in the dialog colours; false on Esc.
bool readFields(ui::FormReader& form, std::string_view helpTopic) {
  auto& con = term::console();
  const kit::HelpTopicBound help(helpTopic);
  // The setters hand back the former colour and cursor shape, which are put back after the reading
  // whether it ended with Esc or not.
  const term::ColourString colour = con.setColour(kit::kDialogColour);
  const term::CursorShape cursor = con.setCursorShape(term::CursorShape::Normal);
  const ui::ReadResult result = form.read({.operation = "Averages"});
  con.setCursorShape(cursor);
  con.setColour(colour);
  return !result.escaped();
}

// The field works on the caller's `value` itself, so that variable must outlive the form. `offset`
// is the field's place within the message text: changing the wording of a box means changing its
// offsets too.
ui::FormField dateField(const char* name, EntryLine line, int offset, Value& value) {
  return {.name = name,
          .row = line.row,
          .col = line.col + offset,
          .picture = "@D",
          .binding = ui::FieldBinding::variable(value),
          .refuseUnrealDate = kit::notRealDate};
}

ui::FormField yearField(const char* name, EntryLine line, int offset, Value& value) {
  return {.name = name,
          .row = line.row,
          .col = line.col + offset,
          .picture = "9999",
          .binding = ui::FieldBinding::variable(value)};
}

int yearOf(const Value& value) {
  return static_cast<int>(value.asNumber());
}

// The remembered bounds, or the stored matches' when none is remembered.
Date rememberedStart() {
  const Date remembered = control("STARTCRIT").asDate();
  return remembered.isEmpty() ? control("OLDESTFIX").asDate() : remembered;
}
Date rememberedEnd() {
  const Date remembered = control("ENDCRIT").asDate();
  return remembered.isEmpty() ? control("NEWESTFIX").asDate() : remembered;
}

bool twoDates(const AnalysisJob& job, Period& period) {
  const CriteriaBox& box = criteriaBox();
  // The offsets 13 and 27 used below fall one blank after "From" and "To", and the blanks that
  // follow leave room for ten characters each.
  const EntryLine line = drawEntryBox("Period: From            To           ");
  Value from = Value::date(rememberedStart());
  Value to = Value::date(rememberedEnd());
  const std::string code(job.code);
  ui::FormReader form;
  ui::FormField& first = form.add(dateField("dStart", line, 13, from));
  first.exitCheck = [&box, code](ui::FieldCheck& check) {
    return periodStart(check, box.fromRow, box.valueCol, code);
  };
  ui::FormField& second = form.add(dateField("dEnd", line, 27, to));
  // Holds `from` by reference, so the end is checked against the start date as it stands when this
  // check runs, not against the one first offered.
  second.exitCheck = [&box, &from, code](ui::FieldCheck& check) {
    return periodEnd(check, from.asDate(), box.toRow, box.valueCol, code);
  };
  if (job.period == PeriodEntry::AllMatches) {
    const kit::ColourGuard colour;
    term::console().setColour(kit::kDialogColour);
    form.display();
    period.start = control("OLDESTFIX").asDate();
    period.end = control("NEWESTFIX").asDate();
    return true;
  }
  if (!readFields(form, "CRITERIA DATES")) return false;
  period.start = from.asDate();
  period.end = to.asDate();
  return true;
}

bool twoYears(Period& period) {
  const CriteriaBox& box = criteriaBox();
  const EntryLine line = drawEntryBox("Period: From      To       ");
  // Just the year of the remembered date is offered: a start of 15 May 2019 shows as 2019.
  Value from = Value::number(rememberedStart().year(), 4);
  Value to = Value::number(rememberedEnd().year(), 4);
  ui::FormReader form;
  form.add(yearField("nStart", line, 13, from)).exitCheck = [&box](ui::FieldCheck& check) {
    return validYearStart(check, box.fromRow, box.valueCol);
  };
  form.add(yearField("nEnd", line, 21, to)).exitCheck = [&box, &from](ui::FieldCheck& check) {
    return validYearEnd(check, yearOf(from), box.toRow, box.valueCol);
  };
  // After Esc the typed years are dropped and `period` is left untouched.
  if (!readFields(form, "CRITERIA YEARS")) return false;
  period.start = calcStartDate(yearOf(from));
  period.end = calcEndDate(yearOf(to));
  return true;
}

bool fiveSeasons(Period& period) {
  const CriteriaBox& box = criteriaBox();
  const EntryLine line = drawEntryBox("Period: From      +5 Yrs   ");
  Value from = Value::number(rememberedStart().year(), 4);
  ui::FormReader form;
  form.add(yearField("nStart", line, 13, from)).exitCheck = [&box](ui::FieldCheck& check) {
    return validYearStart(check, box.fromRow, box.valueCol);
  };
  if (!readFields(form, "CRITERIA DATES")) return false;
  // With 2015 entered, the start is worked out from 2015, the end from 2019 and the baseline from
  // 2014. This is the one form that sets the baseline.
  const int year = yearOf(from);
  period.start = calcStartDate(year);
  period.end = calcEndDate(year + kRetentionYears);
  period.baseline = calcStartDate(year - 1);
  return true;
}

bool oneSeason(Period& period) {
  const CriteriaBox& box = criteriaBox();
  const EntryLine line = drawEntryBox("Enter Season:     ");
  Value season = Value::number(rememberedStart().year(), 4);
  ui::FormReader form;
  form.add(yearField("nSeason", line, 14, season)).exitCheck = [&box](ui::FieldCheck& check) {
    return validYearStart(check, box.fromRow, box.valueCol);
  };
  if (!readFields(form, "CRITERIA SELECTION YEAR")) return false;
  const int year = yearOf(season);
  period.start = calcStartDate(year);
  // A season that runs over New Year ends in the following calendar year: 2019 entered gives an
  // end worked out from 2020 when SPLITYEAR is true, and from 2019 otherwise.
  period.end = calcEndDate(control("SPLITYEAR").asLogical() ? year + 1 : year);
  return true;
}

bool effectiveDate(Period& period) {
  const EntryLine line = drawEntryBox(
      "Enter Effective Date:          ;Form period will be 28 days leading up to this date.");
  // Starts from today rather than the remembered period. The field has no exit check; it just
  // refuses dates that do not exist.
  Value date = Value::date(Date::today());
  ui::FormReader form;
  form.add(dateField("dEffective", line, 22, date));
  if (!readFields(form, "CRITERIA FORM DATE")) return false;
  period.end = date.asDate();
  // Needs `end` to be set first. An effective date of 29 March gives a start of 1 March, but if
  // the oldest stored match is of 10 March, the start becomes 10 March.
  period.start = std::max(period.end.plusDays(-kFormDays), control("OLDESTFIX").asDate());
  return true;
}

}  // namespace

PeriodOutcome enterPeriod(const AnalysisJob& job, Period& period) {
  const kit::ScreenImage screen = kit::screenSave();
  // Clears what an earlier try left, so a baseline from a five-season request can't linger in
  // another kind of period.
  period = Period{};
  bool chosen = false;
  switch (job.period) {
    case PeriodEntry::Dates:
    case PeriodEntry::AllMatches:
      chosen = twoDates(job, period);
      break;
    case PeriodEntry::Years:
      chosen = twoYears(period);
      break;
    case PeriodEntry::FiveSeasons:
      chosen = fiveSeasons(period);
      break;
    case PeriodEntry::OneSeason:
      chosen = oneSeason(period);
      break;
    case PeriodEntry::EffectiveDate:
      chosen = effectiveDate(period);
      break;
  }
  // The whole history's dates stay in view while it is analysed.
  if (job.period != PeriodEntry::AllMatches) kit::screenRest(screen);
  // Must come before the year test, because after Esc the dates were not filled in.
  if (!chosen) return PeriodOutcome::Left;
  // Compares the calculated dates, not the typed years: a start and an end both in 2019 are
  // refused, 2019 to 2020 passes. The other kinds may lie within one year.
  if ((job.period == PeriodEntry::Years || job.period == PeriodEntry::FiveSeasons) &&
      period.start.year() == period.end.year()) {
    kit::errorBeep();
    kit::alertBox("ERROR:  You need to select an earlier start year!", {}, kit::kErrorColour);
    return PeriodOutcome::Again;
  }
  return PeriodOutcome::Chosen;
}

}  // namespace tlr::analysis
