// The browses of the analysed matches over the work tables of a team
// extraction: the results and team ages of one season of two, the red box
// of missing dates of birth, the legends by scroll position, F7 through a
// recording PRINT keeping the match, Enter to the card and back, and the
// run ranges of a cumulative analysis; all called by name.

#include "screens/match_browse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/operations.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "stats/record_texts.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

const Date k2022 = Date::fromYmd(2022, 5, 7);
const Date kMay6 = Date::fromYmd(2023, 5, 6);
const Date kMay13 = Date::fromYmd(2023, 5, 13);
const Date kAlanBorn = Date::fromYmd(1990, 1, 1);
const Date kBrianBorn = Date::fromYmd(2000, 1, 1);

class MatchBrowse : public RankedBrowseTest {
 protected:
  // Alan Adams and Brian Baker have dates of birth, Colin Clarke none. One
  // match in 2022, two in 2023, the second with Colin.
  void SetUp() override {
    data.startClub(3);
    StoreData::setPlayer(1, {{"DOB", Value::date(kAlanBorn)}});
    StoreData::setPlayer(2, {{"DOB", Value::date(kBrianBorn)}});
    data.storeMatch(k2022, {1, 2});
    data.storeMatch(kMay6, {1, 2});
    data.storeMatch(kMay13, {1, 3});
    kit::resetScreen();
  }

  // A seasonal team request on its 2023 row.
  void seasons() {
    params = extract("ST");
    ASSERT_TRUE(params.success);
    dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
    for (teamRecs.goTop(); !teamRecs.eof(); teamRecs.skip()) {
      if (kit::trimmed(teamRecs.get("SEASON").asText()) == "2023") return;
    }
    FAIL() << "no 2023 row";
  }

