// The report entry PRINT: which jobs ask which questions, what the job's
// printer is handed, the criteria page, the jobs' own questions, the
// clean-up after every run, and PRINT as the operation other parts call.
#include "output/print_entry.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "analysis/ave_filter.h"
#include "data/request_params.h"
#include "kit/operations.h"
#include "shell/shell_operations.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

using term::key::Enter;
using term::key::Esc;

// What a recording printer saw of its request.
struct SeenRequest {
  std::string job;
  // Kept only to compare addresses or to test for null. Do not read through it after the run, as
  // the parameters may belong to the call that is over.
  AnalysisParams* params = nullptr;
  bool landscape = false;
  std::vector<xbase::Value> args;
  bool criteriaPage = false;
  bool nonQualifiers = false;
  bool qualifyAllReports = false;
  // Taken from reportRun() at the moment the printer is called, not from the request, so it shows
  // the state that a real report would work under.
  bool qualification = false;
};

class PrintEntryTest : public ReportTest {
 protected:
  ~PrintEntryTest() override {
    // Registrations outlive a test. The empty entries come first because made-up jobs such as
    // "QUESTIONED" have no real printer that would overwrite them; the real ones are registered
    // again after that.
    for (const std::string& job : recorded_) output::registerJobPrinter(job, {});
    for (const std::string& job : questioned_) output::registerJobQuestions(job, {});
    // The real printers again, for the tests after this one.
    reports::registerReportPrinters();
  }

  // Registers a printer for `job` that keeps what it was handed and prints
  // one line.
  std::vector<SeenRequest>& recordPrinter(const std::string& job) {
    recorded_.push_back(job);
    std::vector<SeenRequest>& seen = seen_.emplace_back();
    // The printer keeps a reference to its list, so it must not be called once the fixture is
    // gone; the destructor unregisters it by the name noted above.
    output::registerJobPrinter(job, [&seen](output::PrintRequest& request) {
      // The values are given by position and must stay in the order of SeenRequest's fields.
      // Several neighbours are bool, so a swap would compile without a word.
      seen.push_back({request.job, request.params, request.landscape, request.args,
                      request.criteriaPage, request.nonQualifiers, request.qualifyAllReports,
                      output::reportRun().qualification});
      output::pageHeader();
      kit::printPS(kit::ppRow() + 3, 0, "the report of " + request.job);
    });
    return seen;
  }
  // Registers a printer for `job` that prints its section title `title`
  // (none when empty) and one line.
  void titledPrinter(const std::string& job, const std::string& title) {
    recorded_.push_back(job);
    // The title is copied into the printer, since the argument may be gone by the time the job
    // runs.
    output::registerJobPrinter(job, [title](output::PrintRequest&) {
      output::pageHeader();
      if (!title.empty()) output::sectionHeader(title);
      kit::printPS(kit::ppRow() + 3, 0, "a row");
    });
  }
  void questions(const std::string& job, output::JobQuestions asked) {
    questioned_.push_back(job);
    output::registerJobQuestions(job, std::move(asked));
  }

  // The printer choice left with Esc and the abort's message answered.
  void leaveTheChoice() { screen.press({kPeek, Esc, kPeek, Enter}); }

 private:
  std::vector<std::string> recorded_;
  std::vector<std::string> questioned_;
  // A deque because adding at its end leaves references to earlier elements valid. Printers and
  // tests hold such references while further printers are recorded; a vector could move its
  // elements and leave them dangling.
  std::deque<std::vector<SeenRequest>> seen_;
};

TEST_F(PrintEntryTest, TheOperationReplacesEveryStandIn) {
  registerShellOperations();  // the registrations the program makes at start
  const xbase::Operation* print = kit::operations().find("PRINT");
  ASSERT_NE(print, nullptr);
  // kPeek lets the watch keep the screen as it stands before the answer is given. The questions
  // are checked from those snapshots after the run, when the screen no longer shows them.
  screen.press({kPeek, 'N'});
  leaveTheChoice();
  ASSERT_TRUE(screen.run([&] { (*print)({xbase::Value::text("BAT")}); })) << screen.dump();
  EXPECT_TRUE(watch.showed("Do you wish to print the criteria details?")) << watch.all();
  EXPECT_FALSE(watch.showed("CODING ERROR:  No operation named"));
  EXPECT_TRUE(watch.showed("Print aborted by operator."));
}

