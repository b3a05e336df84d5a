/*
 * Runs the match details form on the record in the match work table and returns the opening lines
 * of the result text. matchData() drives a DetailsForm: a pass walks the details in a fixed order,
 * storing picked answers in the table at once, so later steps read what earlier ones stored. After
 * a pass the user confirms, aborts, or names one detail, and the next pass then asks for that
 * detail. Confirming applies the text checks an Esc may have skipped, builds the toss summary and
 * brings the penalty rows of the innings sheets into line. An empty result means the form was
 * aborted or only viewed, or the match table is not open.
 */
#include "entry/match_details.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/innings.h"
#include "data/validators_match.h"
#include "data/validators_support.h"
#include "entry/work_tables.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/entry_checks.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/cp437.h"
#include "platform/ui/form_reader.h"
#include "platform/ui/picture.h"
#include "registers/team_type_form.h"
#include "registers/vari_browse.h"

namespace tlr::entry {
namespace {

using kit::trimmed;
using xbase::Value;

constexpr std::string_view kNotRecorded = "<not recorded>";
// The one duration that counts balls. It is also above 5, so showDuration() has to test for it
// before it tests for overs.
constexpr double kHundredBalls = 100;

// Codes of the toss (TOSSWON).
constexpr int kClubWonToss = 1;
constexpr int kOpponentsWonToss = 2;
// Codes 3 and 4 stand in the opposite order to the answers offered by askToss(), which maps
// between them.
constexpr int kTossNotKnown = 3;
constexpr int kTossUncontested = 4;

// Register orders the form looks names up in.
constexpr int kTeamTypeByCode = 1;
constexpr int kOpponentByCode = 2;

// The details in the order of the "EDIT OPTIONS" list, whose position
// (1 to 16) names the detail chosen for change.
enum Detail : int {
  // Counting starts at 1 so that 0 can mean "no detail chosen", as it does in chosen_.
  kTeamType = 1,
  kMatchType,
  kDuration,
  kMatchDate,
  kStartTime,
  kOpponents,
  kHomeOrAway,
  kTossResult,
  kTossDecision,
  kVenue,
  kWeather,
  kPitch,
  kUmpire1,
  kUmpire2,
  kScorer1,
  kScorer2,
};

// Where each detail stands in the box (rows and columns from its top-left
// corner), its label, its name in the "EDIT OPTIONS" list, the field of
// MATCH it sets, and whether an imported match asks for it (the import has
// set the others).
struct DetailRow {
  Detail detail;
  int row;
  int labelCol;
  std::string_view label;
  int valueCol;
  std::string_view option;
  std::string_view field;
  bool askedOnImport;
};

// The entries must follow the order of Detail: rowOf() finds an entry by its position, and
// chooseDetail() takes the position in the list as the detail itself. Left-hand labels are all 19
// characters from column 2, so they end at column 20 and the values start at 22. The second umpire
// and scorer share the row of the first, further right.
constexpr std::array<DetailRow, 16> kDetails{{
    {kTeamType, 1, 2, "         Team-Type:", 22, "Team-Type", "TEAMTYPE", true},
    {kMatchType, 2, 2, "        Match Type:", 22, "Match Type", "MATCHTYPE", false},
    {kDuration, 3, 2, "    Match Duration:", 22, "Match Duration", "DURATION", false},
    {kMatchDate, 4, 2, "        Match Date:", 22, "Match Date", "MATCHDATE", false},
    {kStartTime, 5, 2, "        Start Time:", 22, "Start Time", "STARTTIME", false},
    {kOpponents, 6, 2, "         Opponents:", 22, "Opponents", "OPPS", true},
    {kHomeOrAway, 7, 2, "      Home or Away:", 22, "Home or Away", "HORA", false},
    {kTossResult, 8, 2, "       Toss Result:", 22, "Toss Result", "TOSSWON", false},
    {kTossDecision, 9, 2, "     Toss Decision:", 22, "Toss Decision", "BATFIRST", false},
    {kVenue, 10, 2, "             Venue:", 22, "Venue", "VENUE", false},
    {kWeather, 11, 2, "Weather conditions:", 22, "Weather", "WEATHERCON", true},
    {kPitch, 12, 2, "   Pitch condition:", 22, "Pitch Condition", "PITCHCOND", true},
    {kUmpire1, 13, 2, "        Umpires: 1)", 22, "Umpire 1", "UMPIRE1", true},
    {kUmpire2, 13, 43, "2)", 46, "Umpire 2", "UMPIRE2", true},
    {kScorer1, 14, 2, "        Scorers: 1)", 22, "Scorer 1", "SCORER1", true},
    {kScorer2, 14, 43, "2)", 46, "Scorer 2", "SCORER2", true},
}};

// Details count from 1 and the array from 0, so kWeather (11) is entry 10. A detail of 0 has no
// row and must not be passed.
const DetailRow& rowOf(Detail detail) {
  return kDetails[static_cast<std::size_t>(detail - 1)];
}

// As long as the "Match Date:" label (19 characters), so that either one fully overwrites the
// other.
constexpr std::string_view kStartDateLabel = "  Match Start Date:";

// The box: 16 rows by 67 columns.
constexpr int kBoxHeight = 16;
constexpr int kBoxWidth = 67;
// The "Innings per side" text shares the duration's row, to its right.
constexpr int kInningsLabelCol = 36;
constexpr int kInningsValueCol = 56;

// Club names longer than this are shortened in the form's toss decision.
constexpr std::size_t kLongClubName = 26;

// Pads but never cuts: a width of 0 leaves the text as it is. The added blanks wipe what a longer
// earlier value left on the screen.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string wholeNumber(double value) {
  return std::to_string(std::llround(value));
}

std::string clubName() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control == nullptr ? std::string() : trimmed(control->get("CLUBNAME").asText());
}

