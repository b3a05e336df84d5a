// The standard frame every screen is drawn on (title bar, heading line,
// "░" fill, date and clock line), the heading and legend lines, plain boxes
// with shadows, and whole-screen save and restore.
#pragma once

#include <string>
#include <string_view>

#include "kit/dialogs.h"
#include "platform/term/colour.h"
#include "platform/term/screen.h"

namespace tlr::kit {

// Draws the standard frame with `title` centred on the title bar.
void resetScreen(std::string_view title = std::string(66, ' '));
// Writes a text centred on the heading line (row 1); a colour shorter than
// 3 characters means the current colour.
void centreTop(std::string_view text, std::string_view colour = {});
// Blanks the clock and writes a text centred on the last row (key legend).
void centreBot(std::string_view text, std::string_view colour = {});

// "System Time: hh:mm" at the right end of the last row, or blanks there
// when `show` is false. Shown, it also brings the "System Date:" line of
// that row up to the day, where the row shows it.
void showTheTime(bool show = true, std::string_view colour = kTextColour);
// The time as "hh:mm" (hour blank-padded, 24-hour clock) at (row, col), in
// the given colour or the current one.
void zShowTime(int row, int col, std::string_view colour = {});
// The clock text itself: " 9:05", "14:30".
std::string clockText(int hour, int minute);

// The shadow of the box (top, left, bottom, right).
void shadow(int top, int left, int bottom, int right);
// Rewrites the colour attribute of a region, keeping its characters.
void attribSet(int top, int left, int bottom, int right, term::Attr attr = term::kPlainAttr);
// The box around a text area: frame and blank fill (or, without `frame`,
// only the blank fill), shadow when asked, in the colour or the current one.
void displayBox(const TextArea& area, bool withShadow = true, std::string_view colour = {},
                bool frame = true);

// Whole-screen image: every cell, character and attribute.
using ScreenImage = term::SavedRegion;
ScreenImage screenSave();
void screenRest(const ScreenImage& image);

}  // namespace tlr::kit
