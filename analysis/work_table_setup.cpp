#include "analysis/work_table_setup.h"

#include <string>

#include "kit/file_system_text.h"
#include "kit/network.h"

namespace tlr::analysis {
namespace {

// Told the way the opening operation tells its failures.
void reportFileError(const dbf::DbfError& error) {
  storeUi().errorBeep();
  storeUi().alertBox(kit::errorText(error));
}

}  // namespace

WorkTableSetUp setUpWorkTable(const WorkTableLayout& layout) {
  dbf::Workspace& tables = workspace();
  if (dbf::WorkArea* open = tables.find(layout.alias)) {
    // Only a table of this request's own layout is reused: another job's
    // AVE holds other fields under the same name.
    if (open->table().fields() == layout.fields &&
        open->orderCount() == static_cast<int>(layout.indexes.size())) {
      open->zap();
      if (!layout.indexes.empty()) open->setOrder(1);
      return WorkTableSetUp::Emptied;
    }
    closeDbf({std::string(layout.alias)});
  }
  try {
    dbf::Table::create(layout.file, layout.fields);
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return WorkTableSetUp::Failed;
  }
  if (!netOpenFiles(true, layout.file, layout.alias)) return WorkTableSetUp::Failed;
  dbf::WorkArea& area = *tables.find(layout.alias);
  for (const dbf::IndexDef& index : layout.indexes) {
    try {
      area.createIndex(index);
    } catch (const dbf::DbfError& error) {
      reportFileError(error);
      return WorkTableSetUp::Failed;
    }
  }
  if (!layout.indexes.empty()) area.setOrder(1);
  return WorkTableSetUp::Created;
}

void zeroNumericFields(dbf::WorkArea& area) {
  const std::vector<dbf::FieldDef>& fields = area.table().fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type == 'N') area.setNumber(static_cast<int>(i), 0);
  }
}

}  // namespace tlr::analysis
