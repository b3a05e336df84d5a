// The fall-of-wickets grid: drawing it, reading its cells and finishing it.
// The grid shows ten wicket columns; an innings with more wickets (more
// than eleven may bat) gets further pages of ten, each shown while a cell
// of its columns is being read.
#include "entry/fall_of_wickets.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "entry/fow_checks.h"
#include "entry/fow_storage.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/term/keys.h"
#include "platform/ui/form_reader.h"
#include "platform/xbase/value.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using xbase::Value;

constexpr std::string_view kGridColour = "W+/B,N/BG,,,W+/B";
constexpr std::string_view kValueColour = "GR+/B,N/BG,,,GR+/B";
constexpr int kColumnsPerPage = 10;
// Up and Down go from cell to cell; Left and Right move within the cell.
constexpr std::string_view kLegend =
    "↑↓ = MOVE  ▐  ←→ = WITHIN CELL  ▐  <F10> when FINISHED  ▐  <Esc> = ABORT";

enum class CellKind { Score, Batter, Time };

struct Cell {
  int wicket;
  CellKind kind;
};

std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string number(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

std::string clockText(int hhmm) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%2d.%02d", hhmm / 100, hhmm % 100);
  return buffer;
}

void clearEntry(FowEntry& entry) {
  entry.batOut = 0;
  entry.stand = 0;
  entry.time = 0;
  entry.kind.clear();
  entry.partnerA.clear();
  entry.partnerB.clear();
}

// The console colours of the grid's figures while it is open.
class FigureColours {
 public:
  FigureColours() : before_(term::console().setColour(kValueColour)) {}
  ~FigureColours() { term::console().setColour(before_); }
  FigureColours(const FigureColours&) = delete;
  FigureColours& operator=(const FigureColours&) = delete;

 private:
  term::ColourString before_;
};

// F10 and F1 while the grid's cells are read; put back however the read
// ends.
class ReadingKeys {
 public:
  ReadingKeys()
      : f10_(term::console().setHotKey(key::F10, [](const term::WaitContext&) { f10ReadExit(); })),
        help_(kit::setHelp("FALL OF WICKETS")) {}
  ~ReadingKeys() {
    term::console().setHotKey(key::F10, std::move(f10_));
    kit::restoreHelp(std::move(help_));
  }
  ReadingKeys(const ReadingKeys&) = delete;
  ReadingKeys& operator=(const ReadingKeys&) = delete;

 private:
  term::HotKeyAction f10_;
  term::HotKeyAction help_;
};

class FowScreen {
 public:
  FowScreen(FowGrid& grid, bool times, bool import)
      : grid_(grid),
        times_(times),
        import_(import),
        gridAttr_(term::ColourString(kGridColour).standard()),
        valueAttr_(term::ColourString(kValueColour).standard()) {
    buildCells();
  }

  bool hasCells() const { return !cells_.empty(); }

  // Reads the cells from the first; the key that ended the read.
  ui::ReadResult read() {
    showPage(0);
    const ReadingKeys keys;
    return form_.read({.operation = "FALLOFWKTS"});
  }

  void showPage(int page) {
    page_ = page;
    drawPage();
    for (std::size_t i = 0; i < cells_.size(); ++i) place(i);
  }

  // The frame without figures (after the figures were cleared).
  void drawEmpty() { drawPage(false); }

 private:
  int lastColumn() const { return grid_.wickets + (grid_.hasUnbroken() ? 1 : 0); }
  static int pageOf(int wicket) { return (wicket - 1) / kColumnsPerPage; }
  // Where column `wicket` starts on its page; a time is one to the left so
  // that its five places stay inside the cell.
  static int columnOf(int wicket) { return 21 + 6 * ((wicket - 1) % kColumnsPerPage); }
  int topRow() const { return term::console().lastRow() - (times_ ? 8 : 7); }
  int rowOf(CellKind kind) const {
    switch (kind) {
      case CellKind::Score:
        return topRow() + 3;
      case CellKind::Batter:
        return topRow() + 4;
      case CellKind::Time:
        return topRow() + 6;
    }
    return topRow();
  }
  int partnershipRow() const { return topRow() + 5; }

  void buildCells() {
    for (int k = 1; k <= grid_.wickets; ++k) {
      if (import_ && grid_.fall.entries[static_cast<std::size_t>(k - 1)].kind.empty()) {
        return;  // the import had nothing from here on
      }
      addCell({k, CellKind::Score}, "999");
      addCell({k, CellKind::Batter}, "99");
      if (times_) addCell({k, CellKind::Time}, "99.99");
    }
    if (times_ && grid_.wickets > 0 && grid_.hasUnbroken()) {
      addCell({grid_.wickets + 1, CellKind::Time}, "99.99");
    }
  }

