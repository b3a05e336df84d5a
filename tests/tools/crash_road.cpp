// One write road of the program run headless in a data folder, for the
// crash sweep (tests/shell/crash_sweep_test.cpp), which runs it under strace
// and kills it, or fails one of its writes, at a chosen system call.
//
//   crash_road prepare FOLDER [ROAD] a small club: registers, stored matches,
//                                    deleted rows for the pack; validated;
//                                    then what the road starts from (an
//                                    older version's folder for "upgrade",
//                                    deletions enough for "pack-exit")
//   crash_road run ROAD FOLDER       the road, as the menus run it
//   crash_road check FOLDER STATE    the start-up (which undoes an interrupted
//                                    journal), then the checks; the tables'
//                                    contents are written to STATE
//
// The import and the backup find their Downloads folder in FOLDER.home,
// beside the data folder. `check` also looks at the backup's archive there
// when the road left one to look at: the earlier one, or a new one whole
// ("ARCHIVE").
//
// The roads call the program's own operations with the keys a user would
// type; a box the script does not answer gets Enter, and every box's text
// goes to standard error, so the sweep can read what was said. `run` ends
// with status 0 when the road came back having done its work, 1 when it
// came back without, 10 + n when the program ended with status n.
//
// `check` prints one line per finding and ends with status 0 when there is
// none: "OPEN" (a table or index did not open), "INDEX" (an index's entries
// differ from the ones the re-index builds from the table), "REPAIRED" (the
// cumulative validation changed a table).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "csvimport/import_players.h"
#include "csvimport/import_table.h"
#include "csvimport/match_header.h"
#include "data/create.h"
#include "data/index_defs.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "entry/innings_sequence.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/startup.h"
#include "platform/dbf/ntx.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/term/headless.h"
#include "platform/term/keys.h"
#include "platform/xbase/date.h"
#include "registers/opponent_form.h"
#include "registers/player_form.h"
#include "registers/team_type_form.h"
#include "registers/vari_browse_state.h"
#include "shell/app_exit.h"
#include "shell/backup.h"
#include "shell/shell_operations.h"
#include "shell/startup_checks.h"
#include "stats/sum_check.h"
#include "store/create_files.h"
#include "store/merge_player.h"
#include "store/save_match.h"
#include "tests/csvimport/scorecard_fixture.h"
#include "tests/entry/entry_fixture.h"

namespace fs = std::filesystem;
using tlr::xbase::Date;
using tlr::xbase::Value;
namespace key = tlr::term::key;

namespace {

// The road ended the program (kit::endProgram) with this status added.
constexpr int kEndedProgram = 10;
// A road that ends the program as its last step (the exit's pack) ends
// with status 0 when the program ended so.
bool endingIsTheRoad = false;

// The headless back end with a user who answers what the script does not:
// Enter for every box left; each screen that waited is written to standard
// error. A road that keeps asking is stopped.
class AnsweringBackend : public tlr::term::HeadlessBackend {
 public:
  bool showScreens = false;
  std::optional<int> readKey(std::optional<tlr::term::Ticks> wait,
                             bool callerWaitsForever) override {
    // Every screen that waits, also one a scripted key answers: a box that
    // tells a failure may take a key meant for a later screen.
    if (showScreens && callerWaitsForever) showScreen();
    if (scriptEmpty() && callerWaitsForever) {
      if (++answered_ > 200) {
        std::cerr << "crash_road: the road keeps asking\n";
        std::_Exit(3);
      }
      addKey(key::Enter);
    }
    return HeadlessBackend::readKey(wait, callerWaitsForever);
  }

