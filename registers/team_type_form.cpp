/*
 * Runs the entry form for one team type and writes the result to TEAMTYPE; it also supplies the
 * duration, balls-per-over and unit-text functions that other forms can call. The typed values
 * live in one TeamTypeEdit to which the form's fields are bound, and activeEdit points at it while
 * the form runs, so that the free functions know the chosen format. Each pass of the loop in
 * maintTeamType builds the form, reads it, puts three questions and asks for confirmation. The
 * table is written after answer 1 alone; answer 2 goes round again with the values kept.
 */
#include "registers/team_type_form.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "data/validators_register.h"
#include "kit/dialogs.h"
#include "kit/entry_checks.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/write_unit.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "registers/player_codes.h"
#include "registers/register_form_support.h"

namespace tlr::registers {
namespace {

using xbase::Value;

// One match format: the letter stored in PERIOD, the name shown for it, and the duration proposed
// when the user changes to it. The offset counts from 0, so the "O" of "Limited by Overs" stands
// at 11, after the eleven characters of "Limited by ".
struct MatchFormat {
  char code;
  std::string_view name;
  int keyLetterOffset;  // where the code's letter stands in the name
  double defaultDuration;
};

// The pick list shows these in this order and its answer minus one is the index here. The first
// entry is also the fallback of formatOf.
constexpr std::array<MatchFormat, 3> kFormats = {{
    {'O', "Limited by Overs", 11, 20},
    {'D', "Limited by Days (Time)", 11, 1},
    {'B', "Hundred Balls", 8, 100},
}};

constexpr double kHundredBalls = 100;
constexpr double kHundredBallsPerOver = 5;
constexpr int kValueCol = 28;  // values and entry fields, from the box's left edge
constexpr int kValueWidth = 25;

// A letter that is not in the table is shown as the first format instead of failing, so a name and
// an offset can be had for whatever PERIOD holds.
const MatchFormat& formatOf(char code) {
  for (const MatchFormat& format : kFormats) {
    if (format.code == code) return format;
  }
  return kFormats[0];
}

// Pads with blanks but does not cut: a text longer than the width comes back whole. The blanks
// wipe what a longer earlier value left on the row.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Rounds to the nearest whole number, halves away from zero, so 2.5 gives "3" and no decimal point
// reaches the screen.
std::string wholeNumber(double value) {
  return std::to_string(std::llround(value));
}

// The team type being edited, which the entry checks and the unit text
// share while the form runs.
struct TeamTypeEdit {
  int top = 0;
  int left = 0;
  char period = 'O';
  Value name;
  Value periodField;  // the format letter the hidden field holds
  Value duration;
  Value ballsOver;
  bool junior = true;
  bool draw = true;
  bool points = true;
};
// Null while no team-type form runs; getPeriodText and validDuration then work out the format by
// other means. ActiveEdit sets it and puts it back.
TeamTypeEdit* activeEdit = nullptr;

// Publishes an edit for the life of a scope. The earlier pointer is kept and put back, so a form
// started inside another would hand the outer one its edit again, also when an exception ends it.
// The edit must outlive this object.
class ActiveEdit {
 public:
  explicit ActiveEdit(TeamTypeEdit& edit) : before_(activeEdit) { activeEdit = &edit; }
  ~ActiveEdit() { activeEdit = before_; }
  ActiveEdit(const ActiveEdit&) = delete;
  ActiveEdit& operator=(const ActiveEdit&) = delete;