  void addCell(Cell cell, std::string picture) {
    const std::size_t index = cells_.size();
    cells_.push_back(cell);
    form_.add(
        {.name = "FALL OF WICKETS",
         .row = -1,
         .col = 0,
         .picture = std::move(picture),
         .binding = ui::FieldBinding([this, index] { return cellValue(index); },
                                     [this, index](const Value& v) {
                                       typed_ = {index, v};
                                     }),
         .entryCheck = [this, index](ui::FieldCheck&) { return enterCell(index); },
         .exitCheck = [this, index](ui::FieldCheck& check) { return leaveCell(index, check); }});
  }

  // Puts a cell's field on the screen when it is on the page shown, out of
  // sight otherwise.
  void place(std::size_t index) {
    const Cell& cell = cells_[index];
    ui::FormField& field = form_.fields()[index];
    const bool shown = pageOf(cell.wicket) == page_;
    field.row = shown ? rowOf(cell.kind) : -1;
    field.col = columnOf(cell.wicket) - (cell.kind == CellKind::Time ? 1 : 0);
  }

  FowEntry& entry(int wicket) { return grid_.fall.entries[static_cast<std::size_t>(wicket - 1)]; }

  // What a cell shows: the value just typed while its check runs, else the
  // figure it stands for. A refused value is dropped, so the cell shows the
  // figure it had.
  Value cellValue(std::size_t index) {
    if (typed_ && typed_->first == index) return typed_->second;
    const Cell& cell = cells_[index];
    const FowEntry& figures = entry(cell.wicket);
    switch (cell.kind) {
      case CellKind::Score:
        return Value::number(figures.score, 3);
      case CellKind::Batter:
        return Value::number(figures.batOut, 2);
      case CellKind::Time:
        return Value::number(timeValue(figures.time), 5, 2);
    }
    return Value();
  }

  bool enterCell(std::size_t index) {
    const int page = pageOf(cells_[index].wicket);
    if (page != page_) showPage(page);
    return true;
  }

  bool leaveCell(std::size_t index, const ui::FieldCheck& check) {
    const Cell cell = cells_[index];
    const double typed = check.value.asNumber();
    typed_.reset();
    bool accepted = false;
    switch (cell.kind) {
      case CellKind::Score:
        accepted =
            okScore(grid_, cell.wicket, static_cast<int>(std::lround(typed)), check.leftWithUp);
        break;
      case CellKind::Batter:
        accepted =
            okBatNo(grid_, cell.wicket, static_cast<int>(std::lround(typed)), check.leftWithUp);
        break;
      case CellKind::Time:
        accepted = okTime(grid_, cell.wicket, timeOfDay(typed), check.leftWithUp);
        break;
    }
    // A retirement the cell was told of can change what split the stand
    // at the end.
    if (grid_.hasUnbroken()) {
      grid_.fall.entries[static_cast<std::size_t>(grid_.wickets)].kind = grid_.unbrokenKind();
    }
    drawColumn(cell.wicket);
    drawColumn(cell.wicket + 1);
    drawColumn(lastColumn());
    return accepted;
  }

  void drawPage(bool withFigures = true) {
    auto& con = term::console();
    const term::Console::Batch batch;
    const int top = topRow();
    con.say(top, 0, term::cp437("╞" + repeated("═", 78) + "╡"), gridAttr_);
    std::string header = term::cp437("│") + std::string(16, ' ');
    for (int i = 1; i <= kColumnsPerPage; ++i) {
      header += number(page_ * kColumnsPerPage + i, 6);
    }
    con.say(top + 1, 0, header + term::cp437("  │"), gridAttr_);
    con.say(top + 2, 0,
            term::cp437("├" + repeated("─", 18) + "┬" + repeated("─────┬", 9) + "─────┤"),
            gridAttr_);
    std::vector<std::string> labels{" Score at Fall    ", " Outgoing Batter  ",
                                    " Partnership      "};
    if (times_) labels.emplace_back(" Time of Wicket   ");
    for (std::size_t i = 0; i < labels.size(); ++i) {
      con.say(top + 3 + static_cast<int>(i), 0,
              term::cp437("│" + labels[i] + "│" + repeated("     │", kColumnsPerPage)), gridAttr_);
    }
    con.say(top + 3 + static_cast<int>(labels.size()), 0,
            term::cp437("╘" + repeated("═", 18) + "╧" + repeated("═════╧", 9) + "═════╛"),
            gridAttr_);
    if (!withFigures) return;
    for (int i = 1; i <= kColumnsPerPage; ++i) drawColumn(page_ * kColumnsPerPage + i);
  }

  // The figures of one wicket column, when it is on the page shown.
  void drawColumn(int wicket) {
    if (wicket < 1 || pageOf(wicket) != page_ || wicket > lastColumn()) return;
    auto& con = term::console();
    const FowEntry& figures = entry(wicket);
    const int col = columnOf(wicket);
    const bool fault = figures.kind == "R" || figures.kind == "B";
    const std::string partnership = fault ? "ERR" : number(figures.stand, 3);
    if (wicket <= grid_.wickets) {
      con.say(rowOf(CellKind::Score), col, number(figures.score, 3), valueAttr_);
      con.say(rowOf(CellKind::Batter), col, number(figures.batOut, 2), valueAttr_);
    } else {  // the partnership unbroken at the end
      con.say(rowOf(CellKind::Score), col, grid_.wickets == 0 ? " - " : number(figures.score, 3),
              valueAttr_);
      if (grid_.fall.notOuts == 2) con.say(rowOf(CellKind::Batter), col, "u/b", valueAttr_);
    }
    con.say(partnershipRow(), col, partnership, valueAttr_);
    // With no wicket there is no time to show either.
    if (times_ && grid_.wickets > 0) {
      con.say(rowOf(CellKind::Time), col - 1, clockText(figures.time), valueAttr_);
    }
  }