TEST_F(PrintEntryTest, AJobNoReportAnswersRunsAnEmptyPrintRun) {
  // The criteria page asked for, then the plain text file: the run holds
  // that page and nothing after it.
  screen.press({kPeek, 'Y'});
  AnalysisParams params;
  const std::string text = printJobText("NO SUCH JOB", params);
  EXPECT_FALSE(watch.showed("CODING ERROR:  No operation named"));
  const std::vector<Lines> filePages = pages(text);
  // One page means the criteria page was not followed by a blank one, even though no printer
  // answers the job.
  ASSERT_EQ(filePages.size(), 1u) << text;
  EXPECT_GE(lineOf(filePages[0], "PARTIAL EXTRACT"), 0) << text;
}

TEST_F(PrintEntryTest, ThePdfPrintersFileIsNamedAfterTheReportPrinted) {
  struct Case {
    const char* job;
    const char* title;  // the report's first section title; none: ""
    std::vector<int> answers;
    const char* file;  // the file's name before the moment
  };
  // The name is the first section title with only its first letter in capitals. A report without a
  // title falls back on a name for its job, and "ALL" keeps its own name although its first title
  // is "BATTING - AVERAGES".
  const Case cases[] = {{"TOSS", "TOSS RESULTS", {}, "Toss results"},
                        {"CARD", "", {}, "Match card"},
                        // Every report in one run, the qualification not applied.
                        {"ALL", "BATTING - AVERAGES", {'N'}, "Averages and statistics"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    titledPrinter(c.job, c.title);
    // Only "ALL" has a question to answer here, and one N is enough: the questions that build on
    // the qualification are not asked after it.
    for (const int key : c.answers) screen.press(key);
    AnalysisParams params;
    ASSERT_FALSE(printJobPdf(c.job, params).empty());
    const std::string name = kit::printKit().lastPdfFile().filename().string();
    // The moment of printing is not known beforehand, so only its form is checked: it begins with
    // 20 and is as long as the sample. "Toss results" has 12 characters and the sample 21, so the
    // name must have 33.
    EXPECT_TRUE(name.starts_with(std::string(c.file) + " 20") && name.ends_with(".pdf") &&
                name.size() ==
                    std::string(c.file).size() + std::string(" 2024-05-01 14-30.pdf").size())
        << name;
  }
}

TEST_F(PrintEntryTest, OnlySomeJobsAskAboutTheCriteriaPage) {
  struct Case {
    const char* job;
    bool asks;
  };
  const Case cases[] = {{"CARD", false},   {"TOSS", false}, {"FORM", false},
                        {"RESULTS", true}, {"TEAMX", true}, {"MVP-SINGLE", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    if (std::string(c.job) != "MVP-SINGLE") recordPrinter(c.job);
    // Emptied for each job, so that snapshot 0 is the first screen of this job and not of the one
    // before.
    watch.snapshots.clear();
    screen.press(kPeek);
    // The N is scripted only where the question is expected; otherwise it would go to the printer
    // choice and upset the keys that follow.
    if (c.asks) screen.press('N');
    leaveTheChoice();
    AnalysisParams params;
    ASSERT_TRUE(screen.run([&] { output::print(c.job, &params); })) << screen.dump();
    ASSERT_FALSE(watch.snapshots.empty());
    const bool asked =
        watch.snapshots[0].find("Do you wish to print the criteria details?") != std::string::npos;
    EXPECT_EQ(asked, c.asks) << watch.all();
  }
}

TEST_F(PrintEntryTest, ThePrinterIsHandedTheAnswers) {
  std::vector<SeenRequest>& seen = recordPrinter("BAT");
  data.makeAveTables();
  ReportData::showAve(2, "");
  // Records that the thresholds are part of the filter. This is what makes the qualification flag
  // true and brings up the question about the non-qualifiers.
  analysis::setAveFilter("BAT", false, true);  // the thresholds apply
  AnalysisParams params;
  // Style 3 leads to the question about short or full details in this test. The bowling tests with
  // style 1 do not get it.
  params.reportStyle = 3;
  // Y to the criteria page, Y to the non-qualifiers and F for full details, which is what sets
  // landscape. Each answer has a peek before it, so that its question is recorded.
  screen.press({kPeek, 'Y', kPeek, 'Y', kPeek, 'F'});
  const std::string text = printJobText("BAT", params);
  EXPECT_TRUE(watch.showed("Do you wish to also print the non-qualification data to this report?"));
  EXPECT_TRUE(
      watch.showed("Do you wish to print short (as displayed) or full details in landscape?"));
  ASSERT_EQ(seen.size(), 1u);
  // The same address: the printer works on the caller's own parameters, not on a copy.
  EXPECT_EQ(seen[0].params, &params);
  EXPECT_TRUE(seen[0].criteriaPage);
  EXPECT_TRUE(seen[0].nonQualifiers);
  EXPECT_TRUE(seen[0].landscape);
  EXPECT_TRUE(seen[0].qualification);
  // The criteria page, then the report on a page of its own.
  const std::vector<Lines> filePages = pages(text);
  ASSERT_EQ(filePages.size(), 2u) << text;
  EXPECT_GE(lineOf(filePages[0], "PARTIAL EXTRACT"), 0);
  EXPECT_GE(lineOf(filePages[1], "the report of BAT"), 0);
}

TEST_F(PrintEntryTest, WithoutThresholdsInTheFilterTheFlagIsOffAndNothingMoreIsAsked) {
  std::vector<SeenRequest>& seen = recordPrinter("BOWL");
  data.makeAveTables();
  // A condition on the shown rows alone does not count as a qualification. setAveFilter() is not
  // called here, so the flag stays off.
  ReportData::showAve(4, "matchesbld >= 1");
  AnalysisParams params;
  params.reportStyle = 1;
  // The N answers the criteria question without a peek. The first snapshot is therefore the screen
  // right after it, and finding the printer choice there proves that no other question came
  // between.
  screen.press({'N', kPeek});
  printJobText("BOWL", params);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].qualification);
  EXPECT_FALSE(seen[0].nonQualifiers);
  EXPECT_FALSE(seen[0].landscape);
  EXPECT_NE(watch.snapshots.at(0).find("Select Printer"), std::string::npos);
}

