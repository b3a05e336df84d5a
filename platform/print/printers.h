// The printers the kit offers: the CUPS queues of the machine and one PDF
// printer that is always there and writes the document into a file.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::print {

// The name of the always-present PDF printer. The program recognises a PDF
// printer by "PDF" in its name.
inline constexpr std::string_view kPdfPrinterName = "PDF File";

struct CupsQueues {
  std::vector<std::string> queues;  // as lpstat names them (UTF-8)
  std::string defaultQueue;         // empty when none is named
};

// Asks lpstat (the program given, found on PATH) for the queues ("-e") and
// the default ("-d"). No lpstat, or a lpstat that fails, gives no queues.
CupsQueues readCupsQueues(const std::string& lpstatProgram, std::chrono::milliseconds timeout);

// The parts of lpstat's output the kit reads: one queue per line of "-e";
// "system default destination: NAME" of "-d".
std::vector<std::string> parseQueueList(std::string_view lpstatOutput);
std::string parseDefaultQueue(std::string_view lpstatOutput);

// A name for the PDF printer's file: the name made safe as a file name,
// the date and the time to the minute, and ".pdf"; "Batting averages
// 2024-05-01 14-30.pdf". `attempt` above 1 adds " (2)", " (3)" ... for a
// name already taken.
std::string pdfFileName(std::string_view nameUtf8, std::time_t when, int attempt);

}  // namespace tlr::print
