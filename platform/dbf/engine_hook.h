// A test-only hook into the table engine. It hears of every write the
// engine is about to make (held back in a journal unit or not) and of every
// record, file or append lock it is about to take, and may make one fail
// as a full disk or another program's lock would. Tests use it to show that
// a failure at any point of a unit leaves the files as they were, and to
// stop a process at a chosen write. The program never installs one.
#pragma once

#include <filesystem>

namespace tlr::dbf {

class EngineHook {
 public:
  virtual ~EngineHook() = default;
  // False fails the write with "No space left on device".
  virtual bool allowWrite(const std::filesystem::path& /*file*/) { return true; }
  // False refuses the lock as if another program held it.
  virtual bool allowLock(const std::filesystem::path& /*file*/) { return true; }
};

// nullptr removes the hook.
void setEngineHook(EngineHook* hook);
EngineHook* engineHook();

}  // namespace tlr::dbf
