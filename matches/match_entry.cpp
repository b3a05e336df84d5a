// The match entry driver. A pass runs the job's preparation (the team
// sheets of a new match, the details form of an edited one, the details and
// the sheets and cards rebuilt from the file of an imported one), every
// innings from its batting card to its confirmed summary, the result and the
// league points, and ends at "Is this the correct result?", whose "Re-Enter"
// starts another pass over the same work tables. An imported match has one
// pass only: its sheets come from the file, so it is corrected on the card
// screens or by importing it again.
//
// A later pass must not be steered by what an earlier one left on MATCH and
// the sheets: the innings order is read again whenever who batted first or
// the follow-on may have changed, the record that an innings was not played
// is made afresh before the bowlers are chosen, and "Did Not Bat" marks
// written because an innings was not played are taken back when it now is.
//
// Nothing reaches the permanent tables before the save; a save that stores
// nothing leaves the work tables as they are and the user at the question.

#include "matches/match_entry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "csvimport/import_players.h"
#include "csvimport/import_table.h"
#include "csvimport/match_header.h"
#include "csvimport/register_match.h"
#include "entry/batting_card.h"
#include "entry/bowler_selection.h"
#include "entry/bowling_card.h"
#include "entry/fall_of_wickets.h"
#include "entry/follow_on.h"
#include "entry/innings_sequence.h"
#include "entry/innings_status.h"
#include "entry/innings_summary.h"
#include "entry/match_details.h"
#include "entry/match_fields.h"
#include "entry/result_rules.h"
#include "entry/sheet_preparation.h"
#include "entry/team_sheets.h"
#include "entry/work_tables.h"
#include "kit/console_state.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/dbf/table.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/form_reader.h"
#include "registers/player_codes.h"
#include "store/match_outline.h"
#include "store/save_match.h"

namespace tlr::matches {

// The driver speaks the scorecard screens' vocabulary throughout: their
// tables, sides, innings status and steps.
using namespace entry;

namespace {

using xbase::Value;

constexpr std::string_view kNew = "NEW";
constexpr std::string_view kEdit = "EDIT";
constexpr std::string_view kImport = "IMPORT";

constexpr std::string_view kFinalColour = "W+/B,N/BG,,,W+/B";
constexpr std::string_view kDidNotBat = "Did Not Bat";

// The fields of a sheet row that belong to its side's innings: how the
// batter got out, his batting figures and the fall of the wicket stored on
// his row (extras rows carry their runs in SCORE).
constexpr std::array<std::string_view, 14> kInningsBattingFields{
    "HOWOUT", "FIELDER", "BOWLER", "SCORE", "BALLSFACED", "DOTBALLSFA", "FOURS",
    "SIXES",  "BATOUT",  "STAND",  "TIME",  "FOWTYPE",    "PARTNERA",   "PARTNERB"};
constexpr std::string_view kRetiredNotOut = "Retired (not out)";

// The fields of an innings on MATCH, by its number in batting order.
constexpr std::string_view kInningsSuffix[] = {"1ST", "2ND", "3RD", "4TH"};

// The points box: its top row with one and with two innings a side, and the
// room a points line needs besides the longer side name ("Points for ", ":",
// a blank and the two-digit field).
constexpr int kPointsTopOneInnings = 17;
constexpr int kPointsTopTwoInnings = 20;
constexpr int kPointsLineExtra = 15;
constexpr std::string_view kPointsHeading = "PLEASE ENTER LEAGUE POINTS.";

MatchSave& matchSave() {
  static MatchSave save = store::saveMatchData;
  return save;
}

dbf::WorkArea* matchArea() {
  return workspace().find(kMatchAlias);
}

bool matchFlag(std::string_view field) {
  const dbf::WorkArea* match = matchArea();
  return match != nullptr && match->get(field).asLogical();
}

void setMatchField(std::string_view field, const Value& value) {
  if (dbf::WorkArea* match = matchArea()) {
    match->set(field, value);
    match->commit();
  }
}

std::string inningsField(std::string_view stem, int innings) {
  return std::string(stem) + std::string(kInningsSuffix[innings - 1]);
}

std::string secondSheetOf(std::string_view firstAlias) {
  return std::string(isClubSheet(firstAlias) ? kClub2 : kOpps2);
}

// The player rows of a sheet (batting position below 90).
int playerRows(std::string_view alias) {
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return 0;
  const int order = sheet->order();
  sheet->setOrder(kOrderBatters);
  int rows = 0;
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) ++rows;
  sheet->setOrder(order);
  sheet->goTop();
  return rows;
}

// TEAMTYPE and OPPONENT positioned on the match's team type and opponent;
// the team type's rules.
TeamTypeFacts positionRegisters() {
  dbf::WorkArea* match = matchArea();
  if (match == nullptr) return {};
  const MatchFields fields = readMatchFields(*match);
  matchSideNames(fields, workspace());
  return matchTeamType(fields, workspace());
}

// The players the import added to the register, listed once its match is
// stored; they stay in the register whether or not it is.
void listAddedPlayers() {
  std::vector<std::string> names = csvimport::importAddedPlayers();
  if (names.empty()) return;
  kit::dispArray(false, names,
                 {.title = "Player(s) added to the PLAYER DATA FILE during this Import.",
                  .colour = std::string(kit::kDialogColour),
                  .helpTopic = std::string("PLAYER ADDED")});
}

enum class PassEnd { Saved, ReEnter, Abandoned, Silent };

class MatchEntry {
 public:
  MatchEntry(std::string_view job, std::vector<std::string> aliases)
      : job_(job), aliases_(std::move(aliases)) {}

