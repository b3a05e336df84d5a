/*
 * Composes one long text from the fields of the current TEAMRECS row and stores it in that row's
 * ALL field. makeOneMemo sets the order of the sections, and a Summary object collects the lines.
 * The individual records come from constant tables that pair a label with its value field, holders
 * field, picture and placeholder, so a new record of the same kind needs only a table entry.
 * Holder names are fetched by addAllNames, which looks TEAMRECS up itself, so the table must be
 * open and stay on the same row throughout.
 */
#include "stats/summary_memo.h"

#include <string>
#include <vector>

#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/ui/picture.h"
#include "platform/xbase/value.h"
#include "stats/qualification.h"
#include "stats/record_texts.h"

namespace tlr::stats {
namespace {

using xbase::Value;

// The longest label, "Five Wicket Innings:", fills these 20 columns exactly; a longer one would
// push its value and first holder out of line with the rest.
constexpr int kLabelWidth = 20;
constexpr int kValueWidth = 8;
// 20 for the label, 8 for the value and the 3 blanks that record() writes between value and
// holders make 31, the indent of further holder lines.
constexpr int kHoldersColumn = kLabelWidth + kValueWidth + 3;
constexpr int kPlaceholderWidth = 20;

// One record line of the summary. A record "without a value" is at its
// start value; `noValue` empty means the record always shows its value.
struct RecordLine {
  std::string_view label;
  std::string_view field;
  std::string_view holders;
  std::string_view picture;  // empty: the value is the text of `field`
  std::string_view placeholder;
  // Compared exactly with the number in `field`. A record with an empty picture ignores it, as
  // BOWLBESTW decides there.
  double noValue;
};

constexpr RecordLine kBatting[] = {
    {"Best Average:", "BATAVE", "BATAVEDET", "999.99", "<None in Criteria>", 0},
    {"Most Runs:", "BATCUM", "BATCUMDET", "999,999", "<None in Criteria>", 0},
    {"Best Score:", "BATBEST", "BATBESTDET", "999", "<All Ducks !>", 0},
    {"Most Hundreds:", "MOST100", "MOST100DET", "999", "<None recorded>", 0},
    {"Most Fifties:", "MOST50", "MOST50DET", "999", "<None recorded>", 0},
    {"Most Not Outs:", "MOSTNO", "MOSTNODET", "999", "<None in Criteria>", 0},
    {"Most Ducks:", "MOST0", "MOST0DET", "999", "<None recorded>", 0},
};
// Averages and rates, where lower is better, have a high start value such as 999 instead of 0. The
// backslashes in "<No bowling ?\?\?>" keep the question marks and the bracket from being read as a
// trigraph.
constexpr RecordLine kBowling[] = {
    {"Best Average:", "BOWLAVE", "BOWLAVEDET", "999.99", "<None in Criteria>", 999},
    {"Most Wickets:", "BOWLWKT", "BOWLWKTDET", "9,999", "<None recorded>", 0},
    {"Most Overs:", "BOWLOVER", "BOWLOVERDE", "99,999.9", "<No bowling ?\?\?>", 0},
    {"Best Strike Rate:", "BOWLSR", "BOWLSRDET", "999.9", "<No wickets taken!>", 999},
    {"Best Economy Rate:", "BOWLRO", "BOWLRODET", "99.9", "<None in Criteria>", 99},
    {"Best Bowling:", "BOWLBESTD1", "BOWLBESTDE", "", "<None in Criteria>", 0},
    {"Ten Wicket Innings:", "TENWKT", "TENWKTDET", "999", "<None recorded>", 0},
    {"Five Wicket Innings:", "FIVEWKT", "FIVEWKTDET", "999", "<None recorded>", 0},
};
// Most Appearances has no placeholder, so it shows its value and holders even at 0.
constexpr RecordLine kFielding[] = {
    {"Most Appearances:", "PLAYED", "PLAYEDDET", "9,999", "", 0},
    {"Most Run-Outs:", "FIELDRO", "FIELDRODET", "999", "<None recorded>", 0},
    {"Most Catches:", "CATCH", "CATCHDET", "999", "<None recorded>", 0},
    {"Most Stumpings:", "STUMP", "STUMPDET", "999", "<None recorded>", 0},
};

constexpr std::string_view kNeverOut = "Not out";
// This average differs from the batting start value of 0, so it counts as a value and is shown as
// "Not out" in place of the number.
constexpr double kNeverOutAverage = 999;
constexpr std::string_view kNoTeamAge = "<Missing Players' DoB data>";

// Both pads set a minimum width: a text already as wide or wider comes back uncut.
std::string padRight(std::string_view text, int width) {
  std::string result(text);
  if (static_cast<int>(result.size()) < width) result.append(width - result.size(), ' ');
  return result;
}
std::string padLeft(std::string_view text, int width) {
  std::string result(text);
  if (static_cast<int>(result.size()) < width) result.insert(0, width - result.size(), ' ');
  return result;
}
// Centred in the summary's width; a longer text stands as it is.
std::string centred(std::string_view text) {
  // "TEAM OVERALL" has 12 characters, so room is 64 and 32 blanks go in front; nothing is added
  // behind.
  const int room = kSummaryWidth - static_cast<int>(text.size());
  return std::string(room > 0 ? room / 2 : 0, ' ') + std::string(text);
}

// Keeps a reference to the work area, not a copy of its row, so the area must outlive the object
// and must not move to another record while lines are added.
class Summary {
 public:
  explicit Summary(const dbf::WorkArea& row) : row_(row) {}

