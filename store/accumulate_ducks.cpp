// The duck records of the accumulation routine (EVALDUCKS, SETDUCKINFO):
// each player's ducks, his last duck and his longest and current runs of
// innings without one, rebuilt from his stored innings. Not the figures
// (accumulate.cpp) nor the record narratives (accumulate_narratives.cpp).
//
// The walk over INDIV here pauses its relations and puts INDIV back on its
// row before the relations return.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "entry/dismissals.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/row_context.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/expr.h"
#include "platform/xbase/value.h"
#include "store/accumulate.h"
#include "store/accumulate_internal.h"
#include "store/dismissal_code.h"

namespace tlr::store {

using namespace accumulate_internal;

namespace {

// ---- Duck records ----

struct DuckRun {
  double innings = 0;
  Date first;
  Date last;
};

// The `SHORTDATE` period of a run: "15-May-2023 to 05-Jun-2023", or one date.
std::string runPeriod(const DuckRun& run) {
  std::string text = kit::shortDate(run.first);
  if (run.last != run.first) text += " to " + kit::shortDate(run.last);
  return text;
}

struct DuckTally {
  double ducks = 0;
  Date lastDuck;
  DuckRun current;
  DuckRun best;

  // Equal runs go to the later one.
  void innings(Date date, bool duck) {
    if (duck) {
      ++ducks;
      if (current.innings > 0 && current.innings >= best.innings) best = current;
      current = {};
      lastDuck = date;
      return;
    }
    ++current.innings;
    if (current.first.isEmpty()) current.first = date;
    current.last = date;
  }
  void finish() {
    if (current.innings >= best.innings) best = current;
  }
};

// The stored innings of some club players from the first to the last of
// the dates their careers can reach, put in match-key order, rows of one key
// in record order (as the index walk of a single career meets them). The
// rows of those dates are found in INDIV's match-key order (dates first) and
// read in record order, once for all the players: a save's duck walk reads
// its players' years instead of the whole table or the index over each
// career. Only for a condition on the row alone, INDIV without a filter and
// in its match-key order.
class ClubCareers {
 public:
  struct Innings {
    Date date;
    double teamType = 0;
    double startTime = 0;
    std::uint32_t record = 0;
    bool duck = false;
  };

  ClubCareers(dbf::WorkArea& indiv, const std::set<double>& codes, Date from, Date to,
              const xbase::CompiledExpression& condition) {
    if (codes.empty() || from.isEmpty() || to < from) return;
    std::vector<std::uint32_t> records =
        indiv.recordsInKeyRange(Value::text(from.dtos()), Value::text(to.dtos()));
    std::sort(records.begin(), records.end());
    dbf::Table& table = indiv.table();
    const int dateField = table.fieldIndex("MATCHDATE");
    const int clubField = table.fieldIndex("CLUBPLAYER");
    const int codeField = table.fieldIndex("CODE");
    const int teamTypeField = table.fieldIndex("TEAMTYPE");
    const int startField = table.fieldIndex("STARTTIME");
    const int howOutField = table.fieldIndex("HOWOUT");
    const int scoreField = table.fieldIndex("SCORE");
    for (const std::uint32_t record : records) {
      table.goTo(record);
      if (table.isDeleted()) continue;
      const std::string_view bytes = table.rawRecord();
      if (!table.fieldValueIn(bytes, clubField).asLogical()) continue;
      const double code = table.fieldValueIn(bytes, codeField).asNumber();
      if (codes.count(code) == 0) continue;
      if (condition) {
        dbf::RecordView view(table, bytes);
        xbase::SingleAreaContext context(view);
        if (!condition->evaluate(context).asLogical()) continue;
      }
      const int dismissal = storedDismissalCode(table.fieldValueIn(bytes, howOutField).asText());
      if (dismissal == entry::kDidNotBat || dismissal == entry::kAbsent) continue;
      Innings innings;
      innings.date = table.fieldValueIn(bytes, dateField).asDate();
      innings.teamType = table.fieldValueIn(bytes, teamTypeField).asNumber();
      innings.startTime = table.fieldValueIn(bytes, startField).asNumber();
      innings.record = record;
      // A duck is out for nothing; "Timed Out" for 0 is one too.
      innings.duck = table.fieldValueIn(bytes, scoreField).asNumber() == 0 &&
                     dismissal != entry::kNotOut && dismissal != entry::kRetiredNotOut;
      careers_[code].push_back(innings);
    }
    for (auto& [code, career] : careers_) {
      std::sort(career.begin(), career.end(), [](const Innings& a, const Innings& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.teamType != b.teamType) return a.teamType < b.teamType;
        if (a.startTime != b.startTime) return a.startTime < b.startTime;
        return a.record < b.record;
      });
    }
  }