  void run();

 private:
  bool begin();
  bool beginNew();
  bool beginImport();
  void beginEdit();
  PassEnd pass();
  // How the pass ends before its innings, or nothing when they can be
  // played.
  std::optional<PassEnd> prepare();
  std::optional<PassEnd> prepareNew();
  std::optional<PassEnd> prepareImport();
  std::optional<PassEnd> prepareEdit();
  void reselectCaptains();
  bool playInnings();
  bool playOneInnings(int n, const std::string& sheet);
  void fallOfWicketsStep(const std::string& sheet, InningsStatus& status);
  void askResumedBatters(const std::string& sheet, InningsStatus& status);
  void storeInnings(int n, const InningsStatus& status, bool allOut);
  void clearInnings(int n);
  void markDidNotBat(const std::string& sheet);
  void takeBackDidNotBat(const std::string& sheet);
  void leaguePoints();
  PassEnd finalQuestion();
  PassEnd reEnterImport();

  std::string job_;
  std::vector<std::string> aliases_;
  int inningsPerSide_ = 1;
  std::vector<std::string> sequence_;
  bool secondNotPlayed_ = false;
  SideCounts players_;
  // The dismissals a sheet's players had before they were all marked "Did
  // Not Bat" because its innings was not played, by player code.
  // What the rows of a sheet marked as not batting held before, by CODE.
  std::map<std::string, std::map<int, std::vector<Value>>> dnbMarked_;
  // An import's writes to the permanent tables (the players it adds), held
  // until its save stores them with the match; dropped when it ends unsaved.
  std::unique_ptr<store::MatchEntryUnit> held_;
};

void MatchEntry::run() {
  clearHowManyBattersAsked();
  const kit::ScreenImage startScreen = kit::screenSave();
  kit::resetScreen(titleText());

  // A work table that cannot be written (a full disk) ends the entry as
  // abandoned, told; the permanent tables are as they were.
  PassEnd end = PassEnd::Abandoned;
  if (!writeWorkTables([&] {
        end = begin() ? PassEnd::ReEnter : PassEnd::Abandoned;
        if (end != PassEnd::Abandoned) {
          sequence_ = inningsSequence(inningsPerSide_, job_);
          while ((end = pass()) == PassEnd::ReEnter) {
          }
        }
      })) {
    end = PassEnd::Abandoned;
    // The team-sheet picks mark the players taken in the register's current
    // flags, which a new or imported match's pass rebuilt from the stored
    // matches when it began; they are rebuilt so again, as the next pass
    // would.
    if ((job_ == kNew || job_ == kImport) && !sequence_.empty()) {
      const dbf::WorkArea* match = matchArea();
      registers::makeCurrent(match != nullptr ? static_cast<int>(match->get("TEAMTYPE").asNumber())
                                              : 0);
    }
    // Its work files may be open before the driver holds their list.
    if (job_ == kNew || job_ == kImport) {
      closeAndEraseWorkFiles(job_);
      aliases_.clear();
    }
  }
  // Whatever the import wrote and no save stored goes: the registers are as
  // they were before it.
  held_.reset();
  if (end == PassEnd::Abandoned) {
    kit::screenRest(startScreen);
    abandonedNotice(job_);
  }
  // An edited match's tables are the caller's to close and erase.
  if ((job_ == kNew || job_ == kImport) && !aliases_.empty()) {
    closeDbf(aliases_);
    deleteTempFiles(job_);
  }
  kit::screenRest(startScreen);
}

bool MatchEntry::begin() {
  if (job_ == kNew) return beginNew();
  if (job_ == kImport) return beginImport();
  beginEdit();
  return true;
}

bool MatchEntry::beginNew() {
  kit::centreTop("ENTER NEW MATCH DETAILS", kit::kTextColour);
  kit::centreBot("Enter details as necessary");
  const int answer = kit::alertBox("How many innings per side was this match?",
                                   {" One ", "One + Super Over", " Two ", "Abort"},
                                   kit::kDialogColour, 'C', 'C', "NEW MATCH");
  if (answer < 1 || answer > 3) return false;
  inningsPerSide_ = answer == 1 ? 1 : 2;
  aliases_ = createEntryFiles(inningsPerSide_, kNew);
  if (aliases_.empty()) return false;
  if (answer == 2) setMatchField("SUPEROVER", Value::logical(true));
  return !matchData(kNew, inningsPerSide_).empty();
}

bool MatchEntry::beginImport() {
  kit::centreTop("IMPORTING PLAY-CRICKET MATCH DATA", kit::kTextColour);
  kit::centreBot(term::cp437("<Enter> = CONTINUE   ▐   <Esc> = ABORT"));
  try {
    held_ = std::make_unique<store::MatchEntryUnit>();
  } catch (const dbf::DbfError& error) {
    kit::errorBeep();
    kit::alertBox(kit::errorText(error), {}, kit::kErrorColour);
    return false;
  }
  aliases_ = csvimport::createImportDbf();
  if (aliases_.empty() || !csvimport::importMatchData()) return false;
  // A file that reaches a third innings gets the second pair of sheets.
  inningsPerSide_ = aliases_.size() > 3 ? 2 : 1;
  if (dbf::WorkArea* match = matchArea()) workspace().select(match);
  return true;
}

void MatchEntry::beginEdit() {
  kit::centreTop("EDIT MATCH DETAILS", kit::kTextColour);
  kit::centreBot(term::cp437("<Enter> = CONTINUE   ▐   <Esc> = ABORT"));
  if (dbf::WorkArea* match = matchArea()) workspace().select(match);
  // The sheets handed over say how many innings a side the match had: a
  // match whose later innings scored nothing still has its second pair.
  inningsPerSide_ = 1;
  for (const std::string& alias : aliases_) {
    if (kit::upperCase(alias) == kClub2) inningsPerSide_ = 2;
  }
  positionRegisters();
  // Players are the rows above the extras, however many extras rows the
  // match's date gives its sheets.
  players_ = {playerRows(kClub1), playerRows(kOpps1)};
}

PassEnd MatchEntry::pass() {
  if (const std::optional<PassEnd> end = prepare()) return *end;
  if (!playInnings()) return PassEnd::Abandoned;
  setMatchResult(inningsPerSide_, !secondNotPlayed_);
  leaguePoints();
  return finalQuestion();
}

std::optional<PassEnd> MatchEntry::prepare() {
  if (job_ == kNew) return prepareNew();
  return job_ == kImport ? prepareImport() : prepareEdit();
}

std::optional<PassEnd> MatchEntry::prepareNew() {
  // Whether an innings was not played is answered afresh in every pass.
  setMatchField("NO4THINNS", Value::logical(false));
  const dbf::WorkArea* match = matchArea();
  const int teamType = match != nullptr ? static_cast<int>(match->get("TEAMTYPE").asNumber()) : 0;
  for (int innings = 1; innings <= 2; ++innings) {
    const std::string sheet = sequence_[static_cast<std::size_t>(innings - 1)];
    registers::makeCurrent(teamType);
    if (!enterBatNames(sheet, kNew, true)) return PassEnd::Abandoned;
    if (!enterBowlNames(sheet, innings)) return PassEnd::Abandoned;
    if (inningsPerSide_ == 2) enterBowlNames(secondSheetOf(sheet), 3);
  }
  secondNotPlayed_ = inningsPerSide_ == 1 && matchFlag("NO4THINNS");
  return std::nullopt;
}

std::optional<PassEnd> MatchEntry::prepareImport() {
  // The file tells whether the side batting second ever batted.
  secondNotPlayed_ = inningsPerSide_ == 1 && matchFlag("NO4THINNS");
  if (matchData(kImport, inningsPerSide_).empty()) return PassEnd::Abandoned;
  if (csvimport::importPlayerData(sequence_)) return PassEnd::Abandoned;
  const dbf::WorkArea* match = matchArea();
  registers::makeCurrent(match != nullptr ? static_cast<int>(match->get("TEAMTYPE").asNumber())
                                          : 0);
  return std::nullopt;
}

std::optional<PassEnd> MatchEntry::prepareEdit() {
  if (matchData(kEdit, inningsPerSide_).empty()) return PassEnd::Abandoned;
  // The form may have changed who batted first.
  sequence_ = inningsSequence(inningsPerSide_, job_);
  if ((players_.club > 11 || players_.opps > 11) && howManyBatters(kEdit) == 3) {
    return PassEnd::Silent;
  }
  if (kit::alertBox("Do you wish to re-select Captains and Wicketkeepers?", {"No", "Yes"},
                    kit::kDialogColour) == 2) {
    reselectCaptains();
  }
  const dbf::WorkArea* match = matchArea();
  secondNotPlayed_ =
      inningsPerSide_ == 1 && match != nullptr && match->get("OVERS2ND").asNumber() == 0;
  return std::nullopt;
}

void MatchEntry::reselectCaptains() {
  int chosen = 1;
  for (;;) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < sequence_.size(); ++i) {
      std::string side = sequence_[i].substr(0, 4);
      for (char& c : side) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      items.push_back(kit::ordinalNumber(static_cast<double>(i + 1)) + " innings [" + side + "]");
    }
    chosen = kit::dispArray(true, items,
                            {.title = "SELECT INNINGS",
                             .colour = std::string(kit::kDialogColour),
                             .startItem = chosen,
                             .helpTopic = std::string("EDIT INNINGS")});
    if (chosen < 1 || chosen > static_cast<int>(sequence_.size())) return;
    // Only the marks of the chosen sheet change; no other sheet is rebuilt.
    prepareTeam(sequence_[static_cast<std::size_t>(chosen - 1)], kEdit, chosen <= 2 ? 1 : 2, true);
  }
}

