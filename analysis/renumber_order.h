// RENUMBERORDER: the ranking positions of a ranked list. The rows the
// current table shows in its current order and filter get their place in
// the list in POSITION; a row that ties with the row above gets 0 (shown
// blank), so three equal averages read 1, blank, blank and the next row 4.
//
// Unless quiet, an empty list is reported with advice on which threshold to
// lower, and a list of more than 70 rows with a warning that offers to apply
// the qualification thresholds (and numbers the list again when they are
// applied).
//
// On the match card's MVP lists (the match work table MATCH open) it numbers
// the club's team sheet that is selected, in its MVP order of the method.
#pragma once

#include <string_view>

namespace tlr::analysis {

// What renumberOrder() answers for the list name "ABORT": nothing numbered.
inline constexpr int kRenumberAborted = -1;

// The list names of the MVP orders 20 to 32 of AVE ("TOTAL MVP - AGGREGATE"
// ... "ALL-ROUNDER (Impact)"); empty for any other order.
std::string_view mvpListName(int order);

// Numbers the list and gives the number of rows numbered (0 for an empty
// list, kRenumberAborted for "ABORT"). `singleMatchMethod` is the MVP method
// of a match card's list: 1 the hybrid points, another the standard ones.
// The table is left on the first row of the list.
int renumberOrder(std::string_view listName, int singleMatchMethod = 0, bool quiet = false);

}  // namespace tlr::analysis
