/*
 * Pins down the fixed texts behind a file error: the text for an error code, the label for a file
 * action, the mapping from errno to an error code, and the message that joins them. A failed
 * operation's errno is first mapped and stored by recordFileResult, and lastFileError then gives
 * back the stored code. That code is kept outside the tests, so whatever records last decides what
 * the next reader sees.
 */
#include "kit/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "kit/file_error_check.h"

namespace tlr::kit {
namespace {

// The rows sit on both sides of the gaps in the numbering: 36 has a text and 37 does not, 49 does
// not and 50 does, and the same goes for 72 and 73, 80 and 81, 88 and 89. Codes in a gap, above
// the range or negative must give the reserved text.
TEST(DosErrTextTest, TableOfTheErrorLog) {
  const std::pair<int, const char*> cases[] = {{1, "Invalid function number"},
                                               {2, "File not found"},
                                               {4, "Too many files open (no handles left)"},
                                               {7, "Memory control blocks destroyed (oh, my)"},
                                               {8, "Insufficient memory"},
                                               {13, "Invalid data"},
                                               {14, "Undefined or reserved error code!"},
                                               {15, "Invalid drive was specified"},
                                               {32, "Sharing violation"},
                                               {36, "Sharing buffer overflow"},
                                               {37, "Undefined or reserved error code!"},
                                               {49, "Undefined or reserved error code!"},
                                               {50, "Network request not supported"},
                                               {65, "Access denied"},
                                               {72, "Print or disk redirection paused"},
                                               {73, "Undefined or reserved error code!"},
                                               {80, "File already exists"},
                                               {81, "Undefined or reserved error code!"},
                                               {83, "Fail on INT 24h"},
                                               {88, "Network device fault"},
                                               {89, "Undefined or reserved error code!"},
                                               {183, "Undefined or reserved error code!"},
                                               {-1, "Undefined or reserved error code!"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(dosErrText(code), text) << code;
}

// The fallback is one space, not an empty string. Code 80 shows that this table ends earlier than
// the one behind dosErrText, which has a text for it.
TEST(FileErrorTextTest, CodesOneToThirtySixElseABlank) {
  EXPECT_EQ(fileErrorText(4), "Insufficient file handles");
  EXPECT_EQ(fileErrorText(8), "Insufficent memory");  // as the message has always read
  EXPECT_EQ(fileErrorText(14), "Reserved");
  EXPECT_EQ(fileErrorText(32), "Sharing violation");
  EXPECT_EQ(fileErrorText(37), " ");
  EXPECT_EQ(fileErrorText(80), " ");
  EXPECT_EQ(fileErrorText(0), " ");
}

TEST(FileActionLabelTest, EightActionsElseFileAction) {
  const char* labels[] = {"FILE ACTION", "FILE OPEN",  "FILE CLOSE", "FILE CREATE",
                          "FILE ERASE",  "FILE READ",  "FILE WRITE", "FILE READ STRING",
                          "FILE RENAME", "FILE ACTION"};
  // Actions 0 and 9 lie just outside the range of 1 to 8 and must fall back to the general label.
  // The action is also the index into labels, so the loop bound and the array must change
  // together.
  for (int action = 0; action <= 9; ++action) {
    EXPECT_EQ(fileActionLabel(action), labels[action]) << action;
  }
}

// Several errno values may share a code: EACCES and EPERM both become 5.
TEST(DosErrorFromErrnoTest, LinuxErrorsMapToTheCodesTheTextsUse) {
  const std::pair<int, int> cases[] = {{0, 0},       {ENOENT, 2},       {ENOTDIR, 3}, {EMFILE, 4},
                                       {EACCES, 5},  {EPERM, 5},        {EBADF, 6},   {ENOMEM, 8},
                                       {EROFS, 19},  {EWOULDBLOCK, 32}, {ENOLCK, 33}, {EEXIST, 80},
                                       {EINVAL, 87}, {EXDEV, 17},       {ENOSPC, 29}, {EPIPE, 31}};
  for (const auto& [errnoValue, code] : cases) {
    EXPECT_EQ(dosErrorFromErrno(errnoValue), code) << errnoValue;
  }
}

TEST(LastFileErrorTest, RecordsTheLastOperationOnly) {
  recordFileResult(EWOULDBLOCK);
  EXPECT_EQ(lastFileError(), 32);
  // A success has to overwrite the earlier 32, or a later check would report a failure that is
  // already over.
  recordFileResult(0);
  EXPECT_EQ(lastFileError(), 0);
}

TEST(FileErrorMessageTest, ActionCodeTextAndWhereItFailed) {
  EXPECT_EQ(fileErrorMessage(kFileOpen, 32, "PRINTFILENAME", 41),
            "FILE OPEN ERROR:;DOS Error 32: Sharing violation;Occurred in function PRINTFILENAME "
            "on line 41");
  // Both fallbacks at once: action 12 has no label of its own and code 112 has no text. The blank
  // text follows the space after the colon, which is why two spaces stand before the semicolon.
  EXPECT_EQ(fileErrorMessage(12, 112, "X", 1),
            "FILE ACTION ERROR:;DOS Error 112:  ;Occurred in function X on line 1");
}

}  // namespace
}  // namespace tlr::kit