bool MatchEntry::playInnings() {
  for (int n = 1; n <= static_cast<int>(sequence_.size()); ++n) {
    const std::string sheet = sequence_[static_cast<std::size_t>(n - 1)];
    if ((matchFlag("NO4THINNS") && n == 4) || (n == 2 && secondNotPlayed_)) {
      markDidNotBat(sheet);
      clearInnings(n);
      return true;
    }
    if (!playOneInnings(n, sheet)) return false;
    if (n == 2 && job_ == kNew && inningsPerSide_ == 2) {
      setFollowOn();
      // The follow-on decides the order of the third and fourth innings;
      // read from the match, a pass entered again cannot swap them back.
      sequence_ = inningsSequence(inningsPerSide_, job_);
    }
  }
  return true;
}

bool MatchEntry::playOneInnings(int n, const std::string& sheet) {
  takeBackDidNotBat(sheet);
  InningsStatus status;
  for (;;) {
    status.next = NextStep::kBattingCard;
    while (status.next != NextStep::kAbandon && status.next != NextStep::kInningsFinished) {
      switch (status.next) {
        case NextStep::kBattingCard:
          batAnalysis(sheet, status);
          break;
        case NextStep::kBowlingCard:
          positionRegisters();
          bowlAnalysis(sheet, status);
          break;
        default:
          fallOfWicketsStep(sheet, status);
          break;
      }
    }
    if (status.next == NextStep::kAbandon) return false;

    const bool elevenToBat = status.players >= 11 && matchFlag("ELEVENBATS");
    askResumedBatters(sheet, status);
    const bool allOut = status.allOut(elevenToBat, static_cast<int>(status.retired.size()));

    if (dbf::WorkArea* match = matchArea()) workspace().select(match);
    const std::string summary = inningsSummary(allOut, status.wickets, status.total, status.overs,
                                               sheet, n, secondNotPlayed_, false, elevenToBat);
    if (kit::alertBox(summary + ";;Is this correct?", {"Yes", "No"}, kit::kDialogColour) == 1) {
      storeInnings(n, status, allOut);
      return true;
    }
  }
}