 private:
  static void showScreen() {
    const auto& screen = tlr::term::console().screen();
    std::cerr << "---- screen\n";
    for (int r = 0; r < screen.rows(); ++r) {
      std::string row = tlr::term::cp437GlyphsToUtf8(screen.text(r));
      while (!row.empty() && row.back() == ' ') row.pop_back();
      if (!row.empty()) std::cerr << row << "\n";
    }
  }
  int answered_ = 0;
};

AnsweringBackend& backend() {
  static AnsweringBackend* made = [] {
    auto owned = std::make_unique<AnsweringBackend>();
    AnsweringBackend* raw = owned.get();
    tlr::term::console().setBackend(std::move(owned));
    return raw;
  }();
  return *made;
}

void keys(std::initializer_list<int> codes) {
  for (int code : codes) backend().addKey(code);
}
void typeText(std::string_view text) {
  backend().addText(text);
}

using tlr::test::EntryData;
Value num(double n, int width = 0, int decimals = 0) {
  return Value::number(n, width, decimals);
}
Value text(const char* t) {
  return Value::text(t);
}

bool openTables() {
  return tlr::initFiles("FUNC");
}

// A complete one-innings match in fresh work tables, as the entry screens
// leave it (the save's own tests type the same one). The typing stands for
// the screens, so it runs as the match entry driver runs them: a work table
// that cannot be written gives the entry up, told. Empty then.
void typeMatchRows(Date date, int teamType, int opponent);
std::vector<std::string> typeMatch(Date date, int teamType, int opponent) {
  std::vector<std::string> aliases = tlr::entry::createEntryFiles(1, "NEW");
  if (aliases.empty()) return {};
  if (!tlr::entry::writeWorkTables([&] { typeMatchRows(date, teamType, opponent); })) {
    tlr::entry::closeAndEraseWorkFiles("NEW");
    return {};
  }
  return aliases;
}

void typeMatchRows(Date date, int teamType, int opponent) {
  EntryData::startMatch(teamType, opponent, date, 14.0);
  EntryData::setMatch({{"TOSSWON", num(1, 1)},
                       {"BATFIRST", Value::logical(true)},
                       {"HORA", text("H")},
                       {"RESULT", text("Won by 25 runs")},
                       {"TOTAL1ST", num(150, 3)},
                       {"TOTAL2ND", num(125, 3)},
                       {"WKTS1ST", num(9, 2)},
                       {"WKTS2ND", num(10, 2)},
                       {"OVERS1ST", num(40, 5, 1)},
                       {"OVERS2ND", num(38.2, 5, 1)}});
  EntryData::nameSheet(tlr::entry::kClub1, 11);
  EntryData::nameSheet(tlr::entry::kOpps1, 11, 1, 2);
  constexpr int kScores[11] = {45, 0, 12, 30, 8, 0, 20, 5, 10, 3, 2};
  constexpr const char* kHowOut[11] = {"Caught",  "Bowled",  "L.B.W.",  "Caught",
                                       "Run Out", "Caught",  "Not Out", "Bowled",
                                       "Caught",  "Stumped", "Not Out"};
  for (int p = 1; p <= 11; ++p) {
    const int score = kScores[p - 1];
    EntryData::setRow(tlr::entry::kClub1, p,
                      {{"SCORE", num(score, 3)},
                       {"HOWOUT", text(kHowOut[p - 1])},
                       {"FOURS", num(score / 10, 2)},
                       {"BALLSFACED", num(score + 6, 3)},
                       {"DOTBALLSFA", num(3, 3)},
                       {"PARTNERA", text("   1 10")}});
    const bool caught = p % 2 == 1;
    EntryData::setRow(tlr::entry::kOpps1, p,
                      {{"SCORE", num(p + 5, 3)},
                       {"HOWOUT", text(p == 11  ? "Not Out"
                                       : caught ? "Caught"
                                                : "Bowled")},
                       {"BOWLER", text(p == 11      ? ""
                                       : p % 3 == 0 ? "4"
                                                    : "3")},
                       {"FIELDER", text(p != 11 && caught ? (p % 4 == 1 ? "1" : "2") : "")}});
  }
  for (int bowler : {3, 4}) {
    EntryData::setRow(tlr::entry::kClub1, bowler,
                      {{"BOWLORDER", num(bowler - 2, 2)},
                       {"OVERS", num(19.1, 4, 1)},
                       {"RUNS", num(55, 3)},
                       {"WICKETS", num(5, 2)},
                       {"WIDES", num(1, 2)},
                       {"MAIDENS", num(2, 2)},
                       {"DOTBALLSBO", num(60, 3)}});
  }
  EntryData::setExtras(tlr::entry::kClub1, "Byes", 7);
  EntryData::setExtras(tlr::entry::kOpps1, "Wides", 2);
}

void closeWork(const std::vector<std::string>& aliases, std::string_view mode) {
  tlr::closeDbf(aliases);
  tlr::entry::deleteTempFiles(mode);
}

// The key of the stored match of that date, FIXTURES on it and selected.
bool selectMatch(Date date) {
  tlr::dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
  fixtures.setOrder(1);
  for (fixtures.goTop(); !fixtures.eof(); fixtures.skip()) {
    if (fixtures.get("MATCHDATE").asDate() == date) {
      tlr::workspace().select(&fixtures);
      return true;
    }
  }
  return false;
}

const Date kFirst = Date::fromYmd(2023, 5, 6);
const Date kSecond = Date::fromYmd(2023, 5, 13);
const Date kGone = Date::fromYmd(2023, 5, 20);
const Date kNew = Date::fromYmd(2023, 5, 27);

int saveNew(Date date) {
  const std::vector<std::string> aliases = typeMatch(date, 1, 1);
  if (aliases.empty()) return 1;
  const bool saved = tlr::store::saveMatchData("NEW");
  closeWork(aliases, "NEW");
  return saved ? 0 : 1;
}

int loadAndSave(Date date, std::string_view mode) {
  if (!selectMatch(date)) return 2;
  // Told when the work tables could not be made.
  const std::vector<std::string> aliases = tlr::store::createFiles(mode);
  if (aliases.empty()) return 1;
  if (mode == "EDIT" && !tlr::entry::writeWorkTables([] {
        EntryData::setRow(tlr::entry::kClub1, 1, {{"SCORE", num(77, 3)}});
      })) {
    closeWork(aliases, mode);
    return 1;
  }
  selectMatch(date);
  const bool saved = tlr::store::saveMatchData(mode);
  closeWork(aliases, mode);
  return saved ? 0 : 1;
}

// F9 in the register's maintenance list on the row the area is on.
int deleteRow(std::string_view alias, tlr::registers::browser::Family family) {
  tlr::registers::browser::BrowserState state;
  state.family = family;
  state.area = &EntryData::table(alias);
  keys({'Y'});
  return tlr::registers::browser::delBrowse(state) ? 0 : 1;
}

bool seekCode(std::string_view alias, int code) {
  tlr::dbf::WorkArea& area = EntryData::table(alias);
  for (area.goTop(); !area.eof(); area.skip())
    if (static_cast<int>(area.get("CODE").asNumber()) == code) return true;
  return false;
}

// The Downloads folder of the import and the backup, beside the data folder
// (XDG_CONFIG_HOME names it), so nothing of it is in the folder swept.
fs::path useDownloads(const fs::path& folder) {
  const fs::path base = folder.string() + ".home";
  fs::create_directories(base / "Downloads");
  fs::create_directories(base / "config");
  std::ofstream(base / "config" / "user-dirs.dirs")
      << "XDG_DOWNLOAD_DIR=\"" << (base / "Downloads").string() << "\"\n";
  ::setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
  return base / "Downloads";
}

int prepare() {
  tlr::dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
  tlr::appBuild();
  if (tlr::reindexFiles() != tlr::ReindexResult::Completed || !openTables()) return 2;
  EntryData::setControl("CLUBNAME", Value::text("Anytown CC"));
  EntryData::setControl("DATEFORMAT", num(1, 1));
  EntryData::addPlayers(14);
  EntryData::addTeamType();
  EntryData::addTeamType({.name = "Sunday Friendly"});
  EntryData::addOpponent("Otherton CC");
  EntryData::addOpponent("Elsewhere CC");
  EntryData::addOpponent("Nowhere CC");
  for (Date date : {kFirst, kSecond, kGone})
    if (saveNew(date) != 0) return 2;
  // Deleted rows for the pack: a match, a player and an opponent.
  if (loadAndSave(kGone, "DEL") != 0) return 2;
  if (!seekCode("CUMULATE", 14) ||
      deleteRow("CUMULATE", tlr::registers::browser::Family::Players) != 0)
    return 2;
  if (!seekCode("OPPONENT", 3) ||
      deleteRow("OPPONENT", tlr::registers::browser::Family::Opponents) != 0)
    return 2;
  tlr::stats::sumCheck("MENU");
  tlr::workspace().closeAll();
  return 0;
}

// The archive an earlier backup left, which a new one may only replace
// whole.
constexpr std::string_view kEarlierArchive = "an earlier backup\n";

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a road starts from beyond the prepared club.
int prepareFor(std::string_view road, const fs::path& folder) {
  if (road == "backup") {
    const fs::path downloads = useDownloads(folder);
    std::ofstream(downloads / std::string(tlr::kBackupArchive), std::ios::binary)
        << kEarlierArchive;
    // Says to the checks that there is an archive to look at.
    std::ofstream(folder.string() + ".home/earlier-backup") << kEarlierArchive;
  }
  if (road == "upgrade" || road == "pack-exit") {
    if (!openTables()) return 2;
    if (road == "upgrade") EntryData::setControl("VERSION", Value::text("4.28"));
    // More deletions than the exit lets pass without a pack, and the date
    // the exit stamps already there: the exit's change is the pack's alone.
    if (road == "pack-exit") {
      EntryData::setControl("DELCOUNT", num(11, 3));
      EntryData::setControl("LASTUSED", Value::date(Date::today()));
    }
    tlr::workspace().closeAll();
  }
  return 0;
}

// A ball-by-ball file of a match against the first opponents imported and
// saved as the import's screens leave it: one batter (Zephyr) not in the
// register is added to it by the import, held with the match until the
// save.
int importMatch(const fs::path& folder) {
  const fs::path downloads = useDownloads(folder);
  std::ofstream(downloads / "import.csv", std::ios::binary) << tlr::test::threeOverMatch().text();
  tlr::store::MatchEntryUnit unit;
  // The import's steps and the typing that stands for its screens run as
  // the match entry driver runs them: a work table that cannot be written
  // gives the import up, told, and the players it added go with it.
  std::vector<std::string> aliases;
  int status = 0;
  const bool written = tlr::entry::writeWorkTables([&] {
    aliases = tlr::csvimport::createImportDbf();
    if (aliases.empty()) {
      status = 1;  // told
      return;
    }
    if (!tlr::csvimport::importMatchData()) {
      status = 2;
      return;
    }
    EntryData::setMatch({{"TEAMTYPE", num(1, 3)},
                         {"OPPS", num(1, 3)},
                         {"OPPSNAME", text("Otherton CC")},
                         {"PERIOD", text("O")},
                         {"DURATION", num(40, 3)}});
    // The names screens: the club's captain and keeper, the opponents'.
    keys({key::F10, 'Y', key::Enter, key::Down, key::Down, key::Down, key::Enter});
    keys({key::F10, 'Y', key::Enter});
    if (tlr::csvimport::importPlayerData(tlr::entry::inningsSequence(1, "IMPORT"))) {
      status = 2;
      return;
    }
    EntryData::setMatch({{"TOTAL1ST", num(27, 3)},
                         {"WKTS1ST", num(2, 2)},
                         {"OVERS1ST", num(3, 5, 1)},
                         {"TOTAL2ND", num(15, 3)},
                         {"WKTS2ND", num(2, 2)},
                         {"OVERS2ND", num(3, 5, 1)},
                         {"RESULT", text("Won by 12 runs")}});
  });
  if (!written) {
    tlr::entry::closeAndEraseWorkFiles("IMPORT");
    return 1;
  }
  if (status != 0) return status;
  const bool saved = tlr::store::saveMatchData("IMPORT");
  closeWork(aliases, "IMPORT");
  return saved ? 0 : 1;
}

int runRoad(std::string_view road, const fs::path& folder) {
  // The start-up finds the older version and upgrades it.
  if (road == "upgrade") return tlr::checkBeforeStart(std::nullopt).goOn ? 0 : 1;
  if (!openTables()) return 2;
  if (road == "import-match") return importMatch(folder);
  if (road == "pack-exit") {
    endingIsTheRoad = true;
    tlr::appExit();
  }
  if (road == "backup") {
    useDownloads(folder);
    tlr::backupTlr(false);
    // Done only when a new archive took the earlier one's place.
    const fs::path archive =
        folder.string() + ".home/Downloads/" + std::string(tlr::kBackupArchive);
    return fs::exists(archive) && fileText(archive) != kEarlierArchive ? 0 : 1;
  }
  using tlr::registers::browser::Family;
  if (road == "new-match") return saveNew(kNew);
  if (road == "edit-match") return loadAndSave(kSecond, "EDIT");
  if (road == "delete-match") return loadAndSave(kFirst, "DEL");
  if (road == "reindex") return tlr::reindexFiles("FUNC") == tlr::ReindexResult::Completed ? 0 : 1;
  if (road == "pack") return tlr::reindexFiles("PACK") == tlr::ReindexResult::Completed ? 0 : 1;
  if (road == "validation") {
    tlr::stats::sumCheck("MENU");
    return 0;
  }
  if (road == "player-add") {
    typeText("Newman");
    keys({key::Enter});
    typeText("Neil");
    keys({key::Enter, key::CtrlW});
    return tlr::registers::maintPlayers("ADD") == 2 ? 0 : 1;
  }
  if (road == "player-edit") {
    if (!seekCode("CUMULATE", 12)) return 2;
    keys({key::Enter});
    typeText("Ian");
    keys({key::CtrlW});
    return tlr::registers::maintPlayers("EDIT") == 1 ? 0 : 1;
  }
  if (road == "opponent-add") {
    typeText("Much Binding");
    keys({key::CtrlW});
    return tlr::registers::maintOpponents("ADD") == 2 ? 0 : 1;
  }
  if (road == "opponent-edit") {
    // One never played: a played one's name is also in the players' texts,
    // which only the validation brings up to date.
    if (!seekCode("OPPONENT", 2)) return 2;
    typeText("Elsewhere Town CC");
    keys({key::CtrlW});
    return tlr::registers::maintOpponents("EDIT") == 1 ? 0 : 1;
  }
  if (road == "teamtype-add") {
    typeText("3rd XI");
    keys({key::Enter, key::Enter, key::Enter, key::Enter, 'J', 'N', 'N', 'Y'});
    return tlr::registers::maintTeamType("ADD") == 2 ? 0 : 1;
  }
  if (road == "teamtype-edit") {
    if (!seekCode("TEAMTYPE", 2)) return 2;
    typeText("Sunday XI");
    keys({key::Enter, key::Enter, key::Enter, key::Enter, 'A', 'Y', 'Y', 'Y'});
    return tlr::registers::maintTeamType("EDIT") == 1 ? 0 : 1;
  }
  if (road == "merge-players") {
    // Lewis (played) and Morgan (never played), the 12th and 13th by name.
    for (int down = 0; down < 11; ++down) keys({key::Down});
    keys({key::Enter, key::Enter, key::Right, key::Enter});  // "Proceed"
    tlr::store::mergePlayer();
    return 0;
  }
  if (road == "player-delete") {
    if (!seekCode("CUMULATE", 13)) return 2;
    return deleteRow("CUMULATE", Family::Players);
  }
  if (road == "opponent-delete") {
    if (!seekCode("OPPONENT", 2)) return 2;
    return deleteRow("OPPONENT", Family::Opponents);
  }
  if (road == "teamtype-delete") {
    if (!seekCode("TEAMTYPE", 2)) return 2;
    return deleteRow("TEAMTYPE", Family::TeamType);
  }
  std::cerr << "crash_road: no road " << road << "\n";
  return 2;
}

// The contents of every table of the folder as the program reads them: each
// record's deletion mark and fields, memos as their texts (not where they
// are kept), in record order.
std::string tablesState() {
  std::string out;
  std::map<std::string, fs::path> tables;
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().extension() == ".DBF" && entry.path().filename().string().starts_with("TLR"))
      tables[entry.path().filename().string()] = entry.path();
  for (const auto& [name, path] : tables) {
    tlr::dbf::OpenOutcome opened =
        tlr::dbf::Table::open(path, tlr::dbf::Sharing::Shared, tlr::dbf::Access::ReadOnly);
    if (!opened.table) throw std::runtime_error(opened.message);
    tlr::dbf::Table* table = opened.table.get();
    out += name + " " + std::to_string(table->recordCount()) + "\n";
    for (std::uint32_t r = 1; r <= table->recordCount(); ++r) {
      table->goTo(r);
      out += table->isDeleted() ? "*" : " ";
      for (int f = 0; f < static_cast<int>(table->fields().size()); ++f)
        out += "|" + table->fieldValue(f).asText();
      out += "\n";
    }
  }
  return out;
}

