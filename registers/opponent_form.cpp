/*
 * Runs the entry form with which an opponent club is added to the register or its current row
 * edited. The field table fixes layout and entry order; an array of values in the same order is
 * loaded from the register or with blanks, bound to the form, and written back by index once the
 * team name has passed the uniqueness check. The array therefore has to outlive the form that
 * reads into it. The browser's filter is lifted before the values are loaded and goes back when
 * nothing was saved.
 */
#include "registers/opponent_form.h"

#include <array>
#include <string>

#include "data/validators_register.h"
#include "kit/dialogs.h"
#include "kit/entry_checks.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/write_unit.h"
#include "platform/ui/form_reader.h"
#include "platform/ui/picture.h"
#include "registers/player_codes.h"
#include "registers/register_form_support.h"

namespace tlr::registers {
namespace {

using xbase::Value;

constexpr int kBoxTop = 5;
constexpr int kBoxLeft = 16;
constexpr int kBoxRight = 63;
constexpr int kFieldCol = kBoxLeft + 16;

struct OpponentField {
  std::string_view label;
  int row;
  std::string_view formName;
  std::string_view tableField;
  std::string_view picturePrefix;  // the field's width of "X" follows; "Y" for the logical
};

// In entry order; every entry field is as wide as its register field.
constexpr std::array<OpponentField, 10> kFields = {{
    {"   Team Name:", 1, "cTeamName", "TEAMNAME", ""},
    {"Contact Name:", 4, "cContact", "CONTACT", ""},
    {"     Address:", 5, "cAddress1", "ADDRESS1", ""},
    {"    (line 2):", 6, "cAddress2", "ADDRESS2", ""},
    {"    (line 3):", 7, "cTown", "TOWN", ""},
    {"    (line 4):", 8, "cCounty", "COUNTY", ""},
    {"        Code:", 9, "cPostcode", "POSTCODE", "@! "},
    {"    Home Tel:", 11, "cHomeTel", "HOMETEL", ""},
    {"    Work Tel:", 12, "cWorkTel", "WORKTEL", ""},
    {" Print Label:", 13, "lLabelPrint", "LABELPRINT", "Y"},
}};
constexpr std::size_t kTeamName = 0;
// The logical field is known by its place at the end of the table: a row added after it would be
// loaded and shown as the logical instead.
constexpr std::size_t kLabelPrint = kFields.size() - 1;

using OpponentValues = std::array<Value, kFields.size()>;

OpponentValues startValues(const dbf::WorkArea& opponents, bool edit) {
  OpponentValues values;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (i == kLabelPrint) {
      values[i] = edit ? opponents.get("LABELPRINT") : Value::logical(false);
    } else {
      // Both branches give text of the field's full width: the stored text when editing, blanks
      // when adding.
      values[i] = edit ? currentText(opponents, kFields[i].tableField)
                       : fieldText(opponents, kFields[i].tableField, "");
    }
  }
  return values;
}

void drawOpponentForm(bool edit, const dbf::WorkArea& opponents) {
  drawFormFrame(edit ? "EDIT OPPONENT'S DETAILS" : "ADD NEW OPPONENT'S DETAILS",
                "↑↓ = MOVE  ▐  <Enter> = UPDATE  ▐  <Esc> = EXIT");
  // The box is a row deeper when editing, as the date of the last update stands on row 19, where
  // the bottom of the frame runs when adding.
  drawFormBox(kBoxTop, kBoxLeft, edit ? 20 : 19, kBoxRight);
  for (const OpponentField& field : kFields) {
    sayIn(kBoxTop + field.row, kBoxLeft + 2, field.label, kit::kTextColour);
  }
  const std::string_view heading = "SECRETARY/FIXTURES CONTACT";
  const int inside = kBoxRight - kBoxLeft - 1;
  // Centred between the side lines: 46 columns inside less 26 of heading leave 20, and half of
  // that puts its start at column 27.
  sayIn(kBoxTop + 3, kBoxLeft + 1 + (inside - static_cast<int>(heading.size())) / 2, heading,
        kit::kTextColour);
  if (edit) {
    sayIn(kBoxTop + 14, kBoxLeft + 2,
          "Last Updated: " + ui::transform(opponents.get("LASTUPDATE"), "@D"), kit::kTextColour);
  }
}

void buildForm(ui::FormReader& form, const dbf::WorkArea& opponents, OpponentValues& values) {
  form.clear();
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const OpponentField& layout = kFields[i];
    ui::FormField field{
        .name = std::string(layout.formName),
        .row = kBoxTop + layout.row,
        .col = kFieldCol,
        .picture = i == kLabelPrint
                       ? std::string(layout.picturePrefix)
                       : widthPicture(opponents, layout.tableField, layout.picturePrefix),
        .binding = ui::FieldBinding::variable(values[i]),
    };
    if (i == kTeamName) {
      field.exitCheck = [](ui::FieldCheck& check) {
        return kit::notEmpty(check.value, check.leftWithUp);
      };
    }
    form.add(std::move(field));
  }
}

}  // namespace

