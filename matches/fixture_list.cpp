// SelectFixture: the list of recorded matches. The box is sized to the
// records listed and redrawn whenever that number changes; its bottom
// border shows the current match's scores and result, and, while any
// listed match is incomplete, a red line below it says how many.
//
// A match is opened through the scorecard work tables only: CREATEFILES
// loads it, the entry driver or the card view works on the copies, and the
// copies are erased when control comes back to the list.
#include "matches/fixture_list.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/browse_helpers.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "matches/match_entry.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/picture.h"
#include "store/create_files.h"
#include "store/named_calls.h"
#include "store/overview_card.h"
#include "store/save_match.h"
#include "store/score_texts.h"

namespace tlr::matches {

namespace {

namespace key = term::key;
using xbase::Value;

// The date order's key is match date, team type and start time, as findAppearanceMatch builds it.
// Loading and deleting a match both switch to this order first.
constexpr int kDateOrder = 1;
constexpr int kOpponentOrder = 3;
// Browse columns count from 1, so this is the OPPONENTS column in both layouts.
constexpr int kOpponentsColumn = 2;
constexpr std::string_view kIncompleteColour = "R+/B,R+/B,,,R+/B";

// What each mode lists and how its screen reads (texts in UTF-8).
struct ModeLook {
  std::string_view mode;
  std::string_view table;
  std::string_view legend;
  std::string_view helpTopic;
};
constexpr ModeLook kLooks[] = {
    {"EDIT", "FIXTURES",
     "↑↓ PgUp/Dn=MOVE ▐ F4=SEEK▐ F5=SORT▐ F6=FILTER▐ F9=DEL▐ Enter=SELECT▐ Esc=EXIT",
     "MATCH EDIT SELECT"},
    {"VIEW", "FIXTURES",
     "↑↓ PgUp/Dn=MOVE ▐ F4=SEEK ▐ F5=SORT ORDER ▐ F6=FILTER ▐ Enter=SELECT ▐ Esc=EXIT",
     "MATCH VIEW SELECT"},
    {"SELECT", "AVE",
     "↑↓ PgUp/Dn=MOVE ▌F2=CRITERIA ▌F4=SEEK ▌F5=SORT ▌F6=FILTR ▌Enter=SELCT ▌Esc=EXIT",
     "MATCH SELECT"},
};

// The columns: heading (";" starts its second line), the field a column
// stands for, and the width of its text. The appearance columns are shown
// in "SELECT" only.
enum class Cell { Date, Opponent, TeamType, Batting, Bowling, Fielding };
// A width of 0 marks the date column, whose real width depends on the date style in force and is
// worked out by dateWidth when the browse is built.
struct ColumnLayout {
  std::string_view heading;
  std::string_view field;
  Cell cell;
  int width;
};
constexpr ColumnLayout kListColumns[] = {
    {"MATCH DATE", "MATCHDATE", Cell::Date, 0},
    {"OPPONENTS            VENUE", "OPPSNAME", Cell::Opponent, 26},
    {"TEAM TYPE", "TEAMTYPE", Cell::TeamType, 32},
};
constexpr ColumnLayout kAppearanceColumns[] = {
    {"MATCH DATE", "MATCHDATE", Cell::Date, 0},
    {"OPPONENTS            VENUE", "OPPSNAME", Cell::Opponent, 26},
    {"TEAM TYPE", "TEAMTYPE", Cell::TeamType, 34},
    {"BAT                            HOW;ORD  Rs  Bs  0s  4s  6s  S/R   OUT", "BATTING",
     Cell::Batting, 34},
    {"BOWL                          ECON;ORD  O    M   R  W  0s   AVE  RATE", "BOWLING",
     Cell::Bowling, 34},
    {" RUN                  KEPT        ;OUTS    CT's   ST's    WKT   CAPT", "FIELDING",
     Cell::Fielding, 34},
};
// Only the heading is swapped, W before R. The cells show the BOWLING text as it is stored, so the
// stored text has to be in the same style.
constexpr std::string_view kWicketsFirstBowling =
    "BOWL                          ECON;ORD  O    M  W   R  0s   AVE  RATE";

// A text longer than the width is cut as well, so the result has exactly `width` bytes.
std::string padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string trimmedField(const dbf::WorkArea& area, std::string_view field) {
  return kit::trimmed(area.get(field).asText());
}

std::string countText(int count) {
  return ui::transform(Value::number(count), "9,999");
}

// Without an open CONTROL table the answer is the runs-first style. Otherwise CONTROL is left on
// its first record.
bool wicketsFirstStyle() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return false;
  control->goTop();
  return control->get("AUSSCORE").asLogical();
}

// The player the appearances are of: first name (or initials) and surname.
std::string appearancePlayer() {
  dbf::WorkArea* players = workspace().find("CUMULATE");
  // At end of file there is no player to name, and the title then ends in an empty name.
  if (players == nullptr || players->eof()) return {};
  std::string first = trimmedField(*players, "FIRSTNAME");
  if (first.empty()) first = trimmedField(*players, "INITIALS");
  const std::string surname = trimmedField(*players, "SURNAME");
  return first.empty() ? surname : first + " " + surname;
}

void soundEnd() {
  auto& con = term::console();
  con.tone(125, 0);
  // Keys already waiting are dropped, so a held arrow key does not go on sounding at the end of
  // the list.
  con.clearTypeAhead();
}

// The list while it is on screen. run measures the table, rebuild draws the box and browse for
// count_ records, and loop serves keys until Esc. The look, the area and the criteria are only
// referred to, so they must outlive the object.
class FixtureList {
 public:
  FixtureList(const ModeLook& look, dbf::WorkArea& area, const AnalysisParams* params)
      : look_(look), area_(area), params_(params), select_(look.mode == "SELECT") {}

