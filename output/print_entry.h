// The single entry of every printed report: PRINT (job, analysis parameter
// array, landscape). It asks the questions that belong to the job, opens one
// print run on the chosen printer or text file, prints the criteria page
// when wanted, calls the job's report printer and closes the run; after the
// run, completed or aborted, the sorted player copy "temp" is closed and
// erased and the current table is put back on its record.
//
// The report printers live above this layer (reports/), so they are found
// here by job name: each report family registers its printers, and the jobs
// that ask questions of their own (the opponents, the player lists, the
// labels, retention) register those questions too. A job with no printer
// registered runs an empty print run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/analysis_params.h"
#include "platform/xbase/value.h"

namespace tlr::output {

// One print request: the job as refined by its questions, the array it
// came with, and the answers kept for the run.
struct PrintRequest {
  std::string job;                   // "BAT", "CARD", "PLAYERSA" ...
  AnalysisParams* params = nullptr;  // never null in a request: a default array when none came
  bool landscape = false;            // as called, "Full" or the job's own rule
  std::vector<xbase::Value> args;    // the call's arguments after the job (the card's MVP method)

  bool criteriaPage = false;       // "Do you wish to print the criteria details?"
  bool nonQualifiers = false;      // "... non-qualification data ..." answered "Yes"
  bool qualifyAllReports = false;  // "ALL": the thresholds apply to every report
  std::string opponentsChoice;     // "Results", "Address List" or "Address Labels"
  bool namesToo = false;           // "Do you wish to print names too?"
  int labelColumns = 0;            // 1 to 3 when labels are printed
  bool continuousStationery = false;
  std::string sortText;        // the player list's "ORDERED BY ..." choice
  int registerOrder = 0;       // the player register's index order (step 9)
  bool firstPageOnly = false;  // "First only (Top 50)"
};

// A job's report printer: prints into the open run (page furniture of
// output/page_furniture.h, kit::printPS), after the criteria page when one
// was asked for. The qualification flag of the run is
// reportRun().qualification. An abort (Esc answered "Yes") throws
// output::PrintAborted through it; a printer that changes a table's filter,
// order or record puts them back on the way out either way.
using JobPrinter = std::function<void(PrintRequest&)>;

// A job's own questions, asked after the common ones and before the run
// opens. May refine request.job ("PLAYERS" -> "PLAYERSA") and fill the
// answers. False ends the request quietly: no run, no message.
using JobQuestions = std::function<bool(PrintRequest&)>;

// Registers the printer of `job`, replacing any before; an empty one takes
// the registration away. A job name ending in "*" registers every job that
// begins with the rest ("MVP*"); an exact name wins over a beginning. A job
// with neither a printer nor questions answers "SORRY:  This function is not
// available yet." before any question; so does a job its questions refined
// into one without a printer.
void registerJobPrinter(std::string job, JobPrinter printer);
void registerJobQuestions(std::string job, JobQuestions questions);

// The printer registered for `job`, or nullptr.
const JobPrinter* findJobPrinter(std::string_view job);
// The questions registered for `job`, or nullptr: a family that adds
// questions to a job another family asks first (the labels after the
// player register's "Do you wish to print labels?") wraps them.
const JobQuestions* findJobQuestions(std::string_view job);

// PRINT: the whole request. `params` may be null (a default array is used).
void print(std::string_view job, AnalysisParams* params, bool landscape = false,
           const std::vector<xbase::Value>& args = {});

// PRINTCRITERIA: the criteria page of a request, into the open run.
void printCriteria(const PrintRequest& request);

// Adds PRINT to the program's operation registry, replacing its stand-in:
// PRINT( job [, array-placeholder [, landscape ]] ), the array taken from
// requestParams() (data/request_params.h) when a request is under way (a
// default one otherwise). Every argument after the job goes into the
// request's args (the match card's MVP method: PRINT( "CARD", method )).
void registerPrintEntry();

}  // namespace tlr::output
