// The 32 data files under their two naming schemes: the numbered names of
// current data folders ("TLR010.DBF" ...) and the descriptive names of older
// versions ("CONTROL.DBF" ...). Every list of the program walks them in the
// same fixed order. Names are matched ignoring case.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tlr {

struct DataFileName {
  std::string_view numbered;
  std::string_view legacy;
};

inline constexpr std::size_t kDataFileCount = 32;

// The pairs in list order. Entries 23 and 24 keep their historic pairing even
// though "CUMAGELP.NTX" holds the age at debut.
extern const std::array<DataFileName, kDataFileCount> kDataFileNames;

// Positions (1-based, as the lists count them) of the files other code names.
enum DataFile : int {
  kControlDbf = 1,
  kIndivDbf = 2,
  kIndivNtx = 3,
  kHelpDbf = 4,
  kHelpDbt = 5,
  kHelpNtx = 6,
  kTeamTypeDbf = 7,
  kTeamTypeCodeNtx = 8,
  kTeamTypeNameNtx = 9,
  kCumulateDbf = 10,
  kCumulateDbt = 11,
  kCumulateFirstNtx = 12,  // the register's 14 indexes are 12..25
  kOpponentDbf = 26,
  kOpponentNameNtx = 27,
  kOpponentCodeNtx = 28,
  kFixturesDbf = 29,
  kFixturesFirstNtx = 30,  // the match table's 3 indexes are 30..32
};

std::vector<std::string> numberedFileNames();
std::vector<std::string> legacyFileNames();

// Whether a file of that name exists in the working folder, ignoring case.
bool dataFileExists(std::string_view name);

// Gives every file of the other scheme the name of the wanted scheme (to the
// numbered names when `toNumbered`). A rename that fails is reported with
// its reason, counted in `failed` when given, and the others still go ahead.
// Returns the names now in use: the legacy list while "indiv.dbf" exists,
// else the numbered list.
std::vector<std::string> switchFileNames(bool toNumbered, int* failed = nullptr);

}  // namespace tlr
