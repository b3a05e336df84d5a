// Loading the export file into the import work table: finding the file in
// the Downloads folder, reading and checking every line of it before the
// table exists, then the table, its two orders, the scorecard work tables
// and the follow-on and super-over flags.
//
// The file comes from outside: the strict reader (reader/) refuses what it
// cannot vouch for, so a bad file leaves nothing behind and no text of it
// is ever compiled or used as a file name.
#include "csvimport/import_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <streambuf>

#include "csvimport/reader/import_reader.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/dbf/workarea.h"
#include "platform/os/downloads.h"
#include "platform/os/files.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"

namespace tlr::csvimport {
namespace {

using xbase::Value;

constexpr std::string_view kIndexFiles[] = {"import1.ntx", "import2.ntx"};

// The help topic the import's error boxes offer.
constexpr std::string_view kHelpTopic = "IMPORT FILE";

void showHelp() {
  const kit::HelpTopicBound bound(kHelpTopic);
  if (term::HotKeyAction help = term::console().hotKey(term::key::F1)) {
    help({"CREATEIMPORTDBF", 0, ""});
  }
}

// An error box with "Abort Import" and "Help"; either way the import ends.
void refuse(const std::string& message) {
  kit::errorBeep();
  if (kit::alertBox(message, {"Abort Import", "Help"}, kit::kErrorColour) == 2) showHelp();
}

// A path as a box shows it.
std::string shown(const std::filesystem::path& path) {
  return kit::fileSystemText(path.string());
}

// An open file descriptor read through an istream, so that the file the
// checks were made on is the file that is read.
class FdBuffer : public std::streambuf {
 public:
  explicit FdBuffer(int fd) : fd_(fd) {}
  bool failed() const { return failed_; }