  void run(const kit::ScreenImage& callerScreen) {
    callerScreen_ = callerScreen;
    // Taken after the caller has drawn the title and legend but before there is a box. Each
    // rebuild starts from this picture, which is how a larger old box disappears when the list
    // shrinks.
    frameScreen_ = kit::screenSave();
    count_ = static_cast<int>(area_.countVisible());
    area_.goBottom();  // the latest match
    rebuild(false);
    loop();
  }

 private:
  // ---- The box ----

  int boxTop() const {
    const int half = term::console().rows() / 2;
    // With 25 rows and 5 matches, half is 12 and the top is 12 - 3 - 1 = 8. It never rises above
    // row 2, however long the list.
    return std::max(2, half - (count_ + 2) / 2 - 1);
  }
  int boxBottom() const {
    auto& con = term::console();
    const int half = con.rows() / 2;
    // The same 5 matches give 12 + 3 + 1 = 16, so 7 rows lie inside the border: one for each match
    // and two more. "SELECT" gets a third extra row because its headings take two lines. Stopping
    // at rows - 3 keeps bottom_ + 1 on the screen for the line about incomplete matches.
    return std::min(con.rows() - 3, half + (count_ + 1) / 2 + (select_ ? 2 : 1));
  }

  // The top border's title, as screen text: the player's and the team
  // type's names are table text and stand as they are.
  std::string topTitle() const {
    const std::string count = countText(count_);
    // Only the frame pieces are converted from UTF-8. Passing the whole title through cp437 would
    // convert table text that is in the screen's code page already.
    const std::string open = term::cp437("╡ ");
    const std::string close = term::cp437("╞");
    const std::string bar = term::cp437(" ▐ ");
    if (select_) {
      const std::string found =
          count + " APPEARANCE" + (count_ == 1 ? "" : "S") + " FOUND FOR: " + appearancePlayer();
      if (!filtered_) return open + found + " for All Team-Types " + close;
      // The filter name "All" reads "for All teams"; any other name is followed by the singular
      // "team".
      return open + found + " for " + filterName_ + " team" + (filterName_ == "All" ? "s " : " ") +
             close;
    }
    if (!filtered_)
      return open + "FILTER: All Teams" + bar + "FIXTURES FOUND: " + count + " " + close;
    return open + "FILTER: " + filterName_ + bar + "FIXTURES FOUND: " + count + " " + close;
  }

