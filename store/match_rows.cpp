/*
 * Works on the raw bytes of INDIV records: the constructor notes where each field lies, and the
 * other methods cut values out by offset and width. It also works out how the three match key
 * fields are laid out, so that a key taken from one row can be tested against later ones. That
 * test goes from cheap to dear: whole words (in the header), then runs of bytes, then single
 * fields, then decoded values. The overloads taking a work area pass its current raw record to
 * those taking bytes. A reader suits only records laid out like those of the table it was built
 * on.
 */
#include "store/match_rows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/dbf/field_codec.h"

namespace tlr::store {
namespace {

// A field's number; a field the table lacks is reported as reading it by
// name reports it.
int fieldNumber(const dbf::WorkArea& area, std::string_view name) {
  // A negative number must not get past here: the constructor casts the result to an unsigned
  // index.
  const int number = area.fieldIndex(name);
  if (number < 0) area.get(name);  // throws, naming the field
  return number;
}

// Blanks alone give an empty view, which read() relies on to tell whether a keeper is entered.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

MatchRowReader::MatchRowReader(const dbf::WorkArea& indiv) {
  const auto field = [&](std::string_view name) {
    const int number = fieldNumber(indiv, name);
    // The definition is copied, so the reader holds no reference to the work area.
    return Field{indiv.table().fields()[static_cast<std::size_t>(number)],
                 indiv.table().fieldOffset(number)};
  };
  date_ = field("MATCHDATE");
  teamType_ = field("TEAMTYPE");
  startTime_ = field("STARTTIME");
  club_ = field("CLUBPLAYER");
  code_ = field("CODE");
  innings_ = field("INNINGS");
  score_ = field("SCORE");
  batOrder_ = field("BATORDER");
  howOut_ = field("HOWOUT");
  bowler_ = field("BOWLER");
  fielder_ = field("FIELDER");
  keeper_ = field("WKEEPER");
  dateWidth_ = static_cast<std::size_t>(date_.def.width);
  typeWidth_ = static_cast<std::size_t>(teamType_.def.width);
  keyWidth_ = dateWidth_ + typeWidth_ + static_cast<std::size_t>(startTime_.def.width);
  // The same order as in key(), since atKey counts positions in the bytes joined there. For
  // example, a date of 8 bytes at offset 1, a type of 2 at 9 and a start of 5 at 30 give two runs:
  // 10 bytes at 1 (atKey 0) and 5 bytes at 30 (atKey 10).
  for (const Field* key : {&date_, &teamType_, &startTime_}) {
    const auto width = static_cast<std::size_t>(key->def.width);
    // Ends up as the end of the furthest key field; a shorter record is kept from the memcmp in
    // sameMatchOtherwise.
    recordWidth_ = std::max(recordWidth_, key->offset + width);
    // The key's fields that lie side by side in the record are compared
    // as one run of bytes.
    if (keyRuns_ > 0 &&
        keyRun_[keyRuns_ - 1].atRecord + keyRun_[keyRuns_ - 1].length == key->offset) {
      keyRun_[keyRuns_ - 1].length += width;
    } else {
      const std::size_t atKey =
          keyRuns_ == 0 ? 0 : keyRun_[keyRuns_ - 1].atKey + keyRun_[keyRuns_ - 1].length;
      keyRun_[keyRuns_++] = {key->offset, atKey, width};
    }
  }
  // Little-endian words: a run's first byte is the low byte of its word.
  bool words = std::endian::native == std::endian::little;
  const std::size_t recordLength = indiv.table().rawRecord().size();
  for (std::size_t i = 0; i < keyRuns_; ++i) {
    KeyRun& run = keyRun_[i];
    // Two words are loaded from a run's start however short it is, so sixteen bytes must lie
    // inside the record. One run that fails this turns the word comparison off for the whole key.
    if (run.length > 16 || run.atRecord + 16 > recordLength) words = false;
    const auto mask = [](std::size_t bytes) {
      // Eight bytes are a case of their own because shifting a 64-bit value by 64 is undefined.
      // Two bytes give 0xFFFF, none gives 0.
      return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
    };
    // A run of 10 bytes keeps all of the first word and the low two bytes of the second; the masks
    // drop the neighbouring fields' bytes.
    run.low = mask(std::min<std::size_t>(run.length, 8));
    run.high = mask(run.length > 8 ? run.length - 8 : 0);
  }
  if (words) wordsRecordLength_ = recordLength;
}

std::string_view MatchRowReader::bytes(std::string_view record, const Field& field) {
  return record.substr(field.offset, static_cast<std::size_t>(field.def.width));
}

MatchRowReader::Key MatchRowReader::key(const dbf::WorkArea& indiv) const {
  return key(indiv.table().rawRecord());
}
bool MatchRowReader::sameMatch(const dbf::WorkArea& indiv, const Key& key) const {
  return sameMatch(indiv.table().rawRecord(), key);
}
xbase::Date MatchRowReader::date(const dbf::WorkArea& indiv) const {
  return date(indiv.table().rawRecord());
}
double MatchRowReader::teamType(const dbf::WorkArea& indiv) const {
  return teamType(indiv.table().rawRecord());
}
double MatchRowReader::startTime(const dbf::WorkArea& indiv) const {
  return startTime(indiv.table().rawRecord());
}
void MatchRowReader::read(const dbf::WorkArea& indiv, MatchRow& row) const {
  read(indiv.table().rawRecord(), indiv.recordNumber(), row);
}

MatchRowReader::Key MatchRowReader::key(std::string_view record) const {
  Key key;
  for (const Field* field : {&date_, &teamType_, &startTime_}) key.bytes += bytes(record, *field);
  // A record of another length leaves recordLength at 0, and sameMatch then goes by the key's
  // bytes alone.
  if (wordsRecordLength_ != 0 && record.size() == wordsRecordLength_) {
    key.recordLength = wordsRecordLength_;
    for (std::size_t i = 0; i < keyRuns_; ++i) {
      const char* at = record.data() + keyRun_[i].atRecord;
      key.words[2 * i] = word(at) & keyRun_[i].low;
      key.words[2 * i + 1] = word(at + 8) & keyRun_[i].high;
    }
  }
  return key;
}

// Reached when the word comparison is off or found a difference, so a mismatch there is not yet
// the answer: the values may still be equal.
bool MatchRowReader::sameMatchOtherwise(std::string_view record, const Key& key) const {
  const std::string_view stored = key.bytes;
  if (stored.size() == keyWidth_ && record.size() >= recordWidth_) {
    bool same = true;
    for (std::size_t i = 0; same && i < keyRuns_; ++i) {
      same = std::memcmp(record.data() + keyRun_[i].atRecord, stored.data() + keyRun_[i].atKey,
                         keyRun_[i].length) == 0;
    }
    if (same) return true;
  }
  // The key is split again by the widths it was joined with. It must come from key() of a reader
  // with the same widths, as substr throws when its start lies past the end.
  const auto dateWidth = static_cast<std::size_t>(date_.def.width);
  const auto typeWidth = static_cast<std::size_t>(teamType_.def.width);
  const std::string_view keyDate = stored.substr(0, dateWidth);
  const std::string_view keyType = stored.substr(dateWidth, typeWidth);
  const std::string_view keyStart = stored.substr(dateWidth + typeWidth);
  const std::string_view date = bytes(record, date_);
  const std::string_view type = bytes(record, teamType_);
  const std::string_view start = bytes(record, startTime_);
  if (date == keyDate && type == keyType && start == keyStart) return true;
  // The same values written otherwise.
  return dbf::decodeField(date, date_.def).asDate() ==
             dbf::decodeField(keyDate, date_.def).asDate() &&
         dbf::parseNumber(type) == dbf::parseNumber(keyType) &&
         dbf::parseNumber(start) == dbf::parseNumber(keyStart);
}

xbase::Date MatchRowReader::date(std::string_view record) const {
  return dbf::decodeField(bytes(record, date_), date_.def).asDate();
}
double MatchRowReader::teamType(std::string_view record) const {
  return dbf::parseNumber(bytes(record, teamType_));
}
double MatchRowReader::startTime(std::string_view record) const {
  return dbf::parseNumber(bytes(record, startTime_));
}

// The row keeps its own copy of the record, so its texts stay readable after the walk has moved
// on.
void MatchRowReader::read(std::string_view record, std::uint32_t recordNumber,
                          MatchRow& row) const {
  // The storage of a row read before is used again.
  if (row.bytes.size() == record.size()) {
    std::memcpy(row.bytes.data(), record.data(), record.size());
  } else {
    row.bytes.assign(record);
  }
  row.record = recordNumber;
  // The logical field is judged by its first byte: T or Y in either case is a club row, and
  // anything else, a blank included, counts as the opposition's.
  const std::string_view club = bytes(record, club_);
  row.club =
      !club.empty() && (club[0] == 'T' || club[0] == 't' || club[0] == 'Y' || club[0] == 'y');
  row.code = dbf::parseNumber(bytes(record, code_));
  row.innings = dbf::parseNumber(bytes(record, innings_));
  row.score = dbf::parseNumber(bytes(record, score_));
  row.batOrder = dbf::parseNumber(bytes(record, batOrder_));
  row.keeper = !trimmed(bytes(record, keeper_)).empty();
  // Texts are kept as positions in the row's bytes, not as views, so a copied or moved row still
  // reads its own storage. Trimming waits until a text is asked for.
  const auto part = [](const Field& field) {
    return MatchRow::Text{field.offset, static_cast<std::size_t>(field.def.width)};
  };
  row.howOut_ = part(howOut_);
  row.bowler_ = part(bowler_);
  row.fielder_ = part(fielder_);
}

}  // namespace tlr::store
