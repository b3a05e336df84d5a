/*
 * Shows the qualification thresholds in the criteria box or lets the user edit them there. For
 * editing, inclusion() needs the control record's lock, runs a ThresholdEditor over the four
 * fields, stores the result unless the reading was escaped, and repaints the box from
 * currentThresholds(). The editor works on its own copy, and its entry and exit checks ask for the
 * kinds and refuse thresholds that no counted row reaches. installQualificationCriteria() offers
 * the same function to the stats code through an adapter.
 */
#include "analysis/inclusion.h"

#include <array>
#include <string>
#include <string_view>

#include "analysis/control_lock.h"
#include "analysis/criteria_box.h"
#include "analysis/threshold_texts.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "stats/qualification.h"

namespace tlr::analysis {
namespace {

using xbase::Value;

// The width of a threshold field ("999"); its words follow it.
constexpr int kFieldWidth = 3;

// The values index kKinds, kFieldNames and values_, and the loops run from kPlayed to kKeeper, so
// this order and that of the arrays must stay the same.
enum Field { kPlayed, kBatting, kBowling, kKeeper };
constexpr std::array<std::string_view, 4> kKinds = {"PLAY", "BAT", "BOWL", "KEEP"};

int rowOf(Field field) {
  const CriteriaBox& box = criteriaBox();
  switch (field) {
    case kPlayed:
      return box.playedRow;
    case kBatting:
      return box.battingRow;
    case kBowling:
      return box.bowlingRow;
    case kKeeper:
      break;
  }
  return box.keeperRow;
}

// A criteria text shown whole on its row (the box without fields).
void showWhole(Field field, const Thresholds& t) {
  showCriteriaValue(rowOf(field), criteriaText(kKinds[field], t));
}

// The text beside a field continues the number the field shows.
void showBeside(Field field, int value, const std::string& text) {
  const int row = rowOf(field);
  if (row <= 0) return;
  const std::string number = std::to_string(value);
  // Text that opens with the number loses as many characters as placement() gives, since the field
  // already shows them; other text follows after a space.
  const std::string rest =
      text.rfind(number, 0) == 0
          ? text.substr(static_cast<std::size_t>(placement(Value::number(value))))
          : " " + text;
  const CriteriaBox& box = criteriaBox();
  // The field takes the first 3 columns, so the text is cut or padded to what is left: on an
  // 80-column screen 43 - 3 = 40.
  std::string shown = rest.substr(0, static_cast<std::size_t>(box.valueWidth() - kFieldWidth));
  shown.resize(static_cast<std::size_t>(box.valueWidth() - kFieldWidth), ' ');
  term::console().say(row, box.valueCol + kFieldWidth, shown, term::attrFromPair("GR+/B"));
}

// The words of a threshold's kind beside its field: " Runs Scored".
std::string kindWords(Field field, const Thresholds& t) {
  switch (field) {
    case kPlayed:
      return playedWords(t.played);
    case kBatting:
      return battingWords(t.batting, t.battingByRuns);
    case kBowling:
      return bowlingWords(t.bowling, t.bowlingByWickets);
    case kKeeper:
      break;
  }
  return keeperWords(t.keeper);
}

int valueIn(const Thresholds& t, Field field) {
  switch (field) {
    case kPlayed:
      return t.played;
    case kBatting:
      return t.batting;
    case kBowling:
      return t.bowling;
    case kKeeper:
      break;
  }
  return t.keeper;
}

// Returns a reference into `t`, so that loops over the fields can assign to the thresholds.
int& valueOf(Thresholds& t, Field field) {
  switch (field) {
    case kPlayed:
      return t.played;
    case kBatting:
      return t.batting;
    case kBowling:
      return t.bowling;
    case kKeeper:
      break;
  }
  return t.keeper;
}

void refuse(const std::string& message) {
  kit::errorBeep();
  kit::alertBox(message, {}, {}, 'B');
}

// The thresholds being edited: the fields' values, the kinds chosen on the
// way, and the texts beside the fields.
class ThresholdEditor {
 public:
  explicit ThresholdEditor(const Thresholds& start) : t_(start) {
    for (int f = kPlayed; f <= kKeeper; ++f) {
      values_[static_cast<std::size_t>(f)] = Value::number(valueIn(t_, static_cast<Field>(f)), 3);
    }
  }

