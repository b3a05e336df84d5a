// One change of the permanent tables made all or nothing: the areas' writes
// go through a rollback journal (platform/dbf/journal.h), so a failed write
// leaves every table as it was and a crash is undone at the next start.
//
//   if (!kit::writeAsOneUnit(kit::UnitKind::RegisterChange,
//                            "The player could not be saved!", {&players},
//                            [&] { ... change the rows ... }))
//     return;  // told; nothing has been changed
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "kit/screen_frame.h"

namespace tlr::dbf {
class WorkArea;
}

namespace tlr::kit {

// The journal of the match save's unit.
inline constexpr std::string_view kUnitJournal = "TLRSAVE.JNL";

// What a unit changes. Each kind keeps its own journal, so that the start-up,
// which undoes what it finds of one, can say what was undone.
enum class UnitKind { MatchSave, RegisterChange, PlayerMerge, Validation };

struct UnitJournal {
  UnitKind kind;
  std::string_view file;
  std::string_view undoneNotice;  // what the start-up says once it is undone
};

inline constexpr std::array<UnitJournal, 4> kUnitJournals{{
    {UnitKind::MatchSave, kUnitJournal, "WARNING:  An interrupted match save has been undone."},
    {UnitKind::RegisterChange, "TLRREG.JNL",
     "WARNING:  An interrupted register change has been undone."},
    {UnitKind::PlayerMerge, "TLRMERGE.JNL",
     "WARNING:  An interrupted player merge has been undone."},
    {UnitKind::Validation, "TLRVALID.JNL", "WARNING:  An interrupted validation has been undone."},
}};

// The journal file of that kind of unit.
std::string_view unitJournal(UnitKind kind);

// Runs `change` over the areas as one unit and commits it. When a write, a
// lock or the commit fails, the tables are put back, the user is told
// "ERROR:  <heading>;<why, naming the file>;;Nothing has been changed." and
// false comes back. When the files can be put back only by the journal at
// the next start, the user is told so and the program ends (status 1).
bool writeAsOneUnit(UnitKind kind, std::string_view heading,
                    const std::vector<dbf::WorkArea*>& areas, const std::function<void()>& change);

// A unit that failed half written, whose tables only its journal can put
// back (which the next start does before it opens them): the screen put
// back, the user told "ERROR:  <heading>;<why>;;TLR will now close. ..."
// and the program ended with status 1.
[[noreturn]] void closeForTheJournal(const ScreenImage& screen, std::string_view heading,
                                     const std::exception& error);

}  // namespace tlr::kit
