// Shared by the tests of the player lists and the squad and seasonal
// reports: a data folder with the seven tables open (the player register
// with its fourteen orders), a club name for the page headings, a headless
// screen for the questions and the sort menu, and a report printed into a
// text file and read back. The captaincy and toss tables come from the
// captaincy request's own code; the membership work table and a seasonal
// averages table are made here with the layouts their analyses give them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/request_tables.h"
#include "kit/network.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "output/print_entry.h"
#include "platform/dbf/workarea.h"
#include "platform/term/keys.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"
#include "reports/index_option.h"
#include "store/ave_layout.h"
#include "tests/registers/register_form_fixture.h"
#include "tests/support/headless.h"
#include "tests/support/print_folder.h"

namespace tlr::test {

using Fields = std::initializer_list<std::pair<std::string_view, xbase::Value>>;

inline xbase::Value num(double value) {
  return xbase::Value::number(value);
}
inline xbase::Value txt(std::string_view text) {
  return xbase::Value::text(std::string(text));
}
inline xbase::Value yes(bool value = true) {
  return xbase::Value::logical(value);
}

// A line of a printed text: `text` starting at `column`.
inline std::string at(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column), ' ') + std::string(text);
}

// The column at which `text` begins on a line, -1 when it is not there.
inline int columnOf(const std::string& line, std::string_view text) {
  const auto found = line.find(text);
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

class PlayerReportTest : public ::testing::Test {
 protected:
  PlayerReportTest() {
    data.area("CONTROL").set("CLUBNAME", txt("Anytown CC"));
    data.area("CONTROL").commit();
  }
  ~PlayerReportTest() override { eraseSortedCopy(); }

  dbf::WorkArea& players() { return data.area("CUMULATE"); }

  // A register row with a new code, current, and the given fields.
  void addPlayer(std::string_view first, std::string_view surname, Fields fields) {
    dbf::WorkArea& p = players();
    p.appendBlank();
    p.set("CODE", num(++lastCode_));
    p.set("FIRSTNAME", txt(first));
    p.set("SURNAME", txt(surname));
    p.set("CURRENT", yes());
    for (const auto& [name, value] : fields) p.set(name, value);
    p.commit();
  }

  // A batter with `runs` in `innings` innings, none not out.
  void addBatter(std::string_view first, std::string_view surname, double runs, double innings = 5,
                 Fields more = {}) {
    addPlayer(first, surname,
              {{"PLAYED", num(innings)},
               {"INNINGS", num(innings)},
               {"COMPINNS", num(innings)},
               {"BATRUNS", num(runs)},
               {"BATAVE", num(runs / innings)}});
    dbf::WorkArea& p = players();
    for (const auto& [name, value] : more) p.set(name, value);
    p.commit();
  }

  // Prints `body` into a text file and gives the file's text.
  template <typename Body>
  std::string printed(Body body, const std::string& file = "REPORT.TXT") {
    folder.textFileOutput(file);
    output::startReportRun();
    body();
    kit::printDevice().close();
    return readFile(folder.path() / file);
  }

  // The same cut into lines (a form feed starts a line of its own page).
  template <typename Body>
  std::vector<std::string> printedLines(Body body) {
    return splitAt(printed(body), '\n');
  }

  // What the print entry does after the run: TEMP closed and its files
  // erased, the register selected again.
  void eraseSortedCopy() {
    if (workspace().find(reports::kSortedCopyAlias) != nullptr) {
      workspace().close(reports::kSortedCopyAlias);
    }
    for (const char* name : {"temp.dbf", "temp.dbt", "temp.ntx"}) std::filesystem::remove(name);
    if (workspace().find("CUMULATE") != nullptr) workspace().select("CUMULATE");
  }

  // The captaincy work table as the captaincy request makes it, in name
  // order, selected.
  dbf::WorkArea& makeCaptaincyTable() {
    prepareRelations();
    if (!analysis::makeCaptain()) throw std::runtime_error("no captaincy tables");
    dbf::WorkArea& capt = data.area("CAPT");
    capt.setOrder(analysis::kCaptNameOrder);
    workspace().select(&capt);
    return capt;
  }

  // The toss work table as the captaincy request makes it, related to the
  // opponents and team types, selected.
  dbf::WorkArea& makeTossTable() {
    prepareRelations();
    if (!analysis::makeCaptain()) throw std::runtime_error("no captaincy tables");
    dbf::WorkArea& toss = data.area("TOSS");
    workspace().select(&toss);
    return toss;
  }

  // The membership work table, in name order, selected.
  dbf::WorkArea& makeMembershipTable() {
    dbf::Table::create(
        "member.dbf",
        {{"CODE", 'N', 4, 0}, {"NAME", 'C', 25, 0}, {"MEMBER", 'L', 1, 0}, {"PLAYED", 'N', 3, 0}});
    dbf::WorkArea& member = open("member.dbf", "MEMBER");
    dbf::IndexDef byName;
    byName.file = "member1.ntx";
    byName.key = "name";
    member.createIndex(byName);
    return member;
  }

  // A seasonal averages table (one row per player and season, the season
  // in POSTCODE) in its code-and-season order, selected.
  dbf::WorkArea& makeSeasonTable() {
    dbf::Table::create(store::kAveFile, store::averagesStructure());
    dbf::WorkArea& ave = open(store::kAveFile, "AVE");
    ave.createIndex(store::averagesIndexes("SI").front());
    return ave;
  }

  // Appends a row to a work table and sets the fields.
  static void addRow(dbf::WorkArea& table, Fields fields) {
    table.appendBlank();
    for (const auto& [name, value] : fields) table.set(name, value);
    table.commit();
  }

  // The sort menu of a kind, choosing its n-th item: the order line.
  std::string sortBy(std::string_view kind, int item) {
    for (int i = 1; i < item; ++i) screen.press(term::key::Down);
    screen.press(term::key::Enter);
    std::string line;
    EXPECT_TRUE(screen.run([&] { line = reports::indexOption(kind); })) << screen.dump();
    return line;
  }

  // The codes of TEMP's rows in its order.
  std::vector<int> sortedCodes() {
    std::vector<int> codes;
    dbf::WorkArea* copy = workspace().find(reports::kSortedCopyAlias);
    if (copy == nullptr) return codes;
    for (copy->goTop(); !copy->eof(); copy->skip()) {
      codes.push_back(static_cast<int>(copy->get("CODE").asNumber()));
    }
    return codes;
  }

  static bool tempFilesExist() {
    for (const char* name : {"temp.dbf", "temp.dbt", "temp.ntx"}) {
      if (std::filesystem::exists(name)) return true;
    }
    return false;
  }

  // The first printed line holding `text`, or empty.
  static std::string lineWith(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return line;
    }
    return {};
  }

  // A print request of the job "PLAYERS" with `params`.
  static output::PrintRequest playersRequest(AnalysisParams& params) {
    output::PrintRequest request;
    request.job = "PLAYERS";
    request.params = &params;
    return request;
  }

  HeadlessConsole screen;
  PrintFolder folder;  // before the data: its folder is left last
  RegisterData data;

 private:
  // The registers in their code orders, on which the relations rely.
  void prepareRelations() {
    data.area("OPPONENT").setOrder(2);
    data.area("TEAMTYPE").setOrder(1);
  }

  static dbf::WorkArea& open(std::string_view file, std::string_view alias) {
    auto outcome = workspace().use(std::string(file), alias, dbf::Sharing::Exclusive);
    if (outcome.area == nullptr) throw std::runtime_error(outcome.message);
    return *outcome.area;
  }

  int lastCode_ = 0;
};

}  // namespace tlr::test