// The club's name shortened to "<name> C.C." when it is longer than 26
// characters and holds " CRICKET" (in any case), so that the toss decision
// fits its row.
std::string shortClubName(const std::string& name) {
  if (name.size() <= kLongClubName) return name;
  // The search runs on an upper-case copy but the cut is made in the original, which keeps its own
  // capitals. "Anytown and District Cricket Club" has 33 characters and becomes "Anytown and
  // District C.C."; a name of exactly 26 is left alone, as is a long one without the word.
  const std::size_t at = kit::upperCase(name).find(" CRICKET");
  if (at == std::string::npos) return name;
  return name.substr(0, at) + " C.C.";
}

// "Elected to Bat"/"Elected to Bowl" after a toss won by either side;
// otherwise the side that batted first.
std::string tossLine(int toss, bool clubBattedFirst, const std::string& club,
                     const std::string& opponents) {
  if (toss == kClubWonToss || toss == kOpponentsWonToss) {
    // True when the winner of the toss is also the side that batted first. With toss 2 and the
    // club not batting first both sides of the comparison are false, so the opponents won and
    // elected to bat.
    const bool winnerBatted = (toss == kClubWonToss) == clubBattedFirst;
    return winnerBatted ? "Elected to Bat" : "Elected to Bowl";
  }
  // Also reached for a toss code that was never set, since only codes 1 and 2 name a winner.
  return (clubBattedFirst ? club : opponents) + " batted first";
}

// The screen, colour and F1 binding of the caller, put back when the form
// ends however it ends.
class CallerScreen {
 public:
  CallerScreen()
      : screen_(kit::screenSave()),
        colour_(term::console().colour()),
        help_(term::console().hotKey(term::key::F1)) {}
  ~CallerScreen() {
    kit::restoreHelp(help_);
    term::console().setColour(colour_);
    kit::screenRest(screen_);
  }
  // A copy would put the screen, colour and F1 binding back a second time when it ended.
  CallerScreen(const CallerScreen&) = delete;
  CallerScreen& operator=(const CallerScreen&) = delete;

 private:
  kit::ScreenImage screen_;
  term::ColourString colour_;
  term::HotKeyAction help_;
};

// How a pass ended: Done leads to the confirmation (or ends a view), ReEnter runs the pass again
// with the same details asked, and Abandoned makes matchData() return an empty text.
enum class PassEnd { Done, ReEnter, Abandoned };

// Holds what must last from one pass to the next: the mode, the detail chosen for correction and
// the texts already read. The details themselves live in the match record, so each pass shows them
// from there.
class DetailsForm {
 public:
  DetailsForm(dbf::WorkArea& match, std::string_view mode, int inningsPerSide)
      : match_(match), startMode_(mode), mode_(mode), inningsPerSide_(inningsPerSide) {
    auto& con = term::console();
    // Centres the box: on 80 columns 40 - 33 gives 7, so it covers columns 7 to 73.
    left_ = con.cols() / 2 - kBoxWidth / 2;
    // On 25 rows the box starts at row 4, or two rows lower, at 6, for a view.
    top_ = con.rows() / 2 - (mode == "VIEW" ? 6 : 8);
  }

  bool viewing() const { return mode_ == "VIEW"; }
  const std::string& mode() const { return mode_; }

  void draw() const;
  PassEnd pass();
  // "No" at the confirmation: the detail to change, 0 for none.
  void chooseDetail();
  // "Yes" at the confirmation: the checks of the texts read in any pass,
  // which an Esc there may have passed by. False when the venue had to be
  // typed after all: the details are then confirmed again.
  bool settleTexts();

