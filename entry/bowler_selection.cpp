// Bowler selection: the players of a side picked one by one into bowling
// order, with the box of those chosen so far beside the pick list. The
// positions are written to the sheet as they are picked, so a match entered
// again shows its bowlers and numbering goes on after them.

#include "entry/bowler_selection.h"

#include <algorithm>

#include "entry/player_lists.h"
#include "entry/team_sheets.h"
#include "entry/work_tables.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"

namespace tlr::entry {

namespace {

using xbase::Value;

constexpr int kBoxLeft = 6;
constexpr int kBoxRight = 40;

// A bowler who was chosen before but not now loses every bowling figure.
constexpr std::string_view kBowlingFields[] = {
    "WIDES",      "NOBALLS", "OVERS",  "MAIDENS", "RUNS",    "WICKETS", "AVERAGE",    "ECONOMY",
    "STRIKERATE", "CAUGHT",  "BOWLED", "LBW",     "STUMPED", "HITWKT",  "DOTBALLSBO", "HUNDBALLS"};

dbf::WorkArea* matchArea() {
  return workspace().find(kMatchAlias);
}

bool superOver() {
  const dbf::WorkArea* match = matchArea();
  return match != nullptr && match->get("SUPEROVER").asLogical();
}

// The second club sheet decides first: without it the heading says "ONLY" whatever the innings
// number. Otherwise innings 1 and 2 form the first pair, and 3 and up the second. The flag is set
// only for the second pair of a super over and makes the caller show its notice.
std::string inningsWord(int innings, bool& superOverNote) {
  superOverNote = false;
  if (workspace().find(kClub2) == nullptr) return "ONLY";
  if (innings < 3) return superOver() ? "PRIMARY" : "1st";
  if (superOver()) {
    superOverNote = true;
    return "SUPER-OVER";
  }
  return "2nd";
}

// Finds the player row with the code (players only).
bool findByCode(dbf::WorkArea& sheet, std::string_view code) {
  sheet.setOrder(kOrderBatters);
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    // Codes are compared as text, so 12 in the sheet matches "12". A match leaves the sheet on
    // that row, which the caller then reads and writes; the order stays changed.
    if (std::to_string(static_cast<long>(sheet.get("CODE").asNumber())) == code) return true;
  }
  return false;
}

void clearBowlingOrder(dbf::WorkArea& sheet) {
  sheet.setOrder(kOrderCard);
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    if (sheet.get("BOWLORDER").asNumber() != 0) sheet.set("BOWLORDER", Value::number(0, 2));
  }
  sheet.commit();
}

// Players not chosen keep no bowling figures from an earlier entry; the
// extras rows keep theirs.
void clearUnchosenFigures(dbf::WorkArea& sheet) {
  sheet.setOrder(kOrderBatters);
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    // A nonzero position is what marks a chosen bowler, so this must run after the picks are
    // accepted; run earlier, it would wipe the figures of a bowler still to be picked.
    if (sheet.get("BOWLORDER").asNumber() != 0) continue;
    if (sheet.get("OVERS").asNumber() == 0 && sheet.get("HUNDBALLS").asNumber() == 0) continue;
    for (std::string_view field : kBowlingFields) {
      const Value now = sheet.get(field);
      // The zero takes the width and decimals of the value it replaces, so the field keeps its
      // format.
      sheet.set(field, Value::number(0, now.asNumberWithFormat().width,
                                     now.asNumberWithFormat().decimals));
    }
  }
  sheet.commit();
  sheet.setOrder(kOrderCard);
}

void setNoFourthInnings() {
  if (dbf::WorkArea* match = matchArea()) {
    match->set("NO4THINNS", Value::logical(true));
    match->commit();
  }
}

enum class PassEnd { Accepted, StartAgain, Abandoned };

// Runs the picking for one side and one innings. It keeps no list between passes: each pass reads
// the chosen bowlers again, so what the sheet holds decides where the numbering starts.
class BowlerPicking {
 public:
  BowlerPicking(dbf::WorkArea& sheet, std::string alias, int innings)
      : sheet_(sheet), alias_(std::move(alias)), innings_(innings) {}

  PassEnd pass(const kit::ScreenImage& frame) {
    BowlerList chosen = bowlerArray(alias_);
    PlayerList available = playerArray(alias_, false, chosen);
    // Three bowlers already chosen make the next one number 4.
    int next = static_cast<int>(chosen.size()) + 1;
    int start = 1;
    while (!available.names.empty()) {
      kit::screenRest(frame);
      showBowlers(chosen.names);
      std::vector<std::string> items = available.names;
      const int picked = kit::dispArray(true, items,
                                        {.title = "SELECT BOWLER " + std::to_string(next),
                                         .startItem = start,
                                         .horizontal = 'R',
                                         .helpTopic = std::string("SELECT BOWLERS")});
      // An answer outside the list ends the picking and leads to the closing questions; the
      // positions written so far stay.
      if (picked < 1 || picked > static_cast<int>(available.size())) break;
      const std::size_t index = static_cast<std::size_t>(picked - 1);
      // The list reopens one item above the last pick: on item 4 after item 5, and on item 1 after
      // item 1.
      start = std::max(1, picked - 1);
      if (!findByCode(sheet_, available.codes[index])) continue;
      // The keeper is turned away before anything is written, so no number is used up.
      if (kit::trimmed(sheet_.get("WKEEPER").asText()) == "+") {
        kit::alertBox(
            "ERROR:  This player has been selected as the wicketkeeper!;It is not possible to "
            "keep wicket to your own bowling.; If the keeper was swapped during the match, TLR "
            "cannot track more than one keeper in a single innings.;;To resolve, if \"" +
            available.names[index] +
            "\" actually bowled, then to avoid creating inaccurate keeper stats, this match "
            "must be re-entered selecting a different keeper, or \"Not Known\" as the keeper.");
        continue;
      }
      sheet_.set("BOWLORDER", Value::number(next++, 2));
      sheet_.commit();
      chosen.names.push_back(available.names[index]);
      chosen.codes.push_back(available.codes[index]);
      // One index serves the four lists, so the picked player must leave them all together, or
      // names and codes would no longer pair up.
      for (auto* list :
           {&available.names, &available.codes, &available.captains, &available.keepers}) {
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
      }
    }
    kit::screenRest(frame);
    showBowlers(chosen.names);
    return endOfPicking(chosen.size());
  }

