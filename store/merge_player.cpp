#include "store/merge_player.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/overs.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "kit/write_unit.h"
#include "platform/dbf/journal.h"
#include "platform/os/files.h"
#include "platform/term/console.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"
#include "registers/vari_browse.h"
#include "store/accumulate.h"
#include "store/save_match.h"

namespace tlr::store {

namespace {

using xbase::Date;
using xbase::Value;

constexpr int kPlayersByCode = 1;
constexpr int kAllPlayers = 2;

// The copy of the source row the merge reads from.
constexpr std::string_view kMergeFile = "merge.dbf";
constexpr std::string_view kMergeMemoFile = "merge.dbt";
constexpr std::string_view kMergeAlias = "MERGE";

// What the register's figures hold for no wickets and no date of birth.
constexpr double kNoWicket = 999;
constexpr double kNeverOut = 999;
constexpr double kNoBirthDate = 99999;
// The register's overs mix team types; they are added, and the economy
// rate worked out, in overs of six balls.
constexpr int kBallsPerOver = 6;

// Sums of the two rows.
constexpr std::string_view kSummedFields[] = {
    "PLAYED",     "CAPTAINED",  "KEPTWKT",    "CATCHES",    "STUMPINGS",  "FLDRUNOUTS",
    "INNINGS",    "NOTOUTS",    "BATRUNS",    "DUCKS",      "FIFTIES",    "HUNDREDS",
    "BATCAUGHT",  "BATBOWLED",  "BATLBW",     "RUNOUT",     "BATSTUMPED", "BATHITWKT",
    "BATOTHER",   "COMPINNS",   "FOURS",      "SIXES",      "DIDNOTBAT",  "BALLSFACED",
    "DOTBALLSFA", "MATCHESBLD", "WIDES",      "NOBALLS",    "BALLS",      "MAIDENS",
    "BOWLRUNS",   "BOWLWKTS",   "BOWLCAUGHT", "BOWLBOWLED", "BOWLLBW",    "BOWLSTUMPE",
    "BOWLHITWKT", "FIVEWKTS",   "TENWKTS",    "DOTBALLSBO", "HUNDBALLS",  "MISBATBALL",
    "MISBATDOTS", "MISBOWLDOT"};
// The target's, or the source's where the target's is empty.
constexpr std::string_view kFilledFields[] = {"DOB",       "ADDRESS1", "ADDRESS2", "TOWN",
                                              "COUNTY",    "POSTCODE", "HOMETEL",  "WORKTEL",
                                              "MOBILETEL", "EMAIL"};
// True when either row's is.
constexpr std::string_view kEitherFields[] = {"TELLIST", "POSTLIST", "CURRENT", "MEMBER"};

// One of the two players picked.
struct Pick {
  int code = 0;
  std::string fullName;
  std::string surname;  // upper case, trimmed
  bool importName = false;
};

Pick pickOf(const dbf::WorkArea& players) {
  Pick pick;
  pick.code = static_cast<int>(players.get("CODE").asNumber());
  pick.fullName =
      registers::playerFullName(players.get("FIRSTNAME").asText(), players.get("INITIALS").asText(),
                                players.get("SURNAME").asText());
  pick.surname = kit::upperCase(kit::trimmed(players.get("SURNAME").asText()));
  pick.importName = players.get("NAMEIMPORT").asLogical();
  return pick;
}

std::string inQuotes(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// A name whose first name is one letter ("J Smith") is the weaker import
// name.
bool oneLetterFirstName(std::string_view fullName) {
  return fullName.size() > 1 && fullName[1] == ' ';
}

enum class Kept { First, Second, Neither };

// Which row survives: the one whose name the imports know, when only one
// of them is; asked when both are and neither name is the weaker.
Kept rowKept(const Pick& first, const Pick& second) {
  bool firstImport = first.importName;
  bool secondImport = second.importName;
  if (firstImport && secondImport) {
    if (oneLetterFirstName(first.fullName)) {
      firstImport = false;
    } else if (oneLetterFirstName(second.fullName)) {
      secondImport = false;
    } else {
      kit::errorBeep();
      const int answer = kit::alertBox(
          "WARNING:  Both selected records are marked as having;       been used in the\"IMPORT "
          "MATCH\" process!;  This could be due to a name change within;          Play-Cricket, "
          "or a possible IMPORT coding issue. ;;Player 1 is: " +
              inQuotes(first.fullName) + ";" + "Player 2 is: " + inQuotes(second.fullName) + ";;" +
              "Which name is the correct one to keep?",
          {"Player 1", "Player 2 ", "Abort Merge"}, kit::kErrorColour);
      if (answer == 1) {
        secondImport = false;
      } else if (answer == 2) {
        firstImport = false;
      } else {
        return Kept::Neither;
      }
    }
  }
  return secondImport ? Kept::Second : Kept::First;
}

double number(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}
Date dateOf(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asDate();
}
void put(dbf::WorkArea& area, std::string_view field, double value) {
  area.set(field, Value::number(value));
}
double ratio(double dividend, double divisor) {
  return divisor == 0 ? 0 : dividend / divisor;
}

bool isEmptyValue(const Value& value) {
  if (value.type() == xbase::Type::Date) return value.asDate().isEmpty();
  return kit::trimmed(value.asText()).empty();
}

// Whether a row holds a best score or best bowling: a figure, a date or
// an innings (match) behind it. A row that never batted or bowled holds 0
// and no date.
bool holdsBestScore(const dbf::WorkArea& row) {
  return number(row, "INNINGS") > 0 || number(row, "BESTSCORE") > 0 ||
         !dateOf(row, "BESTBATDT").isEmpty();
}
bool holdsBestBowling(const dbf::WorkArea& row) {
  return number(row, "MATCHESBLD") > 0 || number(row, "BESTBWKTS") > 0 ||
         number(row, "BESTBRUNS") > 0 || !dateOf(row, "BESTBOWLDT").isEmpty();
}

// The source's figures added into the target's row (the register on it).
void mergeFigures(dbf::WorkArea& target, const dbf::WorkArea& source) {
  // The better best figures pass whatever the innings and match counts say;
  // only a row holding no best at all (the never-batted or never-bowled
  // 0 without a date) neither gives it nor keeps it against a real one.
  const bool sourceBatted = holdsBestScore(source);
  const bool targetBatted = holdsBestScore(target);
  const bool sourceBowled = holdsBestBowling(source);
  const bool targetBowled = holdsBestBowling(target);

  for (std::string_view field : kFilledFields) {
    if (isEmptyValue(target.get(field)) && !isEmptyValue(source.get(field))) {
      target.set(field, source.get(field));
    }
  }
  for (std::string_view field : kEitherFields) {
    if (source.get(field).asLogical()) target.set(field, Value::logical(true));
  }
  for (std::string_view field : kSummedFields) {
    put(target, field, number(target, field) + number(source, field));
  }
  put(target, "OVERS",
      combineTwoOvers(number(target, "OVERS"), number(source, "OVERS"), kBallsPerOver));
  if (dateOf(source, "LASTPLAYED") > dateOf(target, "LASTPLAYED")) {
    target.set("LASTPLAYED", source.get("LASTPLAYED"));
  }

  const Date targetDebut = dateOf(target, "DEBUT");
  const Date sourceDebut = dateOf(source, "DEBUT");
  if (!sourceDebut.isEmpty() && (targetDebut.isEmpty() || sourceDebut < targetDebut)) {
    target.set("DEBUT", source.get("DEBUT"));
    target.set("DEBUTDATA", source.get("DEBUTDATA"));
  }

  const Date birth = dateOf(target, "DOB");
  if (birth.isEmpty()) {
    put(target, "DEBUTAGE", kNoBirthDate);
    put(target, "LASTPLDAGE", 0);
  } else {
    const Date debut = dateOf(target, "DEBUT");
    const Date lastPlayed = dateOf(target, "LASTPLAYED");
    if (!debut.isEmpty()) put(target, "DEBUTAGE", static_cast<double>(debut.daysSince(birth)));
    if (!lastPlayed.isEmpty()) {
      put(target, "LASTPLDAGE", static_cast<double>(lastPlayed.daysSince(birth)));
    }
  }

  const double targetBest = number(target, "BESTSCORE");
  const double sourceBest = number(source, "BESTSCORE");
  if (sourceBatted && (!targetBatted || sourceBest > targetBest)) {
    for (std::string_view field : {"BESTSCORE", "BESTNO", "BESTBATDT", "BSDETAILS"}) {
      target.set(field, source.get(field));
    }
  } else if (sourceBatted && sourceBest == targetBest && source.get("BESTNO").asLogical()) {
    target.set("BSDETAILS", source.get("BSDETAILS"));
    target.set("BESTBATDT", source.get("BESTBATDT"));
    target.set("BESTNO", Value::logical(true));
  }

  const double targetWickets = number(target, "BESTBWKTS");
  const double sourceWickets = number(source, "BESTBWKTS");
  if (sourceBowled && (!targetBowled || sourceWickets > targetWickets ||
                       (sourceWickets == targetWickets &&
                        number(source, "BESTBRUNS") < number(target, "BESTBRUNS")))) {
    for (std::string_view field : {"BESTBWKTS", "BESTBRUNS", "BESTBOWLDT", "BESTBOWL"}) {
      target.set(field, source.get(field));
    }
  }

  // The averages and rates of the merged totals, as the accumulation
  // routine works them out.
  const double completed = number(target, "COMPINNS");
  put(target, "BATAVE",
      completed != 0                  ? number(target, "BATRUNS") / completed
      : number(target, "NOTOUTS") > 0 ? kNeverOut
                                      : 0);
  const double wickets = number(target, "BOWLWKTS");
  const double conceded = number(target, "BOWLRUNS");
  put(target, "BOWLAVE", wickets == 0 ? kNoWicket : xbase::roundHalfAway(conceded / wickets, 2));
  const double oversBowled =
      static_cast<double>(oversToBalls(number(target, "OVERS"), kBallsPerOver)) / kBallsPerOver;
  put(target, "RUNSOVER", xbase::roundHalfAway(ratio(conceded, oversBowled), 2));
  put(target, "STRIKERATE", xbase::roundHalfAway(ratio(number(target, "BALLS"), wickets), 1));
}

// The player code a partner text starts with (right-aligned in its first
// four characters), or a FIELDER or BOWLER text holds; none for any other
// text.
std::optional<int> codeIn(std::string_view text) {
  const std::string digits = kit::trimmed(text);
  int code = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, code);
  if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
  return code;
}

// Every stored innings row that names the source names the target: the
// club's rows by code and in their partner texts, the opponents' rows in
// their fielder and bowler. The whole table is read, in the order it is
// stored, whatever order or filter it had.
void renumberInnings(dbf::WorkArea& indiv, int sourceCode, int targetCode) {
  kit::RelationsPaused quiet(indiv);
  const std::string filter = indiv.filterText();
  const int order = indiv.order();
  indiv.setFilter("");
  indiv.setOrder(0);
  const std::string targetText = std::to_string(targetCode);
  const std::string targetPartner = xbase::str(targetCode, 4);
  for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
    if (indiv.get("CLUBPLAYER").asLogical()) {
      if (static_cast<int>(indiv.get("CODE").asNumber()) == sourceCode) {
        indiv.set("CODE", Value::number(targetCode, 4));
      }
      for (std::string_view field : {"PARTNERA", "PARTNERB"}) {
        const std::string text = indiv.get(field).asText();
        if (codeIn(text.substr(0, 4)) == sourceCode) {
          indiv.set(field, Value::text(targetPartner + (text.size() > 4 ? text.substr(4) : "")));
          break;  // a partnership holds a player once
        }
      }
    } else {
      for (std::string_view field : {"FIELDER", "BOWLER"}) {
        if (codeIn(indiv.get(field).asText()) == sourceCode) {
          indiv.set(field, Value::text(targetText));
        }
      }
    }
  }
  indiv.commit();
  indiv.setOrder(order);
  indiv.setFilter(filter);
}

// The copy of the source's register row that the merge reads, made in
// its own table and erased when the merge is done with it.
class SourceCopy {
 public:
  explicit SourceCopy(const dbf::WorkArea& players) {
    dbf::Table::create(kMergeFile, players.table().fields());
    if (!netOpenFiles(true, kMergeFile, kMergeAlias)) {
      throw dbf::DbfError(std::string(kMergeFile), "cannot be opened");
    }
    area_ = workspace().find(kMergeAlias);
    area_->appendBlank();
    const int count = static_cast<int>(players.table().fields().size());
    for (int field = 0; field < count; ++field) area_->set(field, players.fieldValue(field));
    area_->commit();
  }
  ~SourceCopy() { erase(); }
  SourceCopy(const SourceCopy&) = delete;
  SourceCopy& operator=(const SourceCopy&) = delete;