 private:
  // Whether this pass asks for the detail: on the first pass everything
  // in "NEW", the details an import cannot give in "IMPORT", nothing in
  // "EDIT" and "VIEW"; after a "No" only the detail chosen.
  bool asks(Detail detail) const {
    // When nothing was chosen chosen_ is 0, which equals no detail; the pass then asks for no
    // detail by choice, shows the values again and returns to the confirmation.
    if (correcting_) return chosen_ == detail;
    if (mode_ == "NEW") return true;
    if (mode_ == "IMPORT") return rowOf(detail).askedOnImport;
    return false;
  }
  // The duplicate check leaves out the fixture FIXTURES stands on only for a
  // stored match being edited; a new or imported match being corrected is
  // not stored, so whatever fixture FIXTURES stands on still counts.
  std::string_view duplicateMode() const {
    // The mode given at the start is needed here because chooseDetail() turns mode_ into "EDIT"
    // for new and imported matches too. The view returned may point into mode_, so a caller that
    // keeps it longer has to copy it.
    if (mode_ == "EDIT" && (startMode_ == "NEW" || startMode_ == "IMPORT")) return "NEW";
    return mode_;
  }

  int screenRow(Detail detail) const { return top_ + rowOf(detail).row; }
  int screenCol(Detail detail) const { return left_ + rowOf(detail).valueCol; }
  void showValue(Detail detail, const std::string& text, std::size_t width) const;
  void sayLabel(int row, int col, std::string_view text) const;

  std::string textOf(std::string_view field) const { return trimmed(match_.get(field).asText()); }
  int numberOf(std::string_view field) const {
    // Table numbers are read as floating point; rounding rather than cutting gives the whole code
    // even if the value falls slightly short of it.
    return static_cast<int>(std::lround(match_.get(field).asNumber()));
  }
  // Decided by PERIOD and not by a duration of 100; pickTeamType() copies both from the team type.
  bool hundredBalls() const { return textOf("PERIOD") == "B"; }

  bool pickTeamType();
  void showTeamType() const;
  void showInningsPerSide() const;
  void showDuration() const;
  bool readMatchDate();
  bool readStartTime();
  bool pickOpponent();
  void askHomeOrAway();
  void askToss();
  void askBatFirst();
  void showTossResult() const;
  void showTossDecision() const;
  void showTexts() const;
  void readTexts();

  ui::FormField textField(Detail detail, std::string picture, ui::FieldCheckFunction check);
  int askAgainOnEsc(std::string_view question, const std::vector<std::string>& options,
                    std::string_view helpTopic) const;

  // Borrowed from the workspace: the work area must stay open as long as the form exists.
  dbf::WorkArea& match_;
  const std::string startMode_;
  std::string mode_;
  int inningsPerSide_;
  int top_ = 0;
  int left_ = 0;
  bool correcting_ = false;  // after a "No": only the chosen detail is asked
  int chosen_ = 0;
  // The last real choice, where the list opens next time; leaving the list without a choice does
  // not change it.
  int lastChosen_ = 1;
  std::vector<Detail> textsRead_;  // the texts some pass read
};

void DetailsForm::sayLabel(int row, int col, std::string_view text) const {
  term::console().say(top_ + row, left_ + col, text, term::ColourString(kit::kTextColour));
}

void DetailsForm::showValue(Detail detail, const std::string& text, std::size_t width) const {
  term::console().say(screenRow(detail), screenCol(detail), padded(text, width),
                      term::ColourString(kit::kMainColour));
}

void DetailsForm::draw() const {
  auto& con = term::console();
  const term::Console::Batch batch;
  const int bottom = top_ + kBoxHeight - 1;
  const int right = left_ + kBoxWidth - 1;
  con.box(top_, left_, bottom, right, term::kBoxFrame, term::ColourString(kit::kTextColour), true);
  kit::shadow(top_, left_, bottom, right);
  // draw() runs once, before the first pass, so mode_ is still the mode the caller gave. A new or
  // imported match therefore gets no result in its frame.
  if (mode_ == "EDIT" || mode_ == "VIEW") {
    const std::string title =
        term::cp437("╡ Match Result: ") + textOf("RESULT") + term::cp437(" ╞");
    const int inside = kBoxWidth - 2;
    // The title is centred between the corners, in 65 columns: one of 25 characters starts 20 in.
    // A longer title than fits starts at 0 and is cut, so it cannot overwrite the corner.
    const int start = std::max(0, (inside - static_cast<int>(title.size())) / 2);
    con.say(top_, left_ + 1 + start, title.substr(0, static_cast<std::size_t>(inside)),
            term::ColourString(kit::kTextColour));
  }
  for (const DetailRow& row : kDetails) sayLabel(row.row, row.labelCol, row.label);
}

