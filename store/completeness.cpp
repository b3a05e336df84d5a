// CHECKCOMPLETE: which data a match's scorecard lacks, innings pair by
// innings pair, and whether it counts as complete. At the save the user may
// record an incomplete card as complete; the validation pass never asks and
// keeps such a decision.
#include "store/completeness.h"

#include <string>

#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/xbase/value.h"

namespace tlr::store {
namespace {

using xbase::Value;

constexpr std::size_t kIncompDataWidth = 200;
constexpr std::string_view kOverRuled = "INCOMPLETE DATA FLAG MANUALLY OVER RULED!;";
// What of the missing list follows kOverRuled; the field holds 200 in all.
constexpr std::size_t kOverRuledListLength = 175;

// The source of a check: the club sheet of the pair at the save, the
// innings number in the validation pass.
struct PairCheck {
  std::string_view source;
  bool fielding = true;
  bool batting = true;
};

// The club's part in the second pair, from who batted first, the follow-on
// and whether the fourth innings was played.
PairCheck secondPairCheck(const dbf::WorkArea& record, bool validating) {
  if (!record.get("NO4THINNS").asLogical()) return {validating ? "4" : "club2"};
  const bool batFirst = record.get("BATFIRST").asLogical();
  const bool followOn = record.get("FOLLOWON").asLogical();
  if (batFirst == followOn) {
    // The club only fielded in the pair.
    if (batFirst) return {validating ? "4" : "club2", true, false};
    if (validating) return {"4", false, false};
    return {"club2", true, false};
  }
  return {validating ? "3" : "club2", false, true};  // the club only batted
}

std::string cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

}  // namespace

void checkComplete(std::string_view mode) {
  TLR_OP("CHECKCOMPLETE");
  dbf::WorkArea* record = workspace().selected();
  if (record == nullptr) return;
  const bool validating = mode == "CHECK";
  if (!validating) {
    for (std::string_view alias : {entry::kClub1, entry::kOpps1, entry::kClub2, entry::kOpps2}) {
      if (dbf::WorkArea* sheet = workspace().find(alias)) sheet->setOrder(entry::kOrderCard);
    }
  }

  std::string text;
  if (record->get("TOSSWON").asNumber() == 3) text = "No Toss Winner recorded;";

  if (record->get("OVERS2ND").asNumber() == 0) {
    // Only one side batted: the club's batting or its fielding alone.
    const std::string part = record->get("BATFIRST").asLogical()
                                 ? checkMissing(validating ? "1" : "club1", false, true)
                                 : checkMissing(validating ? "2" : "club1", true, false);
    if (!part.empty()) text += "SINGLE INNINGS:;" + part;
  } else {
    const std::string part = checkMissing(validating ? "2" : "club1");
    if (!part.empty()) text += "ONLY INNINGS:;" + part;
  }

  if (record->get("OVERS3RD").asNumber() > 0) {
    const PairCheck check = secondPairCheck(*record, validating);
    const std::string part = checkMissing(check.source, check.fielding, check.batting);
    if (!part.empty()) text += "SECOND INNINGS:;" + part;
  }

  if (text.empty()) {
    record->set("COMPLETE", Value::logical(true));
    record->set("INCOMPDATA", Value::text(""));
  } else if (validating) {
    // A match recorded as complete at its save keeps that decision.
    if (!record->get("COMPLETE").asLogical()) {
      record->set("COMPLETE", Value::logical(false));
      record->set("INCOMPDATA", Value::text(cut(text, kIncompDataWidth)));
    }
  } else {
    const int answer =
        kit::alertBox("WARNING:  Incomplete data identified:;" + text,
                      {"Record as Complete", "Identify as In-complete"}, kit::kDialogColour);
    if (answer == 1) {
      record->set("COMPLETE", Value::logical(true));
      record->set("INCOMPDATA",
                  Value::text(cut(std::string(kOverRuled) + cut(text, kOverRuledListLength),
                                  kIncompDataWidth)));
    } else {
      record->set("COMPLETE", Value::logical(false));
      record->set("INCOMPDATA", Value::text(cut(text, kIncompDataWidth)));
    }
  }
  // At the save the record is the match's work table, which the save's unit
  // copies; the validation pass changes the stored fixture itself.
  if (validating)
    record->commit();
  else
    record->table().flush();
  workspace().select(record);
}

}  // namespace tlr::store
