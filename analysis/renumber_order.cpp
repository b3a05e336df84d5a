#include "analysis/renumber_order.h"

#include <array>
#include <string>

#include "analysis/ave_filter.h"
#include "analysis/threshold_texts.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr::analysis {
namespace {

// Lists longer than this are worth a warning: they no longer fit a screen
// or a page, and the thresholds would shorten them.
constexpr int kLongList = 70;

double figure(const dbf::WorkArea& row, std::string_view field) {
  return row.get(field).asNumber();
}

// A division by zero gives 0, as everywhere in the figures.
double ratio(double over, double under) {
  return under == 0 ? 0 : over / under;
}

std::string at(double value, int width, int decimals = 0) {
  return xbase::str(value, width, decimals);
}

// Ratios have no width of their own: they tie at two decimals.
std::string ratioText(double over, double under, double scale = 1) {
  return at(ratio(over, under) * scale, 12, 2);
}

double hybridTotal(const dbf::WorkArea& r) {
  return figure(r, "MVBAT") + figure(r, "MVBOWL") + figure(r, "MVFIELD");
}

double standardTotal(const dbf::WorkArea& r) {
  return figure(r, "MVPCBAT") + figure(r, "MVPCBOWL") + figure(r, "MVPCFIELD") +
         figure(r, "MVPCCAPT") + figure(r, "MVPCWIN");
}

using TieOf = std::string (*)(const dbf::WorkArea& row);

struct TieRule {
  std::string_view list;
  TieOf tie;
};

// The value on which two rows of a list tie. The dismissal lists have no
// ranking of their own: they tie on what their order ranks (innings for the
// batters, wickets for the bowlers).
constexpr std::array kTieRules{
    TieRule{"BATAVERAGES", [](const dbf::WorkArea& r) { return at(figure(r, "BATAVE"), 6, 2); }},
    TieRule{"BATAGGREGATE RUNS",
            [](const dbf::WorkArea& r) { return at(figure(r, "BATRUNS"), 5); }},
    TieRule{"BATBEST INDIVIDUAL SCORE",
            [](const dbf::WorkArea& r) { return at(figure(r, "BESTSCORE"), 3); }},
    TieRule{"BATRUN-SCORE RANGES",
            [](const dbf::WorkArea& r) { return at(figure(r, "BESTSCORE"), 3); }},
    TieRule{"BATSTRIKE RATE",
            [](const dbf::WorkArea& r) {
              return at(ratio(figure(r, "BATRUNS"), figure(r, "BALLSFACED")) * 100, 5, 1);
            }},
    TieRule{"BATDOTS CHEWED",
            [](const dbf::WorkArea& r) {
              return at(ratio(figure(r, "DOTBALLSFA"), figure(r, "BALLSFACED")) * 100, 5, 1);
            }},
    TieRule{"BATDISMISSALS", [](const dbf::WorkArea& r) { return at(figure(r, "INNINGS"), 4); }},
    TieRule{"BOWLAVERAGES", [](const dbf::WorkArea& r) { return at(figure(r, "BOWLAVE"), 6, 2); }},
    TieRule{"BOWLAGGREGATE WICKETS",
            [](const dbf::WorkArea& r) { return at(figure(r, "BOWLWKTS"), 4); }},
    TieRule{"BOWLDISMISSALS", [](const dbf::WorkArea& r) { return at(figure(r, "BOWLWKTS"), 4); }},
    TieRule{"BOWLBATTER OUT", [](const dbf::WorkArea& r) { return at(figure(r, "BOWLWKTS"), 4); }},
    TieRule{"BOWLDOT BALLS", [](const dbf::WorkArea& r) { return at(figure(r, "DOTBALLSBO"), 5); }},
    TieRule{"BOWLWORKLOAD (OVERS)",
            [](const dbf::WorkArea& r) { return at(figure(r, "OVERS"), 7, 1); }},
    TieRule{"BOWLECONOMY RATE",
            [](const dbf::WorkArea& r) { return at(figure(r, "RUNSOVER"), 5, 2); }},
    TieRule{"BOWLBEST BOWLING",
            [](const dbf::WorkArea& r) {
              return at(figure(r, "BESTBWKTS"), 2) + at(figure(r, "BESTBRUNS"), 3);
            }},
    TieRule{"BOWLSTRIKE RATE",
            [](const dbf::WorkArea& r) { return at(figure(r, "STRIKERATE"), 5, 1); }},
    TieRule{"TOTAL MVP - AGGREGATE",
            [](const dbf::WorkArea& r) { return at(hybridTotal(r), 9, 2); }},
    TieRule{"MVP-SINGLE", [](const dbf::WorkArea& r) { return at(hybridTotal(r), 9, 2); }},
    TieRule{"TOTAL MVP - AVERAGE",
            [](const dbf::WorkArea& r) { return ratioText(hybridTotal(r), figure(r, "PLAYED")); }},
    TieRule{"BATTING MVP - AGGREGATE",
            [](const dbf::WorkArea& r) { return at(figure(r, "MVBAT"), 7, 2); }},
    TieRule{
        "BATTING MVP - AVERAGE",
        [](const dbf::WorkArea& r) { return ratioText(figure(r, "MVBAT"), figure(r, "INNINGS")); }},
    TieRule{"BOWLING MVP - AGGREGATE",
            [](const dbf::WorkArea& r) { return at(figure(r, "MVBOWL"), 7, 2); }},
    TieRule{"BOWLING MVP - AVERAGE",
            [](const dbf::WorkArea& r) {
              return ratioText(figure(r, "MVBOWL"), figure(r, "MATCHESBLD"));
            }},
    TieRule{"FIELDING MVP - AGGREGATE",
            [](const dbf::WorkArea& r) { return at(figure(r, "MVFIELD"), 7, 2); }},
    TieRule{"FIELDING MVP - AVERAGE",
            [](const dbf::WorkArea& r) {
              return ratioText(figure(r, "MVFIELD"), figure(r, "PLAYED"));
            }},
    TieRule{"PLAY-CRICKET MVP", [](const dbf::WorkArea& r) { return at(standardTotal(r), 6); }},
    TieRule{"MVP-PC-SINGLE", [](const dbf::WorkArea& r) { return at(standardTotal(r), 6); }},
    TieRule{"BATTING IMPACT", [](const dbf::WorkArea& r) { return at(figure(r, "ACSBTL"), 7, 2); }},
    TieRule{"BOWLING IMPACT", [](const dbf::WorkArea& r) { return at(figure(r, "ACSBWL"), 7, 2); }},
    TieRule{"ALL-ROUNDER (Average)",
            [](const dbf::WorkArea& r) { return at(figure(r, "ALLROUNDAV"), 8, 2); }},
    TieRule{"ALL-ROUNDER (Impact)",
            [](const dbf::WorkArea& r) { return at(figure(r, "ALLROUNDIM"), 8, 2); }},
    TieRule{"WKEEPERAVERAGE", [](const dbf::WorkArea& r) { return at(figure(r, "WKAVE"), 8, 3); }},
    TieRule{"WKEEPERBYES",
            [](const dbf::WorkArea& r) {
              return ratioText(figure(r, "WKBYES"), figure(r, "WKBALLS"), 10000);
            }},
    TieRule{"CATCH",
            [](const dbf::WorkArea& r) {
              return at(figure(r, "CATCHES") + figure(r, "STUMPINGS") + figure(r, "FLDRUNOUTS"), 5);
            }},
    TieRule{"APPEAR", [](const dbf::WorkArea& r) { return at(figure(r, "PLAYED"), 4); }},
};

// The MVP lists by AVE's order, from order 20.
constexpr std::array<std::string_view, 13> kMvpLists{
    "TOTAL MVP - AGGREGATE",    "TOTAL MVP - AVERAGE",     "BATTING MVP - AGGREGATE",
    "BATTING MVP - AVERAGE",    "BOWLING MVP - AGGREGATE", "BOWLING MVP - AVERAGE",
    "FIELDING MVP - AGGREGATE", "FIELDING MVP - AVERAGE",  "PLAY-CRICKET MVP",
    "BATTING IMPACT",           "BOWLING IMPACT",          "ALL-ROUNDER (Average)",
    "ALL-ROUNDER (Impact)"};
constexpr int kFirstMvpOrder = 20;

TieOf tieOf(std::string_view listName) {
  for (const TieRule& rule : kTieRules) {
    if (rule.list == listName) return rule.tie;
  }
  return nullptr;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The kind of threshold a list is qualified by, as the filters and their
// words name it.
std::string_view listKind(std::string_view name) {
  if (contains(name, "MVP") || contains(name, "IMPACT") || contains(name, "ROUNDER")) return "MVP";
  for (std::string_view kind : {"BAT", "BOWL", "WKEEPER", "CATCH", "APPEAR"}) {
    if (name.starts_with(kind)) return kind;
  }
  return {};
}

bool appliesThresholds(const dbf::WorkArea& area) {
  return contains(area.filterText(), "control->");
}

std::string qualificationText(std::string_view kind, const dbf::WorkArea& area) {
  return qualFilter(kind, appliesThresholds(area)) + ".";
}

// Which threshold an empty list should lower.
std::string_view thresholdToLower(std::string_view kind, std::string_view name) {
  if (kind == "BAT") return "BATTING";
  if (kind == "BOWL") return "BOWLING";
  if (kind == "WKEEPER") return "WICKET-KEEPER";
  if (kind == "MVP") {
    if (name.starts_with("BATTING")) return "BATTING";
    if (name.starts_with("BOWLING")) return "BOWLING";
  }
  return "MATCHES PLAYED";
}

// A match card's MVP list: the match work tables are open and a team sheet,
// not the averages table, is the one to number.
bool singleMatch(const dbf::WorkArea& area) {
  return workspace().find(entry::kMatchAlias) != nullptr && area.alias() != "AVE";
}

// Every row of the list gets its place, a tied row 0. The orders need no
// rebuilding first: the table keeps every open index current as rows
// change, and POSITION is in no key, so the walk's order stays put.
int numberRows(dbf::WorkArea& area, TieOf tie) {
  const int position = area.fieldIndex("POSITION");
  if (position < 0) return 0;
  int counter = 0;
  std::string previous;
  for (area.goTop(); !area.eof(); area.skip()) {
    ++counter;
    std::string value = tie != nullptr ? tie(area) : std::string();
    const bool tied = tie != nullptr && counter > 1 && value == previous;
    area.setNumber(position, tied ? 0 : counter);
    previous = std::move(value);
  }
  area.goTop();
  return counter;
}

void reportEmpty(std::string_view kind, std::string_view name, const dbf::WorkArea& area) {
  kit::centreBot("Display Error", kit::kErrorColour);
  kit::errorBeep();
  kit::alertBox("ERROR:  No records found to display!;;Lower the " +
                std::string(thresholdToLower(kind, name)) +
                " qualification criteria.;Currently set at " + qualificationText(kind, area));
}

// The warning of a long list; true when the user chose to apply the
// thresholds.
bool applyAfterWarning(std::string_view kind, int count, const dbf::WorkArea& area) {
  kit::errorBeep();
  const std::string there =
      "WARNING:  There are \"" + std::to_string(count) + "\" matching records to display.;;";
  const std::string criteria =
      "Inclusion criteria currently set at: " + qualificationText(kind, area);
  if (appliesThresholds(area)) {
    kit::alertBox(there + "You may wish to consider adjusting the inclusion criteria.;" + criteria,
                  {}, kit::kDialogColour);
    return false;
  }
  return kit::alertBox(
             there + "You may wish to consider applying the inclusion criteria.;" + criteria,
             {"Continue", "Apply"}, kit::kDialogColour) == 2;
}

}  // namespace

std::string_view mvpListName(int order) {
  const int index = order - kFirstMvpOrder;
  if (index < 0 || index >= static_cast<int>(kMvpLists.size())) return {};
  return kMvpLists[static_cast<std::size_t>(index)];
}

int renumberOrder(std::string_view listName, int singleMatchMethod, bool quiet) {
  TLR_OP("RENUMBERORDER");
  if (listName == "ABORT") return kRenumberAborted;
  dbf::WorkArea* area = workspace().selected();
  if (area == nullptr) return 0;

  std::string_view name = listName;
  const std::string_view kind = listKind(name);
  if (kind == "MVP") {
    if (singleMatch(*area)) {
      const bool hybrid = singleMatchMethod == 1;
      area->setOrder(hybrid ? 4 : 5);
      name = hybrid ? "MVP-SINGLE" : "MVP-PC-SINGLE";
    } else if (const std::string_view byOrder = mvpListName(area->order()); !byOrder.empty()) {
      name = byOrder;
    }
  }
  const TieOf tie = tieOf(name);

  while (true) {
    const int count = numberRows(*area, tie);
    if (quiet || (count > 0 && count <= kLongList)) return count;
    if (count == 0) {
      reportEmpty(kind, name, *area);
      return 0;
    }
    if (!applyAfterWarning(kind, count, *area)) return count;
    // The keeper lists keep the filter they have (and a list of no known
    // kind has none to apply): the question comes back until the list is
    // accepted as it is.
    if (kind != "WKEEPER" && !kind.empty()) {
      setAveFilter(kind, false, true);
      area = workspace().selected();
    }
  }
}

}  // namespace tlr::analysis
