/*
 * Draws a bar chart of the stands for up to ten wickets, taken either from the season's record row
 * or from one innings' team sheet. showGraphicPartner picks the source, gets a list of ChartEntry
 * values from it, hands the list to drawChart and holds the picture until Esc. An entry carries no
 * wicket number: its place in the list is the wicket, so a source must not leave gaps. Partner
 * names of an innings are looked up in whichever table is selected, so the sheet has to be
 * selected before findPartshipName is called.
 */
#include "screens/partnership_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "registers/register_form_support.h"
#include "stats/record_texts.h"

namespace tlr::screens {
namespace {

namespace key = term::key;
using dbf::WorkArea;
using xbase::Value;

constexpr std::string_view kNotFound = "NOT FOUND";
constexpr std::string_view kUnbroken = "  (Unbroken)";
constexpr int kBoxTop = 2;
constexpr int kBoxBottom = 23;
constexpr int kOrdinalColumn = 2;
// Column 2 plus the six cells the ordinal is padded to, so the label starts right after it.
constexpr int kLabelColumn = 8;
// The team sheets' bowling order.
constexpr int kBowlingOrder = 2;

// One stand of a wicket's record text (its lines up to the next "AND"
// line): "first/second", with "  (Unbroken)" for an unbroken stand. The
// first name is the text before " -"; the second is the text after the
// following "and " up to its own " -". A part missing gives an empty name.
std::string standNames(std::string_view stand) {
  const std::size_t dash = stand.find(" -");
  const std::string_view first = dash == std::string_view::npos ? "" : stand.substr(0, dash);
  std::string_view second;
  // The search starts at the dash because the first name may itself hold "and ": "Roland Hill - 12
  // and P Brown - 30" gives "Roland Hill/P Brown".
  const std::size_t andAt = stand.find("and ", dash == std::string_view::npos ? 0 : dash);
  if (andAt != std::string_view::npos) {
    const std::size_t from = andAt + 4;
    const std::size_t secondDash = stand.find(" -", from);
    if (secondDash != std::string_view::npos) second = stand.substr(from, secondDash - from);
  }
  std::string names = std::string(first) + "/" + std::string(second);
  if (stand.find("(Unbroken)") != std::string_view::npos) names += kUnbroken;
  return names;
}

// The line of a record text that joins two tied stands.
bool isJoiningLine(std::string_view line) {
  // The text is split at '\n' alone, so a line of a CR LF text still ends in '\r'.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line == "AND";
}

// The other side's sheet of the same innings: CLUB1 <-> OPPS1, CLUB2 <->
// OPPS2.
std::string otherSide(std::string_view alias) {
  // Capitals first, so "club1" gives "OPPS1"; an alias of neither kind comes back in capitals.
  const std::string upper = kit::upperCase(alias);
  if (upper.starts_with("CLUB")) return "OPPS" + upper.substr(4);
  if (upper.starts_with("OPPS")) return "CLUB" + upper.substr(4);
  return upper;
}

// The guard puts the register's order and record back on both returns that follow it. A register
// that is not open and an unknown code give the same "NOT FOUND".
std::string registerName(double code) {
  WorkArea* players = workspace().find("CUMULATE");
  if (players == nullptr) return std::string(kNotFound);
  const kit::OrderAndRecordKept kept(*players);
  players->setOrder(1);  // code order
  if (!players->seek(Value::number(code, 4))) return std::string(kNotFound);
  return registers::playerFullName(players->get("FIRSTNAME").asText(),
                                   players->get("INITIALS").asText(),
                                   players->get("SURNAME").asText());
}

void drawChart(std::string_view heading, const std::vector<ChartEntry>& entries,
               bool recordStands) {
  auto& con = term::console();
  const term::ColourString labelColour(kit::kMainColour);
  const term::ColourString barColour(kit::kTextColour);
  term::Console::Batch batch;
  kit::resetScreen(titleText());
  kit::centreTop(heading, kit::kTextColour);
  kit::centreBot("<Esc> = RETURN", kit::kTextColour);
  con.box(kBoxTop, 0, kBoxBottom, con.lastCol(), term::kBoxFrame, barColour, true);

  const double longest = longestStand(entries);
  // Labels and bars end inside the box's right border.
  const auto room = static_cast<std::size_t>(std::max(con.lastCol() - kLabelColumn, 0));
  const int shown = std::min(static_cast<int>(entries.size()), kChartWickets);
  for (int i = 1; i <= shown; ++i) {
    const ChartEntry& entry = entries[static_cast<std::size_t>(i - 1)];
    // Wicket 1 takes rows 3 and 4, wicket 10 rows 21 and 22, just above the bottom border in row
    // 23. The box has no room for an eleventh.
    const int row = kBoxTop + 2 * i - 1;
    std::string ordinal = kit::ordinalNumber(i);
    ordinal.resize(6, ' ');
    con.say(row, kOrdinalColumn, ordinal, labelColour);
    // A wicket without a record keeps its ordinal but gets neither label nor bar.
    if (recordStands && (entry.label.empty() || entry.label.front() == '/')) continue;
    con.say(row, kLabelColumn, entry.label.substr(0, room), labelColour);
    // A distorted stand is left out of the longest, so it must not reach standBar: it could be the
    // larger of the two and run past 64 cells.
    const std::string bar = entry.distorted ? "ERR" : standBar(entry.stand, longest);
    con.say(row + 1, kLabelColumn, bar.substr(0, room), barColour);
  }
}

}  // namespace

// Goes through the text line by line, closing a stand at each "AND" line and once more at the end,
// so even an empty text yields "/". The three lines "A - 5 and B - 7", "AND" and "C - 1 and D - 2"
// give "A/B AND C/D".
std::string recordStandLabel(std::string_view detail) {
  std::string label;
  std::size_t start = 0;
  std::size_t standStart = 0;
  bool first = true;
  const auto closeStand = [&](std::size_t end) {
    if (!first) label += " AND ";
    label += standNames(detail.substr(standStart, end - standStart));
    first = false;
  };
  while (start <= detail.size()) {
    const std::size_t newline = detail.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? detail.size() : newline;
    if (isJoiningLine(detail.substr(start, end - start))) {
      closeStand(start);
      // The next stand begins after the joining line's newline; when the text ends with that line,
      // the stand still to be closed is empty.
      standStart = end == detail.size() ? end : end + 1;
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  closeStand(detail.size());
  return label;
}

// A wicket without a record gets its entry too, which keeps the list index equal to the wicket.
// Wicket 3 is read from PART3 and PART3DET.
std::vector<ChartEntry> recordStandEntries() {
  std::vector<ChartEntry> entries;
  const WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs == nullptr || teamRecs->eof()) return entries;
  for (int wicket = 1; wicket <= kChartWickets; ++wicket) {
    const std::string field = "PART" + std::to_string(wicket);
    entries.push_back(
        {teamRecs->get(field).asNumber(), recordStandLabel(teamRecs->get(field + "DET").asText())});
  }
  return entries;
}

std::vector<ChartEntry> inningsStandEntries(WorkArea& noted) {
  std::vector<ChartEntry> entries;
  WorkArea* sheet = &noted;
  if (noted.order() == kBowlingOrder) sheet = workspace().find(otherSide(noted.alias()));
  if (sheet == nullptr) return entries;
  dbf::Workspace& tables = workspace();
  WorkArea* selectedBefore = tables.selected();
  // findPartshipName searches the selected table, so the sheet stays selected for the whole loop.
  tables.select(sheet);
  {
    const kit::OrderAndRecordKept kept(*sheet);
    sheet->setOrder(1);  // batting order: the k-th row holds the fall of the k-th wicket
    for (sheet->goTop(); !sheet->eof() && entries.size() < static_cast<std::size_t>(kChartWickets);
         sheet->skip()) {
      const std::string partnerA = sheet->get("PARTNERA").asText();
      if (kit::trimmed(partnerA).empty()) break;
      // Each call scans the sheet from the top but puts the record back, so the loop's skip goes
      // on from this row.
      std::string label =
          findPartshipName(partnerA) + " & " + findPartshipName(sheet->get("PARTNERB").asText());
      const std::string kind = kit::trimmed(sheet->get("FOWTYPE").asText());
      if (kind == "U") label += kUnbroken;
      entries.push_back(
          {sheet->get("STAND").asNumber(), std::move(label), kind == "R" || kind == "B"});
    }
  }
  tables.select(selectedBefore);
  return entries;
}

// Runs times 64, divided by the longest stand, gives the whole cells; the remainder decides the
// half cell. For 50 against 120, 3200 / 120 is 26 cells with 80 left over, and twice 80 is above
// 120, so a half block follows. For 30 against 100 it is 19 cells with 20 left over, and a blank.
std::string standBar(double stand, double longest) {
  // Whole numbers of runs and cells: the longest stand is the whole bar
  // exactly, where a scale of 64 / longest would leave it a hair short.
  const long long runs = std::max(std::llround(stand), 0LL);
  const long long most = std::llround(longest);
  // The test avoids a division by zero when no stand has runs.
  const long long cells = most > 0 ? runs * kLongestBar / most : 0;
  const long long rest = most > 0 ? runs * kLongestBar % most : 0;
  std::string bar(static_cast<std::size_t>(cells), '\xDB');  // "█"
  bar += 2 * rest > most ? '\xDD' : ' ';                     // "▌"
  return bar + " " + kit::xtos(Value::number(stand));
}

// Distorted stands are passed over: they get no bar, and their runs would shorten the bars of the
// others.
double longestStand(const std::vector<ChartEntry>& entries) {
  double largest = 0;
  for (const ChartEntry& entry : entries) {
    if (!entry.distorted) largest = std::max(largest, entry.stand);
  }
  return largest;
}

// The screen is saved before the row count changes, and the rows are set back before the picture
// is restored, so that it returns to a screen of the size it was taken from.
void showGraphicPartner(std::string_view mode, int rows) {
  TLR_OP("SHOWGRAPHICPARTNER");
  auto& con = term::console();
  const kit::ScreenImage saved = kit::screenSave();
  dbf::Workspace& tables = workspace();
  WorkArea* noted = tables.selected();
  // A mode other than "VIEW" draws the record chart.
  const bool innings = mode == "VIEW";

  std::vector<ChartEntry> entries;
  std::string heading;
  if (innings) {
    con.setRows(term::kDefaultRows);
    if (noted != nullptr) entries = inningsStandEntries(*noted);
    heading = "THIS INNINGS ";
  } else {
    entries = recordStandEntries();
    heading = stats::seasonSelected(false);
  }
  drawChart(heading + "WICKET PARTNERSHIPS", entries, !innings);
  while (con.waitKey() != key::Esc) {
  }

  if (innings) {
    con.setRows(rows);
    if (noted != nullptr) noted->goTop();
  }
  tables.select(noted);
  kit::screenRest(saved);
}

std::string findPartshipName(std::string_view partner) {
  TLR_OP("FINDPARTSHIPNAME");
  WorkArea* sheet = workspace().selected();
  if (sheet == nullptr) return std::string(kNotFound);
  const std::string codeText =
      kit::trimmed(partner.substr(0, std::min<std::size_t>(4, partner.size())));
  // Text that is not a number, or is blank, reads as 0 and so looks for a row with CODE 0. The
  // first matching row in the sheet's current order wins.
  const double code = std::atof(codeText.c_str());
  const kit::RecordKept kept(*sheet);
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
    if (sheet->get("CODE").asNumber() != code) continue;
    if (kit::upperCase(sheet->alias()).starts_with("CLUB")) return registerName(code);
    return kit::trimmed(sheet->get("NAME").asText());
  }
  return std::string(kNotFound);
}

void registerPartnershipChart() {
  xbase::OperationRegistry& registry = kit::operations();
  // SHOWGRAPHICPARTNER( mode, rows ): the card view hands in the rows it
  // runs at.
  registry.add("SHOWGRAPHICPARTNER", [](const std::vector<Value>& args) {
    // Without a text mode the record chart is drawn; without a number of rows the console's
    // present count is used.
    const std::string mode =
        !args.empty() && args[0].isText() ? kit::trimmed(args[0].asText()) : std::string("STATS");
    const int rows = args.size() > 1 && args[1].isNumber() ? static_cast<int>(args[1].asNumber())
                                                           : term::console().rows();
    showGraphicPartner(mode, rows);
    return Value();
  });
  registry.add("FINDPARTSHIPNAME", [](const std::vector<Value>& args) {
    const std::string partner = !args.empty() && args[0].isText() ? args[0].asText() : "";
    return Value::text(findPartshipName(partner));
  });
}

}  // namespace tlr::screens
