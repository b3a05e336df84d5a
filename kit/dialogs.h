// The boxes every screen talks to the user through: the question box, the
// messages that stay on screen, the gauge of long operations, the error
// tone, and whole-screen save and restore.
//
// Texts are code page 437 bytes; ";" in a message starts a new line and ";;"
// leaves an empty one. Placement letters: vertical 'T', 'C', 'B'; horizontal
// 'L', 'C', 'R'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr::kit {

// The colour strings the boxes use.
inline constexpr std::string_view kErrorColour = "W+/R,W+/B,,,W+/R";
inline constexpr std::string_view kDialogColour = "B/BG,BG+/N,,,B/BG";
inline constexpr std::string_view kTextColour = "W+/B,N/BG,,,W+/B";
inline constexpr std::string_view kMainColour = "GR+/B,N/BG,,,GR+/B";
inline constexpr std::string_view kNoticeColour = "W+/G,G+/N";

// The cells that hold a box's text; the frame lies one row above and below
// and two columns left and right of it.
struct TextArea {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  friend bool operator==(const TextArea&, const TextArea&) = default;
};

// Where a text area of `width` x `height` goes for a placement ('T', 'C',
// 'B' / 'L', 'C', 'R'; anything else centres). Left and right placements
// give an area one column wider than asked for; centred ones exactly the
// width. Kept clear of the frame rows and columns of the screen.
TextArea findCoords(int width, int height, char vertical = 'C', char horizontal = 'C');

// The lines of a box message: cut at ";", over-long lines wrapped into
// pieces of about equal length. `breakAfterBlank` is the question box's
// rule (a piece keeps the blank it breaks at); the message boxes break
// before it.
std::vector<std::string> messageLines(std::string_view message, bool breakAfterBlank);

// The universal question and notice box. Returns the chosen button (1 for
// the first), 0 for Esc. No options means the single button " OK ".
int alertBox(std::string_view message, const std::vector<std::string>& options = {},
             std::string_view colour = "w+/r,w+/b", char vertical = 'C', char horizontal = 'C',
             std::string_view helpTopic = "DECISION BOX");

// A framed, shadowed message left on screen (the caller restores the
// screen). waitSeconds < 0 does not wait; 0 waits for a key; n waits n
// seconds or for a key. Returns the top row of the text area.
int variMessage(std::string_view message, std::string_view colour = {}, char vertical = 'C',
                char horizontal = 'C', double waitSeconds = -1, bool blink = false);

// A centred message with "Please Wait ..." under it; never waits.
void waitMessage(std::string_view message, std::string_view colour = {}, char vertical = 'C',
                 bool blink = true);

// One tone of 100 Hz for 4 clock ticks, before every error box.
void errorBeep();
// Three rising tones after a success.
void successTones();

// The percentage gauge of long operations.
// Draws the gauge at 0 % (one block shown).
void drawGauge(std::string_view title, std::string_view colour = {});
// Shows a new percentage when its whole part passed the last one shown; at
// 100 it clears the type-ahead and pauses a second (or until a key).
void updateGauge(double percent);
// The gauge's bar: `blocks` "▓" (at most 40) padded with "░" to 40 cells.
std::string gaugeBar(int blocks);


}  // namespace tlr::kit
