#include "registers/player_codes.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"

namespace tlr::registers {
namespace {

using xbase::Value;

// Registers with this many rows or fewer (reserved and deleted rows
// counted) make every player current: a new club has no history yet.
constexpr std::uint32_t kSmallRegisterRows = 24;
constexpr int kMatchesPerTeamType = 4;
constexpr int kAllTeamTypes = 100;

// Keeps a work area's order and record across a walk and puts them back.
class KeepPosition {
 public:
  explicit KeepPosition(dbf::WorkArea& area)
      : area_(area), order_(area.order()), record_(area.recordNumber()) {}
  ~KeepPosition() {
    area_.setOrder(order_);
    area_.goTo(record_);
  }
  KeepPosition(const KeepPosition&) = delete;
  KeepPosition& operator=(const KeepPosition&) = delete;

 private:
  dbf::WorkArea& area_;
  int order_;
  std::uint32_t record_;
};

void setCurrentOfPlayer(dbf::WorkArea& players, double code) {
  if (players.seek(Value::number(code, 4))) players.set("CURRENT", Value::logical(true));
}

}  // namespace

bool newCodeNumber() {
  TLR_OP("NEWCODENUMBER");
  dbf::WorkArea* area = workspace().selected();
  if (area == nullptr) return false;
  const int order = area->order();
  area->setOrder(0);
  area->goBottom();
  const double code = area->eof() ? 1 : area->get("CODE").asNumber() + 1;
  area->setOrder(order);
  area->appendBlank();
  area->set("CODE", Value::number(code));
  return true;
}

bool addNewPlayer(std::string_view mode, std::string_view name) {
  TLR_OP("AddNewPlayer");
  dbf::Workspace& ws = workspace();
  dbf::WorkArea* callerArea = ws.selected();
  dbf::WorkArea* players = ws.find("CUMULATE");
  if (players == nullptr) return false;

  std::string firstName;
  std::string surname;
  const bool import = mode == "IMPORT";
  if (import) {
    const std::string fullName = trimmed(name);
    if (fullName.empty()) {
      // A nameless player would stay in the register for ever under a made-up
      // name, so the faulty call adds nobody.
      kit::errorBeep();
      kit::alertBox("CODING ERROR: No name passed to AddNewPlayer()");
      return false;
    }
    const auto blank = fullName.find(' ');
    if (blank == std::string::npos) {
      surname = fullName;
    } else {
      firstName = trimmed(fullName.substr(0, blank));
      surname = trimmed(fullName.substr(blank + 1));
    }
  }

  ws.select(players);
  newCodeNumber();
  players->set("BSDETAILS", Value::memo(std::string(kNotYetBatted)));
  players->set("DEBUTDATA", Value::memo(std::string(kNotYetPlayed)));
  players->set("BESTBOWL", Value::memo(std::string(kNotBowled)));
  players->set("BOWLAVE", Value::number(999, 6, 2));
  players->set("CURRENT", Value::logical(true));
  if (import) {
    std::string initials;
    if (!firstName.empty()) {
      initials += static_cast<char>(std::toupper(static_cast<unsigned char>(firstName[0])));
    }
    initials += '.';
    players->set("FIRSTNAME", Value::text(firstName));
    players->set("SURNAME", Value::text(surname));
    players->set("INITIALS", Value::text(initials));
  }
  if (callerArea != nullptr) ws.select(callerArea);
  return true;
}

void setAllCurrent(bool value) {
  TLR_OP("SETALLCURRENT");
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr) return;
  KeepPosition keep(*players);
  // Natural order: changing the flag must not move rows within the walk.
  players->setOrder(0);
  for (players->goTop(); !players->eof(); players->skip()) {
    if (players->get("CODE").asNumber() > 0) players->set("CURRENT", Value::logical(value));
  }
}

void makeCurrent(int teamTypeCode) {
  TLR_OP("MAKECURRENT");
  dbf::Workspace& ws = workspace();
  dbf::WorkArea* players = ws.find("CUMULATE");
  dbf::WorkArea* indiv = ws.find("INDIV");
  if (players == nullptr || indiv == nullptr) return;

  int matchesToTake = kMatchesPerTeamType;
  if (teamTypeCode == kAllTeamTypes) {
    dbf::WorkArea* teamTypes = ws.find("TEAMTYPE");
    matchesToTake *= teamTypes != nullptr ? static_cast<int>(teamTypes->recordCount()) : 0;
  }
  if (players->recordCount() <= kSmallRegisterRows) {
    setAllCurrent(true);
    return;
  }
  setAllCurrent(false);

  bool anyCounted = false;
  {
    // The register is put back last: putting INDIV back moves the register
    // through their relation, and that seek of a code in the caller's order
    // (a name order, say) would leave it at the end.
    KeepPosition keepPlayers(*players);
    KeepPosition keepIndiv(*indiv);
    players->setOrder(1);  // code order
    indiv->setOrder(1);    // match-key order
    if (dbf::WorkArea* match = ws.find("MATCH")) {
      indiv->seek(Value::text(match->get("MATCHDATE").asDate().dtos()), true);
      if (indiv->eof()) indiv->goBottom();
    } else {
      indiv->goBottom();
    }

    int matchesTaken = 0;
    xbase::Date previousDate;
    double previousTeamType = -1;
    for (; !indiv->bof() && !indiv->eof(); indiv->skip(-1)) {
      const double code = indiv->get("CODE").asNumber();
      const double teamType = indiv->get("TEAMTYPE").asNumber();
      if (!indiv->get("CLUBPLAYER").asLogical() || code <= 0) continue;
      if (teamTypeCode != kAllTeamTypes && teamType != teamTypeCode) continue;
      const xbase::Date date = indiv->get("MATCHDATE").asDate();
      if (!anyCounted || date != previousDate || teamType != previousTeamType) {
        if (++matchesTaken > matchesToTake) break;
        previousDate = date;
        previousTeamType = teamType;
      }
      anyCounted = true;
      setCurrentOfPlayer(*players, code);
    }
  }
  if (!anyCounted) setAllCurrent(true);
}

}  // namespace tlr::registers
