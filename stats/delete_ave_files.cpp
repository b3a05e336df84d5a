#include "stats/delete_ave_files.h"

#include <string>
#include <vector>

#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/os/files.h"

namespace tlr::stats {
namespace {

struct WorkTable {
  const char* alias;
  std::vector<std::string> files;
};

std::vector<WorkTable> workTables() {
  std::vector<std::string> ave = {"ave.dbf", "ave.dbt"};
  for (int order = 1; order <= 32; ++order) ave.push_back("ave" + std::to_string(order) + ".ntx");
  return {
      {"TEAMRES", {"teamres.dbf", "teamres.dbt", "teamres.ntx"}},
      {"TEAMRECS", {"teamrecs.dbf", "teamrecs.dbt", "teamrecs.ntx"}},
      {"AVE", ave},
      {"AGE", {"age.dbf", "age1.ntx"}},
  };
}

}  // namespace

void deleteAveFiles() {
  TLR_OP("DELETEAVEFILES");
  for (const WorkTable& table : workTables()) {
    // Files left by a request that could not open its table go too: they
    // belong to no other table.
    if (workspace().find(table.alias) != nullptr) workspace().close(table.alias);
    for (const std::string& file : table.files) os::eraseFile(file);  // a missing one is no error
  }
}

}  // namespace tlr::stats
