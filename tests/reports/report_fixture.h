// The fixture the report tests share: the analysis fixture's club
// (tests/analysis/analysis_fixture.h: a data folder built by the program's
// own creation code, registers, saved matches, recorded operations), the
// analysis work tables AVE, TEAMRECS and TEAMRES made by the extraction's
// own code and filled row by row with exactly the figures a report needs,
// the print entry and every report printer registered, a printing kit
// whose only printer is "PDF File" (writing into the data folder), and
// runs of a report into the text file REPORT.TXT or the PDF printer.
//
//   class MyReportTest : public tlr::test::ReportTest {};
//   TEST_F(MyReportTest, ...) {
//     data.makeAveTables();
//     data.addAveRow("John", "Smith", {{"PLAYED", num(3)}, {"BATAVE", num(50)}});
//     ReportData::showAve(2, "played >= 1");          // as the screen leaves AVE
//     const std::string text = printText([] { reports::printBatting(1, false, false); });
//     expectGolden(text, "reports", "bat_averages.txt");
//
//     AnalysisParams params;                            // or through PRINT itself:
//     params.reportStyle = 1;
//     screen.press('N');                                // "... criteria details?" No
//     const std::string report = printJobText("BAT", params);
//   }
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/analysis_params.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "output/print_entry.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "platform/term/keys.h"
#include "reports/report_operations.h"
#include "stats/work_tables.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/print_folder.h"

namespace tlr::test {

// The lines of a page or a text, and a page cut into lines.
using Lines = std::vector<std::string>;

// The key that copies the screen while something waits (the box watcher's).
inline constexpr int kPeek = testing::kPeekKey;

// The name of the text file the runs print into, in the data folder.
inline constexpr std::string_view kReportFile = "REPORT.TXT";

class ReportData : public AnalysisData {
 public:
  // AVE (averages layout, its 32 orders), TEAMRECS and TEAMRES as an
  // extraction of `job` creates them, empty but for one TEAMRECS row of the
  // season label `season`.
  void makeAveTables(std::string_view job = "CI", std::string_view season = "CUMULATIVE") {
    ASSERT_TRUE(stats::makeTeamRecsFile());
    ASSERT_TRUE(stats::makeAveFile(job));
    dbf::WorkArea& teamRecs = table("TEAMRECS");
    teamRecs.appendBlank();
    teamRecs.set("SEASON", text(season));
    teamRecs.commit();
  }

  // Appends a player's AVE row: the next code, the names, then the fields
  // given. Gives its record number.
  static std::uint32_t addAveRow(std::string_view firstName, std::string_view surname,
                                 FieldValues fields) {
    dbf::WorkArea& ave = table("AVE");
    const int code = static_cast<int>(ave.recordCount()) + 1;
    ave.appendBlank();
    ave.set("CODE", xbase::Value::number(code, 4));
    ave.set("FIRSTNAME", text(firstName));
    ave.set("SURNAME", text(surname));
    for (const auto& [name, value] : fields) ave.set(name, value);
    ave.commit();
    return ave.recordNumber();
  }

  // Appends a match of TEAMRES: its date, the opponent's register code and
  // the season label "CUMULATIVE", then the fields given. Gives its record
  // number.
  static std::uint32_t addTeamResRow(xbase::Date date, int opponent, FieldValues fields = {}) {
    dbf::WorkArea& teamRes = table("TEAMRES");
    teamRes.appendBlank();
    teamRes.set("MATCHDATE", xbase::Value::date(date));
    teamRes.set("OPPS", num(opponent));
    teamRes.set("SEASON", text("CUMULATIVE"));
    for (const auto& [name, value] : fields) teamRes.set(name, value);
    teamRes.commit();
    return teamRes.recordNumber();
  }

  // Fields of the TEAMRECS row (the first).
  static void setTeamRecs(FieldValues fields) {
    dbf::WorkArea& teamRecs = table("TEAMRECS");
    teamRecs.goTop();
    for (const auto& [name, value] : fields) teamRecs.set(name, value);
    teamRecs.commit();
  }

