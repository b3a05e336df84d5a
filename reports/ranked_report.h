// What every ranked list of the averages table prints with: the player's
// name, numbers as their fields show them, a row written item after item,
// the ranking positions with ties left blank, and the page of a ranked
// report (page header, section title, "Ordered by:" line, column headings
// again on every page, the page-break rule before each row).
//
// The batting, bowling, MVP, fielding, appearances and keeping reports all
// walk AVE from its first row in the order and filter the report entry set;
// they only read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/print_device.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr::reports {

// The trimmed first name and a blank, or without a first name the trimmed
// initials and a blank when they are at least 2 characters long, then the
// trimmed surname.
std::string playerName(const dbf::WorkArea& row);

// A number as its field shows it: right-aligned in the field's width with
// its decimals ("  25.50" for a 6.2 field).
std::string numberText(const xbase::Value& value);

// A number through a picture ("@Z 999%", "99,999").
std::string pictured(double value, std::string_view picture);
std::string pictured(const xbase::Value& value, std::string_view picture);

// a / b; 0 when b is 0, so empty totals print blank under "@Z" pictures.
double ratio(double a, double b);

// The text of a computed ranking value, two decimals: what two tied rows
// share.
std::string tieText(double value);

// Writes on the current print row: at a column, or `gap` blanks after the
// item before.
void sayAt(int column, std::string_view text, const kit::PrintSettings& settings = {});
void sayAfter(int gap, std::string_view text, const kit::PrintSettings& settings = {});

// A narrative from a column to the page's right edge: on a printer a text
// too long for the row goes on over the next rows from the same column,
// broken between words (a word longer than the room is broken where the
// room ends). A text file has no right edge.
void sayWrapped(int column, std::string_view text);

// The lines of a text broken between words to at most `room` characters.
std::vector<std::string> wrappedLines(std::string_view text, std::size_t room);

// Moves the print position `rows` rows down, to column 0.
void moveDown(int rows);

// A field of the current row of a table, as a number.
double field(const dbf::WorkArea& row, std::string_view name);

// The running positions of a ranked list: the row number, printed "@Z 9999",
// left blank when the row's ranking value reads the same as the row before's,
// so that tied players share the first one's number ("1", blank, "3").
class Positions {
 public:
  std::string next(const std::string& tie);

 private:
  int row_ = 0;
  bool first_ = true;
  std::string previous_;
};

// The pitch of a report on a printer for the guard's lifetime (the margin
// and columns of that pitch are what its layout counts from); the pitch
// before comes back when it goes.
class PitchKept {
 public:
  explicit PitchKept(int cpi);
  ~PitchKept();
  PitchKept(const PitchKept&) = delete;
  PitchKept& operator=(const PitchKept&) = delete;

 private:
  int before_;
};

// How one ranked report looks above its rows.
struct ReportLook {
  std::string title;                  // the section title, "BATTING - AVERAGES"
  std::string subTitle;               // centred 3 rows under the title on the first page
  std::vector<std::string> headings;  // one or two lines, the last one underlined
  int column = 0;                     // the report's left column: the headings start there
  int cpi = 10;                       // the printer's pitch of headings and rows
  int headingCpi = 0;                 // another pitch for the headings (0: the rows')
  int headingGap = 2;                 // rows from the line above to the first heading line
  int headingLpi = 8;                 // the line spacing of the headings on a printer
};

// One ranked report being printed. Sets the pitch of its rows on a printer
// for its lifetime (the margin and columns of that pitch are what its
// layout counts from) and puts the pitch before back when it goes.
class RankedReport {
 public:
  // `cpi` is set at once, so the report can work out its left column from
  // the page settings' margin before it describes its look.
  explicit RankedReport(int cpi);
  ~RankedReport();
  RankedReport(const RankedReport&) = delete;
  RankedReport& operator=(const RankedReport&) = delete;

  void setLook(ReportLook look) { look_ = std::move(look); }
  const ReportLook& look() const { return look_; }

  // The title of a non-qualifier block ("ALSO BATTED") with an empty row
  // under it. When the title had to start a new page, the column headings
  // follow it if `headingsOnNewPage`. A report whose first page has not
  // been begun (no qualifier printed) begins it first.
  void nonQualifierTitle(std::string_view title, bool headingsOnNewPage);

  // Before each row: the page-break rule (the first page, or past page
  // rows - 6 on a printer: page header, on the report's first page its
  // title and sub-title, then the column headings), then the print position
  // moves to the row's line at column 0.
  void nextRow();

  // Whether any row has been begun.
  bool begun() const { return begun_; }

  // Whether the next row would start a new page (past page rows - 6 on a
  // printer): a report that carries a line over onto further rows starts
  // the page itself, with nextRow().
  bool pageFull() const;

 private:
  void beginPage();
  void headings();

  ReportLook look_;
  int cpiBefore_;
  bool begun_ = false;
};

// AVE's filter, order and record and the selected table, as a job or pass
// found them; put back when it ends, however it ends.
class AveKept {
 public:
  explicit AveKept(dbf::WorkArea& ave);
  ~AveKept();
  AveKept(const AveKept&) = delete;
  AveKept& operator=(const AveKept&) = delete;

 private:
  dbf::WorkArea& ave_;
  dbf::WorkArea* selected_;
  std::string filter_;
  int order_;
  bool atEnd_;
  std::uint32_t record_;
};

// The players who miss the qualification of `kind`, AVE left as it was.
int nonQualifierCount(std::string_view kind);

// Runs `printer` over the players who miss the qualification of `kind`
// ("BAT", "BOWL", "MVP", "WKEEPER" ...): AVE's filter is switched to them
// (SetAveFilter, inverse, applied), and the printer runs when at least one
// row passes, or always with `evenWhenEmpty` (the complete averages report's
// batting, bowling and MVP passes). AVE's filter, order and record, and the
// table selected, are put back however the pass ends, an aborted run
// included. True when it printed.
bool nonQualifierPass(std::string_view kind, const std::function<void()>& printer,
                      bool evenWhenEmpty = false);

}  // namespace tlr::reports
