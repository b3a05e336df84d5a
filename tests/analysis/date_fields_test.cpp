// The date fields of the forms (a player's date of birth, a new match's
// date, the start of an analysis period) in a few date styles: a typed date
// that names no real day is refused with an error box that says how a date
// is typed in the club's style; the field is then edited afresh from its
// first place, so Ctrl-Y clears it, and a real date is taken.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "analysis/averages.h"
#include "analysis/selection.h"
#include "entry/match_details.h"
#include "kit/screen_frame.h"
#include "kit/title.h"
#include "registers/player_form.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::DateStyle;

// The real date typed once the impossible one has been cleared: between the
// stored matches, so the period keeps it as typed.
const Date kRealDay = Date::fromYmd(2022, 6, 12);

struct StyleCase {
  DateStyle style;
  std::string_view impossible;  // 31 February 2000 typed in the style, digits only
  std::string_view shown;       // how the field shows it
  std::string_view picture;     // how the box names the style
};

constexpr StyleCase kStyles[] = {
    {DateStyle::DayMonthYearSlash, "31022000", "31/02/2000", "DD/MM/YYYY"},
    {DateStyle::MonthDayYearDash, "02312000", "02-31-2000", "MM-DD-YYYY"},
    {DateStyle::YearMonthDayDot, "20000231", "2000.02.31", "YYYY.MM.DD"},
};

// One form's date field: the keys that reach it, the keys that end the form
// after it, and a run of the form that gives the date the field kept. A
// full date waits there for Enter.
struct FormCase {
  std::string_view name;
  std::function<void(HeadlessConsole&)> reach;
  std::function<void(HeadlessConsole&)> finish;
  std::function<Date(HeadlessConsole&)> run;
};

const FormCase kForms[] = {
    {"DateOfBirth",
     [](HeadlessConsole& screen) {
       screen.type("Newcomer").press({key::Enter, key::Enter, key::Enter});
     },
     [](HeadlessConsole& screen) { screen.press(key::CtrlW); },
     [](HeadlessConsole& screen) {
       EXPECT_TRUE(screen.run([] { EXPECT_EQ(registers::maintPlayers("ADD"), 2); }));
       return workspace().find("CUMULATE")->get("DOB").asDate();
     }},
    {"MatchDate",
     // The first team type, no match type, its duration.
     [](HeadlessConsole& screen) {
       screen.press({key::Enter, key::Enter, key::Enter});
     },
     // Esc in the start time leaves the form; the date stays in the match.
     [](HeadlessConsole& screen) { screen.press(key::Esc); },
     [](HeadlessConsole& screen) {
       EXPECT_TRUE(screen.run([] { EXPECT_EQ(entry::matchData("NEW", 1), ""); }));
       return workspace().find("MATCH")->get("MATCHDATE").asDate();
     }},
    {"AnalysisPeriodStart", [](HeadlessConsole&) {},
     // The end as offered, all opponents, both venues.
     [](HeadlessConsole& screen) {
       screen.press({key::Enter, key::Enter, key::Enter});
     },
     [](HeadlessConsole& screen) {
       analysis::Request request;
       EXPECT_TRUE(screen.run([&] {
         kit::resetScreen(titleText());
         const kit::ScreenImage requestScreen = kit::screenSave();
         EXPECT_EQ(analysis::enterCriteria(*analysis::findJob("T"), requestScreen, request),
                   analysis::CriteriaOutcome::Chosen);
       }));
       return request.start;
     }},
};

// The digits of a date as typed in the current style.
std::string typed(Date date) {
  std::string digits;
  for (char c : xbase::dtoc(date)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

class DateFields : public AnalysisTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    data.startClub(1);
    data.storeMatch(Date::fromYmd(2021, 5, 8));
    data.storeMatch(Date::fromYmd(2023, 6, 3));
    data.createWorkTables(1);
  }
  void TearDown() override { xbase::dateSettings().style = DateStyle::DayMonthYearSlash; }
};

TEST_P(DateFields, AnImpossibleDateIsRefusedWithTheStyleAndCtrlYClearsIt) {
  const FormCase& form = kForms[std::get<0>(GetParam())];
  const StyleCase& style = kStyles[std::get<1>(GetParam())];
  xbase::dateSettings().style = style.style;

  form.reach(screen);
  screen.type(style.impossible).press(key::Enter);
  screen.press(kPeekKey).press(key::Enter);  // the refusal: "Re-enter"
  screen.press(key::ctrl('Y')).press(kPeekKey);
  screen.type(typed(kRealDay)).press(key::Enter);
  form.finish(screen);

  EXPECT_EQ(form.run(screen), kRealDay) << form.name;
  EXPECT_TRUE(screen.scriptFinished()) << form.name;
  ASSERT_EQ(watch.snapshots.size(), 2u) << form.name << watch.all();
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[0],
      "ERROR:  Not a real date: please enter it as " + std::string(style.picture)))
      << form.name << "\n"
      << watch.snapshots[0];
  // Nothing of what was typed is left after Ctrl-Y.
  const std::string_view typedStart = style.shown.substr(0, style.shown.size() - 1);
  EXPECT_EQ(watch.snapshots[1].find(typedStart), std::string::npos) << form.name << "\n"
                                                                    << watch.snapshots[1];
}

INSTANTIATE_TEST_SUITE_P(
    FormsAndStyles, DateFields,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kForms))),
                       ::testing::Range(0, static_cast<int>(std::size(kStyles)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
      return std::string(kForms[std::get<0>(info.param)].name) + "Style" +
             std::to_string(static_cast<int>(kStyles[std::get<1>(info.param)].style));
    });

}  // namespace
}  // namespace tlr::test