 private:
  PassEnd endOfPicking(std::size_t bowlers) {
    if (bowlers >= 2) {
      std::vector<std::string> options{"Yes", "Start again"};
      if (innings_ < 3) options.push_back("Abort");
      int answer = 0;
      // An answer of 0 picks no option, so the question is put again.
      while (answer == 0) {
        answer = kit::alertBox("Are all the bowlers correctly shown?", options, kit::kDialogColour);
      }
      if (answer == 1) return PassEnd::Accepted;
      return answer == 2 ? PassEnd::StartAgain : PassEnd::Abandoned;
    }
    // A lone bowler is enough only in innings 3 of a super over; otherwise one bowler reaches the
    // error below.
    if (bowlers == 1 && innings_ == 3 && superOver()) return PassEnd::Accepted;
    // The two questions list their options in opposite order, so answer 2 means "not played" in
    // both. Any other answer goes on to the error.
    if (bowlers == 0 && (innings_ == 1 || innings_ == 3)) {
      kit::errorBeep();
      // The side never bowled: the innings after it never took place.
      const bool notPlayed =
          innings_ == 1
              ? kit::alertBox("Was the match abandoned without a 2nd Innings?", {"No", "Yes"}) == 2
              : kit::alertBox("Was there a 4th innings?", {"Yes", "No"}) == 2;
      if (notPlayed) {
        setNoFourthInnings();
        return PassEnd::Accepted;
      }
    }
    kit::errorBeep();
    const int answer = kit::alertBox("ERROR:  At least two bowlers must have been used!",
                                     {"Start again", "Abort"});
    return answer == 1 ? PassEnd::StartAgain : PassEnd::Abandoned;
  }

  dbf::WorkArea& sheet_;
  std::string alias_;
  int innings_;
};

}  // namespace

// False means that no sheet is open under the alias or that the user gave up. Once picking has
// run, the screen and any earlier selected area are put back whatever the result, and the sheet is
// left in card order.
bool enterBowlNames(std::string_view aliasText, int innings) {
  TLR_OP("ENTERBOWLNAMES");
  const std::string alias = kit::upperCase(aliasText);
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return false;
  const kit::ScreenImage entryScreen = kit::screenSave();
  const kit::ColourAndCursorGuard colours;
  dbf::WorkArea* entrySelected = workspace().selected();

  bool note = false;
  const std::string word = inningsWord(innings, note);
  kit::centreTop(
      kit::headingWithName("SELECT ", sideName(alias), " BOWLERS for the " + word + " INNINGS",
                           term::console().cols()),
      kit::kTextColour);
  if (note) {
    kit::variMessage("In a \"SUPER-OVER\", typically only one Bowler is used.", kit::kNoticeColour,
                     'B');
  }
  // Saved after the heading and any notice are drawn, so that each pass can restore a screen that
  // has them but no old boxes or lists.
  const kit::ScreenImage frame = kit::screenSave();

  BowlerPicking picking(*sheet, alias, innings);
  // Starting again wipes the positions before the next pass, which would otherwise read them back
  // as already chosen.
  PassEnd end = PassEnd::StartAgain;
  while ((end = picking.pass(frame)) == PassEnd::StartAgain) clearBowlingOrder(*sheet);
  if (end == PassEnd::Accepted) clearUnchosenFigures(*sheet);
  sheet->setOrder(kOrderCard);
  if (entrySelected != nullptr) workspace().select(entrySelected);
  kit::screenRest(entryScreen);
  return end == PassEnd::Accepted;
}

void showBowlers(const std::vector<std::string>& names) {
  TLR_OP("SHOWBOWLERS");
  auto& con = term::console();
  // Two numbered rows appear even with no names. With 5 names and a last screen row of 24, the
  // height is 8, the top (24 - 8) / 2 - 2 = 6 and the bottom 14, so the names fill rows 9 to 13
  // inside the frame.
  const int rows = std::max<int>(2, static_cast<int>(names.size()));
  const int height = rows + 3;
  const int top = std::max(2, (con.lastRow() - height) / 2 - 2);
  const int bottom = top + height;
  const term::ColourString text{kit::kTextColour};
  con.box(top, kBoxLeft, bottom, kBoxRight, term::kBoxFrame, text, true);
  kit::shadow(top, kBoxLeft, bottom, kBoxRight);
  con.say(top + 1, kBoxLeft + 2, "ORD  BOWLERS' NAME", text);
  con.say(top + 2, kBoxLeft, "\xC3" + std::string(kBoxRight - kBoxLeft - 1, '\xC4') + "\xB4", text);
  const term::ColourString names_colour{kit::kMainColour};
  for (int i = 0; i < rows; ++i) {
    std::string number = std::to_string(i + 1);
    number.insert(0, 3 - std::min<std::size_t>(3, number.size()), ' ');
    con.say(top + 3 + i, kBoxLeft + 2, number, text);
    if (i < static_cast<int>(names.size())) {
      con.say(top + 3 + i, kBoxLeft + 6, names[static_cast<std::size_t>(i)], names_colour);
    }
  }
}

}  // namespace tlr::entry