  bool showsIncomplete() const { return !select_ && incomplete_ > 0; }

  int countIncomplete() {
    if (select_) return 0;
    // The walk below moves the area through its whole list; this guard puts the record back, so
    // the browse does not lose its place.
    const kit::RecordKept keep(area_);
    int incomplete = 0;
    for (area_.goTop(); !area_.eof(); area_.skip()) {
      if (!area_.get("COMPLETE").asLogical()) ++incomplete;
    }
    return incomplete;
  }

  // The box redrawn for the records listed, and the browse in it.
  void rebuild(bool withShadow) {
    auto& con = term::console();
    incomplete_ = countIncomplete();
    // Read before browse_ is replaced further down, so the cursor returns to the column the user
    // was in. The first build has no browse yet and starts at column 1.
    const int column = browse_.browse ? browse_->colPos() : 1;
    top_ = boxTop();
    bottom_ = boxBottom();
    // The clean frame goes back before the new box is drawn; in the other order it would wipe the
    // box out.
    kit::screenRest(frameScreen_);
    const term::ColourString boxColour{kit::kMainColour};
    con.box(top_, 0, bottom_, con.lastCol(), term::kBoxFrame, boxColour, true);
    if (withShadow) kit::shadow(top_, 0, bottom_, con.lastCol());
    con.say(top_, 1, kit::padCentre(topTitle(), con.cols() - 2, '\xCD'), boxColour);

    // The browse is set up over the selected work area, and earlier steps may have left another
    // one selected.
    workspace().select(&area_);
    kit::BrowseSpec setup;
    setup.colours = std::string(kit::kBrowseColour);
    const auto columns =
        select_ ? std::vector<ColumnLayout>(std::begin(kAppearanceColumns),
                                            std::end(kAppearanceColumns))
                : std::vector<ColumnLayout>(std::begin(kListColumns), std::end(kListColumns));
    const bool wicketsFirst = wicketsFirstStyle();
    for (const ColumnLayout& layout : columns) {
      setup.fields.emplace_back(layout.field);
      setup.headings.emplace_back(
          layout.cell == Cell::Bowling && wicketsFirst ? kWicketsFirstBowling : layout.heading);
    }
    if (select_) setup.frozen = 2;
    browse_ = kit::setupBrowse(top_ + 1, 1, bottom_ - 1, con.lastCol() - 1, setup);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      ui::BrowseColumn& column = browse_->column(static_cast<int>(i) + 1);
      const ColumnLayout layout = columns[i];
      // The layout is captured by value because `columns` ends with this method while the browse
      // goes on calling the function. `this` may be captured since browse_ is a member and is not
      // used beyond the object.
      column.value = [this, layout] { return cellValue(layout); };
      column.width = layout.cell == Cell::Date ? dateWidth() : layout.width;
      column.colour = [](const Value& value) {
        // An incomplete match's cells come as memo texts, the one mark a
        // cell value can carry: red, and the usual bar when current.
        if (value.type() == xbase::Type::Memo) return ui::CellColours{7, 2};
        return ui::CellColours{1, 2};
      };
    }
    browse_->setColumn(std::min(column, browse_->columnCount()));
    browse_->stabilize();
    kit::reposition(browse_);
  }

  static int dateWidth() {
    // A sample date shows how long dates are in the current style. "31/12/00" has 8 characters, so
    // the 10 of the heading win; a longer style would widen the column.
    const int date = static_cast<int>(xbase::dtoc(xbase::Date::fromYmd(2000, 12, 31)).size());
    return std::max(date, static_cast<int>(std::string_view("MATCH DATE").size()));
  }

