// The innings walk over a small club: what it hands on for each match and
// each row, the period it keeps to, a stop, and where it leaves INDIV.

#include "stats/innings_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/network.h"
#include "stats/table_fields.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

FieldList batter(int code, int score) {
  return {{"CODE", num(code)}, {"NAME", text("P" + std::to_string(code))}, {"SCORE", num(score)}};
}

class InningsWalkTest : public StatsTest {
 protected:
  // Four matches row by row: two on 4 May (at 11 and at 15 o'clock), one on
  // 1 June, one on 6 July; each with club and opposition batters.
  void storeMatches() {
    data.startClub(4);
    StoredMatch morning = StoreData::match(Date::fromYmd(2024, 5, 4), 11.0);
    morning.club = {batter(1, 12), batter(2, 3)};
    morning.opposition = {batter(1, 40)};
    StoredMatch afternoon = StoreData::match(Date::fromYmd(2024, 5, 4), 15.0);
    afternoon.club = {batter(3, 25)};
    afternoon.opposition = {batter(1, 5)};
    StoredMatch june = StoreData::match(Date::fromYmd(2024, 6, 1));
    june.club = {batter(1, 0), batter(4, 60)};
    StoredMatch july = StoreData::match(Date::fromYmd(2024, 7, 6));
    july.club = {batter(2, 70)};
    for (const StoredMatch* m : {&morning, &afternoon, &june, &july}) StatsData::store(*m);
  }

  static dbf::WorkArea& indiv() { return *workspace().find("INDIV"); }
  static dbf::WorkArea& fixtures() { return *workspace().find("FIXTURES"); }
};

TEST_F(InningsWalkTest, EachMatchOnceWithAllItsRowsAndTheKeptRowsWithIndivOnThem) {
  storeMatches();
  const std::size_t relations = indiv().relations().size();
  std::string log;
  const auto shown = [](double value) { return std::to_string(static_cast<int>(value)); };
  const stats::WalkEnd end = stats::walkInnings({
      .filter = "clubplayer .AND. score >= 10",
      .start = Date::fromYmd(2024, 5, 1),
      .end = Date::fromYmd(2024, 6, 30),
      .onMatch =
          [&](const stats::WalkMatch& match) {
            // FIXTURES stands on the match.
            EXPECT_EQ(fixtures().get("MATCHDATE").asDate(), match.date);
            EXPECT_EQ(stats::num(fixtures(), "STARTTIME"), match.startTime);
            log += "match " + match.date.dtos() + " " + shown(match.startTime) + " of " +
                   std::to_string(match.rows.size()) +
                   (match.sameDayAndTypeAsLast ? " same day" : "") + ";";
          },
      .onRow =
          [&](const stats::WalkMatch& match, const store::MatchRow& row) {
            EXPECT_EQ(workspace().selected(), &indiv());
            EXPECT_EQ(indiv().recordNumber(), row.record);
            EXPECT_EQ(stats::num(indiv(), "CODE"), row.code);
            EXPECT_EQ(match.from(row).front().record, row.record);
            log += " kept " + shown(row.code) + ";";
            return true;
          },
      .onLeft =
          [&](const stats::WalkMatch&, const store::MatchRow& row) {
            log +=
                " left " + std::string(row.club ? "club " : "opposition ") + shown(row.code) + ";";
          },
  });
  EXPECT_EQ(end, stats::WalkEnd::Completed);
  EXPECT_EQ(log,
            "match 20240504 11 of 3; kept 1; left club 2; left opposition 1;"
            "match 20240504 15 of 2 same day; kept 3; left opposition 1;"
            "match 20240601 13 of 2; left club 1; kept 4;");
  // INDIV stands on the first row after the period, its relations back.
  EXPECT_EQ(indiv().get("MATCHDATE").asDate(), Date::fromYmd(2024, 7, 6));
  EXPECT_EQ(indiv().relations().size(), relations);
}

TEST_F(InningsWalkTest, ARowThatStopsTheWalkKeepsIndivOnItAndAWalkToTheEndLeavesItPastTheLast) {
  storeMatches();
  int kept = 0;
  const stats::WalkEnd stopped = stats::walkInnings({
      .filter = "clubplayer",
      .end = Date::fromYmd(2099, 12, 31),
      .onRow =
          [&](const stats::WalkMatch&, const store::MatchRow& row) {
            ++kept;
            return row.code != 3;
          },
  });
  EXPECT_EQ(stopped, stats::WalkEnd::Stopped);
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(stats::num(indiv(), "CODE"), 3);

  std::vector<double> codes;
  const stats::WalkEnd completed = stats::walkInnings({
      .filter = "clubplayer",
      .end = Date::fromYmd(2099, 12, 31),
      .onRow =
          [&](const stats::WalkMatch&, const store::MatchRow& row) {
            codes.push_back(row.code);
            return true;
          },
  });
  EXPECT_EQ(completed, stats::WalkEnd::Completed);
  EXPECT_EQ(codes, (std::vector<double>{1, 2, 3, 1, 4, 2}));
  EXPECT_TRUE(indiv().eof());
}

