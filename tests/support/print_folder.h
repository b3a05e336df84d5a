// Shared by the print output and report tests: a fresh working folder per test (the
// print file and the PDF printer's files land there), a printing kit that
// sees no printer queues (its only printer is "PDF File"), a minimal control
// record, and the page settings, print device and run state put back
// afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kit/network.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/print_folder.h"
#include "output/page_furniture.h"
#include "platform/dbf/table.h"
#include "tests/support/process.h"

namespace tlr::test {

class PrintFolder {
 public:
  PrintFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(temp_.path());
    kit::aPageSet() = kit::PageSettings{};
    output::reportRun() = output::ReportRunState{};
    kit::printDevice().close();
    kit::printDevice().setPosition(0, 0);
  }
  ~PrintFolder() {
    workspace().closeAll();
    kit::printDevice().close();
    kit::printDevice().setPosition(0, 0);
    kit::aPageSet() = kit::PageSettings{};
    output::reportRun() = output::ReportRunState{};
    kit::setPrintKit(nullptr);
    kit::setPrintFolder({});
    std::filesystem::current_path(previous_);
  }
  PrintFolder(const PrintFolder&) = delete;
  PrintFolder& operator=(const PrintFolder&) = delete;

  std::filesystem::path path() const { return temp_.path(); }

  // A kit writing PDF files here, with no printer queues; started, its
  // status kept in the page settings. Returns the status.
  int startKit() { return startKitIn(path()); }

  // The same kit writing its PDF files into another folder (a club's data
  // folder).
  static int startKitIn(const std::filesystem::path& folder) {
    print::PrintKitOptions options;
    options.pdfFolder = folder;
    options.spoolFolder = folder;
    options.lpstatProgram = (folder / "no-lpstat").string();
    options.lpProgram = (folder / "no-lp").string();
    kit::setPrintKit(std::make_unique<print::PrintKit>(options));
    return kit::startPrintKit();
  }

  // The control table with the two fields the print layer reads.
  void makeControl(const std::string& clubName, int printerType = 1) {
    dbf::Table::create(path() / "CONTROL.DBF", {{.name = "CLUBNAME", .type = 'C', .width = 34},
                                                {.name = "PRINTER", .type = 'N', .width = 1}});
    auto outcome = workspace().use(path() / "CONTROL.DBF", "CONTROL", dbf::Sharing::Exclusive);
    ASSERT_NE(outcome.area, nullptr) << outcome.message;
    outcome.area->appendBlank();
    outcome.area->set("CLUBNAME", xbase::Value::text(clubName));
    outcome.area->set("PRINTER", xbase::Value::number(printerType, 1));
    outcome.area->commit();
  }

  // Page settings of a text-file run, the device writing `name` here.
  void textFileOutput(const std::string& name) {
    kit::PageSettings& page = kit::aPageSet();
    page = kit::PageSettings{};
    page.defaultsSet = true;
    page.textFile = true;
    page.rows = 66;
    page.columns = 80;
    page.margin = 0;
    page.printerType = 3;
    ASSERT_TRUE(kit::printDevice().open(path() / name));
    kit::printDevice().setOn(true);
  }

 private:
  TempDir temp_;
  std::filesystem::path previous_;
};

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text cut at "\n" (the last piece kept even when empty).
inline std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, separator)) pieces.push_back(piece);
  return pieces;
}

}  // namespace tlr::test