  // A second-pair appearance row carries its team type + 0.5.
  bool secondPairRow() const {
    // Team type 3.5 differs from its floor, 3, and so marks a second-pair row of team type 3.
    // Outside "SELECT" the answer is always false.
    const double teamType = area_.get("TEAMTYPE").asNumber();
    return select_ && teamType != std::floor(teamType);
  }

  // Builds the text of one cell from the area's current record. The opponent's and team type's
  // names come from wherever OPPONENT and TEAMTYPE stand; nothing here seeks them, so they must
  // follow the area's record by themselves. If either is closed or at end of file, its name is
  // left blank.
  Value cellValue(const ColumnLayout& layout) const {
    const bool secondPair = secondPairRow();
    std::string text;
    switch (layout.cell) {
      case Cell::Date:
        text = secondPair ? "" : xbase::dtoc(area_.get("MATCHDATE").asDate());
        text = padded(text, dateWidth());
        break;
      case Cell::Opponent:
        if (secondPair) {
          // A ditto mark stands in for the opponent, and the date and team type stay blank, since
          // the row belongs to the match above it.
          text = padded("   \"     2nd Innings", layout.width);
        } else {
          dbf::WorkArea* opponents = workspace().find("OPPONENT");
          const std::string name =
              opponents != nullptr && !opponents->eof() ? opponents->get("TEAMNAME").asText() : "";
          // 24 bytes of name, a blank and a one-letter HORA make up the 26 of the column.
          text = padded(name, 24) + " " + area_.get("HORA").asText();
        }
        break;
      case Cell::TeamType: {
        dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
        const std::string name = !secondPair && teamTypes != nullptr && !teamTypes->eof()
                                     ? trimmedField(*teamTypes, "TEAMNAME")
                                     : "";
        text = padded(name, layout.width);
        break;
      }
      case Cell::Batting:
        text = padded(area_.get("BATTING").asText(), layout.width);
        break;
      case Cell::Bowling:
        text = padded(area_.get("BOWLING").asText(), layout.width);
        break;
      case Cell::Fielding:
        text = padded(area_.get("FIELDING").asText(), layout.width);
        break;
    }
    // The value's type carries the mark to the column's colour function, which sees only the value
    // and not the record. Appearance rows are left out, in line with countIncomplete, which gives
    // 0 for them.
    if (!select_ && !area_.eof() && !area_.get("COMPLETE").asLogical()) {
      return Value::memo(std::move(text));
    }
    return Value::text(std::move(text));
  }

  // The bottom border with the current match's scores, and the line of
  // incomplete matches below it.
  void drawBottom() const {
    auto& con = term::console();
    const int inner = con.cols() - 2;
    const term::ColourString boxColour{kit::kMainColour};
    // At end of file there is no match to score, so the border is drawn with an empty gap.
    const std::string scores = area_.eof() ? std::string() : store::showScores(area_, true);
    if (!showsIncomplete()) {
      con.say(bottom_, 0,
              term::cp437("╘") +
                  kit::padCentre(term::cp437("╡") + scores + term::cp437("╞"), inner, '\xCD') +
                  term::cp437("╛"),
              boxColour);
      return;
    }
    // With a line to follow, the border becomes a divider whose ends join the sides, and the
    // closing corners move down to the row below.
    con.say(bottom_, 0,
            term::cp437("├") +
                kit::padCentre(term::cp437("┤") + scores + term::cp437("├"), inner, '\xC4') +
                term::cp437("┤"),
            boxColour);
    const std::string line = "╡ " + std::to_string(incomplete_) + " Incomplete match data record" +
                             (incomplete_ == 1 ? "" : "s") + " shown in red ▐ <F2> = Details ╞";
    con.say(bottom_ + 1, 0,
            term::cp437("╘") + kit::padCentre(term::cp437(line), inner, '\xCD') + term::cp437("╛"),
            term::ColourString(kIncompleteColour));
  }

  // ---- Keys ----

