// The crash sweep: every write road of the program, run headless by the
// crash_road tool in a copy of a small club's folder, is stopped at a
// chosen system call that writes into the folder (a write, a sync, a cut, a
// rename, a removal, a new folder; for the backup, also into the Downloads
// folder the archive goes to): killed there by strace, or that one call
// failed with ENOSPC or EIO. Then the program's start-up runs again in the
// folder (undoing an interrupted journal), and at each point
//   - every table and index opens, python3-dbf reads every table whole, and
//     every index holds exactly the entries the re-index builds from its
//     table (and Perl's XBase walks one index of the road);
//   - the road's change is wholly present or wholly absent: the tables read
//     as after an unstopped run of the road, or as before it;
//   - the cumulative validation then finds nothing to repair;
//   - a failed call was told, naming the file, and the road came back with
//     nothing changed.
//
// `make test` tries a sample of each road's points (the first and last
// call, every journal step and rename, and others spread between, at least
// 20); TLR_CRASH_ALL=1 (`make crashtest`) tries every point and appends a
// line of figures per road to the file TLR_CRASH_REPORT names: the road,
// the points killed, how many of them left the change wholly present,
// wholly absent, or anything else; then of the failed calls on the
// permanent files (on the roads that type a match, on their work files
// too; on the upgrade and the backup, on the copy of the data they write),
// those told with the program still running, those told
// with the program closed for the next start to finish the road, and the
// wrong ones. TLR_CRASH_SHARD=i/n with it tries only every n-th point from
// the i-th, so that one long road can be swept by n runs side by side.
//
// A long road is shared out among several tests (its parts): part p of n
// tries every n-th of the road's points from the p-th, of the sample or of
// them all, so that no one test comes near the suite's limit for a test and
// the parts together try each point once. Each part runs the road unstopped
// itself to find the points.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;

// The system calls that change what the folder holds.
constexpr const char* kWritingCalls =
    "write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,ftruncate,fallocate,"
    "rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,rmdir";
constexpr int kSampleAtLeast = 20;
constexpr const char* kPackFolder = "TLRPACK.NEW/";
// crash_road's status when the program ended with status n: this plus n.
constexpr int kEndedProgram = 10;

// Whether a call touched the permanent files (the tables, their memos and
// indexes, the journals and the pack's copies), not the work tables of the
// scorecard entry.
bool permanent(const std::string& what) {
  return what.starts_with("TLR") || what.starts_with("tlr");
}

// Whether a call touched a copy of the data a road writes besides the
// permanent files: the upgrade's "BACKUP" folder (made as "BACKUP.NEW",
// retired as "BACKUP.OLD"), the backup's archive.
bool dataCopy(const std::string& what) {
  return what.starts_with("BACKUP") || what.starts_with("Downloads/");
}

// The calls that copy a file whole (std::filesystem::copy_file), followed
// where a road's copies are failed.
constexpr const char* kCopyingCalls = ",sendfile,copy_file_range";

struct Road {
  const char* name;
  const char* index;  // the index Perl's XBase walks, with its table
  const char* table;
  bool changesTables = true;  // false: only files the tables' contents do not show
  // A folder beside the data folder the road writes as well (the Downloads
  // folder of the road's home, FOLDER.home/...), swept with it.
  const char* alsoIn = nullptr;
  // A road of hundreds of renames and removals in runs of the same step
  // (the upgrade's copy and name switches): the sample takes each run's
  // first, middle and last, and the first and last write of each table.
  bool thinRuns = false;
  // The road types a match into the work tables of the data folder: the
  // full sweep also fails their writes, which must be told with the program
  // still running and the permanent tables as before.
  bool failsWorkTables = false;
  // The road writes a copy of the data besides the permanent files (the
  // upgrade's "BACKUP" folder, the backup's archive in the Downloads
  // folder): the full sweep also follows the calls that copy a file and
  // fails the copy's writes, which must be told, naming the file, with the
  // tables as before.
  bool failsCopies = false;
  // How a failure the road tells begins.
  const char* toldAs = "ERROR:";
  // The tests the road's points are shared out among (see above).
  int parts = 1;
};

