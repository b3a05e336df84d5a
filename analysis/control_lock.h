// The analysis requests' writes to the control record (the remembered
// period, the qualification thresholds and their kinds). They are made only
// while this run holds the record's lock, taken without asking: a record
// another instance holds is passed over in silence, and a view-only run,
// whose shared opening would let it take the lock, never writes here.
#pragma once

#include "platform/dbf/workarea.h"

namespace tlr::analysis {

// Whether this run is view-only (the control record says so).
bool viewOnlyRun();

class ControlRecordLock {
 public:
  // Tries to lock the control record; see held().
  ControlRecordLock();
  ~ControlRecordLock();
  ControlRecordLock(const ControlRecordLock&) = delete;
  ControlRecordLock& operator=(const ControlRecordLock&) = delete;

  // The control record, locked for this run; nullptr when it may not be
  // written.
  dbf::WorkArea* held() const { return control_; }
  // Lets the lock go early (the fields are written first).
  void release();

 private:
  dbf::WorkArea* control_ = nullptr;
};

}  // namespace tlr::analysis