  void loop() {
    auto& con = term::console();
    for (;;) {
      browse_->stabilize();
      drawBottom();
      const int k = con.waitKey();
      switch (k) {
        case key::Up:
        case key::Down:
        case key::PgUp:
        case key::PgDn:
        case key::Home:
        case key::End:
          browse_->applyKey(k);
          if (browse_->hitTop() || browse_->hitBottom()) soundEnd();
          break;
        case key::Left:
        case key::Right:
          // Sideways movement belongs to the wide appearance rows; the plain list ignores these
          // keys.
          if (select_) browse_->applyKey(k);
          break;
        case key::F1:
          // F1 does nothing when no help is attached to the key.
          if (term::HotKeyAction help = con.hotKey(key::F1)) help({"SelectFixture", 0, ""});
          break;
        case key::F2:
          select_ ? showCriteria() : showIncompleteData();
          break;
        case key::F4:
          searchFixture();
          // The search can leave the area on another record, so the rows are read again around it.
          redisplay();
          break;
        case key::F5:
          switchOrder();
          break;
        case key::F6:
          filter();
          break;
        case key::F7:
          if (select_) print();
          break;
        case key::F9:
          if (look_.mode == "EDIT") deleteMatch();
          break;
        case key::Enter:
          // An empty list has no current match to open.
          if (!area_.eof()) openMatch();
          break;
        case key::Esc:
          return;
        default:
          break;
      }
    }
  }

  // Needed after the order, the record or the screen has changed behind the browse: the rows it
  // holds are out of date, so all are read and drawn again before the position is settled.
  void redisplay() {
    browse_->invalidate();
    browse_->refreshAll();
    browse_->stabilize();
    kit::reposition(browse_);
  }

  void showIncompleteData() {
    // A complete match has nothing to explain, so F2 passes without a message.
    if (area_.eof() || area_.get("COMPLETE").asLogical()) return;
    const kit::ScreenImage screen = kit::screenSave();
    kit::variMessage("MATCH DATA INCOMPLETE:;" + trimmedField(area_, "INCOMPDATA"),
                     kit::kErrorColour, 'C', 'C', 0);
    kit::screenRest(screen);
  }

  // The analysis criteria the list was opened over, until a key.
  void showCriteria() {
    const kit::ScreenImage screen = kit::screenSave();
    // The caller's screen still shows the criteria as they were entered. It is laid over the list
    // for one key, then the list's own picture returns.
    kit::screenRest(callerScreen_);
    kit::centreBot("Press any key to return", kit::kTextColour);
    term::console().waitKey();
    kit::screenRest(screen);
  }

  void print() {
    const kit::ScreenImage screen = kit::screenSave();
    // The appearances list, in landscape, with the analysis criteria the
    // list was opened over (its criteria block prints them).
    const std::vector<Value> args{Value::text("INDIV LIST"), Value(), Value::logical(true)};
    if (params_ != nullptr) {
      // The criteria are held as const, so the call is given a copy and the caller's own set stays
      // as it was.
      AnalysisParams criteria = *params_;
      store::callNamed("PRINT", criteria, args);
    } else {
      store::callNamed("PRINT", args);
    }
    kit::screenRest(screen);
    // Printing may leave another area selected, and the browse needs its own.
    workspace().select(&area_);
    redisplay();
  }

  void switchOrder() {
    if (area_.order() == kDateOrder) {
      area_.setOrder(kOpponentOrder);
      // Sorting by opponent also moves the cursor to that column. Going back to date order leaves
      // the cursor where it is.
      browse_->setColumn(kOpponentsColumn);
    } else {
      area_.setOrder(kDateOrder);
    }
    redisplay();
  }

