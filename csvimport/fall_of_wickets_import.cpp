#include "csvimport/fall_of_wickets_import.h"

#include "csvimport/delivery.h"
#include "csvimport/import_table.h"
#include "csvimport/name_lists.h"
#include "csvimport/team_player.h"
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
    for (const std::string& name : names) fall(name, d);
  }

  // After the innings' last delivery.
  void end(const Delivery& last) {
    if (sheet_ == nullptr) return;
    sheet_->setOrder(entry::kOrderCard);
    if (last.teamWkts == 0) {
      sheet_->goTop();
      if (!sheet_->eof()) setTime(*sheet_, last);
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
          sheet_->set("STAND", Value::number(last.teamRuns - w_, 3));
          sheet_->set("FOWTYPE", Value::text("U"));
        }
      }
      if (onRow) setTime(*sheet_, last);
    }
  }

 private:
  void fall(const std::string& name, const Delivery& d) {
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
    } else {
      if (onRow) {
        if (textOf(*sheet_, "FOWTYPE").empty()) sheet_->set("FOWTYPE", Value::text("N"));
        setTime(*sheet_, d);
        sheet_->set("BATOUT", Value::number(position, 2));
        sheet_->set("STAND", Value::number(d.teamRuns - w_, 3));
      }
      w_ = d.teamRuns;
    }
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
