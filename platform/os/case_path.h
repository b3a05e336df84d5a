// Table, memo and index files are found whatever the case of their names:
// the program spells "TLR079a.NTX", older folders hold "tlr079a.ntx", and
// both must name the one file.
#pragma once

#include <filesystem>
#include <vector>

namespace tlr::os {

// The existing file `path` names, spelt as it is on disk (the exact spelling
// wins when it exists); `path` itself when no spelling of it exists.
std::filesystem::path findCaseInsensitive(const std::filesystem::path& path);

// Every existing entry in the folder of `path` whose name equals the name of
// `path` ignoring case, exact spelling included, in name order.
std::vector<std::filesystem::path> caseVariants(const std::filesystem::path& path);

}  // namespace tlr::os
