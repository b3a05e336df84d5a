// What the save and the loading of a stored match share: the team sheet
// that holds each innings, the open work areas by alias, and a filter put
// aside while a match's own records are read.
#pragma once

#include <string>
#include <string_view>

#include "platform/dbf/workarea.h"

namespace tlr::store {

// The sheet of an innings (1 to 4) in playing order. The club batted first
// (`batFirst`) or not; a follow-on (or the super over's order) swaps the
// third and fourth innings.
std::string_view sheetOfInnings(int innings, bool batFirst, bool followOn);

// The work area open under the alias; a DbfError naming it when none is,
// which a save treats as any other failure.
dbf::WorkArea& openArea(std::string_view alias);

// Takes an area's filter off for as long as it lives, so that the records
// of one match are all found whatever list the user has filtered.
class FilterAside {
 public:
  explicit FilterAside(dbf::WorkArea& area) : area_(area), text_(area.filterText()) {
    if (!text_.empty()) area_.setFilter("");
  }
  ~FilterAside() {
    if (!text_.empty()) area_.setFilter(text_);
  }
  FilterAside(const FilterAside&) = delete;
  FilterAside& operator=(const FilterAside&) = delete;

 private:
  dbf::WorkArea& area_;
  std::string text_;
};

}  // namespace tlr::store
