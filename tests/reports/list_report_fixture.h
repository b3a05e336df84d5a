// The fixture of the register lists, labels, squad reports and one
// player's appearances and form: the report fixture (report_fixture.h)
// with register rows written field by field and the selected table as the
// record browser leaves it for F7.
//
//   class MyListTest : public tlr::test::ListReportTest {};
//   TEST_F(MyListTest, ...) {
//     const int code = ListReportData::addOpponentWith("Rivals", {{"WON", num(2)}});
//     ListReportData::browse("OPPONENT", 1);
//     const std::string text = printText([] { reports::printTeamTypes(); });
//   }
#pragma once

#include <string>
#include <string_view>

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
