/*
 * Runs the entry form with which a player is added to the register or edited, and keeps the ages
 * that depend on his date of birth in step. The field table drives layout, loading and saving; an
 * array of values in the same order is bound to the form, checked for a duplicate player and
 * written as one unit. When the date of birth has changed, the save also recomputes the ages in
 * days and rewrites the age wording in the three narratives. Those helpers work on the current row
 * of CUMULATE, so the register must already stand on the player concerned.
 */
#include "registers/player_form.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ages.h"
#include "data/validators_register.h"
#include "kit/dialogs.h"
#include "kit/entry_checks.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/write_unit.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "platform/ui/picture.h"
#include "registers/player_codes.h"
#include "registers/register_form_support.h"

namespace tlr::registers {
namespace {

using xbase::Value;

constexpr int kBoxTop = 5;
constexpr int kBoxLeft = 15;
constexpr int kBoxBottom = 22;
constexpr int kBoxRight = 65;
constexpr std::string_view kFieldColour = kit::kMainColour;  // "GR+/B,N/BG,,,GR+/B"

enum class Kind { Text, Date, Logical };

// Rows and columns count from the top left corner of the box, so the surname's label stands at row
// 6, column 17, and its entry field at column 29.
struct PlayerField {
  std::string_view label;
  int row;
  int labelCol;
  int fieldCol;
  std::string_view formName;
  std::string_view tableField;
  Kind kind;
  // The picture; for texts, a prefix that the field's width of "X" follows
  // unless `templateFromWidth` is false (the picture is then used as it is).
  std::string_view picture;
  bool templateFromWidth;
};

// In entry order. Every text field takes as many characters as the register
// can hold, so nothing typed is cut when it is stored.
constexpr std::array<PlayerField, 16> kFields = {{
    {"   Surname:", 1, 2, 14, "cSurname", "SURNAME", Kind::Text, "", false},
    {"  Forename:", 2, 2, 14, "cFirstname", "FIRSTNAME", Kind::Text, "", false},
    {"  Initials:", 3, 2, 14, "cInitials", "INITIALS", Kind::Text, "@!", false},
    {"  D of B:", 2, 24, 34, "dDOB", "DOB", Kind::Date, "@D", false},
    {"   Address:", 5, 2, 14, "cAddress1", "ADDRESS1", Kind::Text, "", true},
    {"  (line 2):", 6, 2, 14, "cAddress2", "ADDRESS2", Kind::Text, "", true},
    {"  (line 3):", 7, 2, 14, "cTown", "TOWN", Kind::Text, "", true},
    {"  (line 4):", 8, 2, 14, "cCounty", "COUNTY", Kind::Text, "", true},
    {"   Code:", 8, 25, 34, "cPostcode", "POSTCODE", Kind::Text, "@! ", true},
    {"    E-mail:", 9, 2, 14, "cEmail", "EMAIL", Kind::Text, "@S35 ", true},
    {"       Home Tel:", 11, 2, 20, "cHomeTel", "HOMETEL", Kind::Text, "", true},
    {"       Work Tel:", 12, 2, 20, "cWorkTel", "WORKTEL", Kind::Text, "", true},
    {"     Mobile Tel:", 13, 2, 20, "cMobileTel", "MOBILETEL", Kind::Text, "", true},
    {"Membership Paid:", 14, 2, 20, "lMember", "MEMBER", Kind::Logical, "Y", false},
    {"      Post list:", 15, 2, 20, "lPostList", "POSTLIST", Kind::Logical, "Y", false},
    {"     Phone list:", 16, 2, 20, "lTelList", "TELLIST", Kind::Logical, "Y", false},
}};

// Places in the table above: the checks, the name comparison and the saving pick these fields by
// index, so moving a table row means changing these too.
constexpr std::size_t kSurname = 0;
constexpr std::size_t kFirstName = 1;
constexpr std::size_t kInitials = 2;
constexpr std::size_t kDob = 3;

// Where the age now stands, beside the date of birth.
constexpr int kAgeRow = kBoxTop + 3;
constexpr int kAgeCol = kBoxLeft + 34;
constexpr std::size_t kAgeWidth = 15;  // "<y> yrs <m> mths", padded

using PlayerValues = std::array<Value, kFields.size()>;

PlayerValues emptyValues(const dbf::WorkArea& players) {
  PlayerValues values;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    switch (kFields[i].kind) {
      case Kind::Text:
        values[i] = fieldText(players, kFields[i].tableField, "");
        break;
      case Kind::Date:
        values[i] = Value::date({});
        break;
      case Kind::Logical:
        values[i] = Value::logical(false);
        break;
    }
  }
  return values;
}

PlayerValues rowValues(const dbf::WorkArea& players) {
  PlayerValues values;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    values[i] = kFields[i].kind == Kind::Text ? currentText(players, kFields[i].tableField)
                                              : players.get(kFields[i].tableField);
  }
  return values;
}