// The order of the steps matters: the team type settles the period that decides whether a duration
// is asked, the duplicate check needs date, team type and start time, and the toss texts need the
// opponents' name. Details not asked are still shown. An abandoned pass leaves in the record what
// was stored before it stopped.
PassEnd DetailsForm::pass() {
  // 1. Team type.
  if (asks(kTeamType) && !pickTeamType()) return PassEnd::Abandoned;
  showTeamType();

  // 2 to 4. Match type and duration, read together.
  std::vector<ui::FormField> queued;
  if (asks(kMatchType)) queued.push_back(textField(kMatchType, "@S40", notEntered));
  showInningsPerSide();
  if (hundredBalls()) {
    // A hundred-ball match skips the duration silently on a first pass; the message appears only
    // when the user picked the duration for change.
    if (correcting_ && chosen_ == kDuration) {
      kit::errorBeep();
      kit::alertBox("ERROR:  Cannot edit the duration of a \"HUNDRED\" format match!", {},
                    kit::kErrorColour);
    }
  } else if (asks(kDuration)) {
    // The check takes copies of the box corner, so it does not depend on the form object.
    const int top = top_;
    const int left = left_;
    queued.push_back({.name = "DURATION",
                      .row = screenRow(kDuration),
                      .col = screenCol(kDuration),
                      .picture = "@B 99",
                      .binding = ui::FieldBinding::tableField(match_, "DURATION"),
                      .exitCheck = [top, left](ui::FieldCheck& check) {
                        return registers::validDuration(check.value.asNumber(), top, left, false,
                                                        entry::showDuration);
                      }});
  }
  // When a correction concerns some other detail nothing is queued, and no reader is opened. When
  // one is, Esc in either field abandons the whole entry.
  if (!queued.empty()) {
    ui::FormReader form;
    for (ui::FormField& field : queued) form.add(std::move(field));
    const kit::HelpTopicBound help("MATCH DETAILS 1");
    term::console().setColour(kit::kMainColour);
    if (form.read({.operation = "MATCHDATA"}).escaped()) return PassEnd::Abandoned;
  }
  // Shown after the read, since both the unit and the label of the date row depend on the duration
  // just typed.
  showDuration();

  // 5 and 6. Date and start time. A match without a date (an import whose
  // file gave none) is asked for one whatever the pass asks.
  const bool undated = !viewing() && match_.get("MATCHDATE").asDate().isEmpty();
  if ((asks(kMatchDate) || undated) && !readMatchDate()) return PassEnd::Abandoned;
  showValue(kMatchDate, kit::fullDate(match_.get("MATCHDATE").asDate()), 40);
  if (asks(kStartTime) && !readStartTime()) return PassEnd::Abandoned;
  showValue(kStartTime, ui::transform(match_.get("STARTTIME"), "99.99"), 5);

  // 7. The date, team type and start time together make a match.
  if (!viewing()) {
    // Repeated on every pass that is not a view, even when the start time was not asked, because a
    // changed date or team type can also make the match coincide with another.
    const MatchDupAnswer answer =
        checkMatchDup(match_.get("MATCHDATE").asDate(), numberOf("TEAMTYPE"),
                      match_.get("STARTTIME").asNumber(), duplicateMode());
    // Starts again at the team type with the same mode, so a first pass asks for its details anew.
    if (answer == MatchDupAnswer::ReEnter) return PassEnd::ReEnter;
    if (answer == MatchDupAnswer::Abandon) return PassEnd::Abandoned;
  }

  // 8 to 11. Opponents, venue side, toss and who batted first.
  if (asks(kOpponents) && !pickOpponent()) return PassEnd::Abandoned;
  showValue(kOpponents, textOf("OPPSNAME"), 30);
  if (asks(kHomeOrAway)) askHomeOrAway();
  // Only "A" counts as away; an empty field shows as "Home".
  showValue(kHomeOrAway, textOf("HORA") == "A" ? "Away" : "Home", 4);
  if (asks(kTossResult)) askToss();
  showTossResult();
  if (asks(kTossDecision)) askBatFirst();
  showTossDecision();
  showTexts();

  // 12 and 13. The view ends here; the remaining texts are read together.
  if (viewing()) return PassEnd::Done;
  readTexts();
  return PassEnd::Done;
}

