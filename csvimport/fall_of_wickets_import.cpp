#include "csvimport/fall_of_wickets_import.h"

#include <utility>

#include "csvimport/delivery.h"
#include "csvimport/import_table.h"
#include "csvimport/name_lists.h"
#include "csvimport/team_player.h"
#include "entry/fow_storage.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr::csvimport {

namespace {

using xbase::Value;

void setTime(dbf::WorkArea& sheet, const Delivery& d) {
  sheet.set("TIME", Value::number(timeOfDay(d.timeStamp), 5, 2));
}

// The partner texts of the two batters a delivery names at the crease, the
// earlier in the batting order first; empty when the sheet lacks either.
// The export names both on every ball, so the stand a wicket ended is known
// exactly, retirements or not: who is in cannot be worked out from the
// outgoing batters once a batter has retired. The sheet is left wherever
// the search took it.
std::pair<std::string, std::string> partnersAtTheCrease(dbf::WorkArea& sheet, const Delivery& d) {
  const auto batter = [&sheet](const std::string& name) -> std::pair<int, std::string> {
    if (!goToImportName(sheet, name)) return {0, ""};
    return {numberOf(sheet, "BATORDER"), entry::batterLabel(sheet)};
  };
  auto striker = batter(d.batter);
  auto nonStriker = batter(d.nonStriker);
  if (striker.second.empty() || nonStriker.second.empty() || striker.first == nonStriker.first) {
    return {};
  }
  if (nonStriker.first < striker.first) std::swap(striker, nonStriker);
  return {std::move(striker.second), std::move(nonStriker.second)};
}

void setPartners(dbf::WorkArea& sheet, const std::pair<std::string, std::string>& partners) {
  if (partners.first.empty()) return;
  sheet.set("PARTNERA", Value::text(partners.first));
  sheet.set("PARTNERB", Value::text(partners.second));
}

// The walk over one innings' wickets.
class InningsWickets {
 public:
  explicit InningsWickets(dbf::WorkArea* sheet) : sheet_(sheet) {}

  void wicket(const Delivery& d) {
    if (sheet_ == nullptr) return;
    if (d.wicket == "Retired - Not Out") retired_ = true;
    const std::vector<std::string> names =
        d.wicket.find(',') != std::string::npos
            ? importBatOrderArray(*sheet_, moreThanOneName(d.dismissBat), d)
            : std::vector<std::string>{d.dismissBat};
    // The ball names the pair its first wicket parted; a second wicket of
    // the same ball fell with a pair it does not name.
    bool pairKnown = true;
    for (const std::string& name : names) {
      if (fall(name, d, pairKnown)) pairKnown = false;
    }
  }

  // After the innings' last delivery.
  void end(const Delivery& last) {
    if (sheet_ == nullptr) return;
    sheet_->setOrder(entry::kOrderCard);
    // Who was in at the end, when the last ball was no wicket.
    const auto partners = last.wicket.empty() ? partnersAtTheCrease(*sheet_, last)
                                              : std::pair<std::string, std::string>{};
    if (last.teamWkts == 0) {
      sheet_->goTop();
      if (sheet_->eof()) return;
      // No wicket fell, so a batter in at the end who did not open came in
      // at a retirement ("R" on the first row): the stand is not the two
      // not-outs' own, and is stored as one a retirement distorted, as
      // below. Without one the grid works the stand out.
      if (last.wicket.empty() && textOf(*sheet_, "FOWTYPE") == "R") {
        unbrokenStand(last, "B", partners);
      }
      setTime(*sheet_, last);
    } else {
      bool onRow = k_ > 0 && goToBatOrder(*sheet_, k_);
      if (last.wicket.empty()) {
        // The partnership still unbroken: the row after the last wicket.
        if (k_ == 0) {
          sheet_->goTop();
        } else if (onRow) {
          sheet_->skip();
        }
        onRow = !sheet_->eof() && numberOf(*sheet_, "BATORDER") < entry::kExtrasFromPosition;
        if (onRow) {
          // A batter who retired after the last wicket left his runs with
          // this stand's ("R" on its row), so it is not the two not-outs'
          // own. It is stored "B", the kind of an unbroken stand a
          // retirement distorted: shown "ERR" like "R" wherever the column
          // after the last wicket is, counted toward no record, and kept
          // by the grid when it is confirmed unchanged. "R" there would be
          // taken for a retirement on the last ball, with no stand after it.
          const bool splitByRetirement = textOf(*sheet_, "FOWTYPE") == "R";
          unbrokenStand(last, splitByRetirement ? "B" : "U", partners);
        }
      }
      if (onRow) setTime(*sheet_, last);
    }
  }