  void filter() {
    const TeamTypeFilter chosen = filterTeamType(area_.alias());
    filterName_ = chosen.name;
    filtered_ = true;
    // The filter's own count sizes the box, so the records need not be counted again.
    count_ = chosen.count;
    if (count_ == 0) {
      kit::errorBeep();
      // There is one button, so the user can only go back to the full list. The count is then
      // taken afresh, and an area left at end of file is moved to its last record, before the box
      // is rebuilt.
      kit::alertBox("DATA FILTER ERROR:  No matches found to display!", {"Clear Team-Type Filter"},
                    kit::kErrorColour);
      area_.setFilter("");
      filtered_ = false;
      count_ = static_cast<int>(area_.countVisible());
      if (area_.eof()) area_.goBottom();
    }
    rebuild(true);
  }

  // F9: the match goes only when the save has deleted it; a deletion that
  // failed (the save has said why) leaves the list as it was.
  void deleteMatch() {
    if (area_.eof()) return;
    const int answer = kit::alertBox("Are you absolutely sure you want to delete this fixture?",
                                     {"No", "Yes"}, kit::kErrorColour);
    // Choices count from 1, so 2 is "Yes". "No" comes first, and any other answer also leaves the
    // match alone.
    if (answer != 2) return;
    const int order = area_.order();
    area_.setOrder(kDateOrder);
    kit::screenRest(frameScreen_);
    workspace().select(&area_);
    // The names of the work tables opened for this match. An empty list means the load did not
    // succeed, so both the save and the clean-up below are skipped.
    const std::vector<std::string> aliases = store::createFiles("DEL");
    bool deleted = false;
    if (!aliases.empty()) deleted = store::saveMatchData("DEL");
    if (deleted) {
      --count_;
      // With no match left there is nothing to list. The key waits until this method has tidied up
      // and rebuilt the box, and then ends the loop.
      if (count_ <= 0) term::console().stuffKey(key::Esc);
    }
    area_.setOrder(order);
    if (!aliases.empty()) {
      // The work tables are closed before their files are erased, whether or not the deletion
      // succeeded.
      closeDbf(aliases);
      entry::deleteTempFiles("DEL");
    }
    workspace().select(&area_);
    if (count_ > 0) kit::settleInOrder(area_);
    rebuild(false);
  }

  // Enter: the match's overview, then, on "Continue", the match loaded into
  // the work tables for the entry driver or the card view.
  void openMatch() {
    // In the two plain modes the area is FIXTURES itself; in "SELECT" it is AVE, and FIXTURES has
    // to be brought to the same match first. The user's order and screen are kept here and put
    // back after the overview, and the box is rebuilt because an edit may have changed which
    // matches are incomplete.
    const kit::ScreenImage screen = kit::screenSave();
    const int order = area_.order();
    dbf::WorkArea* fixtures = workspace().find("FIXTURES");
    if (fixtures == nullptr) return;
    if (select_ && !findAppearanceMatch(*fixtures)) {
      kit::screenRest(screen);
      return;
    }
    workspace().select(fixtures);
    // Taken after findAppearanceMatch, which may have stepped back a row, so from a second-pair
    // row the list returns to the first row of that match.
    const std::uint32_t record = area_.recordNumber();
    store::OverviewRoad road{.mode = std::string(look_.mode), .beforeLoad = [this, fixtures] {
                               // Runs just before the match is loaded. Up to then the list keeps
                               // the user's order, so an overview that is only looked at changes
                               // nothing.
                               area_.setOrder(kDateOrder);
                               workspace().select(fixtures);
                             }};
    if (look_.mode == "EDIT") {
      // Only "EDIT" supplies an opener; the other modes leave it unset.
      road.open = [](const std::vector<std::string>& aliases) {
        matches::enterAnalysis("EDIT", aliases);
      };
    }
    if (store::overviewToCard(road)) area_.goTo(record);
    // The order goes back after the record, and settleInOrder then works with the order the user
    // sees.
    area_.setOrder(order);
    kit::screenRest(screen);
    workspace().select(&area_);
    if (!area_.eof()) kit::settleInOrder(area_);
    rebuild(false);
  }

