// Tables for the kit's screen tests: a fresh folder per test, and small
// tables made with the program's own creation code and opened in the
// program-wide workspace.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"

namespace tlr::testing {

class TableFolder {
 public:
  TableFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tlr-kit-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    path_ = pattern;
  }
  ~TableFolder() {
    workspace().closeAll();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TableFolder(const TableFolder&) = delete;
  TableFolder& operator=(const TableFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Creates the table, opens it exclusively under `alias` and selects it.
  dbf::WorkArea& create(const std::string& name, const std::string& alias,
                        const std::vector<dbf::FieldDef>& fields) {
    const auto file = path_ / (name + ".DBF");
    dbf::Table::create(file, fields);
    auto outcome = workspace().use(file, alias, dbf::Sharing::Exclusive);
    if (outcome.area == nullptr) ADD_FAILURE() << outcome.message;
    return *outcome.area;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tlr::testing
