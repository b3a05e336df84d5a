/*
 * Turns a chosen sort order into a printable table and the heading text that goes with it.
 * indexOption looks up the orders of the kind, shows them as a pick list, passes the chosen one to
 * makeSortedCopy and then asks reportInfo for the order line. The kind text drives the orders, the
 * row test and the help topic, so a new kind has to be considered in all three lookups. The
 * register CUMULATE must already be open. After success the copy stays open and selected, and the
 * caller prints from it.
 */
#include "reports/index_option.h"

#include <array>
#include <filesystem>
#include <vector>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "reports/report_info.h"

namespace tlr::reports {
namespace {

constexpr bool kDesc = true;
constexpr bool kAsc = false;

// The order of the entries is the order of the menu, and the chosen number indexes the table
// directly. A condition keeps rows out of the index: "ballsfaced > 0" leaves out the batters whose
// strike rate would divide by zero.
constexpr std::array<SortOption, 22> kBattingOrders{{
    {"Player Name", "", "", kAsc, "Batters"},
    {"Matches Played", "played", "", kDesc, "Batters"},
    {"DNBs", "didnotbat", "didnotbat > 0", kDesc, "Batters"},
    {"Innings", "innings", "", kDesc, "Batters"},
    {"Not Outs", "notouts", "notouts > 0", kDesc, "Batters"},
    {"Total Runs", "batruns", "", kDesc, "Batters"},
    {"Best Score", "bestscore", "", kDesc, "Batters"},
    {"Average", "batave", "", kDesc, "Batters"},
    {"Strike Rate", "( batruns / ballsfaced * 100 )", "ballsfaced > 0", kDesc, "Batters"},
    {"Ducks", "ducks", "ducks > 0", kDesc, "Batters"},
    {"Fifties", "fifties", "fifties > 0", kDesc, "Batters"},
    {"Hundreds", "hundreds", "hundreds > 0", kDesc, "Batters"},
    {"Caught", "batcaught", "", kDesc, "Batters"},
    {"Bowled", "batbowled", "", kDesc, "Batters"},
    {"L.B.W.", "batlbw", "", kDesc, "Batters"},
    {"Run Out", "runout", "", kDesc, "Batters"},
    {"Stumped", "batstumped", "", kDesc, "Batters"},
    {"Hit Wicket", "bathitwkt", "", kDesc, "Batters"},
    {"Other Outs", "batother", "", kDesc, "Batters"},
    {"Comp. Innings", "compinns", "", kDesc, "Batters"},
    {"Fours", "fours", "", kDesc, "Batters"},
    {"Sixes", "sixes", "", kDesc, "Batters"},
}};

// Average, economy and strike rate run upwards because a lower figure is better. The Best Bowling
// key puts wickets first and fewer runs second: 5 for 20 gives 4980, 5 for 30 gives 4970 and 4 for
// 10 gives 3990. This holds while the runs stay below 1000.
constexpr std::array<SortOption, 21> kBowlingOrders{{
    {"Player Name", "", "", kAsc, "Bowlers"},
    {"Matches Played", "played", "", kDesc, "Bowlers"},
    {"Matches Bowled", "matchesbld", "", kDesc, "Bowlers"},
    {"Overs", "overs", "", kDesc, "Bowlers"},
    {"Maidens", "maidens", "", kDesc, "Bowlers"},
    {"Runs", "bowlruns", "", kDesc, "Bowlers"},
    {"Wickets", "bowlwkts", "bowlwkts > 0", kDesc, "Bowlers"},
    {"Average", "bowlave", "", kAsc, "Bowlers"},
    {"Economy", "runsover", "", kAsc, "Bowlers"},
    {"Strike Rate", "strikerate", "bowlwkts > 0", kAsc, "Bowlers"},
    {"Caught", "bowlcaught", "", kDesc, "Bowlers"},
    {"Bowled", "bowlbowled", "", kDesc, "Bowlers"},
    {"L.B.W.", "bowllbw", "", kDesc, "Bowlers"},
    {"Stumped", "bowlstumpe", "", kDesc, "Bowlers"},
    {"Hit Wicket", "bowlhitwkt", "", kDesc, "Bowlers"},
    {"Balls Bowled", "balls", "", kDesc, "Bowlers"},
    {"Wides", "wides", "", kDesc, "Bowlers"},
    {"No Balls", "noballs", "", kDesc, "Bowlers"},
    {"Five Wkt Innings", "fivewkts", "fivewkts > 0", kDesc, "Bowlers"},
    {"Ten Wkt Innings", "tenwkts", "tenwkts > 0", kDesc, "Bowlers"},
    {"Best Bowling", "((bestbwkts * 1000)- bestbruns )", "", kDesc, "Bowlers"},
}};

// The stumpings condition adds the matches kept, so a keeper with no stumpings is still listed.
// The counting word changes with the order, because the condition narrows the list to keepers or
// captains.
constexpr std::array<SortOption, 7> kFieldingOrders{{
    {"Player Name", "", "", kAsc, "Players"},
    {"Matches Played", "played", "", kDesc, "Players"},
    {"Run Outs Effected", "fldrunouts", "fldrunouts > 0", kDesc, "Players"},
    {"Catches Taken", "catches", "catches > 0", kDesc, "Players"},
    {"Stumpings Taken", "stumpings", "stumpings + keptwkt > 0", kDesc, "Keepers"},
    {"Matches Kept Wicket", "keptwkt", "keptwkt > 0", kDesc, "Keepers"},
    {"Matches Captained", "captained", "captained > 0", kDesc, "Captains"},
}};

// The register field whose value above 0 lets a row into the kind's list;
// empty: every row.
std::string_view rowField(std::string_view kind) {
  if (kind == "BAT") return "INNINGS";
  if (kind == "BOWL") return "OVERS";
  return {};
}

std::string helpTopic(std::string_view kind) {
  if (kind == "BAT") return "BATTING SORT OPTIONS";
  if (kind == "BOWL") return "BOWLING SORT OPTIONS";
  return "FIELDING SORT OPTIONS";
}

}  // namespace

// The spans point into constant tables that live as long as the program, so callers may keep them.
std::span<const SortOption> sortOptions(std::string_view kind) {
  if (kind == "BAT") return kBattingOrders;
  if (kind == "BOWL") return kBowlingOrders;
  if (kind == "FIELD") return kFieldingOrders;
  return {};
}

bool makeSortedCopy(std::string_view kind, const SortOption& option) {
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr) return false;
  // A TEMP still open from an earlier call is closed first, which frees the alias and the file to
  // be made anew.
  if (workspace().find(kSortedCopyAlias) != nullptr) workspace().close(kSortedCopyAlias);