// A walk whose caller works from the rows as read leaves INDIV where the
// reading left it (on the next match's first row), and ends where a walk
// that moves to each kept row ends. The club flag alone, as a filter, keeps
// the rows the expression keeps. FIXTURES is on each match, a fixture
// without rows between two matches passed over.
TEST_F(InningsWalkTest, AWalkFromTheRowsAsReadLeavesIndivWhereTheReadingLeftIt) {
  storeMatches();
  StoreData::addFixture(StoreData::match(Date::fromYmd(2024, 5, 20)));
  for (const char* filter : {"clubplayer", " ClubPlayer ", "clubplayer .AND. .T."}) {
    std::vector<double> codes;
    const stats::WalkEnd end = stats::walkInnings({
        .filter = filter,
        .end = Date::fromYmd(2024, 6, 30),
        .onMatch =
            [&](const stats::WalkMatch& match) {
              EXPECT_EQ(fixtures().get("MATCHDATE").asDate(), match.date);
              EXPECT_EQ(stats::num(fixtures(), "STARTTIME"), match.startTime);
            },
        .onRow =
            [&](const stats::WalkMatch& match, const store::MatchRow& row) {
              codes.push_back(row.code);
              EXPECT_EQ(workspace().selected(), &indiv());
              // The match's rows were read: INDIV is past them.
              const bool past = indiv().eof() || indiv().get("MATCHDATE").asDate() != match.date ||
                                stats::num(indiv(), "STARTTIME") != match.startTime;
              EXPECT_TRUE(past) << filter;
              return true;
            },
        .placesKeptRows = false,
    });
    EXPECT_EQ(end, stats::WalkEnd::Completed);
    EXPECT_EQ(codes, (std::vector<double>{1, 2, 3, 1, 4})) << filter;
    EXPECT_EQ(indiv().get("MATCHDATE").asDate(), Date::fromYmd(2024, 7, 6)) << filter;
  }
}

// The rows INDIV does not show, deleted or left out by its filter, are not
// walked, as stepping INDIV would pass them over; a match whose every row
// is hidden is not met at all.
TEST_F(InningsWalkTest, RowsIndivDoesNotShowAreNotWalked) {
  storeMatches();
  dbf::WorkArea& rows = indiv();
  rows.setOrder(0);
  for (rows.goTop(); !rows.eof(); rows.skip()) {
    // The morning's second club batter and the afternoon's whole match.
    const bool morning = rows.get("STARTTIME").asNumber() == 11.0;
    const bool afternoon = rows.get("STARTTIME").asNumber() == 15.0;
    if ((morning && stats::num(rows, "CODE") == 2) || afternoon) rows.deleteRecord();
  }
  rows.commit();
  rows.setFilter("code <> 4");
  std::string log;
  const stats::WalkEnd end = stats::walkInnings({
      .end = Date::fromYmd(2024, 6, 30),
      .onMatch =
          [&](const stats::WalkMatch& match) {
            // FIXTURES stands on the match, past the afternoon's fixture
            // whose rows are all deleted.
            EXPECT_EQ(fixtures().get("MATCHDATE").asDate(), match.date);
            EXPECT_EQ(stats::num(fixtures(), "STARTTIME"), match.startTime);
            log += "match " + match.date.dtos() + " of " + std::to_string(match.rows.size()) + ";";
          },
      .onRow =
          [&](const stats::WalkMatch&, const store::MatchRow& row) {
            log += " " + std::to_string(static_cast<int>(row.code)) + ";";
            return true;
          },
  });
  rows.setFilter("");
  EXPECT_EQ(end, stats::WalkEnd::Completed);
  EXPECT_EQ(log, "match 20240504 of 2; 1; 1;match 20240601 of 1; 1;");
  EXPECT_EQ(rows.get("MATCHDATE").asDate(), Date::fromYmd(2024, 7, 6));
}

// Without its index, INDIV is walked in the order its records were stored,
// to the period's end, and left on the row after it.
TEST_F(InningsWalkTest, WithoutItsIndexIndivIsWalkedInRecordOrder) {
  storeMatches();
  indiv().closeIndexes();
  std::vector<double> codes;
  const stats::WalkEnd end = stats::walkInnings({
      .filter = "clubplayer",
      .end = Date::fromYmd(2024, 6, 30),
      .onRow =
          [&](const stats::WalkMatch&, const store::MatchRow& row) {
            codes.push_back(row.code);
            return true;
          },
  });
  EXPECT_EQ(end, stats::WalkEnd::Completed);
  EXPECT_EQ(codes, (std::vector<double>{1, 2, 3, 1, 4}));
  EXPECT_EQ(indiv().get("MATCHDATE").asDate(), Date::fromYmd(2024, 7, 6));
}

}  // namespace
}  // namespace tlr::test