  void line(std::string_view text = {}) {
    text_ += text;
    text_ += kCrLf;
  }
  void centredLines(std::string_view memo) {
    for (const std::string& text : memoLines(memo)) line(centred(kit::trimmed(text)));
  }
  // A centred label and the lines of a memo field under it.
  void item(std::string_view label, std::string_view memoField, std::string_view after = {}) {
    line(centred(label));
    centredLines(row_.get(memoField).asText());
    if (!after.empty()) line(centred(after));
    line();
  }
  // Writes the padded label, then either the placeholder or the value with its holders, and a
  // blank line. The placeholder replaces the holders too, so their field is not read in that case.
  void record(const RecordLine& record) {
    const Value value = row_.get(record.field);
    const bool isText = record.picture.empty();
    // A text value cannot be compared with a start number, so the wickets in BOWLBESTW tell
    // whether a best bowling exists.
    const bool hasValue =
        isText ? row_.get("BOWLBESTW").asNumber() > 0 : value.asNumber() != record.noValue;
    std::string text = padRight(record.label, kLabelWidth);
    if (!hasValue && !record.placeholder.empty()) {
      text += padLeft(record.placeholder, kPlaceholderWidth);
    } else {
      std::string shown;
      if (isText) {
        shown = kit::trimmed(value.asText());
      } else if (record.field == "BATAVE" && value.asNumber() == kNeverOutAverage) {
        shown = kNeverOut;
      } else {
        shown = ui::transform(Value::number(value.asNumber()), record.picture);
      }
      text += padLeft(shown, kValueWidth) + "   " + addAllNames(record.holders);
    }
    line(text);
    line();
  }
  // Taking the array by reference lets the compiler deduce its length, so entries can be added to
  // a table without keeping a count.
  template <std::size_t N>
  void records(const RecordLine (&lines)[N]) {
    for (const RecordLine& record : lines) this->record(record);
  }

  std::string text() const { return text_; }

 private:
  const dbf::WorkArea& row_;
  std::string text_;
};

std::string criteriaLine(std::string_view kind) {
  std::string words = qualificationCriteria().thresholdWords(kind);
  if (kit::trimmed(words).empty()) words = "<None>";
  return "   Best Average must meet qualification criteria: " + words;
}

}  // namespace

std::string addAllNames(std::string_view holdersField) {
  const dbf::WorkArea& row = *workspace().find("TEAMRECS");
  const std::vector<std::string> holders = memoLines(row.get(holdersField).asText());
  // Exactly 25 holders are still listed and 26 give the message. The number is also written out in
  // the text, so change both together.
  if (holders.size() > kMostHoldersListed) return "More than 25 names!";
  std::string text;
  for (std::size_t i = 0; i < holders.size(); ++i) {
    // The line break goes before each further name and not after the last, because record() ends
    // the line itself. An empty memo gives an empty string.
    if (i > 0) text += std::string(kCrLf) + std::string(kHoldersColumn, ' ');
    text += kit::trimmed(holders[i]);
  }
  return text;
}

void makeOneMemo() {
  TLR_OP("MAKEONEMEMO");
  dbf::WorkArea& row = *workspace().find("TEAMRECS");
  Summary summary(row);

  summary.line(centred("TEAM OVERALL"));
  summary.line();
  summary.item("Oldest Recorded Match:", "OLDESTDET");
  summary.item("Most Recently Recorded Match:", "NEWESTDET");
  summary.item("Highest Score For:", "BESTBAT");
  summary.item("Highest Score Against:", "BADFIELD");
  constexpr std::string_view kWinningScore = "(Lowest recorded but was a winning score)";
  // The remark follows the score only when the row's flag is set; item() leaves out an empty one.
  summary.item("Lowest Score For:", "BADBAT",
               row.get("CLUBWIN").asLogical() ? kWinningScore : std::string_view());
  summary.item("Lowest Score Against:", "BESTFIELD",
               row.get("OPPSWIN").asLogical() ? kWinningScore : std::string_view());

  summary.line(centred("INDIVIDUAL"));
  summary.line();
  summary.line("   BATTING:");
  summary.line();
  summary.line(criteriaLine("BAT"));
  summary.line();
  summary.records(kBatting);
  summary.line("   BOWLING:");
  summary.line();
  summary.line(criteriaLine("BOWL"));
  summary.line();
  summary.records(kBowling);
  summary.line("   FIELDING:");
  summary.line();
  summary.records(kFielding);

  summary.line(centred("TEAM AND PLAYER AGE ANALYSIS"));
  summary.line();
  // `unset` is the start value of the days field: 99999 for the youngest, which is a minimum, and
  // 0 for the oldest, a maximum. While the field still equals it, the missing data text stands in
  // for the age.
  const auto teamAge = [&](std::string_view label, std::string_view days, double unset,
                           std::string_view text) {
    summary.line(centred(label));
    summary.line(centred(row.get(days).asNumber() == unset ? kNoTeamAge
                                                           : kit::trimmed(row.get(text).asText())));
    summary.line();
  };
  teamAge("Youngest Average Team Age:", "TEAMYOUNGE", 99999, "TEAMYOUNGD");
  teamAge("Oldest Average Team Age:", "TEAMOLDEST", 0, "TEAMOLDDAT");
  summary.item("Youngest Player:", "YOUNGESTDA");
  summary.item("Oldest Player:", "OLDESTDATA");
  if (row.get("AGEMISSING").asLogical()) {
    summary.line(centred("WARNING: Player DoB data incomplete so Age Analysis is unreliable!"));
    summary.line(centred("Players missing DoB record: "));
    summary.centredLines(row.get("AGEMISSNAM").asText());
  }
  // Replaces the whole field in one go after the last line is built. The row is not committed
  // here.
  row.set("ALL", Value::text(summary.text()));
}

}  // namespace tlr::stats
