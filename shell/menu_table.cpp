#include "shell/menu_table.h"

#include <array>
#include <string>

#include "kit/dialogs.h"
#include "kit/error_handler.h"
#include "kit/file_system_text.h"
#include "kit/menu_engine.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/runtime_error.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "platform/term/backend.h"
#include "platform/term/console.h"

namespace tlr {

namespace {

using xbase::Value;

constexpr bool kWritten = true;
constexpr bool kOmitted = false;

// The main menu. The changing rows (matches, registers, settings, files) are
// absent in a view-only run; the maintenance rows are written but nothing
// leads to them there.
constexpr std::array<MenuRow, 38> kMenuRows{{
    {"A", "Matches", "B", kWritten},
    {"A", "Analysis", "C", kWritten},
    {"A", "Data Files", "H", kWritten},
    {"A", "Other", "E", kWritten},
    {"B", "Add New Match", "{|| EnterAnalysis( \"NEW\" ) }", kOmitted},
    {"B", "Import Match", "{|| EnterAnalysis( \"IMPORT\" ) }", kOmitted},
    {"B", "Edit Match", "{|| SelectFixture( \"EDIT\" ) }", kOmitted},
    {"B", "View Match", "{|| SelectFixture( \"VIEW\" ) }", kWritten},
    {"C", "Individual", "D", kWritten},
    {"C", "Team", "G", kWritten},
    {"C", "Player Form", "{|| Averages( \"FORM\" ) }", kWritten},
    {"C", "Player Selection", "{|| Averages( \"PS\" ) }", kWritten},
    {"C", "Player Retention", "{|| Averages( \"PR\" ) }", kWritten},
    {"D", "Cumulative", "{|| Averages( \"CI\" ) }", kWritten},
    {"D", "Seasonal", "{|| Averages( \"SI\" ) }", kWritten},
    {"D", "Captaincy & Toss", "{|| Averages( \"CAPTAIN\" ) }", kWritten},
    {"D", "Appearances", "{|| Averages( \"A\" ) }", kWritten},
    {"E", "Quit", "{|| APPEXIT() }", kWritten},
    {"E", "Set Junior Age", "{|| SETJUNIORAGE() }", kOmitted},
    {"E", "Date Format", "{|| SetDateFormat( \"EDIT\" ) }", kOmitted},
    {"E", "Score Format", "{|| SETSCOREFORMAT() }", kOmitted},
    {"E", "Season Break", "{|| SetSplitYear() }", kOmitted},
    {"E", "User Guide", "{|| HELP( \"USERGUIDE\" ) }", kWritten},
    {"E", "About TLR", "{|| ABOUT() }", kWritten},
    {"F", "Data Backup", "{|| BACKUPTLR( .T. ) }", kWritten},
    {"F", "Membership Check", "{|| MembershipCheck() }", kWritten},
    {"F", "Reset Memberships", "{|| ResetMemberships() }", kWritten},
    {"F", "Merge Player Records", "{|| MergePlayer() }", kWritten},
    {"F", "Re-Index Files", "{|| ReindexFiles( \"FUNC\" ) }", kWritten},
    {"F", "Pack Files", "{|| ReindexFiles( \"PACK\" ) }", kWritten},
    {"F", "Cumulative Validation", "{|| SumCheck( \"MENU\" ) }", kWritten},
    {"G", "Cumulative", "{|| Averages( \"T\" ) }", kWritten},
    {"G", "Seasonal", "{|| Averages( \"ST\" ) }", kWritten},
    {"G", "All Records", "{|| Averages( \"E\" ) }", kWritten},
    {"H", "Players", "{|| VariBrowse( \"PLAYERS\" ) }", kWritten},
    {"H", "Opponents", "{|| VariBrowse( \"OPPONENTS\" ) }", kWritten},
    {"H", "Team-Types", "{|| VariBrowse( \"TEAMTYPE\" ) }", kWritten},
    {"H", "Maintenance", "F", kOmitted},
}};

const std::vector<dbf::FieldDef> kMenuFields = {
    {"CODE", 'C', 1, 0},
    {"OPTION", 'C', 21, 0},
    {"ACTIVE", 'L', 1, 0},
    {"ACTION", 'C', 38, 0},
};

// The tables that stay open while the menu runs.
const std::vector<std::string> kPermanentAliases = {"CONTROL",  "INDIV",    "HELP",    "TEAMTYPE",
                                                    "CUMULATE", "OPPONENT", "FIXTURES"};

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// Closes every table and ends the program as a failure.
[[noreturn]] void endAsFailure() {
  workspace().closeAll();
  kit::endProgram(1);
}

bool controlSaysViewOnly() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && control->get("VIEWONLY").asLogical();
}

// A run-time error that reached the menu: the handler settles it, and
// unless it was fatal the menu starts again on its frame.
void recoverFromError(const kit::RuntimeError& error) {
  if (kit::handleRuntimeError(error) == kit::ErrorOutcome::Quit) endAsFailure();
}

// The menu table afresh, its rows and its index on the code.
void writeMenuTable(std::string_view tableName) {
  const std::string name = upper(tableName);
  const std::string file = name + ".DBF";
  // A table left behind by an earlier run (in any letter case) is replaced.
  dbf::Table::create(file, kMenuFields);
  if (!netOpenFiles(true, file, name, false)) {
    kit::alertBox("ERROR!  Unable to open new \"" + file + "\" Exclusively!");
    endAsFailure();
  }
  dbf::WorkArea* table = workspace().find(name);
  const bool viewOnly = controlSaysViewOnly();
  for (const MenuRow& row : kMenuRows) {
    if (viewOnly && !row.viewOnly) continue;
    table->appendBlank();
    table->set("CODE", Value::text(std::string(row.code)));
    table->set("OPTION", Value::text(std::string(row.option)));
    table->set("ACTIVE", Value::logical(true));
    table->set("ACTION", Value::text(std::string(row.action)));
  }
  table->createIndex({.file = name + ".NTX", .key = "code", .condition = {}});
  table->setOrder(1);
  table->commit();
}

}  // namespace

std::span<const MenuRow> menuRows() {
  return kMenuRows;
}

void makeMenuDbf(std::string_view tableName) {
  TLR_OP("MAKEMENUDBF");
  try {
    writeMenuTable(tableName);
  } catch (const dbf::DbfError& error) {
    // A file of the table that cannot be written, such as its index that
    // cannot take its name: told with the file and the reason.
    kit::errorBeep();
    kit::alertBox(kit::errorText(error), {}, kit::kErrorColour);
    endAsFailure();
  }
}

void menu(std::string_view topCode) {
  TLR_OP("MENU");
  makeMenuDbf("MENU");
  const kit::MenuTree tree = kit::menuFill(topCode, "MENU");
  workspace().close("MENU");
  os::eraseFile("MENU.DBF");
  os::eraseFile("MENU.NTX");

  const kit::ScreenImage frame = kit::screenSave();
  // The menu is where the program carries on after a run-time error that
  // the error handler settles.
  for (;;) {
    try {
      term::console().setColour(kit::kMainColour);
      kit::numenu(tree, kit::kMainColour, frame, 86400, kPermanentAliases);
      return;
    } catch (const kit::RuntimeError& error) {
      recoverFromError(error);
    } catch (const term::KeyScriptExhausted&) {
      throw;  // a test's key script ran out: not the program's error
    } catch (const std::exception& error) {
      recoverFromError(kit::RuntimeError::fromException(error));
    }
  }
}

}  // namespace tlr
