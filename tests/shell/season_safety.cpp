// What keeps the season's data safe: the cumulative validation, the data
// backup restored into a second folder, the tables and indexes read back
// with other tools, and a save killed half way.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

void SeasonScenario::validate(test::TmuxSession& tlr) {
  openMaintenanceMenu(tlr);
  for (int row = 0; row < 6; ++row) tlr.sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(tlr, "Cumulative Validation"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(tlr.waitFor("No discrepancies found.", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(waitForGone(tlr, "No discrepancies found."));
  tlr.sendKeys({"Escape"});  // out of "Maintenance"
  ASSERT_TRUE(waitForGone(tlr, "Data Backup"));
}

void SeasonScenario::checkTables(const std::vector<Match>& matches,
                                 const std::vector<Batting>& figures) {
  std::vector<std::string> results;
  for (const Match& match : matches) results.emplace_back(match.result);
  std::sort(results.begin(), results.end());
  // The tables agree: the fixtures, and each batter's innings, not outs
  // and runs summed from the club's INDIV rows; a deleted match's rows stay
  // in the tables, marked deleted, until the next pack.
  const test::ProgramResult tables = test::runProgram(
      {"/usr/bin/python3", "-c",
       "import sys, dbf\n"
       "f = dbf.Table(sys.argv[1], codepage='cp437')\n"
       "f.open(dbf.READ_ONLY)\n"
       "live = [r for r in f if not dbf.is_deleted(r)]\n"
       "print(len(live), sorted(r['result'].strip() for r in live))\n"
       "p = dbf.Table(sys.argv[3], codepage='cp437')\n"
       "p.open(dbf.READ_ONLY)\n"
       "names = {r['code']: r['surname'].strip() for r in p}\n"
       "i = dbf.Table(sys.argv[2], codepage='cp437')\n"
       "i.open(dbf.READ_ONLY)\n"
       "out = {}\n"
       "for r in i:\n"
       "  if dbf.is_deleted(r): continue\n"
       "  if not r['clubplayer'] or r['howout'].strip() in ('Did Not Bat', 'Absent', ''): "
       "continue\n"
       "  n = names.get(r['code'], '?')\n"
       "  s = out.setdefault(n, [0, 0, 0])\n"
       "  s[0] += 1; s[1] += r['howout'].strip() == 'Not Out'; s[2] += int(r['score'])\n"
       "for n in sorted(out): print(n, *out[n])\n",
       (data_ / "TLR090.DBF").string(), (data_ / "TLR030.DBF").string(),
       (data_ / "TLR070.DBF").string()});
  std::string expected = std::to_string(matches.size()) + " [";
  for (std::size_t m = 0; m < results.size(); ++m) {
    expected += (m > 0 ? ", '" : "'") + results[m] + "'";
  }
  expected += "]\n";
  for (const Batting& batter : figures) {
    const std::string name = playerName(batter.player);
    expected += name.substr(name.find(' ') + 1) + " " + std::to_string(batter.innings) + " " +
                std::to_string(batter.notOuts) + " " + std::to_string(batter.runs) + "\n";
  }
  EXPECT_EQ(tables.output, expected) << tables.exitCode;
}

namespace {

// "ddmmyyyy" as the index keys and dBase dates write it, "yyyymmdd".
std::string sortableDate(const char* typed) {
  const std::string date(typed);
  return date.substr(4, 4) + date.substr(2, 2) + date.substr(0, 2);
}

// "dd/mm/yyyy" as "yyyymmdd".
std::string sortableShown(const std::string& shown) {
  return shown.substr(6, 4) + shown.substr(3, 2) + shown.substr(0, 2);
}

// Ends whatever still runs in `folder` when it goes: strace keeps the
// program alive past the end of its tmux session when a step fails before
// the kill.
class EndLeftoversIn {
 public:
  explicit EndLeftoversIn(fs::path folder) : folder_(std::move(folder)) {}
  ~EndLeftoversIn() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
      const std::string pid = entry.path().filename();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      if (fs::read_symlink(entry.path() / "cwd", ignored) == folder_) {
        ::kill(std::stoi(pid), SIGKILL);
      }
    }
  }
  EndLeftoversIn(const EndLeftoversIn&) = delete;
  EndLeftoversIn& operator=(const EndLeftoversIn&) = delete;

 private:
  fs::path folder_;
};

// The lines of a program's output.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

void SeasonScenario::backUpAndRestore(test::TmuxSession& tlr, const std::vector<Batting>& figures) {
  openMaintenanceMenu(tlr);
  ASSERT_TRUE(waitForBar(tlr, "Data Backup"));
  tlr.sendKeys({"Enter"});
  // The club's own copy, not a view-only one for its members.
  ASSERT_TRUE(answer(tlr, "BACKUP TYPE REQUIRED", {"N"}));
  ASSERT_TRUE(tlr.waitFor("All Good!", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(waitForGone(tlr, "All Good!"));
  tlr.sendKeys({"Escape"});  // out of "Maintenance"
  ASSERT_TRUE(waitForGone(tlr, "Data Backup"));

  // The archive unpacks itself into a second folder, as a club member
  // would run it.
  const fs::path archive = home_ / "Downloads" / "TLR-BACK.exe";
  ASSERT_TRUE(fs::exists(archive)) << archive;
  const fs::path copy = fs::path(copyDir_.path());
  const test::ProgramResult unpacked =
      test::runProgram({archive.string(), "-o" + copy.string(), "-y"});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  ASSERT_TRUE(fs::exists(copy / "TLR030.DBF")) << unpacked.output;

  // The program in the second folder, its indexes built afresh, shows the
  // same batting averages.
  test::TmuxSession second({"env", "HOME=" + home_.string(), program_}, 80, 30, copy.string());
  ASSERT_TRUE(second.started());
  ASSERT_TRUE(second.waitFor("Add New Match", kStepTimeout)) << second.capture();
  ASSERT_NO_FATAL_FAILURE(openBattingAverages(second));
  ASSERT_NO_FATAL_FAILURE(checkBattingAveragesOnScreen(second, figures));
  ASSERT_NO_FATAL_FAILURE(leaveAverages(second));
  quit(second);
}

void SeasonScenario::checkIndexes(const std::vector<Match>& matches) {
  // Each index walked in its order: the key, and the record it points to
  // read from the table, with the fields named. A record marked deleted (a
  // match deleted and typed again) keeps its entry until the tables are
  // packed, and is passed over as the program passes over it.
  const auto walk = [this](const char* index, const char* table,
                           const std::vector<std::string>& fields) {
    std::vector<std::string> command = {
        "/usr/bin/perl", "-e",
        "use XBase; use XBase::Index;\n"
        "my ($ntx, $dbf, @fields) = @ARGV;\n"
        "my $t = XBase->new($dbf) or die XBase->errstr;\n"
        "my $i = XBase::Index->new($ntx, type => 'C') or die XBase::Index->errstr;\n"
        "$i->prepare_select;\n"
        "while (my ($k, $r) = $i->fetch) {\n"
        "  my ($deleted, @v) = $t->get_record($r - 1, @fields);\n"
        "  next if $deleted;\n"
        "  s/\\s+$// for @v;\n"
        "  print join('|', $k, @v), \"\\n\";\n"
        "}\n",
        (data_ / index).string(), (data_ / table).string()};
    command.insert(command.end(), fields.begin(), fields.end());
    const test::ProgramResult walked = test::runProgram(command);
    EXPECT_EQ(walked.exitCode, 0) << walked.output;
    return linesOf(walked.output);
  };

  // The players by name: the register's screen and the typed names agree.
  std::vector<std::string> byName;
  for (const std::string& line : walk("TLR072.NTX", "TLR070.DBF", {"SURNAME", "FIRSTNAME"})) {
    const std::vector<std::string> parts = [&] {
      std::vector<std::string> out;
      std::istringstream in(line);
      for (std::string part; std::getline(in, part, '|');) out.push_back(part);
      return out;
    }();
    ASSERT_EQ(parts.size(), 3u) << line;
    std::string upper = parts[1] + parts[2];
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    std::string key = parts[0];
    key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
    EXPECT_EQ(key.substr(0, upper.size()), upper) << line;  // the key is the record's
    byName.push_back(parts[2] + " " + parts[1]);
  }
  // Each a player the club typed, ordered by surname then forename.
  std::vector<std::string> typed;
  for (std::size_t player = 0; player < std::size(kPlayers); ++player) {
    typed.push_back(playerName(static_cast<int>(player)));
  }
  std::vector<std::string> sortKeys;
  for (const std::string& name : byName) {
    EXPECT_NE(std::find(typed.begin(), typed.end(), name), typed.end()) << name;
    std::string key = name.substr(name.find(' ') + 1) + " " + name;
    std::transform(key.begin(), key.end(), key.begin(), ::toupper);
    sortKeys.push_back(key);
  }
  EXPECT_TRUE(std::is_sorted(sortKeys.begin(), sortKeys.end()));
  // The register's screen showed the first of them in the same order.
  ASSERT_FALSE(registerShown_.empty());
  ASSERT_GE(byName.size(), registerShown_.size());
  EXPECT_EQ(std::vector<std::string>(byName.begin(), byName.begin() + registerShown_.size()),
            registerShown_);

  // The fixtures by date: the dates of the scorecards, in order, and the
  // result of each fixture the one of the scorecard of its date.
  std::vector<std::pair<std::string, std::string>> expected;
  for (const Match& match : matches) expected.emplace_back(sortableDate(match.date), match.result);
  std::sort(expected.begin(), expected.end());
  std::vector<std::pair<std::string, std::string>> byDate;
  for (const std::string& line : walk("TLR091.NTX", "TLR090.DBF", {"MATCHDATE", "RESULT"})) {
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
    ASSERT_EQ(parts.size(), 3u) << line;
    EXPECT_EQ(parts[0].substr(0, 8), parts[1]) << line;  // the key is the record's
    byDate.emplace_back(parts[1], parts[2]);
  }
  ASSERT_EQ(byDate.size(), expected.size());
  for (std::size_t m = 0; m < byDate.size(); ++m) {
    EXPECT_EQ(byDate[m].first, expected[m].first) << m;
  }
  std::vector<std::pair<std::string, std::string>> results = byDate;
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, expected);
  {
    ASSERT_FALSE(fixturesShown_.empty());
    std::vector<std::string> shown;
    for (const std::string& date : fixturesShown_) shown.push_back(sortableShown(date));
    std::vector<std::string> indexed;
    for (const auto& [date, result] : byDate) indexed.push_back(date);
    EXPECT_EQ(indexed, shown);
  }
}

void SeasonScenario::killDuringSave(const Match& match, std::uintmax_t& indivBefore) {
  if (test::runProgram({"strace", "-V"}).exitCode != 0) {
    ADD_FAILURE() << "strace is not installed (scripts/install-deps installs it)";
    return;
  }
  const fs::path folder = fs::canonical(data_);
  const auto sizeOf = [&](const char* name) { return fs::file_size(folder / name); };
  indivBefore = sizeOf("TLR030.DBF");
  const std::uintmax_t fixturesBefore = sizeOf("TLR090.DBF");
  {
    const EndLeftoversIn leftovers(folder);
    // The program runs under strace, which kills it (SIGKILL) at its first
    // write into the fixtures table TLR090.DBF. Nothing but a save writes
    // there, and a save writes its journal first, then the control table,
    // the scorecards of INDIV, the team types, the players' register and
    // the opponents, and the fixtures last: the save is stopped with some
    // tables written and others not.
    test::TmuxSession tlr(
        {"env", "HOME=" + home_.string(), "strace", "-f", "-qq", "-o", "/dev/null", "-P",
         (folder / "TLR090.DBF").string(), "-e", "trace=pwrite64,write", "-e",
         "inject=pwrite64,write:signal=KILL", program_},
        80, 30, folder.string());
    ASSERT_TRUE(tlr.started());
    ASSERT_NO_FATAL_FAILURE(waitForMenuBar(tlr));
    ASSERT_NO_FATAL_FAILURE(typeMatchUpToSave(tlr, match));
    ASSERT_TRUE(answer(tlr, "Incomplete data identified", {"I"}));
    ASSERT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
  }
  // Killed half way: the journal is left, the scorecards are in INDIV, the
  // fixture is not yet in FIXTURES.
  ASSERT_TRUE(fs::exists(folder / "TLRSAVE.JNL"));
  EXPECT_GT(sizeOf("TLR030.DBF"), indivBefore);
  EXPECT_EQ(sizeOf("TLR090.DBF"), fixturesBefore);
}

void SeasonScenario::undoKilledSave(std::uintmax_t indivBefore, const std::vector<Match>& matches,
                                    const std::vector<Batting>& figures) {
  const fs::path folder = fs::canonical(data_);
  const auto sizeOf = [&](const char* name) { return fs::file_size(folder / name); };
  const fs::path journal = folder / "TLRSAVE.JNL";
  ASSERT_TRUE(fs::exists(journal));
  // Started again: the save is undone before any table is opened.
  auto tlr = start();
  ASSERT_TRUE(tlr->waitFor("An interrupted match save has been undone.", kStepTimeout))
      << tlr->capture();
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("Add New Match", kStepTimeout)) << tlr->capture();
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(sizeOf("TLR030.DBF"), indivBefore);
  ASSERT_NO_FATAL_FAILURE(validate(*tlr));
  quit(*tlr);
  // The tables open and hold the season as it was: the match is absent.
  ASSERT_NO_FATAL_FAILURE(checkTables(matches, figures));
}

}  // namespace tlr::season