  // Reads the four fields; false when the reading ended with Esc.
  bool read() {
    // The form is bound directly to values_ and its checks capture `this`, so the editor must stay
    // in place while the form reads.
    ui::FormReader form;
    const CriteriaBox& box = criteriaBox();
    for (int f = kPlayed; f <= kKeeper; ++f) {
      const Field field = static_cast<Field>(f);
      form.add(
          {.name = std::string(kFieldNames[static_cast<std::size_t>(f)]),
           .row = rowOf(field),
           .col = box.valueCol,
           .picture = "999",
           .binding = ui::FieldBinding::variable(values_[static_cast<std::size_t>(f)]),
           .entryCheck = [this, field](ui::FieldCheck&) { return onEntry(field); },
           .exitCheck = [this, field](
                            ui::FieldCheck& check) { return onExit(field, number(check.value)); }});
    }
    auto& con = term::console();
    const term::ColourString colour = con.setColour(kit::kMainColour);
    const term::CursorShape cursor = con.setCursorShape(term::CursorShape::Normal);
    const ui::ReadResult result = form.read({.operation = "INCLUSION"});
    con.setCursorShape(cursor);
    con.setColour(colour);
    // The numbers are copied back even after Esc; the caller discards them by not storing when
    // this returns false.
    for (int f = kPlayed; f <= kKeeper; ++f) {
      valueOf(t_, static_cast<Field>(f)) = number(values_[static_cast<std::size_t>(f)]);
    }
    return !result.escaped();
  }

  const Thresholds& thresholds() const { return t_; }

 private:
  static constexpr std::array<std::string_view, 4> kFieldNames = {"PLAYEDCRIT", "BATCRIT",
                                                                  "BOWLCRIT", "KEEPERCRIT"};

  static int number(const Value& value) { return static_cast<int>(value.asNumber()); }

  // The thresholds as the fields show them now.
  Thresholds shown() const {
    // During the reading t_ follows only the kinds picked, so the numbers have to come from
    // values_.
    Thresholds now = t_;
    for (int f = kPlayed; f <= kKeeper; ++f) {
      valueOf(now, static_cast<Field>(f)) = number(values_[static_cast<std::size_t>(f)]);
    }
    return now;
  }

  static void besideWhole(Field field, const Thresholds& now) {
    showBeside(field, valueIn(now, field), criteriaText(kKinds[field], now));
  }

  // The batting, bowling and keeper fields show only the words of their kind while entered.
  // Because the cursor may arrive from the field before or after, the neighbours are put back to
  // their criteria text. The played field refreshes all four, itself included, and returns at
  // once.
  bool onEntry(Field field) {
    Thresholds now = shown();
    switch (field) {
      case kPlayed:
        for (int f = kPlayed; f <= kKeeper; ++f) besideWhole(static_cast<Field>(f), now);
        return true;
      case kBatting:
        besideWhole(kPlayed, now);
        besideWhole(kBowling, now);
        chooseKind(field, "BATTING CRITERIA BY", {"Completed Innings", "Runs Scored"},
                   t_.battingByRuns, 5, 100);
        break;
      case kBowling:
        besideWhole(kBatting, now);
        besideWhole(kKeeper, now);
        chooseKind(field, "BOWLING CRITERIA BY", {"Overs Bowled", "Wickets Taken"},
                   t_.bowlingByWickets, 15, 10);
        break;
      case kKeeper:
        besideWhole(kBowling, now);
        break;
    }
    // Taken again because chooseKind may have changed both the kind in t_ and the field's value.
    now = shown();
    showBeside(field, valueIn(now, field), kindWords(field, now));
    return true;
  }

  // The pick list of a threshold's kind; a new kind starts from its usual
  // threshold.
  void chooseKind(Field field, std::string_view title, std::vector<std::string> kinds,
                  bool& secondKind, int firstDefault, int secondDefault) {
    const int choice = kit::dispArray(true, kinds,
                                      {.title = std::string(title),
                                       .colour = std::string(kit::kDialogColour),
                                       .startItem = secondKind ? 2 : 1,
                                       .addQuit = false});
    // Items count from 1, and 0 leaves the kind alone. Picking the kind already in force also
    // returns here, so the number in the field survives.
    if (choice == 0 || (choice == 2) == secondKind) return;
    // `secondKind` refers to a flag in t_, so the words beside the field and the exit check use
    // the new kind at once. Going from innings to runs puts 100 in the batting field, and going
    // back puts 5.
    secondKind = choice == 2;
    values_[static_cast<std::size_t>(field)] =
        Value::number(secondKind ? secondDefault : firstDefault, 3);
  }

