#include "registers/memberships.h"

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/title.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"
#include "registers/vari_browse.h"

namespace tlr::registers {

namespace {

using xbase::Date;
using xbase::Value;

// Orders of the player register: by code; every real player by name.
constexpr int kPlayersByCode = 1;
constexpr int kAllPlayers = 2;

// The membership work table and its two indexes, by code and by name.
constexpr std::string_view kMemberFile = "member.dbf";
constexpr std::string_view kMemberAlias = "MEMBER";
constexpr std::string_view kMemberCodeIndex = "member.ntx";
constexpr std::string_view kMemberNameIndex = "member1.ntx";

void drawFrame(std::string_view heading) {
  kit::resetScreen(titleText());
  kit::centreTop(heading, kit::kTextColour);
}

// CONTROL's season break, when one is set.
struct SeasonBreak {
  bool set = false;
  int month = 0;
  int day = 0;
};

SeasonBreak seasonBreak() {
  SeasonBreak found;
  if (dbf::WorkArea* control = workspace().find("CONTROL")) {
    found.set = control->get("SPLITYEAR").asLogical();
    found.month = static_cast<int>(control->get("SPLITMONTH").asNumber());
    found.day = static_cast<int>(control->get("SPLITDAY").asNumber());
  }
  return found;
}

// The membership work table made anew and opened exclusively, its code
// order first. False when it could not be; the user has been told.
bool openMemberTable() {
  try {
    dbf::Table::create(
        kMemberFile,
        {{"CODE", 'N', 4, 0}, {"NAME", 'C', 25, 0}, {"MEMBER", 'L', 1, 0}, {"PLAYED", 'N', 3, 0}});
    if (!netOpenFiles(true, kMemberFile, kMemberAlias)) return false;
    dbf::WorkArea& members = *workspace().find(kMemberAlias);
    for (const auto& [file, key] :
         {std::pair{kMemberCodeIndex, "code"}, std::pair{kMemberNameIndex, "name"}}) {
      dbf::IndexDef index;
      index.file = std::string(file);
      index.key = key;
      members.createIndex(index);
    }
    members.setOrder(1);
  } catch (const dbf::DbfError& error) {
    kit::errorBeep();
    kit::alertBox(kit::errorText(error));
    return false;
  }
  return true;
}

void eraseMemberTable() {
  workspace().close(kMemberAlias);
  for (std::string_view file : {kMemberFile, kMemberCodeIndex, kMemberNameIndex}) {
    os::eraseFile(file);  // a file that is not there is no error
  }
}

// The work table's row of each club player of the first innings pair (one
// row per match) from INDIV's current row on, with his name and flag from
// the register and his matches counted.
void countPlayers(dbf::WorkArea& indiv, dbf::WorkArea& members, dbf::WorkArea& players) {
  for (; !indiv.eof(); indiv.skip()) {
    const double innings = indiv.get("INNINGS").asNumber();
    const double code = indiv.get("CODE").asNumber();
    if (!indiv.get("CLUBPLAYER").asLogical() || code <= 0 || (innings != 1 && innings != 2)) {
      continue;
    }
    if (members.eof()) {
      // INDIV's relations have put the register on him (and missed him in
      // the work table).
      members.appendBlank();
      members.set("CODE", Value::number(code, 4));
      members.set("NAME", Value::text(playerListName(players, 25)));
      members.set("MEMBER", Value::logical(players.get("MEMBER").asLogical()));
    }
    members.set("PLAYED", Value::number(members.get("PLAYED").asNumber() + 1, 3));
    members.commit();
  }
}

}  // namespace

Date membershipSeasonStart(Date today, bool splitSeason, int breakMonth, int breakDay) {
  if (!splitSeason) return Date::fromYmd(today.year(), 1, 1);
  // A break on a day some years lack (29 February) falls on the month's
  // last day in those years.
  const auto breakIn = [&](int year) {
    for (int day = breakDay; day > 0; --day) {
      const Date date = Date::fromYmd(year, breakMonth, day);
      if (!date.isEmpty()) return date;
    }
    return Date::fromYmd(year, 1, 1);
  };
  const Date thisYear = breakIn(today.year());
  return today >= thisYear ? thisYear : breakIn(today.year() - 1);
}

void resetMemberships() {
  TLR_OP("RESETMEMBERSHIPS");
  const kit::ScreenImage screen = kit::screenSave();
  drawFrame("RESET MEMBERSHIPS");
  kit::errorBeep();
  const int answer = kit::alertBox(
      "WARNING:  This will set every Player's Membership Paid flag to NO !;Do you wish to "
      "continue?",
      {"No", "Yes"}, kit::kErrorColour);
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (answer == 2 && players != nullptr) {
    players->setOrder(kAllPlayers);
    for (players->goTop(); !players->eof(); players->skip()) {
      players->set("MEMBER", Value::logical(false));
    }
    players->commit();
    kit::alertBox("All done", {}, kit::kDialogColour);
    players->setOrder(kPlayersByCode);
  }
  kit::screenRest(screen);
}

void membershipCheck(Date today) {
  TLR_OP("MEMBERSHIPCHECK");
  const kit::ScreenImage screen = kit::screenSave();
  drawFrame("MEMBERSHIP CHECK");
  const SeasonBreak split = seasonBreak();
  const Date start = membershipSeasonStart(today, split.set, split.month, split.day);

  dbf::WorkArea* indiv = workspace().find("INDIV");
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (indiv == nullptr || players == nullptr) return;
  dbf::WorkArea* selected = workspace().selected();
  indiv->setOrder(1);
  indiv->seek(Value::text(start.dtos()), true);
  if (indiv->eof()) {
    kit::alertBox("No matches have been recorded for the current season!");
    kit::screenRest(screen);
    return;
  }
  const std::uint32_t first = indiv->recordNumber();
  if (!openMemberTable()) {
    eraseMemberTable();
    kit::screenRest(screen);
    return;
  }
  try {
    dbf::WorkArea& members = *workspace().find(kMemberAlias);
    indiv->setRelation(members, "code");
    indiv->goTo(first);
    countPlayers(*indiv, members, *players);
    variBrowse("MEMBERSHIP");
  } catch (...) {
    eraseMemberTable();
    throw;
  }
  eraseMemberTable();
  if (selected != nullptr) workspace().select(selected);
  kit::screenRest(screen);
}

}  // namespace tlr::registers
