// One change of the permanent tables made all or nothing: the areas' writes
// go through a rollback journal (platform/dbf/journal.h), so a failed write
// leaves every table as it was and a crash is undone at the next start.
//
//   if (!kit::writeAsOneUnit("The player could not be saved!", {&players},
//                            [&] { ... change the rows ... }))
//     return;  // told; nothing has been changed
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace tlr::dbf {
class WorkArea;
}

namespace tlr::kit {

// The journal of every unit; the start-up undoes what it finds of one.
inline constexpr std::string_view kUnitJournal = "TLRSAVE.JNL";

// Runs `change` over the areas as one unit and commits it. When a write, a
// lock or the commit fails, the tables are put back, the user is told
// "ERROR:  <heading>;<why, naming the file>;;Nothing has been changed." and
// false comes back. When the files can be put back only by the journal at
// the next start, the user is told so and the program ends (status 1).
bool writeAsOneUnit(std::string_view heading, const std::vector<dbf::WorkArea*>& areas,
                    const std::function<void()>& change);

}  // namespace tlr::kit
