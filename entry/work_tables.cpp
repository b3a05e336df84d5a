// The scorecard work tables: creating them for a match, opening them with
// fresh indexes and the relations to the player register, and erasing them
// when the match is done with. The screens that fill and read the tables
// live in their own files.
#include "entry/work_tables.h"

#include <array>
#include <cstring>
#include <utility>

#include "data/file_names.h"
#include "data/tables.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/dbf/workarea.h"
#include "platform/os/files.h"
#include "platform/os/name_case.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "platform/xbase/value.h"

namespace tlr::entry {
namespace {

using xbase::Value;

// One order of a sheet. The file is the first pair's; the second pair's
// adds "2" to the name.
struct SheetIndex {
  std::string_view file;
  std::string_view key;
  std::string_view condition;  // empty: every row
};

// In order-number order: a sheet's n-th entry is its order n.
constexpr std::array<SheetIndex, 5> kClubIndexes{{
    {"clubcrd", "batorder", ""},
    {"clubbwl", "bowlorder", "bowlorder > 0"},
    {"clubbat", "batorder", "batorder < 90"},
    {"clubmvp", "DESCEND( mvbat+mvbowl+mvfield )", "code > 0"},
    {"clubmvppc", "DESCEND( mvpcbat+mvpcbowl+mvpcfield+mvpccapt+mvpcwin )", "code > 0"},
}};
constexpr std::array<SheetIndex, 3> kOppsIndexes{{
    {"oppscrd", "batorder", ""},
    {"oppsbwl", "bowlorder", "bowlorder > 0"},
    {"oppsbat", "batorder", "batorder < 90"},
}};

// New player rows of a typed or imported match: a full eleven.
constexpr int kNewPlayerRows = 11;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (!os::sameLetterIgnoringCase(text[i], prefix[i])) return false;
  }
  return true;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string tableFile(std::string_view alias) {
  return lowerCase(alias) + ".dbf";
}

template <std::size_t N>
std::vector<std::string> indexFilesOf(const std::array<SheetIndex, N>& indexes, int pair) {
  std::vector<std::string> files;
  for (const SheetIndex& index : indexes) {
    files.push_back(std::string(index.file) + (pair == 2 ? "2" : "") + ".ntx");
  }
  return files;
}

// Both sides' index files of one pair.
std::vector<std::string> pairIndexFiles(int pair) {
  std::vector<std::string> files = indexFilesOf(kClubIndexes, pair);
  for (std::string& file : indexFilesOf(kOppsIndexes, pair)) files.push_back(std::move(file));
  return files;
}

void eraseAll(const std::vector<std::string>& files) {
  for (const std::string& file : files) os::eraseFile(file);  // a missing file is no error
}

// A file the table layer cannot write or read (another program holds it, or
// it is damaged) is told the way the opening operation tells its failures.
void reportFileError(const dbf::DbfError& error) {
  storeUi().errorBeep();
  storeUi().alertBox(kit::errorText(error));
}

// Opens one sheet exclusively, adds it to `opened` at once, builds its
// orders afresh and relates it to the player register.
bool openSheet(std::string_view alias, std::vector<std::string>& opened) {
  if (!netOpenFiles(true, tableFile(alias), alias)) return false;
  opened.emplace_back(alias);
  dbf::WorkArea& sheet = *workspace().find(alias);
  const bool club = isClubSheet(alias);
  const std::vector<std::string> files = club ? indexFilesOf(kClubIndexes, sheetPair(alias))
                                              : indexFilesOf(kOppsIndexes, sheetPair(alias));
  try {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const SheetIndex& index = club ? kClubIndexes[i] : kOppsIndexes[i];
      dbf::IndexDef def;
      def.file = files[i];
      def.key = index.key;
      def.condition = index.condition;
      sheet.createIndex(def);
    }
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return false;
  }
  sheet.setOrder(kOrderCard);
  // An opposition row's BOWLER holds the register code of the club bowler
  // who took the wicket, as text.
  if (dbf::WorkArea* players = workspace().find("CUMULATE")) {
    sheet.setRelation(*players, club ? "code" : "VAL( bowler )");
  }
  sheet.goTop();
  return true;
}

// The rows every sheet of a new match starts with.
void appendNewMatchRows(dbf::WorkArea& sheet) {
  for (int position = 1; position <= kNewPlayerRows; ++position) {
    sheet.appendBlank();
    sheet.set("BATORDER", Value::number(position, 2));
  }
  for (const ExtrasRow& extras : kExtrasRows) {
    sheet.appendBlank();
    sheet.set("NAME", Value::text(std::string(extras.name)));
    sheet.set("CODE", Value::number(extras.code, 4));
    sheet.set("BATORDER", Value::number(extras.batOrder, 2));
  }
  sheet.commit();
}

void markClubRows(std::string_view alias) {
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return;
  sheet->setOrder(kOrderCard);
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
    sheet->set("CLUBPLAYER", Value::logical(true));
  }
  sheet->commit();
  sheet->goTop();
}

}  // namespace

std::vector<dbf::FieldDef> teamSheetStructure() {
  std::vector<dbf::FieldDef> fields = createStructure(kIndivTable);
  fields.push_back({"POSITION", 'N', 3, 0});
  fields.push_back({"IMPORTNAME", 'C', 30, 0});
  fields.push_back({"DUPNAME", 'L', 1, 0});
  return fields;
}