  const dbf::WorkArea& row() const { return *area_; }
  void erase() {
    if (workspace().find(kMergeAlias) != nullptr) workspace().close(kMergeAlias);
    area_ = nullptr;
    os::eraseFile(kMergeFile);
    os::eraseFile(kMergeMemoFile);
  }

 private:
  dbf::WorkArea* area_ = nullptr;
};

bool seekPlayer(dbf::WorkArea& players, int code) {
  players.setOrder(kPlayersByCode);
  return players.seek(Value::number(code, 4));
}

// The merge itself, as one unit of the register and the innings rows.
void mergeRows(const Pick& target, const Pick& source) {
  dbf::WorkArea& players = *workspace().find("CUMULATE");
  dbf::WorkArea& indiv = *workspace().find("INDIV");
  dbf::WorkArea* selected = workspace().selected();
  // An interrupted merge is undone at the next start like an interrupted
  // match save: the unit's journal is the save's.
  dbf::Journal unit(std::string(kit::unitJournal(kit::UnitKind::PlayerMerge)), {&players, &indiv});
  {
    if (!seekPlayer(players, source.code)) {
      throw dbf::DbfError(players.table().path(), "the merged player is not there");
    }
    SourceCopy copy(players);
    if (!seekPlayer(players, target.code)) {
      throw dbf::DbfError(players.table().path(), "the player merged into is not there");
    }
    mergeFigures(players, copy.row());
    players.commit();
    // The merge's own deletion: not one the next pack is counted for.
    seekPlayer(players, source.code);
    players.deleteRecord();
    players.commit();
    copy.erase();
  }
  renumberInnings(indiv, source.code, target.code);
  workspace().select(&players);
  store::setDuckInfo("cumulate", "MERGE", "clubplayer .AND. code = " + std::to_string(target.code));
  players.setOrder(kPlayersByCode);
  unit.commit();
  if (selected != nullptr) workspace().select(selected);
}

}  // namespace

