#include "data/validators_match.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "data/validators_support.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr {

namespace {

using kit::trimmed;
using kit::upperCase;
using validators::AreaPosition;
using validators::padRight;
using validators::positionOnCode;
using validators::refuse;
using validators::sameHundredths;
using xbase::Value;

// Orders of the permanent tables used here: FIXTURES and INDIV by match key,
// TEAMTYPE and CUMULATE by code (their first), OPPONENT by code (its second).
constexpr int kFixturesByMatchKey = 1;
constexpr int kIndivByMatchKey = 1;
constexpr int kTeamTypeByCode = 1;
constexpr int kPlayerByCode = 1;
constexpr int kOpponentByCode = 2;

constexpr int kTeamTypeKeyWidth = 3;

// The lowest and highest start time a match can have.
constexpr double kEarliestStart = 9.0;
constexpr double kLatestStart = 21.0;

constexpr std::string_view kNotRecorded = "<not recorded>";

constexpr std::array<std::string_view, 8> kEditSheetAliases = {
    "CLUB1", "OPPS1", "CLUB2", "OPPS2", "CLUB1A", "OPPS1A", "CLUB2A", "OPPS2A"};

std::string numberText(double number) {
  return trimmed(xbase::str(number, 10));
}

// The register's name of a player: first name and surname, or without a
// first name the initials (when they say more than one letter) and surname.
std::string registerName(int code) {
  dbf::WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr || !positionOnCode("CUMULATE", kPlayerByCode, code)) return {};
  const std::string first = trimmed(players->get("FIRSTNAME").asText());
  const std::string initials = trimmed(players->get("INITIALS").asText());
  const std::string surname = trimmed(players->get("SURNAME").asText());
  if (!first.empty()) return first + " " + surname;
  if (initials.size() >= 2) return initials + " " + surname;
  return surname;
}

std::string teamTypeName(int code) {
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  if (teamTypes == nullptr || !positionOnCode("TEAMTYPE", kTeamTypeByCode, code)) return {};
  return trimmed(teamTypes->get("TEAMNAME").asText());
}

// Asks about each club row of INDIV of the match's day that has the player
// at the same start time in another match; false when the user does not
// keep him.
bool keptDespiteOtherMatch(int code, xbase::Date matchDate, double startTime, int teamType) {
  dbf::WorkArea* indiv = workspace().find("INDIV");
  if (indiv == nullptr || matchDate.isEmpty()) return true;
  bool keep = true;
  AreaPosition keepIndiv(*indiv);
  indiv->setOrder(kIndivByMatchKey);
  indiv->seek(Value::text(matchDate.dtos()), true);
  for (; !indiv->eof() && indiv->get("MATCHDATE").asDate() == matchDate; indiv->skip()) {
    // The rows of the match itself (same day, team type and start time) are
    // the match being edited, not another one.
    if (!indiv->get("CLUBPLAYER").asLogical() ||
        static_cast<int>(indiv->get("CODE").asNumber()) != code ||
        !sameHundredths(indiv->get("STARTTIME").asNumber(), startTime) ||
        static_cast<int>(indiv->get("TEAMTYPE").asNumber()) == teamType) {
      continue;
    }
    kit::errorBeep();
    const int answer = kit::alertBox(
        "You have selected \"" + registerName(code) +
            "\" but this player is already recorded as playing for \"" +
            teamTypeName(static_cast<int>(indiv->get("TEAMTYPE").asNumber())) +
            "\" team on the same day at the same time!;;Do you wish to keep this selection?",
        {"No", "Yes"}, kit::kErrorColour, 'B');
    if (answer != 2) keep = false;
  }
  return keep;
}

// Remembers the records of several tables and puts each back, in the order
// listed, when it goes out of scope.
class RecordsKept {
 public:
  explicit RecordsKept(std::initializer_list<std::string_view> aliases) {
    for (std::string_view alias : aliases) {
      if (dbf::WorkArea* area = workspace().find(alias))
        kept_.emplace_back(area, area->recordNumber());
    }
  }
  ~RecordsKept() {
    for (auto& [area, record] : kept_) area->goTo(record);
  }
  RecordsKept(const RecordsKept&) = delete;
  RecordsKept& operator=(const RecordsKept&) = delete;

