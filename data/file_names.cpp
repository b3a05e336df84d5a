/*
 * Holds the paired names of the data files and renames a folder's files from one scheme to the
 * other. One table feeds both name lists and the renaming, so a position means the same file in
 * each. The renaming goes file by file without undoing earlier ones, then looks at the folder to
 * tell which list applies.
 */
#include "data/file_names.h"

#include <cstring>
#include <filesystem>

#include "kit/network.h"
#include "platform/os/files.h"
#include "platform/os/name_case.h"

namespace tlr {

// A pair's index is its file number less one, which the `DataFile` values and the index
// definitions rely on: kOpponentDbf, 26, is element 25. Moving a pair means changing those numbers
// too.
const std::array<DataFileName, kDataFileCount> kDataFileNames{{
    {"TLR010.DBF", "CONTROL.DBF"},   {"TLR030.DBF", "INDIV.DBF"},
    {"TLR031.NTX", "INDIV.NTX"},     {"TLR050.DBF", "HELP.DBF"},
    {"TLR050.DBT", "HELP.DBT"},      {"TLR051.NTX", "HELP.NTX"},
    {"TLR060.DBF", "TEAMTYPE.DBF"},  {"TLR061.NTX", "TEAMCODE.NTX"},
    {"TLR062.NTX", "TEAMNAME.NTX"},  {"TLR070.DBF", "CUMULATE.DBF"},
    {"TLR070.DBT", "CUMULATE.DBT"},  {"TLR071.NTX", "CUMCODE.NTX"},
    {"TLR072.NTX", "CUMNAME.NTX"},   {"TLR073.NTX", "CUMCURR.NTX"},
    {"TLR074.NTX", "CUMPLAY.NTX"},   {"TLR075.NTX", "CUMDEBUT.NTX"},
    {"TLR076.NTX", "CUMLASTP.NTX"},  {"TLR077.NTX", "CUMPOST.NTX"},
    {"TLR078.NTX", "CUMTEL.NTX"},    {"TLR079a.NTX", "CUMDUCKa.NTX"},
    {"TLR079b.NTX", "CUMDUCKb.NTX"}, {"TLR079c.NTX", "CUMDOB.NTX"},
    {"TLR079d.NTX", "CUMAGELP.NTX"}, {"TLR079e.NTX", "CUMAGEDB.NTX"},
    {"TLR079f.NTX", "CUMIMP.NTX"},   {"TLR080.DBF", "OPPONENT.DBF"},
    {"TLR081.NTX", "OPPSNAME.NTX"},  {"TLR082.NTX", "OPPSCODE.NTX"},
    {"TLR090.DBF", "FIXTURES.DBF"},  {"TLR091.NTX", "FIXDATE.NTX"},
    {"TLR092.NTX", "FIXOPCOD.NTX"},  {"TLR093.NTX", "FIXOPNAM.NTX"},
}};

namespace {

std::vector<std::string> namesOf(std::string_view DataFileName::*scheme) {
  std::vector<std::string> names;
  names.reserve(kDataFileNames.size());
  for (const DataFileName& pair : kDataFileNames) names.emplace_back(pair.*scheme);
  return names;
}

}  // namespace

std::vector<std::string> numberedFileNames() {
  return namesOf(&DataFileName::numbered);
}
std::vector<std::string> legacyFileNames() {
  return namesOf(&DataFileName::legacy);
}

bool dataFileExists(std::string_view name) {
  return os::resolveNameCase(std::filesystem::path(name)).has_value();
}

std::vector<std::string> switchFileNames(bool toNumbered, int* failed) {
  for (const DataFileName& pair : kDataFileNames) {
    const std::string_view from = toNumbered ? pair.legacy : pair.numbered;
    const std::string_view to = toNumbered ? pair.numbered : pair.legacy;
    const auto source = os::resolveNameCase(std::filesystem::path(from));
    // A file absent under its old name is skipped and not counted as a failure, so a folder
    // already switched goes through without renames.
    if (!source) continue;
    // The rename refuses to replace a file of the target name: that file may
    // hold data of its own.
    if (const int error = os::renameFile(*source, std::filesystem::path(to)); error != 0) {
      // The count is added to and not reset here, so the caller sets its starting value.
      if (failed != nullptr) ++*failed;
      storeUi().errorBeep();
      storeUi().alertBox(
          "ERROR:  Could not rename file \"" + std::string(from) + "\";" + std::strerror(error), {},
          kit::kErrorColour);
    }
  }
  // The answer comes from the disk, not from `toNumbered`: if INDIV.DBF could not be renamed, the
  // legacy list is returned although the numbered one was asked for.
  return dataFileExists("indiv.dbf") ? legacyFileNames() : numberedFileNames();
}

}  // namespace tlr
