/*
 * Makes a temporary folder the working folder, builds the synthetic club there and reopens its
 * tables; teardown closes the tables before the folder goes.
 */
#include "bench/club_folder.h"

#include <unistd.h>

#include <stdexcept>

#include "data/open_files.h"
#include "platform/dbf/workarea.h"

namespace tlr::bench {

namespace fs = std::filesystem;

WorkFolder::WorkFolder(std::string_view name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

WorkFolder::~WorkFolder() {
  workspace().closeAll();
  fs::current_path(fs::temp_directory_path());
  // Taking an error code keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ClubFolder::ClubFolder(SyntheticClubSize size, int storedMatches)
    : folder_("tlr-bench-club"), club_(size) {
  setStoreUi(&ui);
  club_.build(storedMatches);
  reopen();
}

ClubFolder::~ClubFolder() {
  // Tables close while ui is still installed and before folder_ is destroyed.
  workspace().closeAll();
  setStoreUi(nullptr);
}

void ClubFolder::reopen() const {
  workspace().closeAll();
  if (!initFiles("FUNC")) throw std::runtime_error("the club's tables did not open");
}

}  // namespace tlr::bench