int maintOpponents(std::string_view mode) {
  TLR_OP("MAINTOPPONENTS");
  dbf::Workspace& ws = workspace();
  dbf::WorkArea* callerArea = ws.selected();
  dbf::WorkArea* found = ws.find("OPPONENT");
  if (found == nullptr) return 0;
  dbf::WorkArea& opponents = *found;
  const bool edit = mode == "EDIT";

  // The browser may show only recent opponents; the form and the code
  // numbering must see them all.
  const std::string filter = opponents.filterText();
  // The row is noted first and returned to once the filter is lifted, so that an edit works on the
  // row the browser stood on.
  const std::uint32_t record = opponents.recordNumber();
  opponents.setFilter("");
  opponents.goTo(record);

  int result = 0;
  {
    FormScope scope("OPPONENTS DETAILS");
    OpponentValues values = startValues(opponents, edit);
    drawOpponentForm(edit, opponents);
    ui::FormReader form;
    buildForm(form, opponents, values);

    bool changed = false;
    for (;;) {
      term::console().setColour(kit::kMainColour);
      const ui::ReadResult read = form.read({.operation = "MAINTOPPONENTS"});
      if (read.escaped()) {
        flashMessage(edit ? "No changes have been made!" : "New opponent has NOT been added!", 0.5);
        break;
      }
      // Kept over repeated reads: after a refused name the next read may bring no further typing,
      // yet the earlier entries still have to be saved.
      changed = changed || read.updated;
      if (!changed) break;
      if (!uniqueOpponent(values[kTeamName].asText(), edit ? "EDIT" : "ADD")) continue;

      kit::waitMessage(edit ? "Saving changes" : "Adding new opponent's details");
      // Adding moves the register to the new row; after a failed write this number leads back.
      const std::uint32_t row = opponents.recordNumber();
      // The new row and its fields reach the register together or not at all.
      const bool written = kit::writeAsOneUnit(
          kit::UnitKind::RegisterChange, "The opponent could not be saved!", {&opponents}, [&] {
            if (!edit) {
              // newCodeNumber appends to the selected table, so the register has to be selected
              // before the call. The fields set below land on the row it leaves current.
              ws.select(&opponents);
              newCodeNumber();
            }
            for (std::size_t i = 0; i < kFields.size(); ++i) {
              opponents.set(kFields[i].tableField, values[i]);
            }
            opponents.set("LASTUPDATE", Value::date(xbase::Date::today()));
            opponents.commit();
          });
      if (!written) {
        opponents.goTo(row);
        break;
      }
      result = edit ? 1 : 2;
      term::console().sleep(0.75);
      break;
    }
  }
  // A result of 0 covers an escape, a form left unchanged and a failed write. The row number is
  // taken before the filter is set and gone to afterwards.
  if (result == 0 && !filter.empty()) {
    const std::uint32_t current = opponents.recordNumber();
    opponents.setFilter(filter);
    opponents.goTo(current);
  }
  if (callerArea != nullptr) ws.select(callerArea);
  return result;
}

}  // namespace tlr::registers
