// The fixture every scorecard entry test shares: a new club ("Anytown CC")
// in a temporary data folder, built by the program's own creation code and
// opened as the menu has it; a headless 30 x 80 screen with scripted keys
// and a watcher of the boxes; writers of register rows, of the work tables
// of a new match and of sheet rows; readers of the tables in the program and
// with python3-dbf; and a second process that holds a table.
//
//   class MyScreenTest : public tlr::test::EntryTest {};
//   TEST_F(MyScreenTest, ...) {
//     const std::vector<int> codes = data.addPlayers(11);
//     data.createWorkTables(1);
//     data.nameSheet("CLUB1", 11);
//     screen.type("...").press(term::key::Enter);
//     EXPECT_TRUE(screen.run([] { ... }));
//     EXPECT_EQ(data.readTable("club1.dbf", {"NAME", "SCORE"}), "...");
//   }
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/create.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"
#include "tests/data/open_test_support.h"
#include "tests/data/validators_fixture.h"
#include "tests/support/deadline.h"
#include "tests/support/headless.h"

namespace tlr::test {

inline constexpr std::string_view kClubName = "Anytown CC";

// A format of matches in the team-type register.
struct TeamTypeRow {
  std::string name = "Saturday League";
  char period = 'O';  // "O" overs, "D" days, "B" hundred balls
  int duration = 40;
  int ballsOver = 6;
  bool draw = true;
  bool points = false;
  bool junior = false;
};

// A field of a row and the value to write into it.
using FieldValues = std::initializer_list<std::pair<std::string_view, xbase::Value>>;

// A value as the readers below show it: texts without their trailing
// blanks, whole numbers without decimals, logicals "T"/"F", dates YYYYMMDD.
inline std::string shownValue(const xbase::Value& value) {
  switch (value.type()) {
    case xbase::Type::Text:
    case xbase::Type::Memo: {
      std::string text = value.asText();
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    }
    case xbase::Type::Number: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%g", value.asNumber());
      return buffer;
    }
    case xbase::Type::Logical:
      return value.asLogical() ? "T" : "F";
    case xbase::Type::Date:
      return value.asDate().isEmpty() ? "" : value.asDate().dtos();
    default:
      return "";
  }
}

// Another program on the same data folder that opens a table exclusively
// and holds it until release() (or the object goes): a forked child, so
// nothing of this process's tables is shared with its opening.
class TableHeldElsewhere {
 public:
  explicit TableHeldElsewhere(const std::filesystem::path& file) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) std::abort();
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready_[0]);
      ::close(release_[1]);
      dbf::OpenOutcome outcome = dbf::Table::open(file, dbf::Sharing::Exclusive);
      const char held = outcome.status == dbf::OpenStatus::Opened ? 'y' : 'n';
      (void)!::write(ready_[1], &held, 1);
      char ignored;
      (void)!::read(release_[0], &ignored, 1);  // returns when the parent lets go
      ::_exit(0);
    }
    ::close(ready_[1]);
    ::close(release_[0]);
    pollfd wait{ready_[0], POLLIN, 0};
    char held = 'n';
    if (::poll(&wait, 1, kHangDeadlineMs) == 1) (void)!::read(ready_[0], &held, 1);
    holding_ = held == 'y';
  }
  ~TableHeldElsewhere() { release(); }
  TableHeldElsewhere(const TableHeldElsewhere&) = delete;
  TableHeldElsewhere& operator=(const TableHeldElsewhere&) = delete;

  bool holding() const { return holding_; }
  void release() {
    if (child_ <= 0) return;
    ::close(release_[1]);
    int status = 0;
    ::waitpid(child_, &status, 0);
    ::close(ready_[0]);
    child_ = 0;
  }

 private:
  int ready_[2];
  int release_[2];
  pid_t child_ = 0;
  bool holding_ = false;
};

// The club's data folder: the permanent tables open (CUMULATE in code
// order), the club name set, the date style day/month/year. The store's
// boxes (opening refusals) are answered by `storeUi` (Esc, as Abort, when
// it has no answers left).
class EntryData {
  testing::DataFolder folder_;  // first: the working folder outlives the tables

 public:
  EntryData() {
    dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
    appBuild();
    if (reindexFiles() != ReindexResult::Completed || !initFiles("FUNC")) {
      ADD_FAILURE() << "the data folder could not be built";
      return;
    }
    setControl("CLUBNAME", xbase::Value::text(std::string(kClubName)));
    xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
    storeUi.boxes.clear();
  }
  ~EntryData() {
    workspace().closeAll();
    xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  }
  EntryData(const EntryData&) = delete;
  EntryData& operator=(const EntryData&) = delete;

