#include "output/print_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "kit/dialogs.h"
#include "kit/dos_error.h"
#include "kit/entry_checks.h"
#include "kit/error_handler.h"
#include "kit/file_error_check.h"
#include "kit/file_system_text.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/pick_list.h"
#include "kit/print_device.h"
#include "kit/print_folder.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "output/page_furniture.h"
#include "platform/os/case_path.h"
#include "platform/os/downloads.h"
#include "platform/print/printers.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"

namespace tlr::output {
namespace {

struct RunState {
  bool active = false;
  bool documentBegun = false;
  std::optional<kit::ScreenImage> screenAtStart;
  std::string name;  // the report's name when it prints no section title
};

RunState& run() {
  static RunState state;
  return state;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool containsPdf(std::string_view name) {
  for (std::size_t i = 0; i + 3 <= name.size(); ++i) {
    if ((name[i] | 0x20) == 'p' && (name[i + 1] | 0x20) == 'd' && (name[i + 2] | 0x20) == 'f') {
      return true;
    }
  }
  return false;
}

// Directs the print device to the text file and sets the text file's grid.
bool chooseTextFile(const std::filesystem::path& file) {
  kit::PrintDevice& device = kit::printDevice();
  if (!device.open(os::findCaseInsensitive(file))) {
    kit::fileErrorCheck(kit::kFileCreate);
    return false;
  }
  kit::PageSettings& page = kit::aPageSet();
  page.textFile = true;
  page.columns = 80;
  page.rows = 66;
  page.margin = 0;
  page.printerType = 3;
  return true;
}

// The name the PDF printer's file takes: the report's first section title,
// in sentence case when it is printed in capitals ("BATTING - AVERAGES"
// gives "Batting - averages"), else the name the run was given.
std::string reportFileName(const std::string& fallback) {
  std::string name = reportRun().firstTitle;
  if (name.empty()) return fallback;
  if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
    }
  }
  return name;
}

// Ends a run that an error other than the abort unwinds: nothing is shown,
// but the file is closed and the output is back on the screen.
void endRunQuietly() {
  RunState& state = run();
  kit::PrintDevice& device = kit::printDevice();
  if (device.isOpen()) {
    device.close();
  } else if (state.documentBegun) {
    kit::printKit().psEndDoc();
  }
  if (state.screenAtStart) kit::screenRest(*state.screenAtStart);
  state = RunState{};
}

}  // namespace

bool validPrintFileName(std::string_view name) {
  const std::string name8 = trimmed(name);
  if (name8.empty() || name8.size() > 8) return false;
  for (const char c : name8) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
  }
  return true;
}