bool DetailsForm::pickTeamType() {
  for (;;) {
    const int code = registers::variBrowse("TEAMTYPE", {.pick = true});
    if (code > 0) {
      match_.set("TEAMTYPE", Value::number(code, 3));
      break;
    }
    // Only the second answer gives up. Leaving the box with Esc opens the list again, just as
    // choosing to re-select does.
    if (kit::alertBox("WARNING!  No \"Team-Type\" selected.", {"Re-select Team-Type", "Abort"}) ==
        2) {
      return false;
    }
  }
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  const bool found = validators::positionOnCode("TEAMTYPE", kTeamTypeByCode, numberOf("TEAMTYPE"));
  // The team type supplies duration and period only while the record has no duration, so an
  // imported duration is kept. After a "No" the mode is "EDIT", and picking another team type then
  // leaves both fields as they are.
  if ((mode_ == "NEW" || mode_ == "IMPORT") && numberOf("DURATION") == 0 && found) {
    match_.set("DURATION", teamTypes->get("DURATION"));
    match_.set("PERIOD", teamTypes->get("PERIOD"));
  }
  // With one team type on record the list had nothing else to offer, so a user who came to change
  // it is told why. The pick still stands.
  if (correcting_ && chosen_ == kTeamType && teamTypes != nullptr &&
      teamTypes->countVisible() == 1) {
    kit::alertBox(
        "WARNING: You cannot select a different \"Team-Type\" since you curently only have one "
        "recorded in the Database.;To add another \"Team-Type\", abort this \"" +
            mode_ + " MATCH\" Entry and ADD a new \"Team-Type\" from the DATA FILES menu.",
        {}, kit::kDialogColour);
  }
  return true;
}

void DetailsForm::showTeamType() const {
  std::string name;
  // The lookup also moves TEAMTYPE to the match's team type, even on a pass that does not ask for
  // it. A code that is not found leaves the name blank.
  if (validators::positionOnCode("TEAMTYPE", kTeamTypeByCode, numberOf("TEAMTYPE"))) {
    name = trimmed(workspace().find("TEAMTYPE")->get("TEAMNAME").asText());
  }
  showValue(kTeamType, name, 40);
}

void DetailsForm::showInningsPerSide() const {
  auto& con = term::console();
  const int row = screenRow(kDuration);
  // Clears the right-hand part of the row first, because a correction may call for a shorter text
  // or none. From column 36 the 29 blanks end at column 64, inside the frame.
  con.say(row, left_ + kInningsLabelCol, std::string(kBoxWidth - 2 - kInningsLabelCol, ' '),
          term::ColourString(kit::kTextColour));
  if (hundredBalls()) return;
  // A super over is named in place of the innings count, whatever inningsPerSide_ holds.
  if (match_.get("SUPEROVER").asLogical()) {
    con.say(row, left_ + kInningsLabelCol, "plus \"Super Over\" (2nd Inns)",
            term::ColourString(kit::kTextColour));
  } else if (inningsPerSide_ != 1) {
    sayLabel(rowOf(kDuration).row, kInningsLabelCol, "  Innings per side:");
    con.say(row, left_ + kInningsValueCol, "Two", term::ColourString(kit::kMainColour));
  }
}

void DetailsForm::showDuration() const {
  const double duration = match_.get("DURATION").asNumber();
  // The unit text brings its own leading blank, giving "40 Overs" or "3 Days". Ten columns hold
  // the longest form, "100 Balls", and stop short of the innings text at column 36.
  showValue(kDuration, wholeNumber(duration) + entry::showDuration(duration), 10);
  // Durations from 2 to 5 are days, so 3 relabels the date as the start date, while 1 (a single
  // day) and 40 (overs) keep the plain label.
  const bool daysMatch = !hundredBalls() && duration >= 2 && duration <= 5;
  sayLabel(rowOf(kMatchDate).row, rowOf(kMatchDate).labelCol,
           daysMatch ? kStartDateLabel : rowOf(kMatchDate).label);
}

bool DetailsForm::readMatchDate() {
  // Taken before the read, because the field is bound to this same table field and the check needs
  // the date as it was.
  const xbase::Date before = match_.get("MATCHDATE").asDate();
  const std::string mode = mode_;
  ui::FormReader form;
  form.add({.name = "MATCHDATE",
            .row = screenRow(kMatchDate),
            .col = screenCol(kMatchDate),
            .picture = "@D",
            .binding = ui::FieldBinding::tableField(match_, "MATCHDATE"),
            .exitCheck =
                [before, mode](ui::FieldCheck& check) {
                  // The checks stop at the first refusal, so the two that look at the date itself
                  // run only once notEmpty() has accepted the field.
                  return kit::notEmpty(check.value, check.leftWithUp) &&
                         checkPdMatch(check.value.asDate()) &&
                         checkObstLawChangeDate(before, mode) == 0;
                },
            .refuseUnrealDate = kit::notRealDate});
  // The field shows the typed date; the full date text replaces it after.
  showValue(kMatchDate, "", 40);
  const kit::HelpTopicBound help("MATCH DATE");
  term::console().setColour(kit::kMainColour);
  return !form.read({.operation = "MATCHDATA"}).escaped();
}

