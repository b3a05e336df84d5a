// Bringing a data folder of an older version up to the current one: a whole
// copy of the data taken first, the tables created afresh and filled from
// that copy by field name, every index rebuilt, the data patches each older
// version needs, and the validation. No row may be lost on the way: the copy
// is kept until the upgrade has succeeded, and any failure puts it back.
//
// The upgrade runs below the match entry, the store and the statistics,
// which it needs for three steps; those come in as callbacks (the shell
// wires them in).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "data/upgrade_copy.h"

namespace tlr {

struct UpgradeHooks {
  // The result text of the rain rule for the selected FIXTURES row, worked
  // out from the stored match without asking.
  std::function<std::string()> rainResult;
  // Recomputes the MVP points of the match of INDIV's current row.
  std::function<void()> mvpForCurrentRow;
  // The cumulative validation in its upgrade mode: the number of stored
  // values corrected, -1 when it did not run to its end.
  std::function<int()> validate;
};

// The upgraded data are built in a folder beside the tables and come in
// all at once, as the pack's copies do (data/pack_aside.h): a complete
// marker decides the upgrade, and the next start finishes one decided and
// forgets one that was not.
inline constexpr std::string_view kUpgradeFolder = "TLRUPGR.NEW";
inline constexpr std::string_view kUpgradeMarker = "TLRUPGR.JNL";

// Finishes or forgets an upgrade a crash interrupted, and erases what is
// left of a retired copy; call it before the tables are opened. Nothing is
// done while another open of `guardFile` (the control table) exists. Throws
// std::exception naming the file when a rename fails (the marker stays), or
// the folder when one under the copy's names is not the upgrade's own
// (CopyFolderInTheWay: it is left as it is).
void finishInterruptedUpgrade(const std::filesystem::path& guardFile);

// UPGRADEAPPEND: appends the live rows of the copied table of that number
// (1, 2, 4..7) into the selected, newly created table, field by field by
// name, memos carried. Number 3 (help) appends nothing. True when every live
// row of the copy came across.
bool upgradeAppend(int tableNumber);

// The data patches, over the seven tables open with their indexes. Each
// returns how many rows or matches it changed or reported.
int patchV425();
int patchV429(const std::function<std::string()>& rainResult);
int patchV430();

// PATCHCOMMON: the patches the from version needs ("<Unknown>" counts as 4)
// and the MVP offer; writes the patching and MVP lines of the status box at
// `row` + 6 and `row` + 7 from `column`.
bool patchCommon(int row, int column, std::string_view fromVersion, const UpgradeHooks& hooks);

// The status box: its values from column 43, each line of values this
// wide, and the box's right border just after them. The width holds
// "Completed (n)" up to a five-digit count; an upgrade of a large club
// corrects hundreds of stored values.
inline constexpr int kStatusValueColumn = 43;
inline constexpr int kStatusValueWidth = 17;
inline constexpr int kStatusRightBorder = kStatusValueColumn + kStatusValueWidth;

// "Completed (n)" of the status box, padded with blanks to the values'
// width so that it covers the "Processing ..." before it.
std::string completedCount(int n);

// REFRESHMVP: the MVP points of every club row, with the gauge.
void refreshMvp(std::string_view mode, const std::function<void()>& mvpForCurrentRow);

enum class UpgradeOutcome {
  Succeeded,  // current data, control table open exclusively as CONTROL
  Failed,     // told; the data are as they were (or the copy is kept, or the
              // next start finishes the upgrade, as told)
};

// UPGRADEAPP: mode "OLD" for a control table without the version field,
// "" otherwise. The caller ends the program after a failure.
UpgradeOutcome upgradeApp(std::string_view mode, const UpgradeHooks& hooks);

}  // namespace tlr
