// The set-up the benchmarks share: a working folder of their own, a display
// that answers every box at once, and the synthetic club built in such a
// folder with its tables open as the program opens them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/synthetic_club.h"
#include "kit/network.h"

namespace tlr::bench {

// Boxes are answered with their first button and counted, their texts
// kept; nothing is drawn: a benchmark has no screen.
class QuietUi : public StoreUi {
 public:
  int alertBox(std::string_view message, const std::vector<std::string>&, std::string_view,
               char) override {
    ++boxes;
    texts.emplace_back(message);
    return 1;
  }
  void errorBeep() override {}
  void successTones() override {}
  void resetScreen(std::string_view) override {}
  void centreTop(std::string_view, std::string_view) override {}
  std::string setColour(std::string_view) override { return {}; }
  void setCursor(bool) override {}
  void clearScreen() override {}
  void drawGauge(std::string_view) override {}
  void updateGauge(double) override {}
  void indexBar(std::uint64_t, std::uint64_t) override {}
  void pause(double) override {}

  int boxes = 0;
  std::vector<std::string> texts;
};

// A new folder under the system's temporary folder, made the working folder;
// at the end every table is closed and the folder removed with its files.
class WorkFolder {
 public:
  explicit WorkFolder(std::string_view name = "tlr-bench");
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The synthetic club of `size` in a working folder of its own, matches
// 0 .. storedMatches - 1 stored (all by default), its tables closed and
// opened again as the program opens them, with the quiet display installed
// for as long as the club lives.
class ClubFolder {
 public:
  explicit ClubFolder(SyntheticClubSize size = {}, int storedMatches = -1);
  ~ClubFolder();
  ClubFolder(const ClubFolder&) = delete;
  ClubFolder& operator=(const ClubFolder&) = delete;

  const SyntheticClub& club() const { return club_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  // Closes every table and opens them again as the program does.
  void reopen() const;

  QuietUi ui;

 private:
  WorkFolder folder_;
  SyntheticClub club_;
};

}  // namespace tlr::bench