constexpr Road kRoads[] = {
    {.name = "new-match",
     .index = "TLR091.NTX",
     .table = "TLR090.DBF",
     .failsWorkTables = true,
     .parts = 5},
    {.name = "edit-match",
     .index = "TLR091.NTX",
     .table = "TLR090.DBF",
     .failsWorkTables = true,
     .parts = 5},
    {.name = "delete-match",
     .index = "TLR091.NTX",
     .table = "TLR090.DBF",
     .failsWorkTables = true,
     .parts = 5},
    {.name = "player-add", .index = "TLR072.NTX", .table = "TLR070.DBF", .parts = 3},
    {.name = "player-edit", .index = "TLR072.NTX", .table = "TLR070.DBF", .parts = 3},
    {.name = "player-delete", .index = "TLR072.NTX", .table = "TLR070.DBF", .parts = 2},
    {.name = "merge-players", .index = "TLR072.NTX", .table = "TLR070.DBF", .parts = 2},
    {.name = "opponent-add", .index = "TLR081.NTX", .table = "TLR080.DBF", .parts = 3},
    {.name = "opponent-edit", .index = "TLR081.NTX", .table = "TLR080.DBF", .parts = 2},
    {.name = "teamtype-add", .index = "TLR062.NTX", .table = "TLR060.DBF", .parts = 3},
    {.name = "teamtype-edit", .index = "TLR062.NTX", .table = "TLR060.DBF", .parts = 2},
    {.name = "opponent-delete", .index = "TLR081.NTX", .table = "TLR080.DBF", .parts = 2},
    {.name = "teamtype-delete", .index = "TLR062.NTX", .table = "TLR060.DBF", .parts = 2},
    {.name = "reindex",
     .index = "TLR072.NTX",
     .table = "TLR070.DBF",
     .changesTables = false,
     .parts = 5},
    {.name = "pack", .index = "TLR091.NTX", .table = "TLR090.DBF", .parts = 5},
    {.name = "validation",
     .index = "TLR072.NTX",
     .table = "TLR070.DBF",
     .changesTables = false,
     .failsWorkTables = true,
     .parts = 5},
    {.name = "import-match",
     .index = "TLR072.NTX",
     .table = "TLR070.DBF",
     .failsWorkTables = true,
     .parts = 5},
    {.name = "pack-exit", .index = "TLR091.NTX", .table = "TLR090.DBF", .parts = 5},
    // The checks' own start-up upgrades a folder the road left as it was.
    {.name = "upgrade",
     .index = "TLR072.NTX",
     .table = "TLR070.DBF",
     .changesTables = false,
     .thinRuns = true,
     .failsCopies = true,
     .parts = 10},
    // The archive is written in the Downloads folder; the data folder is
    // only read. Its notice keeps the word "FAIL!" and adds why.
    {.name = "backup",
     .index = "TLR072.NTX",
     .table = "TLR070.DBF",
     .changesTables = false,
     .alsoIn = "Downloads",
     .failsCopies = true,
     .toldAs = "FAIL!"},
};

// One test's share of a road: its part `part` (from 0) of road.parts.
struct RoadPart {
  const Road* road;
  int part = 0;
};

void PrintTo(const RoadPart& roadPart, std::ostream* out) {
  *out << roadPart.road->name;
  if (roadPart.road->parts > 1)
    *out << " part " << roadPart.part + 1 << "/" << roadPart.road->parts;
}

std::vector<RoadPart> roadParts() {
  std::vector<RoadPart> parts;
  for (const Road& road : kRoads)
    for (int part = 0; part < road.parts; ++part) parts.push_back({&road, part});
  return parts;
}

