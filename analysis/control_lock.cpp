/*
 * Ties the lock on the control record to an object's lifetime: taken on construction where
 * allowed, given back on destruction or earlier.
 */
#include "analysis/control_lock.h"

#include "kit/network.h"

namespace tlr::analysis {

bool viewOnlyRun() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && control->get("VIEWONLY").asLogical();
}

ControlRecordLock::ControlRecordLock() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr || viewOnlyRun()) return;
  control->goTop();
  if (control->eof() || !control->lockRecord()) return;
  control_ = control;
}

ControlRecordLock::~ControlRecordLock() {
  release();
}

void ControlRecordLock::release() {
  // The null test makes a second call, such as the destructor's after an early release, do
  // nothing.
  if (control_ == nullptr) return;
  control_->commit();
  control_->unlockRecord();
  control_ = nullptr;
}

}  // namespace tlr::analysis