namespace {

// The creation itself; a failed write of a work table throws.
std::vector<std::string> makeEntryFiles(int inningsPerSide, std::string_view mode) {
  // Another run in this data folder working on a match holds these files;
  // the table layer then refuses to replace them, and nothing of its match
  // may be touched.
  try {
    dbf::Table::create(tableFile(kClub1), teamSheetStructure());
    dbf::Table::create(tableFile(kMatchAlias), createStructure(kFixturesTable));
  } catch (const dbf::DbfError& error) {
    reportFileError(error);
    return {};
  }

  if (mode == "NEW") {
    if (!netOpenFiles(true, tableFile(kClub1), kClub1)) {
      eraseAll({tableFile(kClub1), tableFile(kOpps1), tableFile(kMatchAlias)});
      return {};
    }
    appendNewMatchRows(*workspace().find(kClub1));
    closeDbf({std::string(kClub1)});
  }

  // Every sheet starts as a copy of the first club sheet. A copy that fails
  // would leave an older match's sheet in its place, so it ends the creation.
  std::vector<std::pair<std::string_view, std::string_view>> copies{{kClub1, kOpps1}};
  if (inningsPerSide == 2) copies.insert(copies.end(), {{kClub1, kClub2}, {kOpps1, kOpps2}});
  for (const auto& [from, to] : copies) {
    if (const int error = os::copyFile(tableFile(from), tableFile(to)); error != 0) {
      reportFileError(dbf::DbfError(tableFile(to), std::strerror(error)));
      deleteTempFiles(mode);
      return {};
    }
  }

  std::vector<std::string> opened = openEntryFiles(inningsPerSide, mode);
  if (!opened.empty()) {
    markClubRows(kClub1);
    if (inningsPerSide == 2) markClubRows(kClub2);
  }
  return opened;
}

// Whether a file is one of the permanent data files (or a journal of
// theirs) rather than a work file.
bool isPermanentFile(const std::filesystem::path& file) {
  const std::string name = kit::upperCase(file.filename().string());
  if (name.starts_with("TLR")) return true;
  for (const DataFileName& pair : kDataFileNames)
    if (name == kit::upperCase(pair.legacy)) return true;
  return false;
}

}  // namespace

bool writeWorkTables(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const dbf::DbfError& error) {
    if (isPermanentFile(error.file())) throw;
    reportFileError(error);
    return false;
  }
}

std::vector<std::string> createEntryFiles(int inningsPerSide, std::string_view mode) {
  TLR_OP("CREATEENTRYFILES");
  std::vector<std::string> opened;
  if (writeWorkTables([&] { opened = makeEntryFiles(inningsPerSide, mode); })) return opened;
  closeAndEraseWorkFiles(mode);
  return {};
}

void closeAndEraseWorkFiles(std::string_view mode) {
  closeDbf({std::string(kMatchAlias), std::string(kClub1), std::string(kOpps1), std::string(kClub2),
            std::string(kOpps2)});
  deleteTempFiles(mode);
}

std::vector<std::string> openEntryFiles(int inningsPerSide, std::string_view mode) {
  TLR_OP("OPENENTRYFILES");
  const bool clubSecondOnly = mode == "CLUB";
  const bool oppsSecondOnly = mode == "OPPS";
  const bool reopening = clubSecondOnly || oppsSecondOnly;
  std::vector<std::string> opened;

  // Reopening one second sheet happens in the middle of a match whose other
  // tables stay open and hold it: a failure then closes only what this call
  // opened and erases nothing.
  auto fail = [&] {
    closeDbf(opened);
    if (!reopening) deleteTempFiles(mode);
    return std::vector<std::string>{};
  };

  if (!reopening) {
    if (!netOpenFiles(true, tableFile(kMatchAlias), kMatchAlias)) return fail();
    opened.emplace_back(kMatchAlias);
    dbf::WorkArea& match = *workspace().find(kMatchAlias);
    match.appendBlank();
    match.commit();
    if (!openSheet(kClub1, opened) || !openSheet(kOpps1, opened)) return fail();
  }
  if (inningsPerSide == 2) {
    if (!oppsSecondOnly && !openSheet(kClub2, opened)) return fail();
    if (!clubSecondOnly && !openSheet(kOpps2, opened)) return fail();
  }
  return opened;
}

void deleteTempFiles(std::string_view mode) {
  TLR_OP("DELETETEMPFILES");
  const bool erasesBackups = mode == "EDIT" || mode == "DEL";
  if (mode == "IMPORT") {
    workspace().close("IMPORT");
    eraseAll({"import.dbf", "import1.ntx", "import2.ntx"});
  }

  eraseAll({tableFile(kMatchAlias), tableFile(kClub1), tableFile(kOpps1)});
  eraseAll(pairIndexFiles(1));
  if (erasesBackups) eraseAll({"club1a.dbf", "opps1a.dbf"});

  // A second pair is told by its file, so one left behind by an interrupted
  // run goes too.
  if (os::fileExists(tableFile(kClub2))) {
    eraseAll({tableFile(kClub2), tableFile(kOpps2)});
    eraseAll(pairIndexFiles(2));
    if (erasesBackups) eraseAll({"club2a.dbf", "opps2a.dbf"});
  }
}

void f10ReadExit() {
  term::console().stuffKey(term::key::CtrlW);
}

bool isClubSheet(std::string_view alias) {
  return startsWithIgnoringCase(alias, "CLUB");
}

int sheetPair(std::string_view alias) {
  return !alias.empty() && alias.back() == '2' ? 2 : 1;
}

std::string otherSideSheet(std::string_view alias) {
  return std::string(isClubSheet(alias) ? "OPPS" : "CLUB") + (sheetPair(alias) == 2 ? "2" : "1");
}

}  // namespace tlr::entry