void mergePlayer() {
  TLR_OP("MERGEPLAYER");
  const kit::ScreenImage screen = kit::screenSave();
  kit::resetScreen(titleText());
  kit::centreTop("MERGE PLAYER PROCESS", kit::kTextColour);
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr || workspace().find("INDIV") == nullptr) return;
  players->setOrder(kAllPlayers);
  players->goTop();
  const bool anyPlayer = !players->eof();
  players->setOrder(kPlayersByCode);
  if (!anyPlayer) {
    kit::errorBeep();
    kit::alertBox("No Players have been entered!");
    kit::screenRest(screen);
    return;
  }

  const auto done = [&screen] { kit::screenRest(screen); };
  if (registers::variBrowse("MERGE", {.mergePick = 1}) == 0) return done();
  const Pick first = pickOf(*players);
  // The first player is left out of the second list by his code alone, so
  // that no way out of it can leave his row changed.
  if (registers::variBrowse(
          "MERGE", {.mergePick = 2, .mergeSurname = first.surname, .mergeExcluded = first.code}) ==
      0) {
    return done();
  }
  const Pick second = pickOf(*players);

  const Kept kept = rowKept(first, second);
  if (kept == Kept::Neither) return done();
  const Pick& target = kept == Kept::Second ? second : first;
  const Pick& source = kept == Kept::Second ? first : second;

  if (kit::alertBox("WARNING:  This process is irreversible!;;Please confirm merge from:;" +
                        inQuotes(source.fullName) + ";into;" + inQuotes(target.fullName),
                    {"Abort", "Proceed"}, kit::kDialogColour) != 2) {
    return done();
  }
  kit::variMessage("Merging data from: ;" + inQuotes(source.fullName) + ";into ...;" +
                   inQuotes(target.fullName));
  try {
    mergeRows(target, source);
  } catch (const dbf::JournalLeftBehind& error) {
    kit::closeForTheJournal(screen, "The players could not be merged!", error);
  } catch (const std::exception& error) {
    // The unit was rolled back: both players are as they were.
    kit::screenRest(screen);
    kit::errorBeep();
    kit::alertBox("ERROR:  The players could not be merged!;" + kit::fileSystemText(error.what()) +
                      ";;Nothing has been changed.",
                  {}, kit::kErrorColour);
    return done();
  }
  term::console().sleep(3);
  done();
}

}  // namespace tlr::store