int selectPrinter(bool landscape) {
  TLR_OP("SELECTPRINTER");
  const kit::ScreenImage before = kit::screenSave();
  print::PrintKit& kit = kit::printKit();
  // A kit that started with any status but 0 (a missing default printer
  // among them) still lists its printers, but texts are not sent to it:
  // only the text file may be offered then.
  const bool usable = kit::kitUsable();
  const int currentPrinter = usable ? kit.psGetPrinter() : 0;
  std::vector<std::string> names = usable ? kit.psGetPrinters() : std::vector<std::string>{};

  kit::resetScreen("APPLICATION LIBRARY FUNCTION");
  kit::centreTop("SELECT OPTION TO PRINT TO", kit::kTextColour);
  if (names.empty()) {
    kit::errorBeep();
    kit::alertBox("PRINTER ERROR:  No installed printers found!");
  }

  const bool lastRunToTextFile = kit::aPageSet().defaultsSet && kit::aPageSet().textFile;
  kit::setPrnDefaults(landscape);

  const int printerCount = static_cast<int>(names.size());
  const int textFileItem = printerCount + 1;
  names.emplace_back("Plain Text File");
  kit::PickListOptions options;
  options.title = "Select Printer";
  options.colour = std::string(kit::kMainColour);
  options.vertical = 'C';
  options.horizontal = 'C';
  options.helpTopic = "SELECT PRINTER";
  options.startItem = lastRunToTextFile                                         ? textFileItem
                      : (currentPrinter >= 1 && currentPrinter <= printerCount) ? currentPrinter
                                                                                : 1;
  int choice = kit::dispArray(true, names, options);

  // The text file and the PDF printer's file go where a file of the user's
  // can be made and kept (kit/print_folder.h); without such a place nothing
  // is written.
  const bool isPrinter = choice >= 1 && choice <= printerCount;
  const std::string printerName = isPrinter ? names[static_cast<std::size_t>(choice - 1)] : "";
  std::optional<std::filesystem::path> folder;
  if (choice == textFileItem || printerName == print::kPdfPrinterName) {
    folder = kit::printOutputFolder();
    if (!folder) {
      kit::errorBeep();
      kit::alertBox(
          "ERROR:  The report cannot be written!;Neither the data folder, the Downloads folder "
          "nor the home folder can be written to.",
          {}, kit::kErrorColour);
      choice = 0;
    }
  }

  if (choice == textFileItem) {
    const std::string file = getPrintFile("TXT", *folder);
    if (file.empty() || !chooseTextFile(*folder / file)) choice = 0;
  } else if (choice >= 1 && choice <= printerCount) {
    kit::aPageSet().pdfPrinter = containsPdf(printerName);
    if (folder) kit.setPdfFolder(*folder);
  } else {
    choice = 0;
  }

  kit::screenRest(before);
  return choice;
}

std::string getPrintFile(std::string_view extension, const std::filesystem::path& folder) {
  TLR_OP("GETPRINTFILE");
  const std::string prompt = "Enter " + std::string(extension) + " file name: ";
  xbase::Value entry = xbase::Value::text(std::string(8, ' '));
  for (;;) {
    const kit::ScreenImage before = kit::screenSave();
    const int row = kit::variMessage(prompt + std::string(8, ' '), kit::kDialogColour, 'C', 'C');
    // The field sits right after the prompt on the message's row.
    const kit::TextArea area = kit::findCoords(static_cast<int>(prompt.size()) + 8, 1, 'C', 'C');
    ui::FormReader form;
    form.add({.name = "cFileName",
              .row = row,
              .col = area.left + static_cast<int>(prompt.size()),
              .picture = "@! NNNNNNNN",
              .binding = ui::FieldBinding::variable(entry),
              .exitCheck = [](ui::FieldCheck& check) {
                return kit::notEmpty(check.value, check.leftWithUp);
              }});
    const term::HotKeyAction previousHelp = kit::setHelp("PRINT FILE");
    ui::ReadResult result;
    try {
      result = form.read({.operation = "GETPRINTFILE"});
    } catch (...) {
      kit::restoreHelp(previousHelp);
      throw;
    }
    kit::restoreHelp(previousHelp);
    kit::screenRest(before);
    if (result.escaped()) return {};

    // Only a plain name of letters and digits may reach the file system.
    if (!validPrintFileName(entry.asText())) {
      kit::errorBeep();
      continue;
    }
    const std::string name = trimmed(entry.asText()) + "." + std::string(extension);
    const std::filesystem::path onDisk = os::findCaseInsensitive(folder / name);
    std::error_code ignored;
    if (std::filesystem::exists(onDisk, ignored)) {
      kit::errorBeep();
      const int answer = kit::alertBox("WARNING:  File already exists with the same name!",
                                       {"Use another name", "Overwrite file"}, kit::kErrorColour);
      if (answer != 2) continue;
      errno = 0;
      std::FILE* file = std::fopen(onDisk.c_str(), "r+b");
      kit::recordFileResult(file == nullptr ? (errno != 0 ? errno : EIO) : 0);
      if (file == nullptr) {
        kit::fileErrorCheck(kit::kFileOpen);
        continue;
      }
      std::fclose(file);
      return name;
    }
    const int answer =
        kit::alertBox("Accept file name \"" + name + "\" ?", {"Yes", "No"}, kit::kDialogColour);
    if (answer == 1) return name;
  }
}