  players->table().createWithStructure(std::filesystem::path(kSortedCopyTable));
  if (!netOpenFiles(true, kSortedCopyTable, kSortedCopyAlias)) {
    // Nothing will erase a copy that is not open: it goes now.
    std::error_code ignored;
    // This overload reports through the error code instead of throwing, so a file that cannot be
    // removed does not stop the return below. The index does not need removing because it is made
    // only after a successful opening.
    std::filesystem::remove(kSortedCopyTable, ignored);
    std::filesystem::remove("temp.dbt", ignored);
    workspace().select(players);
    return false;
  }
  dbf::WorkArea& copy = *workspace().find(kSortedCopyAlias);
  if (!option.key.empty()) {
    copy.createIndex({.file = std::filesystem::path(kSortedCopyIndex),
                      .key = std::string(option.key),
                      .condition = std::string(option.condition),
                      .descending = option.descending});
  }

  const std::string_view wanted = rowField(kind);
  // -1 switches the row test off, as for "FIELD". Otherwise a row must be above zero: a player
  // with 0 innings is not copied for "BAT", whichever order was chosen.
  const int field = wanted.empty() ? -1 : players->fieldIndex(wanted);
  const std::uint32_t record = players->recordNumber();
  for (players->goTop(); !players->eof(); players->skip()) {
    if (field >= 0 && !(players->number(field) > 0)) continue;
    copy.appendBlank();
    // Copying by position works because the copy was created from the register's own structure,
    // with the same fields in the same order.
    dbf::copyRecordByPosition(players->table(), copy.table());
  }
  copy.commit();
  // The loop leaves the register at its end, so the record noted before it is restored.
  players->goTo(record);

  workspace().select(&copy);
  copy.goTop();
  return true;
}

std::string indexOption(std::string_view kind) {
  TLR_OP("INDEXOPTION");
  const std::span<const SortOption> options = sortOptions(kind);
  if (options.empty()) return "ABORT";

  std::vector<std::string> items;
  for (const SortOption& option : options) items.emplace_back(option.text);
  kit::PickListOptions list;
  list.title = "ORDERED BY ...";
  list.colour = std::string(kit::kDialogColour);
  list.vertical = 'C';
  list.horizontal = 'R';
  list.helpTopic = helpTopic(kind);
  const int choice = kit::dispArray(true, items, list);
  // Choices count from 1, so choice 1 is options[0], and a number outside the list ends as "ABORT"
  // before it can be used as an index.
  if (choice < 1 || choice > static_cast<int>(options.size())) return "ABORT";
  const SortOption& option = options[static_cast<std::size_t>(choice - 1)];

  const kit::ScreenImage before = kit::screenSave();
  kit::waitMessage("Sorting", kit::kDialogColour);
  const bool made = makeSortedCopy(kind, option);
  // The screen is restored before the result is tested, so the wait message disappears after a
  // failure too.
  kit::screenRest(before);
  if (!made) return "ABORT";
  return reportInfo(option.text, option.population);
}

}  // namespace tlr::reports
