/*
 * Translates errno values into DOS error codes, and those codes into message texts.
 * recordFileResult converts the outcome of a file operation and keeps it in one variable,
 * lastFileError hands that code back, and dosErrText or fileErrorText words it. The two wordings
 * share the table for codes 1 to 36 but differ in a few entries and in what they do beyond it. The
 * returned views point at constant texts, so they stay valid for the whole run.
 */
#include "kit/dos_error.h"

#include <array>
#include <cerrno>

namespace tlr::kit {
namespace {

// Codes 1 to 36, as the file-error message words them.
constexpr std::array<std::string_view, 36> kFileErrorTexts = {
    "Invalid function number",
    "File not found",
    "Path not found",
    "Insufficient file handles",
    "Access denied",
    "Invalid handle",
    "Memory control blocks destroyed",
    "Insufficent memory",
    "Invalid memory block address",
    "Invalid environment",
    "Invalid format",
    "Invalid access code",
    "Invalid data",
    "Reserved",
    "Invalid drive was specified",
    "Attempt to remove the current directory",
    "Not same device",
    "No more files",
    "Attempt to write on write-protected diskette",
    "Unknown unit",
    "Drive not ready",
    "Unknown command",
    "Data error (CRC)",
    "Bad request structure length",
    "Seek error",
    "Unknown media type",
    "Sector not found",
    "Printer out of paper",
    "Write fault",
    "Read fault",
    "General failure",
    "Sharing violation",
    "Lock violation",
    "Invalid disk change",
    "FCB unavailable",
    "Sharing buffer overflow",
};

// Codes 50 to 72 and 80 to 88 of the error log; empty entries are undefined.
constexpr std::array<std::string_view, 23> kNetworkTexts = {
    "Network request not supported",
    "Remote computer not listening",
    "Duplicate name on network",
    "Network name not found",
    "Network busy",
    "Network device no longer exists",
    "Network BIOS command limit exceeded",
    "Network adapter hardware error",
    "Incorrect response from network",
    "Unexpected network error",
    "Incompatible remote adapter",
    "Print queue full",
    "Not enough space for print file",
    "Print file deleted (not enough space)",
    "Network name deleted",
    "Access denied",
    "Network device type incorrect",
    "Network name not found",
    "Network name limit exceeded",
    "Network BIOS session limit exceeded",
    "Temporarily paused",
    "Network request not accepted",
    "Print or disk redirection paused",
};

constexpr std::array<std::string_view, 9> kFileSystemTexts = {
    "File already exists",
    "",
    "Cannot make directory entry",
    "Fail on INT 24h",
    "Too many redirections",
    "Duplicate redirection",
    "Invalid password",
    "Invalid parameter",
    "Network device fault",
};

constexpr std::string_view kUndefined = "Undefined or reserved error code!";

// One value for the whole program, with no locking: each recorded result replaces the one before,
// so read it before the next file operation is recorded.
int gLastFileError = 0;

}  // namespace

int dosErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
      return 5;
    case EBADF:
      return 6;
    case ENOMEM:
      return 8;
    case ENODEV:
    case ENXIO:
      return 15;
    case EXDEV:
      return 17;
    case EROFS:
      return 19;
    case ESPIPE:
      return 25;
    case ENOSPC:
    case EFBIG:
      return 29;
    case EIO:
      return 31;
    // A file held by another process: the open mode lock refused.
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY:
      // On Linux EAGAIN has the same value as EWOULDBLOCK, so it arrives here too and a case of
      // its own would not compile.
      return 32;
    case ENOLCK:
    case EDEADLK:
      return 33;
    case EEXIST:
      return 80;
    case EINVAL:
      return 87;
    default:
      // An errno without a case becomes 31, general failure, so that a failure is never recorded
      // as 0.
      return 31;
  }
}

std::string_view dosErrText(int code) {
  // These codes are worded differently from the table, so they must be caught before the lookup:
  // 14 is "Reserved" there but undefined here.
  switch (code) {
    case 4:
      return "Too many files open (no handles left)";
    case 7:
      return "Memory control blocks destroyed (oh, my)";
    case 8:
      return "Insufficient memory";
    case 14:
      return kUndefined;
    default:
      break;
  }
  if (code >= 1 && code <= 36) return kFileErrorTexts[code - 1];
  if (code >= 50 && code <= 72) return kNetworkTexts[code - 50];
  // Code 81 has an empty text and falls through to kUndefined, as do 0 and the gaps 37 to 49 and
  // 73 to 79.
  if (code >= 80 && code <= 88 && !kFileSystemTexts[code - 80].empty()) {
    return kFileSystemTexts[code - 80];
  }
  return kUndefined;
}

std::string_view fileErrorText(int code) {
  if (code >= 1 && code <= 36) return kFileErrorTexts[code - 1];
  // dosErrorFromErrno can also give 80 and 87, which lie outside this table and come back as one
  // blank here; dosErrText has texts for them.
  return " ";
}

std::string_view fileActionLabel(int action) {
  switch (action) {
    case kFileOpen:
      return "FILE OPEN";
    case kFileClose:
      return "FILE CLOSE";
    case kFileCreate:
      return "FILE CREATE";
    case kFileErase:
      return "FILE ERASE";
    case kFileRead:
      return "FILE READ";
    case kFileWrite:
      return "FILE WRITE";
    case kFileReadString:
      return "FILE READ STRING";
    case kFileRename:
      return "FILE RENAME";
    default:
      return "FILE ACTION";
  }
}

int lastFileError() {
  return gLastFileError;
}

void recordFileResult(int errnoValue) {
  // Pass 0 after a success: errno itself is not cleared by calls that succeed, so an old value
  // would be recorded as a fresh failure.
  gLastFileError = dosErrorFromErrno(errnoValue);
}

}  // namespace tlr::kit
