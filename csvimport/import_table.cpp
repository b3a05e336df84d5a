// Loading the export file into the import work table.
#include "csvimport/import_table.h"

namespace tlr::csvimport {

std::vector<dbf::FieldDef> importTableStructure() {
  std::vector<dbf::FieldDef> fields;
  fields.reserve(kImportColumns.size());
  for (const ImportColumn& column : kImportColumns) {
    std::string name(column.name);
    for (char& c : name) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    fields.push_back({name, column.type, column.width, column.decimals});
  }
  return fields;
}

std::vector<std::string> createImportDbf() {
  return {};  // the loader follows
}

}  // namespace tlr::csvimport
