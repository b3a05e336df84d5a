// The run-time technical information screen behind Shift-F5: the program
// and its disk, the printer and page settings, memory, environment
// variables, network, the global settings of the console and table layer,
// and the open tables with their indexes, relations and filters. It only
// shows; nothing it reads is changed.
//
// Texts are code page 437 bytes.
//
// Namespace tlr::kit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::kit {

// The screen: a list of topics until Esc or "Quit". Screen, colour, cursor
// and date style are put back as they were.
void sysInfo();

// Shows one topic: "DataBase" in a scrolling box, "Global Settings" in two
// columns until any key, any other as a read-only listing until Esc.
void showInfo(std::string_view topic, std::vector<std::string> lines);

// The lines of a topic, numbered as the screen lists them: 1 Application,
// 2 Printer, 3 Memory, 4 Environment, 5 Network, 6 Global Settings,
// 7 DataBase. Any other number gives none.
std::vector<std::string> getData(int topic);

// One text describing every open table: its indexes ("* " marks the
// controlling one), relations and filter; lines end with CR LF and an empty
// line follows each table. Nothing is selected or moved.
std::vector<std::string> database();

// A size in bytes with thousands commas and its rounded size in the largest
// unit it exceeds: "500,107,862,016  aka 466 GB", "1,000  aka ?".
std::string myDiskSpace(std::uint64_t bytes);

}  // namespace tlr::kit
