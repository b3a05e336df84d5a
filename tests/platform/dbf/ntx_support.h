// Helpers shared by the index tests: a unique temporary folder and a reader
// that lists an index file through Perl's XBase::Index, an independent
// implementation of the file format.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tlr::dbf::testing {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tlr-ntx-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Runs a program with an argument list (no shell) and returns its standard
// output and exit code.
inline std::pair<int, std::string> runProgram(const std::vector<std::string>& args) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, ""};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

struct PerlEntry {
  std::string key;  // character keys: the raw bytes; numeric keys: the number as Perl prints it
  std::uint32_t recordNumber = 0;
  bool operator==(const PerlEntry&) const = default;
};

// Lists an index in file order as XBase::Index reads it. `type` is "C" for
// character keys (read as bytes) or "N" for numeric keys (decoded by Perl).
inline std::vector<PerlEntry> readWithPerl(const TempDir& dir, const std::filesystem::path& index,
                                           const std::string& type) {
  std::filesystem::path script = dir / "dump_ntx.pl";
  {
    std::ofstream out(script);
    out << "use strict; use XBase::Index;\n"
           "my ($file, $type) = @ARGV;\n"
           "my $idx = XBase::Index->new($file, type => $type)\n"
           "  or die XBase::Index->errstr;\n"
           "$idx->prepare_select;\n"
           "while (my ($k, $v) = $idx->fetch) {\n"
           "  print(($type eq 'C' ? unpack('H*', $k) : $k), \"\\t$v\\n\");\n"
           "}\n";
  }
  auto [code, text] = runProgram({"perl", script.string(), index.string(), type});
  std::vector<PerlEntry> entries;
  if (code != 0) return entries;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    auto tab = line.find('\t');
    PerlEntry e;
    std::string key = line.substr(0, tab);
    if (type == "C") {
      for (std::size_t i = 0; i + 1 < key.size(); i += 2)
        e.key.push_back(static_cast<char>(std::stoi(key.substr(i, 2), nullptr, 16)));
    } else {
      e.key = key;
    }
    e.recordNumber = static_cast<std::uint32_t>(std::stoul(line.substr(tab + 1)));
    entries.push_back(e);
  }
  return entries;
}

}  // namespace tlr::dbf::testing