bool DetailsForm::readStartTime() {
  // An own copy, since duplicateMode() returns a view and the check below keeps the text with the
  // field.
  const std::string mode(duplicateMode());
  ui::FormReader form;
  form.add({.name = "STARTTIME",
            .row = screenRow(kStartTime),
            .col = screenCol(kStartTime),
            .picture = "99.99",
            .binding = ui::FieldBinding::tableField(match_, "STARTTIME"),
            .exitCheck = [this, mode](ui::FieldCheck& check) {
              const double startTime = check.value.asNumber();
              // The start time is taken from the field being left, the date and team type from the
              // record, so those must be stored before this read. Any answer but None refuses the
              // field; the choice to re-enter or abandon is acted on only in pass().
              return validStartTime(startTime) &&
                     checkMatchDup(match_.get("MATCHDATE").asDate(), numberOf("TEAMTYPE"),
                                   startTime, mode) == MatchDupAnswer::None;
            }});
  const kit::HelpTopicBound help("MATCH START TIME");
  term::console().setColour(kit::kMainColour);
  return !form.read({.operation = "MATCHDATA"}).escaped();
}

bool DetailsForm::pickOpponent() {
  int code = 0;
  for (;;) {
    code = registers::variBrowse("OPPONENTS", {.pick = true});
    if (code > 0) break;
    if (kit::alertBox("WARNING!  No \"Opponent\" selected.", {"Re-select Opponent", "Abort"}) ==
        2) {
      return false;
    }
  }
  match_.set("OPPS", Value::number(code, 3));
  if (validators::positionOnCode("OPPONENT", kOpponentByCode, code)) {
    // The name is copied into the match beside the code; the toss texts and the summary read this
    // copy, not the register.
    match_.set("OPPSNAME", workspace().find("OPPONENT")->get("TEAMNAME"));
  }
  return true;
}

// The questions of the form leave the details in view below them. A
// question without a neutral answer is asked until it is answered.
int DetailsForm::askAgainOnEsc(std::string_view question, const std::vector<std::string>& options,
                               std::string_view helpTopic) const {
  for (;;) {
    const int answer = kit::alertBox(question, options, kit::kDialogColour, 'B', 'C', helpTopic);
    // Answers count from 1, and 0 means the box was left without one, so callers can rely on a
    // value of at least 1.
    if (answer != 0) return answer;
  }
}

void DetailsForm::askHomeOrAway() {
  const int answer = askAgainOnEsc("Where was match played?", {"Home", "Away"}, "DECISION BOX");
  match_.set("HORA", Value::text(answer == 1 ? "H" : "A"));
}

void DetailsForm::askToss() {
  // Indexed by the answer less one: the third answer, "Uncontested", stores code 4 and the fourth,
  // "Not known", stores 3. A change to the order of the answers must be made here too.
  constexpr std::array<int, 4> kTossOfAnswer = {kClubWonToss, kOpponentsWonToss, kTossUncontested,
                                                kTossNotKnown};
  const int answer = askAgainOnEsc("Did " + clubName() + " win the toss?",
                                   {"Yes", "No", "Uncontested", "Not known"}, "MATCH TOSS");
  match_.set("TOSSWON", Value::number(kTossOfAnswer[static_cast<std::size_t>(answer - 1)], 1));
}

void DetailsForm::askBatFirst() {
  const int answer =
      askAgainOnEsc("Did " + clubName() + " bat first?", {"Yes", "No"}, "MATCH BAT FIRST");
  match_.set("BATFIRST", Value::logical(answer == 1));
}

void DetailsForm::showTossResult() const {
  std::string result;
  switch (numberOf("TOSSWON")) {
    case kClubWonToss:
      result = "Won by " + clubName();
      break;
    case kOpponentsWonToss:
      result = "Won by " + textOf("OPPSNAME");
      break;
    case kTossNotKnown:
      result = "<not known>";
      break;
    case kTossUncontested:
      result = "Uncontested";
      break;
    // A toss not yet recorded leaves the text empty, and the padding then blanks the row.
    default:
      break;
  }
  showValue(kTossResult, result, 42);
}

void DetailsForm::showTossDecision() const {
  // The short club name is used only here on the form; getMatchSummary() writes the name in full.
  showValue(kTossDecision,
            tossLine(numberOf("TOSSWON"), match_.get("BATFIRST").asLogical(),
                     shortClubName(clubName()), textOf("OPPSNAME")),
            40);
}