void MatchEntry::fallOfWicketsStep(const std::string& sheet, InningsStatus& status) {
  dbf::WorkArea* batting = workspace().find(sheet);
  bool recorded = status.wickets == 0;
  if (batting != nullptr) {
    batting->setOrder(kOrderCard);
    batting->goTop();
    recorded = recorded || (!batting->eof() && batting->get("BATOUT").asNumber() > 0);
  }
  if (recorded ||
      kit::alertBox("Were Fall of Wickets recorded?", {"Yes", "No"}, kit::kDialogColour) == 1) {
    status.next = fallOfWkts(sheet, status, job_);
    return;
  }
  if (isClubSheet(sheet)) {
    kit::errorBeep();
    kit::alertBox(
        "WARNING:  Missing or inaccurate Fall of Wickets information  ;        will provide "
        "unreliable Highest Partnership results!");
  }
  status.next = NextStep::kInningsFinished;
}

void MatchEntry::askResumedBatters(const std::string& sheet, InningsStatus& status) {
  dbf::WorkArea* batting = workspace().find(sheet);
  if (batting == nullptr) return;
  batting->setOrder(kOrderCard);
  const std::vector<int> retired = status.retired;
  for (const int position : retired) {
    // Only a batter the card still has "Retired (not out)" is asked about.
    // One the grid was told retired who is "Not Out" or out on the card came
    // back, and counts once, as the card has him.
    if (!batting->seek(Value::number(position, 2)) ||
        kit::trimmed(batting->get("HOWOUT").asText()) != kRetiredNotOut) {
      status.removeRetired(position);
      continue;
    }
    if (kit::alertBox("Did Batter \"" + std::to_string(position) + "\" resume their innings?",
                      {"Yes", "No"}) != 1) {
      continue;
    }
    batting->set("HOWOUT", Value::text("Not Out"));
    batting->commit();
    status.removeRetired(position);
  }
}