TEST_F(PrintEntryTest, TheCompleteReportAsksItsOwnQualificationQuestions) {
  std::vector<SeenRequest>& seen = recordPrinter("ALL");
  AnalysisParams params;
  // No question about the criteria page: it is always printed.
  screen.press({kPeek, 'Y', kPeek, 'N', kPeek, 'Y'});
  const std::string text = printJobText("ALL", params);
  EXPECT_TRUE(
      watch.showed("Do you wish to apply the qualification inclusion criteria to the "
                   "Batting, Bowling and Keeper AVERAGES?"))
      << watch.all();
  EXPECT_TRUE(watch.showed(
      "Do you also wish to apply the qualification inclusion criteria to all the Reports?"));
  EXPECT_TRUE(
      watch.showed("Do you wish to also print the non-qualification data in all of the "
                   "Batting, Bowling and Keeper reports?"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].criteriaPage);
  EXPECT_TRUE(seen[0].qualification);
  EXPECT_FALSE(seen[0].qualifyAllReports);
  EXPECT_TRUE(seen[0].nonQualifiers);
  // The criteria page of the full report is marked as complete, where a single report's page says
  // "PARTIAL EXTRACT".
  EXPECT_GE(lineOf(lines(text), "COMPLETE"), 0);
}

TEST_F(PrintEntryTest, AJobsOwnQuestionsRefineItOrEndTheRequestQuietly) {
  std::vector<SeenRequest>& refined = recordPrinter("QUESTIONED B");
  recordPrinter("QUESTIONED");
  bool goOn = false;
  // goOn is captured by reference, so the same registered questions first end the request and
  // then, once the flag is changed, let it through.
  questions("QUESTIONED", [&goOn](output::PrintRequest& request) {
    // The printer must be looked up after the questions have run, as the changed name decides
    // which one is called. The result is expected in the list of "QUESTIONED B".
    request.job = "QUESTIONED B";
    request.sortText = "ORDERED BY NAME";
    return goOn;
  });
  AnalysisParams params;
  screen.press('N');
  ASSERT_TRUE(screen.run([&] { output::print("QUESTIONED", &params); })) << screen.dump();
  // The single N was used up although the job's questions then ended the request, so the criteria
  // question comes before them.
  EXPECT_TRUE(screen.scriptFinished());  // no printer choice, no message
  EXPECT_TRUE(refined.empty());

  goOn = true;
  screen.press('N');
  const std::string text = printJobText("QUESTIONED", params);
  ASSERT_EQ(refined.size(), 1u);
  EXPECT_EQ(refined[0].job, "QUESTIONED B");
  EXPECT_GE(lineOf(lines(text), "the report of QUESTIONED B"), 0);
}

