// Where the fall of wickets lives on a batting sheet, and the figures read
// from it. The fall of the k-th wicket is kept on the k-th row in batting
// order, whoever that batter is: the outgoing batter (BATOUT), the runs of
// the partnership it ended (STAND), the time (TIME, hh.mm), the kind
// (FOWTYPE) and the two partners' texts (PARTNERA, PARTNERB). The score at
// a fall is not stored: it is the running sum of the stands, so every stand
// must be the true difference of two scores.
//
// Kinds: "N" normal; "R" a partnership distorted by a retirement; "U" the
// partnership unbroken at the end with both batters not out; "B" unbroken
// with a retired batter who resumed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::dbf {
class WorkArea;
}

namespace tlr::entry {

// The figures of one wicket (entry k - 1 is wicket k, read from the k-th
// batter's row).
struct FowEntry {
  int score = 0;         // score at the fall: the running sum of the stands
  int batOut = 0;        // batting position of the outgoing batter, 0 none
  int stand = 0;         // runs of the partnership the wicket ended
  int time = 0;          // hours * 100 + minutes (14.05 is 1405); 0 not recorded
  std::string kind;      // "N", "R", "U", "B" or empty
  std::string label;     // the partner text of the k-th batter himself
  std::string partnerA;  // the partner texts of the partnership's two batters
  std::string partnerB;
  bool retiredNotOut = false;  // the k-th batter is "Retired (not out)" on the card
  bool absent = false;         // the k-th batter is "Absent" on the card
  // The k-th batter is out on the card: anything but "Not Out", "Retired
  // (not out)" and "Absent" (the rows stop at the first "Did Not Bat").
  bool outOnCard = false;
};

// The fall-of-wickets figures of a sheet: one entry per batter who batted
// (up to the first "Did Not Bat" row), the number of batters "Not Out", and
// the highest batting position of a batter who is not "Not Out".
struct FowArray {
  std::vector<FowEntry> entries;
  int notOuts = 0;
  int highestOut = 0;
};

// Whether a kind is one of the stand unbroken at the end ("U", "B"), which
// a wicket's row never carries.
inline bool isUnbrokenKind(std::string_view kind) {
  return kind == "U" || kind == "B";
}

// "  12 45 (n/o)": the batter's code right-aligned in 4, a blank, his runs,
// and " (n/o)" when he is not out.
std::string partnerText(int code, int runs, bool notOut);

// The partner text of the batter on the sheet's current row, from his code,
// runs and dismissal.
std::string batterLabel(const dbf::WorkArea& sheet);

// The code a partner text begins with (its first four characters), or
// nothing when they hold no whole number.
std::optional<int> partnerCode(std::string_view text);

// A time typed or stored as hours.minutes (14.05) as whole hours * 100 +
// minutes, so that times are compared as the clock reads them and never as
// binary fractions. 14.75 gives 1475 (75 minutes, which the grid refuses).
int timeOfDay(double hoursDotMinutes);
// Back to the stored form: 1405 -> 14.05.
double timeValue(int hhmm);

// FILLFOW: the figures of the sheet under `alias`, read in batting order
// until the first batter who did not bat. The sheet's order and record are
// kept.
FowArray fillFow(std::string_view alias);

// POPULATEFOW: writes entry k back to the k-th row in batting order
// (BATOUT, STAND, TIME, FOWTYPE, PARTNERA, PARTNERB), stopping at the first
// negative stand. The players' rows after the entries (those who did not
// bat) are cleared of any fall of wickets an earlier card left on them. The
// sheet's order and record are kept.
void populateFow(std::string_view alias, const FowArray& fall);

}  // namespace tlr::entry