  const std::filesystem::path& folder() const { return folder_.path(); }
  // Whether the folder holds a file of exactly that name.
  bool has(std::string_view exactName) const { return folder_.has(exactName); }

  static dbf::WorkArea& table(std::string_view alias) {
    dbf::WorkArea* area = workspace().find(alias);
    if (area == nullptr) throw std::runtime_error("not open: " + std::string(alias));
    return *area;
  }
  static bool isOpen(std::string_view alias) { return workspace().find(alias) != nullptr; }

  static void setControl(std::string_view field, const xbase::Value& value) {
    dbf::WorkArea& control = table("CONTROL");
    control.goTop();
    control.set(field, value);
    control.commit();
  }

  // ---- The registers ----

  // Appends a current member with the next register code and gives the code.
  static int addPlayer(std::string_view surname, std::string_view firstName,
                       std::string_view initials) {
    const int code = nextCode("CUMULATE");
    dbf::WorkArea& players = table("CUMULATE");
    players.appendBlank();
    players.set("CODE", xbase::Value::number(code, 4));
    players.set("SURNAME", xbase::Value::text(std::string(surname)));
    players.set("FIRSTNAME", xbase::Value::text(std::string(firstName)));
    players.set("INITIALS", xbase::Value::text(std::string(initials)));
    players.set("CURRENT", xbase::Value::logical(true));
    players.set("MEMBER", xbase::Value::logical(true));
    players.commit();
    return code;
  }

  // Registers `count` players (at most 22) from a fixed list of distinct
  // names (surnames in alphabetical order) and gives their codes.
  static std::vector<int> addPlayers(int count) {
    std::vector<int> codes;
    for (int i = 0; i < count && i < static_cast<int>(kPlayerNames.size()); ++i) {
      const auto& [surname, firstName, initials] = kPlayerNames[static_cast<std::size_t>(i)];
      codes.push_back(addPlayer(surname, firstName, initials));
    }
    return codes;
  }

  // The register name form a club row carries: trimmed initials and a blank
  // when they have two characters or more, then the surname, in capitals.
  static std::string registerName(int code) {
    dbf::WorkArea& players = table("CUMULATE");
    const int order = players.order();
    players.setOrder(1);
    std::string name;
    if (players.seek(xbase::Value::number(code, 4))) {
      const std::string initials = shownValue(players.get("INITIALS"));
      if (initials.size() >= 2) name = initials + " ";
      name += shownValue(players.get("SURNAME"));
    }
    players.setOrder(order);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }

  static int addTeamType(const TeamTypeRow& wanted = {}) {
    const int code = nextCode("TEAMTYPE");
    dbf::WorkArea& teamTypes = table("TEAMTYPE");
    teamTypes.appendBlank();
    teamTypes.set("CODE", xbase::Value::number(code, 3));
    teamTypes.set("TEAMNAME", xbase::Value::text(wanted.name));
    teamTypes.set("PERIOD", xbase::Value::text(std::string(1, wanted.period)));
    teamTypes.set("DURATION", xbase::Value::number(wanted.duration, 3));
    teamTypes.set("BALLSOVER", xbase::Value::number(wanted.ballsOver, 1));
    teamTypes.set("DRAW", xbase::Value::logical(wanted.draw));
    teamTypes.set("POINTS", xbase::Value::logical(wanted.points));
    teamTypes.set("JUNIORTEAM", xbase::Value::logical(wanted.junior));
    teamTypes.commit();
    return code;
  }

  static int addOpponent(std::string_view name) {
    const int code = nextCode("OPPONENT");
    dbf::WorkArea& opponents = table("OPPONENT");
    opponents.appendBlank();
    opponents.set("CODE", xbase::Value::number(code, 3));
    opponents.set("TEAMNAME", xbase::Value::text(std::string(name)));
    opponents.commit();
    return code;
  }

  // ---- The work tables ----

  // The work tables of a new match (1 or 2 innings a side), as the entry
  // driver creates them; the aliases opened.
  std::vector<std::string> createWorkTables(int inningsPerSide) {
    aliases = entry::createEntryFiles(inningsPerSide, "NEW");
    EXPECT_FALSE(aliases.empty()) << "the work tables could not be created";
    return aliases;
  }

  static void setMatch(FieldValues fields) {
    dbf::WorkArea& match = table(entry::kMatchAlias);
    match.goTop();
    for (const auto& [name, value] : fields) match.set(name, value);
    match.commit();
  }

