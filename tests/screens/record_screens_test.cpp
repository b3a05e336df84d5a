// The records and record partnerships viewers over the texts a team
// extraction wrote: heading, legend, box and text; F7 printing through a
// recording PRINT, F2 the record-stands chart, both keys cleared after;
// both called by name.

#include "screens/record_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/ui/memo_viewer.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;

// Drives both viewers from one saved match. SetUp stores the match and runs the extraction, and
// each test then opens a viewer by its registered name and compares what it drew with the memo
// text in TEAMRECS. Keys come in two lots, the script in screen and the later ones in idle(), and
// both must be queued before runByName.
class RecordScreens : public RankedBrowseTest {
 protected:
  void SetUp() override {
    data.startClub(3);
    StoredMatch m = StoreData::match(Date::fromYmd(2023, 5, 6));
    m.details.insert(m.details.end(), {{"BATFIRST", yes()},
                                       {"RESULT", text("Won by 10 runs")},
                                       {"TOTAL1ST", num(150)},
                                       {"TOTAL2ND", num(140)},
                                       {"OVERS1ST", num(40)},
                                       {"OVERS2ND", num(40)}});
    // The only stand that matters: the first wicket falls at 40 with batter 1 on 30 and batter 2
    // on 10, which the partnerships text must give back as "1st   40    Alan Adams - 30 and Brian
    // Baker - 10".
    m.club = {StatsData::batter(1, 1, "Bowled", 30, StatsData::fall(40, "N", 1, "30", 2, "10")),
              StatsData::batter(2, 2, "Not Out", 10)};
    data.saveMatch(m);
    // The extraction reads stored matches, so it has to follow saveMatch. If it fails, the fatal
    // assertion in SetUp keeps the test body from running.
    params = extract("T", "(.T.)");
    ASSERT_TRUE(params.success);
    kit::resetScreen();
  }

  // A fatal failure here leaves only this helper, not the calling test, so callers assert the
  // number of snapshots before indexing them.
  void runByName(std::string_view name) {
    ASSERT_TRUE(screen.run([&] { callForRequest(name, params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
  }

  // Reads the current TEAMRECS record, hence the goTop in each test. The 77 matches the cells
  // compared inside the box, columns 2 to 78; an empty memo gives an empty string.
  static std::string firstLineOf(std::string_view memo) {
    const dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
    const std::vector<std::string> lines = ui::wrapMemoText(teamRecs.get(memo).asText(), 77);
    return lines.empty() ? std::string() : lines.front();
  }
};

TEST_F(RecordScreens, PartnershipsShowTheirTextPrintAndChartTheStands) {
  std::vector<RecordedCall>& prints = record("PRINT");
  StatsData::table("TEAMRECS").goTop();
  watchWaits();
  screen.press({kPeekKey, key::F7, key::F2});
  // The first Esc closes the chart, the peek takes the second snapshot from the text again, and
  // the last Esc leaves the viewer.
  idle().press({key::Esc, kPeekKey, key::Esc});
  runByName("SHOWPARTNERSHIPS");

  ASSERT_EQ(watch.snapshots.size(), 2u);
  const std::string& shown = watch.snapshots[0];
  EXPECT_EQ(kit::trimmed(shotRow(shown, 1)), "RECORD WICKET PARTNERSHIPS");
  EXPECT_EQ(kit::trimmed(shotRow(shown, 29)),
            "↑↓ PgUp PgDn = MOVE  ▐  <F2> = GRAPHIC  ▐  <F7> = PRINT  ▐  <Esc> = EXIT");
  EXPECT_EQ(cut(shotRow(shown, 2), 0, 3), "╒══");
  EXPECT_EQ(cut(shotRow(shown, 28), 77, 3), "══╛");
  EXPECT_EQ(kit::trimmed(cut(shotRow(shown, 3), 2, 77)), kit::trimmed(firstLineOf("PARTNERALL")));
  EXPECT_NE(shotRow(shown, 3).find(" 1st   40    Alan Adams - 30 and Brian Baker - 10"),
            std::string::npos)
      << shown;

  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "STAND");

  // F2: the record stands; Esc back to the text as it was.
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(kit::trimmed(waits.back()[1]), "WICKET PARTNERSHIPS");
  EXPECT_EQ(kit::trimmed(cut(waits.back()[3], 2, 77)), "1st   Alan Adams/Brian Baker");
  // Taken after both F7 and F2, so equality covers the return from the print as well as from the
  // chart.
  EXPECT_EQ(watch.snapshots[1], shown);

  auto& con = term::console();
  EXPECT_FALSE(con.hotKey(key::F7));
  EXPECT_FALSE(con.hotKey(key::F2));
  EXPECT_EQ(workspace().selected(), &StatsData::table("TEAMRECS"));
}

TEST_F(RecordScreens, RecordsPrintTheirOwnJobAndHaveNoChart) {
  std::vector<RecordedCall>& prints = record("PRINT");
  StatsData::table("TEAMRECS").goTop();
  watchWaits();
  screen.press({kPeekKey, key::F2, key::F7});
  idle().press(key::Esc);
  runByName("SHOWRECORDS");

  ASSERT_EQ(watch.snapshots.size(), 1u);
  const std::string& shown = watch.snapshots[0];
  EXPECT_EQ(kit::trimmed(shotRow(shown, 1)), "RECORDS");
  EXPECT_EQ(kit::trimmed(shotRow(shown, 29)),
            "↑↓ PgUp PgDn = MOVE   ▐   <F7> = PRINT   ▐   <Esc> = EXIT");
  const std::string first = firstLineOf("ALL");
  // Without this, an empty memo and an empty box would compare equal and the next check would
  // prove nothing.
  ASSERT_FALSE(kit::trimmed(first).empty());
  EXPECT_EQ(kit::trimmed(cut(shotRow(shown, 3), 2, 77)), kit::trimmed(first));

  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "RECORDS");
  // F2 showed no chart: the wait after it is on the records.
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(kit::trimmed(waits[0][1]), "RECORDS");
  EXPECT_FALSE(term::console().hotKey(key::F7));
}

}  // namespace
}  // namespace tlr::test