void MatchEntry::storeInnings(int n, const InningsStatus& status, bool allOut) {
  dbf::WorkArea* match = matchArea();
  if (match == nullptr) return;
  match->set(inningsField("TOTAL", n), Value::number(status.total));
  match->set(inningsField("WKTS", n), Value::number(status.wickets));
  match->set(inningsField("OVERS", n), Value::number(status.overs, 5, 1));
  match->set(inningsField("ALLOUT", n), Value::logical(allOut));
  match->commit();
}

// An innings not played has no figures, whatever an earlier pass stored.
void MatchEntry::clearInnings(int n) {
  storeInnings(n, InningsStatus{}, false);
}

void MatchEntry::markDidNotBat(const std::string& sheet) {
  dbf::WorkArea* area = workspace().find(sheet);
  if (area == nullptr) return;
  area->setOrder(kOrderCard);
  if (!dnbMarked_.contains(sheet)) {
    // Every row, extras rows too: an innings that was not played keeps none
    // of the batting an earlier pass typed for it, or the save would store
    // runs for players who did not bat.
    std::map<int, std::vector<Value>> before;
    for (area->goTop(); !area->eof(); area->skip()) {
      std::vector<Value>& kept = before[static_cast<int>(area->get("CODE").asNumber())];
      for (std::string_view field : kInningsBattingFields) kept.push_back(area->get(field));
    }
    dnbMarked_[sheet] = std::move(before);
  }
  for (area->goTop(); !area->eof(); area->skip()) {
    for (std::string_view field : kInningsBattingFields) {
      const Value now = area->get(field);
      area->set(field, now.isText() ? Value::text("") : Value::number(0));
    }
  }
  area->commit();
  setToDnb(sheet);
}

void MatchEntry::takeBackDidNotBat(const std::string& sheet) {
  const auto marked = dnbMarked_.find(sheet);
  if (marked == dnbMarked_.end()) return;
  if (dbf::WorkArea* area = workspace().find(sheet)) {
    area->setOrder(kOrderCard);
    for (area->goTop(); !area->eof(); area->skip()) {
      const auto before = marked->second.find(static_cast<int>(area->get("CODE").asNumber()));
      if (before == marked->second.end()) continue;
      const bool playerRow = area->get("CODE").asNumber() > 0;
      if (playerRow && kit::trimmed(area->get("HOWOUT").asText()) != kDidNotBat) continue;
      for (std::size_t i = 0; i < kInningsBattingFields.size(); ++i) {
        area->set(kInningsBattingFields[i], before->second[i]);
      }
    }
    area->commit();
  }
  dnbMarked_.erase(marked);
}

