/*
 * Settles the follow-on answer from the match record and the user's replies, then stores it.
 * setFollowOn reads the record into plain fields, passes them to followOnAnswer and writes the
 * outcome back; followOnAnswer itself touches no table. A super over takes its own path with a
 * single question, while other matches are questioned only as long as the lead could still allow a
 * follow-on.
 */
#include "entry/follow_on.h"

#include <array>

#include "entry/work_tables.h"
#include "kit/operation_frame.h"
#include "platform/xbase/value.h"

namespace tlr::entry {
namespace {

// Below this lead no match offers the follow-on; beyond five days the
// question does not arise.
constexpr double kLeastLead = 75;
constexpr int kMostDays = 5;

constexpr std::array<std::string_view, 4> kDayNames{"First", "Second", "Third", "Fouth"};

// Asks until the user picks an option (Esc asks again); true for "Yes".
bool mustAnswerYes(ResultAsker& asker, const std::string& message, std::string_view helpTopic) {
  int answer = 0;
  while (answer == 0) answer = asker.ask({message, {"Yes", "No"}, kQuestionColour, helpTopic});
  return answer == 1;
}

}  // namespace

int followOnThreshold(int days) {
  switch (days) {
    case 5:
      return 200;
    case 4:
    case 3:
      return 150;
    case 2:
      return 100;
    default:
      return 75;
  }
}

FollowOnAnswer followOnAnswer(const MatchFields& match, const std::string& secondSide,
                              ResultAsker& asker) {
  FollowOnAnswer answer;
  if (match.superOver) {
    answer.followOn = mustAnswerYes(
        asker,
        "Super Over convention has it that the side batting second in the main match will bat "
        "first in the Super Over.;;So, did " +
            secondSide + " bat first in the Super Over?",
        "SUPER OVER TOSS");
    return answer;
  }

  // Negative when the second side leads, so the next test ends the matter without a question.
  const double lead = match.total(1) - match.total(2);
  int days = static_cast<int>(match.duration);
  if (lead < kLeastLead || days > kMostDays) return answer;

  // A day lost without play counts as if the match were a day shorter.
  const int dayQuestions = days - 1;
  // The bound was taken before the loop because days shrinks inside it. The first "Yes" stops the
  // questions, so only days lost from the start count: in a three-day match a lead of 120 misses
  // 150, but with the first day lost it passes the two-day 100.
  for (int day = 0; day < dayQuestions; ++day) {
    const std::string question =
        "See Law 14.3 - First day's play lost;;Did any play take place "
        "on the " +
        std::string(kDayNames[static_cast<std::size_t>(day)]) + " day of the match?";
    if (mustAnswerYes(asker, question, "FOLLOW ON")) break;
    --days;
  }
  if (lead < followOnThreshold(days)) return answer;

  // Esc gives 0 and so counts as "No" here.
  if (asker.ask({"Was the Follow-on enforced?", {"Yes", "No"}}) != 1) return answer;
  answer.followOn = true;
  answer.askedFourthInnings = true;
  // Esc counts as a fourth innings having been played.
  answer.no4thInns =
      asker.ask({"Was there a 4th innings?", {"Yes", "No"}, kQuestionColour, "4TH INNINGS"}) == 2;
  return answer;
}

void setFollowOn(ResultAsker& asker, dbf::Workspace& tables) {
  TLR_OP("SETFOLLOWON");
  dbf::WorkArea* record = tables.find(kMatchAlias);
  if (record == nullptr) return;
  const MatchFields match = readMatchFields(*record);
  const SideNames names = matchSideNames(match, tables);
  const FollowOnAnswer answer =
      followOnAnswer(match, match.batFirst ? names.opponent : names.club, asker);
  // Written even when false, replacing an earlier answer; NO4THINNS keeps its stored value unless
  // that question was put.
  record->set("FOLLOWON", xbase::Value::logical(answer.followOn));
  if (answer.askedFourthInnings) record->set("NO4THINNS", xbase::Value::logical(answer.no4thInns));
  record->commit();
}

void setFollowOn() {
  KitResultAsker asker;
  setFollowOn(asker);
}

}  // namespace tlr::entry
