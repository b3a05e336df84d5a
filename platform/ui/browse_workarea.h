// A browse data source over a work area: rows in the area's controlling
// order, through its filter, deleted records hidden (the work area's own
// movement honours all three).
//
// Kept to this header so that the browse itself, and every program that
// links the widgets without tables, does not depend on the table layer.
#pragma once

#include "platform/dbf/workarea.h"
#include "platform/ui/browse.h"

namespace tlr::ui {

// With `appendRow` the browse can step one row past the last record onto
// the empty row where a new record would be appended (the work area is then
// at its end); without it, moving down stops on the last record.
inline BrowseSource workAreaSource(dbf::WorkArea& area, bool appendRow = false) {
  BrowseSource source;
  source.goTop = [&area] { area.goTop(); };
  source.goBottom = [&area] { area.goBottom(); };
  source.skip = [&area, appendRow](long rows) -> long {
    if (rows == 0 || (area.eof() && area.bof())) {
      area.skip(0);  // read the record again
      return 0;
    }
    long moved = 0;
    if (rows > 0) {
      if (area.eof()) return 0;  // already on the empty row
      while (moved < rows) {
        area.skip(1);
        if (area.eof()) {
          if (appendRow) {
            ++moved;
          } else {
            area.skip(-1);
          }
          break;
        }
        ++moved;
      }
    } else {
      while (moved > rows) {
        area.skip(-1);
        if (area.bof()) break;  // stays on the first record
        --moved;
      }
    }
    return moved;
  };
  source.isEmpty = [&area, appendRow] { return !appendRow && area.eof(); };
  return source;
}

}  // namespace tlr::ui