void MatchEntry::leaguePoints() {
  const TeamTypeFacts teamType = positionRegisters();
  dbf::WorkArea* match = matchArea();
  if (!teamType.points || match == nullptr) return;
  const SideNames names = matchSideNames(readMatchFields(*match), workspace());

  kit::variMessage(store::displayOutline(kMatchAlias, false), kit::kMainColour, 'T');
  auto& con = term::console();
  const int longest = static_cast<int>(std::max(names.club.size(), names.opponent.size()));
  // The longest line and a blank and the frame on either side of it.
  const int width =
      std::max(longest + kPointsLineExtra, static_cast<int>(kPointsHeading.size())) + 4;
  const int left = (con.cols() - width) / 2;
  const int right = left + width - 1;
  const int top = inningsPerSide_ == 2 ? kPointsTopTwoInnings : kPointsTopOneInnings;
  const int bottom = top + 5;

  const kit::ColourAndCursorGuard guard;
  con.setColour(kit::kDialogColour);
  con.box(top, left, bottom, right, term::kBoxFrame, term::Slot::Standard, true);
  con.shadow(top, left, bottom, right);
  con.say(top + 1, left + 1, kit::padCentre(kPointsHeading, width - 2));
  const auto padded = [longest](const std::string& name) {
    return "Points for " + name +
           std::string(static_cast<std::size_t>(longest) - name.size(), ' ') + ":";
  };
  const int fieldCol = left + 2 + longest + 13;
  con.say(top + 3, left + 2, padded(names.club));
  con.say(top + 4, left + 2, padded(names.opponent));

  workspace().select(match);
  ui::FormReader form;
  form.add({.name = "CLUBPTS",
            .row = top + 3,
            .col = fieldCol,
            .picture = "99",
            .binding = ui::FieldBinding::tableField(*match, "CLUBPTS")});
  form.add({.name = "OPPSPTS",
            .row = top + 4,
            .col = fieldCol,
            .picture = "99",
            .binding = ui::FieldBinding::tableField(*match, "OPPSPTS")});
  con.setCursorShape(term::CursorShape::Normal);
  form.read({.operation = "EnterAnalysis"});
  match->commit();
}

PassEnd MatchEntry::finalQuestion() {
  for (;;) {
    const std::string outline = store::displayOutline(kMatchAlias);
    const int answer = kit::alertBox(outline + ";;Is this the correct result?",
                                     {"Yes", "Re-Enter", "Abort"}, kFinalColour);
    if (answer == 2) return job_ == kImport ? reEnterImport() : PassEnd::ReEnter;
    if (answer != 1) return PassEnd::Abandoned;
    if (matchSave()(job_)) {
      if (job_ == kImport) listAddedPlayers();
      return PassEnd::Saved;
    }
    // A save that failed while writing dropped the import's players with
    // its own writes: the sheets name players the register no longer has.
    if (held_ && !held_->open()) return PassEnd::Abandoned;
    // Nothing was stored, and the save has said why: the match stays in
    // the work tables to be saved again, corrected or abandoned.
  }
}

// The sheets of an imported match were built from the file, and a second
// pass would build them again over the user's corrections: the match is
// either left (nothing stored, no notice) or abandoned.
PassEnd MatchEntry::reEnterImport() {
  const int answer = kit::alertBox(
      "WARNING:  It is not possible to Re-Enter an Imported match!;Resolve any corrections "
      "necessary by re-importing.",
      {"Continue", "Abort"});
  return answer == 1 ? PassEnd::Silent : PassEnd::Abandoned;
}

}  // namespace

void abandonedNotice(std::string_view job) {
  kit::errorBeep();
  const std::string_view notice = job == kEdit     ? "Match edit aborted!"
                                  : job == kImport ? "Import match aborted!"
                                                   : "New match entry aborted!";
  kit::variMessage(notice, kit::kErrorColour, 'C', 'C', 2);
}

void enterAnalysis(std::string_view job, const std::vector<std::string>& openedAliases) {
  TLR_OP("EnterAnalysis");
  if (job != kNew && job != kEdit && job != kImport) {
    kit::errorBeep();
    kit::alertBox("CODING ERROR:  Unknown job \"" + std::string(job) +
                  "\" passed to EnterAnalysis()");
    return;
  }
  MatchEntry entry(job, job == kEdit ? openedAliases : std::vector<std::string>{});
  entry.run();
}

void setMatchSave(MatchSave save) {
  matchSave() = save ? std::move(save) : MatchSave(store::saveMatchData);
}

}  // namespace tlr::matches
