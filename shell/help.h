// Topic help from the delivered help table, shown full screen in a
// read-only viewer, and the user guide opened in the user's PDF viewer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tlr {

// The file of the user guide in the working folder.
inline constexpr std::string_view kUserGuideFile = "TLRUserGuide.pdf";

// What F1 or a screen asks help for: an explicit topic, or the waiting
// operation (and its source line) with the form field being edited.
struct HelpRequest {
  std::string topic;                 // empty: the running operation's name
  std::optional<int> line;           // absent when not passed
  std::optional<std::string> field;  // absent when not passed
};

// The topic looked up for a request: the form field's name while a field is
// edited (the form reader names it, and "READ" stands for it), "MAIN MENU"
// for the menu's pull-downs, otherwise the topic as asked. Names of
// operations and fields are looked up in capitals; topics set by screens
// are looked up as given.
std::string helpTopicFor(const HelpRequest& request);

// Shows the help for a request: "USERGUIDE" opens the user guide; a topic
// found in the help table (the first key that begins with it) is shown in
// the help screen until Esc; otherwise the user is told there is none. The
// screen, colour and cursor are put back, and the last key reads as a
// neutral key so that the caller does not see the Esc that closed the help.
void help(const HelpRequest& request);

// The program that opens the user guide (xdg-open); tests put a recorder in
// its place.
void setDocumentOpener(std::string program);

}  // namespace tlr