  // A threshold at its no-threshold value (1 match, 1 innings kept, 0 for
  // batting and bowling) takes everyone, so it is never refused for want
  // of players: a club with no keeper can still leave the keeper's field.
  bool onExit(Field field, int n) {
    const std::string typed = std::to_string(n);
    // True when no counted row has `figure` at n or more: with a threshold of 10 wickets, rows of
    // 8 and 9 give true, and one row of 10 gives false. `realPlayers` leaves out rows whose CODE
    // is negative.
    const auto none = [n](std::string_view figure, bool realPlayers) {
      return countAveRows([=](const dbf::WorkArea& row) {
               return row.get(figure).asNumber() >= n &&
                      (!realPlayers || row.get("CODE").asNumber() >= 0);
             }) == 0;
    };
    switch (field) {
      case kPlayed:
        if (n < 1) {
          refuse(
              "ENTRY ERROR:  \"Matches Played\" qualification filter must be greater than 0 "
              "(zero).");
          return false;
        }
        // The test for 1 comes first, so the rows are not counted at all for the no-threshold
        // value.
        if (n != 1 && none("PLAYED", true)) {
          refuse("ENTRY ERROR:  There were no Players found to have played " + typed +
                 " (or more) matches.;Lower the qualification requirement.");
          return false;
        }
        return true;
      case kBatting:
        if (n < 0) {
          refuse(
              "ENTRY ERROR:  \"Matches Batted\" qualification filter must be greater than 0 "
              "(zero).");
          return false;
        }
        // The kind picked on entry decides the figure: a threshold of 5 is compared with COMPINNS
        // by innings but with BATRUNS by runs.
        if (none(t_.battingByRuns ? "BATRUNS" : "COMPINNS", false)) {
          refuse("ENTRY ERROR:  There were no Batters found to have " +
                 (t_.battingByRuns ? "scored " + typed + " (or more) runs"
                                   : "had " + typed + " (or more) completed innings") +
                 ".;Lower the qualification requirement.");
          return false;
        }
        return true;
      case kBowling:
        if (n < 0) {
          refuse(
              "ENTRY ERROR:  \"Matches Bowled\" qualification filter must be greater than 0 "
              "(zero).");
          return false;
        }
        // Rows with a negative CODE count here, as they do for batting, unlike in the played and
        // keeper checks.
        if (none(t_.bowlingByWickets ? "BOWLWKTS" : "OVERS", false)) {
          refuse("ENTRY ERROR:  There were no Bowlers found to have " +
                 (t_.bowlingByWickets ? "taken " + typed + " (or more) wickets"
                                      : "bowled " + typed + " (or more) overs") +
                 ".;Lower the qualification requirement.");
          return false;
        }
        return true;
      case kKeeper:
        if (n < 1) {
          refuse(
              "ENTRY ERROR:  \"Kept Wicket\" qualification filter must be greater than 0 "
              "(zero).");
          return false;
        }
        if (n != 1 && none("KEPTWKT", true)) {
          refuse("ENTRY ERROR:  There were no Players found to have Kept Wicket in " + typed +
                 " (or more) innings.;Lower the qualification requirement.");
          return false;
        }
        return true;
    }
    return true;
  }

  Thresholds t_;
  std::array<Value, 4> values_;
};

void showAll(const Thresholds& t) {
  for (int f = kPlayed; f <= kKeeper; ++f) showWhole(static_cast<Field>(f), t);
}

void store(dbf::WorkArea& control, const Thresholds& t) {
  control.set("PLAYEDCRIT", Value::number(t.played, 3));
  control.set("BATCRIT", Value::number(t.batting, 3));
  control.set("BATCRITBY", Value::text(t.battingByRuns ? "R" : "I"));
  control.set("BOWLCRIT", Value::number(t.bowling, 3));
  control.set("BOWLCRITBY", Value::text(t.bowlingByWickets ? "W" : "O"));
  control.set("KEEPERCRIT", Value::number(t.keeper, 3));
}

class CriteriaOfTheRequest : public stats::QualificationCriteria {
 public:
  // The qualified name reaches the free function; a plain inclusion(editing) would find this
  // member and call itself without end.
  bool inclusion(bool editing) override { return analysis::inclusion(editing); }
  std::string thresholdWords(std::string_view kind) override { return recordThresholdWords(kind); }
};

}  // namespace

bool inclusion(bool editing) {
  TLR_OP("INCLUSION");
  const kit::HelpTopicBound help("INCLUSION CRITERIA");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* selected = tables.selected();
  // AVE is made the current area for the work below, and the area selected before is put back at
  // the end.
  if (dbf::WorkArea* ave = tables.find("AVE")) tables.select(ave);

  bool shown = true;
  if (!editing) {
    dbf::WorkArea* teamRes = tables.find("TEAMRES");
    showCriteriaValue(criteriaBox().matchesRow,
                      std::to_string(teamRes != nullptr ? teamRes->recordCount() : 0));
    showAll(currentThresholds());
  } else {
    // The lock lasts to the end of this block, so it is held during the whole entry. When it
    // cannot be had, no fields open, the thresholds are only shown and the result stays true.
    ControlRecordLock lock;
    if (dbf::WorkArea* control = lock.held()) {
      ThresholdEditor editor(currentThresholds());
      shown = editor.read();
      if (shown) store(*control, editor.thresholds());
    }
    // Also runs after Esc, so the texts changed during the entry give way to the thresholds in
    // force.
    showAll(currentThresholds());
  }
  tables.select(selected);
  return shown;
}

void installQualificationCriteria() {
  // Static because its address is handed over and has to stay valid after this function returns.
  static CriteriaOfTheRequest criteria;
  stats::setQualificationCriteria(&criteria);
}

}  // namespace tlr::analysis