  FowGrid& grid_;
  bool times_;
  bool import_;
  term::Attr gridAttr_;
  term::Attr valueAttr_;
  int page_ = 0;
  std::vector<Cell> cells_;
  ui::FormReader form_;
  std::optional<std::pair<std::size_t, Value>> typed_;
};

// The partnership unbroken at the end runs from the last wicket to the
// innings total.
void prepareUnbroken(FowGrid& grid) {
  if (!grid.hasUnbroken()) return;
  std::vector<FowEntry>& entries = grid.fall.entries;
  FowEntry& unbroken = entries[static_cast<std::size_t>(grid.wickets)];
  const int previous =
      grid.wickets > 0 ? entries[static_cast<std::size_t>(grid.wickets - 1)].score : 0;
  unbroken.score = grid.status.total;
  unbroken.stand = grid.status.total - previous;
  unbroken.kind = grid.unbrokenKind();
}

// The row after the last wicket that the import marked as a stand a
// retirement ended (a batter retired on the innings' last ball, and nobody
// was left in with the batter not out): no wicket fell there and the grid
// has no column for it, but it is part of the card as the deliveries gave
// it. A former wicket's row has an outgoing batter.
bool isTrailingRetirement(const FowGrid& grid, std::size_t row) {
  const FowEntry& entry = grid.fall.entries[row];
  return row == static_cast<std::size_t>(grid.wickets) && !grid.hasUnbroken() &&
         entry.kind == "R" && entry.batOut == 0;
}

// A confirmed grid: every stand becomes the difference of two scores, so
// that the running sum gives every score back, and rows past the last
// column lose what an earlier pass left on them (but for a retirement the
// import put after the last wicket, kept as it is).
void settleFigures(FowGrid& grid) {
  std::vector<FowEntry>& entries = grid.fall.entries;
  const std::size_t columns = static_cast<std::size_t>(grid.wickets) + (grid.hasUnbroken() ? 1 : 0);
  int previous = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (isTrailingRetirement(grid, i)) {
      entries[i].score = previous + entries[i].stand;
      previous = entries[i].score;
      continue;
    }
    if (i >= columns) {
      clearEntry(entries[i]);
      entries[i].score = previous;
      continue;
    }
    entries[i].stand = entries[i].score - previous;
    previous = entries[i].score;
  }
}

}  // namespace

NextStep fallOfWkts(std::string_view alias, InningsStatus& status, std::string_view mode) {
  TLR_OP("FALLOFWKTS");
  const bool import = mode == "IMPORT";
  FowGrid grid(alias, status, import);
  if (grid.fall.entries.empty()) return NextStep::kInningsFinished;  // nobody batted

  bool times = grid.fall.entries.front().time != 0;
  if (!times && grid.wickets > 0) {
    times = kit::alertBox("Were FOW times recorded?", {"No", "Yes"}, kit::kDialogColour) == 2;
  }
  if (!times) {
    for (FowEntry& entry : grid.fall.entries) entry.time = 0;
  }
  prepareUnbroken(grid);

  kit::centreBot(term::cp437(kLegend), kit::kTextColour);
  const FigureColours colours;
  FowScreen screen(grid, times, import);
  screen.showPage(0);
  while (true) {
    if (!screen.hasCells()) {
      // Nothing to type: either nothing fell, or the import left nothing
      // to correct here; a grid that cannot be re-read is kept as it is.
      if (okFallEntry(grid)) settleFigures(grid);
      break;
    }
    const ui::ReadResult result = screen.read();
    if (result.escaped()) {
      if (import) break;
      kit::errorBeep();
      if (kit::alertBox("Are you sure you want to abort FOW entry?", {"No", "Yes"}) == 2) {
        for (FowEntry& entry : grid.fall.entries) {
          clearEntry(entry);
          entry.score = 0;
          entry.label.clear();
        }
        grid.fall.notOuts = 0;
        screen.drawEmpty();
        break;
      }
      continue;
    }
    if (result.exitKey == key::PgUp || result.exitKey == key::PgDn) continue;
    if (okFallEntry(grid)) {
      settleFigures(grid);
      break;
    }
  }
  // The unbroken stand's kinds belong to the row after the last wicket.
  assert(std::none_of(grid.fall.entries.begin(), grid.fall.entries.begin() + grid.wickets,
                      [](const FowEntry& entry) { return isUnbrokenKind(entry.kind); }));
  populateFow(alias, grid.fall);
  return NextStep::kInningsFinished;
}

}  // namespace tlr::entry
