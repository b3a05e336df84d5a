/*
 * Turns single INDIV rows into figures on the AVE and TEAMRES rows: it starts a player's AVE row,
 * credits reserved fielders, adds up a keeper's figures and gathers the ages of a match's players.
 * Apart from starting a row, which writes to AVE directly, results go into held rows, so they
 * reach the tables only when the caller writes those rows back. Youngest, oldest and missing names
 * wait one stage longer, in MatchAges, whose write() must therefore run before the match's held
 * row is written. The keeper's step also needs FIXTURES standing on the match.
 */
#include "stats/ave_rows.h"

#include <cstdlib>
#include <string>

#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "registers/player_codes.h"
#include "registers/register_form_support.h"
#include "stats/table_fields.h"
#include "store/performance_texts.h"

namespace tlr::stats {
namespace {

using xbase::Date;
using xbase::Value;

// WKAVE of a keeper without a keeping dismissal.
constexpr double kNoKeepingDismissal = 999;
// The BOWLAVE a new row starts with, before any bowling has been added.
constexpr double kNoBowlingAverage = 999;

// The table must already be open: find() gives null for one that is not, and the result is
// dereferenced at once.
dbf::WorkArea& area(std::string_view alias) {
  return *workspace().find(alias);
}

std::string fullName(const dbf::WorkArea& players) {
  return registers::playerFullName(players.get("FIRSTNAME").asText(),
                                   players.get("INITIALS").asText(),
                                   players.get("SURNAME").asText());
}

}  // namespace

// The code comes from INDIV and the names from the register, so a code the register lacks still
// gets its row, with blank names. AVE is left standing on the new row, and the walk reads its
// record number from there.
void insertAveRec(std::string_view label) {
  TLR_OP("INSERTAVEREC");
  const dbf::WorkArea& indiv = area("INDIV");
  const dbf::WorkArea& players = area("CUMULATE");
  dbf::WorkArea& ave = area("AVE");
  ave.appendBlank();
  put(ave, "CODE", num(indiv, "CODE"));
  for (const char* field : {"FIRSTNAME", "INITIALS", "SURNAME", "DOB"}) {
    ave.set(field, players.get(field));
  }
  if (label == "PR") {
    ave.set("LASTPLAYED", players.get("LASTPLAYED"));
    ave.set("DEBUT", players.get("DEBUT"));
  } else if (label != "PS") {
    putText(ave, "POSTCODE", label);
    for (const char* field : {"MOBILETEL", "EMAIL", "MEMBER"}) ave.set(field, players.get(field));
    put(ave, "BOWLAVE", kNoBowlingAverage);
    putText(ave, "BSDETAILS", registers::kNotBatted);
    putText(ave, "BESTBOWL", registers::kNotBowled);
  }
}

void subUnsure(bool seasonal, store::HeldRows& held, const store::MatchRow& row) {
  const std::string_view howOut = row.howOut();
  const char* counter = howOut == "Caught"    ? "CATCHES"
                        : howOut == "Stumped" ? "STUMPINGS"
                        : howOut == "Run Out" ? "FLDRUNOUTS"
                                              : nullptr;
  // Most rows credit no fielder: nothing more to look at.
  if (counter == nullptr) return;
  TLR_OP("SUBUNSURE");
  // The opposition card names a fielder by his register code as text; only
  // a text with a minus can name a reserved row.
  if (row.fielder().find('-') == std::string_view::npos) return;
  // Text that is not a number parses as 0 and is dropped by the next test, so a hyphenated name
  // such as "Smith-Jones" credits nobody.
  const double fielder = std::strtod(std::string(row.fielder()).c_str(), nullptr);
  if (fielder != -5 && fielder != -6) return;
  // The seasonal order has text keys, so -5 is sought as "  -5", the code padded to four places
  // with no label after it; the other order takes the number itself.
  dbf::WorkArea& ave = area("AVE");
  // The reserved rows carry no season label.
  const bool found =
      seasonal ? ave.seek(Value::text(xbase::str(fielder, 4))) : ave.seek(Value::number(fielder));
  if (!found) return;
  store::HeldRow& reserved = held.row(ave.recordNumber());
  reserved.add(counter, 1);
  // Set once and never raised here, so on a reserved row PLAYED is a mark that it was used, not a
  // count of matches.
  if (reserved.number("PLAYED") == 0) reserved.setNumber("PLAYED", 1);
}

void keeperStats(store::HeldRow& ave, std::span<const store::MatchRow> rest) {
  TLR_OP("KEEPERSTATS");
  const dbf::WorkArea& indiv = area("INDIV");
  const dbf::WorkArea& fixtures = area("FIXTURES");
  // His row as read: INDIV need not stand on it.
  const store::MatchRow& keeper = rest.front();
  static const FieldOf kCatches("CATCHES"), kStumpings("STUMPINGS"), kFollowOn("FOLLOWON"),
      kBatFirst("BATFIRST");
  // Decodes a field from the bytes of the row as read, using INDIV only for its field layout, so
  // the table's position does not matter.
  const auto figure = [&](const FieldOf& field) {
    return indiv.table().fieldValueIn(keeper.bytes, field(indiv)).asNumber();
  };
  ave.add("WKCATCH", figure(kCatches));
  ave.add("WKSTUMP", figure(kStumpings));

  // The innings the club fielded in, paired with this batting innings.
  const int innings = static_cast<int>(keeper.innings);
  // After a follow-on the third and fourth innings change sides. A club that batted first normally
  // pairs innings 1 with 2 and 3 with 4; with a follow-on it bats in the fourth, and 4 pairs with
  // 3. A club that followed on bats in 2 and 3, which pair with 1 and 4.
  const bool followOnSwap = logical(fixtures, kFollowOn) && innings > 2;
  const bool battedFirst = logical(fixtures, kBatFirst);
  const int kept = (battedFirst != followOnSwap) ? innings + 1 : innings - 1;

  // Only this match's rows count: a later match of the same day lends none
  // of its byes.
  double byes = 0;
  bool found = false;
  for (const store::MatchRow& row : rest) {
    if (row.code == -1 && row.innings == kept) {
      byes = row.score;
      found = true;
      break;
    }
  }
  if (!found) {
    storeUi().alertBox("DATA ERROR: No " + kit::ordinalNumber(kept) +
                           " innings found;;System may crash requiring a Reindex.",
                       {"OK"}, kit::kErrorColour);
  }
  ave.add("WKBYES", byes);
  const double dismissals = ave.number("WKCATCH") + ave.number("WKSTUMP");
  // Worked out again from the running totals at each match, not averaged from match averages: 12
  // byes and 3 dismissals so far give 4.
  ave.setNumber("WKAVE", dismissals > 0 ? ave.number("WKBYES") / dismissals : kNoKeepingDismissal);
}

PlayerAge playerAge(const dbf::WorkArea& players) {
  return {players.get("DOB").asDate(), fullName(players)};
}

namespace {

// Resolves a field name once to its index, so a missing field stops the walk at its start and not
// at some later row.
int existingField(const dbf::WorkArea& area, std::string_view name) {
  const int number = area.fieldIndex(name);
  if (number < 0) area.get(name);  // throws, naming the field
  return number;
}

}  // namespace

MatchAgeFields::MatchAgeFields(const dbf::WorkArea& teamRes)
    : players(existingField(teamRes, "PLAYERS")),
      combinedAge(existingField(teamRes, "COMBAGE")),
      youngest(existingField(teamRes, "YOUNGEST")),
      youngestName(existingField(teamRes, "YOUNGNAME")),
      oldest(existingField(teamRes, "OLDEST")),
      oldestName(existingField(teamRes, "OLDNAME")),
      ageMissing(existingField(teamRes, "AGEMISSING")),
      ageMissingNames(existingField(teamRes, "AGEMISSNAM")) {}

// A player without a date of birth is only named as missing. He stays out of PLAYERS and COMBAGE,
// so the two always cover the same players.
void processDob(store::HeldRow& match, const MatchAgeFields& fields, Date matchDate,
                const PlayerAge& player) {
  TLR_OP("PROCESSDOB");
  const Date birth = player.birth;
  if (birth.isEmpty()) {
    match.set(fields.ageMissing, Value::logical(true));
    match.set(fields.ageMissingNames,
              Value::text(match.value(fields.ageMissingNames).asText() + player.name + "\r\n"));
    return;
  }
  match.setNumber(fields.players, match.number(fields.players) + 1);
  // The age is in days: born on 1 March 2000, a player adds 365 on 1 March 2001.
  const double age = static_cast<double>(matchDate.daysSince(birth));
  if (age != 0) match.setNumber(fields.combinedAge, match.number(fields.combinedAge) + age);
  const Date youngest = match.date(fields.youngest);
  // The comparison is strict, so of two players born on the same day the first one added keeps the
  // place; the oldest works the same way.
  if (youngest.isEmpty() || birth > youngest) {
    match.set(fields.youngest, Value::date(birth));
    match.set(fields.youngestName, Value::text(player.name));
  }
  const Date oldest = match.date(fields.oldest);
  if (oldest.isEmpty() || birth < oldest) {
    match.set(fields.oldest, Value::date(birth));
    match.set(fields.oldestName, Value::text(player.name));
  }
}

// Rows are told apart by address, so the held row must stay where it is until write() has run. The
// row's present values are read at most once per match, when first needed, and later players are
// compared with the gathered copies.
void MatchAges::add(store::HeldRow& match, Date matchDate, const PlayerAge& player) {
  TLR_OP("PROCESSDOB");
  if (match_ != &match) {
    write();
    match_ = &match;
  }
  const Date birth = player.birth;
  if (birth.isEmpty()) {
    // Names already in the row are loaded first, because write() replaces the whole text.
    if (!missingSet_) {
      missingNames_ = match.value(fields_.ageMissingNames).asText();
      missingSet_ = true;
    }
    missingNames_ += player.name;
    missingNames_ += "\r\n";
    return;
  }
  match.setNumber(fields_.players, match.number(fields_.players) + 1);
  const double age = static_cast<double>(matchDate.daysSince(birth));
  if (age != 0) match.setNumber(fields_.combinedAge, match.number(fields_.combinedAge) + age);
  if (!youngestRead_) {
    youngest_ = match.date(fields_.youngest);
    youngestRead_ = true;
  }
  if (youngest_.isEmpty() || birth > youngest_) {
    youngest_ = birth;
    youngestName_ = player.name;
    // Marks that date and name both belong to this match. The name is never read from the row, so
    // without the mark write() could store one left from an earlier match.
    youngestSet_ = true;
  }
  if (!oldestRead_) {
    oldest_ = match.date(fields_.oldest);
    oldestRead_ = true;
  }
  if (oldest_.isEmpty() || birth < oldest_) {
    oldest_ = birth;
    oldestName_ = player.name;
    oldestSet_ = true;
  }
}

// Does nothing to any row when no match is being gathered, so a repeated call is harmless.
void MatchAges::write() {
  if (match_ != nullptr) {
    store::HeldRow& match = *match_;
    if (missingSet_) {
      match.set(fields_.ageMissing, Value::logical(true));
      match.set(fields_.ageMissingNames, Value::text(missingNames_));
    }
    if (youngestSet_) {
      match.set(fields_.youngest, Value::date(youngest_));
      match.set(fields_.youngestName, Value::text(youngestName_));
    }
    if (oldestSet_) {
      match.set(fields_.oldest, Value::date(oldest_));
      match.set(fields_.oldestName, Value::text(oldestName_));
    }
  }
  match_ = nullptr;
  // Only the flags are cleared: the old dates and names remain, but each is reloaded or replaced
  // before its flag lets it be used again.
  youngestRead_ = youngestSet_ = oldestRead_ = oldestSet_ = missingSet_ = false;
}

}  // namespace tlr::stats
