// What the player and squad reports add to the helpers of the ranked
// reports (ranked_report.h: names, numbers, pictures): a row whose items
// stand at a column or k cells after the item before it, a field by
// picture, a name cut before the next item, a table kept on its record, and
// the font style of a printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dbf/workarea.h"
#include "reports/ranked_report.h"

namespace tlr::reports {

// A field of the area's current row as STR gives it: at the field's width
// and decimals. With a picture, by that picture ("@Z" blanks a zero at the
// field's width).
std::string fieldText(const dbf::WorkArea& area, std::string_view name,
                      std::string_view picture = {});
std::string trimmedField(const dbf::WorkArea& area, std::string_view name);

// A text cut to `width` characters (a name kept clear of the figure after
// it).
std::string cut(std::string_view text, std::size_t width);

// One row of a report: each item at a column, or `k` cells after the end
// of the item printed before it on the row.
class PrintRow {
 public:
  explicit PrintRow(int row) : row_(row) {}
  PrintRow& at(int column, std::string_view text);
  PrintRow& gap(int k, std::string_view text);
  int row() const { return row_; }
  // The column just after the last item.
  int end() const { return end_; }

 private:
  int row_;
  int end_ = 0;
};

// The font style of the texts that follow on a printer: 0 plain, 1 bold,
// 4 underlined, 5 both. A text file has no styles.
void fontStyle(int style);

// Puts an area back on its record when the report ends, also when the
// run is aborted through it.
class KeepRecord {
 public:
  explicit KeepRecord(dbf::WorkArea& area) : area_(area), record_(area.recordNumber()) {}
  ~KeepRecord() { area_.goTo(record_); }
  KeepRecord(const KeepRecord&) = delete;
  KeepRecord& operator=(const KeepRecord&) = delete;

 private:
  dbf::WorkArea& area_;
  std::uint32_t record_;
};

// True when the output is a printer, so that page breaks apply inside a
// report; a text file is one long page per report.
bool pagedOutput();

}  // namespace tlr::reports