 private:
  std::vector<std::pair<dbf::WorkArea*, std::uint32_t>> kept_;
};

}  // namespace

bool checkPdMatch(xbase::Date matchDate) {
  TLR_OP("CHECKPDMATCH");
  const xbase::Date today = xbase::Date::today();
  if (matchDate <= today) return true;
  refuse("ERROR:  Post-dated matches are not acceptable!;     Current system date is \"" +
         kit::shortDate(today) + "\".");
  return false;
}

bool validStartTime(double startTime) {
  TLR_OP("VALIDSTARTTIME");
  if (startTime == 0) {
    refuse(
        "ERROR:  Match \"Start-time\" must be entered.;      Remember to use the 24-hour clock!");
    return false;
  }
  if (startTime < kEarliestStart || startTime > kLatestStart) {
    refuse(
        "ERROR:  Match \"Start-time\" must be be between 09.00 and 21.00 hrs.;     Remember to use "
        "the 24-hour clock!");
    return false;
  }
  return true;
}

MatchDupAnswer checkMatchDup(xbase::Date matchDate, int teamType, double startTime,
                             std::string_view mode) {
  TLR_OP("CHECKMATCHDUP");
  if (matchDate > xbase::Date::today() || mode == "VIEW") return MatchDupAnswer::None;
  dbf::WorkArea* fixtures = workspace().find("FIXTURES");
  if (fixtures == nullptr) return MatchDupAnswer::None;

  workspace().select(fixtures);
  const bool leaveOutCurrent = mode != "NEW" && mode != "IMPORT";
  bool duplicate = false;
  double duplicateOpponent = 0;
  {
    AreaPosition keep(*fixtures);
    fixtures->setOrder(kFixturesByMatchKey);
    if (fixtures->seek(Value::text(matchDate.dtos() + xbase::str(teamType, kTeamTypeKeyWidth)))) {
      for (; !fixtures->eof() && fixtures->get("MATCHDATE").asDate() == matchDate &&
             static_cast<int>(fixtures->get("TEAMTYPE").asNumber()) == teamType;
           fixtures->skip()) {
        if (leaveOutCurrent && fixtures->recordNumber() == keep.record()) continue;
        if (sameHundredths(fixtures->get("STARTTIME").asNumber(), startTime)) {
          duplicate = true;
          duplicateOpponent = fixtures->get("OPPS").asNumber();
          break;
        }
      }
    }
  }
  // Putting FIXTURES back moved its related registers; OPPONENT is wanted on
  // the duplicate's opponent, TEAMTYPE on the team type asked about.
  MatchDupAnswer answer = MatchDupAnswer::None;
  if (duplicate) {
    std::string opponentName;
    if (positionOnCode("OPPONENT", kOpponentByCode, duplicateOpponent)) {
      opponentName = trimmed(workspace().find("OPPONENT")->get("TEAMNAME").asText());
    }
    kit::errorBeep();
    const bool importing = mode == "IMPORT";
    const int button = kit::alertBox(
        "DUPLICATE:  A match already exists in the database for this same Team-Type on the same "
        "date with the same start-time;against " +
            opponentName,
        {importing ? "Abort Import" : "Re-Enter"}, kit::kErrorColour, 'B');
    answer = importing || button != 1 ? MatchDupAnswer::Abandon : MatchDupAnswer::ReEnter;
  }
  if (dbf::WorkArea* match = workspace().find("MATCH")) workspace().select(match);
  positionOnCode("TEAMTYPE", kTeamTypeByCode, teamType);
  return answer;
}

bool notEntered(ui::FieldCheck& check) {
  const std::string buffer = check.value.asText();
  if (trimmed(buffer).empty()) {
    check.field.binding.set(Value::text(padRight(kNotRecorded, buffer.size())));
  }
  return true;
}

