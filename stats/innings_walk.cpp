// The walk reads each match's rows once, from INDIV's table in the order of
// its index, and tests the filter on the rows as read; the area goes back
// only to the rows kept (or not at all, when the caller works from the rows
// as read), and to where stepping it would have left it after each match.
// It lifts INDIV's relations and places FIXTURES itself, once per match:
// following the relations would seek the register and FIXTURES on every
// row, kept or not, and a filter keeps few.
#include "stats/innings_walk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/area_place.h"
#include "kit/network.h"
#include "output/print_run.h"
#include "platform/os/name_case.h"
#include "platform/xbase/expr.h"
#include "stats/table_fields.h"
#include "store/stored_match.h"

namespace tlr::stats {
namespace {

using xbase::Date;
using xbase::Value;

bool sameAlias(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!os::sameLetterIgnoringCase(a[i], b[i])) return false;
  }
  return true;
}

// A row as the walk read it, for the filter: its fields from the bytes
// read, as INDIV's record would give them.
class ReadRow : public dbf::RecordView {
 public:
  ReadRow(const dbf::Table& indiv, const store::MatchRow& row)
      : RecordView(indiv, row.bytes), record_(row.record) {}
  std::uint32_t recordNumber() const override { return record_; }

 private:
  std::uint32_t record_;
};

// The filter's context on the rows the walk read: the row it tests, also
// under INDIV's alias, and the other tables through theirs.
class ReadRowContext : public xbase::EvalContext {
 public:
  explicit ReadRowContext(const dbf::WorkArea& indiv)
      : table_(indiv.table()), alias_(indiv.alias()) {}

  // Whether `filter` is true of `row`.
  bool keeps(const xbase::Expression& filter, const store::MatchRow& row) {
    ReadRow read(table_, row);
    row_ = &read;
    const bool kept = filter.evaluate(*this).asLogical();
    row_ = nullptr;
    return kept;
  }

  xbase::FieldSource* currentArea() override { return row_; }
  xbase::FieldSource* areaByAlias(std::string_view alias) override {
    if (sameAlias(alias, alias_)) return row_;
    return workspace().areaByAlias(alias);
  }

 private:
  const dbf::Table& table_;
  std::string_view alias_;
  ReadRow* row_ = nullptr;
};

// The match key's fields in a table's records, for comparing the key's
// bytes in two tables: whether a FIXTURES row is of the match an INDIV row
// is of.
class KeyFields {
 public:
  explicit KeyFields(const dbf::Table& table) {
    const std::vector<dbf::FieldDef>& fields = table.fields();
    for (std::string_view name : {"MATCHDATE", "TEAMTYPE", "STARTTIME"}) {
      const int number = table.fieldIndex(name);
      Field field;
      if (number >= 0) {
        field.def = fields[static_cast<std::size_t>(number)];
        field.offset = table.fieldOffset(number);
      }
      fields_.push_back(field);
    }
  }

  // Whether both tables hold the key's fields alike: the same types, widths
  // and decimals, so that the same bytes are the same values.
  bool alike(const KeyFields& other) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const dbf::FieldDef& a = fields_[i].def;
      const dbf::FieldDef& b = other.fields_[i].def;
      if (a.width <= 0 || a.type != b.type || a.width != b.width || a.decimals != b.decimals)
        return false;
    }
    return true;
  }

  // Whether `record` holds the key's fields as `bytes` (the fields one
  // after another) gives them.
  bool holds(std::string_view record, std::string_view bytes) const {
    for (const Field& field : fields_) {
      const auto width = static_cast<std::size_t>(field.def.width);
      if (field.offset + width > record.size() || bytes.size() < width ||
          record.substr(field.offset, width) != bytes.substr(0, width))
        return false;
      bytes.remove_prefix(width);
    }
    return bytes.empty();
  }

 private:
  struct Field {
    dbf::FieldDef def;
    std::size_t offset = 0;
  };
  std::vector<Field> fields_;
};

}  // namespace