// Every `step`-th of `from`, from the `first`-th (from 0).
std::vector<std::size_t> everyNth(const std::vector<std::size_t>& from, std::size_t first,
                                  std::size_t step) {
  std::vector<std::size_t> taken;
  for (std::size_t k = first; k < from.size(); k += step) taken.push_back(from[k]);
  return taken;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program's end: its exit status, or the signal that ended it, and all it
// wrote to standard output and error.
struct Ended {
  int exitCode = -1;
  int signal = 0;
  std::string output;
};

// Standard error goes with the output unless `errorFile` names its own file.
Ended run(const std::vector<std::string>& argv, const fs::path& outputFile,
          const fs::path& errorFile = {}) {
  Ended ended;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    const int errors =
        errorFile.empty() ? fd : ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(errors, STDERR_FILENO);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  ended.output = readFile(outputFile);
  return ended;
}

// The data folder and the road's home beside it (FOLDER.home), when it has
// one.
void copyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
  const fs::path home = from.string() + ".home";
  fs::remove_all(to.string() + ".home");
  if (fs::exists(home)) fs::copy(home, to.string() + ".home", fs::copy_options::recursive);
}

// One writing call of a road into the folder: which call, the how-many-th
// of its kind in the whole run (strace counts each kind apart), and what it
// touched.
struct Point {
  std::string call;
  int ordinal = 0;
  std::string what;
};

// The calls of a road's strace log (-y: descriptors with their paths) that
// touched the folder, in order; those in the folder `also` (empty: none) of
// the road's home are named "<also>/<file>".
std::vector<Point> pointsOf(const std::string& log, const fs::path& folder,
                            const std::string& also = {}) {
  std::vector<Point> points;
  std::map<std::string, int> seen;
  std::istringstream in(log);
  const std::string inside = folder.string() + "/";
  const std::string alsoInside =
      also.empty() ? std::string() : folder.string() + ".home/" + also + "/";
  const auto named = [&](std::string& path) {
    if (!alsoInside.empty() && path.starts_with(alsoInside)) {
      path = also + "/" + path.substr(alsoInside.size());
      return true;
    }
    if (!path.starts_with(inside)) return false;
    path = path.substr(inside.size());
    return true;
  };
  for (std::string line; std::getline(in, line);) {
    const auto open = line.find('(');
    if (open == std::string::npos || line.starts_with("+++") || line.starts_with("---")) continue;
    const std::string call = line.substr(0, open);
    const int ordinal = ++seen[call];
    std::string what;
    std::string args = line.substr(open + 1);
    // copy_file_range(in, offset, out, ...) writes its third argument.
    if (call == "copy_file_range") {
      const auto second = args.find(", ", args.find(", ") + 2);
      args = second == std::string::npos ? std::string() : args.substr(second + 2);
      if (args.empty()) continue;
    }
    if (std::isdigit(static_cast<unsigned char>(args[0]))) {
      // A descriptor: "3</folder/TLR070.DBF>".
      const auto lt = args.find('<');
      const auto gt = args.find('>', lt);
      if (lt == std::string::npos || lt > args.find(',') || gt == std::string::npos) continue;
      std::string path = args.substr(lt + 1, gt - lt - 1);
      if (!named(path)) continue;
      what = path;
    } else {
      // Paths: relative ones are in the folder (the road runs there).
      for (std::size_t q = args.find('"'); q != std::string::npos;) {
        const std::size_t end = args.find('"', q + 1);
        if (end == std::string::npos) break;
        std::string path = args.substr(q + 1, end - q - 1);
        named(path);
        if (!path.empty() && path[0] != '/') what += (what.empty() ? "" : " -> ") + path;
        q = args.find('"', end + 1);
      }
      if (what.empty()) continue;
    }
    points.push_back({call, ordinal, what});
  }
  return points;
}