xbase::Date obstructionLawChangeDate() {
  return xbase::Date::fromYmd(2017, 10, 1);
}

int checkObstLawChangeDate(xbase::Date oldDate, std::string_view mode) {
  TLR_OP("CHECKOBSTLAWCHANGEDATE");
  if (mode != "EDIT") return 0;
  dbf::WorkArea* current = workspace().selected();
  if (current == nullptr || current->fieldIndex("MATCHDATE") < 0) return 0;
  const xbase::Date newDate = current->get("MATCHDATE").asDate();
  const xbase::Date lawChange = obstructionLawChangeDate();
  if (newDate == oldDate || (newDate > lawChange) == (oldDate > lawChange)) return 0;
  if (!checkObstructionHowOut(findOpenEditFiles())) return 0;
  kit::errorBeep();
  kit::alertBox(
      "WARNING:  Unable to proceed with requested date change!;;The match being edited contains "
      "a dismissal(s) that includes an;Obstruction-type wicket like \"Handled the Ball\" or "
      "\"Obstructing the Field\".;;On \"01-Oct-2017\" the MCC changed the Law regarding these "
      "types of dismissal so the application requires that you \"DELETE\" the old match and "
      "re-enter as \"ADD NEW MATCH\".",
      {}, "w+/r,w+/b", 'B');
  return 1;
}

std::vector<std::string> findOpenEditFiles() {
  std::vector<std::string> open;
  for (std::string_view alias : kEditSheetAliases) {
    if (workspace().find(alias) != nullptr) open.emplace_back(alias);
  }
  return open;
}

bool checkObstructionHowOut(const std::vector<std::string>& aliases) {
  TLR_OP("CHECKOBSTRUCTIONHOWOUT");
  for (const std::string& alias : aliases) {
    dbf::WorkArea* sheet = workspace().find(alias);
    if (sheet == nullptr) continue;
    AreaPosition keep(*sheet);
    for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
      const std::string howOut = upperCase(sheet->get("HOWOUT").asText());
      if (howOut.find("HANDLED") != std::string::npos ||
          howOut.find("OBSTRUCT") != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

bool duplicatePlayer(const std::variant<int, std::string>& codeOrName) {
  TLR_OP("DUPLICATEPLAYER");
  dbf::WorkArea* sheet = workspace().selected();
  if (sheet == nullptr) return true;
  // Reading INDIV moves the tables related to it; all go back as they were.
  const RecordsKept registers({"FIXTURES", "CUMULATE", "OPPONENT", "TEAMTYPE"});

  bool accepted = true;
  {
    AreaPosition keep(*sheet);
    const int* code = std::get_if<int>(&codeOrName);
    const std::string name = code ? std::string() : trimmed(std::get<std::string>(codeOrName));
    for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
      // The row being filled in may still be blank; the others end at the
      // first blank one.
      if (sheet->recordNumber() == keep.record()) continue;
      const std::string rowName = trimmed(sheet->get("NAME").asText());
      if (rowName.empty()) break;
      const bool same =
          code ? static_cast<int>(sheet->get("CODE").asNumber()) == *code : rowName == name;
      if (same) {
        refuse("ERROR:  Player \"" + rowName + "\" has already been entered for Batter " +
               numberText(sheet->get("BATORDER").asNumber()) + ";Player's names must be unique.");
        accepted = false;
        break;
      }
    }
    if (accepted && code != nullptr) {
      // The match being entered gives the day and start time: its sheets'
      // rows carry them only once the match is saved.
      dbf::WorkArea* match = workspace().find("MATCH");
      if (match != nullptr) {
        accepted = keptDespiteOtherMatch(*code, match->get("MATCHDATE").asDate(),
                                         match->get("STARTTIME").asNumber(),
                                         static_cast<int>(match->get("TEAMTYPE").asNumber()));
      }
    }
  }
  workspace().select(sheet);
  return accepted;
}

}  // namespace tlr
