// Erasing the analysis work tables when a request or the validation ends.
#pragma once

namespace tlr::stats {

// DELETEAVEFILES: closes whichever of TEAMRES, TEAMRECS, AVE and AGE is
// open and erases the files of all four (tables, memos, indexes: teamres.*, teamrecs.*,
// ave.dbf, ave.dbt, ave1.ntx to ave32.ntx, age.dbf, age1.ntx). A file that
// is not there is passed over.
void deleteAveFiles();

}  // namespace tlr::stats