WalkEnd walkInnings(const InningsWalk& walk) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");

  xbase::CompiledExpression filter;
  if (!trimmed(walk.filter).empty()) filter = xbase::compile(walk.filter);
  // The usual filter, INDIV's club flag alone, is the flag the reader read.
  static const FieldOf kClub("CLUBPLAYER");
  const bool clubRowsOnly =
      filter && sameAlias(trimmed(walk.filter), "CLUBPLAYER") &&
      indiv.table().fields()[static_cast<std::size_t>(kClub(indiv))].type == 'L';
  ReadRowContext rowContext(indiv);
  const store::MatchRowReader reader(indiv);
  // FIXTURES' key fields, found once.
  static const FieldOf kDate("MATCHDATE"), kTeamType("TEAMTYPE"), kStartTime("STARTTIME");
  const dbf::Table& table = indiv.table();

  fixtures.setOrder(1);  // the match key
  const kit::RelationsPaused pause(indiv);
  indiv.setOrder(1);
  if (walk.start.isEmpty()) {
    indiv.goTop();
  } else {
    indiv.seek(Value::text(walk.start.dtos()), true);
  }
  // The period's rows in INDIV's order, read from the table itself, the
  // records left out by the area (deleted, or not passing its filter)
  // passed over: stepping the area row by row would place it, and update
  // its position, on every row. It is put where the stepping would have
  // left it once a match has been read.
  std::vector<std::uint32_t> records;
  if (indiv.order() > 0) {
    records = indiv.recordsInKeyRange(
        Value::text(walk.start.isEmpty() ? std::string() : walk.start.dtos()),
        Value::text(walk.end.dtos()));
  } else {
    // Without its index INDIV is walked in its records' order, as far as
    // the period's end.
    for (; !indiv.eof() && !(reader.date(indiv) > walk.end); indiv.skip()) {
      records.push_back(indiv.recordNumber());
    }
  }
  dbf::Table& rowsTable = indiv.table();
  std::size_t next = 0;
  // The bytes of the list's next row the area shows, read where they lie:
  // the table goes to a row only to test the area's filter on it.
  std::string_view shown;
  // Finds that row from `next` on; false past the last.
  const auto nextShown = [&] {
    for (; next < records.size(); ++next) {
      shown = indiv.shownRecord(records[next]);
      if (!shown.empty()) return true;
    }
    return false;
  };
  bool more = nextShown();

  // FIXTURES' row of a match has the key's bytes of the match's INDIV rows,
  // when the two tables hold the key's fields alike.
  const KeyFields fixtureKey(fixtures.table());
  const bool sameKeyBytes = fixtureKey.alike(KeyFields(table));
  // The FIXTURES row the last match was found on, and its key.
  std::uint32_t lastFixture = 0;
  std::string lastFixtureKey;
  WalkMatch match;
  match.date = Date();
  match.teamType = -1;
  // The match's rows; their storage is used again from match to match.
  std::vector<store::MatchRow> read;
  while (more) {
    // The match before used INDIV's table since its next row was found.
    shown = rowsTable.recordBytes(records[next]);
    const Date date = reader.date(shown);

    // A new match: its rows are read once, FIXTURES goes to it once.
    const double teamType = reader.teamType(shown);
    match.sameDayAndTypeAsLast = date == match.date && teamType == match.teamType;
    match.date = date;
    match.teamType = teamType;
    match.startTime = reader.startTime(shown);
    const store::MatchRowReader::Key key = reader.key(shown);
    const std::string matchKey = store::matchKey(table.fieldValueIn(shown, kDate(indiv)),
                                                 table.fieldValueIn(shown, kTeamType(indiv)),
                                                 table.fieldValueIn(shown, kStartTime(indiv)));
    std::size_t count = 0;
    do {
      if (read.size() == count) read.emplace_back();
      reader.read(shown, records[next], read[count++]);
      ++next;
      more = nextShown();
    } while (more && reader.sameMatch(shown, key));
    match.rows = std::span<const store::MatchRow>(read.data(), count);
    // The area where stepping would have left it: on the next match's first
    // row, or past the period's last row.
    if (more) {
      indiv.goTo(records[next]);
    } else {
      indiv.goTo(records.back());
      indiv.skip();
    }
    const std::uint32_t nextMatch = indiv.eof() ? 0 : indiv.recordNumber();
    // The matches come in FIXTURES' key order too: the next match's row is
    // most often the row after the last one's, which a step reaches without
    // a search. The key FIXTURES is in order by is the match key of its row.
    bool onMatch = false;
    if (lastFixture != 0 && lastFixtureKey < matchKey && !fixtures.eof() &&
        fixtures.recordNumber() == lastFixture) {
      fixtures.skip();
      const dbf::Table& fixtureTable = fixtures.table();
      onMatch = !fixtures.eof() &&
                ((sameKeyBytes && fixtureKey.holds(fixtureTable.rawRecord(), key.bytes)) ||
                 store::matchKey(fixtureTable.fieldValue(kDate(fixtures)),
                                 fixtureTable.fieldValue(kTeamType(fixtures)),
                                 fixtureTable.fieldValue(kStartTime(fixtures))) == matchKey);
    }
    if (!onMatch) onMatch = fixtures.seek(Value::text(matchKey));
    lastFixture = onMatch ? fixtures.recordNumber() : 0;
    lastFixtureKey = matchKey;
    if (walk.onMatch) walk.onMatch(match);
    if (walk.esc == EscChecks::AlsoAsEachMatchBegins) {
      tables.select(&indiv);
      if (output::checkAbort()) return WalkEnd::Aborted;
    }

    for (const store::MatchRow& row : match.rows) {
      // The filter reads the row as it was read; INDIV goes to the rows
      // it keeps.
      if (filter && !(clubRowsOnly ? row.club : rowContext.keeps(*filter, row))) {
        if (walk.onLeft) walk.onLeft(match, row);
        continue;
      }
      if (walk.placesKeptRows) indiv.goTo(row.record);
      tables.select(&indiv);
      if (!walk.onRow(match, row)) return WalkEnd::Stopped;
      tables.select(&indiv);
      if (walk.esc != EscChecks::None && output::checkAbort()) return WalkEnd::Aborted;
    }
    // On to the next match, where the reading of this one stopped, unless
    // INDIV was left there.
    if (nextMatch != 0) {
      if (indiv.eof() || indiv.recordNumber() != nextMatch) indiv.goTo(nextMatch);
    } else if (!indiv.eof()) {
      // Past the last row, where the reading left INDIV.
      indiv.goTo(records.back());
      indiv.skip();
    }
  }
  return WalkEnd::Completed;
}

void WalkGauge::step() {
  ++done_;
  storeUi().updateGauge(total_ > 0 ? std::min(100.0, 100.0 * done_ / total_) : 0);
}

}  // namespace tlr::stats