// The name as compared before and after an edit. With a first name present the initials play no
// part: changing "J." to "J.P." for John Smith gives "John Smith" both times.
std::string fullNameOf(const PlayerValues& values) {
  return playerFullName(values[kFirstName].asText(), values[kInitials].asText(),
                        values[kSurname].asText());
}

void showAgeNow(xbase::Date dob) {
  if (!dob.isEmpty() && dob <= xbase::Date::today()) goodDob(dob, kAgeRow, kAgeCol);
}

void drawPlayerForm(std::string_view mode, const dbf::WorkArea& players,
                    const PlayerValues& values) {
  const bool edit = mode == "EDIT";
  drawFormFrame(edit ? "EDIT PLAYER DETAILS" : "ADD NEW PLAYER DETAILS",
                edit ? "↑↓ = MOVE  ▐  <PgUp> <PgDn> = SCROLL  ▐  <Enter> = UPDATE  ▐  <Esc> = EXIT"
                     : "↑↓ = MOVE  ▐  <Enter> = UPDATE  ▐  <Esc> = EXIT");
  drawFormBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight);
  for (const PlayerField& field : kFields) {
    sayIn(kBoxTop + field.row, kBoxLeft + field.labelCol, field.label, kit::kTextColour);
  }
  sayIn(kAgeRow, kBoxLeft + 24, " Age now:", kit::kTextColour);
  if (edit) {
    const auto sayDate = [](int row, std::string_view label, const Value& date) {
      sayIn(kBoxTop + row, kBoxLeft + 25, label, kit::kTextColour);
      sayIn(kBoxTop + row, kBoxLeft + 38, ui::transform(date, "@D"), kit::kTextColour);
    };
    sayDate(14, " Debut date:", players.get("DEBUT"));
    sayDate(15, "Last played:", players.get("LASTPLAYED"));
    sayIn(kBoxTop + 16, kBoxLeft + 25, "Appearances:", kit::kTextColour);
    sayIn(kBoxTop + 16, kBoxLeft + 38, ui::transform(players.get("PLAYED"), "@Z 9999"),
          kit::kTextColour);
    if (players.get("NAMEIMPORT").asLogical()) {
      sayIn(kBoxTop + 4, kBoxLeft + 1, "Name shown has matched Imported Play Cricket data",
            kit::kErrorColour);
    }
  }
  showAgeNow(values[kDob].asDate());
}

// Binds the fields to `values` and lets the initials check refer to both arguments, so the
// register and the array must live as long as the form is read.
void buildForm(ui::FormReader& form, const dbf::WorkArea& players, PlayerValues& values) {
  // The same form serves the next player of a walk; clearing it drops the fields bound to the
  // values of the one before.
  form.clear();
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const PlayerField& layout = kFields[i];
    ui::FormField field{
        .name = std::string(layout.formName),
        .row = kBoxTop + layout.row,
        .col = kBoxLeft + layout.fieldCol,
        .picture = layout.templateFromWidth
                       ? widthPicture(players, layout.tableField, layout.picture)
                       : std::string(layout.picture),
        .binding = ui::FieldBinding::variable(values[i]),
    };
    if (i == kSurname) {
      field.exitCheck = [](ui::FieldCheck& check) {
        return kit::notEmpty(check.value, check.leftWithUp);
      };
    } else if (i == kInitials) {
      // Runs on entering the field, when the forename above it can already have been typed: blank
      // initials become "J." for John, fitted to the register's width, while initials already
      // there are kept.
      field.entryCheck = [&players, &values](ui::FieldCheck& check) {
        check.field.binding.set(fieldText(
            players, "INITIALS", setInitial(check.value.asText(), values[kFirstName].asText())));
        return true;
      };
    } else if (i == kDob) {
      field.exitCheck = [](ui::FieldCheck& check) {
        const xbase::Date dob = check.value.asDate();
        // No date of birth, no age: the age of the date just removed goes.
        if (dob.isEmpty()) term::console().say(kAgeRow, kAgeCol, std::string(kAgeWidth, ' '));
        return goodDob(dob, kAgeRow, kAgeCol);
      };
      field.refuseUnrealDate = kit::notRealDate;
    }
    form.add(std::move(field));
  }
}