// Each index of the folder against the one the re-index utility builds
// from the same table in a copy of the folder.
std::vector<std::string> indexFindings() {
  std::vector<std::string> findings;
  const fs::path here = fs::current_path();
  const fs::path copy = here.string() + ".rebuilt";
  fs::remove_all(copy);
  fs::create_directory(copy);
  for (const auto& entry : fs::directory_iterator(here))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), copy / entry.path().filename());
  fs::current_path(copy);
  const bool rebuilt = tlr::reindexFiles("") == tlr::ReindexResult::Completed;
  fs::current_path(here);
  if (!rebuilt) findings.push_back("INDEX the re-index of a copy failed");
  for (const auto& entry : fs::directory_iterator(here)) {
    if (entry.path().extension() != ".NTX" || !rebuilt) continue;
    const std::string name = entry.path().filename().string();
    try {
      const auto ours = tlr::dbf::NtxFile::open(entry.path(), true)->entries();
      const auto fresh = tlr::dbf::NtxFile::open(copy / name, true)->entries();
      if (ours != fresh)
        findings.push_back("INDEX " + name + " holds " + std::to_string(ours.size()) +
                           " entries, the table gives " + std::to_string(fresh.size()) +
                           " (or in another order)");
    } catch (const std::exception& error) {
      findings.push_back("INDEX " + name + ": " + error.what());
    }
  }
  fs::remove_all(copy);
  return findings;
}

