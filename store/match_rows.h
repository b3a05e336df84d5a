// The rows of one stored match as a walk over INDIV meets them, in INDIV's
// match-key order (the club's rows, then the opposition's): read once, as
// the walk passes them, for the steps that look at a match's other rows (a
// bowler's victims, a keeper's byes).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"

namespace tlr::store {

struct MatchRow {
  std::uint32_t record = 0;
  bool club = false;
  double code = 0;
  double innings = 0;
  double score = 0;
  double batOrder = 0;
  bool keeper = false;  // WKEEPER not empty
  std::string bytes;    // the record as read (deleted flag first)

  // Texts in the record, trimmed of blanks.
  std::string_view howOut() const { return text(howOut_); }
  std::string_view bowler() const { return text(bowler_); }
  std::string_view fielder() const { return text(fielder_); }

 private:
  friend class MatchRowReader;
  struct Text {
    std::size_t at = 0;
    std::size_t length = 0;
  };
  std::string_view text(Text part) const {
    std::string_view text = std::string_view(bytes).substr(part.at, part.length);
    // The blanks that fill a field out, eight at a time first: the walk
    // trims these texts on every row.
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    while (text.size() >= 8) {
      std::uint64_t last = 0;
      std::memcpy(&last, text.data() + text.size() - 8, 8);
      if (last != kBlanks) break;
      text.remove_suffix(8);
    }
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
  }
  Text howOut_;
  Text bowler_;
  Text fielder_;
};

// Reads INDIV's rows from the record's bytes as the table decodes them;
// the fields are found once.
class MatchRowReader {
 public:
  explicit MatchRowReader(const dbf::WorkArea& indiv);

  // The match key fields of the row INDIV stands on, as stored.
  struct Key {
    std::string bytes;
    // The bytes as words of eight, each run of them (see KeyRun) in two,
    // when the reader compares them so (record length 0: it does not).
    std::uint64_t words[6] = {};
    std::size_t recordLength = 0;
  };
  Key key(const dbf::WorkArea& indiv) const;
  // Whether the row INDIV stands on is of the match of `key`: the same
  // date, team type and start time.
  bool sameMatch(const dbf::WorkArea& indiv, const Key& key) const;
  xbase::Date date(const dbf::WorkArea& indiv) const;
  double teamType(const dbf::WorkArea& indiv) const;
  double startTime(const dbf::WorkArea& indiv) const;

  // The row INDIV stands on, into `row` (whose storage is used again).
  void read(const dbf::WorkArea& indiv, MatchRow& row) const;

  // The same of a row given by its bytes as stored (deleted flag first),
  // for a walk that reads rows INDIV does not stand on.
  Key key(std::string_view record) const;
  bool sameMatch(std::string_view record, const Key& key) const {
    // Every row of a walk is asked: the usual answer, the same bytes, is
    // found by comparing them in place, eight at a time.
    if (key.recordLength != 0 && record.size() == key.recordLength) {
      bool same = true;
      for (std::size_t i = 0; i < keyRuns_; ++i) {
        const KeyRun& run = keyRun_[i];
        const char* at = record.data() + run.atRecord;
        same = same && ((word(at) ^ key.words[2 * i]) & run.low) == 0 &&
               ((word(at + 8) ^ key.words[2 * i + 1]) & run.high) == 0;
      }
      if (same) return true;
    }
    return sameMatchOtherwise(record, key);
  }
  xbase::Date date(std::string_view record) const;
  double teamType(std::string_view record) const;
  double startTime(std::string_view record) const;
  void read(std::string_view record, std::uint32_t recordNumber, MatchRow& row) const;

 private:
  struct Field {
    dbf::FieldDef def;
    std::size_t offset = 0;  // in the record, after the deleted flag
  };
  static std::string_view bytes(std::string_view record, const Field& field);
  static std::uint64_t word(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  bool sameMatchOtherwise(std::string_view record, const Key& key) const;

  Field date_;
  Field teamType_;
  Field startTime_;
  Field club_;
  Field code_;
  Field innings_;
  Field score_;
  Field batOrder_;
  Field howOut_;
  Field bowler_;
  Field fielder_;
  Field keeper_;
  // The key's widths, and the record's width its fields need.
  std::size_t dateWidth_ = 0;
  std::size_t typeWidth_ = 0;
  std::size_t keyWidth_ = 0;
  std::size_t recordWidth_ = 0;
  // The key's bytes in runs that lie side by side in the record, with the
  // bytes of the run in the first word read from its start and in the
  // second (for a run of up to sixteen bytes that leaves sixteen in the
  // record from its start).
  struct KeyRun {
    std::size_t atRecord = 0;
    std::size_t atKey = 0;
    std::size_t length = 0;
    std::uint64_t low = 0;
    std::uint64_t high = 0;
  };
  KeyRun keyRun_[3];
  std::size_t keyRuns_ = 0;
  // The length of the records compared by words; 0 when they are not.
  std::size_t wordsRecordLength_ = 0;
};

}  // namespace tlr::store
