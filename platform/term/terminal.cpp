#include "platform/term/terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/term/cp437.h"
#include "platform/term/key_sequences.h"
#include "platform/term/keys.h"

namespace tlr::term {
namespace {

constexpr double kMillisecondsPerTick = 1000.0 / kTicksPerSecond;
// Long enough for an escape sequence or an Alt chord to arrive whole, short
// enough that a lone Esc still feels immediate.
constexpr int kEscapeDelayMs = 25;
// A key code of our own for Shift-F5 sequences the terminal description
// may lack.
constexpr int kShiftF5Sequence = KEY_MAX + 1;

// Colour numbers N B G BG R RB GR W in curses' order.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
// How light each colour looks, for terminals without colours.
constexpr int kLightness[8] = {0, 1, 4, 5, 2, 3, 6, 7};

class TerminalBackend : public Backend {
 public:
  TerminalBackend() : start_(std::chrono::steady_clock::now()) {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    initscr();
    set_escdelay(kEscapeDelayMs);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    define_key("\x1b[15;2~", kShiftF5Sequence);
    const char* term = std::getenv("TERM");
    // The Linux console sends Shift-F5 as F15; terminals of the xterm
    // family (tmux included) as F17.
    shiftF5_ = term && std::strncmp(term, "linux", 5) == 0 ? KEY_F(15) : KEY_F(17);
    if (has_colors()) {
      start_color();
      colours_ = COLORS;
    }
    const char* blink = tigetstr(const_cast<char*>("blink"));
    canBlink_ = blink != nullptr && blink != reinterpret_cast<char*>(-1);
  }

  ~TerminalBackend() override {
    curs_set(1);
    endwin();
  }

  bool supportsRows(int rows) override {
    if (rows == kDefaultRows) return true;
    return LINES >= rows && COLS >= kColumns;
  }

  void present(const Screen& screen) override {
    screen_ = &screen;
    waitUntilBigEnough();
    const int rows = screen.rows();
    const int cols = screen.cols();
    if (!valid_ || shownRows_ != rows || shownCols_ != cols) {
      erase();
      shown_.assign(static_cast<std::size_t>(rows) * cols, Cell{0, Attr{0}});
      shownRows_ = rows;
      shownCols_ = cols;
      valid_ = true;
    }
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const Cell& cell = screen.at(r, c);
        Cell& shown = shown_[r * cols + c];
        if (cell == shown) continue;
        drawCell(r, c, cell);
        shown = cell;
      }
    }
    placeCursor();
    doupdate();
  }

  void invalidate() override { valid_ = false; }

  void setCursor(CursorShape shape, int row, int col) override {
    cursorShape_ = shape;
    cursorRow_ = row;
    cursorCol_ = col;
    placeCursor();
    doupdate();
  }

  std::optional<int> readKey(std::optional<Ticks> wait, bool) override {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    if (wait) {
      deadline = Clock::now() + std::chrono::milliseconds(
                                    static_cast<long long>(*wait * kMillisecondsPerTick + 0.5));
    }
    while (true) {
      if (!pending_.empty()) {
        const int code = pending_.front();
        pending_.pop_front();
        return code;
      }
      int timeoutMs = -1;
      if (deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
        timeoutMs = static_cast<int>(std::max<long long>(left.count(), 0));
      }
      wtimeout(stdscr, timeoutMs);
      wint_t ch = 0;
      const int status = wget_wch(stdscr, &ch);
      if (status == ERR) {
        if (deadline && Clock::now() >= *deadline) return std::nullopt;
        continue;
      }
      if (auto code = decode(status, ch)) return code;
      if (deadline && Clock::now() >= *deadline) return std::nullopt;
    }
  }

  std::optional<int> pollKey() override { return readKey(Ticks{0}, false); }

  void discardTypedKeys() override {
    pending_.clear();
    flushinp();
  }

