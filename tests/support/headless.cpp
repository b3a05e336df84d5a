/*
 * Plays a scripted user against the console and reads back what the program drew. The key methods
 * only queue input in the back end; it is consumed once run() calls the body and that body asks
 * term::console() for keys. The screen readers also go through term::console(), so they show
 * whatever back end is installed at that moment.
 */
#include "tests/support/headless.h"

#include <algorithm>
#include <memory>

#include "platform/term/cp437.h"

namespace tlr::test {

namespace {

// The raw pointer is taken before the move, because the console owns the back end afterwards; it
// lasts only as long as that back end stays installed.
term::HeadlessBackend* installFreshBackend() {
  auto backend = std::make_unique<term::HeadlessBackend>();
  term::HeadlessBackend* raw = backend.get();
  term::console().setBackend(std::move(backend));
  return raw;
}

}  // namespace

HeadlessConsole::HeadlessConsole(int rows) : backend_(installFreshBackend()) {
  if (rows != term::kDefaultRows) term::console().setRows(rows);
}

HeadlessConsole::~HeadlessConsole() {
  installFreshBackend();
}

HeadlessConsole& HeadlessConsole::press(int code) {
  backend_->addKey(code);
  return *this;
}

HeadlessConsole& HeadlessConsole::press(std::initializer_list<int> codes) {
  for (int code : codes) backend_->addKey(code);
  return *this;
}

HeadlessConsole& HeadlessConsole::type(std::string_view utf8) {
  backend_->addText(term::utf8ToCp437(utf8));
  return *this;
}

HeadlessConsole& HeadlessConsole::waitTicks(term::Ticks ticks) {
  backend_->addWait(ticks);
  return *this;
}

HeadlessConsole& HeadlessConsole::waitSeconds(double seconds) {
  return waitTicks(term::ticksFromSeconds(seconds));
}

::testing::AssertionResult HeadlessConsole::run(const std::function<void()>& body) {
  try {
    body();
  } catch (const term::KeyScriptExhausted& e) {
    return ::testing::AssertionFailure() << e.what();
  }
  // A body that swallowed the exception returns normally, so the back end is asked as well.
  if (backend_->exhausted()) {
    return ::testing::AssertionFailure()
           << "The key script ran out while the program waited for a key (the exception was "
              "caught on the way). Screen now:\n"
           << dump();
  }
  return ::testing::AssertionSuccess();
}

std::string HeadlessConsole::row(int row) const {
  return term::cp437GlyphsToUtf8(term::console().screen().text(row));
}

std::string HeadlessConsole::text(int row, int col, int length) const {
  return term::cp437GlyphsToUtf8(term::console().screen().text(row, col, length));
}

std::string HeadlessConsole::rowBytes(int row) const {
  return term::console().screen().text(row);
}

bool HeadlessConsole::contains(std::string_view utf8) const {
  const auto& screen = term::console().screen();
  for (int r = 0; r < screen.rows(); ++r) {
    // Each row is searched by itself, so text running on from one row into the next is not found.
    if (row(r).find(utf8) != std::string::npos) return true;
  }
  return false;
}

term::Attr HeadlessConsole::attr(int row, int col) const {
  const auto& screen = term::console().screen();
  // A position off the screen reads as attribute 0 instead of reaching at().
  return screen.contains(row, col) ? screen.at(row, col).attr : term::Attr{0};
}

std::vector<term::Attr> HeadlessConsole::rowAttrs(int row, int col, int length) const {
  const auto& screen = term::console().screen();
  std::vector<term::Attr> attrs;
  // A negative length means up to the right edge. Otherwise the range is cut to the screen: on 80
  // columns, col 78 with length 5 ends at 80 and gives two attributes.
  const int end = length < 0 ? screen.cols() : std::min(screen.cols(), col + length);
  for (int c = std::max(col, 0); c < end; ++c) attrs.push_back(attr(row, c));
  return attrs;
}

std::string HeadlessConsole::dump() const {
  return term::console().screen().dump();
}

}  // namespace tlr::test