TEST_F(PrintEntryTest, TheSortedPlayerCopyIsErasedAndTheTableKeepsItsRecord) {
  dbf::WorkArea& players = ReportData::table("CUMULATE");
  data.addPlayers(5);
  workspace().select(&players);
  players.goTop();
  // Two steps from the top stand on the third of the five players. Being neither first nor last,
  // it shows up a clean-up that leaves the table at either end.
  players.skip(2);
  const std::uint32_t record = players.recordNumber();
  dbf::Table::create(data.folder() / "temp.dbf", {{"CODE", 'N', 4, 0}});
  // The memo and index files hold plain words, as only their presence matters: the clean-up has to
  // erase them along with the table.
  std::ofstream(data.folder() / "temp.dbt") << "memo";
  std::ofstream(data.folder() / "temp.ntx") << "index";
  // The copy is left open on purpose. The clean-up has to close its work area as well as erase the
  // files, and both are checked after the run.
  ASSERT_NE(workspace().use(data.folder() / "temp.dbf", "TEMP", dbf::Sharing::Exclusive).area,
            nullptr);
  workspace().select(&players);  // the register's browse is where the list is printed from
  questions("PLAYERS", {});      // the player lists' own questions are tested with them
  recordPrinter("PLAYERS");
  AnalysisParams params;
  leaveTheChoice();  // an aborted run cleans up as a completed one does
  ASSERT_TRUE(screen.run([&] { output::print("PLAYERS", &params); })) << screen.dump();
  EXPECT_EQ(workspace().find("TEMP"), nullptr);
  for (const char* name : {"temp.dbf", "temp.dbt", "temp.ntx"}) {
    EXPECT_FALSE(std::filesystem::exists(data.folder() / name)) << name;
  }
  // The area that was selected before the run must be selected again, and on the same record, so
  // that the browse the list was printed from can go on where it was.
  EXPECT_EQ(workspace().selected(), &players);
  EXPECT_EQ(players.recordNumber(), record);
}

TEST_F(PrintEntryTest, CalledByNameItTakesTheRequestsArrayAndItsArguments) {
  std::vector<SeenRequest>& list = recordPrinter("INDIV LIST");
  std::vector<SeenRequest>& card = recordPrinter("CARD");
  AnalysisParams params;
  screen.press('N');
  // The keys for the text file and for the notice after it are queued before the run starts, in
  // the order in which the screens ask for them.
  chooseTextFile();
  dismissWrittenNotice();
  ASSERT_TRUE(screen.run([&] {
    // The job comes first, the second argument is left empty, and the true in third place is what
    // the printer sees as landscape.
    callForRequest("PRINT", params,
                   {xbase::Value::text("INDIV LIST"), xbase::Value(), xbase::Value::logical(true)});
  })) << screen.dump();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].params, &params);
  EXPECT_TRUE(list[0].landscape);

  // The match card's call: no array on hand, its MVP method after the job.
  chooseTextFile();
  dismissWrittenNotice();
  ASSERT_TRUE(screen.run([] {
    (*kit::operations().find("PRINT"))({xbase::Value::text("CARD"), xbase::Value::number(2)});
  })) << screen.dump();
  ASSERT_EQ(card.size(), 1u);
  // Called without a request's array, the operation must still hand the printer a usable pointer,
  // as printers are free to read the parameters.
  EXPECT_NE(card[0].params, nullptr);
  EXPECT_FALSE(card[0].landscape);
  // Only what follows the job's name is passed on: the 2 arrives as args[0], and it is not
  // mistaken for a landscape flag.
  ASSERT_EQ(card[0].args.size(), 1u);
  EXPECT_EQ(card[0].args[0].asNumber(), 2);
}