  // AVE as a ranking screen leaves it for the report entry: selected, in
  // `order`, under `filter`, on its first row.
  static dbf::WorkArea& showAve(int order, std::string_view filter) {
    dbf::WorkArea& ave = table("AVE");
    workspace().select(&ave);
    ave.setOrder(order);
    ave.setFilter(filter);
    ave.goTop();
    return ave;
  }

  // The qualification thresholds of the control record.
  static void setThresholds(int played, int batting, std::string_view battingBy, int bowling,
                            std::string_view bowlingBy, int keeper = 1) {
    setControl("PLAYEDCRIT", num(played));
    setControl("BATCRIT", num(batting));
    setControl("BATCRITBY", text(battingBy));
    setControl("BOWLCRIT", num(bowling));
    setControl("BOWLCRITBY", text(bowlingBy));
    setControl("KEEPERCRIT", num(keeper));
  }
};

class ReportTest : public ::testing::Test {
 protected:
  HeadlessConsole screen;
  ReportData data;
  testing::BoxWatcher watch{screen};

  ReportTest() {
    resetPrintState();
    PrintFolder::startKitIn(data.folder());
    output::registerPrintEntry();
    reports::registerReportPrinters();
  }
  ~ReportTest() override {
    for (auto& [name, operation] : replaced_) kit::operations().add(name, operation);
    resetPrintState();
    kit::setPrintKit(nullptr);
  }

  // ---- Choosing the output (keys, scripted before the run) ----

  // The printer choice answered with the plain text file REPORT.TXT, then
  // the half second of the "Printing Report" message, spent exactly, so
  // that the keys after it reach the run's first Esc pause.
  void chooseTextFile() {
    if (!lastRunToTextFile()) screen.press(term::key::Down);
    screen.press(term::key::Enter).type("report").press(term::key::Enter);
    // "Accept file name "REPORT.TXT" ?" or, from the second run on,
    // "Overwrite file".
    screen.press(std::filesystem::exists(data.folder() / kReportFile) ? 'O' : 'Y');
    screen.waitSeconds(0.5);
  }
  // The printer choice answered with the kit's "PDF File".
  void choosePdf() {
    if (lastRunToTextFile()) screen.press(term::key::Up);
    screen.press(term::key::Enter).waitSeconds(0.5);
  }

  // The notice naming the file written, dismissed once the run has ended:
  // the report's Esc polls pass over the idle time before the key, so the
  // key is left for the notice.
  void dismissWrittenNotice() { screen.waitTicks(kRunTicks).press(term::key::Enter); }

  // ---- Runs of a report body, as the report entry runs a job ----

  // A run into REPORT.TXT with the qualification flag given; the text.
  std::string printText(const std::function<void()>& body, bool landscape = false,
                        bool qualification = false) {
    chooseTextFile();
    dismissWrittenNotice();
    run(body, landscape, qualification);
    return readFile(data.folder() / kReportFile);
  }
  // The same run to the PDF printer: its pages as pdftotext -layout reads
  // them.
  std::vector<Lines> printPdf(const std::function<void()>& body, bool landscape = false,
                              bool qualification = false) {
    choosePdf();
    dismissWrittenNotice();
    run(body, landscape, qualification);
    return pdfPages(kit::printKit().lastPdfFile());
  }

  // ---- Runs through PRINT itself ----

