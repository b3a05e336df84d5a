#include "stats/partnerships.h"

#include <array>
#include <string_view>

#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"
#include "stats/record_texts.h"
#include "store/performance_texts.h"

namespace tlr::stats {
namespace {

constexpr std::string_view kAllSeasons = "ALL SEASONS";
// What the opponents text begins with before the opponent's name.
constexpr std::size_t kOpponentsLead = std::string_view(" against ").size();
// Where the further lines of a wicket's text start in the summary.
constexpr std::string_view kTextIndent = "             ";

std::string wicketField(int wicket) {
  return "PART" + std::to_string(wicket);
}
std::string textField(int wicket) {
  return wicketField(wicket) + "DET";
}

bool isPlaceholder(std::string_view text) {
  return !text.empty() && text.front() == '<';
}

// A stand offered to a wicket's record: a higher one takes the record, an
// equal one joins the holders with "AND" (or takes the place of the
// placeholder).
void offerStand(double& record, std::string& held, double runs, std::string_view text) {
  if (runs > record) {
    record = runs;
    held = text;
  } else if (runs == record) {
    if (held.empty() || isPlaceholder(held)) {
      held = text;
    } else {
      held += std::string(kCrLf) + "AND" + std::string(kCrLf) + std::string(text);
    }
  }
}

// The stand of the current INDIV row's fall of wicket and, under it, the
// match it was made in.
std::string standText() {
  const std::string opponents = store::textOpponents(true, "STAND");
  return store::textPartnership() + std::string(kCrLf) + "Vs " +
         (opponents.size() > kOpponentsLead ? opponents.substr(kOpponentsLead) : std::string());
}

}  // namespace

void partnerships() {
  TLR_OP("PARTNERSHIPS");
  dbf::WorkArea& indiv = *workspace().find("INDIV");
  dbf::WorkArea& teamRecs = *workspace().find("TEAMRECS");
  const double position = indiv.get("BATORDER").asNumber();
  const std::string kind = kit::trimmed(indiv.get("FOWTYPE").asText());
  if (position < 1 || position >= kRecordedWickets || (kind != "N" && kind != "U")) return;
  const int wicket = static_cast<int>(position);

  double record = teamRecs.get(wicketField(wicket)).asNumber();
  std::string held = teamRecs.get(textField(wicket)).asText();
  const double stand = indiv.get("STAND").asNumber();
  if (stand < record) return;
  offerStand(record, held, stand, standText());
  teamRecs.set(wicketField(wicket), xbase::Value::number(record));
  teamRecs.set(textField(wicket), xbase::Value::text(held));
}

void makePartnershipMemo() {
  TLR_OP("MAKEPARTNERSHIPMEMO");
  dbf::WorkArea& teamRecs = *workspace().find("TEAMRECS");
  std::string summary;
  for (int wicket = 1; wicket <= kRecordedWickets; ++wicket) {
    const std::string text = teamRecs.get(textField(wicket)).asText();
    if (wicket > kAlwaysListedWickets &&
        (kit::trimmed(text).empty() || kit::trimmed(text) == kNoStand)) {
      break;
    }
    std::string ordinal = kit::ordinalNumber(wicket);
    ordinal.insert(0, 4 - std::min<std::size_t>(4, ordinal.size()), ' ');
    const std::vector<std::string> lines = memoLines(text);
    summary += ordinal + xbase::str(teamRecs.get(wicketField(wicket)).asNumber(), 5) + "    " +
               (lines.empty() ? std::string() : lines.front()) + std::string(kCrLf);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      summary += std::string(kTextIndent) + lines[i] + std::string(kCrLf);
    }
    summary += kCrLf;
  }
  teamRecs.set("PARTNERALL", xbase::Value::text(summary));
}

void carryPartnerships() {
  TLR_OP("CARRYPARTNERSHIPS");
  dbf::WorkArea& teamRecs = *workspace().find("TEAMRECS");
  const std::uint32_t allSeasons = teamRecs.recordNumber();
  std::array<double, kRecordedWickets> records{};
  std::array<std::string, kRecordedWickets> held;
  held.fill(std::string(kNoStand));
  std::array<bool, kRecordedWickets> ended{};

  for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
    if (kit::trimmed(teamRecs.get("SEASON").asText()) == kAllSeasons) continue;
    for (int wicket = 1; wicket <= kRecordedWickets; ++wicket) {
      const std::size_t slot = static_cast<std::size_t>(wicket - 1);
      if (ended[slot]) continue;
      const std::string text = teamRecs.get(textField(wicket)).asText();
      if (kit::trimmed(text).empty()) {
        // From the 11th wicket on the first season without a text ends it.
        if (wicket > kAlwaysListedWickets) ended[slot] = true;
        continue;
      }
      // A season without a stand for the wicket has none to join the others.
      if (isPlaceholder(text)) continue;
      offerStand(records[slot], held[slot], teamRecs.get(wicketField(wicket)).asNumber(), text);
    }
  }

  teamRecs.goTo(allSeasons);
  for (int wicket = 1; wicket <= kRecordedWickets; ++wicket) {
    const std::size_t slot = static_cast<std::size_t>(wicket - 1);
    teamRecs.set(wicketField(wicket), xbase::Value::number(records[slot]));
    teamRecs.set(textField(wicket), xbase::Value::text(held[slot]));
  }
  makePartnershipMemo();
}

}  // namespace tlr::stats
