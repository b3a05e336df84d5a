// The qualification thresholds in the criteria box of a team request: shown
// beside their labels with how many players meet them, and edited there
// with an entry hook and an exit check per threshold.
#pragma once

namespace tlr::analysis {

// INCLUSION: without `editing`, writes the number of matches found and the
// four criteria texts into the box; true. With `editing`, reads the four
// thresholds (and, on entering the batting and bowling fields, their
// kinds) while this run holds the control record: the values are stored
// when the reading ends, and false is given when it ends with Esc, which
// stores nothing. When the record may not be written the criteria are
// shown and not read (true). AVE is the selected table meanwhile.
bool inclusion(bool editing);

// Puts the criteria box and the threshold words at the team records'
// disposal (their own stand-ins are silent).
void installQualificationCriteria();

}  // namespace tlr::analysis