void printActionBegin(bool landscape) {
  TLR_OP("PRINTACTION");
  RunState& state = run();
  state = RunState{};
  state.screenAtStart = kit::screenSave();
  const int choice = selectPrinter(landscape);
  if (choice == 0) throw PrintAborted();

  state.active = true;
  kit::waitMessage("Printing Report;Press <Esc> to cancel", kit::kDialogColour);
  term::console().waitKey(0.5);

  if (kit::aPageSet().textFile) {
    kit::printDevice().setOn(true);
  } else {
    print::PrintKit& kit = kit::printKit();
    state.documentBegun = kit.psBeginDoc(choice, "Quillmere",
                                         landscape ? print::kLandscape : print::kPortrait, 1, 0, 1);
    if (!state.documentBegun) {
      // The printer does not take the document: the report would go
      // nowhere, so the request is abandoned as a printer failure is.
      kit::printJobNotCompleted();
      throw PrintAborted();
    }
    kit.psSetCoorSystem(1);
    kit.psSetPageSize(print::kPageSizeA4);
    kit.psSetUnit(print::kUnitGrid);
    kit.psSetJustify(print::kJustifyLeft);
  }
  kit::ppRow(0);
  kit::ppCol(0);
}

bool printActionEnd(bool aborted) {
  TLR_OP("PRINTACTION");
  RunState& state = run();
  kit::PrintDevice& device = kit::printDevice();
  bool fileWritten = true;
  bool documentPrinted = true;
  // Where the report went, when it went into a file of its own.
  std::filesystem::path written;
  if (device.isOpen()) {
    written = std::filesystem::absolute(device.fileName());
    fileWritten = device.close();
  } else if (state.documentBegun) {
    print::PrintKit& kit = kit::printKit();
    kit.setFileName(reportFileName(state.name));
    documentPrinted = kit.psEndDoc();
    written = kit.lastPdfFile();
  }
  if (state.screenAtStart) kit::screenRest(*state.screenAtStart);
  state = RunState{};
  if (aborted) {
    kit::alertBox("Print aborted by operator.");
    return false;
  }
  // A report that did not reach its file or printer must not sound as
  // printed.
  if (!fileWritten) {
    kit::fileErrorCheck(kit::kFileWrite);
    return false;
  }
  if (!documentPrinted) {
    kit::printJobNotCompleted();
    return false;
  }
  kit::successTones();
  // The folder and the name on lines of their own, so that a long folder
  // wraps without breaking the name.
  if (!written.empty()) {
    kit::alertBox("Report written to:;" +
                  kit::fileSystemText(os::shownPath(written.parent_path())) + "/;" +
                  kit::fileSystemText(written.filename().string()));
  }
  return true;
}

bool inPrintRun() {
  return run().active;
}

bool checkAbort() {
  TLR_OP("CHECKABORT");
  if (term::console().pollKey() != term::key::Esc) return false;
  kit::errorBeep();
  if (inPrintRun()) {
    kit::PrintDevice& device = kit::printDevice();
    const bool wasOn = device.on();
    device.setOn(false);
    const int answer =
        kit::alertBox("<Esc> key pressed!;;Printing paused...;Do you want to abort printing?",
                      {"No", "Yes"}, kit::kErrorColour);
    if (answer == 2) throw PrintAborted();
    device.setOn(wasOn);
    return false;
  }
  const int answer =
      kit::alertBox("<Esc> key pressed!;;Processing paused...;Do you want to abort this process?",
                    {"No", "Yes"}, kit::kErrorColour);
  return answer == 2;
}

bool runPrintJob(bool landscape, const std::function<void()>& body, std::string_view name) {
  try {
    printActionBegin(landscape);
    run().name = std::string(name);
    startReportRun();
    body();
  } catch (const PrintAborted&) {
    printActionEnd(true);
    return false;
  } catch (...) {
    endRunQuietly();
    throw;
  }
  return printActionEnd(false);
}

}  // namespace tlr::output
