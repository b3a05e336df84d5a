// The record filter of a search and the period texts of the selection
// slots: a pure function of checked values, with every date a quoted
// literal in the user's date style.

#include "analysis/selection.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/xbase/expr.h"

namespace tlr::analysis {
namespace {

using xbase::Date;

// Builds record filters from a job and a set of choices and compares them with the exact text
// expected, then checks the texts that label a period's bounds and the lookup of jobs by code. The
// filter cases run from a table through one parameterised test, which also compiles each result as
// an expression. Filters and labels both write dates in the global date style, so a test has to
// set that style before it builds any text.
struct FilterCase {
  const char* name;
  const char* job;
  FilterChoice choice;
  const char* filter;
};

class RecordFilter : public ::testing::TestWithParam<FilterCase> {
 protected:
  // The expected filters quote dates as day/month/year, and the style is shared by the whole
  // process, so it is set again for each case.
  void SetUp() override { xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash; }
};

TEST_P(RecordFilter, IsTheJobsBaseThenEachChoiceInOrder) {
  const FilterCase& c = GetParam();
  const AnalysisJob* job = findJob(c.job);
  // An unknown code gives null, so the test must stop here before the job is dereferenced.
  ASSERT_NE(job, nullptr);
  const std::string filter = recordFilter(*job, c.choice);
  EXPECT_EQ(filter, c.filter);
  // Matching text alone would not show that the expression parser accepts the filter.
  EXPECT_NO_THROW(xbase::compile(filter)) << filter;
}

// A choice left unset adds no clause. The others follow the job's base in a fixed order: from, to,
// opponent, team types, venue. Several team types are joined by .OR. inside brackets, so that the
// .AND. clauses around them still apply to each one. Retention differs in that its "code > 0"
// comes last, after the dates.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordFilter,
    ::testing::Values(
        FilterCase{"TeamPeriodOpponentTwoTeamTypesHome", "T",
                   FilterChoice{.from = Date::fromYmd(2023, 5, 1),
                                .to = Date::fromYmd(2023, 9, 30),
                                .opponentCode = 7,
                                .teamTypeCodes = {2, 5},
                                .venue = Venue::Home},
                   "(.T.) .AND. matchdate >= CTOD('01/05/2023') .AND. matchdate <= "
                   "CTOD('30/09/2023') .AND. fixtures->opps = 7 .AND. (teamtype = 2 .OR. "
                   "teamtype = 5) .AND. fixtures->hora == 'H'"},
        FilterCase{"AppearancesOverAWholeCareer", "A", FilterChoice{.playerCode = 12},
                   "clubplayer .AND. code = 12"},
        FilterCase{"Away", "CI", FilterChoice{.venue = Venue::Away},
                   "clubplayer .AND. fixtures->hora == 'A'"},
        FilterCase{"RetentionEndsWithTheRealPlayers", "PR",
                   FilterChoice{.from = Date::fromYmd(2019, 1, 1)},
                   "clubplayer .AND. matchdate >= CTOD('01/01/2019') .AND. code > 0"},
        FilterCase{"Captaincy", "CAPTAIN", FilterChoice{.to = Date::fromYmd(2020, 12, 31)},
                   "clubplayer .AND. !EMPTY(captain) .AND. innings < 3 .AND. matchdate <= "
                   "CTOD('31/12/2020')"},
        FilterCase{"FormAndSelection", "FORM", FilterChoice{}, "clubplayer .AND. code > 0"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(RecordFilterDates, FollowTheDateStyleAndReadBackAsTheSameDay) {
  const AnalysisJob& job = *findJob("T");
  // With 1 May, "05/01/2023" read day first would be 5 January, so the round trip fails unless
  // writing and reading use the same style.
  const Date day = Date::fromYmd(2023, 5, 1);
  for (const auto& [style, text] : {std::pair{xbase::DateStyle::YearMonthDayDot, "2023.05.01"},
                                    std::pair{xbase::DateStyle::MonthDayYearSlash, "05/01/2023"}}) {
    xbase::dateSettings().style = style;
    const std::string filter = recordFilter(job, {.from = day});
    EXPECT_EQ(filter, "(.T.) .AND. matchdate >= CTOD('" + std::string(text) + "')");
    EXPECT_EQ(xbase::ctod(text), day);
  }
  // This test has no fixture to reset the shared style, so it puts back day/month/year itself.
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
}

TEST(BoundTexts, LabelTheDateOrPadIt) {
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  const Date day = Date::fromYmd(2019, 5, 1);
  // Each label is padded to 13 characters so that the brackets line up, giving 25 characters with
  // the date. A bare date gets 16 spaces instead, 26 in all.
  EXPECT_EQ(boundText(BoundLabel::OldestMatch, day), "Oldest Match (01/05/2019)");
  EXPECT_EQ(boundText(BoundLabel::Debut, day), "Debut Game   (01/05/2019)");
  EXPECT_EQ(boundText(BoundLabel::FirstPlayed, day), "First Played (01/05/2019)");
  EXPECT_EQ(boundText(BoundLabel::LatestMatch, day), "Latest Match (01/05/2019)");
  EXPECT_EQ(boundText(BoundLabel::LastGame, day), "Last Game    (01/05/2019)");
  EXPECT_EQ(boundText(BoundLabel::LastPlayed, day), "Last Played  (01/05/2019)");
  EXPECT_EQ(boundText(BoundLabel::None, day), "01/05/2019" + std::string(16, ' '));
}

TEST(AnalysisJobs, EveryMenuJobIsKnown) {
  for (const char* code : {"CI", "SI", "T", "ST", "E", "CAPTAIN", "A", "FORM", "PS", "PR"}) {
    EXPECT_NE(findJob(code), nullptr) << code;
  }
  // Unknown codes give a null pointer, not a default job, so a caller has to test the result
  // before using it.
  EXPECT_EQ(findJob("V"), nullptr);
  EXPECT_EQ(findJob("X"), nullptr);
}

}  // namespace
}  // namespace tlr::analysis
