// The copy of the data a version upgrade keeps until the upgrade has come
// in, and the list by which the program knows that copy for its own.
//
// The copy is made in a work folder, every file compared with its source
// and synced; then a list of what the folder holds (each file's name, size
// and CRC-32) is written into it and synced, and only then is the folder
// renamed "BACKUP". So a "BACKUP" folder is the upgrade's own whole copy
// exactly when it holds that list, every listed file with its size and
// checksum, and nothing else, and the list holds every table and memo file
// of the data (the start refuses data without one, so no copy is made
// without one), each name once in any letter case (no copy is made of data
// holding one name twice). Only such a folder is ever put back over the data or
// erased; anything else under that name (a club's own folder, a copy made
// by hand or by an earlier version, a copy changed since, a link) is left
// as it is and the upgrade does not go on.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tlr {

// The folder holding the copy of the data during an upgrade, and the one the
// copy is made in before it becomes that folder (so "BACKUP" is always whole).
inline constexpr std::string_view kUpgradeCopyFolder = "BACKUP";
inline constexpr std::string_view kUpgradeCopyWorkFolder = "BACKUP.NEW";
// The name the copy takes once it is no longer wanted, so that it goes out
// of use in one step before it is erased file by file.
inline constexpr std::string_view kUpgradeCopyRetired = "BACKUP.OLD";
// The list of what the copy holds, written into it last.
inline constexpr std::string_view kUpgradeCopyList = "TLRCOPY.LST";

// Thrown when a folder under the copy's name, or the retired copy's, is not
// the upgrade's own: it is left as it is. The text names the folder, its
// full path and what is wrong with it, in the file system's UTF-8.
class CopyFolderInTheWay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first table or memo file the working folder's data lack, under the
// naming scheme of its control table, told as the start tells it ("File
// "TLR090.DBF" not found!"); empty when the data hold them all.
std::string dataFileNotFound();

// The copy of the working folder's data files, the program and the PDF
// files, made in the work folder and renamed "BACKUP". Empty when it is
// made; otherwise the file that failed and why (and no "BACKUP" was made),
// dataFileNotFound()'s text when the data lack a table or memo file, or the
// two names when two files to be copied are one name in different letter
// cases.
std::string makeUpgradeCopy();

// True when "BACKUP" holds the upgrade's whole copy; false when there is
// none (an empty folder of that name holds nothing and is removed). Throws
// CopyFolderInTheWay when anything else has that name, std::exception
// naming the folder when an empty one cannot be removed.
bool upgradeCopyFound();

// Makes the data files the copy's: each file of the copy that differs is
// put back whole (copied beside and renamed over), each file the upgrade
// made (one of this version's files, under its numbered name, that the copy
// holds under neither name) is erased, and then the copy goes. No other
// file is erased. Nothing is done when "BACKUP" is not the upgrade's whole
// copy, or when a data file it would write over or erase is a link or not a
// file. Empty when it was put back; otherwise the first reason it was not
// (the copy is left in place).
std::string restoreUpgradeCopy();

// Takes the copy out of use in one rename, so that no half-erased copy is
// ever taken for a whole one, then erases it. Throws CopyFolderInTheWay when
// "BACKUP" or "BACKUP.OLD" is not the upgrade's own, std::exception naming
// the file when the copy could not be taken out of use or erased.
void retireUpgradeCopy();

// Erases what a stop left of a retired copy: its listed files, then its
// list, then the folder. Throws CopyFolderInTheWay when "BACKUP.OLD" holds
// anything but what is left of such a copy, or is a link; std::exception
// naming the file when one cannot be erased.
void eraseRetiredUpgradeCopy();

}  // namespace tlr