 private:
  TeamTypeEdit* before_;
};

void sayValue(const TeamTypeEdit& edit, int row, const std::string& text) {
  sayIn(edit.top + row, edit.left + kValueCol, text, kit::kTextColour);
}

std::string yesNo(bool value) {
  return value ? "Yes" : "No ";
}

// Rows 4 and 5: the duration with its unit and the balls per over, or the
// fixed hundred-ball values.
void showDurationRows(TeamTypeEdit& edit) {
  if (edit.period == 'B') {
    // These go into the edit as well as on the screen: the two fields are skipped for this format,
    // so this is where the saved row gets its 100 and 5.
    edit.duration = Value::number(kHundredBalls, 3);
    edit.ballsOver = Value::number(kHundredBallsPerOver, 1);
    sayValue(edit, 4, padded("100 Balls", kValueWidth));
    sayValue(edit, 5, padded("n/a", kValueWidth));
    return;
  }
  const double duration = edit.duration.asNumber();
  // The unit comes from activeEdit, so an ActiveEdit must exist by now. A duration of 20 under 'O'
  // shows as "20 Overs " and blanks up to 25 characters.
  sayValue(edit, 4, padded(wholeNumber(duration) + getPeriodText(duration), kValueWidth));
  sayValue(edit, 5, padded(wholeNumber(edit.ballsOver.asNumber()), kValueWidth));
}

// Draws the labels and the values that have no entry field of their own or a hidden one. The
// values of rows 4 and 5 are left to showDurationRows, which the caller runs next.
void drawTeamTypeForm(bool edit, TeamTypeEdit& state) {
  drawFormFrame(edit ? "EDIT TEAM-TYPE DETAILS" : "ADD NEW TEAM-TYPE DETAILS",
                "<Enter> = UPDATE   ▐   <Esc> = EXIT");
  drawFormBox(state.top, state.left, state.top + 9, state.left + 59);
  const auto label = [&state](int row, int col, std::string_view text) {
    sayIn(state.top + row, state.left + col, text, kit::kTextColour);
  };
  label(1, 2, "   Team-Type Name / Desc:");
  label(2, 22, "e.g.: Sunday 3rd XI / 1st XI T20 etc");
  label(3, 2, "            Match Format:");
  label(4, 2, "          Match Duration:");
  label(5, 2, "Number of Balls per Over:");
  label(6, 2, "        Open-Age Cricket:     (Is Adult team NOT Junior)");
  label(7, 2, " \"Drawn\" Result Possible:");
  label(8, 2, "   League Points Awarded:");
  sayValue(state, 3, padded(std::string(formatOf(state.period).name), kValueWidth));
  // The row asks about adult cricket while the record holds the opposite, hence the negation here
  // and in askTeamQuestions.
  sayValue(state, 6, yesNo(!state.junior));
  sayValue(state, 7, yesNo(state.draw));
  sayValue(state, 8, yesNo(state.points));
}

// The entry check of the format field: the format is chosen from a pick
// list, never typed, so the field itself is always skipped.
bool whenMatchFormat(ui::FieldCheck& check, TeamTypeEdit& edit) {
  const char heldOnEntry = edit.period;
  int choice = 0;
  // Zero means that nothing was chosen. It must not get past this loop, since choice - 1 is used
  // as an index below.
  while (choice == 0) {
    std::vector<std::string> names;
    for (const MatchFormat& format : kFormats) names.emplace_back(format.name);
    kit::PickListOptions options;
    options.title = "SELECT MATCH FORMAT";
    options.colour = std::string(kit::kDialogColour);
    options.addQuit = false;
    options.escLeaves = false;  // Esc only asks again
    options.startItem = 1;
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
      if (kFormats[i].code == edit.period) options.startItem = static_cast<int>(i) + 1;
    }
    choice = kit::dispArray(true, names, options);
  }
  const MatchFormat& chosen = kFormats[static_cast<std::size_t>(choice - 1)];
  edit.period = chosen.code;
  check.field.binding.set(Value::text(std::string(1, chosen.code)));
  // Moves the hidden field onto its own letter within the format's name, so that the one character
  // it paints agrees with the text around it: for 'B' that is 8 columns into "Hundred Balls".
  check.field.col = edit.left + kValueCol + chosen.keyLetterOffset;
  sayValue(edit, 3, padded(std::string(chosen.name), kValueWidth));
  // The old duration and balls per over may belong to another format, so both rows are blanked
  // until their fields are painted again.
  sayValue(edit, 4, std::string(kValueWidth, ' '));
  sayValue(edit, 5, std::string(kValueWidth, ' '));
  // Choosing the same format again keeps a duration already typed. A change replaces it, for
  // example 40 overs by 1 when days are chosen.
  if (edit.period != heldOnEntry) edit.duration = Value::number(chosen.defaultDuration, 3);
  return false;
}

// The entry check of the duration: skipped for the hundred-ball format,
// otherwise its picture follows the format.
bool whenDuration(ui::FieldCheck& check, TeamTypeEdit& edit) {
  if (edit.period == 'B') {
    sayValue(edit, 4, "100 Balls         ");
    sayValue(edit, 5, "n/a               ");
    return false;
  }
  // One digit is enough for days, of which validDuration accepts five at most; overs get two
  // digits.
  check.field.picture = edit.period == 'D' ? "@B 9" : "@B 99";
  return true;
}

// The duration and balls-per-over fields show what their rows say: for the
// hundred-ball format "100" and "n/a", otherwise the number in the format's
// picture.
constexpr std::size_t kDurationField = 2;
// Both indexes follow the order of the form.add calls in buildForm: name 0, format 1, duration 2,
// balls 3. A field added ahead of these moves them.
constexpr std::size_t kBallsField = 3;
void setFormatPictures(ui::FormReader& form, const TeamTypeEdit& edit) {
  auto& fields = form.fields();
  // Guards the two index accesses below against a form that does not hold its four fields.
  if (fields.size() <= kBallsField) return;
  fields[kDurationField].picture = edit.period == 'B'   ? "999"
                                   : edit.period == 'D' ? "@B 9"
                                                        : "@B 99";
  // Three characters make room for the text "n/a", which the field's binding returns for the
  // hundred-ball format.
  fields[kBallsField].picture = edit.period == 'B' ? "XXX" : "9";
}

// Fills the form anew from the edit. The checks and bindings hold references to the edit and the
// form, so both must stay alive and in place while the form is read. It is called on every pass
// because the format field's column depends on the format.
void buildForm(ui::FormReader& form, TeamTypeEdit& edit, std::string_view mode) {
  form.clear();
  const int valueCol = edit.left + kValueCol;
  form.add({.name = "cTeamName",
            .row = edit.top + 1,
            .col = valueCol,
            .picture = std::string(edit.name.asText().size(), 'X'),
            .binding = ui::FieldBinding::variable(edit.name),
            .exitCheck = [mode = std::string(mode)](ui::FieldCheck& check) {
              // The uniqueness check runs just for a name that notEmpty has accepted.
              return kit::notEmpty(check.value, check.leftWithUp) &&
                     uniqueTeamType(check.value.asText(), mode);
            }});
  form.add({.name = "cPeriod",
            .row = edit.top + 3,
            .col = valueCol + formatOf(edit.period).keyLetterOffset,
            .picture = "!",
            .binding = ui::FieldBinding::variable(edit.periodField),
            .entryCheck = [&edit, &form](ui::FieldCheck& check) {
              const bool enter = whenMatchFormat(check, edit);
              // Comes after whenMatchFormat because that call may have changed the format from
              // which the pictures are chosen.
              setFormatPictures(form, edit);
              return enter;
            }});
  form.add({.name = "nDuration",
            .row = edit.top + 4,
            .col = valueCol,
            .binding = ui::FieldBinding::variable(edit.duration),
            .entryCheck = [&edit](ui::FieldCheck& check) { return whenDuration(check, edit); },
            .exitCheck =
                [&edit](ui::FieldCheck& check) {
                  return validDuration(check.value.asNumber(), edit.top, edit.left, true);
                }});
  form.add({.name = "nBallsOver",
            .row = edit.top + 5,
            .col = valueCol,
            .binding = ui::FieldBinding(
                [&edit] { return edit.period == 'B' ? Value::text("n/a") : edit.ballsOver; },
                [&edit](const Value& value) {
                  // The getter hands out the text "n/a" for the hundred-ball format; ignoring
                  // anything but a number keeps that text from replacing the numeric value.
                  if (value.isNumber()) edit.ballsOver = value;
                }),
            .entryCheck = [&edit](ui::FieldCheck&) { return edit.period != 'B'; },
            .exitCheck =
                [](ui::FieldCheck& check) { return validBallsPerOver(check.value.asNumber()); }});
  // The duration and balls fields were added without a picture, so they get theirs here, once all
  // four fields exist.
  setFormatPictures(form, edit);
}

// The values the form opens with: the current row's for an edit, otherwise 20 overs of 6 balls
// with the flags as the struct sets them.
TeamTypeEdit startValues(const dbf::WorkArea& teamTypes, bool edit) {
  TeamTypeEdit state;
  auto& con = term::console();
  // Centres a box of ten rows and sixty columns. With last row 24 and last column 79 it gives top
  // 7 and left 9, so the box covers rows 7 to 16 and columns 9 to 68.
  state.top = (con.lastRow() - 9) / 2;
  state.left = con.lastCol() / 2 - 30;
  if (edit) {
    state.name = currentText(teamTypes, "TEAMNAME");
    const std::string period = teamTypes.get("PERIOD").asText();
    // A row without a format letter is edited as limited by overs, and saving it then stores the
    // 'O'.
    state.period = period.empty() || period[0] == ' ' ? 'O' : period[0];
    state.duration = Value::number(teamTypes.get("DURATION").asNumber(), 3);
    state.ballsOver = Value::number(teamTypes.get("BALLSOVER").asNumber(), 1);
    state.junior = teamTypes.get("JUNIORTEAM").asLogical();
    state.draw = teamTypes.get("DRAW").asLogical();
    state.points = teamTypes.get("POINTS").asLogical();
  } else {
    // Blank but of full field width: buildForm takes the length of this text as the length of the
    // name field's picture.
    state.name = fieldText(teamTypes, "TEAMNAME", "");
    state.duration = Value::number(20, 3);
    state.ballsOver = Value::number(6, 1);
  }
  state.periodField = Value::text(std::string(1, state.period));
  return state;
}

// The three questions after the form; each answer is shown on its row.
void askTeamQuestions(TeamTypeEdit& edit) {
  // The answers are numbered from 1, so 2 is "Junior" and any other answer counts as adult. The
  // two questions below compare with 1, so there any answer but "Yes" counts as no.
  edit.junior = kit::alertBox(
                    "Is this an \"Open-Age\" (Adult) team?;Adult has no upper age restriction "
                    "but Junior is age-restricted",
                    {"Adult", "Junior"}, kit::kDialogColour, 'C', 'C', "OPEN AGE CRICKET") == 2;
  sayValue(edit, 6, yesNo(!edit.junior));
  if (edit.period == 'B') {
    // No question is put for the hundred-ball format: a draw is recorded as not possible.
    edit.draw = false;
  } else {
    edit.draw = kit::alertBox("Is a \"Match Drawn\" result possible?", {"Yes", "No"},
                              kit::kDialogColour, 'C', 'C', "DRAWN RESULT") == 1;
  }
  sayValue(edit, 7, yesNo(edit.draw));
  edit.points = kit::alertBox("Are League Points awarded for these matches?", {"Yes", "No"},
                              kit::kDialogColour, 'C', 'C', "LEAGUE POINTS") == 1;
  sayValue(edit, 8, yesNo(edit.points));
}

}  // namespace

