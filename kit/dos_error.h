// Operating-system error codes as the program shows them to the user and
// writes them to the error log.
//
// The messages use the classic numbering of file errors (2 "File not
// found", 32 "Sharing violation" ...), so Linux error numbers are mapped
// onto it once, here, and everything else speaks that numbering.
//
// Namespace tlr::kit.
#pragma once

#include <string>
#include <string_view>

namespace tlr::kit {

// The error code for a Linux error number (errno); 0 for 0. Numbers with no
// closer equivalent become 31 "General failure".
int dosErrorFromErrno(int errnoValue);

// The error log's text of a code: the full table of file, network and
// print-queue errors; "Undefined or reserved error code!" for any other.
std::string_view dosErrText(int code);

// The short text of a file error shown in the file-error message: codes 1 to
// 36; a single blank for any other code.
std::string_view fileErrorText(int code);

// The label of a low-level file action: 1 "FILE OPEN" ... 8 "FILE RENAME",
// "FILE ACTION" for any other number.
std::string_view fileActionLabel(int action);

// The file actions, numbered as fileActionLabel() and fileErrorCheck() take them.
enum FileAction : int {
  kFileOpen = 1,
  kFileClose = 2,
  kFileCreate = 3,
  kFileErase = 4,
  kFileRead = 5,
  kFileWrite = 6,
  kFileReadString = 7,
  kFileRename = 8,
};

// The code of the last low-level file operation (0 when it succeeded). Each
// low-level file operation of the kit records its result here, so that the
// file-error message can tell what went wrong.
int lastFileError();
// Records the result of a low-level file operation from its errno (0 for
// success).
void recordFileResult(int errnoValue);

}  // namespace tlr::kit
