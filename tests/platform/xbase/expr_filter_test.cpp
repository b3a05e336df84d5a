// Record filters as the analysis requests build them: an innings row with
// its related match row, the dates typed in the user's style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xbase/expr.h"
#include "tests/support/memory_record.h"

namespace tlr::xbase {
namespace {

using tlr::testing::MemoryContext;
using tlr::testing::MemoryRecord;

// Restores the whole shared date settings at the end of the scope. The unnamed namespace keeps
// this class apart from one of the same name in another test program source.
class DateStyleGuard {
 public:
  explicit DateStyleGuard(DateStyle style) : saved_(dateSettings()) {
    dateSettings().style = style;
  }
  ~DateStyleGuard() { dateSettings() = saved_; }

 private:
  DateSettings saved_;
};

// The values that vary between cases. Rows are written as brace lists, so the order of the fields
// matters.
struct MatchRow {
  Date matchdate;
  double teamtype;
  double opps;
  const char* hora;
  bool clubplayer;
  double code;
};

// Both records get matchdate and teamtype; a name without an alias reads the innings row, and
// fixtures-> reads the match. The innings number is fixed at 1 and captain at a single blank,
// which EMPTY() counts as empty.
bool passes(const std::string& filter, const MatchRow& m) {
  MemoryRecord indiv;
  indiv.date("matchdate", m.matchdate)
      .number("teamtype", m.teamtype, 3)
      .number("innings", 1, 1)
      .logical("clubplayer", m.clubplayer)
      .number("code", m.code, 4)
      .text("captain", " ");
  MemoryRecord fixture;
  fixture.date("matchdate", m.matchdate)
      .number("opps", m.opps, 3)
      .number("teamtype", m.teamtype, 3)
      .text("hora", m.hora);
  MemoryContext context(indiv);
  context.alias("FIXTURES", fixture);
  const Value v = compile(filter)->evaluate(context);
  // EXPECT, because the ASSERT macros return without a value and cannot be used in a function that
  // returns bool.
  EXPECT_TRUE(v.isLogical()) << filter;
  return v.asLogical();
}

// The team job's filter over 1 May to 30 September 2023, one opponent, two
// team types, home matches only.
const std::string kTeamFilter =
    "(.T.) .AND. matchdate >= CTOD('01/05/2023') .AND. matchdate <= CTOD('30/09/2023')"
    " .AND. fixtures->opps = 5 .AND. (teamtype = 1 .OR. teamtype = 3)"
    " .AND. fixtures->hora == 'H'";

// Both ends of the period are included, so the rows sit on each end and one day beyond it. Most
// refused rows differ from the first accepted one in a single value, so a wrong result points at
// one condition. 5 January would be let in if '01/05/2023' were read month first.
TEST(RecordFilterTest, TeamFilterUnderDayMonthYearStyle) {
  DateStyleGuard style(DateStyle::DayMonthYearSlash);
  const Date first = Date::fromYmd(2023, 5, 1);
  const Date last = Date::fromYmd(2023, 9, 30);
  struct Case {
    MatchRow row;
    bool expected;
    const char* why;
  };
  const std::vector<Case> cases = {
      {{first, 1, 5, "H", true, 12}, true, "first day of the period"},
      {{last, 3, 5, "H", false, 3}, true, "last day, second team type, opponents' row"},
      {{first.plusDays(-1), 1, 5, "H", true, 12}, false, "the day before"},
      {{last.plusDays(1), 1, 5, "H", true, 12}, false, "the day after"},
      {{Date::fromYmd(2023, 1, 5), 1, 5, "H", true, 12}, false, "5 January, not 1 May"},
      {{first, 2, 5, "H", true, 12}, false, "team type not chosen"},
      {{first, 1, 6, "H", true, 12}, false, "another opponent"},
      {{first, 1, 5, "A", true, 12}, false, "away match"},
      {{Date(), 1, 5, "H", true, 12}, false, "match without a date"},
  };
  for (const Case& c : cases) EXPECT_EQ(passes(kTeamFilter, c.row), c.expected) << c.why;
}

// The lower bound, now 5 January, would admit this match of 1 May, so it is the unreadable upper
// bound that refuses it. With both dates retyped month first, the match passes.
TEST(RecordFilterTest, SameFilterTextReadsDatesInTheCurrentStyle) {
  DateStyleGuard style(DateStyle::MonthDayYearSlash);
  // Now '01/05/2023' is 5 January and '30/09/2023' names no date.
  EXPECT_FALSE(passes(kTeamFilter, {Date::fromYmd(2023, 5, 1), 1, 5, "H", true, 12}));
  const std::string filter =
      "(.T.) .AND. matchdate >= CTOD('05/01/2023') .AND. matchdate <= CTOD('09/30/2023')";
  EXPECT_TRUE(passes(filter, {Date::fromYmd(2023, 5, 1), 1, 5, "H", true, 12}));
}

// Each refused player row changes one value of the accepted one: first the code, then clubplayer.
// The captaincy filters rely on the blank captain and first innings that passes() fills in.
TEST(RecordFilterTest, PlayerAndCaptaincyFilters) {
  DateStyleGuard style(DateStyle::DayMonthYearSlash);
  const Date d = Date::fromYmd(2023, 6, 10);
  const std::string player = "clubplayer .AND. code = 12 .AND. fixtures->hora == 'A'";
  EXPECT_TRUE(passes(player, {d, 1, 5, "A", true, 12}));
  EXPECT_FALSE(passes(player, {d, 1, 5, "A", true, 13}));
  EXPECT_FALSE(passes(player, {d, 1, 5, "A", false, 12}));
  EXPECT_FALSE(
      passes("clubplayer .AND. !EMPTY(captain) .AND. innings < 3", {d, 1, 5, "A", true, 12}));
  EXPECT_TRUE(passes("clubplayer .AND. EMPTY(captain) .AND. innings < 3 .AND. code > 0",
                     {d, 1, 5, "A", true, 12}));
}

// ---------------------------------------------------------------- qualification

struct AveRow {
  // Filled by position from a brace list, so reordering these names would silently shift the
  // test's numbers.
  double played, innings, compinns, batruns, matchesbld, overs, bowlwkts, keptwkt, code;
};

// The four limits go into a second record under the alias control, not into the filter text. The
// fielding fields are fixed at 1, 0 and 0, so their sum is just above zero.
bool qualifies(const std::string& filter, const AveRow& a, double playedcrit, double batcrit,
               double bowlcrit, double keepercrit) {
  MemoryRecord ave;
  ave.number("played", a.played, 4)
      .number("innings", a.innings, 4)
      .number("compinns", a.compinns, 4)
      .number("batruns", a.batruns, 5)
      .number("matchesbld", a.matchesbld, 4)
      .number("overs", a.overs, 6, 1)
      .number("bowlwkts", a.bowlwkts, 4)
      .number("keptwkt", a.keptwkt, 4)
      .number("catches", 1, 3)
      .number("stumpings", 0, 3)
      .number("fldrunouts", 0, 3)
      .number("code", a.code, 4)
      .text("postcode", "2023/202");
  MemoryRecord control;
  control.number("playedcrit", playedcrit, 3)
      .number("batcrit", batcrit, 3)
      .number("bowlcrit", bowlcrit, 3)
      .number("keepercrit", keepercrit, 3);
  MemoryContext context(ave);
  context.alias("control", control);
  return compile(filter)->evaluate(context).asLogical();
}

// Several figures equal their limit on purpose: played is 10 against 10 and keptwkt 2 against 2,
// so >= must hold and < must not. Others fall clearly on one side, such as 30.4 overs and 7
// wickets against 15. The postcode test with = compares only four characters, "2023" with "2024".
TEST(QualificationFilterTest, ThresholdsAreReadFromTheControlRecord) {
  const AveRow row{10, 9, 6, 250, 4, 30.4, 7, 2, 12};
  struct Case {
    const char* filter;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"played >= control->playedcrit .AND. code >= 0", true},
      {"played < control->playedcrit", false},
      {"compinns >= control->batcrit .AND. code >= 0", true},
      {"batruns >= control->batcrit", true},
      {"compinns < control->batcrit", false},
      {"overs >= control->bowlcrit", true},
      {"bowlwkts >= control->bowlcrit", false},
      {"bowlwkts < control->bowlcrit", true},
      {"keptwkt > 0 .AND. keptwkt < control->keepercrit", false},
      {"keptwkt >= control->keepercrit", true},
      {"played >= control->playedcrit .AND. code > 0", true},
      {"played > 0 .AND. catches + stumpings + fldrunouts > 0", true},
      {"compinns >= 1 .OR. matchesbld >= 1", true},
      {"(played >= control->playedcrit) .AND. LEFT(postcode, 8) == '2023/202'", true},
      {"(played >= control->playedcrit) .AND. postcode = '2024'", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qualifies(c.filter, row, 10, 5, 15, 2), c.expected) << c.filter;
  }
  // The same row and filter with the limit raised from 10 to 11 now fail, which shows that the
  // limit really comes from the record.
  EXPECT_FALSE(qualifies("played >= control->playedcrit", row, 11, 5, 15, 2));
}

// The subtraction is done before the comparison: 9 May 2026 less 730 days is 9 May 2024. Since >
// is strict, 1 June passes and that very day does not.
TEST(QualificationFilterTest, RecentMatchesUseDateArithmeticOnTheControlRecord) {
  MemoryRecord row;
  row.date("lastplay", Date::fromYmd(2024, 6, 1));
  MemoryRecord control;
  control.date("newestfix", Date::fromYmd(2026, 5, 9));
  MemoryContext context(row);
  context.alias("control", control);
  // Compiled once and evaluated twice; the second result must follow the changed date in the row.
  const CompiledExpression recent = compile("lastplay > control->newestfix - 730");
  EXPECT_TRUE(recent->evaluate(context).asLogical());
  row.date("lastplay", Date::fromYmd(2024, 5, 9));  // exactly 730 days before
  EXPECT_FALSE(recent->evaluate(context).asLogical());
}

// The source is kept exactly as given, including blanks at both ends.
TEST(RecordFilterTest, CompiledFilterKeepsItsText) {
  EXPECT_EQ(compile(kTeamFilter)->source(), kTeamFilter);
  const std::string spaced = "  code > 0  ";
  EXPECT_EQ(compile(spaced)->source(), spaced);
}

}  // namespace
}  // namespace tlr::xbase