int maintTeamType(std::string_view mode) {
  TLR_OP("MAINTTEAMTYPE");
  dbf::Workspace& ws = workspace();
  dbf::WorkArea* callerArea = ws.selected();
  dbf::WorkArea* found = ws.find("TEAMTYPE");
  if (found == nullptr) return 0;
  dbf::WorkArea& teamTypes = *found;
  const bool edit = mode == "EDIT";

  int result = 0;
  {
    // The scope sits in an inner block so that screen, colour and help topic are back before the
    // caller's area is selected again.
    FormScope scope("TEAM TYPE DETAILS");
    TeamTypeEdit state = startValues(teamTypes, edit);
    // Must precede showDurationRows, which needs the format for its unit text. Declared after
    // state, it is also destroyed before it, so the pointer does not outlast the edit.
    ActiveEdit active(state);
    drawTeamTypeForm(edit, state);
    ui::FormReader form;
    const std::string notSaved =
        edit ? "No changes have been made!" : "New Team-Type has NOT been added!";
    for (;;) {
      showDurationRows(state);
      buildForm(form, state, edit ? "EDIT" : "ADD");
      term::console().setColour(kit::kMainColour);
      const ui::ReadResult read = form.read({.operation = "MAINTTEAMTYPE"});
      if (read.escaped()) {
        flashMessage(notSaved, 1);
        break;
      }
      // The format may have changed during the read. This brings the rows up to date and, for the
      // hundred-ball format, sets the duration and balls that are saved further down.
      showDurationRows(state);
      askTeamQuestions(state);
      const int answer = kit::yna();
      // Back to the form with everything typed so far, since state lives outside the loop.
      if (answer == 2) continue;
      if (answer != 1) {
        flashMessage(notSaved, 1);
        break;
      }
      kit::waitMessage(edit ? "Saving changes." : "Adding new Team-Type.");
      // Taken before a row is added, so that a failed write can return to the row the register
      // stood on.
      const std::uint32_t row = teamTypes.recordNumber();
      // The new row and its fields reach the register together or not at all.
      const bool written = kit::writeAsOneUnit(
          kit::UnitKind::RegisterChange, "The team type could not be saved!", {&teamTypes}, [&] {
            if (!edit) {
              // newCodeNumber is given no area, so TEAMTYPE is made the selected one first. The
              // fields set below then belong to the row it adds.
              ws.select(&teamTypes);
              newCodeNumber();
            }
            teamTypes.set("TEAMNAME", state.name);
            teamTypes.set("PERIOD", Value::text(std::string(1, state.period)));
            teamTypes.set("DURATION", state.duration);
            teamTypes.set("BALLSOVER", state.ballsOver);
            teamTypes.set("JUNIORTEAM", Value::logical(state.junior));
            teamTypes.set("DRAW", Value::logical(state.draw));
            teamTypes.set("POINTS", Value::logical(state.points));
            teamTypes.commit();
          });
      if (!written) {
        teamTypes.goTo(row);
        // The result is still 0 here, which tells the caller that nothing was saved.
        break;
      }
      result = edit ? 1 : 2;
      // Leaves the waiting message readable for a second; the end of the scope then wipes it with
      // the form.
      term::console().sleep(1);
      break;
    }
  }
  if (callerArea != nullptr) ws.select(callerArea);
  return result;
}

