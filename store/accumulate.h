// The accumulation routine: adds (sign +1) or removes (sign -1) one innings
// row of a team sheet or of INDIV in one player-totals row, either the
// player register CUMULATE or the analysis work table AVE, with the
// register's record narratives and the players' duck records.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/xbase/date.h"

namespace tlr::store {

class HeldRow;
struct MatchRow;

// CUMULATE. `target` is "CUMULATE" or "AVE"; the match date, the fixture's
// record number in FIXTURES and the start time identify the row's match.
void cumulate(int sign, std::string_view target, xbase::Date matchDate, std::uint32_t fixtureRecord,
              double startTime);

// The same routine for a walk that adds many rows to one target: the
// fields of the tables it works on are found once for the whole walk, and
// the opposition rows a bowler's wickets are looked up in are read once per
// match. While it lives the target, FIXTURES, TEAMRES and INDIV stay open
// (none closed and opened again) and INDIV is not written. The walk keeps
// FIXTURES on the row's match, with TEAMTYPE and OPPONENT where its
// relations put them, so FIXTURES is moved only when it stands elsewhere.
class Accumulation {
 public:
  explicit Accumulation(std::string_view target);
  ~Accumulation();
  Accumulation(const Accumulation&) = delete;
  Accumulation& operator=(const Accumulation&) = delete;

  // As cumulate(sign, target, ...) for the selected area's row.
  void cumulate(int sign, xbase::Date matchDate, std::uint32_t fixtureRecord, double startTime);
  // The rows of the match the next rows added belong to, as the walk read
  // them (match_rows.h): a club bowler's wickets are counted against its
  // opposition batters instead of reading them from INDIV again. Good until
  // the rows of another match are given; the rows are read where they
  // stand, and must stay as given until then.
  void matchRows(std::span<const MatchRow> rows);
  // As cumulate(+1, ...), into a held row of the target (held_rows.h)
  // instead of the target's current record; the score bands of the match
  // go into `matchResults`, its TEAMRES row held by the walk (or into
  // TEAMRES's current record when null).
  void addInto(HeldRow& totals, HeldRow* matchResults, xbase::Date matchDate,
               std::uint32_t fixtureRecord, double startTime);
  // As addInto for INDIV's row `row` as the walk read it (match_rows.h),
  // wherever INDIV stands: its figures are read from the bytes read. Where
  // INDIV's record itself must be read (the texts of a best score, a best
  // bowling or a debut read it, and the register's row of the player),
  // `place` is called first: it puts INDIV on the row and the register on
  // the row's player.
  void addRead(const MatchRow& row, const std::function<void()>& place, HeldRow& totals,
               HeldRow* matchResults, xbase::Date matchDate, std::uint32_t fixtureRecord,
               double startTime);

 private:
  class Impl;
  friend void cumulate(int, std::string_view, xbase::Date, std::uint32_t, double);
  std::unique_ptr<Impl> impl_;
};

// SETRECORDNARATIVES: called by cumulate() only, for rows with CODE > 0.
void setRecordNaratives(int sign, std::string_view target, int dismissalCode, xbase::Date matchDate,
                        double startTime);

// WHICHBATTER: called by cumulate() with "AVE", INDIV current on a club
// bowler's row.
void whichBatter(std::string_view target);

// EVALDUCKS: `mode` is a save mode or an analysis job code; `condition` is
// "clubplayer" at a save, or the analysis's record filter text.
void evalDucks(std::string_view mode, std::string_view condition);

// SETDUCKINFO: `walkTable` "ave", "club1" or "cumulate" (the player merge,
// with mode "MERGE" and the text "clubplayer .AND. code = <code>").
void setDuckInfo(std::string_view walkTable, std::string_view mode, std::string_view text);

}  // namespace tlr::store