  // The match as the details form leaves it for a new match: date, team
  // type with its format and duration, opponent with its name, start time.
  static void startMatch(int teamType, int opponent, xbase::Date date, double startTime = 0) {
    dbf::WorkArea& teamTypes = table("TEAMTYPE");
    dbf::WorkArea& opponents = table("OPPONENT");
    const std::string period = findByCode(teamTypes, teamType, "PERIOD");
    const std::string duration = findByCode(teamTypes, teamType, "DURATION");
    setMatch({{"MATCHDATE", xbase::Value::date(date)},
              {"TEAMTYPE", xbase::Value::number(teamType, 3)},
              {"OPPS", xbase::Value::number(opponent, 3)},
              {"OPPSNAME", xbase::Value::text(findByCode(opponents, opponent, "TEAMNAME"))},
              {"PERIOD", xbase::Value::text(period)},
              {"DURATION", xbase::Value::number(duration.empty() ? 0 : std::stod(duration), 3)},
              {"STARTTIME", xbase::Value::number(startTime, 5, 2)}});
  }

  // Writes fields on the sheet row at a batting position, appending the
  // row (with CLUBPLAYER as for the sheet) when the sheet has none. The
  // sheet's order is kept; it is left on that row.
  static void setRow(std::string_view alias, int batOrder, FieldValues fields) {
    dbf::WorkArea& sheet = table(alias);
    const int order = sheet.order();
    sheet.setOrder(entry::kOrderCard);
    if (!sheet.seek(xbase::Value::number(batOrder, 2))) {
      sheet.appendBlank();
      sheet.set("BATORDER", xbase::Value::number(batOrder, 2));
      sheet.set("CLUBPLAYER", xbase::Value::logical(entry::isClubSheet(alias)));
    }
    for (const auto& [name, value] : fields) sheet.set(name, value);
    sheet.commit();
    sheet.setOrder(order);
  }

  // Names the first `players` rows of a sheet as the names screen leaves
  // them: on a club sheet the registered players with codes 1, 2, ... (add
  // them first) in the register name form; on an opposition sheet the
  // names of kOppositionNames with the batting position as code. The
  // captain and keeper marks go on the rows at those positions (0: none).
  static void nameSheet(std::string_view alias, int players, int captain = 1, int keeper = 2) {
    const bool club = entry::isClubSheet(alias);
    for (int position = 1; position <= players; ++position) {
      const std::string name = club ? registerName(position)
                                    : std::string(kOppositionNames[static_cast<std::size_t>(
                                          (position - 1) % kOppositionNames.size())]);
      setRow(alias, position,
             {{"CODE", xbase::Value::number(position, 4)},
              {"NAME", xbase::Value::text(name)},
              {"CAPTAIN", xbase::Value::text(position == captain ? "*" : " ")},
              {"WKEEPER", xbase::Value::text(position == keeper ? "+" : " ")}});
    }
  }

  // Sets a field on the extras row of that name ("Byes" ...).
  static void setExtras(std::string_view alias, std::string_view extrasName, int runs) {
    for (const entry::ExtrasRow& extras : entry::kExtrasRows) {
      if (extras.name == extrasName) {
        setRow(alias, extras.batOrder, {{"SCORE", xbase::Value::number(runs, 3)}});
      }
    }
  }

  // One field of the sheet row at a batting position, as shownValue()
  // gives it; empty when the sheet has no such row. The order is kept.
  static std::string field(std::string_view alias, int batOrder, std::string_view name) {
    dbf::WorkArea& sheet = table(alias);
    const int order = sheet.order();
    sheet.setOrder(entry::kOrderCard);
    const bool found = sheet.seek(xbase::Value::number(batOrder, 2));
    std::string value = found ? shownValue(sheet.get(name)) : "";
    sheet.setOrder(order);
    return value;
  }

  // One field of every row a walk of the area in `order` visits, as
  // shownValue() gives it. The order and the record are kept.
  static std::vector<std::string> column(std::string_view alias, int order,
                                         std::string_view field) {
    dbf::WorkArea& area = table(alias);
    const int oldOrder = area.order();
    const std::uint32_t oldRecord = area.recordNumber();
    area.setOrder(order);
    std::vector<std::string> values;
    for (area.goTop(); !area.eof(); area.skip()) values.push_back(shownValue(area.get(field)));
    area.setOrder(oldOrder);
    area.goTo(oldRecord);
    return values;
  }

  // ---- Reading the files with python3-dbf ----

  // Which records readTable() gives: every one, only those not deleted, or
  // every one behind a mark ("*" deleted, " " live).
  enum class Records { All, Live, Marked };

