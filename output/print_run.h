// Print runs: the choice of a printer or a plain text file, the print file's
// name, the beginning and end of a run, the Esc pause of long loops, and the
// one recovery point that a run's abort unwinds to.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tlr::output {

// Thrown to end a print run as aborted: the printer choice left without a
// choice, or Esc answered "Yes" while printing. Caught only by
// runPrintJob(), so report printers never test for it.
class PrintAborted : public std::runtime_error {
 public:
  PrintAborted() : std::runtime_error("Print aborted by operator.") {}
};

// The printer choice: the kit's printers, "Plain Text File" and "Quit".
// Returns the chosen printer's number in the kit's list (the text file's
// number is one past the printers), or 0 for "Quit", Esc or a cancelled file
// name. Sets the page defaults; the text file gets 66 x 80 cells, margin 0,
// printer type 3, and the print device is directed to it. The text file and
// the PDF printer's file go into the folder of kit::printOutputFolder(); when
// there is none the user is told so and the result is 0.
int selectPrinter(bool landscape = false);

// Asks for the print file's name: 1 to 8 letters or digits, in capitals,
// with "." + `extension` added; an existing file of that name in `folder`
// (the working folder when empty) is overwritten only after the user agrees.
// Empty on Esc.
std::string getPrintFile(std::string_view extension = "TXT",
                         const std::filesystem::path& folder = {});

// True when `name` (as typed, trailing blanks allowed) is 1 to 8 letters or
// digits, the only names a print file may have.
bool validPrintFileName(std::string_view name);

// Begins a print run on a chosen printer or text file; without a choice it
// throws PrintAborted.
void printActionBegin(bool landscape = false);
// Ends the run: the file closed or the kit document finished, the screen
// put back, then "Print aborted by operator." or the completion tones and,
// for the text file or the PDF printer, a notice naming the file written.
// The PDF printer's file is named after the run's first section title
// (else the name runPrintJob was given) and the moment. A file that could
// not be written, or a document the printer did not take, is told instead
// of the tones. True when the report was printed.
bool printActionEnd(bool aborted = true);

// True between printActionBegin() and printActionEnd().
bool inPrintRun();

// The Esc pause of long loops: false unless Esc was pressed and the user
// chose to abort. Inside a print run "Yes" ends the run (throws
// PrintAborted) instead of returning.
bool checkAbort();

// The recovery point of a print run: begins the run (the printer choice),
// starts the report run state, runs the report body and ends the run, as
// aborted when the body or the choice threw PrintAborted. True when the
// run completed and its output was written. `name` names the PDF
// printer's file when the report prints no section title.
bool runPrintJob(bool landscape, const std::function<void()>& body, std::string_view name = {});

}  // namespace tlr::output
