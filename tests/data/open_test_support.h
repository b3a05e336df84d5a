// Shared by the data store's tests: a scripted display that answers the
// boxes and records what was shown and sounded, a fresh working folder per
// test, and small readers that check our files with other tools.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/network.h"

namespace tlr::testing {

struct ShownBox {
  std::string message;
  std::vector<std::string> options;
};

class ScriptedStoreUi : public StoreUi {
 public:
  ScriptedStoreUi() { setStoreUi(this); }
  ~ScriptedStoreUi() override { setStoreUi(nullptr); }

  // Answers given to the boxes in turn; when none is left the box is
  // answered with Esc (0), as an abort.
  std::deque<int> answers;
  // Called with each box before it is answered.
  std::function<void(const ShownBox&)> onBox;
  // Called on each pause (the pack's half-second pauses).
  std::function<void()> onPause;

  std::vector<ShownBox> boxes;
  int errorBeeps = 0;
  int successToneRuns = 0;
  std::vector<std::string> titles;
  std::vector<std::string> headings;
  std::vector<std::string> gauges;
  std::vector<double> gaugePercents;
  std::uint64_t lastIndexDone = 0;
  std::uint64_t lastIndexTotal = 0;
  bool indexDoneFell = false;
  int pauses = 0;
  std::string colour = "GR+/B,N/BG,,,GR+/B";
  bool cleared = false;

  int alertBox(std::string_view message, const std::vector<std::string>& options, std::string_view,
               char) override {
    boxes.push_back({std::string(message), options});
    if (onBox) onBox(boxes.back());
    if (answers.empty()) return 0;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void errorBeep() override { ++errorBeeps; }
  void successTones() override { ++successToneRuns; }
  void resetScreen(std::string_view title) override { titles.emplace_back(title); }
  void centreTop(std::string_view text, std::string_view) override { headings.emplace_back(text); }
  std::string setColour(std::string_view newColour) override {
    std::string before = colour;
    colour = newColour;
    return before;
  }
  void setCursor(bool) override {}
  void clearScreen() override { cleared = true; }
  void drawGauge(std::string_view title) override { gauges.emplace_back(title); }
  void updateGauge(double percent) override { gaugePercents.push_back(percent); }
  void indexBar(std::uint64_t done, std::uint64_t total) override {
    if (done < lastIndexDone && total == lastIndexTotal) indexDoneFell = true;
    lastIndexDone = done;
    lastIndexTotal = total;
  }
  void pause(double) override {
    ++pauses;
    if (onPause) onPause();
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes) texts.push_back(box.message);
    return texts;
  }
};

// A fresh, empty working folder for one test; the program works in the
// working folder, so the test moves into it and back out.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tlr-datastore-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~DataFolder() {
    workspace().closeAll();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  bool has(std::string_view exactName) const {
    return std::filesystem::exists(path_ / std::string(exactName));
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Runs a program with arguments (no shell) and gives its standard output.
inline std::string runAndRead(const std::vector<std::string>& argv) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, got);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return out;
}

inline std::string python(const std::string& script) {
  return runAndRead({"/usr/bin/python3", "-c", script});
}

inline std::string perl(const std::string& script) {
  return runAndRead({"/usr/bin/perl", "-e", script});
}

// Record numbers of an .NTX in key order, as Perl's XBase::Index reads it,
// separated by commas; "ERROR" when it cannot read the file.
inline std::string ntxRecordOrder(const std::filesystem::path& file) {
  return runAndRead({"/usr/bin/perl", "-e",
                     "use XBase::Index; my $i = XBase::Index->new($ARGV[0], type => 'C') "
                     "or do { print 'ERROR'; exit }; $i->prepare_select; my @r; "
                     "while (my ($k, $v) = $i->fetch) { push @r, $v } print join(',', @r);",
                     file.string()});
}

}  // namespace tlr::testing
