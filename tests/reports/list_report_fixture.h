// The fixture of the register lists, labels, squad reports and one
// player's appearances and form: the report fixture (report_fixture.h)
// with register rows written field by field, the selected table as the
// record browser leaves it for F7, and the squad analyses' tables made by
// their own code and filled row by row.
//
//   class MyListTest : public tlr::test::ListReportTest {};
//   TEST_F(MyListTest, ...) {
//     const int code = ListReportData::addOpponentWith("Rivals", {{"WON", num(2)}});
//     ListReportData::browse("OPPONENT", 1);
//     const std::string text = printText([] { reports::printTeamTypes(); });
//   }
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/squad_tables.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {

class ListReportData : public ReportData {
 public:
  // Writes fields on the row of a register with that code; the order and
  // record are kept.
  static void setFields(std::string_view alias, int code, FieldValues fields) {
    dbf::WorkArea& area = table(alias);
    const std::uint32_t record = area.recordNumber();
    const std::string filter = area.filterText();
    area.setFilter("");
    bool found = false;
    for (area.goTop(); !area.eof(); area.skip()) {
      if (static_cast<int>(area.get("CODE").asNumber()) != code) continue;
      for (const auto& [name, value] : fields) area.set(name, value);
      area.commit();
      found = true;
      break;
    }
    EXPECT_TRUE(found) << alias << " has no code " << code;
    area.setFilter(filter);
    area.goTo(record);
  }

  static int addOpponentWith(std::string_view name, FieldValues fields) {
    const int code = addOpponent(name);
    setFields("OPPONENT", code, fields);
    return code;
  }
  static int addTeamTypeWith(const TeamTypeRow& row, FieldValues fields) {
    const int code = addTeamType(row);
    setFields("TEAMTYPE", code, fields);
    return code;
  }
  static int addPlayerWith(std::string_view firstName, std::string_view surname, FieldValues fields,
                           std::string_view initials = "") {
    const int code = addPlayer(surname, firstName, initials);
    setFields("CUMULATE", code, fields);
    return code;
  }

  // ---- The squad analyses' work tables, made by the analyses' own code ----

  // TEAMRECS in its retention layout with the ten category rows, counts 0,
  // selected on its first row.
  static void makeRetentionRows() {
    ASSERT_TRUE(analysis::createRetentionTables());
    dbf::WorkArea& rows = table("TEAMRECS");
    for (const std::string_view category : analysis::kRetentionRows) {
      rows.appendBlank();
      rows.set("DESCRIPT", text(category));
      for (int i = 1; i <= 5; ++i) rows.set("YEAR" + std::to_string(i), xbase::Value::number(0, 4));
      rows.commit();
    }
    workspace().select(&rows);
    rows.goTop();
  }

  // The counts of a category row (record 1 to 10) per season and, when
  // given, its names: one memo per season, one "name (n)" line each.
  static void setCategory(int record, std::array<int, 5> counts,
                          const std::vector<std::vector<std::string>>& names = {}) {
    dbf::WorkArea& rows = table("TEAMRECS");
    rows.goTo(static_cast<std::uint32_t>(record));
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i + 1);
      rows.set("YEAR" + n, xbase::Value::number(counts[static_cast<std::size_t>(i)], 4));
      std::string memo;
      if (static_cast<std::size_t>(i) < names.size()) {
        for (const std::string& name : names[static_cast<std::size_t>(i)]) memo += name + "\r\n";
      }
      if (!memo.empty()) rows.set("MEMO" + n, xbase::Value::memo(memo));
    }
    rows.commit();
    rows.goTop();
  }

  // AVE in its selection layout and AGE, both empty.
  static void makeSelectionTables() { ASSERT_TRUE(analysis::createSelectionTables()); }

  // A player of the selection: his names, junior flag and age group, and
  // appearances per team type (the total is their sum).
  static void addSelected(std::string_view firstName, std::string_view surname,
                          std::string_view ageGroup, std::vector<int> appearances) {
    dbf::WorkArea& ave = table("AVE");
    ave.appendBlank();
    ave.set("CODE", xbase::Value::number(static_cast<double>(ave.recordCount()), 4));
    ave.set("FIRSTNAME", text(firstName));
    ave.set("SURNAME", text(surname));
    ave.set("JUNIOR", text(ageGroup == "ADU" ? "F" : "T"));
    ave.set("JUNAGEGRP", text(ageGroup));
    int total = 0;
    for (std::size_t i = 0; i < appearances.size(); ++i) {
      ave.set("TT" + std::to_string(i + 1), xbase::Value::number(appearances[i], 3));
      total += appearances[i];
    }
    ave.set("TOTAL", xbase::Value::number(total, 4));
    ave.commit();
  }

  // A row of AGE: the players of an age group in a column (0 all).
  static void addAgeCount(std::string_view group, int team, int players) {
    dbf::WorkArea& age = table("AGE");
    age.appendBlank();
    age.set("AGEGROUP", text(group));
    age.set("TEAM", xbase::Value::number(team, 1));
    age.set("COUNTER", xbase::Value::number(players, 3));
    age.commit();
  }

  // A register as the record browser hands it to the report entry: the
  // selected table, in `order`, under `filter`, on its first row.
  static dbf::WorkArea& browse(std::string_view alias, int order, std::string_view filter = "") {
    dbf::WorkArea& area = table(alias);
    workspace().select(&area);
    area.setOrder(order);
    area.setFilter(filter);
    area.goTop();
    return area;
  }
};

class ListReportTest : public ReportTest {
 protected:
  // A printed text with the date and time of its "Printed:" line made
  // fixed, so that a golden file holds it.
  static std::string withoutPrintedDate(std::string text) {
    const std::size_t at = text.find("Printed: ");
    if (at != std::string::npos && text.size() >= at + 29) {
      text.replace(at, 29, "Printed: dd-Mmm-yyyy at hh:mm");
    }
    return text;
  }

  // The cells of a printed line from a column: `length` characters, blanks
  // past its end.
  static std::string cells(const Lines& lines, int line, int column, int length) {
    if (line < 0 || line >= static_cast<int>(lines.size())) return std::string(length, ' ');
    std::string text = lines[static_cast<std::size_t>(line)];
    text.resize(std::max(text.size(), static_cast<std::size_t>(column + length)), ' ');
    return text.substr(static_cast<std::size_t>(column), static_cast<std::size_t>(length));
  }
};

}  // namespace tlr::test
