// The fielding and bowling dismissals of a club player in one match,
// recounted from the opponents' batting card before his row enters his
// totals: the card is the record of who caught, stumped, ran out, bowled
// or trapped whom.
#pragma once

namespace tlr::store {

// GETWICKETDETAILS: the current row of the selected club sheet gets its
// CATCHES, STUMPINGS, FLDRUNOUTS, CAUGHT, BOWLED, LBW, STUMPED and HITWKT
// counted afresh from the opponents' sheet of the pair ('1' or '2'). The
// club sheet stays selected on its row; the opponents' sheet keeps its
// order and row, but walking it moves the tables it is related to.
void getWicketDetails(char pairDigit);

}  // namespace tlr::store