// The warning before an imported player's name is changed; true on "Yes".
bool confirmImportedNameChange(const std::string& oldName, const std::string& newName) {
  kit::errorBeep();
  const std::string message =
      "WARNING:  You have changed this player's name from \"" + oldName + "\" to \"" + newName +
      "\";;The original name had been sucessfully used during an \"IMPORT MATCH\" routine.;;"
      "Changing this now and then attempting another \"IMPORT MATCH\";without also changing to be "
      "the same in Play Cricket will;create a duplicate player record in the \"TLR\" "
      "application.;;Are you sure you wish to proceed with this name change?";
  // Answers are numbered from 1, so 2 is "Yes"; whatever else comes back counts as a refusal.
  return kit::alertBox(message, {"No", "Yes"}, kit::kErrorColour) == 2;
}

void writePlayer(dbf::WorkArea& players, const PlayerValues& values, bool clearImportFlag) {
  // Compared before the row is touched, while it still holds the old date.
  const bool dobChanged = players.get("DOB").asDate() != values[kDob].asDate();
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (i == kDob) continue;
    players.set(kFields[i].tableField, values[i]);
  }
  if (clearImportFlag) players.set("NAMEIMPORT", Value::logical(false));
  if (dobChanged) {
    // reviseDobData reads the date back from the row, so it has to be stored first. That is why
    // the loop above leaves this field out.
    players.set("DOB", values[kDob]);
    reviseDobData();
  }
  players.commit();
  term::console().sleep(0.5);
}

// Moves to the previous or next row of the current order; at either end a
// short tone and the row stays.
void walk(dbf::WorkArea& players, bool backwards) {
  players.skip(backwards ? -1 : 1);
  if (backwards && players.bof()) {
    term::console().tone(125, 0);
    players.goTop();
  } else if (!backwards && players.eof()) {
    // The skip has gone past the last row; going to the bottom brings the register back to a real
    // one.
    term::console().tone(125, 0);
    players.goBottom();
  }
}

// Ties a narrative's name to the memo holding its text and to the date of the performance, at
// which the age is reckoned: "BAT" leads to BSDETAILS and BESTBATDT.
struct NarrativeField {
  std::string_view narrative;
  std::string_view memo;
  std::string_view date;
};
constexpr std::array<NarrativeField, 3> kNarratives = {{
    {"DEBUT", "DEBUTDATA", "DEBUT"},
    {"BAT", "BSDETAILS", "BESTBATDT"},
    {"BOWL", "BESTBOWL", "BESTBOWLDT"},
}};

}  // namespace

// The outer loop takes one player per round; the inner one repeats the read until the entries are
// saved or dropped. When PgUp or PgDn ends a changed form, the write comes first and the register
// moves afterwards.
int maintPlayers(std::string_view mode) {
  TLR_OP("MAINTPLAYERS");
  dbf::Workspace& ws = workspace();
  dbf::WorkArea* callerArea = ws.selected();
  dbf::WorkArea* found = ws.find("CUMULATE");
  if (found == nullptr) return 0;
  dbf::WorkArea& players = *found;
  ws.select(&players);

  const bool edit = mode == "EDIT";
  int result = 0;
  {
    FormScope scope("PLAYER DETAILS");
    ui::FormReader form;
    for (;;) {
      PlayerValues values = edit ? rowValues(players) : emptyValues(players);
      const std::string noted = fullNameOf(values);
      drawPlayerForm(mode, players, values);
      buildForm(form, players, values);

      bool changed = false;
      bool clearImportFlag = false;
      bool save = false;
      int exitKey = 0;
      for (;;) {
        term::console().setColour(kFieldColour);
        const ui::ReadResult read = form.read({.operation = "MAINTPLAYERS", .line = __LINE__});
        exitKey = read.exitKey;
        if (read.escaped()) {
          flashMessage(edit ? "No changes have been made!" : "New player has NOT been added!", 0.5);
          break;
        }
        changed = changed || read.updated;
        // Nothing typed means nothing written, but with PgUp or PgDn the walk below still takes
        // place.
        if (!changed) break;
        // Initials left empty, as a form saved before the cursor reached
        // them (Ctrl-W, PgUp, PgDn) leaves them, get the preset their entry
        // would have given.
        if (trimmed(values[kInitials].asText()).empty()) {
          values[kInitials] =
              fieldText(players, "INITIALS",
                        setInitial(values[kInitials].asText(), values[kFirstName].asText()));
        }
        // A refusal reads the form again with the entries as they stand. `changed` stays true, so
        // they are saved later without being retyped.
        if (!uniquePlayer(values[kSurname].asText(), values[kFirstName].asText(),
                          values[kInitials].asText(), edit ? "EDIT" : "ADD")) {
          continue;
        }
        // Asked for an edited player whose name is marked as matched by an import. Agreeing clears
        // that mark with the save; refusing leads back to the form.
        if (edit && fullNameOf(values) != noted && players.get("NAMEIMPORT").asLogical()) {
          if (!confirmImportedNameChange(noted, fullNameOf(values))) continue;
          clearImportFlag = true;
        }
        save = true;
        break;
      }

      if (save) {
        const kit::ScreenImage beforeMessage = kit::screenSave();
        kit::waitMessage(edit ? "Saving changes" : "Adding new player's details");
        // The new row and its fields, or the changed fields, reach the
        // register together or not at all: a full disk leaves no blank row.
        const std::uint32_t row = players.recordNumber();
        const bool written = kit::writeAsOneUnit(kit::UnitKind::RegisterChange,
                                                 "The player could not be saved!", {&players}, [&] {
                                                   // Gives the new row its code and never-played
                                                   // defaults and leaves the register on it;
                                                   // writePlayer then fills that same row.
                                                   if (!edit) addNewPlayer();
                                                   writePlayer(players, values, clearImportFlag);
                                                 });
        kit::screenRest(beforeMessage);
        if (written) {
          // The result outlasts the round: a saved edit followed by PgDn and then Esc on the next
          // player still returns 1.
          result = edit ? 1 : 2;
        } else {
          // Adding may have moved the register, so it goes back to the row it stood on. The form
          // then closes without walking on.
          players.goTo(row);
          break;
        }
      }
      // Adding ends after one player; editing goes on when the form was left with PgUp or PgDn.
      if (!edit || (exitKey != term::key::PgUp && exitKey != term::key::PgDn)) break;
      walk(players, exitKey == term::key::PgUp);
    }
  }
  if (callerArea != nullptr) ws.select(callerArea);
  return result;
}