void DetailsForm::showTexts() const {
  const std::string matchType = textOf("MATCHTYPE");
  showValue(kMatchType, matchType.empty() ? std::string(kNotRecorded) : matchType.substr(0, 40),
            40);
  for (Detail detail : {kVenue, kWeather, kPitch, kUmpire1, kUmpire2, kScorer1, kScorer2}) {
    // Width 0 adds no padding, so these texts appear just as the record holds them.
    showValue(detail, match_.get(rowOf(detail).field).asText(), 0);
  }
}

ui::FormField DetailsForm::textField(Detail detail, std::string picture,
                                     ui::FieldCheckFunction check) {
  // Name, position and table field all come from the detail's row in kDetails, so a field is
  // always read at the place where its value is shown.
  return {.name = std::string(rowOf(detail).field),
          .row = screenRow(detail),
          .col = screenCol(detail),
          .picture = std::move(picture),
          .binding = ui::FieldBinding::tableField(match_, std::string(rowOf(detail).field)),
          .exitCheck = std::move(check)};
}

void DetailsForm::readTexts() {
  ui::FormReader form;
  if (asks(kVenue)) {
    form.add(textField(kVenue, "", [](ui::FieldCheck& check) {
      return kit::notEmpty(check.value, check.leftWithUp);
    }));
  }
  for (Detail detail : {kWeather, kPitch, kUmpire1, kUmpire2, kScorer1, kScorer2}) {
    if (asks(detail)) form.add(textField(detail, "", notEntered));
  }
  for (Detail detail : {kVenue, kWeather, kPitch, kUmpire1, kUmpire2, kScorer1, kScorer2}) {
    // Noted before the read, so fields an Esc never reached are included, and each detail is
    // entered once. A new match notes all seven texts; an edited one notes only those chosen for
    // correction.
    if (asks(detail) &&
        std::find(textsRead_.begin(), textsRead_.end(), detail) == textsRead_.end()) {
      textsRead_.push_back(detail);
    }
  }
  if (form.fields().empty()) return;
  const kit::HelpTopicBound help("MATCH DETAILS 2");
  term::console().setColour(kit::kMainColour);
  // Esc ends the reading here, keeping what was typed in the field it left
  // but passing the checks of the fields not reached; the details are
  // confirmed or corrected next, and confirming applies those checks.
  form.read({.escKeepsTyped = true, .operation = "MATCHDATA"});
}

bool DetailsForm::settleTexts() {
  bool venueTyped = false;
  for (Detail detail : textsRead_) {
    const std::string field(rowOf(detail).field);
    if (detail != kVenue) {
      ui::FormField shown = textField(detail, "", {});
      // Applies the check outside a reader, to a field described only for this purpose and the
      // value now stored. Its result is not used, so these texts cannot hold up the confirmation.
      ui::FieldCheck check{shown, match_.get(field)};
      notEntered(check);
      continue;
    }
    // The venue must be given: it is asked again, alone, until it is.
    while (textOf(field).empty()) {
      // Remembered so that the user sees the typed venue and confirms the details once more before
      // the form ends.
      venueTyped = true;
      kit::notEmpty(match_.get(field), false);
      ui::FormReader form;
      form.add(textField(kVenue, "", [](ui::FieldCheck& check) {
        return kit::notEmpty(check.value, check.leftWithUp);
      }));
      const kit::HelpTopicBound help("MATCH DETAILS 2");
      term::console().setColour(kit::kMainColour);
      form.read({.escKeepsTyped = true, .operation = "MATCHDATA"});
    }
  }
  showTexts();
  return !venueTyped;
}

void DetailsForm::chooseDetail() {
  mode_ = "EDIT";
  // Never reset: from the first "No" on, each further pass asks only for the detail chosen last.
  correcting_ = true;
  std::vector<std::string> options;
  // Built from kDetails in order, so the position dispArray() returns is the Detail value, and 0
  // means none.
  for (const DetailRow& row : kDetails) options.emplace_back(row.option);
  kit::PickListOptions list;
  list.title = "EDIT OPTIONS";
  list.colour = std::string(kit::kDialogColour);
  list.startItem = lastChosen_;
  list.helpTopic = "EDIT MATCH DETAILS";
  chosen_ = kit::dispArray(true, options, list);
  if (chosen_ > 0) lastChosen_ = chosen_;
}

}  // namespace