// The tests run from hard to soft: below 1 is refused in any format, more than five days is
// refused, and fewer than ten overs is open to confirmation. The value is shown once it has passed
// them all.
bool validDuration(double duration, int top, int left, bool teamTypeForm,
                   const std::function<std::string(double)>& unitText) {
  TLR_OP("VALIDDURATION");
  // Without a form the value itself decides: 100 gives 'B', 20 gives 'O' and 3 gives 'D'. A 'D'
  // found this way is 5 at most, so the refusal of too many days can arise just when the form
  // supplies the format.
  char period = duration == kHundredBalls ? 'B' : duration > 5 ? 'O' : 'D';
  if (teamTypeForm && activeEdit != nullptr) period = activeEdit->period;
  const std::string value = wholeNumber(duration);

  if (duration < 1) {
    kit::errorBeep();
    kit::alertBox(duration == 0 ? "ERROR:  Match \"Duration\" cannot be zero!"
                                : "ERROR:  Match \"Duration\" cannot be negative!",
                  {"Re-enter"}, kit::kErrorColour);
    return false;
  }
  if (period == 'D' && duration > 5) {
    kit::errorBeep();
    kit::alertBox(
        "ERROR:  You have selected the match duration to be limited by \"Days\" and "
        "you have entered \"" +
            value + "\";Even a Test Match is only five days!",
        {"Re-enter"}, kit::kErrorColour);
    return false;
  }
  if (period == 'O' && duration < 10) {
    kit::errorBeep();
    const std::string question =
        workspace().find("MATCH") != nullptr
            ? "WARNING:  Are you sure this Match Duration is " + value + " overs?"
            : "WARNING:  Are you sure these Match Durations are only " + value + " overs?";
    // Any answer but "Yes" refuses the value, so leaving the question without an answer returns
    // the user to the field.
    if (kit::alertBox(question, {"No", "Yes"}, kit::kErrorColour) != 2) return false;
  }

  if (teamTypeForm && activeEdit != nullptr) {
    sayValue(*activeEdit, 4, padded(value + getPeriodText(duration), 15));
  } else if (!teamTypeForm) {
    // A caller's own unit text takes precedence over the unit of the format derived above.
    const std::string unit = unitText ? unitText(duration) : getPeriodText(duration, period);
    term::console().say(top + 3, left + 22, value + unit);
  }
  return true;
}