std::string setInitial(std::string_view initials, std::string_view firstName) {
  if (!trimmed(initials).empty()) return std::string(initials);
  const std::string first = trimmed(firstName);
  return std::string(1, first.empty() ? '?' : first[0]) + ".    ";
}

void reviseDobData() {
  TLR_OP("REVISEDOBDATA");
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr) return;
  const xbase::Date dob = players->get("DOB").asDate();
  const xbase::Date debut = players->get("DEBUT").asDate();
  // Without both dates there is no age in days, and fixed values take its place. Otherwise a birth
  // on 1 January 2000 and a debut on 1 January 2001 give a DEBUTAGE of 366.
  if (dob.isEmpty() || debut.isEmpty()) {
    players->set("DEBUTAGE", Value::number(99999, 5));
    players->set("LASTPLDAGE", Value::number(0, 5));
  } else {
    players->set("DEBUTAGE", Value::number(static_cast<double>(debut.daysSince(dob)), 5));
    const xbase::Date lastPlayed = players->get("LASTPLAYED").asDate();
    players->set("LASTPLDAGE", Value::number(static_cast<double>(lastPlayed.daysSince(dob)), 5));
  }
  // Run in either case, so removing the date of birth also takes the ages out of the texts.
  for (const NarrativeField& narrative : kNarratives) textCorrectAge(narrative.narrative);
}

void textCorrectAge(std::string_view narrative) {
  TLR_OP("TEXTCORRECTAGE");
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr) return;
  for (const NarrativeField& field : kNarratives) {
    if (field.narrative != narrative) continue;
    const std::string text = players->get(field.memo).asText();
    const std::string corrected =
        correctedAgeText(text, players->get("DOB").asDate(), players->get(field.date).asDate());
    // The memo is written when its text differs; a placeholder or a text that is already right is
    // left alone.
    if (corrected != text) players->set(field.memo, Value::memo(corrected));
  }
}

// Replaces the stretch from the blank before "aged" up to the blank before "play". In "50 aged 20
// play" these stand at 2 and 10, so "50", the new age and " play" are joined; with no date of
// birth that leaves "50 play". In "50 play" both ends are 2, and the age is inserted there.
std::string correctedAgeText(std::string_view text, xbase::Date dateOfBirth,
                             xbase::Date performanceDate) {
  const auto play = text.find("play");
  // A text beginning with "play" has no blank before it, and `play - 1` would wrap round to a huge
  // position.
  if (text.starts_with("<") || play == std::string_view::npos || play == 0) {
    return std::string(text);
  }
  const std::size_t spanEnd = play - 1;  // the blank before "play"
  // Searched in the part before "play", so the same word further on, in a team's name say, is not
  // taken for the age.
  const auto aged = text.substr(0, spanEnd).find("aged");
  if (aged == std::string_view::npos && dateOfBirth.isEmpty()) return std::string(text);
  const std::size_t spanStart = aged != std::string_view::npos && aged > 0 ? aged - 1 : spanEnd;
  const std::string age =
      dateOfBirth.isEmpty() ? std::string() : " aged " + calcAge(dateOfBirth, performanceDate);
  return std::string(text.substr(0, spanStart)) + age + std::string(text.substr(spanEnd));
}

}  // namespace tlr::registers