  // The records of a table file, one line each: the fields asked for (all
  // when none), separated by "|", each shown as shownValue() does; a blank
  // number or logical reads as empty. Pending changes are written first.
  static std::string readTable(std::string_view file,
                               std::initializer_list<std::string_view> fields = {},
                               Records records = Records::All) {
    workspace().commitAll();
    std::string script = kReadScript;
    switch (records) {
      case Records::All:
        script += "    print('|'.join(show(r[n.lower()]) for n in names))\n";
        break;
      case Records::Live:
        script +=
            "    if dbf.is_deleted(r): continue\n"
            "    print('|'.join(show(r[n.lower()]) for n in names))\n";
        break;
      case Records::Marked:
        script +=
            "    mark = '*' if dbf.is_deleted(r) else ' '\n"
            "    print(mark + '|'.join(show(r[n.lower()]) for n in names))\n";
        break;
    }
    std::vector<std::string> argv{"/usr/bin/python3", "-c", script, std::string(file)};
    for (std::string_view field : fields) argv.emplace_back(field);
    return testing::runAndRead(argv);
  }

  // "<fields> <records>" of a table file as python3-dbf reads it.
  static std::string tableShape(std::string_view file) {
    workspace().commitAll();
    return testing::runAndRead({"/usr/bin/python3", "-c",
                                "import sys, dbf\n"
                                "t = dbf.Table(sys.argv[1], codepage='cp437')\n"
                                "t.open(dbf.READ_ONLY)\n"
                                "print(len(t.field_names), len(t), end='')\n",
                                std::string(file)});
  }

  testing::ScriptedStoreUi storeUi;
  std::vector<std::string> aliases;  // of the last createWorkTables()

  using PlayerName = std::array<std::string_view, 3>;  // surname, first name, initials
  static constexpr std::array<PlayerName, 22> kPlayerNames{{
      {"Adams", "Alan", "A.J."},     {"Baker", "Brian", "B"},      {"Clarke", "Colin", "C.D."},
      {"Davies", "David", "D.W."},   {"Evans", "Edward", "E"},     {"Fletcher", "Frank", "F.G."},
      {"Green", "George", "G.H."},   {"Harris", "Henry", "H"},     {"Irving", "Ian", "I.M."},
      {"Jones", "James", "J.R."},    {"King", "Keith", "K.L."},    {"Lewis", "Leonard", "L"},
      {"Morgan", "Martin", "M.N."},  {"Nash", "Neil", "N.P."},     {"Owen", "Oliver", "O"},
      {"Parker", "Peter", "P.Q."},   {"Quinn", "Quentin", "Q.R."}, {"Roberts", "Richard", "R"},
      {"Smith", "Simon", "S.T."},    {"Taylor", "Thomas", "T.U."}, {"Underwood", "Umar", "U"},
      {"Vaughan", "Victor", "V.W."},
  }};
  static constexpr std::array<std::string_view, 11> kOppositionNames{{
      "J ARCHER",
      "P BELL",
      "R COOK",
      "S DRAKE",
      "T ELLIS",
      "M FOSTER",
      "K GRANT",
      "L HUNT",
      "N IVES",
      "D JAMES",
      "W KNIGHT",
  }};

 private:
  // A field of the register row with that code, as shownValue() gives it.
  static std::string findByCode(dbf::WorkArea& area, int code, std::string_view name) {
    for (area.goTop(); !area.eof(); area.skip()) {
      if (static_cast<int>(area.get("CODE").asNumber()) == code) return shownValue(area.get(name));
    }
    return "";
  }

  // The next code of a register: its largest code plus 1 (1 for none).
  static int nextCode(std::string_view alias) {
    dbf::WorkArea& area = table(alias);
    const int order = area.order();
    area.setOrder(0);
    int largest = 0;
    for (area.goTop(); !area.eof(); area.skip()) {
      largest = std::max(largest, static_cast<int>(area.get("CODE").asNumber()));
    }
    area.setOrder(order);
    return largest + 1;
  }

  static constexpr const char* kReadScript =
      "import sys, dbf\n"
      "t = dbf.Table(sys.argv[1], codepage='cp437')\n"
      "t.open(dbf.READ_ONLY)\n"
      "names = sys.argv[2:] or t.field_names\n"
      "def show(v):\n"
      "    if v is None: return ''\n"
      "    if isinstance(v, bool): return 'T' if v else 'F'\n"
      "    if isinstance(v, str): return v.rstrip(' ')\n"
      "    if isinstance(v, float) and v.is_integer(): return str(int(v))\n"
      "    if hasattr(v, 'strftime'): return v.strftime('%Y%m%d') if v else ''\n"
      "    return str(v)\n"
      "for r in t:\n";
};

// A scorecard entry test: the headless screen first (everything is drawn on
// it), the club's data, and the box watcher (press testing::kPeekKey while
// a box waits to keep a copy of the screen).
class EntryTest : public ::testing::Test {
 protected:
  HeadlessConsole screen;
  EntryData data;
  testing::BoxWatcher watch{screen};
};

}  // namespace tlr::test