  const std::vector<Innings>& of(double code) const {
    static const std::vector<Innings> kNone;
    const auto found = careers_.find(code);
    return found == careers_.end() ? kNone : found->second;
  }

 private:
  std::map<double, std::vector<Innings>> careers_;
};

// The number after the last blank of a merge text ("... code = 12").
double codeAfterLastBlank(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto blank = text.find_last_of(' ');
  const std::string tail(blank == std::string_view::npos ? text : text.substr(blank + 1));
  return std::atof(tail.c_str());
}

}  // namespace

void evalDucks(std::string_view mode, std::string_view condition) {
  TLR_OP("EVALDUCKS");
  const std::string colourBefore = storeUi().setColour(kit::kDialogColour);
  storeUi().drawGauge("EVALUATING DUCK DATA");
  setDuckInfo(workspace().find("AVE") != nullptr ? "ave" : "club1", mode, condition);
  storeUi().setColour(colourBefore);
}

void setDuckInfo(std::string_view walkTable, std::string_view mode, std::string_view text) {
  TLR_OP("SETDUCKINFO");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* walk = tables.find(walkTable);
  dbf::WorkArea* ave = tables.find("AVE");
  dbf::WorkArea* target = ave != nullptr ? ave : tables.find("CUMULATE");
  dbf::WorkArea* indiv = tables.find("INDIV");
  if (walk == nullptr || target == nullptr || indiv == nullptr) return;
  const bool merge = mode == "MERGE";
  // The seasonal analyses keep one row per player and season, the season
  // label in POSTCODE.
  const bool seasonal = mode == "SI" || mode == "ST" || mode == "E";
  const bool toAve = target == ave;
  const int targetKeyOrder = toAve ? 1 : orderKeyed(*target, "code");

  xbase::CompiledExpression condition;
  if (!merge && !trimmed(text).empty()) condition = xbase::compile(text);
  kit::RowContext rowContext(*indiv);

  dbf::WorkArea* selectedBefore = tables.selected();
  // The walk goes back first: its relation may move the target.
  PlaceKeeper keepTarget(target == walk ? nullptr : target);
  kit::OrderAndRecordKept keepWalk(*walk);
  const std::string indivFilter = indiv->filterText();
  // An analysis filter may read the row's match through FIXTURES.
  RelationPause pause(*indiv, text.find("->") != std::string_view::npos ? "FIXTURES" : "");
  kit::OrderAndRecordKept keepIndiv(*indiv);
  indiv->setOrder(1);

  const auto findTarget = [&](double code, const std::string& season) {
    if (target == walk) {
      target->goTo(walk->recordNumber());
      return true;
    }
    target->setOrder(targetKeyOrder);
    return target->seek(seasonal ? Value::text(xbase::str(code, 4) + season) : Value::number(code));
  };

  // A career's walk reads every row of its years: the fields are found once.
  const struct {
    int date, club, code, howOut, score;
  } column{indiv->fieldIndex("MATCHDATE"), indiv->fieldIndex("CLUBPLAYER"),
           indiv->fieldIndex("CODE"), indiv->fieldIndex("HOWOUT"), indiv->fieldIndex("SCORE")};

  // A condition on the row alone is met in one pass over the table for all
  // the players walked.
  std::unique_ptr<ClubCareers> careers;
  if (!merge && text.find("->") == std::string_view::npos && indivFilter.empty()) {
    // Only rows from the earliest debut to the latest last match among
    // the players walked can count.
    std::set<double> codes;
    Date from;
    Date to;
    {
      kit::RelationsPaused paused(*walk);
      for (walk->goTop(); !walk->eof(); walk->skip()) {
        const double code = num(*walk, "CODE");
        codes.insert(code);
        const std::string season = seasonal ? walk->get("POSTCODE").asText() : std::string();
        if (!findTarget(code, season)) continue;
        const Date debut = dateOf(*target, "DEBUT");
        if (debut.isEmpty()) continue;
        if (from.isEmpty() || debut < from) from = debut;
        to = std::max(to, dateOf(*target, "LASTPLAYED"));
      }
    }
    careers = std::make_unique<ClubCareers>(*indiv, codes, from, to, condition);
  }

  const auto rebuild = [&]() {
    const double code = num(*walk, "CODE");
    const std::string season = seasonal ? walk->get("POSTCODE").asText() : std::string();
    if (!findTarget(code, season)) return;
    const Date debut = dateOf(*target, "DEBUT");
    const Date lastPlayed = dateOf(*target, "LASTPLAYED");

    DuckTally tally;
    bool scanning = true;
    if (careers) {
      // As the index walk: from the first row of the debut date on, while
      // the date is not after the last match.
      scanning = false;
      if (!debut.isEmpty() && indiv->seek(Value::text(debut.dtos()))) {
        for (const ClubCareers::Innings& innings : careers->of(code)) {
          if (innings.date < debut) continue;
          if (innings.date > lastPlayed) break;
          tally.innings(innings.date, innings.duck);
        }
      }
    } else if (merge) {
      indiv->setFilter(text);
      indiv->goTop();
    } else {
      scanning = !debut.isEmpty() && indiv->seek(Value::text(debut.dtos()));
    }
    for (; scanning && !indiv->eof(); indiv->skip()) {
      const Date date = indiv->fieldValue(column.date).asDate();
      if (date > lastPlayed) break;
      if (!merge) {
        if (!indiv->fieldValue(column.club).asLogical() ||
            indiv->fieldValue(column.code).asNumber() != code) {
          continue;
        }
        if (condition && !condition->evaluate(rowContext).asLogical()) continue;
      }
      const int dismissal = storedDismissalCode(indiv->fieldValue(column.howOut).asText());
      if (dismissal == entry::kDidNotBat || dismissal == entry::kAbsent) continue;
      // A duck is out for nothing; "Timed Out" for 0 is one too.
      const bool duck = indiv->fieldValue(column.score).asNumber() == 0 &&
                        dismissal != entry::kNotOut && dismissal != entry::kRetiredNotOut;
      tally.innings(date, duck);
    }
    tally.finish();
    if (merge) indiv->setFilter(indivFilter);

    if (!findTarget(code, season)) return;
    put(*target, "BESTDUCKRU", tally.best.innings);
    putText(*target, "BESTDUCKPE", runPeriod(tally.best));
    put(*target, "NODUCKINNS", tally.current.innings);
    putText(*target, "NODUCKPE", runPeriod(tally.current));
    put(*target, "DUCKS", tally.ducks);
    putDate(*target, "LASTDUCK", tally.lastDuck);
    if (toAve && !merge) {
      put(*target, "ALLROUNDAV", ratio(num(*target, "BATAVE"), num(*target, "BOWLAVE")) * 100);
      put(*target, "ALLROUNDIM", ratio(num(*target, "ACSBTL"), num(*target, "ACSBWL")) * 100);
    }
  };

  if (merge) {
    walk->setOrder(orderKeyed(*walk, "code"));
    if (walk->seek(Value::number(codeAfterLastBlank(text)))) rebuild();
  } else {
    const double rowsToWalk = walk->recordCount();
    double done = 0;
    for (walk->goTop(); !walk->eof(); walk->skip()) {
      rebuild();
      ++done;
      storeUi().updateGauge(done / rowsToWalk * 100);
    }
  }
  tables.select(selectedBefore);
}

}  // namespace tlr::store
