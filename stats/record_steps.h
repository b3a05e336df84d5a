// The steps of an extraction that belong to the team records: the record
// partnerships of a season row (PARTNERSHIPS), the records of its players
// with the summary texts (TEAMRECORDSDATA), and erasing the analysis work
// tables (DELETEAVEFILES). Each is declared with its own family.
#pragma once

#include "stats/delete_ave_files.h"
#include "stats/partnerships.h"
#include "stats/team_records.h"