bool validBallsPerOver(double balls) {
  TLR_OP("VALIDBALLSPEROVER");
  // Exact comparison is fine for whole numbers, and the form's one-digit picture lets nothing else
  // be typed.
  if (balls == 6 || balls == 8) return true;
  kit::errorBeep();
  kit::alertBox(
      "ERROR:  \"Balls-per-Over\" can only be either 6 or 8!;;Eight-ball-Overs were "
      "experimentally used in the past.;The Hundred format has no concept of overs so not "
      "required.",
      {"Re-enter"}, kit::kErrorColour);
  return false;
}

std::string getPeriodText(double duration) {
  if (activeEdit != nullptr) return getPeriodText(duration, activeEdit->period);
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  // Without the table or with an empty field the letter becomes a blank, for which the overload
  // below returns seven blanks.
  const std::string period = teamTypes != nullptr ? teamTypes->get("PERIOD").asText() : "";
  return getPeriodText(duration, period.empty() ? ' ' : period[0]);
}

std::string getPeriodText(double duration, char period) {
  switch (period) {
    case 'O':
      return " Overs ";
    case 'D':
      // Singular and plural are padded to the same length, so that "1 Day" written over "2 Days"
      // leaves no stray letter.
      return duration == 1 ? " Day   " : " Days  ";
    case 'B':
      // Any other number under this format gets blanks, not a unit that would not fit it.
      if (duration == kHundredBalls) return " Balls  ";
      break;
    default:
      break;
  }
  return std::string(7, ' ');
}

}  // namespace tlr::registers