// The criteria page as the club "Anytown Cricket Club" prints it before
// its bowling averages, the qualification applied.
TEST_F(PrintEntryTest, TheCriteriaPageNamesTheClubThresholdsAndSelection) {
  ReportData::setControl("CLUBNAME", text("Anytown Cricket Club"));
  // The 6 with "O" is the bowling threshold and reads "6 Overs Bowled" on the criteria page and
  // above the report. The batting and keeper lines show that everyone is included.
  ReportData::setThresholds(1, 0, "I", 6, "O", 0);
  data.makeAveTables();
  // The row has 30 overs, well above the 6 required, so it qualifies. Its figures agree with each
  // other: 120 runs for 8 wickets is an average of 15.
  ReportData::addAveRow("Lots", "Overs",
                        {{"MATCHESBLD", num(4)},
                         {"OVERS", num(30)},
                         {"BOWLWKTS", num(8)},
                         {"BOWLRUNS", num(120)},
                         {"BOWLAVE", num(15)}});
  ReportData::showAve(4, "");
  analysis::setAveFilter("BOWL", false, true);
  AnalysisParams params;
  params.reportStyle = 1;
  params.selection.periodFrom = "01/04/2025";
  params.selection.periodTo = "30/09/2025";
  params.selection.opponents = "<All Opponents>";
  params.selection.teamTypes = {"Saturday XI &", "Sunday XI"};
  params.selection.venue = "Both";
  // Y prints the criteria page and N leaves out the non-qualifiers, a question that comes up
  // because the filter holds thresholds.
  screen.press({'Y', 'N'});
  const std::string text = printJobText("BOWL", params);
  const std::vector<Lines> filePages = pages(text);
  ASSERT_EQ(filePages.size(), 2u) << text;
  const Lines& criteria = filePages[0];
  const int club = lineOf(criteria, "ANYTOWN");
  // Checked before the index is used below: a negative result cast to size_t would read far
  // outside the page.
  ASSERT_GE(club, 0);
  EXPECT_EQ(club, 6);
  // The long name is split over two lines, two rows apart, with "ANYTOWN" alone in row 6 and the
  // rest in row 8.
  EXPECT_EQ(lineOf(criteria, "CRICKET CLUB"), club + 2);
  EXPECT_EQ(criteria[static_cast<std::size_t>(club)].find("CRICKET"), std::string::npos);
  EXPECT_GE(lineOf(criteria, "PARTIAL EXTRACT"), 0);
  EXPECT_GE(lineOf(criteria, "CUMULATIVE SEASONS"), 0);
  EXPECT_GE(lineOf(criteria, "       Played: <All Players>"), 0);
  EXPECT_GE(lineOf(criteria, "      Batting: <All Batters>"), 0);
  EXPECT_GE(lineOf(criteria, "      Bowling: 6 Overs Bowled"), 0);
  EXPECT_GE(lineOf(criteria, "   Wkt Keeper: <All Keepers>"), 0);
  EXPECT_EQ(columnOf(criteria, "      Bowling: "), 21);
  // This page prints the period as it was given, unlike printDetailCrit(), which turns 01/02/2020
  // into 01-Feb-2020.
  EXPECT_GE(lineOf(criteria, "  Period From: 01/04/2025"), 0);
  EXPECT_GE(lineOf(criteria, "   Team-Types: Saturday XI &"), 0);
  const int second = lineOf(criteria, "Sunday XI");
  ASSERT_GT(second, 0);
  // The details begin in column 21 and the label with its colon and blank takes 15, so the second
  // team type stands at 36, under the first.
  EXPECT_EQ(criteria[static_cast<std::size_t>(second)], std::string(36, ' ') + "Sunday XI");
  EXPECT_GE(lineOf(criteria, "Matches Found: 0"), 0);
  EXPECT_GE(lineOf(criteria, "Printed: "), 0);
  EXPECT_GE(lineOf(filePages[1], "BOWLING - AVERAGES"), 0);
  EXPECT_GE(lineOf(filePages[1], "Qualification: 6 Overs Bowled"), 0);
}

}  // namespace
}  // namespace tlr::test
