/*
 * Builds English sentences about a cricket performance from the rows the open work areas stand on.
 * The text mode selects the areas through performanceRow and matchRecord, the field helpers read
 * them and accept an area that is not open, and the public builders join the pieces. textDebutData
 * is made by calling the date, opponents, batting and bowling builders in turn. Between calls only
 * a small cache of field numbers and a reused text buffer are kept, so the result rests on where
 * the caller has placed the areas.
 */
#include "store/performance_texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/ages.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"

namespace tlr::store {
namespace {

dbf::WorkArea* openArea(std::string_view alias) {
  return workspace().find(alias);
}

// A field's number in an area's table, found by name once and kept while
// that table holds a field of that name there: the texts are built for many
// rows of a walk, and finding a field by its name cost more than reading it.
// -1 when the table has no field of that name as written.
int fieldNumber(const dbf::WorkArea& area, std::string_view name) {
  // The two pointers only identify a table and a name's characters. They are compared and never
  // followed, so an entry may outlive its table.
  struct Kept {
    const dbf::Table* table = nullptr;
    const char* name = nullptr;
    int number = -1;
  };
  static std::array<Kept, 64> kept;
  const dbf::Table& table = area.table();
  // The slot is mixed from both addresses, with low bits that alignment leaves much alike shifted
  // away. Two pairs that share a slot overwrite each other, which costs a fresh lookup but never
  // gives a wrong number.
  const auto slot = (reinterpret_cast<std::uintptr_t>(&table) >> 4 ^
                     reinterpret_cast<std::uintptr_t>(name.data()) >> 2) %
                    kept.size();
  Kept& entry = kept[slot];
  const std::vector<dbf::FieldDef>& defs = table.fields();
  // Equal addresses are not proof enough, as another table may later stand at the same address.
  // The field definition at the kept number must still bear the name, and the range is checked
  // before it is read.
  const auto holds = [&](int number) {
    return number >= 0 && static_cast<std::size_t>(number) < defs.size() &&
           defs[static_cast<std::size_t>(number)].name == name;
  };
  if (entry.table == &table && entry.name == name.data() && holds(entry.number)) {
    return entry.number;
  }
  const int number = table.fieldIndex(name);
  // A number whose definition is not spelled exactly like the name is refused and not kept; the
  // callers then read the field by name instead.
  if (!holds(number)) return -1;
  entry = {&table, name.data(), number};
  return number;
}

xbase::Value field(dbf::WorkArea* area, std::string_view name) {
  if (area == nullptr) return xbase::Value();
  const int number = fieldNumber(*area, name);
  return number >= 0 ? area->fieldValue(number) : area->get(name);
}

std::string trimmed(std::string_view text) {
  // Only blanks are cut, from both ends; a text of nothing but blanks becomes empty.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string trimmedField(dbf::WorkArea* area, std::string_view name) {
  if (area != nullptr) {
    // A text field reads as its bytes, copied into a text kept for them.
    static std::string bytes;
    // The buffer is shared by all calls and appendFieldText adds to its end, so without this the
    // previous field's text would run into this one.
    bytes.clear();
    const int number = fieldNumber(*area, name);
    if (number >= 0 && area->table().appendFieldText(number, bytes)) return trimmed(bytes);
  }
  return trimmed(field(area, name).asText());
}

double numberField(dbf::WorkArea* area, std::string_view name) {
  if (area != nullptr) {
    const int number = fieldNumber(*area, name);
    if (number >= 0) return area->number(number);
  }
  return field(area, name).asNumber();
}

// Halves round away from zero, so 12.5 gives "13".
std::string wholeText(double number) {
  return std::to_string(std::llround(number));
}

// Whole overs as an integer, a part-over with its one decimal: "10", "3.2".
std::string oversText(double overs) {
  // The tolerance catches what one decimal would show as a whole number: 9.97 gives "10" here,
  // where the line below would give "10.0". 3.2 is 0.2 away from 3 and keeps its decimal.
  if (std::fabs(overs - std::round(overs)) < 0.05) return wholeText(overs);
  return trimmed(xbase::str(overs, 10, 1));
}

// Where a mode finds the performance being described.
dbf::WorkArea* performanceRow(std::string_view mode) {
  if (mode == "ADD") return workspace().selected();
  if (mode == "AVE" || mode == "DEL" || mode == "STAND") return openArea("INDIV");
  // The other modes have no performance row; the field helpers take the null and read an empty
  // value.
  return nullptr;
}

// Where a mode finds the match of that performance.
dbf::WorkArea* matchRecord(std::string_view mode) {
  if (mode == "ADD") return openArea("MATCH");
  if (mode == "AVE") {
    if (dbf::WorkArea* match = openArea("MATCH")) return match;
  }
  return openArea("FIXTURES");
}

double secondPairRuns(dbf::WorkArea* match) {
  return numberField(match, "TOTAL3RD") + numberField(match, "TOTAL4TH");
}

// The opening of a best-score or best-bowling narrative: date, age and the
// team the player played for.
std::string narrativeOpening(xbase::Date date) {
  std::string text = textDateAndAge(date, true);
  text.append(" playing for ").append(trimmedField(openArea("TEAMTYPE"), "TEAMNAME"));
  text.append(" team.  ");
  return text;
}

// The tail leaves the date out because the opening has already given it. Without an opening the
// sentence just needs its full stop.
std::string sentenceTail(bool withOpening, std::string_view mode) {
  return withOpening ? textOpponents(false, mode, {}, false, true) : std::string(".");
}

// The name a partner text's code stands for, from the register row found.
std::string partnerName(dbf::WorkArea* players) {
  return registers::playerFullName(field(players, "FIRSTNAME").asText(),
                                   field(players, "INITIALS").asText(),
                                   field(players, "SURNAME").asText());
}

}  // namespace

std::string textDateAndAge(xbase::Date date, bool shortForm) {
  std::string text = "On " + (shortForm ? kit::shortDate(date) : kit::fullDate(date));
  const xbase::Date dob = field(openArea("CUMULATE"), "DOB").asDate();
  if (!dob.isEmpty()) text += " aged " + calcAge(dob, date);
  return text;
}

// Innings are numbered 1 to 4 through the match, two to a pair, so 3 and 4 are a side's second.
// With pairRuns at 0 there is no tag at all; with 85 runs, innings 3 gives " (2nd Inns)".
std::string textInnings(std::string_view mode, double pairRuns, std::optional<int> innings) {
  const double number = innings ? *innings : numberField(performanceRow(mode), "INNINGS");
  if (pairRuns <= 0) return {};
  return number > 2 ? " (2nd Inns)" : " (1st Inns)";
}

std::string makeTextCC(std::string_view name) {
  static constexpr std::string_view kCricketClub = "CRICKET CLUB";
  std::string upper(name);
  // The search runs on an upper-case copy and the replacement on the name as written. Changing
  // case byte by byte keeps the length, so the position found fits both: "Town Cricket Club"
  // becomes "Town CC".
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto at = upper.find(kCricketClub);
  if (at == std::string::npos) return {};
  std::string shortened(name);
  shortened.replace(at, kCricketClub.size(), "CC");
  return shortened;
}

std::string textOpponents(bool withDate, std::string_view mode, std::string_view leadingText,
                          bool byWording, bool withTag, std::optional<int> innings) {
  dbf::WorkArea* match = matchRecord(mode);
  const std::string venue = trimmedField(match, "VENUE");
  std::string opponent = trimmedField(openArea("OPPONENT"), "TEAMNAME");
  const std::string dateText =
      withDate ? " on " + kit::shortDate(field(match, "MATCHDATE").asDate()) : std::string();

  std::string leading(leadingText);
  if (withTag) leading += textInnings(mode, secondPairRuns(match), innings);
  const std::string link = byWording ? " by " : " against ";

  std::string venuePart = " at " + venue;
  // Captures by reference, so each call picks up the venue and opponent as the steps below have
  // left them. The leading text, link and date are never shortened.
  const auto build = [&] {
    std::string text;
    text.reserve(leading.size() + link.size() + opponent.size() + venuePart.size() +
                 dateText.size() + 1);
    text.append(leading).append(link).append(opponent).append(venuePart).append(dateText);
    text += '.';
    return text;
  };
  if (mode != "STAND" && mode != "RECORDS") return build();

  // The text has to be shorter than the limit: for "STAND" 70 characters pass and 71 start the
  // shortening.
  const std::size_t limit = mode == "STAND" ? 71 : 78;
  std::string text = build();
  // Each step shortens a little more; after the last one the text stands,
  // however long it still is.
  for (int step = 1; step <= 4 && text.size() >= limit; ++step) {
    // The steps build on each other, and one that finds nothing to shorten simply leads on to the
    // next. Making "CC" of a venue's "Cricket Club" saves 10 characters, so a "RECORDS" text of 80
    // drops to 70 and the loop ends after step 1.
    switch (step) {
      case 1:
        if (const std::string cc = makeTextCC(venue); !cc.empty()) venuePart = " at " + cc;
        break;
      case 2:
        if (const std::string cc = makeTextCC(opponent); !cc.empty()) opponent = cc;
        break;
      case 3:
        // The venue's name gives way to the side's own view of the ground; anything but "A" counts
        // as home.
        venuePart = trimmedField(match, "HORA") == "A" ? " Away" : " at Home";
        break;
      default:
        venuePart.clear();
        break;
    }
    text = build();
  }
  return text;
}

std::string textBatting(int dismissal, bool withOpening, std::string_view mode, xbase::Date date) {
  TLR_OP("TEXTBATTING");
  dbf::WorkArea* row = performanceRow(mode);
  const std::string howOut = trimmedField(row, "HOWOUT");
  // Returns before the opening is built, so this short sentence stands alone even when an opening
  // was asked for.
  if (howOut == "Did Not Bat" || howOut == "Absent") return "Did not Bat.";

  std::string text = withOpening ? narrativeOpening(date) : std::string();
  const double score = numberField(row, "SCORE");
  text.append("Batted at ").append(wholeText(numberField(row, "BATORDER")));
  text += " and was ";
  if (dismissal != 1) text += "out ";
  text.append(howOut).append(" for ");
  // A duck needs a dismissal: a batter not out without scoring reads "was Not Out for 0 runs".
  if (score == 0 && dismissal != 1) {
    text += "a duck";
  } else {
    text.append(wholeText(score)).append(" run").append(score == 1 ? "" : "s");
  }
  text += sentenceTail(withOpening, mode);
  return text;
}

std::string textBowling(bool withOpening, std::string_view mode, xbase::Date date) {
  TLR_OP("TEXTBOWLING");
  dbf::WorkArea* row = performanceRow(mode);
  const double overs = numberField(row, "OVERS");
  const double runs = numberField(row, "RUNS");
  const double wickets = numberField(row, "WICKETS");
  // Wickets play no part in this test. Runs conceded without a completed over still count as
  // having bowled.
  if (overs + runs == 0) return "Did Not Bowl.";

  std::string text = withOpening ? narrativeOpening(date) : std::string();
  text.append("Bowled ").append(oversText(overs));
  text.append(" over").append(overs == 1 ? "" : "s");
  text.append(" for ").append(wholeText(runs)).append(" run").append(runs == 1 ? "" : "s");
  // Zero is worded as "no" and takes the plural: 3.2 overs, 1 run and no wicket give "Bowled 3.2
  // overs for 1 run taking no wickets".
  text.append(" taking ").append(wickets == 0 ? std::string("no") : wholeText(wickets));
  text.append(" wicket").append(wickets == 1 ? "" : "s");
  text += sentenceTail(withOpening, mode);
  return text;
}

std::string textDebutData(int dismissal, std::string_view mode) {
  TLR_OP("TEXTDEBUTDATA");
  const bool storedMatch = mode == "DEL" || mode == "AVE" || mode == "STAND";
  dbf::WorkArea* match = storedMatch ? openArea("FIXTURES") : openArea("MATCH");
  // Without an open MATCH table the date is taken from FIXTURES.
  if (match == nullptr) match = openArea("FIXTURES");
  const xbase::Date date = field(match, "MATCHDATE").asDate();

  std::string text = textDateAndAge(date, false);
  text += " playing for " + trimmedField(openArea("TEAMTYPE"), "TEAMNAME") + " team";
  text += textOpponents(false, mode) + "  ";
  // Batting and bowling are asked for without their opening, since the date, age, team and
  // opponents have already been told above.
  text += textBatting(dismissal, false, mode, date) + "  ";
  text += textBowling(false, mode, date);
  return text;
}

std::string textPartnership() {
  TLR_OP("TEXTPARTNERSHIP");
  dbf::Workspace& ws = workspace();
  dbf::WorkArea* indiv = ws.find("INDIV");
  dbf::WorkArea* players = ws.find("CUMULATE");
  dbf::WorkArea* selectedBefore = ws.selected();

  std::string text;
  if (indiv != nullptr && players != nullptr) {
    // Record and order are noted before the first seek, because looking up the partners moves the
    // register off the caller's player.
    const std::uint32_t playerRecord = players->recordNumber();
    const int playerOrder = players->order();
    players->setOrder(1);  // code order
    for (const char* partnerField : {"PARTNERA", "PARTNERB"}) {
      const std::string partner = indiv->get(partnerField).asText();
      // The first four characters hold the partner's code and the rest the runs: "  12 45" splits
      // into "12" and "45".
      const std::string codeText =
          trimmed(partner.substr(0, std::min<std::size_t>(4, partner.size())));
      const std::string rest = partner.size() > 4 ? trimmed(partner.substr(4)) : std::string();
      std::string name;
      // A blank code, or one not in the register, leaves the name empty, and the runs are still
      // written after the dash.
      if (!codeText.empty() &&
          players->seek(xbase::Value::number(std::atof(codeText.c_str()), 4))) {
        name = partnerName(players);
      }
      // The first partner always leaves at least the dash in the text, so "and" comes only before
      // the second.
      if (!text.empty()) text += " and ";
      text += name + " - " + rest;
    }
    // The order goes back before the record, so the register ends on the caller's player in the
    // caller's order.
    players->setOrder(playerOrder);
    players->goTo(playerRecord);
    if (trimmed(indiv->get("FOWTYPE").asText()) == "U") text += "  (Unbroken)";
  }
  ws.select(selectedBefore);
  // "STAND" makes the tag read INNINGS from the current INDIV row, while the runs that decide
  // whether it appears come from FIXTURES.
  text += textInnings("STAND", secondPairRuns(ws.find("FIXTURES")));
  return text;
}

}  // namespace tlr::store