 protected:
  int_type underflow() override {
    ssize_t got;
    do {
      got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
      failed_ = got < 0;
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  int fd_;
  bool failed_ = false;
  std::array<char, 64 * 1024> buffer_{};
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads and checks the whole file. Only a regular file is read: a folder,
// a pipe or a device could hang or never end. The file is opened without
// waiting (a pipe would block) and tested on the open descriptor.
std::optional<ImportFileContents> readChecked(const std::filesystem::path& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat facts {};
  if (fd.get() < 0 || ::fstat(fd.get(), &facts) != 0) {
    refuse("IMPORT FILE ERROR:;Import file \"" + shown(path) + "\" could not be read!");
    return std::nullopt;
  }
  if (!S_ISREG(facts.st_mode)) {
    refuse("IMPORT FILE ERROR:;Import file \"" + shown(path) + "\" is not a regular file!");
    return std::nullopt;
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  FdBuffer buffer(fd.get());
  std::istream in(&buffer);
  ImportFileContents contents = readImportFile(in);
  if (buffer.failed()) {
    refuse("IMPORT FILE ERROR:;Import file \"" + shown(path) + "\" could not be read!");
    return std::nullopt;
  }
  if (contents.problem) {
    if (contents.problem->kind == ImportFileProblem::Kind::NotTheExport) {
      kit::errorBeep();
      kit::alertBox(
          "IMPORT FILE ERROR:;The data found in the PCS Pro export file is not exactly as "
          "expected!;;Please send file used to TLR Support: " +
          std::string(kSupportEmail) + " for investigation.");
    } else {
      refuse("IMPORT FILE ERROR:;" + describeProblem(*contents.problem));
    }
    return std::nullopt;
  }
  return contents;
}

// Finds "import.csv", moving a file saved as "import.csv.csv" to that name.
// Empty when there is none (the user has been told).
std::filesystem::path findImportFile() {
  const std::filesystem::path path = os::downloadsFolder() / kImportFileName;
  if (std::filesystem::path found = os::findExisting(path); !found.empty()) return found;
  std::filesystem::path doubled = path;
  doubled += ".csv";
  if (std::filesystem::path found = os::findExisting(doubled); !found.empty()) {
    if (os::renameFile(found, path) == 0) return path;
    refuse("ERROR:  Import file \"" + shown(path) +
           "\" has duplicate \".csv\" in filename!;Please rename to correct and try \"IMPORT "
           "MATCH\" again.");
    return {};
  }
  refuse("ERROR:  Import file \"" + shown(path) + "\" not found!");
  return {};
}

void eraseImportFiles() {
  os::eraseFile(std::string(kImportTableFile));
  for (std::string_view file : kIndexFiles) os::eraseFile(std::string(file));
}

void closeAndErase() {
  workspace().close(kImportAlias);
  eraseImportFiles();
}

void reportFileError(const dbf::DbfError& error) {
  storeUi().errorBeep();
  storeUi().alertBox(kit::errorText(error));
}

// Appends the deliveries, in file order, so that record n is the n-th.
void appendDeliveries(dbf::WorkArea& table, const std::vector<ImportRow>& deliveries) {
  for (const ImportRow& row : deliveries) {
    assert(row.size() == kImportColumnCount);
    table.appendBlank();
    for (std::size_t i = 0; i < kImportColumnCount; ++i) {
      const std::string& value = row[i];
      if (value.empty()) continue;
      const ImportColumn& column = kImportColumns[i];
      const int field = static_cast<int>(i);
      if (column.type == 'N') {
        table.set(field, Value::number(std::strtod(value.c_str(), nullptr), column.width,
                                       column.decimals));
      } else {
        table.set(field, Value::text(value));
      }
    }
  }
  table.commit();
}

// The file's line of each delivery of the table, by record number - 1.
std::vector<std::size_t>& deliveryLines() {
  static std::vector<std::size_t> lines;
  return lines;
}

void buildOrders(dbf::WorkArea& table) {
  for (std::size_t i = 0; i < std::size(kIndexFiles); ++i) {
    dbf::IndexDef def;
    def.file = std::string(kIndexFiles[i]);
    def.key = std::string(kImportKey);
    def.unique = i + 1 == kOrderBatters;
    table.createIndex(def);
  }
  table.setOrder(0);
}

bool containsUpper(std::string text, std::string_view upperNeedle) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text.find(upperNeedle) != std::string::npos;
}

}  // namespace

std::vector<dbf::FieldDef> importTableStructure() {
  std::vector<dbf::FieldDef> fields;
  fields.reserve(kImportColumns.size());
  for (const ImportColumn& column : kImportColumns) {
    std::string name(column.name);
    for (char& c : name) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    fields.push_back({name, column.type, column.width, column.decimals});
  }
  return fields;
}

std::size_t importFileLine(std::uint32_t record) {
  const std::vector<std::size_t>& lines = deliveryLines();
  if (record >= 1 && record <= lines.size()) return lines[record - 1];
  return record + 1;
}

std::vector<std::string> createImportDbf() {
  TLR_OP("CREATEIMPORTDBF");
  os::eraseFile(std::string(kImportTableFile));
  deliveryLines().clear();

  const std::filesystem::path file = findImportFile();
  if (file.empty()) return {};
  // Every line is checked before the table is made, so a refused file
  // leaves no table behind and the working folder as it was.
  std::optional<ImportFileContents> contents = readChecked(file);
  if (!contents) return {};

  try {
    dbf::Table::create(std::string(kImportTableFile), importTableStructure());
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return {};
  }
  if (!netOpenFiles(true, kImportTableFile, kImportAlias)) {
    eraseImportFiles();
    return {};
  }
  dbf::WorkArea& table = *workspace().find(kImportAlias);
  try {
    appendDeliveries(table, contents->deliveries);
    deliveryLines() = std::move(contents->lines);
    buildOrders(table);
  } catch (const dbf::DbfError& error) {
    closeAndErase();
    reportFileError(error);
    return {};
  }

  // The side that batted first, and the last delivery's innings: the
  // number of innings played.
  table.goTop();
  // Side names compared trimmed at both ends.
  const std::string firstBatTeam = kit::trimmed(table.get("BATTEAM").asText());
  table.goBottom();
  const int innings = static_cast<int>(table.get("INNINGS").asNumber());
  const std::string lastBatTeam = kit::trimmed(table.get("BATTEAM").asText());
  const std::string lastResult = table.get("RESULT").asText();

  std::vector<std::string> aliases = entry::createEntryFiles(innings > 2 ? 2 : 1, "NEW");
  if (aliases.empty()) {
    // The driver erases the work files only when it holds a list, so the
    // import table would otherwise stay open and on disk.
    closeAndErase();
    return {};
  }

  bool followOn = false;
  if (innings == 4) followOn = lastBatTeam == firstBatTeam;
  if (innings == 3) followOn = lastBatTeam != firstBatTeam;
  dbf::WorkArea& match = *workspace().find(entry::kMatchAlias);
  match.goTop();
  match.set("FOLLOWON", Value::logical(followOn));
  if (containsUpper(lastResult, "SUPER OVER")) match.set("SUPEROVER", Value::logical(true));
  match.commit();

  table.goBottom();
  return aliases;
}

}  // namespace tlr::csvimport