// The backup's archive, when the folder has one beside it: the earlier one
// as it was, or a new one the archiver reads whole.
std::optional<std::string> archiveFinding(const fs::path& folder) {
  const fs::path archive = folder.string() + ".home/Downloads/" + std::string(tlr::kBackupArchive);
  if (!fs::exists(folder.string() + ".home/earlier-backup")) return std::nullopt;
  if (!fs::exists(archive)) return "ARCHIVE the earlier backup is gone";
  if (fileText(archive) == kEarlierArchive) return std::nullopt;
  const std::string test = "7za t -- '" + archive.string() + "' > /dev/null 2>&1";
  if (std::system(test.c_str()) != 0) return "ARCHIVE the new backup is not whole";
  return std::nullopt;
}

int check(const fs::path& stateFile) {
  const fs::path folder = fs::current_path();
  const tlr::StartupCheck start = tlr::checkBeforeStart(std::nullopt);
  std::vector<std::string> findings;
  if (const auto finding = archiveFinding(folder)) findings.push_back(*finding);
  if (!start.goOn) findings.push_back("OPEN the start-up stopped");
  std::string state;
  try {
    state = tablesState();
  } catch (const std::exception& error) {
    findings.push_back(std::string("OPEN ") + error.what());
  }
  {
    std::ofstream out(stateFile, std::ios::binary | std::ios::trunc);
    out << state;
  }
  if (start.goOn) {
    for (const std::string& finding : indexFindings()) findings.push_back(finding);
    if (!openTables()) {
      findings.push_back("OPEN the tables did not all open");
    } else {
      tlr::stats::sumCheck("MENU");
      tlr::workspace().closeAll();
      if (tablesState() != state) findings.push_back("REPAIRED the validation changed a table");
    }
  }
  for (const std::string& finding : findings) std::cout << finding << "\n";
  return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) {
    std::cerr << "usage: crash_road prepare FOLDER | run ROAD FOLDER | check FOLDER STATE\n";
    return 2;
  }
  tlr::registerShellOperations();
  backend();
  tlr::kit::setExitHandler([](int status) {
    std::cerr << "crash_road: the program ended with status " << status << "\n";
    std::_Exit(endingIsTheRoad && status == 0 ? 0 : kEndedProgram + status);
  });
  tlr::xbase::dateSettings().style = tlr::xbase::DateStyle::DayMonthYearSlash;
  const std::string& verb = args[0];
  const fs::path folder = fs::absolute(verb == "run" && args.size() > 2 ? args[2] : args[1]);
  const fs::path stateFile =
      verb == "check" && args.size() > 2 ? fs::absolute(args[2]) : fs::path();
  fs::current_path(folder);
  try {
    int status = 2;
    if (verb == "prepare") {
      status = prepare();
      if (status == 0 && args.size() > 2) status = prepareFor(args[2], folder);
    }
    if (verb == "run" && args.size() > 2) {
      backend().showScreens = true;
      status = runRoad(args[1], folder);
    }
    if (verb == "check" && args.size() > 2) status = check(stateFile);
    tlr::workspace().closeAll();
    return status;
  } catch (const std::exception& error) {
    std::cerr << "crash_road: " << error.what() << "\n";
    return 5;
  }
}