  void runByName(std::string_view name, std::string_view slot10 = {}) {
    if (!slot10.empty()) params.selection.slot(10) = Value::text(std::string(slot10));
    ASSERT_TRUE(screen.run([&] { callForRequest(name, params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
  }

  const std::string& shot(std::size_t i) const { return watch.snapshots.at(i); }
  static std::string row(const std::string& image, int r) { return shotRow(image, r); }

  // Whether every cell of the row from `left` to `right` has the mark.
  bool marked(int r, int left, int right) const {
    for (int col = left; col <= right; ++col) {
      if (screen.attr(r, col) != term::kPlainAttr) return false;
    }
    return true;
  }

  // n double rules "═".
  static std::string rule(int n) {
    std::string shown;
    for (int i = 0; i < n; ++i) shown += "═";
    return shown;
  }

  static std::string age(Date on, Date born) {
    return stats::ageDetail(static_cast<double>(on.daysSince(born)), false);
  }
};

TEST_F(MatchBrowse, ResultsOfOneSeasonCountItsOwnMatchesAndPanToTheResult) {
  seasons();
  std::vector<RecordedCall>& prints = record("PRINT");
  screen.press({kPeekKey, key::Down, kPeekKey, key::Right, kPeekKey, key::F7, kPeekKey, key::Left,
                kPeekKey, key::Esc});
  runByName("RESULTSBROWSE", "RESULTS");
  ASSERT_EQ(watch.snapshots.size(), 5u);

  const std::string& first = shot(0);
  EXPECT_EQ(kit::trimmed(row(first, 1)), "2023 MATCH RESULTS");
  // Two rows: the box spans rows 12 to 17, columns 1 to 77.
  EXPECT_EQ(cut(row(first, 12), 1, 77),
            "╒" + std::string() + rule(24) + "╡ 2 MATCHES ARE INCLUDED ╞" + rule(25) + "╕");
  EXPECT_EQ(cut(row(first, 17), 1, 1), "╘");
  EXPECT_EQ(cut(row(first, 17), 77, 1), "╛");
  EXPECT_EQ(kit::trimmed(row(first, 29)),
            "↑↓ PgUp PgDn =MOVE ▌→ = RESULTS ▌<F7> =PRINT ▌<Enter> =VIEW MATCH ▌<Esc> =EXIT");
  EXPECT_EQ(cut(row(first, 13), 2, 52), "DATE       OPPONENTS            VENUE  │ TEAM TYPE  ");
  EXPECT_EQ(cut(row(first, 15), 2, 52), "06-May-2023 Little Snoring           H │ Saturday Le");
  EXPECT_NE(row(first, 16).find("13-May-2023"), std::string::npos);
  EXPECT_EQ(row(first, 15).find("2022"), std::string::npos);
  // The current match's scores in the bottom border.
  dbf::WorkArea& teamRes = StatsData::table("TEAMRES");
  EXPECT_NE(row(first, 17).find("╡  SCORES: Club "), std::string::npos) << row(first, 17);

  // Down: the second match's scores; Right: the results beside the match.
  EXPECT_NE(row(shot(1), 17).find("SCORES: Club"), std::string::npos);
  const std::string& panned = shot(2);
  EXPECT_EQ(kit::trimmed(row(panned, 29)),
            "↑↓ PgUp PgDn =MOVE ▌← =TEAM TYPES ▌<F7> =PRINT ▌<Enter> =VIEW MATCH ▌<Esc> =EXIT");
  EXPECT_NE(row(panned, 13).find("│ RESULT & MARGIN"), std::string::npos) << row(panned, 13);
  EXPECT_EQ(row(panned, 13).find("TEAM TYPE"), std::string::npos);
  EXPECT_NE(row(panned, 16).find("13-May-2023 Little Snoring           H │ Won by 10 runs"),
            std::string::npos)
      << row(panned, 16);

  // F7 prints the results and keeps the second match current.
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "RESULTS");
  EXPECT_EQ(prints[0].params.selection.slot(10).asText(), "RESULTS");
  EXPECT_EQ(shot(3), panned);
  EXPECT_EQ(kit::trimmed(row(shot(4), 29)),
            "↑↓ PgUp PgDn =MOVE ▌→ = RESULTS ▌<F7> =PRINT ▌<Enter> =VIEW MATCH ▌<Esc> =EXIT");

  // Left the browse: TEAMRES unfiltered, on the match last shown.
  EXPECT_EQ(teamRes.filterText(), "");
  EXPECT_EQ(teamRes.get("MATCHDATE").asDate(), kMay13);
}

TEST_F(MatchBrowse, TheMarkFollowsTheCurrentMatchAcrossTheBrowse) {
  seasons();
  // F10 looks at the colours while the browse waits.
  std::vector<int> markedRows;
  term::console().setHotKey(key::F10, [&](const term::WaitContext&) {
    for (int r = 15; r <= 16; ++r) {
      if (marked(r, 2, 76)) markedRows.push_back(r);
    }
    EXPECT_FALSE(marked(16, 1, 77)) << "the mark stays inside the browse";
  });
  screen.press({key::F10, key::Down, key::F10, key::Esc});
  runByName("RESULTSBROWSE", "RESULTS");
  term::console().setHotKey(key::F10, {});
  EXPECT_EQ(markedRows, (std::vector<int>{15, 16}));
}

TEST_F(MatchBrowse, AgesPanThroughFourPositionsAndShowTheMissingDatesOfBirth) {
  seasons();
  std::vector<RecordedCall>& prints = record("PRINT");
  screen.press({kPeekKey, key::Left, kPeekKey, key::Right, kPeekKey, key::Right, kPeekKey,
                key::Right, kPeekKey, key::Right, kPeekKey, key::Left, key::Left, key::Down,
                kPeekKey, key::F7, kPeekKey, key::Esc});
  runByName("RESULTSBROWSE", "AGES");
  ASSERT_EQ(watch.snapshots.size(), 8u);

  const std::string& first = shot(0);
  EXPECT_EQ(kit::trimmed(row(first, 1)), "2023 MATCH TEAM AGE STATS");
  EXPECT_NE(row(first, 17).find("═╡ Press <Enter> to View Match Score sheet ╞═"), std::string::npos)
      << row(first, 17);
  const std::string legends[] = {
      "↑↓ PgUp PgDn = MOVE ▌ → = AVE TEAM AGES ▌ <F7> = PRINT ▌ <Esc> = EXIT",
      "↑↓ PgUp PgDn = MOVE ▌ → = YOUNGEST ▌ ← = TEAM TYPES ▌ <F7> = PRINT ▌ <Esc> =EXIT",
      "↑↓ PgUp PgDn = MOVE ▌ → = OLDEST ▌ ← = AVE AGES ▌ <F7> = PRINT ▌ <Esc> = EXIT",
      "↑↓ PgUp PgDn = MOVE ▌ ← = YOUNGEST ▌ <F7> = PRINT ▌ <Esc> = EXIT"};
  EXPECT_EQ(kit::trimmed(row(first, 29)), legends[0]);
  EXPECT_EQ(shot(1), first);  // Left at the first position does nothing
  for (std::size_t position = 2; position <= 4; ++position) {
    EXPECT_EQ(kit::trimmed(row(shot(position), 29)), legends[position - 1]) << position;
  }
  EXPECT_EQ(shot(5), shot(4));  // nor Right at the last

  // Position 2: the average ages; the second match lacks Colin's date.
  const std::string& averages = shot(2);
  EXPECT_NE(row(averages, 13).find("│ AVERAGE AGE OF TEAM"), std::string::npos);
  const double averageDays = (kMay6.daysSince(kAlanBorn) + kMay6.daysSince(kBrianBorn)) / 2.0;
  EXPECT_NE(row(averages, 15).find("│ " + stats::ageDetail(averageDays, false)), std::string::npos)
      << row(averages, 15);
  EXPECT_NE(row(averages, 16).find("│ * Incomplete player DOB data"), std::string::npos);
  // Position 3: the youngest, marked "*" where a date is missing.
  const std::string& youngest = shot(3);
  EXPECT_NE(row(youngest, 15).find("│ Brian Baker: " + age(kMay6, kBrianBorn)), std::string::npos)
      << row(youngest, 15);
  EXPECT_NE(row(youngest, 16).find("│ *Alan Adams: " + age(kMay13, kAlanBorn)), std::string::npos)
      << row(youngest, 16);
  EXPECT_NE(row(shot(4), 15).find("│ Alan Adams: " + age(kMay6, kAlanBorn)), std::string::npos);

  // The first match has every date: no red box; the second has one.
  EXPECT_EQ(first.find("MISSING DOB"), std::string::npos);
  const std::string& missing = shot(6);
  EXPECT_EQ(cut(row(missing, 3), 61, 17), "╒╡ MISSING DOB ╞╕");
  EXPECT_EQ(cut(row(missing, 4), 61, 17), "│ Colin Clarke  │");
  EXPECT_EQ(cut(row(missing, 5), 61, 17), "╘═══════════════╛");
  // F7 prints the age analysis and comes back to the same match.
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "AGEANALYSIS");
  EXPECT_EQ(shot(7), missing);
}

TEST_F(MatchBrowse, TheMissingDatesBoxIsRed) {
  seasons();
  dbf::WorkArea& teamRes = StatsData::table("TEAMRES");
  for (teamRes.goTop(); teamRes.get("MATCHDATE").asDate() != kMay13;) teamRes.skip();
  // By name, as the screen's own drawing calls it.
  ASSERT_TRUE(screen.run([] { (*kit::operations().find("SHOWDOBMISSING"))({}); }));
  const term::Attr red = term::ColourString(kit::kErrorColour).standard();
  EXPECT_EQ(screen.attr(3, 61), red);
  EXPECT_EQ(screen.attr(4, 63), red);
  EXPECT_EQ(screen.attr(5, 76), red);
  EXPECT_EQ(screen.text(4, 63, 12), "Colin Clarke");

  // A match with every date of birth: nothing drawn.
  kit::resetScreen();
  const std::string before = screen.dump();
  teamRes.goTop();
  ASSERT_TRUE(screen.run([] { screens::showDobMissing(); }));
  EXPECT_EQ(screen.dump(), before);
}

TEST_F(MatchBrowse, EnterOpensTheMatchCardAndErasesItsWorkTablesAfter) {
  seasons();
  screen.press({key::Down, key::Enter, kPeekKey, 'C', kPeekKey, key::Esc, kPeekKey, key::Esc});
  runByName("RESULTSBROWSE", "RESULTS");
  ASSERT_EQ(watch.snapshots.size(), 3u);
  EXPECT_NE(shot(0).find("MATCH SUMMARY"), std::string::npos) << shot(0);
  EXPECT_NE(shot(0).find("Continue"), std::string::npos);
  EXPECT_NE(shot(1).find("VIEW OPTIONS"), std::string::npos) << shot(1);
  EXPECT_NE(shot(2).find("2 MATCHES ARE INCLUDED"), std::string::npos) << shot(2);
  for (const char* file : {"match.dbf", "club1.dbf", "opps1.dbf"}) {
    EXPECT_FALSE(data.has(file)) << file;
  }
  EXPECT_EQ(workspace().selected(), &StatsData::table("TEAMRES"));
}

TEST_F(MatchBrowse, RunRangesOfACumulativeAnalysisCountEveryMatch) {
  EntryData::addPlayer("Davies", "David", "D");
  StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4));
  m.details = {{"HORA", text("A")}, {"BATFIRST", yes()}, {"RESULT", text("Lost by 5 runs")}};
  m.club = {StatsData::batter(1, 1, "Bowled", 0), StatsData::batter(2, 2, "Caught", 5),
            StatsData::batter(3, 3, "Caught", 55), StatsData::batter(4, 4, "Not Out", 120)};
  data.saveCounted(m);
  params = extract("T");
  ASSERT_TRUE(params.success);
  std::vector<RecordedCall>& prints = record("PRINT");
  screen.press({key::End, kPeekKey, key::Left, key::Right, kPeekKey, key::F7, key::Esc});
  runByName("RUNRANGEBROWSE");
  ASSERT_EQ(watch.snapshots.size(), 2u);
  const std::string& shown = shot(0);
  EXPECT_EQ(kit::trimmed(row(shown, 1)), "MATCH RUN SCORE RANGES");
  // Four rows: rows 11 to 18, the whole width, no shadow.
  EXPECT_EQ(cut(row(shown, 11), 0, 80),
            "╒" + rule(26) + "╡ 4 MATCHES ARE INCLUDED ╞" + rule(26) + "╕");
  EXPECT_EQ(kit::trimmed(row(shown, 29)),
            "↑↓ PgUp PgDn = MOVE  ▌ <F7> = PRINT  ▌ <Enter> = VIEW MATCH  ▌ <Esc> = EXIT");
  EXPECT_EQ(cut(row(shown, 12), 1, 78),
            "DATE       OPPONENTS                  │  0s <10 <20 <30 <40 <50 <75 <100 100+ ");
  EXPECT_EQ(cut(row(shown, 17), 1, 78),
            "04-May-2024 Little Snoring            │   1   1                   1          1");
  // Left and Right only sound the low tone.
  int lowTones = 0;
  for (const term::ToneRecord& tone : screen.tones()) lowTones += tone.frequencyHz == 125;
  EXPECT_EQ(lowTones, 2);
  EXPECT_EQ(shot(1), shown);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "RUNSCORES");
}

}  // namespace
}  // namespace tlr::test