// The points `make test` tries: the first and the last, the first and the
// last on each permanent file, every step of a journal and every rename or removal,
// then others spread evenly between until there are at least
// kSampleAtLeast.
std::vector<std::size_t> sample(const std::vector<Point>& points, bool thinRuns) {
  std::set<std::size_t> chosen;
  if (points.empty()) return {};
  chosen.insert(0);
  chosen.insert(points.size() - 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    // A rename inside the pack's folder builds a copy; one out of it is a
    // step of the pack's commit.
    const std::size_t arrow = p.what.find(" -> ");
    const std::string target = arrow == std::string::npos ? p.what : p.what.substr(arrow + 4);
    const bool step = p.call.starts_with("rename") || p.call.starts_with("unlink");
    if (thinRuns && step && p.what.find(".JNL") == std::string::npos) {
      // The run: the steps of this call with no other kind of step between.
      const auto isStep = [&](std::size_t j) {
        return points[j].call.starts_with("rename") || points[j].call.starts_with("unlink");
      };
      const auto neighbour = [&](std::size_t j, int towards) -> std::optional<std::size_t> {
        for (j += towards; j < points.size(); j += towards)
          if (isStep(j)) return j;
        return std::nullopt;
      };
      const auto before = neighbour(i, -1);
      const auto after = neighbour(i, 1);
      if (!before || points[*before].call != p.call || !after || points[*after].call != p.call ||
          points[i].ordinal % 16 == 8)
        chosen.insert(i);
      continue;
    }
    if (p.what.find(".JNL") != std::string::npos ||
        ((step || p.call.starts_with("mkdir")) && !target.starts_with(kPackFolder)))
      chosen.insert(i);
  }
  // The first and the last call on each permanent file.
  std::map<std::string, std::size_t> first, last;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!permanent(points[i].what) || points[i].what.starts_with(kPackFolder)) continue;
    if (thinRuns && !points[i].what.ends_with(".DBF")) continue;
    first.emplace(points[i].what, i);
    last[points[i].what] = i;
  }
  for (const auto& [what, i] : first) chosen.insert(i);
  for (const auto& [what, i] : last) chosen.insert(i);
  const std::size_t wanted = std::min<std::size_t>(points.size(), kSampleAtLeast);
  for (std::size_t step = 2; chosen.size() < wanted + 2 && step < points.size() * 2; ++step) {
    for (std::size_t k = 1; k < step && chosen.size() < wanted + 2; ++k)
      chosen.insert(k * (points.size() - 1) / step);
  }
  return {chosen.begin(), chosen.end()};
}

class CrashSweepTest : public ::testing::TestWithParam<RoadPart> {
 protected:
  static void SetUpTestSuite() {
    if (::getenv("TLR_BUILD_DIR") == nullptr) return;
    driver_ = fs::path(::getenv("TLR_BUILD_DIR")) / "tools" / "crash_road";
  }

  void SetUp() override {
    if (driver_.empty()) GTEST_SKIP() << "TLR_BUILD_DIR is not set";
    if (test::runProgram({"strace", "-V"}).exitCode != 0)
      FAIL() << "strace is not installed (scripts/install-deps installs it)";
    root_ = fs::canonical(temp_.path());
    base_ = root_ / "base";
    work_ = root_ / "club";
    fs::create_directories(base_);
    const Ended prepared =
        run({driver_, "prepare", base_, GetParam().road->name}, root_ / "prepare.out");
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;
  }

  // The tables' contents after the start-up and the checks in `folder`;
  // what the checks found goes to `findings`.
  std::string checked(std::vector<std::string>& findings) {
    const fs::path state = root_ / "state";
    const Ended checks =
        run({driver_, "check", work_, state}, root_ / "check.out", root_ / "check.err");
    if (checks.exitCode != 0) findings.push_back("the checks: " + checks.output);
    const test::ProgramResult read =
        test::runProgram({"/usr/bin/python3", "-c",
                          "import sys, dbf, glob, os\n"
                          "os.chdir(sys.argv[1])\n"
                          "for name in sorted(glob.glob('TLR*.DBF')):\n"
                          "  t = dbf.Table(name, codepage='cp437')\n"
                          "  t.open(dbf.READ_ONLY)\n"
                          "  for r in t:\n"
                          "    for f in t.field_names: r[f]\n"
                          "  t.close()\n"
                          "print('read')\n",
                          work_.string()});
    if (read.exitCode != 0 || read.output != "read\n")
      findings.push_back("python3-dbf could not read the tables");
    const Road& road = *GetParam().road;
    const test::ProgramResult walked = test::runProgram(
        {"/usr/bin/perl", "-e",
         "use XBase; use XBase::Index;\n"
         "my ($ntx, $dbf) = @ARGV;\n"
         "my $t = XBase->new($dbf) or die XBase->errstr;\n"
         "my $i = XBase::Index->new($ntx, type => 'C') or die XBase::Index->errstr;\n"
         "$i->prepare_select;\n"
         "my ($n, $last) = (0, undef);\n"
         "while (my ($k, $r) = $i->fetch) {\n"
         "  die \"record $r\" if $r < 1 || $r > $t->last_record + 1;\n"
         "  die \"order at $r\" if defined $last && $k lt $last;\n"
         "  ($last, $n) = ($k, $n + 1);\n"
         "}\n"
         "print \"walked\\n\";\n",
         (work_ / road.index).string(), (work_ / road.table).string()});
    if (walked.exitCode != 0 || walked.output != "walked\n")
      findings.push_back(std::string("Perl XBase could not walk ") + road.index);
    return readFile(state);
  }

