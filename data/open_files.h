// Opening the seven permanent tables with their indexes and relations.
#pragma once

#include <string_view>

namespace tlr {

// Opens CONTROL, HELP, CUMULATE, TEAMTYPE, OPPONENT, FIXTURES and INDIV in
// that order, under the legacy names while "CONTROL.DBF" exists, else the
// numbered ones. With mode "FUNC" each opens with its indexes (active orders:
// CUMULATE 1, TEAMTYPE 1, OPPONENT 2, FIXTURES 1, INDIV 1, HELP 1); any other
// mode opens the tables alone, for the re-index to rebuild them. CONTROL is
// left as it is when already open; HELP is always shared. Stops at the first
// table that cannot be opened (those opened stay open) and returns false.
// `readOnly` opens every table but CONTROL read-only (a data folder this
// user cannot write).
bool initFiles(std::string_view mode, bool shared = false, bool readOnly = false);

// FIXTURES -> TEAMTYPE and OPPONENT; INDIV -> CUMULATE and FIXTURES.
void setupRelations();

}  // namespace tlr
