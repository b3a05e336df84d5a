// The fixture the match import tests share: the scorecard entry fixture
// (club data folder, headless screen, box watcher) plus a Downloads folder
// of its own, found by the program through XDG_CONFIG_HOME; a builder of
// export files; a snapshot of the data folder's files; and readers of the
// import table with python3-dbf and of its indexes with Perl's XBase.
//
//   class MyImportTest : public tlr::test::ImportTest {};
//   TEST_F(MyImportTest, ...) {
//     writeImport(ExportFile().add({{kColInnings, "1"}}).text());
//     EXPECT_EQ(createImport().size(), 3u);
//   }
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "csvimport/import_table.h"
#include "csvimport/match_header.h"
#include "csvimport/reader/import_columns.h"
#include "kit/startup.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::test {

using namespace tlr::csvimport;

// A value of a column, by column number (kColInnings ...).
using ColumnValues = std::vector<std::pair<int, std::string>>;

// An export file: the header line, then one line per delivery. A delivery
// starts from values that pass every check (the first innings of
// "Oldtown CC v Newby CC" on 10/06/2023, Newby batting) and takes the
// values given. Texts are quoted when they need it; raw() puts text into
// the file exactly as given, to make broken lines.
class ExportFile {
 public:
  ExportFile() {
    std::vector<std::string> header;
    for (const ImportColumn& column : kImportColumns) header.emplace_back(column.name);
    lines_.push_back(std::move(header));
  }

  ExportFile& add(const ColumnValues& values = {}) {
    std::map<int, std::string> row = defaults();
    for (const auto& [column, value] : values) row[column] = value;
    std::vector<std::string> line;
    for (int column = 1; column <= static_cast<int>(kImportColumnCount); ++column) {
      line.push_back(quoted(row[column]));
    }
    lines_.push_back(std::move(line));
    return *this;
  }
  // A header name (line 1) or a value as it stands in the file.
  ExportFile& raw(std::size_t line, int column, std::string text) {
    lines_.at(line - 1).at(static_cast<std::size_t>(column - 1)) = std::move(text);
    return *this;
  }
  // Keeps the first `count` values of a line.
  ExportFile& keep(std::size_t line, std::size_t count) {
    lines_.at(line - 1).resize(count);
    return *this;
  }
  std::size_t lineCount() const { return lines_.size(); }

  std::string text() const {
    std::string text;
    for (const std::vector<std::string>& line : lines_) {
      for (std::size_t i = 0; i < line.size(); ++i) text += (i ? "," : "") + line[i];
      text += "\r\n";
    }
    return text;
  }

  static std::map<int, std::string> defaults() {
    return {{kColMatchType, "League"},
            {kColMatch, "Oldtown CC v Newby CC"},
            {kColDate, "10/06/2023"},
            {kColInnings, "1"},
            {kColOver, "0"},
            {kColBatter, "A Batter"},
            {kColBowler, "B Bowler"},
            {kColRuns, "0"},
            {kColTimeStamp, "10/06/23 14:05:33"},
            {kColTossWonBy, "Oldtown CC"},
            {kColTossDecisn, "field"},
            {kColBattingPos, "1"},
            {kColUmpire, "U First"},
            {kColResult, "Oldtown CC won by 5 wickets"},
            {kColBatTeam, "Newby CC"},
            {kColVenue, "Oldtown Rec"}};
  }

 private:
  static std::string quoted(const std::string& value) {
    if (value.find_first_of(",\" ") == std::string::npos) return value;
    std::string text = "\"";
    for (const char c : value) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
  }

  std::vector<std::vector<std::string>> lines_;
};

// A Downloads folder in a temporary place, where the program looks for
// "import.csv" while the object lives (XDG_CONFIG_HOME points at a
// user-dirs.dirs that names it).
class DownloadsFolder {
 public:
  DownloadsFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tlr-downloads-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    base_ = pattern;
    path_ = base_ / "Downloads";
    std::filesystem::create_directories(path_);
    std::filesystem::create_directories(base_ / "config");
    std::ofstream(base_ / "config" / "user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"" << path_.string() << "\"\n";
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous_ = old;
    ::setenv("XDG_CONFIG_HOME", (base_ / "config").c_str(), 1);
  }
  ~DownloadsFolder() {
    if (previous_) {
      ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }
  DownloadsFolder(const DownloadsFolder&) = delete;
  DownloadsFolder& operator=(const DownloadsFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path base_;
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ImportTest : public EntryTest {
 protected:
  ~ImportTest() override { kit::setHelpOperation({}); }

  // Writes the import file (or another name) into the Downloads folder.
  void writeImport(const std::string& bytes, std::string_view name = "import.csv") {
    std::ofstream(downloads.path() / std::string(name), std::ios::binary) << bytes;
  }
  std::filesystem::path importPath() const { return downloads.path() / "import.csv"; }

  // createImportDbf() with the keys scripted so far; empty when it failed.
  std::vector<std::string> createImport() {
    std::vector<std::string> aliases;
    EXPECT_TRUE(screen.run([&] { aliases = createImportDbf(); }));
    return aliases;
  }

  // Every file of the data folder with its bytes, the tables' pending
  // changes written first.
  std::map<std::string, std::string> folderFiles() const {
    workspace().commitAll();
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.folder())) {
      files[entry.path().filename().string()] = slurp(entry.path());
    }
    return files;
  }

  // The keys of an index file and the record each leads to, in key order,
  // as Perl's XBase reads them: "1 1=1;2 1=3".
  std::string indexKeys(std::string_view file) const {
    workspace().commitAll();
    return testing::runAndRead(
        {"/usr/bin/perl", "-e",
         "use XBase::Index; my $i = XBase::Index->new($ARGV[0], type => 'C') "
         "or do { print 'ERROR'; exit }; $i->prepare_select; my @r; "
         "while (my ($k, $v) = $i->fetch) { push @r, \"$k=$v\" } print join(';', @r);",
         (data.folder() / std::string(file)).string()});
  }

  // A field of the match work table as shownValue() gives it.
  static std::string matchField(std::string_view name) {
    dbf::WorkArea& match = EntryData::table(entry::kMatchAlias);
    match.goTop();
    return shownValue(match.get(name));
  }

  DownloadsFolder downloads;
};

}  // namespace tlr::test
