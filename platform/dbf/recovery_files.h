// What recovery at start-up may write, rename or remove in a data folder.
// It works from files the folder holds (a journal, the marker of a change
// made aside), and a folder may come from another machine or another tool:
// whatever those files say, it touches only the folder's own tables, memo
// files and indexes, named bare, and only where they are real files (a
// link is never followed, a folder never taken for a file).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tlr::dbf {

// Whether `name` is a table, memo file or index of the folder it is read
// in: no folder part, and ".DBF", ".DBT" or ".NTX" last, in any letter case.
bool isBareDataFileName(std::string_view name);

// A name as a message shows it: in double quotes, cut short when long, so
// that a message box that ends with it keeps it whole on its last line; a
// control byte shows as its code ("\x00", "\x0D").
std::string quotedName(std::string_view name);

// How a refusal tells of one name spelt in two letter cases, both quoted:
// which of the two the program would open under that name is not known.
std::string spelledTwiceText(std::string_view first, std::string_view second);

// What stands under a name itself: a link is not followed.
enum class EntryKind { Missing, RegularFile, Folder, Link, Other };
EntryKind entryKind(const std::filesystem::path& path);

// How a refusal tells what stands where recovery expected a regular file
// (with `folder`, a real folder): "is a link, not a file", ...
std::string unexpectedEntryText(EntryKind kind, bool folder = false);

}  // namespace tlr::dbf