  // "SELECT": a second-pair row stands for the match of the row before it;
  // FIXTURES is put on that match.
  bool findAppearanceMatch(dbf::WorkArea& fixtures) {
    if (secondPairRow()) area_.skip(-1);
    // A match of 12 June 1999, team type 3, starting at 14.30 gives "19990612" + "  3" + "14.30".
    // The widths 8, 3 and 5 must match the index key exactly, or the seek fails.
    const std::string key = area_.get("MATCHDATE").asDate().dtos() +
                            xbase::str(std::floor(area_.get("TEAMTYPE").asNumber()), 3) +
                            xbase::str(area_.get("STARTTIME").asNumber(), 5, 2);
    const int order = fixtures.order();
    fixtures.setOrder(kDateOrder);
    const bool found = fixtures.seek(Value::text(key));
    // The order is put back whether or not the match was found; the record reached by the seek
    // stays current.
    fixtures.setOrder(order);
    if (!found) {
      kit::errorBeep();
      kit::alertBox("SEEK ERROR:  Fixture details not found!", {"Try Re-index"}, kit::kErrorColour);
    }
    return found;
  }

  const ModeLook& look_;
  dbf::WorkArea& area_;
  const AnalysisParams* params_;
  const bool select_;
  // The screen from before the list was opened, shown again by F2 in "SELECT".
  kit::ScreenImage callerScreen_;
  kit::ScreenImage frameScreen_;
  kit::BrowseObject browse_;
  // The number of records listed. Box size and title both rest on it, so a change must be followed
  // by rebuild.
  int count_ = 0;
  int incomplete_ = 0;
  bool filtered_ = false;
  // Has a meaning only while filtered_ is true; clearing the filter leaves the old name here.
  std::string filterName_;
  int top_ = 0;
  int bottom_ = 0;
};

}  // namespace

void selectFixture(std::string_view mode, const AnalysisParams* params) {
  TLR_OP("SelectFixture");
  const ModeLook* look = nullptr;
  for (const ModeLook& candidate : kLooks) {
    if (candidate.mode == mode) look = &candidate;
  }
  if (look == nullptr) {
    kit::errorBeep();
    kit::alertBox("CODING ERROR:  Unknown mode \"" + std::string(mode) +
                  "\" passed to SelectFixture()");
    return;
  }
  dbf::WorkArea* area = workspace().find(look->table);
  // A closed table ends the call without a message and before the screen has been touched.
  if (area == nullptr) return;

  const kit::ScreenImage callerScreen = kit::screenSave();
  const kit::ColourAndCursorGuard colours;
  term::console().setCursorShape(term::CursorShape::Hidden);
  const kit::HelpTopicBound help(look->helpTopic);
  // Remembered so that the caller gets back the area it was working in; the list selects others as
  // it goes.
  dbf::WorkArea* selected = workspace().selected();
  // The title and legends must be up before FixtureList runs, since it takes its frame picture
  // from them.
  kit::resetScreen(titleText());
  kit::centreTop(std::string(mode) + " MATCH FIXTURES", kit::kTextColour);
  kit::centreBot(term::cp437(look->legend), kit::kTextColour);

  area->setOrder(kDateOrder);
  area->goTop();
  // Shared by all three ways out below: an empty table, the normal end and an exception. The area
  // goes back to date order and off end of file, so the caller finds it on a record if it has one.
  const auto leave = [&] {
    area->setFilter("");
    area->setOrder(kDateOrder);
    if (area->eof()) area->goBottom();
    if (selected != nullptr) workspace().select(selected);
    kit::screenRest(callerScreen);
  };
  if (area->eof()) {
    kit::errorBeep();
    kit::alertBox("ERROR:  No recorded fixtures found!", {}, kit::kErrorColour);
    leave();
    return;
  }
  // An exception still has to restore the screen and the area before it travels on to the caller.
  try {
    FixtureList list(*look, *area, params);
    list.run(callerScreen);
  } catch (...) {
    leave();
    throw;
  }
  leave();
}

}  // namespace tlr::matches