  std::vector<std::string> strace(const std::vector<std::string>& options,
                                  const std::string& road) {
    std::vector<std::string> argv{"strace", "-qq"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {driver_, "run", road, work_});
    return argv;
  }

  static inline fs::path driver_;
  test::TempDir temp_;
  fs::path root_, base_, work_;
};

TEST_P(CrashSweepTest, EveryStopLeavesTheRoadWhollyDoneOrUndone) {
  const Road& road = *GetParam().road;
  const std::size_t part = static_cast<std::size_t>(GetParam().part);
  const std::size_t parts = static_cast<std::size_t>(road.parts);
  const bool all = ::getenv("TLR_CRASH_ALL") != nullptr;

  // Before: the prepared club passes every check.
  copyFolder(base_, work_);
  std::vector<std::string> findings;
  const std::string before = checked(findings);
  ASSERT_TRUE(findings.empty()) << findings.front();

  // The road unstopped, its writing calls logged.
  copyFolder(base_, work_);
  const fs::path log = root_ / "calls.log";
  const std::string calls =
      std::string(kWritingCalls) + (all && road.failsCopies ? kCopyingCalls : "");
  const Ended counted =
      run(strace({"-y", "-o", log, "-e", "trace=" + calls}, road.name), root_ / "count.out");
  ASSERT_EQ(counted.exitCode, 0) << counted.output;
  const std::vector<Point> points =
      pointsOf(readFile(log), work_, road.alsoIn == nullptr ? "" : road.alsoIn);
  ASSERT_FALSE(points.empty());
  const std::string after = checked(findings);
  ASSERT_TRUE(findings.empty()) << findings.front();
  if (road.changesTables) {
    ASSERT_NE(after, before) << "the road changed nothing";
  }

  std::vector<std::size_t> tried;
  if (all) {
    std::vector<std::size_t> every(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) every[i] = i;
    // TLR_CRASH_SHARD=i/n: only every n-th point of this part from the i-th
    // (0 to n-1), so that one long road can be swept by n runs side by side.
    std::size_t shard = 0, shards = 1;
    if (const char* given = ::getenv("TLR_CRASH_SHARD")) {
      std::istringstream in(given);
      char slash = 0;
      in >> shard >> slash >> shards;
      ASSERT_TRUE(in && slash == '/' && shards > 0 && shard < shards)
          << "TLR_CRASH_SHARD=" << given;
    }
    tried = everyNth(everyNth(every, part, parts), shard, shards);
  } else {
    tried = everyNth(sample(points, road.thinRuns), part, parts);
  }
  int present = 0, absent = 0, other = 0, notReached = 0;
  for (std::size_t i : tried) {
    const Point& p = points[i];
    const std::string where = "point " + std::to_string(i + 1) + " of " +
                              std::to_string(points.size()) + ": " + p.call + " #" +
                              std::to_string(p.ordinal) + " on " + p.what;
    copyFolder(base_, work_);
    const Ended killed =
        run(strace({"-e", "trace=" + p.call, "-o", "/dev/null", "-e",
                    "inject=" + p.call + ":signal=KILL:when=" + std::to_string(p.ordinal)},
                   road.name),
            root_ / "kill.out");
    if (killed.signal != SIGKILL) {
      ++notReached;
      ADD_FAILURE() << where << ": not reached\n" << killed.output;
      continue;
    }
    findings.clear();
    const std::string state = checked(findings);
    if (!findings.empty()) {
      ++other;
      for (const std::string& finding : findings) ADD_FAILURE() << where << ": " << finding;
    } else if (state == after) {
      ++present;
    } else if (state == before) {
      ++absent;
    } else {
      ++other;
      ADD_FAILURE() << where << ": the change is half made";
    }
  }

  // The points on the permanent files failed once instead: the road tells
  // why and comes back with the tables as before it; or, where only the
  // next start can put the files right, tells it and ends the program, and
  // the next start finishes or undoes the road. On a road that types a
  // match, the full sweep fails the writes of its work files too: told, the
  // program still running.
  int keptRunning = 0, closed = 0, wrong = 0;
  for (const char* error : {"ENOSPC", "EIO"}) {
    const std::string reason =
        error == std::string("ENOSPC") ? "No space left on device" : "Input/output error";
    for (std::size_t i : tried) {
      const Point& p = points[i];
      const bool copy = road.failsCopies && dataCopy(p.what);
      const bool workFile = !permanent(p.what) && !copy;
      if (copy && !all) continue;
      if (workFile && !(all && road.failsWorkTables)) continue;
      const std::string where = std::string(error) + " at point " + std::to_string(i + 1) + ": " +
                                p.call + " #" + std::to_string(p.ordinal) + " on " + p.what;
      copyFolder(base_, work_);
      const Ended failed = run(
          strace({"-e", "trace=" + p.call, "-o", "/dev/null", "-e",
                  "inject=" + p.call + ":error=" + error + ":when=" + std::to_string(p.ordinal)},
                 road.name),
          root_ / "fail.out");
      const bool told = failed.output.find(road.toldAs) != std::string::npos &&
                        failed.output.find(reason) != std::string::npos;
      findings.clear();
      const std::string state = checked(findings);
      std::string fault;
      if (!findings.empty()) {
        fault = findings.front();
      } else if (failed.exitCode == kEndedProgram + 1) {
        if (!told) fault = "the program ended without saying why";
        if (workFile) fault = "the program ended over a work file";
        if (state != before && state != after) fault = "the next start left the change half made";
      } else if (failed.exitCode != 0 && failed.exitCode != 1) {
        fault = "the road did not come back (status " + std::to_string(failed.exitCode) +
                ", signal " + std::to_string(failed.signal) + ")";
      } else if (told && state != before) {
        fault = "the tables changed although the road failed";
      } else if (!told && (failed.exitCode != 0 || state != after)) {
        // A failed call the road could do without must leave it whole.
        fault = "the road failed without saying why";
      }
      if (!fault.empty()) {
        ++wrong;
        ADD_FAILURE() << where << ": " << fault << "\n" << failed.output;
      } else {
        ++(failed.exitCode == kEndedProgram + 1 ? closed : keptRunning);
      }
    }
  }

  std::ostringstream line;
  line << road.name << "\t" << tried.size() << "\t" << present << "\t" << absent << "\t"
       << other + notReached << "\t" << keptRunning << "\t" << closed << "\t" << wrong << "\n";
  std::cout << line.str();
  if (const char* report = ::getenv("TLR_CRASH_REPORT")) {
    std::ofstream out(report, std::ios::app);
    out << line.str();
  }
}

// Tests named after their road ("import_match"), and its part where it has
// several ("upgrade_part2of4").
INSTANTIATE_TEST_SUITE_P(Roads, CrashSweepTest, ::testing::ValuesIn(roadParts()),
                         [](const ::testing::TestParamInfo<RoadPart>& info) {
                           const Road& road = *info.param.road;
                           std::string name = road.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           if (road.parts > 1) {
                             name += "_part" + std::to_string(info.param.part + 1) + "of" +
                                     std::to_string(road.parts);
                           }
                           return name;
                         });

}  // namespace
}  // namespace tlr