  Ticks now() override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    return static_cast<Ticks>(ms / kMillisecondsPerTick);
  }

  void sleep(Ticks ticks) override {
    if (ticks > 0) napms(static_cast<int>(ticks * kMillisecondsPerTick + 0.5));
  }

  void tone(double frequencyHz, double ticks) override {
    if (frequencyHz < 200 && ticks >= 1) beep();
  }

 private:
  void drawCell(int row, int col, const Cell& cell) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437Glyph(cell.ch)), L'\0'};
    attr_t attrs = A_NORMAL;
    const short pair = styleOf(cell.attr, attrs);
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvadd_wch(row, col, &cc);
  }

  // The curses attributes and colour pair showing an attribute byte.
  short styleOf(Attr attr, attr_t& attrs) {
    const int fg = attr.foreground() & 7;
    const bool bright = attr.foreground() & 8;
    int bg = attr.background();
    attrs = A_NORMAL;
    if (attr.blink()) {
      if (canBlink_) {
        attrs |= A_BLINK;
      } else if (colours_ >= 16) {
        bg += 8;
      }
    }
    if (colours_ == 0) {
      if (bright) attrs |= A_BOLD;
      if (bg != 0 && kLightness[bg & 7] > kLightness[fg]) attrs |= A_REVERSE;
      return 0;
    }
    short fgColour = kCursesColour[fg];
    if (bright) {
      if (colours_ >= 16) {
        fgColour += 8;
      } else {
        attrs |= A_BOLD;
      }
    }
    const short bgColour = static_cast<short>(kCursesColour[bg & 7] + (bg & 8));
    return pairFor(fgColour, bgColour);
  }

  short pairFor(short fg, short bg) {
    const int key = fg * 256 + bg;
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    const int next = static_cast<int>(pairs_.size()) + 1;
    if (next >= COLOR_PAIRS || next > 32767) return 0;
    init_pair(static_cast<short>(next), fg, bg);
    pairs_.emplace(key, static_cast<short>(next));
    return static_cast<short>(next);
  }

  void placeCursor() {
    if (cursorShape_ == CursorShape::Hidden || cursorRow_ < 0 || cursorRow_ >= LINES ||
        cursorCol_ < 0 || cursorCol_ >= COLS) {
      curs_set(0);
      wnoutrefresh(stdscr);
      return;
    }
    curs_set(cursorShape_ == CursorShape::Insert ? 2 : 1);
    wmove(stdscr, cursorRow_, cursorCol_);
    wnoutrefresh(stdscr);
  }

  // Shows a request to enlarge the terminal while it is smaller than the
  // screen, and waits for it to grow; other keys typed meanwhile are
  // dropped. A terminal that cannot grow is given up with Esc or Ctrl-C.
  void waitUntilBigEnough() {
    const int rows = screen_ ? screen_->rows() : kDefaultRows;
    if (LINES >= rows && COLS >= kColumns) return;
    curs_set(0);
    while (LINES < rows || COLS < kColumns) {
      erase();
      const std::string message[] = {
          "Please enlarge the terminal window",
          "to at least " + std::to_string(kColumns) + " columns by " + std::to_string(rows) +
              " rows.",
          "It is now " + std::to_string(COLS) + " by " + std::to_string(LINES) + ".",
          "Press Esc to quit."};
      int row = std::max(LINES / 2 - 1, 0);
      for (const auto& line : message) {
        if (row < LINES) mvaddnstr(row++, 0, line.c_str(), COLS);
      }
      refresh();
      wtimeout(stdscr, -1);
      wint_t ch = 0;
      const int status = wget_wch(stdscr, &ch);  // a resize arrives as KEY_RESIZE
      if (endsTheWait(status, ch)) endGivenUp();
    }
    valid_ = false;
    erase();
  }

  // Esc alone, or Ctrl-C (a key like any other in raw mode, not a signal).
  bool endsTheWait(int status, wint_t ch) {
    if (status != OK) return false;
    if (ch == static_cast<wint_t>(key::ctrl('C'))) return true;
    if (ch != static_cast<wint_t>(key::Esc)) return false;
    const std::size_t kept = pending_.size();
    const std::optional<int> code = decodeEscape();
    pending_.resize(kept);  // a key typed with it is dropped as well
    return code == key::Esc;
  }

  // The program cannot go on without a screen it can show: the terminal is
  // cleared and given back, and the process ends at once as a failure, as
  // it does when killed (curses' own handler of SIGTERM). Nothing more is
  // written: the request can come in the middle of any work when the
  // terminal shrinks, so what the run had open is left as it stands, not
  // closed or stamped through the program's exit; work cut short is put
  // right at the next start, as after a kill.
  [[noreturn]] void endGivenUp() {
    erase();
    refresh();
    curs_set(1);
    endwin();
    ::_exit(EXIT_FAILURE);
  }

  std::optional<int> decode(int status, wint_t ch) {
    if (status == KEY_CODE_YES) return decodeFunctionKey(static_cast<int>(ch));
    if (ch == 27) return decodeEscape();
    if (ch == 8 || ch == 127) return key::CtrlBackspace;  // Backspace comes as KEY_BACKSPACE
    if (ch < 32) return static_cast<int>(ch);
    if (ch < 127) return static_cast<int>(ch);
    const auto byte = unicodeToCp437(static_cast<char32_t>(ch));
    if (byte && *byte >= 128) return static_cast<int>(*byte);
    return std::nullopt;
  }

  std::optional<int> decodeFunctionKey(int code) {
    if (code == KEY_RESIZE) {
      waitUntilBigEnough();
      valid_ = false;
      if (screen_) present(*screen_);
      return std::nullopt;
    }
    if (code == shiftF5_ || code == kShiftF5Sequence) return key::ShiftF5;
    if (code >= KEY_F(1) && code <= KEY_F(10)) return key::F1 + (code - KEY_F(1));
    switch (code) {
      case KEY_UP:
        return key::Up;
      case KEY_DOWN:
        return key::Down;
      case KEY_LEFT:
        return key::Left;
      case KEY_RIGHT:
        return key::Right;
      case KEY_HOME:
      case KEY_FIND:
      case KEY_A1:
        return key::Home;
      case KEY_END:
      case KEY_SELECT:
      case KEY_C1:
        return key::End;
      case KEY_PPAGE:
      case KEY_A3:
        return key::PgUp;
      case KEY_NPAGE:
      case KEY_C3:
        return key::PgDn;
      case KEY_IC:
        return key::Ins;
      case KEY_DC:
        return key::Del;
      case KEY_BACKSPACE:
        return key::Backspace;
      case KEY_ENTER:
        return key::Enter;
      default:
        return std::nullopt;
    }
  }

  // Esc alone is Esc; Esc followed at once by "c" is Alt-C (terminals send
  // Alt+letter that way). Esc followed by "[" or "O" starts a key sequence
  // that the terminal description did not name: it is read whole and
  // decoded by its common forms (key_sequences.h). Other Alt+letter chords
  // mean nothing here and are dropped; any other key after Esc is kept for
  // the next read.
  std::optional<int> decodeEscape() {
    wtimeout(stdscr, kEscapeDelayMs);
    wint_t next = 0;
    const int status = wget_wch(stdscr, &next);
    if (status == ERR) return key::Esc;
    if (status == OK && (next == 'c' || next == 'C')) return key::AltC;
    if (status == OK && (next == '[' || next == 'O')) {
      return readSequence(std::string{'\x1b', static_cast<char>(next)});
    }
    if (status == OK && next > 32 && next != 127) return std::nullopt;
    if (auto code = decode(status, next)) pending_.push_back(*code);
    return key::Esc;
  }

  // Reads the rest of a key sequence. A sequence cut short (nothing more
  // comes in time) is dropped; a key that interrupts it is kept.
  std::optional<int> readSequence(std::string bytes) {
    while (true) {
      const KeySequence decoded = decodeKeySequence(bytes);
      if (decoded.state == KeySequence::State::Key) {
        if (decoded.code == 0) return std::nullopt;
        return decoded.code;
      }
      if (decoded.state == KeySequence::State::NotOne) return std::nullopt;
      wtimeout(stdscr, kEscapeDelayMs);
      wint_t next = 0;
      const int status = wget_wch(stdscr, &next);
      if (status == ERR) return std::nullopt;
      if (status != OK || next >= 128) {
        if (auto code = decode(status, next)) pending_.push_back(*code);
        return std::nullopt;
      }
      bytes += static_cast<char>(next);
    }
  }

  std::chrono::steady_clock::time_point start_;
  const Screen* screen_ = nullptr;
  std::vector<Cell> shown_;
  int shownRows_ = 0;
  int shownCols_ = 0;
  bool valid_ = false;
  int colours_ = 0;
  bool canBlink_ = false;
  int shiftF5_ = 0;
  std::map<int, short> pairs_;
  std::deque<int> pending_;
  CursorShape cursorShape_ = CursorShape::Normal;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

}  // namespace

bool terminalAttached() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

std::unique_ptr<Backend> makeTerminalBackend() {
  return std::make_unique<TerminalBackend>();
}

}  // namespace tlr::term
