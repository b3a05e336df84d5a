// The steps of an extraction that belong to the team records: the record
// partnerships of a season row, the records of its players with the summary
// texts, and erasing the analysis work tables. The extraction calls them
// here; until the records module supplies them (in record_steps.cpp) they
// do nothing.
#pragma once

#include <string_view>

namespace tlr::stats {

// PARTNERSHIPS: the current club player's INDIV row into the current
// TEAMRECS row's record stands.
void partnerships();

// TEAMRECORDSDATA: the season rows' individual records, ages and summary
// texts; `editing` runs the criteria box for editing first.
void teamRecordsData(bool editing, std::string_view job);

// DELETEAVEFILES: closes and erases TEAMRES, TEAMRECS, AVE and AGE.
void deleteAveFiles();

}  // namespace tlr::stats