  // PRINT of a job: the test scripts the answers to the questions first;
  // the printer choice follows them. The text file's text, or "" when no
  // run took place.
  std::string printJobText(std::string_view job, AnalysisParams& params, bool landscape = false) {
    chooseTextFile();
    dismissWrittenNotice();
    EXPECT_TRUE(screen.run([&] { output::print(job, &params, landscape); })) << screen.dump();
    const std::filesystem::path file = data.folder() / kReportFile;
    return std::filesystem::exists(file) ? readFile(file) : std::string();
  }
  std::vector<Lines> printJobPdf(std::string_view job, AnalysisParams& params,
                                 bool landscape = false) {
    choosePdf();
    dismissWrittenNotice();
    EXPECT_TRUE(screen.run([&] { output::print(job, &params, landscape); })) << screen.dump();
    return pdfPages(kit::printKit().lastPdfFile());
  }

  // Replaces a registered operation for the test (put back afterwards).
  void replaceOperation(std::string_view name, xbase::Operation operation) {
    if (const xbase::Operation* before = kit::operations().find(name)) {
      replaced_.emplace_back(std::string(name), *before);
    } else {
      replaced_.emplace_back(std::string(name),
                             [](const std::vector<xbase::Value>&) { return xbase::Value(); });
    }
    kit::operations().add(std::string(name), std::move(operation));
  }

  // ---- Reading what was printed ----

  // The lines of a text (cut at line ends; form feeds kept in the lines).
  static Lines lines(const std::string& text) { return splitAt(text, '\n'); }
  // The pages of a text file (cut at form feeds), each as its lines.
  static std::vector<Lines> pages(const std::string& text) {
    std::vector<Lines> result;
    for (const std::string& page : splitAt(text, '\f')) result.push_back(lines(page));
    return result;
  }
  // The first line holding `text`, or -1.
  static int lineOf(const Lines& lines, std::string_view text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    }
    return -1;
  }
  // The column of `text` on the first line holding it, or -1.
  static int columnOf(const Lines& lines, std::string_view text) {
    const int line = lineOf(lines, text);
    return line < 0 ? -1 : static_cast<int>(lines[static_cast<std::size_t>(line)].find(text));
  }
  // Whether any page holds the text.
  static bool anyPageHas(const std::vector<Lines>& pages, std::string_view text) {
    for (const Lines& page : pages) {
      if (lineOf(page, text) >= 0) return true;
    }
    return false;
  }
  // A text with each run of blanks made one: the PDF printer sets headings
  // in a proportional font, whose blanks pdftotext measures its own way.
  static std::string squeezed(std::string_view text) {
    std::string result;
    for (const char c : text) {
      if (c == ' ' && !result.empty() && result.back() == ' ') continue;
      result += c;
    }
    return result;
  }
  // Whether any page holds the words of `text` in order, however spaced.
  static bool anyPageHasWords(const std::vector<Lines>& pages, std::string_view text) {
    const std::string wanted = squeezed(text);
    for (const Lines& page : pages) {
      for (const std::string& line : page) {
        if (squeezed(line).find(wanted) != std::string::npos) return true;
      }
    }
    return false;
  }
  // All the pages, for failure messages.
  static std::string shown(const std::vector<Lines>& pages) {
    std::string text;
    for (const Lines& page : pages) {
      for (const std::string& line : page) text += line + "\n";
      text += "---- page end ----\n";
    }
    return text;
  }

 private:
  // More idle ticks than any report here polls for Esc.
  static constexpr term::Ticks kRunTicks = 50'000;

  // Where the printer choice starts: on the text file after a run to it.
  static bool lastRunToTextFile() {
    return kit::aPageSet().defaultsSet && kit::aPageSet().textFile;
  }

  void run(const std::function<void()>& body, bool landscape, bool qualification) {
    EXPECT_TRUE(screen.run([&] {
      output::runPrintJob(landscape, [&] {
        output::reportRun().qualification = qualification;
        body();
      });
    })) << screen.dump();
  }

  static void resetPrintState() {
    kit::printDevice().close();
    kit::printDevice().setPosition(0, 0);
    kit::aPageSet() = kit::PageSettings{};
    output::reportRun() = output::ReportRunState{};
  }

  std::vector<std::pair<std::string, xbase::Operation>> replaced_;
};

}  // namespace tlr::test