 private:
  // The stand unbroken at the end, on the current row: the runs since the
  // last wicket, its kind and the two in at the end.
  void unbrokenStand(const Delivery& last, const char* kind,
                     const std::pair<std::string, std::string>& partners) {
    sheet_->set("STAND", Value::number(last.teamRuns - w_, 3));
    sheet_->set("FOWTYPE", Value::text(kind));
    setPartners(*sheet_, partners);
  }

  // One dismissed name of a ball; true when it was a wicket, not a
  // retirement.
  bool fall(const std::string& name, const Delivery& d, bool pairKnown) {
    ++k_;
    bool onRow = goToBatOrder(*sheet_, k_);
    int position = 0;
    std::string howOut;
    if (!retired_) {
      if (onRow && textOf(*sheet_, "IMPORTNAME") == name) {
        position = numberOf(*sheet_, "BATORDER");
        howOut = textOf(*sheet_, "HOWOUT");
      } else if (findTeamPlayer(*sheet_, name, d)) {
        position = numberOf(*sheet_, "BATORDER");
        howOut = textOf(*sheet_, "HOWOUT");
      }
      onRow = goToBatOrder(*sheet_, k_);
    }
    const std::string out = kit::upperCase(howOut);
    if (retired_ || out.find("NOT OUT") != std::string::npos || out == "ABSENT") {
      // No wicket fell: the next one lands in this row, whose partnership
      // the retirement has broken.
      if (onRow) sheet_->set("FOWTYPE", Value::text("R"));
      --k_;
      retired_ = false;
      return false;
    }
    const auto partners =
        pairKnown ? partnersAtTheCrease(*sheet_, d) : std::pair<std::string, std::string>{};
    if (goToBatOrder(*sheet_, k_)) {
      if (textOf(*sheet_, "FOWTYPE").empty()) sheet_->set("FOWTYPE", Value::text("N"));
      setTime(*sheet_, d);
      sheet_->set("BATOUT", Value::number(position, 2));
      sheet_->set("STAND", Value::number(d.teamRuns - w_, 3));
      setPartners(*sheet_, partners);
    }
    w_ = d.teamRuns;
    return true;
  }

  dbf::WorkArea* sheet_;
  int w_ = 0;  // score at the last wicket
  bool retired_ = false;
  int k_ = 0;  // wickets so far
};

}  // namespace

void importFow(const std::vector<std::string>& sequence) {
  TLR_OP("IMPORTFOW");
  dbf::WorkArea* import = area(kImportAlias);
  if (import == nullptr) return;
  const kit::OrderAndRecordKept kept(*import);
  import->setOrder(0);
  int innings = 0;
  InningsWickets wickets(nullptr);
  Delivery previous;
  for (import->goTop(); !import->eof(); import->skip()) {
    const Delivery d = readDelivery(*import);
    if (d.innings != innings) {
      if (innings != 0) wickets.end(previous);
      innings = d.innings;
      const bool inSequence = innings >= 1 && innings <= static_cast<int>(sequence.size());
      wickets = InningsWickets(inSequence ? area(sequence[static_cast<std::size_t>(innings - 1)])
                                          : nullptr);
    }
    if (!d.wicket.empty()) wickets.wicket(d);
    previous = d;
  }
  if (innings != 0) wickets.end(previous);
}

}  // namespace tlr::csvimport
