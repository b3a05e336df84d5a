// The steps of the averages walk for the current INDIV row beyond the
// accumulation routine: a player's AVE row started, substitutes' and
// unknown fielders' dismissals credited, a keeper's figures, and the ages of
// a match's players.
//
// The caller positions the row's context: FIXTURES on the row's match (and
// with it OPPONENT and TEAMTYPE), CUMULATE on the row's player, AVE on the
// player's row where one is kept, TEAMRES on the match's row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"
#include "store/held_rows.h"
#include "store/match_rows.h"

namespace tlr::stats {

// INSERTAVEREC: appends an AVE row for the player of the current INDIV row
// with his names and date of birth. "PR" also takes his last and first
// match; "PS" nothing more; any other label is a season label: it goes into
// POSTCODE, and the contact fields, membership and the placeholders of an
// unplayed average come with it.
void insertAveRec(std::string_view label);

// SUBUNSURE: on an opposition row, as the walk read it, a catch, stumping
// or run-out by a substitute (-5) or an unknown fielder (-6) counts for
// that reserved row, held in `ave` (the walk holds AVE's rows).
// `seasonal`: AVE's first order is code and season label.
void subUnsure(bool seasonal, store::HeldRows& ave, const store::MatchRow& row);

// KEEPERSTATS: on the wicket-keeper's club row, his catches, stumpings and
// the byes of the innings he kept in, read from that innings' byes row, into
// his held AVE row. `rest` is the match's rows from his row on, as the walk
// read them (his own first; INDIV need not stand on it): the byes row is
// the first of them with code -1 and that innings. A missing byes row is told ("DATA ERROR: No 2nd
// innings found;;...") and counts no byes.
void keeperStats(store::HeldRow& ave, std::span<const store::MatchRow> rest);

// A player as PROCESSDOB needs him from the register: his date of birth
// and his full name.
struct PlayerAge {
  xbase::Date birth;
  std::string name;
};
// The register row CUMULATE stands on (blank at its end).
PlayerAge playerAge(const dbf::WorkArea& players);

// The TEAMRES fields PROCESSDOB writes, found once for a walk.
struct MatchAgeFields {
  explicit MatchAgeFields(const dbf::WorkArea& teamRes);
  int players;
  int combinedAge;
  int youngest;
  int youngestName;
  int oldest;
  int oldestName;
  int ageMissing;
  int ageMissingNames;
};

// PROCESSDOB: a club player of the first pair of innings into his match's
// ages, in the match's TEAMRES row held by the walk.
void processDob(store::HeldRow& match, const MatchAgeFields& fields, xbase::Date matchDate,
                const PlayerAge& player);

// PROCESSDOB for the players of one match after another, as processDob()
// gives them: the count and the combined age go into the held row at once;
// the youngest's and the oldest's dates and names and the names without a
// date of birth are gathered, and written into the row by write() (before
// the row is written back), each field once, with the last value
// processDob() would have given it.
class MatchAges {
 public:
  explicit MatchAges(const MatchAgeFields& fields) : fields_(fields) {}
  // A player into `match`, a match's row; a row other than the one
  // gathered for has the gathered written into it first.
  void add(store::HeldRow& match, xbase::Date matchDate, const PlayerAge& player);
  // What was gathered, into its row; the next match starts afresh.
  void write();

 private:
  const MatchAgeFields& fields_;
  store::HeldRow* match_ = nullptr;
  bool youngestRead_ = false;
  bool youngestSet_ = false;
  xbase::Date youngest_;
  std::string youngestName_;
  bool oldestRead_ = false;
  bool oldestSet_ = false;
  xbase::Date oldest_;
  std::string oldestName_;
  bool missingSet_ = false;
  std::string missingNames_;
};

}  // namespace tlr::stats
