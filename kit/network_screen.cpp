// The data store's display on the real screen: the kit's boxes, frame and
// gauge, and the console for colours, cursor and pauses.
#include <vector>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/screen_frame.h"
#include "platform/term/console.h"

namespace tlr {

namespace {

// Forwards each StoreUi call to the kit or the console. Its only state is the stack of saved
// screens, so save and restore calls have to be paired by the caller.
class KitStoreUi : public StoreUi {
 public:
  int alertBox(std::string_view message, const std::vector<std::string>& options,
               std::string_view colour, char vertical) override {
    return kit::alertBox(message, options, colour, vertical);
  }
  void errorBeep() override { kit::errorBeep(); }
  void successTones() override { kit::successTones(); }
  void resetScreen(std::string_view title) override { kit::resetScreen(title); }
  void centreTop(std::string_view text, std::string_view colour) override {
    kit::centreTop(text, colour);
  }
  std::string setColour(std::string_view colour) override {
    // The console hands back the replaced colour as an object; its text form can be passed to
    // setColour again to restore it.
    return term::console().setColour(colour).text();
  }
  void setCursor(bool visible) override {
    term::console().setCursorShape(visible ? term::CursorShape::Normal : term::CursorShape::Hidden);
  }
  void clearScreen() override { term::console().clear(); }
  void drawGauge(std::string_view title) override { kit::drawGauge(title); }
  void updateGauge(double percent) override { kit::updateGauge(percent); }
  // The gauge of an index build shows the share of records read so far.
  void indexBar(std::uint64_t done, std::uint64_t total) override {
    // An empty table counts as finished, which also avoids dividing by zero. The cast comes before
    // the division to keep fractions: 50 of 200 gives 25.0.
    kit::updateGauge(total == 0 ? 100.0
                                : 100.0 * static_cast<double>(done) / static_cast<double>(total));
  }
  void pause(double seconds) override { term::console().waitKey(seconds); }
  void box(int top, int left, int bottom, int right, std::string_view colour) override {
    auto& con = term::console();
    con.box(top, left, bottom, right, term::kBoxFrame, term::ColourString(colour));
    con.shadow(top, left, bottom, right);
  }
  void say(int row, int col, std::string_view text, std::string_view colour) override {
    term::console().say(row, col, text, term::ColourString(colour));
  }
  void saveScreen() override { saved_.push_back(kit::screenSave()); }
  void restoreScreen() override {
    // Images come back last in, first out, so nested screens unwind correctly; a restore without a
    // matching save does nothing.
    if (saved_.empty()) return;
    kit::screenRest(saved_.back());
    saved_.pop_back();
  }

 private:
  std::vector<kit::ScreenImage> saved_;
};

}  // namespace

// Built on first use and shared by all callers. storeUi() falls back to it when no other display
// is installed.
StoreUi& kitStoreUi() {
  static KitStoreUi ui;
  return ui;
}

}  // namespace tlr
