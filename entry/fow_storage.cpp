// Reading the fall-of-wickets figures from a batting sheet and writing them
// back. The grid, its cell checks and the printed card all work on the
// figures these two give and take.
#include "entry/fow_storage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "entry/dismissals.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr::entry {
namespace {

using xbase::Value;

std::string trimmed(const Value& value) {
  std::string text = value.asText();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int wholeNumber(const Value& value) {
  return static_cast<int>(std::lround(value.asNumber()));
}

dbf::WorkArea& sheetArea(std::string_view alias) {
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) throw std::logic_error("sheet not open: " + std::string(alias));
  return *sheet;
}

// Puts the sheet back on the order and record it was on.
class SheetPosition {
 public:
  explicit SheetPosition(dbf::WorkArea& sheet)
      : sheet_(sheet), order_(sheet.order()), record_(sheet.recordNumber()) {}
  ~SheetPosition() {
    sheet_.setOrder(order_);
    sheet_.goTo(record_);
  }
  SheetPosition(const SheetPosition&) = delete;
  SheetPosition& operator=(const SheetPosition&) = delete;

 private:
  dbf::WorkArea& sheet_;
  int order_;
  std::uint32_t record_;
};

// Whether a row holds any figure of the fall of wickets.
bool holdsFallOfWickets(const dbf::WorkArea& sheet) {
  return wholeNumber(sheet.get("BATOUT")) != 0 || wholeNumber(sheet.get("STAND")) != 0 ||
         sheet.get("TIME").asNumber() != 0 || !trimmed(sheet.get("FOWTYPE")).empty() ||
         !trimmed(sheet.get("PARTNERA")).empty() || !trimmed(sheet.get("PARTNERB")).empty();
}

}  // namespace

std::string partnerText(int code, int runs, bool notOut) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%4d %d%s", code, runs, notOut ? " (n/o)" : "");
  return buffer;
}

std::string batterLabel(const dbf::WorkArea& sheet) {
  const bool notOut = dismissalCode(trimmed(sheet.get("HOWOUT"))) == kNotOut;
  return partnerText(wholeNumber(sheet.get("CODE")), wholeNumber(sheet.get("SCORE")), notOut);
}

std::optional<int> partnerCode(std::string_view text) {
  std::string_view code = text.substr(0, std::min<std::size_t>(4, text.size()));
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
  if (code.empty() || error != std::errc() || end != code.data() + code.size()) return std::nullopt;
  return value;
}

int timeOfDay(double hoursDotMinutes) {
  return static_cast<int>(std::lround(hoursDotMinutes * 100.0));
}

double timeValue(int hhmm) {
  return (hhmm / 100) + (hhmm % 100) / 100.0;
}

FowArray fillFow(std::string_view alias) {
  TLR_OP("FILLFOW");
  dbf::WorkArea& sheet = sheetArea(alias);
  const SheetPosition keep(sheet);
  sheet.setOrder(kOrderBatters);

  FowArray fall;
  int running = 0;
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    const std::string howOut = trimmed(sheet.get("HOWOUT"));
    const int dismissal = dismissalCode(howOut);
    // A row without a dismissal has not batted either: the batting card
    // marks such rows "Did Not Bat" when it is finished.
    if (dismissal == kDidNotBat || howOut.empty()) break;
    const bool notOut = dismissal == kNotOut;
    const int position = wholeNumber(sheet.get("BATORDER"));
    if (notOut) {
      ++fall.notOuts;
    } else {
      fall.highestOut = std::max(fall.highestOut, position);
    }
    FowEntry entry;
    entry.stand = wholeNumber(sheet.get("STAND"));
    running += entry.stand;
    entry.score = running;
    entry.batOut = wholeNumber(sheet.get("BATOUT"));
    entry.time = timeOfDay(sheet.get("TIME").asNumber());
    entry.kind = trimmed(sheet.get("FOWTYPE"));
    entry.label = batterLabel(sheet);
    entry.retiredNotOut = dismissal == kRetiredNotOut;
    entry.absent = dismissal == kAbsent;
    entry.outOnCard = !notOut && dismissal != kRetiredNotOut && dismissal != kAbsent;
    entry.partnerA = trimmed(sheet.get("PARTNERA"));
    entry.partnerB = trimmed(sheet.get("PARTNERB"));
    fall.entries.push_back(std::move(entry));
  }
  return fall;
}

void populateFow(std::string_view alias, const FowArray& fall) {
  TLR_OP("POPULATEFOW");
  dbf::WorkArea& sheet = sheetArea(alias);
  const SheetPosition keep(sheet);
  sheet.setOrder(kOrderBatters);
  sheet.goTop();
  const auto write = [&sheet](const FowEntry& entry) {
    sheet.set("BATOUT", Value::number(entry.batOut, 2));
    sheet.set("STAND", Value::number(entry.stand, 3));
    sheet.set("TIME", Value::number(timeValue(entry.time), 5, 2));
    sheet.set("FOWTYPE", Value::text(entry.kind));
    sheet.set("PARTNERA", Value::text(entry.partnerA));
    sheet.set("PARTNERB", Value::text(entry.partnerB));
  };
  for (const FowEntry& entry : fall.entries) {
    if (sheet.eof() || entry.stand < 0) {
      sheet.commit();
      return;
    }
    write(entry);
    sheet.skip();
  }
  // A batter an edit of the card left "Did Not Bat" keeps no wicket, stand
  // or partners from the card before: the records would count them.
  for (; !sheet.eof() && wholeNumber(sheet.get("BATORDER")) < kExtrasFromPosition; sheet.skip()) {
    if (holdsFallOfWickets(sheet)) write(FowEntry{});
  }
  sheet.commit();
}

}  // namespace tlr::entry
