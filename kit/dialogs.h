// The boxes every screen talks to the user through: the question box, the
// messages that stay on screen, the gauge of long operations, the error
// tone, and whole-screen save and restore.
//
// Texts are code page 437 bytes; ";" in a message starts a new line and ";;"
// leaves an empty one. Placement letters: vertical 'T', 'C', 'B'; horizontal
// 'L', 'C', 'R'.
#pragma once

#include <memory>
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
void drawGauge(std::string_view title, std::string_view colour = {});
void updateGauge(double percent);

// Whole-screen image: every cell, character and attribute.
class ScreenImage;
std::shared_ptr<ScreenImage> screenSave();
void screenRest(const std::shared_ptr<ScreenImage>& image);

}  // namespace tlr::kit