std::string matchData(std::string_view mode, int inningsPerSide) {
  TLR_OP("MATCHDATA");
  dbf::Workspace& ws = workspace();
  dbf::WorkArea* match = ws.find(kMatchAlias);
  if (match == nullptr) return {};
  const CallerScreen callerScreen;
  ws.select(match);

  DetailsForm form(*match, mode, inningsPerSide);
  form.draw();
  for (;;) {
    const PassEnd end = form.pass();
    if (end == PassEnd::Abandoned) return {};
    if (end == PassEnd::ReEnter) continue;
    if (form.viewing()) {
      // A view ends at the first key, without a confirmation or any change to the penalty rows.
      term::console().waitKey();
      return {};
    }
    int answer = 0;
    do {
      answer = kit::alertBox("Are all the above details correct?", {"Yes", "No", "Abort"},
                             kit::kDialogColour, 'B', 'C', "MATCH DETAILS CORRECT");
    } while (answer == 1 && !form.settleTexts());
    if (answer == 1) {
      std::string summary = getMatchSummary(form.mode());
      penaltyRuns();
      return summary;
    }
    // "Abort" (3) and Esc (0) both end the form with an empty text.
    if (answer != 2) return {};
    form.chooseDetail();
  }
}

std::string getMatchSummary(std::string_view mode) {
  TLR_OP("GETMATCHSUMMARY");
  const bool overview = mode == "OVERVIEW";
  // In "OVERVIEW" the figures come from the row FIXTURES stands on; other modes read the match in
  // work.
  dbf::WorkArea* record = workspace().find(overview ? "FIXTURES" : kMatchAlias);
  if (record == nullptr) return {};
  const std::string club = clubName();
  const std::string opponents = trimmed(record->get("OPPSNAME").asText());
  const int toss = static_cast<int>(std::lround(record->get("TOSSWON").asNumber()));
  const bool clubBattedFirst = record->get("BATFIRST").asLogical();

  // A semicolon ends each line of the text. A club that won the toss and batted gives "MATCH
  // RESULT:;Anytown CC won the toss and Elected to Bat;"; without a toss winner the second line is
  // just "Anytown CC batted first;".
  std::string line = overview ? "" : "MATCH RESULT:;";
  if (toss == kClubWonToss || toss == kOpponentsWonToss) {
    line += (toss == kClubWonToss ? club : opponents) + " won the toss and ";
  }
  line += tossLine(toss, clubBattedFirst, club, opponents);
  return line + ";";
}

// Makes each open innings sheet carry a penalty runs row exactly when doPenaltyRuns() says they
// are recorded. It moves the record pointers of the sheets, leaves each on its first row and
// selects the match table again at the end.
void penaltyRuns() {
  TLR_OP("PENALTYRUNS");
  dbf::Workspace& ws = workspace();
  const bool recorded = doPenaltyRuns(ws);
  for (std::string_view alias : {kClub1, kOpps1, kClub2, kOpps2}) {
    dbf::WorkArea* sheet = ws.find(alias);
    if (sheet == nullptr) continue;
    // Every record is looked at, deleted ones too, so that a row hidden
    // for an earlier date can come back.
    bool live = false;
    // Record numbers start at 1, so 0 means no deleted penalty row was met. If there are several,
    // the last one is kept for recall.
    std::uint32_t hidden = 0;
    const std::uint32_t records = sheet->recordCount();
    for (std::uint32_t record = 1; record <= records; ++record) {
      sheet->goTo(record);
      if (std::lround(sheet->get("BATORDER").asNumber()) != kPenaltyRunsPosition) continue;
      if (sheet->isDeleted()) {
        hidden = record;
      } else if (recorded) {
        live = true;
      } else {
        // Deleting only marks the row, so its contents are still there if a later change of date
        // calls it back.
        sheet->deleteRecord();
      }
    }
    if (recorded && !live) {
      if (hidden != 0) {
        // The scan has left the sheet on its last record, so it must return to the hidden row
        // before recalling it.
        sheet->goTo(hidden);
        sheet->recall();
      } else {
        // The position given to the new row must equal kPenaltyRunsPosition, or the next call
        // would not recognise the row and would add another.
        const ExtrasRow& penalty = kExtrasRows.front();
        sheet->appendBlank();
        sheet->set("NAME", Value::text(std::string(penalty.name)));
        sheet->set("CODE", Value::number(penalty.code));
        sheet->set("BATORDER", Value::number(penalty.batOrder));
        sheet->set("CLUBPLAYER", Value::logical(isClubSheet(alias)));
      }
    }
    sheet->commit();
    sheet->goTop();
  }
  if (dbf::WorkArea* match = ws.find(kMatchAlias)) ws.select(match);
}

std::string showDuration(double duration) {
  // The tests run from the special case down: 100 is balls, 40 is overs, 1 is " Day", and the
  // rest, 0 included, is " Days".
  if (duration == kHundredBalls) return " Balls";
  if (duration > 5) return " Overs";
  return duration == 1 ? " Day" : " Days";
}

}  // namespace tlr::entry
